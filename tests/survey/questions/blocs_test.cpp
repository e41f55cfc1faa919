// The blocks of the date, time, numeric, computed and structural question
// elements: hand-written bytes of new elements, older layouts and blocks that
// end early.
#include "blocsquestions.h"
#include "platform/exception.h"
#include "platform/tdatetime.h"
#include "survey/document/tdateparamavance.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/fakedocumentdv.h"
#include "survey/model/octets.h"
#include "survey/model/tdvoptionbarredefilement.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdv_changepassword.h"
#include "survey/questions/tdvcalcul.h"
#include "survey/questions/tdvdate.h"
#include "survey/questions/tdvheure.h"
#include "survey/questions/tdvobjrefcible.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvsavepage.h"
#include "survey/questions/tdvssquestionnaire.h"
#include "survey/questions/tdvtransition.h"
#include "survey/questions/tdvvarclef.h"

#include <gtest/gtest.h>

namespace {

// Gives the bytes of an untouched parameter record, so that the date test can expect four of them
// without spelling them out.
QByteArray BlocDateParamNeuf()
{
    auto param = New<TDateParamAvance>();
    TMemoryStream flux;
    param->SaveToStream(flux);
    return flux.Data();
}

// A fake document at an older stream layout, holding `n` plain elements
// numbered 11, 12, ... so that an element index and a question number differ.
struct DocumentAncien
{
    TFauxDocumentDV doc;
    // Both version numbers are set, since readers test the main one for some fields and the minor
    // one for others. With n = 6 the elements have indexes 0 to 5 and question numbers 11 to 16,
    // so index 4 is question 15.
    DocumentAncien(double version, quint32 mineur, int n = 0)
    {
        doc.FVersion = version;
        doc.FVersionMineur = mineur;
        for (int i = 0; i < n; ++i)
            doc.Ajoute(CreateObjetDV<TDVTransition>(&doc))->SetNoVulQuestion(11 + i);
    }
};

} // namespace

TEST(BlocsQuestions, ANewDateWritesItsDefaultsAndFourParameterRecords)
{
    auto date = CreateObjetDV<TDVDate>(nullptr);
    // Numbers are little-endian and texts carry their length first: 04000000 30303030 is the
    // four-character text "0000" that Ref() returns below. 000000004089DC40 is the double 29221,
    // the day number of 1 January 1980.
    const QByteArray lignes = Hex("00 0000000000000000 000000004089DC40 00000000B0D5F140 "
                                  "01 00 03000000 00 01 00 04000000 30303030 00 01 00 FFFFFFFF 00000000 "
                                  "00 FFFFFFFF 00000000 00000000 01 00 00000000 01 00");
    const QByteArray params = BlocDateParamNeuf();
    // QueueBloc gives what the class writes after the part of the named base class, so these tests
    // do not depend on the layout of the base.
    const QByteArray queue = QueueBloc<TObjetDVBase>(*date);
    EXPECT_TRUE(BytesEqual(lignes + params + params + params + params, queue));

    auto relu = CreateObjetDV<TDVDate>(nullptr);
    // A new element already has false here. Setting true first shows that the load really
    // overwrites the field.
    relu->SetPresCB(true); // read back over a changed value
    ChargeQueue<TObjetDVBase>(*relu, queue);
    EXPECT_FALSE(relu->PresCB());
    EXPECT_EQ(relu->DateDeb(), DateToDouble(QDate(1980, 1, 1)));
    EXPECT_EQ(relu->DateFin(), DateToDouble(QDate(2100, 1, 1)));
    EXPECT_EQ(relu->Ref(), QStringLiteral("0000"));
    EXPECT_TRUE(BytesEqual(queue, QueueBloc<TObjetDVBase>(*relu)));
}

TEST(BlocsQuestions, ANewTimeWritesMidnightAndOneSecondBeforeMidnight)
{
    auto heure = CreateObjetDV<TDVHeure>(nullptr);
    const QByteArray queue = QueueBloc<TObjetDVBase>(*heure);
    // The first 25 bytes are a flag and three doubles (1 + 3 × 8). Times are fractions of a day:
    // the last double is 1 - 1/86400, that is 23:59:59.
    EXPECT_TRUE(BytesEqual(Hex("00 0000000000000000 0000000000000000 325F37BAE7FFEF3F"), queue.left(25)));
    EXPECT_TRUE(heure->PresentMasque());
    EXPECT_TRUE(heure->IsHeureServeur());
    EXPECT_EQ(heure->Defaut(), 0.0);
    auto relu = CreateObjetDV<TDVHeure>(nullptr);
    ChargeQueue<TObjetDVBase>(*relu, queue);
    EXPECT_EQ(relu->HeureFin(), heure->HeureFin());
    EXPECT_TRUE(relu->PresentMasque());
    EXPECT_TRUE(BytesEqual(queue, QueueBloc<TObjetDVBase>(*relu)));
}

TEST(BlocsQuestions, ANewNumericWritesItsBoundsFirst)
{
    auto quanti = CreateObjetDV<TDVQuanti>(nullptr);
    const QByteArray queue = QueueBloc<TObjetDVBase>(*quanti);
    // Three doubles, 24 bytes; the second is the upper bound 99999999, checked again after reading
    // back.
    EXPECT_TRUE(BytesEqual(Hex("0000000000000000 000000FC83D79741 0000000000000000"), queue.left(24)));
    auto relu = CreateObjetDV<TDVQuanti>(nullptr);
    ChargeQueue<TObjetDVBase>(*relu, queue);
    EXPECT_EQ(relu->Max(), 99999999.0);
    EXPECT_TRUE(BytesEqual(queue, QueueBloc<TObjetDVBase>(*relu)));
}

TEST(BlocsQuestions, SmallBlocksWrittenByHandReadBack)
{
    auto calcul = CreateObjetDV<TDVCalcul>(nullptr);
    calcul->SetFormule(QStringLiteral("V1+é"));
    calcul->SetDecimal(2);
    // The length counts UTF-8 bytes, not characters: "V1+é" has four characters but takes five
    // bytes, as é is C3 A9. The decimal count 2 follows after a one-byte field.
    const QByteArray blocCalcul = Hex("05000000 56312BC3A9 00 02000000 00");
    EXPECT_TRUE(BytesEqual(blocCalcul, QueueBloc<TObjetDVBase>(*calcul)));
    auto calculRelu = CreateObjetDV<TDVCalcul>(nullptr);
    ChargeQueue<TObjetDVBase>(*calculRelu, blocCalcul);
    EXPECT_EQ(calculRelu->Formule(), QStringLiteral("V1+é"));
    EXPECT_EQ(calculRelu->Decimal(), 2);

    auto mdp = CreateObjetDV<TDV_ChangePassword>(nullptr);
    // The block starts with the size of what follows: 8 bytes, made of the number -1 and the
    // length of an empty text.
    const QByteArray blocMdp = Hex("08000000 FFFFFFFF 00000000");
    EXPECT_TRUE(BytesEqual(blocMdp, QueueBloc<TObjetDVBase>(*mdp)));
    auto mdpRelu = CreateObjetDV<TDV_ChangePassword>(nullptr);
    // The size 16 is one more than the known fields use: 4 for the number, 4 for the text length
    // and 7 for "pwd.htm" make 15. The load accepts the surplus, and the next save writes 15 again
    // because unknown bytes are not kept.
    ChargeQueue<TObjetDVBase>(*mdpRelu,
                              Octets().i32(16).i32(7).ansi(QStringLiteral("pwd.htm")).d + Hex("AABBCCDD"));
    EXPECT_EQ(mdpRelu->OldPassWord(), 7);
    EXPECT_EQ(mdpRelu->ModeleHTML(), QStringLiteral("pwd.htm"));
    EXPECT_TRUE(BytesEqual(Octets().i32(15).i32(7).ansi(QStringLiteral("pwd.htm")).d,
                           QueueBloc<TObjetDVBase>(*mdpRelu)));

    auto page = CreateObjetDV<TDVSavePage>(nullptr);
    // This class has no fields of its own but still writes a size, 0, which a reader has to
    // consume.
    EXPECT_TRUE(BytesEqual(Hex("00000000"), QueueBloc<TObjetDVBase>(*page)));
}

TEST(BlocsQuestions, EveryClassReadsBackWhatItWrites)
{
    // The copies are created from their class names further down, which needs the classes to be
    // registered.
    RegistreClassesQuestionsDV();
    TFauxDocumentDV doc;
    // Declared after doc, so the elements are destroyed while the document they point to still
    // exists.
    std::vector<std::unique_ptr<TObjetDVBase>> elements;

    auto date = CreateObjetDV<TDVDate>(&doc);
    // The elements are given values unlike those of a new object, so that a field lost on reading
    // would show up as a difference in the bytes saved again.
    date->SetFormatDeDate(TTypeFormatDate::tdMMAA);
    date->SetDefaut(DateToDouble(QDate(2014, 3, 15)));
    date->SetControlAutreDateOperateur(TTypeOperateur::toDifferent);
    date->SetControlAutreDateMessage(QStringLiteral("trop tôt"));
    date->DateInitParam().HideEditZone = true;
    elements.push_back(std::move(date));

    auto heure = CreateObjetDV<TDVHeure>(&doc);
    heure->SetPresentCB(true);
    heure->SetFormatHeure(2);
    heure->SetPresentMasque(false);
    elements.push_back(std::move(heure));

    auto quanti = CreateObjetDV<TDVQuanti>(&doc);
    quanti->SetChampBase(QStringLiteral("[@NOM]"));
    quanti->SetLibBarreDefilementMin(QStringLiteral("peu"));
    quanti->SetEchelleUnite(QStringLiteral("px"));
    quanti->SetPresentationSaisie(TNTSTypeSaisieQuanti::tsCursor2);
    quanti->SetAlignement(TAlignTxt::tatCenter);
    quanti->TradLibMax().AddLangueEtMessage(QStringLiteral("ENG"), QStringLiteral("a lot"));
    elements.push_back(std::move(quanti));

    auto clef = CreateObjetDV<TDVVarClef>(&doc);
    clef->Nom = QStringLiteral("FOYER");
    clef->SetOrdre(3);
    elements.push_back(std::move(clef));

    auto ssq = CreateObjetDV<TDVSsQuestionnaire>(&doc);
    ssq->SetNom(QStringLiteral("ENFANTS"));
    ssq->SetRepetition(6);
    ssq->SetQIndex(2);
    elements.push_back(std::move(ssq));

    auto transition = CreateObjetDV<TDVTransition>(&doc);
    transition->SetFichierImage(QStringLiteral("fond.bmp"));
    transition->SetBtnPrecedent(true);
    transition->SetSaisieAffichage(4);
    elements.push_back(std::move(transition));

    for (const auto& element : elements) {
        SCOPED_TRACE(element->ClassName().toStdString());
        // BlocComplet takes the whole block, base part included, because LoadStream reads from the
        // start of the base part.
        const QByteArray bloc = BlocComplet(*element);
        std::unique_ptr<TObjetDV> relu = ClassesObjetsDV().Create(element->ClassName(), &doc, QString());
        ASSERT_TRUE(relu);
        TMemoryStream flux(bloc);
        relu->LoadStream(flux);
        // Comparing the bytes of both saves covers the stored fields without a getter for each of
        // them.
        EXPECT_TRUE(BytesEqual(bloc, BlocComplet(*relu)));
    }
}

TEST(BlocsQuestions, OlderDateLayoutsHoldDroppedFieldsAfterTheReference)
{
    // After the reference: a text below 2.35, a number below 2.33.
    const struct
    {
        // The cases lie on both sides of the two limits. With a 4-byte length, "vieux" takes 9
        // bytes and the number 4 more, so the reader has to skip 13 bytes at 2.32, 9 at 2.34 and
        // none at 2.35.
        double version;
        QByteArray obsoletes;
    } cas[] = {
        {2.32, Octets().ansi(QStringLiteral("vieux")).i32(77).d},
        {2.34, Octets().ansi(QStringLiteral("vieux")).d},
        {2.35, QByteArray()},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.version);
        DocumentAncien ancien(c.version, 119);
        auto date = CreateObjetDV<TDVDate>(&ancien.doc);
        // The flags behind the dropped fields alternate between true and false, and a number
        // follows them. A reader that skipped too much or too little would get them wrong. The
        // block stops after the 9.
        const QByteArray queue = Octets()
                                     .b(true)
                                     .dbl(0)
                                     .dbl(1000)
                                     .dbl(2000)
                                     .b(true)
                                     .b(true)
                                     .i32(1)
                                     .b(false)
                                     .b(true)
                                     .b(false)
                                     .ansi(QStringLiteral("1234"))
                                     .brut(c.obsoletes)
                                     .b(true)  // NoActuDateSystem
                                     .b(false) // VoirHTML
                                     .b(true)
                                     .i32(9)
                                     .d;
        ChargeQueue<TObjetDVBase>(*date, queue);
        // The first number, 1, is the date format; it comes before the dropped fields and reads
        // the same in the three versions.
        EXPECT_EQ(date->FormatDeDate(), TTypeFormatDate::tdAAAAMMJJ);
        EXPECT_EQ(date->Ref(), QStringLiteral("1234"));
        EXPECT_TRUE(date->NoActuDateSystem());
        EXPECT_FALSE(date->VoirHTML());
        EXPECT_TRUE(date->IsInitAutreDate());
        EXPECT_EQ(date->InitAutreDate(), 9);
        EXPECT_EQ(date->NbJourAutreDate(), 0); // the block ended: defaults from here
        EXPECT_TRUE(date->IsControleAutreDateInterditSaisie());
    }
}

TEST(BlocsQuestions, AnOlderTimeHoldsATextAfterTheDefaultFlag)
{
    for (const double version : {2.34, 2.35}) {
        SCOPED_TRACE(version);
        DocumentAncien ancien(version, 119);
        auto heure = CreateObjetDV<TDVHeure>(&ancien.doc);
        Octets queue;
        // The fields up to the default flag are the same in both layouts; the 3 is the
        // presentation and the last true is HeureDefaut.
        queue.b(false).dbl(0).dbl(0).dbl(0.5).b(true).b(false).b(true).b(false).i32(3).b(true);
        // If this text were not skipped at 2.34, its length, 5, would be taken for the time
        // format, where 2 is expected.
        if (version < 2.35)
            queue.ansi(QStringLiteral("hh:mm"));
        queue.i32(2).b(true).b(true).b(true);
        ChargeQueue<TObjetDVBase>(*heure, queue.d);
        EXPECT_EQ(heure->Presentation(), 3);
        EXPECT_TRUE(heure->HeureDefaut());
        EXPECT_EQ(heure->FormatHeure(), 2);
        EXPECT_TRUE(heure->NoActuHeureSystem());
        EXPECT_TRUE(heure->PresentMasque());
    }
}

TEST(BlocsQuestions, ATimeBlockEndingBeforeTheMaskedFlagTurnsTheMaskOff)
{
    auto heure = CreateObjetDV<TDVHeure>(nullptr);
    QByteArray queue = QueueBloc<TObjetDVBase>(*heure);
    // The masked flag is the last byte of the block. A new element has it set, yet a block that
    // lacks it must give false: the missing field does not fall back to the value of a new object.
    queue.chop(1);
    auto relu = CreateObjetDV<TDVHeure>(nullptr);
    ChargeQueue<TObjetDVBase>(*relu, queue);
    EXPECT_FALSE(relu->PresentMasque());
}

TEST(BlocsQuestions, NumericTextsFollowTheMinorVersionOfTheDocument)
{
    // The database field is ANSI below minor 108, the slider texts below 102.
    const struct
    {
        // The minors 101, 107 and 108 cover the three possible layouts: both kinds of text ANSI,
        // only the database field ANSI, and neither. The main version stays at 2.38, so the minor
        // alone makes the difference.
        quint32 mineur;
        bool champAnsi;
        bool textesAnsi;
    } cas[] = {{101, true, true}, {107, true, false}, {108, false, false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.mineur);
        DocumentAncien ancien(2.38, c.mineur);
        auto quanti = CreateObjetDV<TDVQuanti>(&ancien.doc);
        Octets queue;
        queue.dbl(1).dbl(5).dbl(0).ansi(QString()).b(true).b(false).b(false).ansi(QString()).i32(-1).i32(-1);
        // An accented letter is used because its bytes differ between ANSI and UTF-8; a plain
        // ASCII text would read the same either way.
        c.champAnsi ? queue.ansi(QStringLiteral("é")) : queue.utf8(QStringLiteral("é"));
        // These fields fill the space up to the slider flag, the final true. The slider texts
        // follow it directly.
        queue.b(false).i32(1).b(true).i32(0).b(false).u8(0).i32(0).b(false).i32(1).i32(1).i32(-1).b(true);
        // From minor 102 on, the slider texts are UTF-16, not UTF-8 like the database field, so
        // the two limits cannot share one text reader.
        if (c.textesAnsi)
            queue.ansi(QStringLiteral("bas")).ansi(QStringLiteral("haut"));
        else
            queue.u16(QStringLiteral("bas")).u16(QStringLiteral("haut"));
        ChargeQueue<TObjetDVBase>(*quanti, queue.d);
        EXPECT_EQ(quanti->ChampBase(), QStringLiteral("é"));
        EXPECT_EQ(quanti->LibBarreDefilementMin(), QStringLiteral("bas"));
        EXPECT_EQ(quanti->LibBarreDefilementMax(), QStringLiteral("haut"));
    }
}

TEST(BlocsQuestions, ANumericCutAfterTheSliderFlagKeepsTheSliderDefaults)
{
    // The block breaks off right after the slider flag. The flag itself must be read as true, and
    // the slider settings after it must take their defaults instead of causing a read error.
    const QByteArray queue = Octets()
                                 .dbl(0)
                                 .dbl(10)
                                 .dbl(0)
                                 .ansi(QString())
                                 .b(true)
                                 .b(false)
                                 .b(false)
                                 .ansi(QString())
                                 .i32(-1)
                                 .i32(-1)
                                 .utf8(QString())
                                 .b(false)
                                 .i32(1)
                                 .b(true)
                                 .i32(0)
                                 .b(false)
                                 .u8(0)
                                 .i32(0)
                                 .b(false)
                                 .i32(1)
                                 .i32(1)
                                 .i32(-1)
                                 .b(true) // row 23: the slider, then nothing
                                 .d;
    auto relu = CreateObjetDV<TDVQuanti>(nullptr);
    ChargeQueue<TObjetDVBase>(*relu, queue);
    EXPECT_TRUE(relu->UseBarreDefilement());
    // Fields before the cut still come from the block: the bound is 10, not the 99999999 of a new
    // element.
    EXPECT_EQ(relu->Max(), 10.0);
    EXPECT_EQ(relu->LibBarreDefilementMin(), QStringLiteral("Min"));
    EXPECT_EQ(relu->LibBarreDefilementMax(), QStringLiteral("Max"));
    EXPECT_EQ(relu->EchelleValue(), 10.0);
    EXPECT_EQ(relu->EchelleUnite(), QStringLiteral("cm"));
    EXPECT_EQ(relu->EchelleGraduation(), 1.0);
    EXPECT_TRUE(relu->AfficheEchelleGraduation());
    EXPECT_TRUE(relu->AfficheBarreGraduation());
}

TEST(BlocsQuestions, ALinkedElementIndexOfAnOlderDocumentBecomesAQuestionNumber)
{
    const struct
    {
        // 2.20 is converted and 2.21 is not, which fixes the limit between them. An index with no
        // element behind it, such as 9 among six elements, is kept as it is, and so is -1.
        double version;
        qint32 stocke;
        qint32 attendu;
    } cas[] = {
        {2.20, 4, 15}, // element 4 is question 15
        {2.21, 4, 4},  // already a question number
        {2.20, 9, 9},  // no element 9: kept as stored
        {2.20, -1, -1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.version << " " << c.stocke);
        // The six elements must exist in the document before the load, since the conversion looks
        // up the stored index there and takes that element's question number.
        DocumentAncien ancien(c.version, 119, 6);
        auto quanti = CreateObjetDV<TDVQuanti>(&ancien.doc);
        // The linked element is the second of the two numbers at the end. The first stays at -1,
        // so a mix-up of the two would show in the cases that expect 15, 4 or 9.
        const QByteArray queue = Octets()
                                     .dbl(0)
                                     .dbl(1)
                                     .dbl(0)
                                     .ansi(QString())
                                     .b(true)
                                     .b(false)
                                     .b(false)
                                     .ansi(QString())
                                     .i32(-1)
                                     .i32(c.stocke)
                                     .d;
        ChargeQueue<TObjetDVBase>(*quanti, queue);
        EXPECT_EQ(quanti->NoNodeLie(), c.attendu);
    }
}

TEST(BlocsQuestions, StructuralBlocksReadWhatTheirRulesAllow)
{
    auto clef = CreateObjetDV<TDVVarClef>(nullptr);
    // A name of 15 characters is cut to the first 12 on reading. The text is still consumed in
    // full, otherwise the 4 behind it would not be read correctly. The block ends there, and
    // Question() is -1.
    ChargeQueue<TObjetDVBase>(*clef, Octets().ansi(QStringLiteral("ABCDEFGHIJKLMNO")).i32(4).d);
    EXPECT_EQ(clef->Nom, QStringLiteral("ABCDEFGHIJKL"));
    EXPECT_EQ(clef->Individu(), 4);
    EXPECT_EQ(clef->Question(), -1);

    auto mdp = CreateObjetDV<TDV_ChangePassword>(nullptr);
    // A size of 0 means that no field is present, so the number is -1 and the template name is
    // empty.
    ChargeQueue<TObjetDVBase>(*mdp, Hex("00000000"));
    EXPECT_EQ(mdp->OldPassWord(), -1);
    EXPECT_TRUE(mdp->ModeleHTML().isEmpty());

    auto page = CreateObjetDV<TDVSavePage>(nullptr);
    TMemoryStream base;
    // The qualified call writes the base part alone, which allows a hand-made block to be put
    // behind it.
    page->TObjetDVBase::SaveStream(base);
    // The block announces 8 bytes the class does not know. They must be skipped by their size, so
    // that the stream ends exactly behind them and whatever came next in a real file would be read
    // from the right place. Saving then writes size 0 again.
    TMemoryStream flux(base.Data() + Hex("08000000 0102030405060708"));
    page->LoadStream(flux);
    EXPECT_TRUE(flux.AtEnd());
    EXPECT_TRUE(BytesEqual(Hex("00000000"), QueueBloc<TObjetDVBase>(*page)));
}

TEST(BlocsQuestions, APasswordSubBlockBeyondTheBytesLeftIsAReadError)
{
    auto mdp = CreateObjetDV<TDV_ChangePassword>(nullptr);
    // The size read is 2147483647 while four bytes remain. This differs from a block that merely
    // ends early, which gives defaults: a size larger than the remaining data raises EReadError.
    EXPECT_THROW(ChargeQueue<TObjetDVBase>(*mdp, Hex("FFFFFF7F 01020304")), EReadError);
}

TEST(BlocsQuestions, ATargetReferenceStoresItsTargetsPresentIndex)
{
    TFauxDocumentDV doc;
    doc.Ajoute(CreateObjetDV<TDVCalcul>(&doc));
    // The second element added has index 1, which is the number expected in the bytes once it is
    // the target.
    TObjetDV* cible = doc.Ajoute(CreateObjetDV<TDVCalcul>(&doc));
    auto ref = CreateObjetDV<TDVObjRefCible>(&doc);
    // Without a target the stored index is -1. TObjetDV is named as the base here, not
    // TObjetDVBase, so that the tail is just the four bytes of the reference.
    EXPECT_TRUE(BytesEqual(Hex("FFFFFFFF"), QueueBloc<TObjetDV>(*ref)));
    ref->SetRefObjetDV(cible);
    EXPECT_TRUE(BytesEqual(Hex("01000000"), QueueBloc<TObjetDV>(*ref)));
    auto relu = CreateObjetDV<TDVObjRefCible>(&doc);
    // Loading keeps the index as read, available through IdxRefObjetDVLu().
    ChargeQueue<TObjetDV>(*relu, Hex("01000000"));
    EXPECT_EQ(relu->IdxRefObjetDVLu(), 1);
}
