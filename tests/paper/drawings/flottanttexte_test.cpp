// The floating text over the real text drawing: the drawing it holds, its
// text and font, its record and its painting.
#include "dessinsessai.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/layout/tflottants.h"
#include "paper/layout/tflottanttexte.h"
#include "platform/tmemorystream.h"

#include <gtest/gtest.h>

namespace {

// Follows a floating text from its setters to its inner drawing, through a saved list and onto an
// image. EcritListe saves a whole list to bytes, which lets the first test write a list, read it
// into another and require the second writing to match the first. The second test paints one text
// at 600 dpi and counts dark dots inside and outside its place. Both register the drawing classes
// before creating the text.
QByteArray EcritListe(TListeObjFlottants& L)
{
    TMemoryStream s;
    L.SaveToStream(s);
    return s.Data();
}

} // namespace

TEST(FlottantTexte, HoldsTheTextDrawingAndComesBackFromItsRecord)
{
    EnregistreDessins();
    auto page = PageA4();
    auto f = CreeOMR<TFlottantTexte>(page.get(), QStringList{QString()});
    auto* interne = dynamic_cast<TOMR_GTexte*>(f->DessinTexte());
    ASSERT_NE(interne, nullptr);
    f->SetTexte(QStringLiteral("Réf. 12"));
    EXPECT_EQ(interne->Texte(), QStringLiteral("Réf. 12"));
    ASSERT_NE(f->Police(), nullptr);
    f->Police()->SetName(QStringLiteral("Arial"));
    f->Police()->SetSize(14);
    f->SetGauche(2000);
    f->SetHaut(3000);
    f->SetWidth(4000);
    f->SetHeight(1000);
    // The inner drawing has to follow each change of place made on the floating text.
    EXPECT_EQ(interne->VraiPlace(), f->VraiPlace());

    TListeObjFlottants liste;
    // Ownership passes to the list: f must not be used from here on.
    liste.Add(std::move(f));
    const QByteArray octets = EcritListe(liste);
    TListeObjFlottants relue;
    TMemoryStream s(octets);
    relue.LoadFromStream(s);
    ASSERT_EQ(relue.Count(), 1);
    auto* t = dynamic_cast<TFlottantTexte*>(relue.GetItem(0));
    ASSERT_NE(t, nullptr);
    ASSERT_NE(dynamic_cast<TOMR_GTexte*>(t->DessinTexte()), nullptr);
    EXPECT_EQ(t->Texte(), QStringLiteral("Réf. 12"));
    EXPECT_EQ(t->Police()->Size(), 14);
    // Saved as left, top, width and height set above, compared as edges: 2000 + 4000 = 6000 and
    // 3000 + 1000 = 4000.
    EXPECT_EQ(t->VraiPlace(), (TRect{2000, 3000, 6000, 4000}));
    EXPECT_EQ(EcritListe(relue), octets);
}

TEST(FlottantTexte, PaintsItsTextInsideItsPlace)
{
    EnregistreDessins();
    auto page = PageA4();
    auto f = CreeOMR<TFlottantTexte>(page.get(), QStringList{QString()});
    f->SetTexte(QStringLiteral("MMMM"));
    f->SetGauche(2540);
    f->SetHaut(2540);
    f->SetWidth(5080);
    f->SetHeight(1270);
    // 600 dpi: the place is (600, 600)-(1800, 900).
    QImage image = ImageBlancheEssai(2400, 1200);
    {
        QPainter peintre(&image);
        TCanvas cv(peintre);
        TMarlCanvas canvas(&cv);
        f->Paint(600, canvas, 0, 0);
    }
    int dedans = 0, dehors = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (EncreEssai(image, x, y))
                (x >= 600 && x < 1800 && y >= 600 && y < 900 ? dedans : dehors)++;
    // Needed beside the next check, which a text that painted nothing would also pass.
    EXPECT_GT(dedans, 0);
    EXPECT_EQ(dehors, 0);
}
