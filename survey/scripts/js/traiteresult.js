function ShowHideCadreOblig(IsAffiche, Obj){
  if (!Obj) return;
  if (IsAffiche){
    if (Obj.dvsOldStyle===undefined)
      Obj.dvsOldStyle=[Obj.style.borderColor,Obj.style.borderWidth,Obj.style.borderStyle];
    Obj.style.borderColor=CouleurRappelOblig;
    Obj.style.borderWidth="1px";
    Obj.style.borderStyle="solid";
  }else if (Obj.dvsOldStyle!==undefined){
    Obj.style.borderColor=Obj.dvsOldStyle[0];
    Obj.style.borderWidth=Obj.dvsOldStyle[1];
    Obj.style.borderStyle=Obj.dvsOldStyle[2];
  }
}
function TraiteResult(Tag,Value,IsCadre){
  var Obj=FindElement(Tag);
  if (!Obj) return;
  Obj.dvsObligView=!Value;
  if (IsCadre){
    ShowHideCadreOblig(!Value,Obj);
    return;
  }
  // Only the reminder colour is taken back: a colour the page gave the label stays.
  if (!Value){
    if (!Obj.style.color){
      Obj.style.color=CouleurRappelOblig;
      Obj.dvsCouleurRappel=true;
    }
  }else if (Obj.style.color && Obj.dvsCouleurRappel){
    Obj.style.color="";
    Obj.dvsCouleurRappel=false;
  }
}
function VerifTabOblig(Tab,ArrayStr){
  if (!ArrayStr) return;
  var Table=FindElement(Tab);
  if (!Table) return;
  var Marque=false;
  for (var i=0;i<ArrayStr.length;i++){
    var Obj=FindElement(ArrayStr[i]);
    if (Obj && Obj.dvsObligView) Marque=true;
  }
  ShowHideCadreOblig(Marque,Table);
}
// Whether one field of a question counts as answered: a hidden field with
// a value, a ticked box or radio, a list with an entry other than its first
// chosen (a list of several, an entry with a value), another field with a
// value; a disabled field always does.
function entreeRepondueOblig(Obj){
  if (!Obj) return false;
  if (Obj.type=="hidden") return Obj.value!="";
  if (Obj.disabled) return true;
  if (Obj.type=="checkbox" || Obj.type=="radio") return !!Obj.checked;
  if (Obj.type=="select-one") return Obj.selectedIndex>0;
  if (Obj.type=="select-multiple"){
    for (var i=0;i<Obj.options.length;i++) if (Obj.options[i].selected && Obj.options[i].value!="") return true;
    return false;
  }
  return Obj.value!==undefined && Obj.value!="";
}
// How many of the fields count as answered.
function nbRepondueOblig(Champs){
  var Nb=0;
  for (var i=0;i<Champs.length;i++) if (entreeRepondueOblig(Champs[i])) Nb++;
  return Nb;
}
// Whether the ranks a ranked question's fields hold form an unbroken run
// from the first, read as the page's formulas read them (FmOrdreRangs):
// "kOr" ranks answer k r-th, a rank alone ranks the answer of its field,
// one list per rank ranks the answer it holds.
// The fields come as the checks give them: an array of the answers' fields
// (some absent), groups and lists sharing a name.
function verifQuestOrdonnee(Tableau,NbRep,MinRep,IsObligatoire){
  var Rangs=[];
  for (var i=0;i<NbRep;i++) Rangs[i]=false;
  var Lus=FmRangsValeurs(FmValeursChamps(FmOrdreFormulaire(FmElementsChamps(Tableau,[]))));
  for (var j=0;j<Lus.length;j++){
    var Rang=Lus[j].Rang;
    if (Rang>=1 && Rang<=NbRep && Math.floor(Rang)==Rang) Rangs[Rang-1]=true;
  }
  var Suite=0;
  var Fini=false;
  for (var r=0;r<NbRep;r++){
    if (Rangs[r]){
      if (Fini) return false;
      Suite++;
    }else
      Fini=true;
  }
  if (Suite==0) return !IsObligatoire;
  if (MinRep!=null && MinRep>1 && Suite<MinRep) return false;
  return true;
}
// Whether the respondent cannot see a question: its first field (or, for an
// answer held in a hidden field, its label) stands in an element hidden by
// display:none, as an answer link or a display condition hides its zone. A
// theme the respondent folded hides nothing that is asked: it is unfolded,
// so that the question can be reminded.
function QuestionCacheeOblig(Elements,Tag){
  var Obj=Elements;
  while (Obj && Obj.parentNode===undefined && Obj.length) Obj=Obj[0];
  if (!Obj || Obj.parentNode===undefined || Obj.type=="hidden") Obj=Tag?FindElement(Tag):null;
  if (!Obj) return false;
  var Themes=[];
  for (var e=Obj;e && e.style!==undefined;e=e.parentNode){
    if (e.style.display!="none") continue;
    if (!/^IdxTheme\d+$/.test(e.id || "")) return true;
    Themes.push(e);
  }
  for (var i=0;i<Themes.length;i++) DeplieThemeOblig(Themes[i]);
  return false;
}
// Unfolds a theme zone as its "+" button would, the button turned to "-".
function DeplieThemeOblig(Zone){
  var Boutons=document.querySelectorAll ? document.querySelectorAll("[onclick]") : [];
  for (var i=0;i<Boutons.length;i++){
    var Code=Boutons[i].getAttribute("onclick") || "";
    if (Code.indexOf("AffichageTheme(this,'"+Zone.id+"'")==0){
      AffichageTheme(Boutons[i],Zone.id,
        Code.split("'")[3],Code.split("'")[5]);
      if (Zone.style.display!="none") return;
    }
  }
  Zone.style.display="";
}
function verifQuestions (Elements,Tag,IsOrdonnee,NbRep, Zone, IsCadre, MinRep){
  if (!Elements) return true;
  if (Zone){
    var ObjZone=FindElement(Zone);
    if (ObjZone && ObjZone.getAttribute){
      var NbAff=ObjZone.getAttribute("NbAff");
      if (NbAff!=null && (NbAff=="" || !(parseInt(NbAff,10)>0))) return true;
    }
  }
  // A question the respondent cannot see is not required, like one in a
  // layer not shown.
  if (QuestionCacheeOblig(Elements,Tag)){
    TraiteResult(Tag,true,IsCadre);
    return true;
  }
  // Its fields, whatever form they come in: one field, a group, lists
  // sharing a name, an array of the answers' fields (some absent).
  var Champs=FmElementsChamps(Elements,[]);
  var Result=true;
  var AFocaliser=null;
  for (var f=0;f<Champs.length && !AFocaliser;f++)
    if (Champs[f].type!="hidden") AFocaliser=Champs[f];
  if (IsOrdonnee)
    Result=Champs.length?verifQuestOrdonnee(Champs,NbRep,MinRep,true):true;
  else if (Champs.length){
    var Nb=nbRepondueOblig(Champs);
    Result=(MinRep==null || !(MinRep>1))?Nb>0:Nb>=MinRep;
  }
  TraiteResult(Tag,Result,IsCadre);
  if (!Result && !ObjSelect && AFocaliser){
    ObjSelect=AFocaliser;
    FocusObj(AFocaliser);
  }
  return Result;
}
function CheckMinRep(Elements,MinRep,IsOrdonnee,IsObligatoire,Tag,IsCadre,NbRep){
  var Result=true;
  var Champs=FmElementsChamps(Elements,[]);
  if (IsOrdonnee)
    Result=verifQuestOrdonnee(Champs,NbRep,MinRep,IsObligatoire);
  else if (Champs.length){
    var Nb=nbRepondueOblig(Champs);
    if (MinRep==null || !(MinRep>1))
      Result=Nb>0;
    else
      Result=(Nb==0 && !IsObligatoire) || Nb>=MinRep;
  }
  TraiteResult(Tag,Result,IsCadre);
  if (!Result) alert(CST_Mess_010+" "+MinRep+" . ");
  return Result;
}
