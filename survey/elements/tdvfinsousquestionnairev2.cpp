/*
 * Ends a sub-questionnaire and, like a page break, closes a page. During the refresh walk it links
 * itself to the start element, takes over the elements gathered for the page and moves the page
 * counter on. Its button bar follows the element through saving, loading, copying and language
 * changes.
 */
#include "survey/elements/tdvfinsousquestionnairev2.h"

#include "base/streamframing.h"
#include "base/tlobjlangue.h"
#include "platform/tmemorystream.h"
#include "survey/document/tboutondvs.h"
#include "survey/document/tlboutondvs.h"
#include "survey/elements/ressourceselements.h"
#include "survey/elements/tdvsautdepage.h"
#include "survey/elements/tdvsousquestionnairev2.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/ressourcesobjetsdv.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjinfostructuredv.h"

void AjouteTraductionsBarre(TLBoutonDVS& Barre, IDocumentDV* Document, TLObjLangue& Liste)
{
    for (int i = 0; i < Barre.Count(); ++i) {
        TBoutonDVS* bouton = Barre.Items(i);
        if (!bouton->GetVisible())
            continue;
        // Without a document the caption check is skipped, but the translation is still listed.
        if (Document)
            Document->CheckTraduction(bouton->Traduction(), bouton->GetCaption());
        Liste.Add(&bouton->Traduction());
    }
}

TDVFinSousQuestionnaireV2::TDVFinSousQuestionnaireV2(TObject* AOwner)
    : TObjetDV(AOwner), FLstBoutonDVS(std::make_unique<TLBoutonDVS>(this))
{
}

TDVFinSousQuestionnaireV2::~TDVFinSousQuestionnaireV2() = default;

void TDVFinSousQuestionnaireV2::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    InitBarreBoutons(*FLstBoutonDVS);
    // Works on the buttons that the line above has just set up, so the two calls keep this order.
    RemplacePrecedentParRetour(*FLstBoutonDVS);
    LeTexte(SFinSousQuestionnaire);
    FState = TChampsStringState::ssInvisible;
    FIsLikeSautdepage = true;
    FLibelleATraduire = true;
    FIsContainer = true;
    FListeElementsPage.clear();
}

QString TDVFinSousQuestionnaireV2::GetTypeObjet() const
{
    return SFinSousQuestionnaire;
}

TObjetDV* TDVFinSousQuestionnaireV2::GetContainer() const
{
    return FObjInfoStructure ? FObjInfoStructure->SousQuestionnaire() : nullptr;
}

TStringList& TDVFinSousQuestionnaireV2::GetInformations()
{
    FInformations.Clear();
    FInformations.Add(QStringLiteral("%1 %2").arg(SPageNo).arg(FNoPage));
    return FInformations;
}

void TDVFinSousQuestionnaireV2::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    TMemoryStream barre;
    // The bar is saved to its own stream first and written as one sub-block after the base data;
    // LoadStream reads in the same order.
    FLstBoutonDVS->SaveToStream(barre);
    WriteSubBlock(Flx, barre);
}

void TDVFinSousQuestionnaireV2::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    // A stream that ends after the base data, or holds an empty block, leaves the current bar
    // untouched.
    if (Flx.AtEnd())
        return;
    TMemoryStream barre;
    ReadSubBlockMaybeCut(Flx, barre);
    barre.SetPosition(0);
    if (!barre.AtEnd())
        FLstBoutonDVS->LoadFromStream(barre);
}

void TDVFinSousQuestionnaireV2::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    TObjInfoStructureDV& structure = IODV.ObjInfoStructureDV();
    // The start must be linked before the pointer is cleared below. An end with no open
    // sub-questionnaire links nothing but still closes its page.
    if (TObjetDV* debut = structure.SousQuestionnaire())
        debut->GetObjInfoStructure()->SetFinContainer(this);
    structure.SetSousQuestionnaire(nullptr);
    // If the current page is 3, this element keeps 3 and what follows is on page 4.
    FNoPage = IODV.PageEnCours();
    IODV.SetPageEnCours(IODV.PageEnCours() + 1);
    // Copied before the shared list is emptied, so the next page starts with none of these
    // elements.
    FListeElementsPage = IODV.ElementsSautDePage();
    IODV.ElementsSautDePage().clear();
}

int TDVFinSousQuestionnaireV2::ChangeLangueReference(qint32 LangueID)
{
    const int resultat = TObjetDV::ChangeLangueReference(LangueID);
    FLstBoutonDVS->ChangeLangueReference(LangueID);
    return resultat;
}

TLObjLangue* TDVFinSousQuestionnaireV2::GetListeObjLangue()
{
    TLObjLangue* liste = TObjetDV::GetListeObjLangue();
    // Whatever the base put in the list is dropped; only the visible buttons' texts are offered
    // for translation.
    liste->Clear();
    AjouteTraductionsBarre(*FLstBoutonDVS, DocumentDV(), *liste);
    return liste;
}

void TDVFinSousQuestionnaireV2::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    // A source of another type passes on its base part only, and this element keeps its own bar.
    if (const auto* s = dynamic_cast<const TDVFinSousQuestionnaireV2*>(&Source))
        FLstBoutonDVS->Assign(*s->FLstBoutonDVS);
}
