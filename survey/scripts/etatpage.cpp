/*
 * Writes the script functions that run when a respondent leaves a page, stores a page number or
 * changes language. The document's options are read while generating, so a choice such as saving
 * on close ends up as a line that is present or absent, not as a test made in the browser. Each
 * function is written even when its body stays empty, so page code that calls it by name still
 * finds it.
 */
#include "survey/scripts/etatpage.h"

#include "platform/tstringlist.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/tldvpagehtml.h"

namespace {

// Saving on leaving is for real respondents only, never in a preview.
bool EtatPageSauveEnQuittant(TLDVNode& Document)
{
    // The option alone is not enough: outside tmuDeploiement no save call is written.
    TOptionDoc& options = Document.OptionDoc();
    return options.UseSubmitOnCloseWindow && options.ModDravenhol == TTypeModUtilisation::tmuDeploiement;
}

} // namespace

void GenJvsUnLoadPage(TLDVNode& Document, const TLDVPageHTML& Pages, TStringList& Lines)
{
    Lines.Add(QStringLiteral("function UnLoad_Page(LaPage){"));
    // The companion's call comes ahead of the save, so whatever it changes in the page is done
    // before SavePageOnClose starts.
    if (Pages.Compagnon && Pages.IsActionOnUnLoadPage)
        Lines.Add(QStringLiteral("  Compagnon_OnUnload(LaPage);"));
    if (EtatPageSauveEnQuittant(Document))
        Lines.Add(QStringLiteral("  SavePageOnClose();"));
    Lines.Add(QStringLiteral("}"));
}

void GenJvsBeforeUnLoadPage(TLDVNode& Document, TStringList& Lines)
{
    Lines.Add(QStringLiteral("function BeforeUnLoad_Page(LaPage){"));
    if (EtatPageSauveEnQuittant(Document))
        Lines.Add(QStringLiteral("  SavePageOnClose();"));
    Lines.Add(QStringLiteral("}"));
}

void GenJvsSaveNumPage(TLDVNode& Document, TStringList& Lines)
{
    // With this option GetTestDocSubmit is called before the page change in both branches, with
    // false as second argument in the branch that verifies.
    const bool unSeulEnvoi = Document.OptionDoc().IsDocSubmit;
    Lines.Add(QStringLiteral("function SaveNumPage(LaForm,NumPage,Obj,Alapage,IsVerif){"));
    // A form without the field named by Obj changes nothing and goes to no page, yet the function
    // still returns true.
    Lines.Add(QStringLiteral("  if (LaForm[Obj]){"));
    Lines.Add(QStringLiteral("    LaForm[Obj].value=NumPage;"));
    Lines.Add(QStringLiteral("    if (LaForm.PARAM) LaForm.PARAM.value=\"15\";"));
    Lines.Add(QStringLiteral("    if (!IsVerif){"));
    if (unSeulEnvoi)
        Lines.Add(QStringLiteral("      GetTestDocSubmit('SAVNUMBTN');"));
    Lines.Add(QStringLiteral("      gotopage(Alapage,\"true\");"));
    Lines.Add(QStringLiteral("    }else{"));
    if (unSeulEnvoi)
        Lines.Add(QStringLiteral("      GetTestDocSubmit('SAVNUMBTN',false);"));
    Lines.Add(QStringLiteral("      verifgotopage(Alapage,\"true\");"));
    Lines.Add(QStringLiteral("    }"));
    Lines.Add(QStringLiteral("  }"));
    Lines.Add(QStringLiteral("  return true;"));
    Lines.Add(QStringLiteral("}"));
}

void GenJvsChangeLangue(TLDVNode& Document, TStringList& Lines)
{
    Lines.Add(QStringLiteral("function DemandeChangeLangue(Langue,NoQuest,AutoSub,NePasChangerDePage){"));
    Lines.Add(QStringLiteral("  var LaForm=document.MRLFLD;"));
    Lines.Add(QStringLiteral("  if (!LaForm) return;"));
    Lines.Add(QStringLiteral("  if (LaForm.LANGUE) LaForm.LANGUE.value=Langue;"));
    // With NoQuest 4 the language also goes into field Q4; 0 or a field that is not on the page
    // skips this.
    Lines.Add(QStringLiteral("  if (NoQuest>0 && LaForm[\"Q\"+NoQuest]) LaForm[\"Q\"+NoQuest].value=Langue;"));
    // A preview has no server to ask for the page in the new language.
    if (Document.OptionDoc().ModDravenhol == TTypeModUtilisation::tmuDeploiement) {
        // Staying on the page means going to the current PAGENO again; otherwise the form is
        // submitted. Without AutoSub only the fields are set.
        Lines.Add(QStringLiteral("  if (AutoSub && NePasChangerDePage)"));
        Lines.Add(QStringLiteral("    gotopage(LaForm.PAGENO.value,\"false\");"));
        Lines.Add(QStringLiteral("  else if (AutoSub)"));
        Lines.Add(QStringLiteral("    SubmitForm(LaForm);"));
    }
    Lines.Add(QStringLiteral("}"));
}
