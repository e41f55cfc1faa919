function getValeurFlottant(Obj){
  if (!Obj || !Obj.value) return "";
  return Obj.value.replace(",",".");
}
