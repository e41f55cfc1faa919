// Themes, images and inserted texts: their blocks and older layouts, the
// theme's place in the walk and its font, a text's label taken from a
// file, and their XML attributes.
#include "base/t_tagparser.h"
#include "documentelements.h"
#include "support/golden.h"
#include "survey/elements/tdvfintheme.h"
#include "survey/elements/tdvimage.h"
#include "survey/elements/tdvinserttexte.h"
#include "survey/elements/tdvtheme.h"
#include "survey/model/octets.h"
#include "survey/model/tobjinfostructuredv.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class ThemeTexte : public ::testing::Test
{
protected:
    // CreateODVFromStream is given no class and has to find it from the record, so registration
    // comes before each test body.
    void SetUp() override { RegisterElementsPage(); }
};

// A failed open ends only this helper, because ASSERT_TRUE in a void function returns from that
// function; the calling test is marked failed but runs on. The QFile destructor closes the file,
// so the bytes are on disk when the helper returns.
void EcritFichier(const QString& nom, const QByteArray& octets)
{
    QFile f(nom);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

} // namespace

TEST_F(ThemeTexte, ThemeBlockAndItsOlderTitle)
{
    auto theme = CreateObjetDV<TDVTheme>(nullptr, QStringLiteral("Habitudes"));
    // The block of a new theme in the order it is written. It carries no field names, so a reader
    // depends on this order and on each width. The 5 is the duration: the older-layout check below
    // reads it back through Duree().
    const QByteArray attendu = Octets()
                                   .ansi(QStringLiteral("16777215,calibri,14,0000"))
                                   .dbl(50.0)
                                   .i32(5)
                                   .hex("C0C0C000")
                                   .b(true)
                                   .u16(QString())
                                   .u16(QString())
                                   .b(true)
                                   .b(false)
                                   .u8(0)
                                   .d;
    EXPECT_TRUE(BytesEqual(attendu, BlocPropre(*theme)));

    // These values differ from those a new theme writes, so a field that is written but not read
    // back makes the two records below differ. The getters checked after that also catch a field
    // that is never written, which would be missing from both records alike.
    theme->Seuil = 12.5;
    theme->SetDuree(9);
    theme->BackGrdColor = 0x00FF00;
    theme->UseCouleurDeFond = false;
    theme->SetImageUp(QStringLiteral("haut.gif"));
    theme->SetImageDown(QStringLiteral("bas.gif"));
    theme->IsExpanded = false;
    theme->UseShowHideTheme = true;
    theme->PositionTheme = TPosTxt::tsRight;
    TMemoryStream flux(Enregistrement(*theme));
    auto relu = TObjetDV::CreateODVFromStream(nullptr, flux);
    auto* t = dynamic_cast<TDVTheme*>(relu.get());
    ASSERT_TRUE(t);
    EXPECT_TRUE(BytesEqual(Enregistrement(*theme), Enregistrement(*t)));
    EXPECT_EQ(t->Duree(), 9);
    EXPECT_EQ(t->ImageDown(), QStringLiteral("bas.gif"));
    EXPECT_EQ(t->PositionTheme, TPosTxt::tsRight);
    // The title is stored bare as "Habitudes"; the prefix belongs to the field name, which the
    // reloaded theme has to build again.
    EXPECT_EQ(t->FFieldName, QStringLiteral("Thème : Habitudes"));

    // Before 2.32 the title stood at the head of the block.
    TLDVNode doc;
    // The document's version selects the layout, so it is set before the block is read. 2.31 is
    // just below the 2.32 limit.
    doc.SetVersion(2.31);
    auto ancien = CreateObjetDV<TDVTheme>(&doc);
    // The older block is the title followed by the same bytes as the current one. If the title
    // were not consumed, "Loisirs" would be taken for the font and the rest would shift; a
    // duration of 5 shows that the reading stayed aligned.
    Relit(*ancien, AvecBlocPropre(*ancien, Octets().ansi(QStringLiteral("Loisirs")).brut(attendu).d));
    EXPECT_EQ(ancien->Texte(), QStringLiteral("Loisirs"));
    EXPECT_EQ(ancien->Duree(), 5);
}

TEST_F(ThemeTexte, ThemesCloseAndNumberPages)
{
    TLDVNode doc;
    // Each word of the string makes one element, counted from 0: themes at 0 and 2, the theme end
    // at 4, the page break at 6. The first theme has no end of its own, so the second one closes
    // it.
    ConstruitPage(doc, "H( Q H( Q )H Q P Q");
    auto* premier = ElementA<TDVTheme>(doc, 0);
    auto* second = ElementA<TDVTheme>(doc, 2);
    auto* fin = ElementA<TDVFinTheme>(doc, 4);
    EXPECT_EQ(premier->GetObjInfoStructure()->FinContainer(), second);
    EXPECT_EQ(second->GetObjInfoStructure()->FinContainer(), fin);
    EXPECT_FALSE(second->GetObjInfoStructure()->FinContainerVirtuel());
    EXPECT_EQ(fin->GetContainer(), second);
    // Element 5 is the question just after the theme end, so it belongs to no theme.
    EXPECT_EQ(doc.GetObjetDV(5)->GetObjInfoStructure()->Theme(), nullptr);

    // A page break closes an open theme; a password theme starts a page.
    TLDVNode autre;
    ConstruitPage(autre, "H( Q P Q H( Q");
    // Here the break at index 2 ends the theme. That end counts as virtual because it is not a
    // theme-end element, unlike the one above.
    EXPECT_EQ(ElementA<TDVTheme>(autre, 0)->GetObjInfoStructure()->FinContainer(), autre.GetObjetDV(2));
    EXPECT_TRUE(ElementA<TDVTheme>(autre, 0)->GetObjInfoStructure()->FinContainerVirtuel());
    auto* motDePasse = ElementA<TDVTheme>(autre, 4);
    motDePasse->SetUsePassWord(true);
    EXPECT_TRUE(motDePasse->GetIsLikeSautdepage());
    // The flag was set after the page had been built, so the document is updated before the number
    // is read. Page 1 runs up to the break at 2, page 2 holds question 3, and the password theme
    // at 4 opens page 3, where question 5 stands.
    autre.Maj();
    EXPECT_EQ(autre.GetObjetDV(5)->NoPage(), 3);
}

TEST_F(ThemeTexte, TheThemeFontFollowsTheOptionsOnlyWhenItIsTheDefault)
{
    TLDVNode doc;
    doc.OptionDoc().PoliceTheme = TFont(QStringLiteral("Georgia"), 18, TFontStyle::fsBold);
    auto parDefaut = CreateObjetDV<TDVTheme>(&doc);
    auto propre = CreateObjetDV<TDVTheme>(&doc);
    // Marks the font as the theme's own. Both themes were made after the option became Georgia,
    // and this one still has calibri at the end, so only ReInit on a default font brings the
    // option in.
    propre->SetFontParDefaut(false);
    doc.OptionDoc().OptChanges = TOptChange::topPoliceTheme;
    parDefaut->ReInit();
    propre->ReInit();
    EXPECT_EQ(parDefaut->Font->Name(), QStringLiteral("Georgia"));
    EXPECT_EQ(propre->Font->Name(), QStringLiteral("calibri"));
}

TEST_F(ThemeTexte, ImageBlock)
{
    // Without document the names are used as stored.
    auto image = CreateObjetDV<TDVImage>(nullptr);
    image->SetFichier(QStringLiteral("logo.png"));
    image->PosImg = TPlaceImageHoriz::thCenter;
    image->Remarq = QStringLiteral("Logo");
    image->Href = QStringLiteral("https://exemple.fr");
    EXPECT_EQ(image->Texte(), QStringLiteral("Image : logo.png"));
    EXPECT_TRUE(BytesEqual(Octets()
                               .ansi(QStringLiteral("logo.png"))
                               .u8(1)
                               .ansi(QStringLiteral("Logo"))
                               .u16(QStringLiteral("https://exemple.fr"))
                               .d,
                           BlocPropre(*image)));
    TMemoryStream flux(Enregistrement(*image));
    auto relu = TObjetDV::CreateODVFromStream(nullptr, flux);
    ASSERT_TRUE(dynamic_cast<TDVImage*>(relu.get()));
    EXPECT_TRUE(BytesEqual(Enregistrement(*image), Enregistrement(*relu)));

    T_TagParser tp;
    tp.LoadFromString(QStringLiteral("<Question src=\"photo.jpg\">"));
    // The src attribute replaces the file name set earlier, so "logo.png" gives way to
    // "photo.jpg".
    image->SetPropertiesFromXMLTag(tp, 0);
    EXPECT_EQ(image->Fichier(), QStringLiteral("photo.jpg"));
}

TEST_F(ThemeTexte, TextBlockAndItsOlderText)
{
    TLDVNode doc;
    auto texte = CreateObjetDV<TDVInsertTexte>(&doc, QStringLiteral("Bienvenue"));
    texte->PosTxt = TPosTxt::tsCenter;
    texte->BackGround = 0x0000FF;
    texte->UseCouleurDeFond = true;
    texte->UseTexte = false;
    texte->UseFichTexte = true;
    texte->FichTexte = QStringLiteral("textes.txt");
    texte->UseIdxFichTexte = true;
    texte->IdxFichTexte = 3;
    texte->IsPlainText = true;
    texte->SetModeleHTML(QStringLiteral("cadre.htm"));
    // The colour is written low byte first, so 0x0000FF becomes FF 00 00 00. tsCenter is the byte
    // 1 after the font.
    const QByteArray bloc = Octets()
                                .ansi(QStringLiteral("0,Arial,12,0000"))
                                .u8(1)
                                .hex("FF000000")
                                .b(true)
                                .b(false)
                                .b(true)
                                .ansi(QStringLiteral("textes.txt"))
                                .b(true)
                                .i32(3)
                                .b(true)
                                .u16(QStringLiteral("cadre.htm"))
                                .d;
    EXPECT_TRUE(BytesEqual(bloc, BlocPropre(*texte)));
    TMemoryStream flux(Enregistrement(*texte));
    auto relu = TObjetDV::CreateODVFromStream(&doc, flux);
    ASSERT_TRUE(dynamic_cast<TDVInsertTexte*>(relu.get()));
    EXPECT_TRUE(BytesEqual(Enregistrement(*texte), Enregistrement(*relu)));

    doc.SetVersion(2.31);
    auto ancien = CreateObjetDV<TDVInsertTexte>(&doc);
    // The block says UseTexte is false and names textes.txt, so the label is looked for in that
    // file first. "Merci", read from the head of the older block, is what remains when the file
    // gives nothing.
    Relit(*ancien, AvecBlocPropre(*ancien, Octets().ansi(QStringLiteral("Merci")).brut(bloc).d));
    EXPECT_EQ(ancien->Texte().isEmpty(), false);
    EXPECT_EQ(ancien->Libelle(), QStringLiteral("Merci")); // the file does not exist
}

TEST_F(ThemeTexte, ATextTakesItsLabelFromItsFile)
{
    QTemporaryDir dossier;
    const QString lignes = dossier.filePath(QStringLiteral("lignes.txt"));
    // Windows-1252 without byte-order mark.
    EcritFichier(lignes, QByteArray("1;Bonjour\r\n3;Pr\xE9"
                                    "f\xE9rences;x\r\n3;Autre\r\n"));
    const QString utf8 = dossier.filePath(QStringLiteral("utf8.txt"));
    EcritFichier(utf8, QByteArray("\xEF\xBB\xBF"
                                  "3;Caf\xC3\xA9\r\n"));

    struct Cas
    {
        QString fichier;
        bool parLigne;
        qint32 numero;
        QString attendu;
    };
    // The number is the one written before the first semicolon, not the line's position: 3 is
    // found on the second line. The label stops at the next semicolon, so ";x" is left out, and
    // the first match wins over "Autre". An absent number, -1 or a missing file gives the
    // element's own text.
    const Cas cas[] = {
        {lignes, true, 3, QStringLiteral("Préférences")},
        {utf8, true, 3, QStringLiteral("Café")},
        {lignes, true, 2, QStringLiteral("propre")},
        {lignes, true, -1, QStringLiteral("propre")},
        {dossier.filePath(QStringLiteral("absent.txt")), true, 3, QStringLiteral("propre")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.attendu);
        auto texte = CreateObjetDV<TDVInsertTexte>(nullptr, QStringLiteral("propre"));
        texte->UseTexte = false;
        texte->FichTexte = c.fichier;
        texte->UseIdxFichTexte = c.parLigne;
        texte->IdxFichTexte = c.numero;
        EXPECT_EQ(texte->Libelle(), c.attendu);
        texte->UseTexte = true;
        EXPECT_EQ(texte->Libelle(), QStringLiteral("propre"));
    }
    // With no line number in use, the whole file is the label, "3;" included, while the byte-order
    // mark is not part of it. Only the start is compared, which leaves the line ending out of the
    // test.
    auto entier = CreateObjetDV<TDVInsertTexte>(nullptr);
    entier->UseTexte = false;
    entier->FichTexte = utf8;
    EXPECT_TRUE(entier->Libelle().startsWith(QStringLiteral("3;Café")));
}

TEST_F(ThemeTexte, TextXmlAttributes)
{
    struct Cas
    {
        const char* couleur;
        bool utilise;
        TColor attendu;
    };
    // Red goes in the low byte and blue in the third, so "0,0,1" gives 1 * 65536. A part that is
    // not a number, a missing part or an empty string refuses the whole colour: the background
    // stays white and unused.
    const Cas cas[] = {
        {"255,0,0", true, 255},     {"0,0,1", true, 65536}, {"255,x,0", false, 0xFFFFFF},
        {"255,0", false, 0xFFFFFF}, {"", false, 0xFFFFFF},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.couleur);
        T_TagParser tp;
        // Both %1 are filled by the one arg call, so background and text colour get the same
        // string.
        tp.LoadFromString(
            QStringLiteral("<Question bgcolor=\"%1\" fgcolor=\"%1\" formatHTML=\"0\" txtalign=\"right\" "
                           "font=\"Verdana\" txtformat=\"bu\" txtsize=\"14\">")
                .arg(QString::fromUtf8(c.couleur)));
        auto texte = CreateObjetDV<TDVInsertTexte>(nullptr);
        texte->SetPropertiesFromXMLTag(tp, 0);
        EXPECT_EQ(texte->UseCouleurDeFond, c.utilise);
        EXPECT_EQ(texte->BackGround, c.attendu);
        // A refused text colour leaves the font at 0, whereas a refused background leaves
        // 0xFFFFFF.
        EXPECT_EQ(texte->Font->Color(), c.utilise ? c.attendu : 0);
        // The sense is reversed: formatHTML="0" makes the text plain.
        EXPECT_TRUE(texte->IsPlainText);
        EXPECT_EQ(texte->PosTxt, TPosTxt::tsRight);
        EXPECT_EQ(texte->Font->Name(), QStringLiteral("Verdana"));
        EXPECT_EQ(texte->Font->Style(), TFontStyle::fsBold | TFontStyle::fsUnderline);
        EXPECT_EQ(texte->Font->Size(), 14);
    }
}
