// Tables and sub-questionnaires on the main window, driven through its real
// widgets in both presentations, with what reaches the data files read back
// by the engine.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/screens/tsaisiequali.h"
#include "entry/screens/tsaisietableauav.h"
#include "entry/shell/nomcourtfichier.h"
#include "entry/shell/tfoprinc.h"
#include "platform/tobject.h"
#include "questionnaire/tstxquanti.h"
#include "questionnaire/tstxssquest.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/tdvdebtableau.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

namespace {

const QString SObligatoireTableau = QStringLiteral("Vous devez obligatoirement donner une réponse à cette question");

using Questions = std::vector<std::unique_ptr<TVultarQuestion>>;

std::unique_ptr<TvultarQuanti> NombreT(const QString& titre, double max, bool obligatoire = false)
{
    auto q = New<TvultarQuanti>();
    if (!titre.isEmpty())
        q->FTitre.Add(titre);
    q->Min = 0;
    q->max = max;
    q->NbrCar = 2;
    q->MajFormat();
    if (obligatoire) {
        auto s = std::make_unique<TStxQuanti>();
        s->Obligatoire = true;
        q->AjouteStx(0, std::move(s));
    }
    return q;
}

std::unique_ptr<TvultarTexte> TexteT(const QString& titre)
{
    auto q = New<TvultarTexte>();
    q->FTitre.Add(titre);
    q->NbrRep = 1;
    q->Champ = 20;
    return q;
}

std::unique_ptr<TvultarQuali> FermeeT(const QString& titre)
{
    auto q = New<TvultarQuali>();
    q->FTitre.Add(titre);
    q->NbrRep = 1;
    q->FReponses.Add(QStringLiteral("Oui"));
    q->FReponses.Add(QStringLiteral("Non"));
    q->LeNbDeRep = 2;
    return q;
}

// Writes questionnaire `nom` of `questions` in `dossier` with an empty data
// file S001; its data file's path.
QString EcritEtude(const QString& dossier, const QString& nom, Questions questions)
{
    QDir().mkpath(dossier);
    const QString base = QDir(dossier).filePath(nom);
    {
        TvultarParam p;
        p.SetNom(base);
        p.SetGereStx(true);
        p.SetFichierStx(true);
        for (auto& q : questions)
            p.AjouteVraiChamps(std::move(q));
        p.sauvegarde(21);
    }
    TvultarParam p;
    TvultarSaisie donnees;
    p.SetNom(base);
    p.SetEstOuvert(true);
    donnees.SetParam(&p);
    donnees.SetExtension(QStringLiteral("S001"));
    donnees.Fabrique();
    return base + QStringLiteral(".S001");
}

// Changes the document converted from the study and keeps it as its ".fge".
void RetoucheDocument(const QString& donnees, const std::function<void(TLDVNode&)>& retouche)
{
    TLDVNode document;
    ASSERT_TRUE(document.LoadVultar(ChangeFileExt(donnees, QStringLiteral(".P"))));
    retouche(document);
    ASSERT_TRUE(document.SaveToFile(ChangeFileExt(donnees, QStringLiteral(".fge")), false, false,
                                    ExtractFilePath(donnees)));
}

void JuxtaposeSecond(TLDVNode& document)
{
    int vus = 0;
    for (int i = 0; i < document.Count(); ++i)
        if (auto* d = dynamic_cast<TDVDebTableau*>(document.GetObjetDV(i)))
            d->JuxtapositionTableaux = ++vus == 2;
}

class TableauxFenetre : public FenetresTest, public ::testing::WithParamInterface<bool>
{
protected:
    // Q1 closed; a table of two numbers (the second obligatory) with a
    // table of two numbers beside it; Q6 a text.
    QString Etude(bool titresVides = false)
    {
        Questions q;
        q.push_back(FermeeT(QStringLiteral("Vous êtes :")));
        q.push_back(NombreT(titresVides ? QString() : QStringLiteral("Pièces"), 10));
        q.push_back(NombreT(titresVides ? QString() : QStringLiteral("Chambres"), 10, true));
        q[1]->TypeTableau = 1;
        q[1]->FTableau.Add(QStringLiteral("Logement"));
        q[2]->TypeTableau = 2;
        q.push_back(NombreT(QStringLiteral("Voitures"), 9));
        q.push_back(NombreT(QStringLiteral("Vélos"), 9));
        q[3]->TypeTableau = 1;
        q[3]->FTableau.Add(QStringLiteral("Véhicules"));
        q[4]->TypeTableau = 2;
        q.push_back(TexteT(QStringLiteral("Ville")));
        return EcritEtude(Chemin(QStringLiteral("etude")), QStringLiteral("TAB"), std::move(q));
    }
    void Ouvre(const QString& donnees)
    {
        ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
        if (GetParam())
            f.Graphique1Execute();
        else
            f.Classique1Execute();
        QApplication::setActiveWindow(&f);
    }
    // The first answer of the closed question shown.
    void Choisit1() { QTest::keyClicks(GetParam() ? f.SaisieQuali2 : f.SaisieQuali, QStringLiteral("1")); }
    TSaisieTableauAv* Grille() { return GetParam() ? f.SaisieTableau2 : f.SaisieTableau1; }
    QStackedWidget* Nb() { return GetParam() ? f.Nb2 : f.Nb; }
    QLineEdit* Editeur(int i) { return qobject_cast<QLineEdit*>(Grille()->ListeDesComposants.value(i)); }
    void Tape(int i, const QString& texte)
    {
        Editeur(i)->setFocus();
        QTest::keyClicks(Editeur(i), texte);
    }

    TFoPrinc f;
};

TEST_P(TableauxFenetre, LigneObligatoireVideEtSortieParLesTableauxJuxtaposes)
{
    const QString donnees = Etude();
    RetoucheDocument(donnees, JuxtaposeSecond);
    Ouvre(donnees);
    Choisit1();
    ASSERT_EQ(f.Question(), 2);
    EXPECT_EQ(Nb()->currentIndex(), TFoPrinc::PageTableau);
    EXPECT_TRUE(Grille()->isVisible());
    ASSERT_EQ(Grille()->ListeDesComposants.size(), 4); // both tables, side by side
    EXPECT_EQ(f.QuestionSuivanteSiTableauxJuxtaposes, 6);
    EXPECT_EQ(f.focusWidget(), Editeur(0));

    Tape(0, QStringLiteral("3"));
    f.Sb_QuestionSuivClick();
    ASSERT_EQ(boites.Log().size(), 1);
    EXPECT_EQ(boites.Log()[0].Text, SObligatoireTableau);
    EXPECT_EQ(boites.Log()[0].Caption, QStringLiteral("Saisie pour Vultar 7"));
    EXPECT_EQ(f.Question(), 2);
    EXPECT_EQ(Grille()->CanClose(), Editeur(1));
    EXPECT_EQ(f.focusWidget(), Editeur(1));

    Tape(1, QStringLiteral("2"));
    Tape(2, QStringLiteral("1"));
    Tape(3, QStringLiteral("4"));
    f.Sb_QuestionSuivClick();
    ASSERT_EQ(f.Question(), 6); // past both tables
    EXPECT_EQ(boites.Log().size(), 1);

    // The respondent ends and its answers reach the data file.
    boites.Answer(IDYES);
    auto* ville = GetParam() ? f.Edit2 : f.Edit1;
    ville->setText(QStringLiteral("Lyon"));
    QTest::keyClick(ville, Qt::Key_Return);
    TvultarParam p;
    TvultarSaisie lu;
    p.SetNom(ChangeFileExt(donnees, QString()));
    p.SetEstOuvert(true);
    lu.SetParam(&p);
    lu.SetExtension(QStringLiteral("S001"));
    lu.SetOuvert(true);
    ASSERT_EQ(lu.NbIndividus(), 1);
    lu.SetIndividu(1);
    EXPECT_EQ(p.GetQuestion(2)->GetAsInteger(), 3);
    EXPECT_EQ(p.GetQuestion(3)->GetAsInteger(), 2);
    EXPECT_EQ(p.GetQuestion(4)->GetAsInteger(), 1);
    EXPECT_EQ(p.GetQuestion(5)->GetAsInteger(), 4);
    EXPECT_EQ(p.GetQuestion(6)->GetAsString(), QStringLiteral("Lyon"));
}

TEST_P(TableauxFenetre, BlocToutCacheEstPasseDansLesDeuxSens)
{
    Ouvre(Etude(true));
    Choisit1();
    ASSERT_EQ(f.Question(), 4); // the hidden table is passed
    EXPECT_EQ(Nb()->currentIndex(), TFoPrinc::PageTableau);
    f.TimeSafe = 0;
    f.QuestPrec(true);
    EXPECT_EQ(f.Question(), 1); // and passed going back
}

TEST_P(TableauxFenetre, TableauQuiNePeutEtreMisEnPageSuitLeRoutage)
{
    // The document lost the elements of the table's questions: the grid
    // cannot lay it out, and the next move must not show the same table
    // again.
    const QString donnees = Etude();
    RetoucheDocument(donnees, [](TLDVNode& d) {
        for (int i = d.IndexOfQuest(2); i >= 0; i = d.IndexOfQuest(2))
            d.Delete(i);
    });
    Ouvre(donnees);
    Choisit1();
    EXPECT_EQ(f.Question(), 3);
}

INSTANTIATE_TEST_SUITE_P(DeuxPresentations, TableauxFenetre, ::testing::Values(false, true));

TEST(NomCourt, FormeHuitPointTrois)
{
    const struct
    {
        const char* chemin;
        const char* court;
    } cas[] = {
        {"/etudes/enq.s01", "ENQ.S01"},
        {"C:\\Etudes\\Enquête.S01", "ENQUETE.S01"},
        {"/etudes/TAB.S001", "TAB~1.S00"},
        {"/etudes/menages2024.S01", "MENAGE~1.S01"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(NomCourtFichier(QString::fromUtf8(c.chemin)), QString::fromUtf8(c.court)) << c.chemin;
}

} // namespace
