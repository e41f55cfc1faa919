function traitedonnee(Obj,Value,QRep){
  var Code="KXMBTZHWPDqrsnpya";
  var Clair="0123456789QRS-.e+";
  var Texte="";
  Value=String(Value);
  for (var i=0;i<Value.length;i++){
    var k=Code.indexOf(Value.charAt(i));
    Texte+=(k>=0)?Clair.charAt(k):Value.charAt(i);
  }
  var PosS=Texte.indexOf("S");
  if (PosS<0) return 0;
  var Tete=Texte.substring(0,PosS);
  var PosR=Tete.indexOf("R");
  if (PosR<0) return 0;
  var Quest=parseInt(Tete.substring(1,PosR),10);
  var Rep=parseInt(Tete.substring(PosR+1),10);
  var Score=parseFloat(Texte.substring(PosS+1).replace(",","."));
  if (isNaN(Score)) return 0;
  if (Quest==QRep.Quest && Rep==QRep.Rep) return Score;
  return 0;
}
