// Sections running over the pages of a page list.
#include "dessinsessai.h"
#include "paper/drawings/tomr_grectangle.h"
#include "paper/drawings/tomr_gsection2.h"
#include "paper/layout/tgpagelistconception.h"
#include "paper/layout/tpanelptbx.h"

#include <gtest/gtest.h>

namespace {

class SectionPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnregistreDessins();
        // The list makes design pages only for a panel.
        liste.SetWhereToDraw(&panneau);
        for (qint32 i = 0; i < 4; ++i)
            liste.AddPage(false, false, false);
    }
    TPageAvecPbOMR* Page(qint32 i) { return dynamic_cast<TPageAvecPbOMR*>(liste.DonnePageIdx(i)); }
    template <class T> T* Pose(qint32 NoPage, qint32 Haut, const QStringList& Chaines = {})
    {
        auto d = CreeOMR<T>(Page(NoPage), Chaines);
        d->SetHaut(Haut);
        d->SetNumPage(NoPage);
        T* brut = d.get();
        Page(NoPage)->AjouteEnfant(d.release());
        return brut;
    }
    TPanelPtbx panneau;
    TGPageListConception liste{QDir::tempPath()};
};

} // namespace

TEST_F(SectionPages, BloquerRemonteJusquALaPremierePage)
{
    auto* section = Pose<TOMR_GSection2>(0, 3000, {QStringLiteral("2")});
    auto* autre = Pose<TOMR_GSection2>(0, 20000);
    QList<TCustomOMR*> membres;
    for (qint32 p = 0; p < 4; ++p) {
        auto* m = Pose<TOMR_GRectangle>(p, 5000);
        m->SetSection(section);
        membres << m;
    }
    auto* etranger = Pose<TOMR_GRectangle>(1, 15000);
    etranger->SetSection(autre);

    Page(2)->BloquerTousLesDessinsDansSection(section, true);
    EXPECT_TRUE(membres[0]->Bloque());
    EXPECT_TRUE(membres[1]->Bloque());
    EXPECT_TRUE(membres[2]->Bloque());
    EXPECT_FALSE(membres[3]->Bloque());
    // Neither the start nor another section's drawing is touched.
    EXPECT_FALSE(section->Bloque());
    EXPECT_FALSE(etranger->Bloque());

    Page(1)->BloquerTousLesDessinsDansSection(section, false);
    EXPECT_FALSE(membres[0]->Bloque());
    EXPECT_FALSE(membres[1]->Bloque());
    EXPECT_TRUE(membres[2]->Bloque());
}
