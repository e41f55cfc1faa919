function Init_IEFlash(){
  var Liste=document.getElementsByTagName("OBJECT");
  for (var i=0;i<Liste.length;i++)
    Liste[i].outerHTML=Liste[i].outerHTML;
}
