function ObjScoreItem(Score){
  this.Score=Score;
}
// One score display: its question's number, its answers' scores in answer
// order (null: an answer without a score), whether it takes several
// answers, the element showing its score, the name of the question's fields
// (<Nom>R1, <Nom>R2...), "Q" and its number unless given, whether its
// fields post ranks, its score mode and largest total (FmScoreMode).
function ObjScore(NumQuest,Scores,multiple,NomAffichage,Nom,Rangs,Mode,Max){
  this.NumQuest=NumQuest;
  this.Scores=[];
  for (var i=0;i<Scores.length;i++) this.Scores[i]=new ObjScoreItem(Scores[i]);
  this.Multiple=multiple;
  this.NomAffichage=NomAffichage;
  this.Nom=Nom||("Q"+NumQuest);
  this.Rangs=!!Rangs;
  this.Mode=Mode||0;
  this.Max=Max||0;
}
function SearchObjScore(NumQuest){
  for (var i=0;i<ScoreQuest.length;i++)
    if (ScoreQuest[i].NumQuest==NumQuest) return ScoreQuest[i];
  return null;
}
function StockeScore(NumQuest,Scores,multiple,NomAffichage,Nom,Rangs,Mode,Max){
  ScoreQuest[ScoreQuest.length]=new ObjScore(NumQuest,Scores,multiple,NomAffichage,Nom,Rangs,Mode,Max);
}
function AfficheSommeScore(ObjSc,Somme){
  var Aff=document.getElementById(ObjSc.NomAffichage);
  if (Aff) Aff.innerHTML=Somme;
}
// The question's score from the answers the page holds, whatever field
// their presentation gives them (a box, a radio, a list, the hidden field
// of a picture, a map or a block), read and combined by its mode as the
// score writer adds it to the page's total.
function SommeScoreQuest(ObjSc){
  var L=FmReponsesScorees(ObjSc.Nom,ObjSc.Rangs,!ObjSc.Multiple), S=[];
  for (var i=0;i<L.length;i++){
    var Item=ObjSc.Scores[L[i]-1];
    if (Item && Item.Score!==null && Item.Score!==undefined) S.push(Item.Score);
  }
  return FmScoreMode(S,ObjSc.Mode,ObjSc.Max);
}
function AfficheScoreQuest(Quest){
  var ObjSc=SearchObjScore(Quest);
  if (!ObjSc) return;
  AfficheSommeScore(ObjSc,SommeScoreQuest(ObjSc));
}
// Called as a box is ticked: the question's score, shown and returned.
function getScoreQuest(LeArray,Check){
  var Nom=Check.name;
  var Quest=Nom.substring(1,Nom.indexOf("R"));
  var ObjSc=SearchObjScore(Quest);
  if (!ObjSc) return 0;
  var Somme=SommeScoreQuest(ObjSc);
  AfficheSommeScore(ObjSc,Somme);
  return Somme;
}
// The displays follow every way an answer is given or taken back (a click
// on a box, a picture, a map or a block, a list, a key, a drag), once the
// page has handled it.
(function(){
  if (typeof document=="undefined" || !document.addEventListener) return;
  var Rafraichit=function(){
    setTimeout(function(){
      for (var i=0;i<ScoreQuest.length;i++) AfficheScoreQuest(ScoreQuest[i].NumQuest);
    },0);
  };
  var Evenements=["click","change","keyup","mouseup","touchend"];
  for (var i=0;i<Evenements.length;i++) document.addEventListener(Evenements[i],Rafraichit,true);
})();
