// The graphic presentation on the real main window: layout models applied
// to the frame and the answer list, the model list and the kept copy, the
// placement of the blocks on the page.
#include "fenetresfixture.h"

#include "base/programfolders.h"
#include "entry/options/dossiersprogramme.h"
#include "entry/screens/tmaskedit.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tfoprinc.h"
#include "entry/shell/tmarlcxcombobox.h"
#include "entry/touch/modelecadre.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>

namespace {

// Each test writes ini models and small pictures into its own folder, applies them to a real main
// window through AfficherLeCadreGraphique, then reads back what the window did: the sizes of its
// panels, the pixels of its pieces, the settings of the answer list or the path it holds in
// FichierModele. Geometry and pixels mean something only once the window has been shown and its
// events processed, so Montre comes before AfficherLeCadreGraphique where those are checked.
// PlacementCadre builds on this to lay out title, information and answers, calling ChangeHauteur
// and MAJHauteurs itself after changing texts or pictures.
class CadreGraphique : public FenetresTest
{
protected:
    void SetUp() override
    {
        FenetresTest::SetUp();
        // The final slash is part of the value: file names are appended to it directly, and
        // FRepModele is compared with it as it stands.
        modeles = Chemin(QStringLiteral("modeles/"));
        QDir().mkpath(modeles);
    }
    // A model file of `lignes` (ini text) in the models folder.
    QString Modele(const QString& nom, const QString& lignes)
    {
        // The full path is returned because tests pass it to AfficherLeCadreGraphique and later
        // compare it with FichierModele.
        const QString f = modeles + nom;
        Ecrit(f, lignes.toUtf8());
        return f;
    }
    // A picture file of `largeur` × `hauteur` painted by `dessine`.
    QString Image(const QString& nom, int largeur, int hauteur, const std::function<void(QImage&)>& dessine)
    {
        // A new QImage has undefined pixels, so `dessine` must paint every one. RGB32 is opaque,
        // and the PNG names used here save without loss, which lets the tests compare exact qRgb
        // values.
        QImage i(largeur, hauteur, QImage::Format_RGB32);
        dessine(i);
        const QString f = modeles + nom;
        EXPECT_TRUE(i.save(f));
        return f;
    }
    // The window in the graphic presentation, laid out on screen.
    void Montre(TFoPrinc& f)
    {
        // The size is set before the window shows, and processEvents then delivers the pending
        // show, resize and layout events. Without that, the panels could still have their sizes
        // from before the layout.
        f.resize(1000, 760);
        f.Graphique1Execute();
        f.show();
        QApplication::processEvents();
    }
    QImage Rendu(QWidget* w) { return w->grab().toImage(); }
    // The enum value is the index, so pbCadre must keep the order of TModeleCadre::Piece.
    QWidget* Piece(TFoPrinc& f, TModeleCadre::Piece p) { return f.pbCadre[size_t(p)]; }

    QString modeles;
};

TEST_F(CadreGraphique, TheFrameHidesItsEmptySidesAndPaintsEachPieceInItsMode)
{
    // Stretched: four quadrants of colour; tiled: a 10 × 10 tile, red left
    // half, blue right half; centred: a 10 × 10 green square.
    Image(QStringLiteral("quart.png"), 2, 2, [](QImage& i) {
        i.setPixel(0, 0, qRgb(255, 0, 0));
        i.setPixel(1, 0, qRgb(0, 255, 0));
        i.setPixel(0, 1, qRgb(0, 0, 255));
        i.setPixel(1, 1, qRgb(255, 255, 0));
    });
    Image(QStringLiteral("tuile.png"), 10, 10, [](QImage& i) {
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                i.setPixel(x, y, x < 5 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    });
    Image(QStringLiteral("centre.png"), 10, 10, [](QImage& i) { i.fill(qRgb(0, 160, 0)); });
    // Im_ names the picture of a piece and St_ its mode: 0 stretched, 1 tiled, 2 centred. A side
    // of size 0 must disappear. The BD corner has no size of its own and takes 25 from LargD and
    // 40 from HautB.
    const QString m = Modele(QStringLiteral("Cadre.PCG"),
                             QStringLiteral("[DEFAUT]\nnom=Cadre\nHautH=0\nLargG=0\nHautB=40\nLargD=25\n"
                                            "Im_B=quart.png\nSt_B=0\nIm_D=tuile.png\nSt_D=1\n"
                                            "Im_BD=centre.png\nSt_BD=2\nIm_C=absente.png\nSt_C=0\n"));
    TFoPrinc f;
    f.ChargeListeModeles(modeles);
    Montre(f);
    f.AfficherLeCadreGraphique(m);
    QApplication::processEvents();

    // isHidden tells whether the panel itself was hidden, whatever the state of its parents, so it
    // isolates the effect of the zero sizes.
    EXPECT_TRUE(f.PanelH->isHidden());
    EXPECT_TRUE(f.PanelG->isHidden());
    EXPECT_FALSE(f.PanelB->isHidden());
    EXPECT_FALSE(f.PanelD->isHidden());
    EXPECT_EQ(f.PanelB->height(), 40);
    EXPECT_EQ(f.PanelD->width(), 25);
    EXPECT_EQ(Piece(f, TModeleCadre::BD)->width(), 25);

    // The four source pixels each become a quarter of the piece. Sampling 2 pixels in from the
    // edges, with x = 2 and x = width - 3, stays far from the middle, where scaling could blend
    // two colours.
    const QImage b = Rendu(Piece(f, TModeleCadre::B));
    ASSERT_GT(b.width(), 40);
    EXPECT_EQ(b.pixel(2, 2), qRgb(255, 0, 0));
    EXPECT_EQ(b.pixel(b.width() - 3, 2), qRgb(0, 255, 0));
    EXPECT_EQ(b.pixel(2, b.height() - 3), qRgb(0, 0, 255));
    EXPECT_EQ(b.pixel(b.width() - 3, b.height() - 3), qRgb(255, 255, 0));

    // Tiles repeat from the top-left corner at their own size; the last
    // column (20 to 24) is cut at the piece's edge.
    const QImage d = Rendu(Piece(f, TModeleCadre::D));
    ASSERT_EQ(d.width(), 25);
    // Rows 0 and 9 are the ends of the first tile, 10 starts the second and 23 falls in the third.
    // Across, the colour follows x mod 10: 12 gives 2, red; 17 gives 7, blue; 24 gives 4, red in
    // the cut tile.
    for (int y : {0, 9, 10, 23}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(d.pixel(2, y), qRgb(255, 0, 0));
        EXPECT_EQ(d.pixel(7, y), qRgb(0, 0, 255));
        EXPECT_EQ(d.pixel(12, y), qRgb(255, 0, 0));
        EXPECT_EQ(d.pixel(17, y), qRgb(0, 0, 255));
        EXPECT_EQ(d.pixel(24, y), qRgb(255, 0, 0));
    }

    // Centred in 25 × 40: from ((25 - 10) div 2, (40 - 10) div 2) = (7, 15).
    const QImage bd = Rendu(Piece(f, TModeleCadre::BD));
    // The 10-pixel square runs from 7 to 16 across and from 15 to 24 down. Its first and last
    // pixels must be green, and the ones just outside must not, which catches a shift of one pixel
    // either way.
    EXPECT_EQ(bd.pixel(7, 15), qRgb(0, 160, 0));
    EXPECT_EQ(bd.pixel(16, 24), qRgb(0, 160, 0));
    EXPECT_NE(bd.pixel(6, 15), qRgb(0, 160, 0));
    EXPECT_NE(bd.pixel(17, 25), qRgb(0, 160, 0));

    // A missing picture draws nothing.
    EXPECT_EQ(f.Cadre[TModeleCadre::C].FStretch, -1);
    EXPECT_EQ(f.Cadre[TModeleCadre::D].FStretch, 1);
    EXPECT_GT(f.Cadre[TModeleCadre::D].Taille_bmh, 0);
}

// The file exists but holds no image. The mode asked for, 1, still ends as -1, and since this
// window is never shown, that is settled when the model is applied and not at the first paint.
TEST_F(CadreGraphique, ATileThatCannotBeReadLeavesThePieceBlank)
{
    Ecrit(modeles + QStringLiteral("abime.png"), "pas une image");
    const QString m = Modele(QStringLiteral("Abime.PCG"),
                             QStringLiteral("[DEFAUT]\nnom=Abime\nLargG=20\nIm_G=abime.png\nSt_G=1\n"));
    TFoPrinc f;
    f.ChargeListeModeles(modeles);
    f.AfficherLeCadreGraphique(m);
    EXPECT_EQ(f.Cadre[TModeleCadre::G].FStretch, -1);
    EXPECT_EQ(f.Cadre[TModeleCadre::G].Taille_bmh, 0);
}

TEST_F(CadreGraphique, PresentationKeysReachTheAnswerListAndTheInformationBlock)
{
    // `pres` is the text put under [PRES]; the fields after it are the values expected once that
    // model is applied.
    struct Cas
    {
        const char* nom;
        const char* pres;
        qint32 interLigne, decDroite, decGauche;
        bool numerote, droite, contour, couleurSel, imagesCoches;
        qint32 nbImages;
        TColor selection;
        QColor info;
    };
    // The first row gives no key and so pins the defaults. Colours are decimal TColor values with
    // red in the low byte: 255 is 0x0000FF, pure red, and 65280 is 0x00FF00, pure green.
    const Cas cas[] = {
        {"Defauts", "", 6, 12, 18, false, false, true, true, false, 0, clSilver, QColor(0xFF, 0xFF, 0xD7)},
        {"Reglee",
         "InterQ=9\nDecDroite=3\nDecGauche=4\nNumRep=1\nDroite=1\nContour=0\nUseColSel=0\n"
         "CouleurSel=255\nImCaseCoche=COCHE2\nCouleurI=65280\n",
         9, 3, 4, true, true, false, false, true, 2, clRed, QColor(0, 255, 0)},
        // A set that names no picture keeps the pictures but is still used.
        {"Inconnue", "ImCaseCoche=NULLE\n", 6, 12, 18, false, false, true, true, true, 0, clSilver,
         QColor(0xFF, 0xFF, 0xD7)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A new window for each row keeps settings applied by the previous row from passing for
        // defaults.
        TFoPrinc f;
        const QString m =
            Modele(QString::fromLatin1(c.nom) + QStringLiteral(".PCG"),
                   QStringLiteral("[DEFAUT]\nnom=%1\n[PRES]\n").arg(QString::fromLatin1(c.nom)) +
                       QString::fromLatin1(c.pres));
        f.AfficherLeCadreGraphique(m);
        TSaisieQuali* g = f.SaisieQuali2;
        EXPECT_EQ(g->InterLigne(), c.interLigne);
        EXPECT_EQ(g->DecADroite, c.decDroite);
        EXPECT_EQ(g->DecAGauche, c.decGauche);
        EXPECT_EQ(g->NumeroteRep, c.numerote);
        EXPECT_EQ(g->Droite, c.droite);
        EXPECT_EQ(g->UtiliseContour, c.contour);
        EXPECT_EQ(g->UtiliseCouleurSel, c.couleurSel);
        EXPECT_EQ(g->UtiliseImagesCoches, c.imagesCoches);
        EXPECT_EQ(g->ImagesCoches.size(), c.nbImages);
        // The single key CouleurSel sets both selection colours, so the two are compared with the
        // same value.
        EXPECT_EQ(g->ColorSelection, c.selection);
        EXPECT_EQ(g->ColorSelectionCochee, c.selection);
        EXPECT_EQ(f.PanelInfo->palette().color(QPalette::Window), c.info);
    }
}

TEST_F(CadreGraphique, TheDefaultAnswerFontIsArialTenInTheSystemTextColour)
{
    const QString m = Modele(QStringLiteral("Police.PCG"), QStringLiteral("[DEFAUT]\nnom=Police\n"));
    TFoPrinc f;
    f.AfficherLeCadreGraphique(m);
    // The expected colour is read from the application's palette, so the test holds whatever the
    // desktop's theme.
    const TColor texte = FromQColor(QApplication::palette().color(QPalette::WindowText));
    for (TSaisieQuali* g : {f.SaisieQuali, f.SaisieQuali2}) {
        SCOPED_TRACE(g->objectName().toStdString());
        EXPECT_EQ(g->GridFont().Name(), QStringLiteral("Arial"));
        EXPECT_EQ(g->GridFont().Size(), 10);
        EXPECT_EQ(g->GridFont().Color(), texte);
        EXPECT_EQ(g->FontSelectionCochee.Color(), texte);
    }
}

TEST_F(CadreGraphique, OnlyUpperCaseModelsJoinTheListAndOnlyOnce)
{
    Modele(QStringLiteral("Bleu.PCG"), QStringLiteral("[DEFAUT]\nnom=Bleu\n"));
    // This model has no `nom`, so it must stay out of the list even though its extension is right.
    Modele(QStringLiteral("SansNom.PCG"), QStringLiteral("[DEFAUT]\nHautB=5\n"));
    TFoPrinc f;
    f.ChargeListeModeles(modeles);
    EXPECT_EQ(f.LesModeles, QStringList{modeles + QStringLiteral("Bleu.PCG")});
    EXPECT_EQ(f.FRepModele, modeles);

    const QString minuscule = Chemin(QStringLiteral("ailleurs/Vert.pcg"));
    Ecrit(minuscule, "[DEFAUT]\nnom=Vert\nHautB=30\n");
    f.AfficherLeCadreGraphique(minuscule);
    EXPECT_EQ(f.FichierModele, minuscule);
    EXPECT_EQ(f.PanelB->height(), 30); // applied
    EXPECT_EQ(f.LesModeles.size(), 1); // not listed
    EXPECT_EQ(f.cbModelePCG->count(), 1);

    const QString rouge = Chemin(QStringLiteral("ailleurs/Rouge.PCG"));
    Ecrit(rouge, "[DEFAUT]\nnom=Rouge\n");
    // Rouge lies outside the models folder and joins the list by being applied. The second call
    // must find it there already, leaving one entry in LesModeles and two in the combo.
    f.AfficherLeCadreGraphique(rouge);
    f.AfficherLeCadreGraphique(rouge);
    EXPECT_EQ(f.LesModeles.count(rouge), 1);
    EXPECT_EQ(f.cbModelePCG->count(), 2);
    EXPECT_EQ(f.cbModelePCG->currentText(), QStringLiteral("Rouge"));

    // Choosing in the combo applies the model of the same index.
    f.cbModelePCG->setCurrentIndex(0);
    f.cbModelePCGChange();
    EXPECT_EQ(f.FichierModele, modeles + QStringLiteral("Bleu.PCG"));
}

TEST_F(CadreGraphique, TheLastModelIsKeptBesideTheProgramAndAppliedAtTheNextOpening)
{
    const QString m = Modele(QStringLiteral("Garde.PCG"), QStringLiteral("[DEFAUT]\nnom=Garde\nHautB=33\n"));
    // The copy sits in the program's folder under a fixed name, whatever the model was called.
    const QString copie = Programme() + QStringLiteral("Saisie._PCG");
    {
        TFoPrinc f;
        f.AfficherLeCadreGraphique(m);
    }
    EXPECT_EQ(FichierCopieModele(), copie);
    EXPECT_EQ(Lit(copie), Lit(m));

    TFoPrinc suivante;
    // No listed model bears this name, so the kept copy is applied; the height of 33 proves that
    // its content was read.
    suivante.AppliqueModeleParDefaut(QStringLiteral("Pas dans la liste"));
    EXPECT_EQ(suivante.FichierModele, copie);
    EXPECT_EQ(suivante.PanelB->height(), 33);
    EXPECT_TRUE(suivante.LesModeles.isEmpty()); // the copy is never listed

    // A listed model of that name wins over the copy.
    suivante.ChargeListeModeles(modeles);
    suivante.AppliqueModeleParDefaut(QStringLiteral("Garde"));
    EXPECT_EQ(suivante.FichierModele, m);
}

TEST_F(CadreGraphique, WithoutAWritableProgramFolderTheCopyGoesToTheUsersFolder)
{
    // The module path is shared by the whole process and is changed before the window exists, so
    // both the saving and the later lookup see a program folder that is not there.
    StandardFolders::SetModulePath(Chemin(QStringLiteral("inexistant/Saisie")));
    const QString m = Modele(QStringLiteral("Garde.PCG"), QStringLiteral("[DEFAUT]\nnom=Garde\nHautB=21\n"));
    {
        TFoPrinc f;
        f.AfficherLeCadreGraphique(m);
    }
    const QString copie = FichierCopieModele();
    EXPECT_TRUE(copie.startsWith(ToNativePath(GetDossierAppDataProduit(GetNumeroProduit()))))
        << copie.toStdString();
    EXPECT_EQ(Lit(copie), Lit(m));
    // Failing to write beside the program must not create the absent folder on the way.
    EXPECT_FALSE(QFileInfo::exists(Chemin(QStringLiteral("inexistant"))));

    TFoPrinc suivante;
    suivante.AppliqueModeleParDefaut(QString());
    EXPECT_EQ(suivante.PanelB->height(), 21);
}

// Places the title, information and answer blocks of one window, kept for the whole test so that
// settings can change between two layouts.
class PlacementCadre : public CadreGraphique
{
protected:
    // PosInfo is set on the window and not through the model, and before anything is laid out. The
    // model is applied to a window already on screen, so the heights are worked out from its real
    // size.
    void Prepare(qint32 posInfo, const QString& pres)
    {
        const QString m =
            Modele(QStringLiteral("Place.PCG"), QStringLiteral("[DEFAUT]\nnom=Place\n[PRES]\n") + pres);
        f.PosInfo = posInfo;
        Montre(f);
        f.AfficherLeCadreGraphique(m);
        QApplication::processEvents();
    }
    // The text goes into both the label and the memo, starting with the label visible; MAJHauteurs
    // then decides which of the two stays. It must come last because it measures what was just
    // set.
    void Information(const QString& texte)
    {
        f.LabelInfo->setText(texte);
        f.MInfo->setText(texte);
        f.LabelInfo->show();
        f.MInfo->hide();
        f.PanelInfo->show();
        f.MAJHauteurs();
    }
    // Title, information and answers, in the coordinates of PanelPere like Bas. Tests add top and
    // height because QRect::bottom() is one less than that sum.
    QRect T() const { return f.PanelRichEdit->geometry(); }
    QRect I() const { return f.PanelInfo->geometry(); }
    QRect R() const { return f.PanelReponses->geometry(); }
    qint32 Bas() const { return f.PanelPere->height(); }

    // A member is built with the fixture, before SetUp runs, so the window exists before `modeles`
    // has a value; models are applied only from Prepare on.
    TFoPrinc f;
};

// From top to bottom, position 0 is information, title, answers; 1 is title, information, answers;
// 2 is title, answers, information. Blocks stand 20 pixels apart, and the answers take the height
// left over.
TEST_F(PlacementCadre, TheThreePositionsOfTheInformationBlock)
{
    Prepare(0, {});
    Information(QStringLiteral("Une information courte"));
    EXPECT_EQ(I().top(), 20);
    EXPECT_EQ(T().top(), I().top() + I().height() + 20);
    EXPECT_EQ(R().top(), T().top() + T().height() + 20);
    // In this position the answers end one pixel lower than in position 1.
    EXPECT_EQ(R().top() + R().height(), Bas() - 20 + 1);
    EXPECT_EQ(T().left(), 10); // EGauche
    EXPECT_EQ(T().width(), f.PanelPere->width() - 20);

    f.PosInfo = 1;
    f.MAJHauteurs();
    EXPECT_EQ(T().top(), 20);
    EXPECT_EQ(I().top(), T().top() + T().height() + 20);
    EXPECT_EQ(R().top(), I().top() + I().height() + 20);
    EXPECT_EQ(R().top() + R().height(), Bas() - 20);

    f.PosInfo = 2;
    f.MAJHauteurs();
    EXPECT_EQ(T().top(), 20);
    EXPECT_EQ(R().top(), T().top() + T().height() + 20);
    EXPECT_EQ(I().top() + I().height(), Bas() - 20);
    EXPECT_EQ(R().top() + R().height(), I().top() - 20);
}

TEST_F(PlacementCadre, ALongInformationSqueezesTheSmallerOfTitleAndInformation)
{
    // The information outgrows the title: it shrinks and scrolls.
    Prepare(0, {});
    Information(QStringLiteral("Une ligne d'information\n").repeated(80));
    // The answers keep 100 pixels however long the information is; the other blocks give up the
    // room.
    EXPECT_EQ(R().height(), 100);
    EXPECT_LE(R().top() + R().height(), Bas());
    EXPECT_TRUE(f.LabelInfo->isHidden());
    EXPECT_FALSE(f.MInfo->isHidden());
    // The scroll area is found by its object name, which must therefore stay as it is.
    EXPECT_FALSE(f.PanelInfo->findChild<QScrollArea*>(QStringLiteral("MInfoDefil"))->isHidden());
    EXPECT_EQ(T().top(), I().top() + I().height() + 20);
}

TEST_F(PlacementCadre, ALongInformationUnderATallerTitleShrinksTheTitle)
{
    // HautVar=0 fixes the title at HautQ. With 600 for the title, 100 for the answers and 80 for
    // the margins and gaps, 780 pixels are needed before any information, more than the 760 asked
    // of the window. The title is the taller block, so it shrinks and the label stays.
    Prepare(0, QStringLiteral("HautVar=0\nHautQ=600\n"));
    Information(QStringLiteral("Une ligne d'information\n").repeated(4));
    EXPECT_LT(T().height(), 600);
    EXPECT_EQ(R().height(), 100);
    EXPECT_LE(R().top() + R().height(), Bas());
    EXPECT_FALSE(f.LabelInfo->isHidden());
    EXPECT_TRUE(f.MInfo->isHidden());
}

TEST_F(PlacementCadre, AFixedTitleHeightIgnoresItsText)
{
    Prepare(0, QStringLiteral("HautVar=0\nHautQ=57\n"));
    EXPECT_EQ(T().height(), 57);
    f.RichEditTitre->setPlainText(QStringLiteral("ligne\n").repeated(30));
    // ChangeHauteur works out the title's height and MAJHauteurs places the blocks; neither may
    // let the thirty lines alter the 57 pixels.
    f.ChangeHauteur();
    f.MAJHauteurs();
    EXPECT_EQ(T().height(), 57);
}

TEST_F(PlacementCadre, TheTitleFollowsItsTextOrItsPictureWithinTheBounds)
{
    struct Cas
    {
        const char* pres;
        int image; // 0: no picture
        int attendu;
    };
    // The picture's height is held between MinQ and MaxQ: 80 fits and is kept, 150 is cut to 100,
    // and 10 is raised to 40.
    const Cas cas[] = {
        {"MaxQ=100\nMinQ=0\n", 80, 80},
        {"MaxQ=100\nMinQ=0\n", 150, 100},
        {"MaxQ=100\nMinQ=40\n", 10, 40},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.image);
        Prepare(0, QString::fromLatin1(c.pres));
        QPixmap image(30, c.image);
        image.fill(Qt::blue);
        f.ImQuestGra->setPixmap(image);
        f.Panel_ImgQuestGra->show();
        f.ChangeHauteur();
        EXPECT_EQ(T().height(), c.attendu);
    }

    // Without a picture: one line more, one line taller (until MaxQ).
    f.Panel_ImgQuestGra->hide();
    Prepare(0, QStringLiteral("MaxQ=1000\n"));
    f.RichEditTitre->setPlainText(QStringLiteral("une\ndeux"));
    f.ChangeHauteur();
    const qint32 deux = T().height();
    f.RichEditTitre->setPlainText(QStringLiteral("une\ndeux\ntrois"));
    f.ChangeHauteur();
    EXPECT_EQ(T().height() - deux, QFontMetrics(f.RichEditTitre->font()).height() + 2);
}

// Each switch copies from the presentation being left to the one being entered, so the edit made
// in the graphic one must come back to the classic one.
TEST_F(CadreGraphique, SwitchingPresentationCarriesTheMaskedText)
{
    TFoPrinc f;
    f.MaskEdit1->setText(QStringLiteral("0612"));
    f.Edit1->setText(QStringLiteral("texte"));
    f.Graphique1Execute();
    EXPECT_EQ(f.MaskEdit2->text(), QStringLiteral("0612"));
    EXPECT_EQ(f.Edit2->text(), QStringLiteral("texte"));
    f.MaskEdit2->setText(QStringLiteral("0799"));
    f.Classique1Execute();
    EXPECT_EQ(f.MaskEdit1->text(), QStringLiteral("0799"));
}

TEST_F(CadreGraphique, WindowSizeCommandsAndTheAnswerEditWidth)
{
    TFoPrinc f;
    f.show();
    f.Action(QStringLiteral("Zoom8001"))->trigger();
    EXPECT_EQ(f.size(), QSize(800, 600));
    // The ribbon's bars may not fit in 640 pixels: the window keeps its
    // least width then.
    f.Action(QStringLiteral("Zoom6401"))->trigger();
    EXPECT_EQ(f.height(), 480);
    EXPECT_EQ(f.width(), qMax(640, f.minimumSizeHint().width()));

    // The edit is as wide as its longest answer and three letters, within
    // the notebook.
    f.Graphique1Execute();
    f.Edit2->setMaxLength(4);
    f.Edit2->move(5, 5);
    f.PanelReponsesResize();
    // The width is counted in letters `L` of Pb_0's font: a maximum of 4 plus 3 gives 7 letters.
    // The 10 pixels taken from the notebook are the edit's left offset of 5, doubled.
    const qint32 lettre = QFontMetrics(f.Pb_0->font()).horizontalAdvance(QLatin1Char('L'));
    EXPECT_EQ(f.Edit2->width(), qMin(lettre * 7, f.Nb2->width() - 10));
    EXPECT_EQ(f.Memo2->width(), f.Edit2->width());
    // So long an answer makes the notebook's width the limit. PanelReponsesResize is called again
    // to work the width out from the new maximum.
    f.Edit2->setMaxLength(5000);
    f.PanelReponsesResize();
    EXPECT_EQ(f.Edit2->width(), f.Nb2->width() - 10);
}

} // namespace
