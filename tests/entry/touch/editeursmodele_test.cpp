// The layout-model editors: touch options, frame model and model manager,
// driven on their real dialogs.
#include "entry/shell/pilotemodal.h"

#include "base/fontfunctions.h"
#include "entry/options/dossiersprogramme.h"
#include "entry/options/toptiondocvultar.h"
#include "entry/touch/apercucadre.h"
#include "entry/touch/tfrm_gestionmodeles.h"
#include "entry/touch/tfrm_optionsmiseenpage.h"
#include "entry/touch/tfrm_optionstactile.h"
#include "platform/scripteddialogs.h"
#include "platform/standardfolders.h"
#include "platform/tinifile.h"

#include <cfenv>
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// Gives each test its own temporary folder, which serves both as the program's folder and, through
// `rep`, as the models folder. The helpers write models and pictures there and read the results
// back from disk, so the checks do not rely on the state of the dialog under test.
class EditeursModele : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so nothing is written to a
        // folder that could not be made.
        ASSERT_TRUE(tmp.isValid());
        // The trailing slash matters: file names are appended to `rep` directly.
        rep = tmp.path() + QLatin1Char('/');
        StandardFolders::SetModulePath(tmp.filePath(QStringLiteral("Saisie")));
    }
    // Runs even when an assertion ends the test early, so the module path does not leak into the
    // next one.
    void TearDown() override { StandardFolders::Reset(); }

    // Replaces a file of the same name and returns its full path. The bytes go out unchanged, so
    // the \r\n in the models stay as written, and the file is closed on return, before a dialog
    // opens it.
    QString Ecrit(const QString& nom, const QByteArray& texte)
    {
        const QString f = rep + nom;
        QFile out(f);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(texte);
        return f;
    }
    // A file that cannot be opened gives an empty array, the same as an empty file, so compare
    // with non-empty content.
    static QByteArray Octets(const QString& f)
    {
        QFile in(f);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    // A picture of `taille` whose top-left pixel is red and the rest blue,
    // so a grab tells where each copy starts.
    QString Image(const QString& nom, QSize taille)
    {
        QImage i(taille, QImage::Format_RGB32);
        i.fill(Qt::blue);
        i.setPixel(0, 0, qRgb(255, 0, 0));
        const QString f = rep + nom;
        // The suffix of `nom` chooses the format. Use a lossless one such as PNG, or the exact red
        // and blue compared after a grab would not survive.
        EXPECT_TRUE(i.save(f));
        return f;
    }
    // The "<absent>" default separates a key that is missing from one that is present but empty,
    // which reads as an empty string.
    static QString Lit(const QString& f, const char* section, const char* cle)
    {
        return TIniFile(f).ReadString(QString::fromLatin1(section), QString::fromLatin1(cle),
                                      QStringLiteral("<absent>"));
    }
    static QSpinBox* Spin(QDialog& d, const char* nom)
    {
        return d.findChild<QSpinBox*>(QString::fromLatin1(nom));
    }

    QTemporaryDir tmp;
    QString rep;
};

// --- Touch options --------------------------------------------------------

TEST_F(EditeursModele, TouchOptionsOnAMissingFileShowTheDefaultsAndSaveUnderTheEmptyName)
{
    PiloteModal pilote;
    pilote.Puis([](QDialog& d) {
        auto& o = static_cast<TFrm_OptionsTactile&>(d);
        EXPECT_EQ(o.windowTitle(), QStringLiteral("Options pour la saisie tactile"));
        EXPECT_TRUE(o.EditNom->text().isEmpty());
        EXPECT_FALSE(o.MajBtn->isEnabled());
        EXPECT_EQ(o.SEMargeH->value(), 30);
        EXPECT_EQ(o.SEEcartQuestRep->value(), 20);
        EXPECT_EQ(o.SEEcartInterRep->value(), 10);
        EXPECT_EQ(o.HauteurImagesH->value(), 60);
        EXPECT_EQ(o.LargeurImagesG->value(), 40);
        EXPECT_EQ(o.ImgPageUne, QStringLiteral("AccueilEcranTactilev1.jpg"));
        EXPECT_EQ(o.HauteurImagesH->minimum(), -1);
        EXPECT_EQ(o.SEMargeH->maximum(), 1000);
        o.SEMargeG->setValue(45);
        // A single edited value is enough to enable the update button, which was disabled on
        // opening.
        EXPECT_TRUE(o.MajBtn->isEnabled());
        QTest::mouseClick(o.MajBtn, Qt::LeftButton);
    });
    TFrm_OptionsTactile dlg;
    EXPECT_TRUE(dlg.Execute(rep + QStringLiteral("absent.pcg"), rep, nullptr));
    // The file name is built from the model's name, not from the path given to Execute: folder,
    // empty name and ".pcg" make a file called just ".pcg".
    EXPECT_EQ(Lit(rep + QStringLiteral(".pcg"), "TACTILE", "margeG"), QStringLiteral("45"));
    EXPECT_FALSE(QFile::exists(rep + QStringLiteral("absent.pcg")));
}

TEST_F(EditeursModele, TouchOptionsUpdateTheNamedModelAndKeepEverythingElse)
{
    const QString haut = Image(QStringLiteral("haut.png"), QSize(30, 20));
    const QString accueil = Image(QStringLiteral("accueil.png"), QSize(200, 100));
    // EAvant, in another section, and Autre, a key of this one, are not shown by the dialog; they
    // are here to prove that saving leaves them alone. haut.png exists in the models folder,
    // coin.png does not.
    const QString bleu = Ecrit(QStringLiteral("Bleu.pcg"), "[DEFAUT]\r\nnom=Bleu\r\n[PRES]\r\nEAvant=5\r\n"
                                                           "[TACTILE]\r\nInterQ=12\r\nIm_H=haut.png\r\n"
                                                           "Im_HG=coin.png\r\nAutre=garde\r\n");
    ScriptedFileDialogs fichiers;
    // The answer must be queued before the dialog runs; the click on the home panel uses it up.
    fichiers.Answer(accueil);
    PiloteModal pilote;
    pilote.Puis([&](QDialog& d) {
        auto& o = static_cast<TFrm_OptionsTactile&>(d);
        EXPECT_EQ(o.EditNom->text(), QStringLiteral("Bleu"));
        EXPECT_EQ(o.SEEcartQuestRep->value(), 12);
        o.SEEcartQuestRep->setValue(35);
        // Brings the home picture's tab forward before its panel is clicked.
        o.PageControl1->setCurrentIndex(2);
        QTest::mouseClick(o.PanelAccueil, Qt::LeftButton);
        QTest::mouseClick(o.MajBtn, Qt::LeftButton);
    });
    TFrm_OptionsTactile dlg;
    EXPECT_TRUE(dlg.Execute(bleu, rep, nullptr));
    EXPECT_EQ(Lit(bleu, "TACTILE", "InterQ"), QStringLiteral("35"));
    EXPECT_EQ(Lit(bleu, "TACTILE", "ACCUEILImage"), accueil);
    // Found in the models folder: saved under the full name; the corner is
    // carried as it was.
    EXPECT_EQ(Lit(bleu, "TACTILE", "Im_H"), haut);
    EXPECT_EQ(Lit(bleu, "TACTILE", "Im_HG"), QStringLiteral("coin.png"));
    EXPECT_EQ(Lit(bleu, "PRES", "EAvant"), QStringLiteral("5"));
    EXPECT_EQ(Lit(bleu, "TACTILE", "Autre"), QStringLiteral("garde"));
    EXPECT_EQ(Lit(bleu, "DEFAUT", "nom"), QStringLiteral("Bleu"));

    // A second dialog object reads the model again, so the 35 can come only from the file and not
    // from the first dialog's fields.
    PiloteModal encore;
    encore.Puis([](QDialog& d) {
        EXPECT_EQ(static_cast<TFrm_OptionsTactile&>(d).SEEcartQuestRep->value(), 35);
        QTest::mouseClick(static_cast<TFrm_OptionsTactile&>(d).CancelBtn, Qt::LeftButton);
    });
    TFrm_OptionsTactile dlg2;
    EXPECT_FALSE(dlg2.Execute(bleu, rep, nullptr));
}

TEST_F(EditeursModele, TouchOptionsDefaultKeepsTheNameAndLeavesTheModelChanged)
{
    const QString bleu =
        Ecrit(QStringLiteral("Bleu.pcg"), "[DEFAUT]\r\nnom=Bleu\r\n[TACTILE]\r\nmargeH=3\r\n");
    PiloteModal pilote;
    pilote.Puis([](QDialog& d) {
        auto& o = static_cast<TFrm_OptionsTactile&>(d);
        // The margin goes from the file's 3 to the default 30, and back to 3 on reload, since
        // nothing was saved in between. Only the name is spared by the defaults.
        QTest::mouseClick(o.DefBtn, Qt::LeftButton);
        EXPECT_EQ(o.EditNom->text(), QStringLiteral("Bleu"));
        EXPECT_EQ(o.SEMargeH->value(), 30);
        EXPECT_TRUE(o.MajBtn->isEnabled());
        QTest::mouseClick(o.RechargBtn, Qt::LeftButton);
        EXPECT_EQ(o.SEMargeH->value(), 3);
        QTest::mouseClick(o.CancelBtn, Qt::LeftButton);
    });
    TFrm_OptionsTactile dlg;
    dlg.Execute(bleu, rep, nullptr);
}

TEST_F(EditeursModele, TouchOptionsOkAfterAChangeAsksAndKeepsTheEditsInTheWorkingFile)
{
    const QByteArray contenu = "[DEFAUT]\r\nnom=Bleu\r\n[TACTILE]\r\nmargeH=3\r\n";
    const QString bleu = Ecrit(QStringLiteral("Bleu.pcg"), contenu);
    // The working file's path is derived from the module path set in SetUp: "Saisie" becomes
    // "Saisie._PCG" in the same folder.
    const QString travail = FichierCopieModele();
    ASSERT_EQ(travail, tmp.filePath(QStringLiteral("Saisie._PCG")));

    ScriptedMessageBoxes boites;
    // One answer for each press of OK: the first refuses to leave, the second accepts.
    boites.Answer(IDCANCEL).Answer(IDOK);
    PiloteModal pilote;
    pilote
        .Puis([](QDialog& d) {
            auto& o = static_cast<TFrm_OptionsTactile&>(d);
            o.SEMargeH->setValue(50);
            QTest::mouseClick(o.OKBtn, Qt::LeftButton);
        })
        .Puis([](QDialog& d) {
            EXPECT_TRUE(d.isVisible()); // Cancel kept it open
            QTest::mouseClick(static_cast<TFrm_OptionsTactile&>(d).OKBtn, Qt::LeftButton);
        });
    TFrm_OptionsTactile dlg;
    // Leaving this way still returns true. The model on disk stays byte for byte the same, while
    // the working file receives the margin of 50 and the name.
    EXPECT_TRUE(dlg.Execute(bleu, rep, nullptr));
    ASSERT_EQ(boites.Log().size(), 2);
    EXPECT_EQ(boites.Log()[0].Text,
              QStringLiteral("Vous n'avez pas enregistrer les modifications. Voulez-vous "
                             "quitter sans prendre en compte les modifications ?"));
    EXPECT_EQ(boites.Log()[0].Caption, QStringLiteral("Saisie pour Vultar 7"));
    // The mask keeps only the button set, so an icon or default-button flag would not affect the
    // comparison.
    EXPECT_EQ(boites.Log()[0].Flags & MB_TYPEMASK, MB_OKCANCEL);
    EXPECT_EQ(Octets(bleu), contenu);
    EXPECT_EQ(Lit(travail, "TACTILE", "margeH"), QStringLiteral("50"));
    EXPECT_EQ(Lit(travail, "DEFAUT", "nom"), QStringLiteral("Bleu"));
}

TEST_F(EditeursModele, TouchOptionsWithoutAPendingChangeOrCancelledWriteNothing)
{
    const QString bleu = Ecrit(QStringLiteral("Bleu.pcg"), "[DEFAUT]\r\nnom=Bleu\r\n");
    ScriptedMessageBoxes boites;
    TOptionDocVultar options(nullptr);
    // Two ways out that must leave no trace: OK with nothing changed, and Cancel with a change
    // pending. `options` is shared by both rounds, so the last check covers them together.
    for (const char* bouton : {"OKBtn", "CancelBtn"}) {
        SCOPED_TRACE(bouton);
        PiloteModal pilote;
        pilote.Puis([&](QDialog& d) {
            auto& o = static_cast<TFrm_OptionsTactile&>(d);
            // Only the Cancel round makes a change. In the OK round it would bring up the question
            // about unsaved edits.
            if (QLatin1String(bouton) == QLatin1String("CancelBtn"))
                o.CBRetourArriere->setChecked(false);
            PiloteModal::Clique(bouton)(d);
        });
        TFrm_OptionsTactile dlg;
        dlg.Execute(bleu, rep, &options);
    }
    // No answer was scripted because neither exit should ask anything, not even Cancel after an
    // edit.
    EXPECT_TRUE(boites.Log().isEmpty());
    EXPECT_FALSE(QFile::exists(FichierCopieModele()));
    EXPECT_EQ(Lit(bleu, "TACTILE", "margeH"), QStringLiteral("<absent>"));
    EXPECT_TRUE(options.RetourArriereTactile);
}

TEST_F(EditeursModele, TouchOptionsReadAndWriteTheDocumentOptions)
{
    TOptionDocVultar options(nullptr);
    options.HauteurInfoTactile = 44;
    options.PositionInfoTactile = 2;
    const TFont choisie(QStringLiteral("Verdana"), 14, TFontStyle::fsBold, clRed);
    ScriptedColorFontDialogs choix;
    // Queued for the click on the question font button, which would otherwise have no font to
    // receive.
    choix.AnswerFont(choisie);
    PiloteModal pilote;
    pilote.Puis([](QDialog& d) {
        auto& o = static_cast<TFrm_OptionsTactile&>(d);
        EXPECT_EQ(o.SEZoneH->value(), 44);
        EXPECT_EQ(o.CBPositionInfo->currentIndex(), 2);
        EXPECT_TRUE(o.CBRetourArriere->isChecked());
        o.CBRetourArriere->setChecked(false);
        QTest::mouseClick(o.BtnPoliceQuest, Qt::LeftButton);
        QTest::mouseClick(o.MajBtn, Qt::LeftButton);
    });
    TFrm_OptionsTactile dlg;
    EXPECT_TRUE(dlg.Execute(QString(), rep, &options));
    // The unchecked box and the chosen font reach the caller's options object through the update
    // button, even with an empty model path.
    EXPECT_FALSE(options.RetourArriereTactile);
    EXPECT_EQ(options.PoliceDesQuestionsTactileParDefaut, choisie);
    // Copied, not shared: the dialog's font is its own.
    dlg.FontQ.SetSize(30);
    EXPECT_EQ(options.PoliceDesQuestionsTactileParDefaut.Size(), 14);
}

TEST_F(EditeursModele, ClearingAButtonOrHomePictureIsAChangeThatReachesTheFile)
{
    // Tab 1 clears a navigation button's picture and tab 2 the home picture. The model is written
    // afresh in each round, so both keys start filled.
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        const QString bleu =
            Ecrit(QStringLiteral("Bleu.pcg"), "[DEFAUT]\r\nnom=Bleu\r\n[TACTILE]\r\n"
                                              "Im_Bouton_prec=p.gif\r\nACCUEILImage=a.jpg\r\n");
        ScriptedMessageBoxes boites;
        // Clearing counts as an unsaved change, so OK asks once before leaving; this accepts, and
        // the cleared key goes to the working file.
        boites.Answer(IDOK);
        PiloteModal pilote;
        pilote.Puis([page](QDialog& d) {
            auto& o = static_cast<TFrm_OptionsTactile&>(d);
            o.PageControl1->setCurrentIndex(page);
            QTest::mouseClick(page == 1 ? o.EffacerBouton : o.EffacerAccueil, Qt::LeftButton);
            QTest::mouseClick(o.OKBtn, Qt::LeftButton);
        });
        TFrm_OptionsTactile dlg;
        EXPECT_TRUE(dlg.Execute(bleu, rep, nullptr));
        EXPECT_EQ(boites.Log().size(), 1);
        const char* cle = page == 1 ? "Im_Bouton_prec" : "ACCUEILImage";
        // An empty string, not "<absent>": the cleared picture is written as a key with no value.
        EXPECT_EQ(Lit(FichierCopieModele(), "TACTILE", cle), QString());
        // The next round must start without this round's working file, or it could read stale
        // results.
        QFile::remove(FichierCopieModele());
    }
}

TEST_F(EditeursModele, PreviewPiecesAreTiledOrCentredAndTheHomePictureFitsItsPanel)
{
    Image(QStringLiteral("haut.png"), QSize(30, 20));
    const QString accueil = Image(QStringLiteral("accueil.png"), QSize(200, 100));
    // St_H=1 opens the top piece tiled, with its sbMH button checked; pressing sbCH later changes
    // the style to 2, centred.
    const QString m = Ecrit(
        QStringLiteral("m.pcg"),
        QStringLiteral("[TACTILE]\r\nIm_H=haut.png\r\nSt_H=1\r\nACCUEILImage=%1\r\n").arg(accueil).toUtf8());
    PiloteModal pilote;
    pilote.Puis([](QDialog& d) {
        auto& o = static_cast<TFrm_OptionsTactile&>(d);
        QWidget* pb = o.Apercu->pb[TApercuCadre::H];
        // The pixel positions below hold only for this size. A fatal assertion here leaves the
        // lambda alone, not the whole test.
        ASSERT_EQ(pb->size(), QSize(240, 40));
        EXPECT_TRUE(o.findChild<QPushButton*>(QStringLiteral("sbMH"))->isChecked());
        QImage g = pb->grab().toImage();
        // Copies of 30 x 20 fill 240 x 40 as eight columns by two rows. The red pixels sit at
        // multiples of 30 and 20, and (210, 20) starts the last copy, as 7 x 30 = 210.
        for (QPoint coin : {QPoint(0, 0), QPoint(30, 0), QPoint(0, 20), QPoint(210, 20)})
            EXPECT_EQ(g.pixel(coin), qRgb(255, 0, 0)) << coin.x() << "," << coin.y();
        // The pixel beside the red one is blue, so the picture is drawn at its own size and not
        // stretched.
        EXPECT_EQ(g.pixel(1, 0), qRgb(0, 0, 255));

        QTest::mouseClick(o.findChild<QPushButton*>(QStringLiteral("sbCH")), Qt::LeftButton);
        EXPECT_EQ(o.StrImg(TApercuCadre::H), 2);
        g = pb->grab().toImage();
        // Centred, the single copy starts at (240 - 30) / 2 = 105 and (40 - 20) / 2 = 10, which
        // leaves the panel's corner uncovered.
        EXPECT_EQ(g.pixel(105, 10), qRgb(255, 0, 0));
        EXPECT_NE(g.pixel(0, 0), qRgb(255, 0, 0));
        // An odd difference is halved toward zero.
        pb->setFixedSize(241, 41);
        g = pb->grab().toImage();
        // 241 - 30 = 211 and 41 - 20 = 21 halve to 105.5 and 10.5; dropping the fraction keeps the
        // copy at (105, 10).
        EXPECT_EQ(g.pixel(105, 10), qRgb(255, 0, 0));

        o.PanelAccueil->setFixedSize(125, 100);
        o.PageControl1->setCurrentIndex(2);
        // The 200 x 100 picture takes the full width of 125; its height of 62.5 goes to the even
        // 62.
        EXPECT_EQ(o.ImageAccueil->geometry(), QRect(0, 0, 125, 62));
        QTest::mouseClick(o.CancelBtn, Qt::LeftButton);
    });
    TFrm_OptionsTactile dlg;
    dlg.Execute(m, rep, nullptr);
}

TEST_F(EditeursModele, TouchPiecesArePickedAndClearedAndAFailedSaveKeepsTheDialogOpen)
{
    const QString bas = Image(QStringLiteral("bas.png"), QSize(12, 8));
    ScriptedFileDialogs fichiers;
    // Only the first of the two file dialogs gets a scripted answer; the second, from the centre
    // piece, is there to be counted.
    fichiers.Answer(bas);
    ScriptedMessageBoxes boites;
    PiloteModal pilote;
    pilote
        .Puis([&](QDialog& d) {
            auto& o = static_cast<TFrm_OptionsTactile&>(d);
            // A plain click on a piece opens the file dialog, and the chosen path and picture are
            // both stored in that piece.
            QTest::mouseClick(o.Apercu->pb[TApercuCadre::B], Qt::LeftButton);
            EXPECT_EQ(o.Apercu->Pieces[TApercuCadre::B].Img, bas);
            EXPECT_EQ(o.Apercu->Pieces[TApercuCadre::B].Pict.size(), QSize(12, 8));
            // The centre's "Modifier" asks for a picture like the others.
            o.Apercu->pb[TApercuCadre::C]->ActModifier->trigger();
            o.Apercu->pb[TApercuCadre::B]->ActSupprimer->trigger();
            EXPECT_TRUE(o.Apercu->Pieces[TApercuCadre::B].Img.isEmpty());
            // The models folder does not exist: the save is refused.
            QTest::mouseClick(o.MajBtn, Qt::LeftButton);
        })
        .Puis([](QDialog& d) {
            EXPECT_TRUE(d.isVisible());
            // The button is still enabled, so the refused save has not marked the edits as saved
            // and the user can try again.
            EXPECT_TRUE(static_cast<TFrm_OptionsTactile&>(d).MajBtn->isEnabled());
            PiloteModal::Clique("CancelBtn")(d);
        });
    TFrm_OptionsTactile dlg;
    EXPECT_FALSE(dlg.Execute(QString(), rep + QStringLiteral("absent/"), nullptr));
    EXPECT_EQ(fichiers.Log().size(), 2);
    // The single message comes from the refused save, since Cancel does not ask about pending
    // edits.
    EXPECT_EQ(boites.Log().size(), 1);
    EXPECT_FALSE(QFile::exists(rep + QStringLiteral("absent/.pcg")));
}

TEST(TailleApercuAccueil, TheLongerSideFillsThePanelAndHalvesGoToTheEvenNeighbour)
{
    // Each row gives the picture, the panel and the expected size. The picture's own longer side
    // decides which panel side is filled, and the other follows in proportion: 125 x 100 / 200 =
    // 62.5 goes to 62, while 127 gives 63.5, which goes to 64. An empty picture gives a default
    // QSize, which is -1 x -1 and not 0 x 0.
    const struct
    {
        QSize image, panneau, attendu;
    } cas[] = {
        {{200, 100}, {125, 100}, {125, 62}}, // 62.5
        {{200, 100}, {127, 100}, {127, 64}}, // 63.5
        {{100, 200}, {100, 125}, {62, 125}},
        {{100, 100}, {80, 60}, {60, 60}}, // square: the height rules
        {{0, 0}, {80, 60}, {}},
    };
    // Whatever the floating-point rounding mode in force.
    const int avant = std::fegetround();
    for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        SCOPED_TRACE(mode);
        std::fesetround(mode);
        for (const auto& c : cas) {
            // The expected widths 125, 127, 62, 60 and -1 are all different, so the trace tells
            // which row failed.
            SCOPED_TRACE(c.attendu.width());
            EXPECT_EQ(TFrm_OptionsTactile::TailleApercuAccueil(c.image, c.panneau), c.attendu);
        }
    }
    std::fesetround(avant);
}

} // namespace
