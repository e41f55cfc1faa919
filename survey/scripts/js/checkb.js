function checkb(Obj,Value,QRep){
  if (Obj && Obj.checked) return traitedonnee(Obj,Value,QRep);
  return 0;
}
// The score of one answer of a closed question when the page holds it,
// whatever field its presentation gives it (a box, a radio, a list, the
// hidden field of a picture, a map or a block): read as the page's controls
// read the question's answers (Nom: its fields' name): the first one its
// fields hold when it takes one (Une), else by their ranks when its fields
// post ranks (Rangs).
function scorerep(Nom,Rangs,Une,Value,QRep){
  return FmDans(FmReponsesScorees(Nom,Rangs,Une),QRep.Rep)?traitedonnee(null,Value,QRep):0;
}
// The scores of the answers a closed question holds, read as scorerep
// reads them, in the order it holds them; Jetons: each answer's score
// token, null for an answer without a score, which counts in no mode.
function scoresrep(Nom,Rangs,Une,Jetons,Quest){
  var L=FmReponsesScorees(Nom,Rangs,Une), S=[];
  for (var i=0;i<L.length;i++){
    var j=Jetons[L[i]-1];
    if (j!==null && j!==undefined) S.push(traitedonnee(null,j,new QuestRep(Quest,L[i])));
  }
  return S;
}
