function GetTestDocSubmit(Obj, CheckSubOk){
  var Fo=document.MRLFLD;
  if (!Fo) return false;
  var Bouton=Fo[Obj];
  if (Bouton)
    Bouton.disabled=true;
  else{
    var Element=document.getElementById(Obj);
    if (Element) Element.style.visibility="hidden";
  }
  if ((CheckSubOk===undefined || CheckSubOk==true) && Fo.SUBOK && Fo.SUBOK.value=="0"){
    Fo.SUBOK.value="1";
    return true;
  }
  return false;
}
