function setValeurObjet(Obj,Valeur){
  if (!Obj) return;
  var t=getTypeObjet(Obj);
  if (t=="select-one" || t=="select-multiple"){
    for (var i=0;i<Obj.options.length;i++)
      if (Obj.options[i].value==Valeur){
        Obj.selectedIndex=i;
        return;
      }
  }else if (t=="radio"){
    if (Obj.length===undefined){
      if (Obj.value==Valeur) Obj.checked=true;
      return;
    }
    for (var j=0;j<Obj.length;j++)
      if (Obj[j].value==Valeur){
        Obj[j].checked=true;
        return;
      }
  }else if (t=="checkbox")
    Obj.checked=(Valeur==true || Valeur=="true");
  else
    Obj.value=Valeur;
}
