/*
 * Appends JavaScript source to a page's script lines: functions that check a typed value or
 * rewrite it, and one that fills fields from a drop-down choice. The checks themselves run in the
 * browser; the C++ side only chooses the text, varying it for the "&" word and the on-screen
 * keyboard. Some emitted functions call others, CheckText using longueur and entre2nb using
 * seulechiffre, so a page needs both of each pair. They also read the CST_Mess_ texts and
 * IsNetscapeLike, which the page must define. The last function registers the emitters by name
 * with the page writer.
 */
#include "survey/elements/scriptssaisie.h"

#include "base/webtext.h"
#include "platform/tstringlist.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/scriptsdates.h"
#include "survey/scripts/scriptscommuns.h"

#include <utility>

// A refused entry gives the field its focus back only once the alert is
// dismissed: focusing it from inside its own blur handler made each alert blur
// it again, and the respondent met one alert after another without end.

void GenJvsLongueur(TStringList& Lines)
{
    // An empty field is never refused for its minimum: the obligatory
    // check says whether it must be filled.
    AjouteLignesScript(Lines, R"JS(
function longueur(obj,max,min){
 var result=true;
 if (obj && obj.value.length>0 && obj.value.length<min){
  if (IsNetscapeLike) stop();
  alert(CST_Mess_024+" "+min+".");
  if (IsNetscapeLike) stop();
  setTimeout(function(){try{obj.focus();}catch(e){}},0);
  result=false;
 } else if (obj && obj.value.length>max){
  if (IsNetscapeLike) stop();
  alert(CST_Mess_000+" "+max+".");
  if (IsNetscapeLike) stop();
  setTimeout(function(){try{obj.focus();}catch(e){}},0);
  result=false;
 }
 return result;
})JS");
}

void GenJvsCheckText(TStringList& Lines)
{
    // The limits come maximum first, then minimum, the reverse of entre2nb; longueur takes them in
    // the same order.
    AjouteLignesScript(Lines, R"JS(
function CheckText (obj, max, min){
 return longueur(obj,max,min);
})JS");
}

void GenJvsCheckEt(TStringList& Lines, const QString& Mot)
{
    Lines.Add(QStringLiteral("function CheckEt (obj){"));
    Lines.Add(QStringLiteral(" if (!obj) return;"));
    Lines.Add(QStringLiteral(" var Texte=\"\";"));
    Lines.Add(QStringLiteral(" for (var i=0;i<obj.value.length;i++){"));
    Lines.Add(QStringLiteral("  var c=obj.value.charAt(i);"));
    // The word lands inside a double-quoted script literal, hence the escaping. With "et", the
    // entry "A&B" becomes "AetB": no blanks are added. An "&" within the word itself is not
    // replaced again, since the loop reads the field, which is rewritten only at its end.
    Lines.Add(QStringLiteral("  if (c==\"&\") Texte+=\"") + EchappeChaineJvs(Mot, true) +
              QStringLiteral("\"; else Texte+=c;"));
    Lines.Add(QStringLiteral(" }"));
    Lines.Add(QStringLiteral(" obj.value=Texte;"));
    Lines.Add(QStringLiteral("}"));
}

void GenJvsSeuleChiffre(TStringList& Lines)
{
    // The sign is cut from a local copy, so the field keeps it: "-12" is tested as "12". With
    // Decimal at 0, "1,5" gets message 013; a character such as the "a" of "12a" gets message 003.
    AjouteLignesScript(Lines, R"JS(
function seulechiffre (objet,Decimal){
 var Texte=objet.value;
 if (Texte=="") return true;
 if (Texte.charAt(0)=="-" || Texte.charAt(0)=="+") Texte=Texte.substring(1);
 if (Decimal==0 && (Texte.indexOf(".")>=0 || Texte.indexOf(",")>=0)){
  if (IsNetscapeLike) stop();
  alert(CST_Mess_013);
  if (IsNetscapeLike) stop();
  setTimeout(function(){try{objet.focus();}catch(e){}},0);
  return false;
 }
 for (var i=0;i<Texte.length;i++){
  var c=Texte.charAt(i);
  if (!((c>="0" && c<="9") || c=="," || c==".")){
   if (IsNetscapeLike) stop();
   alert(CST_Mess_003);
   if (IsNetscapeLike) stop();
   setTimeout(function(){try{objet.focus();}catch(e){}},0);
   return false;
  }
 }
 return true;
})JS");
}

void GenJvsEntre2nb(TStringList& Lines, TLDVNode* Document)
{
    // Both bounds are accepted values. An empty field passes: parseInt gives NaN, which is neither
    // below the minimum nor above the maximum. With decimals, "3,5" is read as 3.5.
    AjouteLignesScript(Lines, R"JS(
function entre2nb(min,nombre,max,Decimal){
 if (!nombre) return true;
 if (seulechiffre(nombre,Decimal)){
  var Valeur=parseInt(nombre.value,10);
  if (Decimal>0) Valeur=parseFloat(nombre.value.replace(",","."));
  if (Valeur<min || Valeur>max){
   // The blur and the page's check of one click refuse the same value: the
   // respondent is told once. The time counts from the alert's closing,
   // however long it was read; the focus given back, then lost again,
   // does not tell again either.
   if (nombre.RefusValeur===nombre.value && new Date().getTime()-nombre.RefusHeure<1500) return false;
   nombre.RefusValeur=nombre.value;
   nombre.RefusHeure=Infinity;)JS");
    // This line falls inside the refusal block opened by the text above and closed by the text
    // below, so the three pieces must stay in this order.
    if (Document && Document->UseClavierVirtuel())
        Lines.Add(QStringLiteral("   DeleteChar();"));
    // While the alert is open RefusHeure is Infinity, so the elapsed time is minus infinity, under
    // 1500, and a nested check of the same value returns false silently. The real time replaces it
    // once the alert closes.
    AjouteLignesScript(Lines, R"JS(
   if (IsNetscapeLike) stop();
   alert(CST_Mess_001+" "+min+" "+CST_Mess_002+" "+max);
   nombre.RefusHeure=new Date().getTime();
   if (IsNetscapeLike) stop();
   setTimeout(function(){try{nombre.focus();}catch(e){}},0);
   return false;
  }
 }
 return true;
})JS");
}

void GenJvsVerifHeure(TStringList& Lines)
{
    // Parts that are not numbers compare false everywhere, so "ab:cd" of the
    // right shape passes: the hour fields only take digits anyway.
    AjouteLignesScript(Lines, R"JS(
function verifheure(objet,debsec,debmin,debheure,finsec,finmin,finheure,heuredeb,heurefin){
 if (!objet) return true;
 var Texte=objet.value;
 var Parties=Texte.split(":");
 // An hour or a minute typed with one digit ("8:30") is padded, not refused.
 if (Parties.length==2 && Parties[0].length>0 && Parties[0].length<=2 && Parties[1].length>0 && Parties[1].length<=2){
  Texte=("0"+Parties[0]).slice(-2)+":"+("0"+Parties[1]).slice(-2);
  objet.value=Texte;
  Parties=Texte.split(":");
 }
 var heure, minute, seconde=0;
 if (Parties.length>=2){
  heure=parseInt(Parties[0],10);
  minute=parseInt(Parties[1],10);
 }
 if (Texte!="" && (Texte.length!=5 || Parties.length!=2)){
  if (IsNetscapeLike) stop();
  alert(CST_Mess_008);
  if (IsNetscapeLike) stop();
  setTimeout(function(){try{objet.focus();}catch(e){}},0);
  return false;
 }
 var Hors=(heure<debheure || heure>finheure || minute>59 || heure>23);
 if (heure==debheure && (minute<debmin || (minute==debmin && debsec>0))) Hors=true;
 if (heure==finheure && (minute>finmin || (minute==finmin && seconde>finsec))) Hors=true;
 if (Hors){
  if (IsNetscapeLike) stop();
  alert(CST_Mess_009+" "+heuredeb+" "+CST_Mess_002+" "+heurefin);
  if (IsNetscapeLike) stop();
  setTimeout(function(){try{objet.focus();}catch(e){}},0);
  return false;
 }
 return true;
})JS");
}

// Each LeArray[k] holds the rows for the target vers[k], a row being the key followed by its
// values. The row ["A","x","y"] gives a list two options, "x" and "y". The length is set before
// the copy because options[j-1] must exist to be written. The first row with the chosen key wins.
void GenJvsRemplirText(TStringList& Lines)
{
    AjouteLignesScript(Lines, R"JS(
function remplirText(LeArray, qui, vers){
 var Choix=(qui && qui.selectedIndex>-1)?qui.options[qui.selectedIndex].value:null;
 for (var k=0;k<LeArray.length && k<vers.length;k++){
  var Entrees=LeArray[k];
  var Cible=vers[k];
  for (var i=0;i<Entrees.length;i++){
   var Entree=Entrees[i];
   Cible.length=Entree.length-1;
   if (Choix==Entree[0]){
    if (Cible.type=="text")
     Cible.value=Entree[1];
    else
     for (var j=1;j<Entree.length;j++){
      Cible.options[j-1].value=Entree[j];
      Cible.options[j-1].text=Entree[j];
     }
    break;
   }
  }
 }
})JS");
}

void EnregistreEmetteursSaisie()
{
    const std::pair<const char*, void (*)(TStringList&)> fixes[] = {
        {"GenJvsLongueur", GenJvsLongueur},         {"GenJvsCheckText", GenJvsCheckText},
        {"GenJvsSeuleChiffre", GenJvsSeuleChiffre}, {"GenJvsVerifHeure", GenJvsVerifHeure},
        {"GenJvsRemplirText", GenJvsRemplirText},   {"GenJvsCalendrier", GenJvsCalendrier}};
    // The init-capture copies the function pointer: C++17 does not let a lambda capture a
    // structured binding by its name.
    for (const auto& [nom, emetteur] : fixes)
        EnregistreEmetteurPage(QLatin1String(nom), [e = emetteur](TContexteEmetteur& c) { e(c.Lignes); });
    // Textes: the word that replaces "&".
    EnregistreEmetteurPage(QStringLiteral("GenJvsCheckEt"),
                           [](TContexteEmetteur& c) { GenJvsCheckEt(c.Lignes, c.Textes.value(0)); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsEntre2nb"),
                           [](TContexteEmetteur& c) { GenJvsEntre2nb(c.Lignes, &c.Document); });
}
