function checkb(Obj,Value,QRep){
  if (Obj && Obj.checked) return traitedonnee(Obj,Value,QRep);
  return 0;
}
