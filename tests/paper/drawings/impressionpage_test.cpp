// Printing real pages: closed questions printed through the program's
// printer into a 600-dpi PDF, rasterised, found with their clock band where
// the reader expects them; the tracks in use renumbering the reader rows;
// the crosshair and recto-verso calibration sheets.
#include "dessinsessai.h"
#include "entry/screens/tmarlprinter.h"
#include "entry/screens/travailimpressionmarl.h"
#include "paper/drawings/tomr_ggroupereponse.h"
#include "paper/drawings/tomr_gquestion.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_greponse.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/tconfigimprimante.h"
#include "support/outilsexternes.h"
#include "survey/document/tldvnode.h"

#include <gtest/gtest.h>
#include <QImageReader>
#include <QTemporaryDir>

namespace {

// Lines and texts as the calibration sheets leave them.
class TCanvasCalibrage : public TMarlCanvas
{
public:
    // The base starts without a canvas and MarlCv is pointed at the one owned here, so the drawing
    // code runs without a printer. The image of 5000 by 7100 pixels is large enough for an A4 page
    // at 600 dpi, about 4961 by 7016.
    TCanvasCalibrage() : TMarlCanvas(nullptr), image(5000, 7100, QImage::Format_RGB32), painter(&image)
    {
        canvas = std::make_unique<TCanvas>(painter, true);
        MarlCv = canvas.get();
    }
    // The start point is kept here because a line is recorded by LineTo, which is given its end
    // alone.
    void MoveTo(int X, int Y) override
    {
        depart = QPoint(X, Y);
        TMarlCanvas::MoveTo(X, Y);
    }
    void LineTo(int X, int Y) override
    {
        lignes.append({depart, QPoint(X, Y), GetPen()->Width});
        // The end becomes the next start, so a chain of LineTo calls is recorded as joined
        // segments.
        depart = QPoint(X, Y);
        TMarlCanvas::LineTo(X, Y);
    }
    // Records the text with the rotation in force and does not call the base, so no text is
    // painted on the image.
    void TextOut(int X, int Y, const QString& Text) override
    {
        textes.append({Text, QPoint(X, Y), FRotation});
    }
    struct Ligne
    {
        QPoint a, b;
        // Pen width at the moment the line was drawn, in pixels.
        qint32 largeur;
    };
    struct Texte
    {
        QString texte;
        QPoint pos;
        qint32 rotation;
    };
    // Returns the first text that matches exactly, or null. The pointer leads into the list, so it
    // must not be kept across further drawing on the same canvas.
    const Texte* Cherche(const QString& t) const
    {
        for (const Texte& x : textes)
            if (x.texte == t)
                return &x;
        return nullptr;
    }
    // The order of declaration matters: the painter is built on the image and the canvas on the
    // painter, and destruction runs the other way, so the painter ends before its image goes.
    QImage image;
    QPainter painter;
    std::unique_ptr<TCanvas> canvas;
    QPoint depart;
    QList<Ligne> lignes;
    QList<Texte> textes;
};

// True if any pixel of the 5 by 5 square centred on the point is inked. Pixels outside the image
// are skipped, so a point near the edge can be asked for.
bool EncreAutour(const QImage& Image, int x, int y)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (Image.rect().contains(x + dx, y + dy) && EncreEssai(Image, x + dx, y + dy))
                return true;
    return false;
}

// A page with a temporary folder, plus the survey questions whose drawings are put on it.
// Questions builds and stacks the drawings, the tests print them to a PDF in the folder, and
// Rasterise brings a printed page back as an image whose pixels can be compared with computed
// positions.
class ImpressionPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        EnregistreDessins();
        page = std::make_unique<TPageAvecPbOMR>(nullptr, dossier.path());
        page->SetRespectDistanceOMR(true);
        page->SetAbsoluteIndex(0);
    }

    // The closed questions one under the other from the top margin.
    QList<TOMR_GQuestion*> Questions(const QList<QStringList>& Reponses)
    {
        return Questions(*page, Reponses);
    }
    // Builds one closed question for each list of answers, puts its drawing on the given page and
    // returns the drawings in the same order. The survey questions themselves stay in the
    // fixture's vector, which both the front and the back page can share.
    QList<TOMR_GQuestion*> Questions(TPageAvecPbOMR& Page, const QList<QStringList>& Reponses)
    {
        QList<TOMR_GQuestion*> res;
        // A negative value means no question has been placed yet, so the first one keeps the
        // position GetDessin gave it.
        qint32 haut = -1;
        for (const QStringList& r : Reponses) {
            questions.push_back(QualiEssai(&document, QStringLiteral("Question"), r));
            // Four or more answers are laid out in two columns; in these tests that concerns the
            // list with five.
            if (r.size() > 3)
                JeuQuali(*questions.back())->SetNombreDeColonnes(2);
            auto* d = dynamic_cast<TOMR_GQuestion*>(JeuQuali(*questions.back())->GetDessin(&Page, 0));
            EXPECT_NE(d, nullptr);
            Page.AjouteEnfant(d);
            if (haut >= 0)
                d->SetHaut(haut);
            // Read after SetHaut, so the next question starts below this one's final place.
            haut = d->Bas();
            res.append(d);
        }
        return res;
    }

    // Page Numero (1-based) of the PDF rasterised at 600 dpi in grey.
    QImage Rasterise(const QString& Pdf, int Numero)
    {
        // Given without extension, as pdftoppm adds .png itself; with -singlefile it adds no page
        // number either. Numero in the name keeps the images of several pages apart.
        const QString base = dossier.filePath(QStringLiteral("rendu%1").arg(Numero));
        const QString erreur = LanceOutil(
            QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-gray"), QStringLiteral("-png"),
             QStringLiteral("-f"), QString::number(Numero), QStringLiteral("-l"), QString::number(Numero),
             QStringLiteral("-singlefile"), Pdf, base});
        EXPECT_TRUE(erreur.isEmpty()) << erreur.toStdString();
        // A 600 dpi page may pass the default reading limit; the limit is
        // the whole program's, so it is put back at once.
        const int limite = QImageReader::allocationLimit();
        // The limit is counted in megabytes and must be raised before the read.
        QImageReader::setAllocationLimit(512);
        QImageReader lecteur(base + QStringLiteral(".png"));
        const QImage image = lecteur.read();
        QImageReader::setAllocationLimit(limite);
        EXPECT_FALSE(image.isNull()) << lecteur.errorString().toStdString();
        return image;
    }

    // Declared first and so destroyed last: the questions are built with its address.
    TLDVNode document;
    QTemporaryDir dossier;
    std::unique_ptr<TPageAvecPbOMR> page;
    std::vector<std::unique_ptr<TDVQuali>> questions;
};

} // namespace

// Follows the whole way from the closed questions to ink on paper, then looks for the boxes, the
// clock band and the absence of a grid at positions worked out by hand.
TEST_F(ImpressionPage, PageImprimeeEnPdfAvecSaBandeDHorloges)
{
    if (!OutilPresent(QStringLiteral("pdftoppm")))
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const QList<TOMR_GQuestion*> qs =
        Questions({{QStringLiteral("Homme"), QStringLiteral("Femme"), QStringLiteral("Autre")},
                   {QStringLiteral("Oui"), QStringLiteral("Non"), QStringLiteral("Parfois")},
                   {QStringLiteral("Nord"), QStringLiteral("Sud"), QStringLiteral("Est"),
                    QStringLiteral("Ouest"), QStringLiteral("Centre")}});
    // The grid is switched on to show that printing leaves it out, while the flag must still be
    // set afterwards.
    page->FAffGrille = true;
    const QString pdf = dossier.filePath(QStringLiteral("page.pdf"));
    {
        // The inner scope ends the printer's life before pdftoppm opens the PDF.
        TMarlPrinter imprimante(std::make_unique<TImprimantePdf>(pdf, 600));
        TTravailImpressionMarl travail(imprimante);
        imprimante.BeginDoc();
        page->Impression();
        imprimante.EndDoc();
    }
    EXPECT_TRUE(page->FAffGrille);
    const QString base = dossier.filePath(QStringLiteral("page"));
    const QString erreur = LanceOutil(QStringLiteral("pdftoppm"),
                                      {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-gray"),
                                       QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, base});
    ASSERT_TRUE(erreur.isEmpty()) << erreur.toStdString();
    // A 600 dpi page may pass the default reading limit; the limit is the
    // whole program's, so it is put back at once.
    const int limite = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(512);
    QImageReader lecteur(base + QStringLiteral(".png"));
    const QImage image = lecteur.read();
    QImageReader::setAllocationLimit(limite);
    ASSERT_FALSE(image.isNull()) << lecteur.errorString().toStdString();
    // An A4 width of 210 mm is about 4960.6 pixels at 600 dpi; the bound leaves room for rounding.
    ASSERT_GE(image.width(), 4959);

    // The first box, reader column 37 and row 2, spans (254, 478)-(325, 514);
    // the printer draws its outline dotted, so an edge is ink somewhere
    // along it.
    const auto encreLigne = [&](int x0, int y0, int x1, int y1) {
        // The corners are included, and one inked pixel anywhere in the rectangle is enough.
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                if (EncreEssai(image, x, y))
                    return true;
        return false;
    };
    EXPECT_TRUE(encreLigne(253, 478, 255, 514));
    EXPECT_TRUE(encreLigne(323, 478, 326, 514));
    EXPECT_TRUE(encreLigne(254, 477, 325, 479));
    EXPECT_TRUE(encreLigne(254, 512, 325, 515));
    // White just left of the outline and white inside it show that the ink found above is a thin
    // frame in the right place, not a filled area.
    EXPECT_FALSE(encreLigne(250, 470, 251, 520));
    EXPECT_FALSE(encreLigne(260, 485, 318, 507));
    // Every box where its reader column and row put it.
    for (const TOMR_GQuestion* q : qs)
        for (const TOMR_GReponse* r : q->Groupe()->Reponses()) {
            // Reader columns count from the right edge leftwards, 508 hundredths of a millimetre
            // apart. Column 37 gives 21000 - 1335 - 300 - 36 * 508 = 1077, which is pixel 254; row
            // 2 gives 1500 + 400 + 125 = 2025, which is pixel 478.
            const qint32 gauche = 21000 - 1335 - 300 - (r->LeRectAUR()->DonneAURX() - 1) * 508;
            const qint32 haut = 1500 + (r->LeRectAUR()->DonneAURY(true) - 1) * 400 + 125;
            const int x = CentiemeVersPixel(gauche, 600), y = CentiemeVersPixel(haut, 600);
            // Checks the left edge over the box's height: 150 hundredths of a millimetre is about
            // 36 pixels.
            EXPECT_TRUE(encreLigne(x - 1, y, x + 1, y + 36));
        }
    // 67 clock marks, nothing between them, and no grid.
    int marques = 0;
    bool dansMarque = false;
    for (int y = 0; y < image.height(); ++y) {
        const bool encre = EncreEssai(image, 4860, y);
        // Counts passages from white to ink down one pixel column, so a mark many pixels high
        // counts once and two marks that touched would lower the total.
        marques += encre && !dansMarque;
        dansMarque = encre;
    }
    EXPECT_EQ(marques, 67);
    // Row 400 crosses the first mark, whose top is at 1625 hundredths or pixel 384. The band's
    // left edge must fall between pixels 4755 and 4761.
    EXPECT_TRUE(EncreEssai(image, 4761, 400));
    EXPECT_FALSE(EncreEssai(image, 4755, 400));
    EXPECT_FALSE(
        EncreAutour(image, CentiemeVersPixel(19365, 600), CentiemeVersPixel(1500 + 125 + 20 * 400, 600)));
}

TEST_F(ImpressionPage, PistesUtilesRenumerotentLesLignes)
{
    auto haut = CreeOMR<TOMR_GRectAUR>(page.get(), {QString()});
    auto bas = CreeOMR<TOMR_GRectAUR>(page.get(), {QString()});
    // Row 1 starts at 1500 and rows are 400 apart, so these offsets put the boxes on rows 2 and
    // 12.
    haut->SetHaut(1500 + 1 * 400);
    bas->SetHaut(1500 + 11 * 400);
    // Plain pointers are kept because release hands the boxes over to the page, while the checks
    // below still need them.
    TOMR_GRectAUR* h = haut.get();
    TOMR_GRectAUR* b = bas.get();
    page->AjouteEnfant(haut.release());
    page->AjouteEnfant(bas.release());
    ASSERT_EQ(h->DonneAURY(false), 2);
    ASSERT_EQ(b->DonneAURY(false), 12);
    QList<qint32> pistes;
    page->DonnePistesUtiles(pistes);
    // Track 67 is listed although no box stands on it.
    EXPECT_EQ(pistes, (QList<qint32>{2, 12, 67}));
    // With the flag still off, asking for the printed row gives the plain row number.
    EXPECT_EQ(b->DonneAURY(true), 12);
    // From here a row is numbered by its rank among the tracks in use: 2, 12 and 67 become 1, 2
    // and 3.
    page->FPrintPistesHUtiles = true;
    EXPECT_EQ(h->DonneAURY(true), 1);
    EXPECT_EQ(b->DonneAURY(true), 2);
    EXPECT_EQ(page->ConvertAURYSiPasToutesLesPistes(67), 3);

    // Only the tracks in use get their mark; the last one always does.
    struct Rempli : TCanvasCalibrage
    {
        QList<TRect> noirs;
        void FillRect(const TRect& R) override
        {
            // Keeps the black fills, which are the clock marks, and lets other colours pass
            // unrecorded.
            if (GetBrush()->Color == clBlack)
                noirs.append(R);
        }
    } rempli;
    page->DessineHorloges(rempli, 600, 0, 0);
    ASSERT_EQ(rempli.noirs.size(), 3);
    // The second mark belongs to row 12: 1500 + 11 * 400 + 125 = 6025 hundredths, or pixel 1423.
    EXPECT_EQ(rempli.noirs.at(1).Top, CentiemeVersPixel(1500 + 11 * 400 + 125, 600));
}

TEST_F(ImpressionPage, MireDeCalibrage)
{
    struct Cas
    {
        bool recto;
        qint32 pageImprimante;
        QString cote;
        qint32 rotationTexte;
        QPoint verticaleHaut;
    };
    const Cas cas[] = {
        {true, 1, QStringLiteral("Recto"), 0, QPoint(2517, CentiemeVersPixel(1500, 600))},
        {false, 1, QStringLiteral("Recto"), 0, QPoint(2509, CentiemeVersPixel(1500, 600))},
        {true, 2, QStringLiteral("Verso"), 1800,
         QPoint(CentiemeVersPixel(21000 - 10657, 600), CentiemeVersPixel(29700 - 1500, 600))},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.cote.toStdString() + std::to_string(c.pageImprimante));
        page->recto = c.recto;
        // A new canvas for each case, since lines and texts pile up in it.
        TCanvasCalibrage cv;
        page->Imprime_Cal(cv, c.pageImprimante);
        // The sheet may turn the page while drawing, but must leave it unturned for whatever is
        // printed next.
        EXPECT_EQ(page->rotation, 0);
        ASSERT_EQ(cv.lignes.size(), 2);
        // The vertical line is drawn first and the horizontal one second; the checks rely on that
        // order.
        EXPECT_EQ(cv.lignes.at(0).a, c.verticaleHaut);
        EXPECT_EQ(cv.lignes.at(0).a.x(), cv.lignes.at(0).b.x());
        // Half of 29700, so this height is the same on a sheet turned upside down.
        EXPECT_EQ(cv.lignes.at(1).a.y(), CentiemeVersPixel(14850, 600));
        // A pen of 10 hundredths of a millimetre is 2 dots.
        EXPECT_EQ(cv.lignes.at(0).largeur, 2);
        // The text drawing trims its text.
        ASSERT_NE(cv.Cherche(QStringLiteral("Calibrage")), nullptr);
        const auto* cote = cv.Cherche(c.cote);
        ASSERT_NE(cote, nullptr);
        EXPECT_EQ(cote->rotation, c.rotationTexte);
    }
}

TEST_F(ImpressionPage, FeuilleRectoVerso)
{
    for (bool regleGauche : {false, true}) {
        SCOPED_TRACE(regleGauche);
        TCanvasCalibrage recto, verso;
        // The second argument picks the ruler's side and the third the face, false for the front
        // and true for the back.
        page->ImprimeFaceCalibrageV3(recto, regleGauche, false, QStringLiteral("Saisie"),
                                     QStringLiteral("PDF"));
        page->ImprimeFaceCalibrageV3(verso, regleGauche, true, QStringLiteral("Saisie"),
                                     QStringLiteral("PDF"));
        for (const QString& t :
             {QStringLiteral("Saisie"), QStringLiteral("Calibrage de l'imprimante"), QStringLiteral("PDF"),
              QStringLiteral("Mesurer la distance entre le zéro"), QStringLiteral("et le bord de la page")}) {
            ASSERT_NE(recto.Cherche(t), nullptr);
            ASSERT_NE(verso.Cherche(t), nullptr);
            EXPECT_EQ(recto.Cherche(t)->rotation, 0);
            EXPECT_EQ(verso.Cherche(t)->rotation, 1800);
        }
        EXPECT_NE(recto.Cherche(QStringLiteral("RECTO")), nullptr);
        EXPECT_EQ(recto.Cherche(QStringLiteral("VERSO")), nullptr);
        EXPECT_NE(verso.Cherche(QStringLiteral("VERSO")), nullptr);
        // The labels 0 to 9 centred on their ticks: with the right ruler at
        // 11 cm to 20 cm from the left edge, with the left one from 10 cm
        // down to 1 cm.
        for (int n = 0; n <= 9; ++n) {
            const auto* l = recto.Cherche(QString::number(n));
            ASSERT_NE(l, nullptr);
            const qint32 cm = regleGauche ? 10 - n : 11 + n;
            // Centring puts the start of the label left of its tick, by less than 40 pixels or
            // about 1.7 mm. With the right ruler, 0 belongs to the tick at 11 cm, pixel 2598.
            EXPECT_NEAR(l->pos.x(), CentiemeVersPixel(cm * 1000, 600), 40) << n;
            EXPECT_LT(l->pos.x(), CentiemeVersPixel(cm * 1000, 600));
        }
        const auto* l1 = recto.Cherche(QStringLiteral("Mesurer la distance entre le zéro"));
        const auto* l2 = recto.Cherche(QStringLiteral("et le bord de la page"));
        EXPECT_GT(l2->pos.y(), l1->pos.y());
        EXPECT_GT(l2->pos.x(), l1->pos.x());
        if (regleGauche) {
            EXPECT_EQ(l1->pos.x(), CentiemeVersPixel(11000, 600));
        }
    }

    // Through the printer: two pages.
    const QString pdf = dossier.filePath(QStringLiteral("calibrage.pdf"));
    TMarlPrinter imprimante(std::make_unique<TImprimantePdf>(pdf, 600));
    TTravailImpressionMarl travail(imprimante);
    imprimante.BeginDoc();
    // One call prints both faces, so the printer stands on page 2 before the document is closed.
    page->ImprimePageCalibrageV3(true);
    EXPECT_EQ(imprimante.PageNumber(), 2);
    imprimante.EndDoc();
}

namespace {

// Every box of a page inside the cell that the grid sheet of its side
// draws for its reader column and row: the outline along the cell's left
// edge, nothing but white inside the cell (a label slid over it would
// ink it).
void CasesDansLeurCellule(const QImage& Image, TPageAvecPbOMR& Page, qint32 DecalX)
{
    const qint32 e = Page.EcartHautRectAUR();
    QList<TCustomOMR*> cases;
    for (qint32 i = 0; i < Page.EnfantCount(); ++i)
        Page.GetEnfant(i)->DonneLesRectAUR(cases);
    // A page without boxes would otherwise pass with nothing checked.
    ASSERT_FALSE(cases.isEmpty());
    for (TCustomOMR* c : cases) {
        auto* rect = dynamic_cast<TOMR_GRectAUR*>(c);
        ASSERT_NE(rect, nullptr);
        const qint32 colonne = rect->DonneAURX(), ligne = rect->DonneAURY(true);
        // On a front page columns count leftwards from the right margin. On a back page they start
        // at 51 and count rightwards from the left edge, so column 53 lies two IncX to the right
        // of column 51.
        const qint32 gauche = Page.recto ? Page.TailleHorizontalReel() - Page.MargeDroiteIMP() -
                                               Page.WidthRectAUR() - (colonne - 1) * Page.IncX()
                                         : Page.MargeDroiteIMP() + 50 + (colonne - 51) * Page.IncX();
        const qint32 haut = Page.MargeHaut() + e + (ligne - 1) * Page.IncY();
        // The shift is already in pixels and is added after the conversion from hundredths of a
        // millimetre.
        const int x0 = CentiemeVersPixel(gauche, 600) + DecalX, x1 = x0 + CentiemeVersPixel(300, 600);
        const int y0 = CentiemeVersPixel(haut, 600), y1 = y0 + CentiemeVersPixel(150, 600);
        SCOPED_TRACE(::testing::Message() << "colonne " << colonne << " ligne " << ligne);
        int bord = 0, dedans = 0;
        for (int y = y0; y <= y1; ++y) {
            bool encre = false;
            // A tolerance of 7 pixels on either side of the expected edge; a pixel row counts once
            // however much ink it holds there.
            for (int x = x0 - 7; x <= x0 + 7; ++x)
                encre = encre || EncreEssai(Image, x, y);
            bord += encre;
            // Keeps 14 pixels from the sides and 8 from the top and bottom, so the outline itself
            // is not taken for ink inside the cell.
            for (int x = x0 + 14; x <= x1 - 14; ++x)
                dedans += y > y0 + 8 && y < y1 - 8 && EncreEssai(Image, x, y);
        }
        // The printer draws the outline dotted.
        EXPECT_GE(bord, 4);
        EXPECT_EQ(dedans, 0);
    }
}

// Ink where the first letter of each question title stands.
void PremieresLettresEncrees(const QImage& Image, const QList<TOMR_GQuestion*>& Questions, qint32 DecalX)
{
    for (const TOMR_GQuestion* q : Questions) {
        const TOMR_GTexte* titre = q->Titre();
        ASSERT_NE(titre, nullptr);
        // The area searched is 200 by 400 hundredths of a millimetre, about 47 by 94 pixels, from
        // the title's top left corner.
        const int x0 = CentiemeVersPixel(titre->Gauche(), 600) + DecalX;
        const int y0 = CentiemeVersPixel(titre->Haut(), 600);
        bool encre = false;
        for (int y = y0; y < y0 + CentiemeVersPixel(400, 600); ++y)
            for (int x = x0; x < x0 + CentiemeVersPixel(200, 600); ++x)
                encre = encre || EncreEssai(Image, x, y);
        EXPECT_TRUE(encre) << "title at " << titre->Gauche() << ", " << titre->Haut();
    }
}

} // namespace

TEST_F(ImpressionPage, FormulaireRectoVersoEtLivret)
{
    if (!OutilPresent(QStringLiteral("pdftoppm")))
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const QList<QStringList> reponses = {
        {QStringLiteral("Homme"), QStringLiteral("Femme"), QStringLiteral("Autre")},
        {QStringLiteral("Oui"), QStringLiteral("Non"), QStringLiteral("Parfois")},
        {QStringLiteral("Nord"), QStringLiteral("Sud"), QStringLiteral("Est"), QStringLiteral("Ouest"),
         QStringLiteral("Centre")}};
    const QList<TOMR_GQuestion*> recto = Questions(reponses);
    // The back page is a second page with absolute index 1 and recto off, carrying the same
    // answers, so both sides are checked against equal content.
    TPageAvecPbOMR verso(nullptr, dossier.path());
    verso.SetRespectDistanceOMR(true);
    verso.SetAbsoluteIndex(1);
    verso.recto = false;
    const QList<TOMR_GQuestion*> qsVerso = Questions(verso, reponses);
    // The printer's left offset in pixels. It applies to the two full pages and not to the booklet
    // sheet, where the boxes are looked for without it.
    const qint32 a = CentiemeVersPixel(page->ConfigImpression()->DecalGauche_RectoOK(), 600);

    const QString pdf = dossier.filePath(QStringLiteral("formulaire.pdf"));
    {
        TMarlPrinter imprimante(std::make_unique<TImprimantePdf>(pdf, 600));
        TTravailImpressionMarl travail(imprimante);
        imprimante.BeginDoc();
        page->Impression();
        // Each NewPage opens the sheet for the drawing call after it, so the PDF holds front, back
        // and booklet as pages 1, 2 and 3.
        imprimante.NewPage();
        verso.Impression();
        imprimante.NewPage();
        // The same back page on the left half of a booklet sheet.
        verso.ImpressionLivret(false, false, 2);
        imprimante.EndDoc();
    }
    {
        SCOPED_TRACE("recto");
        const QImage image = Rasterise(pdf, 1);
        ASSERT_FALSE(image.isNull());
        CasesDansLeurCellule(image, *page, a);
        PremieresLettresEncrees(image, recto, a);
    }
    {
        SCOPED_TRACE("verso");
        const QImage image = Rasterise(pdf, 2);
        ASSERT_FALSE(image.isNull());
        CasesDansLeurCellule(image, verso, a);
        // Titles on a back page are shifted by DecalageVerso as well. The boxes need no such term,
        // because their cells are computed from the back page's own column origin.
        PremieresLettresEncrees(image, qsVerso, a + CentiemeVersPixel(verso.DecalageVerso(), 600));
        // The clock band runs along the left edge of a back page.
        EXPECT_TRUE(EncreEssai(image, a + 100, CentiemeVersPixel(1500 + 125 + 75, 600)));
    }
    {
        SCOPED_TRACE("livret");
        const QImage image = Rasterise(pdf, 3);
        ASSERT_FALSE(image.isNull());
        // The same positions as on the full back page, but with a shift of 0 in place of the
        // printer's offset.
        CasesDansLeurCellule(image, verso, 0);
        PremieresLettresEncrees(image, qsVerso, CentiemeVersPixel(verso.DecalageVerso(), 600));
    }
}
