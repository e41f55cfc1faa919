function ClearMap(ObjMapStr){
  var Marques=window[ObjMapStr];
  if (!Marques) return;
  for (var i=0;i<Marques.length;i++){
    Marques[i].checked=false;
    var Div=document.getElementById(Marques[i].Nom);
    if (Div) Div.style.display="none";
  }
}
// The marks of the answers a map's fields hold: "kOr" (answer k at rank r)
// or k. A ranked answer takes the mark of its rank, the place a click
// ranks by (ClickReponse), so that the next answer given takes the next
// rank; the others take the first free mark.
function init_Map(ObjMapStr,StrQ,NbRep,IsOrdonnee){
  var Marques=window[ObjMapStr];
  var Image=document.getElementById("idmap"+StrQ);
  var Fo=document.MRLFLD;
  if (!Marques || !Image || !Fo) return;
  for (var i=1;i<=NbRep;i++){
    var Champ=Fo[StrQ+"R"+i];
    if (!Champ) continue;
    var Valeur=String(Champ.value);
    var PosO=Valeur.indexOf("O");
    var k=parseInt(PosO>=0?Valeur.substring(0,PosO):Valeur,10);
    if (isNaN(k)) continue;
    var Zone=document.getElementById("map"+StrQ+"_"+k);
    if (!Zone) continue;
    var Rang=PosO>=0?parseInt(Valeur.substring(PosO+1),10):i;
    if (isNaN(Rang)) Rang=i;
    var Libelle=IsOrdonnee?String(Rang):Zone.title;
    var Ordre=[];
    if (IsOrdonnee && Rang>=1 && Rang<=Marques.length) Ordre.push(Rang-1);
    for (var m=0;m<Marques.length;m++) if (m!=Ordre[0]) Ordre.push(m);
    for (var o=0;o<Ordre.length;o++){
      var j=Ordre[o];
      var Div=document.getElementById(Marques[j].Nom);
      if (Marques[j].checked || !Div) continue;
      Marques[j].checked=true;
      Marques[j].Value=k;
      Marques[j].NomQuest=StrQ+"R"+i;
      Div.innerHTML=Libelle;
      var Coords=String(Zone.coords).split(",");
      var x=0,y=0;
      var Forme=String(Zone.shape).toLowerCase();
      if (Forme=="poly" || Forme=="polygon"){
        var n=Math.floor(Coords.length/2);
        for (var p=0;p<n;p++){
          x+=parseInt(Coords[2*p],10);
          y+=parseInt(Coords[2*p+1],10);
        }
        if (n>0){
          x=Math.round(x/n);
          y=Math.round(y/n);
        }
      }
      else {
        x=parseInt(Coords[0],10);
        y=parseInt(Coords[1],10);
      }
      Div.style.display="inline";
      Div.style.zIndex=1;
      // The zone under the mark takes the clicks (ClickReponse).
      Div.style.pointerEvents="none";
      var Origine=getInfoCoordObj(Div);
      PositionnerElement(Origine.x+x,Origine.y+y,Div);
      break;
    }
  }
}
