// A study whose document carries no entry options of this program: the
// window takes them from the study's ".pre" file.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/shell/tfoprinc.h"
#include "entry/shell/tmarlovcsplitter.h"
#include "platform/tinifile.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

class OptionsPre : public FenetresTest
{
protected:
    // Opens the demo study after writing `cles` into the "SAI" section of its
    // ".pre" file.
    void Ouvre(const QList<QPair<QString, QString>>& cles)
    {
        const QString donnees =
            ChangeFileExt(EtudeReelle(Chemin(QStringLiteral("etude"))), QStringLiteral(".S001"));
        etudedemo::StockeIndividus(ChangeFileExt(donnees, QString()), Stockes);
        TIniFile pre(ChangeFileExt(donnees, QStringLiteral(".pre")));
        for (const auto& [cle, valeur] : cles)
            pre.WriteString(QStringLiteral("SAI"), cle, valeur);
        ASSERT_TRUE(fenetre.Execute(nullptr, donnees, 0, false, 0));
    }
    bool Coche(const char* nom) const { return fenetre.Action(QString::fromLatin1(nom))->isChecked(); }
    bool Actif(const char* nom) const { return fenetre.Action(QString::fromLatin1(nom))->isEnabled(); }
    // Respondents in the data file when Ouvre opens the study.
    int Stockes = 0;
    TFoPrinc fenetre;
};

TEST_F(OptionsPre, PrintBitsTickAndEnableTheirCommands)
{
    Ouvre({{QStringLiteral("IMP"), QStringLiteral("5")}, {QStringLiteral("OPTIONS"), QStringLiteral("4")}});
    EXPECT_TRUE(Coche("ImprimeRapport1"));
    EXPECT_TRUE(Coche("ImprimerLaFicheSaisie1"));
    EXPECT_FALSE(Coche("ImprimeScore1"));
    EXPECT_FALSE(Coche("ImprimeCorrige1"));
    // "IMP2" missing counts as 8: bit 4 only, which acts on nothing here.
    EXPECT_FALSE(Coche("ImprimeScore201"));
    EXPECT_FALSE(Actif("Imprimerlesindividus1"));
    EXPECT_FALSE(Actif("Imprimerlafichecourante1"));
    EXPECT_TRUE(fenetre.VisuFiche);
    EXPECT_FALSE(Actif("GenerationAleatoire1"));
    EXPECT_FALSE(Actif("Recalculer1"));
    EXPECT_FALSE(Actif("Changerlefichierdedonnes1"));
}

TEST_F(OptionsPre, SecondBitSetsAndTexts)
{
    Ouvre({{QStringLiteral("IMP2"), QStringLiteral("7")},
           {QStringLiteral("OPTIONS2"), QStringLiteral("12")},
           {QStringLiteral("EDBAS"), QStringLiteral(" Merci ")},
           {QStringLiteral("CLPI"), QStringLiteral("255")},
           {QStringLiteral("FT1"), QStringLiteral("255,Verdana,12,1000")},
           {QStringLiteral("AFFQUEST"), QStringLiteral("0")}});
    EXPECT_TRUE(Coche("ImprimeScore201"));
    EXPECT_TRUE(Actif("Imprimerlesindividus1"));
    EXPECT_TRUE(Actif("Imprimerlafichecourante1"));
    EXPECT_TRUE(Actif("Changerlefichierdedonnes1"));
    EXPECT_TRUE(Actif("Visualisationdesrponses1"));
    EXPECT_TRUE(fenetre.Panel11->isVisibleTo(&fenetre));
    EXPECT_EQ(fenetre.Panel11->text(), QStringLiteral("Merci")); // ini values come trimmed
    EXPECT_EQ(fenetre.CouleurPostIT, QColor(255, 0, 0));         // red sits in the low byte
    EXPECT_EQ(fenetre.Label6->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(fenetre.Font1.family(), QStringLiteral("Verdana"));
    EXPECT_TRUE(fenetre.Font2.bold());
    EXPECT_FALSE(fenetre.AfficheNbQuest);
    EXPECT_FALSE(fenetre.PaQuest2->isVisibleTo(&fenetre));
}

TEST_F(OptionsPre, BlankBannerAndHiddenTree)
{
    Ouvre({{QStringLiteral("EDBAS"), QStringLiteral("   ")}, {QStringLiteral("ARBO"), QStringLiteral("0")}});
    EXPECT_FALSE(fenetre.Panel11->isVisibleTo(&fenetre));
    EXPECT_FALSE(fenetre.VST->isVisibleTo(&fenetre));
    EXPECT_EQ(fenetre.OvcSplitterListe_Question->Position(), 0);
    EXPECT_EQ(fenetre.OvcSplitterListe_Question->handleWidth(), 0);
    EXPECT_FALSE(fenetre.sb_AfficherMasquerListe->isEnabled());
    EXPECT_FALSE(fenetre.PaBtnArb->isVisibleTo(&fenetre));
}

TEST_F(OptionsPre, ResumeQuestionIsKnownWhenTheRespondentIsResumed)
{
    Stockes = 2;
    PiloteModal pilote;
    pilote.Puis(PiloteModal::Clique("Btn1")); // "Poursuivre là où vous vous êtes arrêtés"
    // Respondent 2 at question 5, named after its data file as this program
    // writes it (a form of the numbers older programs never write).
    Ouvre({{QStringLiteral("INDIV"), QStringLiteral("02")},
           {QStringLiteral("QUESTREP"), QStringLiteral("05")},
           {QStringLiteral("FICHREP"), QStringLiteral("2;5;DEMO.S001")}});
    EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("Poursuite")});
    EXPECT_EQ(fenetre.IndiReprise(), 2);
    EXPECT_EQ(fenetre.QuestionAReprendre(), 5);
    EXPECT_EQ(fenetre.Question(), 5);
    EXPECT_EQ(fenetre.Param()->GetQuestion(2)->GetAsInteger(), 22);
}

TEST_F(OptionsPre, MissingFileGivesTheDefaults)
{
    Ouvre({});
    EXPECT_FALSE(fenetre.Panel11->isVisibleTo(&fenetre));
    EXPECT_TRUE(fenetre.VST->isVisibleTo(&fenetre));
    EXPECT_FALSE(Coche("ImprimeRapport1"));
    EXPECT_EQ(fenetre.CouleurPostIT, QColor(255, 255, 0));
    EXPECT_EQ(fenetre.IndiReprise(), -1);
    // The display mode is left as the window's creation set it.
    EXPECT_TRUE(Coche("Classique1"));
}

} // namespace
