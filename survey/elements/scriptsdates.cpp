/*
 * Emits one fixed block of page JavaScript that opens calendars on date fields, checks the typed
 * text and reacts to it. Init_Date is the handler that ties the rest together: it stops as soon as
 * VerifDate refuses the field, otherwise it can write a shifted date into a second field, then
 * compare the date with another one. Every date text is split by getDateStr, so the field, its
 * bounds and the date compared must share one typdate order. VerifDate refuses through RefuseDate,
 * which keeps its memory on the field object itself (RefusValeur, RefusHeure).
 */
#include "survey/elements/scriptsdates.h"

#include "platform/tstringlist.h"
#include "survey/scripts/scriptscommuns.h"

// A refused date gives the field its focus back once the alert is dismissed:
// a focus from inside the field's own blur handler blurred it again with each
// alert, one alert after another.

void GenJvsCalendrier(TStringList& Lines)
{
    // With typdate 2 and NbJours 3, "01/30/2024" becomes new Date(2024,0,33), which JavaScript
    // rolls over to 2 February, written "02/02/2024". The operator in typeop describes the case
    // that raises the message: "<" alerts when the field is earlier than the date compared, and
    // IsInterdit also empties it. VerifDate accepts an empty field, hence the separate tests for
    // "" in Init_Date. Both bounds are allowed dates, and the dvsDateDeb and dvsDateFin attributes
    // replace those passed as arguments. RefusHeure is Infinity while the alert is open, so a blur
    // raised meanwhile on the same text stays silent.
    AjouteLignesScript(Lines, R"JS(
function Calendrier(Obj,separator,typdate){
 Obj.focus();
 var Cal=new calendar1(Obj,separator,typdate);
 Cal.year_scroll=true;
 Cal.time_comp=false;
 Cal.popup();
}
function Calendrierembeded(Obj,separator,typdate,IdCal,IdZone,IsInit){
 if (Obj.disabled) return;
 if (!IdZone) Obj.focus();
 A_TCALDEF.TypeDate=typdate;
 A_TCALDEF.DateSeparator=separator;
 if (A_TCALS[IdCal]){
  if (!IsInit) A_TCALS[IdCal].f_toggle();
  return;
 }
 var Cal=new tcal({'formname':'MRLFLD','controlname':Obj.name,'id':IdCal,
  'selected':Obj.getAttribute("dvsInitDate"),'zoneid':IdZone});
 if (IsInit && IdZone) Cal.f_showZoneId(); else Cal.f_toggle();
}
function getDateStr(valeur,typdate){
 var Parties=valeur.split("/");
 var D={annee:"",mois:"",jour:"",typdate:typdate};
 if (typdate==1){ D.annee=Parties[0]; D.mois=Parties[1]; D.jour=Parties[2]; }
 else if (typdate==2){ D.mois=Parties[0]; D.jour=Parties[1]; D.annee=Parties[2]; }
 else { D.jour=Parties[0]; D.mois=Parties[1]; D.annee=Parties[2]; }
 return D;
}
function ConvertDateStr2Num(valeur,typdate){
 if (valeur===null || valeur===undefined || valeur=="") return null;
 var D=getDateStr(valeur,typdate);
 return new Date(parseInt(D.annee,10),parseInt(D.mois,10)-1,parseInt(D.jour,10)).getTime();
}
function Init_Date(objet,debjour,debmois,debannee,finjour,finmois,finannee,datedeb,datefin, typdate, init, NbJours, ObjInit, IsCtrl, ObjCtrl, typeop, message, ValeurSrce,typeComp, IsInterdit){
 if (!VerifDate(objet,debjour,debmois,debannee,finjour,finmois,finannee,datedeb,datefin, typdate)) return;
 var Fo=objet.form?objet.form:document.MRLFLD;
 if (init && Fo && Fo[ObjInit] && objet.value!=""){
  // Calendar days rather than 24-hour steps: a step over the autumn clock
  // change would land on the evening before.
  var D=getDateStr(objet.value,typdate);
  var Cible=new Date(parseInt(D.annee,10),parseInt(D.mois,10)-1,parseInt(D.jour,10)+parseInt(NbJours,10));
  var jj=(Cible.getDate()<10?"0":"")+Cible.getDate();
  var mm=(Cible.getMonth()<9?"0":"")+(Cible.getMonth()+1);
  var aaaa=""+Cible.getFullYear();
  while (aaaa.length<4) aaaa="0"+aaaa;
  // The other field checks its text in the same date order.
  if (typdate==1) Fo[ObjInit].value=aaaa+"/"+mm+"/"+jj;
  else if (typdate==2) Fo[ObjInit].value=mm+"/"+jj+"/"+aaaa;
  else Fo[ObjInit].value=jj+"/"+mm+"/"+aaaa;
 }
 if (IsCtrl){
  var Comparee="";
  if (typeComp==1){
   if (Fo && Fo[ObjCtrl]) Comparee=Fo[ObjCtrl].value;
  } else {
   Comparee=ValeurSrce;
   if (Comparee=="@AUTO") Comparee=GetDateJava(typdate);
  }
  if (objet.value!="" && Comparee){
   var V1=ConvertDateStr2Num(objet.value,typdate);
   var V2=ConvertDateStr2Num(Comparee,typdate);
   var Vrai=false;
   switch (typeop){
    case "<": Vrai=V1<V2; break;
    case "<=": Vrai=V1<=V2; break;
    case ">": Vrai=V1>V2; break;
    case ">=": Vrai=V1>=V2; break;
    case "==": case "=": Vrai=V1==V2; break;
    case "!=": case "<>": Vrai=V1!=V2; break;
   }
   if (Vrai){
    if (IsInterdit) objet.value="";
    alert(message);
    if (IsInterdit) setTimeout(function(){try{objet.focus();}catch(e){}},0);
   }
  }
 }
}
// One alert for one refused date: the blur and the page's check of the same
// click refuse the same text, and the focus given back to the field, lost
// again at once, refuses it again. Within 1.5 s of the alert's closing
// (however long it was read) the same text is refused without a word.
function RefuseDate(objet,Message){
 if (objet.RefusValeur===objet.value && new Date().getTime()-objet.RefusHeure<1500) return false;
 objet.RefusValeur=objet.value;
 objet.RefusHeure=Infinity;
 alert(Message);
 objet.RefusHeure=new Date().getTime();
 setTimeout(function(){try{objet.focus();}catch(e){}},0);
 return false;
}
function VerifDate(objet,debjour,debmois,debannee,finjour,finmois,finannee,datedeb,datefin, typdate){
 if (!objet || objet.value=="") return true;
 var MessFormat=(typdate==1)?CST_Mess_006:((typdate==2)?CST_Mess_005:CST_Mess_004);
 if (objet.value.length<8) return RefuseDate(objet,MessFormat);
 var D=getDateStr(objet.value,typdate);
 if (isDate(D.jour,D.mois,D.annee)){
  var Valeur=ConvertDateStr2Num(objet.value,typdate);
  var Debut=new Date(debannee,debmois-1,debjour).getTime();
  var Fin=new Date(finannee,finmois-1,finjour).getTime();
  var Borne=objet.getAttribute("dvsDateDeb");
  if (Borne){ Debut=ConvertDateStr2Num(Borne,typdate); datedeb=Borne; }
  Borne=objet.getAttribute("dvsDateFin");
  if (Borne){ Fin=ConvertDateStr2Num(Borne,typdate); datefin=Borne; }
  if (Valeur<Debut || Valeur>Fin)
   return RefuseDate(objet,CST_Mess_007+" "+datedeb+" "+CST_Mess_002+" "+datefin);
 } else
  return RefuseDate(objet,MessFormat);
 return true;
})JS");
}
