function readPartTheme(Nb){
  var Parts=getCookie("Pt");
  if (Nb>Parts.length) return 0;
  return Parts.charAt(Nb-1);
}
