// The page template: its record written and read, older and foreign
// records, its frame files found in the style folder, and its own file.
#include "base/streamio.h"
#include "documentessai.h"
#include "fluxessai.h"
#include "support/files.h"
#include "support/golden.h"
#include "survey/document/tdocumenttemplate.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/octets.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {

// Each test gets its own fixture, so the temporary folder starts empty and nothing set on one
// template reaches another. The two static builders make records by hand, so the reader is tested
// against bytes that the writer did not produce.
class DocumentTemplate : public ::testing::Test
{
protected:
    void SetUp() override { RegisterElementsEssai(); }

    // A template record around a block, with a reserved block of R bytes.
    static QByteArray Enregistrement(const QString& signature, const QByteArray& bloc, int reserve = 0)
    {
        // A record is the signature, an Int32 zero, a reserve length with its bytes, then a block
        // length with the block. The reserve is filled with 0x55 rather than zeros: a reader that
        // forgot to skip it would take 0x55555555 as the block length and fail visibly.
        return Octets()
            .ansi(signature)
            .i32(0)
            .i32(reserve)
            .brut(QByteArray(reserve, '\x55'))
            .i32(static_cast<qint32>(bloc.size()))
            .brut(bloc)
            .d;
    }
    // Rows 1 to 21 of a block, with the given alignment.
    static Octets DebutBloc(qint32 alignement)
    {
        // The 21 rows are 3 integers, 7 names, 3 flags, the alignment, 1 flag, 2 names and 4
        // flags. Their order is the format, so a row moved here shifts the meaning of those after
        // it.
        Octets o;
        // The tests read 800 back as LargeurPage and 130 as LargeurCoteDroite; distinct values
        // make swapped rows show.
        o.i32(800).i32(120).i32(130);
        for (const char* nom :
             {"bd.gif", "modele.tpl", "hg.gif", "pied.gif", "bg.gif", "entete.gif", "hd.gif"})
            o.ansi(QString::fromLatin1(nom));
        o.b(true)
            .b(false)
            .b(true)
            .i32(alignement)
            .b(true)
            .ansi(QStringLiteral("g.gif"))
            .ansi(QStringLiteral("d.gif"));
        o.b(true).b(false).b(true).b(false);
        return o;
    }

    QTemporaryDir FDossier;
};

TEST_F(DocumentTemplate, NewRecordStartsWithItsSignatureAndTwoZeros)
{
    TLDVNode doc;
    const QByteArray octets = Ecrit(doc.DocumentTemplate());
    // The header takes 26 bytes: a 4-byte length, the 14 letters of the signature and two Int32
    // zeros. The block length is therefore read at position 26.
    const QByteArray entete = Octets().ansi(QStringLiteral("DOCTEMPLATEDVS")).i32(0).i32(0).d;
    ASSERT_TRUE(BytesEqual(entete, octets.left(entete.size())));
    TMemoryStream flx(octets);
    flx.SetPosition(entete.size());
    const qint32 taille = StreamReadInt32(flx);
    // Equality means that the block runs exactly to the end of the record, with nothing written
    // after it.
    EXPECT_EQ(taille, flx.Remaining());

    // Written again after a read, the record is the same.
    TLDVNode autre;
    // A second document does the reading, so equal bytes cannot come from values left over in the
    // first one.
    Lit(autre.DocumentTemplate(), octets);
    EXPECT_TRUE(BytesEqual(octets, Ecrit(autre.DocumentTemplate())));
}

TEST_F(DocumentTemplate, RecordsOfOtherWritersAreRead)
{
    struct Cas
    {
        const char* nom;
        QByteArray enregistrement;
        TPlaceImageHoriz alignement;
        qint32 largeur;
    };
    const QByteArray bloc = DebutBloc(2).d;
    // The usual block carries alignment 2, read as thRight. In 0x100 only the second byte is set,
    // so the low byte is 0 and the result is thLeft. With a foreign signature neither the 2 nor
    // the 800 of the block is taken.
    const Cas cas[] = {
        {"signature in small letters", Enregistrement(QStringLiteral("doctemplatedvs"), bloc),
         TPlaceImageHoriz::thRight, 800},
        {"12 reserved bytes", Enregistrement(QStringLiteral("DOCTEMPLATEDVS"), bloc, 12),
         TPlaceImageHoriz::thRight, 800},
        {"only the low byte of the alignment",
         Enregistrement(QStringLiteral("DOCTEMPLATEDVS"), DebutBloc(0x100).d), TPlaceImageHoriz::thLeft, 800},
        {"another signature", Enregistrement(QStringLiteral("AUTRE"), bloc), TPlaceImageHoriz::thCenter, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A new document for each case keeps the 800 of one record from hiding a failed read in
        // the next.
        TLDVNode doc;
        Lit(doc.DocumentTemplate(), c.enregistrement);
        EXPECT_EQ(doc.DocumentTemplate().AlignementPage(), c.alignement);
        EXPECT_EQ(doc.DocumentTemplate().LargeurPage(), c.largeur);
    }
}

TEST_F(DocumentTemplate, BlockEndingAfterRow21KeepsTheRest)
{
    TLDVNode doc;
    TDocumentTemplate& modele = doc.DocumentTemplate();
    // These five values have no row in the short block. They are set to recognisable values first,
    // so a reader that cleared them, or went on past the end of the block, would be caught.
    modele.SetCouleurFond(0x123456);
    modele.SetImageFond(QStringLiteral("fond.gif"));
    modele.SetUseFond(true);
    modele.SetUseEspaceHTML(true);
    modele.OptionDoc()->SetTitreDocument(QStringLiteral("Gardé"));
    Lit(modele, Enregistrement(QStringLiteral("DOCTEMPLATEDVS"), DebutBloc(1).d));
    // The first four checks concern rows present in the block, the others what was set before the
    // read. The name modele.tpl is the second of the seven in DebutBloc.
    EXPECT_EQ(modele.LargeurCoteDroite(), 130);
    EXPECT_EQ(modele.CoteDroitStocke(), QStringLiteral("d.gif"));
    EXPECT_FALSE(modele.MosaiqueCoteDroit());
    EXPECT_EQ(modele.FileName(), QStringLiteral("modele.tpl"));
    EXPECT_EQ(modele.CouleurFond(), 0x123456);
    EXPECT_EQ(modele.ImageFondStocke(), QStringLiteral("fond.gif"));
    EXPECT_TRUE(modele.UseFond());
    EXPECT_TRUE(modele.UseEspaceHTML());
    EXPECT_EQ(modele.OptionDoc()->TitreDocument(), QStringLiteral("Gardé"));
}

TEST_F(DocumentTemplate, FrameCellsAreFoundInTheStyleFolder)
{
    WriteAll(FDossier.filePath(QStringLiteral("droite.gif")), "x");
    // The name on disk differs in case from the entete.gif set below, yet the cell must be found:
    // the lookup in the folder ignores case.
    WriteAll(FDossier.filePath(QStringLiteral("Entete.GIF")), "x");
    TLDVNode doc;
    TDocumentTemplate& modele = doc.DocumentTemplate();
    // The folder is given with its final slash.
    modele.SetPathStyle(FDossier.path() + QLatin1Char('/'));
    modele.SetCoteDroit(QStringLiteral("droite.gif"));
    modele.SetEntete(QStringLiteral("entete.gif"));
    // A name alone does not make a column: no absent.gif exists in the folder, so IsColonneGauche
    // stays false.
    modele.SetCoinHautGauche(QStringLiteral("absent.gif"));
    EXPECT_TRUE(modele.IsColonneDroite());
    EXPECT_FALSE(modele.IsColonneGauche());
    EXPECT_TRUE(modele.IsColonneCentral());
    modele.SetEntete(QString());
    EXPECT_FALSE(modele.IsColonneCentral());

    modele.SetEntete(QStringLiteral("entete.gif"));
    TStringList liste;
    modele.AttachedFiles(liste);
    // The second call must add nothing. The list holds the two files that exist, once each, and
    // absent.gif is not among them.
    modele.AttachedFiles(liste);
    EXPECT_EQ(liste.Count(), 2);
}

TEST_F(DocumentTemplate, AssignTakesTwoCellsResolved)
{
    WriteAll(FDossier.filePath(QStringLiteral("bg.gif")), "x");
    WriteAll(FDossier.filePath(QStringLiteral("hd.gif")), "x");
    TLDVNode doc;
    TDocumentTemplate& source = doc.DocumentTemplate();
    source.SetPathStyle(FDossier.path() + QLatin1Char('/'));
    source.SetCoinBasGauche(QStringLiteral("bg.gif"));
    source.SetEntete(QStringLiteral("bg.gif"));
    source.SetCoinHautDroite(QStringLiteral("hd.gif"));
    source.SetLargeurPage(640);
    // The copy belongs to no document, so Assign has to work with a null owner.
    TDocumentTemplate copie(nullptr);
    copie.Assign(source);
    // The bottom left corner and the header arrive as full paths, while the top right corner keeps
    // its bare name. Code that reads the stored names of a copy must accept both forms.
    EXPECT_EQ(copie.CoinBasGaucheStocke(), FDossier.filePath(QStringLiteral("bg.gif")));
    EXPECT_EQ(copie.EnteteStocke(), FDossier.filePath(QStringLiteral("bg.gif")));
    EXPECT_EQ(copie.CoinHautDroiteStocke(), QStringLiteral("hd.gif"));
    EXPECT_EQ(copie.LargeurPage(), 640);
}

TEST_F(DocumentTemplate, OwnFileKeepsItsName)
{
    const QString nom = FDossier.filePath(QStringLiteral("gabarit.tpl"));
    TLDVNode doc;
    doc.DocumentTemplate().SetLargeurPage(555);
    doc.DocumentTemplate().SaveToFile(nom);
    TDocumentTemplate relu(nullptr);
    // The width starts at 1 so that 555 can only come from the file.
    relu.SetLargeurPage(1);
    relu.LoadFromFile(nom);
    EXPECT_EQ(relu.LargeurPage(), 555);
    // The name stored inside the block, the saving name, wins.
    EXPECT_EQ(relu.FileName(), nom);
    // Loading a file that does not exist raises nothing and does not keep the old values: the
    // width falls from 555 to 0.
    relu.LoadFromFile(FDossier.filePath(QStringLiteral("absent.tpl")));
    EXPECT_EQ(relu.LargeurPage(), 0);
}

} // namespace
