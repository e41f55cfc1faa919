function SelectRepQualiClass(IdZoneQ, IdCheck, NameQ, TabR, IsMultiple, IdObjTous, IdObjAucun, EventVerif, IsOrdonnee){
  var Fo=document.MRLFLD;
  this.ZoneQuest=document.getElementById(IdZoneQ);
  this.NameQ=NameQ;
  this.ObjQuest=Fo?Fo[NameQ]:null;
  this.NbRep=1;
  if (IsMultiple && this.ObjQuest){
    var n=parseInt(this.ObjQuest.value,10);
    if (!isNaN(n) && n>0) this.NbRep=n;
  }
  this.ObjCheck=document.getElementById(IdCheck);
  this.IdReponses=TabR;
  this.Reponses=[];
  this.Repondus=[];
  this.IsMultiple=IsMultiple;
  this.ObjTous=IdObjTous?document.getElementById(IdObjTous):null;
  this.ObjAucun=IdObjAucun?document.getElementById(IdObjAucun):null;
  this.EventVerif=EventVerif;
  this.IsOrdonnee=IsOrdonnee;
}
SelectRepQualiClass.prototype.getChamp=function(Bloc){
  var Fo=document.MRLFLD;
  if (!Fo) return null;
  if (this.IsMultiple) return Fo[this.NameQ+"R"+Bloc.getAttribute("dvsRep")];
  return Fo[this.NameQ+"R1"];
};
SelectRepQualiClass.prototype.getBloc=function(Id){
  for (var i=0;i<this.Reponses.length;i++)
    if (this.Reponses[i].id==Id) return this.Reponses[i];
  return null;
};
SelectRepQualiClass.prototype.PrepareReponses=function(){
  var Moi=this;
  for (var i=0;i<this.IdReponses.length;i++){
    var Bloc=document.getElementById(this.IdReponses[i]);
    if (!Bloc) continue;
    this.Reponses[this.Reponses.length]=Bloc;
    (function(Id){ AddEventTo(Bloc,"onclick",function(){ Moi.SelectRep(Id); }); })(this.IdReponses[i]);
  }
  this.Init();
};
SelectRepQualiClass.prototype.Init=function(){
  var Fo=document.MRLFLD;
  if (!Fo) return;
  if (this.IsMultiple && this.IsOrdonnee){
    this.InitRangs();
    return;
  }
  if (this.IsMultiple){
    for (var i=0;i<this.Reponses.length;i++){
      var Champ=Fo[this.NameQ+"R"+this.Reponses[i].getAttribute("dvsRep")];
      if (!Champ) continue;
      this.Reponses[i].dvsInput=Champ;
      this.InitRep(Champ);
    }
  }
  else this.InitRep(Fo[this.NameQ+"R1"]);
};
// The ranks of a ranked question's fields, as the page posts them ("kOr",
// answer k at rank r, in any field) or as plain numbers (k in field Ri:
// answer k at rank i), taken in rank order: the ranks shown, and those the
// next click gives, follow them. An answer met twice keeps its better rank.
SelectRepQualiClass.prototype.InitRangs=function(){
  var Fo=document.MRLFLD, Rangs=[], i;
  for (i=0;i<this.Reponses.length;i++){
    var Champ=Fo[this.NameQ+"R"+this.Reponses[i].getAttribute("dvsRep")];
    if (!Champ) continue;
    this.Reponses[i].dvsInput=Champ;
    var Valeur=String(Champ.value);
    Champ.value="";
    if (Valeur==="") continue;
    var PosO=Valeur.indexOf("O"), Place=parseInt(this.Reponses[i].getAttribute("dvsRep"),10);
    var Rep=parseInt(PosO>=0?Valeur.substring(0,PosO):Valeur,10);
    var Rang=PosO>=0?parseInt(Valeur.substring(PosO+1),10):Place;
    if (isNaN(Rep)) continue;
    if (isNaN(Rang)) Rang=Place;
    var Bloc=null;
    for (var j=0;j<this.Reponses.length && !Bloc;j++)
      if (this.Reponses[j].getAttribute("dvsRep")==Rep) Bloc=this.Reponses[j];
    if (!Bloc) continue;
    var Deja=false;
    for (j=0;j<Rangs.length;j++)
      if (Rangs[j].Bloc==Bloc){
        Deja=true;
        if (Rang<Rangs[j].Rang) Rangs[j].Rang=Rang;
      }
    if (!Deja) Rangs.push({Bloc:Bloc,Rang:Rang,n:Rangs.length});
  }
  Rangs.sort(function(a,b){ return a.Rang!=b.Rang?a.Rang-b.Rang:a.n-b.n; });
  for (i=0;i<Rangs.length;i++) this.AddRepondu(Rangs[i].Bloc);
  this.RefreshValues();
  this.PutCheck(null);
};
SelectRepQualiClass.prototype.InitRep=function(Champ){
  if (!Champ) return;
  var n=parseInt(Champ.value,10);
  if (isNaN(n)) return;
  for (var i=0;i<this.Reponses.length;i++)
    if (this.Reponses[i].getAttribute("dvsRep")==n){
      this.AddRepondu(this.Reponses[i]);
      this.PutCheck(this.Reponses[i]);
      return;
    }
};
SelectRepQualiClass.prototype.IndexRepondu=function(Bloc){
  for (var i=0;i<this.Repondus.length;i++)
    if (this.Repondus[i]==Bloc) return i;
  return -1;
};
SelectRepQualiClass.prototype.AddRepondu=function(Bloc){
  Bloc.dvsChecked=true;
  var Max=this.IsMultiple?this.NbRep:1;
  if (this.Repondus.length>=Max && this.Repondus.length>0){
    var Dernier=this.Repondus[this.Repondus.length-1];
    Dernier.dvsChecked=false;
    var ChampDernier=this.getChamp(Dernier);
    if (ChampDernier && ChampDernier!=this.getChamp(Bloc)) ChampDernier.value="";
    this.Repondus[this.Repondus.length-1]=Bloc;
    this.PutCheck(Dernier);
  }
  else this.Repondus[this.Repondus.length]=Bloc;
};
SelectRepQualiClass.prototype.DeleteRepondu=function(Bloc){
  Bloc.dvsChecked=false;
  var i=this.IndexRepondu(Bloc);
  if (i>=0) this.Repondus.splice(i,1);
};
SelectRepQualiClass.prototype.ValeurRep=function(Bloc){
  var Valeur=Bloc.getAttribute("dvsRep");
  if (this.IsOrdonnee) Valeur=Valeur+"O"+(this.IndexRepondu(Bloc)+1);
  return Valeur;
};
SelectRepQualiClass.prototype.RefreshValues=function(){
  for (var i=0;i<this.Repondus.length;i++){
    var Champ=this.getChamp(this.Repondus[i]);
    if (Champ) Champ.value=this.ValeurRep(this.Repondus[i]);
  }
};
SelectRepQualiClass.prototype.SaveValueRep=function(Bloc){
  var Champ=this.getChamp(Bloc);
  if (!Champ) return false;
  if (Bloc.dvsChecked){
    Champ.value="";
    this.DeleteRepondu(Bloc);
  }
  else {
    this.AddRepondu(Bloc);
    Champ.value=this.ValeurRep(Bloc);
  }
  if (this.IsOrdonnee && this.IsMultiple) this.RefreshValues();
  return true;
};
SelectRepQualiClass.prototype.SaveValue=function(Bloc){
  return this.SaveValueRep(Bloc);
};
SelectRepQualiClass.prototype.SelectRep=function(SenderId){
  var Bloc=this.getBloc(SenderId);
  if (!Bloc) return;
  if (this.SaveValue(Bloc)) this.PutCheck(Bloc);
  if (this.EventVerif) this.EventVerif(document.MRLFLD);
};
SelectRepQualiClass.prototype.DessineBloc=function(Bloc,Marque,Label){
  var Fonction=Bloc.getAttribute("dvsOnSelect");
  var Classe=this.ObjCheck?this.ObjCheck.getAttribute("dvsSelectedClass"):null;
  if (Fonction){
    if (typeof window[Fonction]=="function") window[Fonction](Bloc);
    return;
  }
  if (Classe){
    if (Bloc.dvsChecked) AddClassNameTo(Classe,Bloc); else RemoveClassNameTo(Classe,Bloc);
    return;
  }
  if (!Marque) return;
  if (!Bloc.dvsChecked){
    Marque.style.display="none";
    return;
  }
  Marque.style.display="";
  Marque.style.position="absolute";
  var B=getInfoCoordObj(Bloc);
  var M=getInfoCoordObj(Marque);
  PositionnerElement(B.x+B.width-M.width,B.y+B.height-M.height,Marque);
  if (Label){
    var Rang=this.IndexRepondu(Bloc);
    Label.innerHTML=(Rang>=0)?String(Rang+1):"";
  }
};
function ChercheLabelSelectRep(Marque){
  if (!Marque || !Marque.getElementsByTagName) return null;
  var Tous=Marque.getElementsByTagName("*");
  for (var i=0;i<Tous.length;i++)
    if (Tous[i].getAttribute("dvsLabel")!=null) return Tous[i];
  return null;
}
SelectRepQualiClass.prototype.PutCheck=function(Sender){
  if (this.IsMultiple){
    for (var i=0;i<this.Reponses.length;i++){
      var Bloc=this.Reponses[i];
      if (!Bloc.ObjCheck && this.ObjCheck){
        Bloc.ObjCheck=this.ObjCheck.cloneNode(true);
        Bloc.ObjCheck.removeAttribute("id");
        if (this.ObjCheck.parentNode) this.ObjCheck.parentNode.appendChild(Bloc.ObjCheck);
        Bloc.ObjLabel=ChercheLabelSelectRep(Bloc.ObjCheck);
      }
      this.DessineBloc(Bloc,Bloc.ObjCheck,Bloc.ObjLabel);
    }
  }
  else if (Sender) this.DessineBloc(Sender,this.ObjCheck,ChercheLabelSelectRep(this.ObjCheck));
};
function CreateSelectRepQualiClass(IdZoneQ, IdCheck, NameQ, TabR, IsMultiple, IdObjTous, IdObjAucun, EventVerif, IsOrdonnee){
  var Obj=new SelectRepQualiClass(IdZoneQ,IdCheck,NameQ,TabR,IsMultiple,IdObjTous,IdObjAucun,EventVerif,IsOrdonnee);
  ListSelectRepQualiClass[ListSelectRepQualiClass.length]=Obj;
  if (Obj.ZoneQuest) Obj.ZoneQuest.dvsSelectRepQualiClass=Obj;
  Obj.PrepareReponses();
  return Obj;
}
function ShowSelectRepQualiClass(){
  for (var i=0;i<ListSelectRepQualiClass.length;i++){
    var Obj=ListSelectRepQualiClass[i];
    if (Obj.IsMultiple) Obj.PutCheck(null);
    else for (var j=0;j<Obj.Repondus.length;j++) Obj.PutCheck(Obj.Repondus[j]);
  }
}
