/*
 * Implements two survey elements: a link shown as text, button or image, and a tag cloud fed by
 * other questions. Both point to other elements in memory but store absolute indexes in the
 * stream. LoadStream reads the indexes, and Actualise turns them into pointers on ttmLoad, then
 * updates these when elements are deleted or change type. For output, GetHTML2 picks the page and
 * passes its CorpsHTML through GetHTML to GetRepresentSaisieHTML. The cloud also leaves a colour
 * table and an initialisation call on the page, which run as script rather than markup.
 */
#include "survey/elements/liensnuage.h"
#include "survey/model/copiesressources.h"

#include "base/fileoperations.h"
#include "base/format.h"
#include "base/streamio.h"
#include "base/tlobjlangue.h"
#include "base/webtext.h"
#include "platform/winpath.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/outilscontenus.h"
#include "survey/model/dvstextes.h"
#include "survey/model/dvstraductions.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tldvpagehtml.h"

namespace {

const QString SLienHTML = QStringLiteral("Lien HTML");
const QString STagCloud = QStringLiteral("Tag Cloud");

QString AlignementLien(TPosTxt Position)
{
    switch (Position) {
    case TPosTxt::tsCenter:
        return QStringLiteral("CENTER");
    case TPosTxt::tsRight:
        return QStringLiteral("RIGHT");
    default:
        return QStringLiteral("LEFT");
    }
}

} // namespace

// ---- link ------------------------------------------------------------------------------------------------

void TDVCreateLink::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    SetLibelleATraduire(true);
    UseSameWindow = false;
    FLienExterne.clear();
    TradLienExterne.Clear();
    PositionLien = TPosTxt::tsLeft;
    FImageLien.clear();
    FObjConteneur = nullptr;
    FObjConteneurIdx = -1;
    FFichierDownload.clear();
    TypeLien = TTypeLink::tlLink;
}

QString TDVCreateLink::GetTypeObjet() const
{
    return SLienHTML;
}

void TDVCreateLink::setFieldInfo()
{
    TObjetDV::setFieldInfo();
    // The field name joins type and label, so a link labelled Aide becomes "Lien HTML : Aide".
    FFieldName = Format(QStringLiteral("%s : %s"), {GetTypeObjet(), Libelle()});
}

// Sets pointer and index together, with -1 standing for no element. The index is a snapshot and
// can go stale when elements move, which is why SaveStream takes it afresh.
void TDVCreateLink::SetObjConteneur(TObjetDV* Value)
{
    FObjConteneur = Value;
    FObjConteneurIdx = Value ? Value->AbsoluteIndex() : -1;
}

QString TDVCreateLink::LienExterne() const
{
    return GetTexteTraduit(DocumentDV(), TradLienExterne, FLienExterne);
}

QString TDVCreateLink::ImageLien() const
{
    return GetCheminFichierDocument(DocumentDV(), FImageLien);
}

QString TDVCreateLink::FichierDownload() const
{
    return GetCheminFichierDocument(DocumentDV(), FFichierDownload);
}

// An address made of blanks counts as none, and a set FObjConteneur wins over an address when both
// are present.
bool TDVCreateLink::IsLienExterne() const
{
    return !LienExterne().trimmed().isEmpty() && !FObjConteneur;
}

void TDVCreateLink::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    // The element may have moved since the pointer was set, so its present index is taken. Without
    // a pointer the stored index is written as it is, which preserves one that was loaded but not
    // yet resolved.
    if (FObjConteneur)
        FObjConteneurIdx = FObjConteneur->AbsoluteIndex();
    // The fields carry no names in the stream: LoadStream must read them in this same order and
    // with the same widths.
    StreamWriteByte(Flx, static_cast<quint8>(TypeLien));
    StreamWriteInt32(Flx, FObjConteneurIdx);
    StreamWriteWideStr(Flx, FFichierDownload);
    StreamWriteWideStr(Flx, FImageLien);
    StreamWriteWideStr(Flx, FLienExterne);
    TradLienExterne.SaveToStream(Flx);
    StreamWriteByte(Flx, static_cast<quint8>(PositionLien));
    StreamWriteBool(Flx, UseSameWindow);
}

void TDVCreateLink::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    LecteurChamps l(Flx);
    l.Octet(TypeLien);
    // Just the number is kept for now, since the element it refers to may not be loaded yet.
    // Actualise resolves it on ttmLoad.
    l.Int(FObjConteneurIdx);
    l.Large(FFichierDownload);
    l.Large(FImageLien);
    l.Large(FLienExterne);
    // The translations read straight from the stream and not through the field reader, so the test
    // for remaining data has to be made here.
    if (l.Reste())
        TradLienExterne.LoadFromStream(Flx);
    l.Octet(PositionLien);
    l.Bool(UseSameWindow);
}

// The reference address travels with its translations, whatever language
// is active while copying.
void TDVCreateLink::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    // A source of another type passes on just what the base class copies, and the link's own
    // fields stay as they are.
    const auto* s = dynamic_cast<const TDVCreateLink*>(&Source);
    if (!s)
        return;
    TypeLien = s->TypeLien;
    SetObjConteneur(s->FObjConteneur);
    // Both file names are taken through the getters, which resolve them with the source's
    // document. The copy may belong to another document, where the raw name could lead elsewhere.
    FFichierDownload = s->FichierDownload();
    FImageLien = s->ImageLien();
    FLienExterne = s->FLienExterne;
    TradLienExterne.Assign(s->TradLienExterne);
    PositionLien = s->PositionLien;
    UseSameWindow = s->UseSameWindow;
}

void TDVCreateLink::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    switch (IODV.TypeModifOriginal()) {
    case TTMajQuestionnaire::ttmDelete:
        // A null answer means that no reference is left, and pointer and index are then cleared
        // together. A surviving pointer is left alone.
        if (!EffaceReferenceObjet(FObjConteneur, IODV))
            SetObjConteneur(nullptr);
        break;
    case TTMajQuestionnaire::ttmChangeType:
        SetObjConteneur(RemplaceReferenceObjet(FObjConteneur, IODV));
        break;
    case TTMajQuestionnaire::ttmLoad: {
        IDocumentDV* document = DocumentDV();
        // The last element of the document is not accepted as a target: with a Count() of 10,
        // indexes 0 to 8 are valid. The rest, -1 included, clears the reference. The pointer is
        // set directly because the index beside it is already right.
        if (document && FObjConteneurIdx >= 0 && FObjConteneurIdx < document->Count() - 1)
            FObjConteneur = document->GetObjetDV(FObjConteneurIdx);
        else
            SetObjConteneur(nullptr);
        break;
    }
    default:
        break;
    }
}

QString TDVCreateLink::GetLien(const QString& LangueExt) const
{
    if (!IsLienExterne())
        return {};
    // A missing or empty translation falls back on LienExterne(), so an external link does not
    // come out without an address.
    const int i = TradLienExterne.IndexOfLangueExt(LangueExt);
    return i >= 0 && !TradLienExterne.GetChaine(i).isEmpty() ? TradLienExterne.GetChaine(i) : LienExterne();
}

// Builds the markup for one language and a destination chosen by the caller. The label falls back
// on Libelle() when that language has none, and UseSameWindow decides between the same window and
// a new one in all three forms.
QString TDVCreateLink::GetCodeHTML(const QString& LangueExt, const QString& DestLien, bool) const
{
    QString libelle = Traduction().GetChaineFrom(LangueExt, true);
    if (libelle.isEmpty())
        libelle = Libelle();
    const QString image =
        DocumentDV() ? DocumentDV()->GetCheminFichierLangue(ImageLien(), LangueExt) : ImageLien();
    const bool meme = UseSameWindow;
    switch (TypeLien) {
    case TTypeLink::tlButton:
        // In edition mode the button keeps its look but gets an empty onclick, so pressing it does
        // not leave the page being edited.
        if (IsModEditionHTML())
            return Format(QStringLiteral("<input type=\"button\" value=\"%s\" onclick=\"\">"), {libelle});
        return Format(
            meme ? QStringLiteral("<input type=\"button\" value=\"%s\" onclick=\"document.location='%s'\">")
                 : QStringLiteral("<input type=\"button\" value=\"%s\" onclick=\"window.open('%s')\">"),
            {libelle, DestLien});
    case TTypeLink::tlImage:
        // The image is addressed by its bare file name: a path ending in img/logo.png gives
        // src="logo.png". The picture must therefore lie beside the page, and CopierFichierAttache
        // copies it to the folder it is given.
        return Format(meme ? QStringLiteral("<a href=\"%s\"><img src=\"%s\" alt=\"%s\" border=\"0\"></a>")
                           : QStringLiteral("<a href=\"%s\" target=\"_blank\"><img src=\"%s\" alt=\"%s\" "
                                            "border=\"0\"></a>"),
                      {DestLien, ExtractFileName(image), libelle});
    // The text form is built after the switch, which also gives a TypeLien value outside the three
    // cases a result.
    case TTypeLink::tlLink:
        break;
    }
    const QString texte = FormatTextePoliceHTML(*Font, TexteVersHTML(libelle, false, false));
    return Format(meme ? QStringLiteral("<a href=\"%s\">%s</a>")
                       : QStringLiteral("<a href=\"%s\" target=\"_blank\">%s</a>"),
                  {DestLien, texte});
}

void TDVCreateLink::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    const bool apercu = IsModApercuHTML();
    // In preview the whole link is wrapped in a span whose click goes to the pseudo-address
    // Click(n), n being the element's index. The same flag closes the span at the end.
    if (apercu)
        TSL.Add(Format(
            QStringLiteral("<span style=\"cursor:pointer\" onclick=\"document.location='Click(%d)'\">"),
            {AbsoluteIndex()}));
    const QString align = AlignementLien(PositionLien);
    TSL.Add(QStringLiteral("<TABLE WIDTH=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">"));
    TSL.Add(QStringLiteral("<TR>"));
    TSL.Add(Format(QStringLiteral("<TD AlIGN=\"%s\">"), {align}));
    TSL.Add(QStringLiteral("<TABLE border=\"0\" cellspacing=\"0\" cellpadding=\"0\">"));
    TSL.Add(QStringLiteral("<TR>"));
    TSL.Add(Format(QStringLiteral("<TD AlIGN=\"%s\">"), {align}));
    // The editor shows the real link with "#" as its destination. Otherwise a marker carrying the
    // index is written, such as [OBJLINK(12)], because the destination is not known here.
    if (IsModEditionHTML() && DocumentDV())
        TSL.Add(GetCodeHTML(DocumentDV()->LangueActive(), QStringLiteral("#"), true));
    else
        TSL.Add(FormatTextePoliceHTML(*Font, Format(QStringLiteral("[OBJLINK(%d)]"), {AbsoluteIndex()})));
    // Closes the inner cell, row and table first, then the outer ones that carry the alignment.
    for (const char* fin : {"</TD>", "</TR>", "</TABLE>", "</TD>", "</TR>", "</TABLE>"})
        TSL.Add(QLatin1String(fin));
    if (apercu)
        TSL.Add(QStringLiteral("</span>"));
}

void TDVCreateLink::GetHTML(TObject* Sender, TStringList& TSL, bool)
{
    GetRepresentSaisieHTML(Sender, TSL);
}

int TDVCreateLink::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                            bool, int& Index)
{
    SetTLDVPageHTML(PHtm, IdxPHtm);
    if (TDVPageHTML* page = PageContenu(PHtm, IdxPHtm))
        GetHTML(Sender, page->CorpsHTML, false);
    // The link uses up no further elements, so Index goes back unchanged.
    return Index;
}

void TDVCreateLink::GetFichierAttached(TStringList& TSL)
{
    TObjetDV::GetFichierAttached(TSL);
    // The picture is listed just for links shown as an image, whereas the download file is listed
    // for each type.
    if (TypeLien == TTypeLink::tlImage)
        AjouteFichierAttache(TSL, ImageLien());
    AjouteFichierAttache(TSL, FichierDownload());
}

void TDVCreateLink::CopierFichierAttache(const QString& Path, TCopiesRessources& Copies)
{
    TObjetDV::CopierFichierAttache(Path, Copies);
    // Empty names and files not found on disk are passed over, so one missing file does not stop
    // the other from being copied.
    for (const QString& f : {ImageLien(), FichierDownload()})
        if (!f.isEmpty() && FileExists(f))
            Copies.CopieDans(f, Path, true);
}

int TDVCreateLink::ChangeLangueReference(qint32 LangueID)
{
    const int r = TObjetDV::ChangeLangueReference(LangueID);
    FImageLien = GetCheminFichierLangueActive(DocumentDV(), FImageLien);
    FFichierDownload = GetCheminFichierLangueActive(DocumentDV(), FFichierDownload);
    // The translation in the new language becomes the reference address. If there is none, the old
    // address stays.
    if (const int i = TradLienExterne.IndexOfLangueID(LangueID); i >= 0)
        FLienExterne = TradLienExterne.GetChaine(i);
    return r;
}

TLObjLangue* TDVCreateLink::GetListeObjLangue()
{
    TLObjLangue* liste = TObjetDV::GetListeObjLangue();
    // The address is offered for translation just when the link really uses it, and its
    // translation list is checked against the reference text before being handed over.
    if (IDocumentDV* document = DocumentDV(); document && IsLienExterne()) {
        document->CheckTraduction(TradLienExterne, FLienExterne);
        liste->Add(&TradLienExterne);
    }
    return liste;
}

// ---- tag cloud -------------------------------------------------------------------------------------------

void TDVTagCloud::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    ListeQuest.clear();
}

QString TDVTagCloud::GetTypeObjet() const
{
    return STagCloud;
}

void TDVTagCloud::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    StreamWriteInt32(Flx, static_cast<qint32>(ListeQuest.size()));
    // A null entry is written as -1 so that the count above still matches. Entries at 4, null and
    // 9 are stored as 3, 4, -1, 9, and LoadStream drops the -1 again.
    for (TObjetDV* q : std::as_const(ListeQuest))
        StreamWriteInt32(Flx, q ? q->AbsoluteIndex() : -1);
}

void TDVTagCloud::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    FListIdxODV.Clear();
    // A block that ends after the base fields leaves the cloud without questions.
    if (Flx.AtEnd())
        return;
    const qint32 n = StreamReadInt32(Flx);
    // A cut block keeps the indexes actually there.
    for (qint32 i = 0; i < n && Flx.Remaining() >= 4; ++i)
        if (const qint32 index = StreamReadInt32(Flx); index != -1)
            FListIdxODV.Add(index);
}

void TDVTagCloud::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    // The copy points to the same questions as the source; the questions themselves are not
    // duplicated.
    if (const auto* s = dynamic_cast<const TDVTagCloud*>(&Source))
        ListeQuest = s->ListeQuest;
}

void TDVTagCloud::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    switch (IODV.TypeModifOriginal()) {
    case TTMajQuestionnaire::ttmLoad:
        // The list is rebuilt from the loaded indexes, and one that no longer leads to an element
        // is left out.
        ListeQuest.clear();
        for (int i = 0; i < FListIdxODV.Count(); ++i)
            if (TObjetDV* q = ResoudIndexApresChargement(FListIdxODV.GetEntier(i), IODV))
                ListeQuest.append(q);
        break;
    case TTMajQuestionnaire::ttmDelete:
        // The loop variable is a reference to the pointer, so the assignment changes the list
        // itself. Nulls are removed after the loop, because removing them inside would disturb the
        // iteration.
        for (TObjetDV*& q : ListeQuest)
            q = EffaceReferenceObjet(q, IODV);
        ListeQuest.removeAll(nullptr);
        break;
    case TTMajQuestionnaire::ttmChangeType:
        for (TObjetDV*& q : ListeQuest)
            q = RemplaceReferenceObjet(q, IODV);
        ListeQuest.removeAll(nullptr);
        break;
    default:
        break;
    }
}

void TDVTagCloud::GetHTML(TObject* Sender, TStringList& TSL, bool)
{
    GetRepresentSaisieHTML(Sender, TSL);
}

int TDVTagCloud::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                          bool, int& Index)
{
    // Must come before GetHTML: the drawing method takes no page argument and asks getTLDVPageHTML
    // for the page recorded here.
    SetTLDVPageHTML(PHtm, IdxPHtm);
    if (TDVPageHTML* page = PageContenu(PHtm, IdxPHtm))
        GetHTML(Sender, page->CorpsHTML, false);
    return Index;
}

void TDVTagCloud::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    // Both names carry the element's index, so two clouds on one page keep separate containers and
    // colour tables.
    const QString conteneur = Format(QStringLiteral("container_%d"), {AbsoluteIndex()});
    const QString table = Format(QStringLiteral("TabCorrespTagCloud%d"), {AbsoluteIndex()});
    TLDVPageHTML* pages = nullptr;
    int idx = -1;
    getTLDVPageHTML(pages, idx);
    // Without a page set the markup is still written, but neither the colour table nor the
    // initialisation call is registered.
    if (pages)
        pages->VarGlobale.Add(
            table + QStringLiteral(" = [[\"10\",\"#22B6FD\"],[\"12\",\"#1EA8EA\"],[\"14\",\"#1A9FDD\"],"
                                   "[\"16\",\"#1793D0\"],[\"18\",\"#1489C1\"],[\"20\",\"#117EB3\"],"
                                   "[\"22\",\"#0D74A5\"],[\"24\",\"#0A6A97\"],[\"26\",\"#065E87\"],"
                                   "[\"28\",\"#025075\"]]"));
    TSL.Add(QStringLiteral("<center>"));
    TSL.Add(
        Format(QStringLiteral("<div id=\"%s\" style=\"width:500px;height:200px\" align=\"center\"></div>"),
               {conteneur}));
    TSL.Add(QStringLiteral("</center>"));
    TDVPageHTML* page = PageContenu(pages, idx);
    QStringList items;
    for (TObjetDV* q : std::as_const(ListeQuest)) {
        if (!q)
            continue;
        // A quote in a label must not end the script string early.
        items << Format(QStringLiteral("[\"%s\",\"%s\"]"),
                        {EchappeChaineJvs(q->GetNameHTML(), true), EchappeChaineJvs(q->Libelle(), true)});
        // A question from another page has no field of its own here, so a hidden one with its name
        // is added for the script to find. The IsHiddenExists test avoids a second field when
        // another element has already added it.
        if (page && q->NoPage() != NoPage() && !page->IsHiddenExists(q->GetNameHTML()))
            page->TSLHiddenName.Add(
                Format(QStringLiteral("<input type=\"hidden\" name=\"%s\">"), {q->GetNameHTML()}));
    }
    if (page) {
        page->UseTagCloud = true;
        // GenJvsInitPage later copies this call into the page's block of init_page. For a cloud at
        // index 7 holding question Q1 labelled Age it reads
        // InitTagCloud([["Q1","Age"]],"container_7",TabCorrespTagCloud7): the container is passed
        // as a string, the table as the global variable declared above.
        page->ListeInit_TagCloud.Add(
            Format(QStringLiteral("InitTagCloud([%s],\"%s\",%s)"), {items.join(u','), conteneur, table}));
    }
}
