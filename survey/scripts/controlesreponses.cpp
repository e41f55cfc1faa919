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

#include <QStringList>

namespace {

// The shape the three page dispatchers share: one block per run of
// elements of one page, its calls joined into one conjunction.
class TDispatcheurPages
{
public:
    TDispatcheurPages(TStringList& Script, const QString& Entete) : FScript(Script)
    {
        FScript.Add(Entete);
        FScript.Add(QStringLiteral("  var result=true"));
    }
    void Ajoute(int Page, const QString& Appel)
    {
        if (Page != FPage || FAppels.isEmpty()) {
            if (Page != FPage)
                Ferme();
            FPage = Page;
        }
        FAppels.append(Appel);
    }
    void Termine()
    {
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
        if (liste->ListObjetDV().Count() == 0)
            continue;
        const TObjetDV* premier = Document.GetObjetDV(liste->ListObjetDV().GetEntier(0));
        dispatcheur.Ajoute(premier ? premier->NoPage() : 0,
                           Format(QStringLiteral("verif_LstCtrlRep(LstCtrlRep%d)"), {i + 1}));
    }
    dispatcheur.Termine();
}

void GenJvsObjTableau(TStringList& Script)
{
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
    if (!Document)
        return;
    TDispatcheurPages dispatcheur(Script, QStringLiteral("function verif_tableaux(LaPage){"));
    for (int i = 0; i < Document->Count(); ++i) {
        TObjetDV* element = Document->GetObjetDV(i);
        auto* tableau = dynamic_cast<ITableauXML*>(element);
        if (!tableau || tableau->ControlesRepXML().Count() == 0)
            continue;
        const QString message = tableau->ControlesRepXML().MessagesControles;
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
    for (int i = 0; Document && i < Document->Count() - 1; ++i) {
        TObjetDV* element = Document->GetObjetDV(i);
        if (!element || element->Controles().Count() == 0 || element->Controles().UseFormule())
            continue;
        const int n = element->NoVulQuestion();
        const auto* quali = dynamic_cast<const IQuestionQuali*>(element);
        for (int j = 0; j < element->Controles().Count(); ++j) {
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

// Only what a page without sliders, cursors, planners, drag ordering or the
// edit grid needs: the hint box follows the mouse.
void GenJvsSourisEtBulles(TStringList& Script, TLDVNode& /*Document*/, TLDVPageHTML& /*Pages*/)
{
    Script.Add(QStringLiteral("function get_mouse_marl(e){"));
    Script.Add(QStringLiteral(" var ev=e||window.event;"));
    Script.Add(QStringLiteral(" if (!ev) return;"));
    Script.Add(QStringLiteral(" var p=mouseCoords(ev);"));
    Script.Add(QStringLiteral(" var Hint=document.getElementById(\"IdPopupHint\");"));
    Script.Add(QStringLiteral(" if (!Hint) return;"));
    Script.Add(QStringLiteral(" Hint.style.left=p.x+\"px\";"));
    Script.Add(QStringLiteral(" Hint.style.top=(p.y+20)+\"px\";"));
    Script.Add(QStringLiteral("}"));
    Script.Add(QStringLiteral("function init_calque(){"));
    Script.Add(QStringLiteral(" document.onmousemove=get_mouse_marl;"));
    Script.Add(QStringLiteral("}"));
}
