// The findings and the report options on the real main window.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/options/timpressionrapport.h"
#include "entry/options/tvultardekrapport.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tfoprinc.h"
#include "entry/shell/toptrap.h"
#include "platform/tinifile.h"
#include "respondents/tvultarsaisie.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

// Drives the findings dialog and the report options dialog through the main window, with scripted
// steps standing in for the operator. Ouvre must come first, since it sets the study and data
// paths and opens the entry that the other helpers act on. A test queues a dialog step, opens the
// dialog, then ends the respondent with Termine and reads the stored notes back with Notes.
class RapportsFenetre : public FenetresTest
{
protected:
    void Ouvre()
    {
        etude = EtudeReelle(Chemin(QStringLiteral("etude")));
        // The data file sits beside the study and differs only in its extension; Notes derives the
        // .SD001 path from it in turn.
        donnees = ChangeFileExt(etude, QStringLiteral(".S001"));
        // A failed assertion here returns from Ouvre only, so the calling test still runs on.
        ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
        f.Classique1Execute();
        QApplication::setActiveWindow(&f);
    }
    // Notes typed into the findings dialog of the current question.
    static PiloteModal::Etape Note(const QString& constat, const QString& observation, int niveau)
    {
        // Captures by value because the step runs after Note has returned, when references to its
        // arguments would dangle.
        return [=](QDialog& d) {
            d.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->setPlainText(constat);
            d.findChild<QPlainTextEdit*>(QStringLiteral("Memo2"))->setPlainText(observation);
            d.findChild<QSpinBox*>(QStringLiteral("SpinEdit1"))->setValue(niveau);
            PiloteModal::Clique("OKBtn")(d);
        };
    }
    void Termine()
    {
        QTest::keyClicks(f.SaisieQuali, QStringLiteral("2"));
        // The reply is queued before FinIndividu, which is expected to ask for confirmation.
        boites.Answer(IDYES);
        f.FinIndividu();
    }
    QString Notes(const char* section, const char* cle) const
    {
        // The default text tells a key that was never written from one stored empty.
        return TIniFile(ChangeFileExt(donnees, QStringLiteral(".SD001")))
            .ReadString(QString::fromLatin1(section), QString::fromLatin1(cle), QStringLiteral("<absent>"));
    }

    QString etude, donnees;
    TFoPrinc f;
};

} // namespace

TEST_F(RapportsFenetre, NotesOfEachRespondentAreWrittenUnderItsOwnNumber)
{
    Ouvre();
    ASSERT_EQ(f.Action(QStringLiteral("Rapport"))->shortcut(), QKeySequence(Qt::Key_F10));
    PiloteModal pilote;
    // Queued before the trigger, because a modal dialog holds up the test until it closes.
    pilote.Puis(Note(QStringLiteral("A\nB"), QString(), 3));
    f.Action(QStringLiteral("Rapport"))->trigger();
    EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("Sa_RapportFrm")});
    EXPECT_EQ(f.LesRapports->Dek(1)->FConstat, QStringLiteral("A\r\nB"));
    Termine();
    // The line break takes three forms: a newline in the memo, CR LF in FConstat, and a backslash
    // followed by "n" in the file, which keeps the note on one line.
    EXPECT_EQ(Notes("1", "cons1"), QStringLiteral("A\\nB"));
    EXPECT_EQ(Notes("1", "niv1"), QStringLiteral("3"));
    // The next respondent starts without notes.
    EXPECT_TRUE(f.LesRapports->Dek(1)->FConstat.isEmpty());

    // The button does the same; the second respondent's notes leave the
    // first one's alone.
    pilote.Puis(Note(QString(), QStringLiteral("deuxième"), 2));
    QTest::mouseClick(f.sb_AddConstat, Qt::LeftButton);
    Termine();
    EXPECT_EQ(Notes("1", "cons1"), QStringLiteral("A\\nB"));
    EXPECT_EQ(Notes("2", "obs1"), QStringLiteral("deuxième"));
    // The second respondent's finding was left empty, so no key is written for it.
    EXPECT_EQ(Notes("2", "cons1"), QStringLiteral("<absent>"));

    // Cancel leaves the item unchanged.
    f.LesRapports->Dek(1)->FConstat = QStringLiteral("gardé");
    pilote.Puis([](QDialog& d) {
        d.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->setPlainText(QStringLiteral("oublié"));
        PiloteModal::Clique("CancelBtn")(d);
    });
    f.RapportExecute();
    EXPECT_EQ(f.LesRapports->Dek(1)->FConstat, QStringLiteral("gardé"));
}

TEST_F(RapportsFenetre, ReportOptionsStayOpenWhileTheLevelsAreReversed)
{
    Ouvre();
    PiloteModal pilote;
    bool resteOuvert = false;
    pilote.Puis([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Options d'impression du rapport"));
        d.findChild<QSpinBox*>(QStringLiteral("MinPrior"))->setValue(4);
        d.findChild<QSpinBox*>(QStringLiteral("MaxPrior"))->setValue(2);
        d.findChild<QCheckBox*>(QStringLiteral("cbNum"))->setChecked(true);
        PiloteModal::Clique("OKBtn")(d);
        // Read between the two OK clicks: 4 to 2 is refused and the dialog stays, then 4 to 5 is
        // accepted.
        resteOuvert = d.isVisible();
        d.findChild<QSpinBox*>(QStringLiteral("MaxPrior"))->setValue(5);
        PiloteModal::Clique("OKBtn")(d);
    });
    f.Action(QStringLiteral("ActRapport2"))->trigger();
    EXPECT_TRUE(resteOuvert);
    EXPECT_EQ(f.imprRap->NivDep, 4);
    EXPECT_EQ(f.imprRap->NivArr, 5);
    EXPECT_TRUE(f.imprRap->IncludeQnNo);
    // The step never touches this option, so it must come through as already set.
    EXPECT_TRUE(f.imprRap->Constat);
}
