#pragma once
// One item of a style sheet: a rule (selector parts and declarations), a
// comment or an at-rule, with its declarations and comments in order.
#include "platform/tobject.h"
#include "platform/tobjectlist.h"

#include <QString>

enum class TRDTypePropertyCSS { tpcCommentaire = 0, tpcCSS = 1 };

class TRDPropertiesCss;
class TObjCSS;

// A declaration (name: value) or a comment inside a rule's braces.
class TRDPropertyCss : public TObject
{
public:
    explicit TRDPropertyCss(TRDPropertiesCss* aOwner = nullptr) : FOwner(aOwner) {}
    QString ClassName() const override { return QStringLiteral("TRDPropertyCss"); }

    void Assign(const TRDPropertyCss* source);

    // Taken from the text on first read (trimmed parts around the first
    // colon of a declaration), then kept.
    QString Name() const;
    void SetName(const QString& value) { FName = value; }
    QString Value() const;
    void SetValue(const QString& value) { FValue = value; }
    TRDTypePropertyCSS TypeProperty() const { return FTypeProperty; }
    void SetTypeProperty(TRDTypePropertyCSS value) { FTypeProperty = value; }
    // The declaration as read without its semicolon, or a comment's inner text.
    const QString& Text() const { return FText; }
    void SetText(const QString& value) { FText = value; }

    // "name:value;" or "/*text*/".
    QString PropertyText() const;
    // The next item of the owner when it is a declaration; none otherwise.
    TRDPropertyCss* NextPropertyCSS() const;

    TRDPropertiesCss* Owner() const { return FOwner; }
    void SetOwner(TRDPropertiesCss* owner) { FOwner = owner; }
    qint32 AbsoluteIndex = 0;

private:
    TRDPropertiesCss* FOwner;
    mutable QString FName;
    mutable QString FValue;
    TRDTypePropertyCSS FTypeProperty = TRDTypePropertyCSS::tpcCSS;
    QString FText;
};

class TRDPropertiesCss : public TObject, public TObjectList<TRDPropertyCss>
{
public:
    explicit TRDPropertiesCss(TObjCSS* owner = nullptr) : FOwner(owner) {}
    QString ClassName() const override { return QStringLiteral("TRDPropertiesCss"); }

    int Add(std::unique_ptr<TRDPropertyCss> item);
    TRDPropertyCss* Add();
    int Add(const QString& propertyCss, TRDTypePropertyCSS typeProperty);
    // Sets the value of the declaration of that name, made when missing.
    TRDPropertyCss* Add(const QString& name, const QString& value);
    void Assign(const TRDPropertiesCss* source);
    // First item whose name equals `name` without case (comments included).
    TRDPropertyCss* SearchProperty(const QString& name) const;
    QString GetValeurPropriete(const QString& name) const;
    // The items written one after the other, or one per line indented by
    // three blanks when the owner formats.
    QString Text() const;

    TObjCSS* Owner() const { return FOwner; }

private:
    TObjCSS* FOwner;
};

class TObjCSS : public TObject
{
public:
    TObjCSS();
    QString ClassName() const override { return QStringLiteral("TObjCSS"); }

    void Init();
    void Assign(const TObjCSS& source);

    // The trimmed selector used for every lookup; empty without declarations.
    QString EnteteStyleCSS() const;
    // The item written back: selector and braces, or its raw text.
    QString StyleCss() const;
    QString ProprietesText() const { return FProprietes.Text(); }

    bool FormatCSS = false;
    QString SousClasseCSS; // after the first dot
    QString ClasseCSS;     // before it
    QString PseudoStyle;   // after the first colon
    QString Text;          // braces block, comment with delimiters, or at-rule
    bool IsRuleAt = false;
    TRDPropertiesCss& Proprietes() { return FProprietes; }
    const TRDPropertiesCss& Proprietes() const { return FProprietes; }

private:
    TRDPropertiesCss FProprietes;
};
