/*
 * Manages the buttons that end a page: it builds the default set, looks buttons up by action,
 * copies, translates and streams them, and writes them as HTML. GetHTML picks the path: when a
 * page template with button tags is attached, the buttons are poured into the template's own list,
 * otherwise a two-row table is written. Lookups go through IndexOfAction, so the caption and
 * visibility calls act on the first button of an action. Page number and page count are computed
 * from the owner on demand and then remembered, which is why reading them can change the object.
 */
#include "survey/document/tlboutondvs.h"

#include "base/streamframing.h"
#include "base/streamio.h"
#include "base/textfunctions.h"
#include "base/tlistint.h"
#include "base/ttag.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "platform/tstringlist.h"
#include "survey/document/tdvanalysemodelehtml.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/tdvhtmlproperties.h"
#include "survey/model/tobjetdv.h"

#include <vector>

namespace {

QString EntreGuillemets(const QString& nom, const QString& valeur)
{
    return nom + QStringLiteral("=\"") + valeur + QLatin1Char('"');
}

// The five actions that InitV0 creates and ClearActionsSupp keeps. tbnSuivant, which the table
// writer also treats as a next button, is not among them, so ClearActionsSupp removes such a
// button.
bool EstActionParDefaut(TTActBarreNavig action)
{
    switch (action) {
    case TTActBarreNavig::tabSuivant:
    case TTActBarreNavig::tabPrecedent:
    case TTActBarreNavig::tabRecalculer:
    case TTActBarreNavig::tabAnnuler:
    case TTActBarreNavig::tabEnvoyer:
        return true;
    default:
        return false;
    }
}

} // namespace

TLBoutonDVS::TLBoutonDVS(TObject* AOwner)
    : FOwner(AOwner), FHTMLProperties(std::make_unique<TDVHTMLProperties>(AOwner))
{
    // The member initialisers have already run here, so Init can copy FVersion into FVersionLut
    // although FVersion is declared last.
    Init();
}

// Defined here and not in the header because the header only declares TDVHTMLProperties, and
// unique_ptr needs the complete type to delete it.
TLBoutonDVS::~TLBoutonDVS() = default;

void TLBoutonDVS::Init()
{
    FEcritScore = false;
    FNbPage = 1;
    FVersionLut = FVersion;
    FIsEffacerPerso = false;
    FHTMLProperties->Init();
}

// Nothing is cleared first, so calling this on a list that already has buttons adds a second set.
// The last three go through the Add that returns the new position, which Items then uses to hide
// the button.
void TLBoutonDVS::InitV0()
{
    Add(TTActBarreNavig::tabPrecedent, QStringLiteral("Précédent"));
    Add(TTActBarreNavig::tabSuivant, QStringLiteral("Suivant"));
    for (const auto& [action, caption] : {std::pair{TTActBarreNavig::tabEnvoyer, "Envoyer"},
                                          std::pair{TTActBarreNavig::tabRecalculer, "Recalculer"},
                                          std::pair{TTActBarreNavig::tabAnnuler, "Annuler"}})
        Items(Add(action, QString::fromUtf8(caption)))->SetVisible(false);
}

// The list owns the button; the returned pointer is borrowed and ends with the button's removal.
TBoutonDVS* TLBoutonDVS::Add()
{
    auto bouton = std::make_unique<TBoutonDVS>(this);
    auto* p = bouton.get();
    TObjectList::Add(std::move(bouton));
    return p;
}

int TLBoutonDVS::Add(TTActBarreNavig Action, const QString& Caption)
{
    TBoutonDVS* bouton = Add();
    bouton->SetAction(Action);
    bouton->SetCaption(Caption);
    return Count() - 1;
}

void TLBoutonDVS::ClearActionsSupp()
{
    // Goes from the end because a deletion shifts the later buttons down: with extra actions at 1
    // and 2, deleting 1 first would move the other to 1 and a rising loop would miss it.
    for (int i = Count() - 1; i >= 0; --i)
        if (!EstActionParDefaut(Items(i)->Action()))
            Delete(i);
}

// The owner, the attached template and the version read stay those of this list.
void TLBoutonDVS::Assign(const TLBoutonDVS& Source)
{
    // Without this test, Clear would free the very buttons about to be copied.
    if (&Source == this)
        return;
    Clear();
    for (const auto& bouton : Source)
        Add()->Assign(*bouton);
    // GetNoPage and GetNbPage may store what they compute, hence the cast. The copy receives the
    // finished numbers, so a positive page number from the source is kept and no longer derived
    // from the copy's own owner.
    auto& source = const_cast<TLBoutonDVS&>(Source);
    FAlignement = Source.FAlignement;
    FIsVerifAvtSubmit = Source.FIsVerifAvtSubmit;
    FNoPage = source.GetNoPage();
    FNbPage = source.GetNbPage();
    FIsPageQuestObligatoire = Source.FIsPageQuestObligatoire;
    FEcritScore = Source.FEcritScore;
    FIsEffacerPerso = Source.FIsEffacerPerso;
    FHTMLProperties->Assign(*Source.FHTMLProperties);
}

int TLBoutonDVS::IndexOfAction(TTActBarreNavig Action) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Action() == Action)
            return i;
    return -1;
}

// Gives the positions in list order and empties LstActions first, so one list can serve several
// searches, as in GetHTMLModele.
bool TLBoutonDVS::SearchActions(TTActBarreNavig Action, TListInt& LstActions) const
{
    LstActions.Clear();
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Action() == Action)
            LstActions.Add(i);
    return LstActions.Count() > 0;
}

QString TLBoutonDVS::GetCaptionAction(TTActBarreNavig Action) const
{
    const int i = IndexOfAction(Action);
    return i >= 0 ? Items(i)->GetCaption() : QString();
}

bool TLBoutonDVS::SetCaptionAction(TTActBarreNavig Action, const QString& Value)
{
    const int i = IndexOfAction(Action);
    if (i < 0)
        return false;
    Items(i)->SetCaption(Value);
    return true;
}

bool TLBoutonDVS::SetVisibleAction(TTActBarreNavig Action, bool Value)
{
    const int i = IndexOfAction(Action);
    if (i < 0)
        return false;
    Items(i)->SetVisible(Value);
    return true;
}

// An action without a button counts as not visible.
bool TLBoutonDVS::GetVisibleAction(TTActBarreNavig Action) const
{
    const int i = IndexOfAction(Action);
    return i >= 0 && Items(i)->GetVisible();
}

void TLBoutonDVS::ShowAllButtons(bool Value)
{
    for (const auto& bouton : *this)
        bouton->SetVisible(Value);
}

// The owner is only known as a TObject, so its role is found at run time. A null owner fails both
// casts and gives null, which callers test before they use the document.
IDocumentDV* TLBoutonDVS::DocumentProprietaire() const
{
    if (auto* document = dynamic_cast<IDocumentDV*>(FOwner))
        return document;
    if (auto* element = dynamic_cast<TCstmObjetDV*>(FOwner))
        return element->DocumentDV();
    return nullptr;
}

// Zero or less means not known yet. Once positive, the number no longer follows the owner;
// SetNoPage(0) makes the next call compute it again. Without a usable owner it stays as it is and
// the next call tries again.
qint32 TLBoutonDVS::GetNoPage()
{
    if (FNoPage > 0)
        return FNoPage;
    if (auto* element = dynamic_cast<TCstmObjetDV*>(FOwner))
        FNoPage = element->NoPage();
    else if (auto* document = dynamic_cast<IDocumentDV*>(FOwner))
        FNoPage = document->GetPageCount();
    return FNoPage;
}

qint32 TLBoutonDVS::GetNbPage()
{
    // Init sets 1, which already counts as known, so the document is asked only after SetNbPage
    // has stored a value below 1.
    if (FNbPage >= 1)
        return FNbPage;
    if (IDocumentDV* document = DocumentProprietaire())
        FNbPage = document->GetPageCount();
    return FNbPage;
}

void TLBoutonDVS::ChangeLangueReference(qint32 LangueID)
{
    const IDocumentDV* document = DocumentProprietaire();
    for (const auto& bouton : *this) {
        // A button without a translation in that language keeps its caption, but its image path is
        // still worked out again.
        const int i = bouton->Traduction().IndexOfLangueID(LangueID);
        if (i >= 0)
            bouton->SetCaption(bouton->Traduction().GetChaine(i));
        bouton->SetImage(GetCheminFichierLangueActive(document, bouton->GetImage()));
    }
}

void TLBoutonDVS::ModifierLangues(const QString& OldLangueExt, const QString& NewLangueExt)
{
    for (const auto& bouton : *this)
        bouton->Traduction().ModifierLangues(OldLangueExt, NewLangueExt);
}

void TLBoutonDVS::GetHTML(TStringList& TSL, TStringList* ScriptJs, bool& UseJs)
{
    // An attached template without button tags falls back to the table, otherwise the buttons
    // would not be written at all.
    if (FAnalyseModeleHTML && FAnalyseModeleHTML->BoutonsDVS().Count() > 0)
        GetHTMLModele(TSL, ScriptJs, UseJs);
    else
        GetHTMLTableau(TSL, ScriptJs, UseJs);
}

void TLBoutonDVS::GetHTMLModele(TStringList& TSL, TStringList* ScriptJs, bool& UseJs)
{
    // The template's buttons belong to the template's list, so that list first takes over this
    // one's owner, page data and flags. They stay there after the call and are set again at each
    // generation.
    TLBoutonDVS& modele = FAnalyseModeleHTML->BoutonsDVS();
    modele.SetOwner(FOwner);
    modele.SetIsVerifAvtSubmit(FIsVerifAvtSubmit);
    modele.SetIsEffacerPerso(FIsEffacerPerso);
    modele.SetNoPage(GetNoPage());
    modele.SetIsPageQuestObligatoire(FIsPageQuestObligatoire);
    modele.SetNbPage(GetNbPage());
    // Each button of this list goes to the first template tag of its action
    // not taken yet; tags left over are hidden, buttons left over unwritten.
    std::vector<bool> pris(static_cast<size_t>(Count()), false);
    TListInt indexes;
    for (const auto& balise : modele) {
        // With buttons previous, next, next and tags next, next, send, the first tag takes
        // position 1, the second finds 1 taken and gets 2, and the send tag finds nothing and is
        // hidden.
        SearchActions(balise->Action(), indexes);
        int choisi = -1;
        for (int k = 0; k < indexes.Count() && choisi < 0; ++k)
            if (!pris[static_cast<size_t>(indexes.GetEntier(k))])
                choisi = indexes.GetEntier(k);
        if (choisi >= 0) {
            balise->Assign(*Items(choisi));
            pris[static_cast<size_t>(choisi)] = true;
        } else {
            balise->SetVisible(false);
        }
        balise->GetHTML(TSL, ScriptJs, UseJs);
    }
}

void TLBoutonDVS::GetHTMLTableau(TStringList& TSL, TStringList* ScriptJs, bool& UseJs)
{
    IDocumentDV* document = DocumentProprietaire();
    TTag table;
    table.SetName(QStringLiteral("TABLE"));
    const char* alignements[] = {"left", "center", "right"};
    const auto alignement = static_cast<size_t>(FAlignement);
    // The alignment may come from a byte read from a stream, so a value outside the three names is
    // written as left instead of indexing past the array.
    table.AjouteParam(EntreGuillemets(
        QStringLiteral("align"), QString::fromLatin1(alignement < 3 ? alignements[alignement] : "left")));
    if (document) {
        const auto* element = dynamic_cast<const TCstmObjetDV*>(FOwner);
        // An owning element with absolute index 5 gives id IdBTN_5 and dvsIdx 5; any other owner
        // gives IdBTN_PAGE and -2, which keeps the bar apart from the elements.
        const QString nom =
            element ? QStringLiteral("IdBTN_%1").arg(element->AbsoluteIndex()) : QStringLiteral("IdBTN_PAGE");
        const qint32 index = element ? element->AbsoluteIndex() : -2;
        // The layout style is used only when a position is set. The editing preview writes a style
        // attribute even without one, for the pointer cursor.
        const bool position = !FHTMLProperties->Position().isEmpty();
        const QString style = position ? FHTMLProperties->GetStyleHTML() : QString();
        switch (document->ModDravenhol()) {
        case TTypeModUtilisation::tmuApercuEdition:
            table.AjouteParam(EntreGuillemets(QStringLiteral("id"), nom));
            table.AjouteParam(EntreGuillemets(QStringLiteral("dvsQuest"), QStringLiteral("1")));
            table.AjouteParam(
                EntreGuillemets(QStringLiteral("style"), QStringLiteral("cursor:pointer;") + style));
            table.AjouteParam(EntreGuillemets(QStringLiteral("dvsIdx"), QString::number(index)));
            break;
        case TTypeModUtilisation::tmuApercuWeb:
            table.AjouteParam(EntreGuillemets(QStringLiteral("id"), nom));
            table.AjouteParam(EntreGuillemets(QStringLiteral("dvsIdx"), QString::number(index)));
            if (position)
                table.AjouteParam(EntreGuillemets(QStringLiteral("style"), style));
            break;
        default:
            if (position)
                table.AjouteParam(EntreGuillemets(QStringLiteral("style"), style));
            break;
        }
    }
    TSL.Add(table.Text());
    const bool aideOblig = document && document->UseAideObligatoireHTML();
    // Two rows grow side by side: the heading row holds the help area above a next button, the
    // other the buttons. Both must get the same number of cells per button, so an image button
    // adds a spacer cell to each. The button row waits in its own list because the heading row is
    // complete only after the loop.
    QString entete = QStringLiteral("<TR>");
    TStringList boutons;
    boutons.Add(QStringLiteral("<TR>"));
    for (const auto& bouton : *this) {
        if (!bouton->GetVisible())
            continue;
        const bool suivant = bouton->Action() == TTActBarreNavig::tbnSuivant ||
                             bouton->Action() == TTActBarreNavig::tabSuivant;
        const bool image = !bouton->GetImage().isEmpty();
        entete += suivant && aideOblig
                      ? QStringLiteral("<TD><div id=\"IdAideOblig\" class=\"StyleHint\"></div></TD>")
                      : QStringLiteral("<TD></TD>");
        if (image)
            entete += QStringLiteral("<TD>&nbsp;</TD>");
        boutons.Add(QStringLiteral("<TD>"));
        bouton->GetHTML(boutons, ScriptJs, UseJs);
        boutons.Add(QStringLiteral("</TD>"));
        if (image)
            boutons.Add(QStringLiteral("<TD>&nbsp;</TD>"));
    }
    boutons.Add(QStringLiteral("</TR>"));
    TSL.Add(entete + QStringLiteral("</TR>"));
    TSL.Add(ConcateneLignes(&boutons, false).trimmed());
    TSL.Add(QStringLiteral("</TABLE>"));
}

void TLBoutonDVS::LoadFromStream(TStream& TS)
{
    if (TS.AtEnd())
        return;
    TMemoryStream bloc;
    ReadSubBlock(TS, bloc);
    // An empty block leaves the list untouched, as the clearing below depends on a version having
    // been read.
    if (bloc.AtEnd())
        return;
    FVersionLut = StreamReadInt32(bloc);
    if (FVersionLut > 0)
        Clear();
    const qint32 nombre = !bloc.AtEnd() ? StreamReadInt32(bloc) : 0;
    // The count is only a bound: a button is read while bytes remain.
    for (qint32 i = 0; i < nombre && !bloc.AtEnd(); ++i) {
        auto bouton = std::make_unique<TBoutonDVS>(this);
        try {
            bouton->LoadFromStream(bloc);
        } catch (const Exception&) {
            continue; // a damaged button is left out
        }
        TObjectList::Add(std::move(bouton));
    }
    // Also reached when the buttons used up the block; the present alignment is then kept.
    if (!bloc.AtEnd())
        FAlignement = static_cast<TPlaceImageHoriz>(StreamReadByte(bloc));
    FHTMLProperties->LoadFromStream(bloc);
}

// The order must match LoadFromStream: version, count, buttons, alignment, layout. The page
// numbers, the check flags, the score flag and the custom cancel flag are not written.
void TLBoutonDVS::SaveToStream(TStream& TS) const
{
    TMemoryStream bloc;
    StreamWriteInt32(bloc, FVersion);
    StreamWriteInt32(bloc, Count());
    for (const auto& bouton : *this)
        bouton->SaveToStram(bloc);
    StreamWriteByte(bloc, static_cast<quint8>(FAlignement));
    FHTMLProperties->SaveToStream(bloc);
    WriteSubBlock(TS, bloc);
}
