#pragma once
// The markup tokenizer: an HTML or XML text becomes a flat list of items
// (tags and runs of text) that callers search, edit and write back. No tree
// is built: a start tag and its closing tag are two items.
#include "base/ttag.h"
#include "platform/tobject.h"
#include "platform/tobjectlist.h"

#include <functional>
#include <QByteArray>
#include <QString>

class TEncoding;
class TStringList;

class T_TagParser : public TObject
{
public:
    // Fired after each item the tokenizer adds; clearing `allow` stops it.
    using TNotifyAddTag = std::function<void(T_TagParser& sender, TTag* tag, bool& allow)>;

    T_TagParser() = default;
    T_TagParser(const T_TagParser&) = delete;
    T_TagParser& operator=(const T_TagParser&) = delete;
    ~T_TagParser() override;
    QString ClassName() const override { return QStringLiteral("T_TagParser"); }

    int Count() const { return FItems.Count(); }
    // Raises EListError out of range.
    TTag* GetTag(int index) const { return FItems.Items(index); }
    int Add(std::unique_ptr<TTag> tag) { return FItems.Add(std::move(tag)); }
    TTag* Add();
    void Insert(int index, std::unique_ptr<TTag> tag) { FItems.Insert(index, std::move(tag)); }
    void Delete(int index) { FItems.Delete(index); }
    void Clear() { FItems.Clear(); }
    int IndexOfName(const QString& name) const;
    int IndexOfTag(const TTag* tag) const { return FItems.IndexOf(tag); }

    QString Text() const;
    // Items first to last (0-based, inclusive) written back; empty unless
    // 0 <= first <= last < Count.
    QString GetTextCut(int first, int last) const;
    void AddInTStrings(TStringList& list) const;
    void Assign(const T_TagParser& source);

    void Parse(const QString& texte);
    void LoadFromString(const QString& chaine);
    // The file is opened once, as every file the operator names is read:
    // through a link, a regular file only, never waiting. A missing file
    // raises "Fichier non valide" unless `silencieux`, which only empties the
    // list and returns false: templates are optional. Whatever else stands
    // under the name (a pipe, a folder, a device) or a read that fails raises
    // EFOpenError naming the file and what stood there, `silencieux` or not;
    // the list is then left as it was.
    // Without an encoding a file with no byte-order mark is read as UTF-8
    // when its META declaration says so.
    bool LoadFromFile(const QString& fileName, bool silencieux = false, const TEncoding* encoding = nullptr);
    // The bytes the last LoadFromFile read, parsed again with `encoding` and
    // the decoding switches as they are now, without opening the file again
    // (it may have changed since); an empty list when none were read.
    void Relit(const TEncoding* encoding = nullptr);
    // The kind of text the last LoadFromFile read (TypeTexte), 0 when none.
    qint32 TypeTexteLu() const;
    // The bytes themselves, empty when none were read.
    const QByteArray& OctetsLus() const { return FOctets; }
    // Without an encoding the text is written in the ANSI code page; an empty
    // list writes nothing.
    void SaveToFile(const QString& fileName, const TEncoding* encoding = nullptr);
    // Whether the items' META Content-Type declaration names UTF-8.
    bool IsUTF8() const;

    const QString& Fichier() const { return FFichier; }
    void SetFichier(const QString& value) { FFichier = value; }
    bool IsUTF8Decodage = false;
    bool IsUTF8Encode = false;
    TNotifyAddTag OnAddTag;

protected:
    // Called after each item the tokenizer adds. `position` is 1-based, on
    // the character that completed the item; an override may move it forward
    // and add items itself.
    virtual void TraiteTagAjoute(const QString& texte, int& index, bool& dansTag, int& position,
                                 QString& accumulateur);

private:
    // Adds the trimmed accumulator as an item; false when nothing remained.
    bool Flush(QString& acc, bool asTag, bool& allow, int& index);
    bool DetecteCharsetUTF8(const QByteArray& octets);
    void ParseOctets(const TEncoding* encoding);

    TObjectList<TTag> FItems;
    QString FFichier;
    QByteArray FOctets;
    bool FIsUTF8Interne = false;
};

inline const QString SFichierNonValide = QStringLiteral("Fichier non valide");
