// A ranked question's fields as the page posts them, whatever they were
// given back in: each answer's own field holds "kOr", answer k at rank r.
// A value "kOr" keeps its answer and rank wherever it stands; a plain
// number k in field Ri is answer k at rank i. An answer met twice keeps
// its better rank.
function init_valuesOrd(StrQ,NbRep,IsOrdonnee){
  if (!IsOrdonnee) return;
  var Fo=document.MRLFLD;
  if (!Fo) return;
  var Rangs=[];
  for (var i=1;i<=NbRep;i++){
    var Champ=Fo[StrQ+"R"+i];
    if (!Champ || Champ.value==="") continue;
    var Valeur=String(Champ.value);
    var PosO=Valeur.indexOf("O");
    var Rep=parseInt(PosO>=0?Valeur.substring(0,PosO):Valeur,10);
    var Rang=PosO>=0?parseInt(Valeur.substring(PosO+1),10):i;
    Champ.value="";
    if (isNaN(Rep)) continue;
    if (isNaN(Rang)) Rang=i;
    if (Rangs[Rep]===undefined || Rang<Rangs[Rep]) Rangs[Rep]=Rang;
  }
  for (var j=1;j<=NbRep;j++){
    var ChampJ=Fo[StrQ+"R"+j];
    if (ChampJ) ChampJ.value=(Rangs[j]!==undefined)?j+"O"+Rangs[j]:"";
  }
}
