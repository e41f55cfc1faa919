// Syntax items that span lines or lists, their copies and descriptions.
#include "platform/exception.h"
#include "platform/tstringlist.h"
#include "questionnaire/stxlecteur.h"
#include "questionnaire/tstxbitmap.h"
#include "questionnaire/tstxcalcule.h"
#include "questionnaire/tstxdate.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tstxheure.h"
#include "questionnaire/tstxqtexte.h"
#include "questionnaire/tstxquali.h"
#include "questionnaire/tstxquanti.h"
#include "questionnaire/tstxquota.h"
#include "questionnaire/tstxrepcond.h"
#include "questionnaire/tstxtransition.h"
#include "questionnaire/tstxvideo.h"

#include <gtest/gtest.h>

// QString sits in the global namespace, so GoogleTest finds this overload through
// argument-dependent lookup only if it stays global too; moved into the anonymous namespace below,
// it would be ignored. Being inline lets other test files of the same program define it alike.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Input for Charger, which takes lines off the front of the list it is given. Tests keep the
// object by name so that they can check what is left afterwards.
struct Lignes : TStringList
{
    Lignes(std::initializer_list<const char16_t*> textes)
    {
        for (const char16_t* t : textes)
            Add(QString::fromUtf16(t));
    }
};

// Saves into a fresh list, so the result holds just the lines this item writes. The question
// number comes from the caller at saving time; groups and quotas give lines without it, which is
// why 0 will do for them.
QStringList Ecrire(const TStx& item, int question = 0)
{
    TStringList l;
    item.Sauver(l, question);
    return l.ToQStringList();
}

// Copies the pairs into standard types that EXPECT_EQ can compare and print as a whole. Order and
// duplicates are kept, so a comparison also checks the order of reading.
std::vector<std::pair<int, int>> Paires(const TList2Int& l)
{
    std::vector<std::pair<int, int>> r;
    for (const TdeuxEntier& p : l)
        r.emplace_back(p.entier1, p.Entier2);
    return r;
}

} // namespace

TEST(StxGroupe, GroupOfGroupsTakesItsSubGroupsUpToTheNextGroupOfGroups)
{
    // Bounds of -1 and -1 mark a group of groups. Bloc A takes A1 and A2, then stops at Bloc B,
    // whose bounds are -1 as well. The blanks around 6 check that numbers are trimmed.
    Lignes lignes({u"E;Bloc A¤-1¤-1¤NON¤", u"E;Bloc A1¤3¤5¤OUI¤", u"E;Bloc A2¤ 6 ¤8¤NON¤",
                   u"E;Bloc B¤-1¤-1¤NON¤", u"E;Bloc B1¤9¤9¤NON¤"});
    TStxGroupe groupe(0);
    groupe.Charger(lignes);
    EXPECT_EQ(groupe.Nom, u"Bloc A");
    EXPECT_EQ(groupe.Qd, -1);
    // Liste stays null for a plain group, so this must stop the test before the pointer is
    // followed.
    ASSERT_TRUE(groupe.Liste);
    ASSERT_EQ(groupe.Liste->Count(), 2);
    const TStxGroupe& a1 = *groupe.Liste->Items(0);
    EXPECT_EQ(a1.Nom, u"Bloc A1");
    EXPECT_EQ(a1.Qd, 3);
    EXPECT_EQ(a1.Qf, 5);
    EXPECT_TRUE(a1.Melange);
    EXPECT_EQ(groupe.Liste->Items(1)->Qd, 6);
    EXPECT_FALSE(groupe.Liste->Items(1)->Melange);
    // Three of the five lines are used up: the parent and two sub-groups. Bloc B and its own B1
    // stay for the next Charger.
    ASSERT_EQ(lignes.Count(), 2);
    EXPECT_EQ(lignes.Strings(0), u"E;Bloc B¤-1¤-1¤NON¤");

    // The parent is written first, then its sub-groups in order. The numbers are written anew, so
    // " 6 " comes back as "6" and the text is not the one that was read.
    EXPECT_EQ(Ecrire(groupe),
              (QStringList{u"E;Bloc A¤-1¤-1¤NON¤"_qs, u"E;Bloc A1¤3¤5¤OUI¤"_qs, u"E;Bloc A2¤6¤8¤NON¤"_qs}));

    TStxGroupe copie(0);
    EXPECT_TRUE(copie.Assign(groupe));
    // Equal written lines show that the sub-groups came along with the copy. NumReponse is not
    // part of those lines, so it needs the check of its own below.
    EXPECT_EQ(Ecrire(copie), Ecrire(groupe));
    EXPECT_EQ(copie.Liste->Items(0)->NumReponse, -1);
}

TEST(StxGroupe, PlainGroupHasNoSubGroupsAndBadNumbersRaise)
{
    // A first question of 2 makes a plain group: the next line is a well-formed group, yet it is
    // not taken as a sub-group.
    Lignes lignes({u"E;Seul¤2¤4¤OUI¤", u"E;Autre¤5¤6¤NON¤"});
    TStxGroupe groupe(0);
    groupe.Charger(lignes);
    EXPECT_FALSE(groupe.Liste);
    EXPECT_EQ(lignes.Count(), 1);

    // A bad first question consumes the line and raises; a bad sub-group line
    // ends the sub-groups and is left for the caller.
    Lignes abimees({u"E;Bloc¤x¤4¤NON¤", u"E;Suite¤1¤2¤NON¤"});
    TStxGroupe bad(0);
    EXPECT_THROW(bad.Charger(abimees), EConvertError);
    EXPECT_EQ(abimees.ToQStringList(), QStringList{u"E;Suite¤1¤2¤NON¤"_qs});

    // A is read, then B fails on its empty last question. Reading stops there without raising, so
    // B and the well-formed C both remain: four lines less the parent and A leave two.
    Lignes sousAbimee({u"E;Bloc¤-1¤-1¤NON¤", u"E;A¤1¤2¤NON¤", u"E;B¤1¤¤NON¤", u"E;C¤3¤4¤NON¤"});
    TStxGroupe parent(0);
    parent.Charger(sousAbimee);
    ASSERT_EQ(parent.Liste->Count(), 1);
    EXPECT_EQ(sousAbimee.Count(), 2);
    EXPECT_EQ(sousAbimee.Strings(0), u"E;B¤1¤¤NON¤");
}

TEST(StxQuota, ReadsQuestionsAndCombinations)
{
    // After the name come the number of questions (2), the questions 4 and 5, the number of
    // combinations (1), its number of pairs (2), and then the pairs 4-1 and 5-2.
    Lignes lignes({u"F;Quota 1;2;4;5;1;2;4;1;5;2;", u"suite"});
    TStxQuota quota(-1);
    quota.Charger(lignes);
    EXPECT_EQ(lignes.Count(), 1);
    EXPECT_EQ(quota.NomQuota, u"Quota 1");
    EXPECT_EQ(std::vector<qint32>(quota.Question.begin(), quota.Question.end()), (std::vector<qint32>{4, 5}));
    ASSERT_EQ(quota.Combinaison.Count(), 1);
    EXPECT_EQ(Paires(*quota.Combinaison.Items(0)), (std::vector<std::pair<int, int>>{{4, 1}, {5, 2}}));
    // The 7 passed as question leaves no trace, since a quota belongs to the whole questionnaire
    // and its line has no place for a number.
    EXPECT_EQ(Ecrire(quota, 7), QStringList{u"F;Quota 1;2;4;5;1;2;4;1;5;2;"_qs});

    TStxQuota copie(-1);
    // TSL is not written by Sauver, so comparing lines would not show a change to it. The count
    // after Assign checks that the entry put in here was not cleared.
    copie.TSL.Add(QStringLiteral("gardée"));
    EXPECT_TRUE(copie.Assign(quota));
    EXPECT_EQ(Ecrire(copie), Ecrire(quota));
    EXPECT_EQ(copie.TSL.Count(), 1);
}

TEST(StxQuota, BracedNamesAndDamagedLines)
{
    // One line with what must be left in the quota after reading it. Each inner vector of
    // combinaisons is one combination; an empty outer vector means that none is expected.
    struct Cas
    {
        const char16_t* ligne;
        const char16_t* nom;
        std::vector<qint32> questions;
        std::vector<std::vector<std::pair<int, int>>> combinaisons;
    };
    // Counts in the line announce more than may follow. "3;4;x" promises three questions, keeps 4
    // and stops at x. "1;4;2;2;4;1;5;" promises two combinations of which the first has two pairs,
    // but 5 has no partner, so one combination with the single pair 4-1 remains. With 2000000000
    // announced, the reading has to end with the text and not with the count.
    const Cas cas[] = {
        // A braced name may hold ";"; what follows the brace up to ";" goes.
        {u"F;{Age;Sexe} x;1;3;1;1;3;2;", u"{Age;Sexe}", {3}, {{{3, 2}}}},
        // Blanks inside the numbers are removed.
        {u"F;Q;2; 4 ;5;0;", u"Q", {4, 5}, {}},
        // Damage ends the reading silently and keeps what was read.
        {u"F;Q;3;4;x;6;1;1;4;1;", u"Q", {4}, {}},
        {u"F;Q;1;4;2;2;4;1;5;", u"Q", {4}, {{{4, 1}}}},
        {u"F;Q;2000000000;1;", u"Q", {1}, {}},
        {u"F;Q", u"Q", {}, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(QString::fromUtf16(c.ligne).toStdString());
        Lignes lignes({c.ligne});
        TStxQuota quota(-1);
        quota.Question.Add(99); // a re-read starts afresh
        quota.Charger(lignes);
        EXPECT_EQ(quota.NomQuota, QString::fromUtf16(c.nom));
        EXPECT_EQ(std::vector<qint32>(quota.Question.begin(), quota.Question.end()), c.questions);
        // Must be an ASSERT: the loop below uses the same index for the expected combinations and
        // would run past their end if the counts differed.
        ASSERT_EQ(quota.Combinaison.Count(), static_cast<int>(c.combinaisons.size()));
        for (int i = 0; i < quota.Combinaison.Count(); ++i)
            EXPECT_EQ(Paires(*quota.Combinaison.Items(i)), c.combinaisons[i]);
    }
}

TEST(StxRepCond, ReadsFormulaPairsAndLeavesTheNextLine)
{
    // FormRep alternates formula and answer. "Réponse :3", without a blank after the colon, gives
    // an empty answer but still fills its place, so the pairs stay aligned. "Autre : x" ends the
    // reading, and the formula after it is not reached: six lines less four leave two.
    Lignes lignes({u"Formule : V1=1", u"Réponse : 2", u"Formule : V2>3", u"Réponse :3", u"Autre : x",
                   u"Formule : V9=9"});
    TStxRepCond rep(0);
    rep.Charger(lignes);
    EXPECT_EQ(rep.FormRep.ToQStringList(), (QStringList{u"V1=1"_qs, u"2"_qs, u"V2>3"_qs, u""_qs}));
    ASSERT_EQ(lignes.Count(), 2);
    EXPECT_EQ(lignes.Strings(0), u"Autre : x");
    // Nothing is written for this item, whatever it has read.
    EXPECT_TRUE(Ecrire(rep, 4).isEmpty());

    TStxRepCond copie(0);
    TStxBitmap source(6);
    // A source of another class is accepted here, unlike for the video in the next test: the
    // answer number 6 is taken over and FormRep stays empty.
    EXPECT_TRUE(copie.Assign(source));
    EXPECT_EQ(copie.NumReponse, 6);
    EXPECT_EQ(copie.FormRep.Count(), 0);
}

TEST(StxAssign, CopiesTheSettingsOfItsOwnClassOnly)
{
    TStxBitmap image(2);
    image.Chemin = QStringLiteral("a.bmp");
    image.Quand = 7;
    TStxVideo video(1);
    video.Chemin = QStringLiteral("v.avi");
    // Both classes have a Chemin, but the class decides: the answer is false and the video keeps
    // its own path.
    EXPECT_FALSE(video.Assign(image));
    EXPECT_EQ(video.Chemin, u"v.avi");
    TStxBitmap copie(0);
    EXPECT_TRUE(copie.Assign(image));
    // The written line carries path, setting and answer number at once, here "B9.2;a.bmp;7", so
    // one comparison covers all three.
    EXPECT_EQ(Ecrire(copie, 9), Ecrire(image, 9));

    // The computed decimals answer true whatever the source.
    TStxCalcule calcul(0);
    calcul.NbDecimal = 3;
    EXPECT_TRUE(calcul.Assign(image));
    // A true result is therefore no proof that anything was copied; the 3 set above is still
    // there.
    EXPECT_EQ(calcul.NbDecimal, 3);

    // Transitions keep their own answer number and buttons.
    TStxTransition t(0);
    t.FichierText = QStringLiteral("t.txt");
    t.QNext = 4;
    t.Imprimable = true;
    // Both buttons are set to the opposite of what a new transition holds, so the checks on tc
    // below would fail if Assign copied them.
    t.BtnSuivant = false;
    t.BtnPrecedent = true;
    TStxTransition tc(5);
    EXPECT_TRUE(tc.Assign(t));
    EXPECT_EQ(tc.NumReponse, 5);
    EXPECT_EQ(tc.FichierText, u"t.txt");
    EXPECT_EQ(tc.QNext, 4);
    EXPECT_TRUE(tc.Imprimable);
    EXPECT_TRUE(tc.BtnSuivant);
    EXPECT_FALSE(tc.BtnPrecedent);
}

TEST(StxAssign, EntrySettingsCopyTheirFieldsButNotTheModificationMark)
{
    // One line per source, in the order of the vector below, because each Charger takes the first
    // line left. Every line ends with ¤M¤, which sets ModifBase. The numbers after the letters
    // differ from the 3 in the expected lines, as the items do not keep them.
    Lignes lignes({u"U3;NoPage:2;Min:1;Obl;Ga;¤FM¤c.map¤¤M¤",
                   u"N5;NoPage:1;Obl;Lim;Ga;Unit:kg;MAX:9;MIN:1;PAS:2;¤M¤",
                   u"T8;NoPage:1;Liste;Obligatoire;VarP:V2;Champs:A;Min:3;FORMAT:99;Fichier:f;¤M¤",
                   u"H6;NoPage:1;HeureSys;Defaut;Presentation:2;HeureDef:08:00;Ga;¤M¤",
                   u"D4;NoPage:1;DateSys;Defaut;DateDef:01/01/2000;Ga;Ref:1990;PRES:3¤M¤"});
    std::vector<std::unique_ptr<TStxQuestionP>> sources;
    sources.push_back(std::make_unique<TStxQuali>(0));
    sources.push_back(std::make_unique<TStxQuanti>(0));
    sources.push_back(std::make_unique<TStxQTexte>(0));
    sources.push_back(std::make_unique<TStxHeure>(0));
    sources.push_back(std::make_unique<TStxDate>(0));
    const QStringList attendues = {
        u"U3;NoPage:2;Min:1;Obl;Ga;¤FM¤c.map¤"_qs,
        u"N3;NoPage:1;Obl;Lim;Ga;Unit:kg;MAX:9;MIN:1;PAS:2;"_qs,
        // The format is not copied.
        u"T3;NoPage:1;Liste;Obligatoire;VarP:V2;Champs:A;Min:3;Fichier:f;"_qs,
        u"H3;NoPage:1;HeureSys;Defaut;Presentation:2;HeureDef:08:00;Ga;"_qs,
        u"D3;NoPage:1;DateSys;Defaut;DateDef:01/01/2000;Ga;Ref:1990;PRES:3"_qs,
    };
    for (size_t i = 0; i < sources.size(); ++i) {
        SCOPED_TRACE(attendues[i].toStdString());
        sources[i]->Charger(lignes);
        sources[i]->NumReponse = 4;
        EXPECT_TRUE(sources[i]->ModifBase);
        // The copy is made from the class name, so the loop need not know the concrete type. item
        // owns the object; copie is only a typed view of it and ends with this pass.
        auto item = StxLecteur::CreerStxParNom(sources[i]->ClassName());
        auto* copie = dynamic_cast<TStxQuestionP*>(item.get());
        ASSERT_TRUE(copie);
        // The source line has no ¤AR¤. Clearing the flag here keeps that mark out of the written
        // copy whatever value a new item starts with.
        if (auto* q = dynamic_cast<TStxQuali*>(copie))
            q->AjouterRep = false;
        EXPECT_TRUE(copie->Assign(*sources[i]));
        EXPECT_EQ(copie->NumReponse, 4);
        EXPECT_FALSE(copie->ModifBase);
        EXPECT_EQ(Ecrire(*copie, 3), QStringList{attendues[i]});
        // Another kind of settings is not copied.
        const int autre = (i + 1) % sources.size();
        // The index wraps round, so the last source, the date, is tried against the first, the
        // closed question.
        EXPECT_FALSE(copie->Assign(*sources[autre]));
    }

    // The base copies the answer number and, between settings, the mark.
    TStxQuestionP base(0);
    EXPECT_TRUE(base.Assign(*sources[0]));
    EXPECT_TRUE(base.ModifBase);
    EXPECT_EQ(base.NumReponse, 4);
    // A bitmap has no modification mark, so the mark taken over just before must fall back to
    // false. The two copies have to run in this order for that to show.
    EXPECT_TRUE(base.Assign(TStxBitmap(2)));
    EXPECT_FALSE(base.ModifBase);
    EXPECT_EQ(base.NumReponse, 2);
}

TEST(StxAsText, DescribesTheSettingsInFrench)
{
    TStxQuali quali(0);
    quali.Min = 2;
    quali.Obligatoire = true;
    quali.Gauje = true;
    EXPECT_EQ(quali.AsText(),
              u"Nombre minimum de réponse(s) : 2 - Réponse obligatoire  - Représentée par un jauge");
    // A minimum of 0 counts as none and its part disappears. The texts are compared blank for
    // blank: after a minimum, "Réponse obligatoire" is followed by two blanks before the dash,
    // otherwise by one.
    quali.Min = 0;
    EXPECT_EQ(quali.AsText(), u"Réponse obligatoire - Représentée par un jauge");

    TStxQuanti quanti(0);
    quanti.HorsLim = true;
    quanti.Unite = QStringLiteral("kg");
    EXPECT_EQ(quanti.AsText(), u"Réponse hors-limite accepté - Unité de la question : kg");
    // The same object is described again with more fields set. The wording of the out-of-range
    // part depends on what comes before it: "accepté" when it opens the text, "acceptée" after the
    // mandatory part.
    quanti.Obligatoire = true;
    quanti.Gauje = true;
    EXPECT_EQ(quanti.AsText(),
              u"Réponse obligatoire - Réponse hors-limite acceptée - Unité de la question : kg"
              u" - Réponse représentée par un jauge");

    TStxQTexte texte(0);
    texte.Mini = 3;
    texte.Obligatoire = true;
    // The blank at the end belongs to the expected text, even with nothing following it.
    EXPECT_EQ(texte.AsText(), u"Nombre de caractère minimum pour la réponse : 3 - Réponse obligatoire ");

    TStxHeure heure(0);
    heure.HeureDef = QStringLiteral("08:00");
    heure.Gauje = true;
    EXPECT_EQ(heure.AsText(), u"La question a une réponse par défaut : 08:00 - Représentée par un jauge");

    TStxDate date(0);
    date.DtSys = true;
    date.DateDef = QStringLiteral("01/02/2003");
    EXPECT_EQ(date.AsText(),
              u"La question a comme réponse la date système- la question à comme pré-réponse une "
              u"date par défaut : 01/02/2003");

    TStxBitmap image(0);
    image.Chemin = QStringLiteral("a.bmp");
    EXPECT_EQ(image.AsText(), u"Chemin : a.bmp");
    // A new video gives an empty text, not a label without a path.
    EXPECT_TRUE(TStxVideo(0).AsText().isEmpty());
}
