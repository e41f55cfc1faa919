function ObjSequenceImage(ImageName,Duree){
  this.Name=ImageName;
  this.Duree=Duree;
  this.Compte=false;
  this.Image=new Image();
  this.Image.onload=checkPreload;
  this.Image.src=ImageName;
}
function Add_ElementSequence(ImageName,Duree){
  ObjSequence[ObjSequence.length]=new ObjSequenceImage(ImageName,Duree);
}
function checkPreload(){
  // Called by each image's load and again by the page for images already in
  // the cache: an image counts once, whichever call sees it first.
  for (var i=0;i<ObjSequence.length;i++){
    var Item=ObjSequence[i];
    if (!Item.Compte && Item.Image.complete){
      Item.Compte=true;
      nbImages--;
    }
  }
  if (nbImages>0) return;
  document.getElementById("divPatienter").style.display="none";
  document.getElementById("startSequenceLink").style.display="block";
}
function disableButton(){
  var LaForm=document.MRLFLD;
  if (!LaForm) return;
  if (LaForm.SENDBTN) LaForm.SENDBTN.disabled=true;
  if (LaForm.SAVNUMBTN) LaForm.SAVNUMBTN.disabled=true;
}
function enableButton(){
  var LaForm=document.MRLFLD;
  if (!LaForm) return;
  if (LaForm.SENDBTN) LaForm.SENDBTN.disabled=false;
  if (LaForm.SAVNUMBTN) LaForm.SAVNUMBTN.disabled=false;
}
function showDejaVuSequence(){
  document.getElementById("divDejaVu").style.display="block";
  document.getElementById("startSequenceLink").style.display="none";
}
function startSequence(){
  var LaForm=document.MRLFLD;
  if (LaForm.SUBOK && LaForm.SUBOK.value!="0"){
    showDejaVuSequence();
    return false;
  }
  if (LaForm.NBINDIV && getCookie("Sequence_Annonce couvert"+LaForm.NBINDIV.value)==LaForm.NBINDIV.value){
    showDejaVuSequence();
    enableButton();
    return false;
  }
  document.getElementById("startSequenceLink").style.display="none";
  updateSequence();
  return false;
}
function updateSequence(){
  var Img=document.images["sequenceImg"];
  if (currentImage<ObjSequence.length){
    Img.src=ObjSequence[currentImage].Name;
    Img.style.display="block";
  }
  currentImage++;
  if (currentImage<=ObjSequence.length){
    setTimeout(updateSequence,ObjSequence[currentImage-1].Duree);
    return;
  }
  document.getElementById("divFin").style.display="block";
  enableButton();
  Img.style.display="none";
  var LaForm=document.MRLFLD;
  if (LaForm && LaForm.NBINDIV){
    var Expire=new Date();
    Expire.setTime(Expire.getTime()+1000*60*60*24);
    makeCookie("Sequence_Annonce couvert"+LaForm.NBINDIV.value,LaForm.NBINDIV.value,Expire);
  }
}
