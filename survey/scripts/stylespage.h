#pragma once
// The style rules and the script and style-sheet files that templates and
// element files bring into a generated page: rules merged into the page's
// sets per media (rules already there win), files listed once each so that
// the document copies them beside the pages and links them in the head.
#include "survey/model/scriptsbalises.h"

#include <QString>

class TLDVNode;
class TLDVStylesCSS;
class TParserCSS;
class TStringList;
class T_TagParser;

// Media compared without case; an empty media stands for "all".
void FusionneStylesCSS(const TParserCSS& Sheet, TLDVStylesCSS& Styles, const QString& Media);
// Every STYLE block of the page into the set of its "media" attribute.
void FusionneBalisesStyle(const T_TagParser& Page, TLDVStylesCSS& Styles);
void ChargeStylesFichierHTML(const QString& Fichier, TLDVStylesCSS& Styles);
// The same into a list holding one rule text a line; media are ignored.
void FusionneBalisesStyleDansListe(const T_TagParser& Page, TStringList& Regles);
void ChargeStylesHTMLDansListe(const QString& Fichier, TStringList& Regles);

// The files of SCRIPT "src" and of LINK rel="stylesheet" "href" of an HTML
// file (GetScriptsBalises and GetFeuillesStyleBalises of its parsed tags).
void GetScriptsFichierHTML(const QString& Fichier, TStringList& Fichiers);
void GetFeuillesStyleFichierHTML(const QString& Fichier, TStringList& Fichiers);

// A blank text leaves the sheet as it is.
void AnalyseTexteCSS(TParserCSS& Sheet, const QString& Texte);
// The rule of graduated scales, ".fontgradmarl", into the "all" set.
void AjouteStyleFontGrad(TLDVStylesCSS& Styles);
// A STYLE element holding the question and answer style files of the styled
// questions, each file once, in document order.
QString GetStylesQuestionsHTML(const TLDVNode& Document);
