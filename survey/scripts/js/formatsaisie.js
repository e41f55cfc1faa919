function GetExpressionFormat(Value){
  switch (parseInt(Value,10)){
    case 2: return /^[a-z;A-Z]+$/;
    case 3: return /^[0-9]+$/;
    case 4: return /^[a-zA-Z0-9._-]+@[a-zA-Z0-9.-]{2,}[.][a-zA-Z]{2,4}$/;
    default: return /^[a-z;A-Z;0-9]+$/;
  }
}
function Verif_Format(Obj,TypeFormat){
  if (!Obj || Obj.value=="") return true;
  return GetExpressionFormat(TypeFormat).test(Obj.value);
}
function Traite_Texte(Obj,TypeFormat){
  if (!Verif_Format(Obj,TypeFormat))
    Obj.value=RegExp.lastMatch;
}
function Verif_Email(Obj){
  if (Verif_Format(Obj,4)) return true;
  alert(CST_Mess_025);
  if (IsNetscapeLike){
    var Nom=Obj.name;
    setTimeout(function(){var Champ=document.MRLFLD?document.MRLFLD[Nom]:null;if (Champ) FocusObj(Champ);},10);
  }else
    FocusObj(Obj);
  return false;
}
function refuseToucheFormat(e){
  if (isMSIE) e.returnValue=false; else e.preventDefault();
  return false;
}
function codeToucheFormat(e){
  if (isMSIE) return window.event?window.event.keyCode:e.keyCode;
  return e.which;
}
function verifEntier(e){
  var Key=codeToucheFormat(e);
  var Car=String.fromCharCode(Key);
  if (Key!=0 && Key!=8 && Car!="," && Car!="." && Car!="-" && !(Car>="0" && Car<="9"))
    return refuseToucheFormat(e);
  var Cible=e.target||e.srcElement;
  if (Cible) Cible.IsModified="1";
  return true;
}
function verifAlphabet(e){
  var Key=codeToucheFormat(e);
  if (Key==0 || Key==8 || Key==13 || Key==10 || (Key>=65 && Key<=90) || (Key>=97 && Key<=122))
    return true;
  return refuseToucheFormat(e);
}
function Testlength(e,Obj,Max){
  var Key=codeToucheFormat(e);
  if (Key==0 || Key==8 || Key==13 || Key==10) return true;
  if (Obj.value.length>=Max) return refuseToucheFormat(e);
  return true;
}
