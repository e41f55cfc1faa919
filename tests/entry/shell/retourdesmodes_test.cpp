// Coming back to the main window from the other entry modes: the status line
// names the respondent the operator enters next (the number written on the
// paper form), and the Affichage tab shows pressed the one display mode in
// force, not the mode that has just ended.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/screens/tmonmask.h"
#include "entry/screens/tsaisiekilometrique.h"
#include "entry/screens/tsaisierapide.h"
#include "entry/shell/tfoprinc.h"
#include "platform/winpath.h"
#include "respondents/tvultarsaisie.h"

#include <functional>
#include <memory>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

class RetourDesModes : public FenetresTest
{
protected:
    // The demo study with `individus` respondents stored, open in the
    // display asked for.
    void Ouvre(const QString& dossier, int individus, bool graphique)
    {
        const QString p = EtudeReelle(Chemin(dossier));
        etudedemo::StockeIndividus(ChangeFileExt(p, QString()), individus);
        fenetre = std::make_unique<TFoPrinc>();
        ASSERT_TRUE(fenetre->Execute(nullptr, ChangeFileExt(p, QStringLiteral(".S001")), 0, false, 0));
        graphique ? fenetre->Graphique1Execute() : fenetre->Classique1Execute();
        QApplication::setActiveWindow(fenetre.get());
    }
    // The mode buttons shown pressed on the Affichage tab, by command.
    std::string Enfonces() const
    {
        QStringList l;
        for (const char* nom : {"Graphique1", "Classique1", "Rapide1", "Kilometrique1", "Tactile1"})
            if (fenetre->Action(QString::fromLatin1(nom))->isChecked())
                l << QString::fromLatin1(nom);
        return l.join(u',').toStdString();
    }
    std::unique_ptr<TFoPrinc> fenetre;
};

// Quick entry: Page Down jumps to the last question, Enter ends the
// respondent, which is stored on Yes.
void StockeParSaisieRapide(TSaisieRapide& ecran, ScriptedMessageBoxes& boites)
{
    QApplication::setActiveWindow(&ecran);
    QLineEdit* editeur = ecran.SG1->Editeur();
    QTest::keyClick(editeur, Qt::Key_PageDown);
    boites.Answer(IDYES);
    QTest::keyClick(editeur, Qt::Key_Return);
}

// Keyed entry: the first (mandatory) answer, Ctrl+End to the last field,
// Enter stores on Yes.
void StockeParSaisieKilometrique(TSaisieKilometrique& ecran, ScriptedMessageBoxes& boites)
{
    QApplication::setActiveWindow(&ecran);
    QTest::keyClicks(ecran.LeMaskEditCourant, QStringLiteral("1"));
    QTest::keyClick(ecran.LeMaskEditCourant, Qt::Key_End, Qt::ControlModifier);
    boites.Answer(IDYES);
    QTest::keyClick(ecran.LeMaskEditCourant, Qt::Key_Return);
}

} // namespace

TEST_F(RetourDesModes, TheStatusLineNamesTheNextRespondentAndOnlyTheDisplayInForceIsPressed)
{
    struct Cas
    {
        const char* commande;
        bool graphique;
        std::function<void(QDialog&, ScriptedMessageBoxes&)> stocke;
    };
    const Cas cas[] = {
        {"Rapide1", false,
         [](QDialog& d, ScriptedMessageBoxes& b) { StockeParSaisieRapide(dynamic_cast<TSaisieRapide&>(d), b); }},
        {"Rapide1", true,
         [](QDialog& d, ScriptedMessageBoxes& b) { StockeParSaisieRapide(dynamic_cast<TSaisieRapide&>(d), b); }},
        {"Kilometrique1", false,
         [](QDialog& d, ScriptedMessageBoxes& b) {
             StockeParSaisieKilometrique(dynamic_cast<TSaisieKilometrique&>(d), b);
         }},
        {"Kilometrique1", true,
         [](QDialog& d, ScriptedMessageBoxes& b) {
             StockeParSaisieKilometrique(dynamic_cast<TSaisieKilometrique&>(d), b);
         }},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.commande) + (c.graphique ? " depuis Graphique" : " depuis Classique"));
        Ouvre(QStringLiteral("etude%1").arg(++n), 3, c.graphique);
        TFoPrinc& f = *fenetre;
        ASSERT_EQ(f.PaBasGauche->text().toStdString(), "Saisie en cours de l'individu 4");
        const std::string avant = Enfonces();
        ASSERT_EQ(avant, c.graphique ? "Graphique1" : "Classique1");

        PiloteModal pilote;
        pilote.Puis([&](QDialog& d) {
            c.stocke(d, boites);
            d.close();
        });
        // As the ribbon's button does: the command toggles, then runs.
        f.Action(QString::fromLatin1(c.commande))->trigger();
        EXPECT_EQ(pilote.Restantes(), 0);
        ASSERT_EQ(f.Saisie()->NombreIndividu(), 4) << "no respondent stored by the mode";
        EXPECT_EQ(f.PaBasGauche->text().toStdString(), "Saisie en cours de l'individu 5");
        EXPECT_EQ(Enfonces(), avant);
    }
}
