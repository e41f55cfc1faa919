function getFlashFromName(IdFlash){
  var Obj=null;
  if (isFireFox || isChrome || isSafari){
    var Liste=document.getElementsByName(IdFlash);
    Obj=(Liste && Liste.length>0)?Liste[0]:null;
  }
  else
    Obj=document.getElementById(IdFlash);
  return Obj?Obj:null;
}
function FlashSVCommun(Obj){
  if (!Obj) return false;
  try{
    var Fo=document.MRLFLD;
    Obj.SetVariable("svNBINDIV",(Fo && Fo.NBINDIV)?Fo.NBINDIV.value:"-1");
    if (Fo && Fo.PAGENB) Obj.SetVariable("svPAGENB",Fo.PAGENB.value);
  }
  catch(e){
    return false;
  }
  return true;
}
function ReponseFromShelf(message){
  var Parties=unescape(message).split("|");
  if (Parties.length<3) return;
  var Obj=FindElement(Parties[1]);
  if (Obj) Obj.value=Parties[2];
}
function init_flashShelfEx(IdFlash,fichXML,StrObj,NbRep){
  var Obj=getFlashFromName(IdFlash);
  if (!FlashSVCommun(Obj)) return;
  Obj.SetVariable("svIdentifiant",IdFlash);
  Obj.SetVariable("svFichierXML",fichXML);
  var Fo=document.MRLFLD;
  if (!Fo || !Fo[StrObj+"R1"]) return;
  var Valeurs=[];
  for (var i=1;i<=NbRep;i++){
    var V=Fo[StrObj+"R"+i]?getValeurObjet(Fo[StrObj+"R"+i]):null;
    if (V!==null && V!=="") Valeurs[Valeurs.length]=V;
  }
  Obj.SetVariable("strDejaCliquees",Valeurs.length>0?Valeurs.join(";"):"0");
}
function init_flashShelf(IdFlash,fichXML,StrObj,NbRep){
  setTimeout(function(){init_flashShelfEx(IdFlash,fichXML,StrObj,NbRep);},250);
}
function init_flashTabEx(IdFlash,fichXML,StrObj,NbRep){
  var Obj=getFlashFromName(IdFlash);
  if (!FlashSVCommun(Obj)) return;
  Obj.SetVariable("svIdentifiant",IdFlash);
  Obj.SetVariable("svFichierXML",fichXML);
  var Fo=document.MRLFLD;
  var Noms=String(StrObj).split(";");
  var S="";
  for (var i=0;i<Noms.length;i++){
    if (!Fo || !Fo[Noms[i]+"R1"]) continue;
    var V=getValeurObjet(Fo[Noms[i]+"R1"]);
    S+=((V===null)?"":V)+";";
  }
  Obj.SetVariable("strDejaCliquees",S!=""?S:"0");
}
function init_flashTab(IdFlash,fichXML,StrObj,NbRep){
  setTimeout(function(){init_flashTabEx(IdFlash,fichXML,StrObj,NbRep);},10);
}
