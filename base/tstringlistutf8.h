#pragma once
#include "platform/tstringlist.h"

// A string list that always saves as UTF-8 with its byte-order mark, lines
// ended by CR LF. Loading is the platform's (the mark is recognised).
class TStringListUTF8 : public TStringList
{
public:
    TStringListUTF8() = default;
    QString ClassName() const override { return QStringLiteral("TStringListUTF8"); }

    using TStringList::SaveToFile;
    void SaveToFile(const QString& FileName) override;
};
