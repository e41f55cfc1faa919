function deuxChiffresDate(n){
  return (n<10?"0":"")+n;
}
function GetDateJava(typedate){
  var d=new Date();
  var j=deuxChiffresDate(d.getDate());
  var m=deuxChiffresDate(d.getMonth()+1);
  var a=""+d.getFullYear();
  switch (parseInt(typedate,10)){
    case 1: return a+"/"+m+"/"+j;
    case 2: return m+"/"+j+"/"+a;
    case 3: return j+"/"+m+"/"+a;
  }
  return "";
}
