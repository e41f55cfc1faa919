#pragma once
// A style sheet read as a list of items (rules, comments, at-rules) plus its
// media blocks. A tolerant text-level reader: comments and at-rules are kept
// as they stand, selectors are split into three parts only and values are
// not interpreted.
#include "base/tobjcss.h"
#include "platform/tobject.h"
#include "platform/tobjectlist.h"

#include <QString>

class TParserCSS;

class TRDMediasCSS : public TObjectList<TParserCSS>
{
};

class TParserCSS : public TObject
{
public:
    TParserCSS();
    ~TParserCSS() override;
    TParserCSS(const TParserCSS&) = delete;
    TParserCSS& operator=(const TParserCSS&) = delete;
    QString ClassName() const override { return QStringLiteral("TParserCSS"); }

    // Frees the rules and forgets the file name and charset; media blocks stay.
    void Init();

    int Count() const { return FItems.Count(); }
    TObjCSS* GetObjCSS(int i) const { return FItems.Items(i); }
    // The item takes the sheet's FormatCSS. Without Duplicate an item whose
    // selector is already there is refused (-1) and freed.
    int Add(std::unique_ptr<TObjCSS> item);
    void Insert(int index, std::unique_ptr<TObjCSS> item);
    void Delete(int index) { FItems.Delete(index); }
    void Clear() { FItems.Clear(); }
    int IndexOfEnteteCSS(const QString& value) const;

    // Adds the rules of a sheet's text to those present.
    void Parse(const QString& value);
    // An inline style becomes the rule of a new class ".MarlStyleN".
    void ParseStyle(const QString& value);
    QString StylesCSS() const;
    void SetStylesCSS(const QString& value);
    // A STYLE element holding the sheet.
    QString TextHTML() const;

    bool FormatCSS() const { return FFormatCSS; }
    void SetFormatCSS(bool value);
    const QString& Charset() const { return FCharset; }
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& value) { FFileName = value; }
    bool Duplicate = true;
    QString Media;
    TRDMediasCSS& Medias() { return FMedias; }
    const TRDMediasCSS& Medias() const { return FMedias; }

    // Read once, as templates are (LitFichierFacultatif): a missing file gives
    // an empty sheet and false; whatever else stands under the name raises
    // EFOpenError naming it. A byte-order mark chooses UTF-8 or UTF-16,
    // anything else is ANSI.
    bool LoadFromFile(const QString& aFilename);
    // UTF-8 with byte-order mark when the charset is utf-8, else ANSI.
    void SaveToFile(const QString& aFileName);

private:
    void AddRule(const QString& selector, const QString& block);
    void AddMedia(const QString& body);

    TObjectList<TObjCSS> FItems;
    bool FFormatCSS = false;
    QString FCharset;
    QString FFileName;
    TRDMediasCSS FMedias;
};
