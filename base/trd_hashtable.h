#pragma once
#include "base/tobjectwithstream.h"
#include "platform/tstringlist.h"

#include <functional>
#include <memory>
#include <QString>
#include <vector>

class TStringListOO;

// Where one entry of a `TRD_HashTable` sits: bucket and position in it.
struct THT_Index
{
    qint32 idHT = -1;
    qint32 idTSL = -1;
    bool valide = false;
};

// Text keys to objects for large collections: a fixed array of buckets
// chosen from the expected number of entries, each a sorted string list, so
// a look-up is one hash and one search by halving in one bucket. Keys may
// repeat under `dupAccept`. Objects are freed by the table only when
// `OwnsObjects` is set. The persisted block holds the keys bucket by bucket
// and, for each entry, the bytes `OnSauveObjet` writes; loading puts entries
// back in their stored buckets without hashing them again, so a reloaded
// table must be given the same hashing settings (`UseAnsiLowerForKey`,
// `OnCustomHash`, which are not stored) for its look-ups to work.
class TRD_HashTable : public TObjectWithStream
{
public:
    using TCustomHash = std::function<quint32(TRD_HashTable* Sender, const QString& Key)>;
    using TSauveObjet = std::function<void(TRD_HashTable* Sender, TObject* obj, TStream& flx)>;
    using TChargeObjet = std::function<void(TRD_HashTable* Sender, TStream& flx, TObject*& obj)>;
    using TObjAssign = std::function<void(TRD_HashTable* Sender, TObject* src, TObject*& dest)>;

    // tailleTable buckets, or `CalculTailleHT` (nbElement) when tailleTable <= 0.
    explicit TRD_HashTable(qint32 nbElement = 1, qint32 tailleTable = -1);
    ~TRD_HashTable() override;
    QString ClassName() const override { return QStringLiteral("TRD_HashTable"); }

    virtual quint32 HashOf(const QString& Key) const;
    // Buckets for an expected number of entries: about 2 to 64 entries each.
    virtual qint32 CalculTailleHT(qint32 nbElement) const;
    // One "bucket<TAB>entries" line per bucket, appended to the list.
    virtual void Repartition(TStringList* tslARemplir) const;

    // Drops every entry (freed when owned) and rebuilds the buckets for a
    // new size, keeping the table's settings.
    void ReInit(qint32 nbElement, qint32 tailleTable);

    // Adds under the bucket's rules; `dupError` raises "La liste de chaînes
    // n'autorise pas les doublons" (the count stays right).
    THT_Index Add(const QString& S, TObject* AObject = nullptr);
    bool Exists(const QString& S);
    bool Exists(const QString& S, TObject*& objet);
    TObject* IndexOf(const QString& S);
    THT_Index IndexHTOf(const QString& S);
    // Objects of every entry whose key equals S: the one found first, then
    // the equal keys before it, then those after it, nearest first.
    void ObjectsOf(const QString& S, std::vector<TObject*>& liObj);

    bool IndexValide(THT_Index& index) const;
    QString GetValeur(THT_Index index) const;
    TObject* GetObjet(THT_Index index) const;
    // Replaces the entry's object; the previous one is not freed.
    bool SetObjet(THT_Index index, TObject* objet);
    // Changes the key of an entry, which moves it (index is updated). Under
    // `dupIgnore` a key already present gives false; under `dupError` it
    // raises "%s: %s" with "La table de hachage n'autorise pas les doublons".
    bool SetValeur(THT_Index& index, const QString& valeur);
    bool Delete(THT_Index Index);
    void Clear();

    // Iteration over every entry, bucket after bucket.
    bool InitNext();
    bool Next();
    QString ValeurActu() const;
    TObject* ObjetActu() const;
    void SetObjetActu(TObject* objet);
    // Deletes the entry at the cursor and steps the cursor back, so that
    // `Next` (called here when avecNext) reaches the entry that followed.
    bool DeleteActu(bool avecNext);

    // Same number of buckets and keys as src, this table's own settings; each
    // entry's object comes from onObjAssign, or is src's own object (then
    // shared: at most one of the two tables may own the objects).
    void Assign(const TRD_HashTable& src, const TObjAssign& onObjAssign = nullptr);

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;

    qint32 Count() const { return FCount; }
    quint32 TailleHashTable() const { return tailleHashTable; }
    bool OwnsObjects() const { return FOwnsObjects; }
    void SetOwnsObjects(bool value);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates value);
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool value);
    bool UseAnsiLowerForKey() const { return FUseAnsiLowerForKey; }
    void SetUseAnsiLowerForKey(bool value) { FUseAnsiLowerForKey = value; }

    TCustomHash OnCustomHash;
    TSauveObjet OnSauveObjet;
    TChargeObjet OnChargeObjet;

private:
    void Construit(quint32 taille);
    TStringListOO& Seau(qint32 i) const;
    qint32 SeauDe(const QString& S) const;
    static qint32 TailleDe(qint32 nbElement);

    std::vector<std::unique_ptr<TStringListOO>> hashTable;
    quint32 tailleHashTable = 0;
    qint32 lastIdHt = 0;
    qint32 lastIdTsl = -1;
    qint32 FCount = 0;
    bool FOwnsObjects = false;
    TDuplicates FDuplicates = TDuplicates::dupAccept;
    bool FCaseSensitive = false;
    bool FUseAnsiLowerForKey = false;
};
