// The two-section splitter: showing and hiding its first section, and the
// notice after its own resize.
#include "entry/shell/tmarlovcsplitter.h"

#include <gtest/gtest.h>
#include <QLabel>

TEST(MarlOvcSplitter, GaucheVisibleInvisible)
{
    struct Cas
    {
        Qt::Orientation sens;
        qint32 depart;
        qint32 seuil;
        qint32 attendu;
    } cas[] = {
        {Qt::Horizontal, 200, 10, 0}, // shown: hidden
        {Qt::Horizontal, 0, 10, 150}, // hidden: shown at the width given
        {Qt::Horizontal, 5, 10, 150}, // narrower than the threshold counts as hidden
        {Qt::Vertical, 200, 10, 200}, // stacked sections: nothing
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.depart << " " << c.sens);
        TMarlOvcSplitter s(c.sens);
        s.addWidget(new QLabel);
        s.addWidget(new QLabel);
        s.resize(600, 600);
        s.SetPosition(c.depart);
        s.GaucheVisibleInvisible(c.seuil, 150);
        EXPECT_EQ(s.Position(), c.attendu);
        if (c.sens == Qt::Horizontal) {
            EXPECT_DOUBLE_EQ(s.PositionRelative(), c.attendu / 600.0);
        }
    }
}

TEST(MarlOvcSplitter, ApresResizeSuitSonPropreRedimensionnement)
{
    TMarlOvcSplitter s(Qt::Horizontal);
    s.addWidget(new QLabel);
    s.addWidget(new QLabel);
    s.resize(400, 300);
    s.show();
    s.SetPosition(120);
    int appels = 0;
    s.ApresResize = [&] { ++appels; };
    s.resize(500, 300);
    EXPECT_EQ(appels, 1);
    EXPECT_EQ(s.Position(), 120);
}
