// Syntax items: each line kind read into its fields and written back.
#include "platform/tstringlist.h"
#include "questionnaire/tstxaffcond.h"
#include "questionnaire/tstxbitmap.h"
#include "questionnaire/tstxcalcule.h"
#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tstxcorrige.h"
#include "questionnaire/tstxdate.h"
#include "questionnaire/tstxexe.h"
#include "questionnaire/tstxformule.h"
#include "questionnaire/tstxheure.h"
#include "questionnaire/tstxqtexte.h"
#include "questionnaire/tstxquali.h"
#include "questionnaire/tstxquanti.h"
#include "questionnaire/tstxquestion.h"
#include "questionnaire/tstxquota.h"
#include "questionnaire/tstxson.h"
#include "questionnaire/tstxssquest.h"
#include "questionnaire/tstxtexte.h"
#include "questionnaire/tstxtransition.h"
#include "questionnaire/tstxvideo.h"
#include "support/golden.h"

#include <functional>

// Readable texts in failure messages rather than character lists.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Casting to a reference throws std::bad_cast on the wrong class, so a row with a mismatched
// factory fails at once instead of following a null pointer. The result refers to the caller's
// item and lives no longer than it.
template <class T> const T& Comme(const TStx& item)
{
    return dynamic_cast<const T&>(item);
}

// One row of the table below. The loop creates the item, loads ligne, runs verifier, then saves
// and compares with ecrite.
struct CasLigne
{
    const char16_t* ligne;
    // A factory and not a ready item: each row gets a fresh object, and a row can preset fields to
    // show what loading leaves alone.
    std::function<std::unique_ptr<TStx>()> creer;
    // Passed to Sauver, because the item does not keep the question number it read. It must match
    // the number in ligne, or the written line will differ.
    int question;
    // The line `Sauver` gives back; null when it is the line read.
    const char16_t* ecrite;
    // Runs before saving, on the item as loaded. An ASSERT inside it leaves only this function, so
    // the row still goes on to the comparison of the written line.
    std::function<void(const TStx&)> verifier;
};

// The default factory, giving an item with answer number 0 and its class's own starting values.
template <class T> std::function<std::unique_ptr<TStx>()> Nouveau()
{
    return [] { return std::make_unique<T>(0); };
}

} // namespace

TEST(StxLignes, EachLineReadsIntoItsFieldsAndWritesBack)
{
    const CasLigne cas[] = {
        {u"B12.3;C:\\img\\a.bmp;7", Nouveau<TStxBitmap>(), 12, nullptr,
         [](const TStx& i) {
             const auto& b = Comme<TStxBitmap>(i);
             // "B12.3" splits at the point: 12 is the question, 3 the answer number.
             EXPECT_EQ(b.NumReponse, 3);
             EXPECT_EQ(b.Chemin, u"C:\\img\\a.bmp");
             EXPECT_EQ(b.Quand, 7);
         }},
        {u"B12;C:\\img\\a.bmp", Nouveau<TStxBitmap>(), 12, nullptr,
         [](const TStx& i) {
             // Without a point the answer number is 0, and 0 is not written: the line comes back
             // as "B12;" and not "B12.0;". A Quand of 0 is likewise left out.
             EXPECT_EQ(i.NumReponse, 0);
             EXPECT_EQ(Comme<TStxBitmap>(i).Quand, 0);
         }},
        // Without a third field the item keeps its setting.
        {u"B12;C:\\img\\a.bmp",
         [] {
             // Preset to a value other than 0, so that it can be seen to survive the loading and
             // to appear as ";3" in the written line.
             auto b = std::make_unique<TStxBitmap>(0);
             b->Quand = 3;
             return b;
         },
         12, u"B12;C:\\img\\a.bmp;3", [](const TStx& i) { EXPECT_EQ(Comme<TStxBitmap>(i).Quand, 3); }},
        {u"B12;a.bmp;icone", Nouveau<TStxBitmap>(), 12, u"B12;a.bmp;2",
         [](const TStx& i) { EXPECT_EQ(Comme<TStxBitmap>(i).Quand, 2); }},
        // A "." in the file name, after the first ";", is no answer number.
        {u"B4;dossier.v2\\a.bmp;1", Nouveau<TStxBitmap>(), 4, nullptr,
         [](const TStx& i) { EXPECT_EQ(i.NumReponse, 0); }},
        {u"12;notes.txt;P", Nouveau<TStxTexte>(), 12, u"12;notes.txt;3",
         [](const TStx& i) {
             // Words in the third field are turned into numbers and written back as such: P gives
             // 3 and Zoom gives 4. "Autre" gives 1, the same as a missing field.
             EXPECT_EQ(i.NumReponse, 0);
             EXPECT_EQ(Comme<TStxTexte>(i).Chemin, u"notes.txt");
             EXPECT_EQ(Comme<TStxTexte>(i).Quand, 3);
         }},
        {u"12.2;notes.txt", Nouveau<TStxTexte>(), 12, u"12.2;notes.txt;1",
         [](const TStx& i) {
             // The missing field leaves 1 here, and it is written out, whereas a bitmap without it
             // writes nothing.
             EXPECT_EQ(i.NumReponse, 2);
             EXPECT_EQ(Comme<TStxTexte>(i).Quand, 1);
         }},
        {u"3;aide.txt;Autre", Nouveau<TStxTexte>(), 3, u"3;aide.txt;1",
         [](const TStx& i) { EXPECT_EQ(Comme<TStxTexte>(i).Quand, 1); }},
        {u"3;aide.txt;Zoom", Nouveau<TStxTexte>(), 3, u"3;aide.txt;4",
         [](const TStx& i) { EXPECT_EQ(Comme<TStxTexte>(i).Quand, 4); }},
        {u"V4;film.avi", Nouveau<TStxVideo>(), 4, u"V4;film.avi;1",
         [](const TStx& i) { EXPECT_EQ(Comme<TStxVideo>(i).Quand, 1); }},
        {u"V4.1;film.avi; 3 ", Nouveau<TStxVideo>(), 4, u"V4.1;film.avi;3",
         [](const TStx& i) {
             // The third field is trimmed before it is converted, so " 3 " is read as 3 and
             // written without blanks.
             EXPECT_EQ(i.NumReponse, 1);
             EXPECT_EQ(Comme<TStxVideo>(i).Quand, 3);
         }},
        {u"W2;son.wav", Nouveau<TStxSon>(), 2, u"W2;son.wav;1",
         [](const TStx& i) { EXPECT_EQ(Comme<TStxSon>(i).Quand, 1); }},
        {u"W2.5;son.wav;2", Nouveau<TStxSon>(), 2, nullptr,
         [](const TStx& i) {
             // With answer number and setting both present, the line comes back unchanged. Left
             // out, as in the row above, the setting reads as 1.
             EXPECT_EQ(i.NumReponse, 5);
             EXPECT_EQ(Comme<TStxSon>(i).Quand, 2);
         }},
        {u"Q3;sous.P", Nouveau<TStxQuestion>(), 3, nullptr,
         [](const TStx& i) { EXPECT_EQ(Comme<TStxQuestion>(i).Chemin, u"sous.P"); }},
        {u"A3.1;calc.exe", Nouveau<TStxExe>(), 3, nullptr,
         [](const TStx& i) {
             // This line has no setting after the path, so path and answer number are all that is
             // written.
             EXPECT_EQ(i.NumReponse, 1);
             EXPECT_EQ(Comme<TStxExe>(i).Chemin, u"calc.exe");
         }},
        {u"S4.2;V1+V2;reste", Nouveau<TStxFormule>(), 4, u"S4.2;V1+V2",
         [](const TStx& i) {
             // The formula ends at the next ";", and "reste" is lost on saving. The R and P lines
             // below differ: their formulas may hold ";".
             EXPECT_EQ(i.NumReponse, 2);
             EXPECT_EQ(Comme<TStxFormule>(i).Formule, u"V1+V2");
         }},
        {u"C5;Fichier:corr.txt", Nouveau<TStxCorrige>(), 5, nullptr,
         [](const TStx& i) { EXPECT_EQ(Comme<TStxCorrige>(i).Fichier, u"corr.txt"); }},
        {u"C5;corr.txt", Nouveau<TStxCorrige>(), 5, u"C5;Fichier:",
         [](const TStx& i) { EXPECT_TRUE(Comme<TStxCorrige>(i).Fichier.isEmpty()); }},
        {u"R7;SI(V1=1;1;0);12;", Nouveau<TStxConditionnel>(), 7, nullptr,
         [](const TStx& i) {
             // The formula holds ";" itself, so the target has to be taken from the end of the
             // line: 12 is the last field and everything before it is the formula.
             EXPECT_EQ(Comme<TStxConditionnel>(i).Formule, u"SI(V1=1;1;0)");
             EXPECT_EQ(Comme<TStxConditionnel>(i).Suite, 12);
         }},
        {u"R7;5;", Nouveau<TStxConditionnel>(), 7, nullptr,
         [](const TStx& i) {
             // A single field is read as the target, not as a formula. Saving then leaves the
             // formula out altogether, giving "R7;5;" again.
             EXPECT_TRUE(Comme<TStxConditionnel>(i).Formule.isEmpty());
             EXPECT_EQ(Comme<TStxConditionnel>(i).Suite, 5);
         }},
        {u"R7;V1=2;x;", Nouveau<TStxConditionnel>(), 7, u"R7;V1=2;0;",
         [](const TStx& i) {
             // The last field is taken as the target even if it is no number: x gives 0 and does
             // not flow back into the formula.
             EXPECT_EQ(Comme<TStxConditionnel>(i).Formule, u"V1=2");
             EXPECT_EQ(Comme<TStxConditionnel>(i).Suite, 0);
         }},
        {u"P3;2;V1=1;V2=3", Nouveau<TStxAffCond>(), 3, nullptr,
         [](const TStx& i) {
             // The answer number is the second field here instead of following a point. All that
             // comes after it is the formula, including its ";".
             EXPECT_EQ(i.NumReponse, 2);
             EXPECT_EQ(Comme<TStxAffCond>(i).Formule, u"V1=1;V2=3");
         }},
        {u"P3;deux;V1=1", Nouveau<TStxAffCond>(), 3, u"P3;0;V1=1",
         [](const TStx& i) { EXPECT_EQ(i.NumReponse, 0); }},
        {u"G9;abc", Nouveau<TStxCalcule>(), 9, u"G9;2",
         [](const TStx& i) { EXPECT_EQ(Comme<TStxCalcule>(i).NbDecimal, 2); }},
        {u"G9;0", Nouveau<TStxCalcule>(), 9, nullptr,
         [](const TStx& i) { EXPECT_EQ(Comme<TStxCalcule>(i).NbDecimal, 0); }},
        {u"X6; 4 ", Nouveau<TStxSSQuest>(), 6, u"X6;4",
         [](const TStx& i) { EXPECT_EQ(Comme<TStxSSQuest>(i).QuestionIndex, 4); }},
        {u"X6;z", Nouveau<TStxSSQuest>(), 6, u"X6;-1",
         [](const TStx& i) { EXPECT_EQ(Comme<TStxSSQuest>(i).QuestionIndex, -1); }},
        {u"J2;¤FT¤a.txt¤¤FT¤¤¤FI¤b.bmp¤¤FI¤¤¤FM¤¤¤FM¤¤¤TM¤5¤¤TM¤¤¤TMA¤10¤¤TMA¤¤¤TQ¤2¤¤TQ¤¤¤QN¤7¤¤QN¤¤"
         u"¤IM¤¤BTNPR¤",
         Nouveau<TStxTransition>(), 2, nullptr,
         [](const TStx& i) {
             // Values stand between an opening and a closing mark of the same name, while flags
             // such as ¤IM¤ count by being present. An empty pair, as for FM, gives an empty text
             // and is written back as an empty pair.
             const auto& t = Comme<TStxTransition>(i);
             EXPECT_EQ(t.FichierText, u"a.txt");
             EXPECT_EQ(t.FichierImage, u"b.bmp");
             EXPECT_TRUE(t.FichierMultimedia.isEmpty());
             EXPECT_EQ(t.TempsMini, 5);
             EXPECT_EQ(t.TempsMaxi, 10);
             EXPECT_EQ(t.TypeQuit, 2);
             EXPECT_EQ(t.QNext, 7);
             EXPECT_TRUE(t.Imprimable);
             // ¤VR¤ does not occur in this line, so the flag is false.
             EXPECT_FALSE(t.VisibleRet);
             EXPECT_FALSE(t.BtnSuivant); // true at creation, cleared by its absence
             EXPECT_TRUE(t.BtnPrecedent);
         }},
        // Bad numbers fall back; absent values stay; a file name holding a
        // flag mark does not set the flag.
        {u"J2;¤FT¤x¤IM¤y¤¤FT¤¤¤TM¤?¤¤TM¤¤¤TQ¤?¤¤TQ¤¤¤QN¤?¤¤QN¤¤¤VR¤¤BTNSU¤", Nouveau<TStxTransition>(), 2,
         u"J2;¤FT¤x¤IM¤y¤¤FT¤¤¤FI¤¤¤FI¤¤¤FM¤¤¤FM¤¤¤TM¤-1¤¤TM¤¤¤TMA¤0¤¤TMA¤¤¤TQ¤1¤¤TQ¤¤¤QN¤-"
         u"1¤¤QN¤¤¤VR¤¤BTNSU¤",
         [](const TStx& i) {
             const auto& t = Comme<TStxTransition>(i);
             // The file name runs up to its closing FT mark, so the ¤IM¤ inside it is part of the
             // name. Flags have to be looked for outside the values.
             EXPECT_EQ(t.FichierText, u"x¤IM¤y");
             EXPECT_FALSE(t.Imprimable);
             // Each "?" has its own fallback: -1 for TM, 1 for TQ and -1 for QN. TMA is absent,
             // keeps 0 and is still written, as are the empty FI and FM pairs.
             EXPECT_EQ(t.TempsMini, -1);
             EXPECT_EQ(t.TempsMaxi, 0);
             EXPECT_EQ(t.TypeQuit, 1);
             EXPECT_EQ(t.QNext, -1);
             EXPECT_TRUE(t.VisibleRet);
             EXPECT_TRUE(t.BtnSuivant);
         }},
        {u"F;Quota 1;2;4;5;1;2;4;1;5;2;", [] { return std::make_unique<TStxQuota>(-1); }, 0, nullptr,
         [](const TStx& i) {
             const auto& f = Comme<TStxQuota>(i);
             EXPECT_EQ(f.NomQuota, u"Quota 1");
             // The counts are asserted before the indexed reads that follow. The question of this
             // row is 0 because the written line does not use it.
             ASSERT_EQ(f.Question.Count(), 2);
             EXPECT_EQ(f.Question.GetEntier(0), 4);
             EXPECT_EQ(f.Question.GetEntier(1), 5);
             ASSERT_EQ(f.Combinaison.Count(), 1);
             const TList2Int& paires = *f.Combinaison.Items(0);
             ASSERT_EQ(paires.Count(), 2);
             EXPECT_EQ(paires.GetEntier1(0), 4);
             EXPECT_EQ(paires.GetEntier2(0), 1);
             EXPECT_EQ(paires.GetEntier1(1), 5);
             EXPECT_EQ(paires.GetEntier2(1), 2);
         }},
        {u"U3;NoPage:2;Min:1;Obl;Ga;¤FM¤carte.map¤¤AR¤", Nouveau<TStxQuali>(), 3, nullptr,
         [](const TStx& i) {
             const auto& u = Comme<TStxQuali>(i);
             EXPECT_EQ(u.NoPage, 2);
             EXPECT_EQ(u.Min, 1);
             // All three flags are joined in one check, so a failure does not tell which one is
             // missing.
             EXPECT_TRUE(u.Obligatoire && u.Gauje && u.AjouterRep);
             EXPECT_EQ(u.FichierMap, u"carte.map");
             // The line has no ¤M¤, so the item does not count as modified.
             EXPECT_FALSE(u.ModifBase);
         }},
        {u"U3;", Nouveau<TStxQuali>(), 3, nullptr,
         [](const TStx& i) { EXPECT_FALSE(Comme<TStxQuali>(i).AjouterRep); }},
        // The closed-answer marks ignore case and accents; the map file keeps
        // its own case.
        {u"U3;¤fm¤Carte.MAP¤¤ar¤¤m¤", Nouveau<TStxQuali>(), 3, u"U3;¤FM¤Carte.MAP¤¤AR¤¤M¤",
         [](const TStx& i) {
             const auto& u = Comme<TStxQuali>(i);
             // The marks are read in lower case but written in capitals, so the saved line is
             // built from the fields and is not the text that was read.
             EXPECT_TRUE(u.AjouterRep && u.ModifBase);
             EXPECT_EQ(u.FichierMap, u"Carte.MAP");
         }},
        {u"U3;¤àr¤", Nouveau<TStxQuali>(), 3, u"U3;¤AR¤",
         [](const TStx& i) { EXPECT_TRUE(Comme<TStxQuali>(i).AjouterRep); }},
        {u"U3;Min:x;", Nouveau<TStxQuali>(), 3, u"U3;",
         [](const TStx& i) { EXPECT_EQ(Comme<TStxQuali>(i).Min, 0); }},
        {u"N5;Unit:kg;MAX:x;MIN:2;PAS:0;", Nouveau<TStxQuanti>(), 5, u"N5;Unit:kg;MAX:10;MIN:2;PAS:1;",
         [](const TStx& i) {
             const auto& n = Comme<TStxQuanti>(i);
             EXPECT_EQ(n.Unite, u"kg");
             // An unreadable maximum becomes 10, while an absent one stays at 0, as the next row
             // shows.
             EXPECT_EQ(n.Max, 10);
             EXPECT_EQ(n.Min, 2);
             // The field keeps the 0 that was read; only Sauver turns it into "PAS:1;". Field and
             // written line therefore differ here.
             EXPECT_EQ(n.Pas, 0);
             // -1 stands for an absent page, and no NoPage is written for it.
             EXPECT_EQ(n.NoPage, -1);
         }},
        {u"N5;Obl;", Nouveau<TStxQuanti>(), 5, nullptr,
         [](const TStx& i) {
             EXPECT_TRUE(Comme<TStxQuanti>(i).Obligatoire);
             // With maximum, minimum and step all left at 0, none of the three keywords is
             // written.
             EXPECT_EQ(Comme<TStxQuanti>(i).Max, 0);
         }},
        // Absent keywords leave what the item held.
        {u"N5;Obl;",
         [] {
             auto n = std::make_unique<TStxQuanti>(0);
             // The preset limits survive a line that does not mention them and are then written:
             // "N5;Obl;" comes back with MAX:50, MIN:1 and PAS:5. Loading into a used item thus
             // mixes old and new values.
             n->Max = 50;
             n->Min = 1;
             n->Pas = 5;
             return n;
         },
         5, u"N5;Obl;MAX:50;MIN:1;PAS:5;", [](const TStx&) {}},
        {u"N5;NoPage:3;Obl;Lim;Ga;Unit:€ HT;MAX: 20 ;MIN:-5;PAS:2;¤M¤", Nouveau<TStxQuanti>(), 5,
         u"N5;NoPage:3;Obl;Lim;Ga;Unit:€ HT;MAX:20;MIN:-5;PAS:2;¤M¤",
         [](const TStx& i) {
             // The unit runs up to ";" and may hold blanks and signs such as "€". MAX is trimmed
             // to 20, and a minimum below zero is accepted.
             const auto& n = Comme<TStxQuanti>(i);
             EXPECT_EQ(n.NoPage, 3);
             EXPECT_TRUE(n.HorsLim && n.Gauje && n.ModifBase);
             EXPECT_EQ(n.Min, -5);
         }},
        {u"T8;Liste;Fichier:villes.txt;¤M¤", Nouveau<TStxQTexte>(), 8, nullptr,
         [](const TStx& i) {
             const auto& t = Comme<TStxQTexte>(i);
             EXPECT_TRUE(t.Liste);
             // Also true for the row with Add and no Liste further down, so it does not follow
             // from the Liste keyword. It has no word of its own in the written line.
             EXPECT_TRUE(t.AffListe);
             EXPECT_EQ(t.Fichier, u"villes.txt");
             EXPECT_TRUE(t.ModifBase);
             EXPECT_FALSE(t.Obligatoire);
         }},
        {u"T8;FORMAT:99.99", Nouveau<TStxQTexte>(), 8, u"T8;",
         [](const TStx& i) { EXPECT_TRUE(Comme<TStxQTexte>(i).Formattage.isEmpty()); }},
        {u"T8;NoPage:1;Presence;Liste;Obligatoire;SelonQuest;VarP:V3;Ga;Add;Mult;Champs:NOM,VILLE;Min:4;"
         u"FORMAT:99.99;Fichier:f.txt;¤M¤",
         Nouveau<TStxQTexte>(), 8, nullptr,
         [](const TStx& i) {
             // Each of these flags is set by its keyword alone. The keywords are written back in
             // the order used in this line, which is why it can be compared with itself.
             const auto& t = Comme<TStxQTexte>(i);
             EXPECT_TRUE(t.Presence && t.Obligatoire && t.SelonQuest && t.Gauje && t.Ajout && t.Multiple);
             EXPECT_EQ(t.VarP, u"V3");
             EXPECT_EQ(t.Champs, u"NOM,VILLE");
             EXPECT_EQ(t.Mini, 4);
             // Here ";" follows the format and it is kept. In the row above it ends the line
             // without one, and the field is expected to stay empty.
             EXPECT_EQ(t.Formattage, u"99.99");
         }},
        {u"T8;Min:beaucoup;Add;", Nouveau<TStxQTexte>(), 8, u"T8;Add;",
         [](const TStx& i) {
             // An unreadable minimum becomes 0 and is left out on saving. The reading goes on
             // after it, so Add is still found.
             EXPECT_EQ(Comme<TStxQTexte>(i).Mini, 0);
             EXPECT_TRUE(Comme<TStxQTexte>(i).AffListe);
         }},
        {u"D4;DateDef:01/02/2003;PRES:2¤M¤", Nouveau<TStxDate>(), 4,
         u"D4;DateDef:01/02/2003;Ref:0000;PRES:2¤M¤",
         [](const TStx& i) {
             const auto& d = Comme<TStxDate>(i);
             EXPECT_EQ(d.DateDef, u"01/02/2003");
             // Without a Ref keyword the field holds "0000", which is written even though the line
             // read had none.
             EXPECT_EQ(d.Ref, u"0000");
             // The value of PRES ends at ¤, not at ";", so the modification mark may follow the 2
             // directly.
             EXPECT_EQ(d.Presentation, 2);
             EXPECT_TRUE(d.ModifBase);
         }},
        {u"D4;NoPage:x;DateSys;Defaut;Obligatoire;DateDef:le 3/4/05;Ga;Ref:1999;PRES: 3 ¤",
         Nouveau<TStxDate>(), 4, u"D4;DateSys;Defaut;Obligatoire;DateDef:3/4/05;Ga;Ref:1999;PRES:3",
         [](const TStx& i) {
             const auto& d = Comme<TStxDate>(i);
             // "x" is no page number and gives -1, so NoPage is missing from the written line.
             EXPECT_EQ(d.NoPage, -1);
             EXPECT_TRUE(d.DtSys && d.Defaut && d.Obligatoire && d.Gauje);
             // The words before the date are removed: "le 3/4/05" leaves "3/4/05", with the digits
             // kept as typed.
             EXPECT_EQ(d.DateDef, u"3/4/05");
             EXPECT_EQ(d.Ref, u"1999");
             EXPECT_EQ(d.Presentation, 3);
             // The single ¤ after PRES only ends the value; it takes the full ¤M¤ to set the mark.
             EXPECT_FALSE(d.ModifBase);
         }},
        {u"D4;NoPage:2;", Nouveau<TStxDate>(), 4, u"D4;NoPage:2;Ref:0000;PRES:1",
         [](const TStx& i) { EXPECT_EQ(Comme<TStxDate>(i).Presentation, 1); }},
        {u"D4;PRES:court", Nouveau<TStxDate>(), 4, u"D4;Ref:0000;PRES:1", [](const TStx&) {}},
        {u"H6;HeureSys;Presentation:abc;", Nouveau<TStxHeure>(), 6, u"H6;HeureSys;",
         [](const TStx& i) {
             EXPECT_TRUE(Comme<TStxHeure>(i).HrSys);
             // "abc" gives 0, and 0 is not written. Dates differ: their presentation falls back to
             // 1 and is written each time.
             EXPECT_EQ(Comme<TStxHeure>(i).Presentation, 0);
         }},
        {u"H6;NoPage:0;HeureSys;Defaut;Obligatoire;Presentation:2;HeureDef:12:30;Ga;¤M¤",
         Nouveau<TStxHeure>(), 6, nullptr,
         [](const TStx& i) {
             const auto& h = Comme<TStxHeure>(i);
             // Page 0 is a real page and is written; only -1 leaves the keyword out.
             EXPECT_EQ(h.NoPage, 0);
             EXPECT_TRUE(h.Defaut && h.Obligatoire && h.Gauje && h.ModifBase);
             EXPECT_EQ(h.Presentation, 2);
             // The value runs up to the next ";", so the colon inside the time does not cut it.
             EXPECT_EQ(h.HeureDef, u"12:30");
         }},
    };
    for (const CasLigne& c : cas) {
        const QString ligne = QString::fromUtf16(c.ligne);
        // Puts the line read into each failure message, as all rows share the same checks.
        SCOPED_TRACE(ligne.toStdString());
        auto item = c.creer();
        TStringList lignes;
        lignes.Add(ligne);
        // A second line shows that Charger takes exactly one: it must be the only one left, and
        // unchanged.
        lignes.Add(QStringLiteral("suivante"));
        item->Charger(lignes);
        // Stops before Strings(0) is read from a list that may be empty.
        ASSERT_EQ(lignes.Count(), 1);
        EXPECT_EQ(lignes.Strings(0), u"suivante");
        // Checked before saving, so that a wrong field shows up as such and not only as a
        // different line.
        c.verifier(*item);
        TStringList ecrites;
        item->Sauver(ecrites, c.question);
        ASSERT_EQ(ecrites.Count(), 1);
        // A null ecrite means that the line must come back exactly as it was read.
        EXPECT_EQ(ecrites.Strings(0), c.ecrite ? QString::fromUtf16(c.ecrite) : ligne);
    }
}

TEST(StxLignes, ConditionWithoutFormulaOrTargetWritesNoLine)
{
    TStxConditionnel condition(0);
    TStringList lignes;
    // With neither part set, Sauver adds nothing, not even an empty "R3;".
    condition.Sauver(lignes, 3);
    EXPECT_EQ(lignes.Count(), 0);
    condition.Formule = QStringLiteral("V1=1");
    // -1 stands for no target and leaves that field out, whereas a target of 0 is written, as in
    // "R7;V1=2;0;". A formula alone is enough to get a line.
    condition.Suite = -1;
    // The list is still empty after the first save, so the count of 1 below belongs to this call
    // alone.
    condition.Sauver(lignes, 3);
    ASSERT_EQ(lignes.Count(), 1);
    EXPECT_EQ(lignes.Strings(0), u"R3;V1=1;");
}
