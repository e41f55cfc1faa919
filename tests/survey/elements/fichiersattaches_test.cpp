// Files the page elements publish with the pages, and their moves and
// copies into another folder.
#include "documentelements.h"
#include "support/golden.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/elements/tdvinserttexte.h"
#include "survey/elements/tdvsousquestionnairev2.h"
#include "survey/elements/tdvtheme.h"
#include "survey/model/copiesressources.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Checks which files an element reports as attached and what happens when they are copied to
// another folder. The fixture registers the page classes, then writes a template, the image it
// refers to and a theme image into a temporary folder, so each test starts from the same three
// files. Elements are created without a document and given full paths into that folder; the lists
// they return are reduced to sorted file names before being compared.
class FichiersAttaches : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterElementsPage();
        // The template names its image without a folder, so the image can only be found beside the
        // template.
        Ecrit(QStringLiteral("modele.htm"), "<html><body><img src=\"logo.png\">[TXT]</body></html>");
        Ecrit(QStringLiteral("logo.png"), "png");
        Ecrit(QStringLiteral("haut.gif"), "gif");
    }

    QString Chemin(const QString& nom) const { return QDir::toNativeSeparators(FDossier.filePath(nom)); }
    void Ecrit(const QString& nom, const QByteArray& octets) const
    {
        QFile f(FDossier.filePath(nom));
        // A failure here ends this helper only; the test that needs the file still runs.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }

    static QStringList Noms(const TStringList& liste)
    {
        QStringList noms;
        // Folders are dropped and the names sorted, so the order of discovery does not matter.
        // Duplicates stay: a file reported twice makes the comparison fail.
        for (int i = 0; i < liste.Count(); ++i)
            noms.append(QFileInfo(liste[i]).fileName());
        noms.sort();
        return noms;
    }

    QTemporaryDir FDossier;
};

} // namespace

TEST_F(FichiersAttaches, TemplatesBringTheFilesTheyReferTo)
{
    struct Cas
    {
        const char* nom;
        std::function<std::unique_ptr<TObjetDV>(const QString&)> element;
        bool tousFichiers;
        bool fichiersInternes;
        QStringList attendus;
    };
    const auto tableau = [](const QString& modele) {
        auto t = CreateObjetDV<TDVDebTableau>(nullptr);
        t->UseFichierModele = true;
        t->SetFichierModele(modele);
        return std::unique_ptr<TObjetDV>(std::move(t));
    };
    const auto texte = [](const QString& modele) {
        auto t = CreateObjetDV<TDVInsertTexte>(nullptr);
        t->SetModeleHTML(modele);
        return std::unique_ptr<TObjetDV>(std::move(t));
    };
    const auto bloc = [](const QString& modele) {
        auto t = CreateObjetDV<TDVSousQuestionnaireV2>(nullptr);
        t->SetFichierModele(modele);
        return std::unique_ptr<TObjetDV>(std::move(t));
    };
    const QStringList tous{QStringLiteral("logo.png"), QStringLiteral("modele.htm")};
    const QStringList image{QStringLiteral("logo.png")};
    const QStringList modele{QStringLiteral("modele.htm")};
    // The internal-files switch works in opposite ways. For a table it takes the template out of
    // the list and leaves the image; for a text it adds the template to the image. Without all
    // files, both report the template alone.
    const Cas cas[] = {
        {"table, all files", tableau, true, false, tous},
        {"table, internal files kept apart", tableau, true, true, image},
        {"table, template only", tableau, false, false, modele},
        {"text, all files", texte, true, false, image},
        {"text, internal files", texte, true, true, tous},
        {"text, model only", texte, false, false, modele},
        {"block, all files", bloc, true, false, tous},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto element = c.element(Chemin(QStringLiteral("modele.htm")));
        element->SetAllFiles(c.tousFichiers);
        element->SetIsRecupFichierInterne(c.fichiersInternes);
        TStringList fichiers;
        element->GetFichierAttached(fichiers);
        EXPECT_EQ(Noms(fichiers), c.attendus);
    }
}

TEST_F(FichiersAttaches, ThemeImagesCopyWithoutOverwriting)
{
    QTemporaryDir cible;
    auto theme = CreateObjetDV<TDVTheme>(nullptr);
    theme->UseShowHideTheme = true;
    theme->SetImageUp(Chemin(QStringLiteral("haut.gif")));
    // No such file is written by SetUp, and the list below must then hold haut.gif alone.
    theme->SetImageDown(Chemin(QStringLiteral("absent.gif")));
    TStringList fichiers;
    theme->GetFichierAttached(fichiers);
    EXPECT_EQ(Noms(fichiers), QStringList{QStringLiteral("haut.gif")});

    // A copy that finds the file already there leaves the stored name.
    QFile::copy(FDossier.filePath(QStringLiteral("logo.png")), cible.filePath(QStringLiteral("haut.gif")));
    {
        // The inner block ends the life of copies before the stored name and the file are checked,
        // so whatever its destructor does is covered too.
        TCopiesRessources copies;
        theme->CopierFichierAttache(cible.path(), copies);
        // A file already present in the target does not count as one that could not be copied.
        EXPECT_EQ(copies.NonCopiees(), QStringList());
    }
    EXPECT_EQ(theme->ImageUp(), Chemin(QStringLiteral("haut.gif")));
    QFile f(cible.filePath(QStringLiteral("haut.gif")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The target's haut.gif was made from logo.png and holds "png", while the theme's own image
    // holds "gif". Reading "png" here proves that the existing file was not overwritten.
    EXPECT_EQ(f.readAll(), QByteArray("png"));
}
