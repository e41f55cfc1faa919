function GetPWD(LaForm,ValIdent1,SameWindow){
  var Champ=LaForm[ValIdent1];
  if (!Champ || Champ.value=="") return false;
  var Adresse="vultar.dll?REMEMBER="+Champ.value;
  if (SameWindow)
    window.location.href=Adresse;
  else
    window.open(Adresse,"_","_Blank");
  return true;
}
