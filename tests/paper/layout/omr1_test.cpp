// First-generation objects: their records, the mark box's grid, the reader
// lines of a question and a table, and the import of one old layout record.
#include "base/streamio.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/registerpaperlayout.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tmarlcanvas.h"
#include "paper/layout/tomr_afils.h"
#include "paper/layout/tomr_image.h"
#include "paper/layout/tomr_ligne.h"
#include "paper/layout/tomr_rectaur.h"
#include "paper/layout/tomr_texte.h"
#include "platform/tfont.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"

#include <functional>
#include <gtest/gtest.h>
#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace {

// The first generation's page: 40 marks, a column every 508 from 1005 and a
// row every 400 from 1000.
class PageOMR1 : public TCustomPage
{
public:
    // Grid positions follow from these values: column 2 starts at 1005 + 2 * 508 = 2021.
    qint32 IncX() const override { return 508; }
    qint32 GaucheMini() const override { return 1005; }
    qint32 HautMini() const override { return 1000; }
    qint32 NbMarque() const override { return 40; }
};

class DessinsOMR1 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterFontSubstitutes();
        RegisterPaperLayoutClasses();
    }

    static QByteArray Ecrit(TCustomOMR& d)
    {
        TMemoryStream s;
        d.Savetostream(s);
        return s.Data();
    }

    // Reverses Ecrit. A record begins with its class name as a short string; that name chooses the
    // object to create, and LoadFromstream then goes on from the byte after it, so the name must
    // be read first. The result is null when no object could be created, which callers have to
    // test.
    std::unique_ptr<TCustomOMR> Relit(const QByteArray& octets)
    {
        TMemoryStream s(octets);
        QString nom;
        StreamReadShortStr(s, nom);
        auto d = CreeOMRParNom(nom, &page, {QString()});
        if (d)
            d->LoadFromstream(s);
        return d;
    }

    // Puts each answer's box in grid column Colonne (from GaucheMini) and
    // on reader row Rangee (1-based).
    static void PlaceReponse(TOMR_Reponse& r, qint32 Colonne, qint32 Rangee)
    {
        // The box sits somewhere inside its answer, so the answer is shifted by the distance the
        // box still has to go. With the answer at 5000 and its box at 5300, column 3 (1005 + 1524
        // = 2529) puts the answer at 2229.
        r.SetGauche(r.Gauche() + 1005 + Colonne * 508 - r.Case()->Gauche());
        // Rows count from 1 here, so row 5 is at 1000 + 4 * 400 = 2600.
        r.SetHaut(r.Haut() + 1000 + (Rangee - 1) * 400 - r.Case()->Haut());
    }

    PageOMR1 page;
};

// Builds a 3 by 2 red bitmap in memory, so that no picture file is needed.
QByteArray BitmapEssai()
{
    QImage image(3, 2, QImage::Format_RGB888);
    image.fill(Qt::red);
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "BMP");
    // Bytes a decoder ignores: a re-encoded picture would lose them.
    return octets + QByteArray("\x01\x02\x03", 3);
}

} // namespace

TEST_F(DessinsOMR1, ChaqueClasseRelueALIdentique)
{
    const QStringList police = PoliceReponsesOMR1();
    const struct
    {
        const char* nom;
        // Factories rather than finished objects, because the page belongs to the fixture and is
        // handed over in the loop.
        std::function<std::unique_ptr<TCustomOMR>(TCustomPage*)> cree;
    } cas[] = {
        {"TOMR_RectAUR", [](TCustomPage* p) { return CreeOMR<TOMR_RectAUR>(p); }},
        {"TOMR_Texte",
         [](TCustomPage* p) {
             return CreeOMR<TOMR_Texte>(p, {QStringLiteral(" Un titre "), QStringLiteral("3000"),
                                            QStringLiteral("Arial"), QStringLiteral("10"),
                                            QStringLiteral("1"), QStringLiteral("255")});
         }},
        {"TOMR_Reponse",
         [](TCustomPage* p) {
             return CreeOMR<TOMR_Reponse>(p, {QStringLiteral("Oui"), QStringLiteral("3000")});
         }},
        {"TOMR_Question",
         [](TCustomPage* p) {
             return CreeOMR<TOMR_Question>(p, {QStringLiteral("4000"), QStringLiteral("Sexe"),
                                               QStringLiteral("Homme"), QStringLiteral("Femme")});
         }},
        {"TOMR_Question_QOMB",
         [](TCustomPage* p) {
             return CreeOMR<TOMR_Question_QOMB>(p, {QStringLiteral("4000"), QStringLiteral("Age"),
                                                    QStringLiteral("Jeune"), QStringLiteral("Vieux")});
         }},
        {"TOMR_Tableau",
         [](TCustomPage* p) {
             return CreeOMR<TOMR_Tableau>(p, {QStringLiteral("8000"), QStringLiteral("Avis"),
                                              QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("Oui"),
                                              QStringLiteral("Non"), QStringLiteral("Prix"),
                                              QStringLiteral("Goût")});
         }},
        {"TOMR_Tableau_QOMB",
         [](TCustomPage* p) {
             return CreeOMR<TOMR_Tableau_QOMB>(p, {QStringLiteral("8000"), QStringLiteral("Avis"),
                                                   QStringLiteral("1"), QStringLiteral("1"),
                                                   QStringLiteral("Oui"), QStringLiteral("Prix")});
         }},
        {"TOMR_Ligne",
         [](TCustomPage* p) {
             auto l =
                 CreeOMR<TOMR_Ligne>(p, {QStringLiteral("5000"), QStringLiteral("80"), QStringLiteral("30"),
                                         QStringLiteral("50"), QStringLiteral("60")});
             // Set after creation, since the strings above do not carry it; a value with three
             // different bytes would show a swapped or lost one.
             l->ClLigne = 0x123456;
             return l;
         }},
        {"TOMR_EnteteQOMB",
         [](TCustomPage* p) {
             return CreeOMR<TOMR_EnteteQOMB>(p, {QStringLiteral("6000"), QStringLiteral("Enquête"),
                                                 QStringLiteral("Arial,12,1,0"), QStringLiteral("2024"),
                                                 QStringLiteral("Arial,8,0,0")});
         }},
        {"TOMR_Image",
         [](TCustomPage* p) {
             auto i = CreeOMR<TOMR_Image>(p, {QStringLiteral("absent.bmp"), QStringLiteral("10"),
                                              QStringLiteral("20"), QStringLiteral("1"),
                                              QStringLiteral("2000"), QStringLiteral("1500")});
             // The named file is not relied on: the picture is supplied as bytes, trailing ones
             // included.
             i->SetOctetsImage(BitmapEssai());
             return i;
         }},
    };
    // Write, read back, write again: comparing the two records byte for byte also covers the
    // stored fields that have no check of their own here.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        auto d = c.cree(&page);
        // Moves the object away from the top row, so that a position lost on the way would show.
        // 3000 is 1000 + 5 * 400, exactly on a row.
        d->SetHaut(3000);
        const QByteArray octets = Ecrit(*d);
        auto relu = Relit(octets);
        ASSERT_NE(relu, nullptr);
        EXPECT_EQ(relu->ClassName(), QLatin1String(c.nom));
        EXPECT_EQ(relu->VraiPlace(), d->VraiPlace());
        // Texts are stored trimmed.
        EXPECT_EQ(relu->TheText(), d->TheText().trimmed());
        EXPECT_TRUE(BytesEqual(octets, Ecrit(*relu)));
    }
}

TEST_F(DessinsOMR1, ImageGardeSesOctets)
{
    auto i =
        CreeOMR<TOMR_Image>(&page, {QStringLiteral("absent.bmp"), QStringLiteral("0"), QStringLiteral("0"),
                                    QStringLiteral("7"), QStringLiteral("600"), QStringLiteral("400")});
    EXPECT_EQ(i->Centree, 0);
    EXPECT_TRUE(i->SaveIm);
    const QByteArray bitmap = BitmapEssai();
    i->SetOctetsImage(bitmap);
    // The picture has to survive in two forms: the stored bytes unchanged to the last one, and an
    // image that can still be decoded from them.
    auto relu = Relit(Ecrit(*i));
    auto* image = dynamic_cast<TOMR_Image*>(relu.get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->OctetsImage(), bitmap);
    EXPECT_EQ(image->Image().size(), QSize(3, 2));
    EXPECT_EQ(image->Image().pixelColor(1, 1), QColor(Qt::red));
}

TEST_F(DessinsOMR1, CaseSurLaGrilleDuLecteur)
{
    // A new box takes the first column and row of the page, and its 500 by 350 is a little smaller
    // than one 508 by 400 cell.
    auto c = CreeOMR<TOMR_RectAUR>(&page);
    EXPECT_EQ(c->Gauche(), 1005);
    EXPECT_EQ(c->Haut(), 1000);
    EXPECT_EQ(c->Width(), 500);
    EXPECT_EQ(c->Height(), 350);
    // The left edge is pulled onto a column: 2.4 columns are cut to 1219 units, and the box ends
    // at column 2, that is 1016 units from the margin.
    c->SetGauche(1005 + qint32(2.4 * 508));
    EXPECT_EQ(c->Gauche(), 1005 + 2 * 508);
    c->SetGauche(1005 + 3 * 508 + 200);
    c->SetHaut(1000 + 4 * 400 + 150);
    // Reader columns are counted from the right on the front: 40 marks less column 3 is 37. The
    // 200 and 150 units of excess do not change the cell.
    EXPECT_EQ(c->DonneAURX(), 37);
    EXPECT_EQ(c->DonneAURY(), 5);
    page.recto = false;
    // The same box gets another column number on the back of the sheet, so the side must be set
    // before asking.
    EXPECT_EQ(c->DonneAURX(), 54);
}

TEST_F(DessinsOMR1, LignesDuLecteurDUneQuestionEtDUnTableau)
{
    auto q = CreeOMR<TOMR_Question>(&page, {QStringLiteral("5000"), QStringLiteral("Couleur"),
                                            QStringLiteral("Rouge"), QStringLiteral("Vert"),
                                            QStringLiteral("Bleu")});
    // The three answers follow child 0, which is there even when no strings are given, so they
    // have indexes 1 to 3.
    ASSERT_EQ(q->FilsCount(), 4);
    // Column 3, rows 5, 6 and 7. The reader line below starts from the first of them: row 5,
    // column 40 - 3 = 37.
    for (qint32 i = 1; i <= 3; ++i)
        PlaceReponse(*dynamic_cast<TOMR_Reponse*>(q->GetFils(i)), 3, 4 + i);
    EXPECT_EQ(q->LesReponses(),
              (QStringList{QStringLiteral("Rouge"), QStringLiteral("Vert"), QStringLiteral("Bleu")}));
    EXPECT_EQ(q->DonneAUR1(), QStringLiteral("FIELDXY 0 1 5 37 1 1 @ FF VER RIGHT 0 0 1 3 1|TABLEA @,*¤123"));
    // With a width but no answers there is nothing to read, and the line is empty.
    EXPECT_TRUE(CreeOMR<TOMR_Question>(&page, {QStringLiteral("5000")})->DonneAUR1().isEmpty());

    // The fourth string tells how many column headings follow; the strings after those are the row
    // questions.
    auto t = CreeOMR<TOMR_Tableau>(&page, {QStringLiteral("3037"), QStringLiteral("Notes"),
                                           QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("a"),
                                           QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                                           QStringLiteral("Prix"), QStringLiteral("Goût")});
    // One leading child, four headings and two rows, which makes the rows children 5 and 6.
    ASSERT_EQ(t->FilsCount(), 7);
    EXPECT_EQ(t->LesQuestions(), (QStringList{QStringLiteral("Prix"), QStringLiteral("Goût")}));
    // 1000 + 4 * 400 is reader row 5 and the next one row 6, the numbers expected in the two lines
    // below.
    t->GetFils(5)->SetHaut(1000 + 4 * 400);
    t->GetFils(6)->SetHaut(1000 + 5 * 400);
    // Each row gives its own field line, while the closing table part comes once, with one digit
    // for each of the four headings.
    EXPECT_EQ(t->DonneAUR1(),
              QStringLiteral("FIELDXY 0 1 5 40 1 1 @ FF HOR RIGHT 0 0 1 0 1¤"
                             "FIELDXY 0 1 6 40 1 1 @ FF HOR RIGHT 0 0 1 0 1|TABLEA @,*¤1234"));
    // Only the rows go: the new ones take indexes 5 and 6 again, behind the headings that were
    // kept.
    t->ClearQuestion();
    EXPECT_TRUE(t->LesQuestions().isEmpty());
    t->MetQuestion(QStringLiteral("Odeur"));
    t->MetQuestion(QStringLiteral("Forme"));
    EXPECT_EQ(t->LesQuestions(), (QStringList{QStringLiteral("Odeur"), QStringLiteral("Forme")}));
    // Added rows must not overlap: the second starts at or below the bottom of the first.
    EXPECT_GE(t->GetFils(6)->Haut(), t->GetFils(5)->Bas());
}

TEST_F(DessinsOMR1, EnregistrementAncien)
{
    // One entry of the font list that old records refer to by position; "@0" in a record means its
    // first entry.
    const QStringList uneEntree{QStringLiteral("2,255,Times New Roman,12,1,0,1,0,1,1,0,5,900")};
    struct Cas
    {
        const char* nom;
        QString enregistrement;
        QStringList polices;
        bool avecPolice;
    } cas[] = {
        {"une entrée", QStringLiteral("2,3,10,1,@0"), uneEntree, true},
        {"aucune entrée", QStringLiteral("2,3,10,1,@0"), {}, false},
    };
    // The same record is loaded with and without the entry it refers to. The place comes from the
    // record in both cases, and with an empty list the text keeps its defaults, such as Arial 8.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto t = CreeOMR<TOMR_Texte>(&page, {QStringLiteral("Texte")});
        t->LoadLeOMR1(c.enregistrement, c.polices);
        // The record holds cells, not hundredths of a millimetre: column 2, row 3, 10 columns
        // wide, 1 row high. Both positions count from 0, unlike the reader's rows.
        EXPECT_EQ(t->Gauche(), 1005 + 2 * 508);
        EXPECT_EQ(t->Haut(), 1000 + 3 * 400);
        EXPECT_EQ(t->Width(), 10 * 508);
        EXPECT_EQ(t->Height(), 400);
        EXPECT_EQ(t->NomPol, c.avecPolice ? QStringLiteral("Times New Roman") : QStringLiteral("Arial"));
        EXPECT_EQ(t->TaillePol, c.avecPolice ? 12 : 8);
        EXPECT_EQ(t->StylePol,
                  c.avecPolice ? quint8(TFontStyle::fsBold) | quint8(TFontStyle::fsUnderline) : 0);
        EXPECT_EQ(t->CoulPol, c.avecPolice ? TColor(255) : TColor(0));
        EXPECT_EQ(t->AlignH(), c.avecPolice ? TOMRAlignH::taCenter : TOMRAlignH::taLeftJustify);
        EXPECT_EQ(t->Bloque(), c.avecPolice);
        EXPECT_EQ(t->Visible(), !c.avecPolice);
        // The entry's 5 comes out with its sign reversed, and its 900 is in tenths of a degree, so
        // it becomes 90.
        EXPECT_EQ(t->Decalage(), c.avecPolice ? -5 : 0);
        EXPECT_EQ(t->Rot(), c.avecPolice ? 90 : 0);
    }

    // A strike-out flag glued to the lock flag.
    auto barre = CreeOMR<TOMR_Texte>(&page, {QStringLiteral("Texte")});
    // After the size 9 come three zero flags and then "11", which is split into strike-out 1 and
    // lock 1. Taken as one flag it would shift all that follows, and the visibility check would
    // read the wrong token.
    barre->LoadLeOMR1(QStringLiteral("0,0,1,1,@0"), {QStringLiteral("0,0,Arial,9,0,0,0,11,0,0,0,0")});
    EXPECT_EQ(barre->StylePol, quint8(TFontStyle::fsStrikeOut));
    EXPECT_TRUE(barre->Bloque());
    EXPECT_TRUE(barre->Visible());

    // A font written in the record itself.
    auto enLigne = CreeOMR<TOMR_Texte>(&page, {QStringLiteral("Texte")});
    // Right after the place come the colour 255, the name and the size, with no alignment in
    // front. The flags 0,1,0,0 give italic, and the next 1 locks the text. The angle is in whole
    // degrees here: 45 stays 45.
    enLigne->LoadLeOMR1(QStringLiteral("1,1,2,1,255,Courier New,10,0,1,0,0,1,0,x,3,45"), {});
    EXPECT_EQ(enLigne->NomPol, QStringLiteral("Courier New"));
    EXPECT_EQ(enLigne->StylePol, quint8(TFontStyle::fsItalic));
    EXPECT_EQ(enLigne->CoulPol, TColor(255));
    EXPECT_FALSE(enLigne->CanDeplace());
    EXPECT_TRUE(enLigne->Visible());
    EXPECT_EQ(enLigne->decal(), 3);
    EXPECT_EQ(enLigne->Rot(), 45);

    // A record cut after its place sets the place only.
    auto court = CreeOMR<TOMR_Texte>(&page, {QStringLiteral("Texte")});
    court->LoadLeOMR1(QStringLiteral("1,1,2,1"), {});
    EXPECT_EQ(court->Width(), 2 * 508);
    EXPECT_EQ(court->NomPol, QStringLiteral("Arial"));
    EXPECT_EQ(court->TaillePol, 8);

    // Nothing happens for an empty record.
    auto vide = CreeOMR<TOMR_Texte>(&page, {QStringLiteral("Texte")});
    const TRect avant = vide->VraiPlace();
    // A full font list is passed on purpose: without a record it must not be applied.
    vide->LoadLeOMR1(QString(), uneEntree);
    EXPECT_EQ(vide->VraiPlace(), avant);
}

TEST_F(DessinsOMR1, BornesDesChaines)
{
    auto l = CreeOMR<TOMR_Ligne>(&page, {QStringLiteral("5000"), QStringLiteral("150"), QStringLiteral("20"),
                                         QStringLiteral("10"), QStringLiteral("30")});
    // The width of the line is a percentage of the object's, so 150 is held to 100. The height is
    // the sum of the last three strings, 20 + 10 + 30.
    EXPECT_EQ(l->Largeur, 100);
    EXPECT_EQ(l->Height(), 60);
    auto vide = CreeOMR<TOMR_Question>(&page, {});
    EXPECT_EQ(vide->FilsCount(), 1);
    TOMR_AFils sansFils;
    // With no children the minimum is a very large number and the maximum 0, so neither can be
    // used as a real position.
    EXPECT_EQ(sansFils.MinEnfant(1), 47483647);
    EXPECT_EQ(sansFils.MaxEnfant(2), 0);
    // Text in place of a number raises an exception when an object is created, whereas the old
    // record reader LitEntierOMR1 turns it into 0.
    EXPECT_THROW(
        CreeOMR<TOMR_Ligne>(&page, {QStringLiteral("large"), QStringLiteral("50"), QStringLiteral("1")}),
        EConvertError);
}

TEST_F(DessinsOMR1, PeintureDeLaCaseEtDeLaLigne)
{
    // Paints one object at 600 dpi on a white image. The offsets are minus its own position in
    // pixels, which brings its top left corner to pixel 0,0 whatever its place on the page.
    auto render = [](TCustomOMR& d, int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        TCanvas canvas(painter);
        TMarlCanvas cv(&canvas);
        d.Paint(600, cv, -CentiemeVersPixel(d.Gauche(), 600), -CentiemeVersPixel(d.Haut(), 600));
        return image;
    };
    auto c = CreeOMR<TOMR_RectAUR>(&page);
    c->Plein = true;
    // The box is drawn inset by 1 mm: black in its middle, white at its edge.
    QImage image = render(*c, 200, 120);
    // 250 and 175 are half of the box's 500 by 350, which is pixel 59,41. Pixel 5 is about 0.2 mm
    // from the edge, well within the inset.
    EXPECT_EQ(image.pixelColor(CentiemeVersPixel(250, 600), CentiemeVersPixel(175, 600)), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));

    // Half the width, centred, at mid-height of the room left above the space.
    auto l = CreeOMR<TOMR_Ligne>(&page, {QStringLiteral("5080"), QStringLiteral("50"), QStringLiteral("30"),
                                         QStringLiteral("100"), QStringLiteral("100")});
    image = render(*l, 1300, 120);
    // 5080 units at 600 dpi are 1200 pixels, so half the width, centred, runs from 300 to 900.
    const int w = CentiemeVersPixel(5080, 600);
    // The three heights add up to 230, or 54 pixels; less 24 for the space that leaves 30, and
    // half of it plus half the 7 pixel thickness is 15 + 3 = 18. Each term is rounded separately,
    // so adding up before converting could miss by a pixel.
    const int y =
        (CentiemeVersPixel(230, 600) - CentiemeVersPixel(100, 600)) / 2 + CentiemeVersPixel(30, 600) / 2;
    EXPECT_EQ(image.pixelColor(w / 2, y), QColor(Qt::black));
    // Samples just inside and just outside the ends: 305 is black, 290 and 910 are white. The few
    // pixels of margin keep the rounding of the ends out of the test.
    EXPECT_EQ(image.pixelColor(w / 4 + 5, y), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(w / 4 - 10, y), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(3 * w / 4 + 10, y), QColor(Qt::white));
}
