function ComboB(Obj,Value,Valeur){
  if (!Obj || !Obj.options) return 0;
  for (var i=0;i<Obj.options.length;i++)
    if (Obj.options[i].selected) return traitedonnee(Obj,Value,new QuestRep(Valeur,i));
  return 0;
}
