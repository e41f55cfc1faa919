/*
 * Carries the browser script that sends files from a question and shows the resulting image.
 * GenJvsObjetsUpload writes the base: one object per question name, held in TabObjUpld, with
 * ObjUplIMG naming the one last acted on. A file leaves either through the form MRLFLD, aimed at
 * upload_target, or through SWFUpload when UseFlash is set. The global CheckUpload then receives a
 * result code, resets the form's target and passes the code to ObjUplIMG. GenJvsPopupUpldImage
 * adds an image popup that calls functions of the base, so a page with the popup needs both texts.
 */
#include "survey/scripts/scriptsupload.h"

#include "platform/tstringlist.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/scripts/scriptscommuns.h"

// AddElement returns the object already held under a name, so its extensions and linked questions
// count only on the first call. The global functions pass the name alone; a question with limits
// must be added before they run. Codes 9, 10 and 11 lock the field, and 12 runs ShowImage and then
// SaveInfo. That order matters: ShowImage empties and disables the field, which SaveInfo may then
// hand to SetTabQDisabled. LockUpload records the file name before ResetFile swaps in an emptied
// clone; the clone keeps the lock attributes, so IsValid refuses that name again but lets another
// one through to the extension check.
void GenJvsObjetsUpload(TStringList& Lines)
{
    // CalculSize fits the natural size into the box of the dvsWidth and dvsHeight attributes, or
    // width and height. For an 800 by 600 image in a 200 by 100 box, the width of 200 would need a
    // height near 150, so the height becomes 100 and the width 133. An image that exceeds neither
    // side takes the box's size. Resize measures through a hidden temporary image, because the
    // shown one has forced dimensions. Extensions are separated by "|": "jpg|png" becomes
    // "*.jpg;*.png" for the Flash dialog. The page must define the CST_Mess texts, FindElement,
    // getChampFormMrl and SetTabQDisabled elsewhere.
    AjouteLignesScript(Lines, R"JS(
var ObjUplIMG=null;
var PageLoading;
function ExtractFileName(Obj){
  var Valeur=(Obj && Obj.value)?Obj.value:"";
  var p=Math.max(Valeur.lastIndexOf("\\"),Valeur.lastIndexOf("/"));
  return Valeur.substring(p+1);
}
function ExtractFileExt(Obj){
  var Nom=ExtractFileName(Obj);
  var p=Nom.lastIndexOf(".");
  return p<0?"":Nom.substring(p+1);
}
function IsExtensionsOK(Obj,Extensions){
  if (!Extensions || !Extensions.ext) return true;
  var Ext=ExtractFileExt(Obj).toLowerCase();
  var Liste=Extensions.ext.split("|");
  for (var i=0;i<Liste.length;i++)
    if (Liste[i].toLowerCase()==Ext) return true;
  alert(CST_Mess_028+" ("+Liste.join(",")+")");
  return false;
}
function CreateLoading(Str){
  return {
    Element:document.getElementById(Str),
    Zone:null,
    Show:function(Zone){
      this.Zone=Zone?FindElement(Zone):null;
      if (this.Zone) this.Zone.style.display="none";
      if (!this.Element) return;
      this.Element.style.display="";
      this.Element.style.width="100%";
      this.Element.style.height="100%";
      this.Element.style.left="0px";
      this.Element.style.top="0px";
    },
    Hide:function(){
      if (this.Zone) this.Zone.style.display="";
      if (this.Element) this.Element.style.display="none";
    }
  };
}
function CallPageLoading(Zone){
  if (!PageLoading) PageLoading=CreateLoading("loading");
  if (PageLoading.Element) PageLoading.Element.style.opacity="1";
  PageLoading.Show(Zone);
}
function HidePageLoading(){
  if (!PageLoading) return;
  if (PageLoading.Element) PageLoading.Element.style.opacity="0.5";
  PageLoading.Hide();
}
function TailleImageMrl(Img,Nom){
  var v=parseInt(Img.getAttribute("dvs"+Nom),10);
  if (isNaN(v)) v=parseInt(Img.getAttribute(Nom.toLowerCase()),10);
  return isNaN(v)?0:v;
}
function CreateImgProperty(Img){
  var Largeur=Img.getAttribute("dvsWidth")||Img.getAttribute("width")||Img.style.width;
  var Hauteur=Img.getAttribute("dvsHeight")||Img.getAttribute("height")||Img.style.height;
  var Prop={
    ObjImg:Img,
    width:TailleImageMrl(Img,"Width"),
    height:TailleImageMrl(Img,"Height"),
    originWidth:Img.naturalWidth||0,
    originHeight:Img.naturalHeight||0,
    IsProportional:!!(Largeur && Hauteur),
    Loading:null,
    ShowLoading:function(Zone){
      if (!this.Loading) this.Loading=CreateLoading("loading");
      this.Loading.Show(Zone);
    },
    HideLoading:function(){
      if (this.Loading) this.Loading.Hide();
    },
    CalculSize:function(){
      var w=parseInt(this.width,10);
      var h=parseInt(this.height,10);
      var ow=this.originWidth;
      var oh=this.originHeight;
      var Image=this.ObjImg;
      if (ow>w || oh>h){
        if (ow>0 && oh>0){
          var a=ow/oh;
          var nw,nh;
          if (ow>oh){
            nw=w;
            nh=Math.floor(w/a);
            if (nh>h){ nh=h; nw=Math.floor(h*a); }
          }else{
            nh=h;
            nw=Math.floor(h*a);
            if (nw>w){ nw=w; nh=Math.floor(w/a); }
          }
          Image.width=nw;
          Image.height=nh;
        }else{
          Image.width=w;
          Image.height=h;
        }
      }else if (Image.width!=w || Image.height!=h){
        Image.width=w;
        Image.height=h;
      }
    },
    onLoadImg:function(Tmp){
      this.originWidth=Tmp.naturalWidth||Tmp.width;
      this.originHeight=Tmp.naturalHeight||Tmp.height;
      this.CalculSize();
      this.HideLoading();
      if (Tmp.parentNode) Tmp.parentNode.removeChild(Tmp);
    },
    Resize:function(){
      if (!this.IsProportional) return;
      var Self=this;
      var Tmp=document.createElement("IMG");
      Tmp.style.visibility="hidden";
      Tmp.style.position="absolute";
      Tmp.onload=function(){ Self.onLoadImg(Tmp); };
      document.body.appendChild(Tmp);
      Tmp.src=this.ObjImg.src;
    }
  };
  Img.dvsImgProperty=Prop;
  return Prop;
}
function ImageOnload(Obj){
  if (!Obj || Obj.dvsImgProperty) return;
  CreateImgProperty(Obj).CalculSize();
}
function ImageOnError(Obj){
  ImageOnload(Obj);
}
function CreateObjImgUpload(Str, Extensions, ArrQuest){
  var O={
    Name:Str,
    ObjQ:getChampFormMrl(Str),
    Extensions:Extensions?Extensions:{ext:""},
    ZoneUpload:"upld_"+Str,
    IdImage:"img_"+Str,
    ZoneImage:"zimg_"+Str,
    ZoneFile:"file_"+Str,
    ZoneFlash:"flash_"+Str,
    Label:"label_"+Str,
    ZoneOk:"zoneOk_"+Str,
    PlaceFlash:"zoneflash_"+Str,
    form:document.MRLFLD,
    formTarget:"upload_target",
    Loading:CreateLoading("loading"),
    ObjFlash:null,
    UseFlash:(typeof swfobject!="undefined" && swfobject.hasFlashPlayerVersion && swfobject.hasFlashPlayerVersion(FLASH_VERSION)),
    Filters:null,
    ArrQuest:ArrQuest?ArrQuest:[]
  };
  O.Affiche=function(Id,Visible){
    var Zone=document.getElementById(Id);
    if (Zone) Zone.style.display=Visible?"":"none";
  };
  O.IsExtensionsOK=function(){ return IsExtensionsOK(this.ObjQ,this.Extensions); };
  O.IsValid=function(){
    var Q=this.ObjQ;
    if (!Q || Q.value=="") return false;
    // A refused file stays refused: sending it again only repeats why.
    if (Q.getAttribute("mrlLocked")=="1" && ExtractFileName(Q)==Q.getAttribute("mrlImgFile")){
      alert(Q.getAttribute("mrlMessage"));
      return false;
    }
    return this.IsExtensionsOK();
  };
  O.ChangerImage=function(){
    if (this.IsValid()){
      this.form.target=this.formTarget;
      this.Loading.Show(this.ZoneUpload);
      this.form.submit();
    }else{
      if (this.ObjQ) this.ObjQ.disabled=true;
      this.Affiche(this.ZoneUpload,false);
      this.Affiche(this.ZoneImage,true);
    }
  };
  O.UploadFile=function(){
    if (this.UseFlash){
      if (this.ObjFlash && this.ObjFlash.getStats().files_queued>0) this.ObjFlash.startUpload();
      else this.ShowImage();
    }else
      this.ChangerImage();
  };
  O.Clear=function(){
    var Q=this.ObjQ;
    if (!Q) return;
    try{ Q.value=""; }catch(e){}
    Q.removeAttribute("mrlLocked");
    Q.removeAttribute("mrlMessage");
    Q.removeAttribute("mrlImgFile");
  };
  O.ShowImage=function(Image){
    var Img=document.getElementById(this.IdImage);
    if (!Img){
      this.ShowZoneOk();
      this.Loading.Hide();
      return;
    }
    var Charge=false;
    if (Image){
      Img.src=Image;
      Charge=true;
    }
    this.Clear();
    this.Affiche(this.ZoneUpload,false);
    if (Charge && Img.dvsImgProperty){
      Img.dvsImgProperty.ShowLoading(this.ZoneImage);
      Img.dvsImgProperty.Resize();
    }else{
      this.Affiche(this.ZoneImage,true);
      if (!Charge && Img.dvsImgProperty) Img.dvsImgProperty.CalculSize();
    }
    if (this.ObjQ) this.ObjQ.disabled=true;
  };
  O.ShowZoneOk=function(){ this.Affiche(this.ZoneOk,true); };
  O.ShowZoneUpload=function(){
    this.Affiche(this.ZoneUpload,true);
    this.Affiche(this.ZoneImage,false);
    this.Affiche(this.ZoneFlash,this.UseFlash);
    this.Affiche(this.ZoneFile,!this.UseFlash);
    if (this.ObjQ) this.ObjQ.disabled=false;
  };
  O.DeleteImage=function(){
    var Img=document.getElementById(this.IdImage);
    if (Img){
      Img.width=TailleImageMrl(Img,"Width");
      Img.height=TailleImageMrl(Img,"Height");
      if (Img.getAttribute("dvsSrc")) Img.src=Img.getAttribute("dvsSrc");
    }
    SetTabQDisabled(this.ObjQ,true);
    for (var i=0;i<this.ArrQuest.length;i++){
      var Champ=FindElement(this.ArrQuest[i]);
      if (Champ) Champ.value="";
    }
  };
  O.ResetFile=function(){
    var Q=this.ObjQ;
    if (!Q || !Q.parentNode) return;
    var Copie=Q.cloneNode(true);
    try{ Copie.value=""; }catch(e){}
    Q.parentNode.replaceChild(Copie,Q);
    this.ObjQ=Copie;
  };
  O.LockUpload=function(Message){
    var Q=this.ObjQ;
    if (Q){
      Q.setAttribute("mrlLocked","1");
      Q.setAttribute("mrlMessage",Message);
      Q.setAttribute("mrlImgFile",ExtractFileName(Q));
    }
    this.ResetFile();
    this.Loading.Hide();
  };
  O.CheckUpload=function(Code,Taille,Image,Info){
    var Message;
    if (Code==9){
      Message=CST_Mess_030.replace("%d",Taille);
      this.LockUpload(Message);
      alert(Message);
    }else if (Code==10){
      Message=CST_Mess_031.replace("%d",Taille);
      alert(Message);
      this.LockUpload(Message);
    }else if (Code==11){
      alert(CST_Mess_028);
      this.LockUpload(CST_Mess_028);
    }else if (Code==12){
      this.ShowImage(Image);
      this.SaveInfo(Info);
    }
  };
  O.SaveInfo=function(Info){
    if (!Info) return;
    var Paires=String(Info).split("|");
    for (var i=0;i<Paires.length;i++){
      var p=Paires[i].indexOf("=");
      var Cle=p<0?Paires[i]:Paires[i].substring(0,p);
      var Element=Cle?FindElement(Cle):null;
      if (!Element) continue;
      try{
        if (p<0) Element.value="";
        else if (Element==this.ObjQ) SetTabQDisabled(Element,false);
        else Element.value=Paires[i].substring(p+1);
      }catch(e){}
    }
  };
  O.setExtensions=function(Ext){
    this.Extensions=Ext;
    this.Filters=null;
  };
  O.FilterExtensions=function(){
    if (this.Filters) return this.Filters;
    if (!this.Extensions || !this.Extensions.ext) return "*.";
    this.Filters="*."+this.Extensions.ext.split("|").join(";*.");
    return this.Filters;
  };
  O.isFileValid=function(file){
    var Nom=file.name||"";
    var Limites=this.Extensions?this.Extensions[Nom.substring(Nom.lastIndexOf(".")+1).toLowerCase()]:null;
    var Message="";
    if (Limites){
      if (Limites.min>0 && file.size<Limites.min) Message=CST_Mess_030.replace("%d",Limites.min);
      if (Limites.max>0 && file.size>Limites.max) Message=CST_Mess_031.replace("%d",Limites.max);
    }
    return Message;
  };
  O.setZoneFlash=function(Id){
    if (!Id) return;
    if (this.ObjFlash){
      try{ this.ObjFlash.destroy(); }catch(e){}
      this.ObjFlash=null;
    }
    var Place=document.getElementById(Id);
    var Texte=CST_Mess_032;
    var Largeur="150px", Hauteur="22px", Style="";
    if (Place){
      if (Place.innerHTML!="" && typeof getInnerXHTML!="undefined") Texte=getInnerXHTML(Place);
      if (Place.style.width) Largeur=Place.style.width;
      if (Place.style.height) Hauteur=Place.style.height;
      if (Place.className && typeof window[Place.className]!="undefined") Style=window[Place.className];
    }
    var Fo=this.form;
    var Self=this;
    this.ObjFlash=new SWFUpload({
      flash_url:"swfupload.swf",
      upload_url:Fo.action,
      file_post_name:this.ObjQ?this.ObjQ.name:this.Name,
      file_size_limit:FileSizeMax+" B",
      file_types:this.FilterExtensions(),
      file_types_description:"Images",
      file_upload_limit:0,
      file_queue_limit:1,
      post_params:{"FLASHUPLD":"1","NBINDIV":Fo.NBINDIV?Fo.NBINDIV.value:"-1",
        "PAGENB":Fo.PAGENO?Fo.PAGENO.value:"0","IDXMPS":Fo.IDXMPS?Fo.IDXMPS.value:"-1"},
      debug:false,
      button_placeholder_id:Id,
      button_text:Texte,
      button_text_style:Style,
      button_width:Largeur,
      button_height:Hauteur,
      button_window_mode:SWFUpload.WINDOW_MODE.TRANSPARENT,
      button_cursor:SWFUpload.CURSOR.HAND,
      minimum_flash_version:FLASH_VERSION,
      swfupload_loaded_handler:function(){ Self.swfUploadLoaded(); },
      upload_start_handler:function(file){
        var Message=Self.isFileValid(file);
        if (Message){
          this.cancelUpload(file.id);
          alert(Message);
          return false;
        }
        Self.Loading.Show(Self.ZoneUpload);
        return true;
      },
      upload_success_handler:function(file,data){ Self.uploadSuccess(file,data); },
      file_queue_error_handler:function(file,code,message){ Self.fileQueueError(this,file,code,message); },
      file_dialog_start_handler:function(){ Self.fileDialogStart(this); },
      upload_complete_handler:function(){ Self.uploadComplete(this); },
      file_queued_handler:function(file){ Self.fileQueued(file); }
    });
    this.ObjFlash.Parentmrl=this;
  };
  O.swfUploadLoaded=function(){ this.UseFlash=true; };
  O.uploadSuccess=function(file,data){
    try{ eval(data); }catch(e){}
  };
  O.fileQueueError=function(Flash,file,code,message){
    try{
      if (code===SWFUpload.QUEUE_ERROR.QUEUE_LIMIT_EXCEEDED){
        Flash.cancelUpload();
        alert("You have attempted to queue too many files.\n"+(message===0?"":"You may select "+message+" file."));
      }else if (code===SWFUpload.QUEUE_ERROR.FILE_EXCEEDS_SIZE_LIMIT)
        alert(CST_Mess_031.replace("%d",FileSizeMax));
      else if (code===SWFUpload.QUEUE_ERROR.ZERO_BYTE_FILE)
        alert(CST_Mess_030.replace("%d",0));
      else if (code===SWFUpload.QUEUE_ERROR.INVALID_FILETYPE)
        alert(CST_Mess_028);
      else
        alert("An error occurred in the upload. Try again later.");
    }catch(e){}
  };
  O.fileDialogStart=function(Flash){
    var Label=document.getElementById(this.Label);
    if (Label) Label.innerHTML="";
    try{ Flash.cancelUpload(); }catch(e){}
  };
  O.uploadComplete=function(Flash){
    try{ while (Flash.getStats().files_queued>0) Flash.cancelUpload(); }catch(e){}
  };
  O.fileQueued=function(file){
    var Label=document.getElementById(this.Label);
    if (Label) Label.innerHTML=file.name;
  };
  return O;
}
function CreateTabObjUpld(){
  var Liste=[];
  Liste.IndexOf=function(Obj){
    for (var i=0;i<this.length;i++) if (this[i]==Obj) return i;
    return -1;
  };
  Liste.IndexOfName=function(Name){
    for (var i=0;i<this.length;i++) if (this[i].Name==Name) return i;
    return -1;
  };
  Liste.AddElement=function(Name, Extensions, ArrQuest){
    var i=this.IndexOfName(Name);
    if (i>=0) return this[i];
    var Obj=CreateObjImgUpload(Name,Extensions,ArrQuest);
    this.push(Obj);
    return Obj;
  };
  Liste.DisableUpload=function(){
    for (var i=0;i<this.length;i++) if (this[i].ObjQ) this[i].ObjQ.disabled=true;
  };
  return Liste;
}
var TabObjUpld=CreateTabObjUpld();
function CheckUpload(Code,Taille,Image,Info){
  var Fo=document.MRLFLD;
  if (Fo) Fo.target="";
  if (ObjUplIMG){
    ObjUplIMG.CheckUpload(Code,Taille,Image,Info);
    return;
  }
  if (Code==9) alert(CST_Mess_030.replace("%d",Taille));
  else if (Code==10) alert(CST_Mess_031.replace("%d",Taille));
  else if (Code==11) alert(CST_Mess_028);
}
function UploadFile(Name){
  try{
    ObjUplIMG=TabObjUpld.AddElement(Name);
    ObjUplIMG.UploadFile();
  }catch(e){}
}
function DeleteUpldImage(Nom){
  ObjUplIMG=TabObjUpld.AddElement(Nom);
  ObjUplIMG.DeleteImage();
}
function ShowZoneUpldImage(Nom){
  ObjUplIMG=TabObjUpld.AddElement(Nom);
  ObjUplIMG.ShowZoneUpload();
}
function ShowImageOrUpld (Nom){
  ObjUplIMG=TabObjUpld.AddElement(Nom);
  var Img=document.getElementById("img_"+Nom);
  var Source=Img?(Img.getAttribute("src")||""):"";
  var Actuel=Source.substring(Source.lastIndexOf("/")+1);
  var Vide=Img?(Img.getAttribute("dvsSrc")||""):"";
  if (Img && Actuel.toLowerCase()!=Vide.toLowerCase()) ObjUplIMG.ShowImage();
  else ObjUplIMG.ShowZoneUpload();
})JS");
}

// The popup borrows the question's image zone and gives it back. The constructor notes the zone's
// parent before Show moves the zone into ZoneQuest, and Close returns it there. Each opening
// builds a new object, so the previous popup must be closed first: otherwise the noted parent
// would be ZoneQuest itself and Close would leave the zone where it is. Close also copies the
// image's source and natural size back to the thumbnail and calls CalculSize, which fits the new
// picture into the thumbnail's own box.
void GenJvsPopupUpldImage(TStringList& Lines, const TLDVPageHTML& Pages)
{
    // Pages without the flag get none of this text, so ShowUpldImgInPopup must not be called from
    // them.
    if (!Pages.UsePopupUpldImage())
        return;
    // The thumbnail's source is copied to the large image before Show, because ShowImageOrUpld
    // compares the file name in that source with dvsSrc: an equal name, in any case, opens the
    // upload zone, and another one shows the image. The thumbnail's natural size is copied too, so
    // CalculSize can work before the large image has loaded. InsertElementTo does nothing when the
    // element is already in place, and otherwise puts it first in its new parent. The script
    // relies on CreateImgProperty and ShowImageOrUpld from GenJvsObjetsUpload, and on
    // AfficheZoneCalque, DeplaceObj and FindElement from elsewhere on the page.
    AjouteLignesScript(Lines, R"JS(
var ObjPopupImage=null;
function InsertElementTo(ZoneSrce,ZoneDst){
  var Srce=FindElement(ZoneSrce);
  var Dest=FindElement(ZoneDst);
  if (!Srce || !Dest || Srce.parentNode==Dest) return;
  Dest.insertBefore(Srce,Dest.firstChild);
}
function ObjPopupImg(ObjImg, QNom, ZoneQuest, ZoneImg, ZoneCalque, ZoneAffichage, ZonePopup){
  this.Vignette=FindElement(ObjImg);
  this.QNom=QNom;
  this.ZoneQuest=ZoneQuest;
  this.ZoneImg=ZoneImg;
  this.ZoneCalque=ZoneCalque;
  this.ZoneAffichage=ZoneAffichage;
  this.ZonePopup=ZonePopup;
  this.Image=document.getElementById("img_"+QNom);
  var Zone=document.getElementById(ZoneImg);
  this.Parent=Zone?Zone.parentNode:null;
  if (this.Vignette && this.Image){
    this.Image.src=this.Vignette.src;
    var Prop=this.Vignette.dvsImgProperty?this.Vignette.dvsImgProperty:CreateImgProperty(this.Vignette);
    var PropImage=CreateImgProperty(this.Image);
    PropImage.originWidth=Prop.originWidth;
    PropImage.originHeight=Prop.originHeight;
  }
  this.Show=function(){
    InsertElementTo(this.ZoneImg,this.ZoneQuest);
    ShowImageOrUpld(this.QNom);
    var Quest=document.getElementById(this.ZoneQuest);
    var Img=document.getElementById(this.ZoneImg);
    if (Quest) Quest.style.display="";
    if (Img) Img.style.display="";
    AfficheZoneCalque(this.ZoneQuest,this.ZoneCalque,this.ZoneAffichage,this.ZonePopup);
  };
  this.Close=function(){
    var Img=document.getElementById(this.ZoneImg);
    if (Img && this.Parent && Img.parentNode!=this.Parent){
      if (this.Parent.id) DeplaceObj(Img,this.Parent.id); else this.Parent.appendChild(Img);
    }
    if (!this.Vignette || !this.Image) return;
    this.Vignette.src=this.Image.src;
    var Prop=this.Vignette.dvsImgProperty;
    if (Prop && this.Image.dvsImgProperty){
      Prop.originWidth=this.Image.dvsImgProperty.originWidth;
      Prop.originHeight=this.Image.dvsImgProperty.originHeight;
      Prop.CalculSize();
    }else{
      if (this.Image.width>0) this.Vignette.width=this.Image.width;
      if (this.Image.height>0) this.Vignette.height=this.Image.height;
    }
  };
}
function ShowUpldImgInPopup(ObjImg, QNom, ZoneQuest, ZoneImg, ZoneCalque, ZoneAffichage, ZonePopup ){
  ObjPopupImage=new ObjPopupImg(ObjImg,QNom,ZoneQuest,ZoneImg,ZoneCalque,ZoneAffichage,ZonePopup);
  ObjPopupImage.Show();
})JS");
}
