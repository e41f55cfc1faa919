// The data sheet of "Correction mode tableur" on named respondents: a
// routing cell typed wrong and typed back gives the record back as it was,
// another row read in between; a value typed where the respondent's route
// does not pass is refused with its reason; a study whose computed formula
// data entry refuses still stores, the refusal told before the store, in a
// real message box that takes the focus from the sheet. Records are read
// back cell by cell from the record layout.
//
// Q1 closed (answer 1 jumps to Q5), Q2 and Q3 numbers, Q4 a text, Q5 and
// Q6 numbers, Q7 a text, Q8 = V3 x 2 + V5. Respondent 1: Q1 = 2, Q2 = 5,
// Q3 = 16, Q4 = Lyon, Q5 = 8, Q6 = 3, Q7 = fin, Q8 = 40. Respondent 2:
// Q1 = 1, Q5 = 4, Q6 = 2, Q7 = x, Q8 = 4.
#include "feuilledonnees.h"
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/shell/tcorrectiontableur.h"
#include "entry/touch/etudetactilealeatoire.h"
#include "platform/messagebox.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/tvultarsaisie.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using etudetactilealeatoire::Etude;
using etudetactilealeatoire::Genre;
using etudetactilealeatoire::Question;

namespace {

const QString Code = QStringLiteral("S001");

class FeuilleCorrection : public FenetresTest, public ::testing::WithParamInterface<quint8>
{
protected:
    // The study in the layout of `version`, with its two respondents;
    // `formule` is Q8's.
    void FaitEtude(const QString& formule = QStringLiteral("V3*2+V5"))
    {
        e.version = GetParam();
        const auto question = [](Genre g) {
            Question x;
            x.genre = g;
            return x;
        };
        Question q1 = question(Genre::Ferme);
        q1.libelles = 3;
        q1.saut.insert(1, 5);
        e.q = {q1,
               question(Genre::Entier),
               question(Genre::Entier),
               question(Genre::Texte),
               question(Genre::Entier),
               question(Genre::Entier),
               question(Genre::Texte),
               question(Genre::Calcul)};
        etudetactilealeatoire::Ecrit(e, Chemin(QStringLiteral("etude")));
        {
            TvultarParam p;
            etudetactilealeatoire::Ouvre(p, e.nom);
            dynamic_cast<TvultarCalcul&>(*p.GetQuestion(8)).SetFormule(QStringLiteral("V3*2+V5"));
            p.sauvegarde(e.version);
        }
        feuilledonnees::Stocke(e, Code, {"2", "5", "16", "Lyon", "8", "3", "fin", ""});
        feuilledonnees::Stocke(e, Code, {"1", "", "", "", "4", "2", "x", ""}, {2, 3, 4});
        if (formule != QStringLiteral("V3*2+V5")) {
            TvultarParam p;
            etudetactilealeatoire::Ouvre(p, e.nom);
            dynamic_cast<TvultarCalcul&>(*p.GetQuestion(8)).SetFormule(formule);
            p.sauvegarde(e.version);
        }
    }
    QList<QList<QByteArray>> Fiches() { return feuilledonnees::Cellules(e, Code); }
    QString Donnees() const { return e.nom + QLatin1Char('.') + Code; }
    void Feuille(const std::function<void(TVultarGrid2*)>& etape) { feuilledonnees::DansFeuille(Donnees(), etape); }
    static QString Decode(const etudetactilealeatoire::Etude& e, const QList<QByteArray>& fiche)
    {
        QStringList l;
        for (qsizetype k = 0; k < fiche.size(); ++k) {
            const auto c = etudetactilealeatoire::LitCellule(e, e.q.at(k), fiche[k].constData());
            if (c.statut == 255)
                l << QStringLiteral("nc");
            else if (c.statut == 0)
                l << QString();
            else if (!c.codes.isEmpty())
                l << QString::number(c.codes.first());
            else if (!c.texte.isEmpty())
                l << c.texte;
            else
                l << QString::number(c.nombre);
        }
        return l.join(u'|');
    }

    etudetactilealeatoire::Etude e;
};

TEST_P(FeuilleCorrection, ARoutingCellTypedWrongThenBackGivesTheRecordBackAsItWas)
{
    FaitEtude();
    const QList<QList<QByteArray>> avant = Fiches();
    ASSERT_EQ(avant.size(), 2);
    ASSERT_EQ(Decode(e, avant[0]).toStdString(), "2|5|16|Lyon|8|3|fin|40");
    const QList<QByteArray> identites = feuilledonnees::Identites(e, Code);
    QString detour;
    Feuille([&](TVultarGrid2* g) {
        feuilledonnees::Tape(g, 1, 1, QStringLiteral("1"));
        detour = Decode(e, Fiches().value(0));
        // The sheet reads respondent 2 and draws, then comes back.
        feuilledonnees::LitLigne(g, 2, 2);
        feuilledonnees::Tape(g, 1, 1, QStringLiteral("2"));
    });
    // Meanwhile the record held the road Q1 = 1 takes.
    EXPECT_EQ(detour.toStdString(), "1|nc|nc|nc|8|3|fin|8");
    EXPECT_EQ(feuilledonnees::Ecarts(e, avant, Fiches()).join(u'\n').toStdString(), "");
    EXPECT_EQ(feuilledonnees::Identites(e, Code), identites);
    EXPECT_EQ(boites.Log().size(), 0) << boites.Texts().join(u'\n').toStdString();
}

TEST_P(FeuilleCorrection, AValueTypedWhereTheRouteDoesNotPassIsRefusedWithItsReason)
{
    FaitEtude();
    const QList<QList<QByteArray>> avant = Fiches();
    Feuille([&](TVultarGrid2* g) {
        // Respondent 2 jumps from Q1 to Q5: Q3 is not on its route.
        feuilledonnees::Tape(g, 3, 2, QStringLiteral("7"));
        EXPECT_EQ(g->Editeur()->text().toStdString(), "");
    });
    ASSERT_EQ(boites.Log().size(), 1) << boites.Texts().join(u'\n').toStdString();
    EXPECT_TRUE(boites.Texts().at(0).contains(QStringLiteral("Q3 est hors du parcours de l'individu 2")))
        << boites.Texts().at(0).toStdString();
    EXPECT_EQ(feuilledonnees::Ecarts(e, avant, Fiches()).join(u'\n').toStdString(), "");
}

TEST_P(FeuilleCorrection, ARefusedFormulaIsToldBeforeTheStoreAndTheCellIsStored)
{
    // Q8's formula is now one data entry refuses; the respondents keep the
    // values stored while it was read. The box is a real one: it takes the
    // focus from the sheet while the cell is stored.
    FaitEtude(QStringLiteral("V3*2+"));
    const QList<QList<QByteArray>> avant = Fiches();
    QStringList vus;
    SetMessageBoxHandler([&](const MessageBoxRequest& m) {
        vus << m.Text;
        // Acknowledged as the operator does, once the box is up.
        auto* attente = new QTimer;
        attente->setInterval(0);
        QObject::connect(attente, &QTimer::timeout, attente, [attente] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (boite == nullptr || !boite->isVisible())
                return;
            attente->stop();
            attente->deleteLater();
            if (QAbstractButton* ok = boite->button(QMessageBox::Ok))
                ok->click();
            else
                boite->accept();
        });
        attente->start();
        return ShowQtMessageBox(m);
    });
    Feuille([](TVultarGrid2* g) { feuilledonnees::Tape(g, 6, 1, QStringLiteral("9")); });
    SetMessageBoxHandler({});
    ASSERT_FALSE(vus.isEmpty());
    EXPECT_TRUE(vus.at(0).contains(QStringLiteral("V3*2+"))) << vus.join(u'\n').toStdString();
    EXPECT_FALSE(vus.join(u'\n').contains(QStringLiteral("Problème lors de l'écriture sur le disque")))
        << vus.join(u'\n').toStdString();
    const QList<QList<QByteArray>> apres = Fiches();
    ASSERT_EQ(apres.size(), 2);
    // The cell typed is stored; the value computed while the formula was
    // read stays; the other respondent is untouched.
    EXPECT_EQ(Decode(e, apres[0]).toStdString(), "2|5|16|Lyon|8|9|fin|40");
    EXPECT_EQ(apres[1], avant[1]);
}

INSTANTIATE_TEST_SUITE_P(DeuxFormats, FeuilleCorrection, ::testing::Values(quint8(21), quint8(23)));

} // namespace
