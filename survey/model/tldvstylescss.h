#pragma once
// The style sheets of a generated page (or of the whole page list), one set
// of rules per CSS media, each rule kept with its selector so that a merge
// adds only selectors a media does not hold yet.
#include "platform/tobject.h"
#include "platform/tobjectlist.h"

#include <QString>

// One CSS rule: its selector and its whole text, braces included.
class TDVStyleObjItem : public TObject
{
public:
    QString ClassName() const override { return QStringLiteral("TDVStyleObjItem"); }
    QString CSS;
    QString EnteteCSS;
};

// The rules of one media, in insertion order.
class TDVStyleObj : public TObject, public TObjectList<TDVStyleObjItem>
{
public:
    QString ClassName() const override { return QStringLiteral("TDVStyleObj"); }

    using TObjectList::Add;
    void Add(const QString& enteteCSS, const QString& css);
    TDVStyleObjItem* Add();
    void AddStyle(const TDVStyleObj& source);
    void Assign(const TDVStyleObj& source);
    // Selectors compared trimmed and without case; -1.
    int IndexOfEnteteCSS(const QString& enteteCSS) const;
    // The rule texts joined by CR LF.
    QString TextCSS() const;
};

class TDVStyleCSSitem : public TObject
{
public:
    QString ClassName() const override { return QStringLiteral("TDVStyleCSSitem"); }

    // A blank media stands for "all" (and is stored so once read); any other
    // value is kept as given, blanks included.
    QString Media();
    void SetMedia(const QString& value);
    TDVStyleObj& Style() { return FStyle; }
    const TDVStyleObj& Style() const { return FStyle; }
    void Assign(TDVStyleCSSitem& source);

private:
    QString FMedia;
    TDVStyleObj FStyle;
};

class TLDVStylesCSS : public TObject, public TObjectList<TDVStyleCSSitem>
{
public:
    QString ClassName() const override { return QStringLiteral("TLDVStylesCSS"); }

    using TObjectList::Add;
    TDVStyleCSSitem* Add();
    // Adds the rule to the set of that media (made when missing); the set's
    // index.
    int Add(const QString& media, const QString& style, const QString& enteteCSS);
    // Media compared without case, an empty one standing for "all"; -1.
    int indexOfMedia(const QString& value) const;
    void Assign(const TLDVStylesCSS& source);
};
