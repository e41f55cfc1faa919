/*
 * Checks the document's settings rather than its elements: title, folders, log file, identifier,
 * option documents, events and what an element sees through the document interface. The fixture
 * points the base folder at a temporary directory, so default paths can be predicted and folders
 * or files made by a test stay inside it. Several values are made on first request and then kept,
 * so the tests ask twice or look at the count before and after.
 */
#include "base/systemfunctions.h"
#include "documentessai.h"
#include "optiondocsessai.h"
#include "platform/winpath.h"
#include "support/golden.h"
#include "survey/document/dossierbasedocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class Proprietes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterElementsEssai();
        RegisterOptionDocsEssai();
        // A fatal failure here keeps the test body from running, so no path is built on a folder
        // that could not be made.
        ASSERT_TRUE(dossier.isValid());
        SetDossierBaseDocument(dossier.path());
    }
    // The base folder is set outside the fixture and would outlive it. TearDown runs before the
    // members are destroyed, so it is withdrawn while the temporary directory still exists.
    void TearDown() override { SetDossierBaseDocument(QString()); }

    QTemporaryDir dossier;
};

TEST_F(Proprietes, TitlePage)
{
    TLDVNode doc;
    Construit(doc, "Q P Q P Q");
    // Two page breaks make three pages, and without a title of its own the document shows that
    // number. A title that was set gets it in brackets instead.
    EXPECT_EQ(doc.TitlePage(), QStringLiteral("Page No 3"));
    doc.SetTitlePage(QStringLiteral("Accueil"));
    EXPECT_EQ(doc.TitlePage(), QStringLiteral("Accueil (3)"));
}

TEST_F(Proprietes, FoldersUnderTheBaseFolder)
{
    TLDVNode doc;
    const QString base = IncludeTrailingPathDelimiter(dossier.path());
    EXPECT_EQ(doc.PathMod(), base + QStringLiteral("MOD/"));
    EXPECT_EQ(doc.GetPathCGI(), base + QStringLiteral("CGI/"));
    EXPECT_EQ(doc.PathJavascript(), base + QStringLiteral("javascript/"));
    EXPECT_EQ(doc.ModeleClavierVirtuel(), base + QStringLiteral("javascript/KeyboardMap.html"));

    // The style folder is made when asked for and missing.
    EXPECT_EQ(doc.GetPathStyle(), base + QStringLiteral("MOD/"));
    // Asking for the path above did not make the folder, because creation is still switched off at
    // this point.
    EXPECT_FALSE(DirectoryExists(base + QStringLiteral("MOD")));
    doc.SetCreateDefaultDirectory(true);
    // Given without a final separator, and returned with one. The parent folder styles does not
    // exist either, so both levels have to be made.
    doc.SetPathStyle(base + QStringLiteral("styles/maison"));
    EXPECT_EQ(doc.GetPathStyle(), base + QStringLiteral("styles/maison/"));
    EXPECT_TRUE(DirectoryExists(base + QStringLiteral("styles/maison")));
    doc.SetPathStyle(QString());
    // An empty folder stays empty: no separator is added and the default does not come back.
    EXPECT_EQ(doc.GetPathStyle(), QString());

    // Its ".NPR" files, each with its full name.
    doc.SetPathStyle(base + QStringLiteral("styles/maison"));
    // The extension is matched without regard to case, so the first two names count and the third
    // does not.
    for (const char* nom : {"bleu.npr", "VERT.NPR", "notes.txt"}) {
        QFile f(base + QStringLiteral("styles/maison/") + QString::fromLatin1(nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TStringList styles;
    doc.GetListStyle(styles);
    ASSERT_EQ(styles.Count(), 2);
    // The place is looked up because the order of the names in the list is not part of what is
    // checked.
    const int i = styles.IndexOf(QStringLiteral("bleu.npr"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(doc.GetFichierStyle(i, styles), base + QStringLiteral("styles/maison/bleu.npr"));
    // An index outside the two entries gives an empty name rather than an error.
    EXPECT_EQ(doc.GetFichierStyle(5, styles), QString());
    doc.EffaceListStyle(styles);
    EXPECT_EQ(styles.Count(), 0);
}

TEST_F(Proprietes, LogFile)
{
    TLDVNode sansFichier;
    // With no questionnaire file, the log goes to the base folder under the name of the running
    // module.
    EXPECT_EQ(sansFichier.LogFile(),
              IncludeTrailingPathDelimiter(dossier.path()) +
                  ChangeFileExt(ExtractFileName(GetNomModule()), QStringLiteral("_log.txt")));

    const QString quest = dossier.filePath(QStringLiteral("quest.dvs"));
    QFile f(quest);
    // Opened and closed at once just so that the file exists on disk before the document is given
    // its name.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    TLDVNode doc;
    doc.SetFichier(quest);
    EXPECT_EQ(doc.LogFile(), dossier.filePath(QStringLiteral("quest_log.txt")));
}

TEST_F(Proprietes, IdentifierIsMadeOnce)
{
    TLDVNode doc;
    const QString id = doc.IdQuestionnaire();
    EXPECT_EQ(id.size(), 18);
    EXPECT_EQ(doc.IdQuestionnaire(), id);
}

TEST_F(Proprietes, OptionDocuments)
{
    TLDVNode doc;
    // Clear is what fills the container with its default documents, so it has to come before the
    // count.
    doc.Clear();
    // The data-entry class is not registered here: only the paper-form
    // document is made by default.
    ASSERT_EQ(doc.Parametres().Count(), 1);
    TOptionDocGen* omr = doc.ParametresOMR();
    ASSERT_NE(omr, nullptr);
    EXPECT_EQ(omr->Identificateur(), QStringLiteral("OMR"));
    EXPECT_EQ(doc.ParametresOMR(), omr);
    EXPECT_EQ(doc.ParametresVultar(), nullptr);

    // A document whose class is missing comes back as null, and asking for it adds nothing to the
    // container.
    EXPECT_EQ(doc.ParametresTorvelin(), nullptr);
    EXPECT_EQ(doc.Parametres().Count(), 1);

    int appels = 0;
    doc.SetOnInitMessages([&](TObject*, TCstmLMSGLangues*, qint32) { ++appels; });
    // This query only looks: the count below is still 1, and it is the call to ParametresKordane
    // that makes the document.
    EXPECT_FALSE(doc.IsParametresKordane());
    EXPECT_EQ(doc.Parametres().Count(), 1);
    auto* mobile = dynamic_cast<TOptionDocKordane*>(doc.ParametresKordane());
    ASSERT_NE(mobile, nullptr);
    EXPECT_TRUE(doc.IsParametresKordane());
    ASSERT_TRUE(mobile->FOnMessages);
    // Calling the option document's own event must reach the handler given to the questionnaire,
    // exactly once.
    mobile->FOnMessages(nullptr, nullptr, -1);
    EXPECT_EQ(appels, 1);

    // A container read afresh: the cached documents are asked for again.
    doc.Parametres().Clear();
    TOptionDocGen* nouveau = doc.ParametresOMR();
    ASSERT_NE(nouveau, nullptr);
    // Compared with what the container now holds and not with omr, since a new object may be given
    // a freed address.
    EXPECT_EQ(doc.Parametres().GetItem(0), nouveau);
}

TEST_F(Proprietes, Events)
{
    TLDVNode doc;
    int verifications = 0;
    doc.OnBeforeVerifQuestionnaire = [&](TObject* sender) {
        EXPECT_EQ(sender, &doc);
        ++verifications;
    };
    doc.DoOnBeforeVerifQuestionnaire();
    EXPECT_EQ(verifications, 1);

    TStringList fichiers;
    // No handler is set yet, so this call must leave the list alone; the single entry found at the
    // end comes from the second call.
    doc.DoOnAttachedFilesPlanDeTri(QStringLiteral("plan.pdt"), fichiers);
    doc.OnAttachedFilesPlanDeTri = [](TObject*, const QString& plan, TStringList& liste) { liste.Add(plan); };
    doc.DoOnAttachedFilesPlanDeTri(QStringLiteral("plan.pdt"), fichiers);
    ASSERT_EQ(fichiers.Count(), 1);
    EXPECT_EQ(fichiers[0], QStringLiteral("plan.pdt"));
}

TEST_F(Proprietes, ElementsSeeTheDocument)
{
    TLDVNode doc;
    Construit(doc, "Q O");
    const IDocumentDV* vu = doc.GetObjetDV(0)->DocumentDV();
    // The document is converted to the interface before comparing, because a base part may lie at
    // another address than the whole object.
    ASSERT_EQ(vu, static_cast<IDocumentDV*>(&doc));
    EXPECT_EQ(vu->ModDravenhol(), TTypeModUtilisation::tmuDeploiement);
    EXPECT_EQ(vu->ParamExploit(), TTypeExploitation::teCGI);
    EXPECT_FALSE(vu->IsModEditionHTML());
    EXPECT_FALSE(doc.IsModImpressionPapier());
    EXPECT_EQ(vu->Version(), 2.38);
    // With no starting element, the search by class passes over the question at 0 and gives the
    // plain element at 1.
    EXPECT_EQ(vu->GetNextObjetDV(QStringLiteral("TObjetDV"), nullptr), 1);
}

} // namespace
