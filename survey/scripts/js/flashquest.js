var LesFlash=[];
function ObjFlashQuest(QName, Name, TabImg, NbRep, IsMultiple){
  this.QuestName=QName;
  this.Name=Name;
  this.TabImg=TabImg;
  this.NbRep=NbRep;
  this.IsMultiple=IsMultiple;
}
function Add_ElementsFlash(QName, Name, TabImg, NbRep, IsMultiple){
  LesFlash[LesFlash.length]=new ObjFlashQuest(QName,Name,TabImg,NbRep,IsMultiple);
}
function RechercheElementFlash(value){
  for (var i=0;i<LesFlash.length;i++)
    if (LesFlash[i].Name==value) return LesFlash[i];
  return null;
}
function init_Flash(name){
  var Item=RechercheElementFlash(name);
  if (!Item) return;
  var Film=document.getElementById(name)||document[name];
  if (!Film) return;
  try {
    Film.SetVariable("nomFlash",name);
    if (Item.TabImg && Item.TabImg.length>0) Film.SetVariable("strImages",Item.TabImg.join(";"));
    Film.SetVariable("nbMaxRep",Item.NbRep);
    Film.SetVariable("strDejaCliquees","0");
  }
  catch (e) {}
}
function ReponseSelect(idFlash,reponse){
  var Fo=document.MRLFLD;
  if (!Fo) return;
  var Items=String(reponse).split(";");
  for (var i=0;i<Items.length;i++){
    var Pos=Items[i].indexOf("=");
    if (Pos<0) continue;
    var Champ=Fo[Items[i].substring(0,Pos)];
    if (Champ) Champ.value=Items[i].substring(Pos+1);
  }
}
