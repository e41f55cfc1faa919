function VerifRadioB(Obj){
  if (!Obj) return false;
  if (Obj.type=="hidden") return Obj.value!="";
  if (Obj.length===undefined) return Obj.checked;
  for (var i=0;i<Obj.length;i++)
    if (Obj[i].checked) return true;
  return false;
}
