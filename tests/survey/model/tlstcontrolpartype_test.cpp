/*
 * Checks the controls that link a test on a source question to a test on a destination question:
 * operator labels, descriptive text, initial values, streaming and lookup in the list. Items made
 * by New or by the list's Add start from the same defaults, and tests change only the fields they
 * need. The stream test also builds a shortened record by hand, to show that loading overwrites
 * just the fields the record contains.
 */
#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/model/operateurs.h"
#include "survey/model/tlstcontrolpartype.h"

TEST(Controles, LibellesOperateurs)
{
    const struct
    {
        // The keyword operators are matched without regard to case, as the two spellings of
        // indexOf show. An unknown operator such as "==" gives an empty label, not the operator
        // itself.
        const char* op;
        const char* libelle;
    } cases[] = {
        {"=", "Egal"},
        {"<>", "Différent"},
        {">", "Supérieur"},
        {"<", "Inférieur"},
        {">=", "Supérieur ou égal"},
        {"<=", "Inférieur ou égal"},
        {"indexOf", "Contient"},
        {"INDEXOF", "Contient"},
        {"startindexOf", "Commence par"},
        {"lastindexOf", "Finit par"},
        {"==", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        EXPECT_EQ(GetLibelleOperateur(QString::fromUtf8(c.op)), QString::fromUtf8(c.libelle));
    }
}

TEST(Controles, TextNamesBothTests)
{
    auto item = New<TControlParTypeItem>();
    item->ObjetSrce = 3;
    item->OpSrce = QStringLiteral("=");
    item->ValSrce = TVariant::FromInt(1);
    item->ObjetDest = 5;
    item->OpDest = QStringLiteral(">");
    item->ValDest = TVariant::FromInt(10);
    EXPECT_EQ(item->Text(), QStringLiteral("Contrôle sur Q3 Egal 1 et Q5 Supérieur 10"));
}

TEST(Controles, DefaultsOfInit)
{
    auto item = New<TControlParTypeItem>();
    // The two question fields start differently: the source at -1, the destination at 0.
    EXPECT_EQ(item->ObjetSrce, -1);
    EXPECT_EQ(item->ObjetDest, 0);
    EXPECT_EQ(item->OpSrce, QStringLiteral("="));
    EXPECT_EQ(item->ValSrce.AsInteger(), -1);
    EXPECT_EQ(item->ValDest.AsInteger(), -1);
    EXPECT_EQ(item->ValeurAffecter.AsInteger(), -1);
    EXPECT_TRUE(item->InverseTest);
    EXPECT_FALSE(item->UseFormule);
}

TEST(Controles, UseFormuleNeedsEveryControlToBeAFormula)
{
    TLstControlParType liste;
    // An empty list answers false, so a plain "no item fails the test" loop would not be enough
    // without a check for zero items.
    EXPECT_FALSE(liste.UseFormule());
    for (int i = 0; i < 3; ++i)
        liste.Add()->UseFormule = true;
    EXPECT_TRUE(liste.UseFormule());
    liste.Items(1)->UseFormule = false;
    EXPECT_FALSE(liste.UseFormule());
}

TEST(Controles, ListRoundTripAndShortRecord)
{
    TLstControlParType liste;
    TControlParTypeItem* a = liste.Add();
    a->ObjetSrce = 4;
    a->ObjetDest = 6;
    a->OpDest = QStringLiteral("<>");
    // One value is a string and the other an integer, so the round trip must keep the variant's
    // type as well as its content.
    a->ValSrce = TVariant::FromString(QStringLiteral("oui"));
    a->ValDest = TVariant::FromInt(2);
    a->Message = QStringLiteral("Voir [V4] et [V6]");
    a->SansReponseSrce = true;
    // Init sets this to true, so only a false that was really stored and read back can pass below.
    a->InverseTest = false;
    TControlParTypeItem* b = liste.Add();
    b->UseFormule = true;
    // The omega has no place in the Western Windows code page, so equality after loading shows the
    // formula is not narrowed to it.
    b->Formule = QStringLiteral("V4 > V6 et Ω");

    TMemoryStream flux;
    liste.SaveToStream(flux);
    flux.SetPosition(0);
    TLstControlParType relue;
    relue.LoadFromStream(flux);
    ASSERT_EQ(relue.Count(), 2);
    const TControlParTypeItem* ra = relue.Items(0);
    EXPECT_EQ(ra->ObjetSrce, 4);
    EXPECT_EQ(ra->ObjetDest, 6);
    EXPECT_EQ(ra->OpDest, QStringLiteral("<>"));
    EXPECT_EQ(ra->ValSrce.AsString(), QStringLiteral("oui"));
    EXPECT_EQ(ra->ValDest.AsInteger(), 2);
    EXPECT_EQ(ra->Message, QStringLiteral("Voir [V4] et [V6]"));
    EXPECT_TRUE(ra->SansReponseSrce);
    EXPECT_FALSE(ra->InverseTest);
    EXPECT_EQ(relue.Items(1)->Formule, QStringLiteral("V4 > V6 et Ω"));
    // Only the second of the two controls is a formula, so the mixed list answers false.
    EXPECT_TRUE(relue.UseFormule() == false);

    TMemoryStream reecrit;
    relue.SaveToStream(reecrit);
    // Writing the reloaded list again must give identical bytes, which also covers stored fields
    // not compared one by one above.
    EXPECT_TRUE(BytesEqual(flux.Data(), reecrit.Data()));

    // A record that ends after the source question keeps the rest of Init.
    TMemoryStream bloc;
    // The block starts with two variants, then the source question number. The checks below read
    // back the first variant, 7, and the question, 9.
    StreamWriteVariant(bloc, TVariant::FromInt(7));
    StreamWriteVariant(bloc, TVariant::FromInt(8));
    StreamWriteInt32(bloc, 9);
    TMemoryStream court;
    StreamWriteInt32(court, 0);
    // A record is an int32, the block size, then the block. The size is the true length, so this
    // is a complete but shorter record, not a damaged one.
    StreamWriteInt32(court, static_cast<qint32>(bloc.Size()));
    bloc.SaveToStream(court);
    court.SetPosition(0);
    auto item = New<TControlParTypeItem>();
    item->LoadFromStream(court);
    EXPECT_EQ(item->ValSrce.AsInteger(), 7);
    EXPECT_EQ(item->ObjetSrce, 9);
    // The block ended before the operator, so this is still the "=" from Init.
    EXPECT_EQ(item->OpSrce, QStringLiteral("="));
    EXPECT_TRUE(item->InverseTest);
}

TEST(Controles, IndexOfItem)
{
    TLstControlParType liste;
    TControlParTypeItem* a = liste.Add();
    a->ObjetSrce = 1;
    a->OpSrce = QStringLiteral(">");
    a->OpDest = QStringLiteral("<");
    a->Message = QStringLiteral("a");
    a->ValSrce = TVariant::FromInt(10);
    a->ValDest = TVariant::FromInt(11);
    a->ValeurAffecter = TVariant::FromInt(12);
    a->SansReponseSrce = true;
    TControlParTypeItem* b = liste.Add();
    EXPECT_EQ(liste.IndexOfItem(b), 1);
    auto autre = New<TControlParTypeItem>();
    autre->SansReponseSrce = true;
    autre->OpSrce = QStringLiteral("<>");
    autre->OpDest = QStringLiteral("<>");
    autre->ValSrce = TVariant::FromInt(0);
    autre->ValDest = TVariant::FromInt(0);
    autre->ValeurAffecter = TVariant::FromInt(0);
    autre->ObjetSrce = 99;
    autre->Message = QStringLiteral("z");
    // This item was never added to the list, so the lookup cannot rest on the pointer alone.
    EXPECT_EQ(liste.IndexOfItem(autre.get()), 0);
    EXPECT_EQ(liste.IndexOfItem(nullptr), -1);
}
