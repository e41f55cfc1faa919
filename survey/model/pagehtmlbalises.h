#pragma once
// Small edits of a tokenized page that the page assembly makes: new items
// at a place, and string lists turned into one text.
#include <QString>

class T_TagParser;
class TStringList;

// A tag analysed from `source`, inserted at `index` (appended past the end).
void InsereBalise(T_TagParser& parser, int index, const QString& source);
// A run of text inserted at `index` (appended past the end), written on a
// line of its own.
void InsereTexte(T_TagParser& parser, int index, const QString& texte);
// The lines joined by CR LF.
QString LignesEnTexte(const TStringList& lignes);
