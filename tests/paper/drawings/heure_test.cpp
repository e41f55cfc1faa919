// Time questions on paper: the time grid's boxes from the range, its marks,
// reader lines and zones, and the time paper-form set.
#include "dessinsessai.h"
#include "paper/drawings/grillesdessin.h"
#include "paper/drawings/tomr_ggroupeheure.h"
#include "paper/drawings/tomr_gheure.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/drawings/tpropappliomrheure.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/lignesaur.h"
#include "paper/layout/tlistrepdecodescan.h"
#include "platform/tdatetime.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/document/tldvnode.h"
#include "survey/questions/tdvheure.h"

#include <gtest/gtest.h>

namespace {

// Builds time questions on an A4 page from eighteen strings and compares the grid they produce
// with the reader lines, the answer zones and the painted pixels. The boxes are stored in one flat
// list, hour tens first and minute units last, and NbCases gives the length of each group, so a
// box is found by adding up the groups before it. One test goes through the question's own
// property set instead, checking its stream, its strings and the drawing made from them. The
// drawings are registered and the page created before each test.
class HeurePapier : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnregistreDessins();
        page = PageA4();
    }

    std::unique_ptr<TOMR_GHeure> Dessin(TQuestHeureStyle Style, const QString& Debut, const QString& Fin,
                                        const QString& Defaut)
    {
        // The range and default are strings 1 to 3, the style string 13, the width string 15 and
        // the title position string 16, counting from zero.
        return CreeOMR<TOMR_GHeure>(page.get(), {"Heure d'arrivée", Debut, Fin, Defaut, "1", "Arial", "10",
                                                 "1", "0", "Arial", "8", "0", "0",
                                                 QString::number(qint32(Style)), "0", "18955", "0", "-1"});
    }

    // The digit of each filled box, group by group.
    static QString Marques(const TOMR_GGroupeHeure& g)
    {
        const QList<TOMR_GRectAUR*> cases = g.Cases();
        QString s;
        // This index runs on through all the groups while d restarts in each, so the digit is the
        // box's rank in its own group. For groups of 3, 10, 10 and 10, filled boxes 1, 7, 16 and
        // 23 read 1430. A group with nothing filled gives a dash, and the last filled box wins if
        // there are several.
        qsizetype i = 0;
        for (const qint32 n : g.NbCases()) {
            QString c = QStringLiteral("-");
            for (qint32 d = 0; d < n; ++d, ++i)
                if (cases.at(i)->Plein)
                    c = QString::number(d);
            s += c;
        }
        return s;
    }

    // Parent node given to the question in the property set test; as a fixture member it outlives
    // that local question.
    TLDVNode document;
    std::unique_ptr<TPageAvecPbOMR> page;
};

} // namespace

TEST_F(HeurePapier, CasesDeLaPlage)
{
    // Expected group sizes follow the end of the range, since each group starts at digit 0. For
    // 08:00 to 08:30 that is hour tens 0, hour units 0 to 8, minute tens 0 to 3 and all ten minute
    // units: 1, 9, 4 and 10.
    const struct
    {
        const char* debut;
        const char* fin;
        QList<qint32> cases;
    } plages[] = {
        {"080000", "083000", {1, 9, 4, 10}},
        {"000000", "235959", {3, 10, 10, 10}},
        // Minute units count from the minute units digit: all ten remain.
        {"105000", "105900", {2, 1, 6, 10}},
    };
    for (const auto& p : plages) {
        SCOPED_TRACE(p.debut);
        auto h =
            Dessin(TQuestHeureStyle::qhsVertical, QLatin1String(p.debut), QLatin1String(p.fin), QString());
        ASSERT_NE(h->Grille(), nullptr);
        EXPECT_EQ(h->Grille()->NbCases(), p.cases);
        qint32 total = 0;
        for (const qint32 n : p.cases)
            total += n;
        // The flat list must hold exactly the sum of the groups, 24 boxes for the first range, or
        // indexes computed from the sizes would drift.
        EXPECT_EQ(h->Grille()->Cases().size(), total);
        // Grid and reader lines agree on the groups.
        EXPECT_EQ(NbCasesHeure(QLatin1String(p.debut), QLatin1String(p.fin)), p.cases);
        EXPECT_EQ(h->DonneAUR1().count(QStringLiteral("FIELDXY")), 4);
    }
    auto h = Dessin(TQuestHeureStyle::qhsHorizontal, QStringLiteral("000000"), QStringLiteral("235959"),
                    QString());
    // Two labels, then a box and a digit for each of the 3 + 10 + 10 + 10 = 33 positions.
    EXPECT_EQ(h->Grille()->FilsCount(), 2 + 66);
}

TEST_F(HeurePapier, DefautLignesEtZones)
{
    auto h = Dessin(TQuestHeureStyle::qhsVertical, QStringLiteral("000000"), QStringLiteral("235959"),
                    QStringLiteral("143000"));
    TOMR_GGroupeHeure* g = h->Grille();
    EXPECT_EQ(Marques(*g), QStringLiteral("1430"));
    // Hours and minutes without the seconds mark nothing, and the marks of the earlier default are
    // cleared as well.
    h->MajValeurDefaut(QStringLiteral("1430"));
    EXPECT_EQ(Marques(*g), QStringLiteral("----"));

    const QString aur = h->DonneAUR1();
    EXPECT_TRUE(aur.startsWith(QStringLiteral("FIELDXY 0 1 ")));
    EXPECT_TRUE(aur.contains(QStringLiteral(" @ FF VER RIGHT 0 0 1 0 1¤")));
    EXPECT_TRUE(aur.endsWith(QStringLiteral("|TABLEA @,*¤0123456789")));

    QStringList sca;
    h->DonneSCA(sca, 0, 0, 0, 0, false);
    // One line for each of the 33 boxes plus the closing @END.
    EXPECT_EQ(sca.size(), 34);
    EXPECT_EQ(sca.last(), QStringLiteral("@END"));

    TListRepDecodeScan zones;
    h->GetListeRep(zones);
    ASSERT_EQ(zones.Count(), 33);
    // A zone's answer has one place for each group, with the digit in the place of its own group
    // and question marks elsewhere. Zone 0 is hour tens 0, zone 32 is minute units 9.
    EXPECT_EQ(zones.GetItem(0)->LaRep, QStringLiteral("0???"));
    // Children 0 and 1 are the labels, so the first box is child 2.
    EXPECT_EQ(zones.GetItem(0)->LeRect, g->GetFils(2)->VraiPlace());
    EXPECT_EQ(zones.GetItem(32)->LaRep, QStringLiteral("???9"));

    auto p = Dessin(TQuestHeureStyle::qhsPeigne, QStringLiteral("000000"), QStringLiteral("235959"),
                    QStringLiteral("143000"));
    // The comb is a single child that carries the whole default in its legend, and its reader line
    // is a written field instead of FIELDXY groups.
    ASSERT_EQ(p->Grille()->FilsCount(), 1);
    EXPECT_EQ(LegendePeigne(p->Grille()->GetFils(0)), QStringLiteral("14h30"));
    EXPECT_EQ(p->DonneAUR1(), QStringLiteral("WRITEC 0 \"&\""));
    auto inconnu =
        Dessin(TQuestHeureStyle::qhsInconnu, QStringLiteral("000000"), QStringLiteral("235959"), QString());
    EXPECT_TRUE(inconnu->DonneAUR1().isEmpty());

    // No strings: the vertical style and a bold title.
    auto nu = CreeOMR<TOMR_GHeure>(page.get(), {});
    EXPECT_EQ(nu->Style(), TQuestHeureStyle::qhsVertical);
    EXPECT_EQ(nu->QPol3, QStringLiteral("1"));
}

TEST_F(HeurePapier, JeuChainesEtNiveau)
{
    auto heure = CreateObjetDV<TDVHeure>(&document);
    heure->SetLibelle(QStringLiteral("Arrivée"));
    // Times are fractions of a day: 8.0 / 24 is 08:00 and 8.5 / 24 is 08:30, which come out below
    // as 080000 and 083000.
    heure->SetHeureDeb(8.0 / 24);
    heure->SetHeureFin(8.5 / 24);
    auto* jeu = dynamic_cast<TPropAppliOMRHeure*>(heure->PropAppliOMR());
    ASSERT_NE(jeu, nullptr);

    TMemoryStream s;
    jeu->SaveToStream(s);
    EXPECT_TRUE(BytesEqual(Hex("03000000 00 00 02"), s.Data().right(7)));

    jeu->Style = TQuestHeureStyle::qhsVertical;
    const QStringList c = jeu->ConstruitChaineInitDessin(18955);
    ASSERT_EQ(c.size(), 18);
    EXPECT_EQ(c.mid(0, 5), (QStringList{"Arrivée", "080000", "083000", "", "0"}));
    EXPECT_EQ(c.mid(13), (QStringList{"1", "0", "18955", "2", "-1"}));
    heure->PoliceQuestions()->SetName(QStringLiteral("Arial"));
    heure->PoliceQuestions()->SetSize(10);
    heure->PoliceQuestions()->SetStyle(TFontStyle::fsBold);
    heure->PoliceQuestions()->SetColor(0);
    jeu->SetPoliceRubriques(TFont(QStringLiteral("Arial"), 8));
    EXPECT_EQ(jeu->ConstruitChaineInitDessin(18955).mid(5, 8),
              (QStringList{"Arial", "10", "1", "0", "Arial", "8", "0", "0"}));
    // Midnight is no default.
    heure->SetDefaut(0);
    EXPECT_EQ(jeu->ConstruitChaineInitDessin(18955).at(3), QString());

    auto* d = dynamic_cast<TOMR_GHeure*>(jeu->GetDessin(page.get(), 18955));
    ASSERT_NE(d, nullptr);
    page->AjouteEnfant(d);
    EXPECT_EQ(d->Grille()->NbCases(), (QList<qint32>{1, 9, 4, 10}));
    // The title on the left: the grid ends the width after its left, or at
    // the right side of the reader's first column when that comes first.
    EXPECT_EQ(d->Grille()->Droite(), qMin(d->TitreTexte()->Gauche() + 18955, 21000 - 1335));

    // A level that ends after the style reads what it holds and puts the
    // title on the left.
    QByteArray court = s.Data();
    // The last seven bytes are a four-byte length of 3 and its three bytes. They give way to a
    // length of 1 and one style byte, five bytes in all, so the count at byte 4 goes down by two
    // to match.
    court.chop(7);
    court += Hex("01000000 01");
    court[4] = char(court.at(4) - 2);
    TMemoryStream sc(court);
    // Put on top first, so that finding it on the left afterwards can only come from the load.
    jeu->SetPositionLibelle(TOMR_PositionLibelle::plHaut);
    jeu->LoadFromStream(sc);
    EXPECT_EQ(jeu->Style, TQuestHeureStyle::qhsVertical);
    EXPECT_EQ(jeu->PositionLibelle(), TOMR_PositionLibelle::plGauche);
}

TEST_F(HeurePapier, TraitEntreHeuresEtMinutes)
{
    auto h =
        Dessin(TQuestHeureStyle::qhsVertical, QStringLiteral("000000"), QStringLiteral("235959"), QString());
    TOMR_GGroupeHeure* g = h->Grille();
    // Over a full day, boxes 0 to 2 are hour tens, 3 to 12 hour units, 13 to 22 minute tens and 23
    // to 32 minute units. Boxes 3 and 13 therefore give the two sides of the gap.
    const QList<TOMR_GRectAUR*> cases = g->Cases();
    // Between the hour units column and the minute tens column.
    const qint32 x = (cases.at(13)->Gauche() - cases.at(3)->Droite()) / 2 + cases.at(3)->Droite() - 50;
    const int y = CentiemeVersPixel(cases.at(14)->Haut(), 96);
    for (const bool trait : {true, false}) {
        SCOPED_TRACE(trait);
        h->SetDessinerTrait(trait);
        // A new white image for each pass, otherwise the line drawn in the first would still show
        // in the second.
        QImage image = ImageBlancheEssai(800, 1200);
        {
            // The painter lives in its own block so that it has finished with the image before the
            // pixels are read.
            QPainter p(&image);
            TCanvas cv(p);
            TMarlCanvas mcv(&cv);
            g->Paint(96, mcv, 0, 0);
        }
        EXPECT_EQ(EncreEssai(image, CentiemeVersPixel(x, 96), y), trait);
    }
}

// Title on the left with no width given (the layout gives none outside a
// section): the grid stands right of the title, never left of it.
TEST_F(HeurePapier, TitreAGaucheSansLargeur)
{
    for (const TQuestHeureStyle style : {TQuestHeureStyle::qhsPeigne, TQuestHeureStyle::qhsVertical}) {
        SCOPED_TRACE(qint32(style));
        // Here the width string is 0 and the title position 2, which the first assertion confirms
        // is the left.
        auto h = CreeOMR<TOMR_GHeure>(page.get(), {"Heure d'arrivée", "000000", "235959", "", "1", "Arial",
                                                   "10", "1", "0", "Arial", "8", "0", "0",
                                                   QString::number(qint32(style)), "0", "0", "2", "-1"});
        ASSERT_EQ(h->PositionLibelle, TOMR_PositionLibelle::plGauche);
        ASSERT_NE(h->Grille(), nullptr);
        TCustomOMR* titre = h->GetFils(0);
        EXPECT_GE(h->Grille()->Gauche(), titre->Droite());
        // Without a width the grid must still end inside the right margin.
        EXPECT_LE(h->Grille()->Droite(), page->TailleHorizontalReel() - page->MargeDroite());
        EXPECT_GE(h->Grille()->Gauche(), page->MargeGauche());
    }
}
