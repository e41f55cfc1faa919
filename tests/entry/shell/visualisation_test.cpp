// The data view of the main window on a real data file.
#include "entry/options/etudeessai.h"
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/screens/tsaisietableauav.h"
#include "entry/screens/tvultargrid.h"
#include "entry/shell/tfoprinc.h"
#include "entry/shell/tfrm_visualisationdonnees.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/tvultarsaisie.h"

#include <QAction>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

class Visualisation : public FenetresTest
{
protected:
    // Two respondents; the second leaves a remark far wider than the
    // screen, and the first question's title is as long.
    QString Etude()
    {
        const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
        TvultarParam param;
        param.SetNom(ChangeFileExt(p, QString()));
        param.SetEstOuvert(true);
        param.QuestionFichier(0)->FTitre.Put(0, QString(300, u'T'));
        param.sauvegarde(etudedemo::Version);
        TvultarParam ouvert;
        ouvert.SetNom(ChangeFileExt(p, QString()));
        ouvert.SetEstOuvert(true);
        TvultarSaisie saisie;
        saisie.SetParam(&ouvert);
        saisie.SetExtension(QStringLiteral("S001"));
        saisie.SetReadOnly(false);
        saisie.SetOuvert(true);
        for (qint32 r = 1; r <= 2; ++r) {
            ouvert.RAZTotal();
            ouvert.GetQuestion(2)->SetEditText(QString::number(30 + r));
            ouvert.GetQuestion(12)->SetString(QString(r == 2 ? 200 : 3, u'W'));
            saisie.Enregistrer(0);
        }
        return ChangeFileExt(p, QStringLiteral(".S001"));
    }
};

} // namespace

TEST_F(Visualisation, TransposedSheetWithColumnsHeldTo7TenthsOfItsWidth)
{
    const QString donnees = Etude();
    Tfrm_VisualisationDonnees vue;
    PiloteModal pilote;
    pilote.Puis([&](QDialog& d) {
        auto& v = static_cast<Tfrm_VisualisationDonnees&>(d);
        EXPECT_TRUE(v.windowTitle().endsWith(QStringLiteral("  -  ") + donnees));
        EXPECT_TRUE(v.windowTitle().startsWith(QStringLiteral("Visualisation des données")));
        TVultarGrid* g = v.Eg;
        EXPECT_TRUE(g->Inverse());
        EXPECT_EQ(g->RowCount(), 13);
        EXPECT_EQ(g->ColCount(), 3);
        EXPECT_EQ(g->Saisie()->Individu(), 2);
        EXPECT_EQ(g->ContenuCellule(0, 2).Texte, QStringLiteral("Q2 : Quel est votre âge ?"));
        const qint32 plafond = g->width() * 7 / 10;
        ASSERT_GT(plafond, 100);
        EXPECT_EQ(g->ColWidth(0), plafond);
        for (qint32 c = 1; c < g->ColCount(); ++c) {
            EXPECT_LE(g->ColWidth(c), plafond) << c;
            EXPECT_GT(g->ColWidth(c), 0) << c;
        }
        // Opened with automatic widths (each column fits its own answers):
        // the first press fixes them, the next gives them back.
        EXPECT_EQ(g->TaillePardefault(), -1);
        QTest::mouseClick(v.sbLarg, Qt::LeftButton);
        EXPECT_FALSE(g->TailleCol());
        EXPECT_EQ(g->TaillePardefault(), 64);
        EXPECT_EQ(g->ColWidth(1), 64);
        QTest::mouseClick(v.sbLarg, Qt::LeftButton);
        EXPECT_TRUE(g->TailleCol());
        EXPECT_EQ(g->TaillePardefault(), -1);
        QTest::mouseClick(v.ImageQuit, Qt::LeftButton);
    });
    EXPECT_TRUE(vue.Execute(donnees));
    EXPECT_EQ(pilote.Restantes(), 0);
    // Closed, the sheet let its copy of the file go.
    EXPECT_EQ(vue.Eg->NbQuestion(), 0);
}

TEST_F(Visualisation, MainWindowCommandOpensTheStudysDataFile)
{
    const QString donnees = Etude();
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
    QString titre;
    QList<TColor> fixes;
    PiloteModal pilote;
    const auto lit = [&](QDialog& d) {
        titre = d.windowTitle();
        fixes << static_cast<Tfrm_VisualisationDonnees&>(d).Eg->ContenuCellule(0, 1).Fond;
        d.reject();
    };
    pilote.Puis(lit).Puis(lit);
    // The study's options enable the command; the demo's leave it off.
    f.Action(QStringLiteral("Visualisationdesrponses1"))->setEnabled(true);
    f.Action(QStringLiteral("Visualisationdesrponses1"))->trigger();
    EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("frm_VisualisationDonnees")});
    EXPECT_TRUE(titre.endsWith(donnees));
    EXPECT_EQ(f.Question(), 1);
    // The graphic table's question colour, when it has one, fills the
    // sheet's headers.
    f.SaisieTableau2->CouleurQuestion = clYellow;
    f.Action(QStringLiteral("Visualisationdesrponses1"))->trigger();
    EXPECT_EQ(fixes, (QList<TColor>{RGBColor(240, 240, 240), clYellow}));
}

// The sheet is measured before it is first shown: its answers still get
// the room they need (up to half its width), not the few letters its grid
// had before it was laid out; the automatic widths' button says its name.
TEST_F(Visualisation, AnswersGetTheirRoomAndTheAutomaticWidthsButtonIsNamed)
{
    const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
    const QString ville = QStringLiteral("Saint-Étienne-du-Rouvray");
    const QString remarque = QStringLiteral("Un peu long, mais les questions sont claires");
    // Two respondents: a woman of Saint-Étienne-du-Rouvray with a remark.
    QStringList ligne(12);
    ligne[0] = QStringLiteral("Une femme");
    ligne[10] = ville;
    ligne[11] = remarque;
    etudeessai::Ajoute(ChangeFileExt(p, QStringLiteral(".S001")), {ligne, ligne});
    Tfrm_VisualisationDonnees vue;
    PiloteModal pilote;
    pilote.Puis([&](QDialog& d) {
        auto& v = static_cast<Tfrm_VisualisationDonnees&>(d);
        TVultarGrid* g = v.Eg;
        const QFontMetrics mesure(g->GridFont().ToQFont());
        ASSERT_GT(g->width() / 2, mesure.horizontalAdvance(remarque) + 10);
        for (qint32 c = 1; c < g->ColCount(); ++c) {
            SCOPED_TRACE(c);
            for (const QString& texte : {ville, remarque, QStringLiteral("Une femme")})
                EXPECT_GE(g->ColWidth(c), mesure.horizontalAdvance(texte) + 10) << texte.toStdString();
            EXPECT_LE(g->ColWidth(c), g->width() / 2);
        }
        EXPECT_EQ(v.sbLarg->text(), QStringLiteral("Largeur automatique"));
        EXPECT_GT(v.sbLarg->sizeHint().width(), mesure.horizontalAdvance(QStringLiteral("Largeur")));
        d.reject();
    });
    vue.Execute(ChangeFileExt(p, QStringLiteral(".S001")));
    EXPECT_EQ(pilote.Restantes(), 0);
}

// Respondents whose answers differ in width: each respondent's column holds
// its own widest answer (a long date, several answers, a long town), not
// the width of another respondent's; a text wider than half the sheet is
// read whole in the cell's tooltip.
TEST_F(Visualisation, EachRespondentsColumnHoldsItsWidestAnswer)
{
    const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
    QStringList court(12), long_(12), tres(12);
    court[0] = QStringLiteral("Un homme");
    long_[0] = QStringLiteral("Une femme");
    long_[4] = QStringLiteral("Voiture¤Bus ou tramway¤Train¤Vélo¤À pied");
    long_[8] = QStringLiteral("29/09/1977");
    long_[10] = QStringLiteral("Saint-Rémy-de-Provence");
    tres[0] = QStringLiteral("Un homme");
    tres[11] = QString(200, u'x'); // the remark holds 200 characters
    etudeessai::Ajoute(ChangeFileExt(p, QStringLiteral(".S001")), {court, long_, tres});
    Tfrm_VisualisationDonnees vue;
    PiloteModal pilote;
    pilote.Puis([&](QDialog& d) {
        auto& v = static_cast<Tfrm_VisualisationDonnees&>(d);
        TVultarGrid* g = v.Eg;
        ASSERT_EQ(g->ColCount(), 4);
        const QFontMetrics mesure(g->GridFont().ToQFont());
        // Half the width the cells are seen in.
        const qint32 moitie = g->viewport()->width() / 2;
        for (qint32 c = 1; c <= 3; ++c) {
            SCOPED_TRACE(c);
            qint32 voulue = 0;
            for (qint32 l = 1; l < g->RowCount(); ++l) {
                // What the cell draws, from 4 pixels in.
                const QString texte = g->ContenuCellule(c, l).Texte;
                voulue = qMax(voulue, mesure.horizontalAdvance(texte) + 4);
            }
            EXPECT_GE(g->ColWidth(c), qMin(voulue, moitie));
            EXPECT_LE(g->ColWidth(c), moitie);
        }
        EXPECT_LT(g->ColWidth(1), g->ColWidth(2));
        // The remark of 200 letters: half the sheet, the rest in a tooltip.
        EXPECT_EQ(g->ColWidth(3), moitie);
        EXPECT_EQ(g->InfoBulle(3, 12), QString(200, u'x'));
        EXPECT_EQ(g->InfoBulle(1, 1).toStdString(), ""); // fits: no tooltip
        d.reject();
    });
    vue.Execute(ChangeFileExt(p, QStringLiteral(".S001")));
    EXPECT_EQ(pilote.Restantes(), 0);
}
