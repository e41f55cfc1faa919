/*
 * Appends JavaScript helpers, as text, to the script lines of a page and registers each generator
 * under a name so that page emission can call it. The generated functions lean on names they do
 * not declare, such as ObjCaller, MailSend, FindElement and SubmitForm, which the page has to
 * supply. The three functions for individuals share their closing steps, written between their own
 * first lines and the final brace. Registration also covers generators declared in the other
 * script headers.
 */
#include "survey/scripts/actionsformulaire.h"

#include "platform/tstringlist.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/scripts/controlesreponses.h"
#include "survey/scripts/messagesjvs.h"
#include "survey/scripts/scriptscommuns.h"
#include "survey/scripts/scriptsupload.h"

// The question number is put in the form before the window opens. window.open can return null, for
// instance when the browser blocks it, hence the test before focus; the function returns true even
// then. The loose comparison with null also catches an omitted Obj, which gives an empty list.
void GenJvsFenetrePopup(TStringList& Script)
{
    AjouteLignesScript(Script, R"JS(
var Fenetre=null;
function FenetrePopup(url,titre,features,NoQuest,Obj){
  var Fo=document.MRLFLD;
  if (Fo && Fo.QUESTREMP) Fo.QUESTREMP.value=NoQuest;
  Fenetre=window.open(url,titre,features);
  if (Fenetre) Fenetre.focus();
  ObjCaller=(Obj==null)?[]:Obj;
  return true;
})JS");
}

// The listed elements are emptied only when Obj itself is empty; names that match no element are
// skipped.
void GenJvsClearElements(TStringList& Script)
{
    AjouteLignesScript(Script, R"JS(
function ClearElements(Obj,Elements){
  if (!Obj || Obj.value!="") return;
  for (var i=0;i<Elements.length;i++){
    var Element=FindElement(Elements[i]);
    if (Element) Element.value="";
  }
})JS");
}

namespace {

// The steps AddIndiv, EditIndiv and DelIndiv share once NEWINDIV is set.
void LignesFinIndiv(TStringList& Script, const char* ValeurObjet, bool NoSubmit)
{
    // Each field is tested before it is written, so the same function serves forms that lack some
    // of them.
    Script.Add(QStringLiteral("  if (LaForm.SSQUESTPG) LaForm.SSQUESTPG.value=\"-1\";"));
    // The explicit tests keep page 0, which a plain truth test would turn into an empty text.
    Script.Add(QStringLiteral(
        "  if (LaForm.SSQTO) LaForm.SSQTO.value=(LaPage!==undefined && LaPage!==null)?LaPage:\"\";"));
    // ValeurObjet is JavaScript source, inserted without quotes: "-1" is a number, while "i" names
    // a parameter that the enclosing function must declare.
    Script.Add(QStringLiteral("  if (StrObj && LaForm[StrObj]) LaForm[StrObj].value=") +
               QLatin1String(ValeurObjet) + u';');
    Script.Add(QStringLiteral("  if (LaForm.GOTOPAGE) LaForm.GOTOPAGE.value=\"\";"));
    // With NoSubmit the function only prepares the fields, and the caller has to post the form.
    if (!NoSubmit)
        Script.Add(QStringLiteral("  SubmitForm(LaForm);"));
}

} // namespace

void GenJvsAddIndiv(TStringList& Script, bool NoSubmit)
{
    Script.Add(QStringLiteral("function AddIndiv(LaForm, LaPage, StrObj){"));
    Script.Add(QStringLiteral("  if (LaForm.NEWINDIV) LaForm.NEWINDIV.value=-99;"));
    LignesFinIndiv(Script, "-1", NoSubmit);
    Script.Add(QStringLiteral("}"));
}

void GenJvsEditIndiv(TStringList& Script, bool NoSubmit)
{
    Script.Add(QStringLiteral("function EditIndiv(LaForm, i, LaPage, StrObj){"));
    // For i = 3 the field receives "¤3", and the field named by StrObj receives 3.
    Script.Add(QStringLiteral("  if (LaForm.NEWINDIV) LaForm.NEWINDIV.value=\"\u00A4\"+i;"));
    LignesFinIndiv(Script, "i", NoSubmit);
    Script.Add(QStringLiteral("}"));
}

void GenJvsDelIndiv(TStringList& Script, bool NoSubmit)
{
    Script.Add(QStringLiteral("function DelIndiv(LaForm, i,  LaPage, StrObj){"));
    // The result is inserted unquoted, so it has to be an expression the page can evaluate, here
    // the name of a message.
    Script.Add(QStringLiteral("  var Mess=") + GetNomMessageCST(27) + u';');
    // A refusal leaves before any field is changed, so the form stays as it was.
    Script.Add(QStringLiteral("  if (!confirm(Mess)) return;"));
    Script.Add(QStringLiteral("  if (LaForm.NEWINDIV) LaForm.NEWINDIV.value=\"Del\"+i;"));
    LignesFinIndiv(Script, "i", NoSubmit);
    Script.Add(QStringLiteral("}"));
}

// The first call sets MailSend and returns true; later calls on the same page return false, which
// stops a second sending. MailSend must be declared by the page beforehand, since reading an
// undeclared name raises an error.
void GenJvsTestSendMail(TStringList& Script)
{
    AjouteLignesScript(Script, R"JS(
function TestSendMail(Obj){
  if (Obj) Obj.disabled=true;
  if (MailSend) return false;
  MailSend=true;
  return true;
})JS");
}

// A name such as "zone?2" is looked up as "zone" in frame 2 of the parent. showHideLayers reads
// its arguments in threes, name, an ignored value, then state: six arguments handle two zones, and
// an incomplete last group is dropped. A zone with a style is also moved to the left edge at the
// current scroll height, even when it is being hidden.
void GenJvsShowHideLayers(TStringList& Script)
{
    // Browsers without document.all and layers find a zone by its id only:
    // the last look-up keeps the zones of today's pages reachable.
    AjouteLignesScript(Script, R"JS(
function findObj(n, d){
  var p,i,x;
  if (!d) d=document;
  if ((p=n.indexOf("?"))>0 && parent.frames.length){
    d=parent.frames[n.substring(p+1)].document;
    n=n.substring(0,p);
  }
  if (!(x=d[n]) && d.all) x=d.all[n];
  for (i=0;!x && d.forms && i<d.forms.length;i++) x=d.forms[i][n];
  for (i=0;!x && d.layers && i<d.layers.length;i++) x=findObj(n,d.layers[i].document);
  if (!x && d.getElementById) x=d.getElementById(n);
  return x;
}
function showHideLayers(){
  var i,v,obj,args=showHideLayers.arguments;
  for (i=0;i<(args.length-2);i+=3){
    obj=findObj(args[i]);
    if (obj==null) continue;
    v=args[i+2];
    v=(v=="show")?"visible":(v=="hide")?"hidden":v;
    if (obj.style){
      obj.style.top=document.body.scrollTop+"px";
      obj.style.left="0px";
      obj.style.visibility=v;
    }else
      obj.visibility=v;
  }
})JS");
}

// Request errors are silenced only during the load, so a failure shows in Status instead of being
// raised; the setting is then turned back on. The control is connected before the character is
// loaded, and the character is fetched before it is moved. Resetting stops it first and unloads it
// only when no other client uses it.
void GenJvsCompagnon(TStringList& Script)
{
    AjouteLignesScript(Script, R"JS(
var Compagnon=null;
function LoadLocalAgent(CharID, CharACS, LaForm){
  var Agent=LaForm.AgentControl;
  Agent.RaiseRequestErrors=false;
  var Requete=Agent.Characters.Load(CharID,CharACS);
  Agent.RaiseRequestErrors=true;
  return (Requete.Status!=1);
}
function InitCompagnon(CharID, CharACS, LaForm){
  var Agent=LaForm.AgentControl;
  Agent.Connected=true;
  LoadLocalAgent(CharID,CharACS,LaForm);
  Compagnon=Agent.Characters.Character(CharID);
  Compagnon.MoveTo(window.screenLeft+document.body.scrollWidth-Compagnon.Width,window.screenTop);
}
function ResetCompagnon(CharID, LaForm){
  var Agent=LaForm.AgentControl;
  var Personnage=Agent.Characters.Character(CharID);
  Personnage.StopAll();
  if (!Personnage.HasOtherClients) Agent.Characters.Unload(CharID);
})JS");
}

// The registered names are plain strings, not tied to the functions by the compiler: renaming a
// function does not change its key. The lambdas take sansEnvoi by copy because it is a local that
// ends with this call. When Entiers is empty, value(0) gives 0, so the form is posted.
void EnregistreEmetteursControles()
{
    // Entiers: 1 for the variants that leave the posting to the caller.
    auto sansEnvoi = [](const TContexteEmetteur& c) { return c.Entiers.value(0) == 1; };
    EnregistreEmetteurPage(QStringLiteral("GenJvsFenetrePopup"),
                           [](TContexteEmetteur& c) { GenJvsFenetrePopup(c.Lignes); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsClearElements"),
                           [](TContexteEmetteur& c) { GenJvsClearElements(c.Lignes); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsAddIndiv"),
                           [sansEnvoi](TContexteEmetteur& c) { GenJvsAddIndiv(c.Lignes, sansEnvoi(c)); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsEditIndiv"),
                           [sansEnvoi](TContexteEmetteur& c) { GenJvsEditIndiv(c.Lignes, sansEnvoi(c)); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsDelIndiv"),
                           [sansEnvoi](TContexteEmetteur& c) { GenJvsDelIndiv(c.Lignes, sansEnvoi(c)); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsTestSendMail"),
                           [](TContexteEmetteur& c) { GenJvsTestSendMail(c.Lignes); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsShowHideLayers"),
                           [](TContexteEmetteur& c) { GenJvsShowHideLayers(c.Lignes); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsCompagnon"),
                           [](TContexteEmetteur& c) { GenJvsCompagnon(c.Lignes); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsObjTableau"),
                           [](TContexteEmetteur& c) { GenJvsObjTableau(c.Lignes); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsVerifUnTableau"),
                           [](TContexteEmetteur& c) { GenJvsVerifUnTableau(c.Lignes); });
    // This generator and GenJvsVerifCtrlGen also need the document, passed by address;
    // GenJvsPopupUpldImage takes the context's Pages instead.
    EnregistreEmetteurPage(QStringLiteral("GenJvsVerifTableaux"),
                           [](TContexteEmetteur& c) { GenJvsVerifTableaux(c.Lignes, &c.Document); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsObjCtrlRep"),
                           [](TContexteEmetteur& c) { GenJvsObjCtrlRep(c.Lignes); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsEvaluation"),
                           [](TContexteEmetteur& c) { GenJvsEvaluation(c.Lignes); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsObjCtrlGen"),
                           [](TContexteEmetteur& c) { GenJvsObjCtrlGen(c.Lignes); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsVerifCtrlGen"),
                           [](TContexteEmetteur& c) { GenJvsVerifCtrlGen(c.Lignes, &c.Document); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsPopupUpldImage"),
                           [](TContexteEmetteur& c) { GenJvsPopupUpldImage(c.Lignes, c.Pages); });
}
