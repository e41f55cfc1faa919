#pragma once
#include "platform/tobject.h"

#include <QString>
#include <vector>

// Reals kept in insertion order until sorted; the integer list's rules with
// duplicates always accepted, plus decimal forms that first truncate a value
// to Dec decimals (toward zero, never carried up).
class TListReel : public TObject
{
public:
    TListReel() = default;
    QString ClassName() const override { return QStringLiteral("TListReel"); }

    int Count() const { return static_cast<int>(FItems.size()); }
    double GetReel(int I) const;
    // Neither re-sorts nor checks the order.
    void SetReel(int I, double Value);

    int Add(double Item);
    // Refused with "Opération non autorisée dans une liste ordonnée" when sorted.
    void Insert(int Index, double Item);
    void Delete(int Index);
    virtual void Clear();
    void Exchange(int I, int J);

    // Exact equality: a scan when unsorted, halving when sorted; -1 when absent.
    int IndexOf(double I) const;
    // Exact search by halving that assumes ascending order whatever the flag
    // says; -1 when absent or when the list is empty.
    int IndexOfOrder(double i) const;
    // Halving on a sorted list: Index gets the first of equal values or the
    // insertion index.
    virtual bool Find(double Value, int& Index) const;
    void Assign(const TListReel& Tlr);
    // Ascending; a list of fewer than two items is left as it is, flag included.
    void Tri();

    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);

    // trunc(x, Dec): the integral part of x * 10^Dec, divided by 10^Dec.
    static double Tronque(double x, int Dec);
    int AddDec(double Item, int Dec);
    void InsertDec(int Index, double Item, int Dec);
    int IndexOfDec(double I, int dec) const;
    int IndexOfDecOrder(double I, int Dec) const;
    // Halving where two values are equal when they differ by less than
    // 10^-Dec; Index gets an equal value's index or the insertion index.
    bool FindDec(double v, int Dec, int& Index) const;
    // Keeps an unflagged list in order without near-duplicates: inserts the
    // truncated value unless `FindDec` finds it; returns the index either way.
    int AddOrderedDecNonDup(double v, int Dec);

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    void VerifieIndice(int I) const;

    std::vector<double> FItems;
    bool FSorted = false;
};
