/*
 * Pins the stream format of a container of option documents and the rules for the identifiers that
 * name them. Most tests build a record by hand with Record and Item, load it, check the documents
 * and save again to compare bytes; the others go through GetParClasseIdentificateur, which returns
 * the document asked for or creates it. Classes are found by name, so SetUp registers them before
 * anything is created or loaded. Documents of a class that is not registered must still come back
 * byte for byte, including an older kind whose fields run on past its block.
 */
#include "optiondocsessai.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/document/tmfparametres.h"
#include "survey/model/octets.h"

namespace {

class Conteneur : public ::testing::Test
{
protected:
    void SetUp() override { RegisterOptionDocsEssai(); }

    static QByteArray Ecrit(TMFParametres& conteneur)
    {
        TMemoryStream flux;
        conteneur.SaveToStream(flux);
        return flux.Data();
    }
    static void Lit(TMFParametres& conteneur, const QByteArray& octets)
    {
        TMemoryStream flux(octets);
        conteneur.LoadFromStream(flux);
    }
    // A container record around the given items.
    static QByteArray Record(qint32 nombre, const Octets& items, qint32 version = 0)
    {
        // The version stays outside the block; the block's length covers the count and the items.
        return Octets().i32(version).bloc(Octets().i32(nombre).brut(items.d)).d;
    }
    // The record of an option document of any class: version, then the block
    // holding the identifier's sub-block and whatever follows.
    static Octets Item(const QByteArray& classe, qint32 version, const QString& id, const Octets& suite = {})
    {
        // The identifier has a sub-block of its own at the head of the block, so it can be read
        // even when the class, and thus the rest, is unknown. suite is placed inside the block;
        // bytes appended to the returned value fall outside it.
        return Octets().court(classe).i32(version).bloc(Octets().bloc(Octets().ansi(id)).brut(suite.d));
    }

    // Built anew for each test, so no identifier is already taken when a test starts.
    TMFParametres conteneur{nullptr};
};

TEST_F(Conteneur, EmptyContainerIsTwelveBytes)
{
    // Version 0, a block length of 4, then a count of 0.
    EXPECT_TRUE(BytesEqual(Hex("00000000 04000000 00000000"), Ecrit(conteneur)));
}

TEST_F(Conteneur, CustomDocumentGoldenBytes)
{
    // Not a mere check: this call creates the document that is saved below.
    ASSERT_NE(conteneur.GetParClasseIdentificateur(QStringLiteral("TOptionDocCustom"), QStringLiteral("OMR")),
              nullptr);
    // Lengths are spelled out here instead of being computed by bloc. The identifier takes 4 + 3 =
    // 7 bytes and two empty titles take 4 + 4 = 8; with the two sub-block lengths, the block is 4
    // + 7 + 4 + 8 = 23.
    const Octets item = Octets()
                            .court("TOptionDocCustom")
                            .i32(2)
                            .i32(23)
                            .i32(7)
                            .ansi(QStringLiteral("OMR"))
                            .i32(8)
                            .i32(0)
                            .i32(0);
    EXPECT_TRUE(BytesEqual(Record(1, item), Ecrit(conteneur)));
}

TEST_F(Conteneur, TitlesRoundTrip)
{
    auto* doc = static_cast<TOptionDocCustom*>(
        conteneur.GetParClasseIdentificateur(QStringLiteral("TOptionDocCustom"), QStringLiteral(" Mon id ")));
    doc->SetTitreDocument(QStringLiteral("Enquête"));
    doc->SetTitrePresentation(QStringLiteral("Présentation"));
    const QByteArray octets = Ecrit(conteneur);

    TMFParametres relu(nullptr);
    Lit(relu, octets);
    ASSERT_EQ(relu.Count(), 1);
    // The class has to be restored from the name in the record, hence a checked cast before the
    // titles are read.
    auto* lu = dynamic_cast<TOptionDocCustom*>(relu.GetItem(0));
    ASSERT_NE(lu, nullptr);
    // The container keeps the identifier as given; the record trims it.
    EXPECT_EQ(doc->Identificateur(), QStringLiteral(" Mon id "));
    EXPECT_EQ(lu->Identificateur(), QStringLiteral("Mon id"));
    EXPECT_EQ(lu->TitreDocument(), QStringLiteral("Enquête"));
    EXPECT_EQ(lu->TitrePresentation(), QStringLiteral("Présentation"));
    // The parent is the container that loaded the document, not the one that saved it.
    EXPECT_EQ(lu->Parent(), &relu);
    // Only the trimmed identifier was ever written, so saving the loaded copy gives the same bytes
    // although the two identifiers differ in memory.
    EXPECT_TRUE(BytesEqual(octets, Ecrit(relu)));
}

TEST_F(Conteneur, IdentifiersAreUniqueWithoutCase)
{
    TOptionDocGen* omr =
        conteneur.GetParClasseIdentificateur(QStringLiteral("TOptionDocCustom"), QStringLiteral("OMR"));
    const struct
    {
        // The same identifier in another case, the same again, then an empty and a blank one: all
        // four get the same message.
        const char* id;
    } refuses[] = {{"omr"}, {"OMR"}, {""}, {"   "}};
    for (const auto& c : refuses) {
        SCOPED_TRACE(c.id);
        std::unique_ptr<TOptionDocGen> item = New<TOptionDocCustom>(&conteneur);
        TOptionDocGen* brut = item.get();
        try {
            // Add takes the pointer by reference and must empty it only on success. On a refusal
            // the caller still owns the document, as the check on brut shows.
            conteneur.Add(item, QString::fromUtf8(c.id));
            FAIL() << "accepted";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Erreur : Identificateur déjà utilisé"));
        }
        EXPECT_EQ(item.get(), brut); // still the caller's
        EXPECT_EQ(conteneur.Count(), 1);
    }
    // The same identifier in another case names the same document.
    EXPECT_EQ(conteneur.GetParClasseIdentificateur(QStringLiteral("tOptionDocCustom"), QStringLiteral("omr")),
              omr);
}

TEST_F(Conteneur, LoadEndsOnATakenIdentifier)
{
    // Identifiers are unique across classes: a TOptionDocOMR can't use "omr" while a
    // TOptionDocCustom holds "OMR".
    const Octets items = Octets()
                             .brut(Item("TOptionDocCustom", 0, QStringLiteral("OMR")).d)
                             .brut(Item("TOptionDocOMR", 0, QStringLiteral("omr")).d);
    try {
        Lit(conteneur, Record(2, items));
        FAIL() << "loaded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Erreur : Identificateur déjà utilisé"));
    }
    // A failed load isn't rolled back: what was read before the clash stays in the container.
    EXPECT_EQ(conteneur.Count(), 1);
}

TEST_F(Conteneur, BlankIdentifierIsRefusedBySetter)
{
    auto doc = New<TOptionDocGen>(&conteneur);
    doc->SetIdentificateur(QStringLiteral(" a "));
    try {
        // A tab counts as blank too. The refusal comes before any change, so the earlier value
        // stays, with its spaces as given.
        doc->SetIdentificateur(QStringLiteral(" \t"));
        FAIL() << "accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("L'identificateur ne peut pas être vide."));
    }
    EXPECT_EQ(doc->Identificateur(), QStringLiteral(" a "));
}

TEST_F(Conteneur, VersionZeroCustomReadsNoTitlesAndWritesVersionTwo)
{
    // A second sub-block follows, but version 0 has no titles.
    const Octets suite = Octets().bloc(Octets().ansi(QStringLiteral("T1")).ansi(QStringLiteral("T2")));
    // The block's length lets the loader step over the two titles without reading them.
    Lit(conteneur, Record(1, Item("TOptionDocCustom", 0, QStringLiteral("X"), suite)));
    ASSERT_EQ(conteneur.Count(), 1);
    auto* doc = static_cast<TOptionDocCustom*>(conteneur.GetItem(0));
    // Version() tells what was read, while saving always writes 2, with two empty titles in the
    // second sub-block.
    EXPECT_EQ(doc->Version(), 0);
    EXPECT_TRUE(doc->TitreDocument().isEmpty());
    const Octets attendu =
        Octets()
            .court("TOptionDocCustom")
            .i32(2)
            .bloc(Octets().bloc(Octets().ansi(QStringLiteral("X"))).bloc(Octets().i32(0).i32(0)));
    EXPECT_TRUE(BytesEqual(Record(1, attendu), Ecrit(conteneur)));
}

TEST_F(Conteneur, ShortRecordsKeepDefaults)
{
    // Records that end early, but between fields. Whatever is absent keeps its default; an empty
    // id marks the case that can't be added to the container.
    const struct
    {
        const char* cas;
        Octets item;
        const char* id;
        const char* titre;
    } cases[] = {
        // Version, no length: the document keeps its defaults.
        {"no block", Octets().court("TOptionDocCustom").i32(1), "", ""},
        {"no second sub-block", Item("TOptionDocCustom", 2, QStringLiteral("A")), "A", ""},
        {"document title only",
         Item("TOptionDocCustom", 2, QStringLiteral("B"),
              Octets().bloc(Octets().ansi(QStringLiteral("Titre")))),
         "B", "Titre"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cas);
        TMFParametres lu(nullptr);
        // With no block there is no identifier, and a blank identifier is refused, so this case
        // throws where the others load.
        if (QByteArray(c.id).isEmpty()) {
            // Without an identifier the document cannot join the container.
            EXPECT_THROW(Lit(lu, Record(1, c.item)), Exception);
            continue;
        }
        Lit(lu, Record(1, c.item));
        ASSERT_EQ(lu.Count(), 1);
        auto* doc = static_cast<TOptionDocCustom*>(lu.GetItem(0));
        EXPECT_EQ(doc->Identificateur(), QString::fromUtf8(c.id));
        EXPECT_EQ(doc->TitreDocument(), QString::fromUtf8(c.titre));
        EXPECT_TRUE(doc->TitrePresentation().isEmpty());
    }
}

TEST_F(Conteneur, DamagedLengthsAreReadErrors)
{
    // Each case announces more than there is: 100 bytes with 4 left, over two billion items with
    // none, 50 bytes with 4, 40 with none, 30 with 4. Unlike an absent field, this is an error at
    // every level of the record.
    const struct
    {
        const char* cas;
        QByteArray octets;
    } cases[] = {
        {"container block", Octets().i32(0).i32(100).i32(0).d},
        {"item count", Octets().i32(0).bloc(Octets().i32(0x7FFFFFFF)).d},
        {"record block", Record(1, Octets().court("TOptionDocCustom").i32(2).i32(50).i32(0))},
        {"identifier sub-block", Record(1, Octets().court("TOptionDocCustom").i32(2).bloc(Octets().i32(40)))},
        {"titles sub-block",
         Record(1, Item("TOptionDocCustom", 2, QStringLiteral("A"), Octets().i32(30).i32(0)))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cas);
        TMFParametres lu(nullptr);
        EXPECT_THROW(Lit(lu, c.octets), EReadError);
    }
}

TEST_F(Conteneur, EndOfStreamIsNoError)
{
    // Nothing at all, a version alone, a version with an empty block, and a version with a length
    // of 4 and no byte after it. A container cut at these points loads as empty.
    for (const char* hex : {"", "00000000", "00000000 00000000", "01000000 04000000"}) {
        SCOPED_TRACE(hex);
        TMFParametres lu(nullptr);
        EXPECT_NO_THROW(Lit(lu, Hex(hex)));
        EXPECT_EQ(lu.Count(), 0);
    }
}

TEST_F(Conteneur, TailBytesAfterItemsComeBack)
{
    // One document is announced, and six more bytes follow it inside the block. They must be kept
    // and written back after the documents, along with the container's version 3, so that saving
    // loses nothing.
    const QByteArray octets = Octets()
                                  .i32(3)
                                  .bloc(Octets()
                                            .i32(1)
                                            .brut(Item("TOptionDocCustom", 2, QStringLiteral("A"),
                                                       Octets().bloc(Octets().i32(0).i32(0)))
                                                      .d)
                                            .hex("DEADBEEF 0102"))
                                  .d;
    Lit(conteneur, octets);
    ASSERT_EQ(conteneur.Count(), 1);
    EXPECT_EQ(conteneur.Version(), 3);
    EXPECT_TRUE(BytesEqual(octets, Ecrit(conteneur)));
}

TEST_F(Conteneur, UnregisteredClassKeepsItsWholeRecord)
{
    // A newer class that writes more than the identifier, followed by a
    // registered document that must still load.
    const Octets inconnu = Item("TOptionDocFutur", 7, QStringLiteral("FUTUR"),
                                Octets().bloc(Octets().i32(42).ansi(QStringLiteral("données"))));
    const Octets suivant =
        Item("TOptionDocCustom", 2, QStringLiteral("A"), Octets().bloc(Octets().i32(0).i32(0)));
    const QByteArray octets = Record(2, Octets().brut(inconnu.d).brut(suivant.d));
    // The unknown document is kept as raw bytes, and its block length says where the next one
    // starts. Only its class name, version and identifier are read out.
    Lit(conteneur, octets);
    ASSERT_EQ(conteneur.Count(), 2);
    TOptionDocGen* doc = conteneur.GetItem(0);
    EXPECT_TRUE(doc->IsInconnu());
    EXPECT_EQ(doc->ClassNameInconnu(), QStringLiteral("TOptionDocFutur"));
    EXPECT_EQ(doc->Version(), 7);
    EXPECT_EQ(doc->Identificateur(), QStringLiteral("FUTUR"));
    EXPECT_TRUE(BytesEqual(octets, Ecrit(conteneur)));

    // A copy of the container keeps it too.
    TMFParametres copie(nullptr);
    // The raw record has to be copied with the document; otherwise the copy would save different
    // bytes.
    copie.Assign(conteneur);
    ASSERT_EQ(copie.Count(), 2);
    EXPECT_TRUE(BytesEqual(octets, Ecrit(copie)));
}

TEST_F(Conteneur, GetOrCreate)
{
    TOptionDocGen* omr =
        conteneur.GetParClasseIdentificateur(QStringLiteral("TOptionDocOMR"), QStringLiteral("OMR"));
    ASSERT_NE(omr, nullptr);
    EXPECT_EQ(omr->ClassName(), QStringLiteral("TOptionDocOMR"));
    EXPECT_EQ(omr->Parent(), &conteneur);
    EXPECT_EQ(conteneur.GetParClasseIdentificateur(QStringLiteral("TOptionDocOMR"), QStringLiteral("OMR")),
              omr);

    // Requests that yield null and leave the count at 1: asking for a document that can't be had
    // must neither throw nor add anything.
    const struct
    {
        const char* classe;
        const char* id;
    } nuls[] = {
        {"TOptionDocCustom", "OMR"},    // held by another class
        {"TOptionDocVultar", "VULTAR"}, // not registered
        {"TOptionDocOMR", "  "},        // blank
        {"TObjetDV", "X"},              // not an option document
    };
    for (const auto& c : nuls) {
        SCOPED_TRACE(c.classe);
        EXPECT_EQ(conteneur.GetParClasseIdentificateur(QString::fromUtf8(c.classe), QString::fromUtf8(c.id)),
                  nullptr);
        EXPECT_EQ(conteneur.Count(), 1);
    }
    EXPECT_EQ(conteneur.GetParIdentificateur(QStringLiteral("omr")), omr);
    EXPECT_EQ(conteneur.GetParIdentificateur(QStringLiteral("KORDANE")), nullptr);
    // IndexOfClassName looks for the class itself, ignoring case. IndexOfClassNameIs also accepts
    // derived classes: asked for TOptionDocCustom, it finds the TOptionDocOMR at 0.
    // GetParClasseIdentificateur is stricter, since the same pair of classes gave null above.
    EXPECT_EQ(conteneur.IndexOfClassName(QStringLiteral("toptiondocomr")), 0);
    EXPECT_EQ(conteneur.IndexOfClassNameIs(QStringLiteral("TOptionDocCustom")), 0);
    EXPECT_EQ(conteneur.IndexOfClassNameIs(QStringLiteral("TOptionDocKordane")), -1);
    EXPECT_EQ(conteneur.IndexOfClassNameIs(QStringLiteral("TOptionDocInexistant")), -1);
}

TEST_F(Conteneur, AssignKeepsHeldIdentifiers)
{
    auto* ici = static_cast<TOptionDocCustom*>(
        conteneur.GetParClasseIdentificateur(QStringLiteral("TOptionDocCustom"), QStringLiteral("OMR")));
    ici->SetTitreDocument(QStringLiteral("ici"));

    TMFParametres source(nullptr);
    source.GetParClasseIdentificateur(QStringLiteral("TOptionDocOMR"), QStringLiteral("omr"));
    source.GetParClasseIdentificateur(QStringLiteral("TOptionDocKordane"), QStringLiteral("KORDANE"));

    // Assign merges into what is already there. "omr" is taken by a document of another class,
    // which stays as it was, title included; only KORDANE is added, as a new object whose parent
    // is this container.
    conteneur.Assign(source);
    ASSERT_EQ(conteneur.Count(), 2);
    EXPECT_EQ(conteneur.GetItem(0), ici);
    EXPECT_EQ(ici->TitreDocument(), QStringLiteral("ici"));
    EXPECT_EQ(conteneur.GetItem(1)->ClassName(), QStringLiteral("TOptionDocKordane"));
    EXPECT_NE(conteneur.GetItem(1), source.GetItem(1));
    EXPECT_EQ(conteneur.GetItem(1)->Parent(), &conteneur);
}

// The data-entry options of earlier documents: the option-document record,
// then eight runs of fields of which nothing is kept.
Octets RunsVultarAncien()
{
    Octets o;
    // 1: a list record: its version, then its length and block.
    o.i32(0).bloc(Octets().i32(0));
    // 2: I x2, B x2, I, S, B x2, I, B x6, I x6
    o.i32(21).i32(22).b(true).b(false).i32(23).ansi(QStringLiteral("run2")).b(true).b(true).i32(24);
    for (int i = 0; i < 6; ++i)
        o.b(i % 2);
    for (int i = 0; i < 6; ++i)
        o.i32(25 + i);
    // 3: six string lists.
    for (int i = 0; i < 6; ++i) {
        // The counts go 0, 1, 2, 0, 1, 2, so empty lists are met both at the start and between
        // filled ones.
        o.i32(i % 3);
        for (int j = 0; j < i % 3; ++j)
            o.ansi(QStringLiteral("l%1").arg(j));
    }
    // 4: I x2, Y, S, I x4, B, I, B, I, B, S x2, B x2, S x3
    o.i32(41).i32(42).u8(7).ansi(QStringLiteral("s4"));
    for (int i = 0; i < 4; ++i)
        o.i32(43 + i);
    o.b(true).i32(47).b(false).i32(48).b(true).ansi(QStringLiteral("a")).ansi(QString());
    o.b(true).b(true).ansi(QStringLiteral("b")).ansi(QStringLiteral("c")).ansi(QStringLiteral("d"));
    // 5: B x19, I x3, S x12, I x2, S x2, I x2, D
    for (int i = 0; i < 19; ++i)
        o.b(true);
    o.i32(51).i32(52).i32(53);
    for (int i = 0; i < 12; ++i)
        o.ansi(QStringLiteral("t%1").arg(i));
    o.i32(54).i32(55).ansi(QStringLiteral("u")).ansi(QStringLiteral("v")).i32(56).i32(57).dbl(5.5);
    // 6: two entries K, K, I
    o.i32(2);
    for (int i = 0; i < 2; ++i)
        o.bloc(Octets().hex("0102")).bloc(Octets()).i32(60 + i);
    // 7: one entry I, K
    o.i32(1).i32(70).bloc(Octets().hex("AABBCC"));
    // 8: S, B, I x3, B, I, B x12, S, B, I, B, I, B x3, S x2
    o.ansi(QStringLiteral("w")).b(true).i32(81).i32(82).i32(83).b(false).i32(84);
    for (int i = 0; i < 12; ++i)
        o.b(false);
    o.ansi(QStringLiteral("x")).b(true).i32(85).b(true).i32(86).b(true).b(true).b(true);
    o.ansi(QStringLiteral("y")).ansi(QStringLiteral("z"));
    return o;
}

TEST_F(Conteneur, LegacyDataEntryRecordIsConsumedExactly)
{
    // brut is applied to the finished item, so the runs lie after its block and its length doesn't
    // cover them. Skipping by length, as for other unregistered classes, would take the first run
    // for the next document.
    const Octets vultar = Item("TOptionDocVultar", 3, QStringLiteral("VULTAR")).brut(RunsVultarAncien().d);
    const Octets suivant =
        Item("TOptionDocCustom", 2, QStringLiteral("A"), Octets().bloc(Octets().i32(0).i32(0)));
    const QByteArray octets = Record(2, Octets().brut(vultar.d).brut(suivant.d));
    Lit(conteneur, octets);
    ASSERT_EQ(conteneur.Count(), 2);
    TOptionDocGen* doc = conteneur.GetItem(0);
    EXPECT_TRUE(doc->IsInconnu());
    EXPECT_EQ(doc->ClassNameInconnu(), QStringLiteral("TOptionDocVultar"));
    EXPECT_EQ(doc->Version(), 3);
    EXPECT_EQ(doc->Identificateur(), QStringLiteral("VULTAR"));
    // The next document starts right after the last run.
    EXPECT_EQ(conteneur.GetItem(1)->Identificateur(), QStringLiteral("A"));
    // Although none of the fields is exposed, the runs are kept as raw bytes and written back
    // whole.
    EXPECT_TRUE(BytesEqual(octets, Ecrit(conteneur)));
}

TEST_F(Conteneur, LegacyDataEntryRecordCutStopsCleanly)
{
    const QByteArray complet =
        Item("TOptionDocVultar", 3, QStringLiteral("VULTAR")).brut(RunsVultarAncien().d).d;
    // The size of the item without its runs is the offset of the first run. Every cut below lies
    // beyond it, so the identifier is always complete.
    const qsizetype debutRuns = Item("TOptionDocVultar", 3, QStringLiteral("VULTAR")).d.size();
    // Inside run 2's text, between two fields of run 5, inside run 6's
    // counted entries, inside the last text.
    for (qsizetype coupe :
         {debutRuns + 3, debutRuns + 60, qsizetype(complet.size() - 90), qsizetype(complet.size() - 1)}) {
        SCOPED_TRACE(coupe);
        // Record computes its length from the shortened bytes, so the container's block is sound
        // and only the runs stop early.
        const QByteArray octets = Record(1, Octets().brut(complet.left(coupe)));
        TMFParametres lu(nullptr);
        ASSERT_NO_THROW(Lit(lu, octets));
        ASSERT_EQ(lu.Count(), 1);
        EXPECT_EQ(lu.GetItem(0)->Identificateur(), QStringLiteral("VULTAR"));
        // The part of the runs that was present is kept and saved again unchanged, with nothing
        // added to complete it.
        EXPECT_TRUE(BytesEqual(octets, Ecrit(lu)));
    }
}

TEST_F(Conteneur, LegacyCountBeyondTheBytesStops)
{
    // Run 6 announces two billion entries, then the stream ends.
    const QByteArray runs = RunsVultarAncien().d;
    // Finds run 6 by its first bytes: a count of 2, then a block holding 0102. indexOf returns the
    // first match, so no earlier run may contain the same sequence.
    const QByteArray avantRun6 = runs.left(runs.indexOf(Octets().i32(2).bloc(Octets().hex("0102")).d));
    const Octets vultar =
        Item("TOptionDocVultar", 3, QStringLiteral("VULTAR")).brut(avantRun6).i32(0x7FFFFFFF);
    TMFParametres lu(nullptr);
    // The reader must stop when the bytes run out, whatever the count says, and keep the document.
    // A container's own item count set too high is a read error instead.
    ASSERT_NO_THROW(Lit(lu, Record(1, vultar)));
    EXPECT_EQ(lu.Count(), 1);
}

} // namespace
