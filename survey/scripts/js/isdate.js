function isDate (day,month,year){
  var Aujourdhui=new Date();
  if (year===undefined || year===null || year==="") year=Aujourdhui.getFullYear();
  if (month===undefined || month===null || month==="") month=Aujourdhui.getMonth()+1;
  if (day===undefined || day===null || day==="") return false;
  day=parseInt(day,10);
  month=parseInt(month,10);
  year=parseInt(year,10);
  if (isNaN(day) || isNaN(month) || isNaN(year)) return false;
  var d=new Date(year,month-1,day);
  return d.getFullYear()==year && d.getMonth()==month-1 && d.getDate()==day;
}
