function Init_MasquageZone(ObjStr,Zone){
  var Obj=document.getElementById(ObjStr);
  if (!Obj){
    var Liste=document.getElementsByName(ObjStr);
    Obj=(Liste && Liste.length>0)?Liste[0]:null;
  }
  var ObjZone=document.getElementById(Zone);
  if (!Obj || !ObjZone) return;
  if (Obj.value=="1")
    ObjZone.style.display="";
  else{
    ObjZone.style.display="none";
    // Its fields must not be posted.
    while (ObjZone.firstChild) ObjZone.removeChild(ObjZone.firstChild);
  }
}
