// What follows a stored respondent on the real main window: the findings
// report (built, opened or linked from the record view), the printed answer
// sheet, and the operator's notes of corrected respondents.
#include "fenetresfixture.h"
#include "imprimanteinstallee.h"
#include "pilotemodal.h"

#include "entry/options/timpressionrapport.h"
#include "entry/options/tvultardekrapport.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tfoprinc.h"
#include "entry/shell/tvisufichecourante.h"
#include "platform/shellopen.h"
#include "platform/tinifile.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/tvultarsaisie.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

namespace {

// Drives a real TFoPrinc with keystrokes and menu actions, ends a respondent, then checks what was
// stored, opened, printed and noted. Each test first writes a study to disk with Etude, loads it
// with Ouvre and sets the two output options with Coche. Message boxes and modal dialogs run
// inside the call that ends the respondent, so their answers are queued before that call. The
// results are then read back from the list filled by the ShellOpen handler, the recording printer
// and the notes file beside the study.
const QString SSauverFin = QStringLiteral("Souhaitez-vous sauvegarder ce questionnaire ?");
const QString SEnregistrerFin = QStringLiteral("Enregistrer les modifications ?");

// The members are built before SetUp runs, and each test has its own window. Etude must come
// before Ouvre, because it sets the path that Ouvre, Notes and Note work from. Notes must also be
// written before Ouvre when a test expects the window to load them.
class ImpressionFin : public FenetresTest
{
protected:
    void SetUp() override
    {
        FenetresTest::SetUp();
        // The handler only records the target and answers true, so a report counts as opened
        // without any viewer being started.
        ShellOpen::SetHandler([this](const QString& cible, const QString&) {
            ouverts << cible;
            return true;
        });
    }
    // The demo study with `individus` stored respondents; respondent r
    // lives in "Ville r".
    void Etude(qint32 individus)
    {
        const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
        // The extension must agree with the one given to SetExtension below, or the window would
        // be pointed at another file than the one filled here.
        donnees = ChangeFileExt(p, QStringLiteral(".S001"));
        TvultarParam param;
        TvultarSaisie saisie;
        param.SetNom(ChangeFileExt(p, QString()));
        param.SetEstOuvert(true);
        saisie.SetParam(&param);
        saisie.SetExtension(QStringLiteral("S001"));
        saisie.SetReadOnly(false);
        saisie.SetOuvert(true);
        for (qint32 r = 1; r <= individus; ++r) {
            param.RAZTotal();
            // Answers alternate between 1 and 2: r = 1 gives 2 - 1 = 1, r = 2 gives 2 - 0 = 2, r =
            // 3 gives 1 again.
            param.GetQuestion(1)->SetEditText(QString::number(2 - r % 2));
            param.GetQuestion(11)->SetString(QStringLiteral("Ville %1").arg(r));
            // Each call with 0 adds a record, so respondents are numbered from 1 in loop order.
            // With `individus` at 0 the loop is skipped and the study has no respondent.
            saisie.Enregistrer(0);
        }
        // Closed here so that the window opens the data file itself, from what is on disk.
        saisie.SetOuvert(false);
    }
    // With `individu` at 0 the window starts a new respondent; another number opens that stored
    // respondent in correction. `quitter` makes the end of that respondent ask the application to
    // halt. A failed ASSERT returns from this helper only, not from the test that called it.
    void Ouvre(qint32 individu = 0, bool quitter = false)
    {
        ASSERT_TRUE(f.Execute(nullptr, donnees, individu, quitter, 0));
        f.Classique1Execute();
        QApplication::setActiveWindow(&f);
    }
    void Coche(const char* commande, bool coche)
    {
        // setChecked changes the state without emitting triggered, so ticking the sheet option
        // does not run the command attached to it, which opens a dialog.
        f.Action(QString::fromLatin1(commande))->setChecked(coche);
    }
    QString Notes() const { return TvultarDekRapport::NomFichierNotes(donnees); }
    // The notes file has one section per respondent number, and its keys end with the number of
    // the finding: cons3 in section 2 is the FConstat of Dek(3) for respondent 2. A missing
    // section or key reads as an empty string, which is how the tests show that nothing was
    // written.
    QString Note(qint32 individu, const QString& cle) const
    {
        TIniFile ini(Notes());
        return ini.ReadString(QString::number(individu), cle, QString());
    }
    void EcritNotes(const QByteArray& texte) { Ecrit(Notes(), texte); }

    QString donnees;
    QStringList ouverts;
    // Declared last, so it is destroyed first, while the list filled by the ShellOpen handler
    // still exists.
    TFoPrinc f;
};

} // namespace

TEST_F(ImpressionFin, AStoredRespondentHasItsReportOpenedAndItsSheetPrintedAsTheOptionsSay)
{
    Etude(1);
    Ouvre();
    ImprimanteInstallee imprimante;
    struct Cas
    {
        bool rapport, fiche;
    };
    // The four combinations of the two options, run in the same window. One respondent is stored
    // beforehand, so the cases store numbers 2, 3, 4 and 5, and an option left over from the case
    // before would show.
    const Cas cas[] = {{true, true}, {false, false}, {true, false}, {false, true}};
    qint32 stockes = 1;
    for (const Cas& c : cas) {
        SCOPED_TRACE(QStringLiteral("rapport %1 fiche %2").arg(c.rapport).arg(c.fiche).toStdString());
        Coche("ImprimeRapport1", c.rapport);
        Coche("ImprimerLaFicheSaisie1", c.fiche);
        // The three records are emptied so that the counts below concern this case alone.
        ouverts.clear();
        imprimante.Essai->Textes.clear();
        imprimante.Journal.clear();

        QTest::keyClicks(f.SaisieQuali, QStringLiteral("2"));
        boites.Answer(IDYES);
        EXPECT_TRUE(f.FinIndividu());
        ++stockes;
        // Fatal on failure, because the page, the sheet and the status message are all looked up
        // by this number.
        ASSERT_EQ(f.Saisie()->NombreIndividu(), stockes);
        EXPECT_EQ(boites.Texts().last(), SSauverFin);

        if (c.rapport) {
            // The page of the respondent just stored, beside the data file.
            ASSERT_EQ(ouverts.size(), 1);
            EXPECT_EQ(ouverts[0], f.imprRap->LeFichierHTML());
            EXPECT_EQ(QFileInfo(ouverts[0]).absolutePath(), QFileInfo(donnees).absolutePath());
            const QByteArray page = Lit(ouverts[0]);
            EXPECT_TRUE(page.contains(QStringLiteral("Individu %1").arg(stockes).toLatin1()))
                << page.left(200).data();
        } else {
            EXPECT_TRUE(ouverts.isEmpty());
        }
        if (c.fiche) {
            EXPECT_EQ(imprimante.Journal.count(QStringLiteral("Termine")), 1);
            EXPECT_TRUE(
                imprimante.Textes().contains(QStringLiteral("Réponses de l'individu %1").arg(stockes)));
            // Its word on the status line, where the next respondent does
            // not wait on it.
            EXPECT_EQ(f.statusBar()->currentMessage(),
                      QStringLiteral("Impression terminée : la fiche de l'individu %1 est imprimée dans le "
                                     "fichier « %2 ».")
                          .arg(stockes)
                          .arg(QDir::toNativeSeparators(imprimante.Pdf())));
        } else {
            EXPECT_TRUE(imprimante.Journal.isEmpty());
        }
        f.statusBar()->clearMessage();
        // The next respondent starts clean whatever was printed.
        EXPECT_EQ(f.Question(), 1);
        EXPECT_EQ(f.Param()->GetQuestion(11)->GetAsString(), QString());
    }
}

TEST_F(ImpressionFin, TheSheetPrintsTheChosenScreensUnderTheStudyFileName)
{
    Etude(0);
    Ouvre();
    ImprimanteInstallee imprimante;
    Coche("ImprimeRapport1", false);
    Coche("ImprimerLaFicheSaisie1", true);
    f.ListeDesQuestionsImprimable = {11};
    QTest::keyClicks(f.SaisieQuali, QStringLiteral("2"));
    // Set directly on the question, as the window is still not at question 11; the text gives the
    // sheet something recognisable to print.
    f.Param()->GetQuestion(11)->SetString(QStringLiteral("Lyon"));
    boites.Answer(IDYES);
    f.FinIndividu();
    const QStringList textes = imprimante.Textes();
    // The list matches whole entries, so "Lyon" must have been drawn as a text of its own.
    EXPECT_TRUE(textes.contains(QStringLiteral("Lyon"))) << textes.join(u'|').toStdString();
    // Only the listed screen: question 1's answer is not on the sheet.
    EXPECT_FALSE(textes.contains(f.Param()->GetQuestion(1)->GetAsString()));
    EXPECT_TRUE(textes.contains(f.LeFichier()));
}

TEST_F(ImpressionFin, APrinterErrorIsReportedAfterTheStoreWhichStands)
{
    Etude(0);
    Ouvre();
    // No printer at all on the machine.
    QTemporaryDir dossier;
    // The empty list and empty default name stand for a machine without printers. The raw pointer
    // passes to the unique_ptr made by the factory below.
    auto* b = new ImprimanteEssai(dossier.filePath(QStringLiteral("x.pdf")), {}, QString(), nullptr);
    // Order matters: the factory is set, the current printer is released, and the next call
    // creates one through the factory. The factory is then removed, since a second call would give
    // the same pointer to a second owner.
    TPrinterBackend::SetFabrique([b] { return std::unique_ptr<TPrinterBackend>(b); });
    LibereImprimanteCourante();
    ImprimanteCourante();
    TPrinterBackend::SetFabrique({});

    Coche("ImprimeRapport1", false);
    Coche("ImprimerLaFicheSaisie1", true);
    QTest::keyClicks(f.SaisieQuali, QStringLiteral("2"));
    // Answers are used in order: IDYES for the save question, then IDOK for the printer message.
    // FinIndividu still returns true, so a failed print does not undo or block the store.
    boites.Answer(IDYES).Answer(IDOK);
    EXPECT_TRUE(f.FinIndividu());
    // Released by hand, since no ImprimanteInstallee does it here, and before the temporary folder
    // goes.
    LibereImprimanteCourante();
    EXPECT_EQ(f.Saisie()->NombreIndividu(), 1);
    EXPECT_EQ(boites.Texts(),
              (QStringList{SSauverFin, QStringLiteral("Aucune imprimante par défaut sélectionnée")}));
    EXPECT_EQ(f.Question(), 1);
}

TEST_F(ImpressionFin, TheRecordViewLinksTheReportAndTheWindowDoesNotOpenIt)
{
    Etude(0);
    Ouvre();
    // The record view now opens inside FinIndividu. No answer is queued for the save question: the
    // click on cxButton1 leads to the store.
    f.VisuFiche = true;
    Coche("ImprimeRapport1", true);
    QTest::keyClicks(f.SaisieQuali, QStringLiteral("2"));
    bool lien = false;
    {
        PiloteModal pilote;
        pilote.Puis([&](QDialog& d) {
            auto& vue = static_cast<TVisuFichecourante&>(d);
            // isVisibleTo tells whether the panel would show within its dialog, whatever the state
            // of the dialog itself. It is read now because the dialog is gone once FinIndividu
            // returns.
            lien = vue.PanelRapport->isVisibleTo(&vue);
            emit vue.OvcURLRapport->linkActivated(QStringLiteral("rapport"));
            PiloteModal::Clique("cxButton1")(d);
        });
        EXPECT_TRUE(f.FinIndividu());
        EXPECT_EQ(pilote.Restantes(), 0);
    }
    EXPECT_TRUE(lien);
    EXPECT_EQ(f.Saisie()->NombreIndividu(), 1);
    // Opened once, by the link only.
    EXPECT_EQ(ouverts, QStringList{f.imprRap->LeFichierHTML()});
    EXPECT_TRUE(QFileInfo::exists(ouverts.value(0)));

    // Without the report option the view offers no link.
    Coche("ImprimeRapport1", false);
    ouverts.clear();
    QTest::keyClicks(f.SaisieQuali, QStringLiteral("2"));
    PiloteModal sans;
    sans.Puis([&](QDialog& d) {
        lien = static_cast<TVisuFichecourante&>(d).PanelRapport->isVisibleTo(&d);
        PiloteModal::Clique("cxButton1")(d);
    });
    EXPECT_TRUE(f.FinIndividu());
    // `lien` is still true from the first half, so this also fails if the dialog step never ran.
    EXPECT_FALSE(lien);
    EXPECT_EQ(f.Saisie()->NombreIndividu(), 2);
    EXPECT_TRUE(ouverts.isEmpty());
}

TEST_F(ImpressionFin, ARespondentOpenedToLeaveHasItsNotesWrittenAndItsReportOpenedBeforeTheEnd)
{
    Etude(2);
    // Section 1 belongs to another respondent and must survive the rewriting of section 2.
    EcritNotes("[2]\r\ncons3=Ancien constat\r\nniv3=2\r\n[1]\r\nobs1=Autre individu\r\nniv1=1\r\n");
    Ouvre(2, true);
    ASSERT_TRUE(f.Correction());
    ImprimanteInstallee imprimante;
    Coche("ImprimeRapport1", true);
    Coche("ImprimerLaFicheSaisie1", true);
    // The corrected respondent's notes came with it.
    ASSERT_NE(f.LesRapports->Dek(3), nullptr);
    EXPECT_EQ(f.LesRapports->Dek(3)->FConstat, QStringLiteral("Ancien constat"));
    f.LesRapports->Dek(1)->FObservation = QStringLiteral("Revu");

    // Respondent 2 was stored with answer 2 (2 - 2 % 2), so typing 1 is a real change to save.
    QTest::keyClicks(f.SaisieQuali, QStringLiteral("1"));
    f.DernQuest();
    boites.Answer(IDYES);
    // The recording application control throws where the program would end. Everything checked
    // below must therefore have been done before the halt was requested.
    EXPECT_THROW(f.QuestSuiv(true), RecordingApplicationControl::HaltRequested);
    EXPECT_EQ(application.Count(RecordingApplicationControl::TRequest::Halt), 1);

    EXPECT_EQ(Note(2, QStringLiteral("obs1")), QStringLiteral("Revu"));
    EXPECT_EQ(Note(2, QStringLiteral("cons3")), QStringLiteral("Ancien constat"));
    EXPECT_EQ(Note(1, QStringLiteral("obs1")), QStringLiteral("Autre individu"));
    ASSERT_EQ(ouverts.size(), 1);
    EXPECT_TRUE(Lit(ouverts[0]).contains("Individu 2"));
    EXPECT_TRUE(imprimante.Textes().contains(QStringLiteral("Réponses de l'individu 2")));
}

TEST_F(ImpressionFin, CorrectingDuringANewRespondentKeepsTheNotesOfTheOthers)
{
    Etude(2);
    EcritNotes("[2]\r\ncons1=Dernier\r\nniv1=1\r\n");
    Ouvre();
    Coche("ImprimeRapport1", true);
    // A correction started in the middle of a new respondent, then stopped
    // without storing: no section is written.
    {
        PiloteModal pilote;
        // The dialog is accepted as it opens, which selects respondent 1, as asserted below.
        pilote.Puis(PiloteModal::Clique("OKBtn"));
        f.Action(QStringLiteral("Corrigerunindividus1"))->trigger();
    }
    ASSERT_TRUE(f.Correction());
    ASSERT_EQ(f.Indiv(), 1);
    f.LesRapports->Dek(2)->FConstat = QStringLiteral("Non gardé");
    boites.Answer(IDNO);
    f.Action(QStringLiteral("Arrterlacorrection1"))->trigger();
    ASSERT_FALSE(f.Correction());
    EXPECT_EQ(Note(2, QStringLiteral("cons1")), QStringLiteral("Dernier"));
    EXPECT_EQ(Note(1, QStringLiteral("cons2")), QString());
    // The report option is ticked, yet a correction that is not stored opens no report.
    EXPECT_TRUE(ouverts.isEmpty());

    // Stopped with storing: the corrected respondent's notes are written,
    // and the next new respondent's go under its own number.
    {
        PiloteModal encore;
        encore.Puis(PiloteModal::Clique("OKBtn"));
        f.Action(QStringLiteral("Corrigerunindividus1"))->trigger();
    }
    ASSERT_TRUE(f.Correction());
    f.LesRapports->Dek(2)->FConstat = QStringLiteral("Corrigé");
    boites.Answer(IDYES);
    f.Action(QStringLiteral("Arrterlacorrection1"))->trigger();
    ASSERT_FALSE(f.Correction());
    EXPECT_EQ(Note(1, QStringLiteral("cons2")), QStringLiteral("Corrigé"));
    // The findings in memory are emptied, so the note on respondent 1 cannot pass to the new
    // respondent resumed here.
    EXPECT_EQ(f.LesRapports->Dek(2)->FConstat, QString());
    // Its report, with the note just written.
    ASSERT_EQ(ouverts.size(), 1);
    const QByteArray page = Lit(ouverts[0]);
    EXPECT_TRUE(page.contains("<title>\r\nIndividu 1\r\n</title>")) << page.left(120).data();
    // The page is compared as Latin-1 bytes, where é is the single byte E9.
    EXPECT_TRUE(page.contains("<P class=Constat>Corrig\xE9</P>")) << page.data();

    f.LesRapports->Dek(1)->FConstat = QStringLiteral("Nouveau");
    QTest::keyClicks(f.SaisieQuali, QStringLiteral("2"));
    boites.Answer(IDYES);
    EXPECT_TRUE(f.FinIndividu());
    ASSERT_EQ(f.Saisie()->NombreIndividu(), 3);
    // Two respondents were stored, so the new one is number 3 and its note goes to section 3. The
    // checks after it show that sections 1 and 2 keep only their own notes.
    EXPECT_EQ(Note(3, QStringLiteral("cons1")), QStringLiteral("Nouveau"));
    EXPECT_EQ(Note(1, QStringLiteral("cons1")), QString());
    EXPECT_EQ(Note(1, QStringLiteral("cons2")), QStringLiteral("Corrigé"));
    EXPECT_EQ(Note(2, QStringLiteral("cons1")), QStringLiteral("Dernier"));
}
