// The mobile page elements that name a file: how the name is stored,
// resolved, listed and carried when the document's files are copied.
#include "platform/tmemorystream.h"
#include "platform/tstringlist.h"
#include "survey/document/tldvnode.h"
#include "survey/model/copiesressources.h"
#include "survey/model/fakedocumentdv.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvdocumentsmobile.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvtexte.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The spaces only group the bytes for the reader and are dropped first. Integers appear low byte
// first, so 2 is written "02000000".
QByteArray HexDocumentMobile(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

QByteArray RecordDocumentMobile(TObjetDV& element)
{
    TMemoryStream flux;
    element.SaveStream(flux);
    return flux.Data();
}

} // namespace

TEST(DocumentsMobile, ANewGridEndsItsRecordWithTheHandWrittenFields)
{
    auto grille = CreateObjetDV<TDVGrilleCSV>(nullptr);
    // Compares the last 17 bytes alone, four 32-bit words and one byte, so that the fields before
    // them can change without touching this test.
    EXPECT_TRUE(
        RecordDocumentMobile(*grille).endsWith(HexDocumentMobile("00000000 FFFFFFFF FFFFFFFF FA000000 00")));
    EXPECT_FALSE(grille->CaptionBouton().isEmpty());
    EXPECT_TRUE(CreateObjetDV<TDVAttachedDocument>(nullptr)->CaptionBouton().isEmpty());
}

// Each test gets two fresh folders, removed with it: one holds the document and "notice.pdf", the
// other receives the copies. No copy made by one test can thus stand in the way of another's.
class DocumentsMobileFichiers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Only the folder of this path matters, to resolve bare names; the document file itself is
        // not created.
        FDoc.FFichier = FSource.filePath(QStringLiteral("enq.dvs"));
        QFile f(FSource.filePath(QStringLiteral("notice.pdf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("pdf");
    }
    QTemporaryDir FSource;
    QTemporaryDir FCible;
    TFauxDocumentDV FDoc;
};

TEST_F(DocumentsMobileFichiers, AWebAddressOrAMissingFileIsListedAndKeptAsWritten)
{
    const QString cas[] = {QStringLiteral("https://example.org/notice.pdf"),
                           FSource.filePath(QStringLiteral("absent.pdf"))};
    for (const QString& nom : cas) {
        SCOPED_TRACE(nom.toStdString());
        auto document = CreateObjetDV<TDVAttachedDocument>(&FDoc);
        document->SetDocument(nom);
        TStringList liste;
        document->GetFichierAttached(liste);
        EXPECT_EQ(liste.ToQStringList(), QStringList{nom});
        {
            // The block ends the life of `copies` before the checks that follow, so they see the
            // state it leaves behind.
            TCopiesRessources copies;
            document->CopierFichierAttache(FCible.path(), copies);
            // Neither name counts as a failed copy, although nothing reaches the target folder.
            EXPECT_EQ(copies.NonCopiees(), QStringList());
        }
        EXPECT_EQ(document->Document(), nom);
        EXPECT_TRUE(QDir(FCible.path()).entryList(QDir::Files).isEmpty());
    }
}

TEST_F(DocumentsMobileFichiers, AFileIsResolvedCopiedWithoutOverwritingAndFollowedOnlyOnSuccess)
{
    auto document = CreateObjetDV<TDVAttachedDocument>(&FDoc);
    document->SetDocument(QStringLiteral("notice.pdf"));
    const QString source = FSource.filePath(QStringLiteral("notice.pdf"));
    // Both paths are cleaned before comparison, so a difference in separators or "." parts does
    // not matter.
    EXPECT_EQ(QDir::cleanPath(document->Document()), QDir::cleanPath(source));
    {
        TCopiesRessources copies;
        document->CopierFichierAttache(FCible.path(), copies);
        EXPECT_EQ(copies.NonCopiees(), QStringList());
    }
    const QString copie = FCible.filePath(QStringLiteral("notice.pdf"));
    EXPECT_EQ(QDir::cleanPath(document->Document()), QDir::cleanPath(copie));

    // The target exists now: a second element's copy fails and keeps its name.
    auto second = CreateObjetDV<TDVAttachedDocument>(&FDoc);
    second->SetDocument(source);
    {
        TCopiesRessources copies;
        second->CopierFichierAttache(FCible.path(), copies);
        // A target that already exists is not reported here either; the unchanged name below is
        // what tells that the copy did not take place.
        EXPECT_EQ(copies.NonCopiees(), QStringList());
    }
    EXPECT_EQ(QDir::cleanPath(second->Document()), QDir::cleanPath(source));
}

TEST(DocumentsMobile, TheGridsElementIsResolvedOnLoadAndDroppedWithIt)
{
    RegistreClassesQuestionsDV();
    TLDVNode doc;
    auto grilleCree = CreateObjetDV<TDVGrilleCSV>(&doc);
    // Taken before the move: the document then owns the grid, and this pointer serves to fill it
    // in once the elements are numbered.
    TDVGrilleCSV* grille = grilleCree.get();
    doc.AddObjetDV(std::move(grilleCree));
    doc.AddObjetDV(CreateObjetDV<TDVTexte>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVQuali>(&doc));
    doc.Maj();
    grille->QuestionRef = doc.GetObjetDV(1);
    grille->Champ = 2;

    TMemoryStream flux;
    ASSERT_TRUE(doc.SaveToStream(flux));
    TLDVNode relu;
    flux.SetPosition(0);
    ASSERT_TRUE(relu.LoadFromStream(flux, nullptr));
    auto* grilleLue = dynamic_cast<TDVGrilleCSV*>(relu.GetObjetDV(0));
    ASSERT_NE(grilleLue, nullptr);
    // The reference has to lead to the loaded document's own element, not to the one in `doc`,
    // which is a different object.
    EXPECT_EQ(grilleLue->QuestionRef, relu.GetObjetDV(1));
    EXPECT_EQ(grilleLue->Champ, 2);
    relu.Delete(1);
    // Deleting the text clears the grid's reference, which would otherwise point to a destroyed
    // element.
    EXPECT_EQ(grilleLue->QuestionRef, nullptr);
    // These are the last 13 bytes of a new grid's record, except that Champ, 2, stands where the
    // new grid has FFFFFFFF: losing the element leaves Champ as it was.
    EXPECT_TRUE(
        RecordDocumentMobile(*grilleLue).endsWith(HexDocumentMobile("02000000 FFFFFFFF FA000000 00")));
}
