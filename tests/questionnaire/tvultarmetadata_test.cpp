/*
 * Checks typed metadata items, the lists that hold them and the per-answer objects built on top.
 * An item describes a type and a size and makes its value only when asked for it. Saving and
 * copying carry the descriptions but not the values, so most tests plant a value and then check
 * that the other side starts afresh. Blocks are prefixed with their length, which lets a reader
 * accept shorter or longer ones than it expects.
 */
#include "questionnaire/tvultarmetadataobject.h"

#include "base/streamio.h"
#include "platform/exception.h"
#include "support/golden.h"

namespace {

template <class T> QByteArray Saved(T& object)
{
    TMemoryStream out;
    object.SaveToStream(out);
    return out.Data();
}

TEST(TVultarMetaDataItem, BlockHoldsTypeAndSizeOnly)
{
    auto item = New<TVultarMetaDataItem>();
    item->SetTypeData(13);
    item->SetTailleData(0);
    // The 99 is there to prove that it does not reach the saved block.
    item->ValData()->SetAsInteger(99);
    // The outer length 9 covers the inner length word and its 5 bytes, which are one for the type,
    // 0d being 13, and four for the size.
    EXPECT_TRUE(BytesEqual(Hex("00000000 09000000 05000000 0d 00000000"), Saved(*item)));

    TMemoryStream flx(Hex("00000000 09000000 05000000 02 ff000000"));
    auto back = New<TVultarMetaDataItem>();
    back->LoadFromStream(flx);
    EXPECT_EQ(2, back->TypeData());
    EXPECT_EQ(255u, back->TailleData());
    EXPECT_TRUE(flx.AtEnd());
}

TEST(TVultarMetaDataItem, BlockReaderToleratesOddLengths)
{
    struct Case
    {
        const char* name;
        const char* block;
        quint8 type;
        quint32 taille;
        qint64 position; // inside the block, after the item reader ran
    };
    // A field that the block is too short to hold reads as 0. The position is the length word plus
    // the announced bytes, 4 + 7 = 11 in the first case, but never beyond the end of the stream. A
    // negative length counts as zero.
    const Case cases[] = {
        {"longer block: the rest is skipped", "07000000 0d 04000000 aabb", 13, 4, 11},
        {"length past the end", "40000000 0d 04000000", 13, 4, 9},
        {"zero length", "00000000 0d 04000000", 0, 0, 4},
        {"negative length", "ffffffff 0d 04000000", 0, 0, 4},
        {"only the type", "01000000 0e 04000000", 14, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = New<TVultarMetaDataItem>();
        TMemoryStream block(Hex(c.block));
        item->LoadStream(block);
        EXPECT_EQ(c.type, item->TypeData());
        EXPECT_EQ(c.taille, item->TailleData());
        EXPECT_EQ(c.position, block.Position());
    }
}

TEST(TVultarMetaDataItem, SizeOfAnUnusedItemIsThatOfAFreshValue)
{
    struct Case
    {
        quint8 type;
        quint32 taille;
        quint32 size;
    };
    // No value exists yet, so the size has to come from the type and the declared size alone. Type
    // 1 takes 8 bytes plus 2 for each unit, so 10 gives 28.
    const Case cases[] = {
        {13, 0, 12}, {2, 0, 518}, {1, 10, 28}, {8, 10, 18}, {3, 0, 20}, {21, 100, 109}, {9, 7, 7}, {30, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto item = New<TVultarMetaDataItem>();
        item->SetTypeData(c.type);
        item->SetTailleData(c.taille);
        EXPECT_EQ(c.size, item->Size());
    }
}

TEST(TVultarMetaDataItem, ValueIsMadeOnDemandAndCopiedIn)
{
    auto item = New<TVultarMetaDataItem>();
    item->SetTypeData(13);
    // Setting the type does not create a value; the first call to ValData does.
    EXPECT_FALSE(item->HasValue());
    auto source = TVultarData::CreateFromTypeData(13, 0);
    source->SetAsInteger(7);
    item->SetValData(*source);
    EXPECT_EQ(7, item->ValData()->AsInteger());
    // The item holds its own copy, so the source stays with the caller and can change or go
    // without affecting the item.
    EXPECT_NE(source.get(), item->ValData());
    item->ClearValue();
    EXPECT_EQ(0, item->ValData()->AsInteger());

    // A definition read over an item makes its next value of the new type.
    TMemoryStream flx(Hex("00000000 09000000 05000000 03 00000000"));
    // The item still holds the integer made by the ValData call just above, and reading the new
    // definition has to drop it.
    item->LoadFromStream(flx);
    EXPECT_NE(nullptr, dynamic_cast<TVultarDataGPS*>(item->ValData()));
}

TEST(TVultarListMetaDataItems, RejectsOtherObjectsAndCopiesDefinitions)
{
    TVultarListMetaDataItems list;
    EXPECT_THROW(list.Add(std::make_unique<TObject>()), Exception);
    try {
        list.Add(std::unique_ptr<TObject>(new TObject));
    } catch (const Exception& e) {
        EXPECT_EQ(QStringLiteral("TVultarMetaDataItem attendu"), e.Message());
    }
    // Index 0 shows that the two refused objects left nothing in the list.
    EXPECT_EQ(0, list.Add(std::unique_ptr<TObject>(New<TVultarMetaDataItem>().release())));

    auto shared = std::make_shared<TObject>();
    TVultarMetaDataItem* item = list.Add();
    item->SetTypeData(15);
    // User data is shared, not cloned: the copied item points to the same object, while its value
    // goes back to 0.
    item->SetUserData(shared);
    item->ValData()->SetAsReal(2.5);

    TVultarListMetaDataItems copy;
    copy.Assign(list);
    ASSERT_EQ(2, copy.Count());
    EXPECT_EQ(15, copy.Items(1)->TypeData());
    EXPECT_EQ(shared, copy.Items(1)->UserData());
    EXPECT_EQ(0.0, copy.Items(1)->ValData()->AsReal());
}

// The definition lists two possible kinds of data, whereas AddData adds an actual value beside it.
// The list owns the answer, so the returned pointer is good only while the list keeps it.
TVultarMetaDataObjectReponse* FillAnswer(TVultarMetaDataObjectList& list, qint32 num)
{
    TVultarMetaDataObjectReponse* answer = list.Add();
    answer->SetNumReponse(num);
    answer->Definition().SetNbReponses(2);
    TVultarMetaDataItem* a = answer->Definition().Datas().Add();
    a->SetTypeData(13);
    TVultarMetaDataItem* b = answer->Definition().Datas().Add();
    b->SetTypeData(1);
    b->SetTailleData(40);
    answer->AddData(13)->ValData()->SetAsInteger(4);
    return answer;
}

TEST(TVultarMetaDataObject, AnswerObjectLayoutAndRoundTrip)
{
    auto object = New<TVultarMetaDataObjectReponse>();
    object->SetNumReponse(3);
    object->Definition().SetNbReponses(5);
    const QByteArray bytes = Saved(*object);
    // object frame, sub-block with the definition, then the answer number.
    const QByteArray expected = Hex("00000000 24000000"
                                    "18000000"
                                    "00000000 10000000 05000000"
                                    "00000000 04000000 00000000"
                                    "04000000 03000000");
    // The frame length 0x24 is 36: a length word, the 24 bytes of the definition block, then 4 + 4
    // for the answer number. Inside the definition, 0x10 covers the number of answers, 5, and an
    // empty list of items.
    EXPECT_TRUE(BytesEqual(expected, bytes));

    TVultarMetaDataObjectList list;
    FillAnswer(list, 1);
    FillAnswer(list, 2);
    TMemoryStream flx(Saved(list));
    TVultarMetaDataObjectList back;
    back.LoadFromStream(flx);
    EXPECT_TRUE(flx.AtEnd());
    ASSERT_EQ(2, back.Count());
    EXPECT_EQ(2, back.Items(1)->NumReponse());
    EXPECT_EQ(2, back.Items(1)->Definition().NbReponses());
    EXPECT_EQ(2, back.Items(1)->Definition().DataCount());
    // This is the largest item and not the sum: type 13 takes 12 bytes, and type 1 with size 40
    // takes 8 + 80 = 88.
    EXPECT_EQ(88u, back.Items(1)->Definition().MaxDataSize());
    // Values are not part of the block.
    EXPECT_EQ(0, back.Items(1)->DataCount());
    EXPECT_TRUE(BytesEqual(Saved(list), Saved(back)));
}

TEST(TVultarMetaDataObject, OlderObjectWithoutAnswerNumberKeepsItsDefault)
{
    auto plain = New<TVultarMetaDataObject>();
    plain->Definition().SetNbReponses(4);
    TMemoryStream flx(Saved(*plain));
    auto answer = New<TVultarMetaDataObjectReponse>();
    // The 9 must not survive the load. The saved object ends before the answer number, so the
    // reader sets it to 0.
    answer->SetNumReponse(9);
    answer->LoadFromStream(flx);
    EXPECT_EQ(0, answer->NumReponse());
    EXPECT_EQ(4, answer->Definition().NbReponses());
    EXPECT_TRUE(flx.AtEnd());
}

TEST(TVultarMetaDataObject, AssignCopiesDefinitionsNotValues)
{
    TVultarMetaDataObjectList list;
    TVultarMetaDataObjectReponse* source = FillAnswer(list, 6);

    auto all = New<TVultarMetaDataObjectReponse>();
    // AssignAll also recreates the data items with their types, but with fresh values, so the 4
    // planted by FillAnswer reads as 0. Assigning the list leaves the data items out altogether.
    all->AssignAll(*source);
    EXPECT_EQ(6, all->NumReponse());
    EXPECT_EQ(2, all->Definition().DataCount());
    ASSERT_EQ(1, all->DataCount());
    EXPECT_EQ(13, all->DataList().Items(0)->TypeData());
    EXPECT_EQ(0, all->DataList().Items(0)->ValData()->AsInteger());

    TVultarMetaDataObjectList copy;
    copy.Assign(list);
    ASSERT_EQ(1, copy.Count());
    EXPECT_EQ(6, copy.Items(0)->NumReponse());
    EXPECT_EQ(0, copy.Items(0)->DataCount());

    TVultarMetaDataItem* extra = source->AddData(2, 0);
    // An item is removed only from the object that owns it, so the count stays at 2.
    source->DeleteData(all->DataList().Items(0)); // not its own: ignored
    EXPECT_EQ(2, source->DataCount());
    source->DeleteData(extra);
    EXPECT_EQ(1, source->DataCount());
    // Empties the data of the answers in the list but keeps the answers and their definitions, so
    // source can still be used.
    list.RazData();
    EXPECT_EQ(0, source->DataCount());
    EXPECT_EQ(2, source->Definition().DataCount());
}

} // namespace
