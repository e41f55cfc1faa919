function getCookieValue(pos){
  var fin=document.cookie.indexOf(";",pos);
  if (fin==-1) fin=document.cookie.length;
  return unescape(document.cookie.substring(pos,fin));
}
function getCookie(name){
  var cle=name+"=";
  var texte=document.cookie;
  var i=0;
  while (i<texte.length){
    if (texte.substring(i,i+cle.length)==cle) return getCookieValue(i+cle.length);
    i=texte.indexOf(" ",i)+1;
    if (i==0) break;
  }
  return "";
}
function makeCookie(name,value){
  var argv=makeCookie.arguments;
  var argc=makeCookie.arguments.length;
  var expires=(argc>2)?argv[2]:null;
  var path=(argc>3)?argv[3]:null;
  var domain=(argc>4)?argv[4]:null;
  var secure=(argc>5)?argv[5]:false;
  document.cookie=name+"="+escape(value)+
    ((expires==null)?"":("; expires="+expires.toGMTString()))+
    ((path==null)?"":("; path="+path))+
    ((domain==null)?"":("; domain="+domain))+
    ((secure==true)?"; secure=":"");
}
function deleteCookie(cookieName){
  var expire=new Date();
  expire.setTime(expire.getTime()-1);
  document.cookie=cookieName+"="+escape(getCookie(cookieName))+"; expires="+expire.toGMTString();
}
