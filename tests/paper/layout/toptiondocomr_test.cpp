/*
 * Tests the paper-form options kept among a document's parameters: how they are stored, read back,
 * exported as a model file and used to count the items of a table. Helpers build the expected
 * record piece by piece, wrap it in the container's format and load it into a fresh document.
 * Reading is lenient about sub-blocks that stop early, which leave defaults in place, but strict
 * about lengths that exceed their enclosing data, which raise EReadError. Unread drawing bytes are
 * kept so that saving returns them unchanged.
 */
#include "paper/layout/registerpaperlayout.h"
#include "paper/layout/tflottantligne.h"
#include "paper/layout/tflottantrectangle.h"
#include "paper/layout/tlmsglanguesomr.h"
#include "paper/layout/toptiondocomr.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/document/tldvnode.h"
#include "survey/document/registersurveydocument.h"
#include "survey/elements/registreclassesdv.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/octets.h"
#include "survey/model/registersurveymodel.h"
#include "survey/questions/registrequestionsdv.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Registers the classes before each test, because elements and parameter objects are named by
// class name in the records and in the calls below.
class OptionDocOMR : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The real element classes: this binary links them, so the document
        // tests' stand-ins of the same names would break the one-definition rule.
        RegisterSurveyModelClasses();
        RegisterSurveyDocumentClasses();
        RegistreClassesObjetsDV();
        RegistreClassesQuestionsDV();
        RegisterPaperLayoutClasses();
    }

    TOptionDocOMR* OptionsDe(TLNodeGen& document)
    {
        // The lookup answers even for a new document to which the test has added nothing. The cast
        // gives null if the object found is of another class.
        return dynamic_cast<TOptionDocOMR*>(document.Parametres().GetParClasseIdentificateur(
            QStringLiteral("TOptionDocOMR"), QStringLiteral("OMR")));
    }
};

QByteArray Ecrit(TMFParametres& conteneur)
{
    TMemoryStream flx;
    conteneur.SaveToStream(flx);
    return flx.Data();
}

QByteArray OptionsParDefaut()
{
    TOptionsOMR options;
    TMemoryStream flx;
    options.SaveToStream(flx);
    return flx.Data();
}

// The record of a paper-form option document: class name, version 2, the
// identifier's sub-block, the titles' sub-block, then the paper-form
// sub-block built from its four parts.
Octets ItemOMR(const QByteArray& flottants, const QByteArray& options, qint32 page, bool auto_)
{
    Octets papier;
    // The floating drawings need their length written here, whereas the saved options already
    // begin with their own. The page number and the automatic layout flag close the sub-block.
    papier.i32(static_cast<qint32>(flottants.size())).brut(flottants).brut(options).i32(page).b(auto_);
    Octets bloc;
    bloc.bloc(Octets().ansi(QStringLiteral("OMR")))
        .bloc(Octets().ansi(QString()).ansi(QString()))
        .bloc(papier);
    return Octets().court("TOptionDocOMR").i32(2).bloc(bloc);
}

Octets Conteneur(const Octets& item)
{
    // The block holds the number of items, one, and then the item itself.
    return Octets().i32(0).bloc(Octets().i32(1).brut(item.d));
}

TOptionDocOMR* Relit(TLNodeGen& document, const QByteArray& octets)
{
    TMemoryStream flx(octets);
    document.Parametres().LoadFromStream(flx);
    // Null covers both a wrong number of items and an item of another class. The pointer is into
    // the document's container, so the document has to outlive its use.
    return document.Parametres().Count() == 1 ? dynamic_cast<TOptionDocOMR*>(document.Parametres().Items(0))
                                              : nullptr;
}

} // namespace

TEST_F(OptionDocOMR, NewDocumentRoundTripsThroughTheContainer)
{
    TLDVNode document;
    TOptionDocOMR* omr = OptionsDe(document);
    ASSERT_NE(omr, nullptr);
    EXPECT_EQ(omr->Identificateur(), QStringLiteral("OMR"));
    EXPECT_TRUE(omr->MiseEnPageAuto());
    EXPECT_EQ(omr->NbPages(), -1);
    EXPECT_EQ(omr->VersionGenDessins, 3);
    EXPECT_EQ(omr->CutSectionSiTropGrd(), TDecoupSection::dsDemande);
    EXPECT_EQ(omr->LDVNode(), &document);

    // The page count of -1 seen above is also what a new document stores.
    const Octets attendu = Conteneur(ItemOMR(QByteArray(), OptionsParDefaut(), -1, true));
    ASSERT_TRUE(BytesEqual(attendu.d, Ecrit(document.Parametres())));

    TLDVNode autre;
    TOptionDocOMR* relu = Relit(autre, attendu.d);
    ASSERT_NE(relu, nullptr);
    // The link to the document is not taken from the bytes: it is the document that did the
    // reading.
    EXPECT_EQ(relu->LDVNode(), &autre);
    EXPECT_TRUE(BytesEqual(attendu.d, Ecrit(autre.Parametres())));
}

TEST_F(OptionDocOMR, StoredPartsComeBackAsTheyWere)
{
    TOptionsOMR options;
    // The default for IncY is 400, so a read that skipped the options would show.
    options.IncY = 600;
    options.DecalQuest = 150;
    TMemoryStream flxOptions;
    options.SaveToStream(flxOptions);
    // Two floating drawings' worth of bytes this program does not read yet.
    const QByteArray flottants = QByteArrayLiteral("\x0fTFlottantLigne\x01\x02\x03\x0aTFlottant\xff");
    const Octets enregistrement = Conteneur(ItemOMR(flottants, flxOptions.Data(), 2, false));

    TLNodeGen document;
    TOptionDocOMR* omr = Relit(document, enregistrement.d);
    ASSERT_NE(omr, nullptr);
    EXPECT_FALSE(omr->MiseEnPageAuto());
    EXPECT_EQ(omr->NbPagesLu(), 2);
    EXPECT_EQ(omr->OptionsOMR().IncY, 600);
    EXPECT_EQ(omr->OptionsOMR().DecalQuest, 150);
    // An unknown class stops the read: the bytes are kept as they came.
    EXPECT_EQ(omr->ListeObjFlottants().Count(), 0);
    EXPECT_EQ(omr->ListeObjFlottants().ResteNonLu(), flottants);
    // No drawing gives a page: the stored index 2 is written again.
    EXPECT_TRUE(BytesEqual(enregistrement.d, Ecrit(document.Parametres())));
}

TEST_F(OptionDocOMR, ShortSubBlocksKeepTheDefaults)
{
    struct Cas
    {
        const char* nom;
        Octets papier; // the paper-form part after the titles
    };
    // The three cases stop at successive points: before the sub-block, at its length, and after
    // the empty list of drawings. None reaches the options, the page number or the automatic
    // layout flag.
    const Cas cas[] = {
        {"no sub-block at all", Octets()},
        {"sub-block of length 0", Octets().i32(0)},
        {"floating drawings only", Octets().bloc(Octets().i32(0))},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Octets bloc;
        bloc.bloc(Octets().ansi(QStringLiteral("OMR")))
            .bloc(Octets().ansi(QString()).ansi(QString()))
            .brut(c.papier.d);
        TLNodeGen document;
        TOptionDocOMR* omr = Relit(document, Conteneur(Octets().court("TOptionDocOMR").i32(2).bloc(bloc)).d);
        ASSERT_NE(omr, nullptr);
        EXPECT_TRUE(omr->MiseEnPageAuto());
        EXPECT_EQ(omr->NbPagesLu(), -1);
        EXPECT_EQ(omr->OptionsOMR().IncY, 400);
    }
}

TEST_F(OptionDocOMR, DamagedLengthsRaiseAReadError)
{
    // In each case the false length (900, 500, 700) is followed by just four bytes. Lengths are
    // checked against the enclosing sub-block as well as the whole stream.
    const Octets cas[] = {
        // Sub-block longer than what follows.
        Octets().i32(900).i32(0),
        // Floating drawings longer than their sub-block.
        Octets().bloc(Octets().i32(500).i32(1)),
        // Options longer than their sub-block.
        Octets().bloc(Octets().i32(0).i32(700).i32(1)),
    };
    for (const Octets& papier : cas) {
        Octets bloc;
        bloc.bloc(Octets().ansi(QStringLiteral("OMR")))
            .bloc(Octets().ansi(QString()).ansi(QString()))
            .brut(papier.d);
        auto omr = New<TOptionDocOMR>(nullptr);
        // The object is read directly and not through a container, so the record starts at the
        // version, with no class name.
        TMemoryStream flx(Octets().i32(2).bloc(bloc).d);
        EXPECT_THROW(omr->LoadFromStream(flx), EReadError);
    }
}

TEST_F(OptionDocOMR, ModelFileHoldsTheRecordWithoutClassName)
{
    QTemporaryDir dossier;
    const QString nom = dossier.filePath(QStringLiteral("modele.omr"));
    auto omr = New<TOptionDocOMR>(nullptr);
    omr->OptionsOMR().IncY = 500;
    omr->SauvegarderModele(nom, dossier.path());
    QFile f(nom);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TMemoryStream attendu;
    // The container is what writes the class name. SaveToStream alone starts at the version, and
    // the model file must hold exactly these bytes.
    omr->SaveToStream(attendu);
    EXPECT_TRUE(BytesEqual(attendu.Data(), f.readAll()));
    EXPECT_EQ(omr->LDVNode(), nullptr);
}

TEST_F(OptionDocOMR, LegacyLayoutFilesAreKnownByTheirFirstLine)
{
    QTemporaryDir dossier;
    struct Cas
    {
        const char* contenu;
        bool attendu;
    };
    // The first line must be exactly [DEFAULT]: case counts, a trailing blank spoils it, and the
    // line end may be missing. The same text further down does not count.
    const Cas cas[] = {
        {"[DEFAULT]\r\nPages=3\r\n", true},  {"[DEFAULT]", true},
        {"[DEFAULT] \r\n", false},           {"[default]\r\n", false},
        {"Pages=3\r\n[DEFAULT]\r\n", false}, {"", false},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.contenu);
        // The counter gives each case a file of its own.
        const QString nom = dossier.filePath(QStringLiteral("ancien%1.omr").arg(++n));
        QFile f(nom);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.contenu);
        // Closed before the check, so that the bytes have left the write buffer when the file is
        // read by name.
        f.close();
        EXPECT_EQ(TOptionDocOMR::IsFichierOMR1(nom), c.attendu);
    }
    // A missing file and a directory answer false and do not throw.
    EXPECT_FALSE(TOptionDocOMR::IsFichierOMR1(dossier.filePath(QStringLiteral("absent.omr"))));
    EXPECT_FALSE(TOptionDocOMR::IsFichierOMR1(dossier.path()));
}

TEST_F(OptionDocOMR, MessageSetBelongsToTheHost)
{
    auto omr = New<TOptionDocOMR>(nullptr);
    EXPECT_EQ(omr->FichierMessages(), nullptr);
    // Declared after omr, so it is destroyed first: omr only borrows the pointer and must neither
    // free it nor use it while being destroyed.
    TLMsgLanguesOMR messages;
    omr->SetFichierMessages(&messages);
    omr->SetFichierDeLangueOMR(QStringLiteral("/nonexistent/omr.lng"));
    // A language file that cannot be opened leaves the set in place and empty, without an
    // exception.
    EXPECT_EQ(omr->FichierMessages(), &messages);
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(OptionDocOMR, CountsTheItemsOfATable)
{
    TLDVNode document;
    // Indexes: table start 1, its content 2 to 4 (a choice question's
    // answers belong to it and are no entries of their own), table end 5, an
    // open table start 7.
    const auto ajoute = [&](const char* classe) {
        auto element = ClassesObjetsDV().Create(QString::fromLatin1(classe), &document, QString());
        // The plain pointer is taken before the move, because ownership then passes to the
        // document.
        TObjetDV* brut = element.get();
        document.AddObjetDV(std::move(element));
        return brut;
    };
    ajoute("TDVTexte");
    ajoute("TDVDebTableau");
    ajoute("TDVTexte");
    ajoute("TDVTexte");
    TObjetDV* choix = ajoute("TDVQuali");
    // The two answers go under the question and not into the document's list, so the table end
    // stays at index 5.
    for (int k = 0; k < 2; ++k)
        choix->AddChild(ClassesObjetsDV().Create(QStringLiteral("TDVReponse"), &document, QString()));
    ajoute("TDVFinTableau");
    ajoute("TDVTexte");
    ajoute("TDVDebTableau");
    ajoute("TDVTexte");
    ajoute("TDVQuali"); // the closing element
    // Brings the document up to date after the additions, before anything is counted.
    document.Maj();
    auto* omr = static_cast<TOptionDocOMR*>(document.ParametresOMR());
    ASSERT_NE(omr, nullptr);
    EXPECT_EQ(omr->LDVNode(), &document);
    // The elements at 2, 3 and 4 are counted; the start at 1 and the end at 5 are not.
    EXPECT_EQ(omr->NbQualiInTableau(1), 3); // two questions and a choice question
    EXPECT_EQ(omr->NbQualiInTableau(0), 0); // not a table start
    // An index outside the document gives 0 as well.
    EXPECT_EQ(omr->NbQualiInTableau(-1), 0);
    // A table left open counts up to the end of the document, closing element
    // included.
    EXPECT_EQ(omr->NbQualiInTableau(7), 2);

    // Outside a survey document there is nothing to count.
    TLNodeGen autre;
    auto* seul = dynamic_cast<TOptionDocOMR*>(autre.Parametres().GetParClasseIdentificateur(
        QStringLiteral("TOptionDocOMR"), QStringLiteral("OMR")));
    ASSERT_NE(seul, nullptr);
    // The options exist in a plain node too, but they have no survey document to walk through, so
    // the count is 0 even for an index that was a table start above.
    EXPECT_EQ(seul->LDVNode(), nullptr);
    EXPECT_EQ(seul->NbQualiInTableau(1), 0);
}

TEST_F(OptionDocOMR, FloatingDrawingsAreReadIntoTheList)
{
    TLDVNode document;
    TOptionDocOMR* omr = OptionsDe(document);
    ASSERT_NE(omr, nullptr);
    omr->ListeObjFlottants().Add(CreeOMR<TFlottantRectangle>(nullptr, QStringList{QString()}));
    omr->ListeObjFlottants().Add(CreeOMR<TFlottantLigne>(nullptr, QStringList{QString()}));
    // Only the second drawing is moved, so the value found at index 1 after reading shows that the
    // order and the drawing's own fields both survived.
    omr->ListeObjFlottants().GetItem(1)->SetGauche(2500);
    const QByteArray octets = Ecrit(document.Parametres());

    TLDVNode autre;
    TOptionDocOMR* relu = Relit(autre, octets);
    ASSERT_NE(relu, nullptr);
    ASSERT_EQ(relu->ListeObjFlottants().Count(), 2);
    EXPECT_EQ(relu->ListeObjFlottants().GetItem(1)->ClassName(), QStringLiteral("TFlottantLigne"));
    EXPECT_EQ(relu->ListeObjFlottants().GetItem(1)->Gauche(), 2500);
    // The index matches the drawing's place in the list after reading.
    EXPECT_EQ(relu->ListeObjFlottants().GetItem(1)->AbsoluteIndex(), 1);
    // Writing the drawings again gives the same bytes, so these known classes are read in full,
    // unlike the unknown one in the earlier test.
    EXPECT_TRUE(BytesEqual(octets, Ecrit(autre.Parametres())));
    // A new layout starts without them.
    relu->Init();
    EXPECT_EQ(relu->ListeObjFlottants().Count(), 0);
}
