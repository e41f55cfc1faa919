// Property sets of survey elements: finding a set by application or class,
// the list and set records, sets of classes this program does not know.
#include "base/streamio.h"
#include "octets.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "platform/tstringlist.h"
#include "support/golden.h"
#include "survey/model/classespropappli.h"
#include "survey/model/registersurveymodel.h"
#include "survey/model/tobjetdv.h"
#include "survey/model/tpropobj.h"

namespace {

// The paper-form sets as their library declares them, with one field.
class TPropAppliOMR : public TPropAppli
{
public:
    DECLARE_CLASS_NAME(TPropAppliOMR, TPropAppli)
    using TPropAppli::TPropAppli;
};

// Adds no field; it provides a middle ancestor, so lookups by base class can be tested on an
// object two levels further down than TPropAppliOMR's parent.
class TPropAppliOMRBase : public TPropAppliOMR
{
public:
    DECLARE_CLASS_NAME(TPropAppliOMRBase, TPropAppliOMR)
    using TPropAppliOMR::TPropAppliOMR;
};

// Each override runs the inherited part first, because the base's int32 placeholder precedes Cases
// in the block. A block of the int32 values 0 and 12 is thus read as placeholder 0 and Cases 12.
// Changing this order in only one of LoadStream and SaveStream would swap the two.
class TPropAppliOMRQuali : public TPropAppliOMRBase
{
public:
    DECLARE_CLASS_NAME(TPropAppliOMRQuali, TPropAppliOMRBase)
    using TPropAppliOMRBase::TPropAppliOMRBase;
    void Init() override
    {
        TPropAppliOMRBase::Init();
        Cases = 0;
    }
    void LoadStream(TStream& block) override
    {
        TPropAppliOMRBase::LoadStream(block);
        // A block that ends after the inherited part, or is empty, leaves Cases at its current
        // value instead of reading past the end.
        if (!block.AtEnd())
            Cases = StreamReadInt32(block);
    }
    void SaveStream(TStream& block) override
    {
        TPropAppliOMRBase::SaveStream(block);
        StreamWriteInt32(block, Cases);
    }
    void Assign(const TPropAppli& Source) override
    {
        TPropAppliOMRBase::Assign(Source);
        // The source may be any kind of set. For another class the cast gives null and Cases stays
        // unchanged.
        if (const auto* s = dynamic_cast<const TPropAppliOMRQuali*>(&Source))
            Cases = s->Cases;
    }
    void GetFichierAttached(TStringList& TSL) override { TSL.Add(QStringLiteral("cases.bmp")); }
    qint32 Cases = 0;
};

class ProprietesAppli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSurveyModelClasses();
        // Naming the most derived class must make its bases available too: a later test obtains a
        // TPropAppliOMR from an element and casts it to the local class. SetUp runs before every
        // test, so repeated registration has to be harmless.
        RegisterPropAppli<TPropAppliOMRQuali>();
    }
};

QByteArray Ecrit(TPropObj& liste)
{
    TMemoryStream flux;
    liste.SaveToStream(flux);
    return flux.Data();
}

// A set record: class name, version, block.
Octets Jeu(const QByteArray& classe, qint32 version, const Octets& bloc)
{
    // bloc puts an int32 length before the bytes, whereas brut, used by the callers, inserts a
    // finished record as it is.
    return Octets().court(classe).i32(version).bloc(bloc);
}

} // namespace

TEST_F(ProprietesAppli, AnEmptyListIsTwelveBytesAndReadsBackEmpty)
{
    TPropObj liste(nullptr);
    const QByteArray octets = Ecrit(liste);
    // Three little-endian int32 values: list version 0, block length 4, and the count 0, which is
    // itself the whole block.
    EXPECT_TRUE(BytesEqual(Hex("00000000 04000000 00000000"), octets));

    TPropObj relue(nullptr);
    TMemoryStream flux(octets);
    relue.LoadFromStream(flux);
    EXPECT_EQ(relue.Count(), 0);
    EXPECT_EQ(flux.Position(), 12);

    TMemoryStream vide;
    // A stream without even a version is accepted as an empty list and raises no error.
    relue.LoadFromStream(vide);
    EXPECT_EQ(relue.Count(), 0);
}

TEST_F(ProprietesAppli, SetsByApplicationOrClass)
{
    auto element = CreateObjetDV<TObjetDV>(nullptr);
    TPropObj& liste = element->Propriete();
    EXPECT_EQ(liste.Parent(), element.get());
    auto quali = std::make_unique<TPropAppliOMRQuali>(&liste);
    quali->Init();
    // The list takes ownership in the next statement and leaves quali empty, so the plain pointer
    // is kept beforehand for the comparisons.
    TPropAppli* q = quali.get();
    liste.Add(std::move(quali));

    // The application name ignores case and a descendant class matches.
    EXPECT_EQ(liste.GetPropAppli(QStringLiteral("omr")), q);
    EXPECT_EQ(element->PropAppliOMR(), q);
    EXPECT_EQ(q->Parent(), &liste);

    // No class answers to "IA" or to the image set: nothing is made.
    EXPECT_EQ(element->PropAppliIA(), nullptr);
    EXPECT_EQ(liste.GetPropAppli(QStringLiteral("TPropAppliOMRImage")), nullptr);
    EXPECT_EQ(liste.Count(), 1);

    // A registered class without a set gets one, once.
    auto autre = CreateObjetDV<TObjetDV>(nullptr);
    TPropAppli* omr = autre->PropAppliOMR();
    ASSERT_TRUE(omr);
    EXPECT_EQ(omr->ClassName(), QStringLiteral("TPropAppliOMR"));
    // The first call created the set; the second must return the same object, and the count stays
    // at 1.
    EXPECT_EQ(autre->PropAppliOMR(), omr);
    EXPECT_EQ(autre->Propriete().Count(), 1);

    omr->SetIdentificateur(QStringLiteral("Papier"));
    // IndexOfClassName wants the object's own class, ignoring case, so the ancestor TPropAppliOMR
    // gives -1. IndexOfClassNameIs also accepts ancestors, by name or as a template argument.
    EXPECT_EQ(liste.IndexOfClassName(QStringLiteral("tpropappliomrquali")), 0);
    EXPECT_EQ(liste.IndexOfClassName(QStringLiteral("TPropAppliOMR")), -1);
    EXPECT_EQ(liste.IndexOfClassNameIs(QStringLiteral("TPropAppliOMRBase")), 0);
    EXPECT_EQ(liste.IndexOfClassNameIs(QStringLiteral("TPropAppliOMRTexte")), -1);
    EXPECT_EQ(liste.IndexOfClassNameIs<TPropAppliOMR>(), 0);
    EXPECT_EQ(autre->Propriete().IndexOfIdentificateur(QStringLiteral("PAPIER")), 0);
    EXPECT_EQ(autre->Propriete().IndexOfIdentificateur(QStringLiteral("Autre")), -1);

    TStringList fichiers;
    // The element holds no file name of its own here; "cases.bmp" comes from the set in its
    // property list.
    element->GetFichierAttached(fichiers);
    EXPECT_EQ(fichiers.ToQStringList(), QStringList{QStringLiteral("cases.bmp")});
}

TEST_F(ProprietesAppli, RecordsOfRegisteredAndUnknownSetsAndTheTail)
{
    // A registered set, a set of an unknown class with a long block, another
    // registered set, and bytes after the last record.
    const Octets inconnu = Octets().i32(0).i32(7).ansi(QStringLiteral("papier")).hex("AABBCC");
    // The count is 3, so DEADBEEF lies inside the list's block but after the last record. The
    // loader must keep these four bytes apart to write them back.
    const Octets bloc = Octets()
                            .i32(3)
                            .brut(Jeu("TPropAppliOMRQuali", 2, Octets().i32(0).i32(12)).d)
                            .brut(Jeu("TPropAppliInconnu", 5, inconnu).d)
                            .brut(Jeu("TPropAppliOMRQuali", 0, Octets().i32(0).i32(4)).d)
                            .hex("DEADBEEF");
    // List version 1 differs from the 0 of a new list, so the byte comparison below also shows
    // that a loaded version is kept.
    const QByteArray octets = Octets().i32(1).bloc(bloc).d;

    TPropObj liste(nullptr);
    TMemoryStream flux(octets);
    liste.LoadFromStream(flux);
    ASSERT_EQ(liste.Count(), 3);
    EXPECT_EQ(flux.Position(), octets.size());
    auto* premier = dynamic_cast<TPropAppliOMRQuali*>(liste.GetItem(0));
    ASSERT_TRUE(premier);
    EXPECT_EQ(premier->Cases, 12);
    EXPECT_EQ(premier->Version(), 2);
    EXPECT_TRUE(liste.GetItem(1)->IsInconnu());
    // An unknown class is held by a plain TPropAppli that remembers the name from the record.
    // ClassName therefore gives the holder's class, and only ClassNameInconnu gives the stored
    // one.
    EXPECT_EQ(liste.GetItem(1)->ClassNameInconnu(), QStringLiteral("TPropAppliInconnu"));
    EXPECT_EQ(liste.GetItem(1)->ClassName(), QStringLiteral("TPropAppli"));
    EXPECT_EQ(dynamic_cast<TPropAppliOMRQuali*>(liste.GetItem(2))->Cases, 4);

    // Everything comes back: the unknown set's whole block, the tail.
    EXPECT_TRUE(BytesEqual(octets, Ecrit(liste)));

    // So does a copy of the list, the unknown set with its version.
    TPropObj copie(nullptr);
    copie.AssignFrom(liste);
    ASSERT_EQ(copie.Count(), 3);
    // The copy owns separate objects; sharing them would leave two lists owning the same set.
    EXPECT_NE(copie.GetItem(0), liste.GetItem(0));
    EXPECT_EQ(dynamic_cast<TPropAppliOMRQuali*>(copie.GetItem(0))->Cases, 12);
    EXPECT_EQ(copie.GetItem(0)->Version(), 0); // a copy is a new set
    // Compared with the source bytes, the list version goes from 1 to 0, the first set's version
    // from 2 to 0, and the DEADBEEF tail is absent. The unknown set keeps version 5 and its raw
    // block, because nothing here can rebuild that block from fields.
    const QByteArray attenduCopie =
        Octets()
            .i32(0)
            .bloc(Octets()
                      .i32(3)
                      .brut(Jeu("TPropAppliOMRQuali", 0, Octets().i32(0).i32(12)).d)
                      .brut(Jeu("TPropAppliInconnu", 5, inconnu).d)
                      .brut(Jeu("TPropAppliOMRQuali", 0, Octets().i32(0).i32(4)).d))
            .d;
    EXPECT_TRUE(BytesEqual(attenduCopie, Ecrit(copie)));
}

TEST_F(ProprietesAppli, ARegisteredSetWritesExactlyItsOwnBytes)
{
    // The base set read from a longer block keeps only its placeholder.
    const QByteArray octets =
        Octets().i32(0).bloc(Octets().i32(1).brut(Jeu("TPropAppli", 3, Octets().i32(9).hex("0102")).d)).d;
    TPropObj liste(nullptr);
    TMemoryStream flux(octets);
    liste.LoadFromStream(flux);
    ASSERT_EQ(liste.Count(), 1);
    EXPECT_FALSE(liste.GetItem(0)->IsInconnu());
    // The record read had a six-byte block, placeholder 9 and the bytes 0102. The one written has
    // four bytes with placeholder 0, while version 3 stays. A registered class thus drops what it
    // does not understand, unlike an unknown one.
    const QByteArray attendu =
        Octets().i32(0).bloc(Octets().i32(1).brut(Jeu("TPropAppli", 3, Octets().i32(0)).d)).d;
    EXPECT_TRUE(BytesEqual(attendu, Ecrit(liste)));
}

TEST_F(ProprietesAppli, DamagedRecords)
{
    struct Cas
    {
        const char* nom;
        QByteArray octets;
        // Number of sets expected in the list after loading; a record cut off after its class name
        // and version still counts as one.
        int jeux;
    };
    const Cas cas[] = {
        {"a set without block keeps its version",
         Octets().i32(0).bloc(Octets().i32(1).court("TPropAppliOMRQuali").i32(4).i32(0)).d, 1},
        {"an unknown set without block", Octets().i32(0).bloc(Octets().i32(1).court("TPropX").i32(4)).d, 1},
        {"the list stops after its version", Octets().i32(2).d, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TPropObj liste(nullptr);
        TMemoryStream flux(c.octets);
        liste.LoadFromStream(flux);
        EXPECT_EQ(liste.Count(), c.jeux);
        // The stream must be consumed to its end in each case, so that an element reading on would
        // start at the right place.
        EXPECT_EQ(flux.Position(), c.octets.size());
    }

    // A set block longer than what is left is a read error for the element.
    const QByteArray trop = Octets().i32(0).bloc(Octets().i32(1).court("TPropX").i32(0).i32(50).i32(0)).d;
    TPropObj liste(nullptr);
    TMemoryStream flux(trop);
    // The set announces 50 bytes and only 4 follow. Missing data at a record's end is tolerated
    // above, but a length that cannot be met raises an error.
    EXPECT_THROW(liste.LoadFromStream(flux), EReadError);
}

TEST_F(ProprietesAppli, ElementsCarryTheirSetsInTheirRecordAndCopiesOfTheSameClass)
{
    auto element = CreateObjetDV<TObjetDV>(nullptr, QStringLiteral("Q"));
    // Asking for the set creates it, which gives the element one set to save.
    auto* omr = dynamic_cast<TPropAppliOMR*>(element->PropAppliOMR());
    ASSERT_TRUE(omr);
    TMemoryStream flux;
    element->SaveToStream(flux);
    flux.SetPosition(0);
    auto relu = TObjetDV::CreateODVFromStream(nullptr, flux);
    ASSERT_TRUE(relu);
    ASSERT_EQ(relu->Propriete().Count(), 1);
    EXPECT_EQ(relu->Propriete().GetItem(0)->ClassName(), QStringLiteral("TPropAppliOMR"));
    // The parent is not part of the set's record; the list must attach itself to the newly created
    // element.
    EXPECT_EQ(relu->Propriete().Parent(), relu.get());

    auto copie = CreateObjetDV<TObjetDV>(nullptr);
    copie->Assign(*relu, TTypeCopie::tcAll);
    ASSERT_EQ(copie->Propriete().Count(), 1);
    // Copying an element also copies its sets, so changing or deleting one element leaves the
    // other's set alone.
    EXPECT_NE(copie->Propriete().GetItem(0), relu->Propriete().GetItem(0));
}
