function DisableBack(){
  if (document.MRLFLD) setFormSubmitted(document.MRLFLD,"1");
  window.history.forward();
}
window.onpageshow=function(evt){if (evt.persisted) DisableBack();}
window.onunload=function(){}
