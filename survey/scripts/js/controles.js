var XMLObjSuggest=null;
var ArrayCBAideSaisie=null;
function getTypeObjet(Obj){
  if (!Obj) return "";
  if (Obj.type) return Obj.type;
  if (Obj.length && Obj[0] && Obj[0].type) return Obj[0].type;
  return "";
}
function getValeurObjet(Obj){
  var t=getTypeObjet(Obj);
  if ((t=="select-one" || t=="radio" || t=="select-multiple") && Obj.length>0){
    if (t!="radio" && Obj.selectedIndex!==undefined){
      if (Obj.selectedIndex>0) return Obj.options[Obj.selectedIndex].value;
      return null;
    }
    for (var i=0;i<Obj.length;i++)
      if (Obj[i].checked) return Obj[i].value;
    return null;
  }
  if (t=="radio") return Obj.checked?Obj.value:null;
  if (t=="checkbox") return Obj.checked?Obj.value:null;
  if (t!="") return Obj.value;
  return null;
}
// A closed question's own field only holds how many answers it takes; its
// answers are the fields <name>R1, <name>R2... Read as data entry reads the
// closed answer the form posts: the number of the answer chosen when one is
// allowed, the count of answers chosen when several are; null when none is.
function getValeurQualiStr(ObjStr){
  var Codes=FmCodesChoisis(ObjStr);
  if (!Codes.length) return null;
  return FmPlusieurs(ObjStr)?Codes.length:Codes[0];
}
// Whether a closed question takes several answers, as data entry decides
// it: by how many answers it takes, which its own field holds (every answer
// of a question of any number, whatever count it keeps; the limit of
// another). Without that field (a file's lines in one list, answers not
// shown) its fields tell: a field per answer, or one list of several. The
// grid of ranks holds 1 there: a question ranked there is read by its
// ranks, not through this.
function FmPlusieurs(Nom){
  var Fo=document.MRLFLD, N=Fo?Fo[Nom]:null;
  if (N && N.value!==undefined){
    var Max=parseInt(N.value,10);
    return !isNaN(Max) && Max>1;
  }
  var R1=Fo?Fo[Nom+"R1"]:null;
  return !!(Fo && Fo[Nom+"R2"]) || !!(R1 && (R1.type=="select-multiple" || R1.type=="checkbox"));
}
function getValeurObjetStr(ObjStr){
  var Fo=document.MRLFLD;
  if (!Fo) return null;
  if (Fo[ObjStr+"R1"] && (!Fo[ObjStr] || getTypeObjet(Fo[ObjStr])=="hidden"))
    return getValeurQualiStr(ObjStr);
  if (!Fo[ObjStr]) return null;
  return getValeurObjet(Fo[ObjStr]);
}
// Whether a value read for a formula is an answer: 0 is one; an empty box
// (null, "", or NaN once converted to a number) is not.
function EstRepondu(v){
  if (v===null || v===undefined || v==="") return false;
  if (typeof v=="number" && isNaN(v)) return false;
  return true;
}
// The formula language of data entry, as its controls compute: an
// unanswered number is the missing value, which counts as 0 in an operation;
// a division by zero gives the missing value (0/0 gives 0); an impossible
// result is the missing value.
var FmManquante=-1e19;
function FmNum(v){
  if (v===null || v===undefined || v==="") return FmManquante;
  v=Number(v);
  return isNaN(v)?FmManquante:v;
}
function FmZero(v){
  if (v===null || v===undefined || v==="") return 0;
  v=Number(v);
  return isNaN(v)?0:v;
}
function FmPuissance(a,b){
  if (b==0) return 1;
  if (a==0 && b>0) return 0;
  if (Math.floor(b)==b && Math.abs(b)<=2147483647){
    var n=Math.abs(b), r=1, x=a;
    while (n!=0){
      if (n%2==1) r*=x;
      n=Math.floor(n/2);
      if (n!=0) x*=x;
    }
    return b<0?1/r:r;
  }
  return Math.exp(b*Math.log(a));
}
function FmFini(r){ return isFinite(r)?r:FmManquante; }
// z: the root of a formula data entry evaluates on its own, where 0/0 is
// the missing value too.
function FmOp(o,a,b,z){
  if (a==FmManquante) a=0;
  if (b==FmManquante) b=0;
  var r;
  if (o=="*") r=a*b;
  else if (o=="-") r=a-b;
  else if (o=="^") r=FmPuissance(a,b);
  else if (o=="/"){
    if (b==0) return (a==0 && !z)?0:FmManquante;
    r=a/b;
  }
  else r=a+b;
  return FmFini(r);
}
// Two values compared as data entry compares them: integers exactly, other
// values equal within 1e-12 of the larger magnitude, so that 0,07*100 is 7.
function FmCompare(a,b){
  if (a==b) return 0;
  if (Math.floor(a)!=a || Math.floor(b)!=b){
    var t=1e-12*Math.max(Math.abs(a),Math.abs(b));
    if (Math.abs(a-b)<=t) return 0;
  }
  return a<b?-1:1;
}
function FmSigne(o,c){
  if (o=="=") return c==0;
  if (o=="<>") return c!=0;
  if (o=="<") return c<0;
  if (o==">") return c>0;
  if (o=="<=") return c<=0;
  if (o==">=") return c>=0;
  return false;
}
function FmCmp(o,a,b){ return FmSigne(o,FmCompare(a,b)); }
// Texts compared code unit by code unit, letter case counting.
function FmCmpTexte(o,a,b){ return FmSigne(o,a<b?-1:(a>b?1:0)); }
function FmTexte(v){ return (v===null || v===undefined)?"":String(v); }
// Nearest integer, ties to even, as data entry rounds before MOD and DIV.
function FmEntierPair(v){
  var f=Math.floor(v), d=v-f;
  if (d<0.5) return f;
  if (d>0.5) return f+1;
  return (f%2==0)?f:f+1;
}
function FmModDiv(Mod,a,b){
  if (a==FmManquante || b==FmManquante || b==0) return FmManquante;
  a=FmEntierPair(a); b=FmEntierPair(b);
  var Borne=9223372036854775808;
  if (!(a>=-Borne && a<Borne) || !(b>=-Borne && b<Borne) || b==0) return FmManquante;
  if (b==-1) return Mod?0:(a==-Borne?FmManquante:-a);
  return Mod?a%b:Math.trunc(a/b);
}
function FmFonction(n,x){
  if (x==FmManquante) return FmManquante;
  switch (n){
    case "ABS": return Math.abs(x);
    case "SQR": return FmFini(x*x);
    case "SQRT": return x>=0?Math.sqrt(x):FmManquante;
    case "LOG": return x>0?Math.log10(x):FmManquante;
    case "LN": return x>0?Math.log(x):FmManquante;
    case "EXP": return FmFini(Math.exp(x));
    case "SIN": return Math.sin(x);
    case "COS": return Math.cos(x);
    case "TAN": var c=Math.cos(x); return c!=0?FmFini(Math.sin(x)/c):FmManquante;
  }
  return 0;
}
function FmFrac(x){ return x-Math.trunc(x); }
function FmEnt(x){ return Math.trunc(x); }
function FmSuperieur(L){
  var r=-1;
  for (var i=0;i<L.length;i++) r=Math.max(r,L[i]);
  return r;
}
function FmInferieur(L){
  var r=-1;
  for (var i=0;i<L.length;i++) r=Math.min(r,L[i]);
  return r;
}
// Whether answer r of a closed question is chosen: held by one of its
// fields, whatever their kind; a ranked question (FmOrdreRangs read it)
// holds the answers it ranks, a field of its may hold a rank alone.
function FmChoisi(Nom,r){
  return FmDans(FmRangees[Nom]?FmOrdreRangs(Nom):FmCodesChoisis(Nom),r);
}
// A date read in milliseconds of local midnight, as a day serial of data
// entry (30/12/1899 is 0).
function FmJours(ms){
  if (ms===null || ms===undefined || isNaN(ms)) return null;
  var d=new Date(ms);
  return Math.round(Date.UTC(d.getFullYear(),d.getMonth(),d.getDate())/86400000)+25569;
}
// A date answer's day number: data entry keeps no answer past the first
// day of 2100 (day 73051).
function FmJoursReponse(ms){
  var j=FmJours(ms);
  return (j===null || j>73051)?null:j;
}
// The respondent's moment, which the formulas' clock reads.
function FmMaintenant(){ return new Date(Date.now()); }
function FmMsJour(d){ return ((d.getHours()*60+d.getMinutes())*60+d.getSeconds())*1000+d.getMilliseconds(); }
// The clock keywords, as data entry reads its own clock: "@DATE" counts
// 1/1/1900 as day 1, "@HEURE" whole seconds, "SECONDES" a fraction of the
// day, NOW the moment written with 15 digits, SERIE the moment itself.
function FmHorloge(n){
  var d=FmMaintenant(), jour=FmJours(d.getTime());
  switch (n){
    case "@DATE": return jour-1;
    case "@HEURE": return Math.floor(FmMsJour(d)/1000);
    case "SECONDES": return FmMsJour(d)/86400000;
    case "J": return d.getDate();
    case "M": return d.getMonth()+1;
    case "A": return d.getFullYear();
    case "NOW": return Number((jour+FmMsJour(d)/86400000).toPrecision(15));
    case "SERIE": return jour+FmMsJour(d)/86400000;
  }
  return 0;
}
// A whole number drawn from 0 to n.
function FmAlea(n){ return Math.floor(Math.random()*(n+1)); }
// A text that data entry takes for a number: digits, one sign first, one
// separator after the first character.
function FmEstNombre(t){
  if (t==="") return false;
  var s=0;
  for (var i=0;i<t.length;i++){
    var c=t.charAt(i);
    if (c=="+" || c=="-"){ if (i!=0) return false; }
    else if (c=="," || c=="."){ if (i==0 || ++s>1) return false; }
    else if (c<"0" || c>"9") return false;
  }
  return true;
}
function FmEstEntier(t){ return /^[+-]?[0-9]+$/.test(t) || /^[0-9]$/.test(t); }
function FmReelTexte(t){
  var c=t.replace(/,/g,".").replace(/ /g,"");
  if (!/^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/.test(c)) return 0;
  var v=Number(c);
  return isNaN(v)?0:v;
}
// CNUM: the number an answer's text holds, else the missing value.
function FmCnum(t){ return FmEstNombre(t)?FmReelTexte(t):FmManquante; }
// VALINT and VALFLOAT: the text kept when it is a whole or a decimal
// number, then read as a number (nothing kept is 0).
function FmValeurTexte(Entier,t){
  if (!(Entier?FmEstEntier(t):FmEstNombre(t))) return 0;
  return FmEstNombre(t)?FmReelTexte(t):FmManquante;
}
// The day of a day serial (time dropped toward 0), as a date in UTC; null
// outside the years 1 to 9999.
function FmDateSerie(v){
  if (!isFinite(v) || v<-693594 || v>=2958466) return null;
  var w=Math.trunc(v), f=Math.round(Math.abs(v-w)*86400000);
  if (f>=86400000) w+=v>=0?1:-1;
  return new Date(Date.UTC(1899,11,30)+w*86400000);
}
// A date text as data entry writes one (dd/MM/yyyy), with or without a time.
function FmDateTexte(t){
  var m=/^\s*(\d{1,2})\/(\d{1,2})\/(\d{4})(\s+\d{1,2}:\d{1,2}(:\d{1,2})?)?\s*$/.exec(t);
  if (!m) return null;
  var j=+m[1], mo=+m[2], a=+m[3];
  var d=new Date(Date.UTC(a,mo-1,j));
  if (a<1 || d.getUTCFullYear()!=a || d.getUTCMonth()!=mo-1 || d.getUTCDate()!=j) return null;
  return d;
}
// YEAR, MONTH, DAY and DAYWEEK (Sunday 1) of an answer's text, a day
// serial or a date; of today without one; 0 when it is neither.
function FmPartieDate(k,t){
  var d;
  if (t===null){
    var m=FmMaintenant();
    d=new Date(Date.UTC(m.getFullYear(),m.getMonth(),m.getDate()));
  }
  else d=FmEstNombre(t)?FmDateSerie(FmReelTexte(t)):FmDateTexte(t);
  if (!d) return 0;
  switch (k){
    case 0: return d.getUTCFullYear();
    case 1: return d.getUTCMonth()+1;
    case 2: return d.getUTCDate();
  }
  return d.getUTCDay()+1;
}
// A date text read as data entry reads one under the regional settings R:
// o the order of the short date format (0 the day first, 1 the month, 2
// the year), s the date separator, h the time separator, w the window of
// two-digit years; day and month alone are in this year; a time may follow
// after a blank.
function FmDateReglages(t,R){
  var pos=0, V=[0,0,0], C=[0,0,0], n=0;
  var blancs=function(){ while (pos<t.length && t.charAt(pos)==" ") pos++; };
  while (n<3){
    blancs();
    var debut=pos, v=0;
    while (pos<t.length && t.charAt(pos)>="0" && t.charAt(pos)<="9"){
      if (pos-debut>=4) return null;
      v=v*10+(t.charCodeAt(pos)-48); pos++;
    }
    if (pos==debut) return null;
    V[n]=v; C[n]=pos-debut; n++;
    blancs();
    if (pos<t.length && t.charAt(pos)==R.s && n<3){ pos++; continue; }
    break;
  }
  blancs();
  if (pos!=t.length || n<2) return null;
  var an=FmMaintenant().getFullYear(), j, m, a, ca;
  if (n==2){ a=an; ca=4; if (R.o!=0){ m=V[0]; j=V[1]; } else { j=V[0]; m=V[1]; } }
  else if (R.o==0){ j=V[0]; m=V[1]; a=V[2]; ca=C[2]; }
  else if (R.o==1){ m=V[0]; j=V[1]; a=V[2]; ca=C[2]; }
  else { a=V[0]; m=V[1]; j=V[2]; ca=C[0]; }
  if (ca<=2){
    var base=an-R.w;
    a+=Math.floor(base/100)*100;
    if (R.w>0 && a<base) a+=100;
  }
  if (a<1 || a>9999 || m<1 || m>12 || j<1) return null;
  var d=new Date(0);
  d.setUTCFullYear(a,m-1,j);
  if (d.getUTCMonth()!=m-1 || d.getUTCDate()!=j) return null;
  return d;
}
function FmDateTexteReglages(t,R){
  t=String(t).replace(/^\s+|\s+$/g,"");
  var d=FmDateReglages(t,R);
  if (d) return d;
  var b=t.indexOf(" ");
  if (b<=0 || !(d=FmDateReglages(t.substring(0,b),R))) return null;
  var P=t.substring(b+1).replace(/^\s+|\s+$/g,"").split(R.h);
  if (P.length<2 || P.length>3) return null;
  var hms=[0,0,0];
  for (var k=0;k<P.length;k++){
    var x=P[k].replace(/^\s+|\s+$/g,"");
    if (!/^[+-]?\d+$/.test(x)) return null;
    hms[k]=parseInt(x,10);
  }
  if (hms[0]<0 || hms[0]>23 || hms[1]<0 || hms[1]>59 || hms[2]<0 || hms[2]>59) return null;
  return d;
}
// YEAR, MONTH, DAY and DAYWEEK of an answer's text read under the regional
// settings R (FmDateTexteReglages), or of a day serial.
function FmPartieDateReglages(k,t,R){
  var d=FmEstNombre(t)?FmDateSerie(FmReelTexte(t)):FmDateTexteReglages(t,R);
  if (!d) return 0;
  switch (k){
    case 0: return d.getUTCFullYear();
    case 1: return d.getUTCMonth()+1;
    case 2: return d.getUTCDate();
  }
  return d.getUTCDay()+1;
}
// QUANTIEME: the day of the year of a day serial, its time kept.
function FmQuantieme(v){
  var d=FmDateSerie(v);
  if (!d) return 0;
  return v-(Date.UTC(d.getUTCFullYear(),0,1)/86400000+25569)+1;
}
// The score of a closed question's one answer: L holds each answer's score
// (null: none). Unanswered or unscored is the missing value, or for @DATE
// the score as data entry keeps it (0 unanswered, -2147483647 unscored),
// whatever the question's mode; all or nothing (TR) keeps a score only
// when it is the question's most (Max).
function FmScoreChoix(L,code,PourDate,TR,Max){
  if (!EstRepondu(code)) return PourDate?0:FmManquante;
  var s=L[Number(code)-1];
  if (s===null || s===undefined) return PourDate?-2147483647:FmManquante;
  return TR?FmScoreMode([s],4,Max):s;
}
// A time's text as data entry writes it by its grouping code r and its
// format f (sep: the regional time separator); "" unanswered.
function FmTexteHeure(s,r,f,sep){
  if (!EstRepondu(s)) return "";
  var D=function(x){ return (x<10?"0":"")+x; };
  var H=Math.floor(s/3600), M=Math.floor(s/60)%60, S=s%60, h=D(H), m=D(M), x=D(S);
  if (r>=2 && r<=10 && H>=24) return "";
  switch (r){
    case 2: return h+"h"+m;
    case 3: return m+"`"+x+"``";
    case 4: return h;
    case 5: return h+"h"+D(Math.floor(M/10)*10);
    case 6: return h+"h"+D(Math.floor(M/15)*15);
    case 7: return h+"h"+D(Math.floor(M/30)*30);
    case 8: return D(Math.floor(H/6)*6)+"h";
    case 9: return h+sep+m+sep+x;
    case 10: return h+"h";
  }
  switch (f){
    case 2: return h+"h"+m+"`";
    case 3: return m+"`"+x+"``";
    case 4: return h+":"+m;
    case 5: return h+":"+m+":"+x;
  }
  return h+"h"+m+"`"+x+"``";
}
// A computed question's text as data entry writes it: its value with d
// decimals (rounded half up), a decimal comma, padded with blanks to l
// characters (on the right when g), within the texts a and b of its format.
function FmTexteCalcul(v,l,d,g,a,b){
  if (v===null) return "";
  var n=((v<0)?"-":"")+Math.abs(v).toFixed(d).replace(".",",");
  while (n.length<l) n=g?n+" ":" "+n;
  return a+n+b;
}
// A number as data entry writes it: its question's decimals, no blanks;
// "" unanswered.
function FmTexteNombre(v,d,sep){
  if (!EstRepondu(v)) return "";
  v=Number(v);
  return ((v<0)?"-":"")+Math.abs(v).toFixed(d).replace(".",sep);
}
// The label of a closed question's one answer; "" unanswered.
function FmLibelle(L,code){
  if (!EstRepondu(code)) return "";
  var l=L[Number(code)-1];
  return l===undefined?"":l;
}
// A computed question: no answer when its formula gives the missing value;
// data entry keeps no value below a millionth.
function FmCalcule(v){
  if (v==FmManquante) return null;
  return Math.abs(v)<1e-6?0:v;
}
// A time of day in seconds since midnight: the text of its field
// ("hh:mm" or "hh:mm:ss"), or its three lists of hours, minutes, seconds.
function FmSecondes(Nom){
  var Fo=document.MRLFLD, O=Fo?Fo[Nom]:null;
  if (!O) return null;
  if (O.length && O[0] && O[0].type=="select-one"){
    var s=0;
    for (var i=0;i<3 && i<O.length;i++){
      var v=parseInt(O[i].value,10);
      if (isNaN(v)) return null;
      s=s*60+(v-1);
    }
    return s;
  }
  var m=/^\s*(\d{1,2})\s*[:hH]\s*(\d{1,2})(\s*:\s*(\d{1,2}))?\s*$/.exec(O.value||"");
  if (!m) return null;
  return (+m[1])*3600+(+m[2])*60+(m[4]?+m[4]:0);
}
function FmSomme(L){
  var r=0;
  for (var i=0;i<L.length;i++) if (L[i]!=FmManquante) r+=L[i];
  return r;
}
function FmMoyenne(L){
  var r=0, n=0;
  for (var i=0;i<L.length;i++)
    if (L[i]!=FmManquante && L[i]!=-2147483647){ r+=L[i]; n++; }
  return n>0?r/n:FmManquante;
}
function FmExtreme(L,Max){
  var r=null;
  for (var i=0;i<L.length;i++)
    if (L[i]!=FmManquante && (r===null || (Max?L[i]>r:L[i]<r))) r=L[i];
  return r===null?FmManquante:r;
}
function FmMin(L){ return FmExtreme(L,false); }
function FmMax(L){ return FmExtreme(L,true); }
// A text answer in a formula: its length, nothing when empty.
function FmLongueur(v){
  if (v===null || v===undefined || v==="") return null;
  return String(v).length;
}
// The answer fields of a closed question, <Nom>R1, <Nom>R2... (boxes,
// radios, lists, hidden fields of pictures, maps, blocks), each element
// once, in the order of the form, which is the order the form posts them
// in: lists sharing one name, radios of one group and fields moved by a
// rotation included.
function FmChampsQuestion(Nom){
  var Fo=document.MRLFLD, L=[];
  if (!Fo) return L;
  for (var i=1;Fo[Nom+"R"+i];i++) FmElementsChamps(Fo[Nom+"R"+i],L);
  return FmOrdreFormulaire(L);
}
// The elements of a field, of a group of fields sharing a name or of an
// array of such (absent ones passed over), appended to L once each.
function FmElementsChamps(O,L){
  if (!O) return L;
  if (O.tagName===undefined && O.length!==undefined){
    for (var k=0;k<O.length;k++) FmElementsChamps(O[k],L);
    return L;
  }
  if (O.tagName && SearchArrayObj(L,O)<0) L.push(O);
  return L;
}
function FmOrdreFormulaire(L){
  if (L.length>1 && L[0].compareDocumentPosition)
    L.sort(function(a,b){ return (a.compareDocumentPosition(b)&4)?-1:1; });
  return L;
}
// What answer fields hold, as the form posts it: a ticked box or radio, a
// list's chosen entries, a hidden field's value (a disabled field posts
// nothing). v the value; i the answer the field is named after (R<i>);
// l whether a list holds it; p the place of its field among the fields (a
// radio group and a list count once, answered or not), in the form's order.
function FmValeursChamps(L){
  var R=[], p=0, Groupes={};
  for (var n=0;n<L.length;n++){
    var E=L[n], t=E.type, m=/R(\d+)$/.exec(E.name||""), i=m?parseInt(m[1],10):0;
    if (t=="radio"){
      if (!Groupes[E.name]) Groupes[E.name]=++p;
      if (E.checked && !E.disabled) R.push({v:E.value,i:i,l:false,p:Groupes[E.name]});
    }
    else if (t=="checkbox"){
      p++;
      if (E.checked && !E.disabled) R.push({v:E.value,i:i,l:false,b:true,p:p});
    }
    else if (t=="select-one" || t=="select-multiple"){
      if (t=="select-one") p++;
      for (var j=0;j<E.options.length;j++){
        var o=E.options[j];
        if (!o.selected || o.value==="") continue;
        if (t=="select-multiple") p++;
        if (!E.disabled) R.push({v:o.value,i:i,l:true,p:p});
      }
    }
    else{
      p++;
      if (E.value!==undefined && E.value!=="" && !E.disabled) R.push({v:E.value,i:i,l:false,p:p});
    }
  }
  return R;
}
// The answer number a field's value names: "kOr" (answer k at rank r) or k.
function FmCode(v){
  v=String(v);
  var o=v.indexOf("O");
  return parseFloat(o>=0?v.substring(0,o):v);
}
// The answer numbers chosen in a closed question's fields, each once, in
// the order the form posts them: the order of several answers the page and
// data entry, reading what is posted, both decide with.
function FmCodesChoisis(Nom){
  var R=FmValeursChamps(FmChampsQuestion(Nom)), Codes=[];
  for (var n=0;n<R.length;n++){
    var c=FmCode(R[n].v);
    if (!isNaN(c) && !FmDans(Codes,c)) Codes.push(c);
  }
  return Codes;
}
function FmDans(L,x){
  for (var i=0;i<L.length;i++) if (L[i]==x) return true;
  return false;
}
// The answers of a closed question with several answers in the order they
// are posted in (the fields' order): the respondent's clicks are not
// posted, so the page follows the form rather than them.
function FmOrdreChoix(Nom){
  return FmCodesChoisis(Nom);
}
// The answers a closed question scores (Nom: its fields' name), as data
// entry takes what the page posts: the first one when it takes one (Une),
// else by their ranks when its fields post ranks (Rangs).
function FmReponsesScorees(Nom,Rangs,Une){
  var L=(Rangs && !Une)?FmOrdreRangs(Nom):FmCodesChoisis(Nom);
  return Une?L.slice(0,1):L;
}
// What a closed question adds to the page's score by its mode (0 the sum,
// 1 the mean, 2 the highest, 3 the lowest, 4 and 5 all or nothing: the sum
// when it is the largest total Max, else 0) from the scores of the answers
// it holds (S, answers without a score left out): no answer adds nothing.
// The page's total and the score shown beside the question both read it.
function FmScoreMode(S,Mode,Max){
  if (!S.length) return 0;
  var r=S[0], i;
  if (Mode==2 || Mode==3){
    for (i=1;i<S.length;i++) if (Mode==2?S[i]>r:S[i]<r) r=S[i];
    return r;
  }
  for (i=1;i<S.length;i++) r+=S[i];
  if (Mode==1) return r/S.length;
  if (Mode==4 || Mode==5) return FmCompare(r,Max)!=0?0:r;
  return r;
}
// The ranks held by values of FmValeursChamps: "kOr" is answer k at rank
// r; a list holding k alone (one list per rank) gives answer k the rank of
// its place among the lists; a box (a ranked question drawn as a row of a
// table of questions) ranks its answer after the answers before it;
// another field holding r alone gives the answer it is named after rank r.
// Sorted by rank, equal ranks in the form's order.
function FmRangsValeurs(R){
  var Rangs=[];
  for (var n=0;n<R.length;n++){
    var v=String(R[n].v), o=v.indexOf("O"), k, r;
    if (o>=0){ k=parseFloat(v.substring(0,o)); r=parseFloat(v.substring(o+1)); }
    else if (R[n].l){ k=parseFloat(v); r=R[n].p; }
    else if (R[n].b){ k=parseFloat(v); r=n+1; }
    else { k=R[n].i; r=parseFloat(v); }
    if (!isNaN(k) && !isNaN(r)) Rangs.push({Rep:k,Rang:r,n:n});
  }
  Rangs.sort(function(a,b){ return a.Rang!=b.Rang?a.Rang-b.Rang:a.n-b.n; });
  return Rangs;
}
// The answers of a ranked question in rank order, as data entry keeps
// them; an answer met twice keeps its first rank. It marks the question
// ranked for FmChoisi.
var FmRangees={};
function FmOrdreRangs(Nom){
  FmRangees[Nom]=true;
  var Rangs=FmRangsValeurs(FmValeursChamps(FmChampsQuestion(Nom))), Ordre=[];
  for (var i=0;i<Rangs.length;i++)
    if (!FmDans(Ordre,Rangs[i].Rep)) Ordre.push(Rangs[i].Rep);
  return Ordre;
}
// How many answers a ranked question ranks; null when none.
function FmCompteRangs(Nom){
  var n=FmOrdreRangs(Nom).length;
  return n?n:null;
}
// The lists of a closed question that share its answers (one per answer
// or per rank); none for a question answered in one list.
function FmListesQuestion(Nom){
  var L=FmChampsQuestion(Nom), Listes=[];
  for (var i=0;i<L.length;i++) if (L[i].type=="select-one") Listes.push(L[i]);
  return Listes.length>1?Listes:[];
}
// An answer another list of the question holds is shown unavailable in a
// list, so that neither the mouse nor the keys stop at it; only what this
// marked is given back.
function FmMarqueListes(Listes){
  for (var i=0;i<Listes.length;i++){
    var O=Listes[i].options;
    for (var j=0;j<O.length;j++){
      if (O[j].value==="") continue;
      var c=FmCode(O[j].value), Pris=false;
      for (var k=0;k<Listes.length && !Pris;k++)
        if (k!=i && Listes[k].value!=="" && FmCode(Listes[k].value)==c) Pris=true;
      if (Pris){ O[j].disabled=true; O[j].dvsPris=true; }
      else if (O[j].dvsPris){ O[j].disabled=false; O[j].dvsPris=false; }
    }
  }
}
function FmListeQuestion(E){
  if (!E || E.type!="select-one") return null;
  var m=/^(.+)R\d+$/.exec(E.name||"");
  var Listes=m?FmListesQuestion(m[1]):[];
  return SearchArrayObj(Listes,E)>=0?Listes:null;
}
// Before a list is used: the answers of the other lists are unavailable in
// it, and what it holds is what a refusal gives back.
function FmAvantListe(e){
  var Listes=FmListeQuestion(e.target);
  if (!Listes) return;
  e.target.dvsValeur=e.target.value;
  FmMarqueListes(Listes);
}
// One answer at two places of a question's lists (two ranks, or posted
// twice) is refused at once, as other bad input is: the list takes back
// what it held, the respondent is told, and the page's own handlers do not
// see the refused answer.
function FmChangeListe(e){
  var L=e.target, Listes=FmListeQuestion(L);
  if (!Listes) return;
  var c=FmCode(L.value);
  if (L.value!=="" && !isNaN(c))
    for (var k=0;k<Listes.length;k++)
      if (Listes[k]!=L && Listes[k].value!=="" && FmCode(Listes[k].value)==c){
        L.value=L.dvsValeur!==undefined?L.dvsValeur:"";
        if (L.value==="" && L.selectedIndex<0) L.selectedIndex=0;
        if (e.stopImmediatePropagation) e.stopImmediatePropagation();
        alert(typeof CST_Mess_029!="undefined"?CST_Mess_029:"Vous devez choisir des réponses uniques.");
        FmMarqueListes(Listes);
        return;
      }
  L.dvsValeur=L.value;
  FmMarqueListes(Listes);
}
// A box drawn as a picture is reached by Tab and ticked by Space or Enter,
// as a box is.
function FmToucheCaseImage(e){
  var I=e.target;
  if (!I || I.tagName!="IMG" || !I.getAttribute || !I.getAttribute("dvsName")) return;
  var k=e.key, c=e.keyCode||e.which;
  if (k==" " || k=="Spacebar" || k=="Enter" || c==32 || c==13){
    if (e.preventDefault) e.preventDefault();
    I.click();
  }
}
if (typeof document!="undefined" && document.addEventListener){
  document.addEventListener("focusin",FmAvantListe,true);
  document.addEventListener("mousedown",FmAvantListe,true);
  document.addEventListener("change",FmChangeListe,true);
  document.addEventListener("keydown",FmToucheCaseImage,false);
}
// RANK and SCORERANK of a closed question with several answers: the place
// of answer r in the order chosen (0 when not chosen), or the score of that
// place (S: the scores of places 1, 2...; beyond them 0).
function FmRangChoix(O,r,S){
  for (var i=0;i<O.length;i++)
    if (O[i]==r) return S?(i<S.length?S[i]:0):i+1;
  return 0;
}
// The text of a closed question's several answers as data entry writes
// it: the labels (L) of the answers in the order chosen, joined by "¤", or
// written "/ a / b /".
function FmTexteChoix(L,O,Joints){
  var D=[];
  for (var i=0;i<O.length;i++){
    var l=L[O[i]-1];
    if (l!==undefined) D.push(l);
  }
  return FmJoindre(D,Joints?5:0,"\u00A4");
}
// The score of a closed question with several answers from the answers in
// the order chosen (O), each answer's score (S, null: none), its number of
// labels (N) and of answers (Max), its rule (T: 0 the sum, 1 the highest, 2
// the lowest, other the mean; TR all or nothing, against its most SMax) and
// whether answers beyond Max (Manq) or scores not above 0 (Faux) still give
// a score when several are given. One answer without a score gives
// -2147483647, as data entry keeps it, whatever the rule. The rule combines
// the scores as the page's own total does (FmScoreMode).
function FmScorePlusieurs(O,S,N,Max,T,Manq,Faux,TR,SMax){
  if (!O.length) return 0;
  var s;
  if (O.length==1){
    s=S[O[0]-1];
    if (s===null || s===undefined) return -2147483647;
    return TR?FmScoreMode([s],4,SMax):s;
  }
  var Ok=Manq || O.length<=Max, L=[], i;
  for (i=0;i<O.length;i++){
    if (O[i]<1 || O[i]>N) continue;
    s=S[O[i]-1];
    if (s===null || s===undefined) continue;
    if (!Faux && s<=0) Ok=false;
    L.push(s);
  }
  if (!Ok) return 0;
  return FmScoreMode(L,TR?4:T==0?0:T==1?2:T==2?3:1,SMax);
}
// The score of a question scored by ranges: the first of the ranges R
// ([low, high, score], in the order data entry tries them) that holds v,
// the high bound left out when Exclu; 0 in none or without a value (null).
function FmScoreTranche(v,R,Exclu){
  if (v===null) return 0;
  for (var i=0;i<R.length;i++)
    if (R[i][0]<=v && (Exclu?v<R[i][1]:v<=R[i][1])) return R[i][2];
  return 0;
}
// A date of the page (a day serial) as data entry holds it in its ranges:
// year, month and day written yyyymmdd.
function FmDateEntier(v){
  var d=FmDateSerie(v);
  return d?d.getUTCFullYear()*10000+(d.getUTCMonth()+1)*100+d.getUTCDate():0;
}
// The score «Sn» reads: the missing value unanswered or without a score.
function FmScoreLu(Repondu,s){
  return (!Repondu || s==-2147483647)?FmManquante:s;
}
// A number a function of the formula object hands back as a text: written
// with 15 significant digits, read back only when written without an
// exponent (else the missing value).
function FmNombreTexte(v){
  if (!isFinite(v)) return FmManquante;
  if (v==0) return 0;
  var e=Math.abs(v).toExponential(14), x=parseInt(e.substring(e.indexOf("e")+1),10);
  if (x>=15 || x<-4) return FmManquante;
  return Number(v.toExponential(14));
}
// A time in seconds as data entry writes a clock formula's value: two
// digits for each part, a "0" in place of each blank.
function FmTexteHHMMSS(v){
  var s=isNaN(v)?0:Math.trunc(Math.max(-2147483648,Math.min(2147483647,v)));
  var D=function(x){ x=String(x); return x.length<2?" "+x:x; };
  var c=(D(Math.trunc(s/3600))+D(Math.trunc((s%3600)/60))+D(s%60)).replace(/ /g,"0");
  return c.substring(0,2)+":"+c.substring(2,4)+":"+c.substring(4,6);
}
// A day count as a "D(...)" formula's value reads.
function FmTexteJours(v){
  var n=isNaN(v)?0:Math.trunc(Math.max(-2147483648,Math.min(2147483647,v)));
  if (n==0) return "Aucun jour";
  if (n==1) return "1 jour";
  return n+" jours";
}
// A day serial written by a pattern of yyyy, MM and dd (dd/MM/yyyy by
// default); "" unanswered or outside the years 1 to 9999.
function FmTexteDate(v,Motif){
  if (!EstRepondu(v)) return "";
  var d=FmDateSerie(Number(v));
  if (!d) return "";
  var D=function(x){ return (x<10?"0":"")+x; };
  var a=String(d.getUTCFullYear());
  while (a.length<4) a="0"+a;
  return (Motif||"dd/MM/yyyy").replace("yyyy",a).replace("MM",D(d.getUTCMonth()+1)).replace("dd",D(d.getUTCDate()));
}
// A day as data entry writes it under one grouping code: P its text, each
// part a text as it stands or a number naming a part of the day (the
// order of PartieDate in the generator: day, two-digit day, short and long
// day names, the same four of the month, two- and four-digit year, the year
// as it stands, ISO week, two-digit week, the week's year, fortnight,
// two-digit fortnight, two-month, three-month and six-month period); N the
// regional settings' names: long and short days from Monday, long and
// short months.
function FmTexteDateEcrit(v,P,N){
  if (!EstRepondu(v)) return "";
  var d=FmDateSerie(Number(v));
  if (!d) return "";
  var a=d.getUTCFullYear(), m=d.getUTCMonth()+1, j=d.getUTCDate(), js=(d.getUTCDay()+6)%7;
  // Data entry keeps no answer past the first day of 2100.
  if (a*10000+m*100+j>21000101) return "";
  var D=function(x){ return (x<10?"0":"")+x; };
  // The week holding the day counts in the year of its Thursday.
  var jeudi=new Date(d.getTime()+(3-js)*86400000), as=jeudi.getUTCFullYear();
  var debut=new Date(0); debut.setUTCFullYear(as,0,1);
  var s=1+Math.floor(Math.round((jeudi.getTime()-debut.getTime())/86400000)/7);
  var q=2*m-1+(j>15?1:0), a4=String(a);
  while (a4.length<4) a4="0"+a4;
  var r="";
  for (var k=0;k<P.length;k++){
    var x=P[k];
    if (typeof x=="string") { r+=x; continue; }
    switch (x){
      case 0: r+=j; break;
      case 1: r+=D(j); break;
      case 2: r+=N?(N[1][js]||""):""; break;
      case 3: r+=N?(N[0][js]||""):""; break;
      case 4: r+=m; break;
      case 5: r+=D(m); break;
      case 6: r+=N?(N[3][m-1]||""):""; break;
      case 7: r+=N?(N[2][m-1]||""):""; break;
      case 8: r+=D(a%100); break;
      case 9: r+=a4; break;
      case 10: r+=a; break;
      case 11: r+=s; break;
      case 12: r+=D(s); break;
      case 13: r+=as; break;
      case 14: r+=q; break;
      case 15: r+=D(q); break;
      case 16: r+=Math.floor((m-1)/2)+1; break;
      case 17: r+=Math.floor((m-1)/3)+1; break;
      case 18: r+=Math.floor((m-1)/6)+1; break;
    }
  }
  return r;
}
// Whether question n is out of the respondent's route: shown under a
// condition that its field TESTQ<n> says is not met, or, once the page has
// hidden it, its zone hidden and emptied (the field with it). Data entry
// reads such a question as not concerned and unanswered.
function FmHorsRoute(n,Zone){
  var L=document.getElementsByName("TESTQ"+n);
  if (L.length>0) return L[0].value!="1";
  var Z=document.getElementById(Zone);
  return !!Z && Z.style.display=="none";
}
function FmQoRoute(n,Zone,q){ return FmHorsRoute(n,Zone)?FmQo(false,true,0,"",[],q.l?[]:null):q; }
// A question as the formula object reads it for POSITION and RNB: r
// answered, nc not concerned, v its value, t its answer text, c the answer
// numbers it holds, l the labels chosen of a closed question with several
// answers (null otherwise).
function FmQo(r,nc,v,t,c,l){ return {r:r,nc:nc,v:v,t:t,c:c,l:l}; }
// A closed question with several answers: its answers chosen, in the order
// of their numbers; its value by data entry's reading (k: 0 how many, 1
// the sum of the numbers, 2 the sum counted from the last label).
// O: the answers in the order chosen (FmOrdreChoix), which data entry's
// text follows; null where the page does not know it (the text is then
// only good for its length).
function FmQoMulti(Nom,L,k,Regroupe,Sep,O){
  var c=[], l=[], v=0, i;
  for (i=1;i<=L.length;i++)
    if (FmChoisi(Nom,i)){ c.push(i); l.push(L[i-1]); v+=k==1?i:(k==2?L.length-i+1:0); }
  if (k==0) v=c.length;
  var t=l;
  if (O){
    t=[];
    for (i=0;i<O.length;i++) if (FmDans(c,O[i])) t.push(L[O[i]-1]);
  }
  return FmQo(c.length>0,false,v,FmJoindre(t,Regroupe,Sep),c,l);
}
// The labels of a closed question's answers as data entry joins them.
function FmJoindre(L,Regroupe,Sep){
  if (!L.length) return "";
  if (Regroupe==5) return L.join(Sep);
  var s="/ "+L[0]+" /";
  for (var i=1;i<L.length;i++) s+=" "+L[i]+" /";
  return s;
}
// Data entry's quicksort of values, keys following: equal values end in
// the order it leaves them, which POSITION without ties reads.
function FmTriRapide(K,V,Lo,Hi){
  var I, J, P, t;
  do {
    P=V[(Lo+Hi)>>>1]; I=Lo; J=Hi;
    do {
      while (V[I]<P) I++;
      while (V[J]>P) J--;
      if (I<=J){
        t=V[I]; V[I]=V[J]; V[J]=t;
        t=K[I]; K[I]=K[J]; K[J]=t;
        I++; J--;
      }
    } while (I<=J);
    if (Lo<J) FmTriRapide(K,V,Lo,J);
    Lo=I;
  } while (I<Hi);
}
// POSITION: the place of question n's value among the answered questions
// of E ([number, question] in list order), ascending unless Desc.
function FmPosition(n,E,Desc,ExAequo){
  var K=[], V=[];
  for (var i=0;i<E.length;i++) if (E[i][1].r){ K.push(E[i][0]); V.push(E[i][1].v); }
  if (K.length>=2) FmTriRapide(K,V,0,K.length-1);
  var f=K.indexOf(n);
  if (f<0) return 0;
  var v=V[f], nb=K.length;
  if (ExAequo) f=V.indexOf(v);
  if (!Desc) return f+1;
  if (ExAequo)
    for (var k=1;k<=nb;k++) if (V[nb-k]==v) return k;
  return nb-f;
}
// Texts equal letter case aside, unit by unit.
function FmEgalSansCasse(a,b){
  if (a.length!=b.length) return false;
  for (var i=0;i<a.length;i++){
    var x=a.charAt(i), y=b.charAt(i);
    if (x!=y && x.toLowerCase()!=y.toLowerCase() && x.toUpperCase()!=y.toUpperCase()) return false;
  }
  return true;
}
// Whether a question meets the test of RNB: "RQ" answered, "NR" not,
// "NC" not concerned, a whole number that answer chosen, any other text
// (its double quotes dropped) the answer's text or one chosen label.
function FmTesteRnb(q,Test){
  var u=FmSansBlancsBords(Test), U=u.toUpperCase();
  if (!/^[A-Za-z]*$/.test(u)) U=u;
  if (U=="RQ") return q.r;
  if (U=="NR") return !q.r;
  if (U=="NC") return q.nc;
  if (FmEstEntier(u)){
    var n=Number(u);
    if (n>=-2147483648 && n<=2147483647) return q.c.indexOf(n)>=0;
  }
  var a=Test.replace(/"/g,"");
  if (FmEgalSansCasse(q.t,a)) return true;
  if (!q.l) return false;
  for (var i=0;i<q.l.length;i++) if (FmEgalSansCasse(q.l[i],a)) return true;
  return false;
}
// The blanks data entry trims from a text's ends.
function FmSansBlancsBords(t){
  var b=/[\t\n\v\f\r \x85\xA0\u1680\u2000-\u200A\u2028\u2029\u202F\u205F\u3000]/, i=0, j=t.length;
  while (i<j && b.test(t.charAt(i))) i++;
  while (j>i && b.test(t.charAt(j-1))) j--;
  return t.substring(i,j);
}
function FmRnb(Test,Q){
  var n=0;
  for (var i=0;i<Q.length;i++) if (FmTesteRnb(Q[i],Test)) n++;
  return n;
}
// An answer named in a control's message: the question's text stands in
// for an answer the page does not hold.
function FmReponseMessage(v,Libelle){
  return (v===null || v===undefined || v==="")?Libelle:String(v);
}
// The formula controls of the page, run again before it is posted, whatever
// the order in which their answers were given.
function verif_CtrlFormules(LaPage){
  var L=window.CtrlFormules||[];
  for (var i=0;i<L.length;i++)
    if (L[i][0]==LaPage && !L[i][1](true)) return false;
  return true;
}
function VerifQRepondu(TabQuest){
  for (var i=0;i<TabQuest.length;i++){
    var v=getValeurObjetStr(TabQuest[i]);
    if (v!==null && v!==undefined && v!="") return true;
  }
  return false;
}
function SearchArrayObj(ArrayTab,Obj){
  for (var i=0;i<ArrayTab.length;i++)
    if (ArrayTab[i]==Obj) return i;
  return -1;
}
function getInfoQuali(LeArray){
  var Result=[];
  for (var i=0;i<LeArray.length;i++){
    var Obj=FindElement(LeArray[i]);
    if (Obj && Obj.value!="") Result.push(Obj.value);
  }
  return Result;
}
function getNomObjetMrl(Obj){
  if (!Obj) return "";
  if (Obj.name) return Obj.name;
  if (Obj.length && Obj[0] && Obj[0].name) return Obj[0].name;
  return "";
}
function getChampFormMrl(Obj){
  if (typeof Obj!="string") return Obj;
  var Fo=document.MRLFLD;
  if (Fo && Fo[Obj]) return Fo[Obj];
  return FindElement(Obj);
}
function ActiverDesactiveZone(Element,Valeur,RemoveChild){
  var Zone=FindElement(Element);
  if (!Zone) return;
  if (Valeur)
    Zone.style.display="";
  else{
    Zone.style.display="none";
    if (RemoveChild)
      while (Zone.firstChild) Zone.removeChild(Zone.firstChild);
  }
}
function DeplaceObj(SrceObj,ZoneDest){
  var Srce=FindElement(SrceObj);
  var Dest=document.getElementById(ZoneDest);
  if (Srce && Dest && Srce.parentNode!=Dest) Dest.appendChild(Srce);
}
function fermer(ObjStr){
  var Obj=document.getElementById(ObjStr);
  if (Obj) Obj.style.display="none";
}
function IncrementeAffichage(Zone){
  var Obj=FindElement(Zone);
  if (!Obj) return;
  var n=parseInt(Obj.getAttribute("NbAff"),10);
  Obj.setAttribute("NbAff",isNaN(n)?1:n+1);
}
function DecrementeAffichage(Zone){
  var Obj=FindElement(Zone);
  if (!Obj) return;
  var n=parseInt(Obj.getAttribute("NbAff"),10);
  n=isNaN(n)?0:n-1;
  Obj.setAttribute("NbAff",n<0?0:n);
}
function AfficheZoneCalque(ObjId, zone1, zoneaffichage, zonepopup){
  DeplaceObj(ObjId,zoneaffichage);
  var Popup=document.getElementById(zonepopup);
  if (Popup) Popup.style.display="";
  var Zone=document.getElementById(zone1);
  if (!Zone) return;
  Zone.style.display="";
  IncrementeAffichage(Zone);
  if (Popup){
    Popup.style.width=document.body.scrollWidth+"px";
    Popup.style.height=document.body.scrollHeight+"px";
  }
  var x=Math.max(0,Math.floor((document.body.clientWidth-Zone.offsetWidth)/2));
  var y=Math.max(0,Math.floor((document.body.clientHeight-Zone.offsetHeight)/2));
  PositionnerElement(x,y,Zone);
}
function ClearZone(IdZone){
  var Zone=document.getElementById(IdZone);
  if (!Zone || !Zone.firstChild) return;
  if (Zone.firstChild.nodeType==3) Zone.firstChild.nodeValue="";
  else Zone.firstChild.innerHTML="";
}
function CreateDisabledQuali(Case){
  var Voile=document.createElement("DIV");
  var p=getPosition(Case);
  Voile.style.position="absolute";
  Voile.style.zIndex=10;
  Voile.style.backgroundColor="silver";
  Voile.style.opacity="0.5";
  Voile.style.filter="alpha(opacity=50)";
  Voile.style.left=p.x+"px";
  Voile.style.top=p.y+"px";
  Voile.style.width=Case.offsetWidth+"px";
  Voile.style.height=Case.offsetHeight+"px";
  document.body.appendChild(Voile);
  return Voile;
}
function SetTabQDisabled(Obj,IsDisabled){
  if (!Obj) return;
  var Fo=Obj.form||(Obj[0]?Obj[0].form:null);
  if (!Fo || !Fo.QDISABLED) return;
  var Nom=getNomObjetMrl(Obj);
  var i=SearchArrayObj(TabDisabled,Nom);
  if (IsDisabled && i<0) TabDisabled.push(Nom);
  else if (!IsDisabled && i>=0) TabDisabled.splice(i,1);
}
function setQDisabled(LaForm){
  if (!LaForm || !LaForm.QDISABLED) return;
  LaForm.QDISABLED.value=(typeof TabDisabled!="undefined" && TabDisabled)?TabDisabled.join("|"):"";
}
function CallEventOnChange(Obj){
  if (Obj) FireEvent(Obj,"onchange");
}
function AddEventTo(ObjHTML, EventStr, EventFunc){
  if (isMSIE && ObjHTML.attachEvent)
    ObjHTML.attachEvent(EventStr,EventFunc);
  else
    ObjHTML.addEventListener(EventStr.substring(2),EventFunc,false);
}
function FireEvent(ObjHTML,EventStr){
  if (isMSIE && ObjHTML.fireEvent)
    return ObjHTML.fireEvent(EventStr,document.createEventObject());
  var Evt=document.createEvent("HTMLEvents");
  Evt.initEvent(EventStr.substring(2),true,true);
  return ObjHTML.dispatchEvent(Evt);
}
function getObjXMLHttpRequest(){
  if (window.XMLHttpRequest) return new XMLHttpRequest();
  if (window.ActiveXObject){
    try{ return new ActiveXObject("Microsoft.XMLHTTP"); }catch(e){}
  }
  return null;
}
function CallSuggest(Sender, str, ArraySource){
  var Liste=document.getElementById("suggest");
  if (!Sender || Sender.disabled || !(Sender.value.length>2 || Sender.value=="*" || str=="*")){
    if (Liste) Liste.style.display="none";
    return true;
  }
  if (str=="*" && Liste && Liste.Appelant==Sender && Liste.style.display!="none")
    return CloseSuggest(Sender);
  if (!(Sender.value.length==3 || str=="*")) return true;
  var Valeur=(str=="*")?"*":Sender.value;
  if (ArraySource){
    var Source="";
    for (var i=0;i<ArraySource.length;i++){
      var v=getValeurObjetStr(ArraySource[i]);
      if (v!==null && v!==undefined && v!="") Source+=(Source!=""?"|":"")+ArraySource[i]+"="+v;
    }
    Valeur=Source+"|"+Sender.name+"="+Valeur;
  }
  var Requete=getObjXMLHttpRequest();
  if (!Requete){
    alert("XMLHttpRequest not found");
    return true;
  }
  var Fo=Sender.form||document.MRLFLD;
  // Names and values are encoded: an "&", "=" or "+" typed by the respondent
  // would cut the request into other parameters.
  var Corps="CONTEXT=2&QNAME="+encodeURIComponent(Sender.name)+"&SUGGEST="+encodeURIComponent(Valeur)+
    "&PG="+encodeURIComponent(Fo.PAGENO?Fo.PAGENO.value:"");
  if (Liste) Liste.Appelant=Sender;
  XMLObjSuggest=Requete;
  Requete.open("POST",Fo.action,true);
  Requete.setRequestHeader("Content-type","application/x-www-form-urlencoded");
  Requete.onreadystatechange=XMLReadyStateStatusSUGGEST;
  Requete.send(Corps);
  return true;
}
function XMLReadyStateStatusSUGGEST(){
  if (!XMLObjSuggest || XMLObjSuggest.readyState!=4) return;
  var Reponse=XMLObjSuggest.responseText;
  if (!Reponse){
    initCB(ArrayCBAideSaisie);
    return;
  }
  var Liste=document.getElementById("suggest");
  if (!Liste) return;
  var Champ=Liste.Appelant;
  Liste.style.display="";
  Liste.innerHTML="";
  var Lignes=Reponse.split("\r\n");
  var Nb=0;
  for (var n=0;n<Lignes.length;n++)
    if (Lignes[n]!="") Nb++;
  var Defile=Nb>10;
  if (Defile){
    Liste.style.width="";
    Liste.style.overflow="auto";
    Liste.style.height="10em";
  }else{
    Liste.style.overflow="";
    Liste.style.height="";
    Liste.style.width="";
  }
  var Dernier=null;
  for (var i=0;i<Lignes.length;i++){
    if (Lignes[i]=="") continue;
    var Div=document.createElement("DIV");
    Div.innerHTML=Lignes[i];
    Div.style.cursor="pointer";
    Div.style.paddingLeft="5px";
    Div.style.paddingRight="5px";
    Div.style.whiteSpace="nowrap";
    Div.Champ=Champ;
    Div.Ligne=Lignes[i];
    if (isMSIE){
      Div.onclick=function(){ mouseSuggestClick(this); };
      Div.onmouseover=function(){ mouseSuggestOver(this); };
      Div.onmouseout=function(){ mouseSuggestOut(this); };
    }else{
      Div.setAttribute("onclick","mouseSuggestClick(this)");
      Div.setAttribute("onmouseover","mouseSuggestOver(this)");
      Div.setAttribute("onmouseout","mouseSuggestOut(this)");
    }
    if (!Defile) Div.style.width="100%";
    Liste.appendChild(Div);
    Dernier=Div;
  }
  if (Champ){
    var p=getPosition(Champ);
    PositionnerElement(p.x,p.y+Champ.offsetHeight,Liste);
    if (Dernier && Dernier.offsetWidth<Champ.offsetWidth) Dernier.style.width=Champ.offsetWidth+"px";
  }
  if (Defile && Dernier){
    Dernier.style.width=Dernier.offsetWidth+"px";
    Liste.style.width=(Dernier.offsetWidth+30)+"px";
  }
}
function ExecuteContexteMrl(Champ){
  var Code=Champ?Champ.getAttribute("mrlContext"):null;
  if (Code) (new Function(Code)).call(Champ);
}
function mouseSuggestClick(Obj){
  var Liste=document.getElementById("suggest");
  var Champ=Obj.Champ;
  if (Champ) Champ.value=(Obj.textContent!==undefined)?Obj.textContent:Obj.innerText;
  if (Liste){
    Liste.style.display="none";
    Liste.Appelant=null;
  }
  ExecuteContexteMrl(Champ);
}
function mouseSuggestOver(Obj){
  Obj.style.backgroundColor="silver";
}
function mouseSuggestOut(Obj){
  Obj.style.backgroundColor="white";
}
function CallEventContext (Sender){
  ExecuteContexteMrl(Sender);
  return CloseSuggest(Sender);
}
function CloseSuggest(Sender){
  var Liste=document.getElementById("suggest");
  if (!Liste) return true;
  Liste.style.display="none";
  if (Liste.Appelant==Sender){
    Liste.Appelant=null;
    return false;
  }
  return true;
}
function CallContext(Sender, ArrayDest, ArraySource){
  if (!Sender) return;
  var Valeur=getValeurObjet(Sender);
  if (Valeur===null || Valeur===undefined || Valeur==""){
    initCB(ArrayDest);
    return;
  }
  var Source="";
  if (ArraySource)
    for (var i=0;i<ArraySource.length;i++){
      var v=getValeurObjetStr(ArraySource[i]);
      if (v!==null && v!==undefined && v!="") Source+=(Source!=""?"|":"")+ArraySource[i]+"="+v;
    }
  Source+=(Source!=""?"|":"")+getNomObjetMrl(Sender)+"="+Valeur;
  var Requete=getObjXMLHttpRequest();
  if (!Requete){
    alert("XMLHttpRequest not found");
    return;
  }
  var Fo=document.MRLFLD;
  var Corps="CONTEXT=1&QNAME="+encodeURIComponent(getNomObjetMrl(Sender))+"&SUGGEST="+encodeURIComponent(Source)+
    "&PG="+encodeURIComponent(Fo.PAGENO?Fo.PAGENO.value:"")+"&IDV="+encodeURIComponent(Fo.NBINDIV?Fo.NBINDIV.value:"");
  ArrayCBAideSaisie=ArrayDest;
  XMLObjSuggest=Requete;
  Requete.open("POST",Fo.action,true);
  Requete.setRequestHeader("Content-type","application/x-www-form-urlencoded");
  Requete.onreadystatechange=XMLReadyStateStatusContext;
  Requete.send(Corps);
}
function XMLReadyStateStatusContext(){
  if (!XMLObjSuggest || XMLObjSuggest.readyState!=4) return;
  var Reponse=XMLObjSuggest.responseText;
  if (!ArrayCBAideSaisie || !Reponse) return;
  initCB(ArrayCBAideSaisie);
  var Fo=document.MRLFLD;
  var Touches=[];
  var Lignes=Reponse.split("\r\n");
  for (var i=0;i<Lignes.length;i++){
    var Parties=Lignes[i].split("|");
    if (Parties.length<2) continue;
    var Champ=Fo[Parties[0]];
    if (!Champ) continue;
    var t=getTypeObjet(Champ);
    if (t=="select-one" || t=="select-multiple"){
      var Option=document.createElement("OPTION");
      Option.value=Parties[1];
      Option.text=Parties[1];
      Champ.options.add(Option);
    }else{
      if (!Champ.dvsValues) Champ.dvsValues=[];
      Champ.dvsValues.push(Parties[1]);
    }
    if (SearchArrayObj(Touches,Champ)<0) Touches.push(Champ);
  }
  for (var j=0;j<Touches.length;j++){
    var C=Touches[j];
    var Genre=getTypeObjet(C);
    if (Genre=="select-one" || Genre=="select-multiple"){
      if (C.options.length==2){
        C.selectedIndex=1;
        CallEventOnChange(C);
      }
    }else if (C.dvsValues && C.dvsValues.length==1){
      setValeurObjet(C,C.dvsValues[0]);
      CallEventOnChange(C);
    }
  }
}
function initCB(ArrayDest){
  if (!ArrayDest) return;
  var Fo=document.MRLFLD;
  for (var i=0;i<ArrayDest.length;i++){
    var Champ=Fo[ArrayDest[i]];
    if (!Champ) continue;
    var t=getTypeObjet(Champ);
    if (t=="select-one" || t=="select-multiple"){
      Champ.options.length=0;
      var Option=document.createElement("OPTION");
      Option.text=CBEmptyString;
      Option.value="";
      Champ.options.add(Option);
    }else{
      setValeurObjet(Champ,"");
      if (Champ.dvsValues) Champ.dvsValues=[];
    }
    CallEventOnChange(Champ);
  }
}
function CallRecalcul(Sender, Calcul){
  if (!Sender || !Calcul) return;
  var Fo=Sender.form||document.MRLFLD;
  var Corps="CALC="+encodeURIComponent(Calcul);
  for (var i=0;i<Fo.elements.length;i++){
    var E=Fo.elements[i];
    if (E.disabled || !E.name) continue;
    Corps+="&"+encodeURIComponent(E.name)+"="+encodeURIComponent(E.value);
  }
  var Requete=getObjXMLHttpRequest();
  if (!Requete){
    alert("XMLHttpRequest not found");
    return;
  }
  Requete.open("POST",Fo.action,true);
  Requete.setRequestHeader("Content-type","application/x-www-form-urlencoded");
  Requete.onreadystatechange=function(){
    if (Requete.readyState!=4) return;
    var Parties=Requete.responseText.split("|");
    for (var j=0;j<Parties.length;j++){
      var Paire=Parties[j].split("=");
      var Champ=Fo[Paire[0]];
      if (!Paire[0] || !Champ) continue;
      if (Paire.length>1) setValeurObjet(Champ,Paire[1]);
      CallEventOnChange(Champ);
    }
  };
  Requete.send(Corps);
}
function CheckImageMrl(Img,Valeur,Champ){
  Img.dvsChecked=Valeur;
  Img.src=Valeur?Img.dvsImageChecked:Img.dvsImageUnchecked;
  if (Champ) Champ.value=Valeur?Img.getAttribute("dvsRep"):"";
}
function GetImageQualiMrl(Obj){
  var O=FindElement(Obj);
  if (!O) return null;
  if (O.tagName=="IMG") return O;
  return GetObjImageFromObjQuali(O);
}
function init_Img(Img, ImageChecked, ImageDisabled){
  if (!Img) return;
  if (Img.dvsImageUnchecked===undefined) Img.dvsImageUnchecked=Img.getAttribute("src");
  if (Img.dvsImageChecked===undefined) Img.dvsImageChecked=ImageChecked;
  if (Img.dvsImageDisabled===undefined && ImageDisabled) Img.dvsImageDisabled=ImageDisabled;
  if (Img.dvsChecked===undefined) Img.dvsChecked=false;
  if (Img.dvsDisabled===undefined) Img.dvsDisabled=false;
}
function init_Case(ObjQuest, ImageChecked, ImageDisabled, Index){
  if (!ObjQuest || ObjQuest.value=="") return;
  var Img=(Index===undefined || Index===null)?GetObjImageFromObjQuali(ObjQuest):GetObjImageFromObjQuali(ObjQuest,Index);
  if (!Img) return;
  init_Img(Img,ImageChecked,ImageDisabled);
  CheckImageMrl(Img,true,null);
}
function init_Quali(LeArray, lehidden, IsMultiple, ImageChecked, ImageDisabled){
  if (typeof LeArray=="string") LeArray=[LeArray];
  var Champs=[];
  var Present=false;
  for (var i=0;i<LeArray.length;i++){
    Champs.push(getChampFormMrl(LeArray[i]));
    if (Champs[i]) Present=true;
  }
  if (!Present) return;
  if (IsMultiple){
    for (i=0;i<Champs.length;i++){
      if (!Champs[i]) continue;
      var k=parseInt(Champs[i].value,10);
      if (!isNaN(k) && k!=i+1 && k>=1 && k<=Champs.length && Champs[k-1]){
        Champs[k-1].value=Champs[i].value;
        Champs[i].value="";
      }
    }
    for (i=0;i<Champs.length;i++){
      if (!Champs[i]) continue;
      var Img=GetObjImageFromObjQuali(Champs[i]);
      if (!Img) continue;
      init_Img(Img,ImageChecked,ImageDisabled);
      if (!isNaN(parseInt(Champs[i].value,10))) CheckImageMrl(Img,true,null);
    }
  }else{
    var Champ=Champs[0];
    var Coche=ImageQualiDeValeur(Champ,Champ.value);
    var Ids=(Champ.getAttribute("dvsImg")||"").split(" ");
    for (var j=0;j<Ids.length;j++){
      if (Ids[j]=="") continue;
      var Image=document.getElementById(Ids[j]);
      if (!Image) continue;
      init_Img(Image,ImageChecked,ImageDisabled);
      if (Image==Coche) CheckImageMrl(Image,true,null);
    }
  }
}
// The answer number a posted value names: "kOr" is answer k at rank r.
function NumeroRepQualiMrl(Valeur){
  Valeur=String(Valeur);
  var PosO=Valeur.indexOf("O");
  return parseInt(PosO>=0?Valeur.substring(0,PosO):Valeur,10);
}
// The picture of a field holding one answer that its value names: the one
// posting that very value (a grid's pictures of one answer post "kOr", one
// a rank), else the one at the place of the answer it names.
function ImageQualiDeValeur(Champ,Valeur){
  if (!Champ || !Champ.getAttribute || Valeur===null || Valeur===undefined || Valeur==="") return null;
  var Ids=(Champ.getAttribute("dvsImg")||"").split(" ");
  for (var i=0;i<Ids.length;i++){
    var Image=Ids[i]?document.getElementById(Ids[i]):null;
    if (Image && Image.getAttribute("dvsRep")==String(Valeur)) return Image;
  }
  var N=NumeroRepQualiMrl(Valeur);
  return N>0?GetObjImageFromObjQuali(Champ,N):null;
}
function SelectRepQuali(LeArray, lescheck, lehidden, IsMultiple, ImageChecked, ImageDisabled, ObjTous, ObjAucun){
  if (!lescheck || lescheck.dvsDisabled) return false;
  if (typeof LeArray=="string") LeArray=[LeArray];
  var Champs=[];
  for (var i=0;i<LeArray.length;i++) Champs.push(getChampFormMrl(LeArray[i]));
  init_Img(lescheck,ImageChecked,ImageDisabled);
  var Champ=getChampFormMrl(lescheck.getAttribute("dvsName"));
  var NumRep=NumeroRepQualiMrl(lescheck.getAttribute("dvsRep")||"");
  if (!Champ || !(NumRep>0) || (IsMultiple && NumRep>Champs.length)) return true;
  var IsChecked=lescheck.dvsChecked;
  if (!IsMultiple){
    if (IsChecked)
      CheckImageMrl(lescheck,false,Champ);
    else{
      var ImgAncien=ImageQualiDeValeur(Champ,Champ.value);
      if (ImgAncien && ImgAncien!=lescheck) UncheckImage(ImgAncien);
      CheckImageMrl(lescheck,true,Champ);
    }
    return true;
  }
  var Hidden=getChampFormMrl(lehidden);
  var NbRep=Hidden?parseInt(Hidden.value,10):0;
  if (isNaN(NbRep)) NbRep=0;
  var Tous=ObjTous?GetImageQualiMrl(ObjTous):null;
  var Aucun=ObjAucun?GetImageQualiMrl(ObjAucun):null;
  var Img;
  if (Tous && lescheck==Tous && !IsChecked){
    for (i=0;i<Champs.length;i++){
      if (!Champs[i]) continue;
      Img=GetObjImageFromObjQuali(Champs[i]);
      if (!Img || Img.dvsDisabled) continue;
      init_Img(Img,ImageChecked,ImageDisabled);
      CheckImageMrl(Img,Img!=Aucun,Champs[i]);
    }
    CheckImageMrl(lescheck,true,Champ);
  }else if (Aucun && lescheck==Aucun && !IsChecked){
    for (i=0;i<Champs.length;i++){
      if (!Champs[i]) continue;
      Img=GetObjImageFromObjQuali(Champs[i]);
      if (!Img || Img==Aucun) continue;
      init_Img(Img,ImageChecked,ImageDisabled);
      CheckImageMrl(Img,false,Champs[i]);
    }
    CheckImageMrl(lescheck,true,Champ);
  }else if (NbRep>0 && NbRep<Champs.length){
    if (IsChecked)
      CheckImageMrl(lescheck,false,Champ);
    else if (getInfoQuali(Champs).length<NbRep){
      CheckImageMrl(lescheck,true,Champ);
      if (Aucun && Aucun!=lescheck) CheckImageMrl(Aucun,false,GetObjQualiFromObjImage(Aucun));
    }
  }else{
    CheckImageMrl(lescheck,!IsChecked,Champ);
    if (!IsChecked && Aucun && Aucun!=lescheck) CheckImageMrl(Aucun,false,GetObjQualiFromObjImage(Aucun));
  }
  return true;
}
function CallSelectQuali(Img){
  if (!Img) return;
  var Obj=FindElement(Img);
  if (Obj) Obj.click();
}
function UncheckImage(ObjImage){
  if (!ObjImage) return;
  ObjImage.dvsChecked=false;
  if (ObjImage.dvsImageUnchecked!==undefined && !ObjImage.dvsDisabled) ObjImage.src=ObjImage.dvsImageUnchecked;
}
function DisableImage(ObjImage, Display){
  if (!ObjImage) return;
  UncheckImage(ObjImage);
  if (Display===true){
    ObjImage.style.display="none";
    if (ObjImage.dvsImageUnchecked!==undefined) ObjImage.src=ObjImage.dvsImageUnchecked;
  }else{
    ObjImage.dvsDisabled=true;
    if (ObjImage.dvsImageDisabled) ObjImage.src=ObjImage.dvsImageDisabled;
  }
}
function EnableImage(ObjImage, Display){
  if (!ObjImage) return;
  if (Display===true){
    ObjImage.style.display="";
    var Source=ObjImage.dvsChecked?ObjImage.dvsImageChecked:ObjImage.dvsImageUnchecked;
    if (Source!==undefined) ObjImage.src=Source;
  }else if (ObjImage.dvsDisabled){
    if (ObjImage.dvsImageUnchecked!==undefined) ObjImage.src=ObjImage.dvsImageUnchecked;
    ObjImage.dvsDisabled=false;
  }
}
function ImagesQualiMrl(ObjQuest){
  var Result=[];
  var Ids=(ObjQuest.getAttribute("dvsImg")||"").split(" ");
  for (var i=0;i<Ids.length;i++){
    var Img=Ids[i]?document.getElementById(Ids[i]):null;
    if (Img) Result.push(Img);
  }
  return Result;
}
function DisableQuali(ObjQuest, Display){
  var Q=getChampFormMrl(ObjQuest);
  if (!Q) return;
  var t=getTypeObjet(Q);
  if (t=="hidden" && Q.getAttribute && Q.getAttribute("dvsImg")){
    var Images=ImagesQualiMrl(Q);
    for (var i=0;i<Images.length;i++) DisableImage(Images[i],Display);
    Q.value="";
  }else if (t=="checkbox" && !Q.length){
    Q.checked=false;
    if (Display===true) Q.style.display="none"; else Q.disabled=true;
  }else if (Q.length){
    for (var j=0;j<Q.length;j++){
      Q[j].checked=false;
      if (Display===true) Q[j].style.display="none"; else Q[j].disabled=true;
    }
  }
}
function EnableQuali(ObjQuest, Display){
  var Q=getChampFormMrl(ObjQuest);
  if (!Q) return;
  var t=getTypeObjet(Q);
  if (t=="hidden" && Q.getAttribute && Q.getAttribute("dvsImg")){
    var Images=ImagesQualiMrl(Q);
    for (var i=0;i<Images.length;i++) EnableImage(Images[i],Display);
  }else if (t=="checkbox" && !Q.length){
    if (Display===true) Q.style.display=""; else Q.disabled=false;
  }else if (Q.length){
    for (var j=0;j<Q.length;j++)
      if (Display===true) Q[j].style.display=""; else Q[j].disabled=false;
  }
}
function ShowQuali(StrObj, NbRep, IsMultiple){
  if (!IsMultiple){
    EnableQuali(StrObj+"R1",true);
    return;
  }
  for (var i=1;i<=NbRep;i++) EnableQuali(StrObj+"R"+i,true);
}
function HideQuali(StrObj, NbRep, IsMultiple){
  if (!IsMultiple){
    DisableQuali(StrObj+"R1",true);
    return;
  }
  for (var i=1;i<=NbRep;i++) DisableQuali(StrObj+"R"+i,true);
}
function EmptyQuali(ObjQuest){
  var Q=getChampFormMrl(ObjQuest);
  if (!Q) return;
  var t=getTypeObjet(Q);
  if (t=="hidden"){
    if (Q.dvsSelectRepQualiClass){
      if (Q.dvsSelectRepQualiClass.Clear) Q.dvsSelectRepQualiClass.Clear();
    }else{
      var Images=ImagesQualiMrl(Q);
      for (var i=0;i<Images.length;i++) UncheckImage(Images[i]);
    }
    Q.value="";
  }else if (t=="checkbox" && !Q.length)
    Q.checked=false;
  else if (Q.length)
    for (var j=0;j<Q.length;j++) Q[j].checked=false;
}
function GetObjImageFromObjQuali(ObjQuali,Index){
  if (!ObjQuali || !ObjQuali.getAttribute) return null;
  var Liste=ObjQuali.getAttribute("dvsImg")||"";
  if (Index===undefined || Index===null) return document.getElementById(Liste);
  var Ids=Liste.split(" ");
  var Position=0;
  for (var i=0;i<Ids.length;i++){
    if (Ids[i]=="") continue;
    Position++;
    if (Position==Index) return document.getElementById(Ids[i]);
  }
  return null;
}
function GetObjQualiFromObjImage(ObjImage){
  if (!ObjImage) return null;
  return getChampFormMrl(ObjImage.getAttribute("dvsName"));
}
function TestObjImageAndObjQuali(ObjQuali,ObjImage){
  return !!(ObjQuali && ObjImage && ObjQuali.name==ObjImage.getAttribute("dvsName"));
}
function SetImageToObjImageFromObjImage(Srce, Dest){
  if (!Srce || !Dest) return;
  if (!Dest.dvsImageChecked) Dest.dvsImageChecked=Srce.dvsImageChecked;
  if (!Dest.dvsImageUnchecked) Dest.dvsImageUnchecked=Srce.dvsImageUnchecked;
}
