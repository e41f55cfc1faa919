function InitTagCloud(TabLib,Container,ConfTagCloud){
  var Cont=document.getElementById(Container);
  if (!Cont) return;
  var Valeurs=[];
  var Lues=[];
  for (var i=0;i<TabLib.length;i++){
    var v=parseFloat(getValeurObjetStr(TabLib[i][0]));
    Lues[i]=v;
    if (!isNaN(v) && SearchIndexTagCloud(Valeurs,v)<0) Valeurs[Valeurs.length]=v;
  }
  Valeurs.sort(sortNumber);
  for (var j=0;j<TabLib.length;j++){
    if (isNaN(Lues[j])) continue;
    var Rang=SearchIndexTagCloud(Valeurs,Lues[j]);
    if (Rang<0 || Rang>=ConfTagCloud.length) Rang=ConfTagCloud.length-1;
    var Div=document.createElement("DIV");
    Div.className="tagCloudCSS";
    Div.appendChild(document.createTextNode(TabLib[j][1]));
    if (Rang>=0){
      Div.style.fontSize=ConfTagCloud[Rang][0]+"pt";
      Div.style.color=ConfTagCloud[Rang][1];
    }
    Cont.appendChild(Div);
  }
}
function SearchIndexTagCloud(Tb,Value){
  for (var i=0;i<Tb.length;i++)
    if (Tb[i]==Value) return i;
  return -1;
}
