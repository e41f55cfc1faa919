#pragma once
// Small routines the page elements, the question classes and the document
// share while they write generated pages: file names, text lists, the
// cells of tables of questions, a table row shown only under its display
// condition, the default style block of every page, the score line of a
// choice question and the head banner of frame pages.
#include "platform/tcolor.h"

#include <QList>
#include <QString>

class TDVDebTableau;
class TFont;
class TList2Int;
class TListInt;
class TLDVNode;
class TObjetDV;
class TStringList;

// Italic, bold, strike-out around the text whose CR LF become "<BR>";
// underline is not rendered.
QString StylePoliceTexteHTML(const QString& Texte, const TFont& Police);
QString GetNomFichierHTM(const QString& Fichier);
// page.htm with _3 gives page_3.htm.
QString InsereAvantExtension(const QString& Fichier, const QString& Suffixe);
// A path relative to a folder, only one leading ".." resolved:
// (C:\a\b, ..\img\x.gif) gives C:\a\img\x.gif.
QString ResoutCheminRelatif(const QString& Base, const QString& Relatif);
QString RetireDelimiteurs(const QString& Texte, QChar Delimiteur);
// One line per piece; an empty last piece is left out.
void DecoupeTexte(const QString& Texte, TStringList& Lignes, QChar Separateur);
// Compared in upper case; -1.
int IndexOfTexteContenu(const QString& Texte, const TStringList& Lignes);
int GetNbEntiers1Distincts(const TList2Int& Liste);

// A cell parameter list (name=value lines) whose ID is empty or "" gets
// "CellTab_<table index>_<column>_<row>".
void MetIDCelluleTableau(TStringList& Params, int Col, int Row, const TDVDebTableau& Tableau);
// Walking back from the element: the first table start met (its index in
// `Index`), false when a table end comes first.
bool ChercheDebTableauParent(const TObjetDV& Element, int& Index);
bool GetCouleurColonneTableau(const TDVDebTableau* Tableau, int NoCol, TColor& Couleur);
// The record sheets' plain table: "<TABLE>", per question a row of its [Q]
// and [V] markers, "</TABLE>".
void GenTableauJetonsQV(const TListInt& Questions, TStringList& Lignes);
void FermeTableauHTML(TStringList& Lignes);
// Lines Premier..Dernier (0-based) written by the script only when question
// NoQuest's display condition holds.
void EncadreAffichageConditionnelJvs(TStringList& Lignes, int Premier, int Dernier, int NoQuest,
                                     TLDVNode* Document);

void GenStyleCSSDefaut(TStringList& Lignes);

// What the score line reads of a choice question (the class sits in a
// library above this one).
enum class TModeScoreQuali : quint8 { tsSomme, tsMoy, tsHigh, tsLow, tsRepManq, tsBadRep };
struct TScoreQuali
{
    int NoQuest = 0;
    QString Nom;          // the name of its fields, <Nom>R1, <Nom>R2...
    bool UneSeule = true; // it takes one answer: the first its fields hold
    bool Rangs = false;   // its fields post ranks: read by their ranks
    // The largest total its answers score, the target of all or nothing.
    double TotalMax = 0;
    TModeScoreQuali Mode = TModeScoreQuali::tsSomme;
    QList<double> ScoresReponses; // without the trailing empty answer; 0 for none
    // Per answer, true when it has no score: it then counts in no mode (not
    // in a mean's divisor, never the highest or lowest).
    QList<bool> SansScore;
};
// The lines adding the question's score to the total: the scores of the
// answers the page holds, whatever field its presentation gives them, each
// through its token, combined by the question's mode (FmScoreMode, the
// reading the score display beside the question shares).
void GenJvsScoreQuestion(TStringList& Lignes, const TScoreQuali& Question, const QString& Total);
// The token the page's score script decodes into question, answer and
// score; decoding is its exact inverse.
QString EncodeJetonScore(int NoQuest, int NoRep, double Score);
// The banner function "ChargementTete ()" of frame pages; one (question
// count, seconds per question) pair per theme.
void GenJvsChargementTete(TStringList& Lignes, const TList2Int& Themes);
