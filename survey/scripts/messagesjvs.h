#pragma once
// The browser messages of a document published to the page scripts as one
// global per message, named after its position: the script functions refer
// to the names, so a single set of functions serves every language.
#include <QString>

class TCstmLMSGLangues;
class TStringList;

// "CST_Mess_" and the index on three digits.
QString GetNomMessageCST(int Index);
// One `name="text";` line per message of the active language, in index
// order; nothing when the set has no active language.
void GenJvsMessagesLangue(TStringList& Lines, TCstmLMSGLangues& Messages);
