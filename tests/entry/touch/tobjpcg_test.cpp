// The touch settings of a layout model file: defaults, key rules, the file
// kept whole when saved.
#include "entry/touch/tobjpcg.h"

#include "platform/exception.h"
#include "support/lecteurs.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Runs the layout model against real files: the fixture writes exact bytes into a temporary
// folder, loads them, and the tests compare the resulting fields or the bytes left after saving.
// Input is raw bytes because line ends and the single-byte encoding are part of what is checked.
// Charge serves the tests that only load; those that save or expect a failure build their own
// model and set its path first, since both loading and saving work from FFichier. The last test
// stands outside the fixture and hands a load function to a shared helper.
class ModelePCG : public ::testing::Test
{
protected:
    // Opening for writing truncates, so a second call in the same test replaces the previous
    // model. The file is closed when f goes out of scope, so the bytes are on disk before the
    // caller loads them.
    QString Fichier(const QByteArray& octets)
    {
        const QString chemin = tmp.filePath(QStringLiteral("m.pcg"));
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
        return chemin;
    }
    // A file that cannot be opened gives an empty array, so the failure shows up in the caller's
    // comparison.
    static QByteArray Lit(const QString& chemin)
    {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    TObjPCG Charge(const QByteArray& octets)
    {
        TObjPCG m;
        m.FFichier = Fichier(octets);
        m.Charger();
        return m;
    }
    // Each test gets its own fixture object and so its own folder, which is deleted with it.
    QTemporaryDir tmp;
};

} // namespace

TEST_F(ModelePCG, AnEmptyNameGivesTheDefaults)
{
    TObjPCG m;
    m.Charger();
    EXPECT_EQ(m.TaHautH, 60);
    EXPECT_EQ(m.TaHautB, 60);
    EXPECT_EQ(m.TaLargG, 40);
    EXPECT_EQ(m.TaLargD, 40);
    EXPECT_EQ(m.TaCoulCadreH, 10518608);
    EXPECT_EQ(m.TaCoulCadreB, 10518608);
    EXPECT_EQ(m.TaAccueilImage, QStringLiteral("AccueilEcranTactilev1.jpg"));
    EXPECT_EQ(m.TaLargeurEcran, 800);
    EXPECT_EQ(m.TaHauteurEcran, 600);
    EXPECT_TRUE(m.TaUseSDPageAuto);
    EXPECT_TRUE(m.TaRetourArriere);
    EXPECT_TRUE(m.TaRetourDebut);
    EXPECT_TRUE(m.TaNumeroteQuestOrdre);
    EXPECT_FALSE(m.TaAvancerAuto);
    EXPECT_EQ(m.TaImgCoche, QStringLiteral("Coche.gif"));
    EXPECT_EQ(m.TaImgDeCoche, QStringLiteral("NonCoche.gif"));
    EXPECT_EQ(m.TaImgTexteDown, QStringLiteral("NonCoche.gif"));
    EXPECT_EQ(m.TaApresTitre, 20);
    EXPECT_EQ(m.TaApresTitreHeure, 20);
    EXPECT_EQ(m.TaPosHoriTab, 2);
    EXPECT_EQ(m.TaPosXBtnLegende, -1);
    EXPECT_EQ(m.TaRectRetourDebutNon, (TRect{20, 0, 40, 20}));
    EXPECT_EQ(m.TaRectFermerLegende, (TRect{0, 0, 20, 20}));
    EXPECT_EQ(m.TaPoliceInfo, TFont());
}

TEST_F(ModelePCG, DependentDefaultsFollowTheKeyJustRead)
{
    // Three keys fill nine fields: a field whose own key is absent takes the value of the key it
    // depends on. InterQ=35 thus replaces the usual 20 in all six title gaps, and the pressed
    // picture follows a.gif instead of NonCoche.gif.
    const TObjPCG m = Charge("[TACTILE]\r\nInterQ=35\r\nInterRepY=4\r\nIm_Bouton_texte=a.gif\r\n");
    for (qint32 v : {m.TaApresTitre, m.TaApresTitreQuali, m.TaApresTitreQuanti, m.TaApresTitreTexte,
                     m.TaApresTitreDate, m.TaApresTitreHeure})
        EXPECT_EQ(v, 35);
    EXPECT_EQ(m.TaInterRepYQuali, 4);
    EXPECT_EQ(m.TaImgTexte, QStringLiteral("a.gif"));
    EXPECT_EQ(m.TaImgTexteDown, QStringLiteral("a.gif"));
}

TEST_F(ModelePCG, KeysIgnoreCaseAndValuesConvertOrFallBack)
{
    // Covers one conversion per key: 0x10 is read as hexadecimal with its spaces trimmed, giving
    // 16; abc is no number, so HautH stays at 60; 7 counts as true. A key present with no value
    // gives an empty picture name, not the default one.
    const TObjPCG m = Charge("[tactile]\r\ninterq = 0x10 \r\nHAUTH=abc\r\nAvancerAuto=7\r\nPosTheme=258\r\n"
                             "ACCUEILImage=\r\n[DEFAUT]\r\nnom=Bleu\r\n");
    EXPECT_EQ(m.TaApresTitre, 16);
    EXPECT_EQ(m.TaHautH, 60);
    EXPECT_TRUE(m.TaAvancerAuto);
    EXPECT_EQ(m.TaPosTheme, TPosThemeTactile::tpttAuDessusQuestion); // the low byte of 258
    EXPECT_EQ(m.TaAccueilImage, QString());
    EXPECT_EQ(m.Nom, QStringLiteral("Bleu"));
}

TEST_F(ModelePCG, RectanglesAreRefusedWholeOrTakenWhole)
{
    struct Cas
    {
        const char* texte;
        // A refused text gives the full default 0,0,20,20; the parts that did parse, such as
        // 1,2,3, are not kept.
        TRect attendu;
    } cas[] = {
        {"1,2,3", {0, 0, 20, 20}},
        {"1,2,3,x4", {0, 0, 20, 20}},
        {"10,20,30,40", {10, 20, 30, 40}},
        {"10,20,30,4,5", {0, 0, 20, 20}}, // the fourth part is the whole rest
        {"", {0, 0, 20, 20}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        const TObjPCG m =
            Charge(QByteArray("[TACTILE_RETOUR_DEBUT]\r\nRectRetourDebutOui=") + c.texte + "\r\n");
        EXPECT_EQ(m.TaRectRetourDebutOui, c.attendu);
    }
    EXPECT_EQ(TObjPCG::RectVersTexte(TRect{1, -2, 3, 4}), QStringLiteral("1,-2,3,4"));
}

TEST_F(ModelePCG, FontsReadFromTheirTextOrStayAsBuilt)
{
    // The parts are colour, name, size and four style digits; 1000 sets bold alone. The empty
    // PoliceInfo leaves the font as a new TFont.
    const TObjPCG m = Charge("[TACTILE]\r\nPoliceInfo=\r\nPoliceQuest=255,Verdana,14,1000\r\n");
    EXPECT_EQ(m.TaPoliceInfo, TFont());
    EXPECT_EQ(m.TaPoliceQuest.Color(), 255);
    EXPECT_EQ(m.TaPoliceQuest.Name(), QStringLiteral("Verdana"));
    EXPECT_EQ(m.TaPoliceQuest.Size(), 14);
    EXPECT_EQ(m.TaPoliceQuest.Style(), TFontStyles(TFontStyle::fsBold));
}

TEST_F(ModelePCG, SavingKeepsTheKeyboardFrameAndAppendsNewKeysToTheirSection)
{
    const QByteArray defaut = "[DEFAUT]\r\nnom=Mod\xe8le\r\nIm_HG=hg.bmp\r\n";
    // Placed after [TACTILE] so that new touch keys have to be inserted in the middle of the file,
    // with this section moved but unchanged.
    const QByteArray pres = "[PRES]\r\nPoliceQ=0,Arial,10,0000\r\n";
    const QString chemin = Fichier(defaut + "[TACTILE]\r\nHautH=12\r\n" + pres);
    TObjPCG m;
    m.FFichier = chemin;
    m.Charger();
    EXPECT_EQ(m.Nom, QStringLiteral("Modèle"));
    // One key already in the file and one missing from it, so both replacing and adding are
    // exercised.
    m.TaHautH = 80;
    m.TaImgLegende = QStringLiteral("l\u00e9gende.jpg");
    m.Enregistrer();

    const QByteArray octets = Lit(chemin);
    // Matching from the first byte shows that [DEFAUT] is untouched, including the è byte and
    // Im_HG, and that HautH is changed in place with the added keys right after it.
    ASSERT_TRUE(octets.startsWith(QByteArray(defaut + "[TACTILE]\r\nHautH=80\r\nutilisable=0\r\n")));
    const qsizetype posPres = octets.indexOf(pres);
    // indexOf gives -1 when nothing is found, which would satisfy the order check below if this
    // did not stop the test first.
    ASSERT_GT(posPres, 0);
    // The existing sections stay where they were; the new ones follow the file.
    EXPECT_LT(posPres, octets.indexOf("[TACTILE_RETOUR_DEBUT]"));
    EXPECT_TRUE(octets.contains(
        QByteArray("NumeroteQuestOrdre=1\r\nQuestsPourReinit=\r\nForceRechercheLocale=0\r\n" + pres)));
    EXPECT_TRUE(octets.contains("ImgLegende=l\xe9gende.jpg\r\n")); // Windows-1252
    // A derived default is written out as a key of its own, so on the next load it no longer
    // follows Im_Bouton_texte.
    EXPECT_TRUE(octets.contains("Im_Bouton_textedown=NonCoche.gif\r\n"));

    // A fresh model, so matching values can only have come through the file; the rectangle and the
    // font also make the round trip through their text form.
    TObjPCG relu;
    relu.FFichier = chemin;
    relu.Charger();
    EXPECT_EQ(relu.TaHautH, 80);
    EXPECT_EQ(relu.TaImgLegende, m.TaImgLegende);
    EXPECT_EQ(relu.TaRectRetourDebutNon, m.TaRectRetourDebutNon);
    EXPECT_EQ(relu.TaPoliceCoche, m.TaPoliceCoche);
}

TEST_F(ModelePCG, AFileThatCannotBeReadIsAnErrorAndChangesNothing)
{
    // A folder under the model's name exists but opens as no file.
    const QString chemin = tmp.filePath(QStringLiteral("dossier.pcg"));
    ASSERT_TRUE(QDir().mkpath(chemin));
    TObjPCG m;
    // Differs from the default of 60, so a load that reset the fields before failing would be
    // noticed.
    m.TaHautH = 5;
    m.FFichier = chemin;
    EXPECT_THROW(m.Charger(), EFOpenError);
    EXPECT_EQ(m.TaHautH, 5);
    EXPECT_THROW(m.Enregistrer(), Exception);
}

TEST_F(ModelePCG, SupprimeCheminKeepsFileNamesOfTheEighteenPictures)
{
    TObjPCG m;
    m.TaImgCoche = QStringLiteral("C:\\Modeles\\Coche.gif");
    m.TaImgCadreC = QStringLiteral("/a/b/c.png");
    // Not one of the pictures that SupprimeChemin shortens, so its folder must survive.
    m.TaImgLegende = QStringLiteral("C:\\x\\leg.jpg");
    m.SupprimeChemin();
    EXPECT_EQ(m.TaImgCoche, QStringLiteral("Coche.gif"));
    EXPECT_EQ(m.TaImgCadreC, QStringLiteral("c.png"));
    EXPECT_EQ(m.TaImgLegende, QStringLiteral("C:\\x\\leg.jpg"));
}

// A model is the operator's own and may be reached through a link; what is
// no file under its name is said, never waited on, never taken for the
// defaults. A missing model gives the defaults, as it always did.
TEST(ModelePCGLu, WhatIsNoFileUnderTheModelsNameIsSaidAtOnce)
{
    // The content carries a name because the function below tells a model that was read from the
    // defaults by that name alone.
    const FormesLues formes(QStringLiteral("tactile.pcg"), FormesLues::LienSuivi,
                            "[DEFAUT]\r\nnom=le modele lu\r\n", QStringLiteral("le modele lu"));
    formes.Verifie(
        [](const QString& chemin) {
            // Reduces each outcome to one string the helper can compare: the error message, the
            // name read, or défauts when the name is empty.
            TObjPCG m;
            m.FFichier = chemin;
            try {
                m.Charger();
            } catch (const Exception& e) {
                return e.Message();
            }
            return m.Nom.isEmpty() ? QStringLiteral("défauts") : m.Nom;
        },
        QStringLiteral("défauts"));
}
