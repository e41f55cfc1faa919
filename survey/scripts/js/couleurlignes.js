function TableBorderCells(Rows,Color){
  for (var i=0;i<Rows.cells.length;i++){
    var C=Rows.cells[i];
    C.style.borderWidth="1px";
    C.style.borderBottomStyle="solid";
    C.style.borderBottomColor=Color;
  }
}
function TableLineColor(Table,Paire,Impaire,Separation,Entete,CoulEntete,IsBordure){
  var T=document.getElementById(Table);
  if (!T || !T.rows) return;
  if (IsBordure){
    T.style.border="1px solid #"+CoulEntete;
    if (T.rows.length>0) T.rows[0].style.backgroundColor="#"+CoulEntete;
  }
  var Compte=Entete?1:0;
  for (var i=(Entete?0:1);i<T.rows.length;i++){
    var L=T.rows[i];
    // Separator rows and hidden rows keep the alternation of the rows around them.
    if (L.getAttribute("dvssep")!=null) continue;
    if (L.style.display!="") continue;
    Compte++;
    L.style.backgroundColor="#"+((Compte%2==0)?Paire:Impaire);
    if (IsBordure && i<T.rows.length-1) TableBorderCells(L,"#"+CoulEntete);
  }
}
