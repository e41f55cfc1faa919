/*
 * Checks the table grid (TObjTableau) and the HTML table built on it (TObjTableauHTML): sizing,
 * generated HTML and binary form. A grid is a list of rows (TLCellule) whose entries may still be
 * null; asking the grid for a cell creates a missing one, asking the row does not, so the route a
 * test takes matters. HTML is compared line by line, streams as bytes or through a second object
 * loaded after a rewind. With conditions set, generating once changes what the same object writes
 * the next time.
 */
#include "base/streamio.h"
#include "base/tobjtableauhtml.h"
#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/tfont.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"

namespace {

QStringList Lines(TObjTableauHTML& t)
{
    TStringList lines;
    t.GenereHTML(lines);
    return lines.ToQStringList();
}

} // namespace

TEST(TObjTableau, Sizing)
{
    TObjTableau t;
    EXPECT_EQ(t.RowCount(), 0);
    EXPECT_EQ(t.ColCount(), 0);
    EXPECT_EQ(t.LigneCount(), 0);
    t.Init();
    ASSERT_EQ(t.LigneCount(), 1);
    EXPECT_EQ(t.GetLigne(0)->Count(), 1);
    // Asked of the row, an empty entry comes back as null and stays empty.
    EXPECT_EQ(t.GetLigne(0)->GetCellule(0), nullptr);

    int added = 0;
    struct TCounting : TObjTableau
    {
        int* Added;
        void CelluleAjoutee(TObject*, TCellule*) override { ++*Added; }
    } counting;
    // Must be set before the first resize, because CelluleAjoutee writes through this pointer.
    counting.Added = &added;
    counting.SetRowCount(3);
    counting.SetColCount(4);
    EXPECT_EQ(added, 12); // every empty entry is reported too
    // Column first, then row. The entry is still empty, so the grid makes the cell, numbers it and
    // reports it once more: 12 becomes 13.
    TCellule* c = counting.GetCellule(2, 1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->NumCol, 2);
    EXPECT_EQ(c->NumRow, 1);
    EXPECT_EQ(added, 13);
    counting.SetColCount(2);
    EXPECT_EQ(counting.GetLigne(1)->Count(), 2);
    // Zero and negative sizes are ignored: the grid keeps its 2 columns and 3 rows.
    counting.SetColCount(0);
    counting.SetRowCount(-1);
    EXPECT_EQ(counting.ColCount(), 2);
    EXPECT_EQ(counting.RowCount(), 3);
    counting.SetRowCount(1);
    EXPECT_EQ(counting.LigneCount(), 1);
    EXPECT_THROW(counting.GetCellule(0, 5), EListError);
    EXPECT_THROW(counting.GetCellule(7, 0), EListError);

    counting.insertRow(0, false);
    EXPECT_EQ(counting.RowCount(), 2);
    EXPECT_NE(counting.GetCellule(1, 0), nullptr);
    counting.insertCol(0, true);
    EXPECT_EQ(counting.ColCount(), 3);
    // Read through the row, which creates nothing, so the cell must already be there.
    EXPECT_NE(counting.GetLigne(1)->GetCellule(0), nullptr);

    counting.InitCellules();
    EXPECT_EQ(counting.GetCellule(2, 1)->Html, QStringLiteral("&nbsp;"));
}

TEST(TObjTableauHTML, GeneratesTheTable)
{
    TObjTableauHTML t;
    t.SetRowCount(2);
    t.SetColCount(2);
    t.Width = 100;
    t.IsWidthPercent = true;
    t.IsBorder = true;
    t.Border = 1;
    t.CellPadding = 2;
    // Only the name after the last backslash reaches the BACKGROUND attribute.
    t.Background = QStringLiteral("C:\\IMAGES\\fond.gif");
    t.IsBgColor = true;
    t.BgColor = clRed;
    t.Params.Add(QStringLiteral("class=\"grille\""));
    TCellule* a = t.GetCellule(0, 0);
    a->Html = QStringLiteral("A");
    a->Span = 2;
    a->Width = 50;
    a->IsWidthPercent = true;
    a->AlignHorizontal = TTypeHAlign::hCenter;
    a->AlignVertical = TTypeVAlign::vTop;
    a->UseColor = true;
    a->Color = clBlue;
    t.GetCellule(1, 0)->Cacher = true; // hidden, no condition: not written
    TCellule* f = t.GetCellule(0, 1);
    f->Html = QStringLiteral("B");
    f->SetFont(TFont(QStringLiteral("Arial"), 12, TFontStyle::fsBold));
    t.GetLigne(1)->Cacher = true; // hidden row without condition: still written
    t.PiedPageHTML = QStringLiteral("<p>fin</p>");

    // The empty first line is the unset EnteteHTML, the last one the PiedPageHTML. Cellspacing was
    // not set and is not written, while the Params text goes in as typed at the end of the tag.
    EXPECT_EQ(
        Lines(t),
        (QStringList{QString(),
                     QStringLiteral("<TABLE WIDTH=100% BORDER=1 BACKGROUND=\"fond.gif\" BGCOLOR=\"FF0000\" "
                                    "CELLPADDING=\"2\" class=\"grille\">"),
                     QStringLiteral("<TR>"),
                     QStringLiteral("<TD colspan=\"2\" width=\"50%\" valign=\"top\" align=\"center\" "
                                    "bgcolor=\"0000FF\">A</TD>"),
                     QStringLiteral("</TR>"), QStringLiteral("<TR>"),
                     QStringLiteral("<TD><FONT FACE=\"Arial\" SIZE=3 COLOR=000000><b>B</b></FONT></TD>"),
                     QStringLiteral("</TR>"), QStringLiteral("</TABLE>"), QStringLiteral("<p>fin</p>")}));
    // Into a string, the empty header line goes.
    EXPECT_TRUE(t.GenereHTML().startsWith(QStringLiteral("<TABLE WIDTH=100%")));
}

TEST(TObjTableauHTML, ConditionsShowFromTheSecondGeneration)
{
    // The cell's id is built from the current time, which therefore has to be fixed. The scoped
    // object is declared after the clock it uses, so it is destroyed first.
    const FixedClock clock(QDateTime(QDate(2014, 10, 24), QTime(9, 5, 3, 7)));
    const ScopedClock scoped(clock);
    TObjTableauHTML t;
    t.SetRowCount(1);
    t.SetColCount(1);
    TCellule* c = t.GetCellule(0, 0);
    c->Html = QStringLiteral("x");
    c->ConditionCacher = QStringLiteral("if (Q1==1)");
    TLCellule* row = t.GetLigne(0);
    row->Cacher = true;
    row->ConditionCacher = QStringLiteral("if (Q2==1)");
    row->Params.Add(QStringLiteral("ID=\"L1\""));

    const QStringList first = Lines(t);
    // The date and time in hexadecimal, then the cell's place in the grid: 2014 is 07DE, month 10
    // is 0A, day 24 is 18, then 09, 05, 03 and 0007 for the milliseconds.
    const QString id = QStringLiteral("07DE0A180905030007_0_0");
    // The cell has no ID among its Params and gets the built one, while the row's script uses the
    // L1 found in its own. The cell's script comes before the row is closed, the row's after it.
    EXPECT_EQ(first, (QStringList{QString(), QStringLiteral("<TABLE>"), QStringLiteral("<TR ID=\"L1\">"),
                                  QStringLiteral("<TD ID=\"%1\">x</TD>").arg(id), QStringLiteral("<SCRIPT>"),
                                  QStringLiteral("if (Q1==1)"),
                                  QStringLiteral(" ActiverDesactiveZone('%1',true,false)").arg(id),
                                  QStringLiteral(" else ActiverDesactiveZone('%1',false,true)").arg(id),
                                  QStringLiteral("</SCRIPT>"), QStringLiteral("</TR>"),
                                  QStringLiteral("<SCRIPT>"), QStringLiteral("if (Q2==1)"),
                                  QStringLiteral(" ActiverDesactiveZone('L1',true,false)"),
                                  QStringLiteral(" else ActiverDesactiveZone('L1',false,true)"),
                                  QStringLiteral("</SCRIPT>"), QStringLiteral("</TABLE>")}));
    // The first generation wrote neither element as hidden; this one hides both under the same
    // ids, although the test set Cacher on the row only.
    const QStringList second = Lines(t);
    EXPECT_EQ(second.at(2), QStringLiteral("<TR ID=\"L1\" style=\"display:none\">"));
    EXPECT_EQ(second.at(3), QStringLiteral("<TD ID=\"%1\" style=\"display:none\">x</TD>").arg(id));
}

TEST(TObjTableauHTML, StreamRoundTripKeepsEverything)
{
    TObjTableauHTML t;
    t.SetRowCount(2);
    t.SetColCount(2);
    t.Width = 80;
    // Zero is a real value and must stay distinct from the default -1, which CellPadding keeps
    // below.
    t.Cellspacing = 0;
    t.EnteteHTML = QStringLiteral("<div>");
    t.PiedPageHTML = QStringLiteral("</div>");
    t.Params.Add(QStringLiteral("id=\"t\""));
    t.Params.Add(QStringLiteral("class=\"c\""));
    t.IsBorder = true;
    t.Border = 3;
    TCellule* c = t.GetCellule(1, 1);
    c->Html = QStringLiteral("Été");
    c->Cacher = true;
    c->ConditionCacher = QStringLiteral("if (a)");
    c->Params.Add(QStringLiteral("class=\"k\""));
    c->SetFont(TFont(QStringLiteral("Times New Roman"), 12, TFontStyle::fsItalic, clRed));
    c->AlignHorizontal = TTypeHAlign::hRight;
    c->Span = 2;
    t.GetLigne(0)->ConditionCacher = QStringLiteral("if (b)");

    TMemoryStream s;
    t.SaveToStream(s);
    s.SetPosition(0);
    // The block opens with a zero, then the size of what follows these eight bytes.
    EXPECT_EQ(StreamReadInt32(s), 0);
    EXPECT_EQ(StreamReadInt32(s), s.Size() - 8);
    s.SetPosition(0);

    TObjTableauHTML back;
    back.LoadFromStream(s);
    EXPECT_EQ(back.RowCount(), 2);
    EXPECT_EQ(back.ColCount(), 2);
    EXPECT_EQ(back.Width, 80);
    EXPECT_EQ(back.Cellspacing, 0);
    EXPECT_EQ(back.CellPadding, -1);
    EXPECT_EQ(back.Border, 3);
    EXPECT_EQ(back.Params.ToQStringList(), t.Params.ToQStringList());
    EXPECT_EQ(back.EnteteHTML, QStringLiteral("<div>"));
    EXPECT_EQ(back.GetLigne(0)->ConditionCacher, QStringLiteral("if (b)"));
    // Entries never filled come back as cells with their defaults.
    ASSERT_NE(back.GetLigne(0)->GetCellule(0), nullptr);
    TCellule* bc = back.GetLigne(1)->GetCellule(1);
    ASSERT_NE(bc, nullptr);
    EXPECT_EQ(bc->Html, QStringLiteral("Été"));
    EXPECT_TRUE(bc->Cacher);
    EXPECT_EQ(bc->Span, 2);
    EXPECT_EQ(bc->AlignHorizontal, TTypeHAlign::hRight);
    ASSERT_TRUE(bc->HasFont());
    EXPECT_EQ(bc->GetFont().Name(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(bc->GetFont().Color(), clRed);
    EXPECT_EQ(bc->NumCol, 1);

    // The loaded table has default cells where the first one had empty entries, yet both give the
    // same bytes: an empty entry is written like a default cell.
    TMemoryStream again;
    back.SaveToStream(again);
    EXPECT_TRUE(BytesEqual(s.Data(), again.Data()));
}

TEST(TObjTableauHTML, UnknownTailSurvivesAndShortBlocksKeepDefaults)
{
    TObjTableauHTML t;
    t.SetRowCount(1);
    t.SetColCount(1);
    TMemoryStream s;
    t.SaveToStream(s);
    // Bytes a newer program added after the known fields.
    QByteArray bytes = s.Data() + Hex("DEADBEEF");
    bytes.replace(4, 4, Hex("00000000"));
    TMemoryStream patched;
    StreamWriteInt32(patched, 0);
    // The size counts the four added bytes, so they lie inside the block and the loader can keep
    // them for the next save.
    StreamWriteInt32(patched, static_cast<qint32>(bytes.size() - 8));
    patched.WriteBuffer(bytes.constData() + 8, bytes.size() - 8);
    patched.SetPosition(0);

    TObjTableauHTML back;
    back.LoadFromStream(patched);
    TMemoryStream out;
    back.SaveToStream(out);
    EXPECT_TRUE(BytesEqual(patched.Data(), out.Data()));
    // Loading again does not double the tail.
    out.SetPosition(0);
    back.LoadFromStream(out);
    TMemoryStream out2;
    back.SaveToStream(out2);
    EXPECT_TRUE(BytesEqual(patched.Data(), out2.Data()));

    // A block holding only the grid keeps the HTML defaults.
    TObjTableau grid;
    grid.SetRowCount(1);
    TMemoryStream g;
    grid.SaveToStream(g);
    g.SetPosition(0);
    TObjTableauHTML fromGrid;
    // Set before loading to show that the load goes back to the defaults: the 5 must not survive a
    // block that has no width.
    fromGrid.Width = 5;
    fromGrid.LoadFromStream(g);
    EXPECT_EQ(fromGrid.Width, 0);
    EXPECT_EQ(fromGrid.CellPadding, -1);
    EXPECT_EQ(fromGrid.RowCount(), 1);

    // 0x40 announces 64 bytes where one is present.
    TMemoryStream cut(Hex("00000000 40000000 01"));
    EXPECT_THROW(TObjTableauHTML().LoadFromStream(cut), EReadError);
}

TEST(TCellule, DataSharedByCopiesIsFreedOnce)
{
    struct TTracked : TObject
    {
        int* Freed;
        ~TTracked() override { ++*Freed; }
    };
    int freed = 0;
    {
        TLCellule row;
        row.FreeDataObj = true;
        row.Add(New<TCellule>());
        auto* data = new TTracked;
        data->Freed = &freed;
        row.GetCellule(0)->SetData(data);
        TLCellule copy;
        // The copied cell points to the same data object; the object itself is not duplicated.
        copy.Assign(row);
        EXPECT_EQ(copy.GetCellule(0)->Data(), data);
        // The row gives up its cell while the copy still refers to the data, so nothing is freed
        // yet. The end of the block destroys the copy, and the object is then deleted exactly
        // once.
        row.Clear();
        EXPECT_EQ(freed, 0);
    }
    EXPECT_EQ(freed, 1);
}
