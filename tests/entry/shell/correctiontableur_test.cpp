// The spreadsheet correction shows every answer whole, as the data sheet
// does: each question's column holds its widest cell as drawn (a date, a
// closed question's several answers), up to half the view; a longer one
// reads in its cell's tooltip.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/screens/tvultargrid.h"
#include "entry/shell/tcorrectiontableur.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "respondents/tvultarsaisie.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>

namespace {

// Stores a small demo study and three respondents for the width test. The answers are chosen to
// outgrow their column titles, so a column sized from its title alone would cut them.
class CorrectionTableurLargeurs : public FenetresTest
{
protected:
    void SetUp() override
    {
        FenetresTest::SetUp();
        const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
        // The path without its extension serves twice: it opens the questionnaire, and it is the
        // stem of the data file's name.
        nom = ChangeFileExt(p, QString());
        {
            // Short titles: the answers are the widest texts of their columns.
            TvultarParam q;
            q.SetNom(nom);
            q.SetEstOuvert(true);
            for (const auto& [k, titre] : {std::pair{5, "Transports"}, std::pair{9, "Né le"}}) {
                q.GetQuestion(k)->FTitre.Clear();
                q.GetQuestion(k)->FTitre.Add(QString::fromUtf8(titre));
            }
            // Saved before the second TvultarParam below opens the same study, so that one reads
            // the shortened titles.
            q.sauvegarde(etudedemo::Version);
        }
        donnees = nom + QStringLiteral(".") + etudedemo::CodeDonnees;
        TvultarParam param;
        TvultarSaisie saisie;
        param.SetNom(nom);
        param.SetEstOuvert(true);
        saisie.SetParam(&param);
        saisie.SetExtension(etudedemo::CodeDonnees);
        saisie.SetReadOnly(false);
        // One param object carries each respondent in turn: the answers are set on its questions,
        // then AjouterIndividuCourant stores them.
        for (int k = 1; k <= 3; ++k) {
            param.RAZTotal();
            param.GetQuestion(1)->SetString(QStringLiteral("Une femme"));
            param.GetQuestion(2)->SetString(QString::number(40 + k));
            param.GetQuestion(3)->SetString(QStringLiteral("Non"));
            // Only the second respondent has four answers, so the widest cell is neither the first
            // nor the last row.
            param.GetQuestion(5)->SetString(k == 2 ? QStringLiteral("¤Voiture¤Bus ou tramway¤Train¤Vélo")
                                                   : QStringLiteral("¤Voiture"));
            param.GetQuestion(9)->SetString(QStringLiteral("2%1/12/1980").arg(k));
            param.GetQuestion(11)->SetString(QStringLiteral("Ville %1").arg(k));
            saisie.AjouterIndividuCourant();
        }
    }
    QString nom, donnees;
};

TEST_F(CorrectionTableurLargeurs, EachColumnHoldsItsWidestCell)
{
    for (const QSize ecran : {QSize(1024, 768), QSize(1280, 1024)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(ecran.width()).arg(ecran.height()).toStdString());
        TCorrectionTableur tableur;
        PiloteModal pilote;
        int verifiees = 0;
        // Queued before Execute, which blocks while the dialog is open; the step runs inside it
        // and fills verifiees by reference.
        pilote.Puis([&](QDialog& d) {
            d.resize(ecran);
            // Lets the resize take effect before the viewport and the columns are measured.
            QApplication::processEvents();
            TVultarGrid2* g = tableur.Etg;
            const QFontMetrics mesure(g->GridFont().ToQFont());
            const qint32 plafond = g->viewport()->width() / 2;
            for (qint32 c = 1; c < g->ColCount(); ++c)
                for (qint32 l = 1; l <= 3; ++l) {
                    const QString texte = g->ContenuCellule(c, l).Texte;
                    if (texte.isEmpty())
                        continue;
                    ++verifiees;
                    const qint32 encre = mesure.horizontalAdvance(texte);
                    // With a viewport 1000 wide the ceiling is 500: a text of 495 is skipped
                    // (505), one of 490 is checked and needs a column of at least 494.
                    if (encre + 10 > plafond)
                        continue; // read in the tooltip
                    EXPECT_GE(g->ColWidth(c), encre + 4)
                        << "column " << c << " row " << l << ": \"" << texte.toStdString() << "\"";
                }
            PiloteModal::Clique("OKBtn")(d);
        });
        EXPECT_TRUE(tableur.Execute(donnees, nullptr));
        EXPECT_EQ(pilote.Restantes(), 0);
        // Empty cells are not counted, so a grid that showed nothing would fail here instead of
        // passing without a check.
        EXPECT_GT(verifiees, 12);
    }
}

} // namespace
