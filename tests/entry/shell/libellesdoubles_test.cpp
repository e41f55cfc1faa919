// A closed question whose labels hold one label twice ("OUI", "NON",
// "OUI"): the document the window makes of the study writes the second one
// apart ("R3 OUI"), and the window's answer list read it there. Every entry
// screen shows the label as the questionnaire holds it, each with its own
// code convention: the window's list its code column, quick entry "3 - ",
// the record view the label alone.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/screens/tsaisiequali.h"
#include "entry/screens/tsaisierapide.h"
#include "entry/shell/tfoprinc.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tvultarsaisie.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTextEdit>

namespace {

class LibellesDoubles : public FenetresTest
{
protected:
    void SetUp() override
    {
        FenetresTest::SetUp();
        const QString dossier = Chemin(QStringLiteral("etude"));
        QDir().mkpath(dossier);
        const QString nom = QDir(dossier).filePath(QStringLiteral("DOUBLES"));
        {
            TvultarParam p;
            p.SetNom(nom);
            p.AjouteVraiChamps(
                etudedemo::Ferme(QStringLiteral("Êtes-vous d'accord ?"), 1,
                                 {QStringLiteral("OUI"), QStringLiteral("NON"), QStringLiteral("OUI")}));
            p.AjouteVraiChamps(etudedemo::Texte(QStringLiteral("Pourquoi ?"), 40));
            p.sauvegarde(etudedemo::Version);
        }
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.Fabrique();
        donnees = nom + QStringLiteral(".S001");
    }
    QString donnees;
};

} // namespace

TEST_F(LibellesDoubles, ChaqueEcranMontreLeLibelleCommeLeQuestionnaireLeTient)
{
    const QStringList propres{QStringLiteral("OUI"), QStringLiteral("NON"), QStringLiteral("OUI")};
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(f.Question(), 1);
    // The window's answer list, in either display.
    f.Classique1Execute();
    EXPECT_EQ(f.SaisieQuali->LesReponses(), propres);
    EXPECT_EQ(f.SaisieQuali->Codes(), (QList<qint32>{1, 2, 3}));
    f.Graphique1Execute();
    EXPECT_EQ(f.SaisieQuali2->LesReponses(), propres);

    // Quick entry, its lines numbered "n - ".
    QStringList rapide;
    {
        PiloteModal pilote;
        pilote.Puis([&](QDialog& d) {
            auto* ecran = dynamic_cast<TSaisieRapide*>(&d);
            ASSERT_NE(ecran, nullptr);
            for (int i = 0; i < ecran->ListBox1->count(); ++i)
                rapide << ecran->ListBox1->item(i)->text();
            d.reject();
        });
        f.Action(QStringLiteral("Rapide1"))->trigger();
        EXPECT_EQ(pilote.Restantes(), 0);
    }
    EXPECT_EQ(rapide,
              (QStringList{QStringLiteral("1 - OUI"), QStringLiteral("2 - NON"), QStringLiteral("3 - OUI")}));

    // The third answer given in the window; the record view shows it by
    // its label.
    f.Classique1Execute();
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(f.Question(), 1);
    QTest::keyClicks(f.SaisieQuali, QStringLiteral("3"));
    EXPECT_EQ(f.Param()->GetQuestion(1)->GetAsString(), QStringLiteral("OUI"));
    EXPECT_EQ(f.Param()->GetQuestion(1)->GetAsInteger(), 3);
    QStringList vues;
    PiloteModal visu;
    visu.Puis([&](QDialog& d) {
        for (QTextEdit* e : d.findChildren<QTextEdit*>())
            if (!e->toPlainText().isEmpty())
                vues << e->toPlainText();
        d.reject();
    });
    f.VisualiseFicheCourante();
    EXPECT_EQ(visu.Restantes(), 0);
    EXPECT_TRUE(vues.contains(QStringLiteral("OUI"))) << vues.join(u'|').toStdString();
    for (const QString& v : vues)
        EXPECT_FALSE(v.contains(QStringLiteral("R3"))) << v.toStdString();
    f.SortieDirecte = true;
}
