#pragma once
#include "platform/tstringlist.h"

// Name/value lines whose separator (`ValeurEgal`, "=" at first) may be
// longer than one character, as in style declarations.
class TStringListExt : public TStringList
{
public:
    TStringListExt() = default;
    QString ClassName() const override { return QStringLiteral("TStringListExt"); }

    // First line whose text before its first separator matches Name under
    // the list's own comparison; lines without the separator are skipped.
    int IndexOfName(const QString& Name) const override;
    // The text after the first separator of that line; empty when none.
    QString GetValeur(const QString& Name) const;

    const QString& ValeurEgal() const { return FValeurEgal; }
    // A one-character separator also becomes the platform's name/value
    // separator, so that both ways of reading a line agree.
    void SetValeurEgal(const QString& value);

    using TStringList::Assign;
    void Assign(const TStringList& Source) override;

private:
    QString FValeurEgal = QStringLiteral("=");
};
