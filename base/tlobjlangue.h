#pragma once
// A list of multilingual texts. With OwnObject the texts belong to the list;
// otherwise it refers to texts owned elsewhere. A text added as a
// `unique_ptr` is owned whatever the flag, one added as a plain pointer never.
#include "platform/tobject.h"

#include <memory>
#include <QString>
#include <vector>

class TObjLangue;
class TStream;

class TLObjLangue : public TObject
{
public:
    TLObjLangue();
    ~TLObjLangue() override;
    TLObjLangue(const TLObjLangue&) = delete;
    TLObjLangue& operator=(const TLObjLangue&) = delete;
    QString ClassName() const override { return QStringLiteral("TLObjLangue"); }

    virtual void Init();

    int Count() const { return static_cast<int>(FItems.size()); }
    TObjLangue* GetItem(int i) const;
    int Add(TObjLangue* texte);
    int Add(std::unique_ptr<TObjLangue> texte);
    void Delete(int i);
    // Forgets every entry; the texts the list owns are freed.
    void Clear();

    // Appends the same texts (references, not copies).
    void AddList(const TLObjLangue& source);
    // OwnObject: replaces the texts by copies of the source's. Otherwise copies
    // each source text into the text at the same index.
    void Assign(const TLObjLangue& source);
    void ClearWithObject() { Clear(); }
    int IndexOfTexte(const QString& texte, const QString& langueExt) const;
    void ModifierLangues(const QString& oldLangueExt, const QString& newLangueExt);
    // `AddLTagAt` on every text.
    void AffecteLtag(int index, qint32 valeur);

    void LoadFromStream(TStream& flx);
    void SaveToStream(TStream& flx) const;

    bool OwnObject() const { return FOwnObject; }
    void SetOwnObject(bool value) { FOwnObject = value; }
    qint32 Version() const { return FVersion; }

private:
    struct Entry
    {
        TObjLangue* Texte = nullptr;
        std::unique_ptr<TObjLangue> Owned;
    };
    std::vector<Entry> FItems;
    bool FOwnObject = false;
    qint32 FVersion = 0;
};
