function ValidValeurClavier(evt,Edit,View,Sender,Elements){
  var e=evt||window.event;
  var Key=e?(e.keyCode||e.which):0;
  if (Key==13){
    EditValeur(Edit,View,Sender,Elements);
    return false;
  }
  return true;
}
function texteVueEditValeur(Elements){
  if (Elements instanceof Array){
    var Libelles=[];
    for (var i=0;i<Elements.length;i++){
      var Champ=FindElement(Elements[i][0]);
      var Libelle=FindElement(Elements[i][1]);
      if (Champ && Champ.checked && Libelle) Libelles.push(Libelle.innerHTML);
    }
    return Libelles.length>0?Libelles.join(" / "):null;
  }
  var Obj=FindElement(Elements);
  if (!Obj) return null;
  if (Obj.options!==undefined && Obj.selectedIndex!==undefined){
    if (Obj.selectedIndex>0) return Obj.options[Obj.selectedIndex].text;
    return null;
  }
  return Obj.value;
}
function EditValeur(Edit,View,Sender,Elements){
  var ObjView=FindElement(View);
  var ObjEdit=FindElement(Edit);
  if (ObjView){
    if (ObjView.style.display=="none"){
      var Texte=texteVueEditValeur(Elements);
      if (Texte!==null) ObjView.innerHTML=Texte;
      ObjView.style.display="";
    }else
      ObjView.style.display="none";
  }
  if (ObjEdit){
    if (ObjEdit.style.display=="none"){
      ObjEdit.style.display="";
      if (!(Elements instanceof Array)){
        var Obj=FindElement(Elements);
        if (Obj && getTypeObjet(Obj)!="hidden"){
          if (!Obj.disabled) FocusObj(Obj);
          if (!Obj.onkeypress)
            Obj.onkeypress=function(evt){return ValidValeurClavier(evt,Edit,View,Sender,Elements);};
        }
      }
    }else
      ObjEdit.style.display="none";
  }
}
