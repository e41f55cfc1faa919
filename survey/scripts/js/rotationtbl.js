function RotationTbl(Lignes){
  if (!Lignes) return;
  var Trouvees=[];
  var Reserve=[];
  for (var i=0;i<Lignes.length;i++){
    var L=document.getElementById(Lignes[i]);
    if (!L) continue;
    Trouvees[Trouvees.length]=L;
    Reserve[Reserve.length]=L.cloneNode(true);
  }
  // One draw per row found, each row of the pool equally likely.
  var Ordre=[];
  while (Reserve.length>0){
    var k=Math.floor(Math.random()*Reserve.length);
    if (k>=Reserve.length) k=Reserve.length-1;
    Ordre[Ordre.length]=Reserve[k];
    Reserve.splice(k,1);
  }
  for (var i=0;i<Trouvees.length;i++)
    Trouvees[i].parentNode.replaceChild(Ordre[i],Trouvees[i]);
}
