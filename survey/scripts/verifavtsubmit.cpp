/*
 * Writes the JavaScript functions that test a page's answers before sending and store its number
 * in a question. The entry point is verif_avt_submit, which calls verif_Bornes first and SavePage
 * near its end, so names and parameter order must agree between the three emitters. Flags of the
 * page list decide which optional calls are written, while the functions with per-page code choose
 * their branch by comparing LaPage with NoPage.
 */
#include "survey/scripts/verifavtsubmit.h"

#include "base/format.h"
#include "platform/tstringlist.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tobjetdv.h"

void GenJvsVerifAvtSubmit(const TLDVPageHTML& Pages, TStringList& Lines)
{
    const TLDVPageHTML& p = Pages;
    Lines.Add(QString());
    Lines.Add(QStringLiteral("function verif_avt_submit(LaPage,LaForm,AutoSubmit,ZoneTest){"));
    Lines.Add(QStringLiteral(" ObjSelect=null"));
    Lines.Add(QStringLiteral(" var result = true"));
    Lines.Add(QStringLiteral(" result = result && verif_Bornes(LaPage,LaForm, ZoneTest);"));
    // A range failure leaves the function at once, without the alert written at the end.
    Lines.Add(QStringLiteral(" if (!result) return false;"));
    // The call stands left of the && so that it runs whatever result already holds; the steps
    // written "result && ..." are skipped after a failure.
    Lines.Add(QStringLiteral(" result = verif_Oblig(LaPage, LaForm, ZoneTest) && result;"));
    if (p.IsQuestObligatoire)
        Lines.Add(QStringLiteral(" result= verifQuestOblig(LaPage,ZoneTest) && result;"));
    Lines.Add(QStringLiteral(" if (result) {"));
    // This line overwrites result, which loses nothing because it sits inside the "if (result)"
    // block, where result is still true.
    if (p.UseRepartition())
        Lines.Add(QStringLiteral("  result= verifRepartitions(LaPage);"));
    Lines.Add(QStringLiteral("  result = result && (verif_CtrlRep(LaPage));"));
    Lines.Add(QStringLiteral("  result = result && verif_CtrlFormules(LaPage);"));
    // Each later step runs only while everything before it passed.
    int ouverts = 0;
    // Counts the blocks opened so that the closing loop writes as many braces. With the optional
    // flags off two are opened; with IsVerifTableau, IsCtrlGen and IsDocSubmit set there are five.
    auto ouvre = [&] {
        Lines.Add(QStringLiteral("  if (result) {"));
        ++ouverts;
    };
    if (p.IsVerifTableau) {
        ouvre();
        Lines.Add(QStringLiteral("  result = verif_tableaux(LaPage)"));
    }
    if (p.IsCtrlGen) {
        ouvre();
        Lines.Add(QStringLiteral("  result = verif_CtrlGen(LaPage,LaForm)"));
    }
    ouvre();
    Lines.Add(QStringLiteral("  result = TestCondJvs(LaPage,LaForm)"));
    // Opened after TestCondJvs, so the companion call, the submit test, the page saving and the
    // sending all depend on its result.
    ouvre();
    if (p.Compagnon && p.IsActionValidPage)
        Lines.Add(QStringLiteral("  Compagnon_ValidPage(LaPage);"));
    if (p.IsDocSubmit) {
        Lines.Add(QStringLiteral("  result = GetTestDocSubmit('SENDBTN')"));
        ouvre();
    }
    if (p.IsSaveNumPageDansQuest())
        Lines.Add(QStringLiteral("  SavePage(LaForm,LaPage)"));
    // With AutoSubmit the script sends the form itself; otherwise it returns true and leaves the
    // sending to its caller. In both cases setQDisabled has run first.
    if (p.IsADeployer) {
        Lines.Add(QStringLiteral("  setQDisabled(LaForm);"));
        Lines.Add(QStringLiteral("  if (AutoSubmit) {"));
        Lines.Add(QStringLiteral("   if (LaForm.NEWINDIV) LaForm.NEWINDIV.value=\"\";"));
        Lines.Add(QStringLiteral("   SubmitForm(LaForm);"));
        Lines.Add(QStringLiteral("  } else return true;"));
    }
    for (; ouverts > 0; --ouverts)
        Lines.Add(QStringLiteral("  }"));
    // This else pairs with the outer "if (result)", so the inner blocks must be closed before it.
    // The alert therefore answers a failed mandatory test, not a failure inside the nested checks.
    Lines.Add(QStringLiteral(" } else"));
    Lines.Add(Format(QStringLiteral(" alert(%s);"), {QStringLiteral("CST_Mess_014")}));
    Lines.Add(QStringLiteral(" return result"));
    Lines.Add(QStringLiteral("}"));
}

// Each entry of JvsVerifBornes is written as a script condition, and the object stored beside it
// is the element it tests. Since result stands first in the &&, the conditions after a failure are
// not evaluated.
void GenJvsVerifBornes(const TLDVPageHTML& Pages, TStringList& Lines)
{
    Lines.Add(QString());
    Lines.Add(QStringLiteral("function verif_Bornes(LaPage,LaForm, ZoneTest){"));
    Lines.Add(QStringLiteral("var result=true;"));
    for (int i = 0; i < Pages.Count(); ++i) {
        const TDVPageHTML* page = Pages.GetItem(i);
        if (page->JvsVerifBornes.Count() == 0)
            continue;
        Lines.Add(Format(QStringLiteral(" if (LaPage==%d)"), {page->NoPage}));
        Lines.Add(QStringLiteral(" {"));
        for (int j = 0; j < page->JvsVerifBornes.Count(); ++j) {
            if (page->UseAffichageConditionCalque) {
                const auto* element = dynamic_cast<const TObjetDV*>(page->JvsVerifBornes.Objects(j));
                // An empty ZoneTest runs all tests of the page; a given one keeps only those of
                // that layer. An element without a layer is tested only in the full check. The
                // "if" has no braces and governs just the next line, so the test must follow it
                // directly.
                const QString zone = element ? element->GetNomZoneCalque() : QString();
                if (zone.isEmpty())
                    Lines.Add(QStringLiteral("  if (!(ZoneTest))"));
                else
                    Lines.Add(QStringLiteral("  if (!(ZoneTest) || (ZoneTest && ZoneTest==\"") + zone +
                              QStringLiteral("\"))"));
            }
            Lines.Add(Format(QStringLiteral("   result=result && %s;"), {page->JvsVerifBornes[j]}));
        }
        Lines.Add(QStringLiteral(" }"));
    }
    Lines.Add(QStringLiteral("return result ;"));
    Lines.Add(QStringLiteral("}"));
}

void GenJvsSavePage(const TLDVPageHTML& Pages, TStringList& Lines)
{
    Lines.Add(QStringLiteral("function SavePage(LaForm, LaPage){"));
    bool premier = true;
    for (int i = 0; i < Pages.Count(); ++i) {
        const TDVPageHTML* page = Pages.GetItem(i);
        if (!page->IsSaveNumPageDansQuest)
            continue;
        // Pages 2 and 5 give "if (LaPage==2)" then "else if (LaPage==5)". The flag premier drops
        // only after a branch is written, so skipped pages cannot leave an else without its if.
        Lines.Add((premier ? QString() : QStringLiteral("else ")) +
                  Format(QStringLiteral("if (LaPage==%d)"), {page->NoPage}));
        Lines.Add(QStringLiteral("{"));
        // The script looks for the field before writing to it, so a form lacking that question is
        // left alone.
        Lines.Add(Format(QStringLiteral("  if (LaForm.Q%d)"), {page->SaveNumPageDansQuest}));
        Lines.Add(Format(QStringLiteral("    LaForm.Q%d.value=LaPage;"), {page->SaveNumPageDansQuest}));
        Lines.Add(QStringLiteral("}"));
        premier = false;
    }
    Lines.Add(QStringLiteral("}"));
}
