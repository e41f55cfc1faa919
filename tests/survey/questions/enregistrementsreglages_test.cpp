// The slider settings and the text window settings: zone reading and their
// stored records.
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/model/octets.h"
#include "survey/questions/tdvparamfenetretexte.h"
#include "survey/questions/tdvpropcurseur.h"

#include <gtest/gtest.h>

namespace {

// Two settings objects are checked from the outside: slider settings go in as text lines and come
// out as a zone, a JSON text and a vertical flag, and text window settings go through their
// setters. Both are then compared with their stored record byte by byte, through a helper that
// saves an object to a fresh stream. Expected records are assembled by hand, so the writer is not
// checked against itself, and the reader is fed those same bytes.
QByteArray Enregistrement(TObjectWithStream& objet)
{
    TMemoryStream flux;
    objet.SaveToStream(flux);
    return flux.Data();
}

// Returns the caller's own list, not a copy, so that it can be filled and passed in one
// expression.
TStringList& Lignes(TStringList& liste, const QString& texte)
{
    liste.SetText(texte);
    return liste;
}

} // namespace

TEST(TDVPropCurseur, ZoneEtJsonDepuisLesReglages)
{
    struct Cas
    {
        const char* reglages;
        // Same order as the numbers of a "zone=" line.
        qint32 left, top, width, height;
        const char* json;
    };
    // In "zone=10,abc" the 10 is kept, the unreadable part counts as 0 and so do the two absent
    // ones; the JSON is still written with those zeros.
    const Cas cas[] = {
        {"zone=10,20,300,40", 10, 20, 300, 40, "{x:10,y:20,width:300,height:40}"},
        {"zone=10,abc", 10, 0, 0, 0, "{x:10,y:0,width:0,height:0}"},
        {"zone=0,0,0,0", 0, 0, 0, 0, ""},
        {"autre=1", 0, 0, 0, 0, ""},
        {"", 0, 0, 0, 0, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.reglages);
        TDVPropCurseur curseur;
        curseur.Init();
        TStringList lignes;
        curseur.SetParametres(Lignes(lignes, QString::fromLatin1(c.reglages)));
        // Asked before the zone accessors, so the JSON cannot rely on one of them having read the
        // zone first.
        EXPECT_EQ(curseur.EcritureJSON(), QString::fromLatin1(c.json));
        EXPECT_EQ(curseur.ZoneLeft(), c.left);
        EXPECT_EQ(curseur.ZoneTop(), c.top);
        EXPECT_EQ(curseur.ZoneWidth(), c.width);
        EXPECT_EQ(curseur.ZoneHeight(), c.height);
    }
}

TEST(TDVPropCurseur, UnReglageChangeEstRelu)
{
    TDVPropCurseur curseur;
    curseur.Init();
    TStringList lignes;
    curseur.SetParametres(Lignes(lignes, QStringLiteral("zone=1,2,3,4")));
    // Reads the zone once before the settings change, so that a value kept from this first reading
    // would show up below.
    ASSERT_EQ(curseur.ZoneWidth(), 3);
    TDVPropCurseur copie;
    copie.Init();
    copie.Assign(curseur);
    EXPECT_EQ(copie.ZoneHeight(), 4);
    // Refills the very list that gave the first settings. The source must now answer 7, while the
    // copy, whose width was not asked for until now, must still answer 3.
    curseur.SetParametres(Lignes(lignes, QStringLiteral("zone=5,6,7,8")));
    EXPECT_EQ(curseur.ZoneWidth(), 7);
    EXPECT_EQ(copie.ZoneWidth(), 3);
}

TEST(TDVPropCurseur, SeulVertical1EstVertical)
{
    // Only the value 1 turns the flag on: "true" is not accepted, and settings without a VERTICAL
    // line give false.
    const struct
    {
        const char* reglages;
        bool vertical;
    } cas[] = {{"VERTICAL=1", true}, {"VERTICAL=true", false}, {"zone=1,1,1,1", false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.reglages);
        TDVPropCurseur curseur;
        curseur.Init();
        TStringList lignes;
        curseur.SetParametres(Lignes(lignes, QString::fromLatin1(c.reglages)));
        EXPECT_EQ(curseur.IsVertical(), c.vertical);
    }
}

TEST(TDVPropCurseur, EnregistrementEcritALaMainEtRelu)
{
    TDVPropCurseur curseur;
    curseur.Init();
    TStringList lignes;
    curseur.SetParametres(Lignes(lignes, QStringLiteral("zone=1,2,3,4")));
    // A zero integer, then a block led by its size. The text has 12 characters of 2 bytes, so 24
    // (0x18), and its own 4-byte length brings the block to 28 (0x1C).
    const QByteArray attendu = Octets().i32(0).bloc(Octets().u16(QStringLiteral("zone=1,2,3,4"))).d;
    // Checks the record builder itself: the first 12 bytes are spelled out, low byte first, and
    // the rest is taken from the built record.
    ASSERT_TRUE(BytesEqual(Hex("00000000 1C000000 18000000") + attendu.mid(12), attendu));
    EXPECT_TRUE(BytesEqual(attendu, Enregistrement(curseur)));

    TDVPropCurseur relu;
    relu.Init();
    // Gives the object another setting first, which a load that merged instead of replacing would
    // leave behind.
    relu.SetParametres(Lignes(lignes, QStringLiteral("VERTICAL=1")));
    TMemoryStream flux(attendu);
    relu.LoadFromStream(flux);
    EXPECT_FALSE(relu.IsVertical()); // the reader starts from a reset object
    EXPECT_EQ(relu.EcritureJSON(), QStringLiteral("{x:1,y:2,width:3,height:4}"));
}

TEST(TDVParamFenetreTexte, EnregistrementNeufEtValeursDistinctes)
{
    TDVParamFenetreTexte fenetre;
    fenetre.Init();
    // The block size 0x16 is 22: title length 4, colour 4, opacity 4, width 4, its unit 1, height
    // 4, its unit 1. A new window is white, with zeros elsewhere.
    EXPECT_TRUE(BytesEqual(Hex("00000000 16000000 00000000 FFFFFF00 00000000 00000000 00 00000000 00"),
                           Enregistrement(fenetre)));

    // Each field gets a value of its own, so two fields swapped in the record would change the
    // bytes.
    fenetre.SetTitre(QStringLiteral("Aide"));
    fenetre.SetColor(0x123456);
    fenetre.SetOpacity(70);
    fenetre.SetWidth(50);
    fenetre.SetWidthUnit(TTypeUniteFenetreTexte::tuftPCentHorizontal);
    fenetre.SetHeight(40);
    fenetre.SetHeightUnit(TTypeUniteFenetreTexte::tuftPCentVertical);
    const QByteArray attendu = Octets()
                                   .i32(0)
                                   .bloc(Octets()
                                             .u16(QStringLiteral("Aide"))
                                             .i32(0x123456)
                                             .i32(70)
                                             .i32(50)
                                             .u8(2)
                                             .i32(40)
                                             .u8(1))
                                   .d;
    EXPECT_TRUE(BytesEqual(attendu, Enregistrement(fenetre)));

    TDVParamFenetreTexte relu;
    relu.Init();
    TMemoryStream flux(attendu);
    relu.LoadFromStream(flux);
    // Saving what was loaded must give the same bytes, which covers each field at once. The copy
    // below is made from this loaded object, so it is held to the same record.
    EXPECT_TRUE(BytesEqual(attendu, Enregistrement(relu)));
    TDVParamFenetreTexte copie;
    copie.Init();
    copie.Assign(relu);
    EXPECT_TRUE(BytesEqual(attendu, Enregistrement(copie)));
}

TEST(TDVParamFenetreTexte, BlocCoupeApresLaCouleurGardeLesValeursInitiales)
{
    TDVParamFenetreTexte fenetre;
    fenetre.Init();
    // Values other than the initial ones, set so that the load has something to reset.
    fenetre.SetOpacity(9);
    fenetre.SetWidthUnit(TTypeUniteFenetreTexte::tuftPCentVertical);
    // The block ends after the title and the colour, 4 + 2 + 4 = 10 bytes, with no opacity, sizes
    // or units.
    TMemoryStream flux(Octets().i32(0).bloc(Octets().u16(QStringLiteral("T")).i32(0x0000FF)).d);
    fenetre.LoadFromStream(flux);
    EXPECT_EQ(fenetre.Titre(), QStringLiteral("T"));
    EXPECT_EQ(fenetre.Color(), 0x0000FF);
    // Falls back from 9 to 0: a field absent from the block takes its initial value, not the one
    // held before the load.
    EXPECT_EQ(fenetre.Opacity(), 0);
    EXPECT_EQ(fenetre.Width(), 0);
    EXPECT_EQ(fenetre.Height(), 0);
    EXPECT_EQ(fenetre.WidthUnit(), TTypeUniteFenetreTexte::tuftPixel);
    EXPECT_EQ(fenetre.HeightUnit(), TTypeUniteFenetreTexte::tuftPixel);
}
