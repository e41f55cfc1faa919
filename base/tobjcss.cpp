/*
 * Builds the text of a style sheet item from its selector parts and its ordered declarations and
 * comments. A declaration starts as raw text and is split into name and value at the first read;
 * searching, copying and writing all go through those two getters. The property list makes itself
 * the owner of what it adds, which lets an item find its successor, and it asks its own owner
 * whether to format. An item without declarations is written from its raw text instead.
 */
#include "base/tobjcss.h"

namespace {

bool IsBlank(const QString& s)
{
    return s.trimmed().isEmpty();
}

} // namespace

void TRDPropertyCss::Assign(const TRDPropertyCss* source)
{
    if (!source || source == this)
        return;
    // Going through the getters also splits the source's text if that was not done yet. The owner
    // and `AbsoluteIndex` are not copied, since they depend on the list the copy joins.
    FText = source->Text();
    FName = source->Name();
    FValue = source->Value();
    FTypeProperty = source->TypeProperty();
}

QString TRDPropertyCss::Name() const
{
    // A name already set or split wins over the text, so a later `SetText` does not change it.
    if (!FName.isEmpty())
        return FName;
    const qsizetype colon = FText.indexOf(QLatin1Char(':'));
    // "color: red" gives the name "color". A comment such as "a:b" is not split: its whole text
    // serves as its name, as does a declaration without a colon.
    if (FTypeProperty == TRDTypePropertyCSS::tpcCSS && colon >= 0) {
        FName = FText.left(colon).trimmed();
        return FName;
    }
    return FText;
}

QString TRDPropertyCss::Value() const
{
    if (!FValue.isEmpty())
        return FValue;
    const qsizetype colon = FText.indexOf(QLatin1Char(':'));
    // Only the first colon separates: "a: b:c" gives the value "b:c". Without a colon the value
    // stays empty.
    if (FTypeProperty == TRDTypePropertyCSS::tpcCSS && colon >= 0)
        FValue = FText.mid(colon + 1).trimmed();
    return FValue;
}

QString TRDPropertyCss::PropertyText() const
{
    // For a comment `Name()` gives the inner text, so the delimiters are put back around it.
    if (FTypeProperty == TRDTypePropertyCSS::tpcCommentaire)
        return QStringLiteral("/*") + Name() + QStringLiteral("*/");
    return Name() + QLatin1Char(':') + Value() + QLatin1Char(';');
}

TRDPropertyCss* TRDPropertyCss::NextPropertyCSS() const
{
    if (!FOwner)
        return nullptr;
    const int i = FOwner->IndexOf(this);
    if (i < 0 || i + 1 >= FOwner->Count())
        return nullptr;
    TRDPropertyCss* next = FOwner->Items(i + 1);
    return next->TypeProperty() == TRDTypePropertyCSS::tpcCSS ? next : nullptr;
}

int TRDPropertiesCss::Add(std::unique_ptr<TRDPropertyCss> item)
{
    // Read before the item is stored, so the count equals the zero-based position the item is
    // about to take.
    item->AbsoluteIndex = Count();
    item->SetOwner(this);
    // The qualified call reaches the base list; an unqualified one would call this same overload
    // again without end.
    return TObjectList<TRDPropertyCss>::Add(std::move(item));
}

TRDPropertyCss* TRDPropertiesCss::Add()
{
    auto item = std::make_unique<TRDPropertyCss>(this);
    // Moving the `unique_ptr` hands over ownership but does not move the object, so `p` stays
    // valid.
    TRDPropertyCss* p = item.get();
    Add(std::move(item));
    return p;
}

int TRDPropertiesCss::Add(const QString& propertyCss, TRDTypePropertyCSS typeProperty)
{
    auto item = std::make_unique<TRDPropertyCss>(this);
    item->SetText(propertyCss);
    item->SetTypeProperty(typeProperty);
    return Add(std::move(item));
}

TRDPropertyCss* TRDPropertiesCss::Add(const QString& name, const QString& value)
{
    // A known name keeps its place and spelling: adding "color" with "red", then "COLOR" with
    // "blue", leaves the single item "color:blue;".
    TRDPropertyCss* item = SearchProperty(name);
    if (!item) {
        item = Add();
        item->SetName(name);
    }
    item->SetValue(value);
    return item;
}

void TRDPropertiesCss::Assign(const TRDPropertiesCss* source)
{
    if (source == this)
        return;
    // Cleared before the null test, so a null source empties the list.
    Clear();
    if (!source)
        return;
    for (const auto& item : *source) {
        auto copy = std::make_unique<TRDPropertyCss>(this);
        copy->Assign(item.get());
        Add(std::move(copy));
    }
}

TRDPropertyCss* TRDPropertiesCss::SearchProperty(const QString& name) const
{
    for (const auto& item : FItems)
        if (item->Name().compare(name, Qt::CaseInsensitive) == 0)
            return item.get();
    return nullptr;
}

QString TRDPropertiesCss::GetValeurPropriete(const QString& name) const
{
    const TRDPropertyCss* item = SearchProperty(name);
    // An absent name and an empty value both give an empty string.
    return item ? item->Value() : QString();
}

QString TRDPropertiesCss::Text() const
{
    const bool format = FOwner && FOwner->FormatCSS;
    QString s;
    for (int i = 0; i < Count(); ++i) {
        if (format) {
            // Line breaks go between items only; `StyleCss` adds those next to the braces.
            if (i > 0)
                s += QLatin1String("\r\n");
            s += QLatin1String("   ");
        }
        s += FItems[static_cast<size_t>(i)]->PropertyText();
    }
    return s;
}

// The list receives `this` during construction and merely stores the pointer.
TObjCSS::TObjCSS() : FProprietes(this)
{
    Init();
}

void TObjCSS::Init()
{
    // `FormatCSS` is left out of the reset, so the chosen layout survives `Init` and `Assign`.
    FProprietes.Clear();
    ClasseCSS.clear();
    SousClasseCSS.clear();
    PseudoStyle.clear();
    Text.clear();
    IsRuleAt = false;
}

void TObjCSS::Assign(const TObjCSS& source)
{
    if (&source == this)
        return;
    Init();
    FProprietes.Assign(&source.FProprietes);
    ClasseCSS = source.ClasseCSS;
    SousClasseCSS = source.SousClasseCSS;
    PseudoStyle = source.PseudoStyle;
}

namespace {

QString Selector(const QString& classe, const QString& sousClasse, const QString& pseudo)
{
    QString s;
    if (!IsBlank(classe))
        s += classe;
    if (!IsBlank(sousClasse))
        s += QLatin1Char('.') + sousClasse;
    // A pseudo part needs something before it: "a", "b" and "hover" give "a.b:hover", while
    // "hover" alone gives an empty selector.
    if (!s.isEmpty() && !IsBlank(pseudo))
        s += QLatin1Char(':') + pseudo;
    return s;
}

} // namespace

QString TObjCSS::EnteteStyleCSS() const
{
    if (FProprietes.Count() == 0)
        return {};
    return Selector(ClasseCSS, SousClasseCSS, PseudoStyle).trimmed();
}

QString TObjCSS::StyleCss() const
{
    if (FProprietes.Count() == 0)
        return Text;
    const QString selector = Selector(ClasseCSS, SousClasseCSS, PseudoStyle);
    // Declarations without a selector cannot form a rule, so nothing is written.
    if (selector.isEmpty())
        return {};
    const QString nl = FormatCSS ? QStringLiteral("\r\n") : QString();
    // For "a" with "color: red" this gives "a{color:red;}", or three lines with the declaration
    // indented when formatting.
    return selector + QLatin1Char('{') + nl + FProprietes.Text() + nl + QLatin1Char('}');
}
