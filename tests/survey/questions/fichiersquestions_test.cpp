// The files the question elements need beside the generated pages, and the
// moves and copies of those files.
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "support/ecrivains.h"
#include "support/golden.h"
#include "survey/model/copiesressources.h"
#include "survey/model/fakedocumentdv.h"
#include "survey/questions/formequestion.h"
#include "survey/questions/sortiequestionpage.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvrangedateplanner.h"
#include "survey/questions/tdvtexte.h"
#include "survey/questions/tdvuploadfile.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

namespace {

class FichiersQuestions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDossier.isValid());
        FDoc.FFichier = Chemin(QStringLiteral("D.dvs"));
        FDoc.FPathMod = Chemin(QStringLiteral("MOD/"));
        QDir(FDossier.path()).mkdir(QStringLiteral("MOD"));
    }

    QString Chemin(const QString& nom) const { return FDossier.path() + u'/' + nom; }

    void Ecrit(const QString& nom, const QByteArray& contenu = "x")
    {
        QFile f(Chemin(nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    }

    // The names of the files, without their folders, joined by ",".
    QString Fichiers(TObjetDV& element, bool tous = true)
    {
        element.SetAllFiles(tous);
        TStringList liste;
        element.GetFichierAttached(liste);
        QStringList noms;
        for (const QString& f : liste.ToQStringList())
            noms.append(ExtractFileName(f));
        return noms.join(u',');
    }

    QTemporaryDir FDossier;
    TFauxDocumentDV FDoc;
};

QByteArray Contenu(const QString& fichier)
{
    QFile f(fichier);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

} // namespace

TEST_F(FichiersQuestions, TexteListeControleEtAffectation)
{
    Ecrit(QStringLiteral("liste.txt"));
    auto texte = CreateObjetDV<TDVTexte>(&FDoc);
    texte->SetUseFichierAideSaisie(true);
    texte->SetFichierAideSaisie(QStringLiteral("liste.txt"));
    texte->SetUseControleSaisie(true);
    texte->SetFichierDeControle(QStringLiteral("controle.txt"));
    texte->SetUseAffectFichierTexte(true);
    texte->SetAffectFichierTexte(QStringLiteral("affecte.txt"));
    EXPECT_EQ(Fichiers(*texte), QStringLiteral("liste.txt,controle.txt,affecte.txt"));

    // A list served from elsewhere is not shipped with every file.
    texte->SetCheminServeurListe(QStringLiteral("http://serveur/liste"));
    EXPECT_FALSE(Fichiers(*texte).split(u',').contains(QStringLiteral("liste.txt")));
    EXPECT_TRUE(Fichiers(*texte, false).split(u',').contains(QStringLiteral("liste.txt")));

    // A classic data file goes with its questionnaire.
    texte->SetCheminServeurListe(QString());
    texte->SetFichierAideSaisie(QStringLiteral("enq.G01"));
    EXPECT_TRUE(texte->IsAideSaisieVultar());
    const QStringList avecDonnees = Fichiers(*texte).split(u',');
    EXPECT_TRUE(avecDonnees.contains(QStringLiteral("enq.G01")));
    EXPECT_TRUE(avecDonnees.contains(QStringLiteral("enq.p")));
}

TEST_F(FichiersQuestions, TexteFenetreDeRechercheEtSesFichiers)
{
    Ecrit(QStringLiteral("popup.htm"), "<html><body><img src=\"logo.gif\"></body></html>");
    Ecrit(QStringLiteral("logo.gif"));
    Ecrit(QStringLiteral("base.CSV"));
    auto texte = CreateObjetDV<TDVTexte>(&FDoc);
    texte->SetFichierModeleAideSaisie(QStringLiteral("popup.htm"));
    texte->SetChaineConnexion(Chemin(QStringLiteral("base.CSV")));
    EXPECT_EQ(Fichiers(*texte), QString()); // neither enriched nor searching
    texte->SetUseChaineConnexion(true);
    EXPECT_EQ(Fichiers(*texte), QStringLiteral("popup.htm,logo.gif,base.CSV"));
}

TEST_F(FichiersQuestions, TexteCopiesSansEcraser)
{
    Ecrit(QStringLiteral("liste.txt"), "liste");
    Ecrit(QStringLiteral("controle.txt"), "controle");
    Ecrit(QStringLiteral("popup.htm"), "nouveau");
    QDir(FDossier.path()).mkdir(QStringLiteral("dest"));
    const QString dest = Chemin(QStringLiteral("dest"));
    QFile::copy(Chemin(QStringLiteral("controle.txt")), dest + QStringLiteral("/popup.htm"));

    auto texte = CreateObjetDV<TDVTexte>(&FDoc);
    texte->SetFichierAideSaisie(QStringLiteral("liste.txt"));
    texte->SetFichierDeControle(QStringLiteral("controle.txt"));
    texte->SetEnrichissable(true);
    texte->SetFichierModeleAideSaisie(QStringLiteral("popup.htm"));
    {
        TCopiesRessources copies;
        texte->CopierFichierAttache(dest, copies);
        EXPECT_EQ(copies.NonCopiees(), QStringList());
    }
    EXPECT_EQ(Contenu(dest + QStringLiteral("/popup.htm")), "controle"); // never overwritten
}

TEST_F(FichiersQuestions, QualiModeleCurseurEtImagesDeCases)
{
    Ecrit(QStringLiteral("modele.htm"), "<html><body><img src=\"fond.gif\"></body></html>");
    Ecrit(QStringLiteral("fond.gif"));
    Ecrit(QStringLiteral("pos3.gif"));
    Ecrit(QStringLiteral("pos0.gif"));
    Ecrit(QStringLiteral("barreh.gif"));
    Ecrit(QStringLiteral("coche.gif"));
    Ecrit(QStringLiteral("vide.gif"));
    auto quali = CreateObjetDV<TDVQuali>(&FDoc);
    quali->SetUseFichierModele(true);
    quali->SetFichierModele(QStringLiteral("modele.htm"));
    EXPECT_EQ(Fichiers(*quali), QStringLiteral("fond.gif"));
    EXPECT_EQ(Fichiers(*quali, false), QStringLiteral("modele.htm"));

    quali->SetUseFichierModele(false);
    quali->SetPresentation(TTypePresQuali::tqCurseur);
    quali->SetImageCurseurHorizontal(QStringLiteral("barreh.gif"));
    quali->SetImageCurseurVertical(QStringLiteral("barrev.gif"));
    quali->Curseurs().SetText(QStringLiteral("pos3.gif"));
    EXPECT_EQ(quali->ImageCurseurRepos(), Chemin(QStringLiteral("pos0.gif")));
    EXPECT_EQ(Fichiers(*quali), QStringLiteral("barreh.gif,pos0.gif,pos3.gif"));

    quali->SetPresentation(TTypePresQuali::tqCocheNumGauche);
    quali->SetImagesCaseChecked(QStringLiteral("coche.gif"));
    quali->SetImagesCaseEmpty(QStringLiteral("vide.gif"));
    quali->SetUseImagesCase(true);
    EXPECT_EQ(Fichiers(*quali), QString());
    quali->SetUseImagesCasePerso(true);
    EXPECT_EQ(Fichiers(*quali), QStringLiteral("coche.gif,vide.gif"));
}

// An upload question's model and an interval planner's model give the same
// files: the files the model names (and the model itself when the element
// keeps its internal files), or the model alone when only the main files
// are asked for; a model that does not exist gives nothing.
TEST_F(FichiersQuestions, ModeleUploadEtPlanningMemesFichiers)
{
    Ecrit(QStringLiteral("modele.htm"), "<html><body><img src=\"fond.gif\"></body></html>");
    Ecrit(QStringLiteral("fond.gif"));
    auto upload = CreateObjetDV<TDVUploadFile>(&FDoc);
    upload->SetUseModeleUpload(true);
    auto planning = CreateObjetDV<TDVRangeDatePlanner>(&FDoc);
    const struct
    {
        const char* cas;
        QString modele;
        bool tous;
        bool internes;
        QString attendu;
    } cas[] = {
        {"all files", QStringLiteral("modele.htm"), true, false, QStringLiteral("fond.gif")},
        {"all files, internal kept", QStringLiteral("modele.htm"), true, true,
         QStringLiteral("modele.htm,fond.gif")},
        {"main files only", QStringLiteral("modele.htm"), false, false, QStringLiteral("modele.htm")},
        {"missing model", QStringLiteral("absent.htm"), true, false, QString()},
        {"missing model, main files only", QStringLiteral("absent.htm"), false, false, QString()},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        upload->SetModeleUpload(c.modele);
        upload->SetIsRecupFichierInterne(c.internes);
        planning->SetModeleHTML(c.modele);
        planning->SetIsRecupFichierInterne(c.internes);
        EXPECT_EQ(Fichiers(*upload, c.tous), c.attendu);
        EXPECT_EQ(Fichiers(*planning, c.tous), c.attendu);
    }
}

TEST_F(FichiersQuestions, QualiReposSansFichierGardeLeNomStocke)
{
    auto quali = CreateObjetDV<TDVQuali>(&FDoc);
    EXPECT_EQ(quali->ImageCurseurRepos(), QString());
    quali->Curseurs().SetText(QStringLiteral("img\\pos3.gif"));
    EXPECT_EQ(quali->ImageCurseurRepos(), QStringLiteral("img\\pos3.gif"));
}

// A file goes into the folder over an older copy; a file that is already
// the one in that folder keeps its bytes (copying it onto itself would lose
// them); a missing file or a blank folder changes nothing.
TEST_F(FichiersQuestions, CopieFichierDansDossier)
{
    QDir(FDossier.path()).mkdir(QStringLiteral("dest"));
    Ecrit(QStringLiteral("fond.gif"), "nouveau");
    Ecrit(QStringLiteral("dest/fond.gif"), "ancien");
    CopieFichierDansDossier(Chemin(QStringLiteral("fond.gif")), Chemin(QStringLiteral("dest")));
    EXPECT_EQ(Contenu(Chemin(QStringLiteral("dest/fond.gif"))), "nouveau");

    CopieFichierDansDossier(Chemin(QStringLiteral("dest/fond.gif")), Chemin(QStringLiteral("dest/")));
    EXPECT_EQ(Contenu(Chemin(QStringLiteral("dest/fond.gif"))), "nouveau");

    CopieFichierDansDossier(Chemin(QStringLiteral("absent.gif")), Chemin(QStringLiteral("dest")));
    EXPECT_FALSE(QFile::exists(Chemin(QStringLiteral("dest/absent.gif"))));
    // A blank folder would otherwise mean the working folder.
    ASSERT_FALSE(QFile::exists(QStringLiteral("fond.gif")));
    CopieFichierDansDossier(Chemin(QStringLiteral("fond.gif")), QString());
    EXPECT_FALSE(QFile::exists(QStringLiteral("fond.gif")));
}

// The files a choice question's model or map names, copied beside the
// pages while they are generated: whatever stands under the name is refused
// and stops the generation naming the file and why, nothing written through.
TEST(CopieFichierDansDossierGeneration, AFileThatCannotBeCopiedStopsTheGenerationAndIsNamed)
{
    QTemporaryDir sources;
    FormesHostiles formes(QStringLiteral("fond.gif"));
    formes.Verifie([&](const QString& chemin) {
        const QString source = sources.filePath(QFileInfo(chemin).fileName());
        QFile f(source);
        if (f.open(QIODevice::WriteOnly))
            f.write("GIF89a le fond");
        f.close();
        const QString dit =
            CeQuiEstDit([&] { CopieFichierDansDossier(source, QFileInfo(chemin).absolutePath()); });
        return dit.isEmpty() || dit.contains(QStringLiteral("puis générez à nouveau")) ? dit
                                                                                       : QStringLiteral("?");
    });
}

// The size of a picture file as the pages use it: read from the file; an
// invalid size when the name is blank, the file is missing or it holds no
// picture.
TEST_F(FichiersQuestions, TailleFichierImage)
{
    ASSERT_TRUE(QImage(3, 5, QImage::Format_RGB32).save(Chemin(QStringLiteral("barre.png"))));
    Ecrit(QStringLiteral("texte.gif"), "pas une image");
    EXPECT_EQ(TailleFichierImage(Chemin(QStringLiteral("barre.png"))), QSize(3, 5));
    for (const QString& nom :
         {QString(), Chemin(QStringLiteral("absent.png")), Chemin(QStringLiteral("texte.gif"))}) {
        SCOPED_TRACE(nom.toStdString());
        EXPECT_FALSE(TailleFichierImage(nom).isValid());
    }
}
