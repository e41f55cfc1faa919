#pragma once
// One item of a tokenized markup text: a tag (start, closing, comment,
// declaration) or a run of text. Items form a flat list; only SELECT options
// and explicit `AddTag` calls give an item children.
#include "platform/tobject.h"

#include <memory>
#include <QString>
#include <QStringList>
#include <vector>

enum class TTypeTag { ttTag = 0, ttText = 1 };

class TTag : public TObject
{
public:
    TTag() = default;
    TTag(const TTag&) = delete;
    TTag& operator=(const TTag&) = delete;
    ~TTag() override;
    QString ClassName() const override { return QStringLiteral("TTag"); }

    // The source text last given; writing it analyses the text.
    const QString& Tag() const { return FTag; }
    void SetTag(const QString& source);
    // Makes the item a run of text without analysing it.
    void SetTextItem(const QString& text);
    // The item written back as markup.
    QString Text() const;

    const QString& Name() const { return FName; }
    void SetName(const QString& name) { FName = name; }
    TTypeTag TypeTag() const { return FTypeTag; }
    void SetTypeTag(TTypeTag type) { FTypeTag = type; }
    bool FinTag() const { return FFinTag; }
    void SetFinTag(bool value) { FFinTag = value; }
    bool FinTagXHTML() const { return FFinTagXHTML; }
    void SetFinTagXHTML(bool value) { FFinTagXHTML = value; }

    int TagsCount() const { return static_cast<int>(FChildren.size()); }
    // The child at the index; none out of range.
    TTag* GetTag(int index) const;
    // A new child analysed from a source text; its index.
    int AddTag(const QString& source);
    int AddTag(std::unique_ptr<TTag> tag);
    void DeleteTags(int index);
    void ClearChild() { FChildren.clear(); }
    // Children, parameters and end flags go; name, kind and source stay.
    void Clear();
    void Assign(const TTag& source);

    // Parameter lines as written: name=value (quotes kept), bare words, a
    // lone slash, or empty lines for extra blanks.
    int ParamsCount() const { return static_cast<int>(FParams.size()); }
    QString GetParam(int index) const;
    int AjouteParam(const QString& line);
    const QStringList& Params() const { return FParams; }
    QStringList& Params() { return FParams; }
    // Index of the first line whose name part equals `name` (without case);
    // IndexOfName trims the name part first. -1.
    int IndexOf(const QString& name) const;
    int IndexOfName(const QString& name) const;
    // The value, trimmed, less one pair of surrounding double quotes.
    QString GetValeurParam(int index) const;
    QString GetValeur(const QString& name) const;
    // Stores the value, quoted when it holds a blank or the old one was
    // quoted; an empty value is stored as two double quotes.
    void SetValeurParam(int index, const QString& value);
    void SetValeur(const QString& name, const QString& value);
    void RemoveParamByName(const QString& name);

private:
    QString FTag;
    QString FName;
    TTypeTag FTypeTag = TTypeTag::ttTag;
    bool FFinTag = false;
    bool FFinTagXHTML = false;
    QStringList FParams;
    std::vector<std::unique_ptr<TTag>> FChildren;
};

// Name part of a parameter line: before the first equals sign; a line without
// one has none (`hasName` false).
QString TagParamName(const QString& line, bool* hasName = nullptr);
QString TagParamValue(const QString& line);
// Removes one pair of surrounding double quotes.
QString EnleveGuillemets(const QString& value);
