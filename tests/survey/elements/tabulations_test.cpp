// Tabulation elements: their blocks and older blocks, the markers they leave
// in the page, and how their references follow the document's edits.
#include "blocspage.h"
#include "support/golden.h"
#include "survey/elements/tdvtridouble.h"
#include "survey/elements/tdvtrisimple.h"

namespace {

class Tabulations : public ::testing::Test
{
protected:
    void SetUp() override { RegisterBlocsPage(); }
};

// The record of a series: its size, then the block.
QByteArray Serie(const QByteArray& bloc)
{
    // The size written counts the block alone, without its own four bytes: a block of 32 bytes
    // gives a record of 36.
    TMemoryStream f;
    StreamWriteInt32(f, static_cast<qint32>(bloc.size()));
    f.Write(bloc.constData(), bloc.size());
    return f.Data();
}

} // namespace

TEST_F(Tabulations, SimpleTabulationBlockAndBack)
{
    TLDVNode doc;
    auto tri = CreeElementPage(doc, QStringLiteral("TDVTriSimple"));
    auto* t = dynamic_cast<TDVTriSimple*>(tri.get());
    t->ListQuest.Add(4);
    t->ListQuest.Add(9);
    // The Int32s are little-endian: after the leading zero come the count, 2, then the entries 4
    // and 9 in the order they were added.
    const QByteArray attendu = Hex("00000000 02000000 04000000 09000000");
    EXPECT_TRUE(BytesEqual(attendu, BlocPropre(*tri)));
    auto relu = CreeElementPage(doc, QStringLiteral("TDVTriSimple"));
    Relit(*relu, AvecBlocPropre(*relu, attendu));
    EXPECT_TRUE(BytesEqual(attendu, BlocPropre(*relu)));
    // A count beyond the block reads the entries that are there.
    Relit(*relu, AvecBlocPropre(*relu, Hex("01000000 FFFFFF7F 07000000")));
    // The block announces 2147483647 entries and holds one. The list already had 4 and 9 from the
    // previous read, so a count of 1 also shows that reading replaces the entries rather than
    // adding to them.
    EXPECT_EQ(dynamic_cast<TDVTriSimple*>(relu.get())->ListQuest.Count(), 1);
    EXPECT_EQ(dynamic_cast<TDVTriSimple*>(relu.get())->TypeDeGraphe, TTypeDeGraphe::tgHisto);
}

TEST_F(Tabulations, SeriesOlderAndShortBlocks)
{
    TLDVNode doc;
    auto source = CreeElementPage(doc, QStringLiteral("TDVTriDouble"));
    auto* d = dynamic_cast<TDVTriDouble*>(source.get());
    auto serie = std::make_unique<TObjtTriDouble>(d);
    TListInt questions;
    questions.Add(3);
    questions.Add(4);
    serie->_Init(TFonctionID::tfSomme, 5, true, false, 5, 80, 20, QStringLiteral("L"), questions);
    serie->NbDeDecimal = 2;
    d->LProperty.Add(std::move(serie));
    const QByteArray complet = BlocPropre(*source);

    auto relu = CreeElementPage(doc, QStringLiteral("TDVTriDouble"));
    Relit(*relu, AvecBlocPropre(*relu, complet));
    EXPECT_TRUE(BytesEqual(complet, BlocPropre(*relu)));

    // Three series announced, one present: three series, two with defaults.
    QByteArray trois = complet;
    // Byte 4 is the low byte of the second Int32, the series count, so the count goes from 1 to 3
    // while the rest stays as written.
    trois[4] = 3;
    Relit(*relu, AvecBlocPropre(*relu, trois));
    auto* r = dynamic_cast<TDVTriDouble*>(relu.get());
    ASSERT_EQ(r->LProperty.Count(), 3);
    EXPECT_EQ(r->LProperty.Items(0)->GetText(), QStringLiteral("Var. categ. : 5 sur Somme(3;4)"));
    EXPECT_EQ(r->LProperty.Items(0)->NbDeDecimal, 2);
    EXPECT_EQ(r->LProperty.Items(2)->GetText(), QStringLiteral(" sur ()"));
    EXPECT_EQ(r->LProperty.Items(2)->MaxValue, 100.0);

    struct Cas
    {
        // The lower bound comes first. As Int32s, 0x14 and 0x50 are 20 and 80; as doubles,
        // 0x4034000000000000 is 16 x 1.25 = 20 and 0x4054000000000000 is 64 x 1.25 = 80.
        const char* bornes;
        qint32 version;
    };
    // Version 100 kept the bounds as integers, 200 as reals.
    const Cas cas[] = {{"14000000 50000000", 100}, {"0000000000003440 0000000000005440", 200}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.version);
        QByteArray bloc;
        {
            TMemoryStream f;
            StreamWriteInt32(f, c.version);
            // The length is passed because the bytes begin with zeros, where a plain C string
            // would end. They make four Int32s: 0, -1, 0 and 0.
            f.Write("\x00\x00\x00\x00\xFF\xFF\xFF\xFF\x00\x00\x00\x00\x00\x00\x00\x00", 16);
            bloc = f.Data() + Hex(c.bornes) + Hex("07000000");
        }
        Relit(*relu, AvecBlocPropre(*relu, Hex("00000000 01000000") + Serie(bloc)));
        const TObjtTriDouble* s = r->LProperty.Items(0);
        EXPECT_EQ(s->MinValue, 20.0);
        EXPECT_EQ(s->MaxValue, 80.0);
        EXPECT_EQ(s->PasGraduation, 7);
        EXPECT_TRUE(s->AutoGraduation);
        // Whichever version was read, the series ends up at 200, its integer bounds already turned
        // into reals.
        EXPECT_EQ(s->Version, 200);
    }

    // A series count no block can hold is refused before anything is made.
    EXPECT_ANY_THROW(Relit(*relu, AvecBlocPropre(*relu, Hex("00000000 FFFFFF7F 00000000"))));
    // The count of 1 is acceptable here. What must be refused is the series' own size, 2147483647,
    // when a single byte follows it.
    EXPECT_ANY_THROW(Relit(*relu, AvecBlocPropre(*relu, Hex("00000000 01000000 FFFFFF7F 00"))));
}

TEST_F(Tabulations, FlatTabulationBlock)
{
    TLDVNode doc;
    auto plat = CreeElementPage(doc, QStringLiteral("TDVTriPLAT"));
    auto* p = dynamic_cast<TDVTriPLAT*>(plat.get());
    EXPECT_TRUE(p->Position());
    EXPECT_FALSE(p->FontParDefaut());
    p->NoQuest = 4;
    p->Titre = QStringLiteral("Ages");
    p->NbDecimal = 3;
    const QByteArray bloc = BlocPropre(*plat);
    auto relu = CreeElementPage(doc, QStringLiteral("TDVTriPLAT"));
    Relit(*relu, AvecBlocPropre(*relu, bloc));
    EXPECT_TRUE(BytesEqual(bloc, BlocPropre(*relu)));
    auto* r = dynamic_cast<TDVTriPLAT*>(relu.get());
    EXPECT_EQ(r->FontTitre->Name(), QStringLiteral("ARIAL"));
    EXPECT_TRUE(r->FontTitre->Style().testFlag(TFontStyle::fsBold));
    EXPECT_EQ(r->NbDecimal, 3);

    // Without its last Int32 the block shows two decimals.
    QByteArray court = bloc.left(bloc.size() - 4);
    // The block opens with an Int32 that counts what follows it, so it has to shrink with the cut:
    // a block of 60 bytes becomes 56 and announces 52.
    const qint32 taille = static_cast<qint32>(court.size()) - 4;
    court.replace(0, 4, QByteArray(reinterpret_cast<const char*>(&taille), 4));
    Relit(*relu, AvecBlocPropre(*relu, court));
    // The element still held 3 from the full block, so 2 shows that a read resets a field the
    // block lacks instead of keeping the old value.
    EXPECT_EQ(r->NbDecimal, 2);
    EXPECT_EQ(r->Titre, QStringLiteral("Ages"));
}

TEST_F(Tabulations, PageMarkers)
{
    TLDVNode doc;
    ConstruitPage(doc, "Q Q Q Q Q Q Q");
    doc.Insert(7, CreeElementPage(doc, QStringLiteral("TDVTriPLAT")), 0);
    doc.Insert(1, CreeElementPage(doc, QStringLiteral("TDVTriSimple")), 0);
    // Questions 1..7 now sit at indexes 0, 2..8; the flat tabulation at 8.
    auto* simple = ElementA<TDVTriSimple>(doc, 1);
    // ListQuest holds indexes in the document. From index 2 on, a question's index equals its
    // number here, so the entries 2 and 5 come out as Q2 and Q5.
    simple->ListQuest.Add(2);
    simple->ListQuest.Add(5);
    doc.Insert(9, CreeElementPage(doc, QStringLiteral("TDVTriDouble")), 0);
    auto pages = PagesBlocs();
    // The three blocks go to the same page, so the order of these calls is the order of the
    // markers checked below. The simple tabulation writes its questions; the other two leave their
    // index.
    GenereBloc(*simple, *pages);
    GenereBloc(*doc.GetObjetDV(8), *pages);
    GenereBloc(*doc.GetObjetDV(9), *pages);
    EXPECT_EQ(LignesBlocs(pages->GetItem(0)->CorpsHTML).toStdString(),
              "<INPUT TYPE=\"HIDDEN\" NAME=\"TRI\" VALUE=\"Q2;Q5\">\n[TRIPLAT(8)]\n[TRIDBL(9)]");
}

TEST_F(Tabulations, ReferencesFollowEdits)
{
    TLDVNode doc;
    ConstruitPage(doc, "Q Q Q Q Q Q Q Q");
    doc.Insert(0, CreeElementPage(doc, QStringLiteral("TDVTriSimple")), 0);
    auto* simple = ElementA<TDVTriSimple>(doc, 0);
    // Questions 3 and 6, at indexes 3 and 6.
    simple->ListQuest.Add(3);
    simple->ListQuest.Add(6);
    doc.Insert(9, CreeElementPage(doc, QStringLiteral("TDVTriDouble")), 0);
    auto* croise = ElementA<TDVTriDouble>(doc, 9);
    auto serie = std::make_unique<TObjtTriDouble>(croise);
    // Unlike ListQuest, LQuest and Variable hold question numbers, so an edit must renumber them
    // rather than shift indexes.
    for (qint32 q : {2, 4, 6})
        serie->LQuest.Add(q);
    serie->Variable = 5;
    croise->LProperty.Add(std::move(serie));
    // A series left without a variable must keep its -1 through the insertion, as it is not a
    // question number to be shifted.
    auto vide = std::make_unique<TObjtTriDouble>(croise);
    croise->LProperty.Add(std::move(vide));

    // A question inserted after question 3: the indexes and the numbers
    // beyond it move by one.
    doc.Insert(4, CreeElementPage(doc, QStringLiteral("TQuestionPage")), 0);
    EXPECT_EQ(doc.GetObjetDV(simple->ListQuest.GetEntier(0))->NoVulQuestion(), 3);
    EXPECT_EQ(doc.GetObjetDV(simple->ListQuest.GetEntier(1))->NoVulQuestion(), 7);
    const TObjtTriDouble* s = croise->LProperty.Items(0);
    // Numbers from 4 up gain one: 4 and 6 become 5 and 7, the variable 5 becomes 6, and 2 stays.
    EXPECT_EQ(s->GetText(), QStringLiteral("Var. categ. : 6 sur (2;5;7)"));
    EXPECT_EQ(croise->LProperty.Items(1)->Variable, -1);

    // Deleting the question before them brings them back.
    doc.Delete(1);
    // Removing question 1 takes one from the indexes and numbers after it: entries 3 and 7 become
    // 2 and 6, and the series goes from 2;5;7 to 1;4;6. The pointer s still serves, as the series
    // is updated in place.
    EXPECT_EQ(simple->ListQuest.GetEntier(0), 2);
    EXPECT_EQ(doc.GetObjetDV(simple->ListQuest.GetEntier(1))->NoVulQuestion(), 6);
    EXPECT_EQ(s->GetText(), QStringLiteral("Var. categ. : 5 sur (1;4;6)"));
}

TEST_F(Tabulations, SeriesCopyKeepsTheStoredLegend)
{
    TLDVNode doc;
    auto a = CreeElementPage(doc, QStringLiteral("TDVTriDouble"));
    auto* source = dynamic_cast<TDVTriDouble*>(a.get());
    auto serie = std::make_unique<TObjtTriDouble>(source);
    serie->SetLegende(QStringLiteral("Âge"));
    serie->Traduction().AddLangueEtMessage(QStringLiteral("ENG"), QStringLiteral("Age"));
    source->LProperty.Add(std::move(serie));
    auto b = CreeElementPage(doc, QStringLiteral("TDVTriDouble"));
    b->CopySource(*a, TTypeCopie::tcAll);
    auto* copie = dynamic_cast<TDVTriDouble*>(b.get());
    ASSERT_EQ(copie->LProperty.Count(), 1);
    EXPECT_EQ(copie->LProperty.Items(0)->LegendeStockee(), QStringLiteral("Âge"));
    // The copied series must point to the element that now holds it, not to the source, which has
    // a lifetime of its own.
    EXPECT_EQ(copie->LProperty.Items(0)->Owner(), copie);
    EXPECT_EQ(copie->GetListeObjLangue()->Count(), 1);
}
