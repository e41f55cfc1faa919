#pragma once
#include "base/tlistint.h"
#include "platform/tstringlist.h"

class TTriGenerique;

// Lines that each carry an integer (an owned `TunEntier`): labelled code
// lists. Sorting by value never touches the alphabetical `Sorted` flag, so
// only lists not flagged sorted should be sorted by value.
class TStringListInt : public TStringList
{
public:
    TStringListInt() : TStringList(true) {}
    QString ClassName() const override { return QStringLiteral("TStringListInt"); }

    using TStringList::Add;
    using TStringList::Insert;
    // Under the alphabetical rules when sorted: `dupIgnore` returns the line
    // already there, `dupError` raises "La liste de chaînes n'autorise pas
    // les doublons".
    int Add(const QString& S, qint32 Item);
    // A line added without a value carries 0.
    int Add(const QString& S) override { return Add(S, 0); }
    void Insert(int Index, const QString& S, qint32 Item);
    void Insert(int Index, const QString& S) override { Insert(Index, S, 0); }

    qint32 GetEntier(int I) const;
    void SetEntier(int I, qint32 Value);
    // First line whose value equals I, scanning from the start; -1 when absent.
    int IndexOfInt(qint32 I) const;

    // From another `TStringListInt`, lines with their values; from any other
    // string list, lines with the value 0.
    using TStringList::Assign;
    void Assign(const TStringList& Source) override;

    // Ascending by value over the whole list: `Tri2` by partition, `Tri` by
    // passes. Fewer than two lines: nothing.
    void Tri2();
    void Tri();

    // The sort callbacks, public as the screens that sort directly use them.
    void TBFixe(TTriGenerique* Qui, qint32 X);
    bool TBCompInf(TTriGenerique* Qui, qint32 X) const;
    bool TBCompSup(TTriGenerique* Qui, qint32 X) const;
    void Echange(TTriGenerique* Qui, qint32 X, qint32 Y);
    qint32 Compare(TTriGenerique* Qui, qint32 X, qint32 Y) const;

private:
    qint32 Fixe = 0; // pivot while a sort runs
};
