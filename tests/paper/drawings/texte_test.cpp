// The text drawing: its strings, its width in columns, what it paints in
// each print mode, and its record.
#include "dessinsessai.h"
#include "paper/drawings/tomr_gtexte.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"

#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Gives each test a new A4 page on which text drawings are built from lists of strings. The page
// carries the print mode, so a test changes the mode there, and EncreDans then paints a drawing
// into a picture and tells whether any pixel was marked.
class TexteDessin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnregistreDessins();
        page = PageA4();
    }

    // Ink in a 600-dpi picture of the text drawn at the top of the page.
    bool EncreDans(TOMR_GTexte& t)
    {
        QImage image = ImageBlancheEssai(1000, 300);
        {
            // The inner scope ends the painter before the pixels are read below; the two wrappers
            // go first, in reverse order of their making.
            QPainter painter(&image);
            TCanvas canvas(painter);
            TMarlCanvas cv(&canvas);
            // Cancels the text's own top: a text 2540 down the page is shifted up by 600 pixels,
            // which brings it inside the 300 rows of the picture.
            t.Paint(600, cv, 0, -CentiemeVersPixelEssai(t.Haut()));
        }
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    }

    // Hundredths of a millimetre to pixels at 600 dpi, with 2540 of them to the inch: 508 gives
    // 120.
    static int CentiemeVersPixelEssai(qint32 v) { return int(std::nearbyint(v * 600.0 / 2540.0)); }

    std::unique_ptr<TPageAvecPbOMR> page;
};

} // namespace

TEST_F(TexteDessin, ChainesParDefautEtRendues)
{
    auto vide = CreeOMR<TOMR_GTexte>(page.get(), {});
    EXPECT_EQ(vide->Texte(), QStringLiteral(" "));
    EXPECT_EQ(vide->Police.Name(), QStringLiteral("Arial"));
    EXPECT_EQ(vide->Police.Size(), 8);
    EXPECT_EQ(vide->Police.Color(), 0);
    EXPECT_FALSE(vide->ForcerLargeur);

    const QStringList sept{QStringLiteral("mot"), QStringLiteral("0"), QStringLiteral("Arial"), QStringLiteral("10"),
                           QStringLiteral("1"), QStringLiteral("255"), QStringLiteral("1")};
    auto t = CreeOMR<TOMR_GTexte>(page.get(), sept);
    EXPECT_TRUE(t->Police.Style().testFlag(TFontStyle::fsBold));
    EXPECT_EQ(t->Police.Color(), 255);
    EXPECT_TRUE(t->ForcerLargeur);
    // With the flag on, the width stays at zero. In the next test a zero in the same place,
    // without the flag, gives "A" one column of 508.
    EXPECT_EQ(t->Width(), 0);
    QStringList rendues;
    t->DonneParametresInit(rendues);
    EXPECT_EQ(rendues, sept);
}

TEST_F(TexteDessin, LargeurEnColonnes)
{
    auto un = CreeOMR<TOMR_GTexte>(page.get(), {QStringLiteral("A"), QStringLiteral("0"), QStringLiteral("Arial"),
                                                QStringLiteral("10")});
    EXPECT_EQ(un->Width(), 508);

    struct Cas
    {
        double colonnes;
        qint32 M;
        qint32 attendu;
    };
    const Cas cas[] = {
        {2.4, 100000, 4 * 508}, // three columns, plus one
        {2.6, 100000, 5 * 508}, // within half a column of three: four, plus one
        {2.6, 4 * 508, 4 * 508}, // no room for the extra column, capped
        {0.2, 100000, 2 * 508},
        {3.0, 100000, 5 * 508}, // exactly three columns reach their end
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.colonnes);
        // 2.6 columns become 1320 once cut to a whole number. With 100000 of room the result is
        // 2540, with 2032 of room it stops at 2032.
        EXPECT_EQ(LargeurTexteEnColonnes(qint32(c.colonnes * 508), 508, c.M), c.attendu);
    }
}

TEST_F(TexteDessin, CeQueLaPagePeint)
{
    auto noir = CreeOMR<TOMR_GTexte>(page.get(), {QStringLiteral("Titre"), QStringLiteral("0"),
                                                  QStringLiteral("Arial"), QStringLiteral("10")});
    // Colour 255 is pure red, so this text and the black one must swap places between the two
    // colour modes below.
    auto rouge = CreeOMR<TOMR_GTexte>(page.get(), {QStringLiteral("Guide"), QStringLiteral("0"),
                                                   QStringLiteral("Arial"), QStringLiteral("10"), QStringLiteral("0"),
                                                   QStringLiteral("255")});
    EXPECT_TRUE(EncreDans(*noir));
    EXPECT_TRUE(EncreDans(*rouge));
    page->SetModeImpression(TModeImpression::tmiSansRouge);
    EXPECT_TRUE(EncreDans(*noir));
    EXPECT_FALSE(EncreDans(*rouge));
    page->SetModeImpression(TModeImpression::tmiRougeSeulement);
    EXPECT_FALSE(EncreDans(*noir));
    EXPECT_TRUE(EncreDans(*rouge));
    // Back to normal first: in the red-only mode these black texts would leave no ink whatever
    // their string, and the check would prove nothing.
    page->SetModeImpression(TModeImpression::tmiNormal);
    for (const char* vide : {"{vide}", "{VIDE}", "{Vide}"}) {
        auto t = CreeOMR<TOMR_GTexte>(page.get(), {QString::fromLatin1(vide), QStringLiteral("0"),
                                                   QStringLiteral("Arial"), QStringLiteral("10")});
        EXPECT_FALSE(EncreDans(*t)) << vide;
    }
}

TEST_F(TexteDessin, EnregistrementAncienGardeLeTexteAnsi)
{
    auto t = CreeOMR<TOMR_GTexte>(page.get(), {QStringLiteral("Âge"), QStringLiteral("0"), QStringLiteral("Arial"),
                                               QStringLiteral("10")});
    t->DepX = 12;
    t->DepY = -7;
    TMemoryStream s;
    t->Savetostream(s);
    QByteArray octets = s.Data();
    // Loads the record into a page of its own and returns what the test compares. A child of
    // another type gives an empty tuple, so the comparison fails without a null pointer being
    // followed.
    auto relit = [this](const QByteArray& o) {
        TMemoryStream flux(o);
        auto autre = PageA4();
        const qint32 i = autre->LoadEnfant(flux);
        EXPECT_GE(i, 0);
        auto* d = dynamic_cast<TOMR_GTexte*>(autre->GetEnfant(i));
        return d != nullptr ? std::make_tuple(d->Texte(), d->DepX, d->DepY) : std::make_tuple(QString(), 0, 0);
    };
    EXPECT_EQ(relit(octets), std::make_tuple(QStringLiteral("Âge"), 12, -7));
    // An older record ends after the legend flag: no UTF-16 copy.
    const qsizetype unicode = 4 + 2 * 3;
    // Drops ten bytes from the end: four, then two for each of the three characters of the text.
    octets.chop(unicode);
    const qsizetype posLongueur = 1 + 11;
    // The length stored at byte 12 must shrink by the same ten bytes, or the record would still
    // announce the part just cut off.
    qint32 L = qFromLittleEndian<qint32>(octets.constData() + posLongueur) - qint32(unicode);
    qToLittleEndian(L, octets.data() + posLongueur);
    EXPECT_EQ(relit(octets), std::make_tuple(QStringLiteral("Âge"), 12, -7));
}
