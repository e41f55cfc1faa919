/*
 * Implements the integer list and the strict text conversion that its file loading relies on. The
 * FSorted flag steers the list: Add and IndexOf go through the halving search in Find when it is
 * set, and Insert is refused. Find trusts the flag's promise of ascending order and does not check
 * it, so SetEntier or Exchange on a sorted list can make later searches fail. Assign and
 * LoadFromFile feed their values through Add, and so follow the same sorting and duplicate rules.
 */
#include "base/tlistint.h"

#include "base/ttribulleopt.h"
#include "platform/exception.h"
#include "platform/tfilestream.h"

#include <QFile>

// Reads blanks, one optional sign, an optional hexadecimal prefix, then digits up to the end of
// the text. A trailing blank, or a sign or prefix with no digits after it, is an error.
qint32 ListeStrToInt(const QString& texte)
{
    const qsizetype n = texte.size();
    qsizetype i = 0;
    while (i < n && texte.at(i) == u' ')
        ++i;
    bool negatif = false;
    if (i < n && (texte.at(i) == u'-' || texte.at(i) == u'+')) {
        negatif = texte.at(i) == u'-';
        ++i;
    }
    quint64 base = 10;
    if (i < n && texte.at(i) == u'$') {
        base = 16;
        ++i;
    } else if (texte.mid(i, 2).compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0) {
        base = 16;
        i += 2;
    }
    bool ok = i < n;
    quint64 v = 0;
    for (; ok && i < n; ++i) {
        // Without the ASCII test, the cast to char could cut a character such as U+0131 down to
        // the digit 1.
        const int chiffre =
            texte.at(i).unicode() < 128
                ? QByteArray("0123456789abcdef").indexOf(static_cast<char>(texte.at(i).toLower().unicode()))
                : -1;
        ok = chiffre >= 0 && static_cast<quint64>(chiffre) < base;
        v = v * base + static_cast<quint64>(chiffre < 0 ? 0 : chiffre);
        // Testing the limit after each digit ends the loop long before the 64-bit v could
        // overflow.
        ok = ok && v <= 0xFFFFFFFFULL;
    }
    // Hexadecimal forms cover the whole 32-bit pattern, as the platform's did.
    if (ok && base == 16)
        return static_cast<qint32>(negatif ? 0U - static_cast<quint32>(v) : static_cast<quint32>(v));
    // The negative limit is one higher, so "-2147483648" is accepted while "2147483648" is not.
    if (ok && v <= (negatif ? 0x80000000ULL : 0x7FFFFFFFULL))
        return static_cast<qint32>(negatif ? -static_cast<qint64>(v) : static_cast<qint64>(v));
    throw EConvertError(QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(texte));
}

void TListInt::VerifieIndice(int I) const
{
    if (I < 0 || I >= Count())
        throw EListError(QStringLiteral("Indice de liste hors limites (%1)").arg(I));
}

qint32 TListInt::GetEntier(int I) const
{
    VerifieIndice(I);
    return FItems[static_cast<size_t>(I)];
}

void TListInt::SetEntier(int I, qint32 Value)
{
    VerifieIndice(I);
    FItems[static_cast<size_t>(I)] = Value;
}

bool TListInt::Find(qint32 Value, int& Index) const
{
    int lo = 0;
    int hi = Count() - 1;
    bool found = false;
    // A value above the last one skips the loop and gets Count() as its index, which makes adding
    // ascending values cheap.
    if (!FItems.empty() && FItems.back() < Value)
        lo = Count();
    while (lo <= hi) {
        const int mid = static_cast<int>((static_cast<unsigned>(lo) + static_cast<unsigned>(hi)) >> 1);
        const int c = Compare(FItems[static_cast<size_t>(mid)], Value);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                // Setting lo to mid, with hi already at mid - 1, ends the search at this match.
                // With dupAccept it goes on to the left instead: looking for 5 in 3, 5, 5, 5, 8
                // meets index 2 first and ends at 1, where the other policies return 2.
                if (FDuplicates != TDuplicates::dupAccept)
                    lo = mid;
            }
        }
    }
    Index = lo;
    return found;
}

int TListInt::Add(qint32 Item)
{
    // An unsorted list appends and does not look at FDuplicates.
    if (!FSorted) {
        FItems.push_back(Item);
        return Count() - 1;
    }
    int index = 0;
    if (Find(Item, index)) {
        if (FDuplicates == TDuplicates::dupIgnore)
            return index;
        if (FDuplicates == TDuplicates::dupError)
            throw EListError(SListeSansDoublons);
    }
    FItems.insert(FItems.begin() + index, Item);
    return index;
}

void TListInt::Insert(int Index, qint32 Item)
{
    if (FSorted)
        throw EListError(SListeOrdonnee);
    if (Index < 0 || Index > Count())
        throw EListError(QStringLiteral("Indice de liste hors limites (%1)").arg(Index));
    FItems.insert(FItems.begin() + Index, Item);
}

void TListInt::Delete(int Index)
{
    VerifieIndice(Index);
    FItems.erase(FItems.begin() + Index);
}

void TListInt::Clear()
{
    FItems.clear();
}

void TListInt::Exchange(int I, int J)
{
    // Both indexes are checked before the swap, so a bad one leaves the list unchanged.
    VerifieIndice(I);
    VerifieIndice(J);
    std::swap(FItems[static_cast<size_t>(I)], FItems[static_cast<size_t>(J)]);
}

int TListInt::IndexOf(qint32 I) const
{
    if (FSorted) {
        int index = -1;
        return Find(I, index) ? index : -1;
    }
    const auto it = std::find(FItems.begin(), FItems.end(), I);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TListInt::Assign(const TListInt& Tli)
{
    if (&Tli == this)
        return;
    Clear();
    // A sorted target with dupIgnore that receives 5, 2, 5 ends up as 2, 5.
    for (const qint32 v : Tli.FItems)
        Add(v);
}

void TListInt::Tri()
{
    if (Count() < 2)
        return;
    TTriBulleOpt tri;
    // The pivot is kept as a value, not as an index, so that exchanges during the sort cannot
    // change it.
    tri.OnFixe = [this](TTriGenerique*, qint32 X) { Fixe = FItems[static_cast<size_t>(X)]; };
    tri.OnInf = [this](TTriGenerique*, qint32 X) { return FItems[static_cast<size_t>(X)] < Fixe; };
    tri.OnSup = [this](TTriGenerique*, qint32 X) { return FItems[static_cast<size_t>(X)] > Fixe; };
    tri.OnExchange = [this](TTriGenerique*, qint32 X, qint32 Y) { Exchange(X, Y); };
    tri.Tri2(Count());
    FSorted = true;
}

void TListInt::SetSorted(bool Value)
{
    if (Value != FSorted && Value)
        Tri();
    // Tri leaves the flag alone below two items, so it must be set here even after a call to Tri.
    FSorted = Value;
}

void TListInt::SaveToFile(const QString& Nom) const
{
    QByteArray texte;
    for (const qint32 v : FItems)
        texte += QByteArray::number(v) + "\r\n";
    TFileStream::SaveBytesToFile(Nom, texte);
}

void TListInt::LoadFromFile(const QString& Nom)
{
    QByteArray texte;
    {
        TFileStream fichier(Nom, TFileStream::fmOpenRead);
        texte.resize(fichier.Size());
        fichier.ReadBuffer(texte.data(), texte.size());
    }
    // The first line is read even from an empty file; a final line end does
    // not open one more line.
    qsizetype pos = 0;
    do {
        qsizetype fin = pos;
        while (fin < texte.size() && texte[fin] != '\r' && texte[fin] != '\n')
            ++fin;
        const QString ligne = QString::fromLatin1(texte.mid(pos, fin - pos));
        // CR, LF and CR LF each count as one line end. "1\n\n2" therefore has an empty second
        // line, which raises after 1 was added.
        if (fin < texte.size() && texte[fin] == '\r')
            ++fin;
        if (fin < texte.size() && texte[fin] == '\n')
            ++fin;
        pos = fin;
        Add(ListeStrToInt(ligne));
    } while (pos < texte.size());
}
