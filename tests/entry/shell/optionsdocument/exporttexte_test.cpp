// The text export of the main window, set by the document's entry options.
#include "entry/shell/fenetresfixture.h"

#include "entry/options/toptiondocvultar.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tfoprinc.h"
#include "paper/layout/registerpaperlayout.h"
#include "platform/tfilestream.h"
#include "platform/tmemorystream.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarinfouser.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/registreclassesdv.h"

#include <functional>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Exercises the text export of the main window end to end, on study files written to disk. Ouvre
// prepares the study, stores one respondent, writes the export options into the document beside
// the data file and opens the window on it. Each test then starts an export by the menu action,
// the button or closing the window, and checks the message shown, the file written or the answers
// held. Replies to message boxes are queued in boites before the step that raises them, since the
// box is answered inside that call.
class ExportFenetre : public FenetresTest
{
protected:
    void SetUp() override
    {
        FenetresTest::SetUp();
        RegistreClassesObjetsDV();
        RegisterPaperLayoutClasses();
        RegisterEntryOptionsClasses();
    }
    // The demo study with one stored respondent (a woman) and the export
    // options `modifie` sets in its document.
    void Ouvre(const std::function<void(TOptionDocVultar&)>& modifie, quint8 version = etudedemo::Version)
    {
        // The .S001 path is the base for the others: ChangeFileExt turns it into the .P and .fge
        // files of the same study.
        donnees = ChangeFileExt(EtudeReelle(Chemin(QStringLiteral("etude"))), QStringLiteral(".S001"));
        // For another version, the parameters are saved again in that version, and the data file
        // is deleted and created anew from them, before a respondent is added.
        if (version != etudedemo::Version) {
            TvultarParam p;
            p.SetNom(ChangeFileExt(donnees, QString()));
            p.SetEstOuvert(true);
            p.sauvegarde(version);
            QFile::remove(donnees);
            TvultarSaisie s;
            s.SetParam(&p);
            s.SetExtension(QStringLiteral("S001"));
            ASSERT_TRUE(s.Fabrique());
        }
        {
            // This block ends before the window opens the study, so these objects are gone by
            // then; s is destroyed before p, which it points to.
            TvultarParam p;
            TvultarSaisie s;
            s.SetParam(&p);
            s.SetNomComplet(donnees);
            p.SetEstOuvert(true);
            s.SetReadOnly(false);
            p.GetQuestion(1)->SetString(QStringLiteral("Une femme"));
            s.AjouterIndividuCourant();
        }
        {
            TLDVNode doc;
            ASSERT_TRUE(doc.LoadVultar(ChangeFileExt(donnees, QStringLiteral(".P"))));
            auto* o = dynamic_cast<TOptionDocVultar*>(doc.ParametresVultar());
            // A failed ASSERT returns from Ouvre only, not from the test that called it.
            ASSERT_NE(o, nullptr);
            modifie(*o);
            TMemoryStream flux;
            ASSERT_TRUE(doc.SaveToStream(flux));
            TFileStream::SaveBytesToFile(ChangeFileExt(donnees, QStringLiteral(".fge")), flux.Data());
        }
        ASSERT_TRUE(fenetre.Execute(nullptr, donnees, 0, false, 0));
    }
    QString Exporte() const { return QStringLiteral("Les données ont bien été exportées dans %1 ."); }

    QString donnees;
    TFoPrinc fenetre;
};

} // namespace

TEST_F(ExportFenetre, TheCommandSaysWhereOrThatItFailed)
{
    const QString sortie = Chemin(QStringLiteral("sorties/DEMO.txt"));
    Ouvre([&](TOptionDocVultar& o) {
        o.TypeETexte = TTypeExport::TeManuel;
        o.FichierETexte = Chemin(QStringLiteral("sorties/{@NomEtude}.txt"));
        // 59 is the character code of the semicolon, which the check on the first field expects
        // after "Une femme".
        o.SeparateurETexte = QStringLiteral("#59");
    });
    EXPECT_TRUE(fenetre.SBExportText->isVisibleTo(&fenetre));
    boites.Answer(IDOK);
    fenetre.Action(QStringLiteral("ActExportText"))->trigger();
    ASSERT_FALSE(boites.Log().isEmpty());
    EXPECT_EQ(boites.Log().last(), (MessageBoxRequest{Exporte().arg(sortie), SCaptionSaisie, MB_OK}));
    EXPECT_TRUE(Lit(sortie).startsWith("\"Une femme\";")) << Lit(sortie).left(40).constData();

    // A folder whose parent is a file cannot be made.
    Ecrit(Chemin(QStringLiteral("bloque")));
    // Changes the options of the document the open window holds, not the .fge file, so the next
    // export uses the new path without reopening the study.
    dynamic_cast<TOptionDocVultar*>(fenetre.LaListeDeNode()->ParametresVultar())->FichierETexte =
        Chemin(QStringLiteral("bloque/sous/x.txt"));
    boites.Answer(IDOK);
    QTest::mouseClick(fenetre.SBExportText, Qt::LeftButton);
    EXPECT_EQ(boites.Log().last().Text, QStringLiteral("Erreur pendant l'exportation"));
}

TEST_F(ExportFenetre, ClosingExportsWhenTheOptionsAskForIt)
{
    const QString sortie = Chemin(QStringLiteral("fermeture.txt"));
    Ouvre([&](TOptionDocVultar& o) {
        o.TypeETexte = TTypeExport::TeAuto;
        o.FichierETexte = sortie;
    });
    // Queues more than one Yes because the test does not fix how many boxes closing raises; for
    // the same reason the message is looked for anywhere in the log.
    for (int i = 0; i < 4; ++i)
        boites.Answer(IDYES);
    fenetre.close();
    EXPECT_TRUE(QFile::exists(sortie));
    EXPECT_TRUE(boites.Texts().contains(Exporte().arg(sortie))) << boites.Texts().join(u'|').toStdString();
}

// A file name taking an answer of a stored respondent, exported in the
// middle of a respondent: that respondent is read apart, and the one being
// entered is stored with its own answers and its own identification, not
// the respondent's named in the file name.
TEST_F(ExportFenetre, ExportingMidRespondentLeavesTheRespondentBeingEntered)
{
    Ouvre(
        [&](TOptionDocVultar& o) {
            o.TypeETexte = TTypeExport::TeManuel;
            // The name must resolve to "Une femme", the stored answer to question 1, while the
            // window holds "Un homme" for that question; a mix-up would show in either check.
            o.FichierETexte = Chemin(QStringLiteral("sorties/{@Quest=1;1}.txt"));
        },
        23);
    fenetre.Classique1Execute();
    QApplication::setActiveWindow(&fenetre);
    QTest::keyClicks(fenetre.SaisieQuali, QStringLiteral("1"));
    fenetre.Edit1->clear();
    QTest::keyClicks(fenetre.Edit1, QStringLiteral("40"));
    QTest::keyClick(fenetre.Edit1, Qt::Key_Return);
    ASSERT_EQ(fenetre.Question(), 3);
    // Taken before the export, to show that reading the stored respondent does not move the
    // current one.
    const qint32 enCours = fenetre.Param()->IndEnCours;

    boites.Answer(IDOK);
    fenetre.Action(QStringLiteral("ActExportText"))->trigger();
    EXPECT_EQ(boites.Log().last().Text, Exporte().arg(Chemin(QStringLiteral("sorties/Une femme.txt"))));
    EXPECT_EQ(fenetre.Param()->GetQuestion(1)->GetAsString(), QStringLiteral("Un homme"));
    EXPECT_EQ(fenetre.Param()->GetQuestion(2)->GetAsString(), QStringLiteral("40"));
    EXPECT_EQ(fenetre.Param()->IndEnCours, enCours);
    EXPECT_EQ(fenetre.Question(), 3);

    // Stored on the question asked without the record view.
    fenetre.VisuFiche = false;
    boites.Answer(IDYES);
    ASSERT_TRUE(fenetre.FinIndividu());
    // Reads the data file back through new objects, so the checks see what was stored and not what
    // the window still holds.
    TvultarParam p;
    TvultarSaisie s;
    s.SetParam(&p);
    s.SetNomComplet(donnees);
    p.SetEstOuvert(true);
    s.SetOuvert(true);
    ASSERT_EQ(s.NbIndividus(), 2);
    s.SetIndividu(1);
    // Copied before moving on, because p then gives the values of respondent 2.
    const QString premier = p.InfoUser().Identification().ToString();
    s.SetIndividu(2);
    EXPECT_EQ(p.GetQuestion(1)->GetAsString(), QStringLiteral("Un homme"));
    EXPECT_EQ(p.GetQuestion(2)->GetAsString(), QStringLiteral("40"));
    EXPECT_NE(p.InfoUser().Identification().ToString(), premier);
}
