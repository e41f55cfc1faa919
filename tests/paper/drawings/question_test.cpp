// The closed question on a default A4 page: its geometry, its reader lines
// and box coordinates, its painted boxes and its record.
#include "dessinsessai.h"
#include "paper/drawings/tomr_ggroupereponse.h"
#include "paper/drawings/tomr_gquestion.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_greponse.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/layout/lignesaur.h"
#include "paper/layout/tlistrepdecodescan.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"

#include <gtest/gtest.h>

namespace {

// Checks a closed question end to end: SetUp registers the drawing classes and makes an A4 page,
// Sexe() builds a three-answer question and places it, and the tests then look at its geometry,
// reader lines, painted pixels and saved bytes. Ecrit() gives the saved form that the record tests
// compare byte for byte. The element stays in the fixture because the set that builds the drawing
// is reached through it. The last test needs neither page nor element and calls the line builder
// directly.
class QuestionFermee : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnregistreDessins();
        page = PageA4();
    }

    // The "Sexe" question built by its element's paper-form set and placed
    // on the page, which owns it.
    TOMR_GQuestion* Sexe()
    {
        quali = QualiEssai(nullptr, QStringLiteral("Sexe"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        TPropAppliOMRQuali* jeu = JeuQuali(*quali);
        // EXPECT rather than ASSERT, because gtest's fatal assertions only compile in functions
        // returning void.
        EXPECT_NE(jeu, nullptr);
        auto* q = dynamic_cast<TOMR_GQuestion*>(jeu->GetDessin(page.get(), 0));
        EXPECT_NE(q, nullptr);
        // From here the page owns the question; the returned pointer is only valid while the page
        // keeps it.
        page->AjouteEnfant(q);
        return q;
    }

    static QByteArray Ecrit(TCustomOMR& d)
    {
        TMemoryStream s;
        d.Savetostream(s);
        return s.Data();
    }

    std::unique_ptr<TPageAvecPbOMR> page;
    std::unique_ptr<TDVQuali> quali;
};

} // namespace

TEST_F(QuestionFermee, SexeSurUnePageA4)
{
    TOMR_GQuestion* q = Sexe();
    ASSERT_NE(q->Titre(), nullptr);
    ASSERT_NE(q->Groupe(), nullptr);
    EXPECT_EQ(q->Titre()->Gauche(), 1077);
    EXPECT_EQ(q->Titre()->Haut(), 1500);
    const QList<TOMR_GReponse*> reponses = q->Groupe()->Reponses();
    ASSERT_EQ(reponses.size(), 3);
    // Rows of 400 under the title: 1500 + 400 = 1900, then 2300 and 2700.
    const qint32 hauts[] = {1900, 2300, 2700};
    for (qsizetype i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reponses.at(i)->Haut(), hauts[i]);
        TOMR_GRectAUR* b = reponses.at(i)->LeRectAUR();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Gauche(), 1077);
        EXPECT_EQ(b->DonneAURX(), 37);
        // One reader row per answer, starting at 2, so the three boxes give 2, 3 and 4, all in
        // column 37.
        EXPECT_EQ(b->DonneAURY(true), i + 2);
        EXPECT_EQ(reponses.at(i)->LeTexte()->Gauche(), b->Droite());
    }
    EXPECT_EQ(q->DonneAUR1(), QStringLiteral("FIELDXY 0 1 2 37 1 1 @ FF VER RIGHT 0 0 1 3 1|TABLEA @,*¤123"));

    QStringList sca;
    // With both offsets at zero the zones follow from the box positions alone: 1077 / 10 rounds to
    // 108 and 1900 / 10 gives 190.
    page->FEcartRepereBordLarge = 0;
    page->FEcartRepereBordLong = 0;
    page->DonneSCA(sca, 0, 0, false);
    EXPECT_EQ(sca, (QStringList{QStringLiteral("108,190"), QStringLiteral("108,230"), QStringLiteral("108,270"),
                                QStringLiteral("@END")}));

    TListRepDecodeScan zones;
    q->GetListeRep(zones);
    ASSERT_EQ(zones.Count(), 3);
    EXPECT_EQ(zones.GetItem(2)->LaRep, QStringLiteral("3"));

    // On the back of the sheet the same box keeps row 2 but its column changes from 37 to 51.
    page->recto = false;
    EXPECT_TRUE(q->DonneAUR1().startsWith(QStringLiteral("FIELDXY 0 1 2 51 1 1 @")));
}

TEST_F(QuestionFermee, PremiereCasePeinteA600Points)
{
    TOMR_GQuestion* q = Sexe();
    QImage image = ImageBlancheEssai(700, 700);
    {
        // The inner block destroys the painter, which ends the painting before any pixel is read.
        QPainter painter(&image);
        TCanvas canvas(painter);
        TMarlCanvas cv(&canvas);
        page->DessineDessins(cv, 600, 0, 0, TRect{0, 0, 700, 700});
    }
    Q_UNUSED(q);
    // The first box: (254, 478) to (325, 514), right and bottom exclusive.
    EXPECT_TRUE(EncreEssai(image, 254, 478));
    // The left edge is 1077 * 600 / 2540 = 254 pixels; with an exclusive right edge of 325, the
    // last inked column is 324.
    EXPECT_TRUE(EncreEssai(image, 324, 478));
    EXPECT_TRUE(EncreEssai(image, 254, 513));
    EXPECT_TRUE(EncreEssai(image, 324, 513));
    EXPECT_TRUE(EncreEssai(image, 254, 495));
    // These four points lie one pixel outside each side, so a box shifted or thickened by a single
    // pixel fails.
    EXPECT_FALSE(EncreEssai(image, 253, 495));
    EXPECT_FALSE(EncreEssai(image, 254, 477));
    EXPECT_FALSE(EncreEssai(image, 325, 495));
    EXPECT_FALSE(EncreEssai(image, 290, 514));
    EXPECT_FALSE(EncreEssai(image, 290, 495)); // empty inside
}

TEST_F(QuestionFermee, EnregistrementReluAlIdentique)
{
    TOMR_GQuestion* q = Sexe();
    const QByteArray octets = Ecrit(*q);
    TMemoryStream s(octets);
    auto autre = PageA4();
    const qint32 i = autre->LoadEnfant(s);
    ASSERT_GE(i, 0);
    auto* relue = dynamic_cast<TOMR_GQuestion*>(autre->GetEnfant(i));
    ASSERT_NE(relue, nullptr);
    // The title and the answer group; the answers are children of the group and do not count here.
    ASSERT_EQ(relue->FilsCount(), 2);
    EXPECT_EQ(relue->Groupe()->Reponses().size(), 3);
    EXPECT_EQ(relue->Groupe()->Reponses().at(1)->LeRectAUR()->DonneAURY(true), 3);
    EXPECT_TRUE(BytesEqual(octets, Ecrit(*relue)));
}

TEST_F(QuestionFermee, PremierFilsInconnuGardeSesOctets)
{
    TOMR_GQuestion* q = Sexe();
    QByteArray octets = Ecrit(*q);
    // The title's class name, 11 characters like "TOMR_Ghost1", as a class this
    // program does not know.
    const QByteArray titre = QByteArray("\x0BTOMR_GTexte", 12);
    const qsizetype pos = octets.indexOf(titre);
    // The record does not open with the title's name, so a match at 0 would be as wrong as no
    // match.
    ASSERT_GT(pos, 0);
    // Both names take 12 bytes, the length byte 0x0B plus 11 characters, so nothing after them
    // moves.
    octets.replace(pos, titre.size(), QByteArray("\x0BTOMR_Ghost1", 12));
    TMemoryStream s(octets);
    auto autre = PageA4();
    const qint32 i = autre->LoadEnfant(s);
    ASSERT_GE(i, 0);
    auto* relue = dynamic_cast<TOMR_GQuestion*>(autre->GetEnfant(i));
    ASSERT_NE(relue, nullptr);
    ASSERT_EQ(relue->FilsCount(), 2);
    EXPECT_EQ(relue->GetFils(0)->NomClasseEnregistree(), QStringLiteral("TOMR_Ghost1"));
    // The group follows the unknown child, so finding its three answers shows that reading resumed
    // at the right byte.
    EXPECT_EQ(relue->Groupe()->Reponses().size(), 3);
    EXPECT_TRUE(BytesEqual(octets, Ecrit(*relue)));
}

TEST_F(QuestionFermee, AnnexesNiStockeesNiComptees)
{
    TOMR_GQuestion* q = Sexe();
    const QByteArray avant = Ecrit(*q);
    const qint32 n = q->FilsCount();
    auto texte = CreeOMR<TOMR_GTexte>(page.get(), {QStringLiteral("Type qualitatif unique")});
    // Taken before the move, which leaves texte empty.
    TOMR_GTexte* t = texte.get();
    q->MetAnnexe(TAnnexeDessin::TypeQuest, std::move(texte));
    q->SetGauche(q->Gauche() + 508);
    EXPECT_EQ(q->FilsCount(), n);
    EXPECT_EQ(t->Pere, q);
    // Moving back by the same 508 restores the position, so a difference in the bytes could not
    // come from the shift itself.
    q->SetGauche(q->Gauche() - 508);
    EXPECT_TRUE(BytesEqual(avant, Ecrit(*q)));
}

TEST(LignesAUR, PlusDe61ReponsesNommentLaQuestion)
{
    QList<QPoint> cases;
    // 40 boxes a column: answers 0 to 39 fill rows 2 to 41 of column 37, and 40 to 61 fill rows 2
    // to 23 of column 36.
    for (qint32 i = 0; i < 62; ++i)
        cases.append(QPoint(37 - i / 40, 2 + i % 40));
    try {
        LignesAURQuestion(cases, false, 1, 62, false, QStringLiteral("Pays"));
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Pays")));
    }
    cases.removeLast();
    // The 61st answer takes the alphabet's last code.
    const QString table = LignesAURQuestion(cases, false, 1, 61, false).section(QStringLiteral("¤"), 1);
    // Two columns of 40 rows make 80 characters, unused positions included; answer index 60 falls
    // at 40 + 20.
    EXPECT_EQ(table.size(), 80);
    EXPECT_EQ(table.at(40 + 20), QLatin1Char('z'));
    EXPECT_EQ(LignesAURQuestion({}, false, 1, 0, false), QString());
}
