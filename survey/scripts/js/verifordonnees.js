function verifOrdonnees(Obj,Quest,NbReponse,Col){
  var Fo=document.MRLFLD;
  if (!Fo) return;
  for (var i=1;i<=NbReponse;i++){
    var Groupe=Fo["Q"+Quest+"R"+i];
    if (!Groupe) continue;
    // Col is a rank, from 1: the rank-Col radio of a group is its radio Col-1.
    var Radio=(Groupe.length!==undefined)?Groupe[Col-1]:(Col==1?Groupe:null);
    if (Radio && Radio!=Obj && Radio.checked) Radio.checked=false;
  }
}
function verifOrdonneesModeleCase(Obj,Quest,NbReponse,Col){
  var Fo=document.MRLFLD;
  if (!Fo) return;
  var Champ=GetObjQualiFromObjImage(Obj);
  for (var i=1;i<=NbReponse;i++){
    var Autre=Fo["Q"+Quest+"R"+i];
    if (!Autre || Autre==Champ || Autre.value=="") continue;
    var Texte=Autre.value;
    var p=Texte.indexOf("O");
    var Rang=p>=0?Texte.substring(p+1):Texte;
    if (Rang==String(Col)) EmptyQuali(Autre);
  }
}
