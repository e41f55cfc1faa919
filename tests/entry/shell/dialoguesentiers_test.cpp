// What the operator reads to choose shows whole: the respondent chooser of
// "Correction d'un individu" opens as wide as its lines of answers, and the
// small dialogs are as wide as their titles need (the desktop cuts a title
// wider than its window: "Choix …primer").
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/shell/tdiachxindiv.h"
#include "entry/shell/tfoprinc.h"
#include "platform/titrefenetre.h"
#include "platform/winpath.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTreeWidget>

namespace {

class DialoguesEntiers : public FenetresTest
{
};

} // namespace

TEST_F(DialoguesEntiers, TheRespondentChooserShowsItsLinesWholeAndTheTitlesFit)
{
    const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
    etudedemo::StockeIndividus(ChangeFileExt(p, QString()), 2);
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, ChangeFileExt(p, QStringLiteral(".S001")), 0, false, 0));
    PiloteModal pilote;
    QString titre;
    int largeur = 0;
    int lignes = 0;
    int vue = 0;
    pilote.Puis([&](QDialog& d) {
        titre = d.windowTitle();
        largeur = d.width();
        auto* arbre = d.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        lignes = arbre->header()->sectionSize(0);
        vue = arbre->viewport()->width();
        d.reject();
    });
    f.Action(QStringLiteral("Corrigerunindividus1"))->trigger();
    ASSERT_EQ(pilote.Restantes(), 0);
    EXPECT_EQ(titre, QStringLiteral("Correction d'un individu"));
    // Its widest line: "Quels moyens de transport ... - / Voiture /".
    EXPECT_GT(lignes, 300);
    EXPECT_GE(vue, lignes);
    EXPECT_GE(largeur, LargeurPourTitre(titre));
    EXPECT_LE(largeur, f.screen()->availableGeometry().width());

    TDiaChxIndiv plage;
    pilote.Puis([&](QDialog& d) {
        titre = d.windowTitle();
        largeur = d.width();
        d.reject();
    });
    plage.Execute(2);
    EXPECT_EQ(titre, QStringLiteral("Choix des individus à imprimer"));
    EXPECT_GE(largeur, LargeurPourTitre(titre));
}
