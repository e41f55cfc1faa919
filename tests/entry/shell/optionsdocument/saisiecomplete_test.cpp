// Whole respondents entered through the real main window, built as at
// start-up (the entry options class registered, as this binary does), in
// both presentations: keys typed into the named widgets, and the bytes that
// reached the data file read back by the engine.
#include "entry/shell/fenetresfixture.h"
#include "entry/shell/pilotemodal.h"

#include "entry/options/toptiondocvultar.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tdatamodule1.h"
#include "entry/shell/tfo_saisie.h"
#include "entry/shell/tfoprinc.h"
#include "paper/layout/registerpaperlayout.h"
#include "platform/tfilestream.h"
#include "platform/tmemorystream.h"
#include "platform/shellopen.h"
#include "respondents/tfluxsaisie.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/registreclassesdv.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <tuple>

namespace {

const QString SSauverComplet = QStringLiteral("Souhaitez-vous sauvegarder ce questionnaire ?");
const QString SEntierComplet = QStringLiteral("Veuillez entrer une valeur entière.");
const QString SQuitterComplet = QStringLiteral("Voulez-vous quitter la saisie ?");

// A data file stream whose writes fail while `echecs` is above 0.
class FluxEnEchecComplet : public TFluxSaisie
{
public:
    FluxEnEchecComplet(std::unique_ptr<TFileStream> f, int& echecs)
        : TFluxSaisie(std::move(f)), FEchecs(echecs)
    {
    }
    qint64 Write(const void* buffer, qint64 count) override
    {
        if (FEchecs > 0) {
            --FEchecs;
            return 0;
        }
        return TFluxSaisie::Write(buffer, count);
    }

private:
    int& FEchecs;
};

// "etude" in `dossier`: a closed question, a whole number from 0 to 9999
// whose range "12 à 9999" goes to question 4, a number, a text; and its
// empty data file S001.
void EcritEtudeComplete(const QString& dossier)
{
    const QString nom = QDir(dossier).filePath(QStringLiteral("etude"));
    {
        TvultarParam p;
        p.SetNom(nom);
        p.AjouteVraiChamps(etudedemo::Ferme(QStringLiteral("Vous êtes :"), 1,
                                            {QStringLiteral("Un homme"), QStringLiteral("Une femme")}));
        auto nombre =
            etudedemo::Nombre(QStringLiteral("Combien de livres lisez-vous par an ?"), 0, 9999, 0, 4);
        nombre->FReponses.Add(QStringLiteral("0 à 11"));
        nombre->FReponses.Add(QStringLiteral("12 à 9999"));
        nombre->LeNbDeRep = 2;
        nombre->ChemineR.resize(2);
        nombre->ChemineR[1].push_back(Tchemine{4, ' '});
        p.AjouteVraiChamps(std::move(nombre));
        p.AjouteVraiChamps(etudedemo::Nombre(QStringLiteral("Pourquoi si peu ?"), 0, 99, 0, 2));
        p.AjouteVraiChamps(etudedemo::Texte(QStringLiteral("Votre dernier livre ?"), 40));
        p.sauvegarde(etudedemo::Version);
    }
    TvultarParam p;
    TvultarSaisie donnees;
    p.SetNom(nom);
    p.SetEstOuvert(true);
    donnees.SetParam(&p);
    donnees.SetExtension(QStringLiteral("S001"));
    ASSERT_TRUE(donnees.Fabrique());
}

// The study's document as the editor keeps it (".fge"), its options
// numbering the questions one by one instead of by screen.
void NumeroteParQuestion(const QString& dossier)
{
    const QString nom = QDir(dossier).filePath(QStringLiteral("etude"));
    TLDVNode doc;
    ASSERT_TRUE(doc.LoadVultar(nom + QStringLiteral(".P")));
    auto* o = dynamic_cast<TOptionDocVultar*>(doc.ParametresVultar());
    ASSERT_NE(o, nullptr);
    o->AfficherNumeroDansTableau = false;
    TMemoryStream flux;
    ASSERT_TRUE(doc.SaveToStream(flux));
    TFileStream::SaveBytesToFile(nom + QStringLiteral(".fge"), flux.Data());
}

// Both presentations; with the document's default options the record view
// decides the store, else the store question does.
class SaisieComplete : public FenetresTest, public ::testing::WithParamInterface<std::tuple<bool, bool>>
{
protected:
    bool Graphique() const { return std::get<0>(GetParam()); }
    bool Visu() const { return std::get<1>(GetParam()); }
    // Answers the end of the respondent: "Enregistrer" in the record view,
    // else Yes to the store question.
    void Stocke()
    {
        if (Visu())
            pilote.Puis(PiloteModal::Clique("cxButton1"));
        else
            boites.Answer(IDYES);
    }
    PiloteModal pilote;
    QLineEdit* Edit(TFoPrinc& f) const { return Graphique() ? f.Edit2 : f.Edit1; }
    TSaisieQuali* Grille(TFoPrinc& f) const { return Graphique() ? f.SaisieQuali2 : f.SaisieQuali; }
    // Types `texte` into the text field and presses `touche`.
    void Tape(TFoPrinc& f, const QString& texte, Qt::Key touche = Qt::Key_Return)
    {
        Edit(f)->clear();
        QTest::keyClicks(Edit(f), texte);
        QTest::keyClick(Edit(f), touche);
    }
};

TEST_P(SaisieComplete, RespondentsFromTheKeyboardToTheDataFile)
{
    const QString dir = Chemin(QStringLiteral("etude"));
    ASSERT_TRUE(QDir().mkpath(dir));
    EcritEtudeComplete(dir);
    const QString fichier = dir + QStringLiteral("/etude.S001");
    ASSERT_TRUE(QDir(Programme()).isEmpty());

    // As at start-up: the study's document gets the entry options of this
    // program, whose defaults open it in the graphic presentation.
    RegistreClassesObjetsDV();
    RegisterPaperLayoutClasses();
    RegisterEntryOptionsClasses();
    NumeroteParQuestion(dir);
    TFoPrinc f;
    TDataModule1 module;
    TFo_Saisie dialogue(&f);
    ASSERT_TRUE(f.Execute(nullptr, fichier, 0, false, 0));
    EXPECT_TRUE(f.Action(QStringLiteral("Graphique1"))->isChecked());
    ASSERT_TRUE(f.VisuFiche);
    // A study whose options leave the record view out.
    if (!Visu())
        f.VisuFiche = false;
    if (!Graphique())
        f.Action(QStringLiteral("Classique1"))->trigger();
    // The findings report asked from the menu: opened after each store,
    // unless the record view links it.
    f.Action(QStringLiteral("ImprimeRapport1"))->setChecked(true);
    QStringList rapports;
    ShellOpen::SetHandler([&rapports](const QString& cible, const QString&) {
        rapports << QFileInfo(cible).fileName();
        return true;
    });
    QApplication::setActiveWindow(&f);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Saisie du fichier : ") + fichier);
    EXPECT_TRUE(f.FichierFGE());
    EXPECT_EQ(f.PaQuest2->text(), QStringLiteral("Question 1 / 4"));

    QTest::keyClicks(Grille(f), QStringLiteral("2"));
    EXPECT_EQ(f.Param()->GetQuestion(1)->GetAsInteger(), 2);
    ASSERT_EQ(f.Question(), 2);
    Tape(f, QStringLiteral("12.5"));
    EXPECT_EQ(f.Question(), 2);
    EXPECT_EQ(boites.Texts(), QStringList{SEntierComplet});
    Tape(f, QStringLiteral("12"));
    ASSERT_EQ(f.Question(), 4);
    Stocke();
    Tape(f, QStringLiteral("Le Horla"), Qt::Key_PageDown);

    if (Visu()) {
        EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("VisuFichecourante")});
        EXPECT_EQ(boites.Log().size(), 1);
    } else {
        ASSERT_EQ(boites.Log().size(), 2);
        EXPECT_EQ(boites.Log()[1].Text, SSauverComplet);
        EXPECT_EQ(boites.Log()[1].Caption, QStringLiteral("Saisie pour Vultar 7"));
    }
    EXPECT_EQ(f.Saisie()->NbIndividus(), 1);
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("/etude_S001Une_femme.htm")));
    EXPECT_EQ(rapports, Visu() ? QStringList{} : QStringList{QStringLiteral("etude_S001Une_femme.htm")});
    EXPECT_EQ(f.PaBasGauche->text(), QStringLiteral("Saisie en cours de l'individu 2 "));
    EXPECT_EQ(f.Question(), 1);
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(dir + QStringLiteral("/etude"));
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetOuvert(true);
        ASSERT_EQ(s.NbIndividus(), 1);
        s.SetIndividu(1);
        EXPECT_EQ(p.GetQuestion(1)->GetAsString(), QStringLiteral("Une femme"));
        EXPECT_EQ(p.GetQuestion(2)->GetAsInteger(), 12);
        EXPECT_EQ(p.GetQuestion(3)->TypeRep, 255);
        EXPECT_EQ(p.GetQuestion(4)->GetAsString(), QStringLiteral("Le Horla"));
    }

    // A second respondent is appended; the first one's bytes stay as they
    // were.
    const QByteArray un = Lit(fichier);
    QTest::keyClicks(Grille(f), QStringLiteral("1"));
    Tape(f, QStringLiteral("3"));
    ASSERT_EQ(f.Question(), 3);
    Tape(f, QStringLiteral("7"));
    ASSERT_EQ(f.Question(), 4);
    Stocke();
    // The page keys are guarded against a key held down: let the last one go.
    f.TimeSafe = 0;
    Tape(f, QStringLiteral("Nana"), Qt::Key_PageDown);
    EXPECT_EQ(f.Saisie()->NbIndividus(), 2);
    const QByteArray deux = Lit(fichier);
    ASSERT_GT(deux.size(), un.size());
    EXPECT_EQ(deux.left(un.size()), un);

    // A write that fails is reported; the answers stay and the file is as
    // it was.
    int echecs = 0;
    TvultarSaisie::SetFabriqueFlux([&echecs](std::unique_ptr<TFileStream> flux) {
        return std::make_unique<FluxEnEchecComplet>(std::move(flux), echecs);
    });
    QTest::keyClicks(Grille(f), QStringLiteral("2"));
    Tape(f, QStringLiteral("40"));
    ASSERT_EQ(f.Question(), 4);
    echecs = 1000;
    Stocke();
    boites.Answer(IDOK);
    const int avant = int(boites.Log().size());
    f.TimeSafe = 0;
    Tape(f, QStringLiteral("Germinal"), Qt::Key_PageDown);
    echecs = 0;
    TvultarSaisie::SetFabriqueFlux({});
    ASSERT_EQ(boites.Log().size(), avant + (Visu() ? 1 : 2));
    EXPECT_EQ(boites.Log().last().Text, QStringLiteral("Problème lors de l'écriture sur le disque"));
    EXPECT_EQ(f.Saisie()->NombreIndividu(), 2);
    EXPECT_EQ(Lit(fichier), deux);
    EXPECT_EQ(f.Param()->GetQuestion(2)->GetAsInteger(), 40);
    EXPECT_EQ(f.Param()->GetQuestion(4)->GetAsString(), QStringLiteral("Germinal"));
    EXPECT_EQ(f.Question(), 4);

    // Back at question 1, closing asks first and Yes closes.
    QTest::keyClick(Edit(f), Qt::Key_Home, Qt::ControlModifier);
    ASSERT_EQ(f.Question(), 1);
    boites.Answer(IDYES);
    f.close();
    EXPECT_EQ(boites.Texts().last(), SQuitterComplet);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(Lit(fichier), deux);
}

INSTANTIATE_TEST_SUITE_P(Presentations, SaisieComplete, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<bool, bool>>& info) {
                             return std::string(std::get<0>(info.param) ? "Graphique" : "Classique") +
                                    (std::get<1>(info.param) ? "AvecVisu" : "SansVisu");
                         });

} // namespace
