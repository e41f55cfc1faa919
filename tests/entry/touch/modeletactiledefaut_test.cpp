// The layout model that ships with the program, read back from its files:
// the ini text by its keys, the pictures decoded.
#include "entry/touch/habillagetactile.h"
#include "entry/touch/listemodeles.h"
#include "entry/touch/modeletactiledefaut.h"
#include "platform/standardfolders.h"
#include "platform/tinifile.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

TEST(ModeleTactileDefaut, EcritUnModeleSansNomEtSesImages)
{
    QTemporaryDir tmp;
    const QString dossier = tmp.filePath(QStringLiteral("prog"));
    // An older model in the same place: none of its keys stays.
    ASSERT_TRUE(QDir().mkpath(dossier));
    {
        QFile ancien(QDir(dossier).filePath(ModeleTactileDefaut::SFichier));
        ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
        ancien.write("[DEFAUT]\r\nnom=Ancien\r\n[TACTILE]\r\nCleDisparue=1\r\n");
    }
    ModeleTactileDefaut::Ecrit(dossier);

    const TIniFile ini(QDir(dossier).filePath(ModeleTactileDefaut::SFichier));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("DEFAUT"), QStringLiteral("nom")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("TACTILE"), QStringLiteral("CleDisparue")));
    const QString t = QStringLiteral("TACTILE");
    const struct
    {
        const char* cle;
        const char* valeur;
    } cles[] = {{"Im_Bouton_Coche", "Coche.png"},  {"Im_Bouton_DeCoche", "NonCoche.png"},
                {"Im_Bouton_texte", "Touche.png"}, {"Im_Bouton_texteDown", "ToucheEnfoncee.png"},
                {"ACCUEILImage", "Accueil.png"},   {"Im_Bouton_Suiv", ""},
                {"Im_Bouton_Valider", ""},         {"CoulCadreC", "16777215"},
                {"CoulCadreH", "10518608"},        {"UseSDPageAuto", "1"}};
    for (const auto& c : cles) {
        SCOPED_TRACE(c.cle);
        EXPECT_TRUE(ini.ValueExists(t, QString::fromLatin1(c.cle)));
        EXPECT_EQ(ini.ReadString(t, QString::fromLatin1(c.cle), QStringLiteral("?")),
                  QString::fromLatin1(c.valeur));
    }
    // Every picture it names is there and decodes; the boxes are square.
    for (const QString& nom : ModeleTactileDefaut::Images()) {
        SCOPED_TRACE(nom.toStdString());
        const QImage image(QDir(dossier).filePath(nom));
        ASSERT_FALSE(image.isNull());
        if (nom.contains(QStringLiteral("Coche")))
            EXPECT_EQ(image.size(), QSize(40, 40));
    }
    // Unnamed, it stays out of the model lists, and touch entry finds it
    // when no model is chosen.
    EXPECT_TRUE(ListeModeles(dossier + QLatin1Char('/')).isEmpty());
    StandardFolders::SetModulePath(QDir(dossier).filePath(QStringLiteral("Saisie")));
    EXPECT_EQ(QFileInfo(HabillageTactile::ResoutFichierModele(QString())).fileName(),
              ModeleTactileDefaut::SFichier);
    StandardFolders::Reset();
}
