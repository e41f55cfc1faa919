// A study with a document of its own, entered through the real window:
// data entry combines several answers of its closed questions by the
// document's score modes, on every road that reads a score of the study:
// the computed questions of entry, the record sheet of a stored
// respondent, the data sheet's computed cells and random generation. One
// answer without a score keeps no score, with a document or without, as
// the data files hold it. Records are read back by the engine's reader,
// computing nothing again.
//
// The document's file does not hold a question's score mode: opened from
// it, every question is in the sum mode, as the pages made from that file
// are. A mode the document carries (given here to the window's document, as
// the designer gives it) reaches every road.
//
// Q1 takes up to 3 of A (2), B (no score), C (5), D (-1); Q2 takes one of
// X (no score), Y (3), Z (0); Q3 = S1, Q4 = S2, Q5 = SCOREMAX(V1).
#include "fenetresfixture.h"
#include "feuilledonnees.h"
#include "imprimanteinstallee.h"
#include "pilotemodal.h"

#include "entry/screens/tsaisiequali.h"
#include "entry/screens/tvultargrid.h"
#include "entry/shell/tfoprinc.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"
#include "survey/questions/lecturescorequali.h"
#include "survey/questions/tdvquali.h"

#include <QApplication>
#include <QSpinBox>
#include <QTest>

#include <algorithm>

namespace {

const QString kCode = QStringLiteral("S001");
const double V = TVultarQuestion::ScoreVierge;
const double kScoresQ1[] = {2, V, 5, -1};
const double kScoresQ2[] = {V, 3, 0};

// What a study's document reads as the score of question 1 (the highest
// of its answers' scores; 0 when none of several scores), from the scores
// alone.
double PlusHaut(const QList<qint32>& codes)
{
    double r = 0;
    bool vu = false;
    for (qint32 c : codes)
        if (c >= 1 && c <= 4 && kScoresQ1[c - 1] != V) {
            r = vu ? std::max(r, kScoresQ1[c - 1]) : kScoresQ1[c - 1];
            vu = true;
        }
    return r;
}

double Somme(const QList<qint32>& codes)
{
    double r = 0;
    for (qint32 c : codes)
        if (c >= 1 && c <= 4 && kScoresQ1[c - 1] != V)
            r += kScoresQ1[c - 1];
    return r;
}

class ScoresDocument : public FenetresTest
{
protected:
    // The study in its own folder; with `document`, its document of its
    // own.
    void Ecrit(bool document)
    {
        const QString dossier = Chemin(document ? QStringLiteral("avec") : QStringLiteral("sans"));
        QDir().mkpath(dossier);
        base = QDir(dossier).filePath(QStringLiteral("QUIZ"));
        {
            TvultarParam p;
            p.SetNom(base);
            p.SetGereStx(true);
            p.SetFichierStx(true);
            auto q1 = etudedemo::Ferme(
                QStringLiteral("Vos choix ?"), 3,
                {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
            auto q2 = etudedemo::Ferme(QStringLiteral("Votre avis ?"), 1,
                                       {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")});
            for (qint32 r = 1; r <= 4; ++r)
                q1->SetLesScore(r, kScoresQ1[r - 1] == V ? 0 : kScoresQ1[r - 1]);
            q1->SetScoreVierge(2);
            for (qint32 r = 1; r <= 3; ++r)
                q2->SetLesScore(r, kScoresQ2[r - 1] == V ? 0 : kScoresQ2[r - 1]);
            q2->SetScoreVierge(1);
            p.AjouteVraiChamps(std::move(q1));
            p.AjouteVraiChamps(std::move(q2));
            for (const char* formule : {"S1", "S2", "SCOREMAX(V1)"}) {
                auto calcul = New<TvultarCalcul>();
                calcul->FTitre.Add(QString::fromLatin1(formule));
                calcul->SetFormule(QString::fromLatin1(formule));
                calcul->SetNbDecimal(2);
                p.AjouteVraiChamps(std::move(calcul));
            }
            p.sauvegarde(23);
        }
        donnees = base + QLatin1Char('.') + kCode;
        {
            TvultarParam p;
            TvultarSaisie s;
            p.SetNom(base);
            p.SetEstOuvert(true);
            s.SetParam(&p);
            s.SetExtension(kCode);
            ASSERT_TRUE(s.Fabrique());
        }
        if (!document)
            return;
        TLDVNode d;
        ASSERT_TRUE(d.LoadVultar(base + QStringLiteral(".P")));
        ASSERT_TRUE(d.SaveToFile(base + QStringLiteral(".fge"), false, false, QFileInfo(base).path()));
    }
    void Ouvre()
    {
        fenetre = std::make_unique<TFoPrinc>();
        TFoPrinc& f = *fenetre;
        ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
        f.VisuFiche = false;
        f.Classique1Execute();
        QApplication::setActiveWindow(&f);
        f.TimeSafe = 0;
    }
    // One respondent entered: Q1's codes ticked and Page Down, Q2's code.
    void Saisit(const QString& q1, const QString& q2)
    {
        TFoPrinc& f = *fenetre;
        ASSERT_EQ(f.Question(), 1);
        QTest::keyClicks(f.SaisieQuali, q1);
        f.TimeSafe = 0;
        QTest::keyClick(f.SaisieQuali, Qt::Key_PageDown);
        ASSERT_EQ(f.Question(), 2);
        boites.Answer(IDYES);
        QTest::keyClicks(f.SaisieQuali, q2);
        ASSERT_EQ(f.Question(), 1);
    }
    // Respondent n as stored: Q1's and Q2's codes, Q3 to Q5's values as
    // written (empty for the missing value).
    struct Fiche
    {
        QList<qint32> q1, q2;
        QString s1, s2, max;
    };
    QList<Fiche> Stockees() const
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(base);
        p.SetFaitCalcul(false);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(kCode);
        s.SetReadOnly(true);
        s.SetOuvert(true);
        QList<Fiche> l;
        for (qint32 n = 1; n <= s.NbIndividus(); ++n) {
            s.SetIndividu(n);
            Fiche x;
            for (qint32 k = 1; k <= 2; ++k) {
                auto* q = dynamic_cast<TvultarQuali*>(p.GetQuestion(k));
                for (qint32 i = 0; i < q->LeNbRep; ++i)
                    (k == 1 ? x.q1 : x.q2) << q->rep[size_t(i)];
            }
            x.s1 = p.GetQuestion(3)->GetAsString().trimmed();
            x.s2 = p.GetQuestion(4)->GetAsString().trimmed();
            x.max = p.GetQuestion(5)->GetAsString().trimmed();
            l << x;
        }
        return l;
    }

    QString base, donnees;
    std::unique_ptr<TFoPrinc> fenetre;
};

// Opened from its own document or without one, the study stores one
// answer without a score as the data files hold it: no score (Q2's X: S2
// is the missing value, and so is S1 for Q1's B alone; before, the study
// opened with its document stored 0 for both).
TEST_F(ScoresDocument, EntryScoresAsItsDocumentReads)
{
    struct Cas
    {
        bool document;
        QString s2, s1SeulB;
    };
    for (const Cas& c : {Cas{true, QString(), QString()}, Cas{false, QString(), QString()}}) {
        SCOPED_TRACE(c.document ? "with its document" : "without a document of its own");
        Ecrit(c.document);
        Ouvre();
        Saisit(QStringLiteral("13"), QStringLiteral("1"));
        Saisit(QStringLiteral("2"), QStringLiteral("2"));
        const QList<Fiche> fiches = Stockees();
        ASSERT_EQ(fiches.size(), 2);
        EXPECT_EQ(fiches[0].q1, (QList<qint32>{1, 3}));
        EXPECT_EQ(fiches[0].q2, QList<qint32>{1});
        EXPECT_EQ(fiches[0].s1, QStringLiteral("7,00"));
        EXPECT_EQ(fiches[0].s2, c.s2);
        EXPECT_EQ(fiches[0].max, QStringLiteral("7,00"));
        EXPECT_EQ(fiches[1].q1, QList<qint32>{2});
        EXPECT_EQ(fiches[1].s1, c.s1SeulB);
        EXPECT_EQ(fiches[1].s2, QStringLiteral("3,00"));
        fenetre.reset();
    }
}

// Q1's element scored by the highest of its answers, as the designer sets
// it, when the study opens: entry's computed questions read the highest of
// A and C, 5 (before: their sum, 7), and SCOREMAX(V1) the best single
// score, 5 (before: the three best added, 7); so do the record sheet of a
// stored respondent (read by a questionnaire of its own), the data sheet's
// computed cells once an answer is corrected there, and the respondents
// random generation makes.
TEST_F(ScoresDocument, EveryRoadReadsTheModes)
{
    Ecrit(true);
    Ouvre();
    TFoPrinc& f = *fenetre;
    TLDVNode& document = *f.LaListeDeNode();
    auto* element = dynamic_cast<TDVQuali*>(document.GetObjetDV(document.IndexOfNoVulQuestion(1, nullptr)));
    ASSERT_NE(element, nullptr);
    element->SetTypeDeScore(TDVSTypeDeScore::tsHigh);
    AppliqueScoresDocument(*f.Param(), document);
    Saisit(QStringLiteral("13"), QStringLiteral("1"));
    {
        const QList<Fiche> fiches = Stockees();
        ASSERT_EQ(fiches.size(), 1);
        EXPECT_EQ(fiches[0].s1, QStringLiteral("5,00"));
        EXPECT_EQ(fiches[0].s2, QString());
        EXPECT_EQ(fiches[0].max, QStringLiteral("5,00"));
    }

    {
        SCOPED_TRACE("record sheet of respondent 1");
        ImprimanteInstallee imprimante;
        f.ImprimeFicheReponses(f.Saisie(), QStringLiteral("Quiz"), QString(), nullptr, false, true, false, 1);
        // The sheet scores every question that scores: Q1 by the highest of
        // A and C, Q2's X, without a score, none (before: only Q2, whose
        // code is below its count of scores, as "0 / 3").
        const QStringList textes = imprimante.Textes();
        EXPECT_TRUE(textes.contains(QStringLiteral("Score Obtenu : 5 / 5")))
            << textes.join(u'|').toStdString();
        EXPECT_TRUE(textes.contains(QStringLiteral("Score Obtenu : aucun / 3")))
            << textes.join(u'|').toStdString();
        EXPECT_EQ(textes.filter(QStringLiteral("Score Obtenu")).size(), 2) << textes.join(u'|').toStdString();
    }

    {
        SCOPED_TRACE("data sheet");
        // Q2 corrected to Y: the sheet computes Q3 to Q5 again.
        PiloteModal pilote;
        pilote.Puis([](QDialog& d) {
            auto* grille = d.findChild<TVultarGrid2*>(QStringLiteral("Etg"));
            ASSERT_NE(grille, nullptr);
            QApplication::setActiveWindow(&d);
            auto* q1 = dynamic_cast<TvultarQuali*>(grille->Param()->GetQuestion(1));
            ASSERT_NE(q1, nullptr);
            EXPECT_EQ(q1->TypeCalcul, 1);
            feuilledonnees::Tape(grille, 2, 1, QStringLiteral("2"));
            PiloteModal::Clique("OKBtn")(d);
        });
        boites.Answer(IDYES);
        f.Correctiontableur1Click();
        EXPECT_EQ(pilote.Restantes(), 0);
        const QList<Fiche> fiches = Stockees();
        ASSERT_EQ(fiches.size(), 1);
        EXPECT_EQ(fiches[0].q2, QList<qint32>{2});
        EXPECT_EQ(fiches[0].s1, QStringLiteral("5,00"));
        EXPECT_EQ(fiches[0].s2, QStringLiteral("3,00"));
        EXPECT_EQ(fiches[0].max, QStringLiteral("5,00"));
    }

    {
        SCOPED_TRACE("random generation");
        PiloteModal pilote;
        pilote.Puis([](QDialog& d) {
            d.findChild<QSpinBox*>(QStringLiteral("SpinEdit1"))->setValue(40);
            PiloteModal::Clique("OKBtn")(d);
        });
        f.Gnrationalatoire1Click();
        const QList<Fiche> fiches = Stockees();
        ASSERT_EQ(fiches.size(), 41);
        int plusieurs = 0, differentes = 0;
        for (qsizetype n = 1; n < fiches.size(); ++n) {
            const Fiche& x = fiches[n];
            SCOPED_TRACE(QStringLiteral("respondent %1").arg(n + 1).toStdString());
            const auto texte = [](double v) { return QString::number(v, 'f', 2).replace(u'.', u','); };
            const bool seulSansScore = x.q1.size() == 1 && kScoresQ1[x.q1.first() - 1] == V;
            EXPECT_EQ(x.s1, x.q1.isEmpty() || seulSansScore ? QString() : texte(PlusHaut(x.q1)));
            if (!x.q2.isEmpty()) {
                const double s = kScoresQ2[x.q2.first() - 1];
                EXPECT_EQ(x.s2, s == V ? QString() : texte(s));
            }
            EXPECT_EQ(x.max, QStringLiteral("5,00"));
            plusieurs += x.q1.size() > 1 ? 1 : 0;
            differentes += x.q1.size() > 1 && PlusHaut(x.q1) != Somme(x.q1) ? 1 : 0;
        }
        // The draw gives answers where the highest and the sum differ.
        EXPECT_GT(differentes, 0) << plusieurs << " respondents with several answers";
    }
}

} // namespace
