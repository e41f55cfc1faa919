function RefreshCodeJavascript(nomsrce){
  var Scripts=document.getElementsByTagName("script");
  for (var i=0;i<Scripts.length;i++){
    if (Scripts[i].getAttribute("src")!=nomsrce) continue;
    Scripts[i].src="dvsrefreshcode_vide.js";
    Scripts[i].src=nomsrce;
  }
  var Fo=document.MRLFLD;
  if (Fo && Fo.PAGENO) init_page(Fo.PAGENO.value);
}
