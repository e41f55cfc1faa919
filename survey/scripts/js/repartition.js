function ObjRepartition(Name,Tableau,Total,NoPage,IsOblig,IsValQ,Quest){
  this.Nom=Name;
  this.Tableau=Tableau;
  this.Total=Total;
  this.NoPage=NoPage;
  this.IsOblig=IsOblig;
  this.IsValQ=IsValQ;
  this.ObjQuest=Quest;
}
function SearchObjRepart(Name){
  for (var i=0;i<ObjRepart.length;i++)
    if (ObjRepart[i].Nom==Name) return ObjRepart[i];
  return null;
}
function Add_ElementRepart(Name,Tableau,Total,NoPage,IsOblig,IsValQ,Quest){
  ObjRepart[ObjRepart.length]=new ObjRepartition(Name,Tableau,Total,NoPage,IsOblig,IsValQ,Quest);
}
// An empty field or one that is not a number takes no part in the sum.
function ValeurChampRepart(NomChamp){
  var Fo=document.MRLFLD;
  if (!Fo || !Fo[NomChamp]) return NaN;
  var S=getValeurFlottant(Fo[NomChamp]);
  if (S===null || S==="") return NaN;
  return parseFloat(S);
}
function CalculRepartition(Name){
  var Obj=SearchObjRepart(Name);
  if (!Obj) return;
  var Somme=0;
  for (var i=0;i<Obj.Tableau.length;i++){
    var V=ValeurChampRepart(Obj.Tableau[i]);
    if (!isNaN(V)) Somme+=V;
  }
  if (isNaN(Somme)) return;
  var Zone=document.getElementById(Name);
  if (Zone) Zone.innerHTML=String(Somme);
}
function ControlRepartition(Obj){
  var Attendu=100;
  if (Obj.IsValQ){
    var VQ=ValeurChampRepart(Obj.ObjQuest);
    if (!isNaN(VQ)) Attendu=VQ;
  }
  else
    Attendu=Obj.Total;
  var Somme=0;
  var Saisi=false;
  var Result=true;
  for (var i=0;i<Obj.Tableau.length;i++){
    var V=ValeurChampRepart(Obj.Tableau[i]);
    if (isNaN(V)) continue;
    Saisi=true;
    Somme+=V;
    if (Somme>Attendu){
      var Champ=document.MRLFLD[Obj.Tableau[i]];
      if (Champ && Champ.focus) Champ.focus();
      Result=false;
      break;
    }
  }
  if (!Saisi) return true;
  if (Result && Somme!=Attendu) Result=false;
  if (!Result) alert(CST_Mess_026.replace("%s",String(Attendu)));
  return Result;
}
function verifRepartitions(NoPage){
  for (var i=0;i<ObjRepart.length;i++)
    if (ObjRepart[i].NoPage==NoPage && !ControlRepartition(ObjRepart[i])) return false;
  return true;
}
function SetRepartitionPage(NoPage){
  for (var i=0;i<ObjRepart.length;i++)
    if (ObjRepart[i].NoPage==NoPage) CalculRepartition(ObjRepart[i].Nom);
}
