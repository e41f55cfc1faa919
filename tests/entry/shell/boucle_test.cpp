// Entering answers on the main window: the moves between questions, what is
// passed over, and the checks made when a question is left, driven through
// the real widgets of both presentations.
#include "fenetresfixture.h"
#include "pilotemodal.h"
#include "support/compagnons.h"

#include "entry/options/tablelookup.h"
#include "entry/options/toptiondocvultar.h"
#include "entry/screens/tmaskedit.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tfoprinc.h"
#include "entry/shell/tmarlovcsplitter.h"
#include "platform/clock.h"
#include "platform/mediaplayer.h"
#include "platform/messagebox.h"
#include "platform/randomgenerator.h"
#include "platform/regionalsettings.h"
#include "questionnaire/tstxbitmap.h"
#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tstxdate.h"
#include "questionnaire/tstxheure.h"
#include "questionnaire/tstxqtexte.h"
#include "questionnaire/tstxquali.h"
#include "questionnaire/tstxquanti.h"
#include "questionnaire/tstxquestionp.h"
#include "questionnaire/tstxtransition.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tobjetdv.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/model/tvultarmultimedia.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvtexte.h"
#include "survey/questions/tdvtransition.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

namespace {

// These three texts are compared character for character with what the message box log holds, so a
// change of wording in the program has to be repeated here.
const QString SEntier = QStringLiteral("Veuillez entrer une valeur entière.");
const QString SObligatoire = QStringLiteral("Vous devez obligatoirement donner une réponse à cette question");
const QString SCaption = QStringLiteral("Saisie pour Vultar 7");

// The parameter picks the presentation, false for classic and true for graphic, and the accessors
// below return the widget of that presentation. A test written with Edit(), Grille() and Nb()
// therefore runs unchanged on both. Googletest builds a new fixture for each test, so each one
// starts with its own window `f` and its own message log position.
class Boucle : public FenetresTest, public ::testing::WithParamInterface<bool>
{
protected:
    // Opens the demo study, changed by `modifie` first, in the
    // presentation the test runs with.
    void Ouvre(const std::function<void(TvultarParam&)>& modifie = {})
    {
        // The path comes back with an extension. SetNom wants the name without one, and the data
        // file and the document are siblings reached by swapping the extension.
        const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
        // The change is made on disk, through a questionnaire object of its own that is saved and
        // destroyed before the window opens the study. What a test changes later through Q() or
        // Element() touches only the objects the window already holds.
        if (modifie) {
            TvultarParam param;
            param.SetNom(ChangeFileExt(p, QString()));
            param.SetEstOuvert(true);
            modifie(param);
            param.sauvegarde(etudedemo::Version);
        }
        // `avecDocument` is read here, so a test that wants a document has to set it before
        // calling Ouvre.
        if (avecDocument) // empty: the document is made from the questionnaire
            Ecrit(ChangeFileExt(p, QStringLiteral(".fge")), QByteArray());
        // A failed ASSERT inside a helper leaves only the helper: the test body that called Ouvre
        // still goes on after it.
        ASSERT_TRUE(f.Execute(nullptr, ChangeFileExt(p, QStringLiteral(".S001")), 0, false, 0));
        // The empty document is told at the opening, and nothing else.
        ditsALOuverture = boites.Log().size();
        if (avecDocument) {
            ASSERT_EQ(ditsALOuverture, 1);
            EXPECT_TRUE(boites.Texts().first().startsWith(QStringLiteral("Le document de l'étude")));
        }
        // Chosen after the opening, so the first question is already current when the presentation
        // is applied.
        if (GetParam())
            f.Graphique1Execute();
        else
            f.Classique1Execute();
        // Qt gives the keyboard focus only inside the active window. Tests that depend on focus,
        // such as the one where entering the slider brings out its thumb, need this.
        QApplication::setActiveWindow(&f);
    }
    // Number of messages logged by the time the study is open. Tests use it to skip the opening
    // messages or to check that nothing was added since.
    qsizetype ditsALOuverture = 0;
    bool Graphique() const { return GetParam(); }
    QLineEdit* Edit() { return Graphique() ? f.Edit2 : f.Edit1; }
    TSaisieQuali* Grille() { return Graphique() ? f.SaisieQuali2 : f.SaisieQuali; }
    QStackedWidget* Nb() { return Graphique() ? f.Nb2 : f.Nb; }
    // Types into the text field of the question shown and presses Enter.
    void Repond(const QString& texte)
    {
        // The text is put in whole, replacing what was there. QLineEdit cuts it to maxLength, so a
        // value wider than the field does not arrive complete.
        Edit()->setText(texte);
        QTest::keyClick(Edit(), Qt::Key_Return);
    }
    // Each character is one key press in the answer grid and stands for one answer code: "14"
    // gives answers 1 and 4. On a question taking a single answer the first digit already moves
    // on, so further digits would land on the next question.
    void Choisit(const QString& touches) { QTest::keyClicks(Grille(), touches); }
    QStringList Messages() const { return boites.Texts(); }
    // Questions are numbered from 1 here, while the FctQuestions() lists of the document elements
    // count from 0: question 13 is added there as 12.
    TVultarQuestion* Q(qint32 n) { return f.Param()->GetQuestion(n); }
    // The document keeps its elements in an order of its own, so a question number has to go
    // through IndexObjetDocument before it can index the list.
    TObjetDV* Element(qint32 n) { return f.LaListeDeNode()->GetObjetDV(f.IndexObjetDocument(n)); }

    // The study has a document file of its own.
    bool avecDocument = false;
    TFoPrinc f;
};

// Follows one path through the demo study, 1, 2, 3, 5, 6, then comes back to 3. ListQ is checked
// along the way, as it is the record that going back relies on.
TEST_P(Boucle, RepondreEtAvancerSuitLeRoutage)
{
    Ouvre();
    EXPECT_EQ(f.Question(), 1);
    EXPECT_EQ(Nb()->currentIndex(), TFoPrinc::PageQuali);
    EXPECT_TRUE(Grille()->isVisible());
    // One answer of a single-answer question moves on at once.
    Choisit(QStringLiteral("2"));
    EXPECT_EQ(Q(1)->GetAsInteger(), 2);
    ASSERT_EQ(f.Question(), 2);
    EXPECT_EQ(Nb()->currentIndex(), TFoPrinc::PageTexte);
    EXPECT_TRUE(Edit()->isVisible());
    EXPECT_EQ(Edit()->maxLength(), 2);
    Repond(QStringLiteral("30"));
    ASSERT_EQ(f.Question(), 3);
    EXPECT_DOUBLE_EQ(Q(2)->GetAsreal(), 30);
    Choisit(QStringLiteral("2")); // "Non" goes past the number of children
    EXPECT_EQ(f.Question(), 5);
    // The right button on the answer list moves on, as the next button does.
    Choisit(QStringLiteral("14"));
    // Question 5 takes several answers, so typing codes does not leave it and an explicit move is
    // needed. The click goes to the viewport because a Qt scroll area receives its mouse events
    // there.
    QTest::mouseClick(Grille()->viewport(), Qt::RightButton, {}, QPoint(10, 5));
    EXPECT_EQ(f.Question(), 6);
    QTest::keyClick(Edit(), Qt::Key_PageUp);
    ASSERT_EQ(f.Question(), 5);
    // The path ends with the question shown. Going back dropped 6, and 4 was never entered because
    // the answer "Non" routed past it.
    EXPECT_EQ(f.ListQ, (QList<qint32>{1, 2, 3, 5}));

    // Back from the fourth visited question shows the third and forgets it
    // (the key guard of the previous page key let go).
    f.TimeSafe = 0;
    QTest::keyClick(Grille(), Qt::Key_PageUp);
    EXPECT_EQ(f.Question(), 3);
    EXPECT_EQ(f.ListQ, (QList<qint32>{1, 2, 3}));
    EXPECT_TRUE(boites.Log().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
}

TEST_P(Boucle, CtrlFinVaALaDerniereQuestionEtCtrlDebutRevientAuDebut)
{
    Ouvre();
    Choisit(QStringLiteral("1"));
    ASSERT_EQ(f.Question(), 2);
    Edit()->setText(QStringLiteral("40"));
    // The 40 was typed without Enter, so this also checks that a long jump reads the field of the
    // question it leaves, as a single step would.
    QTest::keyClick(Edit(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(f.Question(), 12);
    EXPECT_DOUBLE_EQ(Q(2)->GetAsreal(), 40) << "the answer is stored on the way";
    // The questions jumped over are not added to the path: 12 comes directly after 2.
    EXPECT_EQ(f.ListQ, (QList<qint32>{1, 2, 12}));
    // Question 12 is a long text shown in the large memo, so this edit is hidden. QTest delivers
    // the key to the widget it is given all the same, and the jump has to work from there.
    QTest::keyClick(Edit(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(f.Question(), 1);
    EXPECT_EQ(f.ListQ, QList<qint32>{1});
}

TEST_P(Boucle, UneQuestionObligatoireVideNeRetientQuEnAvant)
{
    Ouvre();
    // Nothing has been answered yet, which is what the forward move has to notice.
    QTest::keyClick(Grille(), Qt::Key_PageDown);
    EXPECT_EQ(f.Question(), 1);
    ASSERT_EQ(boites.Log().size(), 1);
    EXPECT_EQ(boites.Log()[0].Text, SObligatoire);
    EXPECT_EQ(boites.Log()[0].Caption, SCaption);
    // The argument is the direction, true for forward and false for back. The method checks the
    // fields, stores the answer and returns whether the question may be left. It does not itself
    // change the current question, which is why other tests can call AfficheQ right after it and
    // see the same question again.
    EXPECT_TRUE(f.ChangeDeQuestion(false)) << "going back is not held";
}

TEST_P(Boucle, NombresEntiersEtValeursHorsLimite)
{
    Ouvre([](TvultarParam& p) {
        auto* age = dynamic_cast<TvultarQuanti*>(p.GetQuestion(2));
        // With the study's own limits the field takes two characters, as the first test checks,
        // and setText would cut 150 to 15. A lower bound of -10 needs three characters, which
        // makes room for both "-3" and "150".
        age->Min = -10;
        auto hors = std::make_unique<TStxQuanti>();
        hors->HorsLim = true;
        // Index 0 attaches the setting to the question as a whole. ReponsesEnImages uses 1 and 2
        // to attach one to a single answer.
        age->AjouteStx(0, std::move(hors));
    });
    Choisit(QStringLiteral("1"));
    ASSERT_EQ(f.Question(), 2);
    // The age takes no decimals, so the value is refused outright with a message and no choice,
    // unlike the limits further down, which only ask.
    Repond(QStringLiteral("12.5"));
    EXPECT_EQ(f.Question(), 2);
    EXPECT_EQ(Messages(), QStringList{SEntier});
    Repond(QStringLiteral("-3"));
    EXPECT_EQ(f.Question(), 3);
    EXPECT_DOUBLE_EQ(Q(2)->GetAsreal(), -3);

    // Out of range: No stays, Yes keeps the value.
    QTest::keyClick(Grille(), Qt::Key_PageUp);
    ASSERT_EQ(f.Question(), 2);
    const QString hors = QStringLiteral("Attention, Valeur hors limite. Voulez-vous continuer ?");
    // The reply has to be set before the key that raises the box, because the box is answered
    // during that key press.
    boites.Answer(IDNO);
    Repond(QStringLiteral("150"));
    EXPECT_EQ(f.Question(), 2);
    EXPECT_EQ(Messages().last(), hors);
    boites.Answer(IDYES);
    // Typed again after the No: the same value now passes, and it is stored as 150 even though it
    // lies outside the limits.
    Repond(QStringLiteral("150"));
    EXPECT_EQ(f.Question(), 3);
    EXPECT_DOUBLE_EQ(Q(2)->GetAsreal(), 150);
}

TEST_P(Boucle, LongueurMinimaleDUnTexte)
{
    Ouvre([](TvultarParam& p) {
        auto mini = std::make_unique<TStxQTexte>();
        mini->Mini = 3;
        p.GetQuestion(1)->FTitre.Add(QString()); // keeps the question shown
        p.GetQuestion(11)->AjouteStx(0, std::move(mini));
    });
    // SetQuestion only changes the number and AfficheQ shows the question. Together they jump to
    // any question without the routing and without the checks on the questions before it.
    f.SetQuestion(11);
    f.AfficheQ();
    ASSERT_TRUE(Edit()->isVisible());
    EXPECT_EQ(Edit()->maxLength(), 40);
    // Six characters typed but two once the blanks around them are removed, so the minimum of 3 is
    // not met.
    Edit()->setText(QStringLiteral("  ab  "));
    EXPECT_FALSE(f.ChangeDeQuestion(true));
    EXPECT_EQ(Messages(),
              QStringList{QStringLiteral("Vous devez donnez une réponse d'au moins 3 caractères")});
    Edit()->setText(QStringLiteral("abc"));
    EXPECT_TRUE(f.ChangeDeQuestion(true));
    EXPECT_EQ(Q(11)->GetAsString(), QStringLiteral("abc"));
}

TEST_P(Boucle, UnLongTexteVaDansLeGrandMemo)
{
    Ouvre();
    f.SetQuestion(12);
    f.AfficheQ();
    // The width of the answer decides between the edit and the memo. ChampsDesReponsesTapees
    // checks the limit, 80 characters for the edit and 81 for the memo.
    QPlainTextEdit* memo = Graphique() ? f.MemoSa2 : f.MemoSa1;
    EXPECT_TRUE(memo->isVisible());
    EXPECT_FALSE(Edit()->isVisible());
    memo->setPlainText(QStringLiteral("Rien à signaler"));
    EXPECT_TRUE(f.ChangeDeQuestion(true));
    EXPECT_EQ(Q(12)->GetAsString(), QStringLiteral("Rien à signaler"));
}

TEST_P(Boucle, LaQuestionCalculeeEstPasseeEtEnjambeeAuRetour)
{
    Ouvre([](TvultarParam& p) {
        // Straight to the size and weight.
        for (qint32 n : {1, 3})
            p.GetQuestion(n)->LiStx.Clear();
    });
    f.SetQuestion(6);
    // ListQ and ListQTheme run in parallel, one theme per visited question. A test that jumps into
    // the middle of the study and then goes back has to fill both with the same length.
    f.ListQ = {1, 2, 3, 4, 5, 6};
    f.ListQTheme = QStringList(6, QString());
    f.AfficheQ();
    Repond(QStringLiteral("1.80"));
    ASSERT_EQ(f.Question(), 7);
    Repond(QStringLiteral("81"));
    EXPECT_EQ(f.Question(), 9) << "the computed question is passed over";
    // Weight over height squared: 81 / (1.80 x 1.80) = 81 / 3.24 = 25.
    EXPECT_DOUBLE_EQ(Q(8)->GetAsreal(), 25.0);
    QTest::keyClick(Edit(), Qt::Key_PageUp);
    EXPECT_EQ(f.Question(), 7) << "back lands before the computed question";
}

// A computed question whose formula data entry refuses is passed over
// without a value, and the operator is told why when the study opens and
// once at the question, with the reason the web page gives its designer,
// not at every pass.
TEST_P(Boucle, UneFormuleRefuseeEstDiteUneFoisEtLaisseLaQuestionSansValeur)
{
    Ouvre([](TvultarParam& p) {
        for (qint32 n : {1, 3})
            p.GetQuestion(n)->LiStx.Clear();
        // The cast is to a reference, so if question 8 stopped being a computed one the test would
        // end on std::bad_cast instead of using a null pointer.
        dynamic_cast<TvultarCalcul&>(*p.GetQuestion(8)).SetFormule(QStringLiteral("SI(V6=<1;V7;V7/(V6*V6))"));
    });
    const QString dit = QStringLiteral("La formule \"SI(V6=<1;V7;V7/(V6*V6))\" de la question 8 n'est pas "
                                       "calculée : opérateur de comparaison « =< » inconnu");
    f.SetQuestion(6);
    f.ListQ = {1, 2, 3, 4, 5, 6};
    f.ListQTheme = QStringList(6, QString());
    f.AfficheQ();
    Repond(QStringLiteral("1.80"));
    ASSERT_EQ(f.Question(), 7);
    Repond(QStringLiteral("81"));
    EXPECT_EQ(f.Question(), 9) << "the computed question is passed over";
    // The same reason comes twice: first under the heading that gathers the refused formulas at
    // the opening, then alone when entry reaches question 8.
    const QStringList dits = {QStringLiteral("Des formules de l'étude ne sont pas lues :\r\n") + dit, dit};
    EXPECT_EQ(Messages(), dits);
    // value() returns a default entry when the log is too short. The comparison above does not
    // stop the test, so indexing directly could read past the end.
    EXPECT_EQ(boites.Log().value(0).Flags, MB_ICONWARNING);
    EXPECT_EQ(boites.Log().value(1).Flags, MB_ICONWARNING);
    // Being passed over must not look like an answer: the question stays unanswered and empty, not
    // zero.
    EXPECT_FALSE(Q(8)->Repondu);
    EXPECT_EQ(Q(8)->GetAsString(), QString());
    // Passed again with other answers: the same reason is not told again.
    QTest::keyClick(Edit(), Qt::Key_PageUp);
    ASSERT_EQ(f.Question(), 7);
    Repond(QStringLiteral("90"));
    EXPECT_EQ(f.Question(), 9);
    // Still the same two messages after a second pass with a weight of 90, so the reason was not
    // repeated.
    EXPECT_EQ(Messages(), dits);
    EXPECT_FALSE(Q(8)->Repondu);
}

TEST_P(Boucle, DeuxPagesSuivantesEn100msNAvancentQuUneFois)
{
    Ouvre();
    // The guard between two page keys measures time through the program's clock. A clock that
    // moves only by Advance makes the 100 ms exact, however slowly the test runs.
    FixedClock horloge(QDateTime(QDate(2026, 5, 4), QTime(10, 0)));
    ScopedClock seam(horloge);
    Choisit(QStringLiteral("1"));
    ASSERT_EQ(f.Question(), 2);
    // Question 2 is left without an answer. The messages are printed on failure because a box
    // holding the question would explain why 3 was not reached.
    QTest::keyClick(Edit(), Qt::Key_PageDown);
    ASSERT_EQ(f.Question(), 3) << Messages().join(QLatin1Char('|')).toStdString();
    horloge.Advance(60);
    QTest::keyClick(Grille(), Qt::Key_PageDown);
    EXPECT_EQ(f.Question(), 3);
    // That makes 120 ms since the page key that was accepted but only 60 since the one refused.
    // Moving on to question 4 therefore shows that a refused key does not restart the delay.
    horloge.Advance(60);
    QTest::keyClick(Grille(), Qt::Key_PageDown);
    EXPECT_EQ(f.Question(), 4);
}

TEST_P(Boucle, ReponsesAutomatiques)
{
    // Installed before the opening, so that everything the study dates from the start sees 4 May
    // 2026.
    FixedClock horloge(QDateTime(QDate(2026, 5, 4), QTime(10, 0)));
    ScopedClock seam(horloge);
    Ouvre([](TvultarParam& p) {
        p.GetQuestion(1)->LiStx.Clear();
        p.GetQuestion(1)->FTitre.Add(QStringLiteral("@AUTO"));
        p.GetQuestion(2)->LiStx.Clear();
        p.GetQuestion(2)->FTitre.Add(QStringLiteral("@AUTO"));
        p.GetQuestion(11)->FTitre.Add(QStringLiteral("@AUTO(DATE)"));
    });
    // "@AUTO" on a question without answer shows it.
    EXPECT_EQ(f.Question(), 1);
    Choisit(QStringLiteral("1"));
    EXPECT_EQ(f.Question(), 2);
    f.SetQuestion(11);
    EXPECT_FALSE(f.TesteQuestion()) << "the dated question never shows";
    // The date of the fixed clock, in the day, month, year order of the French settings in force.
    EXPECT_EQ(Q(11)->GetAsString(), QStringLiteral("04/05/2026"));
    {
        // The regional short date, whatever it is.
        RegionalSettings iso = RegionalSettings::French();
        iso.ShortDateFormat = QStringLiteral("yyyy/mm/dd");
        // In the format the slash stands for the date separator, so "yyyy/mm/dd" with "-" as
        // separator writes 2026-05-04.
        iso.DateSeparator = QLatin1Char('-');
        ScopedRegionalSettings regional(iso);
        f.SetQuestion(11);
        // Question 11 already holds 04/05/2026 from the first pass: the dated answer is written
        // again each time, not only when it is empty.
        EXPECT_FALSE(f.TesteQuestion());
        EXPECT_EQ(Q(11)->GetAsString(), QStringLiteral("2026-05-04"));
    }

    // Answered, "@AUTO" passes the question over, unless "@AUTO(STOP" is on
    // the same line.
    f.ListQ.clear();
    // No current question and an empty path make PremQuest search from the start again, while the
    // answers already given stay.
    f.SetQuestion(-1);
    f.PremQuest();
    // Question 1 was answered above and is passed over. Question 2 has no answer, so its "@AUTO"
    // lets it show.
    EXPECT_EQ(f.Question(), 2);
    // The title of question 1 now ends with "@AUTO" followed by "@AUTO(STOP".
    Q(1)->FTitre.Add(QStringLiteral("@AUTO(STOP"));
    f.SetQuestion(-1);
    f.ListQ.clear();
    f.PremQuest();
    EXPECT_EQ(f.Question(), 2) << "the first @AUTO line decides";
    // The last but one line is the plain "@AUTO". Once it is gone, "@AUTO(STOP" is the first such
    // line and holds the question although it is answered.
    Q(1)->FTitre.Delete(Q(1)->FTitre.Count() - 2);
    f.SetQuestion(-1);
    f.ListQ.clear();
    f.PremQuest();
    EXPECT_EQ(f.Question(), 1);
}

TEST_P(Boucle, ContinueNoSaveLaisseLesChampsNonLus)
{
    Ouvre();
    f.SetQuestion(11);
    f.AfficheQ();
    Edit()->setText(QStringLiteral("Lyon"));
    // The flag serves once: the next ChangeDeQuestion lets the question go without reading its
    // fields and clears the flag, so the call after that stores the "Lyon" still standing in the
    // edit.
    f.ContinueNoSave = true;
    EXPECT_TRUE(f.ChangeDeQuestion(true));
    EXPECT_TRUE(Q(11)->GetAsString().isEmpty());
    EXPECT_FALSE(f.ContinueNoSave);
    EXPECT_TRUE(f.ChangeDeQuestion(true));
    EXPECT_EQ(Q(11)->GetAsString(), QStringLiteral("Lyon"));
}

TEST_P(Boucle, ListeDeReponsesDuTitre)
{
    // The three settings, in order, come out as ChoixAjoute false, ChoixUnique false and
    // ChoixMarque true, checked below: no new entry, several entries at once, chosen entries
    // marked.
    Ouvre([](TvultarParam& p) { p.GetQuestion(11)->FTitre.Add(QStringLiteral("@CHOIX(NON;M;OUI")); });
    // The list file is named after the study, then the question number on four digits, then
    // ".P000". It is read when the question is shown, so writing it after the opening is early
    // enough.
    Ecrit(ChangeFileExt(f.Param()->Nom(), QString()) + QStringLiteral("0011.P000"), "Lyon\r\nParis\r\n");
    f.SetQuestion(11);
    f.AfficheQ();
    EXPECT_FALSE(f.ChoixAjoute);
    EXPECT_FALSE(f.ChoixUnique);
    EXPECT_TRUE(f.ChoixMarque);
    QListWidget* liste = Graphique() ? f.lb_Choix2 : f.lb_Choix;
    ASSERT_TRUE(liste->isVisible());
    EXPECT_EQ(liste->count(), 2);
    // Not one of the two entries, and adding is off, so the question is held.
    Edit()->setText(QStringLiteral("Nice"));
    EXPECT_FALSE(f.ChangeDeQuestion(true));
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Vous devez choisir une réponse existante")});
    // Several entries are joined by " / ", and each part is looked for in the list on its own.
    Edit()->setText(QStringLiteral("Lyon / Paris"));
    EXPECT_TRUE(f.ChangeDeQuestion(true));
    // The mark is character 127 put before the entry in the list widget. The stored answer does
    // not carry it.
    EXPECT_EQ(liste->item(0)->text(), QChar(127) + QStringLiteral(" Lyon"));

    // Delete removes the chosen entry once confirmed.
    liste->setCurrentRow(1);
    boites.Answer(IDNO);
    // The same key is pressed twice, with No and then Yes, to show that the entry goes only after
    // the confirmation.
    QTest::keyClick(liste, Qt::Key_Delete);
    EXPECT_EQ(liste->count(), 2);
    boites.Answer(IDYES);
    QTest::keyClick(liste, Qt::Key_Delete);
    EXPECT_EQ(liste->count(), 1);
    EXPECT_EQ(Messages().last(),
              QStringLiteral("Attention vous allez effacer un choix possible. Voulez-vous continuer ?"));
}

// A text question's list file may be anything in a study folder that came
// from elsewhere: a link to another study's data file, a second name of
// it, a folder, a pipe. Reaching the question reads none of it and says so;
// an answer added is kept for this entry, the operator told it is not in
// the list, and the other study's file stays as it was. Each case runs in a
// copy of the process with a deadline: a pipe opened the blocking way
// freezes the window for good.
TEST_P(Boucle, UneListeDeReponsesQuiNEstPasUnFichierNEstNiLueNiEcrite)
{
    // Adding is allowed here, with OUI in first place. "Nice" is therefore accepted and the
    // program has a reason to write to the list file, which is the moment being tested.
    Ouvre([](TvultarParam& p) { p.GetQuestion(11)->FTitre.Add(QStringLiteral("@CHOIX(OUI;U;NON")); });
    const QString liste = ChangeFileExt(f.Param()->Nom(), QString()) + QStringLiteral("0011.P000");
    ASSERT_TRUE(QDir().mkpath(Chemin(QStringLiteral("autre"))));
    const QString autre = Chemin(QStringLiteral("autre/AUTRE.S001"));
    const QByteArray donneesAutre = QByteArrayLiteral("Lyon\r\nles individus d'une autre étude\r\n");
    Ecrit(autre, donneesAutre);
    // One case is a way of occupying the list file's name, with the word the operator must find in
    // both messages for the reason.
    struct Cas
    {
        const char* nom;
        std::function<bool()> fait;
        const char* raison;
    };
    const std::vector<Cas> cas = {
        {"lien", [&] { return FaitLienSymbolique(autre, liste); }, "lien symbolique"},
        {"second nom", [&] { return FaitLienPhysique(autre, liste); }, "lien physique"},
        {"dossier", [&] { return QDir().mkpath(liste); }, "c'est un dossier"},
        {"tube", [&] { return FaitTube(liste); }, "tube nommé"},
    };
    const QString nomListe = QFileInfo(liste).fileName();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // One of these two calls clears what the case before left: remove takes links and pipes,
        // rmdir takes the folder, which goes only if it is still empty. Removing a link takes away
        // the name and not the other study's file.
        QFile::remove(liste);
        QDir().rmdir(liste);
        ASSERT_TRUE(c.fait());
        // What stands at the name is noted before the window touches it, so the check at the end
        // can tell whether it was replaced by an ordinary file.
        const QString avant = NatureNom(liste);
        // What happens in the copy of the process does not reach this one. Each case therefore
        // starts from the window as Ouvre left it, and the results have to travel back as bytes.
        // An empty optional means the deadline passed.
        const std::optional<QByteArray> issue = DansUnProcessus([&] {
            f.SetQuestion(11);
            f.AfficheQ();
            const int montres = (Graphique() ? f.lb_Choix2 : f.lb_Choix)->count();
            Edit()->setText(QStringLiteral("Nice"));
            const bool accepte = f.ChangeDeQuestion(true);
            // Four fields separated by character 0x1f, which none of the texts contain. The
            // messages inside the last field are separated by "|", so the two levels can be split
            // apart again.
            return QStringList{QString::number(montres), accepte ? QStringLiteral("accepté") : QStringLiteral("refusé"),
                               Q(11)->GetAsString(), Messages().mid(ditsALOuverture).join(QLatin1Char('|'))}
                .join(QChar(0x1f))
                .toUtf8();
        });
        ASSERT_TRUE(issue.has_value()) << "the window waited past its bound";
        const QStringList r = QString::fromUtf8(*issue).split(QChar(0x1f));
        ASSERT_EQ(r.size(), 4) << issue->constData();
        EXPECT_EQ(r[0], QStringLiteral("0")) << "what the name leads to is shown as the list";
        EXPECT_EQ(r[1], QStringLiteral("accepté"));
        EXPECT_EQ(r[2], QStringLiteral("Nice"));
        const QStringList dits = r[3].split(QLatin1Char('|'), Qt::SkipEmptyParts);
        // One message for showing the question without its list, one for the answer that could not
        // be added. SkipEmptyParts makes silence count as 0 and not as one empty text.
        ASSERT_EQ(dits.size(), 2) << qPrintable(r[3]);
        EXPECT_TRUE(dits[0].startsWith(QStringLiteral("La liste des réponses n'est pas affichée.")));
        EXPECT_TRUE(dits[1].startsWith(QStringLiteral("La réponse « Nice » est gardée pour cette saisie")));
        for (const QString& d : dits) {
            EXPECT_TRUE(d.contains(nomListe)) << qPrintable(d);
            EXPECT_TRUE(d.contains(QString::fromUtf8(c.raison))) << qPrintable(d);
        }
        EXPECT_EQ(NatureNom(liste), avant);
        // Read again for each case, since a write through either kind of link would change this
        // file while the name in the study folder looked the same.
        QFile lu(autre);
        ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
        EXPECT_EQ(lu.readAll(), donneesAutre);
    }
}

TEST_P(Boucle, NumeroDIndividuProposeUneFois)
{
    Ouvre([](TvultarParam& p) {
        TvultarTexte* t = dynamic_cast<TvultarTexte*>(p.GetQuestion(11));
        // This marker in the title offers the respondent's number, 1 here, as the answer.
        t->FTitre.Insert(0, QStringLiteral("{ind}"));
    });
    f.SetQuestion(11);
    f.AfficheQ();
    EXPECT_EQ(Edit()->text(), QStringLiteral("1"));
    Edit()->setText(QStringLiteral("7"));
    ASSERT_TRUE(f.ChangeDeQuestion(true));
    // The question is shown again after another answer was stored. The 7 has to come back, so the
    // number is offered only while nothing has been answered.
    f.AfficheQ();
    EXPECT_EQ(Edit()->text(), QStringLiteral("7"));
}

// Covers the tests of this suite defined further down as well, because googletest expands the
// instantiation when it starts. The names returned become part of the test names, where only
// letters, digits and underscores are allowed.
INSTANTIATE_TEST_SUITE_P(Presentations, Boucle, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? std::string("Graphique") : std::string("Classique");
                         });

TEST_P(Boucle, UnEnrichissementEgalAUnLibelleLeChoisit)
{
    Ouvre([](TvultarParam& p) { dynamic_cast<TvultarQuali*>(p.GetQuestion(5))->Enrichie = true; });
    f.SetQuestion(5);
    f.AfficheQ();
    auto* q = dynamic_cast<TvultarQuali*>(Q(5));
    // Five labels and one row more, the last, where a new label is entered.
    ASSERT_EQ(Grille()->RowCount(), 6);
    {
        PiloteModal pilote;
        // The dialog opened by Return blocks until it closes, so what the pilot types has to be
        // queued before the key is sent. The End key first brings the grid to the row for new
        // labels.
        pilote.Puis(PiloteModal::Tape("Edit1", QStringLiteral("VÉLO  ")));
        QTest::keyClick(Grille(), Qt::Key_End);
        QTest::keyClick(Grille(), Qt::Key_Return);
    }
    EXPECT_EQ(q->NbReponses(), 5) << "no label added";
    // ARepondu gives the place of the answer among those chosen, so 1 means the first choice. The
    // new label below gets 2.
    EXPECT_EQ(q->ARepondu(4), 1) << "the label met again without regard to case is chosen";
    {
        PiloteModal pilote;
        pilote.Puis(PiloteModal::Tape("Edit1", QStringLiteral("Trottinette ")));
        QTest::keyClick(Grille(), Qt::Key_End);
        QTest::keyClick(Grille(), Qt::Key_Return);
    }
    ASSERT_EQ(q->NbReponses(), 6);
    // The labels are indexed from 0 while answer codes start at 1, so index 5 is answer 6. The
    // blank typed after the word is gone.
    EXPECT_EQ(q->Getreponses()[5], QStringLiteral("Trottinette"));
    EXPECT_EQ(q->ARepondu(6), 2);
    EXPECT_EQ(Grille()->RowCount(), 7) << "the list shows the new label";
}

TEST_P(Boucle, UnMinimumDeReponsesNeRetientQuEnAvant)
{
    Ouvre([](TvultarParam& p) {
        auto min = std::make_unique<TStxQuali>();
        min->Min = 2;
        p.GetQuestion(5)->AjouteStx(0, std::move(min));
    });
    f.SetQuestion(5);
    f.AfficheQ();
    // One answer where two are needed: going forward is refused, going back is not. Adding answer
    // 1 afterwards makes two and the question can be left.
    Choisit(QStringLiteral("3"));
    EXPECT_FALSE(f.ChangeDeQuestion(true));
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Vous devez saisir au moins 2 réponses")});
    EXPECT_TRUE(f.ChangeDeQuestion(false));
    Choisit(QStringLiteral("1"));
    EXPECT_TRUE(f.ChangeDeQuestion(true));
}

TEST_P(Boucle, DatesSaisiesEnPartie)
{
    struct Cas
    {
        qint32 presentation;
        const char* saisi;
        QDate stocke;
    };
    // Dates are held as day counts from 30/12/1899.
    for (const Cas c : {Cas{2, "03/2014", QDate(2014, 3, 1)}, Cas{3, "14/07", QDate(2001, 7, 14)}}) {
        SCOPED_TRACE(c.saisi);
        // The presentation is read from the saved questionnaire, so each case opens the study
        // again in the same window.
        Ouvre([&](TvultarParam& p) {
            auto date = std::make_unique<TStxDate>();
            date->Presentation = c.presentation;
            p.GetQuestion(9)->AjouteStx(0, std::move(date));
            // Bounds that take in the month typed.
            dynamic_cast<TvultarDate*>(p.GetQuestion(9))->SetMax(20201231);
        });
        f.SetQuestion(9);
        f.AfficheQ();
        Edit()->setText(QString::fromLatin1(c.saisi));
        EXPECT_TRUE(f.ChangeDeQuestion(true)) << Messages().join(QLatin1Char('|')).toStdString();
        // For instance 1 March 2014 is stored as 41699 and 14 July 2001 as 37086.
        EXPECT_EQ(QDate(1899, 12, 30).addDays(Q(9)->GetAsInteger()), c.stocke);
    }
}

TEST_P(Boucle, TextesLies)
{
    // A screen of three linked texts: one field as wide as the three, the
    // text typed spread over them.
    Ouvre([](TvultarParam& p) {
        dynamic_cast<TvultarTexte*>(p.GetQuestion(11))->Champ = 254;
        auto* deuxieme = dynamic_cast<TvultarTexte*>(p.GetQuestion(12));
        deuxieme->Champ = 254;
        // The marker in its title ties a text to the one before it. Questions 12 and 13 both carry
        // it, so they form one screen with 11.
        deuxieme->FTitre.Insert(0, QStringLiteral("{LINK}"));
        auto troisieme = etudedemo::Texte(QStringLiteral("{LINK}"), 100);
        p.AjouteVraiChamps(std::move(troisieme));
    });
    f.SetQuestion(11);
    f.AfficheQ();
    QPlainTextEdit* memo = Graphique() ? f.MemoSa2 : f.MemoSa1;
    ASSERT_TRUE(memo->isVisible());
    // The tag holds the room of the three fields together: 254 + 254 + 100 = 608.
    EXPECT_EQ(memo->property("Tag").toInt(), 608);
    memo->setPlainText(QString(300, u'x'));
    EXPECT_TRUE(f.ChangeDeQuestion(true));
    // The 300 characters fill the questions in order: 254 in the first, the remaining 46 in the
    // second, none in the third.
    EXPECT_EQ(Q(11)->GetAsString().size(), 254);
    EXPECT_EQ(Q(12)->GetAsString().size(), 46);
    EXPECT_TRUE(Q(13)->GetAsString().isEmpty());
    // Shown again, the answers come back joined.
    f.AfficheQ();
    EXPECT_EQ(memo->toPlainText(), QString(300, u'x'));
}

TEST_P(Boucle, TroisTextesLiesDansUnChamp)
{
    Ouvre([](TvultarParam& p) {
        dynamic_cast<TvultarTexte*>(p.GetQuestion(11))->Champ = 100;
        auto* deuxieme = dynamic_cast<TvultarTexte*>(p.GetQuestion(12));
        deuxieme->Champ = 50;
        deuxieme->FTitre.Insert(0, QStringLiteral("{LINK}"));
        p.AjouteVraiChamps(etudedemo::Texte(QStringLiteral("{LINK}"), 50));
    });
    // Answered before the question is shown, to check that the memo joins the three answers
    // without anything between them.
    Q(11)->SetString(QStringLiteral("a"));
    Q(12)->SetString(QStringLiteral("b"));
    Q(13)->SetString(QStringLiteral("c"));
    f.SetQuestion(11);
    f.AfficheQ();
    QPlainTextEdit* memo = Graphique() ? f.MemoSa2 : f.MemoSa1;
    ASSERT_TRUE(memo->isVisible());
    EXPECT_FALSE(Edit()->isVisible());
    // 100 + 50 + 50 = 200.
    EXPECT_EQ(memo->property("Tag").toInt(), 200);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("abc"));
    // Each field is cut at its own width: the first takes the 100 x, the second 50 of the 60 y and
    // the third the last 10.
    memo->setPlainText(QString(100, u'x') + QString(60, u'y'));
    ASSERT_TRUE(f.ChangeDeQuestion(true));
    EXPECT_EQ(Q(11)->GetAsString(), QString(100, u'x'));
    EXPECT_EQ(Q(12)->GetAsString(), QString(50, u'y'));
    EXPECT_EQ(Q(13)->GetAsString(), QString(10, u'y'));
}

TEST_P(Boucle, ChampsDesReponsesTapees)
{
    Ouvre([](TvultarParam& p) {
        auto* taille = dynamic_cast<TvultarQuanti*>(p.GetQuestion(6));
        taille->Min = -100;
        taille->max = 50;
        taille->Decimal = 2;
        // The two widths stand on either side of the limit between the single-line edit and the
        // memo.
        dynamic_cast<TvultarTexte*>(p.GetQuestion(11))->Champ = 80;
        dynamic_cast<TvultarTexte*>(p.GetQuestion(12))->Champ = 81;
        p.GetQuestion(2)->FTitre.Insert(0, QStringLiteral("@visualiserdb(clients)"));
    });
    f.SetQuestion(6);
    f.AfficheQ();
    // Room for the longest value, -100.00: a sign, three digits, a separator and two decimals.
    EXPECT_EQ(Edit()->maxLength(), 7);
    // The minus key follows the negative lower bound and the decimal key the number of decimals.
    // Question 7 switches both off again, as the buttons are shared by all questions.
    EXPECT_TRUE(f.sbMoins->isEnabled());
    EXPECT_TRUE(f.sbVirg->isEnabled());
    EXPECT_EQ(f.PanelNum->isVisible(), Graphique());
    f.SetQuestion(7);
    f.AfficheQ();
    EXPECT_FALSE(f.sbMoins->isEnabled());
    EXPECT_FALSE(f.sbVirg->isEnabled());

    f.SetQuestion(11);
    f.AfficheQ();
    EXPECT_TRUE(Edit()->isVisible()) << "80 characters: the single-line edit";
    f.SetQuestion(12);
    f.AfficheQ();
    EXPECT_FALSE(Edit()->isVisible()) << "81 characters: the large memo";
    EXPECT_TRUE((Graphique() ? f.MemoSa2 : f.MemoSa1)->isVisible());

    f.SetQuestion(2);
    f.AfficheQ();
    EXPECT_EQ(Nb()->currentIndex(), TFoPrinc::PageTableDB);
    // A table named without fields gives a single line selecting everything.
    // LaGrilleDeBaseMontreLesLignesDeLaTable has the form with fields, which takes two lines. The
    // marker is recognized whatever its case.
    EXPECT_EQ(f.Query2, QStringList{QStringLiteral("SELECT * FROM \"clients\"")});
}

TEST_P(Boucle, UnTexteUniqueDejaStockeEstRefuseSaufEnCorrection)
{
    Ouvre([](TvultarParam& p) { dynamic_cast<TvultarTexte*>(p.GetQuestion(11))->Unique = true; });
    {
        // Another respondent already living in Lyon.
        TvultarParam p;
        TvultarSaisie s;
        // A questionnaire and a data object of their own write to the same data file the window
        // has open. The duplicate therefore has to be found in the file and not among the window's
        // own answers.
        p.SetNom(f.Param()->Nom());
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetReadOnly(false);
        s.SetOuvert(true);
        ASSERT_TRUE(s.Ouvert());
        p.GetQuestion(11)->SetString(QStringLiteral("Lyon"));
        // Stored into the study's data file as respondent 1, the one corrected further down.
        s.Enregistrer(0);
        s.SetOuvert(false);
    }
    f.SetQuestion(11);
    f.AfficheQ();
    Edit()->setText(QStringLiteral("Lyon"));
    EXPECT_FALSE(f.ChangeDeQuestion(true));
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Texte déjà présent dans le fichier")});
    Edit()->setText(QStringLiteral("Lille"));
    EXPECT_TRUE(f.ChangeDeQuestion(true));

    // Correcting the stored respondent, its own text is no duplicate.
    TFoPrinc g;
    // The third argument is the respondent to correct, 1 here. The other openings pass 0 to enter
    // a new one.
    ASSERT_TRUE(g.Execute(nullptr, f.Param()->Nom() + QStringLiteral(".S001"), 1, false, 0));
    ASSERT_TRUE(g.Correction());
    g.SetQuestion(11);
    g.AfficheQ();
    EXPECT_EQ(g.PaBasGauche->text(), QStringLiteral("Correction en cours - Individu : 1"));
    // This second window does not go through Ouvre, so no presentation was chosen for it and the
    // test uses Edit1 in both runs.
    g.Edit1->setText(QStringLiteral("Lyon"));
    EXPECT_TRUE(g.ChangeDeQuestion(true));
    // Still the one message from the first window: the correction raised none.
    EXPECT_EQ(Messages().size(), 1);
}

// A study opening on a key variable and a computed question.
class BoucleClef : public FenetresTest
{
protected:
    // Writes a study whose first question is a key variable, the second a computed one and the
    // third a text, then creates its empty data file and returns the path of that file. Inside
    // this class the name hides the Ecrit(file, contents) used by the other tests.
    QString Ecrit()
    {
        const QString dossier = Chemin(QStringLiteral("clef"));
        QDir().mkpath(dossier);
        const QString nom = QDir(dossier).filePath(QStringLiteral("CLEF"));
        {
            TvultarParam p;
            p.SetNom(nom);
            auto clef = New<TvultarVarClef>();
            clef->FTitre.Add(QStringLiteral("Clé"));
            p.AjouteVraiChamps(std::move(clef));
            auto calcul = New<TvultarCalcul>();
            calcul->FTitre.Add(QStringLiteral("Trois"));
            calcul->SetFormule(QStringLiteral("1+2"));
            p.AjouteVraiChamps(std::move(calcul));
            p.AjouteVraiChamps(etudedemo::Texte(QStringLiteral("Votre nom ?"), 30));
            p.sauvegarde(etudedemo::Version);
        }
        // A new object reads the questionnaire just saved, since Fabrique builds the data file
        // from it. The inner block above makes sure the writing object is gone by then.
        TvultarParam p;
        TvultarSaisie donnees;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        donnees.SetParam(&p);
        donnees.SetExtension(QStringLiteral("S001"));
        donnees.Fabrique();
        return nom + QStringLiteral(".S001");
    }
    TFoPrinc f;
};

TEST_F(BoucleClef, LaClefEtLeCalculSontPassesAuDepart)
{
    ASSERT_TRUE(f.Execute(nullptr, Ecrit(), 0, false, 0));
    EXPECT_EQ(f.Question(), 3);
    // The key variable's element is hidden at entry: the path starts after it.
    EXPECT_EQ(f.ListQ, (QList<qint32>{2, 3}));
    EXPECT_DOUBLE_EQ(f.Param()->GetQuestion(2)->GetAsreal(), 3.0) << "recomputed on the way";
    // Nothing to go back to: the questions before were never shown.
    QTest::keyClick(f.Edit1, Qt::Key_PageUp);
    EXPECT_EQ(f.Question(), 3);
    EXPECT_EQ(f.ListQ, (QList<qint32>{2, 3}));
}

// The answer to a question can be fetched from another study's data file. The test writes that
// reference study, then opens an entry study that looks into it, once with the fetched answer
// fixed and once with it open to change.
TEST_F(BoucleClef, UneReponseChercheeDansUnAutreFichierCacheLaQuestion)
{
    // The reference file: respondents keyed by their first answer.
    const QString dossierRef = Chemin(QStringLiteral("ref"));
    QDir().mkpath(dossierRef);
    const QString ref = QDir(dossierRef).filePath(QStringLiteral("REF"));
    {
        TvultarParam p;
        p.SetNom(ref);
        p.AjouteVraiChamps(etudedemo::Texte(QStringLiteral("Code"), 10));
        p.AjouteVraiChamps(etudedemo::Texte(QStringLiteral("Ville"), 30));
        p.sauvegarde(etudedemo::Version);
    }
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(ref);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        // The data file has to exist before it can be opened, and ReadOnly has to be off before
        // SetOuvert for the respondent to be stored.
        s.Fabrique();
        s.SetReadOnly(false);
        s.SetOuvert(true);
        ASSERT_TRUE(s.Ouvert());
        p.GetQuestion(1)->SetString(QStringLiteral("A12"));
        p.GetQuestion(2)->SetString(QStringLiteral("Lyon"));
        s.Enregistrer(0);
        s.SetOuvert(false);
    }
    // Each case has its own folder, so the questionnaire of one is not found by the other.
    for (const bool modifiable : {false, true}) {
        SCOPED_TRACE(modifiable ? "ModifBase" : "fixed");
        const QString dossier = Chemin(modifiable ? QStringLiteral("lk2") : QStringLiteral("lk1"));
        QDir().mkpath(dossier);
        const QString nom = QDir(dossier).filePath(QStringLiteral("LK"));
        {
            TvultarParam p;
            p.SetNom(nom);
            p.AjouteVraiChamps(etudedemo::Texte(QStringLiteral("Code du client ?"), 10));
            auto ville = etudedemo::Texte(QStringLiteral("Ville du client"), 30);
            // The answer to question 1 is looked for among the codes of the reference file, and
            // question 2 of the reference supplies the value: A12 gives Lyon.
            ville->lookUpFrom = 1;
            ville->LookUpTo = 2;
            ville->LookUpTable = ref + QStringLiteral(".S001");
            auto modif = std::make_unique<TStxQTexte>();
            modif->ModifBase = modifiable;
            ville->AjouteStx(0, std::move(modif));
            p.AjouteVraiChamps(std::move(ville));
            p.AjouteVraiChamps(etudedemo::Texte(QStringLiteral("Remarque ?"), 30));
            p.sauvegarde(etudedemo::Version);
        }
        {
            TvultarParam p;
            TvultarSaisie d;
            p.SetNom(nom);
            p.SetEstOuvert(true);
            d.SetParam(&p);
            d.SetExtension(QStringLiteral("S001"));
            d.Fabrique();
        }
        TFoPrinc fenetre;
        ASSERT_TRUE(fenetre.Execute(nullptr, nom + QStringLiteral(".S001"), 0, false, 0));
        ASSERT_EQ(fenetre.Question(), 1);
        fenetre.Edit1->setText(QStringLiteral("A12"));
        QTest::keyClick(fenetre.Edit1, Qt::Key_Return);
        EXPECT_EQ(fenetre.Param()->GetQuestion(2)->GetAsString(), QStringLiteral("Lyon"));
        // The fetched city is stored either way. When it is fixed there is nothing to ask and
        // entry goes on to 3; with ModifBase question 2 shows, filled with Lyon, so that it can be
        // changed.
        EXPECT_EQ(fenetre.Question(), modifiable ? 2 : 3);
        if (modifiable) {
            EXPECT_EQ(fenetre.Edit1->text(), QStringLiteral("Lyon"));
        }
    }
}

// A value typed for a question that writes back into a reference file is
// not written there when the reference question cannot hold it: the
// operator is told why and chooses to stay or to go on without it.
TEST_F(BoucleClef, UnReportQueLaReferenceNePeutTenirEstRefuse)
{
    const QString dossier = Chemin(QStringLiteral("report"));
    QDir().mkpath(dossier);
    const QString ref = QDir(dossier).filePath(QStringLiteral("REF"));
    {
        TvultarParam p;
        p.SetNom(ref);
        p.AjouteVraiChamps(etudedemo::Texte(QStringLiteral("Code"), 10));
        // The reference holds numbers up to 999 while the entry study below accepts up to 999999.
        // An answer can thus be right for the respondent and too large for the reference, which is
        // the case under test.
        p.AjouteVraiChamps(etudedemo::Nombre(QStringLiteral("Effectif"), 0, 999, 0, 3));
        p.sauvegarde(etudedemo::Version);
    }
    // Opens the reference again at each call and reads its respondent 1, so it tells what is in
    // the file and not what the window remembers.
    const auto effectif = [&] {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(ref);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetOuvert(true);
        s.SetIndividu(1);
        return p.GetQuestion(2)->GetAsString();
    };
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(ref);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.Fabrique();
        s.SetReadOnly(false);
        s.SetOuvert(true);
        p.GetQuestion(1)->SetString(QStringLiteral("A12"));
        p.GetQuestion(2)->SetString(QStringLiteral("12"));
        s.Enregistrer(0);
        s.SetOuvert(false);
    }
    const QString nom = QDir(dossier).filePath(QStringLiteral("ENT"));
    {
        TvultarParam p;
        p.SetNom(nom);
        p.AjouteVraiChamps(etudedemo::Texte(QStringLiteral("Code de l'entreprise ?"), 10));
        auto nombre = etudedemo::Nombre(QStringLiteral("Effectif de l'entreprise ?"), 0, 999999, 0, 6);
        nombre->lookUpFrom = 1;
        nombre->LookUpTo = 2;
        nombre->LookUpTable = ref + QStringLiteral(".S001");
        auto modif = std::make_unique<TStxQuanti>();
        modif->ModifBase = true;
        nombre->AjouteStx(0, std::move(modif));
        p.AjouteVraiChamps(std::move(nombre));
        p.AjouteVraiChamps(etudedemo::Texte(QStringLiteral("Remarque ?"), 30));
        p.sauvegarde(etudedemo::Version);
        TvultarParam q;
        TvultarSaisie d;
        q.SetNom(nom);
        q.SetEstOuvert(true);
        d.SetParam(&q);
        d.SetExtension(QStringLiteral("S001"));
        d.Fabrique();
    }
    ASSERT_TRUE(f.Execute(nullptr, nom + QStringLiteral(".S001"), 0, false, 0));
    f.Edit1->setText(QStringLiteral("A12"));
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    ASSERT_EQ(f.Question(), 2);
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("12"));
    // Taken after the lookup and before any answer is given, so that the comparisons below also
    // catch a write that would leave the value itself unchanged.
    const QByteArray avant = Lit(ref + QStringLiteral(".S001"));

    // Stay, to correct it.
    boites.Answer(IDNO);
    f.Edit1->setText(QStringLiteral("100555"));
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    const QString refus =
        QStringLiteral("La réponse « 100555 » ne peut pas être reportée dans la question 2 de "
                       "REF.S001 : Supérieur au nombre maximum (999).\r\nVoulez-vous continuer sans "
                       "la reporter ?");
    EXPECT_EQ(boites.Texts(), QStringList{refus});
    // No keeps the operator on the question with the text still in the edit. The next step can
    // therefore press Enter again without typing the value.
    EXPECT_EQ(f.Question(), 2);
    EXPECT_EQ(Lit(ref + QStringLiteral(".S001")), avant);
    // Go on without it: the answer is the respondent's, the reference
    // keeps its value.
    boites.Answer(IDYES);
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    EXPECT_EQ(boites.Texts(), (QStringList{refus, refus}));
    EXPECT_EQ(f.Question(), 3);
    // Only the copy to the reference is given up. The respondent's own answer keeps the full
    // value.
    EXPECT_EQ(f.Param()->GetQuestion(2)->GetAsString(), QStringLiteral("100555"));
    EXPECT_EQ(Lit(ref + QStringLiteral(".S001")), avant);
    EXPECT_EQ(effectif(), QStringLiteral("12"));

    // A value the reference can hold goes there, without a word.
    f.TimeSafe = 0;
    QTest::keyClick(f.Edit1, Qt::Key_PageUp);
    ASSERT_EQ(f.Question(), 2);
    f.Edit1->setText(QStringLiteral("555"));
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    EXPECT_EQ(f.Question(), 3);
    // Two in all, both from the refused value: 555 was written without a question.
    EXPECT_EQ(boites.Log().size(), 2);
    EXPECT_EQ(effectif(), QStringLiteral("555"));
}

TEST_P(Boucle, LHeureDuSystemeCacheeEstValideeEtLaSaisieAvance)
{
    FixedClock horloge(QDateTime(QDate(2026, 5, 4), QTime(10, 20, 30)));
    ScopedClock seam(horloge);
    Ouvre([](TvultarParam& p) {
        auto sys = std::make_unique<TStxHeure>();
        // The answer is to come from the system clock, fixed at 10:20:30 above.
        sys->HrSys = true;
        p.GetQuestion(10)->AjouteStx(0, std::move(sys));
    });
    // Visible at entry: the time is shown and waits (without a document of
    // its own the study leaves the focus where it was).
    f.SetQuestion(10);
    f.AfficheQ();
    EXPECT_EQ(f.Question(), 10);
    EXPECT_EQ(Edit()->text(), QStringLiteral("10:20:30"));

    // Once the element is hidden at entry nobody can confirm the time, so the next AfficheQ stores
    // it and moves on by itself.
    f.LaListeDeNode()->GetObjetDV(f.IndexObjetDocument(10))->SetVisibleSaisie(false);
    f.AfficheQ();
    EXPECT_EQ(f.Question(), 11);
    EXPECT_TRUE(Q(10)->Repondu);
    // The stored text has another form than the field, "10h20" and not "10:20:30". Only its
    // beginning is compared.
    EXPECT_TRUE(Q(10)->GetAsString().startsWith(QStringLiteral("10h20")))
        << Q(10)->GetAsString().toStdString();
}

TEST_P(Boucle, UneFormuleDeTitreRepondEtRouteLaQuestion)
{
    // The children question answers "Non" by itself, which routes past the
    // number of children.
    Ouvre([](TvultarParam& p) { p.GetQuestion(3)->FTitre.Insert(0, QStringLiteral("{QUOTA(0)}")); });
    Choisit(QStringLiteral("1"));
    Repond(QStringLiteral("30"));
    // The answer a title formula gives goes through the same routing as a typed one: "Non" leads
    // from 3 to 5, and 4 stays empty.
    EXPECT_EQ(f.Question(), 5);
    EXPECT_EQ(Q(3)->GetAsString(), QStringLiteral("Non"));
    EXPECT_TRUE(Q(4)->GetAsString().isEmpty());
}

// The age is asked of women only, by a condition line whose list of codes
// follows its "=": a man goes on to the children question.
class BoucleLigneEnListe : public Boucle
{
protected:
    void OuvreAvecLigne()
    {
        Ouvre([](TvultarParam& p) {
            auto ligne = std::make_unique<TStxConditionnel>();
            // The list after "=" holds the codes 2 and 3. Answer 2 is among them, so question 2
            // shows; answer 1 is not, so entry goes on to 3.
            ligne->Formule = QStringLiteral("Q1=OU(M2M3)");
            ligne->Suite = 2;
            p.GetQuestion(2)->AjouteStx(0, std::move(ligne));
        });
    }
};

TEST_P(BoucleLigneEnListe, UnHommePasseLAge)
{
    OuvreAvecLigne();
    Choisit(QStringLiteral("1"));
    EXPECT_EQ(f.Question(), 3);
}

TEST_P(BoucleLigneEnListe, UneFemmeDonneSonAge)
{
    OuvreAvecLigne();
    Choisit(QStringLiteral("2"));
    EXPECT_EQ(f.Question(), 2);
}

INSTANTIATE_TEST_SUITE_P(Presentations, BoucleLigneEnListe, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? std::string("Graphique") : std::string("Classique");
                         });

// An IF of the children question's title compares the first answer's label
// with a value: quoted, its case and blank kept; unquoted, folded to capitals
// without blanks as the label is. A woman is routed past the number of
// children, a man is asked it.
TEST_P(Boucle, UneFormuleDeTitreCompareUnTexteEntreGuillemets)
{
    Ouvre([](TvultarParam& p) {
        // Answer 2 is "Une femme", so the condition holds and the first branch applies, QUOTA(0.
        // It answers the question "Non", and entry goes on to 5. The other branch, QUOTA(5), would
        // leave it to be asked.
        p.GetQuestion(3)->FTitre.Insert(0, QStringLiteral("{IF(Q1=\"Une femme\";{QUOTA(0;{QUOTA(5)}"));
    });
    Choisit(QStringLiteral("2"));
    Repond(QStringLiteral("30"));
    EXPECT_EQ(f.Question(), 5);
    EXPECT_EQ(Q(3)->GetAsString(), QStringLiteral("Non"));
}

TEST_P(Boucle, UneFormuleDeTitreCompareUneValeurSansGuillemets)
{
    Ouvre([](TvultarParam& p) {
        // Both sides fold to UNHOMME, so the condition holds for answer 1. This time it is the man
        // who takes the first branch and is routed past question 4.
        p.GetQuestion(3)->FTitre.Insert(0, QStringLiteral("{IF(Q1=un homme;{QUOTA(0;{QUOTA(5)}"));
    });
    Choisit(QStringLiteral("1"));
    Repond(QStringLiteral("30"));
    EXPECT_EQ(f.Question(), 5);
    EXPECT_EQ(Q(3)->GetAsString(), QStringLiteral("Non"));
}

} // namespace

namespace {

// Plays nothing and writes down each call in order, so that a test can compare the whole sequence
// with a list.
class LecteurEspion : public TMediaPlayer
{
public:
    QStringList appels;
    // Only the file name is kept, so the lists compared do not depend on the folder the test runs
    // in.
    void SetFileName(const QString& f) override { appels << QFileInfo(f).fileName(); }
    void Open() override { appels << QStringLiteral("ouvre"); }
    void SetWait(bool w) override
    {
        appels << (w ? QStringLiteral("attend") : QStringLiteral("n'attend pas"));
    }
    void Play() override { appels << QStringLiteral("joue"); }
    void Close() override { appels << QStringLiteral("ferme"); }
};

} // namespace

TEST_P(Boucle, SonsDUneReponseAccepteeOuRefusee)
{
    // Done before Ouvre, as the options cast to TOptionDocVultar below come with the document made
    // at the opening.
    RegisterEntryOptionsClasses();
    Ouvre([](TvultarParam& p) { dynamic_cast<TvultarQuanti*>(p.GetQuestion(2))->Min = -10; });
    auto* o = dynamic_cast<TOptionDocVultar*>(f.LaListeDeNode()->ParametresVultar());
    ASSERT_NE(o, nullptr);
    LecteurEspion lecteur;
    f.MP1 = &lecteur;
    // An empty file is enough: the player is the recorder above, and only the presence of the file
    // matters.
    Ecrit(Chemin(QStringLiteral("ok.wav")));
    Ecrit(Chemin(QStringLiteral("bad.wav")));
    o->FichierSonOkInterQuestion = Chemin(QStringLiteral("ok.wav"));
    o->FichierSonBadInterQuestion = Chemin(QStringLiteral("bad.wav"));

    // Silent while the option is off, whatever happens.
    o->JouerSonEntreQuestion = false;
    // An accepted answer, then a refused one, with the option off: neither reaches the player, not
    // even to stop it.
    Choisit(QStringLiteral("1"));
    ASSERT_EQ(f.Question(), 2);
    Repond(QStringLiteral("12.5"));
    EXPECT_TRUE(lecteur.appels.isEmpty());

    o->JouerSonEntreQuestion = true;
    // What plays is stopped first, then the new file is loaded and started without waiting, so
    // entry is not held while the sound lasts.
    const QStringList ok{"ferme", "ok.wav", "ouvre", "n'attend pas", "joue"};
    const QStringList refus{"ferme", "bad.wav", "ouvre", "n'attend pas", "joue"};
    Repond(QStringLiteral("12.5"));
    EXPECT_EQ(lecteur.appels, refus);
    lecteur.appels.clear();
    Repond(QStringLiteral("-3"));
    ASSERT_EQ(f.Question(), 3);
    EXPECT_EQ(lecteur.appels, ok);
    lecteur.appels.clear();
    QTest::keyClick(Grille(), Qt::Key_PageUp);
    ASSERT_EQ(f.Question(), 2);
    // Going back to question 2 counts as an accepted move and plays the same sound as going
    // forward.
    EXPECT_EQ(lecteur.appels, ok);

    // A sound file missing only stops what was playing.
    lecteur.appels.clear();
    o->FichierSonOkInterQuestion = Chemin(QStringLiteral("absent.wav"));
    Repond(QStringLiteral("4"));
    EXPECT_EQ(lecteur.appels, QStringList{"ferme"});
    // The recorder is a local and is destroyed before the window, which must not keep a pointer to
    // it.
    f.MP1 = nullptr;
}

// A ready-made list kept under the shorter ".P00" name still serves a text
// question whose element asks for a list, but not a "@CHOIX" line, which
// names its file exactly.
TEST_P(Boucle, ListeDeReponsesToutesFaitesSousLeNomCourt)
{
    Ouvre([](TvultarParam& p) { p.GetQuestion(12)->FTitre.Add(QStringLiteral("@CHOIX")); });
    auto* texte = dynamic_cast<TDVTexte*>(f.LaListeDeNode()->GetObjetDV(f.IndexObjetDocument(11)));
    ASSERT_NE(texte, nullptr);
    // Here the element of question 11 asks for the list. Question 12 gets its own from the
    // "@CHOIX" line added to its title.
    texte->SetPresence(true);
    const QString base = ChangeFileExt(f.Param()->Nom(), QString());
    for (const char* q : {"0011", "0012"})
        Ecrit(base + QString::fromLatin1(q) + QStringLiteral(".P00"), "Lyon\r\nParis\r\n");

    struct Cas
    {
        qint32 question;
        QStringList attendu;
    };
    // Both questions have a file under the short name. Question 11 shows its two entries, question
    // 12 an empty list that is nevertheless visible.
    for (const Cas& c : {Cas{11, {"Lyon", "Paris"}}, Cas{12, {}}}) {
        SCOPED_TRACE(c.question);
        f.SetQuestion(c.question);
        f.AfficheQ();
        // Both lists are filled whatever presentation is in use, so both are checked.
        for (QListWidget* l : {f.lb_Choix, f.lb_Choix2}) {
            QStringList entrees;
            for (int i = 0; i < l->count(); ++i)
                entrees << l->item(i)->text();
            EXPECT_EQ(entrees, c.attendu);
        }
        EXPECT_TRUE((Graphique() ? f.lb_Choix2 : f.lb_Choix)->isVisible());
        EXPECT_TRUE(Edit()->isVisible());
        // The name kept for saving is the long one, even when the entries were read from the
        // ".P00" file.
        EXPECT_TRUE(f.ChoixSauve.endsWith(QStringLiteral(".P000")));
    }
}

TEST_P(Boucle, UnMasqueDeTexteGardeSesLitteraux)
{
    Ouvre();
    auto* texte = dynamic_cast<TDVTexte*>(f.LaListeDeNode()->GetObjetDV(f.IndexObjetDocument(11)));
    ASSERT_NE(texte, nullptr);
    // Set on the window's own document after the opening. The mask is read when the question is
    // shown, so this comes before AfficheQ.
    texte->SetFormattageTexte(QStringLiteral("00-00"));
    f.SetQuestion(11);
    f.AfficheQ();
    TMaskEdit* masque = Graphique() ? f.MaskEdit2 : f.MaskEdit1;
    ASSERT_TRUE(masque->isVisible());
    EXPECT_FALSE(Edit()->isVisible());
    // The mask is completed with two fields: 1 keeps the literal characters in the text, "_" is
    // shown for a character not yet typed. The stored answer is therefore "12-34" and not "1234".
    EXPECT_EQ(masque->EditMask(), QStringLiteral("00-00;1;_"));
    EXPECT_TRUE(f.PaBasDroite->text().endsWith(QStringLiteral(" avec comme masque : 00-00")));
    masque->SetTexte(QStringLiteral("12-34"));
    ASSERT_TRUE(f.ChangeDeQuestion(true));
    EXPECT_EQ(Q(11)->GetAsString(), QStringLiteral("12-34"));
}

TEST_P(Boucle, UnFichierDeCarteMontreLaPageDeLaCarteSeule)
{
    const QString carte = Chemin(QStringLiteral("carte.html"));
    Ecrit(carte);
    Ouvre([&](TvultarParam& p) {
        for (qint32 q : {3, 5}) {
            auto stx = std::make_unique<TStxQuali>();
            // Question 3 names a map that exists and question 5 one that does not, which gives
            // both outcomes in one opening.
            stx->FichierMap = q == 3 ? carte : Chemin(QStringLiteral("absente.html"));
            p.GetQuestion(q)->AjouteStx(0, std::move(stx));
        }
    });
    f.SetQuestion(3);
    f.AfficheQ();
    // Both displays are switched to the map page, whichever is shown.
    EXPECT_EQ(f.Nb->currentIndex(), TFoPrinc::PageImageMap);
    EXPECT_EQ(f.Nb2->currentIndex(), TFoPrinc::PageImageMap);
    EXPECT_FALSE(Grille()->isVisible());
    // A map file that is missing leaves the answer list.
    f.SetQuestion(5);
    f.AfficheQ();
    EXPECT_EQ(Nb()->currentIndex(), TFoPrinc::PageQuali);
    EXPECT_TRUE(Grille()->isVisible());
}

namespace {

// The clients table a title names, served in place of the study's files.
class TableClients : public TTableLookUp
{
public:
    qint32 FieldCount() const override { return 3; }
    // The grid is filled from Records(). Looking up a single record is not needed here, so this
    // finds nothing and FieldText stays empty.
    bool Locate(const QString&) override { return false; }
    QString FieldText(qint32) const override { return {}; }
    QStringList FieldNames() const override { return {"CODE", "NOM", "VILLE"}; }
    QList<QStringList> Records() override { return {{"A1", "Martin", "Brest"}, {"A3", "Dupont", "Tours"}}; }
};

// Installs a table source for as long as the object lives. The destructor leaves no source at all
// and does not put back an earlier one, so a second object in the same test takes over for good.
class SourceTablesEssai
{
public:
    explicit SourceTablesEssai(TableSource::Handler h) { TableSource::SetHandler(std::move(h)); }
    ~SourceTablesEssai() { TableSource::SetHandler({}); }
};

} // namespace

TEST_P(Boucle, LaGrilleDeBaseMontreLesLignesDeLaTable)
{
    Ouvre([](TvultarParam& p) {
        // The fields are named in lower case while the table has NOM and VILLE: they match
        // regardless of case, the headers keep the table's spelling, and CODE, not asked for, gets
        // no column.
        p.GetQuestion(11)->FTitre.Insert(0, QStringLiteral("@VisualiserDB(clients;nom,ville)"));
    });
    QStringList ouvertes;
    SourceTablesEssai source([&](const QString& nom) -> std::unique_ptr<TTableLookUp> {
        ouvertes << nom;
        return std::make_unique<TableClients>();
    });
    f.SetQuestion(11);
    f.AfficheQ();
    EXPECT_EQ(f.Nb->currentIndex(), TFoPrinc::PageTableDB);
    EXPECT_EQ(f.Nb2->currentIndex(), TFoPrinc::PageTableDB);
    EXPECT_EQ(f.Query2, (QStringList{"SELECT nom,ville", "From \"clients\""}));
    // The table is looked for beside the questionnaire.
    EXPECT_EQ(ouvertes,
              QStringList{QDir(ExtractFilePath(f.Param()->Nom())).filePath(QStringLiteral("clients"))});
    QTableWidget* grille = Graphique() ? f.DBGrid2 : f.DBGrid1;
    ASSERT_TRUE(grille->isVisible());
    ASSERT_EQ(grille->columnCount(), 2);
    ASSERT_EQ(grille->rowCount(), 2);
    EXPECT_EQ(grille->horizontalHeaderItem(0)->text(), QStringLiteral("NOM"));
    // Second record, second of the two columns shown: Tours.
    EXPECT_EQ(grille->item(1, 1)->text(), QStringLiteral("Tours"));
    EXPECT_EQ(f.SelCol, -1);

    // The record chosen answers with its first column.
    grille->setCurrentCell(1, 1);
    // The current cell is in the VILLE column, yet the answer comes from the first column shown.
    // Choosing a cell means choosing its whole record.
    ASSERT_TRUE(f.ChangeDeQuestion(true));
    EXPECT_EQ(Q(11)->GetAsString(), QStringLiteral("Dupont"));

    // A table that cannot be read leaves the grid empty and says why.
    SourceTablesEssai illisible([](const QString&) -> std::unique_ptr<TTableLookUp> {
        // The failure arrives as an exception. The display has to catch it, clear the two rows of
        // the previous table and tell the operator.
        throw ETableIllisible(QStringLiteral("Table absente"));
    });
    f.AfficheQ();
    EXPECT_EQ(grille->rowCount(), 0);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Table absente")});
}

// A closed question answered by its element from other questions' answers
// is passed in the direction of the last move; with the stop set it shows.
TEST_P(Boucle, UneReponseConcateneeRepondEtPasseDansLeSensDuDernierDeplacement)
{
    avecDocument = true;
    Ouvre([](TvultarParam& p) {
        p.AjouteVraiChamps(etudedemo::Ferme(QStringLiteral("Confirmez-vous ?"), 1,
                                            {QStringLiteral("Oui"), QStringLiteral("Non")}));
    });
    ASSERT_TRUE(f.FichierFGE());
    auto* element = dynamic_cast<TObjetDVBase*>(Element(3));
    ASSERT_NE(element, nullptr);
    // The element now answers question 3 with the answers of the questions in its list.
    element->SetFctConc(true);
    element->FctQuestions().Add(12); // question 13
    Q(13)->SetString(QStringLiteral("Non"));

    Choisit(QStringLiteral("1"));
    Repond(QStringLiteral("30"));
    EXPECT_EQ(Q(3)->GetAsString(), QStringLiteral("Non"));
    EXPECT_EQ(f.Question(), 5) << "\"Non\" routes past the number of children";
    // Question 3 never showed, yet it is on the path, because it was answered and routed from.
    EXPECT_EQ(f.ListQ, (QList<qint32>{1, 2, 3, 5}));
    EXPECT_DOUBLE_EQ(Q(2)->GetAsreal(), 30) << "the answer left is kept";

    // Back from the question after it, the answered question is passed
    // backwards.
    QTest::keyClick(Grille(), Qt::Key_PageUp);
    EXPECT_EQ(f.Question(), 2);
    // Had question 3 been passed forwards, entry would have come straight back to 5. Passing it in
    // the direction of the move leads to 2 and takes both 5 and 3 off the path.
    EXPECT_EQ(f.ListQ, (QList<qint32>{1, 2}));

    element->SetStopOnQuestion(true);
    // The answer of question 13 changes after question 3 was filled with "Non". The "Oui" found
    // below shows that the answer is worked out again at each arrival.
    Q(13)->SetString(QStringLiteral("Oui"));
    Repond(QStringLiteral("30"));
    EXPECT_EQ(f.Question(), 3);
    EXPECT_EQ(Q(3)->GetAsString(), QStringLiteral("Oui"));
    EXPECT_TRUE(Grille()->isVisible());
    EXPECT_EQ(boites.Log().size(), ditsALOuverture) << Messages().join(QLatin1Char('|')).toStdString();
}

namespace {

// Draws always the same place of the range: the last, or the first.
class TirageFixe : public RandomGenerator
{
public:
    bool dernier = true;
    // Both results lie inside the range from 0 to range - 1 that a caller may use as an index.
    qint32 Random(qint32 range) override { return dernier ? range - 1 : 0; }
    double RandomReal() override { return 0; }
};

} // namespace

TEST_P(Boucle, FiltresEtTirageDesReponsesParLElement)
{
    avecDocument = true;
    Ouvre([](TvultarParam& p) {
        p.AjouteVraiChamps(
            etudedemo::Ferme(QStringLiteral("Lesquels aimez-vous ?"), 3,
                             {QStringLiteral("Train"), QStringLiteral("Vélo"), QStringLiteral("Avion")}));
    });
    // The labels given by question 13 are its chosen answers, 1 and 2: Train and Vélo. The third,
    // Avion, is not chosen and must not appear in the filters.
    auto* source = dynamic_cast<TvultarQuali*>(Q(13));
    source->AjouterRep(1);
    source->AjouterRep(2);
    auto* element = dynamic_cast<TObjetDVBase*>(Element(5));
    ASSERT_NE(element, nullptr);
    element->FctQuestions().Add(12);

    // Only or excluded: the given labels become the filter, what a title
    // formula left is dropped, and the unavailable answers are hidden.
    element->SetFctOnly(true);
    // Stands for what a title formula would have left. The element's own filter has to replace it,
    // so it must be gone after AfficheQ.
    f.RepExclu = QStringList{QStringLiteral("Voiture")};
    f.SetQuestion(5);
    f.AfficheQ();
    EXPECT_EQ(f.RepOnly, (QStringList{"Train", "Vélo"}));
    EXPECT_TRUE(f.RepExclu.isEmpty());
    EXPECT_TRUE(f.Affiche);
    element->SetFctOnly(false);
    element->SetFctExclude(true);
    // Affiche goes the other way from this setting: true while it was unset, false now.
    element->SetViewRepNonValide(true);
    f.AfficheQ();
    EXPECT_EQ(f.RepExclu, (QStringList{"Train", "Vélo"}));
    EXPECT_FALSE(f.Affiche);
    element->SetFctExclude(false);

    // Drawn at random among the given labels, kept while they are still
    // given.
    TirageFixe tirage;
    ScopedRandom seam(tirage);
    // One label is drawn from Train and Vélo. The fixed draw returns the last place, 2 - 1 = 1,
    // which is Vélo.
    element->SetFctAlea(true);
    element->SetNbRepToAlea(1);
    // Without the stop the question would be answered and passed, and entry would move on instead
    // of staying on 5.
    element->SetStopOnQuestion(true);
    Q(5)->Setnc(true);
    f.AfficheQ();
    EXPECT_EQ(Q(5)->GetAsString(), QStringLiteral("/ Vélo /"));
    EXPECT_TRUE(Q(5)->Repondu);
    // A new draw would now return place 0, Train. Vélo staying shows that nothing was drawn, since
    // it is still among the given labels.
    tirage.dernier = false;
    f.AfficheQ();
    EXPECT_EQ(Q(5)->GetAsString(), QStringLiteral("/ Vélo /"));
    // Vélo is no longer given, so the answer held is not valid any more and a new draw is made,
    // among Train alone.
    source->SetString(QStringLiteral("Train"));
    f.AfficheQ();
    EXPECT_EQ(Q(5)->GetAsString(), QStringLiteral("/ Train /"));
}

TEST_P(Boucle, LaJaugeMontreLaReponseEntreLesLibellesExtremes)
{
    Ouvre([](TvultarParam& p) {
        auto jauge = std::make_unique<TStxQuali>();
        jauge->Gauje = true;
        p.GetQuestion(5)->AjouteStx(0, std::move(jauge));
    });
    Q(5)->SetString(QStringLiteral("Train"));
    f.SetQuestion(5);
    f.AfficheQ();
    EXPECT_EQ(f.Nb->currentIndex(), TFoPrinc::PageJauge);
    EXPECT_EQ(f.Nb2->currentIndex(), TFoPrinc::PageJauge);
    // The 100 steps of the bar are shared among the five labels, 20 each. Train is the third, so
    // the bar stands at 60.
    EXPECT_EQ(f.TrackBar1->value(), (100 / 5) * 3);
    EXPECT_EQ(f.Label4->text(), QStringLiteral("Voiture"));
    EXPECT_EQ(f.Label5->text(), QStringLiteral("À pied"));
}

// The slider of a numeric question in the new display; the classic display
// keeps the edit.
TEST_P(Boucle, CurseurDUneQuestionNumerique)
{
    avecDocument = true;
    Ouvre();
    auto* element = dynamic_cast<TDVQuanti*>(Element(6));
    ASSERT_NE(element, nullptr);
    // Set on the document element, which is why this test opens the study with a document of its
    // own.
    element->SetPresentationSaisie(TNTSTypeSaisieQuanti::tsCursor2);
    Q(6)->SetNSP(true);
    f.SetQuestion(6);
    f.AfficheQ();
    if (!Graphique()) {
        EXPECT_EQ(f.Nb->currentIndex(), TFoPrinc::PageTexte);
        EXPECT_TRUE(f.Edit1->isVisible());
        return;
    }
    ASSERT_EQ(f.Nb2->currentIndex(), TFoPrinc::PageJauge);
    QSlider* curseur = f.EchellePourNum;
    EXPECT_TRUE(curseur->isVisible());
    EXPECT_FALSE(f.Edit2->isVisible());
    // 1 to 2.5 with two decimals: hundredths.
    EXPECT_EQ(curseur->minimum(), 100);
    // The slider works in whole numbers, so the bounds are multiplied by 100 for two decimals: 2.5
    // becomes 250.
    EXPECT_EQ(curseur->maximum(), 250);
    // A tenth of the range: (250 - 100) / 10 = 15.
    EXPECT_EQ(curseur->tickInterval(), 15);
    EXPECT_EQ(curseur->tickPosition(), QSlider::TicksAbove);
    // Halfway between the bounds: (100 + 250) / 2 = 175.
    EXPECT_EQ(curseur->value(), 175) << "unanswered: the middle";
    EXPECT_EQ(f.LabelMin->text(), QStringLiteral("1"));
    EXPECT_EQ(f.LabelMax->text(), QStringLiteral("2,5"));
    EXPECT_FALSE(f.LaUnit3->isVisible()) << "no numeric settings";
    // Nothing chosen yet: no thumb until the operator enters the slider.
    EXPECT_FALSE(f.PouceEchelleVisible());
    // The thumb appears on the focus event, so the event loop has to run before the check.
    curseur->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(f.PouceEchelleVisible());

    // A default of the document starts it, with its thumb; an answer wins.
    element->SetDefaut(2.1);
    f.AfficheQ();
    // 2.1 in hundredths. The question has no answer yet, so the default decides.
    EXPECT_EQ(curseur->value(), 210);
    EXPECT_TRUE(f.PouceEchelleVisible());
    Q(6)->SetString(QStringLiteral("1,62"));
    f.AfficheQ();
    EXPECT_EQ(curseur->value(), 162);
}

// Fields sized on the measuring font, the list of ready-made answers under
// its edit, in both displays.
TEST_P(Boucle, PlaceDesChampsEtDeLaListe)
{
    // The program registers its option classes at its start; the layout
    // reads the document's options through them.
    RegisterEntryOptionsClasses();
    Ouvre([](TvultarParam& p) { p.GetQuestion(11)->FTitre.Add(QStringLiteral("@CHOIX")); });
    // Large enough for the edit to get its full width. In a narrower window the sizes below would
    // not be the ones measured, which the ASSERT_LT in the loop guards against.
    f.resize(1200, 900);
    Ecrit(ChangeFileExt(f.Param()->Nom(), QString()) + QStringLiteral("0011.P000"), "Lyon\r\nParis\r\n");
    f.SetQuestion(11);
    f.AfficheQ();
    const QFontMetrics mesure(f.Pb_0->font());
    // The field of question 11 takes 40 characters. Its edit is as wide as 70 letters L, that is
    // the 40 and 30 more.
    const qint32 largeur = mesure.horizontalAdvance(QLatin1Char('L')) * (40 + 30);
    const qint32 hauteur = mesure.boundingRect(QStringLiteral("Lj")).height() + 9;
    // Both displays are laid out whichever is in use, so the same measures apply to each pair of
    // widgets.
    for (const auto& [nb, edit, liste] :
         {std::tuple{f.Nb, f.Edit1, f.lb_Choix}, std::tuple{f.Nb2, f.Edit2, f.lb_Choix2}}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        ASSERT_LT(largeur, nb->width() - 40) << "the window is wide enough for the edit";
        EXPECT_EQ(edit->size(), QSize(largeur, hauteur));
        EXPECT_EQ(liste->x(), edit->x());
        EXPECT_EQ(liste->y(), edit->y() + edit->height() + 10);
        EXPECT_EQ(liste->width(), nb->width() - liste->x() - 20);
        // The list runs down to 20 pixels above the bottom of the page, and its height stops at 0
        // when the edit leaves no room.
        EXPECT_EQ(liste->height(), qMax(0, nb->height() - liste->y() - 20));
    }
    // A long text: the large memo, 80 "M" wide and as many lines as needed.
    f.SetQuestion(12);
    f.AfficheQ();
    const QRect memo(f.Edit2->pos(), QSize(mesure.horizontalAdvance(QLatin1Char('M')) * 80,
                                           3 * mesure.boundingRect(QStringLiteral("Ij")).height()));
    // Both memos take the place of the graphic edit, three lines high for question 12.
    EXPECT_EQ(f.MemoSa2->geometry(), memo);
    EXPECT_EQ(f.MemoSa1->geometry(), memo);
}

TEST_P(Boucle, LesTouchesDeFonctionAtteignentLesMediasMontres)
{
    Ouvre();
    Choisit(QStringLiteral("1"));
    ASSERT_EQ(f.Question(), 2);
    // Kept in the order of the keys in the next array: the key at one place must press the button
    // at the same place.
    QPushButton* boutons[] = {f.sb_JoueVideo, f.sb_AfficheBitMap, f.sb_JoueSon, f.sb_AfficheTexte};
    const Qt::Key touches[] = {Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        QSignalSpy clic(boutons[i], &QPushButton::clicked);
        QTest::keyClick(Edit(), touches[i]);
        EXPECT_EQ(clic.count(), 0) << "hidden: the key does nothing";
        // Shown by hand, so that the key can be tried without any media attached to the question.
        // The click itself is counted by the spy.
        boutons[i]->show();
        QTest::keyClick(Edit(), touches[i]);
        EXPECT_EQ(clic.count(), 1);
    }
    // The next question starts with its media buttons hidden.
    Repond(QStringLiteral("30"));
    ASSERT_EQ(f.Question(), 3);
    for (QPushButton* b : boutons)
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
}

// The answer list starts on the answer given, whatever row the grid kept
// from the question before.
TEST_P(Boucle, LaListeCommenceSurLaReponseDonnee)
{
    Ouvre();
    Q(5)->SetString(QStringLiteral("Vélo"));
    // Question 3 is shown first to leave the grid on row 0, a row that would be wrong for question
    // 5.
    f.SetQuestion(3);
    f.AfficheQ();
    ASSERT_EQ(Grille()->Row(), 0);
    f.SetQuestion(5);
    f.AfficheQ();
    // Vélo is answer 4 and the rows count from 0, so row 3.
    EXPECT_EQ(Grille()->Row(), 3);
}

// Leaving a sub-questionnaire level brings the enclosing questionnaire back
// as the level found it.
TEST_P(Boucle, QuitterUnSousQuestionnaireRetrouveLeQuestionnaireEnglobant)
{
    Ouvre();
    const QString nom = ChangeFileExt(f.Param()->Nom(), QString());
    // The state of one enclosing level is built by hand: questionnaire, data and document, then
    // below the path, its themes, the banner title and the question to return to. Each list gets
    // exactly one entry, since leaving the level takes one from each.
    auto param = std::make_unique<TvultarParam>();
    param->SetNom(nom);
    param->SetEstOuvert(true);
    param->GetQuestion(11)->SetString(QStringLiteral("Lyon"));
    auto saisie = std::make_unique<TvultarSaisie>();
    // The data object keeps a plain pointer to the questionnaire. Moving the unique_ptr into the
    // list later does not move the object, so the pointer stays valid.
    saisie->SetParam(param.get());
    saisie->SetExtension(QStringLiteral("S001"));
    auto document = std::make_unique<TLDVNode>();
    ASSERT_TRUE(document->LoadVultar(nom + QStringLiteral(".p")));
    // Taken before the ownership moves to the window, to check afterwards that the very same
    // object came back and not one read again from disk.
    TvultarParam* englobant = param.get();
    f.ListeParamTmp.push_back(std::move(param));
    f.ListeSaisieTmp.push_back(std::move(saisie));
    f.ListeNodesTmp.push_back(std::move(document));
    f.SsQListQ << QList<qint32>{1, 2, 3};
    f.SsQListQTheme << QStringList{QString(), QString(), QStringLiteral("Famille")};
    f.SsQTitreTheme << QStringLiteral("Famille");
    f.AncQ << 11;

    // Entering only counts the level and sets the flag here. The questionnaire to return to is
    // already on the lists.
    f.ChangerNiveauSsQuest(true);
    EXPECT_EQ(f.NiveauSsQuest, 1);
    EXPECT_TRUE(f.FSsquestionnaire);
    f.ChangerNiveauSsQuest(false);
    EXPECT_EQ(f.NiveauSsQuest, 0);
    EXPECT_FALSE(f.FSsquestionnaire);
    EXPECT_EQ(f.Param(), englobant);
    EXPECT_EQ(f.Question(), 11);
    EXPECT_EQ(f.ListQ, (QList<qint32>{1, 2, 3}));
    EXPECT_EQ(f.TitreTheme, QStringLiteral("Famille"));
    // The level's entries are used up, so the second call below finds nothing to return to.
    EXPECT_TRUE(f.ListeParamTmp.empty());
    EXPECT_TRUE(f.AncQ.isEmpty());
    EXPECT_EQ(Edit()->text(), QStringLiteral("Lyon")) << "its answers are shown";
    // Without a level left, leaving changes nothing.
    f.ChangerNiveauSsQuest(false);
    EXPECT_EQ(f.Param(), englobant);
    EXPECT_EQ(f.NiveauSsQuest, 0);
}

// The theme banner stands over the question in both displays; consecutive
// themes alternate their colour and font, going back brings the theme of
// the question shown again.
TEST_P(Boucle, BanniereDesThemes)
{
    Ouvre([](TvultarParam& p) {
        p.GetQuestion(2)->TypeTheme = 1;
        // The blank at the end is deliberate: the banner shows the text without it.
        p.GetQuestion(2)->FTheme.Add(QStringLiteral("Votre famille "));
        p.GetQuestion(5)->TypeTheme = 1;
        p.GetQuestion(5)->FTheme.Add(QStringLiteral("Vos déplacements"));
    });
    // The two looks differ in colour and in font size, so that either one shows which of them is
    // in use. They are set before the first theme appears.
    f.CouleurFd1 = Qt::yellow;
    f.CouleurFd2 = Qt::cyan;
    f.Font1.setPointSize(10);
    f.Font2.setPointSize(16);
    const auto couleur = [&] { return f.PanelTheme->palette().color(QPalette::Window); };
    EXPECT_FALSE(f.PanelTheme->isVisible());
    Choisit(QStringLiteral("1"));
    ASSERT_EQ(f.Question(), 2);
    ASSERT_TRUE(f.PanelTheme->isVisible());
    EXPECT_EQ(f.LabelTheme->text(), QStringLiteral("Votre famille"));
    EXPECT_EQ(couleur(), QColor(Qt::yellow));
    EXPECT_EQ(f.LabelTheme->font().pointSize(), 10);
    const qint32 ligne = QFontMetrics(f.LabelTheme->font()).height();
    EXPECT_GE(f.PanelTheme->height(), ligne + 10);
    // The label keeps 16 pixels free across the panel.
    EXPECT_EQ(f.LabelTheme->width(), f.PanelTheme->width() - 16);
    Repond(QStringLiteral("30"));
    ASSERT_EQ(f.Question(), 3);
    EXPECT_EQ(f.LabelTheme->text(), QStringLiteral("Votre famille")) << "the theme goes on";
    EXPECT_EQ(couleur(), QColor(Qt::yellow));
    Choisit(QStringLiteral("2"));
    ASSERT_EQ(f.Question(), 5);
    EXPECT_EQ(f.LabelTheme->text(), QStringLiteral("Vos déplacements"));
    EXPECT_EQ(couleur(), QColor(Qt::cyan));
    EXPECT_EQ(f.LabelTheme->font().pointSize(), 16);
    // One entry per visited question 1, 2, 3 and 5. Question 3 has no theme of its own and repeats
    // that of question 2, which is what lets the banner be restored when going back.
    EXPECT_EQ(f.ListQTheme, (QStringList{QString(), "Votre famille", "Votre famille", "Vos déplacements"}));
    QTest::keyClick(Grille(), Qt::Key_PageUp);
    ASSERT_EQ(f.Question(), 3);
    EXPECT_EQ(f.LabelTheme->text(), QStringLiteral("Votre famille"));
    // The colour goes back with the theme. Had it alternated at each change of banner, a third
    // look would have been due here instead of the first one again.
    EXPECT_EQ(couleur(), QColor(Qt::yellow));
    EXPECT_TRUE(f.PanelTheme->isVisible());
}

// A number's unit beside its edit, the document's default put in the empty
// answer and its read-only setting on every field.
TEST_P(Boucle, UniteDefautEtLectureSeuleDUnNombre)
{
    avecDocument = true;
    Ouvre([](TvultarParam& p) {
        auto unite = std::make_unique<TStxQuanti>();
        unite->Unite = QStringLiteral("kg");
        p.GetQuestion(7)->AjouteStx(0, std::move(unite));
    });
    auto* element = dynamic_cast<TDVQuanti*>(Element(7));
    ASSERT_NE(element, nullptr);
    element->SetDefaut(70);
    element->SetReadOnly(true);
    f.SetQuestion(7);
    f.AfficheQ();
    // The default is stored as the answer when the question is shown, and not merely displayed in
    // the field.
    EXPECT_EQ(Q(7)->GetAsString(), QStringLiteral("70"));
    EXPECT_EQ(Edit()->text(), QStringLiteral("70"));
    // The six fields of both displays are set together, including those not in use for this
    // question.
    for (QWidget* w :
         std::initializer_list<QWidget*>{f.Edit1, f.Edit2, f.MaskEdit1, f.MaskEdit2, f.MemoSa1, f.MemoSa2})
        EXPECT_TRUE(w->property("readOnly").toBool()) << w->objectName().toStdString();
    QLabel* unite = Graphique() ? f.LaUnit2 : f.LaUnit;
    EXPECT_TRUE(unite->isVisible());
    EXPECT_EQ(unite->text(), QStringLiteral("kg"));
    // The edit's left margin is repeated between the edit and the unit: margin, edit, the same
    // margin, then the unit.
    EXPECT_EQ(unite->x(), 2 * Edit()->x() + Edit()->width());
    // The next question's fields are editable again, its answer untouched.
    Q(6)->SetString(QStringLiteral("1,80"));
    f.SetQuestion(6);
    // The fields are shared by all questions, so showing question 6 has to undo the read-only
    // state and hide the unit that question 7 left.
    f.AfficheQ();
    for (QWidget* w :
         std::initializer_list<QWidget*>{f.Edit1, f.Edit2, f.MaskEdit1, f.MaskEdit2, f.MemoSa1, f.MemoSa2})
        EXPECT_FALSE(w->property("readOnly").toBool()) << w->objectName().toStdString();
    EXPECT_FALSE(unite->isVisible());
}

namespace {

// A closed question marked as a transition screen, then a question after it.
void AjouteTransition(TvultarParam& p, const QString& image, const QString& texte)
{
    auto transition = etudedemo::Ferme(QStringLiteral("Deuxième partie"), 0, {});
    // The closed question has no labels and allows no answer. These four flags are set on it
    // together, while the item added below carries the names of the files to show.
    transition->Enrichie = transition->rotation = transition->classement = transition->Ordonne = true;
    auto item = std::make_unique<TStxTransition>();
    item->FichierImage = image;
    item->FichierText = texte;
    transition->AjouteStx(0, std::move(item));
    p.AjouteVraiChamps(std::move(transition));
    // Each call therefore adds two questions. In EcranDeTransition the first call gives 13 and 14
    // and the second 15 and 16.
    p.AjouteVraiChamps(etudedemo::Texte(QStringLiteral("Votre métier ?"), 30));
}

void EcritImage(const QString& fichier)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // ASSERT can be used here because the function returns nothing. The size of 40 by 30 is the
    // one ReponsesEnImages finds again on the screen.
    ASSERT_TRUE(image.save(fichier, "PNG"));
}

} // namespace

// A transition screen shows its picture and text; its start button (or the
// next key) goes on to the question after it.
TEST_P(Boucle, EcranDeTransition)
{
    const QString dossier = Chemin(QStringLiteral("etude"));
    // The pictures are written before Ouvre creates the study, so its folder has to be made first.
    QDir().mkpath(dossier);
    EcritImage(QDir(dossier).filePath(QStringLiteral("partie2.png")));
    Ecrit(QDir(dossier).filePath(QStringLiteral("partie2.txt")), "Merci, passons aux transports.");
    Ouvre([](TvultarParam& p) {
        // Found beside the questionnaire, whatever folder they were named in.
        AjouteTransition(p, QStringLiteral("C:\\ailleurs\\partie2.png"), QStringLiteral("partie2.txt"));
        // Neither file can be used: one does not exist and the other name is only blanks, which
        // counts as none.
        AjouteTransition(p, QStringLiteral("absente.png"), QStringLiteral("  "));
    });
    f.SetQuestion(13);
    f.ListQ = {1, 13};
    f.AfficheQ();
    // PC holds the whole entry page and the transition page, while Nb and Nb2 hold the kinds of
    // answer inside the entry page.
    ASSERT_EQ(f.PC->currentIndex(), TFoPrinc::PageTransition);
    EXPECT_TRUE(f.TrImage->isVisible());
    EXPECT_FALSE(f.TrImage->pixmap().isNull());
    EXPECT_TRUE(f.TrRichEdit->isVisible());
    EXPECT_EQ(f.TrRichEdit->toPlainText(), QStringLiteral("Merci, passons aux transports."));
    EXPECT_TRUE(f.TrBtn->isVisible());
    EXPECT_EQ(f.TrBtn->text(), QStringLiteral("Démarrer l'enquête"));
    QTest::keyClick(f.TrBtn, Qt::Key_Return);
    EXPECT_EQ(f.Question(), 14);
    EXPECT_EQ(f.PC->currentIndex(), TFoPrinc::PageSaisie);
    EXPECT_TRUE(Edit()->isVisible());
    EXPECT_EQ(f.ListQ, (QList<qint32>{1, 13, 14}));

    // Without any of its files the transition gives way to the answer list.
    f.SetQuestion(15);
    f.AfficheQ();
    // Question 15 is still a closed question, so the ordinary answer list is what remains for it.
    EXPECT_EQ(f.PC->currentIndex(), TFoPrinc::PageSaisie);
    EXPECT_EQ(Nb()->currentIndex(), TFoPrinc::PageQuali);
}

// With a document of its own the transition element decides: shown even
// without files, its next question, its buttons, and whether going back
// returns to it.
TEST_P(Boucle, EcranDeTransitionDuDocument)
{
    avecDocument = true;
    Ouvre([](TvultarParam& p) { AjouteTransition(p, QString(), QString()); });
    auto* element = dynamic_cast<TDVTransition*>(Element(13));
    ASSERT_NE(element, nullptr);
    // Overrides the order of the questionnaire, where question 14 would follow.
    element->SetQNext(5);
    element->SetBtnPrecedent(false);
    element->SetBtnSuivant(false);
    element->SetVisibleRet(false);
    f.SetQuestion(13);
    f.ListQ = {1, 2, 13};
    // Same length as the path above, one theme per visited question.
    f.ListQTheme = QStringList(3, QString());
    f.AfficheQ();
    ASSERT_EQ(f.PC->currentIndex(), TFoPrinc::PageTransition);
    EXPECT_FALSE(f.TrImage->isVisible());
    EXPECT_FALSE(f.TrRichEdit->isVisible());
    EXPECT_FALSE(f.ImPrec->isVisible());
    EXPECT_FALSE(f.ImSuiv->isVisible());
    // The entry of the transition is replaced by the question before it. After the move to 5,
    // going back takes 5 off and finds 2 where 13 would have been.
    EXPECT_EQ(f.ListQ, (QList<qint32>{1, 2, 2})) << "going back will not come here";
    f.TrBtn->click();
    EXPECT_EQ(f.Question(), 5);
    // Hiding the buttons lasted only as long as the transition: question 5 has them again.
    EXPECT_TRUE(f.ImPrec->isVisible());
    EXPECT_TRUE(f.ImSuiv->isVisible());
    QTest::keyClick(Grille(), Qt::Key_PageUp);
    EXPECT_EQ(f.Question(), 2);
}

// Answers shown as pictures: a click answers with the picture's label and
// goes on.
TEST_P(Boucle, ReponsesEnImages)
{
    const QString oui = Chemin(QStringLiteral("images/oui.png"));
    QDir().mkpath(Chemin(QStringLiteral("images")));
    EcritImage(oui);
    Ouvre([&](TvultarParam& p) {
        for (qint32 j : {1, 2}) {
            auto image = std::make_unique<TStxBitmap>();
            image->Chemin = j == 1 ? oui : Chemin(QStringLiteral("images/absente.png"));
            // The index is the answer the picture belongs to, 1 for the first label and 2 for the
            // second.
            p.GetQuestion(3)->AjouteStx(j, std::move(image));
        }
    });
    Choisit(QStringLiteral("1"));
    Repond(QStringLiteral("30"));
    ASSERT_EQ(f.Question(), 3);
    EXPECT_EQ(f.Nb->currentIndex(), TFoPrinc::PageMultimedia);
    // The pictures are laid out in the scroll area of the transition page, so PC leaves the entry
    // page although this is an ordinary question.
    ASSERT_EQ(f.PC->currentIndex(), TFoPrinc::PageTransition);
    EXPECT_TRUE(f.ScrollBox1->isVisible());
    EXPECT_FALSE(f.Panel7->isVisible()) << "no start button: the pictures answer";
    const QList<QLabel*> images = f.ScrollBox1->widget()->findChildren<QLabel*>();
    ASSERT_EQ(images.size(), 1) << "the missing picture is left out";
    EXPECT_EQ(images[0]->toolTip(), QStringLiteral("Oui"));
    // Shown at its own size, 10 pixels from the corner.
    EXPECT_EQ(images[0]->geometry(), QRect(10, 10, 40, 30));
    QTest::mouseClick(images[0], Qt::LeftButton);
    EXPECT_EQ(Q(3)->GetAsString(), QStringLiteral("Oui"));
    // "Oui" is routed like a typed answer: question 4 is asked, where "Non" would lead to 5.
    EXPECT_EQ(f.Question(), 4);
    EXPECT_EQ(f.PC->currentIndex(), TFoPrinc::PageSaisie);
}

// The information panel takes the height of its text's lines; the title
// keeps at most a third of the classic page.
TEST_P(Boucle, HauteursDuBandeauDInformationEtDuTitre)
{
    Ouvre();
    Q(2)->SetInfSt(QStringLiteral("i"));
    Q(4)->SetInfSt(QStringLiteral("i"));
    Element(2)->SetInformationQuestion(QStringLiteral("En années"));
    Element(4)->SetInformationQuestion(QStringLiteral("Enfants\nà charge\nseulement"));
    // Far more than a third of the page, so that the limit on the title's height has to come into
    // play. The last check compares the reduced value.
    f.TailleOvcSplit2 = 100000;
    // On a page too short for 100 pixels of answers the graphic frame
    // shrinks the information block instead (tested with the frame).
    if (GetParam()) {
        f.resize(1280, 1024);
        f.show();
    }
    // The classic page measures a line by the box around "Lj", the graphic one by the font's line
    // height. Both add 33 pixels around the text.
    const qint32 h = QFontMetrics(f.LabelInfo->font()).boundingRect(QStringLiteral("Lj")).height();
    // Question 2 has a text of one line and question 4 one of three.
    for (const auto& [question, lignes] : {std::pair{2, 1}, std::pair{4, 3}}) {
        SCOPED_TRACE(question);
        f.SetQuestion(question);
        f.AfficheQ();
        ASSERT_FALSE(f.PanelInfo->isHidden());
        if (GetParam()) // the graphic frame places the block itself, at the height of its lines
            EXPECT_EQ(f.PanelInfo->height(), QFontMetrics(f.LabelInfo->font()).height() * lignes + 33);
        else
            EXPECT_EQ(f.PanelInfo->maximumHeight(), h * lignes + 33);
    }
    // The height asked for has been brought down to a third of the splitter.
    EXPECT_EQ(f.TailleOvcSplit2, qRound(f.OvcSplitter2->height() / 3.0));
}

// A picture shown at once in the viewer moves entry on to the next question
// once the viewer closes.
TEST_P(Boucle, ImageMontreeAussitotPuisQuestionSuivante)
{
    Ouvre();
    Choisit(QStringLiteral("1"));
    ASSERT_EQ(f.Question(), 2);
    const QString image = Chemin(QStringLiteral("vue.png"));
    QImage dessin(5, 2, QImage::Format_RGB32);
    dessin.fill(Qt::blue);
    ASSERT_TRUE(dessin.save(image));
    TVultarMultimedia media;
    media.SetCheminImage(image);
    media.AffichageImage = 4;
    f.eMultimedia = &media;
    // Question 2 needs a valid answer, or the move after the viewer would be refused.
    Edit()->setText(QStringLiteral("30"));
    PiloteModal pilote;
    // Remains -1 if no viewer opens, so the check below then fails instead of passing unnoticed.
    qint32 pendant = -1;
    // Queued first, because the call below does not return until the viewer is closed. The action
    // notes the current question and then closes the viewer with its button.
    pilote.Puis([&](QDialog& d) {
        pendant = f.Question();
        PiloteModal::Clique("OKBtn")(d);
    });
    EXPECT_TRUE(f.AfficheImageMultimedia());
    EXPECT_EQ(pendant, 2) << "the viewer comes before the move";
    EXPECT_EQ(f.Question(), 3);
    // `media` is a local and goes before the window does, so the window must not keep pointing to
    // it.
    f.eMultimedia = nullptr;
}
