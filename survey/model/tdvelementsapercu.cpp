/*
 * Stores one HTML fragment per survey element and writes the fragments out, each to its own file
 * or all those of one page to a single XML file. The ranged Add fills the store and GenereHTML
 * reads it. An element's page and index are asked of the element at writing time, so elements must
 * still exist then. Each GenereHTML call starts by clearing the page list, which therefore holds
 * at most the page written last.
 */
#include "survey/model/tdvelementsapercu.h"

#include "base/pathfunctions.h"
#include "base/textfunctions.h"
#include "base/tstringlistutf8.h"
#include "platform/exception.h"
#include "survey/model/ecrituregeneration.h"
#include "survey/model/tobjetdv.h"

namespace {

// A CDATA section ends at the first "]]>": one inside the HTML is split
// over two sections so that the item keeps its whole text.
QString SectionCDATA(const QString& html)
{
    QString texte = html;
    texte.replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>"));
    // The HTML is inserted by a single arg call, so a "%1" inside it stays as it is.
    return QStringLiteral("<![CDATA[%1]]>").arg(texte);
}

void Ecrit(TStringListUTF8& lignes, const QString& fichier)
{
    GenereFichier([&] { lignes.SaveToFile(fichier); });
}

} // namespace

// Copies the element pointer only; both items then refer to the same element.
void TDVElementApercuItem::Assign(const TDVElementApercuItem& Source)
{
    FichierHTML = Source.FichierHTML;
    HTML = Source.HTML;
    ObjetDV = Source.ObjetDV;
}

TDVElementApercuItem* TDVElementsApercu::Add()
{
    auto item = std::make_unique<TDVElementApercuItem>();
    // Taken before the move, which leaves `item` empty and the list as owner.
    auto* p = item.get();
    TObjectList::Add(std::move(item));
    return p;
}

int TDVElementsApercu::Add(TObjetDV* ODV, const TStringList& TSLSource, int DebutIndex, int FinIndex)
{
    int index = IndexOfObjetDV(ODV);
    if (index < 0) {
        Add();
        index = Count() - 1;
    }
    auto* item = Items(index);
    item->ObjetDV = ODV;
    const int debut = qMax(DebutIndex, 0);
    const int fin = (FinIndex == -1 || FinIndex >= TSLSource.Count()) ? TSLSource.Count() - 1 : FinIndex;
    QString html;
    for (int i = debut; i <= fin; ++i)
        html = ConcateneAvecSeparateur(html, TSLSource[i], QStringLiteral("\r\n"));
    // Replaces what the item held, so adding the same element again does not accumulate text.
    item->HTML = html;
    return index;
}

// A linear search; null finds the first item that has no element yet.
int TDVElementsApercu::IndexOfObjetDV(const TObjetDV* Value) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->ObjetDV == Value)
            return i;
    return -1;
}

void TDVElementsApercu::GenereHTML(const QString& FichierHTML, int Page)
{
    TSLFichierPage.Clear();
    if (Page == -1) {
        for (const auto& item : *this) {
            const int index = item->ObjetDV ? item->ObjetDV->AbsoluteIndex() : -1;
            TStringListUTF8 lignes;
            lignes.Add(item->HTML);
            item->FichierHTML = AjouteSuffixeNom(FichierHTML, QStringLiteral("_%1").arg(index));
            Ecrit(lignes, item->FichierHTML);
        }
        return;
    }
    TStringListUTF8 lignes;
    lignes.Add(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    lignes.Add(QStringLiteral("<items>"));
    for (const auto& item : *this) {
        // Items without an element belong to no page. If none match, the file is still written,
        // with an empty list.
        if (!item->ObjetDV || item->ObjetDV->NoPage() != Page)
            continue;
        lignes.Add(
            QStringLiteral("<item page=\"%1\" id=\"%2\">").arg(Page).arg(item->ObjetDV->AbsoluteIndex()));
        lignes.Add(SectionCDATA(item->HTML));
        lignes.Add(QStringLiteral("</item>"));
    }
    lignes.Add(QStringLiteral("</items>"));
    const QString fichier = AjouteSuffixeNom(FichierHTML, QStringLiteral("_P%1").arg(Page));
    Ecrit(lignes, fichier);
    TSLFichierPage.SetValue(QString::number(Page), fichier);
}
