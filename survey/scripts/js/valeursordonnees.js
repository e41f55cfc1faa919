function init_valuesOrd(StrQ,NbRep,IsOrdonnee){
  if (!IsOrdonnee) return;
  var Fo=document.MRLFLD;
  if (!Fo) return;
  var Entrees=[];
  for (var i=1;i<=NbRep;i++){
    var Champ=Fo[StrQ+"R"+i];
    if (!Champ || Champ.value==="") continue;
    var Valeur=String(Champ.value);
    var PosO=Valeur.indexOf("O");
    var Rep=parseInt(PosO>=0?Valeur.substring(PosO+1):Valeur,10);
    Champ.value="";
    if (!isNaN(Rep)) Entrees[Rep]=Rep+"O"+i;
  }
  for (var j=1;j<=NbRep;j++){
    var ChampJ=Fo[StrQ+"R"+j];
    if (ChampJ) ChampJ.value=(Entrees[j]!=undefined)?Entrees[j]:"";
  }
}
