// One respondent who goes back and takes another road, named case by case:
// Q1 = 3 asks Q2 = 16, Q3 = 0 and Q4; back to Q1, 5 jumps to Q5 = 8. The
// line of Q6 ("Q3<>0") then reads Q3 as not concerned and holds, the
// computed Q7 = V2 x 2 + V5 is 8, and Q2 to Q4 are stored not concerned:
// in the main window, where the record view shows it before the store, in
// quick and keyed entry, where the grid and the row show it when the store
// is asked, in correction and in the data sheet. Page Up goes back from
// every control of the main window, the numeric table's editors included.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/screens/reglessaisierapide.h"
#include "entry/screens/tmonmask.h"
#include "entry/screens/tsaisiekilometrique.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/screens/tsaisierapide.h"
#include "entry/screens/tsaisietableauav.h"
#include "entry/screens/tvultargrid.h"
#include "entry/shell/tfoprinc.h"
#include "entry/shell/tvisufichecourante.h"
#include "platform/tobject.h"
#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tvultarsaisie.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTextEdit>
#include <QTableWidget>
#include <QTest>

namespace {

// The message box handlers compare each box's text with this one, so the grid or the row is read
// only at the question that comes just before the store.
const QString SSauverRapide = QStringLiteral("Voulez-vous sauvegarder l'individu courant ?");

// Takes 0 to 99 on two characters. The width matters in keyed entry, where the tests type "00",
// "08" and "04" to fill the field.
std::unique_ptr<TvultarQuanti> Nombre(const QString& titre)
{
    auto q = New<TvultarQuanti>();
    q->FTitre.Add(titre);
    q->Min = 0;
    q->max = 99;
    q->NbrCar = 2;
    q->MajFormat();
    return q;
}

std::unique_ptr<TvultarTexte> Texte(const QString& titre)
{
    auto q = New<TvultarTexte>();
    q->FTitre.Add(titre);
    q->NbrRep = 1;
    q->Champ = 10;
    return q;
}

// The labels are R1, R2 and so on, so a stored fifth answer reads back as "R5". LeNbDeRep is set
// to the same count as the labels added.
std::unique_ptr<TvultarQuali> Ferme(const QString& titre, qint32 libelles)
{
    auto q = New<TvultarQuali>();
    q->FTitre.Add(titre);
    q->NbrRep = 1;
    for (qint32 c = 1; c <= libelles; ++c)
        q->FReponses.Add(QStringLiteral("R%1").arg(c));
    q->LeNbDeRep = libelles;
    return q;
}

class RouteDetour : public FenetresTest
{
protected:
    // Q1 closed (5 jumps to Q5), Q2 and Q3 numbers, Q4 a text, Q5 and Q6
    // numbers, Q6 asked only when "Q3<>0" holds, Q7 = V2 x 2 + V5, Q8 a
    // text.
    void Etude()
    {
        const QString dossier = Chemin(QStringLiteral("etude"));
        QDir().mkpath(dossier);
        nom = QDir(dossier).filePath(QStringLiteral("DET"));
        {
            // The inner block ends before Fabrique opens the study again by its name, so the two
            // parameter objects never live at the same time.
            TvultarParam p;
            p.SetNom(nom);
            p.SetGereStx(true);
            p.SetFichierStx(true);
            auto q1 = Ferme(QStringLiteral("Q1"), 5);
            q1->ChemineR.resize(5);
            // ChemineR is indexed from 0 while questions are numbered from 1: entry 4 belongs to
            // the fifth answer, R5, and its target 5 is question Q5.
            q1->ChemineR[4].push_back(Tchemine{5, ' '});
            p.AjouteVraiChamps(std::move(q1));
            p.AjouteVraiChamps(Nombre(QStringLiteral("Q2")));
            p.AjouteVraiChamps(Nombre(QStringLiteral("Q3")));
            p.AjouteVraiChamps(Texte(QStringLiteral("Q4")));
            p.AjouteVraiChamps(Nombre(QStringLiteral("Q5")));
            p.AjouteVraiChamps(Nombre(QStringLiteral("Q6")));
            auto calcul = New<TvultarCalcul>();
            calcul->FTitre.Add(QStringLiteral("Q7"));
            // On the first road this gives 16 x 2 + 8 = 40. On the detour Q2 is not concerned and
            // adds nothing, which leaves 8. A result that still counted the 16 would therefore
            // show at once.
            calcul->SetFormule(QStringLiteral("V2*2+V5"));
            p.AjouteVraiChamps(std::move(calcul));
            p.AjouteVraiChamps(Texte(QStringLiteral("Q8")));
            auto ligne = std::make_unique<TStxConditionnel>();
            ligne->Formule = QStringLiteral("Q3<>0");
            ligne->Suite = 6;
            p.GetQuestion(6)->AjouteStx(0, std::move(ligne));
            p.sauvegarde(23);
        }
        Fabrique();
    }
    // Creates the S001 data file from the study just saved, which must already be on disk. The
    // parameter object is declared before the data object that points to it, so it is destroyed
    // after it.
    void Fabrique()
    {
        TvultarParam p;
        TvultarSaisie donnees;
        p.SetNom(nom);
        p.SetFichierStx(true);
        p.SetEstOuvert(true);
        p.SetGereStx(true);
        donnees.SetParam(&p);
        donnees.SetExtension(QStringLiteral("S001"));
        donnees.Fabrique();
    }
    QString Donnees() const { return nom + QStringLiteral(".S001"); }
    // With 0 the window starts a new respondent; with the number of a stored one it opens in
    // correction. The record view is switched off here, so a test that wants it must set VisuFiche
    // again after this call. A failed ASSERT leaves only this helper, not the test that called it.
    void Ouvre(qint32 individu = 0)
    {
        ASSERT_TRUE(f.Execute(nullptr, Donnees(), individu, false, 0));
        f.VisuFiche = false;
        f.Classique1Execute();
        // Qt reports a focus widget only for the active window, and the tests send Page Up to
        // QApplication::focusWidget().
        QApplication::setActiveWindow(&f);
    }
    void PageHaut(QWidget* w)
    {
        // Cleared before each page key sent to the main window, here and at the Page Down of the
        // correction test. A new step that pages through this window should do the same.
        f.TimeSafe = 0;
        QTest::keyClick(w, Qt::Key_PageUp);
    }
    // Works on Edit1, the text box of the classic presentation. The box is emptied first because a
    // question reached again may still show its earlier answer, and Return then validates the new
    // one.
    void Tape(const QString& texte)
    {
        f.Edit1->setFocus();
        f.Edit1->clear();
        QTest::keyClicks(f.Edit1, texte);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
    }
    // Each stored answer of respondent r, "nc" for not concerned.
    QStringList Stocke(qint32 r = 1)
    {
        // Reads the file through fresh, read-only objects instead of those of the window, so the
        // result is what was really stored and not what the window still holds in memory.
        TvultarParam p;
        TvultarSaisie donnees;
        p.SetNom(nom);
        p.SetFichierStx(true);
        p.SetEstOuvert(true);
        p.SetGereStx(true);
        donnees.SetParam(&p);
        donnees.SetExtension(QStringLiteral("S001"));
        donnees.SetReadOnly(true);
        donnees.SetOuvert(true);
        // A respondent that was not stored gives an empty list, so the comparison in the test
        // fails plainly instead of reading a record that does not exist.
        if (donnees.NbIndividus() < r)
            return {};
        donnees.SetIndividu(r);
        QStringList l;
        for (qint32 q = 1; q <= p.NBChamps(); ++q) {
            TVultarQuestion* question = p.GetQuestion(q);
            // "nc" keeps a question that is not concerned apart from one that is concerned but
            // unanswered, which reads as an empty string. The data sheet test depends on this
            // difference for Q6.
            l << (question->Nc() ? QStringLiteral("nc") : question->GetAsString().trimmed());
        }
        return l;
    }
    // What the detour must store: the road through Q2 to Q4 left, Q6 asked.
    static QStringList Attendu()
    {
        return {QStringLiteral("R5"), QStringLiteral("nc"), QStringLiteral("nc"),   QStringLiteral("nc"),
                QStringLiteral("8"),  QStringLiteral("4"),  QStringLiteral("8,00"), QStringLiteral("fin")};
    }

    QString nom;
    TFoPrinc f;
};

// Walks to Q5 by the first road, pages back to Q1, takes the jump and finishes. The same record is
// then checked twice: in the record view before the store, and in the file after it.
TEST_F(RouteDetour, TheMainWindowAsksTheFinalRouteAndItsRecordViewShowsWhatIsStored)
{
    Etude();
    Ouvre();
    f.VisuFiche = true;
    // A single key answers this one-answer question and moves on, so no Return is sent, unlike in
    // Tape.
    QTest::keyClicks(f.SaisieQuali, QStringLiteral("3"));
    Tape(QStringLiteral("16"));
    Tape(QStringLiteral("0"));
    Tape(QStringLiteral("Lyon"));
    ASSERT_EQ(f.Question(), 5);
    // Four steps lead from Q5 through Q4, Q3 and Q2 to Q1. The focus widget is looked up again at
    // each step because the control in use can change with the question.
    for (int i = 0; i < 4; ++i)
        PageHaut(QApplication::focusWidget());
    ASSERT_EQ(f.Question(), 1);
    QTest::keyClicks(f.SaisieQuali, QStringLiteral("5"));
    ASSERT_EQ(f.Question(), 5);
    Tape(QStringLiteral("8"));
    // The line of Q6 reads Q3, left behind: not concerned, "<>" holds.
    EXPECT_EQ(f.Question(), 6);
    Tape(QStringLiteral("4"));
    // Q7 is computed and never asked, so the question after Q6 is Q8.
    ASSERT_EQ(f.Question(), 8);

    // The record view, before anything is stored, shows what will be.
    PiloteModal pilote;
    QStringList vus;
    // The step is queued before the last answer is typed: that answer opens the modal view, and
    // Tape does not return until the view is closed.
    pilote.Puis([&](QDialog& d) {
        auto& vue = dynamic_cast<TVisuFichecourante&>(d);
        vue.resize(900, 3000);
        QApplication::processEvents();
        // Only the text edits of the view are collected; for any other widget the cast gives null
        // and it is skipped.
        for (QWidget* w : vue.L)
            if (auto* e = qobject_cast<QTextEdit*>(w))
                vus << e->toPlainText().trimmed();
        PiloteModal::Clique("cxButton1")(d);
    });
    Tape(QStringLiteral("fin"));
    EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("VisuFichecourante")});
    // The view leaves Q2 to Q4 blank, where the stored record marks them "nc".
    EXPECT_EQ(vus.join(u'|'), QStringLiteral("R5||||8|4|8,00|fin"));
    EXPECT_EQ(Stocke().join(u'|'), Attendu().join(u'|'));
}

// The whole entry runs inside the queued step, because the action opens a modal window and its
// trigger returns only once that window is closed. The grid is copied while the save question is
// open, then compared with the file.
TEST_F(RouteDetour, QuickEntryShowsWhatIsStoredWhenItAsks)
{
    Etude();
    Ouvre();
    QStringList grille;
    PiloteModal pilote;
    pilote.Puis([&](QDialog& d) {
        auto& ecran = dynamic_cast<TSaisieRapide&>(d);
        QApplication::setActiveWindow(&ecran);
        // One editor serves every row of the grid, so the pointer is taken once and used for all
        // the questions.
        auto* editeur = ecran.SG1->Editeur();
        const auto tape = [&](const QString& t) {
            editeur->selectAll();
            editeur->del();
            QTest::keyClicks(editeur, t);
            QTest::keyClick(editeur, Qt::Key_Return);
        };
        for (const char* t : {"3", "16", "0", "Lyon"})
            tape(QString::fromLatin1(t));
        ASSERT_EQ(ecran.Regles()->Question, 5);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(editeur, Qt::Key_Up);
        ASSERT_EQ(ecran.Regles()->Question, 1);
        tape(QStringLiteral("5"));
        tape(QStringLiteral("8"));
        EXPECT_EQ(ecran.Regles()->Question, 6);
        tape(QStringLiteral("4"));
        ASSERT_EQ(ecran.Regles()->Question, 8);
        // When the store is asked, the grid already shows the record.
        SetMessageBoxHandler([&](const MessageBoxRequest& m) {
            // The cells are read inside the handler because the record is not stored yet at that
            // moment. A cell without an item adds an empty string, so the list keeps one entry per
            // row.
            if (m.Text == SSauverRapide)
                for (qint32 r = 0; r < ecran.SG1->rowCount(); ++r)
                    grille << (ecran.SG1->item(r, 2) != nullptr ? ecran.SG1->item(r, 2)->text() : QString());
            return IDYES;
        });
        tape(QStringLiteral("fin"));
        // The handler refers to locals of this step and must be removed before they go out of
        // scope.
        SetMessageBoxHandler({});
        // Once the record is stored, the window is back on the first question, ready for the next
        // respondent.
        EXPECT_EQ(ecran.Regles()->Question, 1);
        ecran.reject();
    });
    f.Action(QStringLiteral("Rapide1"))->trigger();
    EXPECT_EQ(pilote.Restantes(), 0);
    // The size is asserted first because the positions read below need all eight rows. They count
    // from 0: mid(1, 3) is Q2 to Q4, and at(5) is Q6.
    ASSERT_EQ(grille.size(), 8);
    EXPECT_EQ(grille.mid(1, 3), (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(grille.at(5).trimmed(), QStringLiteral("4"));
    EXPECT_EQ(grille.at(6).trimmed(), QStringLiteral("8,00"));
    EXPECT_EQ(Stocke().join(u'|'), Attendu().join(u'|'));
}

// Follows the same road as quick entry, but here each question has its own field. The not
// concerned mark is collected beside the text, since a blank field alone does not tell the two
// cases apart.
TEST_F(RouteDetour, KeyedEntryShowsWhatIsStoredWhenItAsks)
{
    Etude();
    Ouvre();
    QStringList champs;
    QList<bool> nonConcernes;
    PiloteModal pilote;
    pilote.Puis([&](QDialog& d) {
        auto& ecran = dynamic_cast<TSaisieKilometrique&>(d);
        QApplication::setActiveWindow(&ecran);
        const auto tape = [&](const QString& t) {
            // The current field changes with the question, so it is read again at each call
            // instead of being kept.
            TMonMask* champ = ecran.LeMaskEditCourant;
            champ->selectAll();
            champ->del();
            champ->setCursorPosition(0);
            QTest::keyClicks(champ, t);
            // A field that is full can move on by itself, as with the two digits of "16". Tab is
            // sent only if the field is still current, as after "Lyon", which fills 4 of 10
            // characters.
            if (ecran.LeMaskEditCourant == champ)
                QTest::keyClick(champ, Qt::Key_Tab);
        };
        for (const char* t : {"3", "16", "00", "Lyon"})
            tape(QString::fromLatin1(t));
        ASSERT_EQ(ecran.FQuestion, 5);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(ecran.LeMaskEditCourant, Qt::Key_Up);
        ASSERT_EQ(ecran.FQuestion, 1);
        tape(QStringLiteral("5"));
        tape(QStringLiteral("08"));
        EXPECT_EQ(ecran.FQuestion, 6);
        tape(QStringLiteral("04"));
        ASSERT_EQ(ecran.FQuestion, 8);
        SetMessageBoxHandler([&](const MessageBoxRequest& m) {
            if (m.Text == SSauverRapide)
                for (TMonMask* c : ecran.LesPanels) {
                    champs << c->LeTexte().trimmed();
                    nonConcernes << c->NonConcerne();
                }
            return IDYES;
        });
        tape(QStringLiteral("fin"));
        SetMessageBoxHandler({});
        ecran.close();
    });
    f.Action(QStringLiteral("Kilometrique1"))->trigger();
    EXPECT_EQ(pilote.Restantes(), 0);
    ASSERT_EQ(champs.size(), 8);
    EXPECT_EQ(champs.mid(1, 3), (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(nonConcernes.mid(1, 3), (QList<bool>{true, true, true}));
    EXPECT_FALSE(nonConcernes.at(5));
    EXPECT_EQ(champs.at(6), QStringLiteral("8,00"));
    EXPECT_EQ(Stocke().join(u'|'), Attendu().join(u'|'));
}

// Stored by the road through Q2 to Q4: Q6 passed over (Q3 = 0), Q7 = 40.
class RouteDetourStocke : public RouteDetour
{
protected:
    // Hides the Etude of the base class, which is not virtual, and calls it first to create the
    // files. It then adds respondent 1 directly, without any window.
    void Etude()
    {
        RouteDetour::Etude();
        TvultarParam p;
        TvultarSaisie donnees;
        p.SetNom(nom);
        p.SetFichierStx(true);
        p.SetEstOuvert(true);
        p.SetGereStx(true);
        donnees.SetParam(&p);
        donnees.SetExtension(QStringLiteral("S001"));
        donnees.SetReadOnly(false);
        p.RAZTotal();
        p.GetQuestion(1)->SetString(QStringLiteral("R3"));
        for (const auto& [q, t] : std::initializer_list<std::pair<qint32, const char*>>{
                 {2, "16"}, {3, "0"}, {4, "Lyon"}, {5, "8"}, {8, "fin"}})
            p.GetQuestion(q)->SetString(QString::fromLatin1(t));
        // No window works out the route here, so Q6 is marked by hand: with Q3 = 0 its line
        // "Q3<>0" does not hold.
        p.GetQuestion(6)->Setnc(true);
        // Must come after the answers to Q2 and Q5, which the formula reads, and before the record
        // is added: 16 x 2 + 8 = 40.
        p.Calcul(7);
        donnees.AjouterIndividuCourant();
    }
};

// Changes Q1 of a stored respondent from 3 to 5, then checks that moving back, moving forward and
// storing all follow the new route.
TEST_F(RouteDetourStocke, CorrectionWalksAndStoresTheCorrectedRoute)
{
    Etude();
    ASSERT_EQ(Stocke().join(u'|'), QStringLiteral("R3|16|0|Lyon|8|nc|40,00|fin"));
    Ouvre(1);
    ASSERT_TRUE(f.Correction());
    QTest::keyClicks(f.SaisieQuali, QStringLiteral("5"));
    ASSERT_EQ(f.Question(), 5);
    PageHaut(QApplication::focusWidget());
    // Back from Q5 on the corrected route: Q1, not the road left.
    EXPECT_EQ(f.Question(), 1);
    f.TimeSafe = 0;
    // Page Down keeps the answer 5 already given to Q1 and must take its jump again, straight to
    // Q5.
    QTest::keyClick(f.SaisieQuali, Qt::Key_PageDown);
    ASSERT_EQ(f.Question(), 5);
    Tape(QStringLiteral("8"));
    // The question the corrected route newly passes is asked.
    ASSERT_EQ(f.Question(), 6);
    Tape(QStringLiteral("4"));
    ASSERT_EQ(f.Question(), 8);
    // The reply is prepared before the last answer, because the question is put while Tape is
    // still running.
    boites.Answer(IDYES);
    Tape(QStringLiteral("fin"));
    EXPECT_FALSE(f.Correction());
    EXPECT_EQ(Stocke().join(u'|'), Attendu().join(u'|'));
}

// Here only the cell of Q1 changes and no question is walked through, so the store itself must
// apply the new route to the rest of the record.
TEST_F(RouteDetourStocke, TheDataSheetStoresTheRouteItsCellLeaves)
{
    Etude();
    Ouvre();
    PiloteModal pilote;
    pilote.Puis([](QDialog& d) {
        auto* grille = d.findChild<TVultarGrid2*>(QStringLiteral("Etg"));
        ASSERT_NE(grille, nullptr);
        // This cell holds Q1 of the only respondent.
        grille->SelectCell(1, 1);
        QLineEdit* editeur = grille->Editeur();
        editeur->setFocus();
        editeur->selectAll();
        QTest::keyClicks(editeur, QStringLiteral("5"));
        // OK is clicked without a Return first, so the text still in the editor has to be taken
        // into the record.
        PiloteModal::Clique("OKBtn")(d);
    });
    boites.Answer(IDYES);
    f.Action(QStringLiteral("Correctiontableur1"))->trigger();
    ASSERT_EQ(pilote.Vus, QStringList{QStringLiteral("CorrectionTableur")});
    // Q6 lies on the new route, never asked: not answered.
    EXPECT_EQ(Stocke().join(u'|'), QStringLiteral("R5|nc|nc|nc|8||8,00|fin"));
}

// Q1 closed; Q2 and Q3 numbers shown as one table; Q4 a text; Q5 closed.
class PageHautFenetre : public RouteDetour, public ::testing::WithParamInterface<bool>
{
protected:
    void EtudeTableau()
    {
        const QString dossier = Chemin(QStringLiteral("tableau"));
        QDir().mkpath(dossier);
        nom = QDir(dossier).filePath(QStringLiteral("TAB"));
        {
            TvultarParam p;
            p.SetNom(nom);
            p.AjouteVraiChamps(Ferme(QStringLiteral("Q1"), 3));
            auto q2 = Nombre(QStringLiteral("Q2"));
            // Type 1 opens the table and type 2, on Q3, closes it. Both questions share one
            // screen, so the window goes from question 2 straight to 4.
            q2->TypeTableau = 1;
            q2->FTableau.Add(QStringLiteral("Logement"));
            p.AjouteVraiChamps(std::move(q2));
            auto q3 = Nombre(QStringLiteral("Q3"));
            q3->TypeTableau = 2;
            p.AjouteVraiChamps(std::move(q3));
            p.AjouteVraiChamps(Texte(QStringLiteral("Q4")));
            p.AjouteVraiChamps(Ferme(QStringLiteral("Q5"), 3));
            p.sauvegarde(21);
        }
        Fabrique();
    }
    // The test parameter picks the presentation: false uses the classic controls, true the graphic
    // ones. The three helpers below choose in the same way.
    TSaisieTableauAv* Grille() { return GetParam() ? f.SaisieTableau2 : f.SaisieTableau1; }
    QLineEdit* Editeur(int i) { return qobject_cast<QLineEdit*>(Grille()->ListeDesComposants.value(i)); }
    // The cast gives both branches the common type QWidget*, which the conditional operator needs
    // when the two controls are of different classes.
    QWidget* Quali() { return GetParam() ? static_cast<QWidget*>(f.SaisieQuali2) : f.SaisieQuali; }
    QLineEdit* Edit() { return GetParam() ? f.Edit2 : f.Edit1; }
};

TEST_P(PageHautFenetre, PageUpGoesBackFromEveryControlTheNumericTableIncluded)
{
    EtudeTableau();
    ASSERT_TRUE(f.Execute(nullptr, Donnees(), 0, false, 0));
    f.VisuFiche = false;
    if (GetParam())
        f.Graphique1Execute();
    else
        f.Classique1Execute();
    QApplication::setActiveWindow(&f);
    QTest::keyClicks(Quali(), QStringLiteral("2"));
    ASSERT_EQ(f.Question(), 2);
    for (int i = 0; i < 2; ++i) {
        Editeur(i)->setFocus();
        // Editor 0 receives 3 and editor 1 receives 4. The 3 is checked again at the end.
        QTest::keyClicks(Editeur(i), QString::number(i + 3));
    }
    f.Sb_QuestionSuivClick();
    ASSERT_EQ(f.Question(), 4);
    Edit()->setFocus();
    QTest::keyClicks(Edit(), QStringLiteral("Lyon"));
    QTest::keyClick(Edit(), Qt::Key_Return);
    ASSERT_EQ(f.Question(), 5);

    // From the closed answers, the text box, then each editor of the table.
    PageHaut(Quali());
    EXPECT_EQ(f.Question(), 4);
    PageHaut(Edit());
    ASSERT_EQ(f.Question(), 2);
    // Each pass leaves the table from one editor and answers Q1, which brings the table back for
    // the next pass. The second editor goes first, typing 3, then the first one, typing 1.
    for (int i : {1, 0}) {
        SCOPED_TRACE(i);
        Editeur(i)->setFocus();
        PageHaut(Editeur(i));
        ASSERT_EQ(f.Question(), 1);
        // The answer meant for Q1 goes to Q1.
        QTest::keyClicks(Quali(), QString::number(i == 0 ? 1 : 3));
        ASSERT_EQ(f.Question(), 2);
    }
    // R1 comes from the last pass. Had that key stayed in the table, Q1 would still be R3 and the
    // first editor would no longer read 3.
    EXPECT_EQ(f.Param()->GetQuestion(1)->GetAsString(), QStringLiteral("R1"));
    EXPECT_EQ(Editeur(0)->text(), QStringLiteral("3"));
    f.SortieDirecte = true;
}

INSTANTIATE_TEST_SUITE_P(DeuxPresentations, PageHautFenetre, ::testing::Values(false, true));

} // namespace
