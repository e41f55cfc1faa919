/*
 * Checks the list of targets: its record, its copies and the notices it passes on. Each item is
 * stored under its class name with a version and a length, so a class that is not registered can
 * be carried as raw bytes and written back unchanged. A registered class reads its own fields
 * first and leaves the rest of its block to the inherited level. The builders below make such
 * records by hand, and TCibleEssai stands for a registered target that counts what reaches it.
 */
#include "base/streamio.h"
#include "fluxessai.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/document/tdvcibleinconnu.h"
#include "survey/document/tdvcibles.h"
#include "survey/model/octets.h"
#include "survey/model/questionessai.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tinfoobjetdv.h"

#include <gtest/gtest.h>

namespace {

// A target class of this test only: counts the notices it receives and keeps
// a field of its own before the inherited block.
class TCibleEssai : public TDVCibleItem
{
public:
    DECLARE_CLASS_NAME(TCibleEssai, TDVCibleItem)
    using TDVCibleItem::TDVCibleItem;
    void LoadStream(TStream& block) override
    {
        // An empty block leaves Valeur as it was instead of raising a read error.
        if (!block.AtEnd())
            Valeur = StreamReadInt32(block);
        // The inherited level comes last and takes what remains. SaveStream must keep the same
        // order, or the inherited length would be read as Valeur.
        TDVCibleItem::LoadStream(block);
    }
    void SaveStream(TStream& block) override
    {
        StreamWriteInt32(block, Valeur);
        TDVCibleItem::SaveStream(block);
    }
    using TDVCibleItem::Assign;
    void Assign(const TDVCibleItem* Source) override
    {
        // A source of another class leaves Valeur unchanged.
        if (const auto* s = dynamic_cast<const TCibleEssai*>(Source))
            Valeur = s->Valeur;
    }
    void Actualise(const TInfoObjetDV&) override { ++Notices; }
    void UpdateAfterLoad() override { ++Chargements; }
    static QString Title() { return QStringLiteral("Cible d'essai"); }

    qint32 Valeur = 0;
    int Notices = 0;
    int Chargements = 0;
};

// Only the tests that use TCibleEssai or TQuestionEssai call this; TCibleX and TCibleY must stay
// unregistered for the others to mean anything.
void Enregistre()
{
    RegisterCible<TCibleEssai>();
    RegisterQuestionEssai();
}

// The list record of the example: one item of an unknown class TCibleX,
// version 3, 10 bytes.
Octets ItemInconnu(const QByteArray& classe, qint32 version, const QByteArray& octets)
{
    // The length in front of the bytes is what lets a reader pass over an item whose class it does
    // not know.
    Octets item;
    item.ansi(QString::fromLatin1(classe)).i32(version).i32(static_cast<qint32>(octets.size())).brut(octets);
    return item;
}

// The signature is three bare bytes without a length. After it come a block holding a zero,
// another zero, and the block with the count and the items.
Octets ListeSignee(std::initializer_list<Octets> items)
{
    Octets bloc;
    bloc.i32(static_cast<qint32>(items.size()));
    for (const Octets& item : items)
        bloc.brut(item.d);
    return Octets().brut("DVC").bloc(Octets().i32(0)).i32(0).bloc(bloc);
}

} // namespace

TEST(DVCibles, ExampleOfOneUnknownItemRoundTripsByteForByte)
{
    const QByteArray dix = QByteArrayLiteral("0123456789");
    const Octets exemple = ListeSignee({ItemInconnu("TCibleX", 3, dix)});
    // The builder is first held against bytes written out by hand, since the other tests rely on
    // it. The list block is 0x21 = 33 bytes: count 4, name 4 + 7, version 4, length 4 and data 10.
    ASSERT_TRUE(BytesEqual(Octets()
                               .brut("DVC")
                               .hex("04000000 00000000 00000000 21000000 01000000 07000000")
                               .brut("TCibleX")
                               .hex("03000000 0A000000")
                               .brut(dix)
                               .d,
                           exemple.d));

    auto liste = New<TDVCibles>(nullptr);
    TMemoryStream flx(exemple.d);
    liste->LoadFromStream(flx);
    ASSERT_EQ(liste->Count(), 1);
    const auto* item = dynamic_cast<const TDVCibleInconnu*>(liste->Items(0));
    ASSERT_NE(item, nullptr);
    // The item keeps the name and version it was read with, and not those of the class that
    // carries it; saving needs both to give the same bytes.
    EXPECT_EQ(item->TypeInconnu(), QStringLiteral("TCibleX"));
    EXPECT_EQ(item->VersionLu(), 3);
    EXPECT_EQ(item->Owner(), liste.get());
    EXPECT_TRUE(BytesEqual(exemple.d, Ecrit(*liste)));
}

TEST(DVCibles, UnknownItemsSurviveLoadSaveAndAssign)
{
    // Two edge cases join the plain one: an item without any bytes, and one stored under the name
    // of the very class that carries unknown items.
    const Octets deux = ListeSignee({ItemInconnu("TCibleX", 3, QByteArrayLiteral("abc")),
                                     ItemInconnu("TCibleY", 1, QByteArray()), // block of length 0
                                     ItemInconnu("TDVCibleInconnu", 0, QByteArrayLiteral("z"))});
    auto liste = New<TDVCibles>(nullptr);
    TMemoryStream flx(deux.d);
    liste->LoadFromStream(flx);
    ASSERT_EQ(liste->Count(), 3);
    EXPECT_EQ(static_cast<const TDVCibleInconnu*>(liste->Items(1))->FluxInconnu().Size(), 0);
    EXPECT_TRUE(BytesEqual(deux.d, Ecrit(*liste)));

    auto copie = New<TDVCibles>(nullptr);
    copie->Assign(liste.get());
    EXPECT_TRUE(BytesEqual(deux.d, Ecrit(*copie)));
    // Assigning null empties the list.
    copie->Assign(nullptr);
    EXPECT_EQ(copie->Count(), 0);
}

TEST(DVCibles, RegisteredClassesKeepTheirOwnFieldsAndTheInheritedBytes)
{
    Enregistre();
    EXPECT_EQ(TCibleEssai::Title(), QStringLiteral("Cible d'essai"));
    EXPECT_EQ(TDVCibleItem::Tag(), -1);
    EXPECT_TRUE(TDVCibleItem::Description().isEmpty());

    // Its own Int32, then the base level's inner length and bytes.
    Octets bloc;
    // The block is 42, then the length 4 and the bytes "kept", 12 bytes in all. The inherited
    // level has to hold those four bytes, or the comparison after saving would fail.
    bloc.i32(42).bloc(Octets().brut("kept"));
    Octets item;
    item.ansi(QStringLiteral("TCibleEssai")).i32(2).bloc(bloc);
    const Octets enregistrement = ListeSignee({item});

    auto liste = New<TDVCibles>(nullptr);
    TMemoryStream flx(enregistrement.d);
    liste->LoadFromStream(flx);
    ASSERT_EQ(liste->Count(), 1);
    auto* cible = dynamic_cast<TCibleEssai*>(liste->Items(0));
    ASSERT_NE(cible, nullptr);
    EXPECT_EQ(cible->Valeur, 42);
    EXPECT_TRUE(BytesEqual(enregistrement.d, Ecrit(*liste)));
    // Loading and this call together must give one notice, not two.
    liste->UpdateAfterLoad();
    EXPECT_EQ(cible->Chargements, 1);

    // A registered name that is not a target class is an unknown item.
    auto autre = TDVCibleItem::CreateFromClassName(liste.get(), QStringLiteral("TObjetDV"));
    EXPECT_NE(dynamic_cast<TDVCibleInconnu*>(autre.get()), nullptr);
    // An empty name gives no item at all, unlike an unknown name, so a caller has to check for
    // null.
    EXPECT_EQ(TDVCibleItem::CreateFromClassName(liste.get(), QString()), nullptr);
}

TEST(DVCibles, WrongSignatureLeavesTheListAndReadsThreeBytes)
{
    auto liste = New<TDVCibles>(nullptr);
    // The list is filled first, so that a refused record has something to spoil.
    TMemoryStream bon(ListeSignee({ItemInconnu("TCibleX", 1, QByteArrayLiteral("a"))}).d);
    liste->LoadFromStream(bon);
    const QByteArray avant = Ecrit(*liste);

    QByteArray faux = ListeSignee({}).d;
    // The signature becomes DVX, with the rest of the record left sound.
    faux[2] = 'X';
    TMemoryStream flx(faux);
    liste->LoadFromStream(flx);
    // Reading stops right after the signature. The remainder of the record is still in the stream,
    // and the caller has to deal with it.
    EXPECT_EQ(flx.Position(), 3);
    EXPECT_EQ(liste->Count(), 1);
    EXPECT_TRUE(BytesEqual(avant, Ecrit(*liste)));
}

TEST(DVCibles, OnlyStructuralChangesOfQuestionsAndAnswersReachTheItems)
{
    Enregistre();
    auto liste = New<TDVCibles>(nullptr);
    auto item = New<TCibleEssai>(liste.get());
    // The pointer is taken before the move; the list then owns the item and the address stays the
    // same.
    TCibleEssai* cible = item.get();
    liste->Add(std::move(item));

    auto question = CreateObjetDV<TQuestionEssai>(nullptr);
    auto reponse = CreateObjetDV<TDVReponse>(nullptr);
    auto texte = CreateObjetDV<TObjetDV>(nullptr);
    struct Cas
    {
        const char* nom;
        TTMajQuestionnaire genre;
        TObjetDV* expediteur;
        int notices;
    };
    using enum TTMajQuestionnaire;
    // Both the kind of change and the sender decide. An insertion reaches the item from a question
    // but not from a plain element, and a question's label change or load does not reach it.
    const Cas cas[] = {
        {"question inserted", ttmInsert, question.get(), 1},
        {"answer deleted", ttmDelete, reponse.get(), 1},
        {"question added", ttmAjout, question.get(), 1},
        {"change of type", ttmChangeType, question.get(), 1},
        {"label changed", ttmModifLibelle, question.get(), 0},
        {"load", ttmLoad, question.get(), 0},
        {"element neither question nor answer", ttmInsert, texte.get(), 0},
        {"no sender", ttmDelete, nullptr, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // One item serves all the cases, so its count starts again each time.
        cible->Notices = 0;
        TInfoObjetDV iodv(nullptr);
        iodv.SetTypeModifOriginal(c.genre);
        // Both kinds are set alike, so the outcome does not depend on which of them the list
        // reads.
        iodv.SetTypeModif(c.genre);
        iodv.SetSenderObjDV(c.expediteur);
        liste->Actualise(iodv);
        EXPECT_EQ(cible->Notices, c.notices);
    }
}

TEST(DVCibles, DamagedRecordsRaiseAReadError)
{
    // The item announces 1000 bytes and has 3, while the list block around it has its true length.
    // The error must therefore come from the item's own length.
    Octets longueurTropGrande;
    longueurTropGrande.ansi(QStringLiteral("TCibleX")).i32(0).i32(1000).brut("abc");
    const QByteArray cas[] = {
        ListeSignee({longueurTropGrande}).d,
        // Two items announced, one present.
        Octets()
            .brut("DVC")
            .bloc(Octets().i32(0))
            .i32(0)
            .bloc(Octets().i32(2).brut(ItemInconnu("TCibleX", 0, "a").d))
            .d,
        // A list block longer than the stream.
        Octets().brut("DVC").bloc(Octets().i32(0)).i32(0).i32(5000).i32(0).d,
    };
    for (const QByteArray& octets : cas) {
        auto liste = New<TDVCibles>(nullptr);
        TMemoryStream flx(octets);
        EXPECT_THROW(liste->LoadFromStream(flx), EReadError);
    }
}
