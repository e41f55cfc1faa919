function ObjScoreItem(Score){
  this.Score=Score;
}
function ObjScore(NumQuest,Scores,multiple,NomAffichage){
  this.NumQuest=NumQuest;
  this.Scores=[];
  for (var i=0;i<Scores.length;i++) this.Scores[i]=new ObjScoreItem(Scores[i]);
  this.Multiple=multiple;
  this.NomAffichage=NomAffichage;
}
function SearchObjScore(NumQuest){
  for (var i=0;i<ScoreQuest.length;i++)
    if (ScoreQuest[i].NumQuest==NumQuest) return ScoreQuest[i];
  return null;
}
function StockeScore(NumQuest,Scores,multiple,NomAffichage){
  ScoreQuest[ScoreQuest.length]=new ObjScore(NumQuest,Scores,multiple,NomAffichage);
}
function AfficheSommeScore(ObjSc,Somme){
  var Aff=document.getElementById(ObjSc.NomAffichage);
  if (Aff) Aff.innerHTML=Somme;
}
function AfficheScoreQuest(Quest){
  var ObjSc=SearchObjScore(Quest);
  if (!ObjSc) return;
  var Fo=document.MRLFLD;
  var Somme=0;
  for (var i=0;i<ObjSc.Scores.length;i++){
    var Item=null;
    if (ObjSc.Multiple)
      Item=Fo["Q"+Quest+"R"+(i+1)];
    else {
      var Groupe=Fo["Q"+Quest+"R1"];
      if (Groupe && Groupe.length!=undefined && !Groupe.options) Item=Groupe[i];
      else if (i==0) Item=Groupe;
    }
    if (Item && Item.checked) Somme+=ObjSc.Scores[i].Score;
  }
  AfficheSommeScore(ObjSc,Somme);
}
function getScoreQuest(LeArray,Check){
  var Nom=Check.name;
  var Quest=Nom.substring(1,Nom.indexOf("R"));
  var ObjSc=SearchObjScore(Quest);
  if (!ObjSc) return 0;
  var Somme=0;
  for (var i=0;i<LeArray.length && i<ObjSc.Scores.length;i++)
    if (LeArray[i] && LeArray[i].checked) Somme+=ObjSc.Scores[i].Score;
  AfficheSommeScore(ObjSc,Somme);
  return Somme;
}
