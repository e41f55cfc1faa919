function Obj_RankItem(Obj, min, max, ObjCurs, ObjBarre, IdValueText, IsInverser, IsCursCentrer, NbDec, IsAuto, IsVertical, IsRelative){
  this.IdObjet=Obj;
  this.Objet=null;
  this.Min=min;
  this.Max=max;
  this.IdCurseur=ObjCurs;
  this.Curseur=null;
  this.IdBarre=ObjBarre;
  this.Barre=null;
  this.IdValueText=IdValueText;
  this.IsInverser=IsInverser;
  this.IsCursCentrer=IsCursCentrer;
  this.NbDecimal=NbDec;
  this.IsAuto=IsAuto;
  this.IsVertical=IsVertical;
  this.IsRelative=IsRelative;
}
Obj_RankItem.prototype.Init=function(){
  var Fo=document.MRLFLD;
  this.Objet=Fo?Fo[this.IdObjet]:null;
  this.Curseur=document.getElementById(this.IdCurseur);
  this.Barre=document.getElementById(this.IdBarre);
};
function RechercheElementRank(value){
  for (var i=0;i<ObjRank.length;i++)
    if (ObjRank[i].Curseur==value || ObjRank[i].IdCurseur==value) return ObjRank[i];
  return null;
}
function RechercheElementRankBarre(value){
  for (var i=0;i<ObjRank.length;i++)
    if (ObjRank[i].Barre==value || ObjRank[i].IdBarre==value) return ObjRank[i];
  return null;
}
function Add_Rank(Obj, min, max, ObjCurs, ObjBarre, IdValueText, IsInverser, IsCursCentrer, NbDec, IsAuto, IsVertical, IsRelative){
  var Item=new Obj_RankItem(Obj,min,max,ObjCurs,ObjBarre,IdValueText,IsInverser,IsCursCentrer,NbDec,IsAuto,IsVertical,IsRelative);
  Item.Init();
  ObjRank[ObjRank.length]=Item;
  return Item;
}
function AfficheValeurRank(ORI,Valeur){
  var Texte=document.getElementById(ORI.IdValueText);
  if (Texte) Texte.innerHTML=Valeur;
}
function init_rank(){
  for (var i=0;i<ObjRank.length;i++){
    var ORI=ObjRank[i];
    ORI.Init();
    if (!ORI.Curseur || !ORI.Barre || !ORI.Objet) continue;
    var B=getInfoCoordObj(ORI.Barre);
    var C=getInfoCoordObj(ORI.Curseur);
    var Texte=String(ORI.Objet.value).replace(",",".");
    if (Texte!=ORI.Objet.value) ORI.Objet.value=Texte;
    var Valeur=parseFloat(Texte);
    var Vide=(Texte=="" || isNaN(Valeur));
    var num=ORI.IsInverser?ORI.Max-Valeur:Valeur-ORI.Min;
    var x,y;
    if (ORI.IsVertical){
      x=ORI.IsAuto?B.x+(B.width-C.width)/2:B.x+B.width-C.width;
      if (Vide) y=ORI.IsCursCentrer?B.y+B.height/2-C.height/2:B.y;
      else y=Math.floor(num*(B.height-C.height)/(ORI.Max-ORI.Min)+B.y);
    }
    else {
      var Ox=ORI.IsRelative?0:B.x;
      var Oy=ORI.IsRelative?0:B.y;
      if (ORI.IsAuto) y=Oy+(B.height-C.height)/2;
      else y=ORI.IsRelative?0:Oy+B.height-C.height;
      if (Vide) x=ORI.IsCursCentrer?Ox+B.width/2-C.width/2:Ox;
      else {
        x=Math.floor(num*(B.width-C.width)/(ORI.Max-ORI.Min));
        if (!ORI.IsRelative) x+=B.x;
      }
    }
    if (ORI.IsRelative && !ORI.IsVertical){
      ORI.Curseur.style.left=x+"px";
      ORI.Curseur.style.top=y+"px";
    }
    else PositionnerElement(x,y,ORI.Curseur);
    AfficheValeurRank(ORI,ORI.Objet.value);
    if (ORI.IsAuto && Vide) ORI.Curseur.style.visibility="hidden";
  }
}
function PositionnerRank(ORI, decX, decY, mousePos){
  if (!ORI || !ORI.Barre || !ORI.Curseur) return false;
  var B=getInfoCoordObj(ORI.Barre);
  var C=getInfoCoordObj(ORI.Curseur);
  var Pos,Mini,Maxi;
  if (ORI.IsVertical){
    Mini=B.y;
    Maxi=B.y+B.height-C.height;
    Pos=mousePos.y-decY;
  }
  else {
    Mini=B.x;
    Maxi=B.x+B.width-C.width;
    Pos=mousePos.x-decX;
    if (ORI.IsRelative){
      Pos=Pos-B.x;
      Maxi=Maxi-Mini;
      Mini=0;
    }
  }
  if (Pos<Mini) Pos=Mini;
  if (Pos>Maxi) Pos=Maxi;
  if (ORI.IsVertical) PositionnerElementY(Pos,ORI.Curseur);
  else if (ORI.IsRelative) ORI.Curseur.style.left=Pos+"px";
  else PositionnerElementX(Pos,ORI.Curseur);
  var Pas=(Maxi-Mini)/(ORI.Max-ORI.Min);
  var Valeur=(Pas>0)?(Pos-Mini)/Pas:0;
  Valeur=ORI.IsInverser?ORI.Max-Valeur:ORI.Min+Valeur;
  var Texte=(ORI.NbDecimal>0)?Valeur.toFixed(ORI.NbDecimal):String(Math.floor(Valeur));
  if (ORI.Objet) ORI.Objet.value=Texte;
  AfficheValeurRank(ORI,Texte);
  return true;
}
function mouseMoveRank(ev, target){
  if (!ObjDrag) return false;
  var ORI=RechercheElementRank(ObjDrag);
  if (!ORI) return false;
  PositionnerRank(ORI,ObjDrag.IncX||0,ObjDrag.IncY||0,mouseCoords(ev));
  return true;
}
function mouseUpRank(ev,target){
  var ORI=RechercheElementRankBarre(target);
  if (!ORI || !ORI.Curseur) return false;
  var C=getInfoCoordObj(ORI.Curseur);
  var Resultat=PositionnerRank(ORI,C.width/2,C.height/2,mouseCoords(ev));
  ObjDrag=null;
  return Resultat;
}
function mouseUpAutoRank(ev, target){
  if (!target || !target.getAttribute) return false;
  var Id=target.getAttribute("dvsbarre");
  if (!Id) return false;
  var ORI=RechercheElementRankBarre(Id);
  if (!ORI || !ORI.Curseur) return false;
  if (ORI.Curseur.style.visibility=="hidden"){
    if (!ORI.IsRelative) init_rank();
    ORI.Curseur.style.visibility="visible";
  }
  var C=getInfoCoordObj(ORI.Curseur);
  var Resultat=PositionnerRank(ORI,C.width/2,C.height/2,mouseCoords(ev));
  ObjDrag=null;
  return Resultat;
}
