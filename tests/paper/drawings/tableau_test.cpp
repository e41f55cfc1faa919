// The table question on a default A4 page: its boxes under their column
// headers on their row headers' rows, reader lines, box lists and zones,
// the table's options, its record, the ranking table of a closed question
// and the column headers stepping aside.
#include "base/streamio.h"
#include "dessinsessai.h"
#include "paper/drawings/tomr_ggroupereponse.h"
#include "paper/drawings/tomr_gimage.h"
#include "paper/drawings/tomr_gquestion.h"
#include "paper/drawings/tomr_grectangle.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_gtableau.h"
#include "paper/drawings/tomr_gtableauentetes.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/reponsesdessinees.h"
#include "paper/layout/tlistrepdecodescan.h"
#include "paper/layout/toptiondocomr.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/document/registersurveydocument.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/registreclassesdv.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/elements/tdvfintableau.h"
#include "survey/elements/tdvinserttexte.h"
#include "survey/model/registersurveymodel.h"

#include <climits>
#include <gtest/gtest.h>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <utility>

namespace {

const QStringList kPolices{"Arial", "10", "1", "0", "Arial", "10", "0", "0", "Arial", "7", "0", "0"};

// "T" with rows Q1 and Q2 and answers a to d, columns 20 mm apart, every
// box empty unless Etats says, forced row-header width, then Suite (the
// options after the forced width).
QStringList ChainesTableau(const QStringList& Suite = {}, const QStringList& Lignes = {"Q1", "Q2"},
                           QStringList Etats = {})
{
    QStringList c{"0", "T", QString::number(Lignes.size()), "4", "a", "b", "c", "d"};
    while (Etats.size() < 4 * Lignes.size())
        Etats << "0";
    c << Lignes << kPolices << "20"
      << "1" << QString::number(Etats.size()) << Etats << "1" << Suite;
    return c;
}

class Tableau : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnregistreDessins();
        page = PageA4();
        page->FEcartRepereBordLarge = 0;
        page->FEcartRepereBordLong = 0;
    }

    TOMR_GTableau* Pose(const QStringList& Chaines)
    {
        auto t = CreeOMR<TOMR_GTableau>(page.get(), Chaines);
        TOMR_GTableau* p = t.get();
        page->AjouteEnfant(t.release());
        return p;
    }

    static QByteArray Ecrit(TCustomOMR& d)
    {
        TMemoryStream s;
        d.Savetostream(s);
        return s.Data();
    }

    std::unique_ptr<TPageAvecPbOMR> page;
};

QString Ligne(int ligne, int colonne, const char* sens = "HOR")
{
    return QStringLiteral("FIELDXY 0 1 %1 %2 1 1 @ FF %3 DOWN 0 0 1 0 1¤")
        .arg(ligne)
        .arg(colonne)
        .arg(QLatin1String(sens));
}

} // namespace

TEST_F(Tableau, CasesSousLeursEntetes)
{
    TOMR_GTableau* t = Pose(ChainesTableau());
    ASSERT_EQ(t->FilsCount(), 3 + 8);
    // Each box in the reader column nearest its header's middle.
    const qint32 gauches[] = {12761, 14793, 16825, 18349};
    const qint32 colonnes[] = {14, 10, 6, 3};
    for (qint32 l = 1; l <= 2; ++l)
        for (qint32 c = 1; c <= 4; ++c) {
            SCOPED_TRACE(l * 10 + c);
            TOMR_GRectAUR* b = t->Case(l, c);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->Gauche(), gauches[c - 1]);
            EXPECT_EQ(b->Haut(), l == 1 ? 2300 : 3100);
            EXPECT_EQ(b->Haut(), t->GroupeQuestions()->GetFils(l - 1)->Haut());
            EXPECT_EQ(b->DonneAURX(), colonnes[c - 1]);
            EXPECT_EQ(b->DonneAURY(true), l == 1 ? 3 : 5);
        }
    EXPECT_EQ(t->DonneAUR1(), Ligne(3, 14) + Ligne(5, 14) + QStringLiteral("|TABLEA @,*¤1***2***3**4"));
    QStringList sca;
    page->DonneSCA(sca, 0, 0, false);
    EXPECT_EQ(sca, (QStringList{"1276,230", "1479,230", "1682,230", "1835,230", "@END", "1276,310",
                                "1479,310", "1682,310", "1835,310", "@END"}));
    TListRepDecodeScan zones;
    t->GetListeRep(zones);
    ASSERT_EQ(zones.Count(), 10);
    const QStringList codes{"0", "1", "2", "3", "4", "1", "1", "2", "3", "4"};
    for (qint32 i = 0; i < 10; ++i)
        EXPECT_EQ(zones.GetItem(i)->LaRep, codes.at(i));
    EXPECT_EQ(zones.GetItem(2)->LeRect, t->Case(1, 2)->VraiPlace());

    page->recto = false;
    EXPECT_TRUE(t->DonneAUR1().startsWith(QStringLiteral("FIELDXY 0 1 3 74 ")));
}

TEST_F(Tableau, EnregistrementRelu)
{
    TOMR_GTableau* t = Pose(ChainesTableau());
    const QByteArray octets = Ecrit(*t);
    EXPECT_TRUE(octets.endsWith(Hex("02000000 04000000 00000000 14000000 01000000")));
    TMemoryStream s(octets);
    auto autre = PageA4();
    const qint32 i = autre->LoadEnfant(s);
    ASSERT_GE(i, 0);
    auto* relu = dynamic_cast<TOMR_GTableau*>(autre->GetEnfant(i));
    ASSERT_NE(relu, nullptr);
    EXPECT_EQ(relu->NbQuest, 2);
    EXPECT_EQ(relu->NbRep, 4);
    ASSERT_NE(relu->Case(2, 4), nullptr);
    EXPECT_EQ(relu->Case(2, 4)->Gauche(), 18349);
    EXPECT_TRUE(BytesEqual(octets, Ecrit(*relu)));
}

TEST_F(Tableau, LegendesRelues)
{
    // A table with a legend over every box, written and read back: moving
    // a row or a column takes the legends with their boxes.
    TOMR_GTableau* t = Pose(ChainesTableau({"0", "1"}));
    TMemoryStream s(Ecrit(*t));
    auto autre = PageA4();
    const qint32 i = autre->LoadEnfant(s);
    ASSERT_GE(i, 0);
    auto* relu = dynamic_cast<TOMR_GTableau*>(autre->GetEnfant(i));
    ASSERT_NE(relu, nullptr);
    ASSERT_EQ(relu->FilsCount(), 3 + 8 + 8);
    auto ecarts = [relu] {
        QList<QPoint> e;
        for (qint32 k = 3 + 8; k < relu->FilsCount(); ++k) {
            const TCustomOMR* l = relu->GetFils(k);
            const TOMR_GRectAUR* b = relu->Case((k - 11) / 4 + 1, (k - 11) % 4 + 1);
            e.append(QPoint(l->Gauche() - b->Gauche(), l->Haut() - b->Haut()));
        }
        return e;
    };
    const QList<QPoint> avant = ecarts();
    const qint32 haut = relu->GetFils(3 + 8 + 4)->Haut();
    relu->DeplaceLigne(2, 400);
    EXPECT_EQ(relu->GetFils(3 + 8 + 4)->Haut(), haut + 400);
    EXPECT_EQ(ecarts(), avant);
    const qint32 gauche = relu->GetFils(3 + 8 + 2)->Gauche();
    relu->DeplaceColonne(3, 508);
    EXPECT_EQ(relu->GetFils(3 + 8 + 2)->Gauche(), gauche + 508);
    EXPECT_EQ(ecarts(), avant);
}

// Drawn with its answers as rows, a table reads each question down its
// column, taking the marks its question takes: the reader program, the
// scanning tool's groups and a pre-answer all go question by question; an
// inserted text's column is not read. Read row by row, one mark an answer,
// two questions giving the same answer kept one.
TEST_F(Tableau, ReponsesEnLignesLuesQuestionParQuestion)
{
    RegisterSurveyModelClasses();
    RegisterSurveyDocumentClasses();
    RegistreClassesObjetsDV();
    TLDVNode document;
    auto debut = CreateObjetDV<TDVDebTableau>(&document);
    debut->SetTitreTab(QStringLiteral("Satisfaction"));
    debut->InversionLigneColonne = true;
    TDVDebTableau* d = debut.get();
    document.AddObjetDV(std::move(debut));
    for (const char* titre : {"Accueil", "Prix"}) {
        auto q = QualiEssai(&document, QString::fromLatin1(titre),
                            {QStringLiteral("Bien"), QStringLiteral("Moyen"), QStringLiteral("Mal")});
        if (QByteArray(titre) == "Prix") {
            q->SetRepQuali(TTypeRepQuali::tqIllimite);
            auto insert = CreateObjetDV<TDVInsertTexte>(&document);
            insert->SetLibelle(QStringLiteral("Ensuite"));
            document.AddObjetDV(std::move(insert));
        }
        document.AddObjetDV(std::move(q));
    }
    document.AddObjetDV(CreateObjetDV<TDVFinTableau>(&document));
    auto* jeu = dynamic_cast<TPropAppliOMRDebTableau*>(d->PropAppliOMR());
    ASSERT_NE(jeu, nullptr);
    auto* t = dynamic_cast<TOMR_GTableau*>(jeu->GetDessin(page.get(), 0));
    ASSERT_NE(t, nullptr);
    page->AjouteEnfant(t);
    ASSERT_EQ(t->NbQuest, 3); // the answers, drawn as rows
    ASSERT_EQ(t->NbRep, 3);   // the questions and the text, drawn as columns
    // The text's column: its header as typed, its boxes neither printed nor
    // read.
    EXPECT_EQ(dynamic_cast<TOMR_GTexte*>(t->GroupeDesReponses()->GetFils(1))->Texte(),
              QStringLiteral("Ensuite"));
    for (qint32 l = 1; l <= 3; ++l) {
        EXPECT_FALSE(t->Case(l, 2)->ATraiter) << "row " << l;
        EXPECT_TRUE(t->Case(l, 1)->ATraiter && t->Case(l, 3)->ATraiter) << "row " << l;
    }

    const QString aur = t->DonneAUR1();
    const QString programme = aur.section(QLatin1Char('|'), 0, 0);
    const QStringList lignes = programme.split(QStringLiteral("¤"), Qt::SkipEmptyParts);
    ASSERT_EQ(lignes.size(), 2) << aur.toStdString();
    for (qint32 c : {1, 3}) {
        const QStringList champ = lignes.at(c == 1 ? 0 : 1).split(QLatin1Char(' '));
        ASSERT_EQ(champ.size(), 16);
        EXPECT_EQ(champ.at(3).toInt(), t->Case(1, c)->DonneAURY(true));
        EXPECT_EQ(champ.at(4).toInt(), t->Case(1, c)->DonneAURX());
        EXPECT_EQ(champ.at(9) + champ.at(10), QStringLiteral("VERRIGHT"));
        EXPECT_EQ(champ.at(13), c == 1 ? QStringLiteral("1") : QStringLiteral("3")) << "marks taken";
        EXPECT_EQ(champ.at(14).toInt(), t->Case(3, c)->DonneAURY(true) - t->Case(1, c)->DonneAURY(true) + 1);
    }
    // Each column's codes: answer k at its row's offset from the first.
    for (qint32 c : {1, 3}) {
        QString codes(t->Case(3, c)->DonneAURY(true) - t->Case(1, c)->DonneAURY(true) + 1, QLatin1Char('*'));
        for (qint32 l = 1; l <= 3; ++l)
            codes[t->Case(l, c)->DonneAURY(true) - t->Case(1, c)->DonneAURY(true)] = QChar(u'0' + l);
        EXPECT_TRUE(aur.contains(QStringLiteral("|TABLEA @,*¤") + codes)) << aur.toStdString();
    }
    EXPECT_EQ(aur.count(QStringLiteral("|TABLEA")), 2);

    QStringList sca;
    t->DonneSCA(sca, 0, 0, 0, 0, false);
    ASSERT_EQ(sca.size(), 8);
    EXPECT_EQ(sca.at(3), QStringLiteral("@END"));
    EXPECT_EQ(sca.at(7), QStringLiteral("@END"));
    EXPECT_EQ(sca.at(0).section(QLatin1Char(','), 0, 0), sca.at(2).section(QLatin1Char(','), 0, 0))
        << "a group stands in one column";

    // "Prix" (third row of the document), answer 3 then answer 1: its
    // column changes, the first question's does not.
    t->MajRepondu(1, 2);
    t->MajRepondu(3, 3);
    EXPECT_TRUE(t->Case(2, 1)->Plein);
    EXPECT_TRUE(t->Case(3, 3)->Plein);
    t->MajRepondu(3, 1);
    EXPECT_TRUE(t->Case(1, 3)->Plein);
    EXPECT_FALSE(t->Case(3, 3)->Plein);
    EXPECT_TRUE(t->Case(2, 1)->Plein);
    t->MajRepondu(4, 1); // no such question
    t->MajRepondu(1, 4); // no such answer
    EXPECT_FALSE(t->Case(1, 1)->Plein);
    // Through the document: the answer's own box, past the text's column.
    auto* omr = dynamic_cast<TOptionDocOMR*>(document.ParametresOMR());
    ASSERT_NE(omr, nullptr);
    TDVQuali* prix = nullptr;
    for (int i = 0; i < document.Count(); ++i)
        if (auto* q = dynamic_cast<TDVQuali*>(document.GetObjetDV(i)); q && q->GetLibelle() == "Prix")
            prix = q;
    ASSERT_NE(prix, nullptr);
    omr->MajPreReponduInTableau(document.IndexOfDVObjet(d), prix->Fils(1));
    EXPECT_TRUE(t->Case(2, 3)->Plein);
    EXPECT_FALSE(t->Case(1, 3)->Plein);
    EXPECT_FALSE(t->Case(2, 2)->Plein);
}

TEST_F(Tableau, ColonneSansReponse)
{
    // Pre-answers: b on row 1, d on row 2; the no-answer column follows.
    TOMR_GTableau* t = Pose(ChainesTableau({"0", "0", "0", "1", "Sans avis"}, {"Q1", "Q2"},
                                           {"0", "1", "0", "0", "0", "0", "0", "1"}));
    EXPECT_EQ(t->CasesParLigne(), 5);
    ASSERT_EQ(t->FilsCount(), 3 + 10);
    EXPECT_TRUE(t->Case(1, 2)->Plein);
    EXPECT_TRUE(t->Case(2, 4)->Plein);
    EXPECT_FALSE(t->Case(1, 5)->Plein);
    EXPECT_FALSE(t->Case(2, 5)->Plein);
    EXPECT_EQ(t->Case(2, 1)->Haut(), 3100);
    EXPECT_EQ(t->GroupeDesReponses()->FilsCount(), 5);
    const QString aur = t->DonneAUR1();
    EXPECT_TRUE(aur.endsWith(QStringLiteral("|TABLEA @,*¤1***2***3**4"))) << aur;
    EXPECT_EQ(aur.count(QStringLiteral("FIELDXY")), 2);
    QStringList sca;
    t->DonneSCA(sca, 0, 0, 0, 0, false);
    EXPECT_EQ(sca.size(), 10);
    TListRepDecodeScan zones;
    t->GetListeRep(zones);
    EXPECT_EQ(zones.Count(), 10);

    // Filling the no-answer box empties the row; filling a box empties it.
    t->MajRepondu(1, 3);
    EXPECT_TRUE(t->Case(1, 3)->Plein);
    EXPECT_FALSE(t->Case(1, 2)->Plein);
    t->MajRepondu(1, 3);
    for (qint32 k = 1; k <= 5; ++k)
        EXPECT_FALSE(t->Case(1, k)->Plein);
    t->MajRepondu(3, 1); // no such row
    t->MajRepondu(1, 5); // the no-answer box is not an answer
    EXPECT_FALSE(t->Case(1, 5)->Plein);
}

TEST_F(Tableau, LigneNonLueEtListeCourte)
{
    TOMR_GTableau* t = Pose(ChainesTableau({}, {"Q1", "¤¤¤Titre de partie", "Q3"}));
    auto* entete = dynamic_cast<TOMR_GTexte*>(t->GroupeQuestions()->GetFils(1));
    ASSERT_NE(entete, nullptr);
    EXPECT_EQ(entete->Texte(), QStringLiteral("Titre de partie"));
    EXPECT_FALSE(t->Case(2, 1)->ATraiter);
    EXPECT_EQ(t->DonneAUR1(), Ligne(3, 14) + Ligne(7, 14) + QStringLiteral("|TABLEA @,*¤1***2***3**4"));
    QStringList sca;
    t->DonneSCA(sca, 0, 0, 0, 0, false);
    EXPECT_EQ(sca.count(QStringLiteral("@END")), 2);

    // A list that ends after the row headers.
    auto court = CreeOMR<TOMR_GTableau>(page.get(), {"0", "T", "1", "2", "a", "b", "Q1"});
    EXPECT_EQ(court->LargCol, 20);
    EXPECT_EQ(court->HautLgn, 1);
    EXPECT_EQ(court->QPol2, QStringLiteral("10"));
    EXPECT_EQ(court->CPol2, QStringLiteral("7"));
    EXPECT_EQ(court->ListeRepondues, (QStringList{"0", "0"}));
    EXPECT_FALSE(court->AjouterSansRep);
    EXPECT_EQ(court->FilsCount(), 3 + 2);
}

TEST_F(Tableau, InversionEspacementEtLegendes)
{
    // Inverse: the two answers become the rows, the two rows the columns.
    auto inverse = CreeOMR<TOMR_GTableau>(
        page.get(), QStringList{"0", "T", "2", "3", "a", "b", "c", "Q1", "Q2"} + kPolices +
                        QStringList{"20", "1", "6", "0", "0", "0", "0", "0", "0", "0", "1"});
    EXPECT_EQ(inverse->NbQuest, 3);
    EXPECT_EQ(inverse->NbRep, 2);
    EXPECT_EQ(inverse->LibelleQuest, (QStringList{"a", "b", "c"}));

    // Two extra rows before every row from the second on.
    TOMR_GTableau* espace = Pose(ChainesTableau({"0", "0", "2"}));
    EXPECT_EQ(espace->Case(1, 1)->Haut(), 2300);
    EXPECT_EQ(espace->Case(2, 1)->Haut(), 3100 + 800);
    EXPECT_EQ(espace->GroupeQuestions()->GetFils(1)->Haut(), 3100 + 800);

    TOMR_GTableau* legendes = Pose(ChainesTableau({"0", "1"}));
    ASSERT_EQ(legendes->FilsCount(), 3 + 8 + 8);
    for (qint32 k = 3 + 8; k < legendes->FilsCount(); ++k) {
        auto* l = dynamic_cast<TOMR_GTexte*>(legendes->GetFils(k));
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(l->IsLegende);
        const TRect boite = legendes->Case((k - 11) / 4 + 1, (k - 11) % 4 + 1)->VraiPlace();
        EXPECT_EQ(l->Bas(), boite.Top + page->FDetourageAUR);
    }
    EXPECT_EQ(legendes->Selectionne(legendes->GetFils(11)->Gauche() + 5, legendes->GetFils(11)->Haut() + 5,
                                    nullptr),
              legendes);
}

TEST_F(Tableau, EntetesDeLignesDeuxRangsAPart)
{
    auto g = CreeOMR<TOMR_GTableauGroupeQuestions>(page.get(), {"2", "pas un nombre", "Un", "Deux"});
    ASSERT_EQ(g->FilsCount(), 2);
    EXPECT_EQ(g->TailleGrp, page->LargeurEffective());
    EXPECT_EQ(g->Pol2, QStringLiteral("9"));
    EXPECT_FALSE(g->ForcerLargeur);
    EXPECT_EQ(g->GetFils(0)->Height(), 400);
    EXPECT_EQ(g->GetFils(1)->Haut(), g->GetFils(0)->Bas() + 400);
}

TEST_F(Tableau, EnteteDeColonneDeplaceePousseLesSuivantes)
{
    // Five headers 15 mm apart, 10 mm wide: header 3 moved right.
    const QStringList c{"5", "0", "1", "2", "3", "4", "5", "Arial", "7", "0", "0", "15"};
    auto g = CreeOMR<TOMR_GTableauGroupeReponses>(page.get(), c);
    ASSERT_EQ(g->FilsCount(), 5);
    QList<qint32> avant;
    for (qint32 k = 0; k < 5; ++k) {
        g->GetFils(k)->SetWidth(900);
        avant.append(g->GetFils(k)->Gauche());
    }
    auto bouge = [&](qint32 k, qint32 d) { g->GetFils(k)->SetGauche(g->GetFils(k)->Gauche() + d); };
    bouge(2, 508);
    g->FaireSuivreCol(g->GetFils(2), 4);
    EXPECT_EQ(g->GetFils(3)->Gauche(), avant.at(3)); // no overlap yet
    bouge(2, 508);
    g->FaireSuivreCol(g->GetFils(2), 4);
    EXPECT_EQ(g->GetFils(3)->Gauche(), avant.at(3) + 508);
    EXPECT_EQ(g->GetFils(4)->Gauche(), avant.at(4));

    // Header 5 pushed past the right margin: everything goes back.
    g->GetFils(4)->SetGauche(page->TailleHorizontalReel() - 968 - 1200);
    g->GetFils(3)->SetGauche(g->GetFils(4)->Gauche() - 900);
    const qint32 g3 = g->GetFils(3)->Gauche(), g4 = g->GetFils(4)->Gauche();
    g->GetFils(2)->SetGauche(g3 - 500);
    const qint32 g2 = g->GetFils(2)->Gauche();
    g->FaireSuivreCol(g->GetFils(2), 4);
    EXPECT_EQ(g->GetFils(2)->Gauche(), g2 - 508);
    EXPECT_EQ(g->GetFils(3)->Gauche(), g3);
    EXPECT_EQ(g->GetFils(4)->Gauche(), g4);
}

TEST_F(Tableau, EnteteDeColonneDeplaceeAuClavierEntraineLesSuivantes)
{
    const QStringList c{"5", "0", "1", "2", "3", "4", "5", "Arial", "7", "0", "0", "15"};
    auto possede = CreeOMR<TOMR_GTableauGroupeReponses>(page.get(), c);
    TOMR_GTableauGroupeReponses* g = possede.get();
    page->AjouteEnfant(possede.release());
    for (qint32 k = 0; k < 5; ++k)
        g->GetFils(k)->SetWidth(900);
    g->CalculRect();
    auto gauche = [&](qint32 k) { return g->GetFils(k)->Gauche(); };
    const qint32 g3 = gauche(3);

    // Two steps right: the second makes header 3 overlap header 4's place,
    // which comes along by one column.
    EXPECT_TRUE(page->Deplacement2(g->GetFils(2), TDirection::dDroite));
    EXPECT_EQ(gauche(3), g3);
    EXPECT_TRUE(page->Deplacement2(g->GetFils(2), TDirection::dDroite));
    EXPECT_EQ(gauche(3), g3 + 508);

    // Header 5 cannot make room at the right margin: header 4 goes back and
    // the step fails.
    g->GetFils(4)->SetGauche(page->TailleHorizontalReel() - 968 - 1200);
    g->GetFils(3)->SetGauche(gauche(4) - 1000);
    g->CalculRect();
    const qint32 g4 = gauche(3), g5 = gauche(4);
    EXPECT_FALSE(page->Deplacement2(g->GetFils(3), TDirection::dDroite));
    EXPECT_EQ(gauche(3), g4);
    EXPECT_EQ(gauche(4), g5);

    // On a locked page headers move on their own.
    page->FBloquee = true;
    const qint32 avant = gauche(4);
    EXPECT_TRUE(page->Deplacement2(g->GetFils(3), TDirection::dDroite));
    EXPECT_EQ(gauche(3), g4 + 508);
    EXPECT_EQ(gauche(4), avant);
}

TEST_F(Tableau, ClassementDUneQuestionFermee)
{
    auto quali = QualiEssai(nullptr, QStringLiteral("Préférences"),
                            {QStringLiteral("Rouge"), QStringLiteral("Vert"), QStringLiteral("Bleu")});
    TPropAppliOMRQuali* jeu = JeuQuali(*quali);
    ASSERT_NE(jeu, nullptr);
    jeu->SetOrdonnee(true);
    quali->SetNbReponses(3);
    auto* q = dynamic_cast<TOMR_GQuestion*>(jeu->GetDessin(page.get(), 0));
    ASSERT_NE(q, nullptr);
    page->AjouteEnfant(q);
    ASSERT_NE(q->Groupe(), nullptr);
    ASSERT_EQ(q->Groupe()->FilsCount(), 1);
    auto* t = dynamic_cast<TOMR_GTableau*>(q->Groupe()->GetFils(0));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->NbQuest, 3);
    QString aur;
    t->DonneAURVertical(aur);
    EXPECT_TRUE(aur.endsWith(QStringLiteral("|TABLEA @,*¤1*2*3"))) << aur;
    EXPECT_EQ(q->DonneAUR1(), aur);
    QStringList sca;
    q->DonneSCA(sca, 0, 0, 0, 0, false);
    ASSERT_EQ(sca.size(), 5);
    EXPECT_EQ(sca.first(), QStringLiteral("@ORDONNE"));
    EXPECT_EQ(sca.at(1).count(QLatin1Char(';')), 3);
    TListRepDecodeScan zones;
    q->GetListeRep(zones);
    ASSERT_EQ(zones.Count(), 9);
    EXPECT_EQ(zones.GetItem(0)->LaRep, QStringLiteral("1"));
    EXPECT_EQ(zones.GetItem(3)->LaRep, QStringLiteral("2"));
}

TEST_F(Tableau, TropDeCasesRefusees)
{
    QStringList c{"0", "Grande", "1", "62"};
    for (int k = 0; k < 62; ++k)
        c << QString::number(k);
    c << "Q1" << kPolices << "1";
    auto t = CreeOMR<TOMR_GTableau>(page.get(), c);
    try {
        t->DonneAUR1();
        ADD_FAILURE() << "62 boxes in a row were accepted";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Grande"))) << e.Message();
    }
}

TEST_F(Tableau, DebutDeTableauConstruitSonDessin)
{
    RegisterSurveyModelClasses();
    RegisterSurveyDocumentClasses();
    RegistreClassesObjetsDV();
    TLDVNode document;
    auto debut = CreateObjetDV<TDVDebTableau>(&document);
    debut->SetTitreTab(QStringLiteral("Satisfaction"));
    TDVDebTableau* d = debut.get();
    document.AddObjetDV(std::move(debut));
    for (const char* titre : {"Accueil", "Prix"})
        document.AddObjetDV(
            QualiEssai(&document, QString::fromLatin1(titre),
                       {QStringLiteral("Bien"), QStringLiteral("Moyen"), QStringLiteral("Mal")}));
    document.AddObjetDV(CreateObjetDV<TDVFinTableau>(&document));
    auto* jeu = dynamic_cast<TPropAppliOMRDebTableau*>(d->PropAppliOMR());
    ASSERT_NE(jeu, nullptr);
    auto* t = dynamic_cast<TOMR_GTableau*>(jeu->GetDessin(page.get(), 0));
    ASSERT_NE(t, nullptr);
    page->AjouteEnfant(t);
    EXPECT_EQ(t->TitreTab, QStringLiteral("Satisfaction"));
    EXPECT_EQ(t->LibelleQuest, (QStringList{"Accueil", "Prix"}));
    EXPECT_EQ(t->LibellesRep, (QStringList{"Bien", "Moyen", "Mal"}));
    EXPECT_EQ(t->DonneAUR1().count(QStringLiteral("FIELDXY")), 2);
    // The set's smallest column width still gives every answer its own
    // reader column; the pitch widens to the longest header word ("Moyen"),
    // each box in the reader column nearest its header's middle, and the
    // reader's pattern skips the columns between.
    EXPECT_EQ(t->LargCol, 2);
    EXPECT_LT(t->Case(1, 2)->DonneAURX(), t->Case(1, 1)->DonneAURX());
    EXPECT_LT(t->Case(1, 3)->DonneAURX(), t->Case(1, 2)->DonneAURX());
    for (qint32 c = 1; c <= 3; ++c) {
        const TCustomOMR* e = t->GroupeDesReponses()->GetFils(c - 1);
        const TCustomOMR* b = t->Case(1, c);
        EXPECT_LE(qAbs((e->Gauche() + e->Droite()) / 2 - (b->Gauche() + b->Droite()) / 2), page->IncX())
            << "colonne " << c;
    }
    EXPECT_TRUE(t->DonneAUR1().endsWith(QStringLiteral("|TABLEA @,*¤1**2*3")))
        << t->DonneAUR1().toStdString();
    EXPECT_LE(t->Case(1, 3)->Droite(), page->TailleHorizontalReel() - 968);
}

TEST_F(Tableau, TableauOuvertSurPageEtroite)
{
    // Without answer columns the pitch is searched for; a page narrower
    // than 30 mm of usable width ends the search at one column.
    page->SetTailleHorizontalReel(4900);
    auto t = CreeOMR<TOMR_GTableau>(page.get(),
                                    QStringList{"0", "Notes", "2", "0", "Nom", "Ville"} + kPolices +
                                        QStringList{"20", "1", "0", "0", "0", "0", "0", "0", "NC", "0",
                                                    "16777215", "65535", "0", "16777215", "2", "4", "90"});
    ASSERT_EQ(t->FilsCount(), 3 + 2);
    auto* nom = dynamic_cast<TOMR_GRectangle*>(t->GetFils(3));
    ASSERT_NE(nom, nullptr);
    EXPECT_EQ(nom->Width(), 4 * 508);
    EXPECT_EQ(nom->Haut(), t->GroupeQuestions()->GetFils(0)->Haut());
    EXPECT_NE(dynamic_cast<TOMR_GRectangle*>(t->GetFils(4)), nullptr);
    EXPECT_EQ(t->DonneAUR1(), QString());
}

TEST_F(Tableau, CasesSuiventLeursEntetes)
{
    TOMR_GTableau* t = Pose(ChainesTableau({"0", "1"}));
    TCustomOMR* ligne2 = t->GroupeQuestions()->GetFils(1);
    const qint32 hautCase = t->Case(2, 1)->Haut();
    ligne2->SetHaut(ligne2->Haut() + 400);
    t->SuitDeplacementLibelle(ligne2, 0, -400);
    for (qint32 c = 1; c <= 4; ++c)
        EXPECT_EQ(t->Case(2, c)->Haut(), hautCase + 400);
    EXPECT_EQ(t->Case(1, 1)->Haut(), 2300);
    EXPECT_EQ(t->GetFils(3 + 8 + 4)->Bas(), t->Case(2, 1)->Haut() + page->FDetourageAUR); // its legend

    TCustomOMR* colonne3 = t->GroupeDesReponses()->GetFils(2);
    colonne3->SetGauche(colonne3->Gauche() + 1016);
    t->SuitDeplacementLibelle(colonne3, -1016, 0);
    EXPECT_EQ(t->Case(1, 3)->Gauche(), 16825 + 1016);
    EXPECT_EQ(t->Case(2, 3)->Gauche(), 16825 + 1016);
    EXPECT_EQ(t->CaseSousLibelle(colonne3), t->Case(1, 3));
    EXPECT_EQ(t->CaseSousLibelle(ligne2), nullptr);

    // Back under the middle of its header, 20 mm wide: four reader columns,
    // the second of them.
    t->CentreCasesSousLibelle(colonne3);
    const qint32 x = page->GauchePDGToGaucheAUR(colonne3->Gauche());
    EXPECT_EQ(t->Case(1, 3)->Gauche(), x + 508);
    EXPECT_EQ(t->Case(2, 3)->Gauche(), x + 508);
}

TEST_F(Tableau, EntetesMontentSousLeTitre)
{
    TOMR_GTableau* t = Pose(ChainesTableau());
    // The column headers sit right under the title: no room above.
    EXPECT_FALSE(t->MonteAvecListe(t->GroupeDesReponses(), {}));
    EXPECT_FALSE(t->MonteAvecListe(t->GroupeQuestions(), {}));
    ASSERT_TRUE(t->DescendAvecListe(t->GroupeQuestions(), {}));
    EXPECT_EQ(t->GroupeQuestions()->GetFils(0)->Haut(), 2700);
    EXPECT_EQ(t->Case(1, 1)->Haut(), 2700);
    EXPECT_EQ(t->Case(2, 1)->Haut(), 3500);
    ASSERT_TRUE(t->MonteAvecListe(t->GroupeQuestions(), {}));
    EXPECT_EQ(t->Case(1, 1)->Haut(), 2300);
    EXPECT_EQ(t->GroupeQuestions()->GetFils(1)->Haut(), 3100);
}

TEST_F(Tableau, RedimensionnerLeTableau)
{
    TOMR_GTableau* t = Pose(ChainesTableau());
    TOMR_GTableauGroupeReponses* gr = t->GroupeDesReponses();
    TOMR_GTableauGroupeQuestions* gq = t->GroupeQuestions();
    const qint32 largeur = t->Width();
    ASSERT_EQ(gr->Gauche(), 11745);
    ASSERT_EQ(gq->Width(), 10447);

    // Narrower: the row headers give up the width, the columns move left
    // five reader columns with their boxes.
    ASSERT_TRUE(t->Resize(largeur - 2668, -1, nullptr));
    EXPECT_EQ(t->Width(), largeur - 2668);
    EXPECT_EQ(gq->Width(), 10447 - 2668);
    EXPECT_EQ(gq->GetFils(0)->Width(), 10447 - 2668);
    EXPECT_EQ(gr->Gauche(), 11745 - 5 * 508);
    EXPECT_EQ(t->Case(1, 1)->Gauche(), 12761 - 5 * 508);
    EXPECT_EQ(t->Case(2, 4)->Gauche(), 18349 - 5 * 508);
    EXPECT_TRUE(t->DonneAUR1().startsWith(QStringLiteral("FIELDXY 0 1 3 19 ")));
    EXPECT_FALSE(t->Resize(1000, -1, nullptr));

    // Wider: the columns go right, the table follows them.
    EXPECT_FALSE(t->Resize(t->Width() + 1016, -1, nullptr));
    EXPECT_EQ(t->Case(1, 1)->Gauche(), 12761 - 3 * 508);

    const qint32 h = t->Height();
    EXPECT_TRUE(t->Resize(-1, h + 400, nullptr));
    EXPECT_EQ(t->Height(), h + 400);
    EXPECT_FALSE(t->Resize(-1, 400, nullptr));
}

TEST_F(Tableau, EntetesDeLignesRetrecissentEnRemontantUneLigne)
{
    TOMR_GTableau* t = Pose(ChainesTableau());
    TOMR_GTableauGroupeQuestions* gq = t->GroupeQuestions();
    ASSERT_EQ(gq->Height(), 1200);
    ASSERT_TRUE(gq->Resize(-1, 800, nullptr));
    EXPECT_EQ(gq->Height(), 800);
    EXPECT_EQ(gq->GetFils(1)->Haut(), 2700);
    EXPECT_EQ(t->Case(2, 1)->Haut(), 2700);
    EXPECT_FALSE(gq->Resize(-1, 300, nullptr));
    EXPECT_FALSE(gq->Resize(800, -1, nullptr)); // narrower than two columns
}

TEST_F(Tableau, EntetesDeColonnesPlusHautes)
{
    TOMR_GTableau* t = Pose(ChainesTableau());
    TOMR_GTableauGroupeReponses* gr = t->GroupeDesReponses();
    ASSERT_EQ(gr->Height(), 400);
    ASSERT_TRUE(gr->Resize(-1, 800, nullptr));
    EXPECT_EQ(gr->GetFils(3)->Height(), 800);
    EXPECT_EQ(t->GroupeQuestions()->GetFils(0)->Haut(), 2700);
    EXPECT_EQ(t->Case(1, 1)->Haut(), 2700);
    ASSERT_TRUE(gr->Resize(-1, 400, nullptr));
    EXPECT_EQ(t->Case(1, 1)->Haut(), 2300);
    EXPECT_FALSE(gr->Resize(5000, -1, nullptr)); // only a locked group takes a width
}

TEST_F(Tableau, TraductionEtCouleursDeLignes)
{
    TOMR_GTableau* t = Pose(ChainesTableau());
    t->Traduire({"Table", "2", "¤¤¤Row 1", "Row 2", "4", "A", "B", "C", "D"});
    EXPECT_EQ(t->Titre()->Texte(), QStringLiteral("Table"));
    EXPECT_EQ(t->GroupeQuestions()->GetFils(0)->TheText(), QStringLiteral("Row 1"));
    EXPECT_EQ(t->GroupeDesReponses()->GetFils(3)->TheText(), QStringLiteral("D"));

    TOMR_GTableau* legendes = Pose(ChainesTableau({"0", "1"}));
    legendes->Traduire({"T", "2", "Q1", "Q2", "4", "w", "x", "y", "z"});
    EXPECT_EQ(legendes->GetFils(legendes->FilsCount() - 1)->TheText(), QStringLiteral("D - z"));
    EXPECT_EQ(legendes->GetFils(legendes->FilsCount() - 4)->TheText(), QStringLiteral("A - w"));

    // Alternate row colours behind the rows: the odd row yellow.
    t->FUseColorLigne = true;
    QImage image = ImageBlancheEssai(2700, 900);
    {
        QPainter painter(&image);
        TCanvas canvas(painter);
        TMarlCanvas cv(&canvas);
        t->Paint(600, cv, -CentiemeVersPixel(1077, 600), -CentiemeVersPixel(1500, 600));
    }
    const TCustomOMR* ligne1 = t->GroupeQuestions()->GetFils(0);
    const QColor fond = image.pixelColor(CentiemeVersPixel(ligne1->Droite() + 200 - 1077, 600),
                                         CentiemeVersPixel(ligne1->Haut() + 50 - 1500, 600));
    EXPECT_EQ(fond, QColor(255, 255, 0));

    TOMR_GTableauGroupeReponses* gr = t->GroupeDesReponses();
    gr->SetOrientation(900);
    EXPECT_EQ(gr->Orientation(), 900);
    EXPECT_EQ(gr->GetFils(2)->Rot(), 900);
}

TEST_F(Tableau, EntetesBordABord)
{
    auto g = std::make_unique<TOMR_GTableauGroupeReponses>();
    g->InitObjets();
    g->EspacementCol = -1;
    g->CallInit(page.get(), {"3", "0", "un", "deux", "trois", "Arial", "7", "0", "0", "15"});
    ASSERT_EQ(g->FilsCount(), 3);
    EXPECT_EQ(g->GetFils(1)->Gauche(), g->GetFils(0)->Droite());
    EXPECT_EQ(g->GetFils(2)->Gauche(), g->GetFils(1)->Droite());
}

TEST_F(Tableau, ClassementDePlusDe61ReponsesRefuse)
{
    QStringList reponses;
    for (int k = 0; k < 62; ++k)
        reponses << QStringLiteral("R%1").arg(k + 1);
    auto quali = QualiEssai(nullptr, QStringLiteral("Longue liste"), reponses);
    TPropAppliOMRQuali* jeu = JeuQuali(*quali);
    ASSERT_NE(jeu, nullptr);
    jeu->SetOrdonnee(true);
    auto* q = dynamic_cast<TOMR_GQuestion*>(jeu->GetDessin(page.get(), 0));
    ASSERT_NE(q, nullptr);
    page->AjouteEnfant(q);
    try {
        q->DonneAUR1();
        ADD_FAILURE() << "a ranking of 62 answers was accepted";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Longue liste"))) << e.Message();
    }
}

TEST_F(Tableau, DeplaceGardeLesLignesAlignees)
{
    TOMR_GTableau* t = Pose(ChainesTableau());
    t->SetHaut(t->Haut() + 1000); // not a whole row: the boxes snap, the headers follow them
    for (qint32 l = 1; l <= 2; ++l) {
        SCOPED_TRACE(l);
        EXPECT_EQ(t->GroupeQuestions()->GetFils(l - 1)->Haut(), t->Case(l, 1)->Haut());
        EXPECT_EQ((t->Case(l, 1)->Haut() - 1500) % 400, 0);
    }
    EXPECT_GT(t->Case(1, 1)->Haut(), 2300);
    t->SetGauche(t->Gauche() + 508);
    EXPECT_EQ(t->Case(1, 1)->Gauche(), 12761 + 508);
    EXPECT_EQ(t->GroupeDesReponses()->Gauche(), 11745 + 508);
}

TEST_F(Tableau, ImagesEnTeteDeColonnes)
{
    QTemporaryDir dossier;
    QStringList images;
    for (int k = 0; k < 2; ++k) {
        images << dossier.filePath(QStringLiteral("echelle%1.png").arg(k));
        QImage image(96, 48, QImage::Format_RGB32);
        image.fill(Qt::black);
        ASSERT_TRUE(image.save(images.last()));
    }
    QStringList c{"0", "T", "1", "2"};
    c << images << "Q1" << kPolices << "20"
      << "1"
      << "2"
      << "0"
      << "0"
      << "0"
      << "0"
      << "0"
      << "0"
      << "0"
      << "NC"
      << "0"
      << "16777215"
      << "65535"
      << "2" << images;
    auto t = CreeOMR<TOMR_GTableau>(page.get(), c);
    EXPECT_TRUE(t->FUseImgToTitre);
    ASSERT_EQ(t->GroupeDesReponses()->FilsCount(), 2);
    auto* entete = dynamic_cast<TOMR_GImage*>(t->GroupeDesReponses()->GetFils(1));
    ASSERT_NE(entete, nullptr);
    EXPECT_EQ(entete->Fichier(), images.at(1));
    EXPECT_EQ(t->Case(1, 2)->FFichierImage, images.at(1)); // the box shows its column's picture
}

TEST_F(Tableau, TitreEditeRevientALElement)
{
    RegisterSurveyModelClasses();
    RegisterSurveyDocumentClasses();
    RegistreClassesObjetsDV();
    TLDVNode document;
    auto debut = CreateObjetDV<TDVDebTableau>(&document);
    TDVDebTableau* d = debut.get();
    document.AddObjetDV(std::move(debut));
    TOMR_GTableau* t = Pose(ChainesTableau());
    t->SetObjSaisie(d);
    t->Titre()->SetTexte(QStringLiteral("Nouveau titre"));
    t->TexteFilsEdite(t->Titre());
    EXPECT_EQ(d->TitreTab(), QStringLiteral("Nouveau titre"));
}

// The header moves a resize asks of the page are the page's steps: it
// hears of them and may refuse them.
class TableauParLaPage : public Tableau
{
protected:
    void SetUp() override
    {
        Tableau::SetUp();
        page->OnFinDeplacement = [this](TPageAvecPbOMR*, TCustomOMR* d, TDirection sens, bool reussi) {
            pas.append({d, sens});
            EXPECT_TRUE(reussi);
        };
    }

    QList<std::pair<TCustomOMR*, TDirection>> pas;
};

TEST_F(TableauParLaPage, EntetesDeLignesDescendentSousDesEntetesDeColonnesPlusHautes)
{
    TOMR_GTableau* t = Pose(ChainesTableau());
    TOMR_GTableauGroupeReponses* gr = t->GroupeDesReponses();
    TOMR_GTableauGroupeQuestions* gq = t->GroupeQuestions();
    page->OnCanDeplace = [gq](TCustomOMR* d) { return d != gq; };
    EXPECT_FALSE(gr->Resize(-1, 800, nullptr));
    EXPECT_EQ(gr->Height(), 400);
    EXPECT_EQ(t->Case(1, 1)->Haut(), 2300);
    EXPECT_TRUE(pas.isEmpty());

    page->OnCanDeplace = nullptr;
    ASSERT_TRUE(gr->Resize(-1, 800, nullptr));
    EXPECT_EQ(gr->Height(), 800);
    EXPECT_EQ(gq->GetFils(0)->Haut(), 2700);
    EXPECT_EQ(t->Case(2, 4)->Haut(), 3500);
    EXPECT_GE(t->Bas(), t->Case(2, 4)->Bas());
    ASSERT_EQ(pas.size(), 1);
    EXPECT_EQ(pas.first().first, gq);
    EXPECT_EQ(pas.first().second, TDirection::dBas);
}

TEST_F(TableauParLaPage, EntetesDeColonnesRemontentQuandLeTitreSElargit)
{
    // A title on one line until the narrowed table wraps it on two, the
    // column headers going down a row under it.
    auto titreSurDeuxLignes = [this]() {
        QStringList chaines = ChainesTableau();
        chaines[1] = QString(90, QLatin1Char('a'));
        TOMR_GTableau* t = Pose(chaines);
        EXPECT_FALSE(t->Titre()->IsPaintMultiligne());
        EXPECT_EQ(t->GroupeDesReponses()->Haut(), 1900);
        EXPECT_TRUE(t->Resize(t->Width() - 2668, -1, nullptr));
        EXPECT_TRUE(t->Titre()->IsPaintMultiligne());
        EXPECT_EQ(t->GroupeDesReponses()->Haut(), 2300);
        EXPECT_EQ(t->Case(1, 1)->Haut(), 2700);
        return t;
    };

    // Widened again, the title takes one line and the headers go back up
    // a row by the page's step, the rows with them.
    TOMR_GTableau* t = titreSurDeuxLignes();
    EXPECT_FALSE(t->Resize(t->Width() + 2668, -1, nullptr));
    EXPECT_FALSE(t->Titre()->IsPaintMultiligne());
    EXPECT_EQ(t->GroupeDesReponses()->Haut(), 1900);
    EXPECT_EQ(t->Case(1, 1)->Haut(), 2300);
    EXPECT_EQ(t->GroupeQuestions()->GetFils(1)->Haut(), 3100);
    ASSERT_EQ(pas.size(), 1);
    EXPECT_EQ(pas.first().first, t->GroupeDesReponses());
    EXPECT_EQ(pas.first().second, TDirection::dHaut);
    page->DeleteCetEnfant(t);
    delete t; // off its page, it is the test's to free
    pas.clear();

    // A page refusing the step leaves them where they are.
    t = titreSurDeuxLignes();
    TOMR_GTableauGroupeReponses* gr = t->GroupeDesReponses();
    page->OnCanDeplace = [gr](TCustomOMR* d) { return d != gr; };
    EXPECT_FALSE(t->Resize(t->Width() + 2668, -1, nullptr));
    EXPECT_FALSE(t->Titre()->IsPaintMultiligne());
    EXPECT_EQ(gr->Haut(), 2300);
    EXPECT_EQ(t->Case(1, 1)->Haut(), 2700);
    EXPECT_TRUE(pas.isEmpty());
}

namespace {

// The ink of one drawing painted alone on a white A4 page at 300 dpi.
QRect EncreDe(TCustomOMR& Dessin)
{
    QImage image = ImageBlancheEssai(2480, 3508);
    {
        QPainter painter(&image);
        TCanvas canvas(painter);
        TMarlCanvas cv(&canvas);
        Dessin.Paint(300, cv, 0, 0);
    }
    QRect encre;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (EncreEssai(image, x, y))
                encre |= QRect(x, y, 1, 1);
    return encre;
}

} // namespace

// Thirty answers a reader column apart: each header stands over its own
// boxes, and below the title.
TEST_F(Tableau, EntetesAuDessusDeLeursCasesSousLeTitre)
{
    QStringList c{"0", "Satisfaction des usagers", "5", "30"};
    for (int k = 1; k <= 30; ++k)
        c << QStringLiteral("C %1").arg(k);
    for (int l = 1; l <= 5; ++l)
        c << QStringLiteral("Ligne %1").arg(l);
    c << kPolices << "2"
      << "1";
    TOMR_GTableau* t = Pose(c);
    TOMR_GTableauGroupeReponses* gr = t->GroupeDesReponses();
    ASSERT_EQ(gr->FilsCount(), 30);
    const QRect titre = EncreDe(*t->Titre());
    ASSERT_FALSE(titre.isEmpty());
    for (int k = 1; k <= 30; ++k) {
        SCOPED_TRACE(k);
        const QRect entete = EncreDe(*gr->GetFils(k - 1));
        ASSERT_FALSE(entete.isEmpty());
        const double centre = (entete.left() + entete.right() + 1) / 2.0 * 2540 / 300;
        for (int l = 1; l <= 5; ++l) {
            const TOMR_GRectAUR* b = t->Case(l, k);
            const double centreCase = b->Gauche() + page->WidthRectAUR() / 2.0;
            EXPECT_LT(qAbs(centre - centreCase), page->IncX() / 2.0) << "row " << l;
        }
        EXPECT_GT(entete.top(), titre.bottom());
    }
}

namespace {

// The columns of ink one drawing leaves when printed alone at 600 dpi on
// the printer's canvas, in hundredths of a millimetre on the page.
std::pair<qint32, qint32> EncreImprimeeEnLargeur(TCustomOMR& Dessin, const QRect& Zone)
{
    QImage image =
        ImageBlancheEssai(CentiemeVersPixel(Zone.width(), 600), CentiemeVersPixel(Zone.height(), 600));
    {
        QPainter painter(&image);
        TCanvas canvas(painter, true);
        TMarlCanvas cv(&canvas);
        Dessin.Paint(600, cv, -CentiemeVersPixel(Zone.left(), 600), -CentiemeVersPixel(Zone.top(), 600));
    }
    int x0 = INT_MAX, x1 = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (EncreEssai(image, x, y)) {
                x0 = qMin(x0, x);
                x1 = qMax(x1, x);
            }
    if (x1 < 0)
        return {0, -1};
    return {Zone.left() + x0 * 2540 / 600, Zone.left() + (x1 + 1) * 2540 / 600};
}

} // namespace

// Headers as wide as their column pitch, side by side, with lines the page
// view measures just short of the pitch or ending in a hyphen: printed,
// each header's words stay within its own column, clear of its neighbours,
// and wrap between words.
TEST_F(Tableau, EntetesImprimesDansLeurColonne)
{
    const QStringList entetes{
        "garçon WWW", "forêt hôpital où où été souvent géné", "qualité bien-être naïf très naïf été naï",
        "ménage jamais bien-être cœur jamais W", "à ménage hôpital Crème où âgé Crème sou"};
    QStringList c{"0", "Août bien-être WWWWWWW éducation", "2", QString::number(entetes.size())};
    c << entetes << "Ligne 1"
      << "Ligne 2" << kPolices << "2"
      << "1";
    TOMR_GTableau* t = Pose(c);
    TOMR_GTableauGroupeReponses* gr = t->GroupeDesReponses();
    ASSERT_EQ(gr->FilsCount(), entetes.size());
    const QRect zone(gr->Gauche() - 1000, gr->Haut() - 200, gr->Width() + 2000, gr->Height() + 400);
    for (qint32 k = 0; k < gr->FilsCount(); ++k) {
        SCOPED_TRACE(entetes.at(k).toStdString());
        auto* e = dynamic_cast<TOMR_GTexte*>(gr->GetFils(k));
        ASSERT_NE(e, nullptr);
        const auto [gauche, droite] = EncreImprimeeEnLargeur(*e, zone);
        ASSERT_LT(gauche, droite);
        EXPECT_GE(gauche, e->Gauche());
        EXPECT_LE(droite, e->Droite());
        const QStringList lignes = e->DecoupeEnLignes();
        EXPECT_LE(lignes.size() * page->IncY(), e->Height());
        for (qsizetype l = 0; l + 1 < lignes.size(); ++l)
            EXPECT_TRUE(lignes.at(l).endsWith(QLatin1Char('-')) ||
                        entetes.at(k).contains(lignes.at(l) + QLatin1Char(' ') + lignes.at(l + 1)))
                << lignes.at(l).toStdString() << " | " << lignes.at(l + 1).toStdString();
    }
}

// A table drawn by its table start keeps what it was drawn for at the end
// of its record, after its five counts: read back whole and written back
// the same. A record stored before drawings kept it (the five counts last)
// reads back knowing nothing of it and is written back as it was.
TEST_F(Tableau, EnregistrementGardeCeQueLeTableauMontre)
{
    RegisterSurveyModelClasses();
    RegisterSurveyDocumentClasses();
    RegistreClassesObjetsDV();
    TLDVNode document;
    auto debut = CreateObjetDV<TDVDebTableau>(&document);
    TDVDebTableau* d = debut.get();
    document.AddObjetDV(std::move(debut));
    for (const char* titre : {"Accueil", "Prix"})
        document.AddObjetDV(
            QualiEssai(&document, QString::fromLatin1(titre),
                       {QStringLiteral("Bien"), QStringLiteral("Moyen"), QStringLiteral("Mal")}));
    document.AddObjetDV(CreateObjetDV<TDVFinTableau>(&document));
    auto* jeu = dynamic_cast<TPropAppliOMRDebTableau*>(d->PropAppliOMR());
    ASSERT_NE(jeu, nullptr);
    auto* t = dynamic_cast<TOMR_GTableau*>(jeu->GetDessin(page.get(), 0));
    ASSERT_NE(t, nullptr);
    page->AjouteEnfant(t);
    ASSERT_TRUE(t->ReponsesDessinees().Complet);
    EXPECT_EQ(t->ReponsesDessinees(), jeu->ReponsesADessiner());
    EXPECT_EQ(t->ReponsesDessinees().Questions.at(1).Libelles,
              (QStringList{QStringLiteral("Bien"), QStringLiteral("Moyen"), QStringLiteral("Mal")}));

    TMemoryStream bloc;
    EcritReponsesDessinees(bloc, t->ReponsesDessinees());
    TMemoryStream comptes;
    for (qint32 v : {t->NbQuest, t->NbRep, t->NbDeReponses, t->LargCol, t->HautLgn})
        StreamWriteInt32(comptes, v);
    const QByteArray octets = Ecrit(*t);
    ASSERT_TRUE(octets.endsWith(QByteArray(comptes.Data() + bloc.Data())));
    const auto relis = [this](const QByteArray& Octets) {
        TMemoryStream s(Octets);
        auto autre = PageA4();
        const qint32 i = autre->LoadEnfant(s);
        EXPECT_GE(i, 0);
        auto* relu = i >= 0 ? dynamic_cast<TOMR_GTableau*>(autre->GetEnfant(i)) : nullptr;
        EXPECT_NE(relu, nullptr);
        return std::make_pair(relu != nullptr ? relu->ReponsesDessinees() : TReponsesDessinees{},
                              relu != nullptr ? Ecrit(*relu) : QByteArray());
    };
    const auto [relues, reecrit] = relis(octets);
    EXPECT_EQ(relues, t->ReponsesDessinees());
    EXPECT_TRUE(BytesEqual(octets, reecrit));

    // The record as an earlier version wrote it: the class name, the
    // record's length, its body without the block.
    const qsizetype nom = 1 + quint8(octets.at(0));
    QByteArray ancien = octets.left(nom) + QByteArray(4, '\0') + octets.mid(nom + 4);
    ancien.chop(bloc.Size());
    qToLittleEndian(qint32(ancien.size() - nom - 4), ancien.data() + nom);
    const auto [inconnues, ancienReecrit] = relis(ancien);
    EXPECT_FALSE(inconnues.Complet);
    EXPECT_TRUE(BytesEqual(ancien, ancienReecrit));
}
