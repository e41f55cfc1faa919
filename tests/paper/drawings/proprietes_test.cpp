// The closed-question paper-form set: its bytes, written by hand, its kept
// drawing record, the drawing it builds and the strings it builds it from.
#include "base/streamio.h"
#include "dessinsessai.h"
#include "paper/drawings/tomr_ggroupereponse.h"
#include "paper/drawings/tomr_gquestion.h"
#include "paper/drawings/tomr_greponse.h"
#include "paper/layout/tgpagelistconception.h"
#include "paper/layout/toptiondocomr.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tpropobj.h"

#include <gtest/gtest.h>
#include <QtEndian>

namespace {

const char* const kFonte = "0F000000 302C417269616C2C31302C30303030"; // "0,Arial,10,0000"

// The set's level of the paper-form base, M the drawing record.
QByteArray NiveauOMR(const QByteArray& Enregistrement)
{
    QByteArray n = Hex(kFonte) + Hex(kFonte) + Hex(kFonte);
    qint32 m = qint32(Enregistrement.size());
    QByteArray lg(4, '\0');
    qToLittleEndian(m, lg.data());
    n += lg + Enregistrement;
    n += Hex("00 00 01 00000000 00000000 01 01 00000000 01 00000000 01 FFFFFF00 01 FFFFFF00 01 00000000 01"
             " 00000000 01 00000000 00000000 00 FFFFFFFF 01");
    return n;
}

QByteArray AvecLongueur(const QByteArray& Niveau)
{
    QByteArray lg(4, '\0');
    qToLittleEndian(qint32(Niveau.size()), lg.data());
    return lg + Niveau;
}

const char* const kNiveauBase = "09000000 00 00 00 00 00 00 00 00 01";
const char* const kNiveauQuali = "19000000 01000000 01000000 02000000 00 00000000 01 00 00 00000000 00";

QByteArray JeuEcrit(TPropAppli& Jeu)
{
    TMemoryStream s;
    StreamWriteShortStr(s, Jeu.ClassName());
    Jeu.SaveToStream(s);
    return s.Data();
}

QByteArray JeuEnOctets(const QByteArray& NiveauOmr, const char* Base = kNiveauBase,
                       const char* Quali = kNiveauQuali)
{
    const QByteArray bloc = Hex("00000000") + AvecLongueur(NiveauOmr) + Hex(Base) + Hex(Quali);
    QByteArray lg(4, '\0');
    qToLittleEndian(qint32(bloc.size()), lg.data());
    return QByteArray("\x12TPropAppliOMRQuali") + Hex("00000000") + lg + bloc;
}

class JeuQualiPapier : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnregistreDessins();
        page = PageA4();
        options = dynamic_cast<TOptionDocOMR*>(document.ParametresOMR());
        ASSERT_NE(options, nullptr);
        // The page is one of the lists these options lay out, whatever
        // other option documents the program registered.
        page->FOwner = &liste;
        options->ConteneurDesPages = &liste;
        quali = QualiEssai(&document, QStringLiteral("Sexe"),
                           {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        jeu = JeuQuali(*quali);
        ASSERT_NE(jeu, nullptr);
    }

    // Reads a set's bytes into the element's set.
    void Relit(const QByteArray& Octets)
    {
        TMemoryStream s(Octets);
        QString nom;
        StreamReadShortStr(s, nom);
        jeu->LoadFromStream(s);
    }

    TLDVNode document;
    TOptionDocOMR* options = nullptr;
    TGPageListConception liste{QDir::tempPath()};
    std::unique_ptr<TPageAvecPbOMR> page;
    std::unique_ptr<TDVQuali> quali;
    TPropAppliOMRQuali* jeu = nullptr;
};

} // namespace

TEST_F(JeuQualiPapier, OctetsDUnJeuNeuf)
{
    const QByteArray attendu = JeuEnOctets(NiveauOMR({}));
    EXPECT_EQ(attendu.mid(19, 8), Hex("00000000 A8000000"));
    EXPECT_EQ(NiveauOMR({}).size(), 118);
    EXPECT_TRUE(BytesEqual(attendu, JeuEcrit(*jeu)));

    jeu->SetNombreDeColonnes(3);
    EXPECT_TRUE(jeu->Modified());
    Relit(attendu);
    EXPECT_FALSE(jeu->Modified());
    EXPECT_EQ(jeu->NombreDeColonnes(), 1);
    EXPECT_TRUE(BytesEqual(attendu, JeuEcrit(*jeu)));
}

TEST_F(JeuQualiPapier, QueuesInconnuesEtNiveauxAnciens)
{
    // Bytes a newer writer put at the end of each level come back in place.
    const QByteArray avecQueues =
        JeuEnOctets(NiveauOMR({}) + Hex("AABB"), "0B000000 00 00 00 00 00 00 00 00 01 CCDD",
                    "1A000000 01000000 01000000 02000000 00 00000000 01 00 00 00000000 00 EE");
    Relit(avecQueues);
    EXPECT_TRUE(BytesEqual(avecQueues, JeuEcrit(*jeu)));

    // A level that ends after NomModele carried a record of another layout:
    // it is dropped; what follows keeps its defaults.
    auto question = dynamic_cast<TOMR_GQuestion*>(jeu->GetDessin(page.get(), 0));
    ASSERT_NE(question, nullptr);
    page->AjouteEnfant(question);
    TMemoryStream enr;
    question->Savetostream(enr);
    // Three fonts, the record, three flags and two empty strings.
    const QByteArray ancien = NiveauOMR(enr.Data()).left(57 + 4 + enr.Data().size() + 3 + 8);
    page->ClearEnfant();
    Relit(JeuEnOctets(ancien));
    EXPECT_TRUE(jeu->DessinMemoire().isEmpty());
    EXPECT_TRUE(jeu->UsePoliceQuestions);
    EXPECT_EQ(jeu->CoulFondQuest, 0xFFFFFF);
}

TEST_F(JeuQualiPapier, EnregistrementDuDessinGardeEtAppliqueUneFois)
{
    auto question = dynamic_cast<TOMR_GQuestion*>(jeu->GetDessin(page.get(), 0));
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(jeu->ChangerPositionDessin);
    page->AjouteEnfant(question);
    question->SetHaut(question->Haut() + 800);
    const qint32 haut = question->Haut();
    const QByteArray avecDessin = JeuEcrit(*jeu);
    TMemoryStream enr;
    question->Savetostream(enr);
    EXPECT_TRUE(avecDessin.contains(enr.Data()));

    // Saving after the page freed the drawing: the set only referred to it.
    page->ClearEnfant();
    EXPECT_EQ(jeu->ObjetDessin(), nullptr);
    EXPECT_TRUE(BytesEqual(JeuEnOctets(NiveauOMR({})), JeuEcrit(*jeu)));

    // A drawing never built: its record comes back byte for byte.
    Relit(avecDessin);
    EXPECT_TRUE(BytesEqual(avecDessin, JeuEcrit(*jeu)));

    // Automatic layout on: the record is ignored.
    options->SetMiseEnPageAuto(true);
    auto* frais = jeu->GetDessin(page.get(), 0);
    ASSERT_NE(frais, nullptr);
    EXPECT_TRUE(jeu->ChangerPositionDessin);
    EXPECT_EQ(frais->Haut(), 1500);
    page->AjouteEnfant(frais);
    page->ClearEnfant();

    // Off: applied once, then forgotten.
    options->SetMiseEnPageAuto(false);
    auto* applique = dynamic_cast<TOMR_GQuestion*>(jeu->GetDessin(page.get(), 0));
    ASSERT_NE(applique, nullptr);
    EXPECT_FALSE(jeu->ChangerPositionDessin);
    EXPECT_EQ(applique->Haut(), haut);
    EXPECT_EQ(applique->Groupe()->Reponses().size(), 3);
    EXPECT_EQ(applique->Groupe()->Reponses().at(2)->ObjSaisie(), quali->Fils(2));
    page->AjouteEnfant(applique);
    jeu->ClearDessin();
    EXPECT_TRUE(BytesEqual(JeuEnOctets(NiveauOMR({})), JeuEcrit(*jeu)));
    auto* ensuite = jeu->GetDessin(page.get(), 0);
    EXPECT_TRUE(jeu->ChangerPositionDessin);
    EXPECT_EQ(ensuite->Haut(), 1500);
    page->AjouteEnfant(ensuite);
}

TEST_F(JeuQualiPapier, PasDeDessinPourUnLibelleTilde)
{
    quali->SetLibelle(QStringLiteral("~cachée"));
    EXPECT_EQ(jeu->GetDessin(page.get(), 0), nullptr);
}

TEST_F(JeuQualiPapier, ChainesDInitialisation)
{
    auto seule = QualiEssai(&document, QStringLiteral("Vide"), {});
    QStringList l = JeuQuali(*seule)->ConstruitChaineInitDessin(0);
    EXPECT_EQ(l.at(2), QStringLiteral("0"));
    // Title and count, arrangement, model fonts, answers allowed and ranking,
    // small-text font, default, direction to "other" caption, the three
    // annotation flags, branching, before/after texts and the title width.
    EXPECT_EQ(l.size(), 3 + 4 + 12 + 2 + 4 + 1 + 4 + 3 + 1 + 2 + 1);
    EXPECT_EQ(l.last(), QStringLiteral("-1"));

    quali->Fils(0)->SetScore(2.5);
    quali->Fils(1)->SetBranchement(2000);
    quali->Fils(2)->SetBranchement(1999);
    jeu->AfficherScore = true;
    jeu->AfficherBranchement = true;
    jeu->TitreAllerFin = QStringLiteral("Fin");
    jeu->TitreAllerA = QStringLiteral("Aller à");
    EXPECT_EQ(jeu->GetReponsesTraduites(),
              (QStringList{QStringLiteral("A (Score : 2,5)"), QStringLiteral("B (Fin)"),
                           QStringLiteral("C (Aller à 1999)")}));
    jeu->TitreAllerFin = QStringLiteral("(Fin)");
    jeu->TitreAllerA = QStringLiteral("(Aller à");
    jeu->NumeroteReponse = true;
    EXPECT_EQ(jeu->GetReponsesTraduites(),
              (QStringList{QStringLiteral("1 - A (Score : 2,5)"), QStringLiteral("2 - B (Fin)"),
                           QStringLiteral("3 - C (Aller à 1999")}));

    // The drawing reads the strings back into the same fields.
    jeu->SetNombreDeColonnes(2);
    jeu->SetSensColGaucheDroite(false);
    jeu->SetDefaut(QStringLiteral("2"));
    EXPECT_TRUE(jeu->ValeurDefautModified);
    auto* q = dynamic_cast<TOMR_GQuestion*>(jeu->GetDessin(page.get(), 0));
    ASSERT_NE(q, nullptr);
    page->AjouteEnfant(q);
    EXPECT_EQ(q->NbRep, 3);
    EXPECT_EQ(q->NbCol, 2);
    EXPECT_FALSE(q->SensColGaucheDroite);
    EXPECT_EQ(q->Defaut, QStringLiteral("2"));
    EXPECT_EQ(q->DispositionRep, TDisposRep::drDroite);
    EXPECT_EQ(q->LargeurObjGauche(), -1);
}

TEST_F(JeuQualiPapier, ChainesDeTroisReponsesSansAnnotations)
{
    dynamic_cast<TDVReponse*>(quali->Fils(1))->SetRepondu(true);
    jeu->SetPoliceRubriques(TFont(QStringLiteral("Arial"), 8));
    QStringList polices;
    jeu->AjoutePolice(polices);
    ASSERT_EQ(polices.size(), 12);
    const QStringList attendu = QStringList{"18955", "Sexe", "3", "A", "B", "C", "1", "1", "2", "0"} +
                                polices +
                                QStringList{"1", "0", "Arial", "8", "0", "0", "",  "0", "1", "0", "1",
                                            "0", "0", "",      "0", "0", "0", "0", "",  "",  "-1"};
    const QStringList l = jeu->ConstruitChaineInitDessin(18955);
    EXPECT_EQ(l.size(), 37 + 2 * 3);
    EXPECT_EQ(l, attendu);

    // Score, go-to and number together on one answer.
    auto oui = QualiEssai(&document, QStringLiteral("Q"), {QStringLiteral("Oui")});
    oui->Fils(0)->SetScore(2.5);
    oui->Fils(0)->SetBranchement(7);
    auto* j = JeuQuali(*oui);
    j->AfficherScore = true;
    j->AfficherBranchement = true;
    j->NumeroteReponse = true;
    j->TitreAllerA = QStringLiteral("Aller à");
    EXPECT_EQ(j->GetReponsesTraduites(), QStringList{QStringLiteral("1 - Oui (Score : 2,5) (Aller à 7)")});
}
