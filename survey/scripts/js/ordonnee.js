function Init_InfoOrdonnee(Obj){
  this.Ordonnee=Obj;
  this.Parent=Obj.parentNode;
  this.StockElement=null;
}
function SearchInfoOrdonnee(ObjOrdonnee){
  for (var i=0;i<ObjInfoOrdonnee.length;i++)
    if (ObjInfoOrdonnee[i].Ordonnee==ObjOrdonnee) return ObjInfoOrdonnee[i];
  return null;
}
function Init_ObjOrdonnee(Obj){
  var Info=SearchInfoOrdonnee(Obj);
  if (!Info){
    Info=new Init_InfoOrdonnee(Obj);
    ObjInfoOrdonnee[ObjInfoOrdonnee.length]=Info;
  }
  return Info;
}
function CheckObjOrdonne(Obj){
  if (!Obj || !Obj.getElementsByTagName) return false;
  var Tous=Obj.getElementsByTagName("*");
  for (var i=0;i<Tous.length;i++)
    if (Tous[i].getAttribute("Ordonnee")!=null) return true;
  return false;
}
function getQuestionOrdonnee(Obj){
  var Fo=document.MRLFLD;
  var Nom=Obj.getAttribute("Rep");
  if (!Fo || !Nom) return null;
  return Fo[Nom];
}
function getContOrdonneeFromRep(Tab,Rep){
  for (var i=0;i<Tab.length;i++)
    if (Tab[i].getAttribute("Rep")==Rep) return Tab[i];
  return null;
}
function getContOrdonneeFromSrceAndRep(Tab,Srce,Rep){
  var Cle=Srce.getAttribute("Ordonnee");
  for (var i=0;i<Tab.length;i++)
    if (Tab[i].getAttribute("OrdCont")==Cle && Tab[i].getAttribute("Rep")==Rep) return Tab[i];
  return null;
}
function getContOrdonneePlusProche(target,PositTarget){
  var Cle=target.getAttribute("Ordonnee");
  var Trouve=null;
  for (var i=0;i<ObjContOrdonne.length;i++){
    var Cont=ObjContOrdonne[i];
    if (Cont.getAttribute("OrdCont")!=Cle) continue;
    var C=getInfoCoordObj(Cont);
    if (PositTarget.x>=C.x && PositTarget.x<=C.x+C.width && PositTarget.y>=C.y && PositTarget.y<=C.y+C.height)
      Trouve=Cont;
  }
  return Trouve;
}
function getFirstContOrdonneeVide(target,PositTarget){
  var Cle=target.getAttribute("Ordonnee");
  for (var i=0;i<ObjContOrdonne.length;i++)
    if (ObjContOrdonne[i].getAttribute("OrdCont")==Cle && !CheckObjOrdonne(ObjContOrdonne[i]))
      return ObjContOrdonne[i];
  return null;
}
function getObjContOrd(target){
  var Obj=target;
  while (Obj && Obj.getAttribute){
    if (Obj.getAttribute("Ordonnee")!=null) return Obj;
    Obj=Obj.parentNode;
  }
  return null;
}
function SetContOrdonnee(Obj,str,Tab){
  if (!Obj) return;
  for (var i=0;i<Obj.childNodes.length;i++){
    var Enfant=Obj.childNodes[i];
    if (Enfant.nodeType!=1) continue;
    SetContOrdonnee(Enfant,str,Tab);
    if (Enfant.getAttribute(str)!=null) Tab[Tab.length]=Enfant;
  }
}
function SetObjDragToContainer(ObjDrag,Obj){
  var Info=Init_ObjOrdonnee(ObjDrag);
  var Champ=getQuestionOrdonnee(ObjDrag);
  if (Obj){
    if (CheckObjOrdonne(Obj)) return;
    var InfoCont=Init_ObjOrdonnee(Obj);
    var Ancien=ObjDrag.parentNode;
    Info.StockElement=Obj.innerHTML;
    if (InfoCont.StockElement==null) InfoCont.StockElement=Obj.innerHTML;
    Obj.innerHTML="";
    if (Ancien){
      Ancien.removeChild(ObjDrag);
      var InfoAncien=SearchInfoOrdonnee(Ancien);
      Ancien.innerHTML=(Ancien!=Info.Parent && InfoAncien && InfoAncien.StockElement!=null)?InfoAncien.StockElement:"&nbsp;";
    }
    Obj.appendChild(ObjDrag);
    if (Champ){
      var Nom=ObjDrag.getAttribute("Rep");
      Champ.value=Nom.substring(Nom.lastIndexOf("R")+1)+"O"+Obj.getAttribute("Rep");
    }
  }
  else if (Info.StockElement!=null){
    if (Champ) Champ.value="";
    var Cont=ObjDrag.parentNode;
    if (Cont) Cont.removeChild(ObjDrag);
    var InfoSlot=Cont?SearchInfoOrdonnee(Cont):null;
    if (Cont) Cont.innerHTML=(InfoSlot && InfoSlot.StockElement!=null)?InfoSlot.StockElement:Info.StockElement;
    if (Info.Parent.firstChild) Info.Parent.removeChild(Info.Parent.firstChild);
    Info.Parent.appendChild(ObjDrag);
    Info.StockElement=null;
  }
}
function AddToFirstContOrdonneeVide(Obj){
  var Info=Init_ObjOrdonnee(Obj);
  if (Info.StockElement!=null){
    SetObjDragToContainer(Obj,null);
    return;
  }
  var Cont=getFirstContOrdonneeVide(Obj,null);
  if (Cont) SetObjDragToContainer(Obj,Cont);
}
function setQuestionToOrdCont(Obj,Valeur){
  var Champ=getQuestionOrdonnee(Obj);
  if (!Champ) return;
  var DuChamp=(Valeur===undefined);
  if (DuChamp) Valeur=Champ.value;
  Valeur=(Valeur==null)?"":String(Valeur);
  if (Valeur==="") return;
  var Nom=Obj.getAttribute("Rep");
  var Base=Nom.substring(0,Nom.lastIndexOf("R")+1);
  var Rang=Nom.substring(Nom.lastIndexOf("R")+1);
  var PosO=Valeur.indexOf("O");
  var Rep=parseInt(PosO>=0?Valeur.substring(0,PosO):Valeur,10);
  if (PosO>=0) Rang=Valeur.substring(PosO+1);
  if (isNaN(Rep)) return;
  var Cle=Obj.getAttribute("Ordonnee");
  var Bloc=null;
  for (var i=0;i<ObjContSrceOrdonne.length;i++)
    if (ObjContSrceOrdonne[i].getAttribute("Ordonnee")==Cle && ObjContSrceOrdonne[i].getAttribute("Rep")==Base+Rep)
      Bloc=ObjContSrceOrdonne[i];
  if (!Bloc) return;
  var Cont=getContOrdonneeFromSrceAndRep(ObjContOrdonne,Bloc,Rang);
  if (!Cont) return;
  if (DuChamp) Champ.value="";
  SetObjDragToContainer(Bloc,Cont);
}
function Add_Event_ContOrdonnee(Element){
  if (IsMobile)
    AddEventTo(Element,"onclick",function(){ AddToFirstContOrdonneeVide(Element); });
}
function Add_ContOrdonnee(StrOrdCont,StrOrdonnee){
  var Debut=ObjContSrceOrdonne.length;
  SetContOrdonnee(document.getElementById(StrOrdCont),"OrdCont",ObjContOrdonne);
  SetContOrdonnee(document.getElementById(StrOrdonnee),"Ordonnee",ObjContSrceOrdonne);
  for (var i=Debut;i<ObjContSrceOrdonne.length;i++){
    Init_ObjOrdonnee(ObjContSrceOrdonne[i]);
    Add_Event_ContOrdonnee(ObjContSrceOrdonne[i]);
  }
  // Every returned value is read before any block moves: placing a block
  // writes its own field, which may hold another rank still to restore.
  var Valeurs=[];
  for (var j=Debut;j<ObjContSrceOrdonne.length;j++){
    var Champ=getQuestionOrdonnee(ObjContSrceOrdonne[j]);
    Valeurs[j]=Champ?Champ.value:"";
    if (Champ) Champ.value="";
  }
  for (var k=Debut;k<ObjContSrceOrdonne.length;k++)
    setQuestionToOrdCont(ObjContSrceOrdonne[k],Valeurs[k]);
}
function mouseDownOrdonnee(ev,target){
  if (IsMobile) return false;
  var Bloc=getObjContOrd(target);
  if (!Bloc) return false;
  Init_ObjOrdonnee(Bloc);
  var Pos=mouseCoords(ev);
  var C=getInfoCoordObj(Bloc);
  ObjDragOrdonnee=Bloc;
  ObjDragHidden=Bloc.cloneNode(true);
  setOpacity(ObjDragHidden,30);
  if (Bloc.parentNode) Bloc.parentNode.appendChild(ObjDragHidden);
  Bloc.style.width=C.width+"px";
  Bloc.style.position="absolute";
  Bloc.setAttribute("IncX",Pos.x-C.x);
  Bloc.setAttribute("IncY",Pos.y-C.y);
  PositionnerElement(Pos.x-(Pos.x-C.x),Pos.y-(Pos.y-C.y),Bloc);
  setOpacity(Bloc,30);
  return true;
}
function mouseMoveOrdonnee(ev,target){
  if (!ObjDragOrdonnee) return false;
  var Pos=mouseCoords(ev);
  PositionnerElement(Pos.x-parseInt(ObjDragOrdonnee.getAttribute("IncX"),10),
                     Pos.y-parseInt(ObjDragOrdonnee.getAttribute("IncY"),10),ObjDragOrdonnee);
  return true;
}
function mouseUpOrdonnee(ev,target){
  if (!ObjDragOrdonnee) return false;
  var Bloc=ObjDragOrdonnee;
  // The box under the pointer is found before the block's place is given
  // up: the page closes up then, and the boxes move.
  var Cont=getContOrdonneePlusProche(Bloc,mouseCoords(ev));
  if (ObjDragHidden && ObjDragHidden.parentNode) ObjDragHidden.parentNode.removeChild(ObjDragHidden);
  SetObjDragToContainer(Bloc,Cont);
  Bloc.style.position="static";
  Bloc.style.width="";
  setOpacity(Bloc,100);
  ObjDragOrdonnee=null;
  ObjDragHidden=null;
  return true;
}
