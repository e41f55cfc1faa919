function init_AideSaisie(){
  var Fo=document.MRLFLD;
  if (!Fo) return;
  var Vides=[];
  for (var i=0;i<arguments.length;i++){
    var Obj=Fo[arguments[i]];
    if (!Obj) continue;
    var v=getValeurObjet(Obj);
    if (v==null || v=="" || v==CBEmptyString) Vides.push([Obj,v]);
  }
  for (var j=0;j<Vides.length;j++){
    setValeurObjet(Vides[j][0],Vides[j][1]);
    if (Vides[j][0].onchange) Vides[j][0].onchange();
  }
}
