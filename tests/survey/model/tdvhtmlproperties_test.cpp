/*
 * Pins down how lists of name=value lines turn into CSS text and into binary records, first for
 * plain HTML properties, then for scroll bar bounds built on them, and last for style rules
 * grouped by media. The holder passed to a property object decides whether widths are rendered for
 * the preview, and its answer is read at each rendering, not once at construction. Record tests
 * compare exact bytes, then rewind the stream and load it into another object, so a change in
 * those bytes is a change of format.
 */
#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/model/imodeutilisation.h"
#include "survey/model/tdvhtmlproperties.h"
#include "survey/model/tdvoptionbarredefilement.h"
#include "survey/model/tldvstylescss.h"

namespace {

// Holder with a switchable preview mode. The property object finds it through IModeUtilisation, so
// flipping Apercu between two calls changes the next GetStyleHTML result without touching the
// properties.
class Detenteur : public TObject, public IModeUtilisation
{
public:
    bool IsModApercuHTML() const override { return Apercu; }
    bool Apercu = false;
};

// Returns the whole record, header included, because the stream starts out empty.
QByteArray Enregistre(TObjectWithStream& objet)
{
    TMemoryStream flux;
    objet.SaveToStream(flux);
    return flux.Data();
}

} // namespace

TEST(TDVHTMLProperties, StyleAttributeOutsideAndInsidePreview)
{
    Detenteur detenteur;
    TDVHTMLProperties proprietes(&detenteur);
    proprietes.SetPosition(QStringLiteral("absolute"));
    proprietes.SetLeft(10);
    proprietes.Params().Add(QStringLiteral("width=120px"));
    EXPECT_EQ(proprietes.GetStyleHTML(), QStringLiteral("position:absolute;left:10;width:120px"));
    detenteur.Apercu = true;
    // Only the width grows by 2 in the preview: 120px becomes 122px, while left stays 10 and gets
    // no unit.
    EXPECT_EQ(proprietes.GetStyleHTML(), QStringLiteral("position:absolute;left:10;width:122px"));

    // The 2 is added to the leading integer and whatever follows is kept, so 50% gives 52% and
    // -5px gives -3px. Outer blanks go but the inner one stays: " 8 px " becomes "10 px". A value
    // without a leading number, such as auto, passes through unchanged.
    const struct
    {
        const char* largeur;
        const char* apercu;
    } cases[] = {{"300", "302"}, {"auto", "auto"}, {"50%", "52%"}, {" 8 px ", "10 px"}, {"-5px", "-3px"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.largeur);
        TDVHTMLProperties p(&detenteur);
        // The upper-case name checks that width is recognised whatever its case, yet written out
        // as it was entered.
        p.Params().Add(QStringLiteral("WIDTH=") + QString::fromUtf8(c.largeur));
        EXPECT_EQ(p.GetStyleHTML(), QStringLiteral("WIDTH:") + QString::fromUtf8(c.apercu));
    }

    // Without a holder that knows the usage mode, never the preview.
    TObject autre;
    TDVHTMLProperties sans(&autre);
    sans.Params().Add(QStringLiteral("width=300"));
    // GetStyleHTML keeps a property with no value as "color:", whereas StyleCSS of a scroll bar
    // bound drops it.
    sans.Params().Add(QStringLiteral("color="));
    EXPECT_EQ(sans.GetStyleHTML(), QStringLiteral("width:300;color:"));
}

TEST(TDVHTMLProperties, IntegerProperties)
{
    TDVHTMLProperties p;
    p.SetHeight(30);
    // Zero is a real width and is stored as "width=0", but a zero height removes its line, as
    // SetHeight(0) shows below.
    p.SetWidth(0);
    p.SetTop(-4);
    EXPECT_EQ(p.Params().ToQStringList(), (QStringList{QStringLiteral("height=30"), QStringLiteral("width=0"),
                                                       QStringLiteral("top=-4")}));
    p.SetHeight(0);
    EXPECT_EQ(p.Params().IndexOfName(QStringLiteral("height")), -1);
    EXPECT_EQ(p.Width(), 0);
    EXPECT_EQ(p.Top(), -4);
    // The getters need the entire value to be an integer, so "12px" reads as 0 rather than 12.
    p.Params().SetValue(QStringLiteral("left"), QStringLiteral("12px"));
    EXPECT_EQ(p.Left(), 0);
    // Names match without regard to case, so this overwrites the existing left line instead of
    // adding one. The $ prefix marks hexadecimal: $10 is 16.
    p.Params().SetValue(QStringLiteral("LEFT"), QStringLiteral("$10"));
    EXPECT_EQ(p.Left(), 16);
    // A blank name matches nothing, so width, top and left all remain.
    p.ClearProperty(QStringLiteral("  "));
    EXPECT_EQ(p.Params().Count(), 3);
    p.ClearWidth();
    p.ClearTop();
    p.ClearLeft();
    EXPECT_TRUE(p.IsEmpty());
    // Emptiness is judged on the text, not the line count: a list holding just a blank line is
    // still empty.
    p.Params().Add(QStringLiteral(" "));
    EXPECT_TRUE(p.IsEmpty());
}

TEST(TDVHTMLProperties, RecordHoldsTheLinesAsOneText)
{
    TDVHTMLProperties vide;
    // After a leading zero Int32 comes the block length, 4, and the block is only the byte length
    // of an empty text.
    EXPECT_TRUE(BytesEqual(Hex("00000000 04000000 00000000"), Enregistre(vide)));

    // The joined text has 3 + 2 + 3 = 8 UTF-16 units, hence 16 bytes (0x10), and the block adds
    // the 4-byte length for 20 (0x14).
    TDVHTMLProperties p;
    p.Params().Add(QStringLiteral("a=1"));
    p.Params().Add(QStringLiteral("b=2"));
    // "a=1\r\nb=2" in UTF-16, the last line break trimmed.
    EXPECT_TRUE(
        BytesEqual(Hex("00000000 14000000 10000000 61003d0031000d000a00 62003d003200"), Enregistre(p)));

    TMemoryStream flux;
    p.SaveToStream(flux);
    // Saving leaves the position at the end, so loading needs this rewind.
    flux.SetPosition(0);
    TDVHTMLProperties relue;
    relue.LoadFromStream(flux);
    EXPECT_EQ(relue.Params().ToQStringList(), p.Params().ToQStringList());

    TDVHTMLProperties copie;
    // This line must vanish: Assign replaces the list and does not merge into it.
    copie.Params().Add(QStringLiteral("x=9"));
    copie.Assign(p);
    EXPECT_EQ(copie.Params().ToQStringList(), p.Params().ToQStringList());
}

TEST(TDVOptionBarreDefilement, StyleCSSAddsPixelsToIntegerSizes)
{
    auto borne = New<TDVOptionBarreDefilement>();
    borne->HTMLProperties().Params().Add(QStringLiteral("height=12"));
    borne->HTMLProperties().Params().Add(QStringLiteral("color=red"));
    borne->HTMLProperties().Params().Add(QStringLiteral("vide="));
    borne->HTMLProperties().Params().Add(QStringLiteral("Width=50%"));
    // Only a bare integer gets px, so 12 becomes 12px while 50% and red are untouched; the empty
    // value is skipped altogether.
    EXPECT_EQ(borne->StyleCSS(), QStringLiteral("height:12px;color:red;Width:50%"));
    EXPECT_TRUE(borne->UseParametres());

    auto blancs = New<TDVOptionBarreDefilement>();
    blancs->HTMLProperties().Params().Add(QStringLiteral("height= "));
    blancs->HTMLProperties().Params().Add(QStringLiteral("left=  "));
    // Lines with blank values still count as parameters in use, even though they yield no CSS.
    EXPECT_TRUE(blancs->UseParametres());
    EXPECT_EQ(blancs->StyleCSS(), QString());
}

TEST(TDVOptionBarreDefilement, RecordsOfBoundsAndOptions)
{
    auto borne = New<TDVOptionBarreDefilement>();
    EXPECT_TRUE(BytesEqual(Hex("00000000 01000000 00"), Enregistre(*borne)));

    auto options = New<TDVOptionsBarreDefilement>();
    options->SetTypePresentation(TTypePresentationBarreDefilement::tpbdBoutonPlusEtMoins);
    // A bound's record takes 9 bytes even when unused, so this 2-byte block shows that unused
    // bounds are left out.
    EXPECT_TRUE(BytesEqual(Hex("00000000 02000000 00 01"), Enregistre(*options)));

    options->ParametresMax().HTMLProperties().Params().Add(QStringLiteral("top=3"));
    EXPECT_TRUE(options->UseParametres());
    TMemoryStream flux;
    options->SaveToStream(flux);
    flux.SetPosition(0);
    auto relue = New<TDVOptionsBarreDefilement>();
    relue->LoadFromStream(flux);
    EXPECT_EQ(relue->TypePresentation(), TTypePresentationBarreDefilement::tpbdBoutonPlusEtMoins);
    EXPECT_EQ(relue->ParametresMax().HTMLProperties().Params().ToQStringList(),
              QStringList{QStringLiteral("top=3")});
    EXPECT_FALSE(relue->ParametresMin().UseParametres());
    EXPECT_EQ(relue->ParametresMax().StyleCSS(), QStringLiteral("top:3px"));
    EXPECT_TRUE(BytesEqual(flux.Data(), Enregistre(*relue)));

    // A missing block keeps the defaults.
    TMemoryStream court;
    StreamWriteInt32(court, 0);
    StreamWriteInt32(court, 0);
    court.SetPosition(0);
    // relue still holds the values loaded above, so this also proves that loading resets the
    // presentation and both bounds first.
    relue->LoadFromStream(court);
    EXPECT_EQ(relue->TypePresentation(), TTypePresentationBarreDefilement::tpbdNormal);
    EXPECT_FALSE(relue->UseParametres());

    auto copie = New<TDVOptionsBarreDefilement>();
    copie->Assign(options.get());
    // Assigning null is a no-op: the values copied just before must survive it.
    copie->Assign(nullptr);
    EXPECT_EQ(copie->TypePresentation(), TTypePresentationBarreDefilement::tpbdBoutonPlusEtMoins);
    EXPECT_TRUE(copie->ParametresMax().UseParametres());
}

TEST(TLDVStylesCSS, MediaSetsAndRules)
{
    TDVStyleCSSitem item;
    item.SetMedia(QStringLiteral("  "));
    // A blank media falls back to "all", but a non-blank one is kept exactly, surrounding spaces
    // included.
    EXPECT_EQ(item.Media(), QStringLiteral("all"));
    item.SetMedia(QStringLiteral(" print "));
    EXPECT_EQ(item.Media(), QStringLiteral(" print "));

    TLDVStylesCSS styles;
    styles.Add()->SetMedia(QString());
    // The lookup applies the same fallback, so an empty name finds the "all" entry.
    EXPECT_EQ(styles.indexOfMedia(QString()), 0);
    EXPECT_EQ(styles.indexOfMedia(QStringLiteral("ALL")), 0);
    EXPECT_EQ(styles.Add(QStringLiteral("print"), QStringLiteral(".q1 {color:red}"), QStringLiteral(".q1")),
              1);
    // The media differs only in case, so the rule joins entry 1 instead of creating a third one,
    // and the entry keeps its first spelling, "print".
    EXPECT_EQ(styles.Add(QStringLiteral("PRINT"), QStringLiteral(".q2 {color:blue}"), QStringLiteral(".q2")),
              1);
    EXPECT_EQ(styles.indexOfMedia(QStringLiteral("screen")), -1);
    const TDVStyleObj& regles = styles.Items(1)->Style();
    EXPECT_EQ(regles.TextCSS(), QStringLiteral(".q1 {color:red}\r\n.q2 {color:blue}"));
    EXPECT_EQ(regles.IndexOfEnteteCSS(QStringLiteral(" .Q1 ")), 0);
    EXPECT_EQ(regles.IndexOfEnteteCSS(QStringLiteral(".q3")), -1);

    TLDVStylesCSS copie;
    copie.Assign(styles);
    ASSERT_EQ(copie.Count(), 2);
    EXPECT_EQ(copie.Items(1)->Media(), QStringLiteral("print"));
    EXPECT_EQ(copie.Items(1)->Style().TextCSS(), regles.TextCSS());

    TDVStyleObj ajout;
    ajout.Add(QStringLiteral(".a"), QStringLiteral(".a {}"));
    // AddStyle appends, giving 1 + 2 = 3 rules, while Assign below replaces them and leaves 2.
    ajout.AddStyle(regles);
    EXPECT_EQ(ajout.Count(), 3);
    ajout.Assign(regles);
    EXPECT_EQ(ajout.Count(), 2);
}
