#pragma once
// Small text routines shared by survey elements, the page assembler and the
// document when they turn texts into HTML or JavaScript. They keep no state.
#include <QString>

class T_TagParser;
class TConstantesVultar;
class TFont;
class TStringList;

// The name of the first field token "[@NAME]" of `s`; empty when the first
// "]" comes before the first "[@" or the name is empty.
QString ExtraitParametreArobase(const QString& s);
// Appends the name of every field token of `s`, in order, empty names
// skipped; the walk stops at the first "]" that precedes the next "[@".
void ListeParametresArobase(TStringList& liste, const QString& s);
// Sets `nom` to `valeur` between double quotes in a name=value list; false
// (nothing set) when either is empty.
bool AffecteValeurGuillemets(TStringList& liste, const QString& nom, const QString& valeur);
// `texte` with the questionnaire's constants put in place of their
// references; unchanged when there is no constant.
QString AppliqueConstantes(const QString& texte, const TConstantesVultar& constantes, bool multiple);
// The text without its leading brace groups ("{...}"); `ExtraitAccolades`
// also appends their contents to `contenu`.
QString SupprimeAccolades(const QString& texte);
QString ExtraitAccolades(const QString& texte, QString& contenu);
// The separator ("/" with `slash`, else "\") appended to a non-blank text
// that does not end with it.
QString AjouteSeparateurFinal(const QString& texte, bool slash);
// Moves a 0-based item index one step forward, unless it is -1 or the last.
void IncIndexTag(const T_TagParser& parser, int& index);

// Entity encoding of a text for HTML, one UTF-16 code unit at a time; with
// `encoder` false the text comes back unchanged. `garderBalises` keeps "<"
// and ">".
QString EntitesHTML(const QString& texte, bool encoder, bool garderBalises);
// A label or free text made safe for HTML: one blank at each end becomes
// "&nbsp;", leading brace groups go with `sansAccolades`, quotes, angle
// brackets and line breaks are escaped, and a text holding markup keeps its
// tags. Accented letters and "&" stay as they are. `brut` changes nothing.
QString TexteVersHTML(const QString& texte, bool sansAccolades, bool brut);
// Replaces everything between the tag at `index` and its matching closing
// tag by one text item holding `texte` made safe for HTML; nothing when the
// closing tag is missing.
void RemplaceContenuTag(T_TagParser& parser, int index, const QString& texte);
// The CSS declarations of a font: family, size in points, weight, style and
// decoration.
QString GetStyleCSSPolice(const TFont& police);
