/*
 * Collects annotated declarations from style sheets on disk and applies new values to them.
 * AddAnalyse parses a sheet, makes an item from each annotation comment and keeps the sheet,
 * because the items point at its property objects. EditAnalyseFrom writes into the kept sheets
 * rather than into the items, and Save or SaveToPath then puts the sheets on disk. Items and
 * sheets are therefore cleared together.
 */
#include "base/trd_stylesinspector.h"

#include "base/textfunctions.h"
#include "base/ttag.h"
#include "platform/winpath.h"

namespace {

// Entries of an annotation: cut at semicolons outside double quotes, the
// quotes kept.
QStringList Entries(const QString& text)
{
    // For example dv:"a;b";type:color gives dv:"a;b" and type:color.
    QStringList out;
    QString current;
    bool quotes = false;
    for (QChar c : text) {
        if (c == QLatin1Char('"'))
            quotes = !quotes;
        if (c == QLatin1Char(';') && !quotes) {
            out << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // The last entry has no semicolon after it, so it is added here; a text ending in a semicolon
    // gives a final empty entry, which Analyse skips for want of a colon.
    out << current;
    return out;
}

} // namespace

TRD_InspectorTypeDataProperty TexteVersTypeData(const QString& texte)
{
    // The position in this table is cast to the enum, so both must keep the same order: "color" at
    // 2 gives tdtColor.
    const char* const names[] = {"raw", "url", "color", "number", "text"};
    for (int i = 0; i < 5; ++i)
        if (SameText(texte, QLatin1String(names[i])))
            return static_cast<TRD_InspectorTypeDataProperty>(i);
    return TRD_InspectorTypeDataProperty::tdtRaw;
}

// Owner is left alone, so the copy stays with its own inspector. The two CSS pointers are copied
// as pointers: both items then refer to the same declaration.
void TRD_StyleProperty::Assign(const TRD_StyleProperty& source)
{
    if (&source == this)
        return;
    UserData = source.UserData;
    Categorie = source.Categorie;
    TypeData = source.TypeData;
    OptionsValues.Assign(source.OptionsValues);
    Caption = source.Caption;
    Commentaire = source.Commentaire;
    PropertyCSS = source.PropertyCSS;
    Fichier = source.Fichier;
}

std::unique_ptr<TRD_StyleProperty> TRD_StyleProperty::Analyse(TRDPropertyCss* aCommentaire)
{
    if (!aCommentaire || aCommentaire->TypeProperty() != TRDTypePropertyCSS::tpcCommentaire)
        return nullptr;
    TRDPropertyCss* declaration = aCommentaire->NextPropertyCSS();
    if (!declaration)
        return nullptr;
    const QString text = aCommentaire->Text();
    if (!text.startsWith(QLatin1String("dv:"), Qt::CaseInsensitive))
        return nullptr;
    auto item = std::make_unique<TRD_StyleProperty>();
    item->Commentaire = aCommentaire;
    item->PropertyCSS = declaration;
    for (const QString& entry : Entries(text)) {
        // Cutting at the first colon lets a value hold colons itself: dv:a:b gives the value a:b.
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString key = entry.left(colon);
        const QString value = entry.mid(colon + 1);
        if (SameText(key, QStringLiteral("dv")))
            item->Caption = EnleveGuillemets(value);
        else if (SameText(key, QStringLiteral("type")))
            item->TypeData = TexteVersTypeData(value);
        else if (SameText(key, QStringLiteral("category")))
            item->Categorie = EnleveGuillemets(value);
        else if (SameText(key, QStringLiteral("option")))
            DecoupeChaine(value, QLatin1Char(','), item->OptionsValues);
    }
    return item;
}

void TRD_StylesInspector::Clear()
{
    // Items go before the sheets they point into. The qualified name reaches the list's own Clear;
    // a plain call would come back here without end.
    TObjectList<TRD_StyleProperty>::Clear();
    FSheets.Clear();
}

int TRD_StylesInspector::Add(std::unique_ptr<TRD_StyleProperty> item)
{
    // The item must not be null. Whatever owner it had before is replaced.
    item->Owner = this;
    return TObjectList<TRD_StyleProperty>::Add(std::move(item));
}

TRD_StyleProperty* TRD_StylesInspector::Add()
{
    auto item = std::make_unique<TRD_StyleProperty>(this);
    // Taken before the move, which leaves the local pointer empty; the list owns the object
    // afterwards.
    TRD_StyleProperty* p = item.get();
    Add(std::move(item));
    return p;
}

void TRD_StylesInspector::Assign(const TRD_StylesInspector& source)
{
    if (&source == this)
        return;
    // This also drops the sheets held here. The copied items still point into the source's sheets,
    // so their CSS pointers last no longer than those do.
    Clear();
    for (const auto& item : source) {
        auto copy = std::make_unique<TRD_StyleProperty>(this);
        copy->Assign(*item);
        Add(std::move(copy));
    }
}

void TRD_StylesInspector::AddAnalyse(const QString& fichierCSS)
{
    auto sheet = std::make_unique<TParserCSS>();
    sheet->SetFormatCSS(true);
    sheet->LoadFromFile(fichierCSS);
    bool found = false;
    for (int r = 0; r < sheet->Count(); ++r) {
        TRDPropertiesCss& props = sheet->GetObjCSS(r)->Proprietes();
        for (int p = 0; p < props.Count(); ++p) {
            if (auto item = TRD_StyleProperty::Analyse(props.Items(p))) {
                Add(std::move(item));
                found = true;
            }
        }
    }
    // Keeping the sheet hands over the same object, so the pointers in the new items stay valid. A
    // sheet without annotations is freed on return, and later edits and saves never see it.
    if (found)
        FSheets.Add(std::move(sheet));
}

void TRD_StylesInspector::Analyse(const QString& fichierCSS)
{
    Clear();
    AddAnalyse(fichierCSS);
}

TObjCSS* TRD_StylesInspector::SearchObjCSS(const QString& enteteCSS) const
{
    // Sheets are searched in the order they were added and the first exact match wins, so a
    // selector present in two sheets resolves to the earlier one.
    for (const auto& sheet : FSheets)
        for (int r = 0; r < sheet->Count(); ++r)
            if (sheet->GetObjCSS(r)->EnteteStyleCSS() == enteteCSS)
                return sheet->GetObjCSS(r);
    return nullptr;
}

bool TRD_StylesInspector::EditAnalyseFrom(const TStringList& cssText)
{
    TParserCSS edited;
    edited.Parse(cssText.Text());
    bool changed = false;
    for (int r = 0; r < edited.Count(); ++r) {
        const TObjCSS* rule = edited.GetObjCSS(r);
        const QString entete = rule->EnteteStyleCSS();
        if (entete.isEmpty())
            continue;
        TObjCSS* target = SearchObjCSS(entete);
        if (!target)
            continue;
        // The walk goes over the kept rule's properties, annotated or not: one missing from the
        // edited text keeps its value, and one found just there is not added.
        for (const auto& prop : target->Proprietes()) {
            const TRDPropertyCss* source = rule->Proprietes().SearchProperty(prop->Name());
            // The comparison ignores case, so going from #FFF to #fff counts as no change.
            if (source && !SameText(source->Value(), prop->Value())) {
                prop->SetValue(source->Value());
                changed = true;
            }
        }
    }
    return changed;
}

void TRD_StylesInspector::Save()
{
    for (const auto& sheet : FSheets)
        sheet->SaveToFile(sheet->FileName());
}

void TRD_StylesInspector::SaveToPath(const QString& path)
{
    QString folder = path;
    // The empty test must come first, as back() needs a character. An empty path stays empty and
    // leaves a bare file name.
    if (!folder.isEmpty() && !IsPathDelimiter(folder.back()))
        folder += QLatin1Char('\\');
    // With path D:\out, a sheet loaded from C:\site\a.css is written to D:\out\a.css.
    for (const auto& sheet : FSheets)
        sheet->SaveToFile(folder + ExtractFileName(sheet->FileName()));
}

bool TRD_StylesInspector::AnalyseAndSave(const TStringList& cssFiles, const TStringList& cssText,
                                         const QString& savePath)
{
    Clear();
    for (int i = 0; i < cssFiles.Count(); ++i)
        AddAnalyse(cssFiles.Strings(i));
    const bool changed = EditAnalyseFrom(cssText);
    // Without a changed value no file is written, not even an unmodified copy.
    if (changed)
        SaveToPath(savePath);
    return changed;
}
