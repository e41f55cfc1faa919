// The main window's steps on a route no answer steers keep that route from
// one step to the next and from one respondent to the next: what the
// operator sees and what is stored stay those of the answers as they stand,
// whatever changed since the route was walked (an answer corrected, an
// answer given off the route, the blocks drawn again for the next
// respondent), and the titles quote the answers as they stand.
#include "fenetresfixture.h"

#include "entry/shell/tfoprinc.h"
#include "platform/randomgenerator.h"
#include "platform/tobject.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquanti.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tlisterotation.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

std::unique_ptr<TvultarQuanti> NombreRoute(const QString& titre)
{
    auto q = New<TvultarQuanti>();
    q->FTitre.Add(titre);
    q->Min = 0;
    q->max = 99;
    q->NbrCar = 2;
    q->MajFormat();
    return q;
}

// Draws of the rotation: every block put first (the blocks reversed), or
// every block kept in its place.
class TirageRoute final : public RandomGenerator
{
public:
    explicit TirageRoute(bool inverse) : FInverse(inverse) {}
    qint32 Random(qint32 n) override { return FInverse || n < 1 ? 0 : n - 1; }
    double RandomReal() override { return 0; }

private:
    bool FInverse;
};

class RouteGardeeFenetre : public FenetresTest
{
protected:
    // Q2 always leads to Q4 (Q3 is off the route); the titles of Q2, Q4 and
    // Q6 quote the screen named; Q5 and Q6 are two blocks of a rotation of
    // the document.
    void Etude()
    {
        const QString dossier = Chemin(QStringLiteral("etude"));
        QDir().mkpath(dossier);
        nom = QDir(dossier).filePath(QStringLiteral("GARDEE"));
        {
            TvultarParam p;
            p.SetNom(nom);
            p.SetGereStx(true);
            p.SetFichierStx(true);
            p.AjouteVraiChamps(NombreRoute(QStringLiteral("Un")));
            auto deux = NombreRoute(QStringLiteral("Deux après #1"));
            deux->ChemineQ.push_back(Tchemine{4, ' '});
            p.AjouteVraiChamps(std::move(deux));
            p.AjouteVraiChamps(NombreRoute(QStringLiteral("Trois")));
            p.AjouteVraiChamps(NombreRoute(QStringLiteral("Quatre après #2")));
            p.AjouteVraiChamps(NombreRoute(QStringLiteral("Cinq")));
            p.AjouteVraiChamps(NombreRoute(QStringLiteral("Six après #4")));
            p.sauvegarde(TvultarParam::VersionCourante);
        }
        TvultarParam p;
        TvultarSaisie donnees;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        donnees.SetParam(&p);
        donnees.SetExtension(QStringLiteral("S001"));
        ASSERT_TRUE(donnees.Fabrique());
    }
    void Ouvre()
    {
        ASSERT_TRUE(f.Execute(nullptr, nom + QStringLiteral(".S001"), 0, false, 0));
        f.VisuFiche = false;
        f.Classique1Execute();
        QApplication::setActiveWindow(&f);
        auto rotation = New<TGroupeRotation>();
        for (qint32 q : {5, 6}) {
            auto bloc = New<TRotation>();
            bloc->Question_Debut = q;
            bloc->Question_Fin = q;
            rotation->Add(std::move(bloc));
        }
        ASSERT_NE(f.LaListeDeNode(), nullptr);
        f.LaListeDeNode()->ListeRotation().Add(std::move(rotation));
    }
    void Tape(const QString& texte)
    {
        f.Edit1->setFocus();
        f.Edit1->clear();
        QTest::keyClicks(f.Edit1, texte);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
    }
    QString Titre() const { return f.Mo_Titre->toPlainText(); }
    // Each stored answer of respondent r in file order, "nc" for not
    // concerned, read back by the engine's own reader.
    QStringList Stocke(qint32 r)
    {
        TvultarParam p;
        TvultarSaisie donnees;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        donnees.SetParam(&p);
        donnees.SetExtension(QStringLiteral("S001"));
        donnees.SetReadOnly(true);
        donnees.SetOuvert(true);
        if (donnees.NbIndividus() < r)
            return {};
        donnees.SetIndividu(r);
        QStringList l;
        for (qint32 i = 0; i < p.NbQuestionsFichier(); ++i) {
            const TVultarQuestion* q = p.QuestionFichierLue(i);
            l << (q->Nc() ? QStringLiteral("nc") : p.QuestionFichier(i)->GetAsString().trimmed());
        }
        return l;
    }

    QString nom;
    TFoPrinc f;
};

} // namespace

TEST_F(RouteGardeeFenetre, TheRouteAndTheTitlesFollowACorrectionAnAnswerOffTheRouteAndEachDraw)
{
    Etude();
    Ouvre();
    ASSERT_EQ(f.Question(), 1);

    // First respondent, the file's order.
    Tape(QStringLiteral("11"));
    ASSERT_EQ(f.Question(), 2);
    EXPECT_TRUE(Titre().contains(QStringLiteral("Deux après 11"))) << Titre().toStdString();
    Tape(QStringLiteral("22"));
    ASSERT_EQ(f.Question(), 4) << "the jump of Q2";
    EXPECT_TRUE(Titre().contains(QStringLiteral("Quatre après 22"))) << Titre().toStdString();
    // Corrected on the way back, the answer is quoted as it now stands.
    f.TimeSafe = 0;
    QTest::keyClick(f.Edit1, Qt::Key_PageUp);
    ASSERT_EQ(f.Question(), 2);
    Tape(QStringLiteral("33"));
    ASSERT_EQ(f.Question(), 4);
    EXPECT_TRUE(Titre().contains(QStringLiteral("Quatre après 33"))) << Titre().toStdString();
    Tape(QStringLiteral("44"));
    ASSERT_EQ(f.Question(), 5);
    EXPECT_TRUE(Titre().contains(QStringLiteral("Cinq"))) << Titre().toStdString();
    Tape(QStringLiteral("55"));
    ASSERT_EQ(f.Question(), 6);
    EXPECT_TRUE(Titre().contains(QStringLiteral("Six après 44"))) << Titre().toStdString();
    {
        // The next respondent's draw puts Q6's block first.
        TirageRoute inverse(true);
        ScopedRandom tirage(inverse);
        boites.Answer(IDYES); // "Souhaitez-vous sauvegarder ce questionnaire ?"
        Tape(QStringLiteral("66"));
    }
    ASSERT_EQ(f.Saisie()->NombreIndividu(), 1) << boites.Texts().join(u'|').toStdString();
    EXPECT_EQ(Stocke(1).join(u'|'), QStringLiteral("11|33|nc|44|55|66"));

    // Second respondent, Q6 shown fifth; an answer given to Q3 behind the
    // window's back (off the route) is set aside at the next step.
    ASSERT_EQ(f.Question(), 1);
    Tape(QStringLiteral("12"));
    EXPECT_TRUE(Titre().contains(QStringLiteral("Deux après 12"))) << Titre().toStdString();
    Tape(QStringLiteral("23"));
    ASSERT_EQ(f.Question(), 4);
    EXPECT_TRUE(Titre().contains(QStringLiteral("Quatre après 23"))) << Titre().toStdString();
    f.Param()->QuestionFichier(2)->SetString(QStringLiteral("9"));
    Tape(QStringLiteral("34"));
    ASSERT_EQ(f.Question(), 5);
    EXPECT_TRUE(Titre().contains(QStringLiteral("Six après 34")))
        << "Q6 drawn first: " << Titre().toStdString();
    EXPECT_TRUE(f.Param()->QuestionFichierLue(2)->Nc()) << "the answer off the route was kept";
    Tape(QStringLiteral("45"));
    ASSERT_EQ(f.Question(), 6);
    EXPECT_TRUE(Titre().contains(QStringLiteral("Cinq"))) << Titre().toStdString();
    {
        TirageRoute enPlace(false);
        ScopedRandom tirage(enPlace);
        boites.Answer(IDYES);
        Tape(QStringLiteral("56"));
    }
    ASSERT_EQ(f.Saisie()->NombreIndividu(), 2) << boites.Texts().join(u'|').toStdString();
    EXPECT_EQ(Stocke(2).join(u'|'), QStringLiteral("12|23|nc|34|56|45"));

    // Third respondent, the blocks drawn back in their places.
    ASSERT_EQ(f.Question(), 1);
    Tape(QStringLiteral("13"));
    Tape(QStringLiteral("24"));
    ASSERT_EQ(f.Question(), 4);
    Tape(QStringLiteral("35"));
    ASSERT_EQ(f.Question(), 5);
    EXPECT_TRUE(Titre().contains(QStringLiteral("Cinq"))) << Titre().toStdString();
    Tape(QStringLiteral("46"));
    EXPECT_TRUE(Titre().contains(QStringLiteral("Six après 35"))) << Titre().toStdString();
    boites.Answer(IDYES);
    Tape(QStringLiteral("57"));
    ASSERT_EQ(f.Saisie()->NombreIndividu(), 3) << boites.Texts().join(u'|').toStdString();
    EXPECT_EQ(Stocke(3).join(u'|'), QStringLiteral("13|24|nc|35|46|57"));
}

// Between two respondents the question list and the numbering follow what
// changed in the questions: a title rewritten in place during a respondent,
// the blocks drawn again for the next one; the same questions keep them.
TEST_F(RouteGardeeFenetre, TheQuestionListFollowsATitleRewrittenAndEachDrawBetweenRespondents)
{
    Etude();
    Ouvre();
    const auto liste = [this] {
        QStringList l;
        for (int k = 0; k < f.VST->topLevelItemCount(); ++k)
            l << f.VST->topLevelItem(k)->text(0);
        return l;
    };
    const auto avant = [](const QStringList& l, const QString& a, const QString& b) {
        const auto place = [&l](const QString& t) {
            for (int k = 0; k < l.size(); ++k)
                if (l[k].contains(t))
                    return k;
            return -1;
        };
        return place(a) >= 0 && place(b) >= 0 && place(a) < place(b);
    };
    ASSERT_EQ(f.Question(), 1);
    for (const char* r : {"11", "22", "44", "55"})
        Tape(QString::fromLatin1(r));
    ASSERT_EQ(f.Question(), 6);
    f.Param()->QuestionFichier(0)->FTitre.Put(0, QStringLiteral("Un réécrit"));
    {
        TirageRoute inverse(true);
        ScopedRandom tirage(inverse);
        boites.Answer(IDYES);
        Tape(QStringLiteral("66"));
    }
    ASSERT_EQ(f.Saisie()->NombreIndividu(), 1) << boites.Texts().join(u'|').toStdString();
    ASSERT_EQ(f.Question(), 1);
    QStringList l = liste();
    EXPECT_TRUE(l.value(0).contains(QStringLiteral("Un réécrit"))) << l.join(u'|').toStdString();
    EXPECT_TRUE(avant(l, QStringLiteral("Six"), QStringLiteral("Cinq"))) << l.join(u'|').toStdString();

    for (const char* r : {"12", "23", "34", "45"})
        Tape(QString::fromLatin1(r));
    ASSERT_EQ(f.Question(), 6);
    {
        TirageRoute enPlace(false);
        ScopedRandom tirage(enPlace);
        boites.Answer(IDYES);
        Tape(QStringLiteral("56"));
    }
    ASSERT_EQ(f.Saisie()->NombreIndividu(), 2) << boites.Texts().join(u'|').toStdString();
    l = liste();
    EXPECT_TRUE(l.value(0).contains(QStringLiteral("Un réécrit"))) << l.join(u'|').toStdString();
    EXPECT_TRUE(avant(l, QStringLiteral("Cinq"), QStringLiteral("Six"))) << l.join(u'|').toStdString();

    // Nothing drawn any more, the order stays the same: a title rewritten
    // is seen all the same.
    f.LaListeDeNode()->ListeRotation().Clear();
    for (const char* r : {"13", "24", "35", "46"})
        Tape(QString::fromLatin1(r));
    f.Param()->QuestionFichier(2)->FTitre.Put(0, QStringLiteral("Trois réécrit"));
    boites.Answer(IDYES);
    Tape(QStringLiteral("57"));
    ASSERT_EQ(f.Saisie()->NombreIndividu(), 3) << boites.Texts().join(u'|').toStdString();
    l = liste();
    EXPECT_TRUE(l.join(u'|').contains(QStringLiteral("Trois réécrit"))) << l.join(u'|').toStdString();
    EXPECT_TRUE(avant(l, QStringLiteral("Cinq"), QStringLiteral("Six"))) << l.join(u'|').toStdString();
    // And again, the questions as they were at the last end but one title.
    for (const char* r : {"14", "25", "36", "47"})
        Tape(QString::fromLatin1(r));
    f.Param()->QuestionFichier(4)->FTitre.Put(0, QStringLiteral("Cinq réécrit"));
    boites.Answer(IDYES);
    Tape(QStringLiteral("58"));
    ASSERT_EQ(f.Saisie()->NombreIndividu(), 4) << boites.Texts().join(u'|').toStdString();
    l = liste();
    EXPECT_TRUE(l.join(u'|').contains(QStringLiteral("Cinq réécrit"))) << l.join(u'|').toStdString();
    EXPECT_TRUE(l.join(u'|').contains(QStringLiteral("Trois réécrit"))) << l.join(u'|').toStdString();
    EXPECT_EQ(Stocke(4).join(u'|'), QStringLiteral("14|25|nc|36|47|58"));
}

// The route the opening worked out for the first question is the one the
// first steps keep: a step on a route no answer steers walks nothing, the
// first one included.
TEST_F(RouteGardeeFenetre, TheFirstStepsAfterTheOpeningKeepTheRouteTheOpeningWorkedOut)
{
    Etude();
    ASSERT_TRUE(f.Execute(nullptr, nom + QStringLiteral(".S001"), 0, false, 0));
    f.VisuFiche = false;
    f.Classique1Execute();
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(f.Question(), 1);
    const qint64 decisions = f.Param()->DecisionsRoute();
    EXPECT_GT(decisions, 0) << "the opening worked out no route";
    Tape(QStringLiteral("11"));
    ASSERT_EQ(f.Question(), 2);
    EXPECT_EQ(f.Param()->DecisionsRoute(), decisions) << "the first step walked the route again";
    Tape(QStringLiteral("22"));
    ASSERT_EQ(f.Question(), 4) << "the jump of Q2";
    Tape(QStringLiteral("44"));
    ASSERT_EQ(f.Question(), 5);
    EXPECT_EQ(f.Param()->DecisionsRoute(), decisions) << "a step walked the route again";
    Tape(QStringLiteral("55"));
    boites.Answer(IDYES);
    Tape(QStringLiteral("66"));
    ASSERT_EQ(f.Saisie()->NombreIndividu(), 1) << boites.Texts().join(u'|').toStdString();
    EXPECT_EQ(Stocke(1).join(u'|'), QStringLiteral("11|22|nc|44|55|66"));
}

// The next respondent's route is worked out once, after the blocks are
// drawn again and the questions numbered in their new order: its first
// steps keep it, and it is the new order's.
TEST_F(RouteGardeeFenetre, TheFirstStepsAfterADrawKeepTheRouteTheDrawWorkedOut)
{
    Etude();
    Ouvre();
    ASSERT_EQ(f.Question(), 1);
    for (const char* r : {"11", "22", "44", "55"})
        Tape(QString::fromLatin1(r));
    ASSERT_EQ(f.Question(), 6);
    {
        TirageRoute inverse(true);
        ScopedRandom tirage(inverse);
        boites.Answer(IDYES);
        Tape(QStringLiteral("66"));
    }
    ASSERT_EQ(f.Saisie()->NombreIndividu(), 1) << boites.Texts().join(u'|').toStdString();
    ASSERT_EQ(f.Question(), 1);

    const qint64 decisions = f.Param()->DecisionsRoute();
    Tape(QStringLiteral("12"));
    ASSERT_EQ(f.Question(), 2);
    EXPECT_EQ(f.Param()->DecisionsRoute(), decisions) << "the first step walked the route again";
    EXPECT_TRUE(Titre().contains(QStringLiteral("Deux après 12"))) << Titre().toStdString();
    Tape(QStringLiteral("23"));
    ASSERT_EQ(f.Question(), 4) << "the jump of Q2";
    Tape(QStringLiteral("34"));
    ASSERT_EQ(f.Question(), 5);
    EXPECT_EQ(f.Param()->DecisionsRoute(), decisions) << "a step walked the route again";
    EXPECT_TRUE(Titre().contains(QStringLiteral("Six après 34")))
        << "Q6 drawn first: " << Titre().toStdString();
    Tape(QStringLiteral("45"));
    ASSERT_EQ(f.Question(), 6);
    EXPECT_TRUE(Titre().contains(QStringLiteral("Cinq"))) << Titre().toStdString();
    boites.Answer(IDYES);
    Tape(QStringLiteral("56"));
    ASSERT_EQ(f.Saisie()->NombreIndividu(), 2) << boites.Texts().join(u'|').toStdString();
    EXPECT_EQ(Stocke(2).join(u'|'), QStringLiteral("12|23|nc|34|56|45"));
}

// Every forward step's check asks whether the question left ties the
// records of a level below. The opening lists the questions that can; the
// first steps, and those after the order is drawn anew for the next
// respondent, look at no question to find them again.
TEST_F(RouteGardeeFenetre, TheFirstStepsLookForNoLevelBelowAmongTheQuestions)
{
    Etude();
    Ouvre();
    ASSERT_EQ(f.Question(), 1);
    const qint64 examens = f.Param()->ExamensSousQuestionnaires();
    Tape(QStringLiteral("11"));
    ASSERT_EQ(f.Question(), 2);
    EXPECT_EQ(f.Param()->ExamensSousQuestionnaires(), examens) << "the first step looked at every question";
    for (const char* r : {"22", "44", "55"})
        Tape(QString::fromLatin1(r));
    ASSERT_EQ(f.Question(), 6);
    {
        TirageRoute inverse(true);
        ScopedRandom tirage(inverse);
        boites.Answer(IDYES);
        Tape(QStringLiteral("66"));
    }
    ASSERT_EQ(f.Saisie()->NombreIndividu(), 1) << boites.Texts().join(u'|').toStdString();
    ASSERT_EQ(f.Question(), 1);
    Tape(QStringLiteral("12"));
    ASSERT_EQ(f.Question(), 2);
    EXPECT_EQ(f.Param()->ExamensSousQuestionnaires(), examens)
        << "the first step after the draw looked at every question";
    EXPECT_TRUE(Titre().contains(QStringLiteral("Deux après 12"))) << Titre().toStdString();
}
