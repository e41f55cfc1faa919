function VerifValueMultiple(LeArray){
  if (!LeArray) return false;
  for (var i=0;i<LeArray.length;i++)
    if (LeArray[i] && LeArray[i].checked) return true;
  return false;
}
