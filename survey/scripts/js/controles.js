function getTypeObjet(Obj){
  if (!Obj) return "";
  if (Obj.type) return Obj.type;
  if (Obj.length && Obj[0] && Obj[0].type) return Obj[0].type;
  return "";
}
