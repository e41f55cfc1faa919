/*
 * Implements the summary elements of a questionnaire: a block that draws the elements up to its
 * end marker into one page, a list of links to pages, written plainly or merged into an HTML
 * template, and a summary whose body comes from a sub-questionnaire. Actualise keeps page numbers
 * and references in step with the document, and must meet a block before its end marker, since
 * they find each other through the shared structure information. At generation, GetHTML2 notes the
 * target page and GetHTML writes into its body. Streams carry no field names, so each load must
 * read in the order of its save.
 */
#include "survey/elements/sommaires.h"

#include "base/fileoperations.h"
#include "base/fontfunctions.h"
#include "base/format.h"
#include "base/streamio.h"
#include "base/tagsearches.h"
#include "base/tlist2int.h"
#include "base/tlobjlangue.h"
#include "base/ttagparserhtml.h"
#include "base/webtext.h"
#include "platform/exception.h"
#include "platform/tencoding.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/outilscontenus.h"
#include "survey/elements/tdvsousquestionnairev2.h"
#include "survey/model/dvstextes.h"
#include "survey/model/ecrituregeneration.h"
#include "survey/model/fichiersmodele.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tobjinfostructuredv.h"
#include "survey/scripts/stylespage.h"

#include <algorithm>
#include <QFile>

namespace {

// TDVSommaire and TDVSommaireDVS both return this text as their type, so it cannot tell one from
// the other.
const QString SSommaireDV = QStringLiteral("Sommaire");
const QString SFinSommaire = QStringLiteral("Fin sommaire");
const QString SSommaireSsQuest = QStringLiteral("Sommaire Sous questionnaire");
const QString SRemplirQuestionnaire = QStringLiteral("Remplir le questionnaire");

// The name with a text inserted before its extension.
QString InsereAvantExtensionSommaire(const QString& nom, const QString& texte)
{
    // The extension keeps its dot: "etude.htm" with "_3" gives "etude_3.htm". A name without
    // extension gets the text at its end.
    const QString ext = ExtractFileExt(nom);
    return nom.left(nom.size() - ext.size()) + texte + ext;
}

QString FonctionEntree(const TSommaireInfo& Entree)
{
    // The links pass the same two arguments to either function, the page number and 'true', so
    // both script functions must accept them.
    return Entree.IsVerifAvtSubmit ? QStringLiteral("verifgotopage") : QStringLiteral("gotopage");
}

// Legacy entries hold at least their label's count.
constexpr qint64 kSurplusEntrees = 1024;

} // namespace

// ---- theme-choice block ----------------------------------------------------------------------------------

void TDVSommaire::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    LeTexte(SSommaireDV);
    SetLibelleATraduire(true);
    FIsContainer = true;
    AutoHTML = false;
    PageHTMLExt.clear();
}

QString TDVSommaire::GetTypeObjet() const
{
    return SSommaireDV;
}

void TDVSommaire::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    StreamWriteBool(Flx, AutoHTML);
    StreamWriteAnsiStr(Flx, PageHTMLExt);
}

void TDVSommaire::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    LecteurChamps l(Flx);
    l.Bool(AutoHTML);
    l.Ansi(PageHTMLExt);
}

void TDVSommaire::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    // Makes this the open block, which the next end marker reads to attach itself as its end.
    IODV.ObjInfoStructureDV().SetSommaire(this);
}

int TDVSommaire::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                          QList<TObject*>* LDV, bool, int& Index)
{
    SetTLDVPageHTML(PHtm, IdxPHtm);
    TDVPageHTML* page = PageContenu(PHtm, IdxPHtm);
    IDocumentDV* document = DocumentDV();
    if (!page || !document)
        return Index;
    // Draws from Index up to the end marker and returns the marker's index, so the caller goes on
    // after it. A block at 4 with its marker at 9 draws 4 to 8 and returns 9. The document's last
    // element is never drawn here: without a marker the loop stops on it.
    int i = Index;
    const int dernier = document->Count() - 1;
    while (i < dernier && !InheritsFrom(document->GetObjetDV(i), QStringLiteral("TDVFinSommaire"))) {
        TObjetDV* element = document->GetObjetDV(i);
        // The block writes its own part with GetHTML; calling its GetHTML2 here would start this
        // loop again without end.
        if (element == this)
            GetHTML(Sender, page->CorpsHTML, false);
        else if (element) {
            if (FTLI && (InheritsFrom(element, QStringLiteral("TDVQualiTheme")) ||
                         InheritsFrom(element, QStringLiteral("TDVFrame"))))
                element->SetQuestionsParTheme(*FTLI);
            element->SetTLDVPageHTML(PHtm, IdxPHtm);
            // An element that draws others returns the index of the last one it handled, so they
            // are not drawn a second time.
            i = element->GetHTML2(this, PHtm, IdxPHtm, TLQParTheme, LDV, false, i);
        }
        ++i;
    }
    // True only when the loop stopped on the end marker instead of running out of elements.
    if (i < dernier)
        document->GetObjetDV(i)->GetHTML(Sender, page->CorpsHTML, true);
    // An existing external page replaces the body just built. The loop above must still run, as it
    // finds the index to return.
    if (!PageHTMLExt.isEmpty() && FileExists(PageHTMLExt)) {
        page->CorpsHTML.Clear();
        page->IsGenereHTML = false;
    }
    Index = i;
    return Index;
}

void TDVFinSommaire::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    LeTexte(SFinSommaire);
    FState = TChampsStringState::ssInvisible;
    // Goes with Actualise, which moves the current page number on by one after this element.
    FIsLikeSautdepage = true;
}

QString TDVFinSommaire::GetTypeObjet() const
{
    return SFinSommaire;
}

void TDVFinSommaire::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    // Taken before the number moves on, so the marker belongs to the page it closes: closing page
    // 2 stores 2, and the elements after it are on page 3.
    FNoPage = IODV.PageEnCours();
    Fichier = IODV.Fichier();
    IODV.SetPageEnCours(IODV.PageEnCours() + 1);
    if (TObjetDV* sommaire = IODV.ObjInfoStructureDV().Sommaire())
        sommaire->GetObjInfoStructure()->SetFinContainer(this);
    // Without this, a later end marker with no block of its own would attach itself to the block
    // just closed.
    IODV.ObjInfoStructureDV().SetSommaire(nullptr);
}

TObjetDV* TDVFinSommaire::GetContainer() const
{
    return FObjInfoStructure ? FObjInfoStructure->Sommaire() : nullptr;
}

void TDVFinSommaire::GetHTML(TObject*, TStringList& TSL, bool)
{
    Fichier = ChangeFileExt(Fichier, QStringLiteral(".htm"));
    // The link holds a bare file name, so the next page must lie in the same folder. With FNoPage
    // at 2, "etude.htm" leads to "etude_3.htm".
    const QString suivante =
        InsereAvantExtensionSommaire(ExtractFileName(Fichier), QStringLiteral("_%1").arg(FNoPage + 1));
    TSL.Add(Format(QStringLiteral("<p><a href=\"%s\" onclick=\"GenCookie()\">%s</a><p>"),
                   {suivante, FormatTextePoliceHTML(*Font, SRemplirQuestionnaire)}));
}

// ---- entries ---------------------------------------------------------------------------------------------

IDocumentDV* TSommaireInfo::Document() const
{
    // Goes from the entry to its list, then to the element that owns the list. It is null for an
    // entry outside such a chain, so callers must test it.
    return FOwner && FOwner->Owner() ? FOwner->Owner()->DocumentDV() : nullptr;
}

void TSommaireInfo::Init()
{
    TObjectWithStream::Init();
    FLibelle.clear();
    TradLibelle.Clear();
    NoPage = 0;
    Show = true;
    IsVerifAvtSubmit = false;
}

void TSommaireInfo::SaveStream(TStream& block)
{
    // Saves the stored label and not Libelle(), which may return a translation; the reference text
    // would otherwise be replaced by the language active at saving.
    StreamWriteWideStr(block, FLibelle);
    StreamWriteInt32(block, NoPage);
    StreamWriteBool(block, Show);
    TradLibelle.SaveToStream(block);
    StreamWriteBool(block, IsVerifAvtSubmit);
}

void TSommaireInfo::LoadStream(TStream& block)
{
    LecteurChamps l(block);
    l.Large(FLibelle);
    l.Int(NoPage);
    l.Bool(Show);
    if (l.Reste())
        TradLibelle.LoadFromStream(block);
    IsVerifAvtSubmit = false;
    l.Bool(IsVerifAvtSubmit);
}

QString TSommaireInfo::Libelle() const
{
    return TexteTraduit(Document(), FLibelle, TradLibelle);
}

void TSommaireInfo::SetLibelle(const QString& Value)
{
    const IDocumentDV* document = Document();
    // While translating, the text goes to the active language and the reference label stays as it
    // is. If that language has no translation in the entry, the reference label is the one
    // changed.
    if (document && document->Traduire() && TradLibelle.Count() > 0) {
        const int i = TradLibelle.IndexOfLangueExt(document->LangueActive());
        if (i >= 0) {
            TradLibelle.SetChaine(i, Value);
            return;
        }
    }
    FLibelle = Value;
}

// The reference label travels with its translations, whatever language is
// active while copying.
void TSommaireInfo::Assign(const TSommaireInfo& Source)
{
    FLibelle = Source.FLibelle;
    NoPage = Source.NoPage;
    Show = Source.Show;
    TradLibelle.Assign(Source.TradLibelle);
    IsVerifAvtSubmit = Source.IsVerifAvtSubmit;
}

void TSommaireInfo::ChangeLangueReference(qint32 LangueID)
{
    // An entry without a translation in the new language keeps its present label.
    if (const int i = TradLibelle.IndexOfLangueID(LangueID); i >= 0)
        FLibelle = TradLibelle.GetChaine(i);
}

void TSommaireInfo::ListeObjLangue(TLObjLangue& Lst)
{
    if (!Show)
        return;
    if (IDocumentDV* document = Document())
        document->CheckTraduction(TradLibelle, FLibelle);
    // The list receives the address of the entry's own member, so the entry must not be destroyed
    // while the list is in use.
    Lst.Add(&TradLibelle);
}

void TLSommaireInfo::LoadItem(TStream& flx)
{
    // Thrown outside the try below, so a list that announces more entries than the stream holds
    // fails as a whole, whereas an entry that fails to load is only left out.
    if (flx.AtEnd())
        throw EReadError(SReadError);
    auto entree = New<TSommaireInfo>(this);
    try {
        entree->LoadFromStream(flx);
    } catch (const Exception&) {
        return;
    }
    TTypedListWithStream::Add(std::move(entree));
}

void TLSommaireInfo::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

TSommaireInfo* TLSommaireInfo::Add()
{
    auto entree = New<TSommaireInfo>(this);
    // The pointer is taken before the move, which hands ownership to the list and leaves the local
    // empty. The base Add needs its class name because the overloads here hide it.
    TSommaireInfo* p = entree.get();
    TTypedListWithStream::Add(std::move(entree));
    return p;
}

int TLSommaireInfo::Add(const QString& Libelle, qint32 NoPage, bool Show)
{
    TSommaireInfo* e = Add();
    e->SetLibelleStocke(Libelle);
    e->NoPage = NoPage;
    e->Show = Show;
    return Count() - 1;
}

void TLSommaireInfo::Assign(const TLSommaireInfo& Source)
{
    // Clear() would otherwise empty the source before it is copied.
    if (&Source == this)
        return;
    Clear();
    // Entries are copied, not shared, and belong to this list, so their Document() is the one of
    // the destination.
    for (int i = 0; i < Source.Count(); ++i)
        Add()->Assign(*Source.Items(i));
}

void TLSommaireInfo::ChangeLangueReference(qint32 LangueID)
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->ChangeLangueReference(LangueID);
}

void TLSommaireInfo::ListeObjLangue(TLObjLangue& Lst)
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->ListeObjLangue(Lst);
}

int TLSommaireInfo::IndexOfPage(qint32 NoPage, bool Show) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->NoPage == NoPage && Items(i)->Show == Show)
            return i;
    return -1;
}

// ---- page summary ----------------------------------------------------------------------------------------

TDVSommaireDVS::TDVSommaireDVS(TObject* AOwner)
    : TObjetDV(AOwner), FInfo(std::make_unique<TLSommaireInfo>(this))
{
}

TDVSommaireDVS::~TDVSommaireDVS() = default;

void TDVSommaireDVS::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    LeTexte(SSommaireDV);
    SetLibelleATraduire(true);
    Presentation = TTypeSommPresent::tspNumero;
    FModele.clear();
    IsRepeter = false;
    // No page yet: as long as this stays, a template highlights no entry, since no listed page
    // lies before it.
    PageEnCours = -1;
}

QString TDVSommaireDVS::GetTypeObjet() const
{
    return SSommaireDV;
}

QString TDVSommaireDVS::GetModele() const
{
    return GetCheminFichierDocument(DocumentDV(), FModele);
}

void TDVSommaireDVS::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    // The entries are written twice: here as label, page and visibility, and again in full by
    // FInfo->SaveToStream. Loading steps over this first list even when it ignores it, so its
    // layout must not change.
    StreamWriteInt32(Flx, FInfo->Count());
    for (int i = 0; i < FInfo->Count(); ++i) {
        const TSommaireInfo* e = FInfo->Items(i);
        // This is the label in the active language; the reference label and its translations are
        // in the full list below.
        StreamWriteWideStr(Flx, e->Libelle());
        StreamWriteInt32(Flx, e->NoPage);
        StreamWriteBool(Flx, e->Show);
    }
    StreamWriteInt32(Flx, static_cast<qint32>(Presentation));
    StreamWriteAnsiStr(Flx, PoliceVersTexte(*Font));
    FInfo->SaveToStream(Flx);
    StreamWriteWideStr(Flx, FModele);
    StreamWriteBool(Flx, IsRepeter);
}

void TDVSommaireDVS::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    LecteurChamps l(Flx);
    qint32 n = 0;
    l.Int(n);
    // An entry takes more than one byte, so a count far above the bytes left cannot be real. With
    // 500 bytes left, 1525 is refused; 1524 passes, and the loop then stops when the stream runs
    // out.
    if (n < 0 || n > Flx.Remaining() + kSurplusEntrees)
        throw EReadError(SReadError);
    const quint32 mineur = GetVersionMineur();
    FInfo->Clear();
    for (qint32 i = 0; i < n && l.Reste(); ++i) {
        QString libelle;
        qint32 page = 0;
        bool montre = true;
        // Labels are wide text from 104 on. A stream of 104 still fills the list from here, while
        // one of 105 is read only to reach the fields that follow.
        if (mineur < 104)
            l.Ansi(libelle);
        else
            l.Large(libelle);
        l.Int(page);
        l.Bool(montre);
        // Later documents keep their entries in the list below.
        if (mineur <= 104)
            FInfo->Add(libelle, page, montre);
    }
    l.Enum(Presentation);
    l.Police(*Font);
    if (l.Reste())
        FInfo->LoadFromStream(Flx);
    l.Large(FModele);
    l.Bool(IsRepeter);
}

void TDVSommaireDVS::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    // Only entries after the page that came or went follow it; the ones
    // before it still lead to their pages.
    const TTMajQuestionnaire genre = IODV.TypeModif();
    if (genre != TTMajQuestionnaire::ttmAddPage && genre != TTMajQuestionnaire::ttmDeletePage)
        return;
    for (int i = 0; i < FInfo->Count(); ++i) {
        TSommaireInfo* e = FInfo->Items(i);
        // With page 3 added, an entry for page 4 leads to 5; with page 3 deleted, it leads to 3.
        // An entry for page 3 itself keeps its number in both cases.
        if (e->NoPage > IODV.ModifPage())
            e->NoPage += genre == TTMajQuestionnaire::ttmAddPage ? 1 : -1;
    }
}

int TDVSommaireDVS::ChangeLangueReference(qint32 LangueID)
{
    const int r = TObjetDV::ChangeLangueReference(LangueID);
    FInfo->ChangeLangueReference(LangueID);
    FModele = GetCheminFichierLangueActive(DocumentDV(), FModele);
    return r;
}

void TDVSommaireDVS::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    if (TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    if (const auto* s = dynamic_cast<const TDVSommaireDVS*>(&Source)) {
        FInfo->Assign(*s->FInfo);
        Presentation = s->Presentation;
        // The path is resolved against the source's document, because the copy may belong to
        // another document, where the stored name could lead elsewhere.
        FModele = s->GetModele();
        IsRepeter = s->IsRepeter;
    }
}

void TDVSommaireDVS::GetFichierAttached(TStringList& TSL)
{
    TObjetDV::GetFichierAttached(TSL);
    const QString modele = GetModele();
    // The template's scripts and style sheets are linked in the page head,
    // so the document keeps them with its working lists.
    if (AllFiles() && !modele.isEmpty() && FileExists(modele) &&
        AjouteFichiersModele(TSL, modele, IsRecupFichierInterne()))
        if (auto* document = dynamic_cast<TLDVNode*>(DocumentDV())) {
            GetScriptsFichierHTML(modele, document->TmpJvsFile());
            GetFeuillesStyleFichierHTML(modele, document->TmpCSSFile());
        }
}

TLObjLangue* TDVSommaireDVS::GetListeObjLangue()
{
    TLObjLangue* liste = TObjetDV::GetListeObjLangue();
    if (DocumentDV())
        FInfo->ListeObjLangue(*liste);
    return liste;
}

QString TDVSommaireDVS::TexteEntree(const TSommaireInfo& Entree, int k) const
{
    switch (Presentation) {
    case TTypeSommPresent::tspNone:
        return Entree.Libelle();
    case TTypeSommPresent::tspNumero:
        return Format(QStringLiteral("%d - %s"), {k, Entree.Libelle()});
    default:
        // k starts at 1: 1 gives A, 26 gives Z, and 27 starts again at A.
        return Format(QStringLiteral("%s - %s"), {QString(QChar(u'A' + (k - 1) % 26)), Entree.Libelle()});
    }
}

int TDVSommaireDVS::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                             bool, int& Index)
{
    SetTLDVPageHTML(PHtm, IdxPHtm);
    if (TDVPageHTML* page = PageContenu(PHtm, IdxPHtm))
        GetHTML(Sender, page->CorpsHTML, false);
    // Index is returned unchanged, as this element draws nothing but itself.
    return Index;
}

void TDVSommaireDVS::GetHTML(TObject*, TStringList& TSL, bool)
{
    const QString modele = GetModele();
    // A template that is named but not found falls back to the plain list of links.
    if (!modele.isEmpty() && FileExists(modele)) {
        GetHTMLModele(modele, TSL);
        return;
    }
    int k = 0;
    for (int i = 0; i < FInfo->Count(); ++i) {
        const TSommaireInfo& e = *FInfo->Items(i);
        if (!e.Show)
            continue;
        // Counts shown entries only, so a hidden one leaves no gap in the numbers or letters.
        ++k;
        TSL.Add(Format(QStringLiteral("<A href=\"javascript:%s(%d,'true')\">%s</A><BR>"),
                       {FonctionEntree(e), e.NoPage, FormatTextePoliceHTML(*Font, TexteEntree(e, k))}));
    }
}

void TDVSommaireDVS::GetHTMLModele(const QString& Modele, TStringList& TSL)
{
    // These three lists run in parallel: one position gives the same shown entry in each, and j
    // below indexes them.
    QList<const TSommaireInfo*> montrees;
    QList<int> pagesListees;
    QStringList liens;
    for (int i = 0; i < FInfo->Count(); ++i) {
        const TSommaireInfo* e = FInfo->Items(i);
        if (!e->Show)
            continue;
        montrees << e;
        pagesListees << e->NoPage;
        liens << Format(QStringLiteral("<a href=\"javascript:%s(%d,'true')\">%s</a><BR>"),
                        {FonctionEntree(*e), e->NoPage,
                         FormatTextePoliceHTML(*Font, TexteEntree(*e, static_cast<int>(montrees.size())))});
    }
    TTagParserHTML parser;
    parser.LoadFromFile(ResolveExistingPath(Modele), true);
    if (!parser.IsUTF8())
        parser.Relit(TEncoding::UTF8());
    IDocumentDV* document = DocumentDV();
    TStringList ressources;
    LocaliseRessourcesHTML(parser, Modele, &ressources, ExtractFilePath(Modele));
    // Resources go under their bare file names into the folder of the document's file; those not
    // found on disk are passed over.
    if (document)
        for (int i = 0; i < ressources.Count(); ++i)
            if (FileExists(ressources[i]))
                CopieFichierGenere(ressources[i],
                                   ExtractFilePath(document->Fichier()) + ExtractFileName(ressources[i]));
    TLDVPageHTML* pages = nullptr;
    int idx = -1;
    getTLDVPageHTML(pages, idx);
    if (TDVPageHTML* page = PageContenu(pages, idx))
        ChargeStylesFichierHTML(Modele, page->StyleCSSInt());

    // The loops below exclude both bounds, so the template's BODY tags stay out of the generated
    // page. A template without them is taken from its first to its last tag.
    int b = ChercheNomTag(QStringLiteral("BODY"), parser, 0, -1, true);
    if (b < 0)
        b = 0;
    int e = ChercheNomTag(QStringLiteral("/BODY"), parser, 0, -1, true);
    if (e < 0)
        e = parser.Count() - 1;
    if (b >= e)
        return;

    // h is the page whose entry is highlighted: the current one if listed, else the nearest listed
    // page before it. With 2, 5 and 9 listed, page 7 highlights 5 and page 1 highlights none.
    int h = -1;
    if (pagesListees.contains(PageEnCours))
        h = PageEnCours;
    else {
        // Sorted in a copy, so that pagesListees keeps the order of the entries. In ascending
        // order the last smaller page is the nearest.
        QList<int> p = pagesListees;
        std::sort(p.begin(), p.end());
        for (int page : std::as_const(p))
            if (page < PageEnCours)
                h = page;
        auto* doc = dynamic_cast<TLDVNode*>(document);
        if (h >= 0 && doc) {
            TObjetDV* premierH = doc->GetFirstODVPage(h);
            TObjetDV* premierCourant = doc->GetFirstODVPage(PageEnCours);
            if (premierH && InheritsFrom(premierH, QStringLiteral("TDVSousQuestionnaireV2"))) {
                const TObjInfoStructureDV* s =
                    premierCourant ? premierCourant->GetObjInfoStructure() : nullptr;
                // A page after a sub-questionnaire's first page highlights it only if it belongs
                // to that sub-questionnaire; otherwise nothing is highlighted.
                if (!s || s->SousQuestionnaire() != premierH)
                    h = -1;
            }
        }
    }

    TTag* conteneur = nullptr;
    int j = 0;
    for (int i = b + 1; i < e; ++i) {
        TTag* item = parser.GetTag(i);
        // Remembers the latest tag that can carry the click for the next "[]". A tag with a
        // dvssummary attribute, once met, is kept until a marker uses it, so the tags nested
        // inside it do not take its place.
        if ((!conteneur || conteneur->GetValeur(QStringLiteral("dvssummary")).isEmpty()) &&
            item->TypeTag() == TTypeTag::ttTag) {
            const QString nom = item->Name().toUpper();
            if (nom == QLatin1String("SPAN") || nom == QLatin1String("DIV") || nom == QLatin1String("TD") ||
                nom == QLatin1String("TR") || !item->GetValeur(QStringLiteral("dvssummary")).isEmpty())
                conteneur = item;
        }
        const QString texte = item->Text();
        if (!texte.contains(QStringLiteral("[]")))
            continue;
        // The first "[]" gets the first shown entry, the second the next, and so on. Markers left
        // over once the entries run out keep their text.
        if (j < montrees.size()) {
            const TSommaireInfo& entree = *montrees[j];
            QString nouveau = texte;
            const qsizetype p = nouveau.indexOf(QStringLiteral("[]"));
            // With a container the marker becomes plain text and the container takes the click and
            // the style; without one, a complete link is inserted.
            if (conteneur) {
                nouveau.replace(p, 2, TexteEntree(entree, j + 1));
                conteneur->SetValeur(
                    QStringLiteral("onclick"),
                    Format(QStringLiteral("\"%s(%d,'true')\""), {FonctionEntree(entree), entree.NoPage}));
                conteneur->SetValeur(QStringLiteral("class"), entree.NoPage == h
                                                                  ? QStringLiteral("\"mrlStyleOn\"")
                                                                  : QStringLiteral("\"mrlStyleOff\""));
                // Each container serves one marker; the next needs its own or gets a link.
                conteneur = nullptr;
            } else
                nouveau.replace(p, 2, liens[j]);
            if (item->TypeTag() == TTypeTag::ttText)
                item->SetTextItem(nouveau);
            else
                item->SetTag(nouveau);
        }
        ++j;
    }
    // Written in a second pass because a container comes before its marker and receives its
    // attributes only when the marker is reached.
    for (int i = b + 1; i < e; ++i)
        TSL.Add(parser.GetTag(i)->Text());
}

// ---- sub-questionnaire summary ---------------------------------------------------------------------------

void TDVSommaireSsQuest::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    FObjSsQuestionnaire = nullptr;
    FIdxSsQuestionnaire = -1;
}

QString TDVSommaireSsQuest::GetTypeObjet() const
{
    return SSommaireSsQuest;
}

void TDVSommaireSsQuest::SetObjSsQuestionnaire(TObjetDV* Value)
{
    FObjSsQuestionnaire = Value;
    // The index is only a snapshot; IdxSsQuestionnaire() computes it again, as elements may have
    // moved since.
    FIdxSsQuestionnaire = Value ? Value->AbsoluteIndex() : -1;
}

qint32 TDVSommaireSsQuest::IdxSsQuestionnaire()
{
    FIdxSsQuestionnaire = FObjSsQuestionnaire ? FObjSsQuestionnaire->AbsoluteIndex() : -1;
    return FIdxSsQuestionnaire;
}

void TDVSommaireSsQuest::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    StreamWriteInt32(Flx, IdxSsQuestionnaire());
}

void TDVSommaireSsQuest::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    // Only the index is read, and the pointer waits for Actualise. Until the pointer is set,
    // IdxSsQuestionnaire() would overwrite the loaded index with -1, and so would a save.
    LecteurChamps(Flx).Int(FIdxSsQuestionnaire);
}

void TDVSommaireSsQuest::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    // Deleting the sub-questionnaire or its page drops the reference, and a
    // change of its type leaves it on the replacing element.
    MajReferenceStockee(FObjSsQuestionnaire, FIdxSsQuestionnaire, IODV);
}

void TDVSommaireSsQuest::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    if (TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    // The copy refers to the same sub-questionnaire as its source; the sub-questionnaire is not
    // duplicated.
    if (const auto* s = dynamic_cast<const TDVSommaireSsQuest*>(&Source))
        SetObjSsQuestionnaire(s->FObjSsQuestionnaire);
}

void TDVSommaireSsQuest::setFieldInfo()
{
    if (FObjSsQuestionnaire && !FObjSsQuestionnaire->Libelle().trimmed().isEmpty())
        FFieldName = Format(QStringLiteral("%s : %s"), {GetTypeObjet(), FObjSsQuestionnaire->Libelle()});
    else
        TObjetDV::setFieldInfo();
}

void TDVSommaireSsQuest::GetHTML(TObject* Sender, TStringList& TSL, bool)
{
    GetRepresentSaisieHTML(Sender, TSL);
}

int TDVSommaireSsQuest::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*,
                                 QList<TObject*>*, bool InTableau, int& Index)
{
    SetTLDVPageHTML(PHtm, IdxPHtm);
    if (TDVPageHTML* page = PageContenu(PHtm, IdxPHtm))
        GetHTML(Sender, page->CorpsHTML, InTableau);
    return Index;
}

void TDVSommaireSsQuest::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    // The cast gives null both without a reference and when the referenced element is of another
    // type, which can happen after a change of type; nothing is written then.
    auto* sousQuestionnaire = dynamic_cast<TDVSousQuestionnaireV2*>(FObjSsQuestionnaire);
    if (!sousQuestionnaire)
        return;
    TLDVPageHTML* pages = nullptr;
    int idx = -1;
    getTLDVPageHTML(pages, idx);
    // The sub-questionnaire must target this summary's page before it generates its list, which is
    // written here and not on its own page.
    sousQuestionnaire->SetTLDVPageHTML(pages, idx);
    sousQuestionnaire->GenCorpsPageListe(TSL);
    TDVPageHTML* page = PageContenu(pages, idx);
    if (!page)
        return;
    // The test by name keeps a second summary on the same page from adding these hidden fields
    // twice.
    for (const char* nom : {"NEWINDIV", "SSQUESTPG", "SSQTO"})
        if (!page->IsHiddenExists(QLatin1String(nom)))
            page->TSLHiddenName.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%s\" VALUE=\"\">"),
                                           {QString::fromLatin1(nom)}));
}
