#pragma once
// The page scripts of the interactive answer forms: scores, drag ordering,
// click selection, filters, image maps, sliders and image cursors, Flash
// questions, the hint and warning popups, and the designer's edit preview.
#include <QString>

class TLDVNode;
class TLDVPageHTML;
class TStringList;

// A number as a script literal: a point, no grouping, whatever the regional
// settings (a decimal comma would make the whole page script invalid).
QString NombreJvs(double Valeur);
// A text as a double-quoted script literal, safe inside a SCRIPT element.
QString ChaineJvs(const QString& Texte);

// ---- scores -----------------------------------------------------------------
void GenJvsScore(TStringList& Lines);
void GenJvsQuestRep(TStringList& Lines, double Total);
void GenJvsTraiteDonnee(TStringList& Lines);
void GenJvsCheckb(TStringList& Lines);
void GenJvsRadioB(TStringList& Lines);
void GenJvsComboB(TStringList& Lines);

// ---- answer forms -------------------------------------------------------------
void GenJvsOrdonnee(TStringList& Lines);
void GenJvsCtrlQualiItem(TStringList& Lines);
void GenJvsSelectRepQualiClass(TStringList& Lines);
void GenJvsTagCloud(TStringList& Lines);
void GenJvsFlashQuest(TStringList& Lines);
void GenJvsValeursOrdonnees(TStringList& Lines);
void GenJvsImageMap(TStringList& Lines);
// The object script file beside the pages defines the slider objects itself
// when the document uses it; only the two entry points are written then.
void GenJvsCurseursRank(TLDVNode& Document, TStringList& Lines);
void GenJvsCurseursImage(TStringList& Lines);

// ---- popups -------------------------------------------------------------------
// The hint box around a message: the whole text before and after it.
struct TContenuBulle
{
    QString Avant;
    QString Apres;
    // From a model: the text holds "[]" (the message) and may hold
    // "[HINTLINK]" (the links); Avant/Apres are then unused.
    QString Modele;
    bool AvecModele = false;
};
// The model file of the hint when the document uses one and it exists.
QString FichierModeleBulle(TLDVNode& Document);
TContenuBulle ContenuBulleAide(TLDVNode& Document);
QString GetHTMLPopupAideOblig();
void GenJvsPopupAideOblig(TStringList& Lines, TLDVNode& Document);

// ---- edit preview -------------------------------------------------------------
// An author's "RefreshCode.js" / "SelectionApercu.js" in the document's
// script folder (any case) replaces the built-in text, each on its own.
void GenJvsRefreshCode(TLDVNode& Document, TStringList& Lines);
void GenJvsSelectionApercu(TLDVNode& Document, TLDVPageHTML& Pages, TStringList& Lines);
void GenCSSPoignees(TStringList& Lines);
// The dummy script name that forces a script to load again.
inline const QString SScriptRechargement = QStringLiteral("dvsrefreshcode_vide.js");

// Registers the emitters above with the page writer.
void EnregistreEmetteursInteractifs();
