// A value the question refuses, typed in the main window: the message names
// the bound, the refused value is left selected so that the value typed
// next replaces it, and that value is the one stored.
#include "fenetresfixture.h"

#include "entry/screens/tmaskedit.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tfoprinc.h"
#include "questionnaire/tvultardate.h"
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

// A date and a time out of their bounds, typed in the main window: the
// message names the bound passed, as the number's does, and nothing is taken.
// A text that is no date names the forms the question takes; typed as the
// digits alone of its form, a date is taken.
TEST_F(FenetresTest, UneDateOuUneHeureRefuseeNommeSaBorne)
{
    const QString etude = EtudeReelle(Chemin(QStringLiteral("etude")));
    const QString donnees = ChangeFileExt(etude, QStringLiteral(".S001"));
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
    f.Classique1Execute();
    QApplication::setActiveWindow(&f);
    const auto tape = [&](QWidget* w, const QString& texte) {
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        QTest::keyClicks(w, texte);
        QTest::keyClick(w, Qt::Key_Return);
    };
    QTest::keyClicks(f.SaisieQuali, QStringLiteral("2"));
    for (int garde = 0; garde < 12 && f.Question() < 9; ++garde) {
        switch (f.Question()) {
        case 2:
            tape(f.Edit1, QStringLiteral("42"));
            break;
        case 3:
            QTest::keyClicks(f.SaisieQuali, QStringLiteral("1"));
            break;
        case 4:
            tape(f.Edit1, QStringLiteral("2"));
            break;
        case 5:
            QTest::keyClicks(f.SaisieQuali, QStringLiteral("1"));
            f.TimeSafe = 0;
            QTest::keyClick(f.SaisieQuali, Qt::Key_PageDown);
            break;
        case 6:
            tape(f.Edit1, QStringLiteral("1,8"));
            break;
        case 7:
            tape(f.Edit1, QStringLiteral("80"));
            break;
        default:
            f.Sb_QuestionSuivClick();
        }
    }
    ASSERT_EQ(f.Question(), 9);
    QLineEdit* champ = f.MaskEdit1->isVisible() ? static_cast<QLineEdit*>(f.MaskEdit1) : f.Edit1;
    qsizetype avant = boites.Texts().size();
    tape(champ, QStringLiteral("31/12/1899"));
    EXPECT_EQ(f.Question(), 9);
    ASSERT_EQ(boites.Texts().size(), avant + 1);
    EXPECT_EQ(boites.Texts().last(), QStringLiteral("Date inférieure à la date minimum (01/01/1900)"));
    tape(champ, QStringLiteral("01/01/2012"));
    ASSERT_EQ(boites.Texts().size(), avant + 2);
    EXPECT_EQ(boites.Texts().last(), QStringLiteral("Date supérieure à la date maximum (31/12/2011)"));
    tape(champ, QStringLiteral("1407198"));
    EXPECT_EQ(f.Question(), 9);
    ASSERT_EQ(boites.Texts().size(), avant + 3);
    EXPECT_EQ(boites.Texts().last().toStdString(),
              "Date incorrecte : tapez-la sous la forme JJ/MM/AAAA ou JJMMAAAA, par exemple 15/03/1990 ou "
              "15031990.");
    tape(champ, QStringLiteral("14071980"));
    ASSERT_EQ(f.Question(), 10);
    const auto* naissance = dynamic_cast<const TvultarDate*>(f.Param()->GetQuestion(9));
    ASSERT_NE(naissance, nullptr);
    EXPECT_EQ(naissance->A * 10000 + naissance->M * 100 + naissance->J, 19800714);
    champ = f.MaskEdit1->isVisible() ? static_cast<QLineEdit*>(f.MaskEdit1) : f.Edit1;
    avant = boites.Texts().size();
    tape(champ, QStringLiteral("21:00:00"));
    EXPECT_EQ(f.Question(), 10);
    ASSERT_EQ(boites.Texts().size(), avant + 1);
    EXPECT_EQ(boites.Texts().last(), QStringLiteral("Heure supérieure à l'heure maximum (20:00:00)"));
    EXPECT_FALSE(f.Param()->GetQuestion(10)->Repondu);
    f.SortieDirecte = true;
}
