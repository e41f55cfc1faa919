var RankList=null;
function Add_Rank(Obj, min, max, ObjCurs, ObjBarre, IdValueText, IsInverser, IsCursCentrer, NbDec, IsAuto, IsVertical, IsRelative){
  if (typeof RankList=="undefined" || RankList==null) RankList=new ObjRankClass();
  RankList.Add(Obj,min,max,ObjCurs,ObjBarre,IdValueText,IsInverser,IsCursCentrer,NbDec,IsAuto,IsVertical,IsRelative);
}
function init_rank(){
  if (typeof RankList!="undefined" && RankList!=null) RankList.Init();
}
