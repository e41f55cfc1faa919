function getTypeObjet(Obj){
  if (!Obj) return "";
  if (Obj.type) return Obj.type;
  if (Obj.length && Obj[0] && Obj[0].type) return Obj[0].type;
  return "";
}
function getValeurObjet(Obj){
  var t=getTypeObjet(Obj);
  if ((t=="select-one" || t=="radio" || t=="select-multiple") && Obj.length>0){
    if (t!="radio" && Obj.selectedIndex!==undefined){
      if (Obj.selectedIndex>0) return Obj.options[Obj.selectedIndex].value;
      return null;
    }
    for (var i=0;i<Obj.length;i++)
      if (Obj[i].checked) return Obj[i].value;
    return null;
  }
  if (t=="radio") return Obj.checked?Obj.value:null;
  if (t=="checkbox") return Obj.checked?Obj.value:null;
  if (t!="") return Obj.value;
  return null;
}
function getValeurObjetStr(ObjStr){
  var Fo=document.MRLFLD;
  if (!Fo || !Fo[ObjStr]) return null;
  return getValeurObjet(Fo[ObjStr]);
}
function setQDisabled(LaForm){
  if (!LaForm || !LaForm.QDISABLED) return;
  LaForm.QDISABLED.value=(typeof TabDisabled!="undefined" && TabDisabled)?TabDisabled.join("|"):"";
}
