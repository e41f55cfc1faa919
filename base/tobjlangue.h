#pragma once
// One text held in several languages, keyed by the languages' LCIDs.
#include "platform/tobject.h"
#include "platform/tobjectlist.h"

#include <QString>

class TStream;

enum class TObjLangueTradEtat : quint8 { tdNonTraduit = 0, tdTraduit = 1, tdAutoTraduit = 2 };

// One language of a text.
class TObjLangueItem : public TObject
{
public:
    TObjLangueItem() = default;
    TObjLangueItem(qint32 langueID, const QString& texte) : Entier(langueID), FString(texte) {}
    QString ClassName() const override { return QStringLiteral("TObjLangueItem"); }

    // Layout version of the option record this build writes.
    qint32 Version() const { return FVersion; }
    // Version found in the option record last read; 0 when none was read.
    qint32 VersionLu() const { return FVersionLu; }
    TObjLangueTradEtat Etat() const { return FEtat; }
    void SetEtat(TObjLangueTradEtat etat) { FEtat = etat; }

    // Option record: int32 size (5), int32 version, one byte state. A record
    // larger than known is skipped past its end.
    void LoadOptionsFromStream(TStream& flx);
    void SaveOptionsToStream(TStream& flx) const;

    qint32 Entier = 0; // the language's LCID
    QString FString;

private:
    qint32 FVersion = 1;
    qint32 FVersionLu = 0;
    TObjLangueTradEtat FEtat = TObjLangueTradEtat::tdNonTraduit;
};

class TListInt;

class TObjLangue : public TObject, public TObjectList<TObjLangueItem>
{
public:
    TObjLangue();
    ~TObjLangue() override;
    QString ClassName() const override { return QStringLiteral("TObjLangue"); }

    // Index of the first item of that language; -1.
    int IndexOfInt(qint32 value) const;
    int IndexOfLangueID(qint32 langueID) const { return IndexOfInt(langueID); }
    int IndexOfLangueExt(const QString& langueExt) const;
    int IndexOfLangueName(const QString& langueName) const;

    // Index of the language's item, appended with an empty text when missing.
    int AddLangue(qint32 langueID);
    int AddLangue(const QString& langueExt);
    // Sets the language's text; a changed text turns an untranslated item into
    // a translated one. Returns the item's index.
    int AddLangueEtMessage(qint32 langueID, const QString& mess);
    int AddLangueEtMessage(const QString& langueExt, const QString& mess);
    void DelLangue(qint32 langueID);
    void DelLangue(const QString& langueExt);
    void ClearLangues() { Clear(); }

    // The language's text; when missing, the first text (with `defaut`) or
    // an empty one.
    QString GetChaineFrom(const QString& langueExt, bool defaut) const;
    QString GetChaineFrom(qint32 langueID, bool defaut) const;
    TObjLangueTradEtat Etat(qint32 langueID) const;
    bool Traduit(qint32 langueID) const;

    QString GetChaine(int i) const { return Items(i)->FString; }
    void SetChaine(int i, const QString& texte) { Items(i)->FString = texte; }
    qint32 GetLangueID(int i) const { return Items(i)->Entier; }
    void SetLangueID(int i, qint32 langueID) { Items(i)->Entier = langueID; }
    QString GetLangueExt(int i) const;
    QString GetLangueName(int i) const;
    TObjLangueItem* GetItem(int i) const { return Items(i); }

    // Copies the items (text, language, state) only.
    void Assign(const TObjLangue& source);
    // Same languages as `from`, in its order, with empty texts.
    void InitLangues(const TObjLangue& from);
    void InitValues(const QString& value);

    void CheckLangue(qint32 langueID);
    void CheckLangueFromSource(const TObjLangue& langues);
    void CheckLangue(const TObjLangue& langues);
    // The texts of the two languages exchange their languages.
    void ModifierLangues(const QString& oldLangueExt, const QString& newLangueExt);

    // Per-position tags of the owner, made on first access.
    TListInt* LTag();
    // Pads the tags with -1 up to `index` (0-based), then sets that entry.
    void AddLTagAt(int index, qint32 valeur);

    // The multilingual block; loading adds to the items already present.
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream) const;

    bool LoadEnWideString() const { return FLoadEnWideString; }
    void SetLoadEnWideString(bool value) { FLoadEnWideString = value; }
    // A free slot for the owner, freed with the text only when FreeData.
    TObject* Data() const { return FData; }
    void SetData(TObject* data) { FData = data; }
    bool FreeData() const { return FFreeData; }
    void SetFreeData(bool value) { FFreeData = value; }
    bool UseFirstLibelleForCheckLangue() const { return FUseFirstLibelleForCheckLangue; }
    void SetUseFirstLibelleForCheckLangue(bool value) { FUseFirstLibelleForCheckLangue = value; }
    qint32 Version() const { return FVersion; }
    qint32 VersionLu() const { return FVersionLu; }
    qint32 Tag() const { return FTag; }
    void SetTag(qint32 value) { FTag = value; }

private:
    void RebuildLangues(const TObjLangue& langues, bool firstTextForNew);

    bool FLoadEnWideString = true;
    TObject* FData = nullptr;
    bool FFreeData = false;
    bool FUseFirstLibelleForCheckLangue = false;
    qint32 FVersion = 0;
    qint32 FVersionLu = 0;
    std::unique_ptr<TListInt> FLTag;
    qint32 FTag = 0;
};
