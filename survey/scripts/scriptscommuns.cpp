/*
 * Adds the script code shared by pages, partly from library files built into the program and
 * partly from text written here. Both kinds are cut into single lines before they reach the output
 * list. Some functions are written in pieces: a fixed beginning, lines that depend on what the
 * page uses, then the closing brace, so the order of the calls decides whether the script is
 * valid.
 */
#include "survey/scripts/scriptscommuns.h"

#include "platform/tstringlist.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/scripts/scriptsupload.h"

#include <QFile>

void AjouteScriptRessource(TStringList& Lines, const QString& Nom)
{
    QFile f(QStringLiteral(":/scripts/") + Nom);
    // A library missing from the program is a build fault, never a page's.
    if (!f.open(QIODevice::ReadOnly))
        qFatal("script library %s missing", qPrintable(Nom));
    QString texte = QString::fromUtf8(f.readAll());
    // Line ends are made uniform so that no carriage return stays at the end of a line. The final
    // one is dropped because the split would turn it into an extra blank line.
    texte.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (texte.endsWith(u'\n'))
        texte.chop(1);
    for (const QString& ligne : texte.split(u'\n'))
        Lines.Add(ligne);
}

void AjouteLignesScript(TStringList& Lines, const char* Texte)
{
    // A raw literal opened on the line above its text starts with a line end; removing just that
    // one keeps blank lines that are meant.
    QString texte = QString::fromUtf8(Texte);
    if (texte.startsWith(u'\n'))
        texte.remove(0, 1);
    if (texte.endsWith(u'\n'))
        texte.chop(1);
    for (const QString& ligne : texte.split(u'\n'))
        Lines.Add(ligne);
}

void GenJvsCommun(TLDVNode& Document, TStringList& Lines)
{
    // The page head links the shared file instead; it defines the same functions.
    if (Document.OptionDoc().UseMrlCommonJs())
        return;
    AjouteScriptRessource(Lines, QStringLiteral("commun.js"));
    GenJvsObjetsUpload(Lines);
}

void GenJvsControles(TStringList& Lines, TLDVPageHTML& Pages)
{
    AjouteScriptRessource(Lines, QStringLiteral("controles.js"));
    // A theme's content is set up the first time it opens: what it holds
    // was laid out while hidden.
    AjouteLignesScript(Lines, R"JS(
function AffichageTheme(Sender, Element, Up, Down){
  var Zone=document.getElementById(Element);
  if (!Zone) return;
  var Image=(Sender && Sender.tagName=="IMG");
  if (Zone.style.display!="none"){
    Zone.style.display="none";
    if (Sender){ if (Image) Sender.src=Down; else Sender.innerHTML=Down; }
    return;
  }
  Zone.style.display="";
  if (Sender){ if (Image) Sender.src=Up; else Sender.innerHTML=Up; })JS");
    // AffichageTheme is still open here and gets its brace after this block. Hiding returns
    // earlier in the script, so these lines run only when the zone is shown, and the dvsthemevu
    // attribute limits them to once per zone.
    if (Pages.UseCurseurs() || Pages.UseBarreDefilement()) {
        Lines.Add(QStringLiteral("  if (Zone.getAttribute(\"dvsthemevu\")==null){"));
        if (Pages.UseCurseurs())
            Lines.Add(QStringLiteral("    init_curseurs();"));
        if (Pages.UseBarreDefilement())
            Lines.Add(QStringLiteral("    init_rank();"));
        // Written only together with cursors or a scroll bar; lists alone do not bring in the
        // first-opening block.
        if (Pages.UseSelectByHTML())
            Lines.Add(QStringLiteral("    ShowSelectRepQualiClass();"));
        Lines.Add(QStringLiteral("    Zone.setAttribute(\"dvsthemevu\",\"1\");"));
        Lines.Add(QStringLiteral("  }"));
    }
    Lines.Add(QStringLiteral("}"));
    // LaForm is not a parameter of this function, so the page has to define it as a global. The
    // text stops inside the if block, which the last piece closes.
    AjouteLignesScript(Lines, R"JS(
function Verif_Avt_Fermeture(Zone1, ZoneTest){
  var result=verif_avt_submit(LaForm.PAGENO.value,LaForm,false,ZoneTest);
  if (result){
    fermer(Zone1);
    fermer(ZoneTest);)JS");
    // The popup is closed only when the check succeeded, and its variable is cleared so that a
    // second closing skips it.
    if (Pages.UsePopupUpldImage()) {
        Lines.Add(QStringLiteral("    if (ObjPopupImage){"));
        Lines.Add(QStringLiteral("      ObjPopupImage.Close();"));
        Lines.Add(QStringLiteral("      ObjPopupImage=null;"));
        Lines.Add(QStringLiteral("    }"));
    }
    AjouteLignesScript(Lines, R"JS(
  }
  return result;
})JS");
}
