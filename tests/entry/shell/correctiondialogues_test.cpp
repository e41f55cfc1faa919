// The correction dialogs, driven as the operator does: the respondent,
// group, conditional and data-file choosers and the spreadsheet correction.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/screens/tsaisiequali.h"
#include "entry/screens/tvultargrid.h"
#include "entry/shell/lecturecorrection.h"
#include "entry/shell/tchangedonnee.h"
#include "entry/shell/tchoixindi.h"
#include "entry/shell/tcorrectionconditionnelle.h"
#include "entry/shell/tcorrectionmulti.h"
#include "entry/shell/tfoprinc.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquanti.h"
#include "respondents/tvultarsaisie.h"
#include "support/tirage.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <random>

namespace {

// Tests the correction dialogs against a small study written to disk, by queuing a callback that
// acts on the modal dialog while its Execute call blocks. Etude builds the study and its data file
// and returns the data file's path, which the choosers or a TFoPrinc window then open. The
// callback has to be queued, and a message box answer given to boites, before the call or action
// that opens the dialog. Results are read from the dialog or window after it returns, and the
// spreadsheet tests reopen the file with new objects to see what was really written.
class DialoguesCorrection : public FenetresTest
{
protected:
    // The demo study; respondent r is 30 + r years old, lives in "Ville r"
    // and leaves a remark of 99 + r characters.
    QString Etude(qint32 individus, const std::function<void(TvultarParam&)>& modifie = {})
    {
        // The path without its extension names the study for param, and the same stem gives the
        // .S001 path returned at the end.
        const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
        TvultarParam param;
        param.SetNom(ChangeFileExt(p, QString()));
        param.SetEstOuvert(true);
        // Changes are saved to disk before any answer is recorded, because the dialogs open the
        // study from its file and would not see a change made only in this local param.
        if (modifie) {
            modifie(param);
            param.sauvegarde(etudedemo::Version);
        }
        // Declared after param, to which it keeps a pointer, so that it is destroyed first.
        TvultarSaisie saisie;
        saisie.SetParam(&param);
        saisie.SetExtension(QStringLiteral("S001"));
        saisie.SetReadOnly(false);
        saisie.SetOuvert(true);
        for (qint32 r = 1; r <= individus; ++r) {
            param.RAZTotal();
            // Odd respondents get choice 1 and even ones choice 2: r = 1 gives 2 - 1 = 1, a man,
            // and r = 2 gives 2 - 0 = 2, a woman.
            param.GetQuestion(1)->SetEditText(QString::number(2 - r % 2));
            param.GetQuestion(2)->SetEditText(QString::number(30 + r));
            param.GetQuestion(11)->SetString(QStringLiteral("Ville %1").arg(r));
            // The lengths straddle the 100-character limit of the summaries: respondent 1 gets
            // exactly 100 characters, which stay whole, and respondent 2 gets 101, which are cut.
            param.GetQuestion(12)->SetString(QString(99 + r, u'x'));
            // Passing 0 adds a new record at each pass, so the file ends up with as many
            // respondents as asked; a real number, as used further down, rewrites that respondent.
            saisie.Enregistrer(0);
        }
        return ChangeFileExt(p, QStringLiteral(".S001"));
    }
    static QStringList Entrees(const QListWidget* l)
    {
        QStringList e;
        for (int i = 0; i < l->count(); ++i)
            e << l->item(i)->text();
        return e;
    }
    // Replaces the current selection by the given rows, counted from 0, so row 10 is question 11
    // in a full list. Each row must exist, since item() returns null outside the list. Nothing is
    // moved until the test clicks SpeedButton1.
    static void Selectionne(QListWidget* l, const QList<int>& lignes)
    {
        l->clearSelection();
        for (int i : lignes)
            l->item(i)->setSelected(true);
    }
};

} // namespace

// The limit is on the result, ending included: 101 characters become 96 plus the four of " ...",
// which makes 100 again. An entry's number is what stands before the dash.
TEST(LectureCorrection, LongAnswersAreCutAndEntryNumbersRead)
{
    const struct
    {
        int longueur;
        int attendue;
    } reponses[] = {{0, 0}, {99, 99}, {100, 100}, {101, 100}, {300, 100}};
    for (const auto& c : reponses) {
        SCOPED_TRACE(c.longueur);
        const QString r = lecturecorrection::ResumeReponse(QString(c.longueur, u'a'));
        EXPECT_EQ(r.size(), c.attendue);
        if (c.longueur > 100) {
            EXPECT_EQ(r, QString(96, u'a') + QStringLiteral(" ..."));
        }
    }
    // Spaces around or inside the number are ignored, so "1 2 - x" reads as 12, and an entry
    // without a dash is read whole. Any other character before the dash, as in "Q3", gives -1
    // rather than 3.
    const QList<QPair<QString, qint32>> entrees = {{QStringLiteral("12 - Age : 31"), 12},
                                                   {QStringLiteral(" 3-Ville 3"), 3},
                                                   {QStringLiteral("1 2 - x"), 12},
                                                   {QStringLiteral("Q3 - x"), -1},
                                                   {QStringLiteral("7"), 7}};
    for (const auto& [entree, numero] : entrees)
        EXPECT_EQ(lecturecorrection::NumeroEntree(entree), numero) << entree.toStdString();
}

TEST_F(DialoguesCorrection, RespondentChooserShowsEachScreensAnswerCutAt100Characters)
{
    const QString donnees = Etude(2);
    TChoixIndi choix;
    QStringList premier, second;
    PiloteModal pilote;
    // An ASSERT that fails in this callback leaves only the callback, not the test, so the checks
    // on the lists are made again after Execute with their sizes asserted first.
    pilote.Puis([&](QDialog& d) {
        auto* arbre = d.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        auto* cb = d.findChild<QComboBox*>(QStringLiteral("Cb"));
        ASSERT_TRUE(arbre && cb);
        EXPECT_EQ(cb->count(), 2);
        for (int i = 0; i < arbre->topLevelItemCount(); ++i)
            premier << arbre->topLevelItem(i)->text(0);
        // Lines are shown whole (scrolled, not cut with "…"): the answers
        // at their end tell respondents apart.
        EXPECT_GE(arbre->columnWidth(0), static_cast<QAbstractItemView*>(arbre)->sizeHintForColumn(0));
        // A real key press goes through the combo box as the operator's would; setCurrentIndex
        // would not emit activated, a signal Qt keeps for user actions.
        cb->setFocus();
        QTest::keyClick(cb, Qt::Key_Down);
        for (int i = 0; i < arbre->topLevelItemCount(); ++i)
            second << arbre->topLevelItem(i)->text(0);
        // The cast to the base class is needed because QTreeView redeclares sizeHintForColumn as
        // protected, while QAbstractItemView has it public.
        EXPECT_GE(arbre->columnWidth(0), static_cast<QAbstractItemView*>(arbre)->sizeHintForColumn(0));
        PiloteModal::Clique("OKBtn")(d);
    });
    // Execute returns the number of the respondent shown when OK was clicked: 2, after one step
    // down from the first.
    EXPECT_EQ(choix.Execute(donnees), 2);
    ASSERT_EQ(premier.size(), 12);
    EXPECT_EQ(premier[0], QStringLiteral("Vous êtes : - Un homme"));
    EXPECT_EQ(premier[10], QStringLiteral("Dans quelle ville habitez-vous ? - Ville 1"));
    const QString remarque = QStringLiteral("Avez-vous une remarque sur ce questionnaire ? - ");
    EXPECT_EQ(premier[11], remarque + QString(100, u'x'));
    ASSERT_EQ(second.size(), 12);
    // Respondent 2's remark has 101 characters, one too many, so 96 remain before the ending. The
    // limit applies to the answer alone, the question's text in front not being counted.
    EXPECT_EQ(second[11], remarque + QString(96, u'x') + QStringLiteral(" ..."));

    // Cancelled, or on a file that is not there: -1.
    TChoixIndi annule;
    PiloteModal pilote2;
    pilote2.Puis(PiloteModal::Clique("CancelBtn"));
    EXPECT_EQ(annule.Execute(donnees), -1);
    TChoixIndi absent;
    // No callback is queued here: the missing file must be refused before any dialog waits for a
    // click.
    EXPECT_EQ(absent.Execute(ChangeFileExt(donnees, QStringLiteral(".S009"))), -1);
}

// "Correction d'un individu" opens on respondent 1; another respondent with
// longer answers is shown whole too: the dialog widens to its lines (up to
// nine tenths of the screen), nothing behind a scroll bar, and each line's
// whole answer reads in its tooltip.
TEST_F(DialoguesCorrection, RespondentChooserWidensToTheLinesOfEachRespondentShown)
{
    const QString donnees = Etude(2);
    {
        // No remark; respondent 2 lives in a town of a long name.
        TvultarParam p;
        // Declared after p, which it points to. Both are gone at the end of this block, before the
        // dialog opens the same file.
        TvultarSaisie s;
        p.SetNom(ChangeFileExt(donnees, QString()));
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetNomComplet(donnees);
        s.SetReadOnly(false);
        s.SetOuvert(true);
        for (qint32 r = 1; r <= 2; ++r) {
            // Moving to respondent r brings the stored answers into p, so only the questions set
            // below change when the record is written back.
            s.SetIndividu(r);
            // The long remarks would already make respondent 1's lines the widest; with a short
            // one for both, only respondent 2's town can make the dialog grow.
            p.GetQuestion(12)->SetString(QStringLiteral("Non"));
            if (r == 2)
                p.GetQuestion(11)->SetString(QStringLiteral("Saint-Rémy-de-Provence (Les Antiques)"));
            s.Enregistrer(r);
        }
    }
    TChoixIndi choix;
    PiloteModal pilote;
    pilote.Puis([&](QDialog& d) {
        auto* arbre = d.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        auto* cb = d.findChild<QComboBox*>(QStringLiteral("Cb"));
        ASSERT_TRUE(arbre && cb);
        const int largeurAvant = d.width();
        cb->setFocus();
        QTest::keyClick(cb, Qt::Key_Down);
        // Lets the pending resize and layout events run, so that the widths read below are the
        // final ones.
        QApplication::processEvents();
        ASSERT_EQ(choix.Individu(), 2);
        EXPECT_GT(d.width(), largeurAvant);
        const int voulue = static_cast<QAbstractItemView*>(arbre)->sizeHintForColumn(0);
        // The viewport is measured, not the column: a column can be wide enough for its text and
        // still lie partly out of sight.
        EXPECT_GE(arbre->viewport()->width(), voulue);
        EXPECT_EQ(arbre->horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(arbre->topLevelItem(10)->toolTip(0),
                  QStringLiteral("Dans quelle ville habitez-vous ? - Saint-Rémy-de-Provence (Les Antiques)"));
        PiloteModal::Clique("OKBtn")(d);
    });
    EXPECT_EQ(choix.Execute(donnees), 2);
    // Shows that the dialog did open and that the queued callback was used up.
    EXPECT_EQ(pilote.Restantes(), 0);
}

// The dialog has two modes, told apart by Question: picking questions with one respondent's
// answers shown, or picking respondents with their answers to one question. Button1 goes to the
// respondents and Button2 back to the questions. Each mode must find again both its list of chosen
// entries and its combo box position.
TEST_F(DialoguesCorrection, GroupChooserKeepsEachModesChoiceAcrossSwitches)
{
    const QString donnees = Etude(3);
    TCorrectionmulti groupe;
    PiloteModal pilote;
    pilote.Puis([&](QDialog& d) {
        auto& g = static_cast<TCorrectionmulti&>(d);
        // The dialog opens in question mode, so the button that leads back to it has nothing to do
        // yet.
        EXPECT_FALSE(g.Button2->isEnabled());
        EXPECT_EQ(g.Label3->text(), QStringLiteral("Individu : "));
        ASSERT_EQ(g.ListBox1->count(), 12);
        EXPECT_EQ(g.ListBox1->item(1)->text(), QStringLiteral("2 - Quel est votre âge ? : 31"));
        // Questions 11 and 2 for respondent 2.
        g.ComboBox1->setCurrentIndex(1);
        EXPECT_EQ(g.ListBox1->item(1)->text(), QStringLiteral("2 - Quel est votre âge ? : 32"));
        Selectionne(g.ListBox1, {10, 1});
        QTest::mouseClick(g.SpeedButton1, Qt::LeftButton);
        const QStringList questions = Entrees(g.ListBox2);
        // Entries are ordered by number, not as text, which would put "11" before "2". They carry
        // the answers of respondent 2, the one now in the combo box.
        EXPECT_EQ(questions,
                  (QStringList{QStringLiteral("2 - Quel est votre âge ? : 32"),
                               QStringLiteral("11 - Dans quelle ville habitez-vous ? : Ville 2")}));

        QTest::mouseClick(g.Button1, Qt::LeftButton);
        EXPECT_FALSE(g.Question);
        EXPECT_EQ(g.Label1->text(), QStringLiteral("Individus à sélectionner : "));
        EXPECT_TRUE(g.ListBox2->count() == 0);
        EXPECT_EQ(Entrees(g.ListBox1),
                  (QStringList{QStringLiteral("1 - Un homme"), QStringLiteral("2 - Une femme"),
                               QStringLiteral("3 - Un homme")}));
        // Respondents 3 and 1; then the question changes to the age.
        Selectionne(g.ListBox1, {2});
        QTest::mouseClick(g.SpeedButton1, Qt::LeftButton);
        // Row 0 is still respondent 1, because moving respondent 3 took away only the last row.
        // Picking 3 before 1 shows that the chosen list is sorted whatever the order of the
        // clicks.
        Selectionne(g.ListBox1, {0});
        QTest::mouseClick(g.SpeedButton1, Qt::LeftButton);
        g.ComboBox1->setCurrentIndex(1);
        // Changing the question rewrites the labels in both lists, chosen entries included, but
        // leaves each respondent on its side.
        EXPECT_EQ(Entrees(g.ListBox2), (QStringList{QStringLiteral("1 - 31"), QStringLiteral("3 - 33")}));
        EXPECT_EQ(Entrees(g.ListBox1), QStringList{QStringLiteral("2 - 32")});

        QTest::mouseClick(g.Button2, Qt::LeftButton);
        EXPECT_TRUE(g.Question);
        EXPECT_EQ(g.ComboBox1->currentText(), QStringLiteral("2"));
        EXPECT_EQ(Entrees(g.ListBox2), questions);
        // Ten of the twelve questions are left, the two chosen ones having stayed out of the
        // source list.
        EXPECT_EQ(g.ListBox1->count(), 10);
        QTest::mouseClick(g.Button1, Qt::LeftButton);
        EXPECT_EQ(g.ComboBox1->currentText(), QStringLiteral("2 - Quel est votre âge ?"));
        EXPECT_EQ(Entrees(g.ListBox2), (QStringList{QStringLiteral("1 - 31"), QStringLiteral("3 - 33")}));
        PiloteModal::Clique("OKBtn")(d);
    });
    ASSERT_TRUE(groupe.Execute(donnees));
    // After OK, TSL2 holds the chosen respondents and TSL4 the chosen questions, whichever mode
    // was showing.
    EXPECT_EQ(groupe.TSL2, (QStringList{QStringLiteral("1 - 31"), QStringLiteral("3 - 33")}));
    ASSERT_EQ(groupe.TSL4.size(), 2);
    EXPECT_TRUE(groupe.TSL4[1].startsWith(QStringLiteral("11 - ")));
}

TEST_F(DialoguesCorrection, GroupCorrectionWalksTheChosenRespondentsAndQuestions)
{
    const QString donnees = Etude(3);
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
    PiloteModal pilote;
    pilote.Puis([&](QDialog& d) {
        auto& g = static_cast<TCorrectionmulti&>(d);
        Selectionne(g.ListBox1, {10, 1});
        QTest::mouseClick(g.SpeedButton1, Qt::LeftButton);
        QTest::mouseClick(g.Button1, Qt::LeftButton);
        // Rows 2 and 1 are respondents 3 and 2. The window must then walk them in rising order,
        // starting at respondent 2 and question 2.
        Selectionne(g.ListBox1, {2, 1});
        QTest::mouseClick(g.SpeedButton1, Qt::LeftButton);
        PiloteModal::Clique("OKBtn")(d);
    });
    f.Action(QStringLiteral("Corrigerungroupedequestionsundindividu1"))->trigger();
    ASSERT_TRUE(f.Correction());
    EXPECT_EQ(f.ListeIC, (QList<qint32>{2, 3}));
    EXPECT_EQ(f.ListeQC, (QList<qint32>{2, 11}));
    EXPECT_EQ(f.Indiv(), 2);
    EXPECT_EQ(f.Question(), 2);

    // Nothing chosen on one side: back to entry.
    TFoPrinc vide;
    ASSERT_TRUE(vide.Execute(nullptr, donnees, 0, false, 0));
    PiloteModal pilote2;
    // OK is clicked with both chosen lists empty, which must not start a correction.
    pilote2.Puis(PiloteModal::Clique("OKBtn"));
    vide.Action(QStringLiteral("Corrigerungroupedequestionsundindividu1"))->trigger();
    EXPECT_FALSE(vide.Correction());
    EXPECT_EQ(vide.Question(), 1);
}

TEST_F(DialoguesCorrection, ConditionalChooserFitsTheValueControlToTheQuestion)
{
    const QString donnees = Etude(1, [](TvultarParam& p) {
        // QuestionFichier counts from 0 where GetQuestion counts from 1, so this is question 2,
        // the age.
        auto* age = dynamic_cast<TvultarQuanti*>(p.QuestionFichier(1));
        ASSERT_NE(age, nullptr);
        // Fractional bounds, since the spin box takes whole numbers only: 0.4 must give 0 and 10.6
        // must give 11, where plain truncation would give 10.
        age->Min = 0.4;
        age->max = 10.6;
    });
    TCorrectionConditionnelle choix;
    PiloteModal pilote;
    pilote.Puis([](QDialog& d) {
        auto& c = static_cast<TCorrectionConditionnelle&>(d);
        ASSERT_EQ(c.ComboBox1->count(), 12);
        EXPECT_EQ(c.ComboBox1->itemText(0), QStringLiteral("1 - Vous êtes :"));
        // isHidden tells whether this control itself was hidden, whereas isVisible would also
        // depend on its parents being on screen.
        EXPECT_FALSE(c.ComboBox2->isHidden());
        EXPECT_EQ(c.ComboBox2->currentText(), QStringLiteral("Un homme"));
        c.ComboBox1->setFocus();
        QTest::keyClick(c.ComboBox1, Qt::Key_Down);
        EXPECT_TRUE(c.ComboBox2->isHidden());
        EXPECT_FALSE(c.SpinEdit1->isHidden());
        EXPECT_EQ(c.SpinEdit1->minimum(), 0);
        EXPECT_EQ(c.SpinEdit1->maximum(), 11);
        c.SpinEdit1->setValue(7);
        EXPECT_EQ(c.Valeur(), QStringLiteral("7"));
        // The computed question offers no value.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(c.ComboBox1, Qt::Key_Down);
        // One step down and then six more lead from row 0 to row 7, which is question 8.
        EXPECT_EQ(c.ComboBox1->currentIndex(), 7);
        EXPECT_FALSE(c.Label2->isEnabled());
        QTest::keyClick(c.ComboBox1, Qt::Key_Down);
        // Row 8 takes a free text, so the line edit replaces the other value controls.
        EXPECT_FALSE(c.Edit1->isHidden());
        PiloteModal::Clique("OKBtn")(d);
    });
    EXPECT_TRUE(choix.Execute(donnees));
}

TEST_F(DialoguesCorrection, DataFileChooserGivesTheCodeAndOffersExistingFiles)
{
    // A study with no data file beside it, so there is no existing file to offer and only the
    // new-file choice can be used.
    const QString sans = EtudeNommee(Chemin(QStringLiteral("sans")), QStringLiteral("ENQ"));
    {
        TChangeDonnee choix;
        PiloteModal pilote;
        pilote.Puis([](QDialog& d) {
            auto& c = static_cast<TChangeDonnee&>(d);
            EXPECT_FALSE(c.RadioButton2->isEnabled());
            EXPECT_FALSE(c.ComboBox1->isEnabled());
            EXPECT_TRUE(c.RadioButton1->isChecked());
            c.SpinEdit1->setValue(5);
            PiloteModal::Clique("OKBtn")(d);
        });
        ASSERT_TRUE(choix.Execute(sans));
        // The number is padded to three digits after the S, so 5 gives S005.
        EXPECT_EQ(choix.Edit1->text(), QStringLiteral("S005"));
    }
    // With no respondent the data file is still created, and that is enough for it to be offered.
    const QString donnees = Etude(0);
    TChangeDonnee choix;
    PiloteModal pilote;
    pilote.Puis([](QDialog& d) {
        auto& c = static_cast<TChangeDonnee&>(d);
        EXPECT_TRUE(c.RadioButton2->isEnabled());
        EXPECT_EQ(c.ComboBox1->currentText(), QStringLiteral("S001"));
        c.ComboBox1->setFocus();
        QTest::keyClick(c.ComboBox1, Qt::Key_Down); // the only entry: chosen again
        // With a single entry the Down key cannot move the current index, so the signal of a
        // repeated choice is sent by hand. Choosing an entry must also check its radio button.
        emit c.ComboBox1->activated(0);
        EXPECT_TRUE(c.RadioButton2->isChecked());
        PiloteModal::Clique("OKBtn")(d);
    });
    ASSERT_TRUE(choix.Execute(ChangeFileExt(donnees, QStringLiteral(".p"))));
    EXPECT_EQ(choix.Edit1->text(), QStringLiteral("S001"));
}

TEST_F(DialoguesCorrection, ChangingTheDataFileStartsANewRespondentInIt)
{
    const QString donnees = Etude(2);
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
    PiloteModal pilote;
    pilote.Puis([](QDialog& d) {
        static_cast<TChangeDonnee&>(d).SpinEdit1->setValue(5);
        PiloteModal::Clique("OKBtn")(d);
    });
    // The study's options enable the command; the demo's leave it off.
    f.Action(QStringLiteral("Changerlefichierdedonnes1"))->setEnabled(true);
    f.Action(QStringLiteral("Changerlefichierdedonnes1"))->trigger();
    EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("ChangeDonnee")});
    const QString nouveau = ChangeFileExt(donnees, QStringLiteral(".S005"));
    EXPECT_EQ(f.LeFichier(), nouveau);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Saisie du fichier : ") + nouveau);
    EXPECT_TRUE(QFile::exists(nouveau));
    EXPECT_EQ(f.Question(), 1);
    // The new file is empty, so entry starts at respondent 1 and not at 3, which would follow the
    // two of the old file.
    EXPECT_EQ(f.PaBasGauche->text(), QStringLiteral("Saisie en cours de l'individu 1"));

    // The next respondent goes to the new file.
    QApplication::setActiveWindow(&f);
    f.Classique1Execute();
    QTest::keyClicks(f.SaisieQuali, QStringLiteral("2"));
    // Queued before FinIndividu, which asks a question and would otherwise find no answer ready.
    boites.Answer(IDYES);
    EXPECT_TRUE(f.FinIndividu());
    // One respondent in all: the record went to S005, since S001 already held two.
    EXPECT_EQ(f.Saisie()->NombreIndividu(), 1);
}

// Every value the operator confirms in the spreadsheet is in the file when
// the window closes, however the cell was confirmed (Enter, then a click on
// another row or on OK; an arrow; Tab; a click) and whatever came after.
// Edits are drawn from a seed (SAISIE_GRAINE, SAISIE_TOURS for more).
TEST_F(DialoguesCorrection, SpreadsheetCorrectionWritesEveryConfirmedValue)
{
    // The order matters: noms is indexed by these values, and the draws below use them as ranges.
    // EntreeEtOK has to stay last, so that a range ending at Clic leaves it out.
    enum Fin { EntreeEtClic, EntreeSeule, Fleche, Tabulation, Clic, EntreeEtOK };
    const char* const noms[] = {"Entrée puis clic", "Entrée", "flèche", "Tab", "clic", "Entrée puis OK"};
    constexpr qint32 individus = 4;
    const QString donnees = Etude(individus);
    const quint64 premiere = tirage::Graine(3);
    const qint32 tours = tirage::Tours(1);
    tirage::Annonce(premiere, tours);
    // The ages (column 2) and towns (column 11) expected, by respondent.
    QMap<QPair<qint32, qint32>, QString> attendu;
    for (qint32 r = 1; r <= individus; ++r) {
        attendu[{r, 2}] = QString::number(30 + r);
        attendu[{r, 11}] = QStringLiteral("Ville %1").arg(r);
    }
    for (qint32 tour = 0; tour < tours; ++tour) {
        // Each round has a seed of its own, the first one plus the round's index, so a failing
        // round can be named by its seed in the message.
        const quint64 graine = premiere + quint64(tour);
        std::mt19937 aleas(tirage::Germe32(graine));
        const auto entre = [&aleas](qint32 a, qint32 b) {
            return std::uniform_int_distribution<qint32>(a, b)(aleas);
        };
        QStringList journal;
        TFoPrinc f;
        ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
        PiloteModal pilote;
        pilote.Puis([&](QDialog& d) {
            auto* grille = d.findChild<TVultarGrid2*>(QStringLiteral("Etg"));
            ASSERT_NE(grille, nullptr);
            QApplication::setActiveWindow(&d);
            const auto clique = [grille](qint32 col, qint32 ligne) {
                const TRect c = grille->CellRect(col, ligne);
                // The click is aimed at the middle of the cell and sent to the viewport, the
                // widget that receives the mouse in a Qt scroll area.
                QTest::mouseClick(grille->viewport(), Qt::LeftButton, {},
                                  QPoint((c.Left + c.Right) / 2, (c.Top + c.Bottom) / 2));
            };
            const qint32 edits = entre(3, 8);
            for (qint32 e = 0; e < edits; ++e) {
                const qint32 r = entre(1, individus);
                const qint32 col = entre(0, 1) == 0 ? 2 : 11;
                const QString valeur = col == 2 ? QString::number(entre(15, 99))
                                                : QStringLiteral("Ville %1").arg(QChar(u'A' + entre(0, 25)));
                // Only the last edit may draw EntreeEtOK, as the OK click comes right after the
                // loop; the others draw from the first five ways.
                const Fin fin =
                    e + 1 == edits ? Fin(entre(EntreeEtClic, EntreeEtOK)) : Fin(entre(EntreeEtClic, Clic));
                journal << QStringLiteral("%1,%2=%3 (%4)")
                               .arg(r)
                               .arg(col)
                               .arg(valeur)
                               .arg(QString::fromUtf8(noms[fin]));
                // The column comes first. Column numbers match question numbers and rows match
                // respondents, so the same pair serves as the key in attendu.
                grille->SelectCell(col, r);
                QLineEdit* editeur = grille->Editeur();
                editeur->setFocus();
                // With the old value selected, typing replaces it instead of adding to it.
                editeur->selectAll();
                QTest::keyClicks(editeur, valeur);
                // The next row, going back to 1 after the last: with four respondents, 1 gives 2
                // and 4 gives 1. It is never r itself, so the click does leave the cell.
                const qint32 autre = r % individus + 1;
                switch (fin) {
                case EntreeEtClic:
                    QTest::keyClick(editeur, Qt::Key_Return);
                    clique(col, autre);
                    break;
                case EntreeSeule:
                case EntreeEtOK:
                    QTest::keyClick(editeur, Qt::Key_Return);
                    break;
                case Fleche:
                    // The last row has none below it, so the arrow goes up there in order to leave
                    // the cell.
                    QTest::keyClick(editeur, r == individus ? Qt::Key_Up : Qt::Key_Down);
                    break;
                case Tabulation:
                    QTest::keyClick(editeur, Qt::Key_Tab);
                    break;
                case Clic:
                    clique(col, autre);
                    break;
                }
                // If the same cell is drawn twice, the later value replaces the earlier one, as it
                // must in the file.
                attendu[{r, col}] = valeur;
            }
            PiloteModal::Clique("OKBtn")(d);
        });
        boites.Answer(IDYES);
        f.Action(QStringLiteral("Correctiontableur1"))->trigger();
        ASSERT_EQ(pilote.Vus, QStringList{QStringLiteral("CorrectionTableur")});

        // New objects read the file itself, so a value held only in the window's memory would not
        // pass.
        TvultarParam param;
        TvultarSaisie saisie;
        param.SetNom(ChangeFileExt(donnees, QString()));
        param.SetEstOuvert(true);
        saisie.SetParam(&param);
        saisie.SetExtension(QStringLiteral("S001"));
        saisie.SetReadOnly(true);
        saisie.SetOuvert(true);
        ASSERT_EQ(saisie.NbIndividus(), individus);
        for (qint32 r = 1; r <= individus; ++r) {
            saisie.SetIndividu(r);
            // Both columns are checked for each respondent, edited or not, which also catches a
            // value written to the wrong row or question.
            for (qint32 q : {2, 11})
                EXPECT_EQ(param.GetQuestion(q)->GetAsString(), attendu.value({r, q}))
                    << "replay: " << tirage::Rejoue(graine) << ", individu " << r << ", question " << q << "\n"
                    << journal.join(u'\n').toStdString();
        }
    }
}

TEST_F(DialoguesCorrection, SpreadsheetCorrectionWritesTheCellBeingTypedOnOK)
{
    const QString donnees = Etude(3);
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
    PiloteModal pilote;
    // What the file holds for respondent 2's age, read by objects of its own.
    const auto age = [&donnees] {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(ChangeFileExt(donnees, QString()));
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetReadOnly(true);
        s.SetOuvert(true);
        s.SetIndividu(2);
        return p.GetQuestion(2)->GetAsString();
    };
    const QString avant = age();
    pilote.Puis([&](QDialog& d) {
        auto* grille = d.findChild<TVultarGrid2*>(QStringLiteral("Etg"));
        ASSERT_NE(grille, nullptr);
        EXPECT_TRUE(grille->Edit());
        grille->SelectCell(2, 2);
        QLineEdit* editeur = grille->Editeur();
        ASSERT_FALSE(editeur->isHidden());
        editeur->setFocus();
        editeur->selectAll();
        QTest::keyClicks(editeur, QStringLiteral("44"));
        // Typing alone stores nothing: the cell is stored once confirmed.
        EXPECT_EQ(age(), avant);
        // OK is clicked with the editor still open and no key pressed to confirm: closing this way
        // has to store the typed 44.
        PiloteModal::Clique("OKBtn")(d);
    });
    boites.Answer(IDYES);
    f.Action(QStringLiteral("Correctiontableur1"))->trigger();
    EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("CorrectionTableur")});
    // value(0) gives an empty string when no box was shown, so the check fails cleanly instead of
    // reading outside the list.
    EXPECT_TRUE(
        boites.Texts().value(0).startsWith(QStringLiteral("Attention, vous allez entrer en correction")));
    // Spreadsheet correction happens entirely in its dialog; the window itself does not stay in
    // correction mode afterwards.
    EXPECT_FALSE(f.Correction());

    TvultarParam param;
    TvultarSaisie saisie;
    param.SetNom(ChangeFileExt(donnees, QString()));
    param.SetEstOuvert(true);
    saisie.SetParam(&param);
    saisie.SetExtension(QStringLiteral("S001"));
    saisie.SetReadOnly(true);
    saisie.SetOuvert(true);
    ASSERT_EQ(saisie.NbIndividus(), 3);
    saisie.SetIndividu(2);
    EXPECT_EQ(param.GetQuestion(2)->GetAsString(), QStringLiteral("44"));
    // The neighbour keeps its age, 30 + 3 = 33, so the edit reached only the row it was typed in.
    saisie.SetIndividu(3);
    EXPECT_EQ(param.GetQuestion(2)->GetAsString(), QStringLiteral("33"));

    // Answered No, nothing opens.
    boites.Answer(IDNO);
    // Nothing is queued on this one; it serves only to record in Vus any dialog that would open.
    PiloteModal rien;
    f.Action(QStringLiteral("Correctiontableur1"))->trigger();
    EXPECT_TRUE(rien.Vus.isEmpty());
}
