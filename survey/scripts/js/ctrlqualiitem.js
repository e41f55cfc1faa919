function Obj_CtrlQualiItem(Obj,TbElements,IsOnly){
  this.Objet=Obj;
  this.Elements=TbElements;
  this.IsOnly=IsOnly;
}
function RechercheCtrlQualiItem(Value){
  for (var i=0;i<ObjControleQuali.length;i++)
    if (ObjControleQuali[i].Objet==Value) return ObjControleQuali[i];
  return null;
}
function AddCtrlItem(Obj, TbElements, IsOnly){
  ObjControleQuali[ObjControleQuali.length]=new Obj_CtrlQualiItem(Obj,TbElements,IsOnly);
}
function SearchIndex(Tb, Value){
  for (var i=0;i<Tb.length;i++)
    if (Tb[i]==Value) return i;
  return -1;
}
function ExecuteCtrlItem(Obj, TbElements, Suppr){
  var Item=RechercheCtrlQualiItem(Obj);
  if (!Item) return;
  for (var i=0;i<Item.Elements.length;i++){
    var Element=Item.Elements[i];
    var Id=Element;
    var Numero=i+1;
    if (Element instanceof Array){
      Id=Element[0];
      Numero=Element[1];
    }
    var ObjHTML=document.getElementById(Id);
    if (!ObjHTML) continue;
    var Present=SearchIndex(TbElements,Numero)>=0;
    if (Item.IsOnly==Present) continue;
    if (Suppr){
      if (ObjHTML.parentNode) ObjHTML.parentNode.removeChild(ObjHTML);
    }
    else ObjHTML.style.display="none";
  }
}
