/*
 * Writes the part of a page that plays timed images, and loads, saves and copies the list of those
 * images. GetHTML2 remembers the page it was given, then GetRepresentSaisieHTML puts the visible
 * blocks in the page body and the preload calls in the page's own script list. An image reaches
 * its document through its list and the element that owns the list, so both Owner links must be
 * set before its path can be resolved for that document.
 */
#include "survey/elements/tdvsequenceimage.h"
#include "survey/model/copiesressources.h"

#include "base/fileoperations.h"
#include "base/format.h"
#include "base/streamio.h"
#include "base/tcstmlmsglangues.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/outilscontenus.h"
#include "survey/elements/ressourcescontenus.h"
#include "survey/model/dvstextes.h"
#include "survey/model/tdvpagehtml.h"

namespace {

// The browser message of that number in the document's active language,
// else the default text.
QString MessageSequence(TObjetDV& Element, int Numero)
{
    // These stand for messages 33 to 36; their order has to follow the numbers passed in
    // GetRepresentSaisieHTML.
    static const QString defauts[] = {
        QStringLiteral("Cliquez ici pour voir la séquence"),
        QStringLiteral("Fin de la séquence"),
        QStringLiteral("Désolé, vous ne pouvez visionner la séquence qu'une seule fois."),
        QStringLiteral("Veuillez patienter pendant le chargement de la séquence d'images."),
    };
    // A language table with 35 entries supplies messages 33 and 34, while 35 and 36 fall back to
    // the defaults.
    if (auto* document = dynamic_cast<TLDVNode*>(Element.DocumentDV()))
        if (const TMsgLangue* active = document->GetFichierMessages().Active();
            active && Numero < active->Count())
            return (*active)[Numero];
    // Message 35 reads entry 2. Callers must keep to 33 to 36, as the array has no entry for
    // another number.
    return defauts[Numero - 33];
}

// The text goes into the markup as it is, so the caller has to convert it to HTML first.
QString LigneMessage(const QString& Texte)
{
    return Format(
        QStringLiteral("<FONT FACE=\"Verdana\" SIZE=\"2\" COLOR=\"000000\"><B><div>%s</div></B></FONT>"),
        {Texte});
}

} // namespace

// ---- one image ----------------------------------------------------------------------------------

void TDVImageItem::LoadStream(TStream& block)
{
    LecteurChamps l(block);
    l.Int(Duree);
    l.Large(FFichierImage);
}

void TDVImageItem::SaveStream(TStream& block)
{
    // Duration, then file: LoadStream reads the two fields back in this order.
    StreamWriteInt32(block, Duree);
    StreamWriteUnicodeStr(block, FFichierImage);
}

QString TDVImageItem::FichierImage() const
{
    // An item outside a list, or in a list without an element, has no document to resolve against
    // and gives the stored path.
    if (!Owner || !Owner->Owner)
        return FFichierImage;
    return GetCheminFichierDocument(Owner->Owner->DocumentDV(), FFichierImage);
}

void TDVImageItem::Assign(const TDVImageItem& Source)
{
    // The resolved path is taken because the copy may belong to another document than the source.
    // Owner is left alone, so the copy stays attached to its own list.
    FFichierImage = Source.FichierImage();
    Duree = Source.Duree;
}

// ---- the list -----------------------------------------------------------------------------------

TDVImageItem* TDVListImagesSequence::Add()
{
    auto item = New<TDVImageItem>();
    item->Owner = this;
    // The pointer is taken before the move, which leaves item empty.
    TDVImageItem* ajoute = item.get();
    TTypedListWithStream<TDVImageItem>::Add(std::move(item));
    return ajoute;
}

void TDVListImagesSequence::LoadItem(TStream& flx)
{
    // Going through Add gives the item its Owner before it is read.
    Add()->LoadFromStream(flx);
}

void TDVListImagesSequence::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

void TDVListImagesSequence::Assign(const TDVListImagesSequence& Source)
{
    // A list assigned to itself would be emptied here; CopySource returns early in that case.
    Clear();
    for (int i = 0; i < Source.Count(); ++i)
        Add()->Assign(*Source.Items(i));
}

// ---- the element --------------------------------------------------------------------------------

void TDVSequenceImage::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    FListeImages.Owner = this;
    FListeImages.Clear();
}

QString TDVSequenceImage::GetTypeObjet() const
{
    return SSequenceImage;
}

void TDVSequenceImage::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    FListeImages.SaveToStream(Flx);
}

void TDVSequenceImage::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    // Set here as well as in Init, so that the loaded images can be resolved whichever of the two
    // ran.
    FListeImages.Owner = this;
    FListeImages.LoadFromStream(Flx);
}

int TDVSequenceImage::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                               bool, int& Index)
{
    // GetRepresentSaisieHTML has no page parameter, so the page and its index reach it through
    // these members.
    FTmpPHtm = PHtm;
    FTmpIdxPHtm = IdxPHtm;
    if (TDVPageHTML* page = PageContenu(PHtm, IdxPHtm))
        GetRepresentSaisieHTML(Sender, page->CorpsHTML);
    return Index;
}

void TDVSequenceImage::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    // The markup goes to TSL, but the script lines need the page itself; without a page neither is
    // written.
    TDVPageHTML* page = PageContenu(FTmpPHtm, FTmpIdxPHtm);
    if (!page)
        return;
    page->UseSequenceImage = true;
    const auto message = [this](int numero, const QString& avant) {
        return LigneMessage(avant + TexteVersHTML(MessageSequence(*this, numero), false, false));
    };
    // At first just divPatienter is visible. The link, the two other messages and the image start
    // hidden, and their ids or name let a script find them.
    TSL.Add(QStringLiteral("<table width=\"100%\">"));
    TSL.Add(QStringLiteral(" <tr>"));
    TSL.Add(QStringLiteral("  <td align=\"center\">"));
    TSL.Add(QStringLiteral("   <a href=\"#\" onclick=\"startSequence()\" id=\"startSequenceLink\" "
                           "style=\"display: none\">"));
    TSL.Add(message(33, QStringLiteral("    ")));
    TSL.Add(QStringLiteral("   </a>"));
    TSL.Add(QStringLiteral("   <div id=\"divFin\" style=\"display: none\">"));
    TSL.Add(message(34, QString()));
    TSL.Add(QStringLiteral("   </div>"));
    TSL.Add(QStringLiteral("   <div id=\"divDejaVu\" style=\"display: none\">"));
    TSL.Add(message(35, QStringLiteral(" ")));
    TSL.Add(QStringLiteral("   </div>"));
    TSL.Add(QStringLiteral("   <div id=\"divPatienter\">"));
    TSL.Add(message(36, QString()));
    TSL.Add(QStringLiteral("   </div>"));
    TSL.Add(QStringLiteral("   <img src=\"\" name=\"sequenceImg\" style=\"display: none;\">"));
    TSL.Add(QStringLiteral("  </td>"));
    TSL.Add(QStringLiteral(" </tr>"));
    TSL.Add(QStringLiteral("</table>"));

    TStringList& liste = page->ListeSequenceImage;
    // The list belongs to the page, so the lines of an earlier sequence on it are replaced.
    liste.Clear();
    liste.Add(Format(QStringLiteral("nbImages=%d"), {FListeImages.Count()}));
    for (int i = 0; i < FListeImages.Count(); ++i) {
        const TDVImageItem* item = FListeImages.Items(i);
        // A single image photo.jpg of 500 ms gives nbImages=1,
        // Add_ElementSequence("photo.jpg",500), then a check on ObjSequence[0]. The folder is
        // dropped from the path. The check comes after the add because it reads that entry, and it
        // covers an image already complete at that moment.
        liste.Add(Format(QStringLiteral("Add_ElementSequence(\"%s\",%d)"),
                         {ExtractFileName(item->FichierImage()), item->Duree}));
        liste.Add(Format(QStringLiteral("if (ObjSequence[%d].Image.complete) checkPreload();"), {i}));
    }
}

void TDVSequenceImage::GetFichierAttached(TStringList& TSL)
{
    TObjetDV::GetFichierAttached(TSL);
    for (int i = 0; i < FListeImages.Count(); ++i) {
        const QString fichier = FListeImages.Items(i)->FichierImage();
        // Blank paths are skipped, and a file used by two images is listed once.
        if (!fichier.trimmed().isEmpty() && TSL.IndexOf(fichier) < 0)
            TSL.Add(fichier);
    }
}

void TDVSequenceImage::CopierFichierAttache(const QString& Path, TCopiesRessources& Copies)
{
    TObjetDV::CopierFichierAttache(Path, Copies);
    for (int i = 0; i < FListeImages.Count(); ++i) {
        TDVImageItem* item = FListeImages.Items(i);
        const QString fichier = item->FichierImage();
        if (fichier.trimmed().isEmpty())
            continue;
        // The copy reads from the resolved path; the stored one is passed in a variable, which is
        // then written back to the item.
        QString stocke = item->FichierStocke();
        CopieSansEcraser(Copies, Path, fichier, stocke);
        item->SetFichierImage(stocke);
    }
}

void TDVSequenceImage::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVSequenceImage*>(&Source);
    // A copy limited to tcAttrNotes, or taken from another type of element, stops at the base part
    // and keeps the present images.
    if (!s || TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    FListeImages.Assign(s->FListeImages);
}
