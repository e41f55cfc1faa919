// The frame model editor and the model manager, driven on their dialogs.
#include "entry/shell/pilotemodal.h"

#include "entry/options/dossiersprogramme.h"
#include "entry/touch/apercucadre.h"
#include "entry/touch/listemodeles.h"
#include "entry/touch/modelecadre.h"
#include "entry/touch/tfrm_gestionmodeles.h"
#include "entry/touch/tfrm_optionsmiseenpage.h"
#include "platform/scripteddialogs.h"
#include "platform/standardfolders.h"
#include "platform/tinifile.h"
#include "support/orthographes.h"

#include <csignal>
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <sys/resource.h>

namespace {

// Each test gets its own temporary folder, which holds the models and also stands as the program's
// folder. The module path is set before a dialog opens, because the path of the kept copy,
// FichierCopieModele(), follows from it.
class ModelesCadre : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // The closing slash is part of the value: the tests join it directly to a file name, and
        // compare the results with the full paths the dialogs give back.
        rep = tmp.path() + QLatin1Char('/');
        // No file called Saisie is created here; only the path counts, as it decides the folder.
        StandardFolders::SetModulePath(tmp.filePath(QStringLiteral("Saisie")));
    }
    // The path is held statically, outside the fixture, so without this reset it would still point
    // at the deleted folder when a later test runs.
    void TearDown() override { StandardFolders::Reset(); }

    // Writes the bytes as given, since the file is not opened in text mode and the \r\n pairs stay
    // as typed. The file closes when the function returns, so a dialog opened next reads all of
    // it.
    QString Ecrit(const QString& nom, const QByteArray& texte)
    {
        const QString f = rep + nom;
        QFile out(f);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(texte);
        return f;
    }
    // A file that cannot be opened gives an empty array, so comparing with known non-empty bytes
    // also fails when the file is missing.
    static QByteArray Octets(const QString& f)
    {
        QFile in(f);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    // The default text tells a missing key from one stored empty. A check against QString()
    // therefore passes only when the key is there with nothing after the equals sign.
    static QString Lit(const QString& f, const char* section, const char* cle)
    {
        return TIniFile(f).ReadString(QString::fromLatin1(section), QString::fromLatin1(cle),
                                      QStringLiteral("<absent>"));
    }
    // The click is handled before this returns, so the next line can check its effect. On a button
    // that opens a modal dialog it would block the step until that dialog closed.
    static void Clic(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // A button that opens a modal dialog is pressed from the event loop, so
    // the driver sees the new dialog.
    static void ClicPlusTard(QPushButton* b) { QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection); }
    // Runs the editor on `fichier` in modify or new mode (else ordinary), `etape` driving it.
    static bool Edite(const QString& fichier, const QString& dossier, PiloteModal::Etape etape,
                      bool modif = false, bool nouv = false)
    {
        // The step must be queued before Execute, which returns only once the dialog has closed.
        // The dialog is local too, so a test that needs its fields afterwards builds its own
        // instead of calling this.
        PiloteModal pilote;
        pilote.Puis(std::move(etape));
        Tfrm_OptionsMiseEnPage dlg;
        dlg.ModifModel = modif;
        dlg.NouvModel = nouv;
        return dlg.Execute(fichier, dossier, true);
    }

    QTemporaryDir tmp;
    QString rep;
};

// The cast is unchecked: it holds only while the dialog handed to the step is the editor. In a
// chain that goes back and forth with the manager, a step taken out of turn would read the wrong
// type.
Tfrm_OptionsMiseEnPage& E(QDialog& d)
{
    return static_cast<Tfrm_OptionsMiseEnPage&>(d);
}

// --- Frame model editor ---------------------------------------------------

TEST_F(ModelesCadre, AFileWithoutPresentationShowsItsDefaults)
{
    // Only the name is stored and there is no PRES section, so the values checked below are the
    // ones the editor falls back on.
    const QString f = Ecrit(QStringLiteral("Vert.pcg"), "[DEFAUT]\r\nnom=Vert\r\n");
    Edite(f, rep, [](QDialog& d) {
        auto& e = E(d);
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Mise en page"));
        EXPECT_EQ(e.EditNom->text(), QStringLiteral("Vert"));
        // Filling the fields while loading must not count as a change by the user.
        EXPECT_FALSE(e.MajBtn->isEnabled());
        const std::pair<QSpinBox*, int> spins[] = {
            {e.SEEAvant, 20},  {e.SEEApres, 20},    {e.SEEApresRep, 20}, {e.SEEDroite, 10},
            {e.SEEGauche, 10}, {e.SEMargeQ, 10},    {e.SEMargeR, 10},    {e.SEInterQ, 6},
            {e.SEInterT, 6},   {e.SEDecDroite, 12}, {e.SEDecGauche, 18}, {e.SEMaxQ, 100},
            {e.SEMinQ, 0},     {e.SEHautQ, 45},     {e.SEEspInd, 20}};
        for (const auto& [s, v] : spins)
            EXPECT_EQ(s->value(), v) << s->objectName().toStdString();
        // With a variable height the fixed height cannot be edited, though its box still shows 45.
        EXPECT_TRUE(e.RBTailleVariable->isChecked());
        EXPECT_FALSE(e.SEHautQ->isEnabled());
        EXPECT_EQ(e.CouleurQuestion, 0xFFFFFF);
        EXPECT_EQ(e.CouleurIndications, 0xD7FFFF);
        EXPECT_EQ(e.CouleurSelection, 0xC0C0C0);
        // -1 stands for no table colour: the box is then unticked and its swatch disabled.
        for (auto [c, b] : {std::pair{e.CBColQtab, e.BColQtab}, std::pair{e.CBColRtab, e.BColRtab}}) {
            EXPECT_FALSE(c->isChecked());
            EXPECT_FALSE(b->isEnabled());
        }
        EXPECT_EQ(e.CouleurQtab, -1);
        EXPECT_EQ(e.FontR.Name(), QStringLiteral("Arial"));
        EXPECT_EQ(e.FontR.Size(), 10);
        EXPECT_EQ(e.FontR.Color(), TColor(-2147483640));
        EXPECT_TRUE(e.CBContour->isChecked());
        EXPECT_TRUE(e.RBComboJux->isChecked());
        EXPECT_TRUE(e.RBCasesSimple->isChecked());
        // A spin box clamps what it is given, so these limits also bound what can be shown: 25 put
        // into SEInterQ would become 20.
        EXPECT_EQ(e.SEInterQ->maximum(), 20);
        EXPECT_EQ(e.SEHautQ->maximum(), 500);
        Clic(e.CancelBtn);
    });
}

TEST_F(ModelesCadre, AStoredModelShowsEveryKeyInItsPlace)
{
    // Each piece a picture and a mode of its own, so a piece read into
    // another's place shows.
    QByteArray texte = "[DEFAUT]\r\nnom=Rouge\r\nHautH=11\r\nHautB=12\r\nLargG=13\r\nLargD=14\r\n";
    for (int i = 0; i < TApercuCadre::NbPieces; ++i) {
        const QByteArray code(TApercuCadre::Codes[size_t(i)]);
        // The mode cycles through 0 to 3, so pieces four places apart share one. The picture name,
        // made from the piece's own code, is what tells those apart.
        texte += "Im_" + code + "=" + code + ".png\r\nSt_" + code + "=" + QByteArray::number(i % 4) + "\r\n";
    }
    // Several switches are stored against the defaults checked in the test above, such as
    // HautVar=0 and Contour=0. A key that is not read would leave its default and fail the check.
    texte +=
        "[PRES]\r\nEAvant=1\r\nEApres=2\r\nEApresRep=3\r\nEDroite=4\r\nEGauche=5\r\nMargeQ=6\r\n"
        "MargeR=7\r\nInterQ=8\r\nInterT=9\r\nDecDroite=21\r\nDecGauche=22\r\nMaxQ=90\r\nMinQ=5\r\n"
        "HautVar=0\r\nHautQ=70\r\nCouleurQ=255\r\nImCaseCoche=RADIO\r\nDroite=1\r\nContour=0\r\n"
        "UseColSel=0\r\nUseImgSel=0\r\nCouleurSel=65280\r\nImgSel=FLECHEMINI\r\nNumRep=1\r\n"
        "UseComboSimple=1\r\nUseComboJux=0\r\nCouleurI=123\r\nEspInd=33\r\nColQtab=456\r\nColRtab=789\r\n"
        "FontQ=255,Courier,12,0000\r\nFontR=0,Times,14,0000\r\n";
    const QString f = Ecrit(QStringLiteral("Rouge.pcg"), texte);
    Edite(f, rep, [](QDialog& d) {
        auto& e = E(d);
        EXPECT_EQ(e.EditNom->text(), QStringLiteral("Rouge"));
        for (int i = 0; i < TApercuCadre::NbPieces; ++i) {
            SCOPED_TRACE(TApercuCadre::Codes[size_t(i)]);
            EXPECT_EQ(e.Apercu->Pieces[size_t(i)].Img,
                      QString::fromLatin1(TApercuCadre::Codes[size_t(i)]) + QStringLiteral(".png"));
            EXPECT_EQ(e.StrImg(i), i % 4);
        }
        const std::pair<QSpinBox*, int> spins[] = {
            {e.HauteurImagesH, 11}, {e.HauteurImagesB, 12}, {e.LargeurImagesG, 13}, {e.LargeurImagesD, 14},
            {e.SEEAvant, 1},        {e.SEEApres, 2},        {e.SEEApresRep, 3},     {e.SEEDroite, 4},
            {e.SEEGauche, 5},       {e.SEMargeQ, 6},        {e.SEMargeR, 7},        {e.SEInterQ, 8},
            {e.SEInterT, 9},        {e.SEDecDroite, 21},    {e.SEDecGauche, 22},    {e.SEMaxQ, 90},
            {e.SEMinQ, 5},          {e.SEHautQ, 70},        {e.SEEspInd, 33}};
        for (const auto& [s, v] : spins)
            EXPECT_EQ(s->value(), v) << s->objectName().toStdString();
        // HautVar=0 picks the fixed height, so the 70 stored in HautQ applies.
        EXPECT_TRUE(e.RBTailleFixe->isChecked());
        EXPECT_EQ(e.CouleurQuestion, 255);
        // The stored name with Img in front is the object name of the label, so RADIO leads to
        // ImgRADIO. The field holds a pointer to the label itself, not its name.
        EXPECT_EQ(e.ImgCoche, e.findChild<QLabel*>(QStringLiteral("ImgRADIO")));
        EXPECT_TRUE(e.RBDroite->isChecked());
        EXPECT_FALSE(e.CBContour->isChecked());
        EXPECT_FALSE(e.CBUseColSel->isChecked());
        // The stored value wins over the tick the chosen symbol gives.
        EXPECT_FALSE(e.CBUseImgSel->isChecked());
        // UseColSel=0 only unticks the box; the stored colour is still loaded, so turning the
        // option off does not lose it.
        EXPECT_EQ(e.CouleurSelection, 65280);
        EXPECT_EQ(e.ImgSel, e.findChild<QLabel*>(QStringLiteral("ImgFLECHEMINI")));
        EXPECT_TRUE(e.CBNumRep->isChecked());
        EXPECT_TRUE(e.RBComboSimple->isChecked());
        EXPECT_TRUE(e.RBCasesJux->isChecked());
        EXPECT_EQ(e.CouleurIndications, 123);
        // No key says whether a table colour is in use: a stored value such as 456, other than -1,
        // is enough to tick the box.
        EXPECT_EQ(e.CouleurQtab, 456);
        EXPECT_TRUE(e.CBColQtab->isChecked());
        EXPECT_EQ(e.CouleurRtab, 789);
        EXPECT_TRUE(e.CBColRtab->isChecked());
        // The font is stored as one comma-separated value, with the name in second place and the
        // size in third.
        EXPECT_EQ(e.FontQ.Name(), QStringLiteral("Courier"));
        EXPECT_EQ(e.FontR.Size(), 14);
        Clic(e.CancelBtn);
    });

    // A variable height still shows the stored fixed one.
    TIniFile(f).WriteString(QStringLiteral("PRES"), QStringLiteral("HautVar"), QStringLiteral("1"));
    Edite(f, rep, [](QDialog& d) {
        auto& e = E(d);
        EXPECT_TRUE(e.RBTailleVariable->isChecked());
        // The stored 70 must show and not the default 45, or saving would lose the user's height.
        EXPECT_EQ(e.SEHautQ->value(), 70);
        Clic(e.CancelBtn);
    });
}

TEST_F(ModelesCadre, ShapeAndSymbolChoicesSaveAndLoadBack)
{
    // The lower-case radio matches no shape, while UseImgSel=1 starts with the tick on and no
    // symbol named.
    const QString f = Ecrit(QStringLiteral("Vert.pcg"),
                            "[DEFAUT]\r\nnom=Vert\r\n[PRES]\r\nImCaseCoche=radio\r\nUseImgSel=1\r\n");
    Edite(f, rep, [](QDialog& d) {
        auto& e = E(d);
        EXPECT_EQ(e.ImgCoche, nullptr); // the name counts letter case
        EXPECT_TRUE(e.CBUseImgSel->isChecked());
        Clic(e.findChild<QLabel*>(QStringLiteral("ImgFLECHEMINI")));
        EXPECT_TRUE(e.CBUseImgSel->isChecked());
        // The tick is removed after the symbol is chosen, because choosing one ticks the box. In
        // the other order the click would put it back and the 0 expected below could not be saved.
        e.CBUseImgSel->setChecked(false);
        Clic(e.MajBtn);
    });
    // The unknown name is not carried over: with no shape selected the key is written empty.
    EXPECT_EQ(Lit(f, "PRES", "ImCaseCoche"), QString());
    EXPECT_EQ(Lit(f, "PRES", "ImgSel"), QStringLiteral("FLECHEMINI"));
    EXPECT_EQ(Lit(f, "PRES", "UseImgSel"), QStringLiteral("0"));
    Edite(f, rep, [](QDialog& d) {
        auto& e = E(d);
        // Loading finds the symbol again, yet the stored 0 keeps the box unticked, unlike a click
        // on the symbol.
        EXPECT_EQ(e.ImgSel, e.Symboles[1]);
        EXPECT_FALSE(e.CBUseImgSel->isChecked());
        Clic(e.findChild<QLabel*>(QStringLiteral("ImgGRAND")));
        EXPECT_EQ(e.ImgCoche, e.Formes[5]);
        // The chosen shape is shown by a sunken frame; shape 0 is checked as one that was not
        // chosen and must stay raised.
        EXPECT_EQ(e.Formes[5]->frameShadow(), QFrame::Sunken);
        EXPECT_EQ(e.Formes[0]->frameShadow(), QFrame::Raised);
        Clic(e.MajBtn);
    });
    EXPECT_EQ(Lit(f, "PRES", "ImCaseCoche"), QStringLiteral("GRAND"));
}

TEST_F(ModelesCadre, SwatchesHoldTheColourOnASilverGlyph)
{
    const QString f = Ecrit(QStringLiteral("Vert.pcg"), "[DEFAUT]\r\nnom=Vert\r\n");
    ScriptedColorFontDialogs choix;
    // The answers are used in the order of the clicks below: the first for BCouleurQ, the second
    // for BColQtab, and the empty one, a cancelled dialog, for BColRtab.
    choix.AnswerColor(RGBColor(10, 20, 30)).AnswerColor(RGBColor(1, 2, 3)).AnswerColor(std::nullopt);
    Edite(f, rep, [](QDialog& d) {
        auto& e = E(d);
        Clic(e.BCouleurQ);
        const QImage g = e.BCouleurQ->icon().pixmap(QSize(21, 21)).toImage();
        ASSERT_EQ(g.size(), QSize(21, 21));
        // The colour covers pixels 0 to 18 in both directions, so these are the four corners of
        // the square.
        for (QPoint p : {QPoint(0, 0), QPoint(18, 18), QPoint(0, 18), QPoint(18, 0)})
            EXPECT_EQ(QColor(g.pixel(p)), QColor(10, 20, 30)) << p.x() << "," << p.y();
        // Columns and rows 19 and 20 stay silver. The points at 19 lie just outside the square and
        // would catch one that is a pixel too large.
        for (QPoint p : {QPoint(0, 20), QPoint(19, 0), QPoint(0, 19), QPoint(20, 20)})
            EXPECT_EQ(QColor(g.pixel(p)), QColor(0xC0, 0xC0, 0xC0)) << p.x() << "," << p.y();
        // Table colours: the box enables the swatch, unticked saves -1.
        e.CBColQtab->setChecked(true);
        EXPECT_TRUE(e.BColQtab->isEnabled());
        Clic(e.BColQtab);
        e.CBColRtab->setChecked(true);
        Clic(e.BColRtab); // cancelled
        // The box was ticked but the colour dialog cancelled, so unticking must bring back -1
        // whatever the swatch holds.
        e.CBColRtab->setChecked(false);
        Clic(e.MajBtn);
    });
    // Colours are stored as decimal numbers, not as hexadecimal text.
    EXPECT_EQ(Lit(f, "PRES", "CouleurQ"), QString::number(RGBColor(10, 20, 30)));
    EXPECT_EQ(Lit(f, "PRES", "ColQtab"), QString::number(RGBColor(1, 2, 3)));
    EXPECT_EQ(Lit(f, "PRES", "ColRtab"), QStringLiteral("-1"));
}

TEST_F(ModelesCadre, BandSizesPlaceTheNinePiecesAndZeroHidesABand)
{
    const QString f = Ecrit(QStringLiteral("Vert.pcg"),
                            "[DEFAUT]\r\nnom=Vert\r\nHautH=30\r\nHautB=20\r\nLargG=40\r\nLargD=25\r\n");
    Edite(f, rep, [](QDialog& d) {
        auto& e = E(d);
        const auto& pb = e.Apercu->pb;
        // The expected places are worked out from the preview's real size, so they hold whatever
        // size the layout gives it.
        const QSize a = e.Apercu->size();
        EXPECT_EQ(pb[TApercuCadre::HG]->geometry(), QRect(0, 0, 40, 30));
        EXPECT_EQ(pb[TApercuCadre::HD]->geometry(), QRect(a.width() - 25, 0, 25, 30));
        // The side piece starts below the top band and loses both bands in height, 30 + 20 = 50.
        // The centre also loses both sides, 40 + 25 = 65: in a preview of 300 by 200 it would
        // measure 235 by 150.
        EXPECT_EQ(pb[TApercuCadre::G]->geometry(), QRect(0, 30, 40, a.height() - 50));
        EXPECT_EQ(pb[TApercuCadre::C]->geometry(), QRect(40, 30, a.width() - 65, a.height() - 50));
        // The four sizes came from the file, which is not a change; the setValue below is one.
        EXPECT_FALSE(e.MajBtn->isEnabled());
        e.LargeurImagesG->setValue(0);
        EXPECT_TRUE(e.MajBtn->isEnabled());
        // A band of size 0 hides its middle piece and leaves its two corners with no width, and
        // the centre moves to x = 0 to take the freed space.
        EXPECT_TRUE(pb[TApercuCadre::G]->isHidden());
        EXPECT_EQ(pb[TApercuCadre::HG]->width(), 0);
        EXPECT_EQ(pb[TApercuCadre::BG]->width(), 0);
        EXPECT_EQ(pb[TApercuCadre::C]->x(), 0);
        e.HauteurImagesH->setValue(0);
        EXPECT_TRUE(pb[TApercuCadre::H]->isHidden());
        Clic(e.MajBtn);
    });
    // Zero is a real value and is written as such; a dropped key would read back as <absent> here.
    EXPECT_EQ(Lit(f, "DEFAUT", "LargG"), QStringLiteral("0"));
    EXPECT_EQ(Lit(f, "DEFAUT", "HautH"), QStringLiteral("0"));
}

TEST_F(ModelesCadre, NewModeNeedsANameThenWritesTheModelInTheFolder)
{
    // Catches the message boxes and records them, so the refusal can be read after the dialog has
    // closed.
    ScriptedMessageBoxes boites;
    Tfrm_OptionsMiseEnPage dlg;
    dlg.NouvModel = true;
    PiloteModal pilote;
    // Both steps act on the same dialog. The first presses OK with no name, which raises the
    // message and leaves the editor open; the second gives the name, after which Execute returns
    // true.
    pilote
        .Puis([&](QDialog& d) {
            auto& e = E(d);
            EXPECT_FALSE(e.EditNom->isReadOnly());
            EXPECT_TRUE(e.MajBtn->isHidden());
            EXPECT_TRUE(e.DefBtn->isHidden());
            Clic(e.OKBtn);
        })
        .Puis(PiloteModal::Tape("EditNom", QStringLiteral("Bleu")));
    // There is no source file, so the new model starts from the defaults, as the 20 in EAvant
    // shows below.
    EXPECT_TRUE(dlg.Execute(QString(), rep, true));
    ASSERT_EQ(boites.Texts(), QStringList{QStringLiteral("Entrez le nom de ce nouveau modèle")});
    EXPECT_EQ(boites.Log()[0].Caption, QStringLiteral("Saisie pour Vultar 7"));
    EXPECT_EQ(dlg.FichierModele, rep + QStringLiteral("Bleu.pcg"));
    EXPECT_EQ(Lit(rep + QStringLiteral("Bleu.pcg"), "DEFAUT", "nom"), QStringLiteral("Bleu"));
    EXPECT_EQ(Lit(rep + QStringLiteral("Bleu.pcg"), "PRES", "EAvant"), QStringLiteral("20"));
    // The program's folder is this same one, so the list also shows that new mode leaves no
    // working copy and that the refused attempt wrote nothing.
    EXPECT_EQ(QDir(rep).entryList(QDir::Files), QStringList{QStringLiteral("Bleu.pcg")});
}

TEST_F(ModelesCadre, ModifyModeSavesIntoTheModelAndOrdinaryModeIntoTheWorkingFile)
{
    // The TACTILE section has a key with the same name as one in PRES. It must come through the
    // save unchanged, with 35 even above the limit of 20 that the editor sets on its own InterQ.
    const QByteArray contenu = "[DEFAUT]\r\nnom=Vert\r\n[TACTILE]\r\nInterQ=35\r\n";
    const QString f = Ecrit(QStringLiteral("Vert.pcg"), contenu);
    EXPECT_TRUE(Edite(
        f, rep,
        [](QDialog& d) {
            EXPECT_TRUE(E(d).MajBtn->isHidden());
            EXPECT_EQ(E(d).RechargBtn->text(), QStringLiteral("&Défaut"));
            E(d).SEEAvant->setValue(7);
            Clic(E(d).OKBtn);
        },
        true));
    EXPECT_EQ(Lit(f, "PRES", "EAvant"), QStringLiteral("7"));
    // Saving updates keys inside the existing file; rewriting the file from the editor's fields
    // alone would lose this one.
    EXPECT_EQ(Lit(f, "TACTILE", "InterQ"), QStringLiteral("35"));

    // Taken after the first save, so it already holds EAvant=7. The comparison at the end then
    // shows that ordinary mode leaves the model untouched.
    const QByteArray avant = Octets(f);
    ScriptedMessageBoxes boites;
    // OK in ordinary mode raises one message box, and this is the answer it gets.
    boites.Answer(IDOK);
    // Built here and not through Edite, because FichierModele is read once Execute has returned.
    Tfrm_OptionsMiseEnPage dlg;
    PiloteModal pilote;
    pilote.Puis([](QDialog& d) {
        E(d).SEEAvant->setValue(9);
        Clic(E(d).OKBtn);
    });
    EXPECT_TRUE(dlg.Execute(f, rep, true));
    EXPECT_EQ(boites.Log().size(), 1);
    // The dialog now names the working file in place of the model it was opened on, so a caller
    // that goes on with FichierModele gets the edited version.
    EXPECT_EQ(dlg.FichierModele, FichierCopieModele());
    EXPECT_EQ(Lit(FichierCopieModele(), "PRES", "EAvant"), QStringLiteral("9"));
    EXPECT_EQ(Octets(f), avant);
}

TEST_F(ModelesCadre, DeletingAPieceIsAChangeThatReachesTheFile)
{
    // A real picture is needed: the piece must first be seen to load, or deleting it would prove
    // nothing. The model names it relative to its folder.
    QImage(10, 10, QImage::Format_RGB32).save(rep + QStringLiteral("g.png"));
    const QString f = Ecrit(QStringLiteral("Vert.pcg"), "[DEFAUT]\r\nnom=Vert\r\nIm_G=g.png\r\nLargG=20\r\n");
    ScriptedMessageBoxes boites;
    boites.Answer(IDOK);
    Edite(f, rep, [](QDialog& d) {
        auto& e = E(d);
        EXPECT_FALSE(e.Apercu->Pieces[TApercuCadre::G].Pict.isNull());
        // The action is triggered directly, which does the deletion without opening a menu that
        // would wait for input.
        e.Apercu->pb[TApercuCadre::G]->ActSupprimer->trigger();
        EXPECT_TRUE(e.MajBtn->isEnabled());
        Clic(e.OKBtn);
    });
    // The key must be present and empty. The change goes to the working file because the editor
    // runs in ordinary mode.
    EXPECT_EQ(Lit(FichierCopieModele(), "DEFAUT", "Im_G"), QString());
}

// --- Model manager --------------------------------------------------------

TEST_F(ModelesCadre, ManagerListsOnlyNamedModelsAndSelectsTheCurrentOneInAnyCase)
{
    // It has the right extension but no nom key, so the manager leaves it out.
    Ecrit(QStringLiteral("sansnom.pcg"), "[PRES]\r\nEAvant=1\r\n");
    {
        Tfrm_GestionModeles vide;
        PiloteModal p1;
        p1.Puis(PiloteModal::Clique("OKBtn"));
        // OK is accepted on an empty list, and the caller must then expect an empty Fichier.
        EXPECT_TRUE(vide.Execute(QString(), rep));
        EXPECT_EQ(vide.lbModelePCG->count(), 0);
        EXPECT_TRUE(vide.Fichier.isEmpty());
    }

    Ecrit(QStringLiteral("Bleu.PCG"), "[DEFAUT]\r\nnom=Bleu\r\n");
    Ecrit(QStringLiteral("vert.pcg"), "[DEFAUT]\r\nnom=Vert\r\n");
    Tfrm_GestionModeles g;
    PiloteModal p2;
    p2.Puis([](QDialog& d) {
        auto& m = static_cast<Tfrm_GestionModeles&>(d);
        EXPECT_EQ(m.lbModelePCG->currentItem()->text(), QStringLiteral("Vert"));
        Clic(m.OKBtn);
    });
    // The path is asked for in capitals while the file is vert.pcg. The match ignores case, but
    // Fichier must give back the spelling on disk, since the other one opens nothing on a
    // case-sensitive file system.
    EXPECT_TRUE(g.Execute(rep + QStringLiteral("VERT.PCG"), rep));
    EXPECT_EQ(g.lesModeles,
              QStringList({rep + QStringLiteral("Bleu.PCG"), rep + QStringLiteral("vert.pcg")}));
    EXPECT_EQ(g.Fichier, rep + QStringLiteral("vert.pcg"));
}

TEST_F(ModelesCadre, ManagerListsHiddenModelsAsTheMainWindowDoes)
{
    // On Unix a leading dot makes the file hidden, and QDir leaves such files out unless asked for
    // them.
    Ecrit(QStringLiteral(".Cache.PCG"), "[DEFAUT]\r\nnom=Cache\r\n");
    Ecrit(QStringLiteral("Bleu.PCG"), "[DEFAUT]\r\nnom=Bleu\r\n");
    // It has a name but not the extension, so it must not be listed.
    Ecrit(QStringLiteral("Texte.txt"), "[DEFAUT]\r\nnom=Texte\r\n");
    Tfrm_GestionModeles g;
    PiloteModal pilote;
    pilote.Puis(PiloteModal::Clique("CancelBtn"));
    EXPECT_FALSE(g.Execute(QString(), rep));
    const QStringList fichiers{rep + QStringLiteral(".Cache.PCG"), rep + QStringLiteral("Bleu.PCG")};
    EXPECT_EQ(g.lesModeles, fichiers);
    ASSERT_EQ(g.lbModelePCG->count(), 2);
    EXPECT_EQ(g.lbModelePCG->item(0)->text(), QStringLiteral("Cache"));

    // The list the main window loads is the same one.
    QStringList liste;
    for (const TModeleListe& m : ListeModeles(rep))
        liste << m.fichier;
    EXPECT_EQ(liste, fichiers);
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(ListeModeles(rep + QStringLiteral("absent/")).isEmpty());
}

TEST_F(ModelesCadre, ManagerCreatesModelsAndCancelledCreationAddsNothing)
{
    Ecrit(QStringLiteral("Bleu.pcg"), "[DEFAUT]\r\nnom=Bleu\r\n[TACTILE]\r\nInterQ=35\r\n");
    Tfrm_GestionModeles g;
    PiloteModal pilote;
    // The steps alternate between the two dialogs: manager, editor cancelled, manager, editor for
    // Rouge, manager, editor for Bleu, manager closed with OK. Adding or removing one shifts all
    // those after it onto the wrong dialog.
    pilote.Puis([](QDialog& d) { ClicPlusTard(static_cast<Tfrm_GestionModeles&>(d).NouveauBtn); })
        .Puis(PiloteModal::Clique("CancelBtn"))
        .Puis([](QDialog& d) {
            auto& m = static_cast<Tfrm_GestionModeles&>(d);
            EXPECT_EQ(m.lbModelePCG->count(), 1);
            ClicPlusTard(m.NouveauBtn);
        })
        .Puis(PiloteModal::Tape("EditNom", QStringLiteral("Rouge")))
        .Puis([](QDialog& d) {
            auto& m = static_cast<Tfrm_GestionModeles&>(d);
            // A model just created becomes the selected one, which is also why Fichier ends on
            // Bleu.pcg.
            EXPECT_EQ(m.lbModelePCG->currentItem()->text(), QStringLiteral("Rouge"));
            ClicPlusTard(m.NouveauBtn);
        })
        .Puis(PiloteModal::Tape("EditNom", QStringLiteral("Bleu")))
        .Puis(PiloteModal::Clique("OKBtn"));
    EXPECT_TRUE(g.Execute(QString(), rep));
    QStringList noms;
    for (int i = 0; i < g.lbModelePCG->count(); ++i)
        noms << g.lbModelePCG->item(i)->text();
    // Creating under a name already listed adds a row and does not look for the old one, so rows 0
    // and 2 both stand for Bleu.pcg.
    EXPECT_EQ(noms, QStringList({QStringLiteral("Bleu"), QStringLiteral("Rouge"), QStringLiteral("Bleu")}));
    // value() gives an empty string past the end, so a list that is too short fails the check and
    // does not stop the program.
    EXPECT_EQ(g.lesModeles.value(1), rep + QStringLiteral("Rouge.pcg"));
    EXPECT_EQ(g.lesModeles.value(2), rep + QStringLiteral("Bleu.pcg"));
    EXPECT_EQ(g.Fichier, rep + QStringLiteral("Bleu.pcg"));
    // Written into the listed model: its other keys remain.
    EXPECT_EQ(Lit(rep + QStringLiteral("Bleu.pcg"), "TACTILE", "InterQ"), QStringLiteral("35"));
    EXPECT_EQ(Lit(rep + QStringLiteral("Bleu.pcg"), "PRES", "EAvant"), QStringLiteral("20"));
}

TEST_F(ModelesCadre, ManagerPreviewHidesAPieceThatIsNotFound)
{
    QImage(10, 10, QImage::Format_RGB32).save(rep + QStringLiteral("g.png"));
    // LargG is 20 in both models, so the left band has a width either way and only the missing
    // picture can hide the piece.
    Ecrit(QStringLiteral("a.pcg"), "[DEFAUT]\r\nnom=A\r\nIm_G=g.png\r\nIm_C=g.png\r\nLargG=20\r\n");
    Ecrit(QStringLiteral("b.pcg"),
          "[DEFAUT]\r\nnom=B\r\nIm_G=absente.png\r\nIm_C=absente.png\r\nLargG=20\r\n");
    Tfrm_GestionModeles g;
    PiloteModal pilote;
    pilote.Puis([](QDialog& d) {
        auto& m = static_cast<Tfrm_GestionModeles&>(d);
        // Each piece goes from found to missing and back to found, so hiding it for one model must
        // not keep it hidden for the next. The side and the centre are both tried.
        for (int piece : {TApercuCadre::G, TApercuCadre::C}) {
            QWidget* pb = m.ApercuCadre->pb[size_t(piece)];
            SCOPED_TRACE(pb->objectName().toStdString());
            m.lbModelePCG->setCurrentRow(0);
            // isVisible is true only while the parent windows are shown too, so this has to be
            // checked inside the step, with the dialog open.
            EXPECT_TRUE(pb->isVisible());
            m.lbModelePCG->setCurrentRow(1);
            EXPECT_FALSE(pb->isVisible());
            m.lbModelePCG->setCurrentRow(0);
            EXPECT_TRUE(pb->isVisible());
        }
        Clic(m.CancelBtn);
    });
    EXPECT_FALSE(g.Execute(rep + QStringLiteral("a.pcg"), rep));
}

TEST_F(ModelesCadre, ManagerModifiesTheSelectedModelInPlace)
{
    const QString a = Ecrit(QStringLiteral("a.pcg"), "[DEFAUT]\r\nnom=A\r\n");
    Tfrm_GestionModeles g;
    PiloteModal pilote;
    pilote.Puis([](QDialog& d) { ClicPlusTard(static_cast<Tfrm_GestionModeles&>(d).ModifierBtn); })
        .Puis([](QDialog& d) {
            EXPECT_EQ(E(d).EditNom->text(), QStringLiteral("A"));
            E(d).HauteurImagesH->setValue(12);
            Clic(E(d).OKBtn);
        })
        .Puis([](QDialog& d) {
            // Back in the manager, the preview must already show the 12 just saved, without
            // selecting the row again.
            EXPECT_EQ(static_cast<Tfrm_GestionModeles&>(d).ApercuCadre->HautH(), 12);
            Clic(static_cast<Tfrm_GestionModeles&>(d).CancelBtn);
        });
    EXPECT_FALSE(g.Execute(a, rep));
    // With steps left over, the checks inside them would never have run and the test could pass
    // without them.
    EXPECT_EQ(pilote.Restantes(), 0);
    // The editor saved into the model itself, so cancelling the manager afterwards does not undo
    // it.
    EXPECT_EQ(Lit(a, "DEFAUT", "HautH"), QStringLiteral("12"));
    EXPECT_EQ(g.lesModeles, QStringList{a});
}

TEST_F(ModelesCadre, ManagerDeletesAndAppliesTheSelectedModelOnly)
{
    const QString a = Ecrit(QStringLiteral("a.pcg"), "[DEFAUT]\r\nnom=A\r\n");
    const QString b = Ecrit(QStringLiteral("b.pcg"), "[DEFAUT]\r\nnom=B\r\n");
    const QString c = Ecrit(QStringLiteral("c.pcg"), "[DEFAUT]\r\nnom=C\r\n");
    QStringList appliques;
    ScriptedMessageBoxes boites;
    Tfrm_GestionModeles g;
    // Called with the file's path when a model is applied; the list keeps the calls in order, so
    // an extra one shows.
    g.OnApplique = [&](const QString& f) { appliques << f; };
    PiloteModal pilote;
    pilote.Puis([&](QDialog& d) {
        auto& m = static_cast<Tfrm_GestionModeles&>(d);
        Clic(m.SupprimerBtn); // nothing selected
        Clic(m.AppliquerBtn);
        EXPECT_EQ(m.lbModelePCG->count(), 3);
        EXPECT_TRUE(appliques.isEmpty());
        m.lbModelePCG->setCurrentRow(1);
        Clic(m.SupprimerBtn);
        EXPECT_FALSE(QFile::exists(b));
        // The paths and the rows are matched by index and must shrink together: once b is gone,
        // row 1 is C in both.
        EXPECT_EQ(m.lesModeles, QStringList({a, c}));
        EXPECT_EQ(m.lbModelePCG->item(1)->text(), QStringLiteral("C"));
        // The selection is cleared after a deletion and does not move to the next row, so the
        // Apply that follows has nothing to act on.
        EXPECT_TRUE(m.lbModelePCG->selectedItems().isEmpty());
        Clic(m.AppliquerBtn);
        EXPECT_TRUE(m.Fichier.isEmpty());
        // A model that cannot be deleted is reported and stays listed.
        m.lbModelePCG->setCurrentRow(1);
        // A folder takes the place of the file under the same name. Deleting it as a file fails
        // even for an administrator, which removing write permission would not ensure.
        QFile::remove(c);
        QDir().mkdir(c);
        Clic(m.SupprimerBtn);
        EXPECT_EQ(m.lbModelePCG->count(), 2);
        // The only box so far is the failure report, so the deletion that worked neither asked nor
        // reported anything.
        EXPECT_EQ(boites.Log().size(), 1);
        Clic(m.AppliquerBtn);
        // Applying leaves the manager open; it takes Cancel to close it.
        EXPECT_TRUE(m.isVisible());
        Clic(m.CancelBtn);
    });
    EXPECT_FALSE(g.Execute(QString(), rep));
    EXPECT_EQ(appliques, QStringList{c});
    // Cancel returns false but keeps the file already applied, so a caller cannot take false to
    // mean that nothing was.
    EXPECT_EQ(g.Fichier, c);
}

} // namespace

// The copy of the last applied model kept beside the program: applying that
// copy itself, under any spelling, keeps it; a copy that cannot be made whole
// (a full disk) keeps the previous one, so the next opening still finds it.
TEST_F(ModelesCadre, TheKeptCopyOfTheAppliedModelIsReplacedWholeOrKept)
{
    // Sets up one file that can be reached under several names, listed in Noms, and keeps its
    // first bytes so that later damage can be seen.
    const OrthographesFichier f(tmp.path(), QStringLiteral("Saisie._PCG"));
    // Replaces the path given by SetUp, so that the kept copy is this very file. The check below
    // stops the test if it is not, as the rest would prove nothing.
    StandardFolders::SetModulePath(f.Dossier + QStringLiteral("/Saisie"));
    ASSERT_EQ(FichierCopieModele(), f.Fichier);
    for (const QString& nom : f.Noms) {
        SCOPED_TRACE(nom.toStdString());
        EXPECT_TRUE(CopieModeleAppli(nom));
        // Stops at the first damaged copy, since the spellings after it would start from a file
        // already spoilt.
        ASSERT_TRUE(f.Intact());
    }

    // 50000 bytes against the limit of 20000 set below, so the copy fails part way and not at its
    // start.
    const QString bulle = Ecrit(QStringLiteral("Bulle.pcg"), QByteArray(50000, 'b'));
    // Going past the file size limit sends this signal, which ends the process by default. Once it
    // is ignored, the write fails with an error, as it would on a full disk.
    auto* signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit normale{};
    getrlimit(RLIMIT_FSIZE, &normale);
    rlimit limite = normale;
    // Only the soft limit is lowered; with the hard one left alone, the process can raise it again
    // without special rights.
    limite.rlim_cur = 20000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    const bool copie = CopieModeleAppli(bulle);
    // The limit covers the whole process, so it is lifted before any check that might make the
    // test program write a file.
    setrlimit(RLIMIT_FSIZE, &normale);
    std::signal(SIGXFSZ, signal);
    EXPECT_FALSE(copie);
    EXPECT_EQ(Octets(f.Fichier), f.Octets);

    // The kept copy has a second name here: it is not written through it.
    EXPECT_FALSE(CopieModeleAppli(bulle));
    EXPECT_EQ(Octets(f.Fichier), f.Octets);
    // With this other name gone the same copy succeeds, which shows that the second name was the
    // reason for the refusal.
    ASSERT_TRUE(QFile::remove(f.Noms.at(8)));
    EXPECT_TRUE(CopieModeleAppli(bulle));
    EXPECT_EQ(Octets(f.Fichier), QByteArray(50000, 'b'));
    // A missing source must fail without emptying or removing the copy already there.
    EXPECT_FALSE(CopieModeleAppli(rep + QStringLiteral("absent.pcg")));
    EXPECT_EQ(Octets(f.Fichier), QByteArray(50000, 'b'));
}
