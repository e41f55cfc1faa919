/*
 * Writes the three JavaScript functions that time a page in the browser. SetTempAffichagePage
 * chooses the delay of the page it is given and hands it to setTempsAffichage, which arms a
 * timeout in deployment mode; when that expires, execTempsAffichagePage runs the script of the
 * timer found for the current page. The first two are chains of if/else branches built by separate
 * walks over the pages, and both walks pass over pages whose UseTimer is off.
 */
#include "survey/elements/tempsaffichage.h"

#include "platform/tstringlist.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/elementscomportementpage.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"

namespace {

// The page's timer: its first element when that is one, else the next
// timer of the document after that element.
TDV_Timer* TimerDeLaPage(TLDVNode& Document, int NoPage)
{
    TObjetDV* premier = Document.GetFirstODVPage(NoPage);
    if (!premier)
        return nullptr;
    if (auto* timer = dynamic_cast<TDV_Timer*>(premier))
        return timer;
    const int debut = Document.IndexOfDVObjet(premier);
    if (debut < 0)
        return nullptr;
    for (int i = debut + 1; i < Document.Count(); ++i)
        if (auto* timer = dynamic_cast<TDV_Timer*>(Document.GetObjetDV(i)))
            return timer;
    return nullptr;
}

} // namespace

void GenJvsTempsAffichage(TStringList& Lines, TLDVNode& Document, TLDVPageHTML& Pages)
{
    Lines.Add(QStringLiteral("function execTempsAffichagePage(){"));
    // A form without a PAGENO field gives page 0 instead of a script error.
    Lines.Add(QStringLiteral(" var LaPage=document.MRLFLD.PAGENO?document.MRLFLD.PAGENO.value:0;"));
    // Stays true until a branch has really been written, so skipped pages never leave a dangling
    // "else". With page 1 untimed and pages 2 and 3 timed, the output is "if (LaPage==2)" and then
    // "else if (LaPage==3)".
    bool premier = true;
    for (int i = 0; i < Pages.Count(); ++i) {
        const TDVPageHTML& page = *Pages.GetItem(i);
        if (!page.UseTimer)
            continue;
        TDV_Timer* timer = TimerDeLaPage(Document, page.NoPage);
        if (!timer)
            continue;
        Lines.Add(QStringLiteral(" %1if (LaPage==%2)").arg(premier ? QString() : QStringLiteral("else "))
                      .arg(page.NoPage));
        Lines.Add(QStringLiteral(" {"));
        TStringList script;
        timer->GetScriptJVS(script);
        for (int j = 0; j < script.Count(); ++j)
            Lines.Add(QStringLiteral("  ") + script[j]);
        Lines.Add(QStringLiteral(" }"));
        premier = false;
    }
    Lines.Add(QStringLiteral("}"));

    Lines.Add(QStringLiteral("function SetTempAffichagePage(LaPage){"));
    // The second function starts a chain of its own, so its first branch must again come without
    // "else".
    premier = true;
    for (int i = 0; i < Pages.Count(); ++i) {
        const TDVPageHTML& page = *Pages.GetItem(i);
        if (!page.UseTimer)
            continue;
        Lines.Add(QStringLiteral(" %1if (LaPage==%2) setTempsAffichage(%3);")
                      .arg(premier ? QString() : QStringLiteral("else "))
                      .arg(page.NoPage)
                      .arg(page.TimeMS));
        premier = false;
    }
    Lines.Add(QStringLiteral("}"));

    Lines.Add(QStringLiteral("function setTempsAffichage(Temps){"));
    // Previews must not leave the page on their own.
    if (Document.OptionDoc().ModDravenhol == TTypeModUtilisation::tmuDeploiement)
        Lines.Add(QStringLiteral(" setTimeout(\"execTempsAffichagePage()\",Temps);"));
    Lines.Add(QStringLiteral("}"));
}
