// The shelf simulation: its record, the closed question it becomes, the
// fields, movie and page-start calls it writes, the movie's parameter file
// and its compulsory-answer check.
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "platform/tstringlist.h"
#include "questionnaire/tvultarquali.h"
#include "support/ecrivains.h"
#include "survey/document/dossierbasedocument.h"
#include "survey/document/tldvnode.h"
#include "survey/model/ecrituregeneration.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tdvquestvultar.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tldvquestvultar.h"
#include "survey/model/tlobjpropflash.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvshelfsimulator.h"

#include "questionsessai.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace testing::internal {
// Specialised before the first assertion that prints a QString, as a specialisation has to come
// before its implicit instantiation; a failed comparison then shows the text in quotes.
template <> class UniversalPrinter<QString>
{
public:
    static void Print(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
};
} // namespace testing::internal

namespace {

// One page, already in its list, since GetHTML2 takes the list and the tests read what lands on
// item 0. A fresh one for each generation keeps the counted lines and calls to that generation
// alone.
struct TPageEssai
{
    TLDVPageHTML pages;
    TPageEssai() { pages.Add(std::make_unique<TDVPageHTML>()); }
    TDVPageHTML& page() { return *pages.GetItem(0); }
};

// The shelf stands between two closed questions, at index 1 of the document. The expected names
// follow from that place: the index gives flash_1 and flash_1.xml, the question number gives Q2
// and questionDepart="2". Adding an object ahead of it would change them all.
class Rayon : public ::testing::Test
{
protected:
    // The classes are registered before any object is created, and the document has its file
    // before a test generates, as the parameter file is written beside it. A fatal failure here
    // leaves the shelf pointer null, but gtest then skips the test body.
    void SetUp() override
    {
        RegistreClassesQuestionsDV();
        SetDossierBaseDocument(dossier.path());
        const QString fichier = dossier.filePath(QStringLiteral("enq.fge"));
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        doc.SetFichier(fichier);
        doc.AddObjetDV(CreateObjetDV<TDVQuali>(&doc, QStringLiteral("Avant")));
        doc.AddObjetDV(CreateObjetDV<TDVShelfSimulator>(&doc, QStringLiteral("Choisissez")));
        doc.AddObjetDV(CreateObjetDV<TDVQuali>(&doc));
        doc.Maj();
        // Borrowed: the document holds the shelf, so the pointer is good only as long as the
        // document keeps that object.
        rayon = dynamic_cast<TDVShelfSimulator*>(doc.GetObjetDV(1));
    }
    // The base folder is set outside the fixture and would outlive it; it is reset here, before
    // the temporary folder is removed with the fixture's members.
    void TearDown() override { SetDossierBaseDocument(QString()); }
    // Adds to the products already there, so a test that wants an exact count on a used shelf
    // clears the list first. The paths carry a folder to show that only the file name goes out:
    // C:\photos\prod1.jpg is expected as prod1.jpg.
    void Produits(int n, bool details = false)
    {
        for (int i = 1; i <= n; ++i) {
            TObjPropFlash* p = rayon->PropFlash().Add();
            p->SetImagePrincipale(QStringLiteral("C:\\photos\\prod%1.jpg").arg(i));
            // The quotes in the name are there for the escaping: the parameter file must hold them
            // as &quot; inside its src attribute.
            if (details && i == 1)
                p->Details().Add()->Image = QStringLiteral("C:\\photos\\dos \"1\".jpg");
        }
    }
    QStringList Page(TPageEssai& p)
    {
        // An arbitrary index, which the call has to give back unchanged.
        int index = 7;
        EXPECT_EQ(rayon->GetHTML2(nullptr, &p.pages, 0, nullptr, nullptr, false, index), 7);
        return p.page().CorpsHTML.ToQStringList();
    }
    // Reads what the last generation wrote, so Page has to run first. EXPECT is used because
    // ASSERT cannot return from a function that has a result; if the file does not open, the
    // failure is recorded and the bytes come back empty.
    QByteArray Parametres() const
    {
        QFile f(dossier.filePath(QStringLiteral("flash_1.xml")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QTemporaryDir dossier;
    TLDVNode doc;
    TDVShelfSimulator* rayon = nullptr;
};

} // namespace

TEST_F(Rayon, ANewShelfHasOneAnswerField)
{
    EXPECT_FALSE(rayon->IsMultiple());
    EXPECT_EQ(rayon->NbReponses(), 1);
    TPageEssai p;
    const QStringList lignes = Page(p);
    EXPECT_EQ(lignes.first(), QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"Q2R1\" value=\"\">"));
    EXPECT_EQ(lignes.filter(QStringLiteral("TYPE=\"HIDDEN\"")).size(), 1);
    EXPECT_TRUE(p.page().UseFlash);
    // The first call ends with the number of answers allowed and whether several may be taken, the
    // second with the number of hidden fields. With no product there is still one field, hence 1
    // in both; the limited shelf below gives 3 and 5.
    EXPECT_EQ(p.page().ListeInit_Flash.ToQStringList(),
              (QStringList{QStringLiteral("Add_ElementsFlash(\"Q2\", \"flash_1\", new Array(), 1, false)"),
                           QStringLiteral("init_flashShelf(\"flash_1\",\"flash_1.xml\",\"Q2\",1);")}));
}

TEST_F(Rayon, LimitedShelfFieldsMovieAndParameterFile)
{
    Produits(5, true);
    rayon->SetRepQuali(TTypeRepQuali::tqlimite);
    rayon->SetNbReponses(3);
    rayon->SetModeleFlash(QStringLiteral("C:\\films\\rayon.swf"));
    // The movie's height takes in both margins: 300 + 10 + 20 gives the 330 expected in the object
    // and embed tags, while the width stays 600.
    rayon->PropFlash().WidthFlash = 600;
    rayon->PropFlash().HeightFlash = 300;
    rayon->PropFlash().MarginTop = 10;
    rayon->PropFlash().MarginBottom = 20;
    rayon->PropFlash().UseDetails = false;
    TPageEssai p;
    const QStringList lignes = Page(p);
    QStringList attendu;
    // One field for each product shown, not for each answer allowed: five fields although only
    // three answers may be given.
    for (int k = 1; k <= 5; ++k)
        attendu << QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"Q2R%1\" value=\"\">").arg(k);
    attendu << QStringLiteral("<object classid=\"clsid:d27cdb6e-ae6d-11cf-96b8-444553540000\"")
            << QStringLiteral("  data=\"rayon.swf\"")
            << QStringLiteral("        codebase=\"http://fpdownload.macromedia.com/pub/shockwave/cabs/flash/"
                              "swflash.cab#version=8,0,0,0\"")
            << QStringLiteral("        id=\"flash_1\" height=\"330\" width=\"600\">")
            << QStringLiteral("<param name=\"allowScriptAccess\" value=\"always\">")
            << QStringLiteral(
                   "<param name=\"movie\" value=\"rayon.swf\"><param name=\"quality\" value=\"high\">")
            << QStringLiteral("<param name=\"wmode\" value=\"transparent\">")
            << QStringLiteral("<embed src=\"rayon.swf\" quality=\"high\"")
            << QStringLiteral("       name=\"flash_1\" allowscriptaccess=\"sameDomain\" "
                              "type=\"application/x-shockwave-flash\"")
            << QStringLiteral(
                   "       wmode=\"transparent\" pluginspage=\"http://www.macromedia.com/go/getflashplayer\" "
                   "height=\"330\" width=\"600\">")
            << QStringLiteral("</object>");
    // The whole body is compared, so the order of the lines and their leading spaces count too.
    EXPECT_EQ(lignes, attendu);
    EXPECT_EQ(
        p.page().ListeInit_Flash.ToQStringList(),
        (QStringList{QStringLiteral("Add_ElementsFlash(\"Q2\", \"flash_1\", new Array(\"prod1.jpg\", "
                                    "\"prod2.jpg\", \"prod3.jpg\", \"prod4.jpg\", \"prod5.jpg\"), 3, true)"),
                     QStringLiteral("init_flashShelf(\"flash_1\",\"flash_1.xml\",\"Q2\",5);")}));
    // Details are listed whatever the option says; names are escaped for
    // their attribute.
    QByteArray attenduXml =
        "\xEF\xBB\xBF<PARAMETRES>\r\n<QUESTION>\r\n<PARAM nbMaxRep=\"3\" questionDepart=\"2\"\r\n"
        "       fctRetour='ReponseSelect'></PARAM>\r\n</QUESTION>\r\n<LISTE_IMAGE>\r\n"
        "<IMAGE typeImg=\"principale\" src=\"prod1.jpg\">\r\n"
        "<SECIMAGE typeImg=\"detail\" src=\"dos &quot;1&quot;.jpg\"></SECIMAGE>\r\n</IMAGE>\r\n";
    // Only the first product was given a detail, so the others have no SECIMAGE line.
    for (int k = 2; k <= 5; ++k)
        attenduXml +=
            "<IMAGE typeImg=\"principale\" src=\"prod" + QByteArray::number(k) + ".jpg\">\r\n</IMAGE>\r\n";
    attenduXml += "</LISTE_IMAGE>\r\n</PARAMETRES>\r\n";
    // Compared byte for byte, including the UTF-8 mark at the head and the CRLF line ends.
    EXPECT_EQ(Parametres(), attenduXml);
}

// A shelf of any number of products takes every product it shows, on its
// page and its movie as in data entry, whatever count it keeps.
TEST_F(Rayon, UnlimitedShelfTakesEveryProductWhateverCountItKeeps)
{
    Produits(4);
    rayon->SetRepQuali(TTypeRepQuali::tqIllimite);
    // A count of 1 against four products: were the kept count used anywhere, 1 would show in place
    // of 4 in the question, the movie call or the parameter file.
    rayon->SetNbReponses(1);
    TLDVQuestVultar builder;
    builder.Add(std::make_unique<TDVQuestVultar>());
    int index = 0;
    rayon->GenereVultar(&builder, index);
    auto* q = dynamic_cast<TvultarQuali*>(builder.GetItem(0)->GetItem(0)->TVQ());
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->NbrRep, 4);
    TPageEssai p;
    Page(p);
    EXPECT_EQ(p.page().ListeInit_Flash[0],
              QStringLiteral("Add_ElementsFlash(\"Q2\", \"flash_1\", new Array(\"prod1.jpg\", \"prod2.jpg\", "
                             "\"prod3.jpg\", \"prod4.jpg\"), 4, true)"));
    EXPECT_TRUE(Parametres().contains("<PARAM nbMaxRep=\"4\" questionDepart=\"2\""));
}

TEST_F(Rayon, CompulsoryChecks)
{
    // A null line means no check is expected. A single choice has one field however many products
    // it shows, and the field is passed bare; several fields are passed as an array.
    const struct
    {
        TTypeRepQuali mode;
        int produits;
        const char* ligne;
    } cas[] = {
        {TTypeRepQuali::tqUneSeule, 2,
         "result = verifQuestions (Fo.Q2R1,'Q2',false,null,null,false,null) && result;"},
        {TTypeRepQuali::tqIllimite, 3,
         "result = verifQuestions ([Fo.Q2R1,Fo.Q2R2,Fo.Q2R3],'Q2',false,null,null,false,null) && result;"},
        {TTypeRepQuali::tqIllimite, 0, nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.produits);
        // The same shelf serves every case, and Produits only adds.
        rayon->PropFlash().Clear();
        Produits(c.produits);
        rayon->SetRepQuali(c.mode);
        rayon->SetIsObligatoire(true);
        TPageEssai p;
        Page(p);
        if (c.ligne) {
            EXPECT_TRUE(p.pages.IsQuestObligatoire);
            ASSERT_EQ(p.page().TSLOblig.Count(), 1);
            // The generated line names the zone of the compulsory question between quotes; it is
            // put back to 'Q2' so that the table need not know how that name is formed.
            EXPECT_EQ(QString(p.page().TSLOblig[0])
                          .replace(QLatin1String("'") + rayon->GetNomZoneObligatoire() + u'\'',
                                   QStringLiteral("'Q2'")),
                      QString::fromLatin1(c.ligne));
        } else {
            EXPECT_EQ(p.page().TSLOblig.Count(), 0);
        }
    }
}

TEST_F(Rayon, ClassicQuestionRecordsAndOutsideADocument)
{
    // Unlimited: the products it shows, at most 250, not the count in a byte.
    Produits(300);
    rayon->SetRepQuali(TTypeRepQuali::tqIllimite);
    rayon->SetLibelle(QString(700, u'x'));
    TLDVQuestVultar builder;
    builder.Add(std::make_unique<TDVQuestVultar>());
    int index = 0;
    rayon->GenereVultar(&builder, index);
    auto* q = dynamic_cast<TvultarQuali*>(builder.GetItem(0)->GetItem(0)->TVQ());
    ASSERT_NE(q, nullptr);
    // 300 cut down to a byte would give 44; the count has to stop at 250, and the list of answers
    // with it.
    EXPECT_EQ(q->NbrRep, 250);
    EXPECT_EQ(q->Getreponses().Count(), 250);
    // The label is the image's file name without folder or extension.
    EXPECT_EQ(q->Getreponses()[0], QStringLiteral("prod1"));
    EXPECT_EQ(q->FTitre.Text().trimmed().size(), 624);
    rayon->SetRepQuali(TTypeRepQuali::tqlimite);
    rayon->SetNbReponses(400);
    // A second builder, so that its first item is the question generated now and not the earlier
    // one.
    TLDVQuestVultar limite;
    limite.Add(std::make_unique<TDVQuestVultar>());
    rayon->GenereVultar(&limite, index);
    // A limited shelf stops at another ceiling: 400 becomes 255, the most a byte holds, where a
    // plain wrap would give 144.
    EXPECT_EQ(dynamic_cast<TvultarQuali*>(limite.GetItem(0)->GetItem(0)->TVQ())->NbrRep, 255);

    // The record: a cut after the products keeps the three last fields.
    rayon->PropFlash().Clear();
    Produits(2);
    rayon->SetNbReponses(2);
    rayon->SetIsObligatoire(true);
    auto relu = CreateObjetDV<TDVShelfSimulator>(nullptr);
    LitPartiePropre(*relu, *rayon, PartiePropre(*rayon));
    // Written again after being read, the record must give the same bytes.
    EXPECT_EQ(PartiePropre(*relu), PartiePropre(*rayon));
    EXPECT_EQ(relu->PropFlash().Count(), 2);
    EXPECT_TRUE(relu->IsObligatoire());
    const QByteArray propre = PartiePropre(*rayon);
    // Drops the 4-byte length at the head and the last 6 bytes, which hold the three last fields.
    const QByteArray coupe = propre.mid(4, propre.size() - 4 - 6);
    QByteArray tete(4, '\0');
    // The length is written low byte first: 300 would be 2C 01 00 00. Only two bytes are filled,
    // so the body has to stay under 65536 bytes.
    tete[0] = static_cast<char>(coupe.size());
    tete[1] = static_cast<char>(coupe.size() >> 8);
    auto coupeLu = CreateObjetDV<TDVShelfSimulator>(nullptr);
    // Set before reading and different from the source's values, so that a field the short record
    // does not reach can be seen to keep what it had.
    coupeLu->SetNbReponses(9);
    coupeLu->SetRepQuali(TTypeRepQuali::tqIllimite);
    LitPartiePropre(*coupeLu, *rayon, tete + coupe);
    EXPECT_EQ(coupeLu->PropFlash().Count(), 2);
    EXPECT_EQ(coupeLu->RepQuali(), TTypeRepQuali::tqIllimite);
    EXPECT_FALSE(coupeLu->IsObligatoire());
    QByteArray trop = propre;
    // Raises the announced length to at least 32512 bytes, more than the record holds, so the
    // reading must throw.
    trop[1] = 0x7F;
    EXPECT_THROW(LitPartiePropre(*coupeLu, *rayon, trop), EReadError);

    // Without a document: fields and movie only.
    auto seul = CreateObjetDV<TDVShelfSimulator>(nullptr);
    TPageEssai p;
    int i = 0;
    seul->GetHTML2(nullptr, &p.pages, 0, nullptr, nullptr, false, i);
    EXPECT_EQ(p.page().ListeInit_Flash.Count(), 0);
    // One hidden field and the eleven lines of the movie.
    EXPECT_EQ(p.page().CorpsHTML.Count(), 12);
    EXPECT_FALSE(QFile::exists(dossier.filePath(QStringLiteral("flash_-1.xml"))));
}

TEST_F(Rayon, AParameterFileThatCannotBeWrittenReachesTheCaller)
{
    // A folder under the file's name makes the opening for writing fail; the shelf needs no
    // product, as the parameter file is written even for an empty one.
    QDir().mkpath(dossier.filePath(QStringLiteral("flash_1.xml")));
    TPageEssai p;
    int index = 0;
    EXPECT_THROW(rayon->GetHTML2(nullptr, &p.pages, 0, nullptr, nullptr, false, index), EFichierNonGenere);
}

// Whatever stands under the parameter file's name, nothing is written
// through it, and the generation stops naming the file and what to do.
TEST_F(Rayon, AParameterFileIsNeverWrittenThroughWhatStandsUnderItsName)
{
    Produits(2);
    const FormesHostiles formes(QStringLiteral("flash_1.xml"), {}, true);
    formes.Verifie([&](const QString& chemin) {
        // The document is moved beside the path under test, so that the generation aims its
        // flash_1.xml at exactly that path.
        doc.SetFichier(QFileInfo(chemin).absoluteDir().filePath(QStringLiteral("enq.fge")));
        TPageEssai p;
        int index = 0;
        const QString dit =
            CeQuiEstDit([&] { rayon->GetHTML2(nullptr, &p.pages, 0, nullptr, nullptr, false, index); });
        // The message is handed back only if it says the generation is not finished; any other
        // outcome gives an empty string.
        return dit.contains(QStringLiteral("La génération n'est pas terminée")) ? dit : QString();
    });
}
