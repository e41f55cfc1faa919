// Floating drawings shown on every page: copies, their removal and the
// template files they come from.
#include "paper/layout/registerpaperlayout.h"
#include "paper/layout/tflottantrectangle.h"
#include "paper/layout/tgpagelistconception.h"
#include "paper/layout/toptiondocomr.h"
#include "paper/layout/tpageavecpb.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

namespace {

// Each test starts from an initialised document and three empty pages, so a drawing on page 0 has
// exactly two other pages to be copied to.
class Modeles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterPaperLayoutClasses();
        omr.Init();
        for (int i = 0; i < 3; ++i)
            pages.AddPage(false, false, false);
    }

    // A floating rectangle on a page, owned by the document's list.
    static TFlottantRectangle* Rectangle(TOptionDocOMR& Doc, TCustomPage* Page, const TRect& Place)
    {
        auto r = CreeOMR<TFlottantRectangle>(Page);
        // The plain pointer is taken before the move gives the object to the list; it stays usable
        // only as long as that list keeps the drawing.
        TFlottantRectangle* f = r.get();
        Doc.ListeObjFlottants().Add(std::move(r));
        if (Page != nullptr)
            Page->AjouteEnfant(f);
        f->FPlace = Place;
        return f;
    }

    // Finds the copies through the source index they carry. The whole document list is walked, so
    // they come back in list order, which the first test takes to be page order.
    QList<TCustomObjetFlottant*> Copies(qint32 Modele)
    {
        QList<TCustomObjetFlottant*> l;
        for (qint32 i = 0; i < omr.ListeObjFlottants().Count(); ++i)
            if (omr.ListeObjFlottants().GetItem(i)->AUnModele() == Modele)
                l << omr.ListeObjFlottants().GetItem(i);
        return l;
    }

    TOptionDocOMR omr{nullptr};
    TGPageListConception pages{QDir::tempPath()};
};

} // namespace

TEST_F(Modeles, CopiesOnEveryOtherPageAndTheirRemoval)
{
    TFlottantRectangle* source = Rectangle(omr, pages.DonnePageIdx(0), TRect{1000, 2000, 3000, 2500});
    omr.MettreSurToutesLesPages(source, &pages, false);
    EXPECT_TRUE(source->AppliquerSurTouteLesPages());
    // Taken once, before any removal: the later checks compare with these same pointers.
    const QList<TCustomObjetFlottant*> copies = Copies(source->AbsoluteIndex());
    ASSERT_EQ(copies.size(), 2);
    for (qint32 i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Page 0 holds the source, so copy 0 belongs to page 1 and copy 1 to page 2.
        EXPECT_EQ(copies.at(i)->Parent(), pages.DonnePageIdx(i + 1));
        EXPECT_EQ(copies.at(i)->VraiPlace(), source->VraiPlace());
        EXPECT_TRUE(copies.at(i)->AppliquerSurTouteLesPages());
        EXPECT_EQ(pages.DonnePageIdx(i + 1)->GetEnfant(0), copies.at(i)); // in front
    }
    EXPECT_EQ(pages.DonnePageIdx(0)->EnfantCount(), 1);

    // Removing through a copy: the other copy goes, the source stays
    // without its mark.
    omr.MettreSurToutesLesPages(copies.at(0), &pages, true);
    // The copy that was passed in keeps its link to the source, so it is still found here;
    // copies.at(1) is gone and must not be used from now on.
    EXPECT_EQ(Copies(source->AbsoluteIndex()), QList<TCustomObjetFlottant*>{copies.at(0)});
    EXPECT_EQ(pages.DonnePageIdx(2)->EnfantCount(), 0);
    EXPECT_FALSE(source->AppliquerSurTouteLesPages());

    // Rebuilding the copies of a marked drawing on a single page adds none.
    TGPageListConception une(QDir::tempPath());
    une.AddPage(false, false, false);
    // This rectangle joins the same document list as the earlier drawings, so the check filters on
    // its own index instead of counting the list.
    TFlottantRectangle* seul = Rectangle(omr, une.DonnePageIdx(0), TRect{0, 0, 100, 100});
    omr.MettreSurToutesLesPages(seul, &une, false);
    EXPECT_TRUE(Copies(seul->AbsoluteIndex()).isEmpty());
}

TEST_F(Modeles, TemplateFiles)
{
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("modele.omr"));
    TFlottantRectangle* ancien = Rectangle(omr, pages.DonnePageIdx(0), TRect{0, 0, 500, 500});
    omr.MettreSurToutesLesPages(ancien, &pages, false);
    // One source and its two copies.
    ASSERT_EQ(omr.ListeObjFlottants().Count(), 3);

    // A missing file changes nothing.
    EXPECT_FALSE(omr.ChargerModele(dossier.filePath(QStringLiteral("absent.omr")), &pages));
    EXPECT_EQ(omr.ListeObjFlottants().Count(), 3);

    // The template: one every-page rectangle and one plain one.
    TOptionDocOMR modele(nullptr);
    modele.Init();
    TFlottantRectangle* partout = Rectangle(modele, nullptr, TRect{100, 200, 300, 400});
    partout->SetAppliquerSurTouteLesPages(true);
    Rectangle(modele, nullptr, TRect{5000, 5000, 6000, 6000});
    modele.SauvegarderModele(fichier, QString());

    EXPECT_TRUE(omr.ChargerModele(fichier, &pages));
    // Three again, but not the same three: the old rectangle and its copies have gone, the
    // every-page one stands once on each page, and the plain one is not brought in. The count
    // alone could not show this, hence the check of the place on each page.
    ASSERT_EQ(omr.ListeObjFlottants().Count(), 3);
    for (qint32 p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        ASSERT_EQ(pages.DonnePageIdx(p)->EnfantCount(), 1);
        EXPECT_EQ(pages.DonnePageIdx(p)->GetEnfant(0)->VraiPlace(), (TRect{100, 200, 300, 400}));
    }
}
