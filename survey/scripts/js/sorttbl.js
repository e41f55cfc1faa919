function SortTbl(Elements){
  if (!Elements || Elements.length==0) return;
  var Items=[];
  for (var i=0;i<Elements.length;i++){
    var Ligne=FindElement(Elements[i][0]);
    var Libelle=FindElement(Elements[i][1]);
    if (!Ligne || !Libelle) continue;
    // Older browsers know only one of the two.
    var Texte=(typeof Libelle.innerText=="string")?Libelle.innerText:Libelle.textContent;
    Items[Items.length]={Ligne:Ligne,Parent:Ligne.parentNode,Copie:Ligne.cloneNode(true),Texte:String(Texte)};
  }
  var Tries=Items.slice(0);
  Tries.sort(function(a,b){return (a.Texte<b.Texte)?-1:((a.Texte>b.Texte)?1:0);});
  for (var i=0;i<Items.length;i++)
    Items[i].Parent.replaceChild(Tries[i].Copie,Items[i].Ligne);
}
