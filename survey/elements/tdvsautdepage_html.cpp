#include "survey/elements/tdvsautdepage.h"

#include "platform/tstringlist.h"
#include "survey/document/tlboutondvs.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/barrespage.h"
#include "survey/model/tdvhtmlproperties.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tlistactioncompagnon.h"
#include "survey/model/tobjinfostructuredv.h"
#include "survey/scripts/squelettepage.h"

namespace {

bool SautDePageModePapier(TTypeModUtilisation mode)
{
    return mode == TTypeModUtilisation::tmuImpressionPapier ||
           mode == TTypeModUtilisation::tmuEditionImpressionPapier;
}

} // namespace

void TDVSautDePage::GetHTML(TObject*, TStringList& TSL, bool)
{
    if (!FEnabled)
        return;
    TSL.Add(QStringLiteral("<BR>"));
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    TLDVPageHTML* pages = nullptr;
    int idx = 0;
    getTLDVPageHTML(pages, idx);
    TDVPageHTML* page = pages && idx >= 0 && idx < pages->Count() ? pages->GetItem(idx) : nullptr;
    const TTypeModUtilisation mode =
        document ? document->ModDravenhol() : TTypeModUtilisation::tmuDeploiement;
    if (pages && page) {
        PrepareBarrePage(*FLstBoutonDVS, *pages, document, NoPage(),
                         document && document->OptionDoc().ListPageLiaison().GetIsPageObligatoire(NoPage()));
        const bool impression = mode == TTypeModUtilisation::tmuImpression || SautDePageModePapier(mode);
        if (!impression && mode != TTypeModUtilisation::tmuApercuEnLigne) {
            EcritBarrePage(*FLstBoutonDVS, TSL, *page, document);
        } else if (mode == TTypeModUtilisation::tmuEditionImpressionPapier && document &&
                   !document->YaTilBreakPage()) {
            const QString id = QStringLiteral("pagebreak%1").arg(AbsoluteIndex());
            TSL.Add(QStringLiteral("<p id=\"%1\" style=\"page-break-before:always\"></p>").arg(id));
            if (!Inactif())
                page->Liste_PageBreak().Add(
                    QStringLiteral("CreatePageBreak(\"pagebreak\",false,\"%1\");").arg(id));
        }
    }
    if (UseQuestionSauvePage && document) {
        const int i = document->IndexOfNoVulQuestion(QuestionSauvePage, nullptr);
        if (i >= 0 && document->GetObjetDV(i)->NoPage() != NoPage())
            TSL.Add(QStringLiteral("<INPUT TYPE=HIDDEN NAME=\"Q%1\" VALUE=\"\">").arg(QuestionSauvePage));
    }
}

int TDVSautDePage::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                            bool, int& Index)
{
    if (!FEnabled || !PHtm || IdxPHtm < 0 || IdxPHtm >= PHtm->Count())
        return Index;
    SetTLDVPageHTML(PHtm, IdxPHtm);
    TDVPageHTML& page = *PHtm->GetItem(IdxPHtm);
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    const TTypeModUtilisation mode =
        document ? document->ModDravenhol() : TTypeModUtilisation::tmuDeploiement;
    page.CorpsHTMLProperties().Assign(HTMLProperties());
    page.IsAbsolute = FLstBoutonDVS->HTMLProperties().Position().compare(QLatin1String("absolute"),
                                                                         Qt::CaseInsensitive) == 0 ||
                      mode == TTypeModUtilisation::tmuApercuEdition;
    if (UseQuestionSauvePage && QuestionSauvePage > 0) {
        page.IsSaveNumPageDansQuest = true;
        page.SaveNumPageDansQuest = QuestionSauvePage;
    }
    if (FActionsCompagnon->UseActions && FActionsCompagnon->Count() > 0) {
        PHtm->Compagnon = true;
        if (PHtm->NomCompagnon.trimmed().isEmpty())
            PHtm->NomCompagnon = FActionsCompagnon->Compagnon;
        if (PHtm->FichierCompagnon.trimmed().isEmpty())
            PHtm->FichierCompagnon = FActionsCompagnon->FichierCompagnon;
        page.ListActionCompagnon().Assign(*FActionsCompagnon);
        for (int i = 0; i < FActionsCompagnon->Count(); ++i)
            switch (FActionsCompagnon->Items(i)->Action) {
            case TTypeActionPage::tapLoadPage:
                PHtm->IsOnLoadPage = true;
                PHtm->IsActionOnLoadPage = true;
                break;
            case TTypeActionPage::tapValidPage:
                PHtm->IsActionValidPage = true;
                break;
            case TTypeActionPage::tapUnLoadPage:
                PHtm->IsOnUnLoadPage = true;
                break;
            default:
                break;
            }
    }
    GetHTML(Sender, page.CorpsHTML, false);
    if (mode == TTypeModUtilisation::tmuApercuEnLigne && document)
        GenPopupApercuEnLigne(page.CorpsHTML, document->OptionDoc(), document->GetPageCount(), *PHtm,
                              NoPage());
    if (SautDePageModePapier(mode))
        return Index;
    if (PHtm->SavePage() && document &&
        !(GetObjInfoStructure() && GetObjInfoStructure()->SousQuestionnaire()) &&
        (!document->OptionDoc().GestionParMotdePasse || NoPage() > document->OptionDoc().NoPagePWD))
        page.TSLHiddenName.Add(ChampCache(PHtm->SavePage()->GetNameHTML(), QString::number(NoPage())));
    GenChampsCachesSautPage(NoPage(), page.TSLHiddenName);
    return Index;
}
