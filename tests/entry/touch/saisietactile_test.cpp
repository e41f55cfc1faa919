// The touch entry form on a converted study: respondents entered page by
// page, checked, routed, stored, and the page loop's rules.
#include "etudetactile.h"
#include "etudetactilealeatoire.h"
#include "scenariotactile.h"

#include "entry/touch/modeletactiledefaut.h"
#include "entry/touch/tclaviervirtuel.h"
#include "entry/touch/tctrlsquestionedit.h"
#include "entry/touch/tctrlsquestionlabel.h"
#include "entry/touch/tctrlsquestionquali.h"
#include "entry/touch/tctrlsquestiontransition.h"
#include "platform/applicationcontrol.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/scripteddialogs.h"
#include "platform/standardfolders.h"
#include "questionnaire/tstxbitmap.h"
#include "questionnaire/tstxtransition.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarguid.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarprog.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/elements/tdvfintableau.h"
#include "survey/elements/tdvfintheme.h"
#include "survey/elements/tdvsautdepage.h"
#include "survey/elements/tdvtheme.h"
#include "survey/questions/tdvdate.h"
#include "survey/questions/tdvquali.h"

#include <functional>
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTemporaryDir>

using scenariotactile::Scenario;

namespace {

// Runs the touch entry form on studies written into a temporary folder, and checks both what the
// pages show and what reaches the data file. A test prepares a study and a layout model, queues
// steps on a Scenario, then calls Execute; the steps run while the form has control, and the code
// after the call checks what they noted. The form works on the same param, saisie and document as
// the test, so a step can look at a question in the middle of an entry. Scripted message boxes
// take their answers from a queue, so an answer has to be queued before the touch or key that
// opens the box. Stored respondents are read back through separate objects that reopen the files
// by nom and code_, which a test building its own study must therefore set itself.
class SaisieTactile : public ::testing::Test
{
protected:
    // controle is built from application, so application has to stay declared before it: members
    // are built in the order of their declarations, whatever this list says.
    SaisieTactile() : controle(application) {}
    void SetUp() override
    {
        etudetactile::EnregistreClasses();
        // The module path names a program file that is not created; its folder, prog, is made just
        // below, and tests that need a model beside the program write it there.
        StandardFolders::SetModulePath(tmp.filePath(QStringLiteral("prog/Saisie")));
        QDir().mkpath(tmp.filePath(QStringLiteral("prog")));
        courant = QDir::currentPath();
        QDir::setCurrent(tmp.path()); // where the load log goes
    }
    // Undoes the settings that outlive a test. The test framework calls this even when the body
    // stopped on a fatal failure. The working directory is left here, before the member tmp is
    // destroyed, because some systems refuse to remove a folder that is a process's current
    // directory.
    void TearDown() override
    {
        QDir::setCurrent(courant);
        StandardFolders::Reset();
    }
    void Ouvre(const QByteArray& tactile = {}, const QByteArray& autres = {},
               const QString& code = etudetactile::CodeDonnees, bool transition = false)
    {
        // Kept for Stockes, which must reopen the same data file: a test may ask for another code
        // than CodeDonnees, as the simulation test does with SIM.
        code_ = code;
        nom = etudetactile::Ecrit(tmp.filePath(QStringLiteral("etude")), 1, false, code, transition);
        // The two byte arrays are model text: tactile holds bare lines such as AvancerAuto=1,
        // while autres holds whole sections with their bracketed headings.
        modele = scenariotactile::EcritModele(tmp.filePath(QStringLiteral("modeles")), tactile, autres);
        // A failure here leaves Ouvre alone, not the test that called it, so the lines below are
        // skipped and the test body still goes on.
        ASSERT_TRUE(doc.LoadVultar(nom + QStringLiteral(".p")));
        param.SetNom(nom);
        param.SetEstOuvert(true);
        saisie.SetParam(&param);
        saisie.SetExtension(code);
        saisie.SetReadOnly(false);
    }
    // The respondents stored, read back by a reader of their own.
    qint32 Stockes()
    {
        // New objects on each call read what is on disk, so a step can ask for the count while the
        // form still works with its own. p is declared before s, which is given its address, and
        // so outlives it.
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(code_);
        s.SetOuvert(true);
        return s.NbIndividus();
    }
    // Reads the file whose code is CodeDonnees, not code_, so it suits the tests that store under
    // that code. The list starts at 0 while questions start at 1: r[5] is question 6. Answers are
    // trimmed, so padding does not count, and a question that is not concerned is not told apart
    // from an unanswered one; Etats does that.
    QStringList Reponses(qint32 individu)
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(etudetactile::CodeDonnees);
        s.SetOuvert(true);
        s.SetIndividu(individu);
        QStringList l;
        for (int q = 1; q <= p.NbVraiChamps(); ++q)
            l << p.GetQuestion(q)->GetAsString().trimmed();
        return l;
    }
    // Goes through form, so a test has to point form at its own TFrm_SaisieTactile before the
    // steps run. i is the rank of the control on the page shown, not a question number.
    QString Titre(int i = 0) { return form->LiQuest.at(i)->Titre->text(); }
    // Looks the position up at each call, because positions move when a test inserts elements in
    // the document.
    TObjetDV* Element(qint32 q) { return doc.GetObjetDV(doc.IndexOfQuest(q)); }
    // Runs the form with the steps of `sc`.
    void Lance(TFrm_SaisieTactile& f) { f.Execute(&saisie, &doc, modele); }

    // Declared first and so destroyed last, after the members that work on files inside this
    // folder.
    QTemporaryDir tmp;
    RecordingApplicationControl application;
    ScopedApplicationControl controle;
    ScriptedMessageBoxes boites;
    QString nom, modele, code_, courant;
    TLDVNode doc;
    TvultarParam param;
    TvultarSaisie saisie;
    // Points at a form that is local to a test, so it means something only while that form lives.
    // Tests that create one form per pass set it back to null at the end of each pass.
    TFrm_SaisieTactile* form = nullptr;
};

} // namespace

// Takes one respondent through the whole study, with a refused number and a step back on the way,
// then starts a second one and leaves it unfinished. The count of stored respondents must stay at
// 1: leaving in the middle of an entry stores nothing.
TEST_F(SaisieTactile, ARespondentPageByPageThenTheNextOne)
{
    Ouvre();
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    QStringList titres;
    // The 5 typed for Q2 is under its minimum of 10, so the first Bnext opens the refusal box, for
    // which IDOK was queued one step earlier. The page stays with its text, and the 0 typed next
    // makes 50, which passes.
    sc.Puis(sc.TouchAccueil())
        .Puis([&] { titres << Titre(); })
        .Puis(sc.Case(0, 1))
        .Puis(sc.Bouton("Bnext"))
        .Puis([&] { boites.Answer(IDOK); })
        .Puis(sc.Tape(QStringLiteral("5")))
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Tape(QStringLiteral("0")))
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Tape(QStringLiteral("12/03/2024")))
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Bouton("BPrior"))
        .Puis([&] { EXPECT_EQ(f.LiQuest.at(0)->Valeur(), QStringLiteral("12/03/2024")); })
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Case(0, 0))
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Tape(QStringLiteral("Super")))
        .Puis(sc.Bouton("BValider"))
        .Puis([&] { EXPECT_EQ(Stockes(), 1); })
        .Puis(sc.TouchAccueil())
        .Puis([&] {
            // The title is noted again here so that it can be compared with the first one: the
            // second respondent must start on the same page.
            titres << Titre();
            EXPECT_FALSE(f.LiQuest.at(0)->LiCoche.at(1)->Checked()); // answers cleared
        })
        .Puis(sc.Case(0, 2))
        .Puis(sc.Bouton("Bnext"))
        .Puis([&] {
            titres << Titre();
            boites.Answer(IDYES);
            QTest::keyClick(&f, Qt::Key_Escape);
        });
    f.Execute(&saisie, &doc, modele);
    EXPECT_EQ(sc.Restantes(), 0);
    ASSERT_EQ(titres.size(), 3);
    EXPECT_EQ(titres[0], QStringLiteral("1. Comment êtes-vous venu ?"));
    EXPECT_EQ(titres[1], titres[0]);
    EXPECT_EQ(titres[2], QStringLiteral("2. Êtes-vous satisfait ?"));
    const QStringList textes = boites.Texts();
    ASSERT_GE(textes.size(), 2);
    // The text of Information2 is asked from the question itself, so the test fixes the wording of
    // the refusal and its place before that text, not the text.
    EXPECT_EQ(textes[0],
              QStringLiteral("Inférieur au nombre minimum (10) pour la question : Quel âge avez-vous ?\r\n") +
                  param.GetQuestion(2)->Information2());
    // The box that asks to leave has to be the last one: nothing more may be said once the
    // operator has confirmed.
    EXPECT_EQ(textes.back(), QStringLiteral("Voulez-vous quitter la saisie ?"));
    EXPECT_EQ(Stockes(), 1);
    const QStringList r = Reponses(1);
    ASSERT_EQ(r.size(), 6);
    EXPECT_EQ(r[0], QStringLiteral("En voiture"));
    EXPECT_EQ(r[1], QStringLiteral("50"));
    // The date is typed as figures and read back in long form with its weekday: 12 March 2024 is a
    // Tuesday.
    EXPECT_EQ(r[2], QStringLiteral("mardi 12 mars 2024"));
    EXPECT_EQ(r[3], QStringLiteral("Oui"));
    EXPECT_EQ(r[4], QStringLiteral("Super"));
    // Q6 doubles Q2, so 50 gives 100, written with a comma and two decimals.
    EXPECT_EQ(r[5], QStringLiteral("100,00")); // computed on the way to the store
}

// A computed question whose formula data entry refuses is stored without a
// value, and the operator is told why once although the screen computes it
// on the way and again at the store.
TEST_F(SaisieTactile, ARefusedFormulaIsToldOnceAndStoresNoValue)
{
    Ouvre();
    // The formula is changed in the param given to the form and is not saved to the questionnaire
    // file. V40 names a question past the six of this study, which makes the formula refused. The
    // cast to a reference throws if question 6 stops being a computed one, so the test cannot go
    // on with the wrong kind.
    dynamic_cast<TvultarCalcul&>(*param.GetQuestion(6)).SetFormule(QStringLiteral("V2*2+V40"));
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    sc.Puis(sc.TouchAccueil())
        .Puis(sc.Case(0, 1))
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Tape(QStringLiteral("50")))
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Tape(QStringLiteral("12/03/2024")))
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Case(0, 0))
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Tape(QStringLiteral("Super")))
        .Puis(sc.Bouton("BValider"))
        .Puis([&] { EXPECT_EQ(Stockes(), 1); })
        .Puis(sc.TouchAccueil())
        .Puis([&] {
            boites.Answer(IDYES);
            QTest::keyClick(&f, Qt::Key_Escape);
        });
    f.Execute(&saisie, &doc, modele);
    EXPECT_EQ(sc.Restantes(), 0);
    // The whole list is compared, so a refusal told a second time, on the way or at the store,
    // would make it longer and fail here.
    EXPECT_EQ(boites.Texts(),
              (QStringList{QStringLiteral("La formule \"V2*2+V40\" de la question 6 n'est pas "
                                          "calculée : la question 40 n'existe pas"),
                           QStringLiteral("Voulez-vous quitter la saisie ?")}));
    const QStringList r = Reponses(1);
    ASSERT_EQ(r.size(), 6);
    // Q2 is an operand of the refused formula, yet its own answer is stored as usual; the refusal
    // leaves Q6 alone without a value.
    EXPECT_EQ(r[1], QStringLiteral("50"));
    EXPECT_EQ(r[5], QString());
}

// Calls the time-out by hand at two places. On the second page the respondent is dropped and the
// count stays at 0; on the last page the respondent is stored and the count becomes 1. Called
// directly, inactifTimer acts at once, so nothing here waits for the thirty seconds or moves a
// clock.
TEST_F(SaisieTactile, TimeOutsStoreOnTheLastPageAndDropElsewhere)
{
    Ouvre({}, "[TACTILE_RETOUR_DEBUT]\r\nTempsAvantRetourDebut=30\r\nTempsAvantRetourDebutDernier=30\r\n");
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    sc.Puis(sc.TouchAccueil())
        .Puis(sc.Case(0, 0))
        .Puis(sc.Bouton("Bnext"))
        .Puis([&] {
            EXPECT_TRUE(f.inactif->isActive());
            // The model gives the delay in seconds and the timer takes milliseconds: 30 becomes
            // 30000.
            EXPECT_EQ(f.inactif->interval(), 30000);
            f.inactifTimer(); // another page: the respondent is dropped
        })
        .Puis([&] {
            EXPECT_EQ(Stockes(), 0);
            QTest::mouseClick(f.accueil->PBox, Qt::LeftButton);
        })
        .Puis([&] {
            EXPECT_FALSE(f.LiQuest.at(0)->LiCoche.at(0)->Checked());
            f.ActGoToExecute();
        })
        .Puis([&] {
            // Direct access to the last question's page.
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // The step before is still inside ActGoToExecute, whose dialog is modal. This step
            // runs from the dialog's own event loop and has to close it, or the entry could not go
            // on. The list is looked up first to be sure that this is the right dialog.
            ASSERT_NE(d, nullptr);
            auto* liste = d->findChild<QListWidget*>(QStringLiteral("LBQuest"));
            ASSERT_NE(liste, nullptr);
            d->reject(); // cancelled: nothing changes
        })
        .Puis([&] { EXPECT_EQ(f.LiQuest.at(0)->question, 1); })
        .Puis([&] {
            // A jump to the last page made by hand. idxSautDePage is a rank in LiSautPage, while
            // AffichePageTactile takes the document position held at that rank, so the two have to
            // be set together. Showing the page without moving the rank would leave the form with
            // two ideas of where it is.
            f.idxSautDePage = f.LiSautPage.Count() - 1;
            f.AffichePageTactile(f.LiSautPage.GetEntier(f.LiSautPage.Count() - 1));
            EXPECT_EQ(f.LiQuest.at(0)->question, 5);
            EXPECT_TRUE(f.BValider->isVisible());
            f.inactifTimer(); // the last page: stored
        })
        .Puis([&] {
            EXPECT_EQ(Stockes(), 1);
            boites.Answer(IDYES);
            QTest::keyClick(&f, Qt::Key_Escape);
        });
    Lance(f);
    EXPECT_EQ(sc.Restantes(), 0);
}

// With AvancerAuto=1 a touch on a box leads on without Bnext, though not within the click: right
// after it the page is still that of question 1, and question 2 is found at the next step, once
// the event loop has run.
TEST_F(SaisieTactile, AutomaticAdvanceWaitsForTheEventLoop)
{
    Ouvre("AvancerAuto=1\r\n");
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    sc.Puis(sc.TouchAccueil())
        .Puis([&] {
            QTest::mouseClick(f.LiQuest.at(0)->LiCoche.at(0), Qt::LeftButton);
            EXPECT_EQ(f.LiQuest.at(0)->question, 1); // not yet
        })
        .Puis([&] {
            EXPECT_EQ(f.LiQuest.at(0)->question, 2);
            // Both answers are queued at once and used in this order: the first Escape receives No
            // and the form stays, the second receives Yes.
            boites.Answer(IDNO).Answer(IDYES);
            QTest::keyClick(&f, Qt::Key_Escape); // No: the entry goes on
            EXPECT_TRUE(f.isVisible());
            QTest::keyClick(&f, Qt::Key_Escape);
        });
    Lance(f);
    EXPECT_EQ(sc.Restantes(), 0);
}

// A touch screen has no Delete key: touching the checked box of a
// one-answer question clears it, and the question is stored not answered.
// On the layout model shipped beside the program, one question a page.
TEST_F(SaisieTactile, ATouchOnTheCheckedBoxClearsAOneAnswerQuestionOnTheShippedModel)
{
    Ouvre();
    // The shipped model is written in the program's folder, and the line below replaces the path
    // that Ouvre had put in modele.
    ModeleTactileDefaut::Ecrit(tmp.filePath(QStringLiteral("prog")));
    modele = tmp.filePath(QStringLiteral("prog/") + ModeleTactileDefaut::SFichier);
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    // Ranks, from 0, of the checked boxes of the first control on the page. The control is fetched
    // at each call because the page's controls change as the entry goes on. After the first
    // sc.Case(0, 1) the list is {1}, and after the second it is empty.
    const auto cochees = [&] {
        QList<int> l;
        for (int i = 0; i < f.LiQuest.at(0)->LiCoche.size(); ++i)
            if (f.LiQuest.at(0)->LiCoche.at(i)->Checked())
                l << i;
        return l;
    };
    // The two touches fall on the same box of Q1. Bnext then has to accept the page with no box
    // checked, and the rest of the study is answered as usual, so that the record stored is
    // complete apart from Q1.
    sc.Puis(sc.TouchAccueil())
        .Puis(sc.Case(0, 1))
        .Puis([&] { EXPECT_EQ(cochees(), QList<int>{1}); })
        .Puis(sc.Case(0, 1))
        .Puis([&] {
            EXPECT_EQ(f.LiQuest.at(0)->question, 1);
            EXPECT_TRUE(cochees().isEmpty());
        })
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Tape(QStringLiteral("50")))
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Tape(QStringLiteral("12/03/2024")))
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Case(0, 0))
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Tape(QStringLiteral("fin")))
        .Puis(sc.Bouton("BValider"))
        .Puis(sc.TouchAccueil())
        .Puis([&] {
            boites.Answer(IDYES);
            QTest::keyClick(&f, Qt::Key_Escape);
        });
    Lance(f);
    EXPECT_EQ(sc.Restantes(), 0);
    ASSERT_EQ(Stockes(), 1);
    const QStringList r = Reponses(1);
    ASSERT_EQ(r.size(), 6);
    EXPECT_EQ(r[0], QString());
    EXPECT_EQ(r[1], QStringLiteral("50"));
    EXPECT_EQ(r[3], QStringLiteral("Oui"));
    EXPECT_EQ(r[4], QStringLiteral("fin"));
    // Read back by a reader of its own: no answer code in the record.
    TvultarParam p;
    TvultarSaisie s;
    p.SetNom(nom);
    p.SetEstOuvert(true);
    s.SetParam(&p);
    s.SetExtension(etudetactile::CodeDonnees);
    s.SetOuvert(true);
    s.SetIndividu(1);
    // The empty text checked above is what an operator would read; LeNbRep is checked as well,
    // since it counts the answers that the record really holds.
    auto* q1 = dynamic_cast<TvultarQuali*>(p.GetQuestion(1));
    ASSERT_NE(q1, nullptr);
    EXPECT_EQ(q1->LeNbRep, 0);
}

// The same on the other pages and models: a page of several questions, a
// table's row, and a model that advances by itself (the answer touched
// again on the page reached back stays cleared, and the page stays).
namespace {
// Each value picks three things in the test below: the model's text, whether a table is added to
// the document, and the question touched, which is Q1 for AvanceAutomatique and Q4 for the two
// others.
enum class PageTouchee { PlusieursQuestions, LigneDeTableau, AvanceAutomatique };
// Adds a parameter to the common fixture. The test framework makes one test for each value listed
// in the instantiation below.
class TouchesTactiles : public SaisieTactile, public ::testing::WithParamInterface<PageTouchee>
{
};
} // namespace

TEST_P(TouchesTactiles, ATouchOnTheCheckedBoxClearsAOneAnswerQuestion)
{
    const PageTouchee cas = GetParam();
    // Turning UseSDPageAuto off leaves the pages to the document's own page breaks. The study has
    // none here, so all its questions share one page.
    Ouvre(cas == PageTouchee::PlusieursQuestions  ? QByteArray("UseSDPageAuto=0\r\n")
          : cas == PageTouchee::AvanceAutomatique ? QByteArray("AvancerAuto=1\r\n")
                                                  : QByteArray());
    if (cas == PageTouchee::LigneDeTableau) {
        // The position of question 5 is asked after the first insertion, which has moved the
        // elements behind it by one. The two markers then enclose question 4 and its answers.
        ASSERT_TRUE(doc.Insert(doc.IndexOfQuest(4), CreateObjetDV<TDVDebTableau>(&doc), 0));
        ASSERT_TRUE(doc.Insert(doc.IndexOfQuest(5), CreateObjetDV<TDVFinTableau>(&doc), 0));
    }
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    // The control of question `q` on the page shown.
    const auto controle = [&](qint32 q) -> TCtrlsQuestion* {
        // A table's page also holds a TCtrlsQuestionLabel for the labels. It is left out here
        // because the tests need the control that has the boxes.
        for (auto& c : f.LiQuest)
            if (c->question == q && !dynamic_cast<TCtrlsQuestionLabel*>(c.get()))
                return c.get();
        return nullptr;
    };
    const qint32 q = cas == PageTouchee::AvanceAutomatique ? 1 : 4;
    // Returns a step and does not click yet. boite is copied because the step runs long after this
    // call has ended and its parameter is gone; q, controle and f belong to the test body, which
    // lasts until Lance returns, so they can be taken by reference.
    const auto touche = [&](int boite) {
        return [&, boite] {
            TCtrlsQuestion* c = controle(q);
            ASSERT_NE(c, nullptr);
            QTest::mouseClick(c->LiCoche.at(boite), Qt::LeftButton);
        };
    };
    // A missing control counts as not checked. That suits the check that expects a mark; the one
    // that expects none first makes sure that the control is there.
    const auto cochee = [&](int boite) {
        TCtrlsQuestion* c = controle(q);
        return c != nullptr && c->LiCoche.at(boite)->Checked();
    };
    sc.Puis(sc.TouchAccueil());
    if (cas == PageTouchee::LigneDeTableau)
        sc.Puis([&] {
            // The table's page is recorded at its start marker, which sits just before question 4,
            // hence the minus one.
            const qint32 debut = doc.IndexOfQuest(4) - 1;
            f.idxSautDePage = f.LiSautPage.IndexOf(debut);
            f.AffichePageTactile(debut);
            ASSERT_NE(controle(4), nullptr);
            EXPECT_TRUE(controle(4)->isTableau);
        });
    sc.Puis(touche(2));
    // In automatic mode the first touch has already led to the next page, so the test goes back
    // with BPrior before it looks at the mark and touches the box again.
    if (cas == PageTouchee::AvanceAutomatique)
        sc.Puis([&] { EXPECT_EQ(controle(1), nullptr); }) // on to the next page
            .Puis(sc.Bouton("BPrior"));
    sc.Puis([&] { EXPECT_TRUE(cochee(2)); });
    sc.Puis(touche(2)).Puis([&] {
        ASSERT_NE(controle(q), nullptr) << "the page stays";
        EXPECT_FALSE(cochee(2));
        // The other questions of a page may refuse their empty value:
        // the check goes on to this one all the same.
        f.ValidePageTactile();
        // Read from the param the form works on, with nothing stored yet: the page check has just
        // carried the boxes over to the question, and the cleared box has to arrive there as no
        // answer.
        auto* question = dynamic_cast<TvultarQuali*>(param.GetQuestion(q));
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->LeNbRep, 0);
        EXPECT_EQ(question->GetAsString(), QString());
        boites.Answer(IDYES);
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    Lance(f);
    EXPECT_EQ(sc.Restantes(), 0);
}

// The last argument turns each value into the end of a test's name. Without it the three cases
// would be told apart by their rank alone in the results.
INSTANTIATE_TEST_SUITE_P(Pages, TouchesTactiles,
                         ::testing::Values(PageTouchee::PlusieursQuestions, PageTouchee::LigneDeTableau,
                                           PageTouchee::AvanceAutomatique),
                         [](const ::testing::TestParamInfo<PageTouchee>& i) {
                             return std::string(
                                 i.param == PageTouchee::PlusieursQuestions ? "PlusieursQuestions"
                                 : i.param == PageTouchee::LigneDeTableau   ? "LigneDeTableau"
                                                                            : "AvanceAutomatique");
                         });

// Q4 is shown or hidden by the answer given to Q1 on the same page, while Q3 is filled from the
// clock and gets no control. Both must work without leaving the page.
TEST_F(SaisieTactile, ConditionalDisplayAndClockAnswersOnOnePage)
{
    Ouvre("UseSDPageAuto=0\r\n");
    // One page for everything; the computed question, which routes out of
    // the questionnaire and would store the page as soon as it is shown, is
    // left out.
    doc.Delete(doc.IndexOfQuest(6));
    // The condition holds when the third answer of Q1 is checked. Boxes count from 0, so
    // sc.Case(0, 2) brings Q4 up and sc.Case(0, 1) takes it away again.
    Element(4)->SetFormuleAffConditionnel(QStringLiteral("q1M3"));
    static_cast<TDVDate*>(Element(3))->SetDateSystem(true);
    // The clock is fixed so that the date given to Q3 is known. horloge is declared before portee,
    // which is built from it, so it is still there when portee is destroyed.
    FixedClock horloge(QDateTime(QDate(2025, 6, 1), QTime(10, 0)));
    ScopedClock portee(horloge);
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    // Q4 is third on the page, at rank 2, because Q3 has no control. The control is looked up at
    // each use.
    auto q4 = [&] { return f.LiQuest.at(2).get(); };
    sc.Puis(sc.TouchAccueil())
        .Puis([&] {
            // One page: the clock's date does not skip it, the others show.
            ASSERT_EQ(f.LiQuest.size(), 4u); // Q1, Q2, Q4, Q5
            EXPECT_EQ(q4()->question, 4);
            // The control of a hidden question stays in LiQuest; what tells that it is hidden is
            // that its title no longer has PMilieu as its parent.
            EXPECT_NE(q4()->Titre->parentWidget(), f.PMilieu);
        })
        .Puis(sc.Case(0, 2))
        .Puis([&] {
            EXPECT_EQ(q4()->Titre->parentWidget(), f.PMilieu);
            QTest::mouseClick(q4()->LiCoche.at(0), Qt::LeftButton);
        })
        .Puis(sc.Case(0, 1))
        .Puis([&] {
            EXPECT_NE(q4()->Titre->parentWidget(), f.PMilieu);
            EXPECT_FALSE(q4()->LiCoche.at(0)->Checked()); // hidden boxes are cleared
            // Q3 has received the fixed date, written day first, although the respondent was never
            // asked for it.
            EXPECT_EQ(param.GetQuestion(3)->GetEditText(), QStringLiteral("01/06/2025"));
            boites.Answer(IDYES);
            QTest::keyClick(&f, Qt::Key_Escape);
        });
    Lance(f);
    EXPECT_EQ(sc.Restantes(), 0);
}

// Here each question has its own page, so a date taken from the clock would leave the page of Q3
// with nothing to do. Bnext on Q2 has to lead straight to Q4, and the date must be filled in all
// the same.
TEST_F(SaisieTactile, AClockDateAloneOnItsPageIsPassedOver)
{
    Ouvre();
    static_cast<TDVDate*>(Element(3))->SetDateSystem(true);
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    sc.Puis(sc.TouchAccueil())
        .Puis(sc.Case(0, 0))
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Tape(QStringLiteral("20")))
        .Puis(sc.Bouton("Bnext"))
        .Puis([&] {
            EXPECT_EQ(f.LiQuest.at(0)->question, 4);
            // No clock is fixed in this test, so it can ask that there is a date but not which
            // one.
            EXPECT_FALSE(param.GetQuestion(3)->GetEditText().isEmpty());
            boites.Answer(IDYES);
            QTest::keyClick(&f, Qt::Key_Escape);
        });
    Lance(f);
    EXPECT_EQ(sc.Restantes(), 0);
}

// Two respondents under the SIM code. The first picks a language and is dropped by going back to
// the start; the second is stored from the last page, and the answer No to the closing question
// ends the entry.
TEST_F(SaisieTactile, SimulationLanguageAndReturnToStart)
{
    // QuestLangue=1 makes Q1 choose the language, and Langues lists the codes in the order of its
    // answers. The second box therefore gives ENG, and Legende.jpg becomes Legende_ENG.jpg.
    Ouvre({},
          "[TACTILE_LANGUE]\r\nQuestLangue=1\r\nLangues=FRA,ENG\r\n[TACTILE_LEGENDE]\r\nImgBtnLegende="
          "Legende.jpg\r\n",
          QStringLiteral("SIM"));
    QImage i(10, 10, QImage::Format_RGB32);
    i.fill(Qt::blue);
    // Both pictures are written, and they are the same image, so what is checked below is the file
    // chosen: the plain one was there to be taken.
    i.save(tmp.filePath(QStringLiteral("modeles/Legende.jpg")));
    i.save(tmp.filePath(QStringLiteral("modeles/Legende_ENG.jpg")));
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    sc.Puis(sc.TouchAccueil())
        .Puis(sc.Case(0, 1))
        .Puis(sc.Bouton("Bnext"))
        .Puis([&] {
            EXPECT_TRUE(f.ImgBtnLegende.endsWith(QStringLiteral("Legende_ENG.jpg")))
                << f.ImgBtnLegende.toStdString();
            EXPECT_TRUE(f.Img_B_Legende->isVisible());
            boites.Answer(IDYES);
            // Going back to the start asks for confirmation, which is why IDYES is queued just
            // before this call. The dropped respondent must not reach the data file.
            f.Act_DebutExecute(); // confirmed: the respondent is dropped
        })
        .Puis([&] {
            EXPECT_EQ(Stockes(), 0);
            QTest::mouseClick(f.accueil->PBox, Qt::LeftButton);
        })
        .Puis([&] {
            EXPECT_TRUE(f.ImgBtnLegende.isEmpty()); // until the language is chosen again
            f.idxSautDePage = f.LiSautPage.Count() - 1;
            f.AffichePageTactile(f.LiSautPage.GetEntier(f.LiSautPage.Count() - 1));
            // In simulation a store is followed by a question about going on. No closes the form
            // from there, so this scenario ends without the Escape that the others need.
            boites.Answer(IDNO); // no more simulated respondents
            f.BValider->click();
        });
    Lance(f);
    EXPECT_EQ(sc.Restantes(), 0);
    EXPECT_EQ(Stockes(), 1);
    EXPECT_TRUE(
        boites.Texts().contains(QStringLiteral("Voulez-vous vraiment revenir au début du questionnaire?")));
    // The closing question has to be the last box of the run, with no question about leaving after
    // it.
    EXPECT_EQ(boites.Log().last().Text,
              QStringLiteral("Fin de la simulation de saisie d'un individu, voulez vous continuer ?"));
    EXPECT_EQ(boites.Log().last().Caption, QStringLiteral("Saisie pour Vultar 7"));
    EXPECT_FALSE(f.isVisible());
}

// Escape on the home screen is no touch: it asks to leave. "Non" keeps the
// home screen up with no respondent started; "Oui" ends the entry.
TEST_F(SaisieTactile, EscapeOnTheHomeScreenAsksToLeave)
{
    Ouvre();
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    // The scenario starts on the home screen without touching it, and the key goes to f.accueil,
    // not to the form. LiQuest still empty in the second step shows that the first Escape started
    // no respondent.
    sc.Puis([&] {
          ASSERT_TRUE(f.accueil->isVisible());
          boites.Answer(IDNO);
          QTest::keyClick(f.accueil, Qt::Key_Escape);
      }).Puis([&] {
        EXPECT_TRUE(f.accueil->isVisible());
        EXPECT_TRUE(f.LiQuest.empty());
        boites.Answer(IDYES);
        QTest::keyClick(f.accueil, Qt::Key_Escape);
    });
    f.Execute(&saisie, &doc, modele);
    EXPECT_EQ(sc.Restantes(), 0);
    // The same text twice: each of the two Escapes asked, and nothing else was said.
    EXPECT_EQ(boites.Texts(), (QStringList{QStringLiteral("Voulez-vous quitter la saisie ?"),
                                           QStringLiteral("Voulez-vous quitter la saisie ?")}));
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.accueil->isVisible());
    EXPECT_EQ(Stockes(), 0);
}

// Three entries that must not start: no model asked for, a model that is nowhere, and a model with
// a picture that cannot be read. No scenario is queued, since Execute has to return by itself
// after its message.
TEST_F(SaisieTactile, MissingModelOrPicturesStopTheEntry)
{
    Ouvre();
    // No model anywhere: the message names the model asked for (none, or
    // one by name) and every place looked in.
    const QString programme = QDir::toNativeSeparators(tmp.filePath(QStringLiteral("prog/*.pcg")));
    const QString introuvable =
        QStringLiteral("Le fichier de mise en page est introuvable. Impossible de continuer.");
    // In this loop nom is the model asked for and hides the fixture's member of the same name. It
    // is empty on the first pass, then names a file in a folder that was not created.
    for (const QString& nom : {QString(), tmp.filePath(QStringLiteral("ailleurs/Kiosque.pcg"))}) {
        SCOPED_TRACE(nom.toStdString());
        // The texts pile up over the passes, so the count is taken before each one to check that a
        // single box was added.
        const qsizetype avant = boites.Texts().size();
        TFrm_SaisieTactile sans;
        sans.Execute(&saisie, &doc, nom);
        EXPECT_FALSE(sans.isVisible());
        // With no model asked for, the program's folder is the one place listed. With a name, that
        // path comes first and the program's folder follows on a line of its own.
        const QString lieux = nom.isEmpty()
                                  ? programme
                                  : QDir::toNativeSeparators(nom) + QStringLiteral("\r\n    ") + programme;
        ASSERT_EQ(boites.Texts().size(), avant + 1);
        EXPECT_EQ(boites.Texts().last(),
                  introuvable + QStringLiteral("\r\nModèle demandé : ") +
                      (nom.isEmpty() ? QStringLiteral("aucun") : QDir::toNativeSeparators(nom)) +
                      QStringLiteral("\r\nCherché dans :\r\n    ") + lieux);
    }

    // A box picture that cannot be decoded counts as missing.
    QFile abime(tmp.filePath(QStringLiteral("modeles/Coche.png")));
    // The picture is there and can be opened; its content is what is wrong. Opening it for writing
    // empties the file first, so nothing of the picture that came with the model is left.
    ASSERT_TRUE(abime.open(QIODevice::WriteOnly));
    abime.write("pas une image");
    abime.close();
    TFrm_SaisieTactile f;
    f.Execute(&saisie, &doc, modele);
    EXPECT_EQ(
        boites.Texts().last(),
        QStringLiteral("Problème les images du modèle n'ont pas été trouvée. Impossible de continuer."));
    // The form asked for the program to end. application is a recording object put in place by the
    // fixture, so the request can be read here while the test process goes on.
    EXPECT_TRUE(application.Terminated());
    EXPECT_FALSE(f.isVisible());
    // The load log goes to the working directory, and a run that was refused must not leave one.
    // The test of the model's dressing reads the log that a completed run does leave.
    EXPECT_FALSE(QFile::exists(tmp.filePath(QStringLiteral("Chargement.log"))));
}

TEST_F(SaisieTactile, AMissingBoxPictureStopsTheEntry)
{
    Ouvre();
    // Ouvre has had the model written with its pictures, so taking this one away leaves a model
    // file that is found and a single picture that is not. The message expected is the same as for
    // a picture that cannot be decoded.
    ASSERT_TRUE(QFile::remove(tmp.filePath(QStringLiteral("modeles/Coche.png"))));
    TFrm_SaisieTactile f;
    f.Execute(&saisie, &doc, modele);
    EXPECT_EQ(
        boites.Texts().last(),
        QStringLiteral("Problème les images du modèle n'ont pas été trouvée. Impossible de continuer."));
    EXPECT_TRUE(application.Terminated());
    EXPECT_FALSE(f.isVisible());
}

// Bnext on a page with no control has no question to route from. The respondent is stored there
// and the home screen comes back; the form does not turn to the next page, where the questions
// are.
TEST_F(SaisieTactile, APageWithoutControlsStoresOnSuivant)
{
    Ouvre("UseSDPageAuto=0\r\n");
    // A page break first: page 0 holds nothing to answer.
    ASSERT_TRUE(doc.Insert(0, CreateObjetDV<TDVSautDePage>(&doc), 0));
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    sc.Puis(sc.TouchAccueil())
        .Puis([&] {
            EXPECT_TRUE(f.LiQuest.empty());
            f.Bnext->click();
        })
        .Puis([&] {
            EXPECT_EQ(Stockes(), 1);
            EXPECT_TRUE(f.accueil->isVisible());
            // Queued one step ahead: the touch on the home screen starts another respondent
            // without opening a box, and the Escape of the last step is what uses this answer.
            boites.Answer(IDYES);
            QTest::mouseClick(f.accueil->PBox, Qt::LeftButton);
        })
        .Puis([&] { QTest::keyClick(&f, Qt::Key_Escape); });
    Lance(f);
    EXPECT_EQ(sc.Restantes(), 0);
}

TEST_F(SaisieTactile, InAutomaticModeATableIsOnePage)
{
    Ouvre();
    // Taken before the insertion, so q4 becomes the position of the table's start marker, and
    // question 4 itself moves to q4 + 1. The checks on LiSautPage below rely on this.
    const int q4 = doc.IndexOfQuest(4);
    ASSERT_TRUE(doc.Insert(q4, CreateObjetDV<TDVDebTableau>(&doc), 0));
    // The end goes after the question's answers, which are elements too.
    ASSERT_TRUE(doc.Insert(doc.IndexOfQuest(5), CreateObjetDV<TDVFinTableau>(&doc), 0));
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    sc.Puis(sc.TouchAccueil()).Puis([&] {
        // The table's start is a page; the question inside it is not.
        EXPECT_TRUE(f.LiSautPage.IndexOf(q4) >= 0);
        // IndexOf gives -1 for a position that is not a page. If the question inside the table had
        // a page of its own, it would be asked twice.
        EXPECT_EQ(f.LiSautPage.IndexOf(q4 + 1), -1);
        f.idxSautDePage = f.LiSautPage.IndexOf(q4);
        f.AffichePageTactile(q4);
        // A table with one question gives two controls, the labels first and then the row with its
        // boxes.
        ASSERT_EQ(f.LiQuest.size(), 2u);
        EXPECT_NE(dynamic_cast<TCtrlsQuestionLabel*>(f.LiQuest[0].get()), nullptr);
        EXPECT_NE(dynamic_cast<TCtrlsQuestionQuali*>(f.LiQuest[1].get()), nullptr);
        EXPECT_TRUE(f.LiQuest[1]->isTableau);
        EXPECT_EQ(f.LiQuest[1]->question, 4);
        boites.Answer(IDYES);
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    Lance(f);
    EXPECT_EQ(sc.Restantes(), 0);
}

// Checks the sizes, colours and repeated pictures that the model's text asks for, then how the
// keyboard treats control characters, and at the end the load log.
TEST_F(SaisieTactile, TheFormIsDressedFromTheModel)
{
    // A screen of 800 x 600 is forced, smaller than the 1024 x 768 given to the form below, so
    // that its centring can be seen. The side widths are 0 and the bottom band is 50 high with a
    // repeated picture.
    Ouvre("ForcerTailleEcran=1\r\nLargeurEcran=800\r\nHauteurEcran=600\r\nACCUEILColor=255\r\n"
          "Im_H=haut.png\r\nSt_H=3\r\nIm_B=tuile.png\r\nSt_B=1\r\nHautB=50\r\nLargG=0\r\nLargD=0\r\n"
          "InterQ=12\r\nApresTitreQuanti=99\r\n");
    QImage haut(400, 50, QImage::Format_RGB32);
    haut.fill(Qt::yellow);
    haut.save(tmp.filePath(QStringLiteral("modeles/haut.png")));
    // A red tile with a blue last row and column: cut tiles show no blue edge.
    QImage tuile(30, 20, QImage::Format_RGB32);
    // The tile is 30 wide and 20 high. Its blue edges mark where each copy ends, which lets the
    // test find the copies in a picture of the band.
    tuile.fill(Qt::red);
    for (int y = 0; y < 20; ++y)
        tuile.setPixel(29, y, qRgb(0, 0, 255));
    for (int x = 0; x < 30; ++x)
        tuile.setPixel(x, 19, qRgb(0, 0, 255));
    tuile.save(tmp.filePath(QStringLiteral("modeles/tuile.png")));
    TFrm_SaisieTactile f;
    form = &f;
    f.resize(1024, 768);
    Scenario sc(form);
    sc.Puis(sc.TouchAccueil())
        .Puis([&] {
            EXPECT_EQ(f.PGlobal->size(), QSize(800, 600));
            // Worked out from the size the form has now, which showing it may have changed. At
            // 1024 x 768 the place would be (112, 84).
            EXPECT_EQ(f.PGlobal->pos(), QPoint((f.width() - 800) / 2, (f.height() - 600) / 2));
            // The model writes colours as whole numbers, and 255 has to come out as pure red.
            EXPECT_EQ(f.palette().color(QPalette::Window), QColor(Qt::red));
            EXPECT_EQ(f.PHaut->height(), 100); // 400 x 50 over 800
            EXPECT_EQ(f.PBas->height(), 50);
            EXPECT_TRUE(f.PGauche->isHidden());
            // The model gives 99 for this one spacing and 12 for InterQ; the common value wins.
            EXPECT_EQ(f.LePCG.TaApresTitreQuanti, 12); // every kind takes InterQ
            const QImage bande = f.PBB->grab().toImage();
            QList<int> colonnes, lignes;
            // The first 100 pixels are enough: tiles of 30 end at 29, 59 and 89, and the fourth
            // would end at 119.
            for (int x = 0; x < 100; ++x)
                if (bande.pixel(x, 0) == qRgb(0, 0, 255))
                    colonnes << x;
            for (int y = 0; y < bande.height(); ++y)
                if (bande.pixel(0, y) == qRgb(0, 0, 255))
                    lignes << y;
            EXPECT_EQ(colonnes, (QList<int>{29, 59, 89}));
            EXPECT_EQ(lignes, (QList<int>{19, 39})); // the third row is cut to 10
        })
        .Puis(sc.Case(0, 0))
        .Puis(sc.Bouton("Bnext"))
        .Puis([&] {
            // Backspace deletes; other control characters never enter.
            QTest::keyClicks(&f, QStringLiteral("45"));
            QTest::keyClick(&f, Qt::Key_Backspace);
            QTest::keyClick(&f, Qt::Key_Tab);
            QTest::sendKeyEvent(QTest::Click, &f, Qt::Key_unknown, QStringLiteral("\x01"), Qt::NoModifier);
            // 45 less its last figure is 4. The Tab and the 0x01 character sent after the
            // Backspace would show up here as extra characters.
            EXPECT_EQ(f.LiQuest.at(0)->Valeur(), QStringLiteral("4"));
            boites.Answer(IDYES);
            QTest::keyClick(&f, Qt::Key_Escape);
        });
    Lance(f);
    EXPECT_EQ(sc.Restantes(), 0);
    QFile journal(tmp.filePath(QStringLiteral("Chargement.log")));
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    // In Windows-1252 the accented letter is the single byte E8, where UTF-8 would take two, so
    // this one check covers both the encoding and the line ending.
    EXPECT_TRUE(journal.readAll().startsWith("Rep des mod\xe8les\r\n")); // Windows-1252, CR LF
}

// Makes the store fail while the last page is up. The operator must see an error box and find the
// respondent still there, on the page that was being validated.
TEST_F(SaisieTactile, AStoreThatFailsIsReportedAndTheRespondentStays)
{
    Ouvre();
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    // A data file has the study's path with the data code as its extension.
    const QString donnees = nom + QStringLiteral(".") + etudetactile::CodeDonnees;
    sc.Puis(sc.TouchAccueil())
        .Puis([&] {
            f.idxSautDePage = f.LiSautPage.Count() - 1;
            f.AffichePageTactile(f.LiSautPage.GetEntier(f.LiSautPage.Count() - 1));
            // The data file gives way to a folder of the same name.
            ASSERT_TRUE(QFile::remove(donnees));
            // A folder cannot be opened as a file, so the store fails whatever rights the account
            // running the tests has.
            ASSERT_TRUE(QDir().mkpath(donnees));
            f.BValider->click();
        })
        .Puis([&] {
            EXPECT_FALSE(f.accueil->isVisible());
            ASSERT_FALSE(f.LiQuest.empty());
            EXPECT_EQ(f.LiQuest.at(0)->question, 5);
            boites.Answer(IDYES);
            QTest::keyClick(&f, Qt::Key_Escape);
        });
    Lance(f);
    EXPECT_EQ(sc.Restantes(), 0);
    ASSERT_GE(boites.Texts().size(), 2);
    // The last box of the run is the question about leaving, so the error is the one before it. It
    // is recognised by its flags, and its wording is left free.
    EXPECT_EQ(boites.Log().at(boites.Log().size() - 2).Flags, MB_OK | MB_ICONERROR);
}

// The study ends with a transition screen, which has nothing to validate. Showing it is enough to
// store the respondent, and the time-out that follows has just the return to the home screen left
// to do.
TEST_F(SaisieTactile, ALoneTransitionOnTheLastPageStoresAtOnce)
{
    Ouvre({}, "[TACTILE_RETOUR_DEBUT]\r\nTempsAvantRetourDebutDernier=5\r\n", etudetactile::CodeDonnees,
          true);
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    sc.Puis(sc.TouchAccueil())
        .Puis([&] {
            f.idxSautDePage = f.LiSautPage.Count() - 1;
            f.AffichePageTactile(f.LiSautPage.GetEntier(f.LiSautPage.Count() - 1));
            ASSERT_EQ(f.LiQuest.size(), 1u);
            EXPECT_NE(dynamic_cast<TCtrlsQuestionTransition*>(f.LiQuest[0].get()), nullptr);
            // Read in the same step as the display, with no touch and no timer in between, so the
            // store can have come from AffichePageTactile alone.
            EXPECT_EQ(Stockes(), 1); // stored as soon as shown
            EXPECT_FALSE(f.BValider->isVisible());
            EXPECT_TRUE(f.inactif->isActive());
            f.inactifTimer();
        })
        .Puis([&] {
            EXPECT_EQ(Stockes(), 1); // the time-out stores nothing more
            EXPECT_TRUE(f.accueil->isVisible());
            boites.Answer(IDYES);
            QTest::mouseClick(f.accueil->PBox, Qt::LeftButton);
        })
        .Puis([&] { QTest::keyClick(&f, Qt::Key_Escape); });
    Lance(f);
    EXPECT_EQ(sc.Restantes(), 0);
}

// A transition screen between two questions shows its picture alone, and a
// touch on it leads on. A study whose document was made once it had a data
// file has its transition kept whole by the document: the screen is the same.
TEST_F(SaisieTactile, ATransitionShowsItsPictureWhateverElementTheDocumentMadeOfIt)
{
    // Each pass works in a folder of its own, so neither the study nor the data of the first can
    // be found by the second.
    for (const bool gardee : {false, true}) {
        SCOPED_TRACE(gardee ? "kept whole" : "transition element");
        const QString dossier = tmp.filePath(gardee ? QStringLiteral("gardee") : QStringLiteral("ordinaire"));
        QDir().mkpath(dossier);
        nom = QDir(dossier).filePath(QStringLiteral("TRANS"));
        code_ = etudetactile::CodeDonnees;
        {
            TvultarParam p;
            p.SetNom(nom);
            p.SetGereStx(true);
            p.SetFichierStx(true);
            p.AjouteVraiChamps(etudetactile::Ferme(
                QStringLiteral("Vous êtes :"), 1, {QStringLiteral("Un homme"), QStringLiteral("Une femme")}));
            auto ecran = etudetactile::Ferme(QStringLiteral("Deuxième partie"), 0, {});
            // A transition screen is kept as a closed question with no labels and no answers to
            // take, these four flags set, and a TStxTransition item that names the picture.
            ecran->Enrichie = ecran->rotation = ecran->classement = ecran->Ordonne = true;
            auto item = std::make_unique<TStxTransition>();
            item->FichierImage = QStringLiteral("ecran.png");
            ecran->AjouteStx(0, std::move(item));
            p.AjouteVraiChamps(std::move(ecran));
            auto ville = New<TvultarTexte>();
            ville->FTitre.Add(QStringLiteral("Votre ville ?"));
            ville->NbrRep = 1;
            ville->Champ = 20;
            p.AjouteVraiChamps(std::move(ville));
            p.sauvegarde(21);
        }
        QImage image(120, 60, QImage::Format_RGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(QDir(dossier).filePath(QStringLiteral("ecran.png"))));
        // Creates the empty data file. It returns nothing because the fatal checks of the test
        // framework need a void function, and such a failure leaves this lambda and not the test.
        const auto fabrique = [&] {
            TvultarParam p;
            TvultarSaisie s;
            p.SetNom(nom);
            p.SetEstOuvert(true);
            s.SetParam(&p);
            s.SetExtension(code_);
            ASSERT_TRUE(s.Fabrique());
        };
        // When the data file is made is the one difference between the two passes: before the
        // conversion to keep the question whole, after it to get a transition element.
        if (gardee)
            fabrique();
        {
            TLDVNode conversion;
            ASSERT_TRUE(conversion.LoadVultar(nom + QStringLiteral(".P")));
            ASSERT_TRUE(conversion.SaveToFile(nom + QStringLiteral(".fge"), false, false, dossier));
        }
        if (!gardee)
            fabrique();
        // The study's document as the main window opens it.
        TLDVNode document;
        ASSERT_TRUE(document.LoadFromFile(nom + QStringLiteral(".fge"), true, true));
        // Checks the premise. If both passes gave the same class of element, the test would look
        // at one case twice.
        ASSERT_EQ(document.GetObjetDV(document.IndexOfNoVulQuestion(2, nullptr))->ClassName(),
                  gardee ? QStringLiteral("TDVQuestionConservee") : QStringLiteral("TDVTransition"));
        modele = scenariotactile::EcritModele(tmp.filePath(QStringLiteral("modeles")));
        TvultarParam prm;
        prm.SetNom(nom);
        prm.SetEstOuvert(true);
        TvultarSaisie donnees;
        donnees.SetParam(&prm);
        donnees.SetExtension(code_);
        donnees.SetReadOnly(false);

        TFrm_SaisieTactile f;
        form = &f;
        Scenario sc(form);
        sc.Puis(sc.TouchAccueil())
            .Puis(sc.Case(0, 1))
            .Puis(sc.Bouton("Bnext"))
            .Puis([&] {
                ASSERT_EQ(f.LiQuest.size(), 1u);
                EXPECT_NE(dynamic_cast<TCtrlsQuestionTransition*>(f.LiQuest[0].get()), nullptr);
                auto* ecran = f.findChild<TCoche*>(QStringLiteral("ImageTransition"));
                ASSERT_NE(ecran, nullptr) << "the screen shows no picture";
                EXPECT_TRUE(ecran->isVisible());
                // The picture has to keep the size it was written with, 120 x 60, and not be
                // fitted to the page.
                EXPECT_EQ(ecran->pixmap().size(), QSize(120, 60));
                // The touch goes on the picture itself and Bnext is not used, so the next step
                // shows that the picture alone leads on to question 3.
                QTest::mouseClick(ecran, Qt::LeftButton);
            })
            .Puis([&] {
                ASSERT_EQ(f.LiQuest.size(), 1u);
                EXPECT_EQ(f.LiQuest.at(0)->question, 3);
            })
            .Puis(sc.Tape(QStringLiteral("Rennes")))
            .Puis(sc.Bouton("BValider"))
            .Puis(sc.TouchAccueil())
            .Puis([&] {
                boites.Answer(IDYES);
                QTest::keyClick(&f, Qt::Key_Escape);
            });
        f.Execute(&donnees, &document, modele);
        EXPECT_EQ(sc.Restantes(), 0);
        EXPECT_EQ(Stockes(), 1);
        // The transition takes no answer, so its place between the two bars is empty.
        EXPECT_EQ(Reponses(1).join(u'|').toStdString(), "Une femme||Rennes");
        // f is destroyed at the end of this pass, so the fixture must not go on pointing at it.
        form = nullptr;
    }
}

namespace {

// The study's empty data file `code` and its document (".fge" beside it),
// the document made after the data file (`apres`: it then keeps whole what
// it would not give back as it is) or before it.
void DonneesEtDocument(const QString& nom, const QString& code, const QString& dossier, bool apres)
{
    const auto fabrique = [&] {
        TvultarParam p;
        TvultarSaisie s;
        // The study is opened through the helper of etudetactilealeatoire, the same one that the
        // callers use on it.
        etudetactilealeatoire::Ouvre(p, nom);
        s.SetParam(&p);
        s.SetExtension(code);
        ASSERT_TRUE(s.Fabrique());
    };
    if (apres) {
        // A fatal failure inside the lambda ends the lambda alone; this wrapper is what makes it
        // end the function too. The callers wrap this function in the same way to stop their own
        // test.
        ASSERT_NO_FATAL_FAILURE(fabrique());
    }
    TLDVNode conversion;
    ASSERT_TRUE(conversion.LoadVultar(nom + QStringLiteral(".P")));
    ASSERT_TRUE(conversion.SaveToFile(nom + QStringLiteral(".fge"), false, false, dossier));
    // One of the two calls runs, never both, so the data file is made once, on the side of the
    // conversion that apres asks for.
    if (!apres) {
        ASSERT_NO_FATAL_FAILURE(fabrique());
    }
}

} // namespace

// A study that already holds respondents has its questions kept whole by
// the document when they would not come back the same (here: help lines
// with a leading blank, which the document trims). The touch screens must
// not tell: the same study converted before and after its data file shows
// the same controls and pictures on every screen and stores the same
// record. Q1 closed with picture answers, Q2 closed taking two answers, Q3
// a transition screen with a picture, Q4 a whole number, Q5 computed from
// Q4 (never shown), Q6 a text, Q7 a date, Q8 a time.
TEST_F(SaisieTactile, AStudyKeptWholeShowsAndStoresAsTheSameStudyConvertedBeforeItsData)
{
    namespace ea = etudetactilealeatoire;
    using ea::Genre;
    ea::Etude plan;
    // Describes a question by its kind, its number of labels and the number of answers it takes.
    // Q3 has neither labels nor answers, as a transition screen needs.
    auto question = [](Genre g, qint32 libelles = 0, qint32 nbrRep = 1) {
        ea::Question x;
        x.genre = g;
        x.libelles = libelles;
        x.nbrRep = nbrRep;
        return x;
    };
    plan.q = {question(Genre::Ferme, 3),    question(Genre::Plusieurs, 3, 2),
              question(Genre::Ferme, 0, 0), question(Genre::Entier),
              question(Genre::Calcul),      question(Genre::Texte),
              question(Genre::Date),        question(Genre::Heure)};
    // The list starts at 0, so q[4] is Q5. Its operand is Q4, and it doubles it: the 42 typed
    // below is expected as 84 in the record.
    plan.q[4].operande = 4;
    // What each screen's controls are made to do, by question.
    const QMap<qint32, QList<int>> coches{{1, {1}}, {2, {0, 2}}};
    const QMap<qint32, QString> frappes{{4, QStringLiteral("42")},
                                        {6, QStringLiteral("Rennes")},
                                        {7, QStringLiteral("12/03/2024")},
                                        {8, QStringLiteral("10:30:15")}};

    // The old record layout, where a help line's leading blanks stay in
    // the questionnaire and so keep every kind of question whole.
    for (const quint8 version : {quint8(21)}) {
        // What each pass saw and stored, under the value of gardee, so that the two can be
        // compared once both have run.
        QMap<bool, QStringList> ecransVus;
        QMap<bool, QByteArray> enregistrements;
        for (const bool gardee : {false, true}) {
            SCOPED_TRACE(QStringLiteral("version %1, %2")
                             .arg(version)
                             .arg(gardee ? QStringLiteral("kept whole") : QStringLiteral("ordinary elements"))
                             .toStdString());
            const QString dossier =
                tmp.filePath(QStringLiteral("v%1%2").arg(version).arg(gardee ? "g" : "o"));
            QDir().mkpath(dossier);
            nom = QDir(dossier).filePath(QStringLiteral("TOUS"));
            code_ = etudetactile::CodeDonnees;
            // plan is used twice in a pass, to build the questions and later to decode the record,
            // so its path and version have to be those of the study being written.
            plan.nom = nom;
            plan.version = version;
            {
                TvultarParam p;
                ea::Ouvre(p, nom);
                p.SetEstOuvert(false);
                for (qint32 k = 1; k <= plan.n(); ++k) {
                    std::unique_ptr<TVultarQuestion> q = ea::FaitQuestion(k, plan.Q(k));
                    q->FTitre.Add(QStringLiteral("Question %1 ?").arg(k));
                    q->FenAide.Add(QStringLiteral("  Touchez votre réponse"));
                    if (k == 1)
                        for (qint32 c = 1; c <= 3; ++c) {
                            auto image = std::make_unique<TStxBitmap>(c);
                            image->Chemin = QStringLiteral("rep%1.png").arg(c);
                            image->Quand = 8;
                            q->AjouteStx(c, std::move(image));
                        }
                    if (k == 3) {
                        auto* ecran = static_cast<TvultarQuali*>(q.get());
                        ecran->Enrichie = ecran->rotation = ecran->classement = ecran->Ordonne = true;
                        auto item = std::make_unique<TStxTransition>();
                        item->FichierImage = QStringLiteral("ecran.png");
                        q->AjouteStx(0, std::move(item));
                    }
                    p.AjouteVraiChamps(std::move(q));
                }
                p.sauvegarde(version);
            }
            // The three answer pictures differ in width, so the description of a screen tells
            // which picture stands beside which answer.
            const QList<std::pair<QString, QSize>> images{{QStringLiteral("rep1.png"), QSize(40, 30)},
                                                          {QStringLiteral("rep2.png"), QSize(50, 30)},
                                                          {QStringLiteral("rep3.png"), QSize(60, 30)},
                                                          {QStringLiteral("ecran.png"), QSize(120, 60)}};
            for (const auto& [fichier, taille] : images) {
                QImage image(taille, QImage::Format_RGB32);
                image.fill(Qt::blue);
                ASSERT_TRUE(image.save(QDir(dossier).filePath(fichier)));
            }
            // The last argument says whether the data file comes first, and so whether the
            // questions are kept whole; nothing else differs between the two passes.
            ASSERT_NO_FATAL_FAILURE(DonneesEtDocument(nom, code_, dossier, gardee));
            TLDVNode document;
            ASSERT_TRUE(document.LoadFromFile(nom + QStringLiteral(".fge"), true, true));
            for (qint32 k = 1; k <= plan.n(); ++k) {
                const TObjetDV* e = document.GetObjetDV(document.IndexOfNoVulQuestion(k, nullptr));
                ASSERT_NE(e, nullptr) << "question " << k;
                // Compares two yes or no values: in one pass each question has to be kept whole,
                // in the other none may be. A mixture would weaken the comparison of the screens.
                EXPECT_EQ(e->ClassName() == QStringLiteral("TDVQuestionConservee"), gardee)
                    << "question " << k << " is a " << e->ClassName().toStdString();
            }
            modele = scenariotactile::EcritModele(tmp.filePath(QStringLiteral("modeles")));
            TvultarParam prm;
            ea::Ouvre(prm, nom);
            TvultarSaisie donnees;
            donnees.SetParam(&prm);
            donnees.SetExtension(code_);
            donnees.SetReadOnly(false);

            // Both runs store at the same instant.
            FixedClock horloge(QDateTime(QDate(2025, 6, 1), QTime(9, 0)));
            ScopedClock portee(horloge);
            TFrm_SaisieTactile f;
            form = &f;
            Scenario sc(form);
            QStringList& ecrans = ecransVus[gardee];
            // What a screen offers: each control's kind, boxes and answer
            // labels or pictures with their places, and a screen's picture.
            const auto decrit = [&] {
                // Places are measured from the corner of PMilieu, so that where the window lands
                // on the desktop does not enter the comparison.
                const QPoint origine = f.PMilieu->mapToGlobal(QPoint());
                const auto place = [&](const QWidget* w) {
                    const QRect r(w->mapToGlobal(QPoint()) - origine, w->size());
                    return QStringLiteral("(%1,%2 %3x%4)")
                        .arg(r.x())
                        .arg(r.y())
                        .arg(r.width())
                        .arg(r.height());
                };
                QStringList d;
                if (f.LiQuest.empty())
                    d << QStringLiteral("page vide");
                for (const auto& c : f.LiQuest) {
                    QString l = QStringLiteral("Q%1 ").arg(c->question);
                    TCtrlsQuestion* t = c.get();
                    l += dynamic_cast<TCtrlsQuestionLabel*>(t)        ? QStringLiteral("libellés")
                         : dynamic_cast<TCtrlsQuestionQuali*>(t)      ? QStringLiteral("cases")
                         : dynamic_cast<TCtrlsQuestionTransition*>(t) ? QStringLiteral("transition")
                         : dynamic_cast<TCtrlsQuestionEdit*>(t)       ? QStringLiteral("clavier")
                                                                      : QStringLiteral("autre");
                    for (const TCoche* b : c->LiCoche)
                        if (b->isVisible())
                            l += QStringLiteral(" case") + place(b);
                    for (const QWidget* w : c->LiRep) {
                        // A label that has a picture is described by the picture's size, otherwise
                        // by its text. Both carry their place, so a label that has moved shows up
                        // as a difference.
                        const auto* label = qobject_cast<const QLabel*>(w);
                        if (label && !label->pixmap().isNull())
                            l += QStringLiteral(" image %1x%2")
                                     .arg(label->pixmap().width())
                                     .arg(label->pixmap().height()) +
                                 place(w);
                        else if (label)
                            l += QStringLiteral(" «%1»").arg(label->text()) + place(w);
                    }
                    d << l;
                }
                if (auto* ecran = f.findChild<TCoche*>(QStringLiteral("ImageTransition"));
                    ecran && ecran->isVisible())
                    d << QStringLiteral("image d'écran %1x%2")
                                 .arg(ecran->pixmap().width())
                                 .arg(ecran->pixmap().height()) +
                             place(ecran);
                d << (f.Clavier->isVisible() ? QStringLiteral("clavier montré")
                                             : QStringLiteral("clavier caché"));
                return d.join(QStringLiteral(" / "));
            };
            int pas = 0;
            // A step that puts itself back in the queue: it describes the page, fills it in, then
            // asks for the next one. It is a std::function because a plain lambda cannot name
            // itself, and it is declared outside the queue so that it lasts as long as Execute.
            std::function<void()> agit = [&] {
                ecrans << decrit();
                // Eight questions with one computed give at most seven screens, so twelve turns
                // leave room and still stop a form that goes round in circles.
                if (++pas > 12)
                    return; // the form closes by itself once the steps run out
                for (const auto& c : f.LiQuest) {
                    for (int boite : coches.value(c->question))
                        if (boite < c->LiCoche.size())
                            QTest::mouseClick(c->LiCoche.at(boite), Qt::LeftButton);
                    // Tape gives a step; it is called at once here and not queued, because the
                    // page has to be filled before the click on Bnext further down.
                    if (frappes.contains(c->question))
                        sc.Tape(frappes.value(c->question))();
                    if (dynamic_cast<TCtrlsQuestionTransition*>(c.get()))
                        if (auto* ecran = f.findChild<TCoche*>(QStringLiteral("ImageTransition")))
                            if (ecran->isVisible()) {
                                QTest::mouseClick(ecran, Qt::LeftButton);
                                sc.Puis(agit);
                                // The touch on the picture turns the page, which can replace the
                                // controls this loop is walking over, so the step ends here and
                                // the next page is left to the queued one.
                                return;
                            }
                }
                auto* suivant = f.findChild<QPushButton*>(QStringLiteral("Bnext"));
                if (suivant->isVisible()) {
                    // Queued before the click, so that the queue still holds a step while the
                    // click is being handled.
                    sc.Puis(agit);
                    suivant->click();
                    return;
                }
                // No Bnext on show means the last page. The touch on the home screen and the way
                // out are queued first, then BValider stores the respondent.
                sc.Puis(sc.TouchAccueil()).Puis([&] {
                    boites.Answer(IDYES);
                    QTest::keyClick(&f, Qt::Key_Escape);
                });
                f.findChild<QPushButton*>(QStringLiteral("BValider"))->click();
            };
            sc.Puis(sc.TouchAccueil()).Puis(agit);
            f.Execute(&donnees, &document, modele);
            form = nullptr;
            EXPECT_EQ(sc.Restantes(), 0);

            // Every question answered was shown, and the pictures with it.
            const QString tous = ecrans.join(u'\n');
            // Two runs that both showed nothing would be equal, so the comparison at the end is
            // not enough. These pieces of description must have been seen in each pass.
            for (const QString& attendu :
                 {QStringLiteral("Q1 cases"), QStringLiteral("image 40x30"), QStringLiteral("image 60x30"),
                  QStringLiteral("Q2 cases"), QStringLiteral("Q3 transition"),
                  QStringLiteral("image d'écran 120x60"), QStringLiteral("Q4 clavier"),
                  QStringLiteral("Q6 clavier"), QStringLiteral("Q7 clavier"), QStringLiteral("Q8 clavier")})
                EXPECT_TRUE(tous.contains(attendu)) << attendu.toStdString() << " never shown in:\n"
                                                    << tous.toStdString();
            EXPECT_FALSE(tous.contains(QStringLiteral("Q5"))) << tous.toStdString();
            EXPECT_FALSE(tous.contains(QStringLiteral("page vide"))) << tous.toStdString();

            // The record, read by its layout alone.
            const QList<QList<ea::Cellule>> lus = ea::Decode(plan, code_);
            ASSERT_EQ(lus.size(), 1);
            const QList<ea::Cellule>& r = lus.first();
            // Boxes count from 0 and stored codes from 1. The box at rank 1 gives code 2 for Q1,
            // and the boxes at ranks 0 and 2 give codes 1 and 3 for Q2.
            EXPECT_EQ(r.at(0).codes, QList<qint32>{2});
            EXPECT_EQ(r.at(1).codes, (QList<qint32>{1, 3}));
            EXPECT_EQ(r.at(3).nombre, 42);
            EXPECT_EQ(r.at(4).nombre, 84);
            EXPECT_EQ(r.at(5).texte, QStringLiteral("Rennes"));
            // A date is stored as the number yyyymmdd and a time as seconds since midnight:
            // 10:30:15 is 36000 + 1800 + 15 = 37815.
            EXPECT_EQ(r.at(6).entier, 20240312);
            EXPECT_EQ(r.at(7).entier, 10 * 3600 + 30 * 60 + 15);
            QFile fichier(nom + QLatin1Char('.') + code_);
            ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
            // The file's header is cut off, so the comparison is on the record that follows it.
            enregistrements[gardee] = fichier.readAll().mid(TvultarSaisie::TailleEntete);
        }
        EXPECT_EQ(ecransVus.value(true), ecransVus.value(false));
        // Compared in hexadecimal so that a failure prints bytes that can be read.
        EXPECT_EQ(enregistrements.value(true).toHex().toStdString(),
                  enregistrements.value(false).toHex().toStdString());
    }
}

// An identifier question has nothing to touch: kept whole by the document
// of a study with data, it is passed over, not shown as an empty page that
// would end the respondent there.
TEST_F(SaisieTactile, AKeptIdentifierQuestionIsPassedOver)
{
    const QString dossier = tmp.filePath(QStringLiteral("identifiant"));
    QDir().mkpath(dossier);
    nom = QDir(dossier).filePath(QStringLiteral("IDENT"));
    code_ = etudetactile::CodeDonnees;
    {
        TvultarParam p;
        p.SetNom(nom);
        p.AjouteVraiChamps(etudetactile::Ferme(QStringLiteral("Vous êtes :"), 1,
                                               {QStringLiteral("Un homme"), QStringLiteral("Une femme")}));
        auto identifiant = New<TVultarGUID>();
        identifiant->FTitre.Add(QStringLiteral("Identifiant"));
        p.AjouteVraiChamps(std::move(identifiant));
        auto ville = New<TvultarTexte>();
        ville->FTitre.Add(QStringLiteral("Votre ville ?"));
        ville->NbrRep = 1;
        ville->Champ = 20;
        p.AjouteVraiChamps(std::move(ville));
        p.sauvegarde(21);
    }
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(code_);
        // The data file has to exist before the document is loaded below; that order is what makes
        // the document keep the identifier whole, which the check after the load confirms.
        ASSERT_TRUE(s.Fabrique());
    }
    ASSERT_TRUE(doc.LoadVultar(nom + QStringLiteral(".P")));
    ASSERT_EQ(doc.GetObjetDV(doc.IndexOfNoVulQuestion(2, nullptr))->ClassName(),
              QStringLiteral("TDVQuestionConservee"));
    modele = scenariotactile::EcritModele(tmp.filePath(QStringLiteral("modeles")));
    param.SetNom(nom);
    param.SetEstOuvert(true);
    saisie.SetParam(&param);
    saisie.SetExtension(code_);
    saisie.SetReadOnly(false);
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    sc.Puis(sc.TouchAccueil())
        .Puis(sc.Case(0, 1))
        .Puis(sc.Bouton("Bnext"))
        .Puis([&] {
            // The same Bnext went over the identifier at question 2 and reached question 3. A page
            // with no control would have ended the respondent there, so one control is required
            // first.
            ASSERT_EQ(f.LiQuest.size(), 1u) << "an empty page";
            EXPECT_EQ(f.LiQuest.at(0)->question, 3);
        })
        .Puis(sc.Tape(QStringLiteral("Rennes")))
        .Puis(sc.Bouton("BValider"))
        .Puis(sc.TouchAccueil())
        .Puis([&] {
            boites.Answer(IDYES);
            QTest::keyClick(&f, Qt::Key_Escape);
        });
    Lance(f);
    form = nullptr;
    EXPECT_EQ(sc.Restantes(), 0);
    ASSERT_EQ(Stockes(), 1);
    // The town's cell ends the record: its status (the length) and its bytes.
    QFile fichier(nom + QLatin1Char('.') + code_);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray octets = fichier.readAll();
    // One byte for the length, 6, then the six letters of Rennes, then 14 zero bytes that fill the
    // text's 20 places: 21 in all.
    EXPECT_EQ(octets.right(21).toHex().toStdString(),
              QByteArray(QByteArray("\x06Rennes") + QByteArray(14, '\0')).toHex().toStdString());
}

// A document made before the data file leaves out what it cannot show (an
// identifier) and folds a "{LINK}" text continuation into the text before
// it, so its elements are numbered apart from the questionnaire: each
// screen must still be its own question's and each answer stored in its
// own question's cell, as with the document made after the data file,
// which keeps those two questions whole. Q1 closed, Q2 an identifier, Q3 a
// whole number, Q4 a text, Q5 its "{LINK}" continuation, Q6 closed taking
// two answers, Q7 computed from Q3, Q8 a date.
TEST_F(SaisieTactile, EachAnswerGoesToItsOwnQuestionWhateverTheDocumentLeavesOut)
{
    namespace ea = etudetactilealeatoire;
    using ea::Genre;
    auto question = [](Genre g, qint32 libelles = 0, qint32 nbrRep = 1) {
        ea::Question x;
        x.genre = g;
        x.libelles = libelles;
        x.nbrRep = nbrRep;
        return x;
    };
    ea::Etude plan;
    plan.q = {question(Genre::Ferme, 3), question(Genre::Identifiant), question(Genre::Entier),
              question(Genre::Texte),    question(Genre::Texte),       question(Genre::Plusieurs, 3, 2),
              question(Genre::Calcul),   question(Genre::Date)};
    // q[6] is Q7, computed from Q3: it doubles it, so 42 is expected to give 84.
    plan.q[6].operande = 3;
    const QMap<qint32, QList<int>> coches{{1, {1}}, {6, {0, 2}}};
    const QMap<qint32, QString> frappes{
        {3, QStringLiteral("42")}, {4, QStringLiteral("Rennes")}, {8, QStringLiteral("12/03/2024")}};

    // Each layout is run with the document made before and after the data file, and the cells of
    // the two runs are compared for that layout.
    for (const quint8 version : {quint8(21), quint8(23)}) {
        QMap<bool, QByteArray> enregistrements;
        for (const bool apres : {false, true}) {
            SCOPED_TRACE(QStringLiteral("version %1, document made %2 the data file")
                             .arg(version)
                             .arg(apres ? QStringLiteral("after") : QStringLiteral("before"))
                             .toStdString());
            const QString dossier = tmp.filePath(QStringLiteral("v%1%2").arg(version).arg(apres ? "a" : "b"));
            QDir().mkpath(dossier);
            nom = QDir(dossier).filePath(QStringLiteral("LIENS"));
            code_ = etudetactile::CodeDonnees;
            plan.nom = nom;
            plan.version = version;
            {
                TvultarParam p;
                ea::Ouvre(p, nom);
                p.SetEstOuvert(false);
                for (qint32 k = 1; k <= plan.n(); ++k) {
                    std::unique_ptr<TVultarQuestion> q = ea::FaitQuestion(k, plan.Q(k));
                    // This title is what makes Q5 the continuation of the text before it. The
                    // other titles carry their question's number, which the checks on the screens
                    // use below.
                    q->FTitre.Add(k == 5 ? QStringLiteral("{LINK}") : QStringLiteral("Question %1 ?").arg(k));
                    p.AjouteVraiChamps(std::move(q));
                }
                p.sauvegarde(version);
            }
            ASSERT_NO_FATAL_FAILURE(DonneesEtDocument(nom, code_, dossier, apres));
            TLDVNode document;
            ASSERT_TRUE(document.LoadFromFile(nom + QStringLiteral(".fge"), true, true));
            // The two numberings the test is about: before the data file the
            // document has one question less per left-out or folded question.
            ASSERT_EQ(document.GetCountQuestions(), apres ? 8 : 6);
            modele = scenariotactile::EcritModele(tmp.filePath(QStringLiteral("modeles")));
            TvultarParam prm;
            ea::Ouvre(prm, nom);
            TvultarSaisie donnees;
            donnees.SetParam(&prm);
            donnees.SetExtension(code_);
            donnees.SetReadOnly(false);

            FixedClock horloge(QDateTime(QDate(2025, 6, 1), QTime(9, 0)));
            ScopedClock portee(horloge);
            TFrm_SaisieTactile f;
            form = &f;
            Scenario sc(form);
            // Each control shown: the question it stands for and the title
            // the operator reads.
            QStringList vus;
            int pas = 0;
            // Fills in the page shown and queues itself for the next one until BValider is
            // reached, noting each control's number and title before touching it.
            std::function<void()> agit = [&] {
                if (++pas > 12)
                    return; // the form closes by itself once the steps run out
                for (const auto& c : f.LiQuest) {
                    vus << QStringLiteral("Q%1 «%2»").arg(c->question).arg(c->Titre->text().trimmed());
                    for (int boite : coches.value(c->question))
                        if (boite < c->LiCoche.size())
                            QTest::mouseClick(c->LiCoche.at(boite), Qt::LeftButton);
                    if (frappes.contains(c->question))
                        sc.Tape(frappes.value(c->question))();
                }
                auto* suivant = f.findChild<QPushButton*>(QStringLiteral("Bnext"));
                if (suivant->isVisible()) {
                    sc.Puis(agit);
                    suivant->click();
                    return;
                }
                sc.Puis(sc.TouchAccueil()).Puis([&] {
                    boites.Answer(IDYES);
                    QTest::keyClick(&f, Qt::Key_Escape);
                });
                f.findChild<QPushButton*>(QStringLiteral("BValider"))->click();
            };
            sc.Puis(sc.TouchAccueil()).Puis(agit);
            f.Execute(&donnees, &document, modele);
            form = nullptr;
            EXPECT_EQ(sc.Restantes(), 0);

            // Every screen is its own question's; the identifier and the
            // computed question are never shown.
            for (const QString& v : vus) {
                // Takes an entry of vus apart. In Q4 «Question 4 ?» the part before the first
                // blank is Q4, which gives 4 without its letter; the part after the opening mark
                // loses its last character, the closing mark, and leaves the title.
                const QString numero = v.section(u' ', 0, 0).mid(1);
                const QString titre = v.section(u'«', 1).chopped(1);
                // The title of Q5 is {LINK} and holds no number, so it cannot be matched with its
                // question in this way. The controls of the others must bear the title of the
                // question they stand for.
                if (numero != QStringLiteral("5")) {
                    EXPECT_TRUE(titre.endsWith(QStringLiteral("Question %1 ?").arg(numero)))
                        << v.toStdString();
                }
            }
            const QString tous = vus.join(QStringLiteral(" / "));
            for (const char* attendu : {"Q1 ", "Q3 ", "Q4 ", "Q6 ", "Q8 "})
                EXPECT_TRUE(tous.contains(QString::fromLatin1(attendu)))
                    << attendu << "never shown in: " << tous.toStdString();
            EXPECT_FALSE(tous.contains(QStringLiteral("Q2 "))) << tous.toStdString();
            EXPECT_FALSE(tous.contains(QStringLiteral("Q7 "))) << tous.toStdString();

            // The record, read by its layout alone.
            const QList<QList<ea::Cellule>> lus = ea::Decode(plan, code_);
            // Not a fatal check: the failure is noted and the remaining passes still run, while
            // the lines below, which need the record, are skipped for this one.
            if (lus.size() != 1) {
                ADD_FAILURE() << lus.size() << " records stored";
                continue;
            }
            const QList<ea::Cellule>& r = lus.first();
            EXPECT_EQ(r.at(0).codes, QList<qint32>{2});
            // Cell 1, that of the identifier, is not checked, since its value is new for each
            // respondent.
            EXPECT_EQ(r.at(2).nombre, 42);
            EXPECT_EQ(r.at(3).texte, QStringLiteral("Rennes"));
            // The text typed on the screen of Q4 belongs to Q4 alone, so the continuation's cell
            // has to stay empty whether the document folded it or kept it.
            EXPECT_EQ(r.at(4).statut, 0) << "the continuation holds " << r.at(4).texte.toStdString();
            EXPECT_EQ(r.at(5).codes, (QList<qint32>{1, 3}));
            EXPECT_EQ(r.at(6).nombre, 84);
            EXPECT_EQ(r.at(7).entier, 20240312);
            QFile fichier(nom + QLatin1Char('.') + code_);
            ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
            // The cells, which end the record: what comes before them in the
            // stream layout (the respondent's own identifier) and the
            // identifier question's bytes are made anew for each respondent.
            qint64 cellules = 0;
            // Adds up the width of each question's cell. The total is the length to keep from the
            // end of the file.
            for (const ea::Question& x : plan.q)
                cellules += ea::Largeur(plan, x);
            QByteArray octets = fichier.readAll().right(cellules);
            // Overwrites the 16 bytes of the identifier with zeros. Its cell starts right after
            // that of Q1, and the + 1 steps over one byte of the cell before them. As many bytes
            // are put in as are taken out, so the cells behind keep their places.
            octets.replace(ea::Largeur(plan, plan.Q(1)) + 1, 16, QByteArray(16, '\0'));
            enregistrements[apres] = octets;
        }
        EXPECT_EQ(enregistrements.value(false).toHex().toStdString(),
                  enregistrements.value(true).toHex().toStdString());
    }
}

// A question the document has no element for cannot be put on a page: it
// would be walked over and stored unanswered without a word. The entry does
// not start; the message names the questions and the data file is left as
// it was.
TEST_F(SaisieTactile, AQuestionTheDocumentCannotShowStopsTheEntryBeforeAnyStore)
{
    // Pairs the questions removed with the way the message has to name them.
    struct Cas
    {
        QList<qint32> otees; // elements taken out of the document
        QString nommees;
    };
    const QString debut =
        QStringLiteral("Le document de l'étude ne correspond plus à son questionnaire : la saisie "
                       "tactile ne peut pas présenter ");
    const QString fin = QStringLiteral(" Impossible de continuer.");
    // The three cases cover the wording: one question in the singular, two that are apart joined
    // by et, and a run of neighbours shortened, so that 2, 3 and 5 read as 2 à 3 et 5.
    const QList<Cas> cas{
        {{3}, QStringLiteral("la question 3 sans sa mise en forme.")},
        {{3, 5}, QStringLiteral("les questions 3 et 5 sans leur mise en forme.")},
        {{2, 3, 5}, QStringLiteral("les questions 2 à 3 et 5 sans leur mise en forme.")},
    };
    const QMap<qint32, QString> frappes{
        {2, QStringLiteral("50")}, {3, QStringLiteral("12/03/2024")}, {5, QStringLiteral("Super")}};
    modele = scenariotactile::EcritModele(tmp.filePath(QStringLiteral("modeles")));
    code_ = etudetactile::CodeDonnees;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nommees.toStdString());
        // The folder is named after the number of questions removed, so the cases need lists of
        // different lengths to stay apart.
        nom = etudetactile::Ecrit(tmp.filePath(QStringLiteral("sans%1").arg(c.otees.size())));
        TLDVNode document;
        ASSERT_TRUE(document.LoadVultar(nom + QStringLiteral(".p")));
        // Goes from the last question to the first, so that a removal cannot shift the number of
        // one still to be removed.
        for (qsizetype k = c.otees.size() - 1; k >= 0; --k)
            ASSERT_TRUE(document.DeleteQuestion(c.otees[k]));
        TvultarParam prm;
        prm.SetNom(nom);
        prm.SetEstOuvert(true);
        TvultarSaisie donnees;
        donnees.SetParam(&prm);
        donnees.SetExtension(code_);
        donnees.SetReadOnly(false);
        // The texts pile up over the cases; this count lets the check below look at those of the
        // present case alone.
        const qsizetype dits = boites.Texts().size();
        QFile fichier(nom + QLatin1Char('.') + code_);
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        // The whole file is kept, header included, so that the comparison after the run would also
        // see a change that adds no respondent.
        const QByteArray avant = fichier.readAll();
        fichier.close();

        TFrm_SaisieTactile f;
        form = &f;
        Scenario sc(form);
        QStringList vus; // each question put on a page
        int pas = 0;
        // No page is expected, so this step is not expected to run, and the number of steps left
        // is not checked as it is in other tests. If the entry did open, the step would carry it
        // through, and vus would name the questions that were shown.
        std::function<void()> agit = [&] {
            if (++pas > 10)
                return;
            for (const auto& q : f.LiQuest) {
                vus << QString::number(q->question);
                if (q->question == 1 || q->question == 4)
                    QTest::mouseClick(q->LiCoche.at(0), Qt::LeftButton);
                if (frappes.contains(q->question))
                    sc.Tape(frappes.value(q->question))();
            }
            auto* suivant = f.findChild<QPushButton*>(QStringLiteral("Bnext"));
            if (suivant->isVisible()) {
                sc.Puis(agit);
                suivant->click();
                return;
            }
            sc.Puis(sc.TouchAccueil()).Puis([&] {
                boites.Answer(IDYES);
                QTest::keyClick(&f, Qt::Key_Escape);
            });
            f.findChild<QPushButton*>(QStringLiteral("BValider"))->click();
        };
        sc.Puis(sc.TouchAccueil()).Puis(agit);
        f.Execute(&donnees, &document, modele);
        form = nullptr;

        // Exactly one box: the refusal, with no question about leaving after it.
        EXPECT_EQ(boites.Texts().mid(dits), QStringList{debut + c.nommees + fin});
        EXPECT_TRUE(vus.isEmpty()) << vus.join(u' ').toStdString();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(Stockes(), 0);
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        EXPECT_EQ(fichier.readAll(), avant);
    }
}

// The document the conversion makes of a program question, a number, two
// "{LINK}" continuations and a date: the first continuation has an element
// of its own, the second is folded into it. Nothing is said to be shown
// without its layout: the entry opens, asks the number, the continued text
// and the date, and stores the respondent.
TEST_F(SaisieTactile, TheConversionsDocumentOfTwoContinuationsAfterANumberIsEntered)
{
    code_ = etudetactile::CodeDonnees;
    nom = QDir(tmp.filePath(QStringLiteral("liens"))).filePath(QStringLiteral("LIENS"));
    QDir().mkpath(tmp.filePath(QStringLiteral("liens")));
    {
        TvultarParam p;
        p.SetNom(nom);
        auto programme = New<TvultarProg>();
        programme->FTitre.Add(QStringLiteral("Programme"));
        p.AjouteVraiChamps(std::move(programme));
        auto nombre = New<TvultarQuanti>();
        nombre->FTitre.Add(QStringLiteral("Numéro de rue ?"));
        nombre->Min = 0;
        nombre->max = 99;
        nombre->NbrCar = 2;
        nombre->MajFormat();
        p.AjouteVraiChamps(std::move(nombre));
        // Two continuations in a row, questions 3 and 4. The number before them is no text that
        // the first could join, which sets this study apart from the one where the continuation
        // follows a text.
        for (int k = 0; k < 2; ++k) {
            auto lien = New<TvultarTexte>();
            lien->FTitre.Add(QStringLiteral("{LINK}"));
            lien->NbrRep = 1;
            lien->Champ = 10;
            p.AjouteVraiChamps(std::move(lien));
        }
        auto date = New<TvultarDate>();
        date->FTitre.Add(QStringLiteral("Date de la visite ?"));
        // The limits are written as yyyymmdd, here from 1 January 1900 to 31 December 2100.
        date->SetMin(19000101);
        date->SetMax(21001231);
        p.AjouteVraiChamps(std::move(date));
        p.sauvegarde(21);
    }
    // Made before the study has data: the continuations fold.
    ASSERT_TRUE(doc.LoadVultar(nom + QStringLiteral(".p")));
    {
        // The document is already loaded, so making the data file now no longer changes how it
        // treats the continuations.
        TvultarParam p;
        TvultarSaisie donnees;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        donnees.SetParam(&p);
        donnees.SetExtension(code_);
        ASSERT_TRUE(donnees.Fabrique());
    }
    modele = scenariotactile::EcritModele(tmp.filePath(QStringLiteral("modeles")));
    param.SetNom(nom);
    param.SetEstOuvert(true);
    saisie.SetParam(&param);
    saisie.SetExtension(code_);
    saisie.SetReadOnly(false);
    // Neither the program question nor the folded continuation may be reported as missing its
    // layout, or the entry would be refused before its first page.
    EXPECT_EQ(doc.QuestionsSansMiseEnForme(param), QList<qint32>());
    const qsizetype dits = boites.Texts().size(); // the program question the conversion has no element for

    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    QList<qint32> vues;
    // Used as a step on each page in turn, it gathers the question numbers of the controls shown.
    const auto note = [&] {
        for (const auto& q : f.LiQuest)
            vues << q->question;
    };
    sc.Puis(sc.TouchAccueil())
        .Puis(note)
        .Puis(sc.Tape(QStringLiteral("42")))
        .Puis(sc.Bouton("Bnext"))
        .Puis(note)
        .Puis(sc.Tape(QStringLiteral("Rennes")))
        .Puis(sc.Bouton("Bnext"))
        .Puis(note)
        .Puis(sc.Tape(QStringLiteral("12/03/2024")))
        .Puis(sc.Bouton("BValider"))
        .Puis(sc.TouchAccueil())
        .Puis([&] {
            boites.Answer(IDYES);
            QTest::keyClick(&f, Qt::Key_Escape);
        });
    f.Execute(&saisie, &doc, modele);
    EXPECT_EQ(sc.Restantes(), 0);
    // Q1, the program question, has no page, and Q4 has none of its own because it is folded into
    // Q3.
    EXPECT_EQ(vues, (QList<qint32>{2, 3, 5}));
    EXPECT_EQ(boites.Texts().mid(dits), QStringList{QStringLiteral("Voulez-vous quitter la saisie ?")});
    ASSERT_EQ(Stockes(), 1);
    const QStringList r = Reponses(1);
    ASSERT_EQ(r.size(), 5);
    // The answers land at their questionnaire numbers, not at the rank of their page: the third
    // page shown is Q5, and its date is found at r[4].
    EXPECT_EQ(r[1], QStringLiteral("42"));
    EXPECT_EQ(r[2], QStringLiteral("Rennes"));
    EXPECT_EQ(r[4], QStringLiteral("mardi 12 mars 2024"));
}

// The zone follows the page: it shows the text of the first question, and disappears on a page
// whose question has none.
TEST_F(SaisieTactile, TheInformationZoneShowsTheFirstQuestionsInformation)
{
    Ouvre("AfficheInfo=1\r\nPositionInfo=2\r\nHauteurInfo=40\r\n");
    // Set on the param given to the form, before it runs; the questionnaire file is not changed.
    // Q2 is left as it is, so that the second page has nothing to show.
    param.GetQuestion(1)->SetInfSt(QStringLiteral("Une seule réponse"));
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    sc.Puis(sc.TouchAccueil())
        .Puis([&] {
            EXPECT_TRUE(f.PInfo->isVisible());
            EXPECT_EQ(f.LInfo->text(), QStringLiteral("Une seule réponse"));
            EXPECT_EQ(f.PInfo->height(), 40);
            EXPECT_GE(f.PInfo->y(), f.PMilieu->y() + f.PMilieu->height()); // at the bottom
        })
        .Puis(sc.Case(0, 0))
        .Puis(sc.Bouton("Bnext"))
        .Puis([&] {
            EXPECT_FALSE(f.PInfo->isVisible()); // Q2 has none
            boites.Answer(IDYES);
            QTest::keyClick(&f, Qt::Key_Escape);
        });
    Lance(f);
    EXPECT_EQ(sc.Restantes(), 0);
}

// A theme is put around Q1 alone, and its title must be there on the page of Q1 and gone on that
// of Q2.
TEST_F(SaisieTactile, ThemeTitlesGoInTheTopBand)
{
    Ouvre();
    auto theme = CreateObjetDV<TDVTheme>(&doc);
    // The two blanks at the end must not appear on screen; the text expected below has none.
    theme->SetLibelle(QStringLiteral("Votre visite  "));
    ASSERT_TRUE(doc.Insert(0, std::move(theme), 0));
    // The end is placed just before Q2. The position is asked after the theme was put in at 0,
    // which moved the elements behind it.
    ASSERT_TRUE(doc.Insert(doc.IndexOfQuest(2), CreateObjetDV<TDVFinTheme>(&doc), 0));
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    // Found by its name once and kept for both steps. Whether it was found at all is checked in
    // the first step that uses it.
    auto* titre = f.findChild<QLabel*>(QStringLiteral("Ltheme"));
    sc.Puis(sc.TouchAccueil())
        .Puis([&] {
            ASSERT_NE(titre, nullptr);
            EXPECT_EQ(titre->parentWidget(), f.PHaut);
            EXPECT_TRUE(titre->isVisible());
            EXPECT_EQ(titre->text(), QStringLiteral("Votre visite"));
        })
        .Puis(sc.Case(0, 0))
        .Puis(sc.Bouton("Bnext"))
        .Puis([&] {
            EXPECT_FALSE(titre->isVisible()); // Q2 is past the theme's end
            boites.Answer(IDYES);
            QTest::keyClick(&f, Qt::Key_Escape);
        });
    Lance(f);
    EXPECT_EQ(sc.Restantes(), 0);
}

// ---- the end of a respondent follows the final route -----------------------

namespace {

// What a stored respondent holds for each question, read back by a reader
// of its own: "nc" not concerned, "" not answered, else the answer.
QStringList Etats(const QString& nom, qint32 individu)
{
    // Built like the fixture's readers, but outside the class, so it takes the study's path as an
    // argument; it reads the file under CodeDonnees.
    TvultarParam p;
    TvultarSaisie s;
    p.SetNom(nom);
    p.SetEstOuvert(true);
    s.SetParam(&p);
    s.SetExtension(etudetactile::CodeDonnees);
    s.SetOuvert(true);
    s.SetIndividu(individu);
    QStringList l;
    for (int q = 1; q <= p.NbVraiChamps(); ++q) {
        TVultarQuestion* question = p.GetQuestion(q);
        // Nc is asked first, because the text alone would not tell a question off the route from
        // one that was shown and left empty.
        l << (question->Nc() ? QStringLiteral("nc") : question->GetAsString().trimmed());
    }
    return l;
}

// The inactivity timer wakes the form up as the event loop would once its
// interval has run; how long it has really been is the clock seam's.
void Reveil(TFrm_SaisieTactile& f)
{
    // A stopped timer would never fire, and waking the form through it would check something that
    // cannot happen.
    ASSERT_TRUE(f.inactif->isActive());
    // Sends the timer's own signal, whatever is left of its interval. The form then decides by the
    // clock, so a wake-up before the delay has passed changes nothing, as the test of the steady
    // pace shows.
    QMetaObject::invokeMethod(f.inactif, "timeout");
}

// Page breaks before questions 2 to 5: one question a page, the computed
// question Q6 on the last one.
void SautsAvantChaqueQuestion(TLDVNode& doc)
{
    // The position is asked again at each turn, since each insertion moves the elements behind it.
    for (qint32 q = 5; q >= 2; --q)
        ASSERT_TRUE(doc.Insert(doc.IndexOfQuest(q), CreateObjetDV<TDVSautDePage>(&doc), 0));
}

void Touche(QWidget* w)
{
    // A click sent by the test could reach a widget that the respondent cannot see, so a missing
    // or hidden one fails here first. The failure leaves this function alone, and the step that
    // called it goes on.
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    QTest::mouseClick(w, Qt::LeftButton);
}

// Pages by question (true) or by page breaks.
class FinParPage : public SaisieTactile, public ::testing::WithParamInterface<bool>
{
protected:
    void OuvreMode(const QByteArray& autres = {})
    {
        // With false the model stops making one page a question and the breaks are added by hand,
        // after Ouvre because that is what loads the document. Either way Q1 to Q5 come one at a
        // time, so the steps of the tests are the same.
        Ouvre(GetParam() ? QByteArray() : QByteArray("UseSDPageAuto=0\r\n"), autres);
        if (!GetParam())
            SautsAvantChaqueQuestion(doc);
    }
};

// The parameter says what shows the refusal: a real message box when true, a scripted answer when
// false.
class TempsEcouleBoite : public SaisieTactile, public ::testing::WithParamInterface<bool>
{
};

} // namespace

TEST_P(FinParPage, AnAnswerOfAnAbandonedRouteIsStoredNotConcerned)
{
    // Q2 = 45 is answered on the way to Q3, then the respondent goes back to
    // Q1 and takes the answer that jumps to Q4: Q2 and Q3 are off the route.
    {
        OuvreMode();
        TFrm_SaisieTactile f;
        form = &f;
        Scenario sc(form);
        // The first answer of Q1 leads to Q2, then Q3 and Q4. Three touches on BPrior go back over
        // Q3 and Q2 to Q1, where the third answer replaces the first and Bnext goes straight to
        // Q4. Q2 and Q3 still hold their answers then, so it is the store that has to set them
        // aside.
        sc.Puis(sc.TouchAccueil())
            .Puis([&] { Touche(f.LiQuest.at(0)->LiCoche.at(0)); })
            .Puis([&] { Touche(f.Bnext); })
            .Puis([&] {
                ASSERT_EQ(f.LiQuest.at(0)->question, 2);
                Touche(f.LiQuest.at(0)->LeEdit);
            })
            .Puis(sc.Tape(QStringLiteral("45")))
            .Puis([&] { Touche(f.Bnext); })
            .Puis([&] {
                ASSERT_EQ(f.LiQuest.at(0)->question, 3);
                Touche(f.LiQuest.at(0)->LeEdit);
            })
            .Puis(sc.Tape(QStringLiteral("12/03/2024")))
            .Puis([&] { Touche(f.Bnext); })
            .Puis([&] { Touche(f.BPrior); })
            .Puis([&] { Touche(f.BPrior); })
            .Puis([&] { Touche(f.BPrior); })
            .Puis([&] {
                ASSERT_EQ(f.LiQuest.at(0)->question, 1);
                Touche(f.LiQuest.at(0)->LiCoche.at(2)); // "En bus": on to Q4
            })
            .Puis([&] { Touche(f.Bnext); })
            .Puis([&] {
                ASSERT_EQ(f.LiQuest.at(0)->question, 4);
                Touche(f.LiQuest.at(0)->LiCoche.at(0));
            })
            .Puis([&] { Touche(f.Bnext); })
            .Puis([&] {
                ASSERT_EQ(f.LiQuest.at(0)->question, 5);
                Touche(f.LiQuest.at(0)->LeEdit);
            })
            .Puis(sc.Tape(QStringLiteral("Très bien")))
            .Puis([&] { Touche(f.BValider); })
            .Puis([&] {
                EXPECT_EQ(Stockes(), 1);
                boites.Answer(IDYES);
                QTest::mouseClick(f.accueil->PBox, Qt::LeftButton);
            })
            .Puis([&] { QTest::keyClick(&f, Qt::Key_Escape); });
        Lance(f);
        EXPECT_EQ(sc.Restantes(), 0);
        ASSERT_EQ(Stockes(), 1);
        // The main window, given the same answers, marks Q2 and Q3 not
        // concerned and computes Q6 without Q2.
        EXPECT_EQ(Etats(nom, 1),
                  (QStringList{QStringLiteral("En bus"), QStringLiteral("nc"), QStringLiteral("nc"),
                               QStringLiteral("Oui"), QStringLiteral("Très bien"), QStringLiteral("0,00")}));
    }
}

// The computed question comes after the last page and gets its value at the store. A store caused
// by the time-out has to compute it as one caused by BValider does.
TEST_P(FinParPage, TheLastPagesTimeOutStoresTheComputedQuestionThatFollowsIt)
{
    {
        OuvreMode("[TACTILE_RETOUR_DEBUT]\r\nTempsAvantRetourDebutDernier=20\r\n");
        FixedClock horloge(QDateTime(QDate(2025, 6, 1), QTime(10, 0)));
        ScopedClock portee(horloge);
        TFrm_SaisieTactile f;
        form = &f;
        Scenario sc(form);
        sc.Puis(sc.TouchAccueil())
            .Puis([&] { Touche(f.LiQuest.at(0)->LiCoche.at(1)); })
            .Puis([&] { Touche(f.Bnext); })
            .Puis([&] { Touche(f.LiQuest.at(0)->LeEdit); })
            .Puis(sc.Tape(QStringLiteral("21")))
            .Puis([&] { Touche(f.Bnext); })
            .Puis([&] { Touche(f.Bnext); }) // no date
            .Puis([&] { Touche(f.LiQuest.at(0)->LiCoche.at(1)); })
            .Puis([&] { Touche(f.Bnext); })
            .Puis([&] {
                // The last page, left without a touch.
                ASSERT_EQ(f.LiQuest.at(0)->question, 5);
                EXPECT_TRUE(f.BValider->isVisible());
                EXPECT_EQ(Stockes(), 0);
                // The clock is moved by the model's whole delay, 20 seconds, and then the timer is
                // woken: the wake-up alone would find that no time had passed.
                horloge.Advance(20000);
                Reveil(f);
            })
            .Puis([&] {
                EXPECT_TRUE(f.accueil->isVisible());
                EXPECT_EQ(Stockes(), 1);
                boites.Answer(IDYES);
                QTest::mouseClick(f.accueil->PBox, Qt::LeftButton);
            })
            .Puis([&] { QTest::keyClick(&f, Qt::Key_Escape); });
        Lance(f);
        EXPECT_EQ(sc.Restantes(), 0);
        ASSERT_EQ(Stockes(), 1);
        // The last page is not checked: Q5 stays unanswered; Q6 = V2 x 2.
        EXPECT_EQ(Etats(nom, 1), (QStringList{QStringLiteral("En voiture"), QStringLiteral("21"), QString(),
                                              QStringLiteral("Non"), QString(), QStringLiteral("42,00")}));
    }
}

TEST_F(SaisieTactile, TheHomeScreenInPageBreakModeStoresNothing)
{
    // No page break: the whole study is one page, ending with the computed
    // question, which routes out of the questionnaire.
    Ouvre("UseSDPageAuto=0\r\n");
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    // What the page must look like when it is first shown: five controls for Q1 to Q5, none for
    // the computed Q6, and nothing stored although the route already leads out of the
    // questionnaire from there.
    auto page = [&] {
        EXPECT_FALSE(f.accueil->isVisible());
        ASSERT_EQ(f.LiQuest.size(), 5u);
        EXPECT_EQ(f.LiQuest.back()->question, 5);
        EXPECT_TRUE(f.BValider->isVisible());
        EXPECT_EQ(Stockes(), 0);
    };
    sc.Puis(sc.TouchAccueil())
        .Puis(page)
        .Puis([&] { Touche(f.LiQuest.at(0)->LiCoche.at(0)); })
        .Puis([&] {
            Touche(f.LiQuest.at(1)->LeEdit);
            // The characters go to the edit of Q2 itself, as the page holds several. Each is sent
            // as text with no particular key.
            for (QChar c : QStringLiteral("30"))
                QTest::sendKeyEvent(QTest::Click, f.LiQuest.at(1)->LeEdit, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        })
        .Puis([&] { Touche(f.BValider); })
        .Puis([&] {
            EXPECT_TRUE(f.accueil->isVisible());
            EXPECT_EQ(Stockes(), 1);
            QTest::mouseClick(f.accueil->PBox, Qt::LeftButton);
        })
        .Puis([&] {
            // The next respondent's page: nothing more stored.
            EXPECT_EQ(f.LiQuest.size(), 5u);
            EXPECT_EQ(Stockes(), 1);
            boites.Answer(IDYES);
            QTest::keyClick(&f, Qt::Key_Escape);
        });
    Lance(f);
    EXPECT_EQ(sc.Restantes(), 0);
    ASSERT_EQ(Stockes(), 1);
    // Q2 = 30 gives 60 for Q6. Q3 to Q5 were on the route and left alone, so they are empty and
    // not marked nc.
    EXPECT_EQ(Etats(nom, 1), (QStringList{QStringLiteral("À pied"), QStringLiteral("30"), QString(),
                                          QString(), QString(), QStringLiteral("60,00")}));
}

TEST_F(SaisieTactile, ASteadyPaceOfTouchesIsNeverSentBack)
{
    // Eight seconds without a touch send the respondent home; a key or a box
    // touched every 0.8 s for twice as long does not.
    Ouvre({}, "[TACTILE_RETOUR_DEBUT]\r\nTempsAvantRetourDebut=8\r\nTempsAvantRetourDebutDernier=8\r\n");
    FixedClock horloge(QDateTime(QDate(2025, 6, 1), QTime(10, 0)));
    ScopedClock portee(horloge);
    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    // Twenty touches 0.8 s apart; the timer, left as the page started it,
    // would wake the form 8 s and 16 s after the page was shown.
    auto aCadence = [&](const std::function<void(int)>& touche) {
        // Counts the time since the page was shown, apart from the time since the last touch,
        // which is never more than 800 ms here.
        qint64 depuisPage = 0;
        for (int i = 0; i < 20; ++i) {
            horloge.Advance(800);
            depuisPage += 800;
            touche(i);
            // True at the tenth and the twentieth touch: 10 x 800 = 8000 and 20 x 800 = 16000. The
            // form is woken just after a touch and must see that the respondent is still there.
            if (depuisPage % 8000 == 0)
                Reveil(f);
            ASSERT_FALSE(f.accueil->isVisible()) << "sent back after " << depuisPage << " ms";
        }
    };
    // Twenty-two characters, of which aCadence types the first twenty, one a touch; that is why
    // left(20) is expected later.
    const QString texte = QStringLiteral("Très bon café, à l'été");
    // The touches alternate between the first two boxes, so each one makes a new choice and none
    // clears the box just checked.
    sc.Puis(sc.TouchAccueil())
        .Puis([&] { aCadence([&](int i) { Touche(f.LiQuest.at(0)->LiCoche.at(i % 2)); }); })
        .Puis([&] { Touche(f.LiQuest.at(0)->LiCoche.at(2)); }) // "En bus": on to Q4
        .Puis([&] { Touche(f.Bnext); })
        .Puis([&] { Touche(f.LiQuest.at(0)->LiCoche.at(0)); })
        .Puis([&] { Touche(f.Bnext); })
        .Puis([&] {
            ASSERT_EQ(f.LiQuest.at(0)->question, 5);
            Touche(f.LiQuest.at(0)->LeEdit);
            aCadence([&](int i) {
                QTest::sendKeyEvent(QTest::Click, f.LiQuest.at(0)->LeEdit, Qt::Key_unknown,
                                    QString(texte.at(i)), Qt::NoModifier);
            });
        })
        .Puis([&] {
            EXPECT_EQ(f.LiQuest.at(0)->Valeur(), texte.left(20));
            Touche(f.BValider);
        })
        .Puis([&] {
            EXPECT_EQ(Stockes(), 1);
            QTest::mouseClick(f.accueil->PBox, Qt::LeftButton);
        })
        .Puis([&] {
            // A pause as long as the time-out, after a touch: sent back.
            Touche(f.LiQuest.at(0)->LiCoche.at(0));
            // One millisecond short of the 8 seconds, the wake-up leaves the page up; one more
            // millisecond, and the second wake-up sends the respondent home. The limit itself
            // counts as reached.
            horloge.Advance(7999);
            Reveil(f);
            EXPECT_FALSE(f.accueil->isVisible());
            horloge.Advance(1);
            Reveil(f);
        })
        .Puis([&] {
            EXPECT_TRUE(f.accueil->isVisible());
            boites.Answer(IDYES);
            QTest::mouseClick(f.accueil->PBox, Qt::LeftButton);
        })
        .Puis([&] { QTest::keyClick(&f, Qt::Key_Escape); });
    Lance(f);
    EXPECT_EQ(sc.Restantes(), 0);
    // The second respondent was sent home from the first page, so the count is still that of the
    // first.
    ASSERT_EQ(Stockes(), 1);
    EXPECT_EQ(Etats(nom, 1),
              (QStringList{QStringLiteral("En bus"), QStringLiteral("nc"), QStringLiteral("nc"),
                           QStringLiteral("Oui"), texte.left(20), QStringLiteral("0,00")}));
}

TEST_P(TempsEcouleBoite, ATimeOutClosesTheRefusalBoxAndWaitsForTheCheckToEnd)
{
    // One page: Q2 and Q3 both refused. The time-out comes while the first
    // refusal is on screen: the box closes, the second never shows, and the
    // next respondent starts on a clean page.
    {
        const bool vraieBoite = GetParam();
        Ouvre("UseSDPageAuto=0\r\n", "[TACTILE_RETOUR_DEBUT]\r\nTempsAvantRetourDebutDernier=8\r\n");
        FixedClock horloge(QDateTime(QDate(2025, 6, 1), QTime(10, 0)));
        ScopedClock portee(horloge);
        TFrm_SaisieTactile f;
        form = &f;
        Scenario sc(form);
        QStringList refus;
        bool boiteOuverteALAccueil = false;
        // Takes the place of the scripted boxes for this run: it says Yes to leaving and OK to
        // anything else, and gives refusals the treatment below. The handler that was there is
        // returned and kept. The lambda refers to locals of this test, so the old handler has to
        // be put back before they are gone.
        const MessageBoxHandler precedent = SetMessageBoxHandler([&](const MessageBoxRequest& r) -> qint32 {
            if (!r.Text.contains(QStringLiteral(" pour la question : ")))
                return r.Text.startsWith(QStringLiteral("Voulez-vous quitter")) ? IDYES : IDOK;
            // Refusals are recognised by the words that lead to the question's title and are
            // gathered here, so a second one would be counted.
            refus << r.Text;
            horloge.Advance(8000);
            if (!vraieBoite) {
                Reveil(f); // the timer fires while the box waits
                return IDOK;
            }
            // ShowQtMessageBox does not return while the box is up, so the wake-up has to be
            // arranged beforehand. A delay of 0 makes it run as soon as the box's own event loop
            // turns.
            QTimer::singleShot(0, &f, [&] { Reveil(f); });
            return ShowQtMessageBox(r);
        });
        // The real box may still be up when the next step comes: it waits
        // for the home screen.
        int attente = 0;
        // Puts itself back in the queue until the home screen is up, at most a hundred times, so
        // that a box that never closes ends in a failed check and not in a test that hangs.
        std::function<void()> accueil = [&] {
            if (!f.accueil->isVisible() && ++attente < 100) {
                sc.Puis(accueil);
                return;
            }
            EXPECT_TRUE(f.accueil->isVisible());
            // Looks among the form's message boxes for one still visible behind the home screen.
            // The result is kept in a variable and checked after the run.
            for (QMessageBox* b : f.findChildren<QMessageBox*>())
                boiteOuverteALAccueil = boiteOuverteALAccueil || b->isVisible();
            sc.Puis([&] {
                ASSERT_EQ(f.LiQuest.size(), 5u);
                // The 5 typed by the respondent before must not be found again in Q2. The Escape
                // below needs no queued answer, because the handler set above says Yes to leaving.
                EXPECT_TRUE(f.LiQuest.at(1)->Valeur().isEmpty());
                QTest::keyClick(&f, Qt::Key_Escape);
            });
            QTest::mouseClick(f.accueil->PBox, Qt::LeftButton);
        };
        sc.Puis(sc.TouchAccueil())
            .Puis([&] {
                // The first of each pair is a rank on the page: 1 is Q2, where 5 is under the
                // minimum of 10, and 2 is Q3, where 31 February is no date. Both are left to be
                // refused by the same check.
                for (const auto& [i, texte] :
                     {std::pair{1, QStringLiteral("5")}, std::pair{2, QStringLiteral("31/02/2024")}}) {
                    Touche(f.LiQuest.at(i)->LeEdit);
                    for (QChar c : texte)
                        QTest::sendKeyEvent(QTest::Click, f.LiQuest.at(i)->LeEdit, Qt::Key_unknown,
                                            QString(c), Qt::NoModifier);
                }
            })
            .Puis([&] { Touche(f.BValider); })
            .Puis(accueil);
        Lance(f);
        // Put back right after the run, before the checks, so that a failed check cannot leave the
        // handler in place for other tests.
        SetMessageBoxHandler(precedent);
        EXPECT_EQ(sc.Restantes(), 0);
        // One refusal for two wrong answers: the time-out ended the check before it came to Q3.
        EXPECT_EQ(refus.size(), 1) << refus.join(u'\n').toStdString();
        EXPECT_FALSE(boiteOuverteALAccueil);
        // The time-out of the last page stores the answers kept: none.
        EXPECT_EQ(Stockes(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, FinParPage, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "ParQuestion" : "ParSautDePage");
                         });
INSTANTIATE_TEST_SUITE_P(Boites, TempsEcouleBoite, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "Vraie" : "Scriptee");
                         });

// Closed questions titled alike whose labels their elements write otherwise
// than the questions hold them (a label held twice, labels differing only by
// case or by the case of an accented letter, labels past 254 characters,
// more than 250 labels): the conversion's own document fits its
// questionnaire, and the entry starts, puts each question on a page with its
// own labels and stores the respondent. Both layouts.
TEST_F(SaisieTactile, TwinClosedQuestionsWhoseLabelsTheirElementsRewriteStillStart)
{
    // With 254 letters in front, cutting at 255 below leaves one more character, 1 or 2. The two
    // labels differ in that last place alone, so anything that shortens them to 254 makes them the
    // same.
    const QString longue = QString(254, u'a');
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(int(version));
        QStringList nombreuses, autres;
        // Version 21 gets 253 labels and version 23 gets 260, so both go past 250.
        for (int k = 1; k <= (version < 22 ? 253 : 260); ++k) {
            nombreuses << QStringLiteral("Choix %1").arg(k);
            autres << QStringLiteral("Option %1").arg(k);
        }
        const QString longue1 = QString(longue + QStringLiteral("1 fin")).left(255);
        const QString longue2 = QString(longue + QStringLiteral("2 fin")).left(255);
        const QList<std::pair<QString, QStringList>> questions{
            {QStringLiteral("Satisfait ?"),
             QStringList{QStringLiteral("Oui"), QStringLiteral("Non"), QStringLiteral("Oui")}},
            {QStringLiteral("Satisfait ?"),
             QStringList{QStringLiteral("oui"), QStringLiteral("Oui"), QStringLiteral("Non")}},
            {QStringLiteral("Saison ?"),
             QStringList{QStringLiteral("Été"), QStringLiteral("été"), QStringLiteral("Hiver")}},
            {QStringLiteral("Saison ?"), QStringList{longue1, longue2}},
            {QStringLiteral("Choix ?"), nombreuses},
            {QStringLiteral("Choix ?"), autres},
        };
        code_ = etudetactile::CodeDonnees;
        const QString dossier = tmp.filePath(QStringLiteral("jumelles%1").arg(version));
        QDir().mkpath(dossier);
        nom = QDir(dossier).filePath(QStringLiteral("TACT"));
        {
            TvultarParam p;
            p.SetNom(nom);
            for (const auto& [titre, libelles] : questions)
                p.AjouteVraiChamps(etudetactile::Ferme(titre, 1, libelles));
            p.sauvegarde(version);
        }
        // The document made before the study held data: each question has
        // an element of its own, which writes its labels its own way.
        TLDVNode document;
        ASSERT_TRUE(document.LoadVultar(nom + QStringLiteral(".p")));
        // Checks the premise on the first question: it has an ordinary closed element and was not
        // kept whole, so its labels really are written by the element.
        ASSERT_TRUE(dynamic_cast<TDVQuali*>(document.GetObjetDV(document.IndexOfNoVulQuestion(1, nullptr))));
        {
            TvultarParam q;
            TvultarSaisie d;
            q.SetNom(nom);
            q.SetEstOuvert(true);
            d.SetParam(&q);
            d.SetExtension(code_);
            ASSERT_TRUE(d.Fabrique());
        }
        modele = scenariotactile::EcritModele(tmp.filePath(QStringLiteral("modeles")));
        TvultarParam prm;
        prm.SetNom(nom);
        prm.SetEstOuvert(true);
        TvultarSaisie donnees;
        donnees.SetParam(&prm);
        donnees.SetExtension(code_);
        donnees.SetReadOnly(false);
        // The document's own answer comes first: labels written otherwise must not make it take a
        // question for one without a layout.
        EXPECT_EQ(document.QuestionsSansMiseEnForme(prm), QList<qint32>());
        const qsizetype dits = boites.Texts().size();

        TFrm_SaisieTactile f;
        form = &f;
        Scenario sc(form);
        QList<std::pair<qint32, qsizetype>> vus; // each question put on a page, with its boxes
        int pas = 0;
        // Goes from page to page like the steps of the tests above, but gives each question its
        // first box, which is enough to get through since closed questions are all there is.
        // Twenty turns leave room for the six pages.
        std::function<void()> agit = [&] {
            if (++pas > 20)
                return;
            for (const auto& c : f.LiQuest) {
                vus << std::make_pair(c->question, c->LiCoche.size());
                QTest::mouseClick(c->LiCoche.at(0), Qt::LeftButton);
            }
            auto* suivant = f.findChild<QPushButton*>(QStringLiteral("Bnext"));
            if (suivant->isVisible()) {
                sc.Puis(agit);
                suivant->click();
                return;
            }
            sc.Puis(sc.TouchAccueil()).Puis([&] {
                boites.Answer(IDYES);
                QTest::keyClick(&f, Qt::Key_Escape);
            });
            f.findChild<QPushButton*>(QStringLiteral("BValider"))->click();
        };
        sc.Puis(sc.TouchAccueil()).Puis(agit);
        f.Execute(&donnees, &document, modele);
        form = nullptr;

        EXPECT_EQ(boites.Texts().mid(dits).join(u'|').toStdString(), "Voulez-vous quitter la saisie ?");
        // Each question is expected once, in order, with as many boxes as it has labels. Q1 holds
        // Oui twice and must still have three boxes, so its entry is (1, 3); merging the twins
        // would give 2.
        QList<std::pair<qint32, qsizetype>> attendus;
        for (qsizetype k = 0; k < questions.size(); ++k)
            attendus << std::make_pair(qint32(k) + 1, questions[k].second.size());
        EXPECT_EQ(vus, attendus);
        EXPECT_EQ(Stockes(), 1);
    }
}
