// Sections laid out in columns: the section record and its older forms, the
// column cells and what the block writes.
#include "blocspage.h"
#include "support/golden.h"
#include "survey/elements/tdvdebsection.h"

namespace {

class Sections : public ::testing::Test
{
protected:
    // Runs before each test, since the elements are created from their class names.
    void SetUp() override { RegisterBlocsPage(); }
};

// The element's base block as a document before 2.2 stored it, without
// frames: question number, cell size and unit, line breaks, child count, then
// the data file's use, name and question.
const QByteArray BaseAvant22 = Hex("00000000 FFFFFFFF 01 00000000 00000000 00 00000000 FFFFFFFF");

// The record of an element whose own block follows `base`.
QByteArray EnregistrementSection(const QByteArray& base, const QByteArray& propre)
{
    // The leading Int32 counts the two blocks but not itself. With the 26-byte base above and an
    // own block of 36 bytes it holds 62.
    TMemoryStream flux;
    StreamWriteInt32(flux, static_cast<qint32>(base.size() + propre.size()));
    flux.Write(base.constData(), base.size());
    flux.Write(propre.constData(), propre.size());
    return flux.Data();
}

// The pointer is borrowed: the unique_ptr keeps ownership, and the result is null for an element
// of another class.
TDVDebSection* Section(const std::unique_ptr<TObjetDV>& e)
{
    return dynamic_cast<TDVDebSection*>(e.get());
}

} // namespace

TEST_F(Sections, NewSectionBlockAndEveryFieldBack)
{
    TLDVNode doc;
    auto nouvelle = CreeElementPage(doc, QStringLiteral("TDVDebSection"));
    // Integers are stored low byte first. A new section has one column and an empty column list,
    // and -1 stands for a spacing, padding or section size that was not set.
    EXPECT_TRUE(
        BytesEqual(Hex("01000000 00000000 00000000 00 00 00 01 00000000 FFFFFF00 00000000 FFFFFFFF FFFFFFFF "
                       "FFFFFFFF 01 00"),
                   BlocPropre(*nouvelle)));
    EXPECT_EQ(nouvelle->Libelle(), QStringLiteral("Section"));

    auto* s = Section(nouvelle);
    // The values differ from those of the new block, so a field lost on the way back would show.
    s->NbCol = 3;
    s->TBordV = 2;
    s->TLarge = 40;
    s->CheckV = true;
    s->CheckImg = true;
    s->CheckLarge = true;
    s->UniteS = false;
    s->AdrsImg = QStringLiteral("fond.gif");
    s->CouleurSect = 0x123456;
    for (int k = 0; k < 2; ++k) {
        auto c = std::make_unique<TModifCol>();
        c->NumCol = k + 1;
        c->TailleCol = 100 + k;
        c->UniteR = k == 1;
        // The section takes ownership of the entry.
        s->Specif.push_back(std::move(c));
    }
    s->CellSpacing = 3;
    s->CellPadding = 4;
    s->TailleSection = 80;
    s->IsTaillePcent = false;
    s->UseCouleurDeFond = true;
    const QByteArray bloc = BlocPropre(*s);
    auto relu = CreeElementPage(doc, QStringLiteral("TDVDebSection"));
    Relit(*relu, AvecBlocPropre(*relu, bloc));
    EXPECT_TRUE(BytesEqual(bloc, BlocPropre(*relu)));
    auto* r = Section(relu);
    // Equal bytes alone would not reveal two fields swapped both in reading and in writing, so
    // some values are checked by name.
    ASSERT_EQ(r->Specif.size(), 2u);
    EXPECT_EQ(r->Specif[1]->TailleCol, 101);
    EXPECT_TRUE(r->Specif[1]->UniteR);
    // Column numbers start at 1 and list positions at 0, so column 2 is found at position 1.
    EXPECT_EQ(r->IndexOfNoCol(2), 1);

    // A copy replaces the column list; a copy of notes only leaves it.
    auto copie = CreeElementPage(doc, QStringLiteral("TDVDebSection"));
    copie->CopySource(*s, TTypeCopie::tcAttrNotes);
    EXPECT_TRUE(Section(copie)->Specif.empty());
    copie->CopySource(*s, TSetTypeCopie{});
    EXPECT_TRUE(BytesEqual(bloc, BlocPropre(*copie)));
}

TEST_F(Sections, OlderAndShortSectionBlocks)
{
    struct Cas
    {
        double version;
        const char* suite; // after field 9
        qint32 espacement, marge, taille;
        size_t colonnes;
    };
    // In the last case the length 0x40 announces 64 entries but the block holds one: column 1,
    // size 0xC8 or 200, unit flag 1. That entry is kept, and the fields after the list stay at -1.
    // In the 2.31 case 5 and 6 are spacing and padding, and the section size, not read, stays at
    // -1.
    const Cas cas[] = {
        // 2.13 with an empty list: no spacing read, the next Int32 is the
        // padding.
        {2.13, "00000000 05000000 06000000", 0, 5, 6, 0},
        // -1 is an empty list below 2.14.
        {2.13, "FFFFFFFF 05000000 06000000", 0, 5, 6, 0},
        {2.31, "00000000 05000000 06000000", 5, 6, -1, 0},
        // The block ends after field 9.
        {2.38, "", -1, -1, -1, 0},
        // A list length beyond the record reads what is there.
        {2.38, "40000000 01000000 C8000000 01", -1, -1, -1, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.suite);
        TLDVNode doc;
        // The version decides which fields are read, so it is set before the record is.
        doc.SetVersion(c.version);
        auto e = CreeElementPage(doc, QStringLiteral("TDVDebSection"));
        // The nine leading fields shared by the cases, with 2 columns and a width of 0x1E, which
        // is 30.
        const QByteArray debut = Hex("02000000 00000000 1E000000 00 00 01 00 00000000 FFFFFF00");
        const QByteArray propre = debut + Hex(c.suite);
        // Versions compare as decimal numbers, so 2.13 is older than 2.2 and needs the older base
        // block in front, while 2.31 and 2.38 take the current one.
        Relit(*e, c.version < 2.2 ? EnregistrementSection(BaseAvant22, propre) : AvecBlocPropre(*e, propre));
        auto* s = Section(e);
        EXPECT_EQ(s->NbCol, 2);
        EXPECT_EQ(s->TLarge, 30);
        EXPECT_EQ(s->CellSpacing, c.espacement);
        EXPECT_EQ(s->CellPadding, c.marge);
        EXPECT_EQ(s->TailleSection, c.taille);
        EXPECT_EQ(s->Specif.size(), c.colonnes);
    }
}

TEST_F(Sections, SectionEndCarriesItsNameBefore232)
{
    for (const double version : {2.31, 2.32}) {
        SCOPED_TRACE(version);
        TLDVNode doc;
        doc.SetVersion(version);
        auto fin = CreeElementPage(doc, QStringLiteral("TDVFinSection"), QStringLiteral("Fin A"));
        const QByteArray bloc = BlocPropre(*fin);
        // Below 2.32 the end element stores its name in its own block; from 2.32 on the block is
        // empty.
        EXPECT_EQ(bloc.isEmpty(), version >= 2.32);
        auto relu = CreeElementPage(doc, QStringLiteral("TDVFinSection"), QStringLiteral("autre"));
        // The same record is read under both versions: a length of 5, then the text. The element
        // starts as "autre", so a name that was not read remains visible.
        Relit(*relu, AvecBlocPropre(*relu, Hex("05000000") + QByteArray("Fin B")));
        EXPECT_EQ(relu->FieldName(), version < 2.32 ? QStringLiteral("Fin B") : QStringLiteral("autre"));
    }
}

TEST_F(Sections, ColumnsInOneRow)
{
    TLDVNode doc;
    // Line breaks fill the columns: their markup stays out of the table's.
    ConstruitBlocs(doc, {"TQuestionPage", "TDVDebSection", "TDVSautDeLigne", "TDVSautCol", "TDVSautDeLigne",
                         "TDVSautCol", "TDVSautDeLigne", "TDVSautCol", "TDVSautDeLigne", "TDVFinSection",
                         "TQuestionPage"});
    auto* section = ElementA<TDVDebSection>(doc, 1);
    // Three columns for three column breaks, one more than is needed to separate them.
    section->NbCol = 3;
    EXPECT_EQ(doc.GetObjetDV(3)->GetContainer(), section);
    EXPECT_EQ(section->GetObjInfoStructure()->FinContainer(), doc.GetObjetDV(9));
    auto pages = PagesBlocs();
    // The value returned is the index of the section end, so the question at 10 is not part of the
    // block.
    EXPECT_EQ(GenereBloc(*section, *pages), 9);
    // Keeps the table, row and cell tags alone. The first cell opens with the section and the
    // first two breaks open the others; the third break and the section end each write a closing
    // cell tag, hence two in a row.
    QStringList structure;
    for (const QString& l : pages->GetItem(0)->CorpsHTML.ToQStringList())
        if (l.startsWith(QStringLiteral("<TABLE")) || l.startsWith(QStringLiteral("<TR")) ||
            l.startsWith(QStringLiteral("<TD ")) || l.startsWith(QStringLiteral("</T")))
            structure.append(l);
    // The third break closes the third column and opens nothing.
    EXPECT_EQ(structure.join(u'|'),
              QStringLiteral("<TABLE>|<TR>|<TD ALIGN=LEFT VALIGN=TOP>|</TD>|"
                             "<TD ALIGN=LEFT VALIGN=TOP>|</TD>|<TD ALIGN=LEFT VALIGN=TOP>|"
                             "</TD>|</TD>|</TR>|</TABLE>"));
}

TEST_F(Sections, TableAndCellAttributes)
{
    TLDVNode doc;
    auto e = CreeElementPage(doc, QStringLiteral("TDVDebSection"));
    auto* s = Section(e);
    // The section's default width is 30 percent; the false unit flag means percent.
    s->CheckLarge = true;
    s->UniteS = false;
    s->TLarge = 30;
    // This entry keeps its defaults, a size of 0 in percent, while the next one has 200 in pixels.
    auto entree = std::make_unique<TModifCol>();
    s->Specif.push_back(std::move(entree));
    entree = std::make_unique<TModifCol>();
    entree->UniteR = true;
    entree->TailleCol = 200;
    s->Specif.push_back(std::move(entree));
    struct Cas
    {
        int colonne;
        const char* cellule;
    };
    // The column is a position in the list. -1 and 2 fall outside its two entries and take the
    // section's 30 percent, whereas position 0 uses its own entry even though the size is 0.
    const Cas cas[] = {
        {-1, "<TD WIDTH=\"30%\" ALIGN=LEFT VALIGN=TOP>"},
        {1, "<TD WIDTH=\"200\" ALIGN=LEFT VALIGN=TOP>"},
        {0, "<TD WIDTH=\"0%\" ALIGN=LEFT VALIGN=TOP>"},
        {2, "<TD WIDTH=\"30%\" ALIGN=LEFT VALIGN=TOP>"},
    };
    for (const Cas& c : cas) {
        TStringList l;
        GenCelluleColonneSection(*s, c.colonne, l);
        EXPECT_EQ(l[0], QLatin1String(c.cellule)) << c.colonne;
    }

    // The image path is reduced to its file name. A padding of 0 is written because it counts as
    // set, while the spacing, left at -1, gives no attribute.
    s->TailleSection = 90;
    s->CheckV = true;
    s->TBordV = 1;
    s->CheckImg = true;
    s->AdrsImg = QStringLiteral("C:\\Etudes\\fond.gif");
    s->UseCouleurDeFond = true;
    s->CouleurSect = 0x0000FF; // red in the stored blue-green-red order
    s->CellPadding = 0;
    TStringList l;
    s->GetHTML(nullptr, l, false);
    EXPECT_EQ(l[0], QStringLiteral("<TABLE WIDTH=\"90%\" BORDER=1 BACKGROUND=\"fond.gif\" BGCOLOR=\"FF0000\" "
                                   "CELLPADDING=0>"));
    // The same size is now in pixels, so the percent sign disappears.
    s->IsTaillePcent = false;
    TStringList pixels;
    s->GetHTML(nullptr, pixels, false);
    EXPECT_TRUE(pixels[0].startsWith(QStringLiteral("<TABLE WIDTH=\"90\" BORDER=1")));
}
