// The countdown a title formula puts on a question, on the real main window;
// the window's timer is fired by the test, the clock seam moving one second
// a tick, since the clock counts the time that really passed.
#include "fenetresfixture.h"

#include "entry/shell/tfoprinc.h"
#include "entry/screens/tmontre.h"
#include "platform/clock.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"

#include <QApplication>
#include <QFrame>
#include <QTextEdit>
#include <QTimer>

namespace {

class Decompte : public FenetresTest
{
protected:
    // The demo study with `formule` as the first title line of question `q`.
    void Ouvre(qint32 q, const QString& formule)
    {
        const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
        {
            TvultarParam param;
            param.SetNom(ChangeFileExt(p, QString()));
            param.SetEstOuvert(true);
            param.GetQuestion(q)->FTitre.Insert(0, formule);
            param.sauvegarde(etudedemo::Version);
        }
        ASSERT_TRUE(f.Execute(nullptr, ChangeFileExt(p, QStringLiteral(".S001")), 0, false, 0));
        f.Classique1Execute();
        QApplication::setActiveWindow(&f);
    }
    void Tic(int n)
    {
        for (int i = 0; i < n; ++i) {
            horloge.Advance(1000);
            QMetaObject::invokeMethod(f.Timer1, "timeout");
        }
    }
    bool Montree() const { return f.Montre1 != nullptr && f.PanelMontre->isVisibleTo(&f); }

    FixedClock horloge{QDateTime(QDate(2024, 3, 5), QTime(10, 0))};
    ScopedClock horlogeActive{horloge};
    TFoPrinc f;
};

TEST_F(Decompte, AtZeroAClosedQuestionGetsTheNamedAnswerAndMovesOn)
{
    Ouvre(1, QStringLiteral("{@DECOMPTE(30,2,OUI)}"));
    ASSERT_EQ(f.Question(), 1);
    ASSERT_NE(f.Montre1, nullptr);
    EXPECT_TRUE(Montree());
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_EQ(f.Timer1->interval(), 1001);
    EXPECT_EQ(f.Montre1->Affichage(), QStringLiteral("00:30"));
    EXPECT_EQ(f.Mo_Titre->toPlainText(), QStringLiteral("Vous êtes :"));

    Tic(20);
    EXPECT_EQ(f.Montre1->Affichage(), QStringLiteral("00:10"));
    // A tick that comes late (a busy window) counts all the time that passed.
    horloge.Advance(9000);
    QMetaObject::invokeMethod(f.Timer1, "timeout");
    EXPECT_EQ(f.Montre1->Affichage(), QStringLiteral("00:01"));
    EXPECT_EQ(f.Question(), 1);
    Tic(1);
    EXPECT_EQ(f.Param()->GetQuestion(1)->GetAsString(), QStringLiteral("Une femme"));
    EXPECT_EQ(f.Question(), 2);
    EXPECT_FALSE(Montree());
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_EQ(f.Montre1->Alarme(), -1);
    EXPECT_TRUE(boites.Log().isEmpty()) << boites.Texts().join(u'|').toStdString();
}

TEST_F(Decompte, ClockShownOnlyWhenAskedAndUnreadableValues)
{
    const struct
    {
        const char* formule;
        qint32 question;
        bool montree;
        bool active;
        int tics;
        qint32 apres; // question shown after the ticks
        QString reponse;
    } cas[] = {
        // Without "OUI" the time runs unseen.
        {"{@DECOMPTE(3;1)}", 1, false, true, 3, 2, QStringLiteral("Un homme")},
        // Another kind of question gets the number itself.
        {"{@DECOMPTE(2,18,OUI)}", 2, true, true, 2, 3, QStringLiteral("18")},
        // No time: no countdown, the question waits for the operator.
        {"{@DECOMPTE(X,2,OUI)}", 1, false, false, 5, 1, QString()},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.formule);
        QTemporaryDir dossier;
        const QString p = EtudeReelle(dossier.filePath(QStringLiteral("etude")));
        {
            TvultarParam param;
            param.SetNom(ChangeFileExt(p, QString()));
            param.SetEstOuvert(true);
            param.GetQuestion(c.question)->FTitre.Insert(0, QString::fromUtf8(c.formule));
            param.sauvegarde(etudedemo::Version);
        }
        TFoPrinc g;
        ASSERT_TRUE(g.Execute(nullptr, ChangeFileExt(p, QStringLiteral(".S001")), 0, false, 0));
        g.Classique1Execute();
        if (c.question == 2) {
            g.Param()->GetQuestion(1)->SetString(QStringLiteral("Un homme"));
            g.Sb_QuestionSuivClick();
        }
        ASSERT_EQ(g.Question(), c.question);
        EXPECT_EQ(g.Montre1 != nullptr && g.PanelMontre->isVisibleTo(&g), c.montree);
        EXPECT_EQ(g.Timer1->isActive(), c.active);
        for (int i = 0; i < c.tics; ++i) {
            horloge.Advance(1000);
            QMetaObject::invokeMethod(g.Timer1, "timeout");
        }
        EXPECT_EQ(g.Question(), c.apres);
        EXPECT_EQ(g.Param()->GetQuestion(c.question)->GetAsString(), c.reponse);
        g.SortieDirecte = true;
    }
}

TEST_F(Decompte, LeavingTheQuestionStopsItsCountdown)
{
    Ouvre(1, QStringLiteral("{@DECOMPTE(5,2,OUI)}"));
    Tic(2);
    f.Param()->GetQuestion(1)->SetString(QStringLiteral("Un homme"));
    f.Sb_QuestionSuivClick();
    ASSERT_EQ(f.Question(), 2);
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_FALSE(Montree());
    Tic(10);
    EXPECT_EQ(f.Question(), 2);
    EXPECT_EQ(f.Param()->GetQuestion(1)->GetAsString(), QStringLiteral("Un homme"));
    EXPECT_EQ(f.Param()->GetQuestion(2)->GetAsString(), QString());
}

} // namespace
