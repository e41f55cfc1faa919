/*
 * Writes the page script that checks answers before a page is left or sent, and the mouse and help
 * bubble script. For the checks, fixed script functions do the work on arrays of control objects,
 * while generated dispatchers, built from the document, call them for the page number they are
 * given. A check that fails returns false after alerting, and the dispatcher hands that result on.
 * The mouse part is put together from page and option flags, which must agree between the
 * variables, the handlers and the function that attaches them.
 */
#include "survey/scripts/controlesreponses.h"

#include "base/format.h"
#include "base/tlistint.h"
#include "base/webtext.h"
#include "platform/tstringlist.h"
#include "survey/document/ielementsxml.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/iquestionquali.h"
#include "survey/model/tcontrolpartypeitem.h"
#include "survey/model/tlcontrolereptableau.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tlstcontrolpartype.h"
#include "survey/model/tlstcontrolrep.h"
#include "survey/model/tobjetdv.h"
#include "survey/scripts/scriptscommuns.h"
#include "survey/scripts/scriptsinteractifs.h"

#include <QStringList>

namespace {

// The shape the three page dispatchers share: one block per run of
// elements of one page, its calls joined into one conjunction.
class TDispatcheurPages
{
public:
    // Opens the script function at once and keeps a reference to Script, so nothing else may be
    // added to Script before Termine has closed the function.
    TDispatcheurPages(TStringList& Script, const QString& Entete) : FScript(Script)
    {
        FScript.Add(Entete);
        FScript.Add(QStringLiteral("  var result=true"));
    }
    // Calls have to arrive grouped by page: a page that comes back after another one opens a
    // second block, whose assignment replaces the result of the first.
    void Ajoute(int Page, const QString& Appel)
    {
        // The first call finds no pending calls and just sets the page; later a change of page
        // writes out the finished block before the new one starts.
        if (Page != FPage || FAppels.isEmpty()) {
            if (Page != FPage)
                Ferme();
            FPage = Page;
        }
        FAppels.append(Appel);
    }
    void Termine()
    {
        // The last page has no successor to trigger its block, so it is written here.
        Ferme();
        FScript.Add(QStringLiteral("  return result"));
        FScript.Add(QStringLiteral("}"));
    }

private:
    void Ferme()
    {
        if (FAppels.isEmpty())
            return;
        FScript.Add(Format(QStringLiteral("  if (LaPage==%d) {"), {FPage}));
        // Two calls A and B become "result = (A) && (B)". The script's && stops at the first
        // false, so the user gets the alert of one failed check, not of several.
        FScript.Add(QStringLiteral("    result = (") + FAppels.join(QStringLiteral(") && (")) + u')');
        FScript.Add(QStringLiteral("    }"));
        FAppels.clear();
    }

    TStringList& FScript;
    int FPage = -1;
    QStringList FAppels;
};

} // namespace

void GenJvsVerifCtrlRep(TLDVNode& Document, TStringList& Script)
{
    TDispatcheurPages dispatcheur(Script, QStringLiteral("function verif_CtrlRep(LaPage){"));
    const TLstControlRep& listes = Document.LstControl();
    for (int i = 0; i < listes.Count(); ++i) {
        const TControleRepItem* liste = listes.Items(i);
        // An empty list has no first element to take a page from. It is skipped but keeps its
        // place in the numbering: if the second of three is empty, the calls name LstCtrlRep1 and
        // LstCtrlRep3.
        if (liste->ListObjetDV().Count() == 0)
            continue;
        const TObjetDV* premier = Document.GetObjetDV(liste->ListObjetDV().GetEntier(0));
        // The whole list is checked on the page of its first element; page 0 stands in when the
        // document gives no element for that index.
        dispatcheur.Ajoute(premier ? premier->NoPage() : 0,
                           Format(QStringLiteral("verif_LstCtrlRep(LstCtrlRep%d)"), {i + 1}));
    }
    dispatcheur.Termine();
}

void GenJvsObjTableau(TStringList& Script)
{
    // Arguments from the sixth on are the answer fields of the row, in any number. Without them
    // Reponses stays 0, which the row check reads as an empty list.
    AjouteLignesScript(Script, R"JS(
function ObjTableau(nbMini,nbMaxi,Score,NumRep,StrRep){
  this.Cmpt=0;
  this.nbMini=nbMini;
  this.nbMaxi=nbMaxi;
  this.Score=Score;
  this.NumRep=NumRep;
  this.StrRep=StrRep;
  this.Reponses=0;
  if (arguments.length>5){
    this.Reponses=[];
    for (var i=5;i<arguments.length;i++) this.Reponses.push(arguments[i]);
  }
})JS");
}

void GenJvsVerifUnTableau(TStringList& Script)
{
    // Counts the chosen answers of each row and refuses the first row whose count lies outside
    // nbMini to nbMaxi; rows with a negative minimum or a maximum below 1 are passed over. A field
    // without a type but with a length is a group of buttons, of which only the one at NumRep is
    // looked at. A select also has a length, but its type keeps it out of that case, and it counts
    // when its selectedIndex equals NumRep. A hidden field counts when it holds the row's 1-based
    // number, so "3" for the row at index 2.
    AjouteLignesScript(Script, R"JS(
function verif_un_tableau(Tableau,aMessage){
  for (var i=0;i<Tableau.length;i++){
    var Ligne=Tableau[i];
    if (!(Ligne.nbMini>-1 && Ligne.nbMaxi>0)) continue;
    var Reponses=Ligne.Reponses?Ligne.Reponses:[];
    var Nb=0;
    for (var j=0;j<Reponses.length;j++){
      var Champ=Reponses[j];
      if (!Champ) continue;
      var Item=(Champ.type===undefined && Champ.length!==undefined)?Champ[Ligne.NumRep]:null;
      var Genre=Champ.type?Champ.type:(Item?Item.type:"");
      if (Champ.checked || (Genre=="hidden" && Champ.value==String(i+1)) || (Item && Item.checked) ||
          ((Genre=="select-one" || Genre=="select-multiple") && Champ.selectedIndex==Ligne.NumRep))
        Nb++;
    }
    if (Nb<Ligne.nbMini || Nb>Ligne.nbMaxi){
      var Mess=aMessage;
      if (!Mess){
        if (Nb<Ligne.nbMini)
          Mess=CST_Mess_020+" "+Ligne.NumRep+" "+CST_Mess_021+" "+Ligne.nbMini+" "+CST_Mess_022;
        else
          Mess=CST_Mess_020+" "+Ligne.NumRep+" "+CST_Mess_023+" "+Ligne.nbMaxi+" "+CST_Mess_022;
      }
      alert(Mess);
      var Premier=Reponses.length>0?Reponses[0]:null;
      if (Premier && Premier.type===undefined && Premier.length!==undefined) Premier=Premier[Ligne.NumRep];
      if (Premier && !Premier.disabled && Premier.focus) Premier.focus();
      return false;
    }
  }
  return true;
})JS");
}

void GenJvsVerifTableaux(TStringList& Script, TLDVNode* Document)
{
    // Without a document no function is written at all, so the page script must not call
    // verif_tableaux in that case.
    if (!Document)
        return;
    TDispatcheurPages dispatcheur(Script, QStringLiteral("function verif_tableaux(LaPage){"));
    for (int i = 0; i < Document->Count(); ++i) {
        TObjetDV* element = Document->GetObjetDV(i);
        // The cast gives null for a null element as well as for one that is not a table, so one
        // test covers both.
        auto* tableau = dynamic_cast<ITableauXML*>(element);
        if (!tableau || tableau->ControlesRepXML().Count() == 0)
            continue;
        const QString message = tableau->ControlesRepXML().MessagesControles;
        // The array name carries the element's absolute index, so the code that declares the
        // arrays must number them the same way. With no message the second argument is left out
        // and verif_un_tableau builds its own text; a given message is escaped because it stands
        // between double quotes.
        dispatcheur.Ajoute(element->NoPage(),
                           message.isEmpty()
                               ? Format(QStringLiteral("verif_un_tableau(Tab%d)"), {element->AbsoluteIndex()})
                               : Format(QStringLiteral("verif_un_tableau(Tab%d,\"%s\")"),
                                        {element->AbsoluteIndex(), EchappeChaineJvs(message, true)}));
    }
    dispatcheur.Termine();
}

void GenJvsObjCtrlRep(TStringList& Script)
{
    // Refuses a list in which the same value occurs twice, compared without case: "Rouge" and then
    // "rouge" raise the alert. Empty values are not recorded, so several unanswered fields do not
    // clash. For a select with its own Reponses the first option stands for no answer, hence the
    // shift by one: selectedIndex 3 reads Reponses[2]. A lone radio button has no length and is
    // tested directly, while a group is searched for its checked button.
    AjouteLignesScript(Script, R"JS(
function ObjCtrlRep(Texte, Obj){
  this.Texte=Texte;
  this.Objet=Obj;
  this.Reponses=0;
  if (arguments.length>2){
    this.Reponses=[];
    for (var i=2;i<arguments.length;i++) this.Reponses.push(arguments[i]);
  }
}
function SearchInArrayStr(ArrayStr,Value){
  for (var i=0;i<ArrayStr.length;i++)
    if (String(ArrayStr[i]).toLowerCase()==String(Value).toLowerCase()) return i;
  return -1;
}
function verif_LstCtrlRep(LstCtrlRep){
  var Valeurs=[];
  for (var i=0;i<LstCtrlRep.length;i++){
    var Ctrl=LstCtrlRep[i];
    var Valeur="";
    var Obj=Ctrl.Objet;
    if (!Obj)
      Valeur=Ctrl.Texte;
    else{
      var Genre=getTypeObjet(Obj);
      if (Genre=="checkbox")
        Valeur=Ctrl.Reponses?Ctrl.Reponses[0]:"";
      else if (Genre=="radio"){
        if (Obj.length===undefined){
          if (Obj.checked && Ctrl.Reponses) Valeur=Ctrl.Reponses[0];
        }else
          for (var j=0;j<Obj.length;j++)
            if (Obj[j].checked){ Valeur=Ctrl.Reponses?Ctrl.Reponses[j]:Obj[j].value; break; }
      }else if (Ctrl.Reponses){
        if (Obj.selectedIndex>0) Valeur=Ctrl.Reponses[Obj.selectedIndex-1];
      }else
        Valeur=Obj.value;
    }
    if (Valeur===undefined || Valeur===null) Valeur="";
    if (Valeur!=""){
      if (SearchInArrayStr(Valeurs,Valeur)>-1){
        alert(CST_Mess_029);
        return false;
      }
      Valeurs.push(Valeur);
    }
  }
  return true;
})JS");
}

void GenJvsEvaluation(TStringList& Script)
{
    // An operator without "indexOf" is run as script text between the two values, so it must be a
    // script operator such as ">="; one that raises an error counts as false. The "indexOf"
    // operators compare as strings, with null and undefined taken as empty: plain means contains,
    // "start" means begins with, "last" means ends with, and both together give false. In
    // Verif_ObjCtrlGen a control fires when the tested field and its source field both meet their
    // conditions. It then sets the tested field, focuses it and makes the result false. For a
    // radio group ValeurAffecter is 1-based, so 2 checks the button at index 1.
    AjouteLignesScript(Script, R"JS(
function Evaluation(ValG,Operateur,ValD){
  if (Operateur.indexOf("indexOf")<0){
    try{ return eval("ValG "+Operateur+" ValD"); }catch(e){ return false; }
  }
  var G=(ValG===null || ValG===undefined)?"":String(ValG);
  var D=(ValD===null || ValD===undefined)?"":String(ValD);
  var Debut=Operateur.indexOf("start")>=0;
  var Fin=Operateur.indexOf("last")>=0;
  if (G.indexOf(D)<0) return false;
  if (Debut && Fin) return false;
  if (Debut) return G.substring(0,D.length)==D;
  if (Fin) return G.length>=D.length && G.substring(G.length-D.length)==D;
  return true;
}
function Verif_ObjCtrlGen(ObjATester,TableauObj){
  var result=true;
  for (var i=0;i<TableauObj.length;i++){
    var Ctrl=TableauObj[i];
    if (result){
      var ValSrce=getValeurObjet(Ctrl.Objet);
      var ValDest=getValeurObjet(ObjATester);
      if (Evaluation(ValDest,Ctrl.OpDest,Ctrl.ValDest) && Evaluation(ValSrce,Ctrl.OpSrce,Ctrl.ValSrce)){
        var Genre=getTypeObjet(ObjATester);
        if (Genre=="checkbox"){
          if (Ctrl.ValeurAffecter!=null) ObjATester.checked=Ctrl.ValeurAffecter;
          FocusObj(ObjATester);
        }else if (Genre=="radio"){
          if (Ctrl.ValeurAffecter!=null){
            var Bouton=(ObjATester.length===undefined)?ObjATester:ObjATester[Ctrl.ValeurAffecter-1];
            if (Bouton){ Bouton.checked=true; FocusObj(Bouton); }
          }
        }else if (Genre=="text" || Genre=="textarea"){
          ObjATester.value=Ctrl.ValeurAffecter;
          FocusObj(ObjATester);
        }else{
          ObjATester.selectedIndex=Ctrl.ValeurAffecter;
          FocusObj(ObjATester);
        }
        result=false;
      }
    }
    if (!result && Ctrl.Message){
      alert(Ctrl.Message);
      break;
    }
  }
  return result;
})JS");
}

void GenJvsObjCtrlGen(TStringList& Script)
{
    // Arguments are matched by position: the two compared values come first and their two
    // operators last, each pair with the source before the tested field. Code that writes these
    // objects must keep this order.
    AjouteLignesScript(Script, R"JS(
function ObjCtrlGen(ValSrce,ValDest,Obj,Message,ValeurAffecter,OpSrce,OpDest){
  this.ValSrce=ValSrce;
  this.ValDest=ValDest;
  this.Objet=Obj;
  this.Message=Message;
  this.ValeurAffecter=ValeurAffecter;
  this.OpSrce=OpSrce;
  this.OpDest=OpDest;
})JS");
}

void GenJvsVerifCtrlGen(TStringList& Script, TLDVNode* Document)
{
    TDispatcheurPages dispatcheur(Script, QStringLiteral("function verif_CtrlGen(LaPage,LaForm){"));
    // A null document still yields the function, which then returns true for every page. The loop
    // stops before the last element of the document.
    for (int i = 0; Document && i < Document->Count() - 1; ++i) {
        TObjetDV* element = Document->GetObjetDV(i);
        // Elements whose controls use a formula get no call here.
        if (!element || element->Controles().Count() == 0 || element->Controles().UseFormule())
            continue;
        const int n = element->NoVulQuestion();
        const auto* quali = dynamic_cast<const IQuestionQuali*>(element);
        for (int j = 0; j < element->Controles().Count(); ++j) {
            // The field name depends on the kind of question. For question 4 it is Q4 when the
            // question is not qualitative, Q4R1 when one answer is allowed, and otherwise the
            // field of the answer the control tests: a ValDest of 2 gives Q4R3, as answers are
            // numbered from 1 in field names.
            QString champ;
            if (!quali)
                champ = Format(QStringLiteral("Q%d"), {n});
            else if (quali->RepQuali() == TTypeRepQuali::tqUneSeule)
                champ = Format(QStringLiteral("Q%dR1"), {n});
            else
                champ = Format(QStringLiteral("Q%dR%d"),
                               {n, element->Controles().Items(j)->ValDest.AsInteger() + 1});
            dispatcheur.Ajoute(element->NoPage(),
                               Format(QStringLiteral("Verif_ObjCtrlGen(LaForm.%s,ObjCtrlGen%d)"),
                                      {champ, element->AbsoluteIndex()}));
        }
    }
    dispatcheur.Termine();
}

// The mouse handlers are shared by every dragged thing of the page (planner,
// drag ordering, sliders, image cursors, the edit grid): each handler asks
// only the groups the page set carries, so the script never names a
// function nobody wrote.
void GenJvsSourisEtBulles(TStringList& Script, TLDVNode& Document, TLDVPageHTML& Pages)
{
    TOptionDoc& options = Document.OptionDoc();
    const bool planning = Pages.UseRangeDatePlanner();
    const bool ordonnee = Pages.UseOrdonneHTML();
    const bool rank = Pages.UseBarreDefilement();
    const bool curseurs = Pages.UseCurseurs();
    const bool edition = options.ModDravenhol == TTypeModUtilisation::tmuApercuEdition;
    const bool objets = options.UseDvsObjectsJs();
    // With the objects script in use, the calls to the rank functions and the ObjRank array are
    // left out here.
    const bool rankScript = rank && !objets;
    // The planner needs the press handler but no release handler, so it counts for glisse and not
    // for hautBas.
    const bool glisse = planning || ordonnee || rank || curseurs || edition;
    const bool hautBas = ordonnee || rank || curseurs || edition;
    const bool modele = !FichierModeleBulle(Document).isEmpty();
    // Keeping the bubble in place needs both a template and the option. The bubble then no longer
    // follows the mouse; its position is set when it is shown.
    const bool garde = modele && options.IsGarderOuvertBulleAideInformation;
    const TContenuBulle contenu = ContenuBulleAide(Document);
    auto L = [&Script](const QString& ligne) { Script.Add(ligne); };

    // The move handler stores the position, PopupHint uses it, and DernierAffichage remembers
    // which object the bubble was last shown for.
    if (garde) {
        L(QStringLiteral("var CoordHintX = 0;"));
        L(QStringLiteral("var CoordHintY = 0;"));
        L(QStringLiteral("var DernierAffichage = \"\";"));
    }
    if (glisse) {
        L(QStringLiteral("var mouse_x, mouse_y, ObjDrag ;"));
        if (!objets)
            L(QStringLiteral("var ObjRank=[];"));
        L(QStringLiteral("var IsNetscape = (IsNetscapeLike);"));
        L(QStringLiteral("function get_mouse_down(e){"));
        L(QStringLiteral("  var ev=e||window.event;"));
        L(QStringLiteral("  if (!ev) return true;"));
        L(QStringLiteral("  var target=ev.target||ev.srcElement;"));
        if (planning)
            L(QStringLiteral("  if (mouseDownPlanning(ev,target)) return false;"));
        if (ordonnee)
            L(QStringLiteral("  if (mouseDownOrdonnee(ev,target)) return false;"));
        // Finds what was pressed, preferring the form field of the same name in Netscape-like
        // browsers. IncX and IncY keep the distance between pointer and object, so a drag need not
        // jump to the object's corner: a pointer at 130 on an object at 100 gives 30.
        if (rank || curseurs) {
            L(QStringLiteral("  var Fo=document.MRLFLD;"));
            L(QStringLiteral(
                "  ObjDrag=(IsNetscape && target.name && Fo && Fo[target.name])?Fo[target.name]:target;"));
            L(QStringLiteral("  var PosDown=mouseCoords(ev);"));
            L(QStringLiteral("  var CoordDown=getInfoCoordObj(ObjDrag);"));
            L(QStringLiteral("  ObjDrag.IncX=PosDown.x-CoordDown.x;"));
            L(QStringLiteral("  ObjDrag.IncY=PosDown.y-CoordDown.y;"));
            if (rankScript)
                L(QStringLiteral("  if (RechercheElementRank(ObjDrag)) return false;"));
            if (curseurs)
                L(QStringLiteral("  if (RechercheElementName(ObjDrag)) return false;"));
            // Nobody claimed the press, so the object is dropped; otherwise the next mouse move
            // would drag it.
            L(QStringLiteral("  ObjDrag=null;"));
        }
        if (edition) {
            L(QStringLiteral("  if (mouseDownPoignee(ev,target)) return false;"));
            L(QStringLiteral("  if (mouseDownSection(ev,target)) return false;"));
        }
        // Returning true leaves the browser's own action in place, whereas a group that claims the
        // press returns false and ends the handler.
        L(QStringLiteral("  return true;"));
        L(QStringLiteral("}"));
    }
    if (hautBas) {
        L(QStringLiteral("function get_mouse_up(e){"));
        L(QStringLiteral("  var ev=e||window.event;"));
        L(QStringLiteral("  if (!ev) return true;"));
        L(QStringLiteral("  var target=ev.target||ev.srcElement;"));
        L(QStringLiteral("  var p=mouseCoords(ev);"));
        // Each group that claims the release clears ObjDrag before it returns, because the
        // clearing at the end of the handler is not reached then.
        if (ordonnee)
            L(QStringLiteral("  if (mouseUpOrdonnee(ev,target)){ ObjDrag=null; return false; }"));
        if (rankScript) {
            L(QStringLiteral("  if (mouseUpRank(ev,target)){ ObjDrag=null; return false; }"));
            L(QStringLiteral("  if (mouseUpAutoRank(ev,target)){ ObjDrag=null; return false; }"));
        }
        if (curseurs)
            L(QStringLiteral(
                "  if (ObjDrag && !CalculCurseur(p.x,p.y,ObjDrag)){ ObjDrag=null; return false; }"));
        if (edition) {
            L(QStringLiteral("  if (mouseUpPoignee(ev,target)){ ObjDrag=null; return false; }"));
            L(QStringLiteral("  if (mouseUpSection(ev,target)){ ObjDrag=null; return false; }"));
        }
        L(QStringLiteral("  ObjDrag=null;"));
        L(QStringLiteral("  return true;"));
        L(QStringLiteral("}"));
    }

    L(QStringLiteral("function get_mouse_marl(e){"));
    L(QStringLiteral("  var ev=e||window.event;"));
    L(QStringLiteral("  if (!ev) return true;"));
    L(QStringLiteral("  var target=ev.target||ev.srcElement;"));
    L(QStringLiteral("  var p=mouseCoords(ev);"));
    // Written under the same flag that declares the two variables.
    if (glisse) {
        L(QStringLiteral("  mouse_x=p.x;"));
        L(QStringLiteral("  mouse_y=p.y;"));
    }
    // A drag that claims the move returns before the bubble code, so the bubble stays where it is
    // during the drag.
    if (ordonnee)
        L(QStringLiteral("  if (mouseMoveOrdonnee(ev,target)) return false;"));
    if (rankScript)
        L(QStringLiteral("  if (mouseMoveRank(ev,target)) return false;"));
    if (curseurs)
        L(QStringLiteral("  if (ObjDrag && !CalculCurseur(p.x,p.y,ObjDrag)) return false;"));
    L(QStringLiteral("  var Hint=document.getElementById(\"IdPopupHint\");"));
    L(QStringLiteral("  if (Hint){"));
    // Fixed placement: Haut is how far the page is scrolled, read from the body or, if that gives
    // 0, from the document element. Scrolled by 300, the top corners use 300px and the bottom
    // corners -300px, so that the bubble goes down with the window. Setting the opposite side to
    // "auto" drops an earlier value that would compete.
    if (options.UseCoordBulleAideInformation) {
        L(QStringLiteral("    var Haut=document.body?(document.body.scrollTop||(document.documentElement?"
                         "document.documentElement.scrollTop:0)):0;"));
        switch (options.CoordBulleAideInformation) {
        case TTypeCoordScreen::tsHautGauche:
            L(QStringLiteral("    Hint.style.left=\"0px\"; Hint.style.top=Haut+\"px\";"));
            break;
        case TTypeCoordScreen::tsBasDroit:
            L(QStringLiteral("    Hint.style.right=\"0px\"; Hint.style.left=\"auto\";"));
            L(QStringLiteral("    Hint.style.bottom=(-Haut)+\"px\"; Hint.style.top=\"auto\";"));
            break;
        case TTypeCoordScreen::tsBasGauche:
            L(QStringLiteral("    Hint.style.left=\"0px\";"));
            L(QStringLiteral("    Hint.style.bottom=(-Haut)+\"px\"; Hint.style.top=\"auto\";"));
            break;
        // The configured pixels are used as they are, without the scroll offset.
        case TTypeCoordScreen::tsSpecific:
            L(QStringLiteral("    Hint.style.left=\"%1px\"; Hint.style.top=\"%2px\";")
                  .arg(options.CoordBulleAideInformation_X)
                  .arg(options.CoordBulleAideInformation_Y));
            break;
        // Any other setting places the bubble at the top right.
        default:
            L(QStringLiteral(
                "    Hint.style.right=\"0px\"; Hint.style.left=\"auto\"; Hint.style.top=Haut+\"px\";"));
            break;
        }
    } else if (garde) {
        // Only stores the position, 20 pixels below the pointer: a pointer at y 200 gives 220.
        L(QStringLiteral("    CoordHintX=p.x;"));
        L(QStringLiteral("    CoordHintY=p.y+20;"));
    } else {
        L(QStringLiteral("    Hint.style.left=p.x+\"px\";"));
        L(QStringLiteral("    Hint.style.top=(p.y+20)+\"px\";"));
    }
    L(QStringLiteral("  }"));
    // The edit grid comes after the bubble code and its results are ignored, so the bubble keeps
    // moving while a handle or section is dragged.
    if (edition) {
        L(QStringLiteral("  mouseMovePoignee(ev,target);"));
        L(QStringLiteral("  mouseMoveSection(ev,target);"));
    }
    L(QStringLiteral("  return true;"));
    L(QStringLiteral("}"));

    // The handlers above do nothing until the page calls this function. With the planner as the
    // only dragged group, just the press handler is attached.
    L(QStringLiteral("function init_calque(){"));
    if (glisse) {
        L(QStringLiteral("  document.onmousedown=get_mouse_down;"));
        if (hautBas) {
            L(QStringLiteral("  document.onmousemove=get_mouse_marl;"));
            L(QStringLiteral("  document.onmouseup=get_mouse_up;"));
        }
    } else
        L(QStringLiteral("  document.onmousemove=get_mouse_marl;"));
    // In the edit view, text selection is blocked so that dragging does not mark text, and key
    // presses go to the grid.
    if (edition) {
        L(QStringLiteral("  document.onselectstart=function(){return false;};"));
        L(QStringLiteral("  document.onkeydown=KeyDownGrille;"));
    }
    L(QStringLiteral("}"));

    L(QStringLiteral("function PopupHint(msg,strObj,strLien,Sep){"));
    L(QStringLiteral("  var Hint=document.getElementById(\"IdPopupHint\");"));
    L(QStringLiteral("  if (!Hint) return;"));
    L(QStringLiteral("  var Liens=\"\";"));
    // Each link is a pair of text and address; an entry with fewer than two parts is skipped. The
    // separator is added only once Liens holds something, so it never leads the list.
    L(QStringLiteral("  if (strLien) for (var i=0;i<strLien.length;i++){"));
    L(QStringLiteral("    if (!strLien[i] || strLien[i].length<2) continue;"));
    L(QStringLiteral("    if (Liens!=\"\") Liens+=\"&nbsp;\"+Sep+\"&nbsp;\";"));
    L(QStringLiteral(
        "    Liens+=\"<a href=\\\"\"+strLien[i][1]+\"\\\" target=\\\"_blank\\\">\"+strLien[i][0]+\"</a>\";"));
    L(QStringLiteral("  }"));
    if (contenu.AvecModele) {
        // Function replacements: "$" in a message or a link is no pattern.
        L(QStringLiteral("  var Contenu=") + ChaineJvs(contenu.Modele) + QLatin1Char(';'));
        // A string pattern replaces its first occurrence only, so the template has one place for
        // the message and one for the links.
        L(QStringLiteral("  Contenu=Contenu.replace(\"[]\",function(){return msg;});"));
        L(QStringLiteral("  Contenu=Contenu.replace(\"[HINTLINK]\",function(){return Liens;});"));
    } else {
        // Without a template the message stands between the two fixed parts, and the line break
        // appears only when there are links.
        L(QStringLiteral("  var Contenu=") + ChaineJvs(contenu.Avant) +
          QStringLiteral("+msg+(Liens!=\"\"?\"<br>\"+Liens:\"\")+") + ChaineJvs(contenu.Apres) +
          QLatin1Char(';'));
    }
    // The content is set as HTML, so markup in the message or in a link text takes effect.
    L(QStringLiteral("  Hint.innerHTML=Contenu;"));
    L(QStringLiteral("  Hint.style.visibility=\"visible\";"));
    if (garde) {
        // Showing the bubble again for the same object leaves it where it is; another object, or
        // none given, moves it to the stored position.
        L(QStringLiteral("  if (!strObj || strObj!=DernierAffichage){"));
        L(QStringLiteral("    Hint.style.left=CoordHintX+\"px\";"));
        L(QStringLiteral("    Hint.style.top=CoordHintY+\"px\";"));
        L(QStringLiteral("  }"));
        L(QStringLiteral("  DernierAffichage=strObj?strObj:\"\";"));
    }
    L(QStringLiteral("}"));
    L(QStringLiteral("function ClosePopupHint(){"));
    L(QStringLiteral("  var Hint=document.getElementById(\"IdPopupHint\");"));
    L(QStringLiteral("  if (!Hint) return;"));
    L(QStringLiteral("  Hint.innerHTML=\"\";"));
    L(QStringLiteral("  Hint.style.visibility=\"hidden\";"));
    // Forgetting the object makes the next display take a fresh position, even for the same
    // object.
    if (garde)
        L(QStringLiteral("  DernierAffichage=\"\";"));
    L(QStringLiteral("}"));
}
