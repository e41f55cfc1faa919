#pragma once
#include "platform/tobject.h"
#include "platform/tstringlist.h"

#include <QString>
#include <vector>

// Texts of the typed lists' own errors, used verbatim.
inline const QString SListeSansDoublons = QStringLiteral("La liste n'autorise pas les doublons");
inline const QString SListeOrdonnee = QStringLiteral("Opération non autorisée dans une liste ordonnée");

// A boxed integer: the value attached to a line of a `TStringListInt`, or to
// an entry of a hash table.
class TunEntier : public TObject
{
public:
    explicit TunEntier(qint32 Value = 0) : entier(Value) {}
    QString ClassName() const override { return QStringLiteral("TunEntier"); }
    qint32 entier;
};

// The most used container of the system: integers kept in insertion order
// until sorted. A sorted list keeps new items at their sorted place (with its
// duplicates policy) and searches by halving. Indexes are 0-based; an index
// outside the list raises EListError.
class TListInt : public TObject
{
public:
    TListInt() = default;
    QString ClassName() const override { return QStringLiteral("TListInt"); }

    int Count() const { return static_cast<int>(FItems.size()); }
    qint32 GetEntier(int I) const;
    // Neither re-sorts nor checks the order.
    virtual void SetEntier(int I, qint32 Value);

    // Sorted: insertion at the sorted place; with `dupAccept` before the
    // equal values, `dupIgnore` returns the index of the value there,
    // `dupError` raises "La liste n'autorise pas les doublons".
    virtual int Add(qint32 Item);
    // Refused with "Opération non autorisée dans une liste ordonnée" when sorted.
    virtual void Insert(int Index, qint32 Item);
    virtual void Delete(int Index);
    virtual void Clear();
    void Exchange(int I, int J);

    // Scan from the start when unsorted, halving when sorted; -1 when absent.
    int IndexOf(qint32 I) const;
    // Halving on a sorted list. Index gets the first of equal values with
    // `dupAccept`, the first equal value met otherwise, or the insertion
    // index when absent.
    virtual bool Find(qint32 Value, int& Index) const;
    // Empties the list, then adds each value under this list's own rules.
    virtual void Assign(const TListInt& Tli);
    // Ascending; a list of fewer than two items is left as it is, flag included.
    virtual void Tri();
    static int Compare(qint32 Value1, qint32 Value2)
    {
        return Value1 < Value2 ? -1 : Value1 > Value2 ? 1 : 0;
    }

    bool Sorted() const { return FSorted; }
    // Turning it on sorts; turning it off keeps the order.
    void SetSorted(bool Value);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }

    // One decimal value per line, lines ended by CR LF; the file is replaced.
    void SaveToFile(const QString& Nom) const;
    // Appends (through `Add`) the values of the file, one per line. A line
    // that is not an integer raises EConvertError; the values read before it
    // stay in the list. An empty file has one empty line, hence an error.
    void LoadFromFile(const QString& Nom);

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

protected:
    void VerifieIndice(int I) const;

    std::vector<qint32> FItems;
    TDuplicates FDuplicates = TDuplicates::dupAccept;
    bool FSorted = false;
    qint32 Fixe = 0; // pivot while a sort runs
};

// Strict decimal (or "$"/"0x" hexadecimal) conversion to int32, leading
// blanks allowed; raises EConvertError "'%s' n'est pas une valeur entière
// correcte" otherwise.
qint32 ListeStrToInt(const QString& texte);
