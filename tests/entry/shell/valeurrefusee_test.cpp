// A value the question refuses, typed in the main window: the message names
// the bound, the refused value is left selected so that the value typed
// next replaces it, and that value is the one stored.
#include "fenetresfixture.h"

#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tfoprinc.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/tvultarsaisie.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

TEST_F(FenetresTest, UneValeurRefuseeResteSelectionneeEtLaSuivanteLaRemplace)
{
    for (const bool graphique : {false, true}) {
        SCOPED_TRACE(graphique ? "graphic" : "classic");
        QDir(Chemin(QStringLiteral("etude"))).removeRecursively();
        const QString etude = EtudeReelle(Chemin(QStringLiteral("etude")));
        const QString donnees = ChangeFileExt(etude, QStringLiteral(".S001"));
        const qsizetype avant = boites.Texts().size();
        {
            TFoPrinc f;
            ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
            if (graphique)
                f.Graphique1Execute();
            else
                f.Classique1Execute();
            QApplication::setActiveWindow(&f);
            QTest::keyClicks(graphique ? f.SaisieQuali2 : f.SaisieQuali, QStringLiteral("2"));
            ASSERT_EQ(f.Question(), 2);
            // The age goes from 15 to 99, in a field of two characters:
            // typed after a refused value kept unselected, "42" would be
            // refused as a third character.
            QLineEdit* age = graphique ? f.Edit2 : f.Edit1;
            age->setFocus();
            QTest::keyClicks(age, QStringLiteral("10"));
            QTest::keyClick(age, Qt::Key_Return);
            ASSERT_EQ(f.Question(), 2);
            ASSERT_EQ(boites.Texts().size(), avant + 1);
            EXPECT_EQ(boites.Texts().last(), QStringLiteral("Inférieur au nombre minimum (15)"));
            EXPECT_EQ(age->selectedText(), QStringLiteral("10"));
            QTest::keyClicks(age, QStringLiteral("42"));
            EXPECT_EQ(age->text(), QStringLiteral("42"));
            QTest::keyClick(age, Qt::Key_Return);
            EXPECT_EQ(f.Question(), 3);
            boites.Answer(IDYES);
            f.FinIndividu();
            ASSERT_EQ(f.Saisie()->NbIndividus(), 1);
            f.SortieDirecte = true;
        }
        // Read back by objects of their own.
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(ChangeFileExt(etude, QString()));
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetOuvert(true);
        ASSERT_EQ(s.NbIndividus(), 1);
        s.SetIndividu(1);
        EXPECT_EQ(p.GetQuestion(2)->GetAsString(), QStringLiteral("42"));
    }
}
