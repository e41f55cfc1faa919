// Small content elements: their blocks, older and damaged blocks, and what
// they write into the page.
#include "blocspage.h"
#include "platform/exception.h"
#include "support/golden.h"
#include "survey/elements/tdvfile.h"
#include "survey/elements/tdvinserehtml.h"
#include "survey/elements/tdvlignehr.h"
#include "survey/elements/tdvobjethtml.h"
#include "survey/elements/tdvobjmultimedia.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Checks small content elements at both ends: the bytes each class adds to the record, and the
// HTML it writes into the page. Record tests replace an element's own bytes with chosen ones, read
// the result into a new element and look at its fields or write it again. Damaged sizes and counts
// must either fail with an exception or yield only what is present. The last test extends this to
// many classes by cutting a run of records at regular distances.
class ContenusSimples : public ::testing::Test
{
protected:
    void SetUp() override { RegisterBlocsPage(); }
};

// Reads the block into a new element of the class and writes it again.
QByteArray Relecture(TLDVNode& doc, const QString& classe, const QByteArray& propre)
{
    auto source = CreeElementPage(doc, classe);
    auto relu = CreeElementPage(doc, classe);
    // The source element only provides the record around the bytes under test. Reading into a
    // separate element ensures that what is written again comes from those bytes.
    Relit(*relu, AvecBlocPropre(*source, propre));
    return BlocPropre(*relu);
}

void EcritFichier(const QString& chemin, const QByteArray& contenu)
{
    QFile f(chemin);
    // ASSERT_TRUE returns from this helper only. The calling test goes on, so a file that could
    // not be opened also shows up later as missing output.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

} // namespace

TEST_F(ContenusSimples, NewBlocksAreWrittenAndReadBackIdentically)
{
    TLDVNode doc;
    auto objet = CreeElementPage(doc, QStringLiteral("TDVObjetHTML"));
    dynamic_cast<TDVObjetHTML*>(objet.get())->TexteObjetHTML().Add(QStringLiteral("a"));
    dynamic_cast<TDVObjetHTML*>(objet.get())->TexteObjetHTML().Add(QStringLiteral("b"));
    struct Cas
    {
        QString classe;
        // Only borrowed: the unique_ptr variables above keep the elements alive while the table is
        // in use.
        TObjetDV* element;
        QByteArray attendu;
    };
    auto regle = CreeElementPage(doc, QStringLiteral("TDVLigneHR"));
    auto multimedia = CreeElementPage(doc, QStringLiteral("TDVObjMultimedia"));
    auto saut = CreeElementPage(doc, QStringLiteral("TDVSautDeLigne"));
    auto fichier = CreeElementPage(doc, QStringLiteral("TDVFile"));
    // The HTML object writes a line count, then each line with its length. The multimedia block
    // starts with its size, 0x11 or 17, for the four integers and one byte behind it. The line
    // break and the file field add nothing of their own, so their expected block is empty.
    const Cas cas[] = {
        {QStringLiteral("TDVLigneHR"), regle.get(), Hex("64000000 01000000 01")},
        {QStringLiteral("TDVObjetHTML"), objet.get(), Hex("02000000 01000000 61 01000000 62")},
        {QStringLiteral("TDVObjMultimedia"), multimedia.get(),
         Hex("11000000 00000000 00000000 00000000 00000000 01")},
        {QStringLiteral("TDVSautDeLigne"), saut.get(), QByteArray()},
        {QStringLiteral("TDVFile"), fichier.get(), QByteArray()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.classe.toStdString());
        EXPECT_TRUE(BytesEqual(c.attendu, BlocPropre(*c.element)));
        // Compares against the fixed bytes, not against the first output, so an error made alike
        // in writing and reading still shows.
        EXPECT_TRUE(BytesEqual(c.attendu, Relecture(doc, c.classe, c.attendu)));
    }
}

TEST_F(ContenusSimples, MultimediaAndHtmlObjectKeepWhatTheirBlocksHold)
{
    TLDVNode doc;
    auto m = CreeElementPage(doc, QStringLiteral("TDVObjMultimedia"));
    auto* media = dynamic_cast<TDVObjMultimedia*>(m.get());
    media->Fichier = QStringLiteral("film.swf");
    // The test sets no classid itself. Choosing the Flash type provides it, and the element read
    // back must have it too.
    media->SetObjetMultimedia(TTypeObjMultimedia::tobFlash);
    media->Alignement = TPosTxt::tsRight;
    auto relu = CreeElementPage(doc, QStringLiteral("TDVObjMultimedia"));
    Relit(*relu, AvecBlocPropre(*m, BlocPropre(*m)));
    auto* lu = dynamic_cast<TDVObjMultimedia*>(relu.get());
    EXPECT_EQ(lu->Fichier, QStringLiteral("film.swf"));
    EXPECT_EQ(lu->ObjetMultimedia(), TTypeObjMultimedia::tobFlash);
    EXPECT_EQ(lu->Parametres().Values(QStringLiteral("classid")),
              QStringLiteral("\"CLSID:D27CDB6E-AE6D-11cf-96B8-444553540000\""));
    EXPECT_EQ(lu->Alignement, TPosTxt::tsRight);

    // A size of 0 leaves every field at its default.
    auto vide = CreeElementPage(doc, QStringLiteral("TDVObjMultimedia"));
    // A size of 0 is accepted as a block without content. Writing the element again then gives the
    // full 17 bytes of a new one.
    Relit(*vide, AvecBlocPropre(*m, Hex("00000000")));
    EXPECT_TRUE(BytesEqual(Hex("11000000 00000000 00000000 00000000 00000000 01"), BlocPropre(*vide)));

    // Lines announced but missing are not made up.
    auto objet = CreeElementPage(doc, QStringLiteral("TDVObjetHTML"));
    // Five lines are announced and two are present, so two are kept and no empty lines are added
    // to reach five.
    Relit(*objet, AvecBlocPropre(*objet, Hex("05000000 01000000 61 01000000 62")));
    EXPECT_EQ(dynamic_cast<TDVObjetHTML*>(objet.get())->TexteObjetHTML().Count(), 2);
}

TEST_F(ContenusSimples, DamagedSizesGiveAnErrorNotAnAllocation)
{
    TLDVNode doc;
    // The first block announces 0x7FFFFFFF bytes and has 1, the second announces 32 and has 4. The
    // second matters because its size is plausible and only a comparison with the remaining data
    // can reject it.
    const QByteArray abimes[] = {Hex("FFFFFF7F 00"), Hex("20000000 00000000")};
    for (const QByteArray& propre : abimes) {
        auto m = CreeElementPage(doc, QStringLiteral("TDVObjMultimedia"));
        EXPECT_ANY_THROW(Relit(*m, AvecBlocPropre(*m, propre)));
    }
    // A huge line count only reads the lines that are there.
    auto objet = CreeElementPage(doc, QStringLiteral("TDVObjetHTML"));
    // Unlike the multimedia size, this count does not raise an error: the one line present is
    // kept.
    Relit(*objet, AvecBlocPropre(*objet, Hex("FFFFFF7F 01000000 61")));
    EXPECT_EQ(dynamic_cast<TDVObjetHTML*>(objet.get())->TexteObjetHTML().Count(), 1);
}

TEST_F(ContenusSimples, PageOutput)
{
    TLDVNode doc;
    ConstruitBlocs(doc, {"TDVLigneHR", "TDVFile", "TDVSautDeLigne", "TDVObjMultimedia"});
    auto* regle = ElementA<TDVLigneHR>(doc, 0);
    regle->Largeur = 50;
    regle->Hauteur = 2;
    TStringList l;
    regle->GetHTML(nullptr, l, false);
    // The width is written as a percentage and the height as a plain SIZE. The ALIGN attribute is
    // absent until a position is chosen, as the next case shows.
    EXPECT_EQ(LignesBlocs(l), QStringLiteral("<HR WIDTH=\"50%\"  SIZE=\"2\"> "));
    // Emptied so that the next comparison sees the output of one call alone.
    l.Clear();
    regle->PosLigne = TPosLigne::tlRight;
    regle->GetHTML(nullptr, l, false);
    EXPECT_EQ(LignesBlocs(l), QStringLiteral("<HR WIDTH=\"50%\"  SIZE=\"2\"  ALIGN=\"RIGHT\"> "));

    auto pages = PagesBlocs();
    GenereBloc(*doc.GetObjetDV(1), *pages);
    GenereBloc(*doc.GetObjetDV(2), *pages);
    const QString corps = LignesBlocs(pages->GetItem(0)->CorpsHTML);
    // The field name carries the index of the element in the document, 1 here. The comparison
    // covers the start only, so what the page holds after the line breaks is left open.
    EXPECT_TRUE(corps.startsWith(QStringLiteral("<INPUT TYPE=\"FILE\" NAME=\"FILE_1\">\n<BR>\n<BR>")))
        << corps;

    auto* media = ElementA<TDVObjMultimedia>(doc, 3);
    // The path is cut down to the file name, so a local folder such as C:\films does not reach the
    // page.
    media->Fichier = QStringLiteral("C:\\films\\a.avi");
    l.Clear();
    media->GetHTML(nullptr, l, false);
    EXPECT_EQ(LignesBlocs(l),
              QStringLiteral("<TABLE width=\"100%\"><TR><TD>\n<TABLE align=\"CENTER\"><TR><TD>\n"
                             "<embed src=\"a.avi\">\n</TD></TR></TABLE></TD></TR></TABLE>"));
}

TEST_F(ContenusSimples, InsertedFileWritesTheItemsInsideItsBody)
{
    // The folder and its files are removed when this object is destroyed, so it must live until
    // the last case has been read.
    QTemporaryDir dossier;
    const QString avec = dossier.filePath(QStringLiteral("avec.htm"));
    const QString sans = dossier.filePath(QStringLiteral("sans.htm"));
    EcritFichier(avec, "<HTML><BODY><P>un</P></BODY></HTML>");
    EcritFichier(sans, "<DIV>a</DIV><P>b</P>");
    TLDVNode doc;
    ConstruitBlocs(doc, {"TDVInsereHTML"});
    auto* insere = ElementA<TDVInsereHTML>(doc, 0);
    struct Cas
    {
        QString fichier;
        QString attendu;
    };
    // The second file splits into DIV, a, /DIV, P, b and /P. Dropping the first and last items
    // leaves a, /DIV, P and b, hence the unbalanced tags in the expected text.
    const Cas cas[] = {
        {avec, QStringLiteral("<P>\nun\n</P>")},
        // Without BODY, the first and the last items stand for its tags.
        {sans, QStringLiteral("a\n</DIV>\n<P>\nb")},
        {dossier.filePath(QStringLiteral("absent.htm")), QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier.toStdString());
        // One element serves the three cases, and the missing file comes last: its empty output
        // also shows that nothing of the file before it has remained.
        insere->SetFichier(c.fichier);
        TStringList l;
        insere->GetHTML(nullptr, l, false);
        EXPECT_EQ(LignesBlocs(l), c.attendu);
    }
}

TEST_F(ContenusSimples, CutRecordsLoadOrFailCleanly)
{
    // One record of each content, result and tabulation class, then every
    // cut of that run read back: a clean load or a project exception.
    TLDVNode doc;
    const char* classes[] = {
        "TDVLigneHR",       "TDVSautDeLigne",    "TDVInsereHTML",  "TDVObjetHTML",       "TDVFile",
        "TDVObjMultimedia", "TDVDebTabImage",    "TDVFinTabImage", "TDVTriSimple",       "TDVTriDouble",
        "TDVTriPLAT",       "TDVReferenceQuest", "TDVUnicite",     "TDVGoogleAnalytics", "TDVAfficheScore",
        "TDVGraphCompteur", "TDVSequenceImage",  "TDVTriFiche",    "TDVTriFicheScore",   "TDVFrame",
        "TDVResultat"};
    TMemoryStream flux;
    for (const char* classe : classes) {
        auto e = CreeElementPage(doc, QLatin1String(classe));
        ASSERT_NE(e, nullptr) << classe;
        // The records are written one after another into the same stream, so a reader that takes
        // too many or too few bytes also disturbs the element behind it.
        e->SaveToStream(flux);
    }
    const QByteArray tout = flux.Data();
    // The cuts fall at 0, 3, 6, 9 and so on, thus at all four remainders modulo 4. They land
    // between values as well as inside four-byte integers.
    for (qsizetype n = 0; n <= tout.size(); n += 3) {
        TMemoryStream coupe(tout.left(n));
        try {
            // The loop ends when no further element is returned; a cut inside a record may instead
            // end it through an exception.
            while (auto e = TObjetDV::CreateODVFromStream(&doc, coupe)) {
                TMemoryStream sortie;
                // Elements read from a cut run are written again, so fields left at odd values by
                // a partial read are used as well.
                e->SaveToStream(sortie);
            }
        } catch (const Exception&) {
        }
    }
}
