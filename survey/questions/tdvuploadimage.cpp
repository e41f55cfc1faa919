/*
 * Stores, copies and renders an upload question for pictures, with a default image, display sizes
 * and a position. Page generation renames the zones, chooses the image source, looks for a popup
 * layer opened by the question, then writes either the HTML model or a built-in zone. The zone
 * names and FImage are working state rebuilt by each generation and are not saved. The extension
 * list and the image measures end up in a script entry on the current page, under the same HTML
 * name as the zones.
 */
#include "survey/questions/tdvuploadimage.h"
#include "survey/model/copiesressources.h"

#include "base/fileoperations.h"
#include "base/format.h"
#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarwidetext.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/tdvdebcalque.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/questions/blocupload.h"
#include "survey/questions/formequestion.h"
#include "survey/questions/sortiequestionpage.h"
#include "survey/questions/textesquestions.h"
#include "survey/questions/uploadcommun.h"

TDVUploadImage::TDVUploadImage(TObject* AOwner)
    : TDVUploadCommun(AOwner), FInfoImage(std::make_unique<TDVInfoImgSaveItems>())
{
}

TDVUploadImage::~TDVUploadImage() = default;

void TDVUploadImage::Init(const QString& Fld)
{
    TObjetDVBase::Init(Fld);
    InitUpload();
    FInfoImage->Init();
    FExtensions->IniExtensionsImage();
    FHauteur = 0;
    FLargeur = 0;
    FPosImageFile = TPlaceImageHoriz::thLeft;
    FImageFile.clear();
    LeTexte(STypeUploadImage);
}

// The order here is the format: image name, caption, position, height, width, extensions,
// measures. LoadStream reads by position, so a new field can only go after the existing ones,
// ahead of the closing mark.
void TDVUploadImage::SaveStream(TStream& Flx)
{
    TObjetDVBase::SaveStream(Flx);
    TMemoryStream bloc;
    StreamWriteUnicodeStr(bloc, FImageFile);
    StreamWriteUnicodeStr(bloc, FCaptionCharger);
    StreamWriteByte(bloc, static_cast<quint8>(FPosImageFile));
    StreamWriteInt32(bloc, FHauteur);
    StreamWriteInt32(bloc, FLargeur);
    FExtensions->SaveToStream(bloc);
    FInfoImage->SaveToStream(bloc);
    EcritFinSousBloc(bloc);
    EcritBlocNiveau(Flx, bloc);
}

void TDVUploadImage::LoadStream(TStream& Flx)
{
    TObjetDVBase::LoadStream(Flx);
    TMemoryStream bloc;
    // Without a block the fields keep the values they had before the call, so a fresh object
    // should have gone through Init.
    if (!LitBlocNiveau(Flx, bloc))
        return;
    TLecteurChampsQuestion l(bloc);
    l.Unicode(FImageFile);
    l.Unicode(FCaptionCharger);
    // The position is one byte with thRight given as its highest value. The bound matters because
    // the page output uses this field as an index into a table of three alignments.
    l.Octet(FPosImageFile, TPlaceImageHoriz::thRight);
    l.Int32(FHauteur);
    l.Int32(FLargeur);
    // A block that ends after the sizes gets the default picture extensions, and the image
    // measures stay as they were. Both lists come after this test because they read straight from
    // the block, not through the field reader.
    if (!l.Reste()) {
        FExtensions->IniExtensionsImage();
        return;
    }
    FExtensions->LoadFromStream(bloc);
    FInfoImage->LoadFromStream(bloc);
    LitFinSousBloc(l);
}

QString TDVUploadImage::GetTypeObjet() const
{
    return STypeUploadImage;
}

QString TDVUploadImage::ImageFile() const
{
    return GetCheminFichierDocument(DocumentDV(), FImageFile);
}

// For a question whose HTML name is Q5 this gives img_Q5, zimg_Q5 and Zone_zimg_Q5, plus zimg_Q5_1
// and Zone_zimg_Q5_1 for the second picture shown when a popup is used. It has to run before any
// HTML is written, as the tags and script calls below refer to these names.
void TDVUploadImage::NommeZones()
{
    const QString nom = GetNameHTML();
    NommeZonesUpload(nom);
    FNomImage = u"img_" + nom;
    FZoneImg = u"zimg_" + nom;
    FZoneImg_1 = FZoneImg + u"_1";
    FZoneDivImg = u"Zone_" + FZoneImg;
    FZoneDivImg_1 = FZoneDivImg + u"_1";
}

// Walks the links of the question's page and returns a layer only when the question's first link
// leads to one displayed as tacCalque. The result is null when the document is not a TLDVNode, the
// page has no links, or no link starts from this question.
TDVDebCalque* TDVUploadImage::CiblePopup() const
{
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    if (!document)
        return nullptr;
    TLLiaisonQuest* liens = document->OptionDoc().ListPageLiaison().GetItemPage(NoPage());
    if (!liens)
        return nullptr;
    for (int i = 0; i < liens->Count(); ++i) {
        TLiaisonQuestItem* lien = liens->Items(i);
        // A link that knows its source object is matched by pointer alone; the question number
        // serves only links without one. The test for a number above zero keeps an unnumbered
        // question from matching a link whose index is also 0.
        const bool source = lien->ObjDVSource() ? lien->ObjDVSource() == this
                                                : NoVulQuestion() > 0 && lien->IndexSrce() == NoVulQuestion();
        if (!source)
            continue;
        // Only the first link of this question decides.
        auto* zone = dynamic_cast<TDVDebCalque*>(lien->ObjDVDest());
        return zone && zone->TypeAffichage == TTypeAffichageZoneCondition::tacCalque ? zone : nullptr;
    }
    return nullptr;
}

void TDVUploadImage::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    const QString nom = GetNameHTML();
    // Both sizes known: the page script scales the picture itself, keeping
    // its proportions, through its own attributes.
    const bool deuxTailles = FLargeur >= 1 && FHauteur >= 1;
    // With 320 by 240 the tag gets dvsWidth="320px" dvsHeight="240px" and the load handlers. With
    // a width of 320 and a height of 0 it gets just width="320px", and the browser derives the
    // height. A size of zero or less writes no attribute.
    const QString attrLargeur = deuxTailles ? QStringLiteral("dvsWidth") : QStringLiteral("width");
    const QString attrHauteur = deuxTailles ? QStringLiteral("dvsHeight") : QStringLiteral("height");
    const QString extras = deuxTailles
                               ? QStringLiteral("onload=\"ImageOnload(this)\" onerror=\"ImageOnError(this)\"")
                               : QString();
    QStringList tailles;
    if (FLargeur > 0)
        tailles << QStringLiteral("%1=\"%2px\"").arg(attrLargeur).arg(FLargeur);
    if (FHauteur > 0)
        tailles << QStringLiteral("%1=\"%2px\"").arg(attrHauteur).arg(FHauteur);
    const QString taille = tailles.join(u' ');

    NommeZones();
    // The preview shows the default image by its bare file name. A generated page carries a tag
    // instead: question 12 with absolute index 34 gives [FILE(V12;NAME;34)]. NoVulQuestion must
    // therefore be up to date before generation.
    FImage = IsModApercuHTML()
                 ? ExtractFileName(ImageFile())
                 : QStringLiteral("[FILE(V%1;NAME;%2)]").arg(NoVulQuestion()).arg(AbsoluteIndex());
    static const char* const alignements[] = {"left", "center", "right"};
    // The enumeration's values serve as indexes, so the table must follow their order, and a new
    // position needs an entry here.
    const QString alignement = QString::fromLatin1(alignements[static_cast<int>(FPosImageFile)]);

    TLDVPageHTML* pages = nullptr;
    int idx = -1;
    getTLDVPageHTML(pages, idx);
    TDVPageHTML* page = PageQuestionEnCours(*this);
    if (page)
        page->UseUploadZone = true;

    // A picture whose question opens a layer is shown in that layer's popup;
    // the upload zone itself then stays hidden.
    TDVDebCalque* cible = CiblePopup();
    if (cible) {
        if (page)
            page->UsePopupUpldImage = true;
        // This picture stays visible while the zone below is hidden, so it uses the names ending
        // in _1; two elements on one page must not share an id. The onclick text uses single
        // quotes inside because the attribute itself is in double quotes.
        TSL.Add(Format(QStringLiteral("<div id=\"%s\" align=\"left\">"), {FZoneDivImg_1}));
        const QString appel =
            Format(QStringLiteral("ShowUpldImgInPopup(this,'%s','%s','%s','%s', "
                                  "'zoneaffichage_%d', 'zonepopup')"),
                   {nom, cible->GetZoneIdx(), FZoneDivImg, cible->NomZone(), cible->AbsoluteIndex()});
        TSL.Add(Format(
            QStringLiteral("<img id=\"%s\" src=\"%s\" style=\"cursor:pointer\" onclick=\"%s\" %s %s >"),
            {FZoneImg_1, FImage.toHtmlEscaped(), appel, taille, extras}));
        TSL.Add(QStringLiteral("</div>"));
    }
    const QString cache = cible ? QStringLiteral("style=\"display:none\"") : QString();

    const QString modele = ModeleUpload();
    if (FUseModeleUpload && !FModeleUpload.isEmpty() && FileExists(modele)) {
        // The model receives what the built-in branch writes by hand: names, sizes, image and
        // hidden state. A zone or setting added to one branch usually has to be passed on in the
        // other.
        TZonesUpload zones = ZonesUpload(nom);
        zones.ZoneDivImg = FZoneDivImg;
        zones.ZoneImg = FZoneImg;
        zones.NomImage = FNomImage;
        zones.Image = FImage;
        zones.ImageDefaut = ExtractFileName(ImageFile());
        zones.Largeur = FLargeur;
        zones.Hauteur = FHauteur;
        zones.PourImage = true;
        zones.Cache = cible != nullptr;
        EcritBlocModeleUpload(*this, modele, zones, pages, TSL);
    } else {
        TSL.Add(Format(QStringLiteral("<div id=\"%s\" align=\"%s\" %s>"), {FZoneDivImg, alignement, cache}));
        TSL.Add(Format(QStringLiteral("<div id=\"%s\"><img id=\"%s\" src=\"%s\" style=\"cursor:pointer\" "
                                      "onclick=\"ShowZoneUpldImage('%s');\" %s %s ></div>"),
                       {FZoneImg, FNomImage, FImage.toHtmlEscaped(), nom, taille, extras}));
        // The upload controls start hidden, and a click on the picture calls ShowZoneUpldImage
        // with the question's name. The two closing tags at the end of this branch end this DIV
        // and then the outer one.
        TSL.Add(Format(QStringLiteral("<div id=\"%s\" style=\"display:none\">"), {FZoneUpld}));
        TSL.Add(Format(QStringLiteral("<div id=\"%s\">"), {FZoneFile}));
        TSL.Add(Format(QStringLiteral("<input type=\"file\" name=\"%s\" size=\"50\" disabled>"), {nom}));
        TSL.Add(QStringLiteral("</div>"));
        TSL.Add(Format(QStringLiteral("<div id=\"%s\">"), {FZoneFlashFile}));
        TSL.Add(Format(QStringLiteral("<span id=\"%s\" class=\"fontquestmarl\" style=\"width:200px\"></span>"
                                      "<span style=\"width:10px\"></span><span id=\"%s\"></span>"),
                       {FZoneFlashLabel, FZoneFlash}));
        TSL.Add(QStringLiteral("</div>"));
        TSL.Add(
            Format(QStringLiteral("<br><input type=\"button\" value=\"%s\" onclick=\"UploadFile('%s')\">"),
                   {CaptionCharger().toHtmlEscaped(), nom}));
        TSL.Add(QStringLiteral("</div>"));
        TSL.Add(QStringLiteral("</div>"));
    }
    if (page) {
        page->UseListeInit_Perso = true;
        // Queued for the model and the built-in zone alike, since both depend on the same allowed
        // extensions. The single arg call fills the three places in one pass, so a percent sign
        // inside a value is left alone.
        page->ListeInit_Perso.Add(QStringLiteral("TabObjUpld.AddElement('%1',%2, %3)")
                                      .arg(nom, FExtensions->ExtensionJSON(), FInfoImage->TableJavascript()));
    }
    TSL.Add(QStringLiteral("<br>"));
    if (cible)
        AjouteSautsDeLigne(TSL);
}

void TDVUploadImage::GetFichierAttached(TStringList& TSL)
{
    TObjetDVBase::GetFichierAttached(TSL);
    AjouteFichierQuestion(TSL, ImageFile());
    if (FUseModeleUpload)
        AjouteFichiersModeleQuestion(ModeleUpload(), DocumentDV(), AllFiles(), IsRecupFichierInterne(), TSL);
}

void TDVUploadImage::Actualise(TInfoObjetDV& IODV)
{
    TObjetDVBase::Actualise(IODV);
    ActualiseUpload(IODV);
    FInfoImage->Actualise(IODV);
}

void TDVUploadImage::CopierFichierAttache(const QString& Path, TCopiesRessources& Copies)
{
    TObjetDVBase::CopierFichierAttache(Path, Copies);
    const QString image = ImageFile();
    // With no default image there is nothing to copy, but the model's files are still handled
    // below.
    if (!image.trimmed().isEmpty())
        CopieSansEcraser(Copies, Path, image, FImageFile);
    if (FUseModeleUpload)
        CopieFichiersModeleUpload(ModeleUpload(), Path, Copies);
}

void TDVUploadImage::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    TObjetDVBase::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVUploadImage*>(&Source);
    if (!s || !CopieChampsQuestion(TypeCopie))
        return;
    // Takes the path resolved against the source's document instead of the raw name, because
    // ImageFile resolves a name against the document of the object it is called on.
    FImageFile = s->ImageFile();
    FPosImageFile = s->FPosImageFile;
    FHauteur = s->FHauteur;
    FLargeur = s->FLargeur;
    FInfoImage->Assign(*s->FInfoImage);
    CopieChampsUpload(*s);
}
