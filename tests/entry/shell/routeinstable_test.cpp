// A design whose route turns on an answer it sets aside itself: B (Q2) is
// asked only while the computed C (Q3 = V2) is not 1. B answered 1 makes C
// 1, which takes B off the route, which leaves C without a value, which
// puts B back. Every mode tells the operator, naming B, and stores the same
// record: B kept as given. Quick entry, asked to store a respondent as it
// closes, shows the values it stores. Records read from the record layout.
#include "feuilledonnees.h"
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/screens/reglessaisierapide.h"
#include "entry/screens/tmonmask.h"
#include "entry/screens/tsaisiekilometrique.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/screens/tsaisierapide.h"
#include "entry/shell/tcorrectiontableur.h"
#include "entry/shell/tfoprinc.h"
#include "entry/touch/etudetactilealeatoire.h"
#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tvultarcalcul.h"

#include <QAction>
#include <QTableWidget>

using etudetactilealeatoire::Genre;
using etudetactilealeatoire::Question;

namespace {

const QString Code = QStringLiteral("S001");
const QString Instable = QStringLiteral("Le parcours de cet individu ne se stabilise pas : les réponses de Q2");
const QString SauverRapide = QStringLiteral("Voulez-vous sauvegarder l'individu courant ?");

class RouteInstable : public FenetresTest
{
protected:
    // Q1 closed, Q2 = B a whole number, Q3 = C = V2, Q4 a whole number.
    void Etude(const QString& dossier)
    {
        e = {};
        e.version = 23;
        Question q1;
        q1.genre = Genre::Ferme;
        q1.libelles = 2;
        Question nombre;
        nombre.genre = Genre::Entier;
        Question calcul;
        calcul.genre = Genre::Calcul;
        calcul.operande = 2;
        e.q = {q1, nombre, calcul, nombre};
        etudetactilealeatoire::Ecrit(e, Chemin(dossier));
        TvultarParam p;
        etudetactilealeatoire::Ouvre(p, e.nom);
        dynamic_cast<TvultarCalcul&>(*p.GetQuestion(3)).SetFormule(QStringLiteral("V2"));
        auto ligne = std::make_unique<TStxConditionnel>();
        ligne->Formule = QStringLiteral("Q3<>1");
        ligne->Suite = 2;
        p.GetQuestion(2)->AjouteStx(0, std::move(ligne));
        p.sauvegarde(e.version);
    }
    QString Donnees() const { return e.nom + QLatin1Char('.') + Code; }
    QList<QByteArray> Fiche()
    {
        const QList<QList<QByteArray>> fiches = feuilledonnees::Cellules(e, Code);
        return fiches.isEmpty() ? QList<QByteArray>() : fiches.last();
    }
    void Ouvre(TFoPrinc& f)
    {
        ASSERT_TRUE(f.Execute(nullptr, Donnees(), 0, false, 0));
        f.VisuFiche = false;
        f.Classique1Execute();
        QApplication::setActiveWindow(&f);
    }
    bool Dit() const
    {
        for (const QString& t : boites.Texts())
            if (t.startsWith(Instable))
                return true;
        return false;
    }

    etudetactilealeatoire::Etude e;
};

TEST_F(RouteInstable, EveryModeTellsItAndStoresTheSameRecord)
{
    QMap<QString, QList<QByteArray>> fiches;
    QMap<QString, bool> dits;

    // The main window.
    Etude(QStringLiteral("fenetre"));
    {
        TFoPrinc f;
        Ouvre(f);
        QTest::keyClicks(f.SaisieQuali, QStringLiteral("1"));
        ASSERT_EQ(f.Question(), 2);
        for (const char* t : {"1", "5"}) {
            if (f.Question() == 4)
                boites.Answer(IDOK).Answer(IDYES);
            f.Edit1->setFocus();
            f.Edit1->clear();
            QTest::keyClicks(f.Edit1, QString::fromLatin1(t));
            QTest::keyClick(f.Edit1, Qt::Key_Return);
        }
        f.SortieDirecte = true;
    }
    fiches.insert(QStringLiteral("fenêtre"), Fiche());
    dits.insert(QStringLiteral("fenêtre"), Dit());

    // Quick entry.
    Etude(QStringLiteral("rapide"));
    {
        TFoPrinc f;
        Ouvre(f);
        PiloteModal pilote;
        pilote.Puis([&](QDialog& d) {
            auto& ecran = dynamic_cast<TSaisieRapide&>(d);
            QApplication::setActiveWindow(&ecran);
            auto* editeur = ecran.SG1->Editeur();
            for (const char* t : {"1", "1", "5"}) {
                if (ecran.Regles()->Question == 4)
                    boites.Answer(IDOK).Answer(IDYES);
                editeur->selectAll();
                editeur->del();
                QTest::keyClicks(editeur, QString::fromLatin1(t));
                QTest::keyClick(editeur, Qt::Key_Return);
            }
            ecran.reject();
        });
        f.Action(QStringLiteral("Rapide1"))->trigger();
        f.SortieDirecte = true;
    }
    fiches.insert(QStringLiteral("saisie rapide"), Fiche());
    dits.insert(QStringLiteral("saisie rapide"), Dit());

    // Keyed entry.
    Etude(QStringLiteral("kilometrique"));
    {
        TFoPrinc f;
        Ouvre(f);
        PiloteModal pilote;
        pilote.Puis([&](QDialog& d) {
            auto& ecran = dynamic_cast<TSaisieKilometrique&>(d);
            QApplication::setActiveWindow(&ecran);
            for (const char* t : {"1", "01", "05"}) {
                TMonMask* champ = ecran.LeMaskEditCourant;
                if (ecran.FQuestion == 4)
                    boites.Answer(IDOK).Answer(IDYES);
                champ->selectAll();
                champ->del();
                champ->setCursorPosition(0);
                QTest::keyClicks(champ, QString::fromLatin1(t));
                if (ecran.LeMaskEditCourant == champ)
                    QTest::keyClick(champ, Qt::Key_Tab);
            }
            ecran.close();
        });
        f.Action(QStringLiteral("Kilometrique1"))->trigger();
        f.SortieDirecte = true;
    }
    fiches.insert(QStringLiteral("saisie kilométrique"), Fiche());
    dits.insert(QStringLiteral("saisie kilométrique"), Dit());

    // The data sheet, on the main window's record: Q4 typed again.
    Etude(QStringLiteral("feuille"));
    {
        QFile::remove(Donnees());
        QFile::copy(fiches.isEmpty() ? QString() : Chemin(QStringLiteral("fenetre/TIRE.S001")), Donnees());
        feuilledonnees::DansFeuille(Donnees(),
                                    [](TVultarGrid2* g) { feuilledonnees::Tape(g, 4, 1, QStringLiteral("6")); });
    }
    const QList<QByteArray> feuille = Fiche();
    dits.insert(QStringLiteral("feuille de données"), Dit());

    const QList<QByteArray> reference = fiches.value(QStringLiteral("fenêtre"));
    ASSERT_EQ(reference.size(), 4);
    // B kept as given, C its value.
    const auto b = etudetactilealeatoire::LitCellule(e, e.Q(2), reference[1].constData());
    EXPECT_EQ(b.statut, 1);
    EXPECT_EQ(b.nombre, 1.0);
    for (auto it = fiches.begin(); it != fiches.end(); ++it)
        EXPECT_EQ(it.value(), reference) << it.key().toStdString();
    // The sheet changed Q4 alone.
    QList<QByteArray> attendue = reference;
    if (feuille.size() == 4)
        attendue[3] = feuille[3];
    EXPECT_EQ(feuille, attendue);
    for (auto it = dits.begin(); it != dits.end(); ++it)
        EXPECT_TRUE(it.value()) << it.key().toStdString() << "\n" << boites.Texts().join(u'\n').toStdString();
}

// Quick entry closed on a respondent who went back and took another road:
// the grid shows, when the store is asked, the computed value stored, not
// the one of the road left (Q1 closed, answer 2 jumps to Q4; Q2, Q3 and Q4
// numbers; Q5 = V3 x 2 + V4; Q6 a number).
TEST_F(RouteInstable, QuickEntryClosedOnARespondentShowsWhatItStores)
{
    e = {};
    e.version = 23;
    Question q1;
    q1.genre = Genre::Ferme;
    q1.libelles = 2;
    q1.saut.insert(2, 4);
    Question nombre;
    nombre.genre = Genre::Entier;
    Question calcul;
    calcul.genre = Genre::Calcul;
    e.q = {q1, nombre, nombre, nombre, calcul, nombre};
    etudetactilealeatoire::Ecrit(e, Chemin(QStringLiteral("fermeture")));
    {
        TvultarParam p;
        etudetactilealeatoire::Ouvre(p, e.nom);
        dynamic_cast<TvultarCalcul&>(*p.GetQuestion(5)).SetFormule(QStringLiteral("V3*2+V4"));
        p.sauvegarde(e.version);
    }
    QString montre;
    {
        TFoPrinc f;
        Ouvre(f);
        PiloteModal pilote;
        pilote.Puis([&](QDialog& d) {
            auto& ecran = dynamic_cast<TSaisieRapide&>(d);
            QApplication::setActiveWindow(&ecran);
            auto* editeur = ecran.SG1->Editeur();
            const auto tape = [&](const char* t) {
                editeur->selectAll();
                editeur->del();
                QTest::keyClicks(editeur, QString::fromLatin1(t));
                QTest::keyClick(editeur, Qt::Key_Return);
            };
            for (const char* t : {"1", "5", "16", "8"})
                tape(t);
            // Q5 = 40 shown, Q6 asked; back to Q1, which now jumps over Q2
            // and Q3.
            ASSERT_EQ(ecran.Regles()->Question, 6);
            for (int i = 0; i < 5 && ecran.Regles()->Question != 1; ++i)
                QTest::keyClick(editeur, Qt::Key_Up);
            ASSERT_EQ(ecran.Regles()->Question, 1);
            tape("2");
            ASSERT_EQ(ecran.Regles()->Question, 4);
            SetMessageBoxHandler([&](const MessageBoxRequest& m) {
                if (m.Text.startsWith(SauverRapide) && ecran.SG1->item(4, 2) != nullptr)
                    montre = ecran.SG1->item(4, 2)->text().trimmed();
                return IDYES;
            });
            ecran.reject();
            SetMessageBoxHandler({});
        });
        f.Action(QStringLiteral("Rapide1"))->trigger();
        f.SortieDirecte = true;
    }
    ASSERT_EQ(Fiche().size(), 6);
    const auto q5 = etudetactilealeatoire::LitCellule(e, e.Q(5), Fiche().value(4).constData());
    EXPECT_EQ(q5.nombre, 8.0);
    EXPECT_EQ(montre.toStdString(), "8,00");
}

} // namespace
