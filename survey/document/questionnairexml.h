#pragma once
// Import of a questionnaire described in a small XML vocabulary (a Survey
// element with options, questions, links and quotas) into an empty survey
// document. The file goes through the markup tokenizer, not an XML parser:
// element names compare without case, an element is the first opening tag
// of its name from a position with its matching closing tag, and its
// content is the first text item between the two. Ranges are item indexes
// of the opening and closing tags.
#include <memory>
#include <QString>

class T_TagParser;
class TCombinaison;
class TFont;
class TGroupeQuota;
class TLDVNode;
class TListeQuota;
class TObjetDV;

// False when nothing was added (a missing file reads as an empty one).
bool ChargeQuestionnaireXML(const QString& Fichier, TLDVNode& Document);
bool LitQuestionnaireXML(T_TagParser& Tp, TLDVNode& Document);

void LitOptionXML(T_TagParser& Tp, int a, int b, TLDVNode& Document);
// The font named by the option (any other "Police..." name: the question
// font) takes the tag's font attributes.
void LitPolicesXML(T_TagParser& Tp, int Index, const QString& Nom, TLDVNode& Document);
// Null unless the content names a registered class once prefixed with "TDV".
std::unique_ptr<TObjetDV> CreeObjetDVDepuisTypeXML(T_TagParser& Tp, int a, int b, TLDVNode& Document);
void LitLibelleXML(T_TagParser& Tp, int a, int b, TObjetDV& Element);
void LitReponsesXML(T_TagParser& Tp, int a, int b, TObjetDV& Element);
void LitBoutonsXML(T_TagParser& Tp, int a, int b, TObjetDV& Element);
void LitSautDePageXML(T_TagParser& Tp, int a, int b, TObjetDV& Element);
void LitControlesRepXML(T_TagParser& Tp, int a, int b, TObjetDV& Element);
void LitLiaisonXML(T_TagParser& Tp, int a, int b, TLDVNode& Document);
void LitQuotasXML(T_TagParser& Tp, int a, int b, TListeQuota& Quotas);
void LitQuotaXML(T_TagParser& Tp, int a, int b, TListeQuota& Quotas);
void LitCombinaisonXML(T_TagParser& Tp, int a, int b, TGroupeQuota& Groupe);
void LitElementXML(T_TagParser& Tp, int a, int b, TCombinaison& Combinaison);

// Font attributes of one tag: font, font-size or txtsize, color or fgcolor
// ("r,g,b"), attribs or txtformat (letters b, u, i, s). True when any of
// them is present.
bool LitPoliceBaliseXML(TFont& Font, T_TagParser& Tp, int Index);
