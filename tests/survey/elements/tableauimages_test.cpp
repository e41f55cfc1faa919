// The image table: its record, the older end record, and the grid it writes
// from the images that follow it.
#include "blocspage.h"
#include "support/golden.h"
#include "survey/elements/tdvdebtabimage.h"
#include "survey/elements/tdvimage.h"

namespace {

// RegisterBlocsPage runs before each test, because the tests make their elements from class names
// through CreeElementPage and read them back as concrete types.
class TableauImages : public ::testing::Test
{
protected:
    void SetUp() override { RegisterBlocsPage(); }
};

// The cells, row ends and table end the start wrote, one letter each:
// I an image cell, | "</TR>" followed by "<TR>", E the table's end.
QString Grille(const TStringList& corps)
{
    QString g;
    for (int i = 0; i < corps.Count(); ++i) {
        const QString& l = corps[i];
        // Cells are matched by prefix because their alignment and image vary, while the row and
        // table ends are compared whole, so "</TR></TABLE>" can't be taken for "</TR>". Other
        // lines, such as the title or the opening TABLE, add no letter. Seven images over 3
        // columns thus read "III|III|IE".
        if (l.startsWith(QStringLiteral("<TD VALIGN")))
            g += u'I';
        else if (l == QStringLiteral("</TR>"))
            g += u'|';
        else if (l == QStringLiteral("</TR></TABLE>"))
            g += u'E';
    }
    return g;
}

} // namespace

TEST_F(TableauImages, BlockAfterTheTitleAndBack)
{
    TLDVNode doc;
    auto table = CreeElementPage(doc, QStringLiteral("TDVDebTabImage"));
    // The block starts with the title and then the column count. Together with the four zero bytes
    // put in front below, an untouched table writes an empty title and a count of 0, then
    // seventeen more bytes of defaults.
    const QByteArray attendu = Hex("00000000 00 02 00 00 01 01000000 02000000 01000000");
    EXPECT_TRUE(BytesEqual(Hex("00000000") + attendu, BlocPropre(*table)));

    auto* t = dynamic_cast<TDVDebTabImage*>(table.get());
    t->SetTitreTabImg(QStringLiteral("Vues"));
    t->NbCol = 4;
    t->EmpVerti = TPlaceImageVerti::tvBottom;
    t->Bordure = false;
    // A negative spacing has to come through the round trip with its sign.
    t->CellSpacing = -1;
    auto relu = CreeElementPage(doc, QStringLiteral("TDVDebTabImage"));
    // The second element is read from a record that carries the first one's block. Equal blocks
    // alone would not show a value that is neither written nor read, so the title and the column
    // count are also checked on the object.
    Relit(*relu, AvecBlocPropre(*relu, BlocPropre(*table)));
    EXPECT_TRUE(BytesEqual(BlocPropre(*table), BlocPropre(*relu)));
    EXPECT_EQ(dynamic_cast<TDVDebTabImage*>(relu.get())->TitreTabImg(), QStringLiteral("Vues"));
    EXPECT_EQ(dynamic_cast<TDVDebTabImage*>(relu.get())->NbCol, 4);

    // A block cut after the column count keeps the later defaults.
    auto court = CreeElementPage(doc, QStringLiteral("TDVDebTabImage"));
    // The short block holds a title of length 1, the letter A (41), and 3 columns. Written again,
    // it gains the same seventeen default bytes as the untouched table above.
    Relit(*court, AvecBlocPropre(*court, Hex("01000000 41 03000000")));
    EXPECT_TRUE(BytesEqual(Hex("01000000 41 03000000 00 02 00 00 01 01000000 02000000 01000000"),
                           BlocPropre(*court)));
}

TEST_F(TableauImages, EndCarriesItsNameBefore232)
{
    // The two versions stand on either side of the limit: at 2.31 the end element writes a block,
    // at 2.32 it writes none.
    for (const double version : {2.31, 2.32}) {
        SCOPED_TRACE(version);
        TLDVNode doc;
        doc.SetVersion(version);
        auto fin = CreeElementPage(doc, QStringLiteral("TDVFinTabImage"), QStringLiteral("Fin A"));
        EXPECT_EQ(BlocPropre(*fin).isEmpty(), version >= 2.32);
        auto relu = CreeElementPage(doc, QStringLiteral("TDVFinTabImage"), QStringLiteral("autre"));
        // The five bytes of "Fin B" follow their length. At 2.31 they replace the name "autre"; at
        // 2.32 they are passed over and "autre" stays.
        Relit(*relu, AvecBlocPropre(*relu, Hex("05000000") + QByteArray("Fin B")));
        EXPECT_EQ(relu->FieldName(), version < 2.32 ? QStringLiteral("Fin B") : QStringLiteral("autre"));
    }
}

TEST_F(TableauImages, RowsOfTheColumnCount)
{
    struct Cas
    {
        qint32 colonnes;
        bool avecFin;
        const char* grille;
    };
    // Seven images follow the table. With 3 columns they fall into rows of 3, 3 and 1; with 7 the
    // last row is exactly full, and no further row is opened before the table's end.
    const Cas cas[] = {
        {3, true, "III|III|IE"},
        {7, true, "IIIIIIIE"},
        // Without the end element the walk stops at the document's end.
        {3, false, "III|III|I"},
        // No positive column count: one row, no empty rows.
        {0, true, "IIIIIIIE"},
        {-2, true, "IIIIIIIE"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.colonnes);
        TLDVNode doc;
        // The leading question puts the table at index 1 and the images at 2 to 8, so index 9 is
        // the end element or, without one, the closing question.
        std::vector<const char*> classes = {"TQuestionPage", "TDVDebTabImage"};
        for (int i = 0; i < 7; ++i)
            classes.push_back("TDVImage");
        if (c.avecFin)
            classes.push_back("TDVFinTabImage");
        for (const char* classe : classes)
            doc.AddObjetDV(CreeElementPage(doc, QLatin1String(classe), QLatin1String(classe)));
        doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TQuestionEssai")));
        doc.Maj();
        auto* table = ElementA<TDVDebTabImage>(doc, 1);
        table->NbCol = c.colonnes;
        auto pages = PagesBlocs();
        const int fin = GenereBloc(*table, *pages);
        EXPECT_EQ(Grille(pages->GetItem(0)->CorpsHTML), QLatin1String(c.grille));
        EXPECT_EQ(fin, 9); // the end element, else the closing question
        if (c.avecFin) {
            // The walk in Maj makes the table the container of its end element.
            EXPECT_EQ(doc.GetObjetDV(9)->GetContainer(), table);
        }
    }
}

TEST_F(TableauImages, TitleTableAndCellMarkup)
{
    TLDVNode doc;
    // The second image comes after the end element, so it belongs to no table and is written on
    // its own further down.
    ConstruitBlocs(doc, {"TDVDebTabImage", "TDVImage", "TDVFinTabImage", "TDVImage"});
    auto* table = ElementA<TDVDebTabImage>(doc, 0);
    // The line break of two characters becomes a single <BR> in the title.
    table->SetTitreTabImg(QStringLiteral("Vues\r\nde face"));
    table->TailleTabImg = true;
    table->EmpVerti = TPlaceImageVerti::tvCenter;
    table->EmpHoriz = TPlaceImageHoriz::thLeft;
    table->NbCol = 2;
    table->Font->SetName(QStringLiteral("Arial"));
    table->Font->SetStyle(TFontStyle::fsBold | TFontStyle::fsItalic);
    auto* image = ElementA<TDVImage>(doc, 1);
    // Of the path, just the file name reaches the SRC attribute.
    image->SetFichier(QStringLiteral("C:\\img\\a.gif"));
    image->Remarq = QStringLiteral("vue");
    auto pages = PagesBlocs();
    GenereBloc(*table, *pages);
    const TStringList& corps = pages->GetItem(0)->CorpsHTML;
    ASSERT_EQ(corps.Count(), 5);
    EXPECT_TRUE(corps[0].startsWith(QStringLiteral("<FONT FACE=\"Arial\" SIZE=")));
    EXPECT_TRUE(corps[0].endsWith(QStringLiteral("> <I><B>Vues<BR>de face</B></I> </FONT>"))) << corps[0];
    EXPECT_EQ(corps[1],
              QStringLiteral("<TABLE WIDTH=100% BORDER=\"1\" CELLPADDING=\"1\" CELLSPACING=\"2\">"));
    EXPECT_EQ(corps[3], QStringLiteral("<TD VALIGN=CENTER ALIGN=LEFT><IMG SRC=\"a.gif\" ALT=\"vue\"></TD>"));

    // On its own the image is a one-cell table in its zone.
    auto* seule = ElementA<TDVImage>(doc, 3);
    seule->SetFichier(QStringLiteral("b.png"));
    seule->PosImg = TPlaceImageHoriz::thRight;
    // A second set of pages keeps the lone image's three lines apart from the table's five.
    auto autre = PagesBlocs();
    GenereBloc(*seule, *autre);
    const TStringList& l = autre->GetItem(0)->CorpsHTML;
    ASSERT_EQ(l.Count(), 3);
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("<DIV")));
    EXPECT_EQ(l[1], QStringLiteral("<TABLE BORDER=0 cellpadding=\"0\" cellspacing=\"0\" WIDTH=100%><TR><TD "
                                   "ALIGN=RIGHT><IMG SRC=\"b.png\" ALT=\"\"></TD></TR></TABLE>"));
    EXPECT_EQ(l[2], QStringLiteral("</DIV>"));
}
