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
function entreeRepondueOblig(Obj){
  if (!Obj) return false;
  if (Obj.type=="hidden") return Obj.value!="";
  return Obj.checked || Obj.disabled;
}
function verifQuestOrdonnee(Tableau,NbRep,MinRep,IsObligatoire){
  var Rangs=[];
  for (var i=0;i<NbRep;i++) Rangs[i]=false;
  for (var j=0;j<Tableau.length;j++){
    var Obj=Tableau[j];
    if (!Obj) continue;
    if (Obj.type=="hidden"){
      if (Obj.value=="") continue;
      var Texte=Obj.value;
      var p=Texte.indexOf("O");
      var Rang=parseInt(p>=0?Texte.substring(p+1):Texte,10);
      if (!isNaN(Rang) && Rang>=1 && Rang<=NbRep) Rangs[Rang-1]=true;
    }else if (Obj.length){
      for (var k=0;k<Obj.length;k++)
        if (Obj[k].checked){
          if (k<NbRep) Rangs[k]=true;
          break;
        }
    }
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
  var Genre=getTypeObjet(Elements);
  var Result=(Genre=="");
  var AFocaliser=null;
  if (IsOrdonnee){
    if (Elements.length>0){
      Result=verifQuestOrdonnee(Elements,NbRep,MinRep,true);
      AFocaliser=Elements[0].length?Elements[0][0]:Elements[0];
    }else
      Result=true;
  }else if (Genre.indexOf("select")>=0){
    var Listes=(Elements.options===undefined && Elements.length!==undefined)?Elements:[Elements];
    AFocaliser=Listes[0];
    for (var i=0;i<Listes.length;i++)
      if (Listes[i].disabled || Listes[i].selectedIndex>0) Result=true;
  }else if (Elements.length!==undefined && Elements.type===undefined){
    var Nb=0;
    AFocaliser=Elements[0];
    for (var j=0;j<Elements.length;j++)
      if (entreeRepondueOblig(Elements[j])) Nb++;
    if (MinRep==null || !(MinRep>1))
      Result=Nb>0;
    else
      Result=Nb>=MinRep;
  }else if (Genre=="radio" || Genre=="checkbox"){
    AFocaliser=Elements;
    Result=Elements.checked || Elements.disabled;
  }else{
    AFocaliser=Elements;
    Result=(Elements.value!="" || Elements.disabled);
  }
  TraiteResult(Tag,Result,IsCadre);
  if (!Result && !ObjSelect && AFocaliser && Genre!="hidden"){
    ObjSelect=AFocaliser;
    FocusObj(AFocaliser);
  }
  return Result;
}
function CheckMinRep(Elements,MinRep,IsOrdonnee,IsObligatoire,Tag,IsCadre,NbRep){
  var Result=true;
  if (IsOrdonnee)
    Result=verifQuestOrdonnee(Elements,NbRep,MinRep,IsObligatoire);
  else if (Elements && Elements.length>0){
    var Nb=0;
    for (var i=0;i<Elements.length;i++)
      if (entreeRepondueOblig(Elements[i])) Nb++;
    if (MinRep==null || !(MinRep>1))
      Result=Nb>0;
    else
      Result=(Nb==0 && !IsObligatoire) || Nb>=MinRep;
  }
  TraiteResult(Tag,Result,IsCadre);
  if (!Result) alert(CST_Mess_010+" "+MinRep+" . ");
  return Result;
}
