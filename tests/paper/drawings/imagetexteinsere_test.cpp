// The picture drawing and the inserted text on a default A4 page: sizes on
// the reader grid, unreadable pictures, spreading to the margin.
#include "dessinsessai.h"
#include "paper/drawings/tomr_gimage.h"
#include "paper/drawings/tomr_ginserttexte.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/layout/tflottantimage.h"
#include "paper/layout/tpropappliomr.h"
#include "platform/exception.h"
#include "survey/elements/tdvinserttexte.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Builds pictures and inserted texts on an A4 page and checks their sizes against the reader grid
// of 508 by 400. The picture tests write their own files to a temporary folder, one readable and
// one not. A drawing has its own size, apart from that of the picture or text inside it, so both
// are measured after creation and after each Resize.
class ImageTexteInsere : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnregistreDessins();
        page = PageA4();
        ASSERT_TRUE(dossier.isValid());
    }

    // 480 by 160 pixels: 12700 by 4233 at the 96 dpi of a page shown nowhere.
    QString Image()
    {
        const QString f = dossier.filePath(QStringLiteral("echelle.png"));
        QImage image(480, 160, QImage::Format_RGB32);
        image.fill(Qt::black);
        EXPECT_TRUE(image.save(f));
        return f;
    }

    QTemporaryDir dossier;
    std::unique_ptr<TPageAvecPbOMR> page;
};

} // namespace

TEST_F(ImageTexteInsere, ImageReduiteALaLargeurPermise)
{
    auto d = CreeOMR<TOMR_GImage>(page.get(), {"6000", Image(), "0"});
    TFlottantImage* im = d->LImage();
    ASSERT_NE(im, nullptr);
    EXPECT_EQ(im->HauteurOrigine(), 4233);
    EXPECT_EQ(im->Width(), 6000);
    // The height follows the width: 4233 * 6000 / 12700 rounds to 2000.
    EXPECT_EQ(im->Height(), 2000);
    // The drawing takes whole columns and rows around the picture: 6000 needs 12 columns, 12 * 508
    // = 6096, while 2000 is exactly 5 rows of 400.
    EXPECT_EQ(d->VraiPlace(), (TRect{1077, 1500, 1077 + 6096, 1500 + 2000}));

    // A width of 0 sets no limit, so the picture keeps its natural size; its height of 4233 needs
    // 11 rows, 4400.
    auto large = CreeOMR<TOMR_GImage>(page.get(), {"0", Image(), "0"});
    EXPECT_EQ(large->LImage()->Width(), 12700);
    EXPECT_EQ(large->Width(), 12700); // 25 whole columns
    EXPECT_EQ(large->Height(), 4400);
}

TEST_F(ImageTexteInsere, ImageSansLargeurEtImageIlisible)
{
    // With no file name the picture keeps the width asked for, has no height, and the drawing
    // rounds 3000 up to 6 columns.
    auto vide = CreeOMR<TOMR_GImage>(page.get(), {"3000", "", "0"});
    EXPECT_EQ(vide->LImage()->Width(), 3000);
    EXPECT_EQ(vide->Width(), 3048);
    EXPECT_EQ(vide->Height(), 0);

    const QString f = dossier.filePath(QStringLiteral("abime.png"));
    QFile fichier(f);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write("pas une image");
    fichier.close();
    // Caught by hand because the message is checked too, which EXPECT_THROW cannot do.
    try {
        CreeOMR<TOMR_GImage>(page.get(), {"0", f, "0"});
        ADD_FAILURE() << "an unreadable picture was accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Impossible de charger l'image."));
    }
    // A width that is not a number is refused even when there is no picture to load.
    EXPECT_THROW(CreeOMR<TOMR_GImage>(page.get(), {"six", "", "0"}), Exception);
}

TEST_F(ImageTexteInsere, TexteEtaleJusquALaMarge)
{
    auto d = CreeOMR<TOMR_GInsertTexte>(
        page.get(), {"Merci de votre participation", "0", "Arial", "8", "0", "0", "0", "0", "0", "1"});
    TOMR_GTexte* t = d->LeTexte();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Gauche(), 1077);
    // 1077 + 18955: the last string, 1, stretches the text well past its own length.
    EXPECT_EQ(t->Droite(), 20032);
    d->Refresh();
    EXPECT_EQ(t->Width(), 19027);
    EXPECT_EQ(d->DonneAUR1(), QString());
    // A click on the text selects the drawing that holds it, not the text itself.
    EXPECT_EQ(d->Selectionne(t->Gauche() + 10, t->Haut() + 10, nullptr), d.get());

    d->Traduire({QStringLiteral("Thank you")});
    EXPECT_EQ(t->Texte(), QStringLiteral("Thank you"));
    EXPECT_EQ(t->Width(), 19027); // not measured again
}

TEST_F(ImageTexteInsere, TexteInsereConstruitParSonJeu)
{
    auto e = CreateObjetDV<TDVInsertTexte>(nullptr);
    e->SetLibelle(QStringLiteral("Section A"));
    auto* jeu = dynamic_cast<TPropAppliOMR*>(e->PropAppliOMR());
    ASSERT_NE(jeu, nullptr);
    auto* d = dynamic_cast<TOMR_GInsertTexte*>(jeu->GetDessin(page.get(), 0));
    ASSERT_NE(d, nullptr);
    page->AjouteEnfant(d);
    EXPECT_EQ(d->LeTexte()->Texte(), QStringLiteral("Section A"));
}

TEST_F(ImageTexteInsere, Redimensionnements)
{
    auto d = CreeOMR<TOMR_GImage>(page.get(), {"6000", Image(), "0"});
    // A size of -1 leaves that direction alone. After a resize the drawing takes the exact 8000,
    // not a whole number of columns as at creation.
    EXPECT_TRUE(d->Resize(8000, -1, nullptr));
    EXPECT_EQ(d->LImage()->Width(), 8000);
    EXPECT_EQ(d->Width(), 8000);
    EXPECT_FALSE(d->Resize(300, -1, nullptr)); // less than a column
    EXPECT_TRUE(d->Resize(-1, 3000, nullptr));
    EXPECT_EQ(d->LImage()->Height(), 3000);
    EXPECT_EQ(d->Height(), 3000);

    auto t =
        CreeOMR<TOMR_GInsertTexte>(page.get(), {"Merci", "0", "Arial", "8", "0", "0", "0", "0", "0", "0"});
    const qint32 w = t->Width();
    EXPECT_TRUE(t->Resize(w + 1016, -1, nullptr));
    EXPECT_EQ(t->Width(), w + 1016);
    EXPECT_EQ(t->LeTexte()->Width(), w + 1016);
    // 40000 is wider than the A4 page, so it is refused until the drawing is blocked, when the
    // same width is accepted.
    EXPECT_FALSE(t->Resize(40000, -1, nullptr));
    EXPECT_TRUE(t->Resize(-1, t->Height() + 400, nullptr));
    EXPECT_EQ(t->LeTexte()->Height(), t->Height());
    t->SetBloque(true);
    EXPECT_TRUE(t->Resize(40000, -1, nullptr));
    EXPECT_EQ(t->LeTexte()->Width(), 40000);
}
