#include "fenetresfixture.h"

#include "entry/shell/decisiondemarrage.h"
#include "entry/shell/demarrage.h"
#include "entry/shell/tdatamodule1.h"
#include "entry/shell/tfo_saisie.h"
#include "entry/shell/tfoprinc.h"

#include <QApplication>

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
    EXPECT_TRUE(DemarreProgramme(principal, dialogue));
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
    EXPECT_TRUE(DemarreProgramme(principal, dialogue));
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
    EXPECT_TRUE(DemarreProgramme(principal, dialogue));
    EXPECT_EQ(Lit(f + QStringLiteral(".SAV1")), octets);
    EXPECT_EQ(principal.LeFichier(), f);
    EXPECT_TRUE(principal.isVisible());
}

TEST_F(Demarrage, RespondentNumberThatIsNotANumberEndsTheProgram)
{
    CommandLine::SetParameters(
        {QStringLiteral("/C"), Chemin(QStringLiteral("ENQ.S001")), QStringLiteral("douze")});
    EXPECT_FALSE(DemarreProgramme(principal, dialogue));
    ASSERT_EQ(boites.Log().size(), 1);
    EXPECT_EQ(boites.Log().at(0).Text, MessageNumeroInvalide(QStringLiteral("douze")));
    EXPECT_TRUE(application.Terminated()); // the message loop will not run
    EXPECT_TRUE(Visibles().isEmpty());
}

TEST_F(Demarrage, ClosingTheMainWindowEndsTheProgram)
{
    CommandLine::SetParameters(
        {ChangeFileExt(EtudeReelle(Chemin(QStringLiteral("etude"))), QStringLiteral(".S001"))});
    ASSERT_TRUE(DemarreProgramme(principal, dialogue));
    EXPECT_FALSE(application.Terminated());
    boites.Answer(IDYES); // "Voulez-vous quitter la saisie ?"
    principal.close();
    EXPECT_TRUE(application.Terminated());
}
