#pragma once
// The markup of the answer controls that question elements write into a
// page: radio and check-box answers (form controls or clickable box
// pictures), text fields and areas with their key and blur checks, drop-down
// lists and file fields. Field names follow the page form: the question's
// field is its HTML name, its answers that name + "R" + the 1-based answer
// number.
#include <QString>

class TLDVNode;
class TObjetDV;
class TStringList;

// "img_Q<question>R<answer>", then "_<extra>" when `Extra` is 0 or more.
QString GetIdImageReponse(int NoQuestion, int NoReponse, int Extra);

// One radio answer. `IndexQuestion` is the question's absolute index, -1 to
// look it up by number; `Colonne` the answer's column (ranking questions
// have one group per column); `GroupeParReponse` gives each answer its own
// field instead of one group R1. Box pictures are file names: the answer is
// a picture when the unchecked one exists. Click code only when `Document`
// writes scripts.
QString GetCaseHTMLRadio(bool LibelleAvant, const QString& CelluleAvant, int NoQuestion, int IndexQuestion,
                         int NbReponses, int Colonne, bool Ordonnee, bool GroupeParReponse,
                         const QString& NomHTML, const QString& ImageDisabled, const QString& ImageChecked,
                         const QString& ImageUnchecked, const QString& ClasseCSS, bool Disabled,
                         TLDVNode* Document, const QString& LibelleHTML, const QString& Valeur,
                         int NoReponse);

// One check-box answer of a multiple-choice question; click code only with
// `Script`.
QString GetCaseHTMLCheckBox(bool Script, bool LibelleAvant, const QString& CelluleAvant,
                            const QString& NomHTML, const QString& ImageDisabled, const QString& ImageChecked,
                            const QString& ImageUnchecked, int IndexQuestion, const QString& ClasseCSS,
                            bool Disabled, TLDVNode* Document, const QString& LibelleHTML,
                            const QString& Valeur, int NbReponses, int NoReponse, int NoQuestion);

// A text field (`NbLignes` 0 or 1) or a text area of `NbLignes` lines of
// `Largeur` characters, whose maximum length is Largeur x NbLignes. The
// blur check goes into `Bornes` (the page's checks before submit, with the
// question as object) when given. `FormatSaisie`: 2 letters, 3 whole
// number, 4 e-mail address. `Hauteur`/`LargeurZone` size an area (rows and
// columns, or pixels for a question sized in pixels).
QString GetHTMLZoneTexte(const QString& Nom, const QString& ClasseCSS, int Largeur, const TObjetDV* Question,
                         TStringList* Bornes, int Hauteur, int LargeurZone, const QString& CodeFocus,
                         int FormatSaisie, int MinLongueur, const QString& CodeBlur, int Alignement,
                         const QString& Valeur, bool MotDePasse, bool LectureSeule, bool Disabled,
                         bool Script, int TailleAffichage, int NbLignes);

// Appends a drop-down list whose first option is empty; each item is both
// value and text.
void GetHTMLListeDeroulante(TStringList& Lignes, const TStringList& Items, const QString& Nom,
                            const QString& ParametresBalise, const QString& ClasseCSS,
                            const QString& CodeChange);

QString GetHTMLBoutonParcourir(const QString& Nom, int Largeur);
