// The record view and the printing dialogs of the entry window.
#include "fenetresfixture.h"
#include "imprimanteinstallee.h"
#include "pilotemodal.h"

#include "base/tlistint.h"
#include "entry/shell/tdiachxindiv.h"
#include "entry/shell/tfoprinc.h"
#include "entry/shell/tlistequestionimpr.h"
#include "entry/shell/ttrifichereponse.h"
#include "entry/shell/tvisufichecourante.h"
#include "questionnaire/questionnairememoire.h"
#include "questionnaire/tvultarguid.h"
#include "respondents/tvultarsaisie.h"
#include "support/tirage.h"
#include "survey/document/registersurveydocument.h"
#include "survey/document/tldvnode.h"
#include "survey/model/registersurveymodel.h"
#include "survey/model/tobjetdv.h"
#include "survey/questions/registrequestionsdv.h"

#include "platform/scripteddialogs.h"
#include "platform/shellopen.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QWheelEvent>

#include <cmath>
#include <iterator>

using namespace memoire;

namespace {

// Builds an open text question limited to one answer. `largeur` goes into Champ; the tests that
// give long answers pass 250 instead of the default 30. The caller owns the question until it
// moves it into a questionnaire with AjouteVraiChamps.
std::unique_ptr<TvultarTexte> TexteVisu(const QString& titre, qint32 largeur = 30)
{
    auto t = Texte(titre);
    t->NbrRep = 1;
    t->Champ = largeur;
    return t;
}

// True when question `i`, counted from 1, is a text marked as linked. The dynamic_cast gives null
// for questions of other kinds, which therefore count as not linked. The tests use it to work out
// on their own which questions get a row and which answers are joined to the row before.
bool EstLien(TvultarParam& p, qint32 i)
{
    auto* t = dynamic_cast<TvultarTexte*>(p.GetQuestion(i));
    return t != nullptr && t->isLink();
}

// Gives each test an empty questionnaire and a view that can be shown without a modal loop. The
// tests add their questions, call CreerBuffer, then set the answers, in that order, before Ouvre.
// Tests that need Execute, or two views side by side, make their own TVisuFichecourante and use
// only the static helpers.
class VisuFiche : public ::testing::Test
{
protected:
    // The view shown on screen at `largeur` pixels over `param`.
    void Ouvre(qint32 largeur)
    {
        // The questionnaire is attached before the window is sized and shown, so the page has its
        // questions when it is first laid out. A second call on the same view gives it a new
        // width, as the wrapping test does with 1024 then 700.
        vue.P = &param;
        vue.resize(largeur, 500);
        vue.show();
    }
    QList<QLabel*> Libelles() const
    {
        // Table headings and bullets are labels too, so the object name picks out the question
        // labels. The static_cast relies on that name being given to QLabel controls alone.
        QList<QLabel*> l;
        for (QWidget* w : vue.L)
            if (w->objectName() == QStringLiteral("LibelleQuestion"))
                l << static_cast<QLabel*>(w);
        return l;
    }
    // Collects the answer boxes in the order the view lists its controls, which the tests read as
    // page order. Rows are made as they come into view, so on a long page the list covers the rows
    // made so far, not the whole record. Static, so that views other than the fixture's can be
    // read.
    static QList<QTextEdit*> ReponsesDe(const TVisuFichecourante& v)
    {
        QList<QTextEdit*> l;
        for (QWidget* w : v.L)
            if (auto* e = qobject_cast<QTextEdit*>(w))
                l << e;
        return l;
    }
    QList<QTextEdit*> Reponses() const { return ReponsesDe(vue); }
    qint32 Puces() const
    {
        // Bullets have no object name here; what tells them from the other labels is the pixmap
        // they carry.
        qint32 n = 0;
        for (QWidget* w : vue.L)
            if (auto* l = qobject_cast<QLabel*>(w); l != nullptr && !l->pixmap().isNull())
                ++n;
        return n;
    }

    // Declared before the view, hence destroyed after it: the view keeps a pointer to this
    // questionnaire, which must not die first.
    TvultarParam param;
    TVisuFichecourante vue;
};

// The same record gives no control at all at 450 pixels and its full row at 700. Widening the
// window is enough to build the page: the view is neither closed nor given its questionnaire
// again.
TEST_F(VisuFiche, ANarrowWindowShowsNothingUntilWidened)
{
    param.AjouteVraiChamps(TexteVisu(QStringLiteral("Ville")));
    param.CreerBuffer();
    param.GetQuestion(1)->SetString(QStringLiteral("Lyon"));
    Ouvre(450);
    EXPECT_TRUE(vue.L.isEmpty());
    vue.resize(700, 500);
    ASSERT_EQ(Reponses().size(), 1);
    EXPECT_EQ(Reponses()[0]->toPlainText(), QStringLiteral("Lyon"));
    // A label is the question's number, counted from 1, then " - " and its title; later tests
    // rebuild the same form to compare with.
    EXPECT_EQ(Libelles()[0]->text(), QStringLiteral("1 - Ville"));
}

// Title and answer are both far wider than half the window, the case where neither column can give
// way to the other.
TEST_F(VisuFiche, LongTextsInANarrowWindowShareItHalfAndHalf)
{
    param.AjouteVraiChamps(TexteVisu(QStringLiteral("Une question au titre très long ").repeated(6), 250));
    param.CreerBuffer();
    param.GetQuestion(1)->SetString(QStringLiteral("Une réponse longue ").repeated(8));
    Ouvre(600);
    ASSERT_EQ(Reponses().size(), 1);
    // 150 of the 600 pixels go to margins and gaps. Both columns want more than half of the 450
    // left, so each gets 225.
    EXPECT_EQ(Reponses()[0]->width(), (600 - 150) / 2);
    EXPECT_EQ(Libelles()[0]->width(), (600 - 150) / 2);
    // The answer box starts after a left margin of 20, the label column of 225 and a gap of 50,
    // that is at 295.
    EXPECT_EQ(Reponses()[0]->x(), 20 + (600 - 150) / 2 + 50);
    // The label wraps on as many lines as its one-line width needs.
    EXPECT_GT(Libelles()[0]->height(), QFontMetrics(Libelles()[0]->font()).height());
}

// What the operator checks before storing is shown whole: an answer wider
// than its column wraps in its box (a word wider than the box too), the
// row grows to hold it and the next row starts below it; a short answer
// keeps its one-line box. Toggling codes and labels fits the rows again.
TEST_F(VisuFiche, ALongAnswerWrapsInItsBoxAndTheRowHoldsIt)
{
    const QString remarque = QStringLiteral(
        "Le questionnaire est un peu long mais les questions sont claires, il a fallu environ dix minutes "
        "pour répondre à toutes les questions posées.");
    param.AjouteVraiChamps(TexteVisu(QStringLiteral("Ville")));
    param.AjouteVraiChamps(TexteVisu(QStringLiteral("Remarque"), 250));
    param.AjouteVraiChamps(TexteVisu(QStringLiteral("Courriel"), 250));
    param.AjouteVraiChamps(TexteVisu(QStringLiteral("Après")));
    param.CreerBuffer();
    param.GetQuestion(1)->SetString(QStringLiteral("Lyon"));
    param.GetQuestion(2)->SetString(remarque);
    // 150 letters without a blank: breaking at word ends alone could not fit them, so this answer
    // tests the break inside a word.
    param.GetQuestion(3)->SetString(QString(150, u'x'));
    param.GetQuestion(4)->SetString(QStringLiteral("Fin"));
    // The same view is shown at both widths, so the second pass also checks that rows already made
    // are fitted again to a narrower column.
    for (const int largeur : {1024, 700}) {
        SCOPED_TRACE(largeur);
        Ouvre(largeur);
        const QList<QTextEdit*> r = Reponses();
        ASSERT_EQ(r.size(), 4);
        EXPECT_EQ(r[1]->toPlainText(), remarque);
        for (QTextEdit* e : r) {
            // The document's size is a real number and the viewport's a whole one, hence the half
            // pixel of tolerance. If the text were taller than the viewport, its end would be
            // hidden from the operator.
            SCOPED_TRACE(e->toPlainText().left(20).toStdString());
            // The whole text within the box: nothing to scroll to.
            EXPECT_LE(e->document()->size().height(), e->viewport()->height() + 0.5);
            // The width catches what the height misses: an unbroken word wider than the box would
            // run past its right edge without adding a line.
            EXPECT_LE(e->document()->idealWidth(), e->viewport()->width() + 0.5);
        }
        // Being taller than two lines proves that the long answers really wrapped, rather than
        // merely fitting because the column was wide.
        EXPECT_GT(r[1]->height(), 2 * QFontMetrics(r[1]->font()).lineSpacing());
        EXPECT_GT(r[2]->height(), 2 * QFontMetrics(r[2]->font()).lineSpacing());
        // "Lyon" and "Fin" stand on either side of the tall rows; equal heights show that the
        // growth of a row does not spread to its neighbours.
        EXPECT_EQ(r[0]->height(), r[3]->height());
        const QList<QLabel*> l = Libelles();
        ASSERT_EQ(l.size(), 4);
        // Each label from the second on is compared with the answer box of the row above, the
        // tallest part of a row whose answer wraps.
        for (int i = 1; i < 4; ++i)
            EXPECT_GE(l[i]->y(), r[i - 1]->geometry().bottom()) << i;
    }
    // Codes and labels: the rows follow the new texts.
    QTest::mouseClick(vue.BBNumRep, Qt::LeftButton);
    // The boxes are read again after the click instead of reusing the earlier list. An open text
    // has no code to show, so its content must come through the toggle unchanged.
    EXPECT_EQ(Reponses()[1]->toPlainText(), remarque);
    EXPECT_GE(Libelles()[2]->y(), Reponses()[1]->geometry().bottom());
}

// Three closed questions form a table through their TypeTableau: 1 opens it, 0 continues it, 2
// closes it. The text added after them must be drawn as an ordinary question again.
TEST_F(VisuFiche, ATableHasOneHeadingAndIndentedRowsThenTheNextQuestionIsBoldAgain)
{
    for (quint8 type : {1, 0, 2}) {
        auto q = Quali(1, 3, QStringLiteral("Ligne"));
        q->TypeTableau = type;
        // The heading belongs to the question that opens the table; the two others carry none, so
        // a single heading is expected for three rows.
        if (type == 1)
            q->FTableau.Add(QStringLiteral("Votre avis sur"));
        param.AjouteVraiChamps(std::move(q));
    }
    param.AjouteVraiChamps(TexteVisu(QStringLiteral("Après")));
    param.CreerBuffer();
    Ouvre(800);

    QList<QLabel*> entetes;
    for (QWidget* w : vue.L)
        if (w->objectName() == QStringLiteral("EnteteTableau"))
            entetes << static_cast<QLabel*>(w);
    ASSERT_EQ(entetes.size(), 1);
    EXPECT_EQ(entetes[0]->text(), QStringLiteral("Votre avis sur"));
    EXPECT_TRUE(entetes[0]->font().bold());
    const QList<QLabel*> l = Libelles();
    ASSERT_EQ(l.size(), 4);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(l[i]->font().bold());
        // Rows of a table start at 50 in normal weight, while a question outside a table starts at
        // 40 in bold. The closing question, of type 2, still counts as a row of the table.
        EXPECT_EQ(l[i]->x(), 50);
    }
    EXPECT_TRUE(l[3]->font().bold());
    EXPECT_EQ(l[3]->x(), 40);
    EXPECT_EQ(Puces(), 2); // the heading's and the question's after the table
}

// Four questions make two rows, because questions 2 and 3 are linked texts shown within question
// 1's answer. The toggle between codes and labels is then checked on a page that holds both an
// open and a closed answer.
TEST_F(VisuFiche, LinkedTextsJoinTheirQuestionsRowAndTheToggleOnlyChangesClosedAnswers)
{
    param.AjouteVraiChamps(TexteVisu(QStringLiteral("Adresse")));
    param.AjouteVraiChamps(TexteVisu(QStringLiteral("{LINK}")));
    param.AjouteVraiChamps(TexteVisu(QStringLiteral("{LINK}")));
    auto q = Quali(1, 2, QStringLiteral("Sexe"));
    // The labels made by Quali are replaced, so that code 2 given below reads "Femme".
    q->FReponses.Clear();
    q->FReponses.Add(QStringLiteral("Homme"));
    q->FReponses.Add(QStringLiteral("Femme"));
    param.AjouteVraiChamps(std::move(q));
    param.CreerBuffer();
    // The first two answers end with a blank because the parts are joined as they stand: "12 rue
    // ", "des Lilas " and "Lyon" give "12 rue des Lilas Lyon", with nothing added by the view.
    param.GetQuestion(1)->SetString(QStringLiteral("12 rue "));
    param.GetQuestion(2)->SetString(QStringLiteral("des Lilas "));
    param.GetQuestion(3)->SetString(QStringLiteral("Lyon"));
    Donne(Q<TvultarQuali>(param, 4), {2});
    Ouvre(800);

    ASSERT_EQ(Reponses().size(), 2);
    EXPECT_EQ(Reponses()[0]->toPlainText(), QStringLiteral("12 rue des Lilas Lyon"));
    EXPECT_EQ(Reponses()[1]->toPlainText(), QStringLiteral("Femme"));
    // The button names what the next press will show, not what is on screen: it offers the numbers
    // while labels are shown, and the text once codes are.
    EXPECT_EQ(vue.BBNumRep->text(), QStringLiteral("Afficher numéro"));

    QTest::mouseClick(vue.BBNumRep, Qt::LeftButton);
    EXPECT_EQ(vue.BBNumRep->text(), QStringLiteral("Afficher texte"));
    ASSERT_EQ(Reponses().size(), 2);
    EXPECT_EQ(Reponses()[0]->toPlainText(), QStringLiteral("12 rue des Lilas Lyon"));
    // In code form the box shows the question's edit text. The check after it rules out the case
    // where that text and the label would be the same and the toggle would prove nothing.
    EXPECT_EQ(Reponses()[1]->toPlainText(), param.GetQuestion(4)->GetEditText());
    EXPECT_NE(Reponses()[1]->toPlainText(), QStringLiteral("Femme"));
}

// A document made before the data file has no element for an identifier:
// the questions after it are shown or hidden by their own elements, not by
// the next question's.
TEST_F(VisuFiche, EachQuestionIsHiddenByItsOwnElementWhenAnIdentifierHasNone)
{
    QTemporaryDir dossier;
    const QString nom = dossier.filePath(QStringLiteral("VISU"));
    {
        // This questionnaire exists only to write the study to disk. It is destroyed at the end of
        // the block, before the document and then `param` read the same files.
        TvultarParam p;
        p.SetNom(nom);
        p.AjouteVraiChamps(TexteVisu(QStringLiteral("Nom")));
        auto identifiant = New<TVultarGUID>();
        identifiant->FTitre.Add(QStringLiteral("Identifiant"));
        p.AjouteVraiChamps(std::move(identifiant));
        p.AjouteVraiChamps(TexteVisu(QStringLiteral("Ville")));
        p.AjouteVraiChamps(TexteVisu(QStringLiteral("Rue")));
        p.sauvegarde(23);
    }
    RegisterSurveyModelClasses();
    RegisterSurveyDocumentClasses();
    RegistreClassesQuestionsDV();
    TLDVNode document;
    ScriptedMessageBoxes boites; // the conversion names the identifier it leaves out
    ASSERT_TRUE(document.LoadVultar(nom + QStringLiteral(".P")));
    // The lookup counts from 0, so 3 means the fourth question, Rue. The label is checked before
    // the element is hidden, so that a wrong element would stop the test here instead of giving a
    // misleading result further on.
    TObjetDV* rue = document.GetObjetDV(document.IndexOfNoVulQuestion(3, nullptr));
    ASSERT_NE(rue, nullptr);
    ASSERT_EQ(rue->Libelle(), QStringLiteral("Rue"));
    rue->SetVisibleRecapSaisie(false);
    param.SetNom(nom);
    param.SetEstOuvert(true);
    param.CreerBuffer();
    param.GetQuestion(1)->SetString(QStringLiteral("Dupont"));
    param.GetQuestion(3)->SetString(QStringLiteral("Lyon"));
    param.GetQuestion(4)->SetString(QStringLiteral("des Lilas"));
    // The document is attached before Ouvre, so the visibility set on its elements is known when
    // the page is first built.
    vue.LNodes = &document;
    Ouvre(800);
    QStringList reponses;
    for (const QTextEdit* e : Reponses())
        reponses << e->toPlainText();
    EXPECT_TRUE(reponses.contains(QStringLiteral("Lyon"))) << reponses.join(u'|').toStdString();
    // Both halves are needed: Ville present shows that hiding did not slip to the question before,
    // and Rue absent shows that its own element was obeyed.
    EXPECT_FALSE(reponses.contains(QStringLiteral("des Lilas"))) << reponses.join(u'|').toStdString();
}

// Execute returns true for cxButton1, which stores, and false for cxButton2, which goes back. The
// second argument is the respondent's number shown in the title label.
TEST_F(VisuFiche, StoreOrGoBackAnswerTheCaller)
{
    param.AjouteVraiChamps(TexteVisu(QStringLiteral("Ville")));
    param.CreerBuffer();
    // A pair, not a structured binding: clang 14 cannot capture a binding.
    for (const auto& cas : {std::pair{"cxButton1", true}, std::pair{"cxButton2", false}}) {
        const char* const bouton = cas.first;
        const bool attendu = cas.second;
        SCOPED_TRACE(bouton);
        TVisuFichecourante v;
        PiloteModal pilote;
        QString individu;
        // The action is queued before Execute, because Execute returns only when the dialog
        // closes. What the test needs from the open dialog is copied into local variables by the
        // action and checked afterwards.
        pilote.Puis([&](QDialog& d) {
            individu = d.findChild<QLabel*>(QStringLiteral("Label1"))->text();
            PiloteModal::Clique(bouton)(d);
        });
        EXPECT_EQ(v.Execute(&param, 4, QString()), attendu);
        EXPECT_EQ(individu, QStringLiteral("Individu 4"));
        // By now the dialog is closed and isVisible would be false for all its children.
        // isVisibleTo tells whether the panel would show if its window did, which is the question
        // here.
        EXPECT_FALSE(v.PanelRapport->isVisibleTo(&v)); // no report file
    }
}

// Enter ended the last answer and is what the operator presses again: the
// view opens on "Enregistrer", Tab goes round the three buttons and nothing
// unseen, and the page keys scroll the page from a button.
TEST_F(VisuFiche, EnterStoresAndTabGoesRoundTheButtonsOnly)
{
    // Forty questions make a page longer than the window, without which the page key would have
    // nothing to scroll.
    for (int i = 1; i <= 40; ++i)
        param.AjouteVraiChamps(TexteVisu(QStringLiteral("Question %1").arg(i)));
    param.CreerBuffer();
    TVisuFichecourante v;
    PiloteModal pilote;
    QString ouverture;
    bool defaut = false;
    QStringList arrets;
    qint32 defilement = -1;
    pilote.Puis([&](QDialog& d) {
        QApplication::setActiveWindow(&d);
        // Focus and default button are read before the first key is sent, as they stand when the
        // view opens.
        ouverture = d.focusWidget() != nullptr ? d.focusWidget()->objectName() : QString();
        defaut = v.cxButton1->isDefault();
        // Three Tabs must come full circle: from cxButton1 to cxButton2, to BBNumRep and back to
        // cxButton1. A stop on something hidden, or on a control that is not a button, is recorded
        // as its class name between angle brackets, so a failure says where the focus went.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
            QWidget* w = d.focusWidget();
            arrets << (w != nullptr && w->isVisible() && qobject_cast<QPushButton*>(w) != nullptr
                           ? w->objectName()
                           : QStringLiteral("<%1>").arg(
                                 QString::fromLatin1(w != nullptr ? w->metaObject()->className() : "none")));
        }
        // The focus is back on cxButton1 here, so the page scrolls only if the key pressed on a
        // button is passed on to it.
        QTest::keyClick(d.focusWidget(), Qt::Key_PageDown);
        // The position is read before Return is sent, since Return closes the view. Pressed on
        // cxButton1, it also accounts for Execute's true result.
        defilement = v.ScrollBox1->verticalScrollBar()->value();
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
    });
    EXPECT_TRUE(v.Execute(&param, 1, QString()));
    EXPECT_EQ(ouverture, QStringLiteral("cxButton1"));
    EXPECT_TRUE(defaut);
    EXPECT_EQ(arrets, (QStringList{QStringLiteral("cxButton2"), QStringLiteral("BBNumRep"),
                                   QStringLiteral("cxButton1")}));
    EXPECT_GT(defilement, 0);
}

TEST_F(VisuFiche, TheWheelScrollsThePageAndTheReportLinkOpensTheReport)
{
    for (int i = 1; i <= 40; ++i)
        param.AjouteVraiChamps(TexteVisu(QStringLiteral("Question %1").arg(i)));
    param.CreerBuffer();
    QTemporaryDir dir;
    const QString rapport = dir.filePath(QStringLiteral("rapport.html"));
    {
        // The report only has to exist: an empty file is enough for the link to be offered.
        QFile f(rapport);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList ouverts;
    // The handler stands in for the system's opening of files and notes each target. It is shared
    // by the whole program and holds a reference to the local list `ouverts`, which is why it is
    // cleared once the dialog has closed.
    ShellOpen::SetHandler([&](const QString& cible, const QString&) {
        ouverts << cible;
        return true;
    });
    PiloteModal pilote;
    qint32 position = -1;
    bool lien = false;
    pilote.Puis([&](QDialog& d) {
        auto& v = static_cast<TVisuFichecourante&>(d);
        v.setWindowState(Qt::WindowNoState);
        v.resize(700, 400);
        // Read while the dialog is open, as a closed window reports its children as not visible.
        lien = v.PanelRapport->isVisible();
        // An angle of -120 is one notch of an ordinary wheel, turned towards the user. One notch
        // must move the page down by 120 pixels.
        QWheelEvent roue(QPointF(10, 10), v.ScrollBox1->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                         QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(v.ScrollBox1->viewport(), &roue);
        position = v.ScrollBox1->verticalScrollBar()->value();
        // The signal carries the word "rapport", not a path. What must be opened is the file given
        // to Execute, as the check on `ouverts` shows.
        emit v.OvcURLRapport->linkActivated(QStringLiteral("rapport"));
        PiloteModal::Clique("cxButton2")(d);
    });
    TVisuFichecourante v;
    EXPECT_FALSE(v.Execute(&param, 1, rapport));
    ShellOpen::SetHandler({});
    EXPECT_TRUE(lien);
    EXPECT_EQ(position, 120);
    EXPECT_EQ(ouverts, QStringList{rapport});
}

// A long record is read once per showing whatever the resizes of its window,
// and its rows are made as they come into view.
TEST_F(VisuFiche, ALongRecordIsReadOnceAShowingAndItsRowsMadeAsTheyShow)
{
    // With 2000 questions, making every row at opening, or reading the answers at each resize,
    // would show clearly in the two counters taken below.
    const int nombre = 2000;
    for (int i = 1; i <= nombre; ++i)
        param.AjouteVraiChamps(TexteVisu(QStringLiteral("Question %1").arg(i)));
    param.CreerBuffer();
    for (int i = 1; i <= nombre; ++i)
        param.GetQuestion(i)->SetString(QStringLiteral("R%1").arg(i));
    TVisuFichecourante v;
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        // The last answer changes from one showing to the next, so text left in a kept row would
        // be noticed.
        param.GetQuestion(nombre)->SetString(QStringLiteral("Fin %1").arg(showing));
        PiloteModal pilote;
        qint32 lectures = -1;
        qsizetype faites = -1;
        QString derniere;
        pilote.Puis([&](QDialog& d) {
            auto& montree = static_cast<TVisuFichecourante&>(d);
            montree.setWindowState(Qt::WindowNoState);
            // Two changes of size in a row, then the pending events: whatever layout they cause
            // must use the answers already read, not read them again.
            montree.resize(700, 400);
            montree.resize(900, 500);
            QCoreApplication::processEvents();
            // The counter runs over the life of the view and is not reset by Execute, hence 1
            // after the first showing and 2 after the second.
            lectures = montree.NbLecturesPage();
            // Counted before the jump to the end, so this is what opening and resizing alone have
            // made: fewer than 200 boxes out of 2000.
            faites = ReponsesDe(montree).size();
            // Going straight to the end makes the last rows without passing over those between,
            // and the last box must already hold its answer.
            montree.ScrollBox1->verticalScrollBar()->setValue(
                montree.ScrollBox1->verticalScrollBar()->maximum());
            derniere = ReponsesDe(montree).back()->toPlainText();
            PiloteModal::Clique("cxButton2")(d);
        });
        EXPECT_FALSE(v.Execute(&param, 1, QString()));
        EXPECT_EQ(lectures, showing);
        EXPECT_LT(faites, 200);
        EXPECT_EQ(derniere, QStringLiteral("Fin %1").arg(showing));
    }
}

// A page scrolled through at one showing keeps every row it made; shown
// again on new answers, only the boxes in view are given theirs, the others
// when they come into view, and none shows the last respondent's answer.
TEST_F(VisuFiche, ShownAgainOnlyTheBoxesInViewTakeTheirNewAnswers)
{
    const int nombre = 300;
    for (int i = 1; i <= nombre; ++i)
        param.AjouteVraiChamps(TexteVisu(QStringLiteral("Question %1").arg(i)));
    param.CreerBuffer();
    TVisuFichecourante v;
    // For each answer box, its document's revision at the end of the previous showing.
    // QTextDocument raises that number when its content changes, so a different value means the
    // box was written to since. The view outlives both showings, which keeps the pointers usable
    // as keys.
    QHash<const QTextEdit*, int> revisions;
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        for (int i = 1; i <= nombre; ++i)
            param.GetQuestion(i)->SetString(QStringLiteral("R%1-%2").arg(i).arg(showing));
        PiloteModal pilote;
        int rafraichies = -1;
        QStringList vuesAOuverture, vuesApres;
        qsizetype boites = -1;
        pilote.Puis([&](QDialog& d) {
            auto& montree = static_cast<TVisuFichecourante&>(d);
            montree.setWindowState(Qt::WindowNoState);
            montree.resize(900, 500);
            QCoreApplication::processEvents();
            rafraichies = 0;
            // The search goes through the children of the page, not the view's list, so it finds
            // the boxes kept from the last showing wherever they stand. At the first showing the
            // table is empty and the count stays 0.
            for (const QTextEdit* e : montree.PageScrollBox1->findChildren<QTextEdit*>())
                if (revisions.contains(e) && revisions.value(e) != e->document()->revision())
                    ++rafraichies;
            for (const QTextEdit* e : ReponsesDe(montree))
                vuesAOuverture << e->toPlainText();
            QScrollBar* barre = montree.ScrollBox1->verticalScrollBar();
            // Steps of 100 pixels, less than the height of the window, bring each row into view in
            // turn. The loop can stop short of the end: with a maximum of 950 its last position is
            // 900, hence the last move to the maximum.
            for (int y = 0; y <= barre->maximum(); y += 100)
                barre->setValue(y);
            barre->setValue(barre->maximum());
            for (const QTextEdit* e : ReponsesDe(montree))
                vuesApres << e->toPlainText();
            boites = montree.PageScrollBox1->findChildren<QTextEdit*>().size();
            // The revisions are taken after the scroll, once all the boxes hold this showing's
            // answers; taken earlier, they would count this showing's own writing as the next
            // one's.
            revisions.clear();
            for (const QTextEdit* e : montree.PageScrollBox1->findChildren<QTextEdit*>())
                revisions.insert(e, e->document()->revision());
            PiloteModal::Clique("cxButton2")(d);
        });
        EXPECT_FALSE(v.Execute(&param, showing, QString()));
        // The answers seen are this showing's, in page order, from the top.
        ASSERT_FALSE(vuesAOuverture.isEmpty());
        // The k-th box seen must hold the answer of question k + 1: the page opens at its top and
        // the boxes listed follow on without a gap.
        for (int k = 0; k < vuesAOuverture.size(); ++k)
            EXPECT_EQ(vuesAOuverture[k], QStringLiteral("R%1-%2").arg(k + 1).arg(showing));
        QStringList toutes;
        for (int i = 1; i <= nombre; ++i)
            toutes << QStringLiteral("R%1-%2").arg(i).arg(showing);
        EXPECT_EQ(vuesApres, toutes);
        // Still one box per question at the second showing, which proves that the kept boxes are
        // used again and not doubled.
        EXPECT_EQ(boites, nombre);
        if (showing == 2) {
            // What a 500-pixel window shows of 33-pixel rows, not the 300
            // boxes made at the last showing.
            EXPECT_GT(rafraichies, 0);
            // 500 pixels hold about 15 rows of 33. The bound of 30 leaves room for rows prepared
            // just out of view, yet stays far from 300.
            EXPECT_LT(rafraichies, 30);
        }
    }
}

// Shown on another questionnaire (another study opened in the window), the
// view keeps no row whose label is not made of the new one's: a changed
// title, a question that became a link, a table heading that appeared, a
// question removed, each shown as a new view shows it.
TEST_F(VisuFiche, ShownOnAnotherQuestionnaireItHoldsWhatANewViewShows)
{
    // Fills a questionnaire in one of two forms. The other form drops question 31, which moves the
    // following ones up by one, makes question 20 a linked text, renames question 5 and opens a
    // table at question 12. No question closes that table, so the change reaches the rows below it
    // too.
    const auto construit = [](TvultarParam& p, bool autre) {
        for (int i = 1; i <= 40; ++i) {
            if (autre && i == 31)
                continue;
            if (autre && i == 20) {
                p.AjouteVraiChamps(TexteVisu(QStringLiteral("{LINK}")));
            } else if (i % 3 == 0) {
                auto q = Quali(1, 3, QStringLiteral("Avis %1").arg(i));
                if (autre && i == 12) {
                    q->TypeTableau = 1;
                    q->FTableau.Add(QStringLiteral("Tableau des avis"));
                }
                p.AjouteVraiChamps(std::move(q));
            } else {
                p.AjouteVraiChamps(TexteVisu(autre && i == 5 ? QStringLiteral("Titre changé")
                                                             : QStringLiteral("Titre %1").arg(i)));
            }
        }
        p.CreerBuffer();
        // Numbered by position after the removal, not by the `i` of the loop above, since the
        // second form holds 39 questions. The letter in front tells which questionnaire an answer
        // came from.
        for (int i = 1; i <= p.NBChamps(); ++i)
            if (auto* t = dynamic_cast<TvultarTexte*>(p.GetQuestion(i)))
                t->SetString(QStringLiteral("%1 réponse %2").arg(autre ? "B" : "A").arg(i));
    };
    TvultarParam a, b;
    construit(a, false);
    construit(b, true);
    // Shows `p` in `v`, scrolls to the end so that the rows are made, and returns one line per
    // control with its kind, text, place and size. Each call uses the same window size, without
    // which two views could not be compared.
    const auto montre = [](TVisuFichecourante& v, TvultarParam& p) {
        QStringList l;
        PiloteModal pilote;
        pilote.Puis([&l](QDialog& d) {
            auto& vue = static_cast<TVisuFichecourante&>(d);
            vue.setWindowState(Qt::WindowNoState);
            vue.resize(800, 300);
            QScrollBar* barre = vue.ScrollBox1->verticalScrollBar();
            for (int y = 0; y <= barre->maximum(); y += 100)
                barre->setValue(y);
            barre->setValue(barre->maximum());
            for (QWidget* w : vue.L) {
                const auto* e = qobject_cast<QTextEdit*>(w);
                const auto* t = qobject_cast<QLabel*>(w);
                const QRect g = w->geometry();
                l << QStringLiteral("%1 %2 %3,%4 %5x%6")
                         .arg(w->objectName(), e   ? e->toPlainText()
                                               : t ? t->text()
                                                   : QString())
                         .arg(g.x())
                         .arg(g.y())
                         .arg(g.width())
                         .arg(g.height());
            }
            PiloteModal::Clique("cxButton2")(d);
        });
        v.Execute(&p, 1, QString());
        return l;
    };
    // This view goes through questionnaire `a` before `b`, whereas `neuve` sees only `b`. A
    // difference between their two lists is therefore something left over from `a`.
    TVisuFichecourante reprise;
    montre(reprise, a);
    const QStringList vue = montre(reprise, b);
    TVisuFichecourante neuve;
    const QStringList attendue = montre(neuve, b);
    EXPECT_EQ(vue.join(u'\n').toStdString(), attendue.join(u'\n').toStdString());
    // These two look at the expected list itself, so that the comparison above cannot pass on two
    // pages that both miss the changes.
    EXPECT_TRUE(attendue.join(u'\n').contains(QStringLiteral("5 - Titre changé")));
    EXPECT_TRUE(attendue.join(u'\n').contains(QStringLiteral("Tableau des avis")));
    EXPECT_FALSE(vue.join(u'\n').contains(QStringLiteral("A réponse")));
}

// Shown again after the form's font changed, the view keeps no measure nor
// control of the old font: it holds what a new view in the new font shows.
TEST_F(VisuFiche, ShownAgainInAnotherFontItHoldsWhatANewViewInItShows)
{
    TvultarParam p;
    for (int i = 1; i <= 40; ++i) {
        if (i % 3 == 0) {
            p.AjouteVraiChamps(Quali(1, 3, QStringLiteral("Avis sur le service rendu ").repeated(1 + i % 4)));
        } else if (i % 7 == 0) {
            p.AjouteVraiChamps(TexteVisu(QStringLiteral("{LINK}")));
        } else {
            auto n = Quanti(QStringLiteral("Combien de fois ").repeated(1 + i % 5));
            // The length is set before MajFormat is called, the same order as in the random page
            // test further down. Six characters are enough for the largest answer given below, 40
            // * 37 = 1480.
            n->NbrCar = 6;
            n->MajFormat();
            // Both branches are converted to a pointer to the base class, because the conditional
            // operator needs one common type. Even numbers get the numeric question, odd ones a
            // short text.
            p.AjouteVraiChamps(i % 2 == 0
                                   ? std::unique_ptr<TVultarQuestion>(std::move(n))
                                   : std::unique_ptr<TVultarQuestion>(TexteVisu(QStringLiteral("Ville"))));
        }
    }
    p.CreerBuffer();
    for (int i = 1; i <= p.NBChamps(); ++i) {
        TVultarQuestion* q = p.GetQuestion(i);
        if (auto* c = dynamic_cast<TvultarQuali*>(q))
            Donne(*c, {quint8(1 + i % 3)});
        else
            q->SetString(dynamic_cast<TvultarTexte*>(q) ? QStringLiteral("Lyon ").repeated(i % 9)
                                                        : QString::number(i * 37));
    }
    // Takes the same record of the page as the test before, with the point size added: a control
    // still in the old font is caught even where its place and size happen to agree.
    const auto montre = [&p](TVisuFichecourante& v) {
        QStringList l;
        PiloteModal pilote;
        pilote.Puis([&l](QDialog& d) {
            auto& vue = static_cast<TVisuFichecourante&>(d);
            vue.setWindowState(Qt::WindowNoState);
            vue.resize(700, 300);
            QScrollBar* barre = vue.ScrollBox1->verticalScrollBar();
            for (int y = 0; y <= barre->maximum(); y += 100)
                barre->setValue(y);
            barre->setValue(barre->maximum());
            for (QWidget* w : vue.L) {
                const auto* e = qobject_cast<QTextEdit*>(w);
                const auto* t = qobject_cast<QLabel*>(w);
                const QRect g = w->geometry();
                l << QStringLiteral("%1 %2 %3,%4 %5x%6 %7")
                         .arg(w->objectName(), e   ? e->toPlainText()
                                               : t ? t->text()
                                                   : QString())
                         .arg(g.x())
                         .arg(g.y())
                         .arg(g.width())
                         .arg(g.height())
                         .arg(w->font().pointSize());
            }
            PiloteModal::Clique("cxButton2")(d);
        });
        v.Execute(&p, 1, QString());
        return l;
    };
    QFont grande = QApplication::font();
    // Six points more change text widths and line heights alike, so an old measure kept anywhere
    // would move or resize some control.
    grande.setPointSize(grande.pointSize() + 6);
    TVisuFichecourante reprise;
    const QStringList avant = montre(reprise);
    // The font changes between two showings, while the view is closed and still holds the rows
    // made in the former font.
    reprise.setFont(grande);
    const QStringList apres = montre(reprise);
    TVisuFichecourante neuve;
    neuve.setFont(grande);
    const QStringList attendue = montre(neuve);
    EXPECT_EQ(apres.join(u'\n').toStdString(), attendue.join(u'\n').toStdString());
    // Guards against an empty proof: if the larger font changed nothing on the page, the equality
    // above would hold even with stale measures.
    EXPECT_NE(avant, attendue);
}

// The rows made at one width and moved by resizes stand where a page built
// at the final width puts them. Seed and rounds: SAISIE_GRAINE, SAISIE_TOURS.
TEST_F(VisuFiche, RowsMovedByResizesStandWhereAFreshPagePutsThem)
{
    // The number passed here and the one for the rounds belong to this test; the seed and round
    // count in use are announced and repeated in the trace, so a failing draw can be played again.
    const quint64 graine = tirage::Graine(88);
    const int tours = tirage::Tours(3);
    tirage::Annonce(graine, tours);
    QRandomGenerator hasard(tirage::Germe32(graine));
    for (int tour = 0; tour < tours; ++tour) {
        SCOPED_TRACE(QStringLiteral("tour %1, replay: ").arg(tour).toStdString() +
                     tirage::Rejoue(graine, tours));
        TvultarParam p;
        const int nombre = 20 + hasard.bounded(60);
        for (int i = 1; i <= nombre; ++i) {
            // 0 gives an open text, 1 a question that opens a table, 2 one that closes it and 3 a
            // plain closed question. Nothing pairs openings with closings, so tables left open or
            // closed twice are among the pages tried.
            const int genre = hasard.bounded(4);
            if (genre == 0) {
                p.AjouteVraiChamps(
                    TexteVisu(hasard.bounded(3) == 0 && i > 1
                                  ? QStringLiteral("{LINK}")
                                  : QStringLiteral("Titre ").repeated(1 + hasard.bounded(20))));
            } else {
                auto q = Quali(1, 3, QStringLiteral("Avis ").repeated(1 + hasard.bounded(12)));
                q->TypeTableau = quint8(genre == 1 ? 1 : genre == 2 ? 2 : 0);
                if (genre == 1)
                    q->FTableau.Add(QStringLiteral("Tableau %1").arg(i));
                p.AjouteVraiChamps(std::move(q));
            }
        }
        p.CreerBuffer();
        for (int i = 1; i <= nombre; ++i)
            if (auto* t = dynamic_cast<TvultarTexte*>(p.GetQuestion(i)))
                t->SetString(QStringLiteral("mot ").repeated(hasard.bounded(30)));
        // Two widths between 520 and 1319, drawn independently: the resize may widen or narrow the
        // page, across the point where the columns start to share the window.
        const int largeurs[] = {520 + hasard.bounded(800), 520 + hasard.bounded(800)};
        // Every control of a page, scrolled through so that all its rows are
        // made: kind, text and place.
        auto releve = [](TVisuFichecourante& d) {
            QScrollBar* barre = d.ScrollBox1->verticalScrollBar();
            for (int y = 0; y <= barre->maximum(); y += 100)
                barre->setValue(y);
            barre->setValue(barre->maximum());
            QStringList l;
            for (QWidget* w : d.L) {
                const auto* e = qobject_cast<QTextEdit*>(w);
                const auto* t = qobject_cast<QLabel*>(w);
                const QString texte = e ? e->toPlainText() : t ? t->text() : QString();
                const QRect r = w->geometry();
                l << QStringLiteral("%1 %2 %3,%4 %5x%6")
                         .arg(w->objectName(), texte)
                         .arg(r.x())
                         .arg(r.y())
                         .arg(r.width())
                         .arg(r.height());
            }
            return l;
        };
        TVisuFichecourante deplacee;
        deplacee.P = &p;
        deplacee.resize(largeurs[0], 300);
        deplacee.show();
        // The result is dropped: the call is there to scroll through the page, so that all its
        // rows exist at the first width before the resize has to move them.
        releve(deplacee);
        deplacee.resize(largeurs[1], 300);
        TVisuFichecourante neuve;
        neuve.P = &p;
        neuve.resize(largeurs[1], 300);
        neuve.show();
        EXPECT_EQ(releve(deplacee), releve(neuve));
        // One reading serves both widths, since moving the rows must not go back to the
        // questionnaire for the answers.
        EXPECT_EQ(deplacee.NbLecturesPage(), 1);
    }
}

// Shown again on other answers (the next respondent), with the rows made
// at the last showing kept, the view holds what a new view shows: every
// control's kind, text and place, at the top of the page; the answers
// shown are the questionnaire's own, read independently of the view.
// Seed and rounds: SAISIE_GRAINE, SAISIE_TOURS.
TEST_F(VisuFiche, ShownAgainItHoldsWhatANewViewShows)
{
    const quint64 graine = tirage::Graine(137);
    const int tours = tirage::Tours(3);
    tirage::Annonce(graine, tours);
    QRandomGenerator hasard(tirage::Germe32(graine));
    // What a showing holds, scrolled through so that all its rows are made,
    // taken while it is open; the answers in page order, and where the
    // page stood when it opened.
    struct Releve
    {
        // `controles` holds one line per control, `reponses` the answers alone in page order, and
        // `defauts` a note for each label or box whose size does not suit its text. A good page
        // leaves the last one empty.
        QStringList controles, reponses, defauts;
        qint32 debut = -1;
    };
    const auto montre = [](TVisuFichecourante& v, TvultarParam& p, int largeur, Releve& r) {
        PiloteModal pilote;
        pilote.Puis([&r, largeur](QDialog& d) {
            auto& vue = static_cast<TVisuFichecourante&>(d);
            QScrollBar* barre = vue.ScrollBox1->verticalScrollBar();
            // Taken before the window is resized or scrolled, as either would change it. The
            // previous showing left the page at its end, so a value other than 0 would mean the
            // position was carried over.
            r.debut = barre->value();
            // The same window size for both, whatever a platform without a
            // window manager makes of the maximised state.
            vue.setWindowState(Qt::WindowNoState);
            vue.resize(largeur, 500);
            for (int y = 0; y <= barre->maximum(); y += 100)
                barre->setValue(y);
            barre->setValue(barre->maximum());
            for (QWidget* w : vue.L) {
                const auto* e = qobject_cast<QTextEdit*>(w);
                const auto* t = qobject_cast<QLabel*>(w);
                const QRect g = w->geometry();
                r.controles << QStringLiteral("%1 %2 %3,%4 %5x%6")
                                   .arg(w->objectName(), e   ? e->toPlainText()
                                                         : t ? t->text()
                                                             : QString())
                                   .arg(g.x())
                                   .arg(g.y())
                                   .arg(g.width())
                                   .arg(g.height());
                if (e != nullptr)
                    r.reponses << e->toPlainText();
                // Read apart from the view's own measures: a label has the
                // lines its one-line width needs in its column, an answer
                // box holds its whole text.
                if (w->objectName() == QStringLiteral("LibelleQuestion")) {
                    const QFontMetrics fm(t->font());
                    // Subtracting 1 before the division keeps an exact fit on its own number of
                    // lines: in a column of 200, a title 400 wide gives 399 / 200 + 1 = 2 lines,
                    // and one of 401 gives 3.
                    const int lignes = (fm.horizontalAdvance(t->text()) - 1) / g.width() + 1;
                    if (g.height() != fm.height() * lignes)
                        r.defauts << QStringLiteral("%1: %2 high, %3 lines")
                                         .arg(t->text())
                                         .arg(g.height())
                                         .arg(lignes);
                }
                // An answer taller or wider than its box would be cut on screen. Such a case is
                // recorded with its text and leads to a failure after the dialog has closed.
                if (e != nullptr && (e->document()->size().height() > e->viewport()->height() + 0.5 ||
                                     e->document()->idealWidth() > e->viewport()->width() + 0.5))
                    r.defauts << QStringLiteral("%1: cut").arg(e->toPlainText());
            }
            PiloteModal::Clique("cxButton2")(d);
        });
        v.Execute(&p, 1, QString());
    };
    for (int tour = 0; tour < tours; ++tour) {
        SCOPED_TRACE(QStringLiteral("tour %1, replay: ").arg(tour).toStdString() +
                     tirage::Rejoue(graine, tours));
        TvultarParam p;
        const int nombre = 60 + hasard.bounded(120);
        for (int i = 1; i <= nombre; ++i) {
            if (hasard.bounded(3) == 0) {
                // One text in four is linked, question 1 excepted. Width 250 leaves room for the
                // long answers made below.
                p.AjouteVraiChamps(TexteVisu(hasard.bounded(4) == 0 && i > 1
                                                 ? QStringLiteral("{LINK}")
                                                 : QStringLiteral("Titre ").repeated(1 + hasard.bounded(12)),
                                             250));
            } else {
                auto q = Quali(1, 3, QStringLiteral("Avis ").repeated(1 + hasard.bounded(8)));
                q->TypeTableau = quint8(hasard.bounded(4) == 0 ? 1 : 0);
                if (q->TypeTableau == 1)
                    q->FTableau.Add(QStringLiteral("Tableau %1").arg(i));
                p.AjouteVraiChamps(std::move(q));
            }
        }
        p.CreerBuffer();
        // Answers of every length, empty ones and long ones that wrap,
        // accents and a few characters beyond Latin-1.
        const auto repond = [&] {
            const QStringList mots{QStringLiteral("mot"),   QStringLiteral("réponse"),
                                   QStringLiteral("W"),     QStringLiteral("ŒUVRE"),
                                   QStringLiteral("Ωmega"), QStringLiteral("12345")};
            for (int i = 1; i <= nombre; ++i) {
                if (auto* t = dynamic_cast<TvultarTexte*>(p.GetQuestion(i))) {
                    QStringList texte;
                    // The bound is itself drawn: half of the texts have up to 59 words and wrap,
                    // the other half have 0 to 3, which includes the empty answer.
                    for (int k = hasard.bounded(hasard.bounded(2) == 0 ? 60 : 4); k > 0; --k)
                        texte << mots[hasard.bounded(mots.size())];
                    t->SetString(texte.join(u' '));
                } else if (auto* q = dynamic_cast<TvultarQuali*>(p.GetQuestion(i))) {
                    if (hasard.bounded(4) == 0)
                        Donne(*q, {});
                    else
                        Donne(*q, {quint8(1 + hasard.bounded(3))});
                }
            }
        };
        // Narrow windows share their width between the columns: labels and
        // answers of every width fall about their edges.
        const int largeur = 520 + hasard.bounded(800);
        // One view serves all the respondents of the round. Its first showing is not compared with
        // anything: it only leaves rows behind for the next ones to reuse.
        TVisuFichecourante reprise;
        Releve premier;
        repond();
        montre(reprise, p, largeur, premier);
        for (int respondent = 2; respondent <= 3; ++respondent) {
            SCOPED_TRACE(respondent);
            // Between respondents the host may change the questionnaire
            // under the view, making its screens again: a text's first title
            // line becomes "{LINK}" or a title, or two questions trade
            // places (a question of another kind at a row kept).
            if (hasard.bounded(2) == 0) {
                std::vector<TVultarQuestion*> ordre;
                for (int k = 0; k < p.NbQuestionsAffichage(); ++k)
                    ordre.push_back(p.QuestionAffichage(k));
                // Positions count from 0 and the draw starts at 1, so the first one is left alone.
                // When both draws agree, the swap changes nothing.
                const int a = 1 + hasard.bounded(nombre - 1);
                const int b = 1 + hasard.bounded(nombre - 1);
                std::swap(ordre[size_t(a)], ordre[size_t(b)]);
                // A question carries its own position, so both numbers must follow the swap before
                // the new order is handed over.
                ordre[size_t(a)]->NumeroL2 = a;
                ordre[size_t(b)]->NumeroL2 = b;
                p.RemplaceOrdreAffichage(std::move(ordre));
            }
            for (int changees = hasard.bounded(3); changees > 0; --changees) {
                // Draws among questions 2 to `nombre`, leaving question 1 out so that it does not
                // become a link with nothing to join. A draw that falls on a closed question is
                // skipped, and fewer titles change.
                auto* t = dynamic_cast<TvultarTexte*>(p.GetQuestion(2 + hasard.bounded(nombre - 1)));
                if (t == nullptr)
                    continue;
                t->FTitre.Put(0, t->isLink() ? QStringLiteral("Titre repris") : QStringLiteral("{LINK}"));
                // Called after the title has changed, because a text turned into a link, or back,
                // alters how questions share the screens.
                p.InvalideEcrans();
            }
            // New answers are set once the questionnaire has its final shape for this respondent,
            // and the two views compared below are both shown on them.
            repond();
            Releve deuxieme, neuf;
            montre(reprise, p, largeur, deuxieme);
            TVisuFichecourante nouvelle;
            // Same questionnaire, answers and width as the line before, so the only difference
            // between the two views is the past of `reprise`.
            montre(nouvelle, p, largeur, neuf);
            EXPECT_EQ(deuxieme.controles.join(u'\n').toStdString(), neuf.controles.join(u'\n').toStdString());
            EXPECT_EQ(deuxieme.debut, 0);
            EXPECT_EQ(deuxieme.defauts.join(u'\n').toStdString(), "");
            // The answers shown: each listed question's own, linked texts
            // joined to the question before them.
            QStringList attendues;
            // A title followed by two linked texts gives one entry made of three answers; the
            // linked ones are then skipped when their own turn comes.
            for (int i = 1; i <= nombre; ++i) {
                if (EstLien(p, i))
                    continue;
                QString texte = p.GetQuestion(i)->GetAsString();
                for (int k = i + 1; k <= nombre && EstLien(p, k); ++k)
                    texte += p.GetQuestion(k)->GetAsString();
                attendues << texte;
            }
            EXPECT_EQ(deuxieme.reponses.join(u'|').toStdString(), attendues.join(u'|').toStdString());
        }
        // One reading for each of the three showings of this view, whatever the resize and the
        // scrolling done in between.
        EXPECT_EQ(reprise.NbLecturesPage(), 3);
    }
}

// The answer column is as wide as the widest "i - answer" as the font
// draws it, measured apart from the view: most answers are measured by
// their characters' advances, so texts with kerned pairs, ligatures,
// accents, controls and characters beyond Latin-1 must come out as the
// font shapes them, at the first showing and when shown again.
// Seed and rounds: SAISIE_GRAINE, SAISIE_TOURS.
TEST_F(VisuFiche, TheAnswerColumnIsAsWideAsTheWidestAnswerTheFontDraws)
{
    const quint64 graine = tirage::Graine(211);
    const int tours = tirage::Tours(4);
    tirage::Annonce(graine, tours);
    QRandomGenerator hasard(tirage::Germe32(graine));
    // Pairs most fonts kern, then pairs they join into one glyph, then any
    // character.
    const QStringList paires{QStringLiteral("AV"),  QStringLiteral("To"), QStringLiteral("Ty"),
                             QStringLiteral("LT"),  QStringLiteral("P."), QStringLiteral("Yo"),
                             QStringLiteral("W,"),  QStringLiteral("r."), QStringLiteral("«A»"),
                             QStringLiteral("1 1"), QStringLiteral("fi"), QStringLiteral("ffl")};
    // Every other round keeps to Latin-1 without controls nor joined pairs:
    // the texts the view measures without shaping them.
    bool auDela = false;
    const auto caractere = [&hasard, &auDela]() -> QChar {
        const int genre = hasard.bounded(8);
        // In the rounds kept to Latin-1, a draw of 2 is turned into 0 and gives a plain ASCII
        // character in place of one beyond Latin-1 or a tab.
        switch (genre == 2 && !auDela ? 0 : genre) {
        case 0:
            // From 0x20 to 0x7e, the printable ASCII characters; the next case gives 0xa0 to 0xff.
            // Both leave out the control characters.
            return QChar(char16_t(0x20 + hasard.bounded(0x5f)));
        case 1:
            return QChar(char16_t(0xa0 + hasard.bounded(0x60)));
        case 2:
            // About one draw in 32 is a tab, the others fall between 0x100 and 0x20ff. Some of
            // these have no visible shape or combine with their neighbour, which a sum of separate
            // advances would get wrong.
            return QChar(char16_t(hasard.bounded(0x20) == 0 ? u'\t' : 0x100 + hasard.bounded(0x2000)));
        default: {
            const char16_t courants[] = u"0123456789 -eaisntrulodcmpéèàç";
            // The array's size counts the closing null character, so it is taken off to keep that
            // one out of the texts.
            return QChar(courants[hasard.bounded(int(std::size(courants)) - 1)]);
        }
        }
    };
    for (int tour = 0; tour < tours; ++tour) {
        SCOPED_TRACE(QStringLiteral("tour %1, replay: ").arg(tour).toStdString() +
                     tirage::Rejoue(graine, tours));
        // Even rounds stay within Latin-1 and odd ones go beyond, so at least two rounds are
        // needed to try both ways of measuring.
        auDela = tour % 2 == 1;
        TvultarParam p;
        const int nombre = 30 + hasard.bounded(200);
        for (int i = 1; i <= nombre; ++i)
            p.AjouteVraiChamps(TexteVisu(i > 1 && hasard.bounded(6) == 0 ? QStringLiteral("{LINK}")
                                                                         : QStringLiteral("Q%1").arg(i),
                                         250));
        p.CreerBuffer();
        TVisuFichecourante v;
        for (int showing = 1; showing <= 2; ++showing) {
            SCOPED_TRACE(showing);
            for (int i = 1; i <= nombre; ++i) {
                QString texte;
                // The last two pairs of the list, "fi" and "ffl", are left out of the Latin-1
                // rounds by shortening the range by 2.
                for (int k = hasard.bounded(hasard.bounded(5) == 0 ? 40 : 12); k > 0; --k)
                    texte += hasard.bounded(4) == 0 ? paires[hasard.bounded(paires.size() - (auDela ? 0 : 2))]
                                                    : QString(caractere());
                p.GetQuestion(i)->SetString(texte);
            }
            // Every listed question's "i - answer", linked texts joined to
            // it, a linked text's own included.
            const QFontMetrics mesure(v.PbTemp->font());
            // The answer column is at least 121 pixels wide, however short the answers are; only a
            // wider text raises the expected value.
            qint32 attendue = 121;
            QString plusLarge;
            for (int i = 1; i <= nombre; ++i) {
                QString texte = p.GetQuestion(i)->GetAsString();
                for (int k = i + 1; k <= nombre && EstLien(p, k); ++k)
                    texte += p.GetQuestion(k)->GetAsString();
                // The number is part of what is measured although the box shows the answer alone,
                // so the same answer asks for a wider column at question 100 than at question 9.
                const QString colonne = QStringLiteral("%1 - %2").arg(i).arg(texte);
                if (mesure.horizontalAdvance(colonne) > attendue) {
                    attendue = mesure.horizontalAdvance(colonne);
                    plusLarge = colonne;
                }
            }
            PiloteModal pilote;
            qint32 largeur = -1;
            pilote.Puis([&largeur](QDialog& d) {
                auto& vue = static_cast<TVisuFichecourante&>(d);
                vue.setWindowState(Qt::WindowNoState);
                // In a window this wide the two columns do not have to share the space, so the
                // first box shows the width its column asked for.
                vue.resize(4000, 500);
                const QList<QTextEdit*> boites = ReponsesDe(vue);
                // With no box on the page the width stays at -1, and the comparison after Execute
                // fails instead of this line reading an empty list.
                if (!boites.isEmpty())
                    largeur = boites.front()->width();
                PiloteModal::Clique("cxButton2")(d);
            });
            v.Execute(&p, showing, QString());
            EXPECT_EQ(largeur, attendue) << plusLarge.toStdString();
        }
    }
}

// Scrolled through, the page shows every row where a page built whole at
// once by the rules puts it, measured apart from the view (each text shaped
// whole by the font): bullets, table headings, labels on the lines their
// one-line width needs in the label column, answer boxes as wide as the
// widest "i - answer" and as high as their answer needs, and the page as
// long as its rows. Each control is checked as it comes into view, then the
// whole page once scrolled through, over respondents shown one after the
// other in one view, at narrow and wide windows.
// Seed and rounds: SAISIE_GRAINE, SAISIE_TOURS.
TEST_F(VisuFiche, ScrolledThroughEveryRowStandsWhereAPageBuiltWholePutsIt)
{
    const quint64 graine = tirage::Graine(4105);
    const int tours = tirage::Tours(3);
    tirage::Annonce(graine, tours);
    QRandomGenerator hasard(tirage::Germe32(graine));
    const QStringList mots{QStringLiteral("mot"),   QStringLiteral("réponse"), QStringLiteral("W"),
                           QStringLiteral("AV"),    QStringLiteral("ﬁn"),      QStringLiteral("ŒUVRE"),
                           QStringLiteral("Ωmega"), QStringLiteral("12345"),   QStringLiteral("To"),
                           QStringLiteral("«été»"), QStringLiteral("fi"),      QStringLiteral("x")};
    const auto phrase = [&](int nombre) -> QString {
        QStringList l;
        for (int k = 0; k < nombre; ++k)
            l << mots[hasard.bounded(mots.size())];
        return l.join(u' ');
    };
    // One control as the checks read it: kind, text and place.
    const auto decrit = [](const QString& nom, const QString& texte, const QRect& r) -> QString {
        return QStringLiteral("%1 %2 %3,%4 %5x%6")
            .arg(nom, texte)
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height());
    };
    struct Ligne
    {
        // Used to decide whether the row should be in view at a given scroll position.
        qint32 haut, bas; // the page's pixels it covers
        QStringList controles;
    };
    // The page built whole by the rules at `W` pixels.
    const auto pageEntiere = [&](TvultarParam& p, const TVisuFichecourante& v, qint32 W, qint32& fin) {
        const QFont normale = v.PbTemp->font();
        const QFont grasse = v.pbGras->font();
        const QFontMetrics fm(normale), fmGras(grasse);
        const qint32 n = p.NBChamps();
        // The question's answer followed by those of the linked texts directly after it; the first
        // question that is not linked ends the chain.
        const auto avecLiens = [&](qint32 i) -> QString {
            QString t = p.GetQuestion(i)->GetAsString();
            for (qint32 k = i + 1; k <= n && EstLien(p, k); ++k)
                t += p.GetQuestion(k)->GetAsString();
            return t;
        };
        const auto libelle = [&](qint32 i) -> QString {
            return QString::number(i) + QStringLiteral(" - ") +
                   p.GetQuestion(i)->FTitre.ToQStringList().join(u' ');
        };
        // Both columns start from a minimum of 121. Linked texts count for the answer column but
        // not for the label column, where they have no label; labels are measured in bold with 20
        // pixels added.
        qint32 wQ = 121, wA = 121;
        for (qint32 i = 1; i <= n; ++i) {
            wA = qMax(wA, fm.horizontalAdvance(QString::number(i) + QStringLiteral(" - ") + avecLiens(i)));
            if (!EstLien(p, i))
                wQ = qMax(wQ, fmGras.horizontalAdvance(libelle(i)) + 20);
        }
        // Worked for W = 600, which leaves R = 450 and a half of 225. Widths 400 and 150 become
        // 300 and 150: the narrow column keeps what it asked for and the wide one takes the rest.
        // Widths 400 and 400 become 225 each.
        if (W < wQ + wA + 150) {
            const qint32 R = W - 150;
            if (wQ > R / 2 && wA > R / 2)
                wQ = wA = R / 2;
            else if (wQ > R / 2)
                wQ = R - wA;
            else
                wA = R - wQ;
        }
        const qint32 uneLigne = qMax(20, fm.lineSpacing() + 4);
        std::vector<Ligne> lignes;
        qint32 Y = 20;
        bool T = false;
        for (qint32 i = 1; i <= n; ++i) {
            TVultarQuestion* q = p.GetQuestion(i);
            // Only a question of type 1 can bring a heading, and only if it has a heading text.
            // Without one, no heading is drawn and the rows after it are not indented.
            const QString entete =
                q->TypeTableau == 1 ? q->gettableau().ToQStringList().join(u' ') : QString();
            if (!entete.isEmpty()) {
                // A label of the same font and wrapping gives the height, as the page's heading is
                // itself a wrapping label.
                QLabel mesure(entete);
                mesure.setFont(grasse);
                mesure.setWordWrap(true);
                const qint32 h = mesure.heightForWidth(W - 121);
                lignes.push_back(
                    {Y,
                     Y + qMax(12, h),
                     {decrit(QString(), QString(), QRect(20, Y, 12, 12)),
                      decrit(QStringLiteral("EnteteTableau"), entete, QRect(40, Y, W - 121, h))}});
                Y += 23;
                T = true;
            }
            // A linked text makes no row, its answer being already in the row above. Its
            // TypeTableau is still looked at below, so a linked text can close a table.
            if (!EstLien(p, i)) {
                Ligne ligne;
                if (!T)
                    ligne.controles << decrit(QString(), QString(), QRect(20, Y, 12, 12));
                // Rows inside a table are in normal weight and have no bullet, the others are in
                // bold. The column's width was measured in bold for both, so a table's label may
                // need fewer lines.
                const QFontMetrics police(T ? normale : grasse);
                const qint32 hLibelle =
                    police.height() * ((police.horizontalAdvance(libelle(i)) - 1) / qMax(1, wQ) + 1);
                ligne.controles << decrit(QStringLiteral("LibelleQuestion"), libelle(i),
                                          QRect(T ? 50 : 40, Y, qMax(1, wQ), hLibelle));
                const QString reponse = avecLiens(i);
                qint32 hReponse = uneLigne;
                // The box keeps one line while the answer and 6 pixels fit in the column. Beyond
                // that the text is laid out in a document of its own, which breaks at word ends
                // or, failing that, inside a word.
                if (fm.horizontalAdvance(reponse) + 6 > wA) {
                    QTextDocument d;
                    d.setDefaultFont(normale);
                    d.setDocumentMargin(1);
                    QTextOption option;
                    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
                    d.setDefaultTextOption(option);
                    d.setPlainText(reponse);
                    d.setTextWidth(qMax(1, wA - 2));
                    // The document's height is a real number: it is rounded up so that the last
                    // line is not cut, then 2 pixels are added, as 2 were taken from its width.
                    hReponse = qMax(uneLigne, qint32(std::ceil(d.size().height())) + 2);
                }
                ligne.controles << decrit(QStringLiteral("ReponseQuestion"), reponse,
                                          QRect(20 + qMax(1, wQ) + 50, Y - 2, wA, hReponse));
                // The answer box stands 2 pixels above the label, so the row begins there; it ends
                // at the lower of the two.
                ligne.haut = Y - 2;
                ligne.bas = Y + qMax(hLibelle, hReponse);
                lignes.push_back(ligne);
                // The taller part sets the step to the next row. A label 17 high and a box 20 high
                // give 33 and 33, hence 33; a box 60 high gives 73. From a height of 31 on, the
                // label asks for its own height plus 3.
                Y += qMax(hLibelle < 31 ? 33 : hLibelle + 3, hReponse + 13);
            }
            // Cleared after the row is placed, so the question that closes the table is still
            // drawn inside it and the next one is not.
            T = T && q->TypeTableau != 2;
        }
        fin = Y;
        return lignes;
    };
    for (int tour = 0; tour < tours; ++tour) {
        SCOPED_TRACE(QStringLiteral("tour %1, replay: ").arg(tour).toStdString() +
                     tirage::Rejoue(graine, tours));
        TvultarParam p;
        const int nombre = 40 + hasard.bounded(160);
        for (int i = 1; i <= nombre; ++i) {
            std::unique_ptr<TVultarQuestion> q;
            // Out of ten draws: 0 to 2 an open text, 3 to 5 a number, 6 and 7 a closed question
            // with one answer, 8 one that takes up to three, and 9 a linked text. For the first
            // question, 9 falls back to an open text.
            const int genre = hasard.bounded(10);
            if (genre < 3 || (genre == 9 && i == 1)) {
                q = TexteVisu(QStringLiteral("Titre"), 250);
            } else if (genre < 6) {
                auto nombreQ = Quanti();
                // Lengths from 0 to 11 and 0 to 3 decimals, set before MajFormat so that the
                // format follows both.
                nombreQ->NbrCar = quint8(hasard.bounded(12));
                nombreQ->Decimal = quint8(hasard.bounded(4));
                nombreQ->MajFormat();
                q = std::move(nombreQ);
            } else if (genre < 9) {
                q = Quali(quint8(genre == 8 ? 3 : 1), 1 + hasard.bounded(5));
                for (int r = 0; r < q->FReponses.Count(); ++r)
                    q->FReponses.Put(r, phrase(1 + hasard.bounded(hasard.bounded(3) == 0 ? 12 : 3)));
            } else {
                q = TexteVisu(QStringLiteral("{LINK}"), 250);
            }
            // Linked texts keep their title, since "{LINK}" is what makes them linked; replacing
            // it would turn them into ordinary questions.
            if (genre != 9 || i == 1) {
                // Long titles of one to three lines.
                q->FTitre.Clear();
                for (int l = hasard.bounded(3); l >= 0; --l)
                    q->FTitre.Add(phrase(1 + hasard.bounded(hasard.bounded(4) == 0 ? 40 : 6)));
            }
            const int tableau = hasard.bounded(7);
            q->TypeTableau = quint8(tableau == 0 ? 1 : tableau == 1 ? 2 : 0);
            // One opening question in five gets no heading text, the case where type 1 alone must
            // not start a table on the page.
            if (tableau == 0 && hasard.bounded(5) != 0)
                q->FTableau.Add(QStringLiteral("Tableau ") + phrase(1 + hasard.bounded(20)));
            p.AjouteVraiChamps(std::move(q));
        }
        p.CreerBuffer();
        const auto repond = [&] {
            for (int i = 1; i <= nombre; ++i) {
                TVultarQuestion* q = p.GetQuestion(i);
                if (auto* t = dynamic_cast<TvultarTexte*>(q)) {
                    t->SetString(phrase(hasard.bounded(hasard.bounded(4) == 0 ? 60 : 6)));
                } else if (auto* c = dynamic_cast<TvultarQuali*>(q)) {
                    // Codes go from 1 to the number of labels. For questions that take several
                    // answers, the two draws may give the same code twice.
                    const quint8 codes = quint8(c->FReponses.Count());
                    if (hasard.bounded(4) == 0)
                        Donne(*c, {});
                    else if (c->NbrRep == 1)
                        Donne(*c, {quint8(1 + hasard.bounded(codes))});
                    else
                        Donne(*c, {quint8(1 + hasard.bounded(codes)), quint8(1 + hasard.bounded(codes))});
                } else if (hasard.bounded(5) == 0) {
                    q->RazData();
                } else {
                    // Up to 99,999,999 in either sign, divided by 1 to 1000. The value may not
                    // suit the length or decimals drawn for the question; the expected page reads
                    // the answer back with GetAsString, so it follows whatever the question kept.
                    const double valeur = (hasard.bounded(2) == 0 ? -1 : 1) * hasard.bounded(100000000) /
                                          std::pow(10.0, hasard.bounded(4));
                    q->SetString(QString::number(valeur, 'f', 3));
                }
            }
        };
        // Kept for the three respondents, each with another window size, so kept rows must take
        // new answers and new places at once.
        TVisuFichecourante v;
        for (int respondent = 1; respondent <= 3; ++respondent) {
            SCOPED_TRACE(respondent);
            repond();
            const int largeur = 520 + hasard.bounded(900);
            PiloteModal pilote;
            pilote.Puis([&](QDialog& d) {
                auto& vue = static_cast<TVisuFichecourante&>(d);
                vue.setWindowState(Qt::WindowNoState);
                vue.resize(largeur, 300 + hasard.bounded(400));
                QCoreApplication::processEvents();
                qint32 fin = -1;
                const std::vector<Ligne> lignes = pageEntiere(p, vue, largeur, fin);
                // Checked before any scrolling: the end panel must already stand at its final
                // height although most rows have not been made, or the scroll bar would be wrong
                // from the start.
                EXPECT_EQ(vue.PanelFin->y(), fin);
                EXPECT_EQ(vue.PageScrollBox1->height(), fin + vue.PanelFin->height());
                const auto montres = [&] {
                    QStringList l;
                    for (QWidget* w : vue.L) {
                        const auto* e = qobject_cast<QTextEdit*>(w);
                        const auto* t = qobject_cast<QLabel*>(w);
                        l << decrit(w->objectName(),
                                    e   ? e->toPlainText()
                                    : t ? t->text()
                                        : QString(),
                                    w->geometry());
                    }
                    return l;
                };
                // Down the page by steps of every size, the scroll bar's
                // own and the page keys'.
                QScrollBar* barre = vue.ScrollBox1->verticalScrollBar();
                // Only the first five missing controls are reported, since one misplaced row could
                // otherwise fill the log with all those below it.
                int manques = 0;
                // The limit keeps a page that refuses to scroll from looping for ever. The usual
                // way out is reaching the end, after the rows seen there have been checked.
                for (int pas = 0; pas < 400; ++pas) {
                    const qint32 haut = barre->value();
                    const qint32 bas = haut + vue.ScrollBox1->viewport()->height();
                    const QStringList vus = montres();
                    for (const Ligne& ligne : lignes)
                        if (ligne.bas > haut && ligne.haut < bas)
                            for (const QString& c : ligne.controles)
                                if (!vus.contains(c) && manques++ < 5)
                                    ADD_FAILURE() << "at " << haut << ", not shown: " << c.toStdString();
                    if (haut == barre->maximum())
                        break;
                    if (hasard.bounded(3) == 0)
                        QTest::keyClick(&vue, Qt::Key_PageDown);
                    else
                        barre->setValue(haut + 1 +
                                        hasard.bounded(qMax(1, vue.ScrollBox1->viewport()->height())));
                }
                // Tells a page followed to its end from a loop stopped by its limit, in which case
                // the comparison below would miss rows.
                EXPECT_EQ(barre->value(), barre->maximum());
                QStringList attendus;
                for (const Ligne& ligne : lignes)
                    attendus << ligne.controles;
                // Beyond the checks made on the way, this one also catches controls in excess and
                // a wrong order, which a search for the expected ones cannot see.
                EXPECT_EQ(montres().join(u'\n').toStdString(), attendus.join(u'\n').toStdString());
                PiloteModal::Clique("cxButton2")(d);
            });
            EXPECT_FALSE(v.Execute(&p, respondent, QString()));
        }
    }
}

// ---- range dialog -------------------------------------------------------------------

class DialoguesImpression : public FenetresTest
{
};

// The first attempt, 5 to 3, must be refused with one message and leave the dialog open. The
// second, 3 to 3, must pass, which shows that equal bounds are allowed.
TEST_F(DialoguesImpression, TheRangeMustNotEndBeforeItStarts)
{
    TDiaChxIndiv d;
    PiloteModal pilote;
    bool resteOuvert = false;
    pilote.Puis([](QDialog& dlg) {
        dlg.findChild<QSpinBox*>(QStringLiteral("Se1"))->setValue(5);
        dlg.findChild<QSpinBox*>(QStringLiteral("Se2"))->setValue(3);
        PiloteModal::Clique("OKBtn")(dlg);
    });
    // Runs once the refusal's message box has been answered. Correcting only the start shows that
    // the end value typed earlier was kept.
    pilote.Puis([&](QDialog& dlg) {
        resteOuvert = dlg.isVisible();
        dlg.findChild<QSpinBox*>(QStringLiteral("Se1"))->setValue(3);
        PiloteModal::Clique("OKBtn")(dlg);
    });
    // The answer to the message box is given beforehand, as the box opens inside Execute and
    // nothing else could close it.
    boites.Answer(IDOK);
    EXPECT_TRUE(d.Execute(10));
    EXPECT_TRUE(resteOuvert);
    ASSERT_EQ(boites.Texts().size(), 1);
    EXPECT_EQ(boites.Texts()[0],
              QStringLiteral("La valeur de départ doit être inférieur ou égal à la valeur de fin."));
    EXPECT_EQ(boites.Log()[0].Caption, QStringLiteral("Attention"));
    EXPECT_EQ(d.Se1->value(), 3);
    EXPECT_EQ(d.Se2->value(), 3);
    // The number passed to Execute is the highest respondent that can be asked for.
    EXPECT_EQ(d.Se2->maximum(), 10);
}

// ---- list of screens to print --------------------------------------------------------

class ListeImpression : public FenetresTest
{
protected:
    void SetUp() override
    {
        // The base fixture is prepared first, then five screens of one closed question each,
        // numbered 1 to 5.
        FenetresTest::SetUp();
        for (int i = 1; i <= 5; ++i)
            param.AjouteVraiChamps(Quali(1, 2, QStringLiteral("Question %1").arg(i)));
        param.CreerBuffer();
    }
    // Runs the dialog over `depart`; `action` acts on it, then OK.
    QList<qint32> Execute(const QList<qint32>& depart, const std::function<void(TListeQuestionImpr&)>& action,
                          bool* resultat = nullptr)
    {
        // Passed to the dialog as the starting selection and read back after it closes, so it
        // carries both what goes in and what comes out.
        TListInt liste;
        for (qint32 n : depart)
            liste.Add(n);
        TListeQuestionImpr d(&f);
        PiloteModal pilote;
        pilote.Puis([&](QDialog& dlg) {
            action(static_cast<TListeQuestionImpr&>(dlg));
            // An action may close the dialog itself, with Cancel for example; OK is pressed only
            // if it is still open.
            if (dlg.isVisible())
                PiloteModal::Clique("OKBtn")(dlg);
        });
        const bool r = d.Execute(&param, liste);
        if (resultat)
            *resultat = r;
        QList<qint32> fin;
        for (int i = 0; i < liste.Count(); ++i)
            fin << liste.GetEntier(i);
        return fin;
    }
    static void Choisit(TListeQuestionImpr& d, std::initializer_list<int> lignes)
    {
        // Clearing first makes the selection exactly `lignes`, whatever the dialog had selected on
        // opening.
        d.ListBox1->clearSelection();
        for (int l : lignes)
            d.ListBox1->item(l)->setSelected(true);
    }

    TvultarParam param;
    TFoPrinc f;
};

TEST_F(ListeImpression, BlocksMoveUpAndDownAsOneKeepingTheirOrder)
{
    struct Cas
    {
        const char* nom;
        std::initializer_list<int> choisies; // 0-based lines
        bool monte;
        QList<qint32> attendu;
    };
    const Cas cas[] = {
        {"monte", {2, 3}, true, {1, 3, 4, 2, 5}},
        {"monte avec la premiere", {0, 2}, true, {1, 3, 2, 4, 5}},
        {"descend", {1, 2}, false, {1, 4, 2, 3, 5}},
        {"descend depuis l'avant-derniere", {2, 3}, false, {1, 2, 5, 3, 4}},
        {"descend avec la derniere", {3, 4}, false, {1, 2, 3, 4, 5}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QList<int> selection;
        const QList<qint32> fin = Execute({1, 2, 3, 4, 5}, [&](TListeQuestionImpr& d) {
            Choisit(d, c.choisies);
            QTest::mouseClick(c.monte ? d.SpeedButton1 : d.SpeedButton2, Qt::LeftButton);
            // The screen's number is read from the start of the line, as in "4 - Question 4",
            // because after the move the line's index no longer tells which screen it holds.
            for (int i = 0; i < d.ListBox1->count(); ++i)
                if (d.ListBox1->item(i)->isSelected())
                    selection << d.ListBox1->item(i)->text().section(QLatin1Char(' '), 0, 0).toInt();
        });
        EXPECT_EQ(fin, c.attendu);
        // The block stays selected, nothing else.
        QList<int> attendue;
        // The list starts as 1 to 5, so line `l` held screen l + 1. Comparing numbers checks that
        // the selection followed the screens and did not stay on the old lines.
        for (int l : c.choisies)
            attendue << l + 1;
        EXPECT_EQ(selection, attendue);
    }
}

TEST_F(ListeImpression, LinesNameTheScreenAndItsTitleEraseAndInitialOrder)
{
    QString premiere;
    const QList<qint32> fin = Execute({4, 2}, [&](TListeQuestionImpr& d) {
        premiere = d.ListBox1->item(0)->text();
        // Both lines are selected, so erasing leaves the list empty, the state in which neither OK
        // nor Cancel may close the dialog.
        Choisit(d, {0, 1});
        QTest::mouseClick(d.BtnEffacer, Qt::LeftButton);
        // An empty list closes neither way.
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
        QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        // Brings back all five screens in their order, not the 4 and 2 the dialog was opened with.
        // The list being filled again, the OK pressed by Execute closes it.
        QTest::mouseClick(d.BtnOrdreInitial, Qt::LeftButton);
    });
    EXPECT_EQ(premiere, QStringLiteral("4 - Question 4"));
    EXPECT_EQ(fin, (QList<qint32>{1, 2, 3, 4, 5}));

    ImprimanteInstallee imprimante;
    bool ok = true;
    const QList<qint32> annule = Execute(
        {3},
        [&](TListeQuestionImpr& d) {
            QTest::mouseClick(d.BtnImprimante, Qt::LeftButton);
            QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
        },
        &ok);
    // Cancel returns false and leaves the caller's list as it was, even after the printer button
    // has been used.
    EXPECT_FALSE(ok);
    EXPECT_EQ(annule, QList<qint32>{3});
}

TEST_F(ListeImpression, ThePrinterButtonRunsThePrinterSetupAndLeavesTheDialogOpen)
{
    ImprimanteInstallee imprimante;
    int configurations = 0;
    // Replies to the print dialogs in place of a user. It counts only the requests for the
    // printer's setup, so an ordinary print request would leave the count at 0 and fail the test.
    imprimante.Essai->Reponse = [&](TDemandeDialogueImpression& d) {
        configurations += d.Configuration ? 1 : 0;
        return false;
    };
    bool ouvert = false;
    Execute({1}, [&](TListeQuestionImpr& d) {
        QTest::mouseClick(d.BtnImprimante, Qt::LeftButton);
        ouvert = d.isVisible();
    });
    EXPECT_EQ(configurations, 1);
    EXPECT_TRUE(ouvert);
}

// ---- answer sheet of a respondent ------------------------------------------------------

class FicheReponse : public FenetresTest
{
protected:
    void SetUp() override
    {
        FenetresTest::SetUp();
        param.SetVersion(23);
        param.SetNom(Chemin(QStringLiteral("ENQ")));
        param.AjouteVraiChamps(TexteVisu(QStringLiteral("Adresse")));
        param.AjouteVraiChamps(TexteVisu(QStringLiteral("{LINK}")));
        param.AjouteVraiChamps(Quali(1, 3, QStringLiteral("Avis")));
        param.AjouteVraiChamps(Quali(2, 3, QStringLiteral("Choix")));
        param.CreerBuffer();
        // On disk, as every study is: a stored respondent is printed from a
        // reading of its own.
        param.sauvegarde(23);
        // The questionnaire is attached first, then writing is allowed, then the file is opened,
        // since the respondents below are stored through it.
        saisie.SetParam(&param);
        saisie.SetReadOnly(false);
        saisie.SetOuvert(true);
        // Two stored respondents.
        for (const char* adresse : {"1 place Bellecour", "8 quai Perrache"}) {
            // Clears the previous respondent's answers first, so that nothing carries over into
            // the next record.
            param.RAZTotal();
            param.GetQuestion(1)->SetString(QString::fromLatin1(adresse));
            Donne(Q<TvultarQuali>(param, 3), {3});
            Donne(Q<TvultarQuali>(param, 4), {1, 3});
            // Storing with number 0 adds a respondent instead of replacing one; the two passes
            // give the two records that the dialog's upper bound shows later.
            saisie.Enregistrer(0);
        }
    }
    QStringList Etat()
    {
        // Describes each question of the questionnaire in memory by its answer, or "nc" when not
        // concerned, and its TypeRep. With the state added to the text, a question restored with
        // the right answer but another state is also noticed.
        QStringList e;
        for (int i = 1; i <= param.NBChamps(); ++i) {
            TVultarQuestion* q = param.GetQuestion(i);
            e << (q->Nc() ? QStringLiteral("nc") : q->GetAsString()) + QStringLiteral("/%1").arg(q->TypeRep);
        }
        return e;
    }

    TvultarParam param;
    // Declared after the questionnaire it points to, so it is destroyed before it.
    TvultarSaisie saisie;
    TFoPrinc f;
};

TEST_F(FicheReponse, PrintingAnotherRespondentLeavesTheOneBeingEnteredWhole)
{
    // The respondent being entered: an address over the linked text, a
    // not-concerned question and a question with two answers.
    param.RAZTotal();
    // Blanks at the ends of a text are not kept by a store either.
    param.GetQuestion(1)->SetString(QStringLiteral("25 avenue"));
    param.GetQuestion(2)->SetString(QStringLiteral("Jean Jaurès"));
    Q<TvultarQuali>(param, 3).Setnc(true);
    Donne(Q<TvultarQuali>(param, 4), {2, 1});
    // Taken just before printing and compared after it: reading another respondent from the file
    // must not go through the questionnaire that is being filled.
    const QStringList avant = Etat();

    // Printed from the data file, not through the questionnaire being filled.
    ImprimanteInstallee imprimante;
    TTriFicheReponse dlg(&f);
    PiloteModal pilote;
    pilote.Puis([](QDialog& d) {
        auto* autre = d.findChild<QRadioButton*>(QStringLiteral("RadioButton2"));
        auto* numero = d.findChild<QSpinBox*>(QStringLiteral("SpinEdit1"));
        // The number can be typed only once the other respondent's button is chosen, and its upper
        // bound is the count of stored respondents.
        EXPECT_FALSE(numero->isEnabled());
        QTest::mouseClick(autre, Qt::LeftButton);
        EXPECT_TRUE(numero->isEnabled());
        EXPECT_EQ(numero->maximum(), 2);
        numero->setValue(2);
        PiloteModal::Clique("OKBtn")(d);
    });
    EXPECT_TRUE(dlg.Execute(true, false, 0, QStringLiteral("Fiche"), &saisie, true));

    const QStringList textes = imprimante.Textes();
    EXPECT_TRUE(textes.contains(QStringLiteral("Fiche")));
    EXPECT_TRUE(textes.contains(QStringLiteral("Réponses de l'individu 2")));
    EXPECT_TRUE(textes.contains(QStringLiteral("8 quai Perrache")));
    // The address being entered must not reach the paper, which would mean that the sheet mixed
    // the two respondents.
    EXPECT_FALSE(textes.contains(QStringLiteral("25 avenue")));
    EXPECT_EQ(ImprimanteEssai::Pages(imprimante.Pdf()), 1);
    EXPECT_EQ(Etat(), avant);
    EXPECT_EQ(boites.Texts(), QStringList{QStringLiteral("Impression terminée : la fiche de l'individu 2 est "
                                                         "imprimée dans le fichier « %1 ».")
                                              .arg(QDir::toNativeSeparators(imprimante.Pdf()))});
}

TEST_F(FicheReponse, TheCurrentRespondentIsPrintedAsItIs)
{
    ImprimanteInstallee imprimante;
    param.RAZTotal();
    // This address is never stored, so finding it on the sheet proves that the answers came from
    // memory and not from the data file.
    param.GetQuestion(1)->SetString(QStringLiteral("3 rue Neuve"));
    TTriFicheReponse dlg(&f);
    PiloteModal pilote;
    // OK is pressed without touching the choices: with these arguments the dialog opens on the
    // current respondent.
    pilote.Puis(PiloteModal::Clique("OKBtn"));
    EXPECT_TRUE(dlg.Execute(false, true, 0, QString(), &saisie, false));
    EXPECT_TRUE(imprimante.Textes().contains(QStringLiteral("Individu courant")));
    EXPECT_TRUE(imprimante.Textes().contains(QStringLiteral("3 rue Neuve")));
    EXPECT_EQ(imprimante.Journal.count(QStringLiteral("Termine")), 1);
    EXPECT_EQ(boites.Texts(),
              QStringList{QStringLiteral("Impression terminée : la fiche de l'individu en cours de "
                                         "saisie est imprimée dans le fichier « %1 ».")
                              .arg(QDir::toNativeSeparators(imprimante.Pdf()))});

    PiloteModal annule;
    annule.Puis(PiloteModal::Clique("CancelBtn"));
    TTriFicheReponse autre(&f);
    EXPECT_FALSE(autre.Execute(false, true, 0, QString(), &saisie, false));
    // The count is still 1, the job of the first dialog: cancelling started no further print job
    // that came to its end.
    EXPECT_EQ(imprimante.Journal.count(QStringLiteral("Termine")), 1);
}

} // namespace
