var LesCurseurs=[];
function ObjImageCureur(QName, Name, bgImg, ImgQ, IsVertical, ImgDisabled, TabImg, eventCurseur, IsInverser, NbRep, ZoneClick){
  this.QuestName=QName;
  this.Name=Name;
  this.BgImg=bgImg;
  this.ImageQ=ImgQ;
  this.IsVertical=IsVertical;
  this.ImgDisabled=ImgDisabled;
  this.TabImg=TabImg;
  this.eventCurseur=eventCurseur;
  this.IsInverser=IsInverser;
  this.NbRep=NbRep;
  this.ZoneClick=ZoneClick;
  this.disabled=true;
  this.UseEvent=true;
}
ObjImageCureur.prototype.GetZoneClickClient=function(){
  var Q=ImageCurseurParNom(this.ImageQ);
  var P=Q?getInfoCoordObj(Q):{x:0,y:0,width:0,height:0};
  if (this.ZoneClick && this.ZoneClick.length>=4)
    return {x:P.x+this.ZoneClick[0],y:P.y+this.ZoneClick[1],width:this.ZoneClick[2],height:this.ZoneClick[3]};
  return P;
};
ObjImageCureur.prototype.Nombre=function(){
  return (this.TabImg && this.TabImg.length>0)?this.TabImg.length:this.NbRep;
};
function ImageCurseurParNom(Nom){
  if (!Nom) return null;
  if (typeof Nom!="string") return Nom;
  return document.getElementById(Nom)||(document.images?document.images[Nom]:null)||document[Nom];
}
function Add_Elements(QName, Name,bgImg,ImgQ,IsVertical,ImgDisabled,TabImg, eventCurseur, IsInverser, NbRep, ZoneClick){
  LesCurseurs[LesCurseurs.length]=new ObjImageCureur(QName,Name,bgImg,ImgQ,IsVertical,ImgDisabled,TabImg,eventCurseur,IsInverser,NbRep,ZoneClick);
}
function RechercheElementName(value){
  for (var i=0;i<LesCurseurs.length;i++){
    var Curs=ImageCurseurParNom(LesCurseurs[i].Name);
    if (LesCurseurs[i].Name==value || (Curs && Curs==value)) return LesCurseurs[i];
  }
  return null;
}
function ChampCurseur(Item){
  var Fo=document.MRLFLD;
  return Fo?Fo[Item.QuestName]:null;
}
function CentreCurseur(Item){
  var Curs=ImageCurseurParNom(Item.Name);
  var Fond=ImageCurseurParNom(Item.BgImg);
  if (!Curs || !Fond) return;
  var F=getInfoCoordObj(Fond);
  var C=getInfoCoordObj(Curs);
  PositionnerElement(F.x+(F.width-C.width)/2,F.y+(F.height-C.height)/2,Curs);
}
function init_curseurs(){
  for (var i=0;i<LesCurseurs.length;i++){
    var Item=LesCurseurs[i];
    var Curs=ImageCurseurParNom(Item.Name);
    var Fond=ImageCurseurParNom(Item.BgImg);
    var ImgQ=ImageCurseurParNom(Item.ImageQ);
    if (!Curs || !Fond) continue;
    var Champ=ChampCurseur(Item);
    var n=Champ?parseInt(Champ.value,10):NaN;
    var N=Item.Nombre();
    var F=getInfoCoordObj(Fond);
    var C=getInfoCoordObj(Curs);
    var AvecListe=(Item.TabImg && Item.TabImg.length>0);
    if (Item.IsVertical){
      var Libre=F.height-C.height;
      var y;
      if (isNaN(n)){
        y=F.y+Libre/2;
        if (ImgQ && Item.ImgDisabled) ImgQ.src=Item.ImgDisabled;
      }
      else {
        if (!Item.IsInverser) n=N-n+1;
        if (ImgQ && AvecListe && Item.TabImg[n-1]) ImgQ.src=Item.TabImg[n-1];
        y=Math.floor(Libre*n/N)+F.y;
        Item.disabled=false;
      }
      PositionnerElement(F.x+(F.width-C.width)/2,y,Curs);
    }
    else {
      if (!AvecListe) PositionnerElementY(F.y+F.height-C.height,Curs);
      else Curs.style.top="";
      var LibreX=F.width-C.width;
      var x;
      if (isNaN(n)){
        x=F.x+LibreX/2;
        if (ImgQ && Item.ImgDisabled) ImgQ.src=Item.ImgDisabled;
      }
      else {
        if (Item.IsInverser) n=N-n+1;
        x=Math.floor(LibreX*n/N)+F.x;
        if (ImgQ && AvecListe && Item.TabImg[n-1]) ImgQ.src=Item.TabImg[n-1];
        Item.disabled=false;
      }
      PositionnerElementX(x,Curs);
    }
  }
}
function NomFichierCurseur(Chemin){
  Chemin=String(Chemin);
  var i=Math.max(Chemin.lastIndexOf("/"),Chemin.lastIndexOf("\\"));
  return Chemin.substring(i+1);
}
function CalculCurseur(x,y,Objelement){
  var Item=RechercheElementName(Objelement);
  if (!Item || !Item.UseEvent) return true;
  var Curs=ImageCurseurParNom(Item.Name);
  var Fond=ImageCurseurParNom(Item.BgImg);
  var ImgQ=ImageCurseurParNom(Item.ImageQ);
  if (!Curs || !Fond) return true;
  var C=getInfoCoordObj(Curs);
  var Separe=(Fond!=ImgQ);
  var Zone;
  if (Separe){
    var F=getInfoCoordObj(Fond);
    Zone={x:F.x,y:F.y,width:F.width-C.width,height:F.height-C.height};
  }
  else Zone=Item.GetZoneClickClient();
  var N=Item.Nombre();
  var Pos,Mini,Etendue;
  if (Item.IsVertical){
    Pos=y;
    Mini=Zone.y;
    Etendue=Zone.height;
  }
  else {
    Pos=x;
    Mini=Zone.x;
    Etendue=Zone.width;
  }
  if (Pos>=Mini && Pos<=Mini+Etendue){
    if (Separe){
      if (Item.IsVertical) PositionnerElementY(Pos,Curs); else PositionnerElementX(Pos,Curs);
    }
    var Pas=Math.round(Etendue/N);
    var num=(Pas>0)?Math.floor((Pos-Mini)/Pas):0;
    var Rep=(Item.IsVertical?!Item.IsInverser:Item.IsInverser)?N-num:num+1;
    if (num>=0 && num<N){
      Item.disabled=false;
      var Champ=ChampCurseur(Item);
      if (Champ) Champ.value=Rep;
      if (ImgQ && Item.TabImg && Item.TabImg.length>num &&
          NomFichierCurseur(ImgQ.src)!=NomFichierCurseur(Item.TabImg[num])){
        ImgQ.src=Item.TabImg[num];
        if (Item.eventCurseur) Item.eventCurseur(ImgQ);
      }
    }
  }
  return false;
}
function desactiveCurseur(ObjImg,Forcer){
  for (var i=0;i<LesCurseurs.length;i++){
    var Item=LesCurseurs[i];
    if (ImageCurseurParNom(Item.ImageQ)!=ObjImg && Item.ImageQ!=ObjImg) continue;
    if (!Item.disabled || Forcer){
      Item.disabled=true;
      if (ObjImg && ObjImg.src!==undefined && Item.ImgDisabled) ObjImg.src=Item.ImgDisabled;
      var Champ=ChampCurseur(Item);
      if (Champ) Champ.value="";
      CentreCurseur(Item);
    }
    return true;
  }
  return false;
}
function UtiliserCurseur(ObjImg, value){
  if (!value) desactiveCurseur(ObjImg,true);
  for (var i=0;i<LesCurseurs.length;i++)
    if (ImageCurseurParNom(LesCurseurs[i].ImageQ)==ObjImg || LesCurseurs[i].ImageQ==ObjImg)
      LesCurseurs[i].UseEvent=value;
}
