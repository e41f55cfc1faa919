/*
 * Sets up the button bar of an element that ends a page and writes it into that page's lines.
 * PrepareBarrePage stores the page facts in the bar and EcritBarrePage generates from the same
 * bar, so the settings must be in place first. Both accept a null document, falling back on the
 * page list's count or on deployment mode.
 */
#include "survey/elements/barrespage.h"

#include "survey/document/tdvanalysemodelehtml.h"
#include "survey/document/tlboutondvs.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"

void PrepareBarrePage(TLBoutonDVS& Barre, TLDVPageHTML& Pages, TLDVNode* Document, int NoPage,
                      bool PageObligatoire)
{
    Barre.SetIsVerifAvtSubmit(Pages.IsVerifAvtSubmit());
    Barre.SetIsEffacerPerso(Pages.IsAnnulerPerso());
    Barre.SetIsPageQuestObligatoire(PageObligatoire);
    Barre.SetNoPage(NoPage);
    Barre.SetNbPage(Document ? Document->GetPageCount() : Pages.PageCount);
    Barre.SetEcritScore(false);
}

void EcritBarrePage(TLBoutonDVS& Barre, TStringList& Lignes, TDVPageHTML& Page, TLDVNode* Document)
{
    const TTypeModUtilisation mode =
        Document ? Document->ModDravenhol() : TTypeModUtilisation::tmuDeploiement;
    if (mode == TTypeModUtilisation::tmuImpression || mode == TTypeModUtilisation::tmuImpressionPapier ||
        mode == TTypeModUtilisation::tmuEditionImpressionPapier)
        return;
    TDVAnalyseModeleHTML* analyse = Document ? Document->AnalyseModeleHTML() : nullptr;
    Barre.SetAnalyseModeleHTML(analyse);
    bool useJs = false;
    Barre.GetHTML(Lignes, &Page.ListeInit_Perso, useJs);
    // The flag is only raised here, so a bar without load-time lines leaves an earlier request
    // standing.
    if (useJs)
        Page.UseListeInit_Perso = true;
    if (analyse && analyse->IsModele())
        Page.ParserHTMLDeLePage().Assign(analyse->TagParserModif());
}
