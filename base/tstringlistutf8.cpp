/*
 * Fixes the encoding to UTF-8 for saves by name alone.
 */
#include "base/tstringlistutf8.h"

void TStringListUTF8::SaveToFile(const QString& FileName)
{
    TStringList::SaveToFile(FileName, TTextEncoding::Utf8);
}
