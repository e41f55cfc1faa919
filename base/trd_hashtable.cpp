/*
 * Maps text keys to objects by hashing a key to a bucket number and searching the sorted string
 * list kept there. The table's settings are copied into its buckets, which apply them, while the
 * table keeps the total count. One cursor, a bucket and a position, serves both the look-ups and
 * the iteration, so a call to Exists, IndexOf, IndexHTOf or ObjectsOf in the middle of a Next loop
 * moves that loop. Saving and loading go bucket by bucket and pass the objects through callbacks
 * as sized runs of bytes.
 */
#include "base/trd_hashtable.h"

#include "base/streamio.h"
#include "base/tstringlistoo.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"

namespace {

// A saved table writes at least four bytes per bucket; a count of buckets
// beyond that (and beyond what a header-only block of an ordinary table
// needs) comes from a damaged block.
constexpr qint64 kSeauxSansOctets = 4096;
// Entries past the end of the block read as empty keys; a few are tolerated.
constexpr qint64 kEntreesEnSurplus = 1024;

// These numbers are part of the stored block and LoadStream maps them back, so the two must change
// together.
qint32 DuplicatesVersInt(TDuplicates d)
{
    switch (d) {
    case TDuplicates::dupIgnore:
        return 0;
    case TDuplicates::dupAccept:
        return 1;
    case TDuplicates::dupError:
        return 2;
    }
    return 1;
}

// The object of an entry changes without the bucket freeing the old one.
void PoseObjet(TStringListOO& seau, int pos, TObject* objet)
{
    const bool owns = seau.OwnsObjects();
    seau.SetOwnsObjects(false);
    seau.PutObject(pos, objet);
    seau.SetOwnsObjects(owns);
}

} // namespace

// With the default arguments this gives TailleDe(1), that is 1000 buckets.
TRD_HashTable::TRD_HashTable(qint32 nbElement, qint32 tailleTable)
{
    // A constructor cannot reach an override of `CalculTailleHT`; descendants
    // with their own sizing call `ReInit`.
    Construit(static_cast<quint32>(tailleTable > 0 ? tailleTable : TailleDe(nbElement)));
}

TRD_HashTable::~TRD_HashTable() = default;

// The size drops at each threshold: 1000 entries give 1000 buckets, 1001 give 500, 10000 give 2500
// and 100000 give 1562. The result is never below 500, so it can serve as a divisor in SeauDe.
qint32 TRD_HashTable::TailleDe(qint32 n)
{
    if (n <= 1000)
        return 1000;
    if (n < 10000)
        return n / 2;
    if (n < 100000)
        return n / 4;
    return n / 64;
}

qint32 TRD_HashTable::CalculTailleHT(qint32 nbElement) const
{
    return TailleDe(nbElement);
}

void TRD_HashTable::Construit(quint32 taille)
{
    // Dropping the old buckets drops their entries too, so a caller that wants to keep them must
    // take them out beforehand.
    hashTable.clear();
    hashTable.reserve(taille);
    for (quint32 i = 0; i < taille; ++i) {
        auto seau = std::make_unique<TStringListOO>(FOwnsObjects);
        seau->SetDuplicates(FDuplicates);
        seau->SetCaseSensitive(FCaseSensitive);
        seau->SetSorted(true);
        hashTable.push_back(std::move(seau));
    }
    tailleHashTable = taille;
    FCount = 0;
    lastIdHt = 0;
    // The cursor stands before the first entry, where Next expects to start.
    lastIdTsl = -1;
}

void TRD_HashTable::ReInit(qint32 nbElement, qint32 tailleTable)
{
    Construit(static_cast<quint32>(tailleTable > 0 ? tailleTable : CalculTailleHT(nbElement)));
}

// Does no range check: the number must come from SeauDe or have passed IndexValide.
TStringListOO& TRD_HashTable::Seau(qint32 i) const
{
    return *hashTable[static_cast<size_t>(i)];
}

// Keys that the buckets treat as equal must hash alike, or they land in different buckets and are
// not found; hence the folding of case before hashing. A custom hash receives the key unfolded and
// has to see to this itself.
quint32 TRD_HashTable::HashOf(const QString& Key) const
{
    if (OnCustomHash)
        return OnCustomHash(const_cast<TRD_HashTable*>(this), Key);
    QString k = Key;
    if (!FCaseSensitive) {
        if (FUseAnsiLowerForKey) {
            k = k.toLower();
        } else {
            for (QChar& c : k)
                if (c >= u'A' && c <= u'Z')
                    c = QChar(c.unicode() + 32);
        }
    }
    quint32 h = 0;
    // Rotates left by two bits, then mixes in the character, so the bits of early characters come
    // round again and are not lost. For "ab": 97, then 388 xor 98 = 486, which is bucket 486 of
    // 1000.
    for (const QChar c : k)
        h = ((h << 2) | (h >> 30)) ^ c.unicode();
    return h;
}

qint32 TRD_HashTable::SeauDe(const QString& S) const
{
    return static_cast<qint32>(HashOf(S) % tailleHashTable);
}

void TRD_HashTable::SetOwnsObjects(bool value)
{
    FOwnsObjects = value;
    for (auto& seau : hashTable)
        seau->SetOwnsObjects(value);
}

void TRD_HashTable::SetDuplicates(TDuplicates value)
{
    FDuplicates = value;
    for (auto& seau : hashTable)
        seau->SetDuplicates(value);
}

// Entries already present stay in the bucket chosen under the former setting, so this belongs
// before the first Add.
void TRD_HashTable::SetCaseSensitive(bool value)
{
    FCaseSensitive = value;
    for (auto& seau : hashTable)
        seau->SetCaseSensitive(value);
}

THT_Index TRD_HashTable::Add(const QString& S, TObject* AObject)
{
    THT_Index r;
    r.idHT = SeauDe(S);
    TStringListOO& seau = Seau(r.idHT);
    // The count follows the bucket's real growth, since AddObject may refuse a duplicate without
    // raising, or raise.
    const int avant = seau.Count();
    try {
        r.idTSL = seau.AddObject(S, AObject);
        r.valide = true;
    } catch (...) {
        FCount += seau.Count() - avant;
        throw;
    }
    FCount += seau.Count() - avant;
    return r;
}

bool TRD_HashTable::Exists(const QString& S)
{
    TObject* objet = nullptr;
    return Exists(S, objet);
}

// Leaves the cursor on the entry found. On a miss it keeps the bucket searched, with position -1,
// and objet becomes null.
bool TRD_HashTable::Exists(const QString& S, TObject*& objet)
{
    lastIdHt = SeauDe(S);
    TStringListOO& seau = Seau(lastIdHt);
    int pos = -1;
    const bool trouve = seau.Find(S, pos);
    lastIdTsl = trouve ? pos : -1;
    objet = trouve ? seau.Objects(pos) : nullptr;
    return trouve;
}

// Null means either a missing key or a key stored without an object; Exists tells them apart.
TObject* TRD_HashTable::IndexOf(const QString& S)
{
    TObject* objet = nullptr;
    Exists(S, objet);
    return objet;
}

THT_Index TRD_HashTable::IndexHTOf(const QString& S)
{
    THT_Index r;
    // Exists must run first, because it sets the two cursor fields copied below.
    r.valide = Exists(S);
    r.idHT = lastIdHt;
    r.idTSL = lastIdTsl;
    return r;
}

// Equal keys are neighbours in a sorted bucket, and the search may land on any of them, so both
// directions are walked. With equal keys at 3 to 6 and a hit at 4, the order is 4, 3, 5, 6. The
// objects are appended; liObj is not emptied.
void TRD_HashTable::ObjectsOf(const QString& S, std::vector<TObject*>& liObj)
{
    if (!Exists(S))
        return;
    const TStringListOO& seau = Seau(lastIdHt);
    liObj.push_back(seau.Objects(lastIdTsl));
    for (int i = lastIdTsl - 1; i >= 0 && seau.CompareStrings(seau.Strings(i), S) == 0; --i)
        liObj.push_back(seau.Objects(i));
    for (int i = lastIdTsl + 1; i < seau.Count() && seau.CompareStrings(seau.Strings(i), S) == 0; ++i)
        liObj.push_back(seau.Objects(i));
}

// Recomputes valide from the present state and ignores the value passed in. The bucket number is
// tested first, as Seau must not be reached with a bad one. An index kept across a deletion may
// pass and yet denote another entry.
bool TRD_HashTable::IndexValide(THT_Index& index) const
{
    index.valide = index.idHT >= 0 && static_cast<quint32>(index.idHT) < tailleHashTable &&
                   index.idTSL >= 0 && index.idTSL < Seau(index.idHT).Count();
    return index.valide;
}

QString TRD_HashTable::GetValeur(THT_Index index) const
{
    return IndexValide(index) ? Seau(index.idHT).Strings(index.idTSL) : QString();
}

TObject* TRD_HashTable::GetObjet(THT_Index index) const
{
    return IndexValide(index) ? Seau(index.idHT).Objects(index.idTSL) : nullptr;
}

bool TRD_HashTable::SetObjet(THT_Index index, TObject* objet)
{
    if (!IndexValide(index))
        return false;
    PoseObjet(Seau(index.idHT), index.idTSL, objet);
    return true;
}

bool TRD_HashTable::SetValeur(THT_Index& index, const QString& valeur)
{
    if (!IndexValide(index))
        return false;
    TStringListOO& seau = Seau(index.idHT);
    if (seau.Strings(index.idTSL) == valeur)
        return true;
    if (FDuplicates != TDuplicates::dupAccept) {
        // The search moves the cursor, and may find this very entry when
        // only the case differs.
        const THT_Index garde = index;
        if (Exists(valeur)) {
            if (FDuplicates == TDuplicates::dupError)
                throw Exception(QStringLiteral("%1: %2").arg(
                    QStringLiteral("La table de hachage n'autorise pas les doublons"), valeur));
            return false;
        }
        index = garde;
    }
    // The new key may hash to another bucket or sort elsewhere, so the entry is removed and added
    // again. Its object is detached first, otherwise an owning bucket would free it in Delete. Add
    // counts the entry again, which balances the decrement.
    TObject* objet = seau.Objects(index.idTSL);
    PoseObjet(seau, index.idTSL, nullptr);
    seau.Delete(index.idTSL);
    --FCount;
    index = Add(valeur, objet);
    return true;
}

bool TRD_HashTable::Delete(THT_Index Index)
{
    if (!IndexValide(Index))
        return false;
    Seau(Index.idHT).Delete(Index.idTSL);
    --FCount;
    return true;
}

void TRD_HashTable::Clear()
{
    for (auto& seau : hashTable)
        seau->Clear();
    FCount = 0;
    lastIdHt = 0;
    lastIdTsl = -1;
}

bool TRD_HashTable::InitNext()
{
    lastIdHt = 0;
    lastIdTsl = -1;
    return true;
}

// Steps one position, then skips buckets that are used up or empty. With bucket 0 empty and two
// entries in bucket 1, the cursor goes from (0, -1) to (1, 0), then (1, 1). Past the last bucket
// it returns false, and ValeurActu and ObjetActu then give an empty string and null.
bool TRD_HashTable::Next()
{
    if (lastIdHt < 0)
        lastIdHt = 0;
    ++lastIdTsl;
    while (static_cast<quint32>(lastIdHt) < tailleHashTable && lastIdTsl >= Seau(lastIdHt).Count()) {
        ++lastIdHt;
        lastIdTsl = 0;
    }
    return static_cast<quint32>(lastIdHt) < tailleHashTable;
}

QString TRD_HashTable::ValeurActu() const
{
    return GetValeur(THT_Index{lastIdHt, lastIdTsl, true});
}

TObject* TRD_HashTable::ObjetActu() const
{
    return GetObjet(THT_Index{lastIdHt, lastIdTsl, true});
}

void TRD_HashTable::SetObjetActu(TObject* objet)
{
    SetObjet(THT_Index{lastIdHt, lastIdTsl, true}, objet);
}

// The result tells whether an entry was deleted, not whether Next found another one. Deleting
// position 2 sets the cursor to 1, so Next arrives at 2, where the following entry has moved.
bool TRD_HashTable::DeleteActu(bool avecNext)
{
    if (!Delete(THT_Index{lastIdHt, lastIdTsl, true}))
        return false;
    --lastIdTsl;
    if (avecNext)
        Next();
    return true;
}

// Bucket i is copied to bucket i without hashing, which is why the sizes must match. Look-ups here
// then need the same case and hash settings as src.
void TRD_HashTable::Assign(const TRD_HashTable& src, const TObjAssign& onObjAssign)
{
    if (&src == this)
        return;
    Construit(src.tailleHashTable);
    qint32 total = 0;
    for (quint32 i = 0; i < tailleHashTable; ++i) {
        const TStringListOO& source = *src.hashTable[i];
        TStringListOO& seau = *hashTable[i];
        // The source bucket is in order already.
        seau.SetSorted(false);
        for (int j = 0; j < source.Count(); ++j) {
            TObject* objet = source.Objects(j);
            if (onObjAssign) {
                // An object the callback leaves unset is stored as null, not as the source's
                // object.
                TObject* copie = nullptr;
                onObjAssign(this, objet, copie);
                objet = copie;
            }
            seau.AddObject(source.Strings(j), objet);
        }
        seau.MarqueTrie();
        total += seau.Count();
    }
    FCount = total;
}

void TRD_HashTable::Repartition(TStringList* tslARemplir) const
{
    if (!tslARemplir)
        return;
    for (quint32 i = 0; i < tailleHashTable; ++i)
        tslARemplir->Add(QStringLiteral("%1\t%2").arg(i).arg(hashTable[i]->Count()));
}

void TRD_HashTable::SaveStream(TStream& block)
{
    StreamWriteInt32(block, static_cast<qint32>(tailleHashTable));
    StreamWriteBool(block, FOwnsObjects);
    StreamWriteInt32(block, DuplicatesVersInt(FDuplicates));
    StreamWriteBool(block, FCaseSensitive);
    for (const auto& seau : hashTable) {
        StreamWriteInt32(block, seau->Count());
        for (int j = 0; j < seau->Count(); ++j) {
            // Kept whole: a trimmed key would sit in the bucket of its untrimmed
            // hash and never be found again after a reload.
            StreamWriteAnsiStrBrut(block, seau->Strings(j));
            // The object goes to memory first because its size precedes it. Without a callback the
            // size is 0 and only the key is stored.
            TMemoryStream objet;
            if (OnSauveObjet)
                OnSauveObjet(this, seau->Objects(j), objet);
            StreamWriteInt32(block, static_cast<qint32>(objet.Size()));
            objet.SaveToStream(block);
        }
    }
}

void TRD_HashTable::LoadStream(TStream& block)
{
    // Emptying first means the settings read below apply to a table without entries, and that a
    // refused header leaves it empty.
    Clear();
    // Each header field is read only while bytes remain; a block that ends early keeps the current
    // value of the rest.
    const auto reste = [&block] { return block.Remaining() > 0; };
    qint32 taille = static_cast<qint32>(tailleHashTable);
    if (reste())
        taille = StreamReadInt32(block);
    if (reste())
        SetOwnsObjects(StreamReadBool(block));
    if (reste()) {
        const qint32 d = StreamReadInt32(block);
        // An unknown policy keeps the current one.
        if (d >= 0 && d <= 2)
            SetDuplicates(d == 0   ? TDuplicates::dupIgnore
                          : d == 1 ? TDuplicates::dupAccept
                                   : TDuplicates::dupError);
    }
    if (reste())
        SetCaseSensitive(StreamReadBool(block));
    // Each saved bucket takes at least the four bytes of its count. With 40000 bytes left up to
    // 10000 buckets are accepted; with 8000 left the floor of 4096 applies.
    if (taille <= 0 || taille > std::max(block.Remaining() / 4, kSeauxSansOctets))
        throw EReadError(SReadError);
    ReInit(0, taille);

    try {
        for (auto& seau : hashTable) {
            // When the block has ended, -1 makes the loop below run zero times and the bucket
            // stays empty.
            const qint32 n = reste() ? StreamReadInt32(block) : -1;
            if (n > block.Remaining() + kEntreesEnSurplus)
                throw EReadError(SReadError);
            // Stored in bucket order, which is the sorted order.
            seau->SetSorted(false);
            for (qint32 j = 0; j < n; ++j) {
                QString cle;
                if (reste())
                    StreamReadAnsiStrBrut(block, cle);
                const qint32 m = reste() ? StreamReadInt32(block) : 0;
                TObject* objet = nullptr;
                if (m > 0 && reste()) {
                    if (m > block.Remaining())
                        throw EReadError(SReadError);
                    // The callback gets a copy of just its own bytes, so the next entry starts in
                    // the right place however much it reads, or when no callback is set.
                    TMemoryStream octets;
                    octets.CopyFrom(block, m);
                    octets.SetPosition(0);
                    if (OnChargeObjet)
                        OnChargeObjet(this, octets, objet);
                }
                seau->AddObject(cle, objet);
                ++FCount;
            }
            seau->MarqueTrie();
        }
    } catch (...) {
        // A damaged block leaves an empty, usable table rather than a half-read one.
        for (auto& seau : hashTable) {
            seau->Clear();
            // The failure may have come while a bucket had its sorting switched off, so each one
            // is marked sorted again.
            seau->MarqueTrie();
        }
        FCount = 0;
        throw;
    }
}
