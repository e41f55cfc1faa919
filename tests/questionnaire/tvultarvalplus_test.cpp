/*
 * Checks how a list of variables is written and read back in two layouts: plain records under
 * version 21, sized records behind a VULVP tag under 22 and 23. The round trips fill a list
 * through AddAge, write it with Saved and load the bytes into a second list that is told no
 * version, so the reader must recognise the layout from the content. Hand-written bytes cover
 * oversized, cut and absurd records, and further tests cover the load events and the copy made by
 * Assign.
 */
#include "questionnaire/tvultarvalplus.h"

#include "base/streamio.h"
#include "platform/exception.h"
#include "support/golden.h"

#include <QTemporaryDir>

namespace {

// Low byte of each code unit first, with neither length nor terminator: "A" becomes 41 00. Callers
// write the size in front themselves, in bytes, not characters.
QByteArray Utf16(const QString& text)
{
    QByteArray out;
    for (QChar c : text) {
        out.append(static_cast<char>(c.unicode() & 0xff));
        out.append(static_cast<char>(c.unicode() >> 8));
    }
    return out;
}

QByteArray Saved(TVultarValPlus& list)
{
    TMemoryStream out;
    list.SaveToStream(out);
    return out.Data();
}

// Adds one variable with two labels and a single answer record. Nb is both the next free index and
// the count, so the caller must not pass more codes than rep can hold. The list owns the variable
// returned.
TvultarFictif* AddAge(TVultarValPlus& list, std::initializer_list<qint32> codes)
{
    TvultarFictif* f = list.Add();
    f->Titre = QStringLiteral("Age");
    f->Reponse.Add(QStringLiteral("Jeune"));
    f->Reponse.Add(QStringLiteral("Vieux"));
    auto rep = std::make_unique<TuneRepQuali>();
    for (qint32 code : codes)
        rep->rep[static_cast<size_t>(rep->Nb++)] = code;
    f->Valeur.Add(std::move(rep));
    return f;
}

TEST(TVultarValPlus, EmptyStreamLayout)
{
    TVultarValPlus list;
    EXPECT_EQ(22, list.VersionParam());
    // After the tag and its two integers comes the list record: a zero, the body size 4, then the
    // body, here only a count of 0.
    const QByteArray expected =
        Hex("00000000") + QByteArray("VULVP") + Hex("04000000 00000000 00000000 04000000 00000000");
    EXPECT_TRUE(BytesEqual(expected, Saved(list)));
}

TEST(TVultarValPlus, FictiveRecordInTheStreamLayout)
{
    TVultarValPlus list;
    AddAge(list, {2});
    // Version 1, NbrRep at its default of 1, then each text behind its size in bytes: 3 units make
    // 6 for the title, 14 units with the line ends make 28, or 1c, for the labels. Last come one
    // answer record, its count of codes 1 and the code 2.
    const QByteArray record = Hex("01000000 01000000") + Hex("06000000") + Utf16(QStringLiteral("Age")) +
                              Hex("1c000000") + Utf16(QStringLiteral("Jeune\r\nVieux\r\n")) +
                              Hex("01000000 01000000 02000000");
    TMemoryStream stored;
    StreamWriteInt32(stored, static_cast<qint32>(record.size()));
    stored.WriteBuffer(record.constData(), record.size());
    const QByteArray body = Hex("01000000") + stored.Data();
    TMemoryStream listRecord;
    StreamWriteInt32(listRecord, 0);
    StreamWriteInt32(listRecord, static_cast<qint32>(body.size()));
    const QByteArray expected =
        Hex("00000000") + QByteArray("VULVP") + Hex("04000000 00000000") + listRecord.Data() + body;
    EXPECT_TRUE(BytesEqual(expected, Saved(list)));

    TMemoryStream flx(expected);
    TVultarValPlus back;
    back.LoadFromStream(flx);
    EXPECT_TRUE(flx.AtEnd());
    ASSERT_EQ(1, back.Count());
    TvultarFictif* f = back.Items(0);
    EXPECT_EQ(1, f->VersionLu());
    EXPECT_EQ(1, f->NbrRep);
    EXPECT_EQ(QStringLiteral("Age"), f->Titre);
    EXPECT_EQ(QStringList({QStringLiteral("Jeune"), QStringLiteral("Vieux")}), f->Reponse.ToQStringList());
    ASSERT_EQ(1, f->Valeur.Count());
    EXPECT_EQ(1, f->Valeur.Items(0)->Nb);
    EXPECT_EQ(2, f->Valeur.Items(0)->rep[0]);
}

TEST(TVultarValPlus, OldLayoutRoundTrip)
{
    TVultarValPlus list;
    list.SetVersionParam(21);
    TvultarFictif* f = AddAge(list, {1, 2});
    f->Titre = QStringLiteral("Âge déclaré");
    f->NbrRep = 2;
    // With no labels and no codes, the empty parts must still write their counts, or the reading
    // would lose its place.
    AddAge(list, {})->Reponse.Clear();
    const QByteArray bytes = Saved(list);
    // No record size or version here: 2 variables, NbrRep 2, then texts of one byte per character,
    // so the 11-character title has size 0b and the labels 0e. The title literal is split because
    // the c after the escape is a hexadecimal digit and would be taken into it.
    const QByteArray first = Hex("02000000 02000000 0b000000") +
                             QByteArray("\xc2ge d\xe9"
                                        "clar\xe9") +
                             Hex("0e000000") + QByteArray("Jeune\r\nVieux\r\n") +
                             Hex("01000000 02000000 01000000 02000000");
    EXPECT_TRUE(BytesEqual(first, bytes.left(first.size())));

    TMemoryStream flx(bytes);
    TVultarValPlus back;
    back.LoadFromStream(flx);
    EXPECT_TRUE(flx.AtEnd());
    ASSERT_EQ(2, back.Count());
    EXPECT_EQ(f->Titre, back.Items(0)->Titre);
    EXPECT_EQ(2, back.Items(0)->NbrRep);
    EXPECT_EQ(2, back.Items(0)->Valeur.Items(0)->Nb);
    EXPECT_EQ(0, back.Items(1)->Reponse.Count());
    EXPECT_EQ(0, back.Items(1)->Valeur.Items(0)->Nb);
    back.SetVersionParam(21);
    EXPECT_TRUE(BytesEqual(bytes, Saved(back)));
}

TEST(TVultarValPlus, FilesInBothLayouts)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("ENQ.VS01"));
    for (qint32 version : {21, 23}) {
        SCOPED_TRACE(version);
        TVultarValPlus list;
        list.SetVersionParam(version);
        AddAge(list, {2});
        list.SaveToFile(name);
        TVultarValPlus back;
        back.LoadFromFile(name);
        ASSERT_EQ(1, back.Count());
        EXPECT_EQ(QStringLiteral("Age"), back.Items(0)->Titre);
        EXPECT_EQ(name, back.Filename());
    }
}

TEST(TVultarValPlus, OldFileWithoutVariablesReadsAsAnEmptyList)
{
    TVultarValPlus list;
    AddAge(list, {1});
    // A lone zero is an old-layout count of no variables. The new layout opens with the same four
    // bytes, so the reader must accept a stream that ends where the tag would be.
    TMemoryStream flx(Hex("00000000"));
    list.LoadFromStream(flx);
    EXPECT_EQ(0, list.Count());
}

TEST(TVultarValPlus, EventsComeOnceBeforeAndOncePerVariableInOrder)
{
    for (qint32 version : {21, 22}) {
        SCOPED_TRACE(version);
        TVultarValPlus list;
        list.SetVersionParam(version);
        AddAge(list, {1})->Titre = QStringLiteral("A");
        AddAge(list, {2})->Titre = QStringLiteral("B");
        TMemoryStream flx(Saved(list));

        TVultarValPlus back;
        QStringList calls;
        back.OnBeforeLoad = [&](TVultarValPlus& l) { calls << QStringLiteral("avant:%1").arg(l.Count()); };
        back.OnItemLoaded = [&](TVultarValPlus&, TvultarFictif& f) { calls << f.Titre; };
        // This variable is there to be counted: avant:1 shows that OnBeforeLoad runs while the
        // former content is still in the list.
        back.Add();
        back.LoadFromStream(flx);
        EXPECT_EQ(QStringList({QStringLiteral("avant:1"), QStringLiteral("A"), QStringLiteral("B")}), calls);
    }
}

TEST(TVultarValPlus, RecordsOfMoreThan250CodesKeep250AndStayAligned)
{
    // Built by hand: this program never writes more than 250 codes.
    auto codes = [](qint32 n, qint32 base) {
        TMemoryStream s;
        StreamWriteInt32(s, n);
        for (qint32 i = 0; i < n; ++i)
            StreamWriteInt32(s, base + i);
        return s.Data();
    };
    // The first answer holds codes 1000 to 1299. The 50 past the limit, 200 bytes, must be
    // skipped, or the code 1250 would be taken for the second answer's count.
    const QByteArray two = codes(300, 1000) + codes(1, 7);

    TMemoryStream oldLayout(Hex("01000000 01000000 00000000 00000000 02000000") + two);
    TVultarValPlus list;
    list.LoadFromStream(oldLayout);
    EXPECT_TRUE(oldLayout.AtEnd());

    // Same bytes as the old layout above, but the first integer is now the record's version, not a
    // count of variables.
    const QByteArray record = Hex("01000000 01000000 00000000 00000000 02000000") + two;
    TMemoryStream streamRecord;
    StreamWriteInt32(streamRecord, static_cast<qint32>(record.size()));
    streamRecord.WriteBuffer(record.constData(), record.size());
    streamRecord.SetPosition(0);
    TvultarFictif fromStream;
    fromStream.LoadFromStream(streamRecord);
    EXPECT_TRUE(streamRecord.AtEnd());

    for (TvultarFictif* f : {list.Items(0), &fromStream}) {
        ASSERT_EQ(2, f->Valeur.Count());
        EXPECT_EQ(250, f->Valeur.Items(0)->Nb);
        EXPECT_EQ(1249, f->Valeur.Items(0)->rep[249]);
        EXPECT_EQ(1, f->Valeur.Items(1)->Nb);
        EXPECT_EQ(7, f->Valeur.Items(1)->rep[0]);
    }
    // Written back, a record holds its 250 codes.
    TMemoryStream out;
    list.Items(0)->Valeur.Items(0)->SaveStream(out);
    EXPECT_EQ(4 + 250 * 4, out.Size());
}

TEST(TVultarValPlus, DamagedFilesGiveAClearErrorAndAnEmptyList)
{
    const char* cases[] = {
        "ffffff7f 00000000",                                              // absurd count of variables
        "01000000 01000000 ff000000 41",                                  // title longer than the file
        "01000000 01000000 00000000 00000000 ffffff7f",                   // absurd count of answers
        "01000000 01000000 00000000 00000000 01000000 05000000 01000000", // codes cut short
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        TVultarValPlus list;
        // The list starts non-empty, so the count of 0 below shows that a failed load drops the
        // former content too.
        list.Add();
        TMemoryStream flx(Hex(c));
        EXPECT_THROW(list.LoadFromStream(flx), EReadError);
        EXPECT_EQ(0, list.Count());
    }
}

TEST(TvultarFictif, StreamRecordIsReadTolerantly)
{
    TvultarFictif f;
    f.encours = 5;
    // A record cut after the title: labels and answers keep their defaults,
    // and the stream ends after the declared bytes that exist.
    TMemoryStream cut(Hex("20000000 01000000 03000000 04000000 41004200"));
    // The record declares 0x20, or 32, bytes but only 16 follow: version, NbrRep, title size 4 and
    // the two units of "AB".
    f.LoadFromStream(cut);
    EXPECT_TRUE(cut.AtEnd());
    EXPECT_EQ(3, f.NbrRep);
    EXPECT_EQ(QStringLiteral("AB"), f.Titre);
    EXPECT_EQ(0, f.encours);

    // Version 0 reads no field; the record is still skipped whole.
    TvultarFictif g;
    g.Titre = QStringLiteral("garde");
    TMemoryStream v0(Hex("08000000 00000000 05000000 ee"));
    g.LoadFromStream(v0);
    // The 4 bytes of the size and the 8 it declares are consumed; the trailing ee is left for the
    // next reader.
    EXPECT_EQ(8 + 4, v0.Position());
    EXPECT_EQ(QStringLiteral("garde"), g.Titre);
    EXPECT_EQ(0, g.VersionLu());

    TMemoryStream zero(Hex("00000000 01000000"));
    g.LoadFromStream(zero);
    EXPECT_EQ(4, zero.Position());
}

TEST(TvultarFictif, AssignCopiesAnswersIntoItsOwnRecords)
{
    TVultarValPlus list;
    TvultarFictif* source = AddAge(list, {1, 2});
    source->encours = 3;
    source->Sauver = false;
    TVultarValPlus copy;
    copy.Assign(list);
    TvultarFictif* f = copy.Items(0);
    EXPECT_EQ(3, f->encours);
    EXPECT_FALSE(f->Sauver);
    EXPECT_EQ(2, f->Reponse.Count());
    ASSERT_EQ(1, f->Valeur.Count());
    // Each list owns its answer records, so a shared pointer would be deleted twice.
    EXPECT_NE(source->Valeur.Items(0), f->Valeur.Items(0));
    EXPECT_EQ(2, f->Valeur.Items(0)->rep[1]);
    // Clear puts Sauver back to true and empties the answers but leaves encours alone, whereas
    // LoadFromStream resets it.
    f->Clear();
    EXPECT_EQ(3, f->encours);
    EXPECT_TRUE(f->Sauver);
    EXPECT_EQ(0, f->Valeur.Count());
}

} // namespace
