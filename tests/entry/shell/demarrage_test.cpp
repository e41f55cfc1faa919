#include "fenetresfixture.h"

#include "entry/shell/decisiondemarrage.h"
#include "entry/shell/demarrage.h"
#include "entry/shell/tdatamodule1.h"
#include "entry/shell/tfo_saisie.h"
#include "entry/shell/tfoprinc.h"

#include <QApplication>
#include <QListWidget>

namespace {

class Demarrage : public FenetresTest
{
protected:
    // The forms in the order start-up makes them.
    TFoPrinc principal;
    TDataModule1 module;
    TFo_Saisie dialogue{&principal};

    QList<QWidget*> Visibles() const
    {
        QList<QWidget*> visibles;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                visibles << w;
        return visibles;
    }
};

} // namespace

TEST_F(Demarrage, WithoutParametersOnlyTheStartDialogIsVisible)
{
    EXPECT_TRUE(DemarreProgramme(principal, dialogue, DecideDemarrageProgramme()));
    EXPECT_EQ(Visibles(), QList<QWidget*>{&dialogue});
    EXPECT_FALSE(application.Terminated());
    EXPECT_EQ(principal.objectName(), QStringLiteral("FoPrinc"));
    EXPECT_EQ(module.objectName(), QStringLiteral("DataModule1"));
}

TEST_F(Demarrage, QuestionnaireBesideTheProgramOpensItsSeDataFile)
{
    const QString etude = EtudeReelle(Programme());
    Ecrit(ChangeFileExt(etude, QStringLiteral(".pidx")));
    CommandLine::SetParameters({Chemin(QStringLiteral("autre.S001"))});
    EXPECT_TRUE(DemarreProgramme(principal, dialogue, DecideDemarrageProgramme()));
    EXPECT_EQ(principal.LeFichier(), Programme() + QStringLiteral("DEMO.se"));
    EXPECT_EQ(principal.Ancetre(), nullptr);
    EXPECT_EQ(Visibles(), QList<QWidget*>{&principal});
    // The index data file of an indexed study is made first.
    EXPECT_TRUE(QFile::exists(Programme() + QStringLiteral("DEMO.pid1")));
}

TEST_F(Demarrage, DataFileWithSauveIsBackedUpThenOpened)
{
    const QString f = ChangeFileExt(EtudeReelle(Chemin(QStringLiteral("etude"))), QStringLiteral(".S001"));
    const QByteArray octets = Lit(f);
    ASSERT_FALSE(octets.isEmpty());
    CommandLine::SetParameters({f, QStringLiteral("SAUVE")});
    EXPECT_TRUE(DemarreProgramme(principal, dialogue, DecideDemarrageProgramme()));
    EXPECT_EQ(Lit(f + QStringLiteral(".SAV1")), octets);
    EXPECT_EQ(principal.LeFichier(), f);
    EXPECT_TRUE(principal.isVisible());
}

TEST_F(Demarrage, RespondentNumberThatIsNotANumberEndsTheProgram)
{
    CommandLine::SetParameters(
        {QStringLiteral("/C"), Chemin(QStringLiteral("ENQ.S001")), QStringLiteral("douze")});
    EXPECT_FALSE(DemarreProgramme(principal, dialogue, DecideDemarrageProgramme()));
    ASSERT_EQ(boites.Log().size(), 1);
    EXPECT_EQ(boites.Log().at(0).Text, MessageNumeroInvalide(QStringLiteral("douze")));
    EXPECT_TRUE(application.Terminated()); // the message loop will not run
    EXPECT_TRUE(Visibles().isEmpty());
}

TEST_F(Demarrage, ClosingTheMainWindowEndsTheProgram)
{
    CommandLine::SetParameters(
        {ChangeFileExt(EtudeReelle(Chemin(QStringLiteral("etude"))), QStringLiteral(".S001"))});
    ASSERT_TRUE(DemarreProgramme(principal, dialogue, DecideDemarrageProgramme()));
    EXPECT_FALSE(application.Terminated());
    boites.Answer(IDYES); // "Voulez-vous quitter la saisie ?"
    principal.close();
    EXPECT_TRUE(application.Terminated());
}

// A study opened from the command line joins the recently used studies:
// the start dialog of the next run offers it first, as it offers a study
// opened there, and once however often it is opened.
TEST_F(Demarrage, AStudyOpenedFromTheCommandLineIsOfferedByTheNextStartDialog)
{
    const QString etude = EtudeReelle(Chemin(QStringLiteral("etude")));
    const QString donnees = ChangeFileExt(etude, QStringLiteral(".S001"));
    for (int fois = 1; fois <= 2; ++fois) {
        SCOPED_TRACE(fois);
        TFoPrinc fenetre;
        TFo_Saisie depart(&fenetre);
        CommandLine::SetParameters({donnees});
        ASSERT_TRUE(DemarreProgramme(fenetre, depart, DecideDemarrageProgramme()));
        ASSERT_EQ(fenetre.LeFichier(), donnees);
        boites.Answer(IDYES); // "Voulez-vous quitter la saisie ?"
        fenetre.close();
    }
    // The next run, started without parameters.
    CommandLine::SetParameters({});
    TFoPrinc fenetre;
    TFo_Saisie suivant(&fenetre);
    ASSERT_TRUE(DemarreProgramme(fenetre, suivant, DecideDemarrageProgramme()));
    auto* liste = suivant.findChild<QListWidget*>(QStringLiteral("Etude"));
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->count(), 1);
    // The questionnaire file as it lies on the disk.
    EXPECT_EQ(liste->item(0)->text().toStdString(), ResolveExistingPath(etude).toStdString());
    EXPECT_EQ(liste->currentRow(), 0);
}
