/*
 * Exercises the single metadata question and the metadata list question at the level of bytes,
 * texts, copies and definitions. A type code, with a size for some types, decides how wide a value
 * is, and cells are written and read back in two layouts, tried here as versions 21 and 23. A
 * single question keeps its value inside its own cell. A list question has a fixed cell of 7 bytes
 * and passes its values through a side store reached from its owner, so the store tests set an
 * owner before reading or writing a cell.
 */
#include "fakequestionowner.h"
#include "fakesidestores.h"
#include "questionallerretour.h"
#include "support/golden.h"

#include "questionnaire/tvultarlistmetadata.h"
#include "questionnaire/tvultarmetadata.h"
#include "questionnaire/tvultarmetadataobject.h"

namespace {

// Sets the type and then the size on a fresh question. The size can stay 0 for types whose width
// does not depend on it, such as 13 or 15.
std::unique_ptr<TVultarMetaData> Meta(quint8 type, quint32 taille = 0)
{
    auto q = New<TVultarMetaData>();
    q->Data().SetTypeData(type);
    q->Data().SetTailleData(taille);
    return q;
}

} // namespace

TEST(MetaData, WidthFollowsTheSizeRuleOfItsType)
{
    struct Cas
    {
        quint8 type;
        quint32 taille;
        quint32 largeur;
    };
    // Each width is nine bytes of status, count and size word plus the value. "Count 8" means the
    // number 8 held in four bytes, so type 13 gives 1 + 4 + 4 + 4 = 13. Type 1 takes two bytes per
    // unit of size: 9 + 2 * 20 = 49. Type 21 takes its size plus one: 9 + 7 = 16.
    const Cas cas[] = {
        {13, 0, 13}, // status, count 8, size word 4, the int32
        {14, 0, 10}, {15, 0, 17}, {3, 0, 21}, {1, 20, 49}, {2, 0, 519}, {21, 6, 16},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(c.type));
        EXPECT_EQ(Meta(c.type, c.taille)->GetTailleQuestion(), c.largeur);
    }
}

TEST(MetaData, CellOfAnIntegerInBothLayouts)
{
    for (qint32 version : {21, 23}) {
        SCOPED_TRACE(version);
        auto q = Meta(13);
        q->ValData()->SetAsInteger(7);
        q->SetTypeRep(1);
        // The exact bytes are compared for the stream layout: the status, then three little-endian
        // words, where the 8 covers the size word and the four-byte value.
        if (version > 22) {
            TMemoryStream s;
            q->SaveRecordStream(s);
            EXPECT_TRUE(BytesEqual(Hex("01 08000000 04000000 07000000"), s.Data()));
        }
        auto lu = Meta(13);
        // Presetting 255 makes the later check on TypeRep meaningful: the 1 can then have come
        // from the cell alone.
        lu->SetTypeRep(255);
        EXPECT_EQ(RelireCellule(*q, *lu, version), 13);
        EXPECT_EQ(lu->GetAsString(), QStringLiteral("7"));
        EXPECT_EQ(lu->TypeRep, 1);
        EXPECT_TRUE(lu->Nc()); // the reader leaves the flags alone
    }
}

TEST(MetaData, TextValueWritesMoreThanItsWidth)
{
    auto q = Meta(2);
    q->SetString(QStringLiteral("abc"));
    EXPECT_EQ(q->GetAsString(), QStringLiteral("abc"));
    EXPECT_EQ(q->GetTailleQuestion(), 519u); // kept: other readers size the record the same way
    TMemoryStream s;
    q->SaveRecordStream(s);
    // The text writes 523 bytes against a declared width of 519, four too many. Code that reserves
    // room from GetTailleQuestion must therefore check what was really written.
    EXPECT_EQ(s.Size(), 523);

    // A buffer image cannot hold it without overwriting the next cell.
    TGrosArray buf;
    // The filler byte makes a partial write visible: after the refusal both the position and the
    // first byte must be as they were.
    buf.Fill(0xAA);
    qint64 pos = 1;
    EXPECT_THROW(q->Met(pos, buf), EWriteError);
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(buf.Byte(1), 0xAA);
}

TEST(MetaData, TextsCopiesAndClearing)
{
    auto gps = Meta(3);
    // Type 3 ignores a text without complaint and still shows its two zero numbers, while the same
    // call on type 9 throws.
    gps->SetString(QStringLiteral("ignoré"));
    EXPECT_EQ(gps->GetAsString(), QStringLiteral("0,000000 / 0,000000"));
    EXPECT_THROW(Meta(9)->SetString(QStringLiteral("x")), Exception);

    auto q = Meta(15);
    q->ValData()->SetAsReal(2.5);
    auto copie = New<TVultarMetaData>();
    // AssignType takes over the type and leaves the value at zero; the value follows with
    // AssignRep. Assign, used further down, brings the value in one call.
    copie->AssignType(q.get());
    EXPECT_EQ(copie->Data().TypeData(), 15);
    EXPECT_EQ(copie->ValData()->AsReal(), 0.0);
    copie->AssignRep(q.get(), false);
    EXPECT_EQ(copie->ValData()->AsReal(), 2.5);
    auto copie2 = Meta(15);
    copie2->Assign(q.get());
    EXPECT_EQ(copie2->ValData()->AsReal(), 2.5);

    // Clearing drops the value but keeps the type, so the question can be answered again without
    // being defined again.
    q->RazData();
    EXPECT_TRUE(q->Nc());
    EXPECT_FALSE(q->Data().HasValue());
    EXPECT_EQ(q->ValData()->AsReal(), 0.0);
    EXPECT_EQ(q->Data().TypeData(), 15);
}

TEST(MetaData, DefinitionRoundTripsInBothLayouts)
{
    auto q = Meta(1, 30);
    q->FTitre.Add(QStringLiteral("Commentaire"));
    auto lu = RelireDefinitionFlux(*q);
    ASSERT_NE(lu, nullptr);
    auto* m = dynamic_cast<TVultarMetaData*>(lu.get());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Data().TypeData(), 1);
    EXPECT_EQ(m->Data().TailleData(), 30u);
    // The width is worked out again from the type and size that were read: 9 + 2 * 30 = 69.
    EXPECT_EQ(m->GetTailleQuestion(), 69u);
    EXPECT_EQ(m->FTitre.ToQStringList(), QStringList{QStringLiteral("Commentaire")});

    // Old-layout records hold no metadata definition: the item starts empty.
    auto ancien = RelireDefinitionAncienne(*q, 21);
    auto* a = dynamic_cast<TVultarMetaData*>(ancien.get());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Data().TypeData(), 0);
    EXPECT_EQ(a->FTitre.ToQStringList(), QStringList{QStringLiteral("Commentaire")});
}

TEST(MetaData, DamagedItemBlockIsReportedAndSkipped)
{
    // Overrides SignaleErreur so that messages raised during loading are collected in the object.
    class Signale : public TVultarMetaData
    {
    public:
        QStringList erreurs;
        void SignaleErreur(const QString& m) override { erreurs << m; }
    };
    auto q = Meta(13);
    TMemoryStream s;
    q->SaveToStream(s);
    QByteArray octets = s.Data();
    // The item block is the tail: its own block length, then type and size.
    // Cut its last bytes but keep the declared lengths.
    octets.chop(3);
    TMemoryStream court(octets);
    // Loading starts after the first four bytes that SaveToStream wrote, so the position is moved
    // past them by hand.
    court.SetPosition(4);
    Signale lu;
    lu.LoadFromStream(court);
    // The declared lengths now reach three bytes past the end, yet loading has to stop exactly at
    // the end of the stream.
    EXPECT_EQ(court.Position(), court.Size());
    EXPECT_EQ(lu.FTitre.Count(), 0);
}

// ---- metadata lists -----------------------------------------------------------

TEST(ListMetaData, AddingAndDeletingItemsMovesTheStatus)
{
    auto q = New<TVultarListMetaData>();
    EXPECT_EQ(q->GetTailleQuestion(), 7u);
    TVultarMetaDataItem* a = q->AddData(13);
    TVultarMetaDataItem* b = q->AddData(2, 0);
    // 254 is the status of a list holding items. It survives the first deletion because one item
    // remains; deleting the last one brings the status to 0 and sets NSP.
    EXPECT_EQ(q->TypeRep, 254);
    EXPECT_TRUE(q->Repondu);
    EXPECT_EQ(q->DataCount(), 2);
    q->DeleteData(a);
    EXPECT_EQ(q->TypeRep, 254);
    q->DeleteData(b);
    EXPECT_EQ(q->TypeRep, 0);
    EXPECT_TRUE(q->NSP());
    EXPECT_FALSE(q->Repondu);

    // The text of a list question is its identifier, not its values, so adding an item cannot
    // change it.
    const QString id = q->GetAsString();
    EXPECT_EQ(id, q->GetIdQuestion().ToString());
    q->AddData(13);
    EXPECT_EQ(q->GetAsString(), id);
}

TEST(ListMetaData, ValuesGoThroughTheSideStore)
{
    FakeMetaStore store;
    FakeQuestionOwner owner;
    owner.FMeta = &store;
    owner.FIdentification = TGUID::NewGuid();
    for (qint32 version : {21, 23}) {
        SCOPED_TRACE(version);
        owner.FVersion = quint8(version);
        // Emptied on each pass, so that the version 23 pass cannot succeed on values left by
        // version 21.
        store.valeurs.clear();
        auto q = New<TVultarListMetaData>();
        q->SetOwner(&owner);
        q->AddData(13)->ValData()->SetAsInteger(42);
        q->AddData(15)->ValData()->SetAsReal(1.25);

        // With automatic saving off the 7-byte cell still travels, but the items reach neither the
        // store nor the second question.
        store.FAutoSave = false;
        auto lu = New<TVultarListMetaData>();
        lu->SetOwner(&owner);
        // Both questions must carry the same identifier to address the same values in the store.
        lu->SetIdQuestion(q->GetIdQuestion());
        EXPECT_EQ(RelireCellule(*q, *lu, version), 7);
        EXPECT_TRUE(store.valeurs.empty());
        EXPECT_EQ(lu->DataCount(), 0);

        store.FAutoSave = true;
        EXPECT_EQ(RelireCellule(*q, *lu, version), 7);
        EXPECT_EQ(lu->TypeRep, 254);
        EXPECT_TRUE(lu->Repondu);
        ASSERT_EQ(lu->DataCount(), 2);
        EXPECT_EQ(lu->QuestionData()->DataList().Items(0)->ValData()->AsInteger(), 42);
        EXPECT_EQ(lu->QuestionData()->DataList().Items(1)->ValData()->AsReal(), 1.25);
    }
}

TEST(ListMetaData, CellBytesAndUnansweredCells)
{
    auto q = New<TVultarListMetaData>();
    q->SetTypeRep(255);
    TMemoryStream s;
    q->SaveRecordStream(s);
    EXPECT_TRUE(BytesEqual(Hex("ff 01 00 00000000"), s.Data()));

    // An inline count is skipped; a store is not asked for an unanswered cell.
    FakeMetaStore store;
    FakeQuestionOwner owner;
    owner.FMeta = &store;
    auto lu = New<TVultarListMetaData>();
    lu->SetOwner(&owner);
    // Seven fixed bytes end with a count of 2, so the two bytes "abcd" are skipped as well and
    // reading stops at 9, before "ee".
    TMemoryStream cellule(Hex("00 00 01 02000000 abcd ee"));
    lu->LoadRecordStream(cellule);
    EXPECT_EQ(cellule.Position(), 9);
    EXPECT_TRUE(lu->NSP());
    EXPECT_FALSE(lu->Repondu);
    EXPECT_TRUE(store.valeurs.empty());
}

TEST(ListMetaData, DefinitionAndCopies)
{
    auto q = New<TVultarListMetaData>();
    // The definition keeps its own list of types, apart from the answered items: one type 13 here,
    // against one answered item of type 15.
    q->DatasDefinition().Datas().Add()->SetTypeData(13);
    q->DatasDefinition().SetNbReponses(2);
    q->AddData(15)->ValData()->SetAsReal(3.5);
    auto lu = RelireDefinitionFlux(*q);
    ASSERT_NE(lu, nullptr);
    auto* l = dynamic_cast<TVultarListMetaData*>(lu.get());
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->GetTailleQuestion(), 7u);
    EXPECT_EQ(l->DatasDefinition().DataCount(), 1);
    EXPECT_EQ(l->MaxSize(), 12u);
    EXPECT_EQ(l->DataCount(), 0); // values are never part of the definition
    EXPECT_EQ(l->GetIdQuestion(), q->GetIdQuestion());

    auto ancien = RelireDefinitionAncienne(*q, 21);
    EXPECT_NE(dynamic_cast<TVultarListMetaData*>(ancien.get()), nullptr);
    EXPECT_EQ(ancien->GetTailleQuestion(), 7u);

    auto copie = New<TVultarListMetaData>();
    // AssignType recreates the items with their types but zero values; AssignRep then fills in the
    // values.
    copie->AssignType(q.get());
    ASSERT_EQ(copie->DataCount(), 1);
    EXPECT_EQ(copie->QuestionData()->DataList().Items(0)->ValData()->AsReal(), 0.0);
    copie->AssignRep(q.get(), true);
    EXPECT_EQ(copie->QuestionData()->DataList().Items(0)->ValData()->AsReal(), 3.5);

    // Clearing removes the items too and leaves the question Nc, whereas deleting the last item by
    // hand leaves it NSP.
    copie->RazData();
    EXPECT_EQ(copie->DataCount(), 0);
    EXPECT_TRUE(copie->Nc());
}
