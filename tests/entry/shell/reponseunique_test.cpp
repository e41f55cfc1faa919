// A single closed answer set aside by a detour and given back keeps the code
// given, however it was given: a key or a click in the main window, a key
// or a click in the table grid, a touch in touch entry (each going through
// the closed question's click, which leaves the status at 1), or read in
// correction from a record whose status byte is 1. Judged on the stored
// cells, read from the record layout.
//
// Q1 closed (answer 2 jumps to Q4), Q2 and Q3 closed single answers of
// four labels (shown as one table in the table grid), Q4 a text. The
// respondent answers Q1 = 1, Q2 = 3, Q3 = 2, goes back to Q1 and answers 2
// (Q2 and Q3 left), comes back to Q1 again, answers 1 and goes on as the
// answers given back stand, then Q4 = "fin".
#include "feuilledonnees.h"
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/screens/tsaisiequali.h"
#include "entry/screens/tsaisietableauav.h"
#include "entry/shell/tfoprinc.h"
#include "entry/touch/etudetactilealeatoire.h"
#include "entry/touch/scenariotactile.h"
#include "questionnaire/tvultarquali.h"
#include "survey/document/tldvnode.h"

#include <QFile>
#include <QTest>

using etudetactilealeatoire::Genre;
using etudetactilealeatoire::Question;

namespace {

const QString Code = QStringLiteral("S001");

enum class Route { FenetreTouche, FenetreClic, TableauTouche, TableauClic, Tactile, CorrectionStatut1 };

struct Cas
{
    Route route;
    const char* nom;
    quint8 version;
};

// The study and its stored cells, whatever the route.
class EtudeReponseUnique : public FenetresTest
{
protected:
    void SetUp() override
    {
        FenetresTest::SetUp();
        // The touch screen writes its load log in the current folder.
        FDossierCourant = QDir::currentPath();
        QDir::setCurrent(Chemin(QString()));
    }
    void TearDown() override
    {
        QDir::setCurrent(FDossierCourant);
        FenetresTest::TearDown();
    }
    // `enrichie`: Q2 takes answers typed on its enrichment row.
    void Etude(bool tableau, quint8 version, bool enrichie = false)
    {
        e.version = version;
        Question q1;
        q1.genre = Genre::Ferme;
        q1.libelles = 2;
        q1.saut.insert(2, 4);
        Question ferme;
        ferme.genre = Genre::Ferme;
        ferme.libelles = 4;
        Question texte;
        texte.genre = Genre::Texte;
        e.q = {q1, ferme, ferme, texte};
        etudetactilealeatoire::Ecrit(e, Chemin(QStringLiteral("etude")));
        TvultarParam p;
        etudetactilealeatoire::Ouvre(p, e.nom);
        for (qint32 k : {2, 3}) {
            // A table's rows share their labels.
            TVultarQuestion* q = p.GetQuestion(k);
            q->FReponses.Clear();
            for (const char* l : {"Paris", "Lyon", "Nice", "Lille"})
                q->FReponses.Add(QString::fromLatin1(l));
            if (enrichie && k == 2)
                dynamic_cast<TvultarQuali&>(*q).Enrichie = true;
            if (tableau) {
                q->TypeTableau = k == 2 ? 1 : 2;
                if (k == 2)
                    q->FTableau.Add(QStringLiteral("Villes"));
            }
        }
        p.sauvegarde(e.version);
    }
    QString Donnees() const { return e.nom + QLatin1Char('.') + Code; }
    // Q2's and Q3's stored codes, and Q4's text, of respondent r, decoded.
    QString Stocke(qint32 r = 1)
    {
        const auto fiches = etudetactilealeatoire::Decode(e, Code);
        if (fiches.size() < r)
            return QStringLiteral("pas de fiche");
        const auto& f = fiches.at(r - 1);
        const auto code = [](const etudetactilealeatoire::Cellule& c) {
            return c.codes.isEmpty() ? QStringLiteral("-") : QString::number(c.codes.first());
        };
        return code(f.at(0)) + u'|' + code(f.at(1)) + u'|' + code(f.at(2)) + u'|' + f.at(3).texte;
    }

    etudetactilealeatoire::Etude e;
    QString FDossierCourant;
};

class ReponseUnique : public EtudeReponseUnique, public ::testing::WithParamInterface<Cas>
{
protected:
    void Etude(bool tableau) { EtudeReponseUnique::Etude(tableau, GetParam().version); }
};

// The main window: Q1 and the closed questions through their own widgets.
class Fenetre
{
public:
    Fenetre(TFoPrinc& f, bool clic) : F(f), Clic(clic) {}

    void Ferme(qint32 code)
    {
        if (!Clic) {
            QTest::keyClicks(F.SaisieQuali, QString::number(code));
            return;
        }
        const TRect c = F.SaisieQuali->CellRect(0, code - 1);
        QTest::mouseClick(F.SaisieQuali->viewport(), Qt::LeftButton, {},
                          QPoint(c.Left + 10, (c.Top + c.Bottom) / 2));
    }
    void Suivante(QWidget* w)
    {
        F.TimeSafe = 0;
        QTest::keyClick(w, Qt::Key_PageDown);
    }
    void Retour()
    {
        F.TimeSafe = 0;
        QWidget* w = QApplication::focusWidget();
        QTest::keyClick(w != nullptr ? w : &F, Qt::Key_PageUp);
    }
    void Texte(const QString& t)
    {
        F.Edit1->setFocus();
        F.Edit1->clear();
        QTest::keyClicks(F.Edit1, t);
        QTest::keyClick(F.Edit1, Qt::Key_Return);
    }

    TFoPrinc& F;
    bool Clic;
};

TEST_P(ReponseUnique, TheCodeGivenBackIsTheCodeGiven)
{
    const Cas& c = GetParam();
    const bool tableau = c.route == Route::TableauTouche || c.route == Route::TableauClic;
    Etude(tableau);
    if (c.route == Route::Tactile) {
        TLDVNode doc;
        ASSERT_TRUE(doc.LoadVultar(e.nom + QStringLiteral(".p")));
        TvultarParam param;
        TvultarSaisie saisie;
        etudetactilealeatoire::Ouvre(param, e.nom);
        saisie.SetParam(&param);
        saisie.SetExtension(Code);
        saisie.SetReadOnly(false);
        const QString modele = scenariotactile::EcritModele(Chemin(QStringLiteral("modeles")),
                                                            "BtnRazPage=1\r\nRetourArriere=1\r\n");
        TFrm_SaisieTactile f;
        TFrm_SaisieTactile* form = &f;
        scenariotactile::Scenario sc(form);
        const auto page = [&](qint32 q) {
            return [&f, q] {
                ASSERT_FALSE(f.LiQuest.empty());
                EXPECT_EQ(f.LiQuest.front()->question, q);
            };
        };
        sc.Puis(sc.TouchAccueil())
            .Puis(page(1))
            .Puis(sc.Case(0, 0))
            .Puis(sc.Bouton("Bnext"))
            .Puis(page(2))
            .Puis(sc.Case(0, 2))
            .Puis(sc.Bouton("Bnext"))
            .Puis(sc.Case(0, 1))
            .Puis(sc.Bouton("Bnext"))
            .Puis(page(4))
            .Puis(sc.Bouton("BPrior"))
            .Puis(sc.Bouton("BPrior"))
            .Puis(sc.Bouton("BPrior"))
            .Puis(page(1))
            .Puis(sc.Case(0, 1))
            .Puis(sc.Bouton("Bnext"))
            .Puis(page(4))
            .Puis(sc.Bouton("BPrior"))
            .Puis(page(1))
            .Puis(sc.Case(0, 0))
            .Puis(sc.Bouton("Bnext"))
            .Puis(page(2))
            .Puis(sc.Bouton("Bnext"))
            .Puis(sc.Bouton("Bnext"))
            .Puis(page(4))
            .Puis(sc.Tape(QStringLiteral("fin")))
            .Puis(sc.Bouton("BValider"))
            .Puis(sc.TouchAccueil())
            .Puis([&] {
                boites.Answer(IDYES);
                QTest::keyClick(&f, Qt::Key_Escape);
            });
        f.Execute(&saisie, &doc, modele);
        EXPECT_EQ(sc.Restantes(), 0);
        EXPECT_EQ(Stocke().toStdString(), "1|3|2|fin");
        return;
    }

    const bool correction = c.route == Route::CorrectionStatut1;
    if (correction) {
        // Stored by another program: a clicked single answer has the
        // status byte 1, its code in the code slot.
        feuilledonnees::Stocke(e, Code, {"1", "3", "2", "fin"});
        QFile f(Donnees());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray octets = f.readAll();
        const qint32 t = qint32(etudetactilealeatoire::U32(octets.constData() + 255));
        qint32 largeur = 0;
        for (const Question& x : e.q)
            largeur += etudetactilealeatoire::Largeur(e, x);
        const qint32 q2 = 255 + t - largeur + etudetactilealeatoire::Largeur(e, e.Q(1));
        ASSERT_EQ(quint8(octets[q2]), 3);
        octets[q2] = 1;
        octets[q2 + etudetactilealeatoire::Largeur(e, e.Q(2))] = 1;
        f.seek(0);
        f.write(octets);
        f.close();
        ASSERT_EQ(Stocke().toStdString(), "1|3|2|fin");
    }
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, Donnees(), correction ? 1 : 0, false, 0));
    f.VisuFiche = false;
    f.Classique1Execute();
    QApplication::setActiveWindow(&f);
    Fenetre w(f, c.route == Route::FenetreClic);
    const auto tableauRepond = [&](qint32 code2, qint32 code3) {
        TSaisieTableauAv* grille = f.SaisieTableau1;
        grille->setFocus();
        for (const auto& [ligne, code] : {std::pair{1, code2}, std::pair{2, code3}}) {
            if (c.route == Route::TableauTouche) {
                // A digit answers the row in hand, then the next row comes.
                QTest::keyClicks(grille, QString::number(code));
            } else {
                const TRect r = grille->CellRect(code, ligne);
                QTest::mouseClick(grille->viewport(), Qt::LeftButton, {},
                                  QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
            }
        }
        // The last row answered by a key may have left the table already.
        if (f.Question() == 2)
            f.Sb_QuestionSuivClick();
    };
    if (!correction) {
        ASSERT_EQ(f.Question(), 1);
        w.Ferme(1);
        ASSERT_EQ(f.Question(), 2);
        if (tableau) {
            tableauRepond(3, 2);
        } else {
            w.Ferme(3);
            ASSERT_EQ(f.Question(), 3);
            w.Ferme(2);
        }
        ASSERT_EQ(f.Question(), 4);
        for (int i = 0; i < 3 && f.Question() != 1; ++i)
            w.Retour();
    }
    ASSERT_EQ(f.Question(), 1);
    // The detour: Q2 and Q3 left.
    w.Ferme(2);
    ASSERT_EQ(f.Question(), 4);
    w.Retour();
    ASSERT_EQ(f.Question(), 1);
    w.Ferme(1);
    ASSERT_EQ(f.Question(), 2);
    // The answers given back, as they stand.
    if (tableau) {
        f.Sb_QuestionSuivClick();
    } else {
        w.Suivante(f.SaisieQuali);
        ASSERT_EQ(f.Question(), 3);
        w.Suivante(f.SaisieQuali);
    }
    ASSERT_EQ(f.Question(), 4);
    boites.Answer(IDYES);
    w.Texte(QStringLiteral("fin"));
    f.SortieDirecte = true;
    EXPECT_EQ(Stocke().toStdString(), "1|3|2|fin");
}

INSTANTIATE_TEST_SUITE_P(
    Routes, ReponseUnique,
    ::testing::Values(Cas{Route::FenetreTouche, "fenetre_touche", 23}, Cas{Route::FenetreClic, "fenetre_clic", 21},
                      Cas{Route::TableauTouche, "tableau_touche", 23}, Cas{Route::TableauClic, "tableau_clic", 21},
                      Cas{Route::Tactile, "tactile", 23}, Cas{Route::CorrectionStatut1, "correction_statut_1", 23}),
    [](const ::testing::TestParamInfo<Cas>& i) { return std::string(i.param.nom); });

} // namespace

// Reached again, a single answer keeps the code it holds under Enter, Space
// or its digit, and the entry goes on: in new entry after Page Up (in the
// window's list and in the table grid), and in a correction (the list and the
// table). In touch entry a page reached again by going back shows it
// checked and goes on with it (a touch there would withdraw it). Judged on
// the stored cells, read from the record layout.
namespace {

enum class Touche { Entree, Espace, Chiffre, Tactile };

struct CasGarde
{
    bool tableau;
    bool correction;
    Touche touche;
    const char* nom;
};

class ReponseGardee : public EtudeReponseUnique, public ::testing::WithParamInterface<CasGarde>
{
protected:
    // The key that takes `code`, the answer held by the question in hand.
    void Reprend(TFoPrinc& f, qint32 code, bool tableau)
    {
        const qint32 avant = f.Question();
        const CasGarde& c = GetParam();
        QWidget* cible = tableau ? static_cast<QWidget*>(f.SaisieTableau1) : f.SaisieQuali;
        if (tableau) {
            // The cell of the answer held is the one Enter and Space take.
            TSaisieTableauAv* g = f.SaisieTableau1;
            while (g->Col() < code)
                QTest::keyClick(g, Qt::Key_Right);
            while (g->Col() > code)
                QTest::keyClick(g, Qt::Key_Left);
        } else {
            ASSERT_EQ(f.SaisieQuali->Row(), code - 1);
        }
        if (c.touche == Touche::Entree)
            QTest::keyClick(cible, Qt::Key_Return);
        else if (c.touche == Touche::Espace)
            QTest::keyClick(cible, Qt::Key_Space);
        else
            QTest::keyClicks(cible, QString::number(code));
        if (!tableau) {
            EXPECT_EQ(f.Question(), avant + 1) << "the entry goes on from Q" << avant;
        }
    }
};

TEST_P(ReponseGardee, TheHeldAnswerIsKeptAndTheEntryGoesOn)
{
    const CasGarde& c = GetParam();
    Etude(c.tableau, 23);
    if (c.touche == Touche::Tactile) {
        TLDVNode doc;
        ASSERT_TRUE(doc.LoadVultar(e.nom + QStringLiteral(".p")));
        TvultarParam param;
        TvultarSaisie saisie;
        etudetactilealeatoire::Ouvre(param, e.nom);
        saisie.SetParam(&param);
        saisie.SetExtension(Code);
        saisie.SetReadOnly(false);
        const QString modele = scenariotactile::EcritModele(Chemin(QStringLiteral("modeles")),
                                                            "BtnRazPage=1\r\nRetourArriere=1\r\n");
        TFrm_SaisieTactile f;
        TFrm_SaisieTactile* form = &f;
        scenariotactile::Scenario sc(form);
        const auto page = [&](qint32 q) {
            return [&f, q] {
                ASSERT_FALSE(f.LiQuest.empty());
                EXPECT_EQ(f.LiQuest.front()->question, q);
            };
        };
        const auto coche = [&](qint32 boite) {
            return [&f, boite] {
                ASSERT_FALSE(f.LiQuest.empty());
                EXPECT_TRUE(f.LiQuest.front()->LiCoche.value(boite)->Checked());
            };
        };
        sc.Puis(sc.TouchAccueil())
            .Puis(page(1))
            .Puis(sc.Case(0, 0))
            .Puis(sc.Bouton("Bnext"))
            .Puis(page(2))
            .Puis(sc.Case(0, 2))
            .Puis(sc.Bouton("Bnext"))
            .Puis(sc.Case(0, 1))
            .Puis(sc.Bouton("Bnext"))
            .Puis(page(4))
            .Puis(sc.Bouton("BPrior"))
            .Puis(page(3))
            .Puis(coche(1))
            .Puis(sc.Bouton("BPrior"))
            .Puis(page(2))
            .Puis(coche(2))
            .Puis(sc.Bouton("Bnext"))
            .Puis(page(3))
            .Puis(sc.Bouton("Bnext"))
            .Puis(page(4))
            .Puis(sc.Tape(QStringLiteral("fin")))
            .Puis(sc.Bouton("BValider"))
            .Puis(sc.TouchAccueil())
            .Puis([&] {
                boites.Answer(IDYES);
                QTest::keyClick(&f, Qt::Key_Escape);
            });
        f.Execute(&saisie, &doc, modele);
        EXPECT_EQ(sc.Restantes(), 0);
        EXPECT_EQ(Stocke().toStdString(), "1|3|2|fin");
        return;
    }
    if (c.correction)
        feuilledonnees::Stocke(e, Code, {"1", "3", "2", "fin"});
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, Donnees(), c.correction ? 1 : 0, false, 0));
    f.VisuFiche = false;
    f.Classique1Execute();
    QApplication::setActiveWindow(&f);
    Fenetre w(f, false);
    if (c.correction) {
        ASSERT_EQ(f.Question(), 1);
        Reprend(f, 1, false);
    } else {
        ASSERT_EQ(f.Question(), 1);
        w.Ferme(1);
        ASSERT_EQ(f.Question(), 2);
        if (c.tableau) {
            f.SaisieTableau1->setFocus();
            QTest::keyClicks(f.SaisieTableau1, QStringLiteral("32"));
            if (f.Question() == 2)
                f.Sb_QuestionSuivClick();
        } else {
            w.Ferme(3);
            w.Ferme(2);
        }
        ASSERT_EQ(f.Question(), 4);
        w.Retour();
        if (!c.tableau) {
            ASSERT_EQ(f.Question(), 3);
            f.SaisieQuali->setFocus();
            Reprend(f, 2, false);
            ASSERT_EQ(f.Question(), 4);
            // Delete is the key that clears it, and the entry stays.
            w.Retour();
            ASSERT_EQ(f.Question(), 3);
            QTest::keyClick(f.SaisieQuali, Qt::Key_Delete);
            EXPECT_EQ(f.Question(), 3);
            auto* q3 = dynamic_cast<TvultarQuali*>(f.Param()->GetQuestion(3));
            ASSERT_NE(q3, nullptr);
            EXPECT_EQ(q3->LeNbRep, 0);
            w.Ferme(2);
            ASSERT_EQ(f.Question(), 4);
            w.Retour();
            w.Retour();
        }
    }
    ASSERT_EQ(f.Question(), 2);
    if (c.tableau) {
        TSaisieTableauAv* g = f.SaisieTableau1;
        g->setFocus();
        Reprend(f, 3, true);
        if (f.Question() == 2 && g->Row() == 1)
            QTest::keyClick(g, Qt::Key_Down);
        Reprend(f, 2, true);
        if (f.Question() == 2)
            f.Sb_QuestionSuivClick();
    } else {
        f.SaisieQuali->setFocus();
        Reprend(f, 3, false);
        Reprend(f, 2, false);
    }
    ASSERT_EQ(f.Question(), 4);
    boites.Answer(IDYES);
    w.Texte(QStringLiteral("fin"));
    f.SortieDirecte = true;
    EXPECT_EQ(Stocke().toStdString(), "1|3|2|fin");
}

INSTANTIATE_TEST_SUITE_P(
    Touches, ReponseGardee,
    ::testing::Values(CasGarde{false, false, Touche::Entree, "fenetre_entree"},
                      CasGarde{false, false, Touche::Espace, "fenetre_espace"},
                      CasGarde{false, false, Touche::Chiffre, "fenetre_chiffre"},
                      CasGarde{true, false, Touche::Entree, "tableau_entree"},
                      CasGarde{true, false, Touche::Espace, "tableau_espace"},
                      CasGarde{true, false, Touche::Chiffre, "tableau_chiffre"},
                      CasGarde{false, true, Touche::Entree, "correction_entree"},
                      CasGarde{true, true, Touche::Entree, "correction_tableau_entree"},
                      CasGarde{false, false, Touche::Tactile, "tactile"}),
    [](const ::testing::TestParamInfo<CasGarde>& i) { return std::string(i.param.nom); });

} // namespace

// Touch entry stores the several answers of a question in the order of its
// boxes, whatever the order of the touches (the README says so): read from
// the record layout.
TEST_F(EtudeReponseUnique, TouchEntryStoresSeveralAnswersInTheOrderOfTheirBoxes)
{
    e.version = 23;
    Question plusieurs;
    plusieurs.genre = Genre::Plusieurs;
    plusieurs.libelles = 4;
    plusieurs.nbrRep = 3;
    Question texte;
    texte.genre = Genre::Texte;
    e.q = {plusieurs, texte};
    etudetactilealeatoire::Ecrit(e, Chemin(QStringLiteral("etude")));
    TLDVNode doc;
    ASSERT_TRUE(doc.LoadVultar(e.nom + QStringLiteral(".p")));
    TvultarParam param;
    TvultarSaisie saisie;
    etudetactilealeatoire::Ouvre(param, e.nom);
    saisie.SetParam(&param);
    saisie.SetExtension(Code);
    saisie.SetReadOnly(false);
    const QString modele = scenariotactile::EcritModele(Chemin(QStringLiteral("modeles")), "");
    TFrm_SaisieTactile f;
    TFrm_SaisieTactile* form = &f;
    scenariotactile::Scenario sc(form);
    sc.Puis(sc.TouchAccueil())
        .Puis(sc.Case(0, 3))
        .Puis(sc.Case(0, 0))
        .Puis(sc.Case(0, 2))
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Tape(QStringLiteral("fin")))
        .Puis(sc.Bouton("BValider"))
        .Puis(sc.TouchAccueil())
        .Puis([&] {
            boites.Answer(IDYES);
            QTest::keyClick(&f, Qt::Key_Escape);
        });
    f.Execute(&saisie, &doc, modele);
    EXPECT_EQ(sc.Restantes(), 0);
    const auto fiches = etudetactilealeatoire::Decode(e, Code);
    ASSERT_EQ(fiches.size(), 1);
    EXPECT_EQ(fiches[0][0].codes, (QList<qint32>{1, 3, 4}));
    EXPECT_EQ(fiches[0][1].texte, QStringLiteral("fin"));
}

// A one-answer question reached again, its enrichment row given the label
// of the answer it holds: the answer stays and the entry goes on (it was
// toggled away). Read from the record layout.
TEST_F(EtudeReponseUnique, TheEnrichmentRowGivenTheHeldLabelKeepsIt)
{
    Etude(false, 23, true);
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, Donnees(), 0, false, 0));
    f.VisuFiche = false;
    f.Classique1Execute();
    QApplication::setActiveWindow(&f);
    Fenetre w(f, false);
    w.Ferme(1);
    w.Ferme(3);
    w.Ferme(2);
    ASSERT_EQ(f.Question(), 4);
    w.Retour();
    w.Retour();
    ASSERT_EQ(f.Question(), 2);
    PiloteModal pilote;
    pilote.Puis(PiloteModal::Tape("Edit1", QStringLiteral("Nice")));
    f.SaisieQuali->setFocus();
    QTest::keyClick(f.SaisieQuali, Qt::Key_End);
    QTest::keyClick(f.SaisieQuali, Qt::Key_Return);
    EXPECT_EQ(pilote.Restantes(), 0);
    auto* q2 = dynamic_cast<TvultarQuali*>(f.Param()->GetQuestion(2));
    ASSERT_NE(q2, nullptr);
    EXPECT_EQ(q2->LeNbRep, 1);
    ASSERT_EQ(f.Question(), 3);
    QTest::keyClick(f.SaisieQuali, Qt::Key_Return);
    ASSERT_EQ(f.Question(), 4);
    boites.Answer(IDYES);
    w.Texte(QStringLiteral("fin"));
    f.SortieDirecte = true;
    EXPECT_EQ(Stocke().toStdString(), "1|3|2|fin");
}
