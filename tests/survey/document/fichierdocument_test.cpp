// The document stream and file: the layout written, streams of every
// version read, the element block and its closing element, the pairing with
// the classic questionnaire, and saving through a temporary file.
#include "base/streamio.h"
#include "base/tcodecmps.h"
#include "fluxdocument.h"
#include "platform/ansicodec.h"
#include "platform/scripteddialogs.h"
#include "questionnaire/questionnairememoire.h"
#include "questionnaire/tvultarparam.h"
#include "support/ecrivains.h"
#include "support/files.h"
#include "support/golden.h"
#include "survey/document/ifichierdonneessousquestionnaire.h"
#include "survey/document/ouverturedocument.h"
#include "survey/document/ressourcesdocument.h"
#include "survey/document/tdvcibleinconnu.h"
#include "survey/document/tdvcibles.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/tdvinconnu.h"

#include <csignal>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/resource.h>
#include <unistd.h>

namespace {

class FichierDocument : public ::testing::Test
{
protected:
    // Streams carry class names, so the element classes are registered before a test builds or
    // reads a document.
    void SetUp() override { RegisterElementsEssai(); }

    // Uses EXPECT rather than ASSERT because the function returns a value; after a failed save the
    // bytes written so far still come back.
    static QByteArray Ecrit(TLDVNode& doc)
    {
        TMemoryStream flx;
        EXPECT_TRUE(doc.SaveToStream(flx));
        return flx.Data();
    }
    // Passing nullptr loads the document with no classic questionnaire to pair with.
    static bool Lit(TLDVNode& doc, const QByteArray& octets)
    {
        TMemoryStream flx(octets);
        return doc.LoadFromStream(flx, nullptr);
    }
    // The document's list is flat: a choice question is followed by its answers and then by the
    // next element, so the names in order describe the whole structure.
    static QStringList Classes(const TLDVNode& doc)
    {
        QStringList classes;
        for (int i = 0; i < doc.Count(); ++i)
            classes.append(doc.GetObjetDV(i)->ClassName());
        return classes;
    }

    // Each test gets its own fixture and so its own folder, removed with its content when the test
    // ends.
    QTemporaryDir FDossier;
};

TEST_F(FichierDocument, SavedFileStartsWithTheVersionAndItsHeader)
{
    TLDVNode doc;
    Construit(doc, "O C2");
    doc.SetMotDePasseVultar(QStringLiteral("secret"));
    // Four flags with alternating values, so that two neighbours read in the wrong order would be
    // noticed.
    doc.SetProtections(true, false, true, false);
    doc.SetNoMaxQuestionnaire(12);
    doc.SetTypeGenerationHTML(TTypeGenerationHTML::tghHTML5);
    const QString nom = FDossier.filePath(QStringLiteral("Test.Dvs"));
    ASSERT_TRUE(doc.SaveToFile(nom, false, false, FDossier.path()));

    TMemoryStream flx(ReadAll(nom));
    // The stream opens with the version as an eight-byte double, compared here byte for byte.
    ASSERT_TRUE(BytesEqual(Hex("0AD7A3703D0A0340"), flx.Data().left(8)));
    flx.SetPosition(8);
    // The header's length sits at offset 8 and takes four bytes, which is why the header itself
    // starts at 12.
    const qint32 taille = StreamReadInt32(flx);
    // Copied into a stream of its own, so that reaching its end below proves the stored length
    // covers exactly the fields read.
    TMemoryStream entete(flx.Data().mid(12, taille));
    EXPECT_EQ(StreamReadInt32(entete), 0);
    QString chiffre;
    StreamReadWideStr(entete, chiffre);
    EXPECT_FALSE(chiffre.isEmpty());
    EXPECT_NE(chiffre, QStringLiteral("secret"));
    // The stored text is encrypted: its characters go back to single bytes, are decrypted, and the
    // result is converted from the ANSI code page.
    EXPECT_EQ(FromAnsi(DecryptString(chiffre.toLatin1())), QStringLiteral("secret"));
    EXPECT_TRUE(StreamReadBool(entete));
    EXPECT_FALSE(StreamReadBool(entete));
    EXPECT_TRUE(StreamReadBool(entete));
    EXPECT_FALSE(StreamReadBool(entete));
    // The minor version, the value VersionMineur gives after a load.
    EXPECT_EQ(StreamReadInt32(entete), 119);
    const QByteArray parametres = ParametresFichierCourants();
    EXPECT_TRUE(BytesEqual(parametres, entete.Data().mid(entete.Position(), parametres.size())));
    // The comparison above looked at the bytes without moving the position, so the block has to be
    // stepped over before the name is read.
    entete.Seek(parametres.size(), TSeekOrigin::soCurrent);
    QString interne, identifiant;
    StreamReadWideStr(entete, interne);
    EXPECT_EQ(interne, QStringLiteral("Test.Dvs"));
    // The file name is a wide string and the identifier an ANSI one; reading either with the other
    // function would put all later fields out of step.
    StreamReadAnsiStr(entete, identifiant);
    EXPECT_EQ(identifiant, doc.IdQuestionnaire());
    EXPECT_FALSE(identifiant.isEmpty());
    EXPECT_EQ(StreamReadInt32(entete), 12);
    EXPECT_FALSE(StreamReadBool(entete));
    EXPECT_EQ(StreamReadByte(entete), 1);
    // Nothing follows the page kind: this document has no references mark, and none is written.
    EXPECT_TRUE(entete.AtEnd());

    // The password and its protections come back from the header.
    TLDVNode relu;
    // Lets the protected file load without a password question; no handler is installed here.
    relu.SetSilentPassword(true);
    ASSERT_TRUE(relu.LoadFromFile(nom, false, true));
    EXPECT_EQ(relu.MotDePasseVultar(), QStringLiteral("secret"));
    bool p, s, t, u;
    relu.GetProtections(p, s, t, u);
    EXPECT_TRUE(p && !s && t && !u);
    EXPECT_EQ(relu.TypeGenerationHTML(), TTypeGenerationHTML::tghHTML5);
    EXPECT_EQ(relu.NoMaxQuestionnaire(), 12);
}

TEST_F(FichierDocument, ProtectedDocumentAsksForItsPassword)
{
    TLDVNode doc;
    Construit(doc, "O");
    doc.SetMotDePasseVultar(QStringLiteral("clef"));
    doc.SetProtections(false, true, false, false);
    const QByteArray flux = Ecrit(doc);
    struct Cas
    {
        const char* nom;
        QStringList reponses; // "" cancels
        // Whether a password handler is installed; without one there is nobody to ask and the load
        // must fail.
        bool gestionnaire;
        bool attendu;
        int questions;
    };
    const Cas cas[] = {
        {"right at once", {QStringLiteral("clef")}, true, true, 1},
        {"asked again until right",
         {QStringLiteral("CLEF"), QStringLiteral("x"), QStringLiteral("clef")},
         true,
         true,
         3},
        {"cancelled", {QStringLiteral("x"), QString()}, true, false, 2},
        {"nobody to ask", {}, false, false, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TLDVNode relu;
        // Turns the question on, which the count of calls below depends on.
        relu.SetSilentPassword(false);
        int questions = 0;
        if (c.gestionnaire)
            relu.OnPassWord = [&](QString& motDePasse, bool& annule, TObject*) {
                // Past the end of the list, value() gives an empty string, which counts as a
                // cancel, so a load that asks too often stops instead of looping.
                const QString reponse = c.reponses.value(questions++);
                annule = reponse.isEmpty();
                motDePasse = reponse;
            };
        EXPECT_EQ(Lit(relu, flux), c.attendu);
        // The count shows when asking stops: "CLEF" is refused for its case, "x" is wrong, and
        // "clef" ends it at the third question.
        EXPECT_EQ(questions, c.questions);
    }
}

TEST_F(FichierDocument, HandWrittenStreamLoadsAndSavesIdentical)
{
    // A class this program does not know, with five bytes of content that must survive the load
    // and the save.
    const QByteArray futur = EnregistrementInconnu("TDVFutur", "\x01\x02\x03\x04\x05");
    // The order is the file's layout: version, header, element block, options, then the remaining
    // fields.
    const Octets flux = Octets()
                            .dbl(2.38)
                            .brut(Entete().d)
                            .brut(BlocElements({futur, EnregistrementFermeture()}).d)
                            .brut(OptionsEssai().d)
                            .brut(Champs({.Cibles = DeuxCiblesInconnues()}).d);
    TLDVNode doc;
    doc.SetFichier(QStringLiteral("C:\\Etude\\Test.Dvs"));
    ASSERT_TRUE(Lit(doc, flux.d));

    // The unknown element counts as one; the closing TDVQuali is the other.
    ASSERT_EQ(doc.Count(), 2);
    const auto* inconnu = dynamic_cast<const TDVInconnu*>(doc.GetObjetDV(0));
    // Stops the test here if the cast failed, before the pointer is used.
    ASSERT_NE(inconnu, nullptr);
    EXPECT_EQ(inconnu->TypeInconnu(), QStringLiteral("TDVFutur"));
    EXPECT_EQ(doc.GetObjetDV(1)->ClassName(), QStringLiteral("TDVQuali"));
    EXPECT_EQ(doc.VersionMineur(), 119u);
    EXPECT_EQ(doc.IdQuestionnaire(), QStringLiteral("ID2026"));
    EXPECT_EQ(doc.NoMaxQuestionnaire(), 7);
    // "Mon enquête" is 11 characters long; what may follow it in the title is not compared.
    EXPECT_EQ(doc.GetTitlePage().left(11), QStringLiteral("Mon enquête"));
    EXPECT_EQ(doc.DataBaseName(), QStringLiteral("base"));
    EXPECT_EQ(doc.StyleCssExt().Count(), 1);
    EXPECT_EQ(doc.LangueReference(), QStringLiteral("ENG"));
    EXPECT_EQ(doc.LangueActive(), QStringLiteral("ENG"));
    EXPECT_FALSE(doc.AutoActualise);
    EXPECT_TRUE(doc.UseLstQuestReprise());
    ASSERT_TRUE(doc.HasCibles());
    ASSERT_EQ(doc.Cibles()->Count(), 2);
    EXPECT_NE(dynamic_cast<const TDVCibleInconnu*>(doc.Cibles()->Items(1)), nullptr);
    EXPECT_EQ(doc.OptionDoc().TitreDocument(), QStringLiteral("Titre"));
    // Filling the document from a stream must not mark it as changed.
    EXPECT_FALSE(doc.Modified());

    // Equality of the whole stream also covers what the program cannot interpret, so unknown
    // elements and targets must be kept byte for byte.
    EXPECT_TRUE(BytesEqual(flux.d, Ecrit(doc)));
}

// What a stream of an older version leaves in the document.
TEST_F(FichierDocument, OlderStreamsReadWhatTheirVersionHolds)
{
    const QByteArray elements = BlocElements({EnregistrementFermeture()}).d;
    // Options without a record of their own, the form used up to 2.36; from 2.37 on they come as a
    // record with its own version, 1.6 here.
    const QByteArray nu = OptionsNues().d;
    struct Cas
    {
        const char* nom;
        QByteArray flux;
        quint32 mineur;
        double versionOptions;
        // Whether the stream carries the fields block after the options; the 1.0 stream does not.
        bool champsLus;
    };
    // With no header at all the minor version stays at 119, whereas a header of length 0 gives 0.
    // The zero length still takes its four bytes. The 1.0 stream also leaves out the first four
    // bytes of the options, and their version then reads as 0.
    const Cas cas[] = {
        {"2.28 has no header", Octets().dbl(2.28).brut(elements).brut(nu).brut(Champs().d).d, 119, 1.0, true},
        {"2.36 has a header and bare options",
         Octets().dbl(2.36).brut(Entete().d).brut(elements).brut(nu).brut(Champs().d).d, 119, 1.0, true},
        {"2.37 has an options record",
         Octets().dbl(2.37).brut(Entete().d).brut(elements).brut(OptionsEssai().d).brut(Champs().d).d, 119,
         1.6, true},
        {"a header of length 0 is skipped",
         Octets().dbl(2.38).i32(0).brut(elements).brut(OptionsEssai().d).brut(Champs().d).d, 0, 1.6, true},
        {"1.0 reads the rest as options", Octets().dbl(1.0).brut(elements).brut(nu.mid(4)).d, 119, 0.0,
         false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TLDVNode doc;
        ASSERT_TRUE(Lit(doc, c.flux));
        EXPECT_EQ(doc.VersionMineur(), c.mineur);
        EXPECT_EQ(doc.Count(), 1);
        EXPECT_EQ(doc.OptionDoc().Version(), c.versionOptions);
        // The database name comes from the fields block, so it tells whether that block was read.
        EXPECT_EQ(doc.DataBaseName(), c.champsLus ? QStringLiteral("base") : QString());
    }
}

TEST_F(FichierDocument, NewerVersionIsRefusedBeforeTheDocumentIsCleared)
{
    // 2.39 is this version's format for a document in its own numbering.
    const QString nom = FDossier.filePath(QStringLiteral("futur.dvs"));
    // A version and an empty header are enough, since the refusal has to come from the version
    // alone.
    WriteAll(nom, Octets().dbl(2.40).i32(0).d);
    TLDVNode doc;
    Construit(doc, "O O");
    try {
        doc.LoadFromFile(nom, false, true);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), SVersionIncompatibleOuvrir);
    }
    // Two elements and the closing one: the refusal came before anything was cleared.
    EXPECT_EQ(doc.Count(), 3);

    TMemoryStream flx(Octets().dbl(2.40).d);
    EXPECT_THROW(doc.LoadFromStream(flx, nullptr), Exception);
    // Loading from a stream directly differs from loading a file: the document is already emptied
    // when the version is refused.
    EXPECT_EQ(doc.Count(), 0);
}

// The header's byte saying how the references count is read as it is: 1
// and 2 come back as they were written, none stays none; any other value
// is refused, named, before the document read from a file is cleared, and
// never read or saved back as one of the known ones.
TEST_F(FichierDocument, AnUnknownReferencesMarkIsRefusedNeverGuessed)
{
    const QByteArray elements = Octets().bloc(Octets().brut(EnregistrementFermeture())).d;
    // Builds a complete stream whose header differs just in its mark; -1 leaves the mark out.
    const auto flux = [&](int marque) {
        EnteteEssai e;
        // Keeps the byte before the mark at 0, which the reading of the saved header below relies
        // on.
        e.TypeGeneration = 0;
        e.MarqueReferences = marque;
        return Octets().dbl(2.38).brut(Entete(e).d).brut(elements).brut(OptionsEssai().d).brut(Champs().d).d;
    };
    // The byte a save of `doc` writes back, -1 for none: the header ends
    // with the tracing flag and the page kind (both 0 here), then the mark
    // and, after it, the count of the questions no element shows (-1: this
    // file did not say).
    const auto relue = [](TLDVNode& doc) {
        const QByteArray octets = Ecrit(doc);
        TMemoryStream flx(octets);
        flx.SetPosition(8);
        const QByteArray entete = octets.mid(12, StreamReadInt32(flx));
        // With the count of -1 the header ends in four 0xFF bytes, so the mark is the fifth byte
        // from the end: for 02 FF FF FF FF it is 2.
        if (entete.endsWith(QByteArray(4, '\xff')))
            return int(quint8(entete.at(entete.size() - 5)));
        // Without that count, a last byte of 0 is the page kind, meaning no mark was written;
        // another value is the mark itself.
        return entete.back() != 0 ? int(quint8(entete.back())) : -1;
    };
    for (const int marque : {-1, 0, 1, 2}) {
        SCOPED_TRACE(marque);
        TLDVNode doc;
        ASSERT_TRUE(Lit(doc, flux(marque)));
        EXPECT_EQ(doc.ReferencesDocument(), marque >= 1);
        EXPECT_EQ(doc.TitresDocument(), marque == 2);
        // A mark of 0 means no references and is not written back, so it comes out as -1, just
        // like a missing one.
        EXPECT_EQ(relue(doc), marque >= 1 ? marque : -1);
    }
    const QString nom = FDossier.filePath(QStringLiteral("marque.dvs"));
    // Covers all the byte values other than 0, 1 and 2.
    for (int marque = 3; marque <= 255; ++marque) {
        SCOPED_TRACE(marque);
        const QString attendu = SMarqueReferencesInconnue.arg(marque);
        TLDVNode doc;
        Construit(doc, "O O");
        const QByteArray octets = flux(marque);
        WriteAll(nom, octets);
        try {
            doc.LoadFromFile(nom, false, true);
            // ADD_FAILURE records the error and goes on, so the remaining values are still tried;
            // FAIL would end the test at the first one.
            ADD_FAILURE() << "read as " << (doc.TitresDocument() ? 2 : doc.ReferencesDocument() ? 1 : 0);
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), attendu);
            // The document built above, two elements and the closing one, must be intact after the
            // file is refused.
            EXPECT_EQ(doc.Count(), 3);
        }
        TMemoryStream flx(octets);
        try {
            doc.LoadFromStream(flx, nullptr);
            ADD_FAILURE() << "read as " << (doc.TitresDocument() ? 2 : doc.ReferencesDocument() ? 1 : 0);
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), attendu);
        }
        // A refused load must leave the file on disk as it was.
        EXPECT_EQ(ReadAll(nom), octets);
    }
}

TEST_F(FichierDocument, EmptyOrMissingFilesAreReported)
{
    // Records the message boxes and their text, so the test can compare them without a user to
    // close them.
    ScriptedMessageBoxes boites;
    const QString vide = FDossier.filePath(QStringLiteral("vide.dvs"));
    WriteAll(vide, QByteArray());
    TLDVNode doc;
    Construit(doc, "O");
    EXPECT_FALSE(doc.LoadFromFile(vide, false, false));
    // The element and its closing one are still there: an empty file does not clear the document.
    EXPECT_EQ(doc.Count(), 2);
    EXPECT_THROW(doc.LoadFromFile(FDossier.filePath(QStringLiteral("absent.dvs")), false, false), Exception);
    EXPECT_FALSE(doc.LoadFromFile(QString(), false, true));
    // Two boxes for three calls: the missing file throws and shows none. The size is asserted
    // before the entries are indexed.
    ASSERT_EQ(boites.Log().size(), 2);
    EXPECT_EQ(boites.Log()[0],
              (MessageBoxRequest{SFichierDravenholNonValide, QStringLiteral("Information"), 64}));
    EXPECT_EQ(boites.Log()[1], (MessageBoxRequest{SNomFichierIncorrect, QStringLiteral("Information"), 64}));
}

// The document's name is looked at, then opened once: a pipe put under it
// in between is refused at that opening, naming the file, without
// waiting for a writer that never comes.
TEST_F(FichierDocument, ANameTurnedIntoAPipeAfterItsLookIsRefusedWithoutWaiting)
{
    const QString fichier = FDossier.filePath(QStringLiteral("enq.fge"));
    WriteAll(fichier, QByteArrayLiteral("un document"));
    // The hook runs after the name was examined and before it is opened, which is the moment the
    // regular file is swapped for a pipe.
    SetEntreExamenEtOuvertureDocument([&] {
        QFile::remove(fichier);
        FaitTube(fichier);
    });
    // Run in a separate process because opening a pipe with no writer can block for good; an empty
    // result means the child gave no answer.
    const std::optional<QByteArray> issue = DansUnProcessus([&] {
        TLDVNode doc;
        return CeQuiEstDit([&] { doc.LoadFromFile(fichier, false, true); }).toUtf8();
    });
    // Reset before the first ASSERT, which may leave the test: the hook holds a reference to the
    // local file name and would otherwise outlive it.
    SetEntreExamenEtOuvertureDocument({});
    ASSERT_TRUE(issue.has_value()) << "the opening waited on the pipe";
    const QString dit = QString::fromUtf8(*issue);
    EXPECT_TRUE(dit.contains(QStringLiteral("enq.fge")) &&
                dit.contains(QStringLiteral("c'est un tube nommé, pas un fichier")))
        << qPrintable(dit);
}

TEST_F(FichierDocument, ElementBlockGetsItsClosingElementWhenItLacksOne)
{
    // Supplies real elements whose records are put into the hand-made blocks: index 0 is the plain
    // element, index 1 the choice question.
    TLDVNode source;
    Construit(source, "O C2");
    TObjetDV* texte = source.GetObjetDV(0);
    TObjetDV* quali = source.GetObjetDV(1);
    struct Cas
    {
        const char* nom;
        QByteArray bloc;
        QStringList classes;
        // The block ends the file: what would follow it (the options hold
        // folder names whose length depends on where the tests run) would be
        // read as elements, and the outcome would depend on the folder.
        bool dernier = false;
    };
    const QString o = QStringLiteral("TObjetDV"), q = QStringLiteral("TDVQuali"),
                  r = QStringLiteral("TDVReponse");
    // Each expected list ends with the TDVQuali that closes a document, added when the block has
    // none and not doubled when it has one. The bytes after an empty class name are skipped thanks
    // to the block's length, and a length of 100000 is cut to what the stream really holds.
    const Cas cas[] = {
        {"ends on a plain element", BlocElements({EnregistrementElement(*texte)}).d, {o, q}},
        {"ends on a choice question with answers",
         BlocElements({EnregistrementElement(*quali)}).d,
         {q, r, r, q}},
        {"a choice question without number lists no answers",
         BlocElements({EnregistrementElement(*CreeQuali(source, 2))}).d,
         {q, q}},
        {"ends on the closing element",
         BlocElements({EnregistrementElement(*texte), EnregistrementFermeture()}).d,
         {o, q}},
        {"an empty class name ends the block",
         Octets().bloc(Octets().brut(EnregistrementElement(*texte)).court("").brut("garbage")).d,
         {o, q}},
        {"a block longer than the stream stops at its end",
         Octets().i32(100000).brut(EnregistrementElement(*texte)).d,
         {o, q},
         true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TLDVNode doc;
        const QByteArray suite =
            c.dernier ? QByteArray() : Octets().brut(OptionsEssai().d).brut(Champs().d).d;
        // The load must succeed even when the stream stops right after the element block, with no
        // options and no fields.
        ASSERT_TRUE(Lit(doc, Octets().dbl(2.38).brut(Entete().d).brut(c.bloc).brut(suite).d));
        EXPECT_EQ(Classes(doc), c.classes);
    }
}

TEST_F(FichierDocument, StoredScriptListsDropCalendarsAndRepeats)
{
    ChampsEssai champs;
    // "A.JS" repeats "a.js" when case is ignored and the calendar script is dropped, so two of the
    // four names remain.
    champs.Scripts = {QStringLiteral("a.js"), QStringLiteral("Calendar_fr.js"), QStringLiteral("A.JS"),
                      QStringLiteral("b.js")};
    champs.Styles = {QStringLiteral("s.css"), QStringLiteral("s.css")};
    TLDVNode doc;
    ASSERT_TRUE(Lit(doc, Octets()
                             .dbl(2.38)
                             .brut(Entete().d)
                             .brut(BlocElements({EnregistrementFermeture()}).d)
                             .brut(OptionsEssai().d)
                             .brut(Champs(champs).d)
                             .d));
    EXPECT_EQ(doc.FonctionsJavascriptExt().Count(), 2);
    EXPECT_EQ(doc.FonctionsJavascriptExt().IndexOf(QStringLiteral("Calendar_fr.js")), -1);
    EXPECT_EQ(doc.StyleCssExt().Count(), 1);
}

TEST_F(FichierDocument, SaveKeepsThePreviousFileAndLeavesNoTemporaryFile)
{
    QDir(FDossier.path()).mkpath(QStringLiteral("Etude"));
    QDir(FDossier.path()).mkpath(QStringLiteral("tmp"));
    // A temporary folder apart from the document's, so that anything left behind can be seen in
    // it.
    const QString temp = FDossier.filePath(QStringLiteral("tmp"));
    // Given without extension: the save adds ".Dvs" and the document takes the completed name.
    const QString base = FDossier.filePath(QStringLiteral("Etude/Test"));
    TLDVNode doc;
    Construit(doc, "O");
    int apres = 0;
    doc.OnAfterSave = [&apres](TObject*) { ++apres; };
    ASSERT_TRUE(doc.SaveToFile(base, false, false, temp));
    // Read before the second save, since these bytes are what the backup must hold afterwards.
    const QByteArray premier = ReadAll(base + QStringLiteral(".Dvs"));
    EXPECT_FALSE(premier.isEmpty());
    EXPECT_EQ(doc.Fichier(), base + QStringLiteral(".Dvs"));

    // Different content, so the new file and the backup cannot be equal by chance.
    Construit(doc, "O O");
    ASSERT_TRUE(doc.SaveToFile(base, false, false, temp));
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(ReadAll(base + QStringLiteral(".~Dvs")), premier);
    EXPECT_NE(ReadAll(base + QStringLiteral(".Dvs")), premier);
    EXPECT_TRUE(QDir(temp).isEmpty());
    EXPECT_EQ(apres, 2);
}

// The constants a save writes beside the document (".cst") go under that
// name only: a link there, to a file outside the study or to another file
// beside it, fails the save, named in its message, and the file it leads
// to and the previous document are as they were.
TEST_F(FichierDocument, ASaveNeverWritesItsConstantsThroughALink)
{
    const QString base = FDossier.filePath(QStringLiteral("Etude"));
    TLDVNode doc;
    Construit(doc, "O");
    // Sends the constants to the separate ".cst" file instead of keeping them inside the document.
    doc.OptionDoc().StockeCSTInDVS = false;
    doc.OptionDoc().Constantes().Add(QStringLiteral("TVA=20"));
    ASSERT_TRUE(doc.SaveToFile(base, false, false, FDossier.path()));
    const QByteArray document = ReadAll(base + QStringLiteral(".Dvs"));
    // Asserting the removal also proves that the first save created the file, whose name the link
    // then takes.
    ASSERT_TRUE(QFile::remove(base + QStringLiteral(".cst")));
    QTemporaryDir dehors;
    const QString autre = dehors.filePath(QStringLiteral("autre.txt"));
    WriteAll(autre, "à garder");
    ASSERT_EQ(::symlink(QFile::encodeName(autre).constData(),
                        QFile::encodeName(base + QStringLiteral(".cst")).constData()),
              0);
    QStringList erreurs;
    doc.OnErrorSave = [&](const QString& m, TObject*, quint32) { erreurs << m; };
    // Changes the content, so a document written in spite of the failure would differ from the
    // bytes kept above.
    Construit(doc, "O O");
    EXPECT_FALSE(doc.SaveToFile(base, false, false, FDossier.path()));
    ASSERT_EQ(erreurs.size(), 1);
    EXPECT_TRUE(erreurs[0].contains(QStringLiteral("Etude.cst")) &&
                erreurs[0].contains(QStringLiteral("lien symbolique vers ") + autre))
        << erreurs[0].toStdString();
    EXPECT_EQ(ReadAll(autre), QByteArray("à garder"));
    // The failure over the constants must also keep the document itself from being replaced.
    EXPECT_EQ(ReadAll(base + QStringLiteral(".Dvs")), document);
}

TEST_F(FichierDocument, SaveRefusedByTheChecksWritesNothing)
{
    TLDVNode doc;
    Construit(doc, "T( )T");
    int apres = 0;
    QStringList erreurs;
    doc.OnAfterSave = [&apres](TObject*) { ++apres; };
    doc.OnErrorItem = [&erreurs](const QString& m, int, TObject*) { erreurs.append(m); };
    const QString nom = FDossier.filePath(QStringLiteral("Test.Dvs"));
    // The third argument asks for the checks; the other saves in these tests pass false and skip
    // them.
    EXPECT_FALSE(doc.SaveToFile(nom, false, true, FDossier.path()));
    EXPECT_FALSE(QFile::exists(nom));
    // OnAfterSave reports a completed save, so a refused one must not call it.
    EXPECT_EQ(apres, 0);
    EXPECT_EQ(erreurs.size(), 1);
}

TEST_F(FichierDocument, FailedReplaceKeepsTheOldFileAndReportsIt)
{
    // A folder where the document should go: the new file cannot be put in
    // place, the save must say so and the document stays modified.
    const QString nom = FDossier.filePath(QStringLiteral("Test.Dvs"));
    QDir(FDossier.path()).mkpath(QStringLiteral("Test.Dvs"));
    QDir(FDossier.path()).mkpath(QStringLiteral("tmp"));
    TLDVNode doc;
    Construit(doc, "O");
    // Set explicitly, so that still finding it true afterwards shows the failed save did not reset
    // it.
    doc.SetModified(true);
    int erreurs = 0;
    doc.OnErrorSave = [&erreurs](const QString&, TObject*, quint32 code) {
        ++erreurs;
        // The handler receives a system error code, and 0 would mean that no cause was passed on.
        EXPECT_NE(code, 0u);
    };
    EXPECT_FALSE(doc.SaveToFile(nom, false, false, FDossier.filePath(QStringLiteral("tmp"))));
    EXPECT_EQ(erreurs, 1);
    EXPECT_TRUE(doc.Modified());
    EXPECT_TRUE(QFileInfo(nom).isDir());
    // The new file was prepared in this folder and must be cleaned up even though it could not be
    // put in place.
    EXPECT_TRUE(QDir(FDossier.filePath(QStringLiteral("tmp"))).isEmpty());

    // A disk that cannot hold the new file (a file-size limit stands in for
    // it): the previous document and its backup stay as they were, and the
    // handler hears why.
    const QString ancien = FDossier.filePath(QStringLiteral("Ancien.Dvs"));
    ASSERT_TRUE(doc.SaveToFile(ancien, false, false, FDossier.filePath(QStringLiteral("tmp"))));
    // Saved twice on purpose: the second save turns the first file into the backup that is
    // compared further down.
    ASSERT_TRUE(doc.SaveToFile(ancien, false, false, FDossier.filePath(QStringLiteral("tmp"))));
    const QByteArray avant = ReadAll(ancien);
    const QByteArray copie = ReadAll(FDossier.filePath(QStringLiteral("Ancien.~Dvs")));
    QString message;
    doc.OnErrorSave = [&](const QString& m, TObject*, quint32) {
        ++erreurs;
        message = m;
    };
    // Many more elements than before, so the new file must grow past the limit, which is set to
    // the old file's size.
    Construit(doc, "O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O O");
    bool resultat = true;
    {
        // By default this signal ends the process when a write passes the limit; once ignored, the
        // write returns an error that the save can report.
        auto* signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite{};
        getrlimit(RLIMIT_FSIZE, &limite);
        const rlimit ancienne = limite;
        // The soft limit alone is lowered, because a process may raise it again up to the hard
        // limit without special rights.
        limite.rlim_cur = rlim_t(avant.size());
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
        resultat = doc.SaveToFile(ancien, false, false, FDossier.filePath(QStringLiteral("tmp")));
        // The limit applies to the whole process, so it is restored before the checks and the
        // later tests write anything.
        setrlimit(RLIMIT_FSIZE, &ancienne);
        std::signal(SIGXFSZ, signal);
    }
    EXPECT_FALSE(resultat);
    // One from the folder case above and one from this save: the counter was not reset.
    EXPECT_EQ(erreurs, 2);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(ReadAll(ancien), avant);
    EXPECT_EQ(ReadAll(FDossier.filePath(QStringLiteral("Ancien.~Dvs"))), copie);
}

TEST_F(FichierDocument, FileRoundTripKeepsTheElements)
{
    TLDVNode doc;
    Construit(doc, "O C3 T( C2 )T P O");
    const QString nom = FDossier.filePath(QStringLiteral("rond.dvs"));
    ASSERT_TRUE(doc.SaveToFile(nom, false, false, FDossier.path()));
    TLDVNode relu;
    // One counter per callback, each expected to reach exactly 1: neither may be skipped or called
    // twice.
    int charges = 0, fins = 0;
    relu.OnFileLoaded = [&charges](TObject*) { ++charges; };
    relu.OnAfterLoad = [&fins](TObject*) { ++fins; };
    ASSERT_TRUE(relu.LoadFromFile(nom, false, true));
    EXPECT_EQ(Classes(relu), Classes(doc));
    EXPECT_EQ(charges, 1);
    EXPECT_EQ(fins, 1);
    // Saving the reread document under the same name moves the first file to "rond.~dvs", so
    // comparing the two files compares the document before and after the round trip. The backup
    // keeps the lower-case spelling of the extension.
    ASSERT_TRUE(relu.SaveToFile(nom, false, false, FDossier.path()));
    EXPECT_EQ(ReadAll(nom), ReadAll(FDossier.filePath(QStringLiteral("rond.~dvs"))));
}

// A classic questionnaire file with choice questions titled as given.
void EcritQuestionnaire(const QString& nom, const QStringList& titres)
{
    TvultarParam p;
    // The name has to be set before sauvegarde, which is given no path.
    p.SetNom(nom);
    for (const QString& titre : titres)
        p.AjouteVraiChamps(memoire::Quali(1, 2, titre));
    p.sauvegarde(TvultarParam::VersionCourante);
}

// Opens the questionnaire written under this name, so the name is set before SetEstOuvert. The
// caller owns the result and keeps it alive as long as a document refers to its questions.
std::unique_ptr<TvultarParam> OuvreQuestionnaire(const QString& nom)
{
    auto p = std::make_unique<TvultarParam>();
    p->SetNom(nom);
    p->SetGereStx(true);
    p->SetEstOuvert(true);
    return p;
}

TEST_F(FichierDocument, PairingWithAShorterQuestionnaireLeavesTheSurplusWithoutAnswers)
{
    const QString quest = FDossier.filePath(QStringLiteral("quest"));
    EcritQuestionnaire(quest, {QStringLiteral("Q1"), QStringLiteral("Q2")});
    TLDVNode source;
    // Three choice questions against the two in the questionnaire, so the third has no partner.
    Construit(source, "C2 C2 C2");
    const QByteArray flux = Ecrit(source);

    // Declared before the document, so it is destroyed after it and the paired questions stay
    // valid.
    auto param = OuvreQuestionnaire(quest);
    ASSERT_EQ(param->GetNBChamps(), 2);
    TLDVNode doc;
    doc.SetFichier(quest + QStringLiteral(".dvs"));
    TMemoryStream flx(flux);
    ASSERT_TRUE(doc.LoadFromStream(flx, param.get()));
    const QString q = QStringLiteral("TDVQuali"), r = QStringLiteral("TDVReponse");
    // The first two questions are followed by their answers; the third, at index 6, is not, and
    // the closing element comes right after it.
    EXPECT_EQ(Classes(doc), (QStringList{q, r, r, q, r, r, q, q}));
    // The questionnaire counts its questions from 1, the document its elements from 0.
    EXPECT_EQ(doc.GetObjetDV(0)->GetVultarQuestion(), param->GetQuestion(1));
    EXPECT_EQ(doc.GetObjetDV(3)->GetVultarQuestion(), param->GetQuestion(2));
    EXPECT_EQ(doc.GetObjetDV(6)->GetVultarQuestion(), nullptr);
    // Its two answers still exist as children of the question; they are just not listed in the
    // document.
    EXPECT_EQ(doc.GetObjetDV(6)->Count(), 2);
}

// A document written before minor version 100 is read with the study's
// classic questionnaire beside it; a newer one alone.
TEST_F(FichierDocument, OlderDocumentFileIsPairedWithTheClassicQuestionnaire)
{
    const QString quest = FDossier.filePath(QStringLiteral("quest"));
    EcritQuestionnaire(quest, {QStringLiteral("Titre classique")});
    TLDVNode source;
    Construit(source, "C2");
    const QByteArray quali = EnregistrementElement(*source.GetObjetDV(0));
    // The two sides of the boundary: 99 must be paired, 100 must not.
    for (const qint32 mineur : {99, 100}) {
        SCOPED_TRACE(mineur);
        EnteteEssai entete;
        entete.Mineur = mineur;
        WriteAll(quest + QStringLiteral(".dvs"), Octets()
                                                     .dbl(2.38)
                                                     .brut(Entete(entete).d)
                                                     .brut(BlocElements({quali, EnregistrementFermeture()}).d)
                                                     .brut(OptionsEssai().d)
                                                     .brut(Champs().d)
                                                     .d);
        TLDVNode doc;
        // The second argument is true here, unlike in the other loads of these tests, so that the
        // questionnaire of the same base name can be opened.
        ASSERT_TRUE(doc.LoadFromFile(quest + QStringLiteral(".dvs"), true, true));
        TVultarQuestion* classique = doc.GetObjetDV(0)->GetVultarQuestion();
        EXPECT_EQ(classique != nullptr, mineur < 100);
        // The question, its two answers and the closing element, whether or not it was paired.
        EXPECT_EQ(doc.Count(), 4);
    }
}

TEST_F(FichierDocument, SubQuestionnaireTakesItsCompanionFile)
{
    const QString quest = FDossier.filePath(QStringLiteral("quest"));
    EcritQuestionnaire(quest, {QStringLiteral("Q1")});
    // The companion has the main questionnaire's name with "_1" added. Its titles differ from the
    // main one's, so the label read below tells which file answered.
    EcritQuestionnaire(quest + QStringLiteral("_1"), {QStringLiteral("S1"), QStringLiteral("S2")});
    TLDVNode source;
    Construit(source, "S( Q )S");
    const QByteArray flux = Ecrit(source);

    auto param = OuvreQuestionnaire(quest);
    TLDVNode doc;
    doc.SetFichier(quest + QStringLiteral(".dvs"));
    TMemoryStream flx(flux);
    ASSERT_TRUE(doc.LoadFromStream(flx, param.get()));
    const auto* sous = dynamic_cast<const TDVSousQuestionnaireV2*>(doc.GetObjetDV(0));
    ASSERT_NE(sous, nullptr);
    // The block records the companion's data file, found from the main name without the test
    // giving it.
    EXPECT_EQ(QFileInfo(sous->FFichierDonnees).fileName(), QStringLiteral("quest_1.g01"));
    // Inside the block the companion questionnaire answers, from its second
    // question on.
    EXPECT_EQ(doc.GetObjetDV(1)->GetLibelle(), QStringLiteral("S2"));
}

} // namespace
