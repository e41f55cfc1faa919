#pragma once
#include "platform/tobject.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

class TStream;

enum class TDuplicates : quint8 { dupIgnore, dupAccept, dupError };
enum class TTextEncoding : quint8 { Ansi, Utf8, Utf16LE, Utf16BE };

class TStringList;

// A list's change event. Lists come by the dozen in every question of a
// questionnaire and almost none has a handler: one lives on the heap only
// once set, so that an empty event costs a pointer instead of a whole
// std::function in each list.
class TEvenementListe
{
public:
    using Fonction = std::function<void(TStringList&)>;
    TEvenementListe() = default;
    TEvenementListe(const TEvenementListe&) = delete;
    TEvenementListe& operator=(const TEvenementListe&) = delete;
    TEvenementListe& operator=(Fonction f)
    {
        if (f)
            FFonction = std::make_unique<Fonction>(std::move(f));
        else
            FFonction.reset();
        return *this;
    }
    TEvenementListe& operator=(std::nullptr_t)
    {
        FFonction.reset();
        return *this;
    }
    explicit operator bool() const { return FFonction != nullptr; }
    void operator()(TStringList& liste) const { (*FFonction)(liste); }

private:
    std::unique_ptr<Fonction> FFonction;
};

// An ordered list of text lines, each with an optional attached object, as
// the stored formats and their callers expect it: 0-based indexes, an
// alphabetical `Sorted` mode with a duplicates policy, name/value lines,
// comma text and CR LF text files. Comparisons follow French collation
// (accents after their base letter, lower case before upper case), whatever
// the host locale.
//
// Attached objects are not owned unless `OwnsObjects` is set; owning lists
// free them on Delete, Clear and destruction.
class TStringList : public TObject
{
public:
    TStringList() = default;
    explicit TStringList(bool ownsObjects) : FOwnsObjects(ownsObjects) {}
    TStringList(const TStringList&) = delete;
    TStringList& operator=(const TStringList&) = delete;
    ~TStringList() override;
    QString ClassName() const override { return QStringLiteral("TStringList"); }

    int Count() const { return static_cast<int>(FItems.size()); }
    const QString& Strings(int index) const;
    const QString& operator[](int index) const { return Strings(index); }
    virtual void Put(int index, const QString& s);
    TObject* Objects(int index) const;
    void PutObject(int index, TObject* object);

    virtual int Add(const QString& s);
    virtual int AddObject(const QString& s, TObject* object);
    void AddStrings(const TStringList& source);
    void AddStrings(const QStringList& source);
    virtual void Insert(int index, const QString& s);
    virtual void InsertObject(int index, const QString& s, TObject* object);
    virtual void Delete(int index);
    virtual void Clear();
    virtual void Exchange(int a, int b);
    void Move(int from, int to);

    virtual int IndexOf(const QString& s) const;
    int IndexOfObject(const TObject* object) const;
    // Binary search on a sorted list; `index` receives the match (the first
    // one when duplicates are accepted) or the insertion point.
    virtual bool Find(const QString& s, int& index) const;

    // Name/value lines: "name" + NameValueSeparator + "value".
    virtual int IndexOfName(const QString& name) const;
    QString Names(int index) const;
    QString Values(const QString& name) const;
    // An empty value removes the line, as the platform did.
    void SetValue(const QString& name, const QString& value);
    QString ValueFromIndex(int index) const;
    QChar NameValueSeparator() const { return FNameValueSeparator; }
    void SetNameValueSeparator(QChar c) { FNameValueSeparator = c; }

    QString Text() const;
    void SetText(const QString& text);
    QString CommaText() const;
    void SetCommaText(const QString& text);
    QString DelimitedText() const;
    void SetDelimitedText(const QString& text);
    QChar Delimiter() const { return FDelimiter; }
    void SetDelimiter(QChar c) { FDelimiter = c; }
    QChar QuoteChar() const { return FQuoteChar; }
    void SetQuoteChar(QChar c) { FQuoteChar = c; }
    bool StrictDelimiter() const { return FStrictDelimiter; }
    void SetStrictDelimiter(bool v) { FStrictDelimiter = v; }

    bool Sorted() const { return FSorted; }
    void SetSorted(bool sorted);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates d) { FDuplicates = d; }
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool v);
    bool OwnsObjects() const { return FOwnsObjects; }
    void SetOwnsObjects(bool v) { FOwnsObjects = v; }

    virtual void Sort();
    // Sorts with a comparison of two indexes (negative, zero, positive).
    void CustomSort(const std::function<int(const TStringList&, int, int)>& compare);
    virtual int CompareStrings(const QString& a, const QString& b) const;

    // Copies the lines and, unless this list owns its objects, the object
    // pointers (an owning list cannot share objects with another list).
    virtual void Assign(const TStringList& source);
    void Assign(const QStringList& source);
    QStringList ToQStringList() const;
    bool Equals(const TStringList& other) const;
    // The same lines, in the same order, as `lines` (objects not compared):
    // what a view made of these lines asks before making them again.
    bool Equals(const QStringList& lines) const;

    // Files and streams: a byte-order mark selects UTF-8 or UTF-16, anything
    // else is read as ANSI (Windows-1252). Saving ends every line with CR LF
    // and uses the encoding found by the last load unless one is given; whole
    // files are replaced atomically.
    virtual void LoadFromFile(const QString& fileName);
    virtual void SaveToFile(const QString& fileName);
    void SaveToFile(const QString& fileName, TTextEncoding encoding);
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream) const;
    void SaveToStream(TStream& stream, TTextEncoding encoding) const;
    TTextEncoding Encoding() const { return FEncoding; }
    void SetEncoding(TTextEncoding e) { FEncoding = e; }
    static QString DecodeText(const QByteArray& bytes, TTextEncoding* found = nullptr);
    static QByteArray EncodeText(const QString& text, TTextEncoding encoding);

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    TEvenementListe OnChange;
    TEvenementListe OnChanging;

protected:
    struct Item
    {
        QString Text;
        TObject* Object = nullptr;
    };
    void CheckIndex(int index) const;
    void InsertItem(int index, const QString& s, TObject* object);
    void Changed();
    void Changing();
    void FreeObject(TObject* object);

    std::vector<Item> FItems;

private:
    // Packed by size: questions hold a dozen lists each.
    int FUpdateCount = 0;
    QChar FNameValueSeparator = u'=';
    QChar FDelimiter = u',';
    QChar FQuoteChar = u'"';
    bool FSorted = false;
    bool FCaseSensitive = false;
    bool FOwnsObjects = false;
    bool FStrictDelimiter = false;
    TDuplicates FDuplicates = TDuplicates::dupIgnore;
    TTextEncoding FEncoding = TTextEncoding::Ansi;
};

// Texts of the platform's list errors, used verbatim.
inline const QString SDuplicateString = QStringLiteral("La liste de chaînes n'autorise pas les doublons");
inline const QString SSortedListError = QStringLiteral("Opération non autorisée sur une liste triée");
