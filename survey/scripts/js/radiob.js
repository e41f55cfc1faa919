function RadioB(Obj,Value,Valeur){
  if (!Obj) return 0;
  var Liste=(Obj.length!=undefined && !Obj.options)?Obj:[Obj];
  var Somme=0;
  for (var i=0;i<Liste.length;i++)
    if (Liste[i].checked) Somme+=traitedonnee(Liste[i],Value,new QuestRep(Valeur,i+1));
  return Somme;
}
