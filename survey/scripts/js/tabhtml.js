var TYPEANIMNONE = 1;
var TYPEANIMFADE = 2;
var TYPEANIMFADE2= 3;
var TYPEANIMSLIDE= 4;
var AnimateTab=[];
var ElementSeqTab=[];
function setOpacity(Obj,Opacity){
  if (!Obj || !Obj.style) return;
  Obj.style.opacity=Opacity/100;
  Obj.style.filter="alpha(opacity="+Opacity+")";
}
function CreateAnimObj(Owner){
  var A={};
  A.TypeAnimation=TYPEANIMNONE;
  A.Cacher=false;
  A.Object=null;
  A.Index=-1;
  A.OnEndAnim=null;
  A.OnBeforeAnim=null;
  A.OnAfterAnim=null;
  A.Owner=Owner;
  A.Execute=function(){
    if (this.TypeAnimation==TYPEANIMFADE || this.TypeAnimation==TYPEANIMFADE2) this.AnimationFade();
    else this.AnimationNone();
  };
  A.AnimationNone=function(){
    this.Object.style.display=this.Cacher?"none":"";
    if (this.OnEndAnim) this.OnEndAnim(this);
  };
  A.AnimationFade=function(){
    if (this.Cacher) AnimateFade(this.Index,100,10);
    else AnimateFade(this.Index,0,10);
  };
  return A;
}
function ExecuteAnim(Obj,Cacher,TypeAnimation){
  Obj.Cacher=Cacher;
  Obj.TypeAnimation=TypeAnimation;
  if (Obj.Index<0){
    Obj.Index=AnimateTab.length;
    AnimateTab[Obj.Index]=Obj;
  }
  Obj.Execute();
}
function AnimateFade(Idx,Opacity,Pas){
  var A=AnimateTab[Idx];
  if (!A) return;
  if (A.Cacher){
    if (Opacity>0){
      Opacity-=Pas;
      if (Opacity<0) Opacity=0;
      if (A.OnBeforeAnim) A.OnBeforeAnim(A);
      setOpacity(A.Object,Opacity);
      if (A.OnAfterAnim) A.OnAfterAnim(A);
      setTimeout(function(){AnimateFade(Idx,Opacity,Pas);},50);
    }
    else{
      A.Object.style.display="none";
      if (A.OnEndAnim) A.OnEndAnim(A);
    }
  }
  else{
    A.Object.style.display="";
    if (Opacity<100){
      Opacity+=Pas;
      if (Opacity>100) Opacity=100;
      if (A.OnBeforeAnim) A.OnBeforeAnim(A);
      setOpacity(A.Object,Opacity);
      if (A.OnAfterAnim) A.OnAfterAnim(A);
      setTimeout(function(){AnimateFade(Idx,Opacity,Pas);},50);
    }
    else if (A.OnEndAnim) A.OnEndAnim(A);
  }
}
function CreateTabSeq(NameTab,IdAffiche,IdCheck,TabQ,TabR){
  var T={};
  T.TabSeq=document.getElementById(NameTab);
  if (T.TabSeq) T.TabSeq.TableSeq=T;
  T.TableQ=[];
  for (var i=0;i<TabQ.length;i++)
    T.TableQ[T.TableQ.length]={Id:TabQ[i],Object:document.getElementById(TabQ[i]),Index:i};
  T.TableR=[];
  for (var i=0;i<TabR.length;i++){
    var R=document.getElementById(TabR[i]);
    if (R) T.TableR[T.TableR.length]=R;
  }
  T.CurrentItem=null;
  T.ZoneInfo=IdAffiche?document.getElementById(IdAffiche):null;
  T.ImagesCheck=[];
  var C=IdCheck?document.getElementById(IdCheck):null;
  if (C) T.ImagesCheck[0]=C;
  T.AnimEnCours=false;
  return T;
}
function ChampTabSeq(Nom){
  var Fo=document.MRLFLD;
  return (Fo && Fo[Nom])?Fo[Nom]:null;
}
function NbReponsesTabSeq(ObjQ){
  var Champ=ChampTabSeq(ObjQ.getAttribute("dvsQ"));
  var n=Champ?parseInt(Champ.value,10):1;
  return (isNaN(n) || n<1)?1:n;
}
function MajCompteurTabSeq(Table){
  if (!Table.ZoneInfo || !Table.CurrentItem) return;
  Table.ZoneInfo.innerHTML=(Table.CurrentItem.Index+1)+" / "+Table.TableQ.length;
}
function PutCheck(Table,ObjQ,Rep){
  var Champ=ChampTabSeq(ObjQ.getAttribute("dvsQ")+"R"+Rep);
  if (!Champ || Table.ImagesCheck.length==0) return;
  var k=parseInt(Champ.value,10);
  if (Champ.value=="" || isNaN(k) || k<=0 || k>Table.TableR.length){
    if (Table.ImagesCheck[Rep-1]) Table.ImagesCheck[Rep-1].style.display="none";
    return;
  }
  var Marque=Table.ImagesCheck[Rep-1];
  if (!Marque){
    Marque=Table.ImagesCheck[0].cloneNode(true);
    Marque.removeAttribute("id");
    Table.ImagesCheck[0].parentNode.appendChild(Marque);
    Table.ImagesCheck[Rep-1]=Marque;
  }
  var Bloc=Table.TableR[k-1];
  Marque.style.display="";
  Marque.style.position="absolute";
  Marque.style.left=(Bloc.offsetLeft+Bloc.offsetWidth-Marque.offsetWidth)+"px";
  Marque.style.top=(Bloc.offsetTop+Bloc.offsetHeight-Marque.offsetHeight)+"px";
}
function PutChecks(Table,Object){
  for (var i=0;i<Table.ImagesCheck.length;i++)
    if (Table.ImagesCheck[i]) Table.ImagesCheck[i].style.display="none";
  if (!Object) return;
  var n=NbReponsesTabSeq(Object);
  for (var r=1;r<=n;r++) PutCheck(Table,Object,r);
}
function initTabSeq(NameTab,IdAffiche,IdCheck,TabQ,TabR){
  var T=CreateTabSeq(NameTab,IdAffiche,IdCheck,TabQ,TabR);
  ElementSeqTab[ElementSeqTab.length]=T;
  for (var i=0;i<T.TableQ.length;i++){
    var O=T.TableQ[i].Object;
    if (!O) continue;
    setOpacity(O,100);
    if (i>0) O.style.display="none";
  }
  if (T.TableQ.length>0 && T.TableQ[0].Object){
    T.CurrentItem=T.TableQ[0];
    T.CurrentItem.Object.style.display="";
    PutChecks(T,T.CurrentItem.Object);
  }
  MajCompteurTabSeq(T);
}
function TableSeqDe(Id){
  var Obj=document.getElementById(Id);
  return (Obj && Obj.TableSeq)?Obj.TableSeq:null;
}
function SaveValueQ(Id,Value){
  var T=TableSeqDe(Id);
  if (!T || T.AnimEnCours || !T.CurrentItem) return true;
  var ObjQ=T.CurrentItem.Object;
  var Nom=ObjQ.getAttribute("dvsQ");
  var n=NbReponsesTabSeq(ObjQ);
  if (n==1){
    var C=ChampTabSeq(Nom+"R1");
    if (C) C.value=Value;
    PutCheck(T,ObjQ,1);
    return true;
  }
  for (var r=1;r<=n;r++){
    var C=ChampTabSeq(Nom+"R"+r);
    if (C && C.value==String(Value)){
      C.value="";
      PutCheck(T,ObjQ,r);
      return true;
    }
  }
  for (var r=1;r<=n;r++){
    var C=ChampTabSeq(Nom+"R"+r);
    if (C && C.value==""){
      C.value=Value;
      PutCheck(T,ObjQ,r);
      return r==n;
    }
  }
  return true;
}
function EndAnimFadeObj1(A){
  var T=A.Owner;
  var i=T.CurrentItem?T.CurrentItem.Index+1:T.TableQ.length;
  AnimateTab[A.Index]=null;
  if (i<T.TableQ.length && T.TableQ[i].Object){
    T.CurrentItem=T.TableQ[i];
    var B=CreateAnimObj(T);
    B.Object=T.CurrentItem.Object;
    setOpacity(B.Object,0);
    B.OnEndAnim=function(Anim){AnimateTab[Anim.Index]=null;};
    ExecuteAnim(B,false,TYPEANIMFADE);
  }
  else
    T.CurrentItem=null;
  PutChecks(T,T.CurrentItem?T.CurrentItem.Object:null);
  MajCompteurTabSeq(T);
  T.AnimEnCours=false;
}
function ShowNextQ(Id){
  var T=TableSeqDe(Id);
  if (!T || !T.CurrentItem || T.AnimEnCours) return;
  T.AnimEnCours=true;
  var A=CreateAnimObj(T);
  A.Object=T.CurrentItem.Object;
  A.OnEndAnim=EndAnimFadeObj1;
  ExecuteAnim(A,true,TYPEANIMFADE);
}
function SelectRep(Id,Value){
  if (SaveValueQ(Id,Value)) ShowNextQ(Id);
}
