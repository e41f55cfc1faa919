Number.prototype.NaN0=function(){return isNaN(this)?0:this;}
function WriteInfo(Str){
  var Obj=document.getElementById("Info");
  if (Obj) Obj.innerHTML=Str;
}
function WriteInfoMulti(Str){
  var Obj=document.getElementById("Info");
  if (!Obj){
    Obj=document.createElement("DIV");
    Obj.id="Info";
    Obj.style.width="500px";
    Obj.style.height="200px";
    Obj.style.backgroundColor="lime";
    Obj.style.overflow="scroll";
    Obj.style.fontFamily="verdana";
    Obj.style.fontSize="10pt";
    Obj.innerHTML="&nbsp;";
    document.body.insertBefore(Obj,document.body.firstChild);
  }
  Obj.innerHTML+="<br>"+Str;
}
function getBorderWidthMrl(e,cote){
  if (window.getComputedStyle){
    var v=parseInt(window.getComputedStyle(e,null).getPropertyValue("border-"+cote+"-width"));
    return isNaN(v)?0:v;
  }
  return 0;
}
function getPosition(e){
  var left=0;
  var top=0;
  while (e){
    left+=e.offsetLeft+getBorderWidthMrl(e,"left");
    top+=e.offsetTop+getBorderWidthMrl(e,"top");
    e=e.offsetParent;
  }
  return {x:left,y:top};
}
function getInfoCoordObj(e){
  var p=getPosition(e);
  var w=0;
  var h=0;
  if (e.offsetWidth) w=e.offsetWidth; else if (e.style && e.style.pixelWidth) w=e.style.pixelWidth;
  if (e.offsetHeight) h=e.offsetHeight; else if (e.style && e.style.pixelHeight) h=e.style.pixelHeight;
  return {x:p.x,y:p.y,width:w,height:h};
}
function getParentOffsetMrl(Objelement){
  var left=0;
  var top=0;
  var e=Objelement.offsetParent;
  while (e){
    left+=e.offsetLeft+getBorderWidthMrl(e,"left");
    top+=e.offsetTop+getBorderWidthMrl(e,"top");
    e=e.offsetParent;
  }
  return {x:left,y:top};
}
function PositionnerElementX(x,Objelement){
  var p=getParentOffsetMrl(Objelement);
  if (IsNetscapeLike) Objelement.style.left=(x-p.x)+"px"; else Objelement.style.pixelLeft=x-p.x;
}
function PositionnerElementY(y,Objelement){
  var p=getParentOffsetMrl(Objelement);
  if (IsNetscapeLike) Objelement.style.top=(y-p.y)+"px"; else Objelement.style.pixelTop=y-p.y;
}
function PositionnerElement(x,y,Objelement){
  PositionnerElementX(x,Objelement);
  PositionnerElementY(y,Objelement);
}
function mouseCoords(ev){
  if (ev.pageX || ev.pageY) return {x:ev.pageX,y:ev.pageY};
  return {x:ev.clientX+document.body.scrollLeft-document.body.clientLeft,
          y:ev.clientY+document.body.scrollTop-document.body.clientTop};
}
function setOpacity(Obj,ValuePCent){
  Obj.style.filter="alpha(opacity ="+ValuePCent+")";
  Obj.style.opacity=ValuePCent/100;
}
function AutoFocus(){
  var Fo=document.MRLFLD;
  if (!Fo) return false;
  for (var i=0;i<Fo.elements.length;i++){
    var Obj=Fo.elements[i];
    var t=getTypeObjet(Obj);
    if (t=="" || t=="hidden" || t=="button" || t=="submit" || t=="reset" || Obj.disabled) continue;
    try{
      Obj.focus();
      return true;
    }catch(e){}
  }
  return false;
}
var ObjHourSelected=null;
function SelectedObjHour(Obj){
  ObjHourSelected=Obj;
}
function getHourValue(ObjStr,ObjHourStr,ObjMinuteStr){
  var Fo=document.MRLFLD;
  if (!Fo || !Fo[ObjStr] || !Fo[ObjHourStr] || !Fo[ObjMinuteStr]) return;
  var h=Fo[ObjHourStr].value;
  var m=Fo[ObjMinuteStr].value;
  // One digit typed in a box is padded: "8" and "5" make "08:05".
  if (h.length==1) h="0"+h;
  if (m.length==1) m="0"+m;
  if (h!="" && m=="") m="00";
  if (m!="" && h=="") h="00";
  Fo[ObjStr].value=(h=="" && m=="")?"":h+":"+m;
}
function setHourValue(ObjStr,ObjHourStr,ObjMinuteStr){
  var Fo=document.MRLFLD;
  if (!Fo || !Fo[ObjStr] || !Fo[ObjHourStr] || !Fo[ObjMinuteStr]) return;
  var p=Fo[ObjStr].value.split(":");
  Fo[ObjHourStr].value=p[0];
  Fo[ObjMinuteStr].value=p.length>1?p[1]:"";
}
function changeHourMrl(ObjStr,ObjHourStr,ObjMinuteStr,Pas){
  var Obj=ObjHourSelected;
  if (!Obj || !Obj.getAttribute || Obj.getAttribute("dvsHour")==null) return;
  var Max=(Obj.getAttribute("dvsHour")=="H")?23:59;
  var v;
  if (Obj.value==""){
    v=(Pas>0)?0:Max+1;
  }else{
    v=parseInt(Obj.value,10);
    if (isNaN(v)) v=0;
  }
  v+=Pas;
  if (v>Max) v=0;
  if (v<0) v=Max;
  Obj.value=(v<10?"0":"")+v;
  FocusObj(Obj);
  getHourValue(ObjStr,ObjHourStr,ObjMinuteStr);
}
function upHour(ObjStr,ObjHourStr,ObjMinuteStr){
  changeHourMrl(ObjStr,ObjHourStr,ObjMinuteStr,1);
}
function downHour(ObjStr,ObjHourStr,ObjMinuteStr){
  changeHourMrl(ObjStr,ObjHourStr,ObjMinuteStr,-1);
}
function FocusObj(Obj){
  try{ Obj.focus(); }catch(e){}
}
function refuseKeyMrl(e){
  if (isMSIE) e.returnValue=false; else e.preventDefault();
}
function SaisieHeure(Obj,e){
  var Key=IsNetscapeLike?e.which:e.keyCode;
  var Car=String.fromCharCode(Key);
  var chiffre=(Car>="0" && Car<="9");
  if (Key!=0 && Key!=8 && Car!="," && Car!="." && !chiffre){
    refuseKeyMrl(e);
    return false;
  }
  // A minute part reaches 59, an hour part 23.
  var Max=(Obj.getAttribute && Obj.getAttribute("dvsHour")!=null && Obj.getAttribute("dvsHour")!="H")?59:23;
  if (Obj.value.length<2 && chiffre && parseFloat(Obj.value+Car)>Max){
    refuseKeyMrl(e);
    return false;
  }
  if (Obj.value.length>=2 && (!IsNetscapeLike || (Key!=0 && Key!=8))){
    Obj.value=Obj.value.substring(0,2);
    var Fo=Obj.form;
    if (Fo){
      var i=getTabIndex(Obj)+1;
      if (i>=Fo.elements.length) i=0;
      var Suivant=Fo.elements[i];
      FocusObj(Suivant);
      if (IsNetscapeLike){
        Suivant.value=Car;
        refuseKeyMrl(e);
      }
    }
  }
  return true;
}
function getTabIndex(input){
  if (!input || !input.form) return -1;
  var Fo=input.form;
  for (var i=0;i<Fo.elements.length;i++)
    if (Fo.elements[i]==input) return i;
  return -1;
}
function verifgotopage(Numpage, Verif){
  var Fo=document.MRLFLD;
  if (!Fo || !Fo.PAGENO) return;
  if (verif_avt_submit(Fo.PAGENO.value,Fo,false))
    gotopage(Numpage,Verif,true);
}
function SavePageOnClose(){
  var Fo=document.MRLFLD;
  if (!Fo || !Fo.NBINDIV) return;
  if (Fo.NBINDIV.value!="-1" && !getFormSubmitted(Fo))
    SubmitForm(Fo);
}
function getFormSubmitted(Fo){
  if (!Fo || !Fo.SBMT) return false;
  return Fo.SBMT.value=="1";
}
function setFormSubmitted(Fo,value){
  if (Fo && Fo.SBMT) Fo.SBMT.value=value;
}
function SubmitForm(Fo){
  setFormSubmitted(Fo,"1");
  // Files already sent through the hidden frame are not posted again.
  for (var i=0;Fo.elements && i<Fo.elements.length;i++)
    if (Fo.elements[i].type=="file") Fo.elements[i].disabled=true;
  Fo.submit();
}
function AutoSubmitForm(Fo){
  if (isSafari)
    setTimeout(function(){SubmitForm(Fo);},50);
  else
    SubmitForm(Fo);
}
function FindElement(Nom){
  if (Nom && typeof Nom=="object" && Nom.nodeType==1) return Nom;
  var Obj=document.getElementById(Nom);
  if (Obj) return Obj;
  var Liste=document.getElementsByName(Nom);
  if (Liste && Liste.length>0) return Liste[0];
  return null;
}
function sortNumber(a,b){
  return a-b;
}
function Search_First_Element(Obj,str){
  if (!Obj || !Obj.childNodes) return null;
  for (var i=0;i<Obj.childNodes.length;i++){
    var Fils=Obj.childNodes[i];
    var Trouve=Search_First_Element(Fils,str);
    if (Trouve) return Trouve;
    if (Fils.getAttribute && Fils.getAttribute(str)!=null) return Fils;
  }
  return null;
}
function AddClassNameTo(ClassName,ObjHTML){
  if (!ObjHTML) return;
  var Liste=ObjHTML.className?ObjHTML.className.split(" "):[];
  if (SearchInArrayStr(Liste,ClassName)<0){
    Liste.push(ClassName);
    ObjHTML.className=Liste.join(" ").replace(/^ +/,"");
  }
}
function RemoveClassNameTo (ClassName,ObjHTML){
  if (!ObjHTML || !ObjHTML.className) return;
  var Liste=ObjHTML.className.split(" ");
  var Reste=[];
  for (var i=0;i<Liste.length;i++)
    if (Liste[i]!="" && Liste[i]!=ClassName) Reste.push(Liste[i]);
  ObjHTML.className=Reste.join(" ");
}
function AddValueToStr(Chaine,Value,Sep){
  return (Chaine=="")?Value:Chaine+Sep+Value;
}
function ShowHideObjInterval(Obj, Show, Interval){
  setTimeout(function(){ActiverDesactiveZone(Obj,Show);},Interval);
}
function LoadInfoIndiv(){
  var Fo=document.MRLFLD;
  if (!Fo) return false;
  var Cle=getCookie("GCKID");
  if (Cle!=""){
    if (Fo.NBINDIV && Fo.NBINDIV.value!="-1") return false;
    var Champ=document.createElement("INPUT");
    Champ.type="hidden";
    Champ.name="GCKID";
    Champ.value=Cle;
    Fo.appendChild(Champ);
    if (Fo.NBINDIV && Fo.NBINDIV.value=="-1" && Fo.PAGENO && Fo.PAGENO.value=="1"){
      var Nosve=document.createElement("INPUT");
      Nosve.type="hidden";
      Nosve.name="NOSVE";
      Nosve.value="1";
      Fo.appendChild(Nosve);
      gotopage(Fo.PAGENO.value,false,true);
    }
    return true;
  }
  var Source=FindElement("SCKID");
  if (Source){
    var Fin=new Date();
    Fin.setFullYear(Fin.getFullYear()+1);
    setCookie("GCKID",Source.value,Fin);
  }
  return true;
}
