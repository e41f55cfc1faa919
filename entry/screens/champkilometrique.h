#pragma once
#include <QString>
#include <QStringList>

class TVultarQuestion;
class TvultarQuali;

// What a field of the keyed entry row holds, decided by the question's class
// without any widget, so that masks and validation can be table-tested.
enum class TGenreChampKilo { Quali, Quanti, Texte, Date, Heure, Autre };

struct TChampKilo
{
    TGenreChampKilo Genre = TGenreChampKilo::Autre;
    // "mask;1;_" in the studies' syntax; "c" places take any character.
    QString Masque;
    // Characters the field holds (0 for a field that takes nothing).
    qint32 Longueur = 0;
    // The text the field starts with, from the question's current answer.
    QString Texte;
};

// The field of answer slot `Reponse` (1-based) of question `Q`.
TChampKilo DescriptionChampKilo(TVultarQuestion* Q, qint32 Reponse = 1);

// `Texte` left-padded with "0" to `Longueur`.
QString CompleteZerosKilo(const QString& Texte, qint32 Longueur);

// One field's part in a validation: its text as typed (empty places as
// blanks) and, on return, the text and tooltip it must show.
struct TCaseKilo
{
    QString Texte;
    qint32 Longueur = 0;
    bool Obligatoire = false;
    QString NouveauTexte;
    bool Reecrit = false;
    QString Bulle;
    bool BulleModifiee = false;
};

struct TResultatKilo
{
    bool Valide = false;
    QString Message; // shown in the status bar on refusal, possibly empty
};

inline const QString SKiloRepondre = QStringLiteral("   Vous devez répondre à cette question.");
inline const QString SKiloHorsBornes = QStringLiteral("   Réponse hors bornes");
// A code past a closed question's list: the same words, naming the codes.
QString SKiloHorsBornesCodes(TvultarQuali& Question);
inline const QString SKiloDejaDonnee = QStringLiteral("   Vos avez déjà donné cette réponse.");
inline const QString SKiloDate = QStringLiteral("   Date incorrecte");
inline const QString SKiloHeure = QStringLiteral("   Heure incorrecte");

// Validates the field `Courante` (0-based index into `Cases`) and puts its
// answer into `Q`. `Cases` holds the fields of the question, slot 1 first:
// several only for a closed question taking several answers.
TResultatKilo ValideChampKilo(TVultarQuestion* Q, std::vector<TCaseKilo>& Cases, qint32 Courante);
