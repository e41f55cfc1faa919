var IncGrilleX = 8;
var IncGrilleY = 8;
var ObjSelectionner=null;
var ObjDragToSection=[];
var ObjDragToSectionHidden=[];
var ObjSectionSelection=[];
var ObjSections=[];
var ObjResize=null;
var ObjDragResize=null;
var ElementQuest=[];
var DragSectionCommence=false;
function SurvolApercu(Obj,selectionner){
  if (!Obj) return;
  if (selectionner){
    if (Obj!=ObjSelectionner) Obj.style.backgroundColor="#EEEFF0";
  }
  else if (Obj!=ObjSelectionner) Obj.style.backgroundColor="";
}
function SelectionnerApercu(Obj){
  var Ancien=ObjSelectionner;
  ObjSelectionner=Obj;
  if (Ancien && Ancien!=Obj) SurvolApercu(Ancien,false);
  if (Obj) Obj.style.backgroundColor="#EEEFFF";
}
function NavigueApercu(Adresse){
  window.location=Adresse;
}
function setClick(str){
  NavigueApercu("Click("+str+")");
}
function EnvoieDragToSection(Liste){
  var Ids=[];
  for (var i=0;i<Liste.length;i++) Ids[Ids.length]=Liste[i].id;
  NavigueApercu("DragToSection("+Ids.join(";")+")");
}
function getCoordGrille(pos){
  return {x:Math.floor(pos.x/IncGrilleX)*IncGrilleX,y:Math.floor(pos.y/IncGrilleY)*IncGrilleY};
}
function ResizeGrille(GrilleID){
  var Grille=document.getElementById(GrilleID);
  if (!Grille || !document.body) return;
  Grille.style.width=document.body.scrollWidth+"px";
  Grille.style.height=document.body.scrollHeight+"px";
}
function ElementsApercu(){
  var Liste=[];
  var Tous=document.getElementsByTagName("*");
  for (var i=0;i<Tous.length;i++)
    if (Tous[i].getAttribute("dvsQuest")!=null) Liste[Liste.length]=Tous[i];
  return Liste;
}
function setDocumentToPositionAbsolute(){
  if (!document.body || document.body.UsePosition) return;
  document.body.UsePosition=true;
  var Liste=ElementsApercu();
  var Bas=0;
  ElementQuest=[];
  for (var i=Liste.length-1;i>=0;i--){
    var Obj=Liste[i];
    var C=getInfoCoordObj(Obj);
    var P=(Obj.style.left!="" && Obj.style.top!="")?{x:parseInt(Obj.style.left,10),y:parseInt(Obj.style.top,10)}:getCoordGrille(C);
    if (!Obj.style.width && Obj.firstElementChild){
      var E=getInfoCoordObj(Obj.firstElementChild);
      Obj.style.width=(E.width+4)+"px";
      if (!Obj.style.height) Obj.style.height=E.height+"px";
    }
    Obj.style.position="absolute";
    Obj.style.left=P.x+"px";
    Obj.style.top=P.y+"px";
    ElementQuest[ElementQuest.length]=Obj;
    if (P.y+C.height>Bas) Bas=P.y+C.height;
  }
  var Cont=document.getElementById("_contdvs");
  if (Cont && Bas>getInfoCoordObj(Cont).height) Cont.style.height=Bas+"px";
}
function CalculHauteurContainer(){
  var Cont=document.getElementById("_contdvs");
  if (!Cont) return;
  var Bas=0;
  for (var i=0;i<ElementQuest.length;i++){
    var C=getInfoCoordObj(ElementQuest[i]);
    var y=parseInt(ElementQuest[i].style.top,10);
    if (isNaN(y)) y=C.y;
    if (y+C.height>Bas) Bas=y+C.height;
  }
  if (Bas>getInfoCoordObj(Cont).height) Cont.style.height=Bas+"px";
}
function ElementApercu(target){
  var Obj=target;
  while (Obj && Obj.getAttribute){
    if (Obj.getAttribute("dvsQuest")!=null) return Obj;
    Obj=Obj.parentNode;
  }
  return null;
}
function IndexApercu(Tab,Obj){
  for (var i=0;i<Tab.length;i++)
    if (Tab[i]==Obj) return i;
  return -1;
}
function EffaceSelectionApercu(){
  for (var i=0;i<ObjSectionSelection.length;i++) ObjSectionSelection[i].style.border="";
  ObjSectionSelection=[];
  ObjDragToSection=[];
  Cacher();
}
function PlacePoigneesSelection(){
  if (ObjSectionSelection.length==1) Positionner(ObjSectionSelection[0]);
  else Cacher();
}
function mouseDownSection(ev, target){
  var Obj=ElementApercu(target);
  if (!Obj){
    EffaceSelectionApercu();
    return false;
  }
  if (!ev.ctrlKey && IndexApercu(ObjSectionSelection,Obj)<0) EffaceSelectionApercu();
  if (IndexApercu(ObjDragToSection,Obj)<0) ObjDragToSection[ObjDragToSection.length]=Obj;
  if (IndexApercu(ObjSectionSelection,Obj)<0) ObjSectionSelection[ObjSectionSelection.length]=Obj;
  Obj.style.border="1px dashed black";
  DragSectionCommence=false;
  PlacePoigneesSelection();
  return true;
}
function mouseMoveSection(ev, target){
  if (ObjDragToSection.length==0 || ObjDragResize) return false;
  var Bouton=(ev.buttons!=undefined)?(ev.buttons&1):(ev.which==1 || ev.button==1 || ev.button==0);
  if (!Bouton) return false;
  var Pos=mouseCoords(ev);
  if (!DragSectionCommence){
    DragSectionCommence=true;
    ObjDragToSectionHidden=[];
    for (var i=0;i<ObjDragToSection.length;i++){
      var Obj=ObjDragToSection[i];
      var C=getInfoCoordObj(Obj);
      var Copie=Obj.cloneNode(true);
      Copie.removeAttribute("id");
      setOpacity(Copie,30);
      if (Obj.parentNode) Obj.parentNode.insertBefore(Copie,Obj);
      ObjDragToSectionHidden[ObjDragToSectionHidden.length]=Copie;
      Obj.style.position="absolute";
      Obj.IncX=Pos.x-C.x;
      Obj.IncY=Pos.y-C.y;
    }
    return true;
  }
  for (var j=0;j<ObjDragToSection.length;j++){
    var O=ObjDragToSection[j];
    var G=getCoordGrille({x:Pos.x-O.IncX,y:Pos.y-O.IncY});
    O.style.left=G.x+"px";
    O.style.top=G.y+"px";
  }
  return true;
}
function mouseUpSection(ev, target){
  if (!DragSectionCommence) return false;
  DragSectionCommence=false;
  setDocumentToPositionAbsolute();
  for (var i=0;i<ObjDragToSection.length;i++) setOpacity(ObjDragToSection[i],100);
  for (var j=0;j<ObjDragToSectionHidden.length;j++)
    if (ObjDragToSectionHidden[j].parentNode) ObjDragToSectionHidden[j].parentNode.removeChild(ObjDragToSectionHidden[j]);
  ObjDragToSectionHidden=[];
/*OBJETSPAGE*/
  CalculHauteurContainer();
  EnvoieDragToSection(ObjDragToSection);
  PlacePoigneesSelection();
  return true;
}
function KeyDownGrille(e){
  var ev=e||window.event;
  if (!ev || ObjSectionSelection.length==0 || !ev.ctrlKey) return true;
  var Touche=ev.keyCode||ev.which;
  if (Touche<37 || Touche>40) return true;
  for (var i=0;i<ObjSectionSelection.length;i++){
    var Obj=ObjSectionSelection[i];
    var C=getInfoCoordObj(Obj);
    if (ev.shiftKey){
      var L=parseInt(Obj.style.width,10); if (isNaN(L)) L=C.width;
      var H=parseInt(Obj.style.height,10); if (isNaN(H)) H=C.height;
      if (Touche==37) L-=IncGrilleX;
      if (Touche==39) L+=IncGrilleX;
      if (Touche==38) H-=IncGrilleY;
      if (Touche==40) H+=IncGrilleY;
      if (L>0) Obj.style.width=L+"px";
      if (H>0) Obj.style.height=H+"px";
    }
    else {
      var x=parseInt(Obj.style.left,10); if (isNaN(x)) x=C.x;
      var y=parseInt(Obj.style.top,10); if (isNaN(y)) y=C.y;
      if (Touche==37) x-=IncGrilleX;
      if (Touche==39) x+=IncGrilleX;
      if (Touche==38) y-=IncGrilleY;
      if (Touche==40) y+=IncGrilleY;
      var G=getCoordGrille({x:x,y:y});
      Obj.style.position="absolute";
      Obj.style.left=G.x+"px";
      Obj.style.top=G.y+"px";
    }
  }
  if (ev.preventDefault) ev.preventDefault();
  PlacePoigneesSelection();
  CalculHauteurContainer();
  EnvoieDragToSection(ObjSectionSelection);
  return false;
}
var NomsPoignees=["_hg","_h","_hd","_d","_bd","_b","_bg","_g"];
var SensPoignees=["tl","t","tr","r","br","b","bl","l"];
function init_Resize(){
  ObjResize=[];
  for (var i=0;i<NomsPoignees.length;i++){
    var P=document.getElementById(NomsPoignees[i]);
    if (!P) continue;
    P.setAttribute("dvsSelect",SensPoignees[i]);
    ObjResize[ObjResize.length]=P;
  }
  Cacher();
}
function Positionner(Obj){
  if (!ObjResize || !Obj) return;
  var C=getInfoCoordObj(Obj);
  var x=parseInt(Obj.style.left,10); if (isNaN(x)) x=C.x;
  var y=parseInt(Obj.style.top,10); if (isNaN(y)) y=C.y;
  var l=parseInt(Obj.style.width,10); if (isNaN(l)) l=C.width;
  var h=parseInt(Obj.style.height,10); if (isNaN(h)) h=C.height;
  for (var i=0;i<ObjResize.length;i++){
    var Sens=ObjResize[i].getAttribute("dvsSelect");
    var px=x+l/2, py=y+h/2;
    if (Sens.indexOf("l")>=0) px=x;
    if (Sens.indexOf("r")>=0) px=x+l;
    if (Sens.indexOf("t")>=0) py=y;
    if (Sens.indexOf("b")>=0) py=y+h;
    ObjResize[i].style.left=Math.round(px-3)+"px";
    ObjResize[i].style.top=Math.round(py-3)+"px";
    ObjResize[i].style.display="block";
  }
}
function Cacher(){
  if (!ObjResize) return;
  for (var i=0;i<ObjResize.length;i++) ObjResize[i].style.display="none";
}
function SaveCoord(Obj){
  var C=getInfoCoordObj(Obj);
  var x=parseInt(Obj.style.left,10); if (isNaN(x)) x=C.x;
  var y=parseInt(Obj.style.top,10); if (isNaN(y)) y=C.y;
  var l=parseInt(Obj.style.width,10); if (isNaN(l)) l=C.width;
  var h=parseInt(Obj.style.height,10); if (isNaN(h)) h=C.height;
  Obj.Droite=x+l;
  Obj.Bas=y+h;
  Obj.Largeur=l;
  Obj.Hauteur=h;
  Obj.Gauche=x;
  Obj.Haut=y;
}
function mouseDownPoignee(ev, target){
  if (!target || !target.getAttribute || target.getAttribute("dvsSelect")==null) return false;
  if (ObjSectionSelection.length!=1) return false;
  var Obj=ObjSectionSelection[0];
  var Pos=mouseCoords(ev);
  ObjDragResize=target;
  Obj.style.border="1px dashed black";
  ObjDragResize.IncX=Pos.x;
  ObjDragResize.IncY=Pos.y;
  SaveCoord(Obj);
  return true;
}
function mouseMovePoignee(ev, target){
  if (!ObjDragResize || ObjSectionSelection.length!=1) return false;
  var Bouton=(ev.buttons!=undefined)?(ev.buttons&1):true;
  if (!Bouton) return false;
  var Obj=ObjSectionSelection[0];
  var Sens=ObjDragResize.getAttribute("dvsSelect");
  var G=getCoordGrille(mouseCoords(ev));
  if (Sens.indexOf("t")>=0 && Obj.Bas-G.y>0){
    Obj.style.top=G.y+"px";
    Obj.style.height=(Obj.Bas-G.y)+"px";
  }
  if (Sens.indexOf("l")>=0 && Obj.Droite-G.x>0){
    Obj.style.left=G.x+"px";
    Obj.style.width=(Obj.Droite-G.x)+"px";
  }
  if (Sens.indexOf("r")>=0 && G.x-Obj.Gauche>0) Obj.style.width=(G.x-Obj.Gauche)+"px";
  if (Sens.indexOf("b")>=0 && G.y-Obj.Haut>0) Obj.style.height=(G.y-Obj.Haut)+"px";
  Positionner(Obj);
  return true;
}
function mouseUpPoignee(ev, target){
  if (!ObjDragResize) return false;
  var Obj=ObjSectionSelection.length==1?ObjSectionSelection[0]:null;
  ObjDragResize=null;
  if (!Obj) return false;
  CalculHauteurContainer();
  EnvoieDragToSection([Obj]);
  SelectionnerApercu(Obj);
  Positionner(Obj);
  return true;
}
function ObjSection(Obj){
  this.Objet=Obj;
}
function Add_Section(Nom){
  var Obj=document.getElementById(Nom);
  if (Obj) ObjSections[ObjSections.length]=new ObjSection(Obj);
}
function DansBoiteApercu(Obj,pos){
  var C=getInfoCoordObj(Obj);
  return pos.x>=C.x && pos.x<=C.x+C.width && pos.y>=C.y && pos.y<=C.y+C.height;
}
function getContainerSection(target, pos){
  for (var i=0;i<ObjSections.length;i++){
    var Sect=ObjSections[i].Objet;
    if (!DansBoiteApercu(Sect,pos)) continue;
    var Trouve=null;
    var Tous=Sect.getElementsByTagName("*");
    for (var j=0;j<Tous.length;j++)
      if (Tous[j].getAttribute("dvsSectContainer")!=null && DansBoiteApercu(Tous[j],pos)) Trouve=Tous[j];
    return Trouve;
  }
  return null;
}
function SetObjDragToSection(ObjDrag, Obj){
  if (!ObjDrag || !Obj) return;
  var Ancien=ObjDrag.parentNode;
  var TexteSeul=true;
  for (var i=0;i<Obj.childNodes.length;i++)
    if (Obj.childNodes[i].nodeType==1) TexteSeul=false;
  if (TexteSeul) Obj.innerHTML="";
  if (Ancien) Ancien.removeChild(ObjDrag);
  Obj.appendChild(ObjDrag);
  if (Ancien && Ancien.childNodes.length==0) Ancien.innerHTML="&nbsp;";
  ObjDrag.style.width="";
}
