// The touch controls of real questions of a converted study: what they are
// made of, where their parts go, what touches and characters do to them.
#include "etudetactile.h"

#include "entry/touch/tclaviervirtuel.h"
#include "entry/touch/tcoche.h"
#include "entry/touch/tctrlsquestion.h"
#include "entry/touch/tctrlsquestionlabel.h"
#include "entry/touch/tctrlsquestionquali.h"
#include "entry/touch/tctrlsquestionquanti.h"
#include "entry/touch/tobjpcg.h"
#include "entry/touch/ttableauctrlsq.h"
#include "paper/drawings/registerpaperdrawings.h"
#include "paper/drawings/tpropappliomrquali.h"
#include "paper/layout/registerpaperlayout.h"
#include "survey/model/tpropobj.h"
#include "survey/questions/tdvquali.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Makes touch controls from a converted study and checks their kind, their geometry, and how
// touches and typed characters change their value. SetUp loads the study and fills one context
// with the zone, settings, keypad frame and touch handler; Cree passes that context to the factory
// for a given question. Controls made in one test share the document's elements and the
// questionnaire, so a setting changed through one is seen by those made later. PositionInit has to
// run before positions are read, and after any layout setting it should take into account.
class CtrlsTactiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        etudetactile::EnregistreClasses();
        const QString nom = etudetactile::Ecrit(tmp.path(), 3, true);
        ASSERT_TRUE(doc.LoadVultar(nom + QStringLiteral(".p")));
        param.SetNom(nom);
        param.SetEstOuvert(true);
        // With margins of 30 on both sides, a zone 800 wide leaves 740 for the controls, the
        // figure that the layout tests below count on.
        zone.resize(800, 600);
        pcg.Charger(); // the defaults: margins 30
        // These images are shared by all boxes, not held by one control. Their size of 20 is the
        // box size used in the expected positions below.
        TCoche::Images().Coche = QPixmap(20, 20);
        TCoche::Images().DeCoche = QPixmap(20, 20);
        TCoche::Images().Texte = QPixmap(30, 30);
        TCoche::Images().TexteDown = QPixmap(30, 30);
        contexte.Parent = &zone;
        contexte.LePCG = &pcg;
        contexte.Clavier = &clavier;
        contexte.MargeG = contexte.MargeH = contexte.MargeD = contexte.MargeB = 30;
        // Stands in for the form: it counts the touches reported and keeps the last box, without
        // typing or checking anything.
        contexte.ClicCoche = [this](TCoche* c) { ++clics, dernier = c; };
    }
    // The document element and the questionnaire's question are looked up with the same number q,
    // so both describe the same question. The caller owns the control, while the element stays
    // with doc. A closed question gives its answer boxes with etat 0 and a label control with etat
    // 1; the table test uses 2 for its rows. The result is null for a computed question, so it
    // needs a check before use.
    std::unique_ptr<TCtrlsQuestion> Cree(qint32 q, qint32 etat = 0)
    {
        TObjetDV* e = doc.GetObjetDV(doc.IndexOfQuest(q));
        return TCtrlsQuestion::CreeCtrlsQuestion(contexte, e, param.GetQuestion(q), etat, q);
    }
    // Sends the characters one by one through the keypad frame, not to a chosen control: the frame
    // decides who receives them, which is what the tests rely on.
    void Tape(const char* texte)
    {
        for (const char* c = texte; *c; ++c)
            clavier.DoOnNewChar(nullptr, QLatin1Char(*c), tcsCaractere);
    }

    QTemporaryDir tmp;
    TLDVNode doc;
    TvultarParam param;
    QWidget zone;
    TObjPCG pcg;
    TClavierVirtuel clavier;
    TContexteCtrls contexte;
    int clics = 0;
    // Not owned: it is good only as long as the control holding that box lives.
    TCoche* dernier = nullptr;
};

} // namespace

TEST_F(CtrlsTactiles, EachKindOfQuestionGetsItsControl)
{
    EXPECT_NE(dynamic_cast<TCtrlsQuestionQuali*>(Cree(1).get()), nullptr);
    EXPECT_NE(dynamic_cast<TCtrlsQuestionLabel*>(Cree(1, 1).get()), nullptr);
    EXPECT_NE(dynamic_cast<TCtrlsQuestionQuanti*>(Cree(2).get()), nullptr);
    EXPECT_EQ(Cree(6), nullptr); // computed: no control
    auto q1 = Cree(1);
    EXPECT_EQ(q1->LiCoche.size(), 3);
    EXPECT_EQ(q1->LiRep.size(), 3);
    EXPECT_EQ(q1->question, 1);
    EXPECT_FALSE(q1->LiCoche[0]->Checked());
    auto q5 = Cree(5);
    // For a text question LiCoche holds the keys of the keypad instead of answer boxes.
    EXPECT_EQ(q5->LiCoche.size(), 60);
}

TEST_F(CtrlsTactiles, EveryAnswerBoxAndItsKeypadLieInsideTheZone)
{
    // A title as wide as the zone leaves no room beside it: the box goes
    // under the title, whether the element asks for it beside or below.
    const QString longTitre = QStringLiteral("Une question dont le titre occupe toute la largeur de la zone, "
                                             "et même davantage, pour voir où va la case");
    for (const bool aCote : {true, false})
        for (const qint32 q : {2, 3, 5}) {
            SCOPED_TRACE(QStringLiteral("Q%1 %2").arg(q).arg(aCote).toStdString());
            // The title is changed in the shared questionnaire and stays changed, which is why
            // question 2 gets a short one again after the loops.
            param.GetQuestion(q)->FTitre.Clear();
            param.GetQuestion(q)->FTitre.Add(longTitre);
            auto c = Cree(q);
            ASSERT_TRUE(c);
            c->ODV->SetPosition(aCote);
            c->PositionInit();
            // Covers x from 30 to 769. The height is far larger than needed, so in practice the
            // sides are what is tested. Inside the loop this name hides the fixture's widget.
            const QRect zone(30, 0, 800 - 30 - 30, 100000);
            ASSERT_FALSE(c->LeEdit->isHidden());
            EXPECT_GE(c->LeEdit->width(), 50);
            EXPECT_TRUE(zone.contains(c->LeEdit->geometry())) << c->LeEdit->x() << "," << c->LeEdit->width();
            EXPECT_GE(c->LeEdit->y(), c->Titre->y() + c->Titre->height());
            // The keypad shows under the box, in its rows, inside the zone.
            QList<int> lignes;
            for (TCoche* t : c->LiCoche) {
                EXPECT_FALSE(t->isHidden());
                EXPECT_TRUE(zone.contains(t->geometry())) << t->x();
                EXPECT_GT(t->y(), c->LeEdit->y() + c->LeEdit->height());
                if (!lignes.contains(t->y()))
                    lignes << t->y();
            }
            // Distinct y values are counted as rows: the 60 text keys take 7, the number and date
            // keypads 4.
            EXPECT_EQ(lignes.size(), q == 5 ? 7 : 4);
            // Bottom has to take in the keypad, not just the box, or whatever is placed below the
            // question would overlap the keys.
            EXPECT_GE(c->Bottom, c->LiCoche.last()->y() + c->LiCoche.last()->height());
        }
    // A short title keeps the box beside it when the element asks so.
    param.GetQuestion(2)->FTitre.Clear();
    param.GetQuestion(2)->FTitre.Add(QStringLiteral("Âge ?"));
    auto q2 = Cree(2);
    q2->ODV->SetPosition(true);
    q2->PositionInit();
    EXPECT_EQ(q2->LeEdit->y(), q2->Titre->y());
    EXPECT_GT(q2->LeEdit->x(), 30);
    // A key typed on the keypad reaches the box.
    q2->OnClickCoche(q2->LiCoche[4]);
    // Keys follow the order "123456789-0,", so index 4 types 5 and index 0 types 1, which gives
    // "51".
    q2->OnClickCoche(q2->LiCoche[0]);
    EXPECT_EQ(q2->Valeur(), QStringLiteral("51"));
}

TEST_F(CtrlsTactiles, ClosedAnswersInThreeColumnsLabelsOnTheRight)
{
    for (bool sens : {true, false}) {
        SCOPED_TRACE(sens);
        auto c = Cree(7);
        ASSERT_TRUE(c);
        // The cast is unchecked and holds because question 7 is a closed one. The column count
        // goes to the shared element, the two settings after it to this control only.
        static_cast<TDVQuali*>(c->ODV)->SetNbrColonne(3);
        c->DispositionReponses = 2;
        c->SensColGaucheDroite = sens;
        c->PositionInit();
        // Integer division: 740 / 3 is 246, so the columns start at x = 30, 276 and 522. Each box
        // must sit exactly on one of these, hence the remainder of 0.
        const int b = (800 - 30 - 30) / 3;
        QList<int> colonnes, lignes;
        for (TCoche* box : c->LiCoche) {
            EXPECT_FALSE(box->isHidden());
            EXPECT_EQ((box->x() - 30) % b, 0);
            colonnes << (box->x() - 30) / b;
            lignes << box->y();
        }
        // One row is a box of 20 plus the gap between answers, so a distance in y divided by pas
        // gives a row index counted from the first box.
        const int l0 = lignes[0], pas = 20 + pcg.TaInterRepYQuali;
        auto ligne = [&](int i) { return (lignes[i] - l0) / pas; };
        if (sens) {
            // Seven answers filled row by row: three, three, then one alone, so answer 3 opens row
            // 1 and answer 6 opens row 2.
            EXPECT_EQ(colonnes, (QList<int>{0, 1, 2, 0, 1, 2, 0}));
            EXPECT_EQ(ligne(3), 1);
            EXPECT_EQ(ligne(6), 2);
        } else {
            // Filled column by column, seven answers need three rows: 0 to 2 go down the first
            // column, 3 starts again at the top of the second, and 6 is alone in the third.
            EXPECT_EQ(colonnes, (QList<int>{0, 0, 0, 1, 1, 1, 2}));
            EXPECT_EQ(ligne(2), 2);
            EXPECT_EQ(ligne(3), 0);
        }
        // The label follows its box.
        EXPECT_EQ(c->LiRep[4]->x(), c->LiCoche[4]->x() + 20 + 10);
        EXPECT_GE(c->LiCoche[0]->y(), c->Titre->y() + c->Titre->height() + pcg.TaApresTitreQuali);
    }
}

TEST_F(CtrlsTactiles, ClosedTouchesRespectTheMaximumAndCompleteTheQuestion)
{
    pcg.TaAvancerAuto = true;
    auto q4 = Cree(4); // three answers at most
    q4->PositionInit();
    // Calls the control directly, past the form's handler, so these touches do not add to clics.
    auto touche = [&](int i) { q4->OnClickCoche(q4->LiCoche[i]); };
    touche(0);
    touche(1);
    EXPECT_FALSE(q4->QuestOk);
    touche(2);
    EXPECT_TRUE(q4->QuestOk);
    touche(2); // a checked box is cleared
    EXPECT_FALSE(q4->LiCoche[2]->Checked());
    // Clearing brought the count down to two; this third answer reaches the maximum again and
    // completes the question.
    touche(2);
    EXPECT_TRUE(q4->QuestOk);

    auto q1 = Cree(1); // one answer: the check moves
    q1->PositionInit();
    q1->OnClickCoche(q1->LiCoche[0]);
    q1->OnClickCoche(q1->LiCoche[2]);
    EXPECT_FALSE(q1->LiCoche[0]->Checked());
    EXPECT_TRUE(q1->LiCoche[2]->Checked());
    // A touch on a box goes to the form's handler.
    QTest::mouseClick(q1->LiCoche[1], Qt::LeftButton);
    // Exactly 1 also shows that the direct OnClickCoche calls above reported nothing.
    EXPECT_EQ(clics, 1);
    EXPECT_EQ(dernier, q1->LiCoche[1]);
}

TEST_F(CtrlsTactiles, CharactersReachTheLastControlMadeThroughTheFrame)
{
    auto q2 = Cree(2); // Min 10, max 99
    q2->PositionInit();
    EXPECT_FALSE(q2->LeEdit->isHidden());
    Tape("50");
    EXPECT_EQ(q2->Valeur(), QStringLiteral("50"));
    // 500 would pass the maximum of 99, so the key is refused and the value stays 50.
    Tape("0");
    EXPECT_EQ(q2->Valeur(), QStringLiteral("50"));
    // The kind tcsSuppr decides here, not the character: the last digit goes. The 5 left is under
    // the minimum of 10 and still stands, as a number has to pass through such values while it is
    // typed.
    clavier.DoOnNewChar(nullptr, QLatin1Char(' '), tcsSuppr);
    EXPECT_EQ(q2->Valeur(), QStringLiteral("5"));
    // Keys typed into the box itself go through the same rules.
    q2->LeEdit->setFocus();
    // From "5", the letter is refused, 9 gives 59, Backspace gives 5 again and 7 gives 57.
    QTest::keyClicks(q2->LeEdit, QStringLiteral("a9"));
    QTest::keyClick(q2->LeEdit, Qt::Key_Backspace);
    QTest::keyClicks(q2->LeEdit, QStringLiteral("7"));
    EXPECT_EQ(q2->Valeur(), QStringLiteral("57"));

    auto q5 = Cree(5); // 20 characters; the frame now types here
    q5->PositionInit();
    // 26 letters for a limit of 20: typing stops having an effect after the t. Question 2 must
    // keep its 57, since making q5 moved the frame's target.
    Tape("abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(q5->Valeur(), QStringLiteral("abcdefghijklmnopqrst"));
    EXPECT_EQ(q2->Valeur(), QStringLiteral("57"));
    q5.reset(); // the frame forgets a freed control
    // There is no value left to compare; the call just has to return without reaching the control
    // freed above.
    Tape("1");
}

// The text keypad types what French names and addresses need by touch
// alone: lower case through its shift key, the accented letters, the
// apostrophe and the space.
TEST_F(CtrlsTactiles, TheTextKeypadTypesFrenchNamesByTouchAlone)
{
    // Each sample fits in 20 characters, so a mismatch comes from the keys and not from the length
    // limit. Together they need both cases, accents, ligature and punctuation.
    for (const QString& mot :
         {QStringLiteral("Besançon"), QStringLiteral("Pont-l'Évêque"), QStringLiteral("Jean Dupont"),
          QStringLiteral("Œuvre à L'Haÿ"), QStringLiteral("ÇA ÉTÉ où_çà@x.fr")}) {
        SCOPED_TRACE(mot.toStdString());
        auto q5 = Cree(5); // 20 characters
        q5->PositionInit();
        TCoche* maj = nullptr;
        TCoche* espace = nullptr;
        for (TCoche* t : q5->LiCoche) {
            // numRep holds a character code on ordinary keys and a tcs value on special ones, so
            // shift and space are found by kind.
            if (t->numRep == tcsMajuscule)
                maj = t;
            else if (t->numRep == tcsEspace)
                espace = t;
        }
        ASSERT_NE(maj, nullptr);
        ASSERT_NE(espace, nullptr);
        for (QChar c : mot) {
            TCoche* cle = c == QLatin1Char(' ') ? espace : nullptr;
            // The first pass looks for the character among the keys as they stand. If it is
            // missing, shift is touched, which changes the codes the keys carry, and the second
            // pass looks again. A character found in neither state leaves cle null and fails the
            // check below. A space skips the loop, its key being known already.
            for (int essai = 0; cle == nullptr && essai < 2; ++essai) {
                for (TCoche* t : q5->LiCoche)
                    if (t->numRep == c.unicode())
                        cle = t;
                if (cle == nullptr)
                    QTest::mouseClick(maj, Qt::LeftButton);
            }
            ASSERT_NE(cle, nullptr) << QString(c).toStdString();
            QTest::mouseClick(cle, Qt::LeftButton);
        }
        EXPECT_EQ(q5->Valeur(), mot);
    }
}

TEST_F(CtrlsTactiles, KeypadKeysOfDatesReportToTheFormOthersTypeAtOnce)
{
    // Goes through the box's own click, unlike OnClickCoche, so it shows where each kind of keypad
    // sends its keys.
    auto touche = [](TCoche* c) { c->OnClick(c); };
    auto q3 = Cree(3); // keys "123456789/0" then delete
    q3->PositionInit();
    touche(q3->LiCoche[0]);
    EXPECT_EQ(clics, 1);
    EXPECT_EQ(dernier, q3->LiCoche[0]);
    // The date key was only reported: nothing is typed until the control receives the key back.
    EXPECT_EQ(q3->Valeur(), QString());
    // The form hands the key back to the control, which types it.
    q3->OnClickCoche(q3->LiCoche[0]);
    // Index 9 in "123456789/0" is the slash, so after the 1 the value is "1/".
    q3->OnClickCoche(q3->LiCoche[9]);
    EXPECT_EQ(q3->Valeur(), QStringLiteral("1/"));

    auto q2 = Cree(2); // keys "123456789-0," then delete
    q2->PositionInit();
    touche(q2->LiCoche[4]);
    touche(q2->LiCoche[0]);
    EXPECT_EQ(q2->Valeur(), QStringLiteral("51"));
    touche(q2->LiCoche.back());
    EXPECT_EQ(q2->Valeur(), QStringLiteral("5"));
    // Still the single touch from the date keypad: the number keys typed at once without calling
    // the handler.
    EXPECT_EQ(clics, 1);
}

TEST_F(CtrlsTactiles, ATableAlignsItsRowsUnderTheHeader)
{
    auto table = TTableauCtrlsQ::Cree(contexte, 10);
    // The header is the label form of question 4, and the rows alternate questions 1 and 4. All
    // have three answers, so every column has a counterpart in each row.
    auto entete = Cree(4, 1);
    auto r1 = Cree(1, 2);
    auto r2 = Cree(4, 2);
    auto r3 = Cree(1, 2);
    auto r4 = Cree(4, 2);
    // The table is given plain pointers; the unique_ptrs of this test remain the owners.
    table->CQLreponses = entete.get();
    int y = 30;
    for (TCtrlsQuestion* c : {entete.get(), r1.get(), r2.get(), r3.get(), r4.get()}) {
        // Each control starts where the previous one ends. Height is read after PositionInit
        // because the layout sets it, and the header is kept out of LiQuestion since it is not a
        // row.
        c->Origine.setY(y);
        c->PositionInit();
        y += c->Height;
        if (c != entete.get())
            table->LiQuestion << c;
    }
    // 740 is the zone's 800 less its two margins of 30.
    table->OptimisePlacement(740, -1);
    EXPECT_TRUE(entete->Titre->isHidden()); // no table start: no title
    ASSERT_EQ(entete->LiRep.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* label = static_cast<QLabel*>(entete->LiRep[i]);
        EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
        const int centre = label->x() + label->width() / 2;
        // Centres are computed with integer halves, so an odd width can shift one by a pixel;
        // hence the tolerance of 1.
        for (TCtrlsQuestion* r : {r1.get(), r2.get(), r3.get(), r4.get()})
            EXPECT_NEAR(r->LiCoche[i]->x() + r->LiCoche[i]->width() / 2, centre, 1);
    }
    // The 10 given when the table was made is the least gap between rows.
    EXPECT_GE(r2->Top, r1->Bottom + 10);
    EXPECT_GE(r3->Top, r2->Bottom + 10);
    EXPECT_GE(r4->Top, r3->Bottom + 10);
    EXPECT_EQ(r1->Titre->font(), pcg.TaPoliceRep.ToQFont());
}

TEST_F(CtrlsTactiles, ClosedLayoutComesFromThePaperFormSetWithoutMakingOne)
{
    RegisterPaperLayoutClasses();
    RegisterPaperDrawingsClasses();
    TObjetDV* e = doc.GetObjetDV(doc.IndexOfQuest(7));
    // Without a set the defaults hold, and reading made none.
    const int avant = e->Propriete().Count();
    auto sansJeu = Cree(7);
    EXPECT_EQ(sansJeu->DispositionReponses, 1);
    EXPECT_TRUE(sansJeu->SensColGaucheDroite);
    EXPECT_EQ(e->Propriete().Count(), avant);

    // Unlike making a control, this request does bring the set into being on the element, where
    // later controls find it.
    auto* jeu =
        dynamic_cast<TPropAppliOMRQuali*>(e->Propriete().GetPropAppli(QStringLiteral("TPropAppliOMRQuali")));
    ASSERT_NE(jeu, nullptr);
    jeu->SetDispositionReponses(2);
    jeu->SetSensColGaucheDroite(false);
    // A new control is needed because the layout is taken when it is made. The values 2 and false
    // both differ from the defaults 1 and true, so they can only come from the set.
    auto avecJeu = Cree(7);
    EXPECT_EQ(avecJeu->DispositionReponses, 2);
    EXPECT_FALSE(avecJeu->SensColGaucheDroite);
}
