#pragma once
#include "platform/tstringlist.h"

class TTriGenerique;

// A boxed real: the value attached to a line of a `TStringListReel`.
class TunReel : public TObject
{
public:
    explicit TunReel(double Value = 0.0) : Reel(Value) {}
    QString ClassName() const override { return QStringLiteral("TunReel"); }
    double Reel;
};

// Lines that each carry a real (an owned `TunReel`): labelled numeric lists,
// sorted by value for display. Sorting by value never touches the
// alphabetical `Sorted` flag.
class TStringListReel : public TStringList
{
public:
    TStringListReel() : TStringList(true) {}
    QString ClassName() const override { return QStringLiteral("TStringListReel"); }

    using TStringList::Add;
    using TStringList::Insert;
    int Add(const QString& S, double Item);
    int Add(const QString& S) override { return Add(S, 0.0); }
    // Item truncated to Dec decimals (toward zero) first.
    int AddDec(const QString& S, double Item, int Dec);
    void Insert(int Index, const QString& S, double Item);
    void Insert(int Index, const QString& S) override { Insert(Index, S, 0.0); }

    double GetReel(int I) const;
    void SetReel(int I, double Value);
    // First line whose value equals dd exactly, scanning; -1 when absent.
    int IndexOfReel(double dd) const;
    int IndexOfDec(double dd, int dec) const;

    using TStringList::Assign;
    void Assign(const TStringList& Source) override;

    // Ascending by value over the whole list, by partition.
    void Tri();

    void TBFixe(TTriGenerique* Qui, qint32 X);
    bool TBCompInf(TTriGenerique* Qui, qint32 X) const;
    bool TBCompSup(TTriGenerique* Qui, qint32 X) const;
    void Echange(TTriGenerique* Qui, qint32 X, qint32 Y);

private:
    double Fixe = 0.0; // pivot while a sort runs
};
