#pragma once
// The page script of answer links: the condition one link tests on its
// source question's fields, and the function written for each source that
// enables, shows, disables or hides its destinations.
#include <QString>

class IDocumentDV;
class TLiaisonQuestItem;
class TLDVNode;
class TLLiaisSrceDest;
class TObjetDV;
class TStringList;

// The condition of one link on the source question `Question`. A value
// compared as a number is written with "." ("10,5" gives 10.5) and any
// other value gives NaN; a value compared as a text is escaped.
QString GetJvsTestLiaison(const TObjetDV& Question, const TLiaisonQuestItem& Link);
// The function "verif_Q%d_%d" of one source; nothing when it has no link.
// With `CadreObligatoire` a disabled destination also loses the frame of
// obligatory questions.
void GenereJvsLiaisons(TStringList& Lines, IDocumentDV& Document, const TLLiaisSrceDest& SrceDest,
                       bool CadreObligatoire = false);
// The functions of every source of the document's answer links.
void GenereJvsToutesLiaisons(TStringList& Lines, TLDVNode& Document);
