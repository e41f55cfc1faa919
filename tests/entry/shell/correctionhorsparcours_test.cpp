// Correcting a stored respondent changes what the operator changed and what
// that change takes off or puts on the route, nothing else: answers the
// record already holds off its own route are named in one question before
// the store and kept unless the operator clears them; cells the correction
// did not reach keep their bytes. Records read back cell by cell from the
// record layout.
//
// Q1 closed (answer 2 jumps to Q5), Q2 a number, Q3 a time, Q4 a text, Q5
// and Q6 numbers, Q7 a text, Q8 a number, Q9 = V5 x 2, Q10 closed, asked
// only when "Q1=1", Q11 = V6. Respondent 1: Q1 = 2 with Q4 = "x" and Q10 = Oui
// stored off its route (as an earlier version stored corrections),
// Q5 = 7, Q6 left empty, Q7 = "y", Q8 = 1. Respondent 2: Q1 = 1, Q2 = 3,
// Q3 = 09:30:00, Q4 = "z", Q5 and Q6 left empty, Q7 = "w", Q8 = 5, and
// Q11 without a value (Q6 is not answered), its value bytes 0 as another
// program writes them.
#include "feuilledonnees.h"
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/screens/tmonmask.h"
#include "entry/screens/tsaisiekilometrique.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/shell/recalculindividus.h"
#include "entry/shell/tcorrectiontableur.h"
#include "entry/shell/tfoprinc.h"
#include "entry/touch/etudetactilealeatoire.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/tvultarsaisie.h"

#include <QAction>
#include <QFile>
#include <QTest>

using etudetactilealeatoire::Genre;
using etudetactilealeatoire::Question;

namespace {

const QString Code = QStringLiteral("S001");
const QString QuestionHorsParcours =
    QStringLiteral("Individu 1 : effacer ces réponses hors du parcours : Q4, Q10 ?");

class CorrectionHorsParcours : public FenetresTest, public ::testing::WithParamInterface<quint8>
{
protected:
    void Etude(const QString& dossier = QStringLiteral("etude"))
    {
        e = {};
        e.version = GetParam();
        const auto question = [](Genre g) {
            Question x;
            x.genre = g;
            return x;
        };
        Question q1 = question(Genre::Ferme);
        q1.libelles = 3;
        q1.saut.insert(2, 5);
        Question q9 = question(Genre::Calcul);
        q9.operande = 5;
        Question q10 = question(Genre::Ferme);
        q10.libelles = 2;
        q10.condSource = 1;
        q10.condCode = 1;
        Question q11 = question(Genre::Calcul);
        e.q = {q1,
               question(Genre::Entier),
               question(Genre::Heure),
               question(Genre::Texte),
               question(Genre::Entier),
               question(Genre::Entier),
               question(Genre::Texte),
               question(Genre::Entier),
               q9,
               q10,
               q11};
        etudetactilealeatoire::Ecrit(e, Chemin(dossier));
        {
            // Q11 is Q6 itself: without a value while Q6 is not answered.
            TvultarParam p;
            etudetactilealeatoire::Ouvre(p, e.nom);
            dynamic_cast<TvultarCalcul&>(*p.GetQuestion(11)).SetFormule(QStringLiteral("V6"));
            p.sauvegarde(e.version);
        }
        feuilledonnees::Stocke(e, Code, {"2", "", "", "x", "7", "", "y", "1", "", "2", ""}, {2, 3});
        feuilledonnees::Stocke(e, Code, {"3", "3", "09:30:00", "z", "", "", "w", "5", "", "", ""}, {10});
    }
    QList<QList<QByteArray>> Fiches() { return feuilledonnees::Cellules(e, Code); }
    QString Donnees() const { return e.nom + QLatin1Char('.') + Code; }

    etudetactilealeatoire::Etude e;
};

TEST_P(CorrectionHorsParcours, NothingChangedAsksAboutTheAnswersOffTheRouteAndStoresOnlyWhatIsCleared)
{
    // "/C file 1", nothing changed, stored: the answers held off the route
    // are named; "Non" keeps the record as it was, "Oui" clears them alone.
    for (const bool efface : {false, true}) {
        SCOPED_TRACE(efface ? "Oui" : "Non");
        Etude(efface ? QStringLiteral("oui") : QStringLiteral("non"));
        const QList<QList<QByteArray>> avant = Fiches();
        {
            TFoPrinc f;
            ASSERT_TRUE(f.Execute(nullptr, Donnees(), 1, false, 0));
            ASSERT_TRUE(f.Correction());
            const qsizetype dits = boites.Log().size();
            boites.Answer(IDYES).Answer(efface ? IDYES : IDNO);
            f.Action(QStringLiteral("Arrterlacorrection1"))->trigger();
            const QStringList textes = boites.Texts().mid(dits);
            EXPECT_EQ(textes.join(u'\n').toStdString(),
                      QString(QStringLiteral("Enregistrer les modifications ?\n") + QuestionHorsParcours).toStdString());
            f.SortieDirecte = true;
        }
        QList<QList<QByteArray>> attendues = avant;
        if (efface) {
            for (qint32 k : {4, 10})
                attendues[0][k - 1] = Fiches().value(0).value(k - 1);
        }
        EXPECT_EQ(feuilledonnees::Ecarts(e, attendues, Fiches()).join(u'\n').toStdString(), "");
        if (efface) {
            for (qint32 k : {4, 10})
                EXPECT_EQ(quint8(Fiches().value(0).value(k - 1).at(0)), 255) << k;
        }
    }
}

TEST_P(CorrectionHorsParcours, OneTimeCorrectedChangesThatCellAlone)
{
    // "/C file 2": the operator walks the respondent, passing the empty
    // numbers Q5 and Q6 as they are, and corrects the time.
    Etude();
    {
        // Q11's value bytes zeroed, its status 0.
        QFile f(Donnees());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray octets = f.readAll();
        const qint64 taille = (octets.size() - 255) / 2;
        qint32 largeur = 0;
        for (const Question& x : e.q)
            largeur += etudetactilealeatoire::Largeur(e, x);
        qint64 q11 = 255 + 2 * taille - largeur;
        for (qint32 k = 1; k < 11; ++k)
            q11 += etudetactilealeatoire::Largeur(e, e.Q(k));
        ASSERT_EQ(quint8(octets[q11]), 0);
        for (qint32 i = 1; i < etudetactilealeatoire::Largeur(e, e.Q(11)); ++i)
            octets[q11 + i] = 0;
        f.seek(0);
        f.write(octets);
    }
    const QList<QList<QByteArray>> avant = Fiches();
    {
        TFoPrinc f;
        ASSERT_TRUE(f.Execute(nullptr, Donnees(), 2, false, 0));
        f.VisuFiche = false;
        f.Classique1Execute();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(f.Correction());
        ASSERT_EQ(f.Question(), 1);
        // Q1 kept as it is.
        f.TimeSafe = 0;
        QTest::keyClick(f.SaisieQuali, Qt::Key_PageDown);
        const QStringList saisies = {"3", "10:15:00", "z", "", "", "w", "5"};
        for (qsizetype i = 0; i < saisies.size(); ++i) {
            ASSERT_EQ(f.Question(), i + 2);
            if (i + 1 == saisies.size())
                boites.Answer(IDYES);
            f.Edit1->setFocus();
            f.Edit1->clear();
            QTest::keyClicks(f.Edit1, saisies[i]);
            QTest::keyClick(f.Edit1, Qt::Key_Return);
        }
        EXPECT_FALSE(f.Correction());
        f.SortieDirecte = true;
    }
    const QList<QList<QByteArray>> apres = Fiches();
    ASSERT_EQ(apres.size(), 2);
    EXPECT_EQ(etudetactilealeatoire::LitCellule(e, e.Q(3), apres[1][2].constData()).entier, 10 * 3600 + 15 * 60);
    QList<QList<QByteArray>> attendues = avant;
    attendues[1][2] = apres[1][2];
    EXPECT_EQ(feuilledonnees::Ecarts(e, attendues, apres).join(u'\n').toStdString(), "");
}

TEST_P(CorrectionHorsParcours, TheRecalculationAsksOnceAndKeepsWhatTheOperatorKeeps)
{
    for (const bool efface : {false, true}) {
        SCOPED_TRACE(efface ? "Oui" : "Non");
        Etude(efface ? QStringLiteral("oui") : QStringLiteral("non"));
        const QList<QList<QByteArray>> avant = Fiches();
        {
            TvultarParam p;
            TvultarSaisie donnees;
            etudetactilealeatoire::Ouvre(p, e.nom);
            donnees.SetParam(&p);
            donnees.SetExtension(Code);
            boites.Answer(efface ? IDYES : IDNO);
            const qsizetype dits = boites.Log().size();
            QList<qint32> boucles;
            RecalculerIndividus(donnees, nullptr, [&](qint32 r) { boucles << r; });
            EXPECT_TRUE(boucles.isEmpty());
            EXPECT_EQ(boites.Texts().mid(dits).join(u'\n').toStdString(), QuestionHorsParcours.toStdString());
        }
        QList<QList<QByteArray>> attendues = avant;
        if (efface) {
            for (qint32 k : {4, 10})
                attendues[0][k - 1] = Fiches().value(0).value(k - 1);
        }
        EXPECT_EQ(feuilledonnees::Ecarts(e, attendues, Fiches()).join(u'\n').toStdString(), "");
        if (efface) {
            for (qint32 k : {4, 10})
                EXPECT_EQ(quint8(Fiches().value(0).value(k - 1).at(0)), 255) << k;
        }
    }
}

// The computed questions of the route read what the record keeps: "Non"
// keeps Q2 and Q3 off the route, and Q8 = V3 x 2 + 8 stays computed from
// Q3 as stored (40); "Oui" clears them, and Q8 is computed without Q3 (8).
// Q1 closed, its answer 2 jumping to Q4; Q2 and Q3 numbers, Q4 a text, Q5
// to Q7 numbers, Q8 computed. Respondent 1 answered Q1 = 2, yet holds Q2 =
// 5 and Q3 = 16 (as an earlier version stored corrections), Q4 = "Lyon".
TEST_P(CorrectionHorsParcours, KeptAnswersOffTheRouteAreWhatTheComputedQuestionsRead)
{
    for (const bool efface : {false, true}) {
        SCOPED_TRACE(efface ? "Oui" : "Non");
        e = {};
        e.version = GetParam();
        const auto question = [](Genre g) {
            Question x;
            x.genre = g;
            return x;
        };
        Question q1 = question(Genre::Ferme);
        q1.libelles = 2;
        q1.saut.insert(2, 4);
        e.q = {q1,
               question(Genre::Entier),
               question(Genre::Entier),
               question(Genre::Texte),
               question(Genre::Entier),
               question(Genre::Entier),
               question(Genre::Entier),
               question(Genre::Calcul)};
        etudetactilealeatoire::Ecrit(e, Chemin(efface ? QStringLiteral("q8oui") : QStringLiteral("q8non")));
        {
            TvultarParam p;
            etudetactilealeatoire::Ouvre(p, e.nom);
            dynamic_cast<TvultarCalcul&>(*p.GetQuestion(8)).SetFormule(QStringLiteral("V3*2+8"));
            p.sauvegarde(e.version);
        }
        feuilledonnees::Stocke(e, Code, {"2", "5", "16", "Lyon", "1", "2", "3", ""});
        const QList<QList<QByteArray>> avant = Fiches();
        ASSERT_EQ(etudetactilealeatoire::LitCellule(e, e.Q(8), avant[0][7].constData()).nombre, 40);
        {
            TFoPrinc f;
            ASSERT_TRUE(f.Execute(nullptr, Donnees(), 1, false, 0));
            ASSERT_TRUE(f.Correction());
            const qsizetype dits = boites.Log().size();
            boites.Answer(IDYES).Answer(efface ? IDYES : IDNO);
            f.Action(QStringLiteral("Arrterlacorrection1"))->trigger();
            EXPECT_EQ(
                boites.Texts().mid(dits).join(u'\n').toStdString(),
                "Enregistrer les modifications ?\nIndividu 1 : effacer ces réponses hors du parcours : Q2, "
                "Q3 ?");
            f.SortieDirecte = true;
        }
        const QList<QList<QByteArray>> apres = Fiches();
        ASSERT_EQ(apres.size(), 1);
        EXPECT_EQ(etudetactilealeatoire::LitCellule(e, e.Q(8), apres[0][7].constData()).nombre,
                  efface ? 8 : 40);
        QList<QList<QByteArray>> attendues = avant;
        if (efface) {
            for (qint32 k : {2, 3, 8})
                attendues[0][k - 1] = apres[0][k - 1];
            EXPECT_EQ(quint8(apres[0][1].at(0)), 255);
            EXPECT_EQ(quint8(apres[0][2].at(0)), 255);
        }
        EXPECT_EQ(feuilledonnees::Ecarts(e, attendues, apres).join(u'\n').toStdString(), "");
    }
}

// Keyed entry's history row, corrected and stored with "Non" to the answers
// its record holds off its route, shows what the file then holds: the
// answers kept, and the computed question as computed from them, as the
// row of a new run of the screen shows them. Q1 closed, its answer 2
// jumping to Q6; Q2 to Q4 numbers, Q5 a text, Q6 a number, Q7 = V3 x 2 + 9.
// Respondent 1 answered Q1 = 2, yet holds Q2 = 5, Q3 = 16, Q4 = 99 and
// Q5 = "Lyon" off its route (as an earlier version stored corrections),
// Q6 = 3 and Q7 = 41; the operator corrects Q6 to 4.
TEST_P(CorrectionHorsParcours, KeyedEntrysHistoryRowShowsWhatTheFileHolds)
{
    e = {};
    e.version = GetParam();
    const auto question = [](Genre g) {
        Question x;
        x.genre = g;
        return x;
    };
    Question q1 = question(Genre::Ferme);
    q1.libelles = 2;
    q1.saut.insert(2, 6);
    e.q = {q1,
           question(Genre::Entier),
           question(Genre::Entier),
           question(Genre::Entier),
           question(Genre::Texte),
           question(Genre::Entier),
           question(Genre::Calcul)};
    etudetactilealeatoire::Ecrit(e, Chemin(QStringLiteral("kilometrique")));
    {
        TvultarParam p;
        etudetactilealeatoire::Ouvre(p, e.nom);
        dynamic_cast<TvultarCalcul&>(*p.GetQuestion(7)).SetFormule(QStringLiteral("V3*2+9"));
        p.sauvegarde(e.version);
    }
    feuilledonnees::Stocke(e, Code, {"2", "5", "16", "99", "Lyon", "3", ""});
    feuilledonnees::Stocke(e, Code, {"1", "1", "2", "3", "Metz", "4", ""});
    const QList<QList<QByteArray>> avant = Fiches();
    ASSERT_EQ(etudetactilealeatoire::LitCellule(e, e.Q(7), avant[0][6].constData()).nombre, 41);

    // Respondent 1's row in the screen, each field's text by question.
    const auto ligne = [](TSaisieKilometrique& k) {
        QStringList textes;
        for (const auto& l : k.LaListeDesLignes)
            for (TMonMask* m : l)
                if (m->Individu == 1)
                    textes << QStringLiteral("Q%1=%2").arg(m->Question).arg(m->text().trimmed());
        return textes.join(u' ').toStdString();
    };
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, Donnees(), 0, false, 0));
    f.Classique1Execute();
    QApplication::setActiveWindow(&f);
    std::string montree;
    const qsizetype dits = boites.Log().size();
    {
        PiloteModal pilote;
        pilote.Puis([&](QDialog& d) {
            auto& k = dynamic_cast<TSaisieKilometrique&>(d);
            QApplication::setActiveWindow(&k);
            TMonMask* q6 = nullptr;
            for (const auto& l : k.LaListeDesLignes)
                for (TMonMask* m : l)
                    if (m->Individu == 1 && m->Question == 6)
                        q6 = m;
            ASSERT_NE(q6, nullptr);
            QTest::mouseDClick(q6, Qt::LeftButton);
            ASSERT_TRUE(k.Correction);
            boites.Answer(IDYES).Answer(IDNO);
            q6->SetTexte(QString());
            q6->setCursorPosition(0);
            QTest::keyClicks(q6, QStringLiteral("04"));
            EXPECT_FALSE(k.Correction);
            montree = ligne(k);
            d.close();
        });
        f.Action(QStringLiteral("Kilometrique1"))->trigger();
        EXPECT_EQ(pilote.Restantes(), 0);
    }
    QStringList horsParcours;
    for (const QString& t : boites.Texts().mid(dits))
        if (t.contains(QStringLiteral("hors du parcours")))
            horsParcours << t;
    EXPECT_EQ(horsParcours.join(u'\n').toStdString(),
              "Individu 1 : effacer ces réponses hors du parcours : Q2, Q3, Q4, Q5 ?");

    // The file: Q6 alone changed, the rest kept.
    const QList<QList<QByteArray>> apres = Fiches();
    ASSERT_EQ(apres.size(), 2);
    EXPECT_EQ(etudetactilealeatoire::LitCellule(e, e.Q(6), apres[0][5].constData()).nombre, 4);
    QList<QList<QByteArray>> attendues = avant;
    attendues[0][5] = apres[0][5];
    EXPECT_EQ(feuilledonnees::Ecarts(e, attendues, apres).join(u'\n').toStdString(), "");

    // The row as a new run of the screen reads it from the file.
    std::string relue;
    {
        PiloteModal pilote;
        pilote.Puis([&](QDialog& d) {
            relue = ligne(dynamic_cast<TSaisieKilometrique&>(d));
            d.close();
        });
        f.Action(QStringLiteral("Kilometrique1"))->trigger();
        EXPECT_EQ(pilote.Restantes(), 0);
    }
    EXPECT_NE(relue.find("Q3=16"), std::string::npos) << relue;
    EXPECT_NE(relue.find("Q5=Lyon"), std::string::npos) << relue;
    EXPECT_NE(relue.find("Q7=41"), std::string::npos) << relue;
    EXPECT_EQ(montree, relue);
    f.SortieDirecte = true;
}

INSTANTIATE_TEST_SUITE_P(DeuxFormats, CorrectionHorsParcours, ::testing::Values(quint8(21), quint8(23)));

} // namespace
