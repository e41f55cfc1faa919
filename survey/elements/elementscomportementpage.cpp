/*
 * Implements four elements that act on a page more than they show on it: a timer, an automatic
 * submission, a hidden validation field and a page break for printing. During generation the first
 * two set flags on the TDVPageHTML, while the other two add markup to its body. The automatic
 * submission and the page break find their page through the link stored by SetTLDVPageHTML, so
 * GetHTML2 must set it before calling the method that writes. The page break also depends on
 * Actualise having run, since that gives it the elements of its printed page.
 */
#include "survey/elements/elementscomportementpage.h"

#include "base/streamio.h"
#include "base/t_tagparser.h"
#include "base/ttag.h"
#include "base/webtext.h"
#include "platform/tmemorystream.h"
#include "platform/tstringlist.h"
#include "questionnaire/tstxquanti.h"
#include "questionnaire/tvultarquanti.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tdvquestvultaritem.h"
#include "survey/model/tldvquestvultar.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/model/tobjinfostructuredv.h"
#include "survey/scripts/squelettepage.h"

#include <algorithm>
#include <memory>

namespace {

const QString SComportementTimer = QStringLiteral("Timer");
const QString SComportementAutoSubmit = QStringLiteral("Soumission automatique de la page");
const QString SComportementValidPage = QStringLiteral("Indicateur de validation");
const QString SComportementBreakPage = QStringLiteral("Coupure de page (papier)");
const QString SComportementType = QStringLiteral("Type");

bool ComportementModePapier(TTypeModUtilisation mode)
{
    return mode == TTypeModUtilisation::tmuImpressionPapier ||
           mode == TTypeModUtilisation::tmuEditionImpressionPapier;
}

TTypeModUtilisation ComportementMode(const TObjetDV& element)
{
    const IDocumentDV* document = const_cast<TObjetDV&>(element).DocumentDV();
    // An element outside any document is treated as deployed.
    return document ? document->ModDravenhol() : TTypeModUtilisation::tmuDeploiement;
}

// Gives null for a missing list or an index out of range, so callers need just one test before
// touching the page.
TDVPageHTML* ComportementPage(TLDVPageHTML* PHtm, int IdxPHtm)
{
    return PHtm && IdxPHtm >= 0 && IdxPHtm < PHtm->Count() ? PHtm->GetItem(IdxPHtm) : nullptr;
}

} // namespace

// ---- timer ---------------------------------------------------------------------------------------

void TDV_Timer::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    TimeMS = 1000;
    UseMessageConfirmation = false;
    MessageConfirmation.clear();
    EventOk = TTActBarreNavig::tbnNone;
    EventAnnuler = TTActBarreNavig::tbnNone;
    LeTexte(SComportementTimer);
}

QString TDV_Timer::GetTypeObjet() const
{
    return SComportementTimer;
}

void TDV_Timer::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    // The fields go through a memory block because their total size has to be written in front of
    // them.
    TMemoryStream bloc;
    StreamWriteInt32(bloc, TimeMS);
    StreamWriteBool(bloc, UseMessageConfirmation);
    StreamWriteAnsiStr(bloc, MessageConfirmation);
    // The cancel action is stored before the confirm action; LoadStream reads them in that order.
    StreamWriteInt32(bloc, static_cast<qint32>(EventAnnuler));
    StreamWriteInt32(bloc, static_cast<qint32>(EventOk));
    const QByteArray octets = bloc.Data();
    StreamWriteInt32(Flx, static_cast<qint32>(octets.size()));
    Flx.Write(octets.constData(), octets.size());
}

void TDV_Timer::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    if (Flx.AtEnd())
        return;
    // A record that ends before this size, or gives zero or less, leaves the timer as it was
    // before the load.
    const qint32 taille = StreamReadInt32(Flx);
    if (taille <= 0)
        return;
    // A block cut short keeps what it holds; the rest keeps the defaults.
    const qint64 disponible = std::min<qint64>(taille, Flx.Remaining());
    QByteArray octets(static_cast<int>(disponible), '\0');
    Flx.Read(octets.data(), disponible);
    TMemoryStream bloc(octets);
    // Only the low byte of an action is its code.
    const auto action = [](qint32 v) { return static_cast<TTActBarreNavig>(static_cast<quint8>(v & 0xFF)); };
    // The end is tested before each field, so a block may stop after any one of them.
    if (bloc.AtEnd())
        return;
    TimeMS = StreamReadInt32(bloc);
    if (bloc.AtEnd())
        return;
    UseMessageConfirmation = StreamReadBool(bloc);
    if (bloc.AtEnd())
        return;
    StreamReadAnsiStr(bloc, MessageConfirmation);
    if (bloc.AtEnd())
        return;
    EventAnnuler = action(StreamReadInt32(bloc));
    if (bloc.AtEnd())
        return;
    EventOk = action(StreamReadInt32(bloc));
}

void TDV_Timer::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    TObjetDV::CopySource(Source, TypeCopie);
    // The base copy has run by now; a notes-only copy must not change the delay, message or
    // actions.
    if (TypeCopie == TTypeCopie::tcAttrNotes || &Source == this)
        return;
    if (const auto* s = dynamic_cast<const TDV_Timer*>(&Source)) {
        TimeMS = s->TimeMS;
        UseMessageConfirmation = s->UseMessageConfirmation;
        MessageConfirmation = s->MessageConfirmation;
        EventOk = s->EventOk;
        EventAnnuler = s->EventAnnuler;
    }
}

void TDV_Timer::SetPropertiesFromXMLTag(T_TagParser& Tp, int Index)
{
    TObjetDV::SetPropertiesFromXMLTag(Tp, Index);
    bool ok = false;
    // Text that isn't a whole number leaves the delay alone: " 2500 " is trimmed and gives 2500,
    // while "2.5" or a missing attribute changes nothing.
    const int intervalle = Tp.GetTag(Index)->GetValeur(QStringLiteral("interval")).trimmed().toInt(&ok);
    if (ok)
        TimeMS = intervalle;
}

int TDV_Timer::GetHTML2(TObject*, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*, bool, int& Index)
{
    // The first timer of a page sets its delay; later ones add nothing.
    if (TDVPageHTML* page = ComportementPage(PHtm, IdxPHtm)) {
        // Both tests must pass, so a page that already has a positive delay keeps it even if its
        // timer flag is off.
        if (!page->UseTimer && page->TimeMS <= 0) {
            page->UseTimer = true;
            page->TimeMS = TimeMS;
        }
    }
    return Index;
}

// Writes the script statements for the moment the delay ends. Without confirmation the form is
// submitted at once; with it, the answer clicks the button named for EventOk or EventAnnuler, so
// the page must contain those buttons.
void TDV_Timer::GetScriptJVS(TStringList& Lines) const
{
    if (!UseMessageConfirmation) {
        Lines.Add(QStringLiteral("SubmitForm(document.MRLFLD);"));
        return;
    }
    // The message goes inside a quoted script string, so it is escaped to keep a quote in it from
    // ending the string.
    Lines.Add(QStringLiteral("if (confirm(\"%1\"))").arg(EchappeChaineJvs(MessageConfirmation, true)));
    Lines.Add(QStringLiteral("{"));
    Lines.Add(QStringLiteral(" document.MRLFLD.%1.click();").arg(GetNomBoutonDV(EventOk)));
    Lines.Add(QStringLiteral("}"));
    Lines.Add(QStringLiteral("else document.MRLFLD.%1.click();").arg(GetNomBoutonDV(EventAnnuler)));
}

// ---- automatic submission ------------------------------------------------------------------------

void TDVAutoSubmit::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    FState = TChampsStringState::ssInvisible;
    LeTexte(SComportementAutoSubmit);
}

QString TDVAutoSubmit::GetTypeObjet() const
{
    return SComportementAutoSubmit;
}

void TDVAutoSubmit::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    // The element has no settings, yet a zero is written after the common data and LoadStream
    // skips it.
    StreamWriteInt32(Flx, 0);
}

void TDVAutoSubmit::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    // Four bytes are needed for the integer; a record that ends earlier is accepted as it is.
    if (Flx.Remaining() >= 4)
        StreamReadInt32(Flx);
}

int TDVAutoSubmit::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*, bool,
                            int& Index)
{
    // GetRepresentSaisieHTML takes no page argument and reads this link back, so it has to be set
    // first.
    SetTLDVPageHTML(PHtm, IdxPHtm);
    // The call is made for its effect on the page; this list only satisfies the signature and is
    // dropped.
    TStringList rien;
    GetRepresentSaisieHTML(Sender, rien);
    return Index;
}

void TDVAutoSubmit::GetRepresentSaisieHTML(TObject*, TStringList&)
{
    TLDVPageHTML* pages = nullptr;
    int idx = 0;
    getTLDVPageHTML(pages, idx);
    if (TDVPageHTML* page = ComportementPage(pages, idx))
        page->UseAutoSubmit = true;
}

// ---- validation indicator ------------------------------------------------------------------------

void TDVValidPage::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    FState = TChampsStringState::ssInvisible;
    LeTexte(SComportementValidPage);
    SetLibelle(SComportementValidPage);
}

QString TDVValidPage::GetTypeObjet() const
{
    return SComportementValidPage;
}

// The label is always the type name, whatever text was stored.
QString TDVValidPage::GetLibelle() const
{
    return GetTypeObjet();
}

TStringList& TDVValidPage::GetInformations()
{
    TStringList& lignes = TObjetDV::GetInformations();
    lignes.Add(QStringLiteral(" Q%1 - %2 : %3").arg(NoVulQuestion()).arg(SComportementType, GetTypeObjet()));
    return lignes;
}

// Takes the next question number before updating: if the count stands at 6, it becomes 7 before
// Actualise runs. This lets the hidden field be named like a question's answer.
int TDVValidPage::MajDesElements(TInfoObjetDV& IODV)
{
    IODV.SetNoVulQuestion(IODV.NoVulQuestion() + 1);
    Actualise(IODV);
    return FAbsoluteIndex;
}

// Builds a numeric question accepting 0 to 999999, wide enough for the 1 that the hidden field
// sends. The caller owns the returned object.
TVultarQuestion* TDVValidPage::GetVultarQuestion() const
{
    auto question = std::make_unique<TvultarQuanti>();
    question->FTitre.SetText(Libelle());
    question->Min = 0;
    question->max = 999999;
    question->AjouteStx(0, std::make_unique<TStxQuanti>());
    const_cast<TDVValidPage*>(this)->GenereReponsesVultar(question.get());
    return question.release();
}

int TDVValidPage::GenereVultar(TLDVQuestVultar* LQuests, int& Index)
{
    // Held in a smart pointer so that it is freed when there is no list; release() hands it to the
    // new entry otherwise.
    std::unique_ptr<TVultarQuestion> question(GetVultarQuestion());
    if (question && LQuests) {
        TDVQuestVultarItem* entree = LQuests->GetItem(Index)->Add();
        entree->SetTVQ(question.release());
        // The entry keeps the element's position in the document, which links the question back to
        // it.
        entree->SetAbsoluteIndexDVS(FAbsoluteIndex);
    }
    return FAbsoluteIndex;
}

// The respondent sees nothing; question 7, for instance, sends Q7 with the value 1 when the page
// is submitted.
void TDVValidPage::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    TSL.Add(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"Q%1\" VALUE=\"%2\" >")
                .arg(NoVulQuestion())
                .arg(QStringLiteral("1")));
}

void TDVValidPage::GetHTML(TObject* Sender, TStringList& TSL, bool)
{
    GetRepresentSaisieHTML(Sender, TSL);
}

int TDVValidPage::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*, bool,
                           int& Index)
{
    if (TDVPageHTML* page = ComportementPage(PHtm, IdxPHtm))
        GetRepresentSaisieHTML(Sender, page->CorpsHTML);
    return Index;
}

// ---- printed-page break --------------------------------------------------------------------------

void TDVBreakPage::AfterCreate()
{
    TObjetDV::AfterCreate();
    FState = TChampsStringState::ssInvisible;
}

void TDVBreakPage::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    FListeElementsPage.clear();
}

QString TDVBreakPage::GetTypeObjet() const
{
    return SComportementBreakPage;
}

void TDVBreakPage::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    // Actualise can run many times on the same break, so it is added only if the document's list
    // doesn't hold it yet.
    if (auto* document = dynamic_cast<TLDVNode*>(DocumentDV()))
        if (!document->ListBreakPage().contains(this))
            document->ListBreakPage().append(this);
    // Web page breaks leave this list alone: printed pages are counted
    // apart from web pages.
    FListeElementsPage = IODV.ElementsPageBreak();
    // Emptied so that the next break starts afresh; otherwise this page's elements would count for
    // that one too.
    IODV.ElementsPageBreak().clear();
}

// True when the break lies inside an inactive theme and the next element belongs to the same
// theme. With the break at 5 and element 6 in that theme, it is swallowed; if element 6 has
// another theme, the break stands.
bool TDVBreakPage::AvaleeParTheme() const
{
    auto* structure = const_cast<TDVBreakPage*>(this)->GetObjInfoStructure();
    TObjetDV* theme = structure ? structure->Theme() : nullptr;
    if (!theme || !theme->IsModInactif())
        return false;
    const auto* document = dynamic_cast<const TLDVNode*>(DocumentDV());
    if (!document)
        return false;
    const int i = AbsoluteIndex();
    if (i < 0 || i >= document->Count() - 2)
        return false;
    TObjetDV* suivant = document->GetObjetDV(i + 1);
    TObjInfoStructureDV* structureSuivant = suivant ? suivant->GetObjInfoStructure() : nullptr;
    return structureSuivant && structureSuivant->Theme() == theme;
}

// In the paper modes the break divides pages unless its theme swallows it; in other modes the base
// rule decides.
bool TDVBreakPage::GetIsLikeSautdepage() const
{
    if (ComportementModePapier(ComportementMode(*this)))
        return !AvaleeParTheme();
    return TObjetDV::GetIsLikeSautdepage();
}

// On paper, a break is inactive when nothing on its page shows, so an empty list also makes it
// inactive. In execution mode it is inactive whatever its own setting, and elsewhere the stored
// flag decides.
bool TDVBreakPage::GetInactif()
{
    const TTypeModUtilisation mode = ComportementMode(*this);
    if (ComportementModePapier(mode)) {
        for (TObjetDV* element : std::as_const(FListeElementsPage)) {
            // Elements derived from TObjetDVBase are judged by VoirHTML, others by their inactive
            // state. The break itself is passed over, so it can't keep its own page alive.
            if (auto* question = dynamic_cast<TObjetDVBase*>(element)) {
                if (question->VoirHTML())
                    return false;
            } else if (element && element != this && !element->Inactif()) {
                return false;
            }
        }
        return true;
    }
    if (mode == TTypeModUtilisation::tmuExecution)
        return true;
    return FInactif;
}

void TDVBreakPage::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    const TTypeModUtilisation mode = ComportementMode(*this);
    // Only the paper editing and deployment modes get a paragraph; plain paper printing gets none
    // from here.
    if (mode != TTypeModUtilisation::tmuEditionImpressionPapier && mode != TTypeModUtilisation::tmuDeploiement)
        return;
    if (AvaleeParTheme())
        return;
    // The position in the document keeps the id distinct within it: the break at index 12 gets
    // "pagebreak12", which the script line below uses to find the paragraph.
    const QString id = QStringLiteral("pagebreak%1").arg(AbsoluteIndex());
    if (mode == TTypeModUtilisation::tmuDeploiement) {
        TSL.Add(QStringLiteral("<p id=\"%1\" style=\"page-break-before:always\" dvsPageBreak=\"1\"></p>").arg(id));
        return;
    }
    TSL.Add(QStringLiteral("<p id=\"%1\" style=\"page-break-before:always\"></p>").arg(id));
    TLDVPageHTML* pages = nullptr;
    int idx = 0;
    getTLDVPageHTML(pages, idx);
    TDVPageHTML* page = ComportementPage(pages, idx);
    // The paragraph is written for an inactive break too, but the script call that handles it is
    // added just for an active one.
    if (page && !Inactif())
        page->Liste_PageBreak().Add(QStringLiteral("CreatePageBreak(\"pagebreak\",false,\"%1\");").arg(id));
}

void TDVBreakPage::GetHTML(TObject* Sender, TStringList& TSL, bool)
{
    GetRepresentSaisieHTML(Sender, TSL);
}

int TDVBreakPage::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*, bool,
                           int& Index)
{
    // Set before GetHTML, because the paper editing branch looks the page up through this link to
    // register its script line.
    SetTLDVPageHTML(PHtm, IdxPHtm);
    TDVPageHTML* page = ComportementPage(PHtm, IdxPHtm);
    if (!page)
        return Index;
    GetHTML(Sender, page->CorpsHTML, false);
    // Both paper modes get the hidden fields, whether or not a paragraph was written just before.
    if (ComportementModePapier(ComportementMode(*this)))
        GenChampsCachesSautPage(NoPage(), page->CorpsHTML);
    return Index;
}
