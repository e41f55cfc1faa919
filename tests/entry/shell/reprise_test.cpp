// Taking up a respondent left half-entered, on the real main window: the
// resume point of the study's ".pre" file, the two dialogs that offer it,
// interrupting a respondent and storing a resumed one.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/options/pointreprise.h"
#include "entry/shell/tfoprinc.h"
#include "platform/tinifile.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "respondents/tvultarsaisie.h"
#include "support/compagnons.h"
#include "support/files.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <sys/stat.h>

namespace {

using THalt = RecordingApplicationControl::HaltRequested;
using TRequete = RecordingApplicationControl::TRequest;

const QString SPerteReprise = QStringLiteral(
    "Attention vous allez perdre les informations pour la reprise de questionnaire. Voulez-vous continuer ?");

class Reprise : public FenetresTest
{
protected:
    // The demo study with `stockes` respondents and the "SAI" keys `cles` in
    // its ".pre" file; its data file.
    QString Etude(int stockes, const QList<QPair<const char*, const char*>>& cles,
                  const QString& dossier = QStringLiteral("etude"))
    {
        const QString p = EtudeReelle(Chemin(dossier));
        etudedemo::StockeIndividus(ChangeFileExt(p, QString()), stockes);
        donnees = ChangeFileExt(p, QStringLiteral(".S001"));
        TIniFile pre(Pre());
        for (const auto& [cle, valeur] : cles)
            pre.WriteString(QStringLiteral("SAI"), QString::fromLatin1(cle), QString::fromLatin1(valeur));
        return donnees;
    }
    // The same study with the point of respondent `individu` at question
    // `question` left in its ".pre" file, as this program leaves it.
    QString EtudeReprise(int stockes, qint32 individu, qint32 question,
                         const QString& dossier = QStringLiteral("etude"))
    {
        Etude(stockes, {}, dossier);
        EXPECT_TRUE(TPointReprise::EcritPre(donnees, question, individu));
        return donnees;
    }
    QString Pre() const { return ChangeFileExt(donnees, QStringLiteral(".pre")); }
    qint32 LitPre(const char* cle) const
    {
        return TIniFile(Pre()).ReadInteger(QStringLiteral("SAI"), QString::fromLatin1(cle), -99);
    }
    // Respondent `n` of the data file, read by an engine of its own; the
    // text value of question `q`.
    QString Stocke(qint32 n, qint32 q) const
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(ChangeFileExt(donnees, QString()));
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetOuvert(true);
        s.SetIndividu(n);
        return p.GetQuestion(q)->GetAsString();
    }
    qint32 NombreStocke() const
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(ChangeFileExt(donnees, QString()));
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetOuvert(true);
        return s.NbIndividus();
    }

    QString donnees;
    PiloteModal pilote;
};

TEST_F(Reprise, ARespondentBeyondTheFileShowsNoDialogAndStartsANewOne)
{
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, EtudeReprise(2, 3, 5), 0, false, 0));
    EXPECT_TRUE(pilote.Vus.isEmpty());
    EXPECT_EQ(f.IndiReprise(), -1);
    EXPECT_EQ(f.Question(), 1);
    EXPECT_EQ(f.PaBasGauche->text(), QStringLiteral("Saisie en cours de l'individu 3"));
}

// An opening with nothing to resume writes nothing in the ".pre" file: a
// point is cleared only where it was read, once its respondent is stored or
// its resume refused (a save would also replace the file by a new one). A
// respondent beyond the data file is not taken up, and its point stays as
// it was.
TEST_F(Reprise, AnOpeningWithNothingToResumeWritesNothing)
{
    struct Cas
    {
        const char* nom;
        QList<QPair<const char*, const char*>> cles;
        qint32 individu, question;
        bool reecrit;
    };
    const Cas cas[] = {
        {"no point yet", {}, -99, -99, false},
        {"only the respondent cleared", {{"INDIV", "-1"}, {"QUESTREP", "5"}}, -1, 5, false},
        {"already cleared", {{"INDIV", "-1"}, {"QUESTREP", "-1"}}, -1, -1, false},
        // As this program leaves a point of respondent 3 at question 5.
        {"a respondent beyond the file",
         {{"INDIV", "03"}, {"QUESTREP", "05"}, {"FICHREP", "3;5;DEMO.S001"}},
         3,
         5,
         false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString etude = Etude(2, c.cles, QString::fromLatin1(c.nom));
        // None while the file is missing.
        const auto fichier = [this] {
            struct stat etat
            {
            };
            if (::stat(QFile::encodeName(Pre()).constData(), &etat) != 0)
                return std::pair<ino_t, dev_t>(0, 0);
            return std::pair(etat.st_ino, etat.st_dev);
        };
        const auto avant = fichier();
        {
            TFoPrinc f;
            ASSERT_TRUE(f.Execute(nullptr, etude, 0, false, 0));
            EXPECT_EQ(f.IndiReprise(), -1);
            EXPECT_EQ(f.Question(), 1);
            EXPECT_EQ(LitPre("INDIV"), c.individu);
            EXPECT_EQ(LitPre("QUESTREP"), c.question);
            EXPECT_EQ(fichier() != avant, c.reecrit);
            f.SortieDirecte = true;
        }
        EXPECT_TRUE(pilote.Vus.isEmpty());
    }
}

// The resume question is known when the respondent is taken up, whichever
// order the options are read in: the walk stops at the stored question.
TEST_F(Reprise, GoingOnLoadsTheRespondentAndWalksToTheStoredQuestion)
{
    pilote.Puis([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Poursuivre ..."));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("LabelTitre"))->text(),
                  QStringLiteral("Poursuite d'un questionnaire déjà commencé"));
        PiloteModal::Clique("Btn1")(d);
    });
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, EtudeReprise(3, 2, 5), 0, false, 0));
    EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("Poursuite")});
    EXPECT_EQ(f.IndiReprise(), 2);
    EXPECT_EQ(f.Question(), 5);
    EXPECT_EQ(f.ListQ, (QList<qint32>{1, 2, 3, 4, 5}));
    EXPECT_EQ(f.Param()->GetQuestion(2)->GetAsInteger(), 22);
    EXPECT_EQ(f.Param()->GetQuestion(11)->GetAsString(), QStringLiteral("Ville 2"));
    EXPECT_EQ(f.PaBasGauche->text(), QStringLiteral("Reprise de l'individu 2"));
    EXPECT_FALSE(f.Saisie()->Ouvert());
    EXPECT_TRUE(boites.Log().isEmpty()) << boites.Texts().join(u'|').toStdString();

    // Finished, the respondent is written over its own record and the
    // resume point is forgotten.
    f.Param()->GetQuestion(11)->SetString(QStringLiteral("Nantes"));
    boites.Answer(IDYES);
    f.FinIndividu();
    EXPECT_EQ(NombreStocke(), 3);
    EXPECT_EQ(Stocke(2, 11), QStringLiteral("Nantes"));
    EXPECT_EQ(Stocke(3, 11), QStringLiteral("Ville 3"));
    EXPECT_EQ(f.IndiReprise(), -1);
    EXPECT_EQ(LitPre("INDIV"), -1);
    EXPECT_EQ(LitPre("QUESTREP"), -1);
    EXPECT_EQ(f.Question(), 1);
    EXPECT_EQ(f.Param()->GetQuestion(11)->GetAsString(), QString());
}

// The window's commands that drop the answers under way ("Recalculer toutes
// les questions", "Remise à zéro") drop a respondent taken up again with
// them: it stays as stored, the next respondent is appended, and the resume
// point is cleared.
TEST_F(Reprise, DroppingTheAnswersDropsTheRespondentTakenUpAgain)
{
    for (const char* commande : {"Recalculer1", "ActRAZ"}) {
        SCOPED_TRACE(commande);
        pilote.Puis(PiloteModal::Clique("Btn1"));
        TFoPrinc f;
        ASSERT_TRUE(f.Execute(nullptr, EtudeReprise(3, 2, 5, QString::fromLatin1(commande)), 0, false, 0));
        ASSERT_EQ(f.IndiReprise(), 2);
        f.VisuFiche = false;
        // Offered or not by the study's options.
        f.Action(QString::fromLatin1(commande))->setEnabled(true);
        boites.Answer(IDYES);
        f.Action(QString::fromLatin1(commande))->trigger();
        EXPECT_EQ(f.IndiReprise(), -1);
        EXPECT_EQ(LitPre("INDIV"), -1);
        f.Param()->GetQuestion(11)->SetString(QStringLiteral("Nantes"));
        boites.Answer(IDYES);
        f.FinIndividu();
        EXPECT_EQ(NombreStocke(), 4);
        EXPECT_EQ(Stocke(2, 11).toStdString(), "Ville 2");
        EXPECT_EQ(Stocke(4, 11).toStdString(), "Nantes");
        f.SortieDirecte = true;
        while (boites.Pending() > 0)
            ShowMessageBox(QStringLiteral("vide"), MB_OK);
    }
}

TEST_F(Reprise, ClosingAndLosingTheResumeForgetsItsPoint)
{
    pilote.Puis(PiloteModal::Clique("Btn1"));
    {
        TFoPrinc f;
        ASSERT_TRUE(f.Execute(nullptr, EtudeReprise(2, 2, 3), 0, false, 0));
        ASSERT_EQ(f.Question(), 3);
        boites.Answer(IDNO);
        f.close();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(LitPre("INDIV"), 2);
        boites.Answer(IDYES);
        f.close();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(boites.Texts(), (QStringList{SPerteReprise, SPerteReprise}));
    }
    EXPECT_EQ(LitPre("INDIV"), -1);
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
    EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("Poursuite")});
    EXPECT_EQ(f.Question(), 1);
    f.SortieDirecte = true;
}

TEST_F(Reprise, StartingAgainOrLeaving)
{
    const struct
    {
        const char* cas;
        const char* bouton; // null: the dialog is closed
        bool arret;
    } cas[] = {
        {"recommencer", "Btn2", false},
        {"quitter", "Btn0", true},
        {"fenêtre fermée", nullptr, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        application.Clear();
        QTemporaryDir dossier;
        pilote.Vus.clear();
        if (c.bouton != nullptr)
            pilote.Puis(PiloteModal::Clique(c.bouton));
        donnees =
            ChangeFileExt(EtudeReelle(dossier.filePath(QStringLiteral("etude"))), QStringLiteral(".S001"));
        etudedemo::StockeIndividus(ChangeFileExt(donnees, QString()), 2);
        ASSERT_TRUE(TPointReprise::EcritPre(donnees, -1, 2));
        TFoPrinc f;
        bool arrete = false;
        try {
            f.Execute(nullptr, donnees, 0, false, 0);
        } catch (const THalt&) {
            arrete = true;
        }
        EXPECT_EQ(arrete, c.arret);
        EXPECT_EQ(application.Count(TRequete::Halt), c.arret ? 1 : 0);
        // A dialog closed without a choice is not listed by the driver.
        EXPECT_EQ(pilote.Vus, c.bouton != nullptr ? QStringList{QStringLiteral("Poursuite")} : QStringList());
        EXPECT_FALSE(f.Saisie()->Ouvert());
        if (!c.arret) {
            EXPECT_EQ(f.IndiReprise(), -1);
            EXPECT_EQ(f.Question(), 1);
            EXPECT_EQ(f.Param()->GetQuestion(11)->GetAsString(), QString());
            EXPECT_EQ(f.PaBasGauche->text(), QStringLiteral("Saisie en cours de l'individu 3"));
        }
    }
}

TEST_F(Reprise, InterruptingStoresTheAnswersAndTheResumePointThenResumesThere)
{
    {
        TFoPrinc f;
        ASSERT_TRUE(f.Execute(nullptr, Etude(1, {}), 0, false, 0));
        f.Classique1Execute();
        QApplication::setActiveWindow(&f);
        f.Param()->GetQuestion(1)->SetString(QStringLiteral("Un homme"));
        f.Sb_QuestionSuivClick();
        f.Edit1->setText(QStringLiteral("45"));
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        ASSERT_EQ(f.Question(), 3);

        boites.Answer(IDNO);
        f.sb_SaisieArretClick();
        EXPECT_EQ(NombreStocke(), 1);
        EXPECT_EQ(application.Count(TRequete::Terminate), 0);

        boites.Answer(IDYES);
        f.sb_SaisieArretClick();
        EXPECT_EQ(boites.Texts().last(),
                  QStringLiteral("Interrompre la saisie à cet endroit pour continuer plus tard ?"));
        EXPECT_EQ(NombreStocke(), 2);
        EXPECT_EQ(Stocke(2, 2), QStringLiteral("45"));
        EXPECT_EQ(LitPre("INDIV"), 2);
        EXPECT_EQ(LitPre("QUESTREP"), 3);
        EXPECT_EQ(application.Count(TRequete::Terminate), 1);
        f.SortieDirecte = true;
    }

    // The next opening offers it, and interrupting the resumed respondent
    // writes it over its own record.
    application.Clear();
    pilote.Puis(PiloteModal::Clique("Btn1"));
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
    EXPECT_EQ(f.Question(), 3);
    EXPECT_EQ(f.Param()->GetQuestion(2)->GetAsInteger(), 45);
    boites.Answer(IDYES);
    f.sb_SaisieArretClick();
    EXPECT_EQ(NombreStocke(), 2);
    EXPECT_EQ(LitPre("INDIV"), 2);
    EXPECT_EQ(LitPre("QUESTREP"), 3);
    EXPECT_EQ(application.Count(TRequete::Terminate), 1);
    f.SortieDirecte = true;
}

// A ".pre" name that is a link to a file outside the study is neither read
// nor written: the opening says so, the interruption stores the answers
// and says that its point could not be noted, and the file the link leads
// to is as it was.
TEST_F(Reprise, APreThatIsALinkIsToldAndNeverWrittenThrough)
{
    Etude(1, {});
    const QString dehors = Chemin(QStringLiteral("dehors.txt"));
    WriteAll(dehors, "[SAI]\r\nINDIV=1\r\nQUESTREP=2\r\n");
    ASSERT_TRUE(QFile::remove(Pre()) || !QFile::exists(Pre()));
    ASSERT_TRUE(FaitLienSymbolique(dehors, Pre()));
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
    const QString refus =
        QStringLiteral("DEMO.pre n'est ni lu ni écrit : c'est un lien symbolique vers %1").arg(dehors);
    ASSERT_FALSE(boites.Texts().isEmpty());
    EXPECT_TRUE(boites.Texts().first().startsWith(refus)) << boites.Texts().first().toStdString();
    // The point the linked file holds is not offered.
    EXPECT_TRUE(pilote.Vus.isEmpty());
    EXPECT_EQ(f.IndiReprise(), -1);
    f.Classique1Execute();
    QApplication::setActiveWindow(&f);
    f.Param()->GetQuestion(1)->SetString(QStringLiteral("Un homme"));
    f.Sb_QuestionSuivClick();
    f.Edit1->setText(QStringLiteral("45"));
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    ASSERT_EQ(f.Question(), 3);
    boites.Answer(IDYES);
    f.sb_SaisieArretClick();
    EXPECT_EQ(NombreStocke(), 2);
    EXPECT_TRUE(boites.Texts().last().startsWith(QStringLiteral(
        "Les réponses sont enregistrées, mais le point de reprise de l'individu 2 n'a pas pu être "
        "noté : ")))
        << boites.Texts().last().toStdString();
    EXPECT_TRUE(boites.Texts().last().contains(QStringLiteral("lien symbolique")))
        << boites.Texts().last().toStdString();
    EXPECT_EQ(ReadAll(dehors), QByteArray("[SAI]\r\nINDIV=1\r\nQUESTREP=2\r\n"));
    EXPECT_EQ(NatureNom(Pre()), QStringLiteral("lien -> ") + dehors);
    EXPECT_EQ(application.Count(TRequete::Terminate), 1);
    f.SortieDirecte = true;
}

class RepriseUnique : public Reprise
{
protected:
    QString EtudeUnique() { return Etude(1, {{"QUNIQUE", "1"}, {"TXTAIDE", "Aide du courriel"}}); }
};

TEST_F(RepriseUnique, CheckingAgainLoadsTheStoredRespondent)
{
    pilote.Puis([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Reprendre questionnaire unique"));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("LabelAide"))->text(),
                  QStringLiteral("Aide du courriel"));
        PiloteModal::Clique("Btn1")(d);
    });
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, EtudeUnique(), 0, false, 0));
    EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("RepriseUnique")});
    EXPECT_EQ(f.IndiReprise(), 1);
    EXPECT_EQ(f.Question(), 1);
    EXPECT_EQ(f.Param()->GetQuestion(11)->GetAsString(), QStringLiteral("Ville 1"));
    EXPECT_FALSE(f.Saisie()->Ouvert());
    f.SortieDirecte = true;
}

TEST_F(RepriseUnique, StartingAgainAsksFirstThenEmptiesTheDataFile)
{
    // No keeps the dialog open; Yes empties the file.
    pilote.Puis([this](QDialog& d) {
        boites.Answer(IDNO);
        PiloteModal::Clique("Btn2")(d);
        EXPECT_TRUE(d.isVisible());
        boites.Answer(IDYES);
        PiloteModal::Clique("Btn2")(d);
    });
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, EtudeUnique(), 0, false, 0));
    EXPECT_EQ(boites.Texts(), (QStringList{SPerteReprise, SPerteReprise}));
    EXPECT_EQ(NombreStocke(), 0);
    EXPECT_EQ(f.IndiReprise(), -1);
    EXPECT_EQ(f.Question(), 1);
    EXPECT_EQ(f.Param()->GetQuestion(11)->GetAsString(), QString());
    EXPECT_FALSE(f.Saisie()->Ouvert());
    f.SortieDirecte = true;
}

TEST_F(RepriseUnique, LeavingHaltsAndAnEmptyFileAsksNothing)
{
    pilote.Puis(PiloteModal::Clique("Btn0"));
    {
        TFoPrinc f;
        EXPECT_THROW(f.Execute(nullptr, EtudeUnique(), 0, false, 0), THalt);
        EXPECT_EQ(application.Count(TRequete::Halt), 1);
        f.SortieDirecte = true;
    }
    QTemporaryDir autre;
    const QString vide =
        ChangeFileExt(EtudeReelle(autre.filePath(QStringLiteral("etude"))), QStringLiteral(".S001"));
    TIniFile(ChangeFileExt(vide, QStringLiteral(".pre")))
        .WriteString(QStringLiteral("SAI"), QStringLiteral("QUNIQUE"), QStringLiteral("1"));
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, vide, 0, false, 0));
    EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("RepriseUnique")});
    EXPECT_EQ(f.Question(), 1);
    f.SortieDirecte = true;
}

} // namespace
