// The picture and file upload questions: their records byte for byte, what
// damaged records give, the accepted kinds of file, the lines they write
// into a generated page with and without a designer's model, and the
// elements that receive a picture's measures.
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "platform/tstringlist.h"
#include "questionnaire/tvultarwidetext.h"
#include "support/outilsexternes.h"
#include "support/renumerotationessai.h"
#include "survey/document/dossierbasedocument.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/tdvdebcalque.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tobjinfostructuredv.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvtexte.h"
#include "survey/questions/tdvuploadfile.h"
#include "survey/questions/tdvuploadimage.h"

#include "questionsessai.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace testing::internal {
// Must stand before the first comparison of two QString values, since a specialisation has to be
// declared before it is used. Without it gtest uses its generic printing, where a label cannot be
// read as text. The namespace is gtest's internal one, so a change of gtest version can require an
// adjustment here.
template <> class UniversalPrinter<QString>
{
public:
    static void Print(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
};
} // namespace testing::internal

namespace {

// Bytes written as hexadecimal digits, with spaces to separate the fields: "01 00000000" is a flag
// byte followed by a four-byte zero.
QByteArray Hex(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

// Four bytes, lowest first, whatever the machine's own order: 273 is 0x0111 and gives 11 01 00 00,
// and -1 gives FF FF FF FF.
QByteArray Int32(qint32 n)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>((n >> (8 * i)) & 0xFF);
    return b;
}

// A string as the records hold it: its size in bytes, not in characters, then two bytes per UTF-16
// unit, low byte first. "gif" is 06 00 00 00 67 00 69 00 66 00.
QByteArray Utf16(const QString& s)
{
    QByteArray b;
    for (QChar c : s) {
        b.append(static_cast<char>(c.unicode() & 0xFF));
        b.append(static_cast<char>(c.unicode() >> 8));
    }
    return Int32(static_cast<qint32>(b.size())) + b;
}

// One entry of the extension list: a zero, the size of what follows, then the name, the flag for
// "accepted" and three integers, the type in the middle. For "gif" the body is 4 + 6 + 1 + 12 = 23
// bytes (0x17), and the entry 31.
QByteArray Item(const QString& ext, bool autorise, qint32 type)
{
    const QByteArray corps = Utf16(ext) + QByteArray(1, autorise ? 1 : 0) + Int32(0) + Int32(type) + Int32(0);
    return Int32(0) + Int32(static_cast<qint32>(corps.size())) + corps;
}

// The size-prefixed sub-block that follows the inherited blocks.
QByteArray SousBloc(TObjetDV& e)
{
    const QByteArray propre = PartiePropre(e);
    return propre;
}

// A page list holding a single page, for writing a question outside a full generation. The tests
// read from that page the flags and start-up lines the question leaves there.
struct TPageEssai
{
    TLDVPageHTML pages;
    TPageEssai() { pages.Add(std::make_unique<TDVPageHTML>()); }
    TDVPageHTML& page() { return *pages.GetItem(0); }
};

QStringList Sortie(TObjetDV& e, TPageEssai& p)
{
    // The question goes on referring to this page list after the call, so p has to live as long as
    // the question writes. A later call with another p replaces it.
    e.SetTLDVPageHTML(&p.pages, 0);
    TStringList l;
    e.GetRepresentSaisieHTML(nullptr, l);
    return l.ToQStringList();
}

// Replaces a file already there, as WriteOnly empties it, and the file is closed when f goes out
// of scope. A failed ASSERT leaves only this function; the calling test goes on.
void EcritFichier(const QString& chemin, const QByteArray& contenu)
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

// Each test gets its own temporary folder as the document base folder. TearDown withdraws it, as
// the folder is deleted with the fixture while the setting is global and would outlive it.
class Upload : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegistreClassesQuestionsDV();
        SetDossierBaseDocument(dossier.path());
    }
    void TearDown() override { SetDossierBaseDocument(QString()); }
    QTemporaryDir dossier;
};

} // namespace

// ---- records -------------------------------------------------------------------------------

TEST_F(Upload, NewRecordsByHand)
{
    auto image = CreateObjetDV<TDVUploadImage>(nullptr);
    // The list a new picture question starts with: five entries, three of them accepted.
    // "jpg|jpeg" is a single entry with two spellings.
    const QByteArray extensions = Item("gif", true, 1) + Item("jpg|jpeg", true, 2) + Item("png", true, 3) +
                                  Item("bmp", false, 4) + Item("tiff", false, 5);
    // The size covers the count and the entries: the entries take 31 + 41 + 31 + 31 + 33 = 167
    // bytes, so it is 171.
    const QByteArray liste = Int32(0) + Int32(4 + extensions.size()) + Int32(5) + extensions;
    // The four references to elements that receive a picture's measures: 16 bytes (0x10), each -1
    // because a new question refers to no element.
    const QByteArray mesures = Hex("00000000 10000000") + Hex("FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF");
    // The order of the fields is the file format. After a first integer and the caption come the
    // position byte, the height, then the width, as the cut record in the next test shows, and the
    // extension list follows.
    const QByteArray sousBlocImage = Int32(0) + Utf16(QStringLiteral("Mettre à jour")) + Hex("00") +
                                     Int32(0) + Int32(0) + liste + mesures + Hex("00") + Int32(0) +
                                     Hex("00") + Int32(0);
    // Checks the hand-made bytes before they are compared with the question's: 4 + 30 + 9 + 179 +
    // 24 + 10 = 256, the 00 01 00 00 expected as the size in front.
    ASSERT_EQ(sousBlocImage.size(), 256);
    // Compared as hexadecimal text, so that a failure shows the bytes that differ.
    EXPECT_EQ(SousBloc(*image).toHex(), QByteArray(Hex("00010000") + sousBlocImage).toHex());
    // Its first extension item, as written by hand.
    EXPECT_EQ(Item("gif", true, 1).toHex(),
              QByteArray(Hex("00000000 17000000 06000000") + QByteArray("g\0i\0f\0", 6) +
                         Hex("01 00000000 01000000 00000000"))
                  .toHex());

    auto fichier = CreateObjetDV<TDVUploadFile>(nullptr);
    const QByteArray propre = SousBloc(*fichier);
    // The size prefix does not count itself: 273 bytes announced, 277 in all.
    EXPECT_EQ(propre.left(4).toHex(), Int32(273).toHex());
    EXPECT_EQ(propre.size(), 4 + 273);

    // Both read back into new elements, changed fields included.
    image->SetLargeur(120);
    image->SetPosImageFile(TPlaceImageHoriz::thRight);
    image->SetNomPredefini(QStringLiteral("photo_[Q3]"));
    // Entry 3 is "bmp", refused by default. Accepting it must survive the reading, which is why
    // bmp ends the list expected below.
    image->Extensions().Items(3)->SetAutorised(true);
    auto relue = CreateObjetDV<TDVUploadImage>(nullptr);
    LitPartiePropre(*relue, *image, PartiePropre(*image));
    EXPECT_EQ(relue->Largeur(), 120);
    EXPECT_EQ(relue->PosImageFile(), TPlaceImageHoriz::thRight);
    EXPECT_EQ(relue->NomPredefini(), QStringLiteral("photo_[Q3]"));
    EXPECT_EQ(relue->Extensions().ExtensionHTML(), QStringLiteral("gif|jpg|jpeg|png|bmp"));
    // Comparing the whole records also covers the fields no line above checks by name.
    EXPECT_EQ(PartiePropre(*relue), PartiePropre(*image));
    fichier->SetCaptionCharger(QStringLiteral("Envoyer"));
    fichier->Extensions().Items(0)->SetTailleMax(2000);
    auto fichierRelu = CreateObjetDV<TDVUploadFile>(nullptr);
    LitPartiePropre(*fichierRelu, *fichier, PartiePropre(*fichier));
    EXPECT_EQ(PartiePropre(*fichierRelu), PartiePropre(*fichier));
}

TEST_F(Upload, CutAndDamagedRecords)
{
    // A sub-block that ends before the extension list: the class's list.
    {
        auto modele = CreateObjetDV<TDVUploadImage>(nullptr);
        // Stops after the width: a zero, the caption "Go", position 2, height 40, width 30, which
        // makes 21 bytes. The size in front is true, so this is a shorter record and not a damaged
        // one.
        const QByteArray court = Int32(0) + Utf16(QStringLiteral("Go")) + Hex("02") + Int32(40) + Int32(30);
        auto lu = CreateObjetDV<TDVUploadImage>(nullptr);
        // Emptied first, so that the five entries found afterwards can only come from the reading,
        // which puts the class's own list back.
        lu->Extensions().Clear();
        LitPartiePropre(*lu, *modele, Int32(court.size()) + court);
        EXPECT_EQ(lu->Hauteur(), 40);
        EXPECT_EQ(lu->Largeur(), 30);
        EXPECT_EQ(lu->PosImageFile(), TPlaceImageHoriz::thRight);
        EXPECT_EQ(lu->Extensions().Count(), 5);
        // Five entries but four names: bmp and tiff are in the list without being accepted, and
        // "jpg|jpeg" counts for two.
        EXPECT_EQ(lu->Extensions().ExtensionHTML(), QStringLiteral("gif|jpg|jpeg|png"));
    }
    {
        auto modele = CreateObjetDV<TDVUploadFile>(nullptr);
        // The file question's own part starts directly with the caption, without the integer that
        // comes first in the picture's.
        const QByteArray court = Utf16(QStringLiteral("Go"));
        auto lu = CreateObjetDV<TDVUploadFile>(nullptr);
        lu->Extensions().Clear();
        LitPartiePropre(*lu, *modele, Int32(court.size()) + court);
        EXPECT_EQ(lu->CaptionCharger(), QStringLiteral("Go"));
        EXPECT_EQ(lu->Extensions().Count(), 7);
    }
    // A sub-block size past the end, and an extension item cut inside its
    // record, are read errors.
    {
        auto modele = CreateObjetDV<TDVUploadFile>(nullptr);
        auto lu = CreateObjetDV<TDVUploadFile>(nullptr);
        // 5000 bytes are announced and 8 follow. Unlike a record that is merely short, a size the
        // stream cannot supply has to throw.
        EXPECT_THROW(LitPartiePropre(*lu, *modele, Int32(5000) + Utf16(QStringLiteral("Go"))), EReadError);
        const QByteArray item = Item("txt", true, 6);
        const QByteArray coupe = item.left(8) + Int32(6) + QByteArray("t\0x\0t\0", 6); // no flag nor sizes
        // A list of one entry whose header announces the 23 bytes of a whole "txt" entry, while
        // only the 10 bytes of its name are there. The reading has to fail inside the entry, not
        // return it half filled.
        const QByteArray faux =
            Int32(0) + Int32(8 + coupe.size()) + Int32(1) + Int32(0) + Int32(item.size() - 8) + coupe.mid(8);
        const QByteArray sousBloc = Utf16(QStringLiteral("Go")) + faux;
        EXPECT_THROW(LitPartiePropre(*lu, *modele, Int32(sousBloc.size()) + sousBloc), EReadError);
    }
}

// A record that carries no sub-block of the question's own (the stream ends
// before the size, the size is zero or below, or nothing follows a positive
// size) leaves both questions as they were, without an error.
TEST_F(Upload, RecordsWithoutTheQuestionsSubBlock)
{
    const struct
    {
        const char* cas;
        QByteArray propre;
    } cas[] = {
        {"no size", {}},
        {"size 0", Int32(0)},
        {"negative size", Int32(-1)},
        {"size with no bytes after it", Int32(12)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        auto modeleImage = CreateObjetDV<TDVUploadImage>(nullptr);
        auto image = CreateObjetDV<TDVUploadImage>(nullptr);
        // Values a new question does not have, so that a reading that reset the fields would be
        // noticed.
        image->SetCaptionCharger(QStringLiteral("Gardé"));
        image->SetHauteur(77);
        EXPECT_NO_THROW(LitPartiePropre(*image, *modeleImage, c.propre));
        EXPECT_EQ(image->CaptionCharger(), QStringLiteral("Gardé"));
        EXPECT_EQ(image->Hauteur(), 77);

        auto modeleFichier = CreateObjetDV<TDVUploadFile>(nullptr);
        auto fichier = CreateObjetDV<TDVUploadFile>(nullptr);
        fichier->SetCaptionCharger(QStringLiteral("Gardé"));
        // Emptied as in the test of cut records, but with the opposite result: where there is no
        // sub-block at all the class's list must not come back, and the count stays 0.
        fichier->Extensions().Clear();
        EXPECT_NO_THROW(LitPartiePropre(*fichier, *modeleFichier, c.propre));
        EXPECT_EQ(fichier->CaptionCharger(), QStringLiteral("Gardé"));
        EXPECT_EQ(fichier->Extensions().Count(), 0);
    }
}

// ---- accepted kinds --------------------------------------------------------------------------

TEST_F(Upload, AcceptedKindsAndTheirScriptTable)
{
    auto image = CreateObjetDV<TDVUploadImage>(nullptr);
    TDVExtensions& e = image->Extensions();
    EXPECT_EQ(e.ExtensionHTML(), QStringLiteral("gif|jpg|jpeg|png"));
    // The script table gives each accepted spelling its own key, so the entry "jpg|jpeg" makes two
    // with the same limits, and 'ext' repeats the accepted names as one string.
    EXPECT_EQ(e.ExtensionJSON(),
              QStringLiteral("{ 'gif': {min:0,max:0},'jpg': {min:0,max:0},'jpeg': "
                             "{min:0,max:0},'png': {min:0,max:0}, 'ext':'gif|jpg|jpeg|png' }"));
    const struct
    {
        const char* ext;
        // The index is that of the entry, found by any one of its spellings in upper or lower
        // case: "JPEG" gives 1, like "jpg". An entry that is not accepted is found too (bmp, 3).
        // Part of a spelling, or the entry's whole text "jpg|jpeg", is no extension and gives -1.
        int index;
    } cas[] = {{"JPEG", 1}, {"jpg", 1}, {"Gif", 0}, {"bmp", 3}, {"jp", -1}, {"jpg|jpeg", -1}};
    for (const auto& c : cas)
        EXPECT_EQ(e.IndexOfExtension(QString::fromLatin1(c.ext)), c.index) << c.ext;
    for (int i = 0; i < e.Count(); ++i)
        e.Items(i)->SetAutorised(false);
    // With no accepted kind the table is empty and has no 'ext' key either.
    EXPECT_EQ(e.ExtensionJSON(), QStringLiteral("{ }"));
}

// ---- page output ---------------------------------------------------------------------------

TEST_F(Upload, DefaultPictureBlockAndItsSizes)
{
    // The picture question is at index 2, between text questions. Those at 3 and 4 are given to it
    // later as the elements receiving the size and the extension.
    TLDVNode doc;
    doc.AddObjetDV(CreateObjetDV<TDVTexte>(&doc, QStringLiteral("Largeur")));
    doc.AddObjetDV(CreateObjetDV<TDVTexte>(&doc, QStringLiteral("Hauteur")));
    doc.AddObjetDV(CreateObjetDV<TDVUploadImage>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVTexte>(&doc, QStringLiteral("Taille")));
    doc.AddObjetDV(CreateObjetDV<TDVTexte>(&doc, QStringLiteral("Extension")));
    doc.AddObjetDV(CreateObjetDV<TDVQuali>(&doc));
    doc.Maj();
    auto* image = dynamic_cast<TDVUploadImage*>(doc.GetObjetDV(2));
    ASSERT_NE(image, nullptr);
    const QString nom = image->NameHTML();
    // The quotes are there to be escaped: written as they are, the first would close the value
    // attribute of the button.
    image->SetCaptionCharger(QStringLiteral("Envoyer \"la\" photo"));

    // A width alone is written as an ordinary attribute, from which the browser works out the
    // height. With both, the sizes go into dvsWidth and dvsHeight and ImageOnload is called once
    // the picture is loaded. With neither, only the space between attributes remains.
    const struct
    {
        qint32 largeur;
        qint32 hauteur;
        const char* tailles;
    } cas[] = {
        {120, 0, "width=\"120px\" "},
        {120, 80,
         "dvsWidth=\"120px\" dvsHeight=\"80px\" onload=\"ImageOnload(this)\" onerror=\"ImageOnError(this)\""},
        {0, 0, " "}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tailles);
        image->SetLargeur(c.largeur);
        image->SetHauteur(c.hauteur);
        TPageEssai p;
        const QStringList lignes = Sortie(*image, p);
        // A marker, not an address: it names the question by its number and stays in the page as
        // text. The last parameter is 2 here, 0 in a popup layer and -1 in a designer's model.
        const QString src = QStringLiteral("[FILE(V%1;NAME;2)]").arg(image->NoVulQuestion());
        // The block in order: a zone with the clickable picture, then the upload zone hidden by
        // display:none, with the disabled file field, the label and the button. The click handler,
        // the ids and the field name are all built from the same question name, which is how the
        // script finds them.
        const QStringList attendu{
            QStringLiteral("<div id=\"Zone_zimg_%1\" align=\"left\" >").arg(nom),
            QStringLiteral("<div id=\"zimg_%1\"><img id=\"img_%1\" src=\"%2\" style=\"cursor:pointer\" "
                           "onclick=\"ShowZoneUpldImage('%1');\" %3 ></div>")
                .arg(nom, src, QString::fromLatin1(c.tailles)),
            QStringLiteral("<div id=\"upld_%1\" style=\"display:none\">").arg(nom),
            QStringLiteral("<div id=\"file_%1\">").arg(nom),
            QStringLiteral("<input type=\"file\" name=\"%1\" size=\"50\" disabled>").arg(nom),
            QStringLiteral("</div>"), QStringLiteral("<div id=\"flash_%1\">").arg(nom),
            QStringLiteral("<span id=\"label_%1\" class=\"fontquestmarl\" style=\"width:200px\"></span><span "
                           "style=\"width:10px\"></span><span id=\"zoneflash_%1\"></span>")
                .arg(nom),
            QStringLiteral("</div>"),
            // The designer's caption cannot end the attribute.
            QStringLiteral("<br><input type=\"button\" value=\"Envoyer &quot;la&quot; photo\" "
                           "onclick=\"UploadFile('%1')\">")
                .arg(nom),
            QStringLiteral("</div>"), QStringLiteral("</div>"), QStringLiteral("<br>")};
        EXPECT_EQ(lignes, attendu);
        // Besides its lines the question leaves two marks on the page: that it has an upload zone,
        // and that it added a start-up line.
        EXPECT_TRUE(p.page().UseUploadZone);
        EXPECT_TRUE(p.page().UseListeInit_Perso);
    }

    // Size and extension references only: two entries, in that order.
    image->InfoImage().SetSizeObjDV(doc.GetObjetDV(3));
    // Width and height are left unset. The table lists only the elements set, so it gets two names
    // and no empty places for the others.
    image->InfoImage().SetExtensionObjDV(doc.GetObjetDV(4));
    EXPECT_EQ(
        image->InfoImage().TableJavascript(),
        QStringLiteral("['%1','%2']").arg(doc.GetObjetDV(3)->NameHTML(), doc.GetObjetDV(4)->NameHTML()));
    // A new page, so that its start-up list holds the line of this writing alone.
    TPageEssai p;
    Sortie(*image, p);
    EXPECT_EQ(p.page().ListeInit_Perso.ToQStringList(),
              QStringList{
                  QStringLiteral("TabObjUpld.AddElement('%1',%2, %3)")
                      .arg(nom, image->Extensions().ExtensionJSON(), image->InfoImage().TableJavascript())});

    // In a web preview the page shows the default picture by its file name.
    EcritFichier(dossier.filePath(QStringLiteral("defaut.png")), "png");
    // The file is given by its full path and the page must name only "defaut.png". The picture tag
    // is the second line of the block, hence at(1).
    image->SetImageFile(dossier.filePath(QStringLiteral("defaut.png")));
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuApercuWeb;
    TPageEssai apercu;
    EXPECT_TRUE(Sortie(*image, apercu).at(1).contains(QLatin1String("src=\"defaut.png\"")));
}

// A question whose link opens a popup layer shows its picture in that
// layer and keeps its upload zone hidden.
TEST_F(Upload, PictureShownInTheLayerItsLinkOpens)
{
    TLDVNode doc;
    doc.AddObjetDV(CreateObjetDV<TDVUploadImage>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVDebCalque>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVFinCalque>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVQuali>(&doc));
    doc.Maj();
    auto* image = dynamic_cast<TDVUploadImage*>(doc.GetObjetDV(0));
    auto* calque = dynamic_cast<TDVDebCalque*>(doc.GetObjetDV(1));
    ASSERT_NE(calque, nullptr);
    // The link is stored in the list of the page that holds the source question, so the list and
    // the link both receive the question's page number.
    TLLiaisonQuest* liens = doc.OptionDoc().ListPageLiaison().Add();
    liens->Nopage = image->NoPage();
    TLiaisonQuestItem* lien = liens->Add();
    lien->SetNoPage(image->NoPage());
    lien->SetObjDVSource(image);
    lien->SetObjDVDest(calque);
    // Both sizes are set, so the picture in place uses the dvsWidth and dvsHeight form, as in the
    // block without a layer.
    image->SetLargeur(100);
    image->SetHauteur(50);
    const QString nom = image->NameHTML();

    TPageEssai p;
    // The picture in place gets ids ending in _1, so that they do not clash with those of the
    // usual zone. That zone is still written right after it, hidden, and its id is passed to
    // ShowUpldImgInPopup along with the layer's.
    QStringList lignes = Sortie(*image, p);
    EXPECT_TRUE(p.page().UsePopupUpldImage);
    ASSERT_GE(lignes.size(), 4);
    EXPECT_EQ(lignes[0], QStringLiteral("<div id=\"Zone_zimg_%1_1\" align=\"left\">").arg(nom));
    EXPECT_EQ(
        lignes[1],
        QStringLiteral("<img id=\"zimg_%1_1\" src=\"[FILE(V%2;NAME;0)]\" style=\"cursor:pointer\" "
                       "onclick=\"ShowUpldImgInPopup(this,'%1','%3','Zone_zimg_%1','%4', 'zoneaffichage_1', "
                       "'zonepopup')\" dvsWidth=\"100px\" dvsHeight=\"50px\" onload=\"ImageOnload(this)\" "
                       "onerror=\"ImageOnError(this)\" >")
            .arg(nom)
            .arg(image->NoVulQuestion())
            .arg(calque->GetZoneIdx(), calque->NomZone()));
    EXPECT_EQ(lignes[2], QStringLiteral("</div>"));
    EXPECT_EQ(lignes[3].toStdString(),
              QStringLiteral("<div id=\"Zone_zimg_%1\" align=\"left\" style=\"display:none\">")
                  .arg(nom)
                  .toStdString());

    // Shown any other way, the layer changes nothing.
    calque->TypeAffichage = TTypeAffichageZoneCondition::tacDeclencheur;
    // The link is still there; only the layer's way of showing has changed. The ordinary zone must
    // come back, visible and without the _1 ids.
    TPageEssai autre;
    lignes = Sortie(*image, autre);
    EXPECT_FALSE(autre.page().UsePopupUpldImage);
    EXPECT_EQ(lignes[0], QStringLiteral("<div id=\"Zone_zimg_%1\" align=\"left\" >").arg(nom));
}

TEST_F(Upload, FileUploadWritesOnlyItsModelAndTwoInitLines)
{
    auto fichier = CreateObjetDV<TDVUploadFile>(nullptr);
    // The element belongs to no document that would number it, so its number is given by hand.
    fichier->SetNoVulQuestion(7);
    const QString nom = fichier->NameHTML();
    TPageEssai p;
    // Without a model: no upload zone at all.
    EXPECT_EQ(Sortie(*fichier, p), QStringList{QStringLiteral("<br>")});
    // Even with nothing to show, the page is told of the question: one line declares it with its
    // accepted kinds and an empty table of measures, since a file has none, and one shows its
    // zone.
    EXPECT_TRUE(p.page().UseUploadZone);
    EXPECT_EQ(p.page().ListeInit_Perso.ToQStringList(),
              (QStringList{QStringLiteral("TabObjUpld.AddElement(\"%1\",%2, [])")
                               .arg(nom, fichier->Extensions().ExtensionJSON()),
                           QStringLiteral("ShowZoneUpldImage(\"%1\")").arg(nom)}));
    fichier->SetUseModeleUpload(true);
    // The model file does not exist. The result is the same as without a model, not an error.
    fichier->SetModeleUpload(dossier.filePath(QStringLiteral("absent.htm")));
    TPageEssai absent;
    EXPECT_EQ(Sortie(*fichier, absent), QStringList{QStringLiteral("<br>")});

    // The dvs... attributes mark the role of each tag. The model is a complete page with a head
    // and a style, to check that only what is inside its body is taken.
    EcritFichier(dossier.filePath(QStringLiteral("envoi.htm")),
                 "<html><head><style>.zone {color:red}</style></head><body>\n"
                 "<div dvsUpload=\"1\" style=\"border:0\"><span dvsZFile=\"1\"><input type=\"file\" "
                 "dvsFile=\"1\"></span><span dvsZOk=\"1\"></span><input type=\"button\" dvsUploadFile=\"1\" "
                 "value=\"Go\"></div>\n</body></html>");
    fichier->SetModeleUpload(dossier.filePath(QStringLiteral("envoi.htm")));
    TPageEssai modele;
    const QString lignes = Sortie(*fichier, modele).join(u'\n');
    // The marked tags receive ids, the field name and the click handler, while the zone's own
    // style stays and is written again with a closing semicolon.
    for (const QString& attendu :
         {QStringLiteral("id=\"upld_%1\"").arg(nom), QStringLiteral("style=\"border:0;\""),
          QStringLiteral("id=\"file_%1\"").arg(nom), QStringLiteral("name=\"%1\"").arg(nom),
          QStringLiteral("id=\"zoneOk_%1\"").arg(nom),
          QStringLiteral("onclick=\"UploadFile('%1')\"").arg(nom)})
        EXPECT_TRUE(lignes.contains(attendu)) << attendu.toStdString() << "\n" << lignes.toStdString();
    EXPECT_FALSE(lignes.contains(QLatin1String("<body"), Qt::CaseInsensitive));
    EXPECT_TRUE(lignes.endsWith(QLatin1String("<br>")));
}

// The designer's model in the browser: its marked tags carry the ids and
// handlers the upload script looks for; a size the picture tag has stays.
TEST_F(Upload, PictureModelInTheBrowserModel)
{
    // The expected text gives width, dvsWidth, height and dvsHeight in turn. The question asks for
    // 80 by 60: a model with width="50" keeps 50 in the first two and receives 60px in the others,
    // and one with height="40" receives 80px and keeps 40.
    const struct
    {
        const char* taille; // the model picture's own size attribute
        const char* attendu;
    } cas[] = {{"width=\"50\"", "50|50|60px|60px"}, {"height=\"40\"", "80px|80px|40|40"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.taille);
        EcritFichier(
            dossier.filePath(QStringLiteral("modele.htm")),
            QByteArray("<html><body>\n<p>avant</p>\n<div dvsZPopup=\"1\"><div dvsZImage=\"1\"><img "
                       "dvsImage=\"1\" ") +
                c.taille +
                "></div><img dvsImage2=\"1\"><a dvsDelete=\"1\">x</a><div dvsUpload=\"1\"><span "
                "dvsZFile=\"1\"><input type=\"file\" dvsFile=\"1\"></span><span dvsZFlashFile=\"1\"><span "
                "dvsLabelFlash=\"1\"></span><span dvsFlash=\"1\"></span></span><input type=\"button\" "
                "dvsUploadFile=\"1\"></div></div>\n</body></html>");
        auto image = CreateObjetDV<TDVUploadImage>(nullptr);
        // The number makes the name Q4, which the script below uses to look for the ids.
        image->SetNoVulQuestion(4);
        image->SetLargeur(80);
        image->SetHauteur(60);
        image->SetUseModeleUpload(true);
        image->SetModeleUpload(dossier.filePath(QStringLiteral("modele.htm")));
        TPageEssai p;
        const QStringList lignes = Sortie(*image, p);
        ASSERT_FALSE(lignes.isEmpty());
        EXPECT_EQ(lignes.last(), QStringLiteral("<br>"));
        // The whole body is written, the text around the zone too.
        EXPECT_TRUE(lignes.contains(QStringLiteral("avant")));
        // Placed after the checks on the lines themselves, which need no browser model and so run
        // first.
        SKIP_SANS_OUTIL("node");
        // The form must be called MRLFLD, as the script reaches the file field through
        // document.MRLFLD.elements.
        const QString html = QStringLiteral("<html><body><form name=\"MRLFLD\">") + lignes.join(u'\n') +
                             QStringLiteral("</form></body></html>");
        // The whole result is one string joined by "|", so the order of the values here must
        // follow that of the expected text. A tag without its id makes the script fail, or a
        // "true" turn into "false".
        const TResultatDom r = ExecuteDom(
            html,
            QStringLiteral(
                "var n='Q4';var z=document.getElementById('Zone_zimg_'+n);var "
                "i=document.getElementById('img_'+n);"
                "[z.tagName, document.getElementById('zimg_'+n).getAttribute('onclick'), "
                "i.getAttribute('width'), i.getAttribute('dvsWidth'), i.getAttribute('height'), "
                "i.getAttribute('dvsHeight'), i.getAttribute('src'), "
                "document.querySelector('[dvsDelete]').getAttribute('onclick'), "
                "document.getElementById('upld_'+n).style.display, document.getElementById('file_'+n)!=null, "
                "document.MRLFLD.elements[n].disabled, document.getElementById('flash_'+n)!=null, "
                "document.getElementById('label_'+n)!=null, document.getElementById('zoneflash_'+n)!=null, "
                "document.querySelector('[dvsUploadFile]').getAttribute('onclick')].join('|')"));
        EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
        EXPECT_EQ(r.result,
                  QStringLiteral("DIV|ShowZoneUpldImage('Q4')|%1|[FILE(V4;NAME;-1)]|DeleteUpldImage('Q4')|"
                                 "none|true|true|true|true|true|UploadFile('Q4')")
                      .arg(QLatin1String(c.attendu)));
    }
}

// ---- references, classic mapping, documents ------------------------------------------------------

TEST_F(Upload, MeasureReferencesFollowLoadsAndDeletions)
{
    TLDVNode doc;
    doc.AddObjetDV(CreateObjetDV<TDVUploadImage>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("Largeur")));
    doc.AddObjetDV(CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("Hauteur")));
    doc.AddObjetDV(CreateObjetDV<TDVTexte>(&doc, QStringLiteral("Extension")));
    doc.AddObjetDV(CreateObjetDV<TDVQuali>(&doc));
    doc.Maj();
    auto* image = dynamic_cast<TDVUploadImage*>(doc.GetObjetDV(0));
    // Width, height and extension are set and the size is not, so the reading must also keep an
    // empty reference empty.
    image->InfoImage().SetLargeurObjDV(doc.GetObjetDV(1));
    image->InfoImage().SetHauteurObjDV(doc.GetObjetDV(2));
    image->InfoImage().SetExtensionObjDV(doc.GetObjetDV(3));
    TMemoryStream flux;
    ASSERT_TRUE(doc.SaveToStream(flux));

    TLDVNode relu;
    // The stream stands at its end after the writing; without this the reading would find nothing.
    flux.SetPosition(0);
    ASSERT_TRUE(relu.LoadFromStream(flux, nullptr));
    auto* lue = dynamic_cast<TDVUploadImage*>(relu.GetObjetDV(0));
    ASSERT_NE(lue, nullptr);
    // The references must lead to the elements of the document just read, not to those of the
    // document that was saved.
    EXPECT_EQ(lue->InfoImage().LargeurObjDV(), relu.GetObjetDV(1));
    EXPECT_EQ(lue->InfoImage().HauteurObjDV(), relu.GetObjetDV(2));
    EXPECT_EQ(lue->InfoImage().SizeObjDV(), nullptr);
    EXPECT_EQ(lue->InfoImage().ExtensionObjDV(), relu.GetObjetDV(3));

    // Removing the height element clears the reference to it (null, index -1) and moves the
    // extension from index 3 to 2. The question still counts as assigned because the width and the
    // extension remain.
    relu.Delete(2);
    EXPECT_EQ(lue->InfoImage().HauteurObjDV(), nullptr);
    EXPECT_EQ(lue->InfoImage().HauteurObjDV_Idx(), -1);
    EXPECT_EQ(lue->InfoImage().ExtensionObjDV_Idx(), 2);
    EXPECT_TRUE(lue->InfoImage().IsAssigned());
}

TEST_F(Upload, ClassicTextsDescriptionsAndDocuments)
{
    TLDVNode doc;
    doc.AddObjetDV(CreateObjetDV<TDVUploadImage>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVUploadFile>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVQuali>(&doc));
    doc.Maj();
    // Both kinds go through the same checks: for data entry each is a wide text of 255 characters
    // with one answer, titled with the name of its type.
    for (int i = 0; i < 2; ++i) {
        TObjetDV* e = doc.GetObjetDV(i);
        std::unique_ptr<TVultarQuestion> q(e->GetVultarQuestion());
        auto* texte = dynamic_cast<TVultarWideText*>(q.get());
        ASSERT_NE(texte, nullptr);
        EXPECT_EQ(texte->FTitre.Text().trimmed(), e->GetTypeObjet());
        EXPECT_EQ(texte->Champ, 255);
        EXPECT_EQ(texte->NbrRep, 1);
        EXPECT_EQ(e->GetLibelle(), e->GetTypeObjet());
        EXPECT_EQ(e->GetInformations().ToQStringList().last(),
                  QStringLiteral("Q%1 : %2").arg(e->NoVulQuestion()).arg(e->GetTypeObjet()));
        auto* base = dynamic_cast<TObjetDVBase*>(e);
        // An upload question cannot be made compulsory: the call is accepted and the property
        // stays false.
        base->SetIsObligatoire(true);
        EXPECT_FALSE(base->IsObligatoire());
    }
    EXPECT_EQ(doc.GetObjetDV(0)->GetTypeObjet(), QStringLiteral("Charger une image"));
    EXPECT_EQ(doc.GetObjetDV(1)->GetTypeObjet(), QStringLiteral("Charger un fichier"));

    dynamic_cast<TDVUploadFile*>(doc.GetObjetDV(1))->SetNomPredefini(QStringLiteral("cv"));
    TMemoryStream premier;
    ASSERT_TRUE(doc.SaveToStream(premier));
    TLDVNode relu;
    premier.SetPosition(0);
    ASSERT_TRUE(relu.LoadFromStream(premier, nullptr));
    EXPECT_EQ(relu.GetObjetDV(0)->ClassName(), QStringLiteral("TDVUploadImage"));
    EXPECT_EQ(relu.GetObjetDV(1)->ClassName(), QStringLiteral("TDVUploadFile"));
    // Comparing the bytes each element saves, before and after the reading, covers its inherited
    // fields too, which the tests on the sub-block leave aside.
    for (int i = 0; i < 2; ++i) {
        TMemoryStream avant;
        TMemoryStream apres;
        doc.GetObjetDV(i)->SaveToStream(avant);
        relu.GetObjetDV(i)->SaveToStream(apres);
        EXPECT_EQ(apres.Data(), avant.Data()) << i;
    }
}

TEST_F(Upload, CopyRenumberAndLanguageAlike)
{
    // What both questions do to the fields they share, each through its own
    // kind: a copy from the other kind takes none of them.
    TLDVNode doc;
    // The checks run in an order that matters: the source is filled first, copied to the other
    // kind, then to its own, and only then is the copy renumbered and its language changed, so
    // that those steps work on copied values. The captured doc must be the one the elements were
    // created for.
    const auto verifie = [&](TObjetDV& source, TObjetDV& copie, TObjetDV& autreSorte) {
        auto* s = dynamic_cast<TDVUploadCommun*>(&source);
        s->SetCaptionCharger(QStringLiteral("Envoyer"));
        s->TradCaptionCharger().AddLangueEtMessage(2, QStringLiteral("Send"));
        s->Extensions().Items(0)->SetTailleMax(2000);
        s->SetUseModeleUpload(true);
        s->SetModeleUpload(dossier.filePath(QStringLiteral("modele.htm")));
        s->SetUseNomPredefini(true);
        s->SetNomPredefini(QStringLiteral("photo_[Q3]"));

        // The other kind's record is taken before the copy, to show that the copy leaves it byte
        // for byte as it was.
        const QByteArray vierge = PartiePropre(autreSorte);
        autreSorte.CopySource(source, TTypeCopie::tcAll);
        EXPECT_EQ(PartiePropre(autreSorte), vierge);
        copie.CopySource(source, TTypeCopie::tcAll);
        EXPECT_EQ(PartiePropre(copie), PartiePropre(source));

        // A question inserted before question 3: the predefined name follows
        // and the document learns it holds an upload.
        const TRenumerotationQuestions insertion = RenumerotationDecalee(2, 1, 20);
        // Describes the insertion to Actualise, which also reports back through the same object:
        // after the call its structure information says that an upload is present. The renumbering
        // is passed by address and must live until then.
        TInfoObjetDV info(&doc);
        info.SetTypeModif(TTMajQuestionnaire::ttmInsert);
        info.SetNbQuest(20);
        info.SetRenumerotation(&insertion);
        copie.Actualise(info);
        auto* c = dynamic_cast<TDVUploadCommun*>(&copie);
        // The reference inside the name is rewritten from [Q3] to [Q4] and the text around it is
        // kept.
        EXPECT_EQ(c->NomPredefini(), QStringLiteral("photo_[Q4]"));
        EXPECT_TRUE(info.ObjInfoStructureDV().IsUploadFile());

        // A new reference language takes the caption's translation.
        copie.ChangeLangueReference(2);
        // The caption is looked for in the record as it is stored, with its length in front: 08 00
        // 00 00, then the eight bytes of "Send".
        EXPECT_TRUE(PartiePropre(copie).contains(Utf16(QStringLiteral("Send"))));
    };
    {
        // The two blocks differ only in which kind is the source and the copy and which is the
        // other one, so a copy across kinds is tried in both directions.
        SCOPED_TRACE("picture");
        auto source = CreateObjetDV<TDVUploadImage>(&doc);
        auto copie = CreateObjetDV<TDVUploadImage>(&doc);
        auto autre = CreateObjetDV<TDVUploadFile>(&doc);
        verifie(*source, *copie, *autre);
    }
    {
        SCOPED_TRACE("file");
        auto source = CreateObjetDV<TDVUploadFile>(&doc);
        auto copie = CreateObjetDV<TDVUploadFile>(&doc);
        auto autre = CreateObjetDV<TDVUploadImage>(&doc);
        verifie(*source, *copie, *autre);
    }
}
