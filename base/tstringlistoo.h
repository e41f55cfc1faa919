#pragma once
#include "platform/tstringlist.h"

// A string list whose `Sort` can be switched off for a moment, so that a
// list already in order can be flagged sorted without sorting it again.
class TStringListOO : public TStringList
{
public:
    using TStringList::TStringList;
    QString ClassName() const override { return QStringLiteral("TStringListOO"); }

    void Sort() override;
    bool PeutTrier() const { return FPeutTrier; }
    void SetPeutTrier(bool value) { FPeutTrier = value; }

    // Flags the list sorted as it stands.
    void MarqueTrie();

private:
    bool FPeutTrier = true;
};
