// Files the questions need beside the pages, texts in several languages and
// the data fields they name.
#include "base/tlfieldmps.h"
#include "base/tlobjlangue.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/model/copiesressources.h"
#include "survey/model/fakedocumentdv.h"
#include "survey/questions/tdv_changepassword.h"
#include "survey/questions/tdvdate.h"
#include "survey/questions/tdvheure.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvtransition.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Has to name the same language as the code "ENG": the slider test files its translation under
// this number and reads it back with "ENG" active.
constexpr qint32 LcidAnglais = 2057;

// Each test gets its own temporary folder, removed with the fixture. `FDoc` is declared after
// `FDossier`, so it is destroyed while the folder still exists.
class FichiersLangues : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Opening a file for writing does not create its parent folder, so `Cree("img/...")` would
        // fail without this.
        QDir(FDossier.path()).mkdir(QStringLiteral("img"));
        // Only the path is set; no test here creates the file. Its folder is what relative names
        // such as "aide.txt" are resolved against.
        FDoc.FFichier = Chemin("enq.dvs");
    }
    QString Chemin(const char* nom) const { return FDossier.filePath(QString::fromLatin1(nom)); }
    // A failed ASSERT leaves only this helper, not the calling test. The file is closed, and so
    // fully written, when `f` goes out of scope.
    void Cree(const char* nom, const QByteArray& contenu = QByteArray("x"))
    {
        QFile f(Chemin(nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    }

    QTemporaryDir FDossier;
    TFauxDocumentDV FDoc;
};

} // namespace

TEST_F(FichiersLangues, NumericFilesAreListedOnceAndResolved)
{
    Cree("aide.txt");
    Cree("img/barre.gif");
    Cree("img/curseur.gif");
    Cree("img/bout.gif");
    auto quanti = CreateObjetDV<TDVQuanti>(&FDoc);
    quanti->SetUseFichierAideSaisie(true);
    quanti->SetFichierAideSaisie(QStringLiteral("aide.txt"));
    quanti->SetImageBarreDefH(QStringLiteral("img/barre.gif"));
    quanti->SetImageCurseurDefH(QStringLiteral("img/curseur.gif"));
    // The ends and graduations lie beside the bar picture.
    quanti->SetImageBarreExtremite(QStringLiteral("bout.gif"));
    // The same picture as the ends, on purpose: the last row below expects "img/bout.gif" once, so
    // four files and not five.
    quanti->SetImageBarreGraduation(QStringLiteral("bout.gif"));

    // The scale alone brings no picture: its ends and graduations are listed only when the slider
    // is on too. The help file is in every row.
    const struct
    {
        bool curseur;
        bool echelle;
        QStringList fichiers;
    } cas[] = {
        {false, true, {Chemin("aide.txt")}},
        {true, false, {Chemin("aide.txt"), Chemin("img/barre.gif"), Chemin("img/curseur.gif")}},
        {true,
         true,
         {Chemin("aide.txt"), Chemin("img/barre.gif"), Chemin("img/curseur.gif"), Chemin("img/bout.gif")}},
    };
    for (const auto& c : cas) {
        // The expected count (1, 3 or 4) differs in each row, so it tells which one failed.
        SCOPED_TRACE(c.fichiers.size());
        quanti->SetUseBarreDefilement(c.curseur);
        quanti->SetUseEchelle(c.echelle);
        TStringList liste;
        quanti->GetFichierAttached(liste);
        QStringList lus;
        // Both sides are normalised, so only the files and their order are compared, not how a
        // path is spelled.
        for (int i = 0; i < liste.Count(); ++i)
            lus.append(QDir::cleanPath(liste[i]));
        QStringList attendus;
        for (const QString& f : c.fichiers)
            attendus.append(QDir::cleanPath(f));
        EXPECT_EQ(lus, attendus);
    }
}

TEST_F(FichiersLangues, NumericSliderPicturesAreCopiedBesideThePages)
{
    Cree("img/barre.gif", "barre");
    Cree("aide.txt", "aide");
    QDir(FDossier.path()).mkdir(QStringLiteral("pages"));
    auto quanti = CreateObjetDV<TDVQuanti>(&FDoc);
    quanti->SetUseBarreDefilement(true);
    quanti->SetImageBarreDefH(QStringLiteral("img/barre.gif"));
    // Never created: a missing picture must be neither copied nor reported as a failed copy.
    quanti->SetImageCurseurDefH(QStringLiteral("img/absent.gif"));
    {
        TCopiesRessources copies;
        quanti->CopierFichierAttache(Chemin("pages"), copies);
        EXPECT_EQ(copies.NonCopiees(), QStringList());
    }
    // The copy lands directly in the folder: "img/barre.gif" becomes "pages/barre.gif", without
    // its "img" part.
    EXPECT_TRUE(QFile::exists(Chemin("pages/barre.gif")));
    EXPECT_FALSE(QFile::exists(Chemin("pages/absent.gif")));
}

TEST_F(FichiersLangues, TransitionAndPasswordFilesAreListed)
{
    auto transition = CreateObjetDV<TDVTransition>(&FDoc);
    transition->SetFichierText(QStringLiteral("texte.txt"));
    // The same name as the text file, so that the list must hold one entry for the two properties.
    transition->SetFichierMultimedia(QStringLiteral("texte.txt"));
    TStringList liste;
    transition->GetFichierAttached(liste);
    ASSERT_EQ(liste.Count(), 1);
    // "texte.txt" does not exist on disk, so being listed does not depend on the file being there.
    EXPECT_EQ(liste[0], transition->FichierText());

    Cree("logo.gif");
    Cree("mdp.htm", "<html><body><img src=\"logo.gif\"></body></html>");
    auto mdp = CreateObjetDV<TDV_ChangePassword>(&FDoc);
    mdp->SetModeleHTML(Chemin("mdp.htm"));
    TStringList fichiers;
    mdp->GetFichierAttached(fichiers);
    // Stops the test before `fichiers[1]` is read from a shorter list. The model comes first, then
    // the picture its HTML names.
    ASSERT_GE(fichiers.Count(), 2);
    EXPECT_EQ(fichiers[0], Chemin("mdp.htm"));
    EXPECT_EQ(ExtractFileName(fichiers[1]), QStringLiteral("logo.gif"));
}

TEST_F(FichiersLangues, SliderTextsAreTranslatedAndOfferedForTranslation)
{
    auto quanti = CreateObjetDV<TDVQuanti>(&FDoc);
    quanti->SetLibBarreDefilementMin(QStringLiteral("peu"));
    // Left empty to check two things: it is not offered for translation, and it stays empty when
    // the reference language changes.
    quanti->SetLibBarreDefilementMax(QString());
    quanti->TradLibMin().AddLangueEtMessage(LcidAnglais, QStringLiteral("little"));

    // Offered only with the slider, and only the texts that are not empty.
    EXPECT_EQ(quanti->GetListeObjLangue()->IndexOfTexte(QStringLiteral("peu"), QStringLiteral("FRA")), -1);
    quanti->SetUseBarreDefilement(true);
    // `FAlignements` grows over the calls, so only what the next call appends is compared.
    const int avant = FDoc.FAlignements.size();
    // Called for what it records in the document; the returned list is not needed.
    quanti->GetListeObjLangue();
    EXPECT_EQ(FDoc.FAlignements.mid(avant), QStringList{QStringLiteral("peu")});

    FDoc.FTraduire = true;
    FDoc.FLangueActive = QStringLiteral("ENG");
    EXPECT_EQ(quanti->LibBarreDefilementMin(), QStringLiteral("little"));
    FDoc.FTraduire = false;
    EXPECT_EQ(quanti->LibBarreDefilementMin(), QStringLiteral("peu"));

    // Translation is off at this point, so reading "little" afterwards shows that the stored text
    // itself was replaced.
    quanti->ChangeLangueReference(LcidAnglais);
    EXPECT_EQ(quanti->LibBarreDefilementMin(), QStringLiteral("little"));
    EXPECT_TRUE(quanti->LibBarreDefilementMax().isEmpty());
}

TEST_F(FichiersLangues, TheDatabaseFieldTextNamesDataFields)
{
    auto quanti = CreateObjetDV<TDVQuanti>(&FDoc);
    // The reference point: without the field text "AGE" is absent, so finding it later can only
    // come from `SetChampBase`.
    TLFieldMPS aucun;
    quanti->GetListChampsBase(aucun);
    EXPECT_EQ(aucun.IndexOfFieldName(QStringLiteral("AGE")), -1);
    // Only the names inside "[@...]" are looked for; "ans" and "kg" are plain text. Their
    // positions are left open, hence the comparison with 0.
    quanti->SetChampBase(QStringLiteral("[@AGE] ans, [@POIDS] kg"));
    TLFieldMPS champs;
    quanti->GetListChampsBase(champs);
    EXPECT_GE(champs.IndexOfFieldName(QStringLiteral("AGE")), 0);
    EXPECT_GE(champs.IndexOfFieldName(QStringLiteral("POIDS")), 0);
}

TEST(FichiersPages, DateAndTimeNeedTheirPicturesUnlessTheSystemFillsThemIn)
{
    TLDVNode doc;
    // The document takes ownership just below; the raw pointer is kept only to reach the setters
    // of the derived type and must not be deleted.
    auto* date = CreateObjetDV<TDVDate>(&doc).release();
    doc.AddObjetDV(std::unique_ptr<TObjetDV>(date));
    auto* heure = CreateObjetDV<TDVHeure>(&doc).release();
    doc.AddObjetDV(std::unique_ptr<TObjetDV>(heure));
    // Starts from an empty list at each call, so the same element can be asked again after each
    // change of option.
    const auto noms = [](TObjetDV& element) {
        TStringList liste;
        element.GetFichierAttached(liste);
        QStringList noms;
        for (int i = 0; i < liste.Count(); ++i)
            noms.append(ExtractFileName(liste[i]));
        return noms;
    };
    EXPECT_EQ(noms(*date), QStringList{QStringLiteral("cal.gif")});
    // The extra parentheses keep the comma within the braces from splitting the macro's arguments.
    EXPECT_EQ(noms(*heure), (QStringList{QStringLiteral("spin_up.gif"), QStringLiteral("spin_down.gif")}));

    date->SetDateSystem(true);
    heure->SetHeureSystem(true);
    EXPECT_TRUE(noms(*date).isEmpty());
    EXPECT_TRUE(noms(*heure).isEmpty());
    date->SetVoirHTML(false); // a hidden system date still has its calendar
    EXPECT_EQ(noms(*date), QStringList{QStringLiteral("cal.gif")});

    // Means something only after the check above, which has just shown the calendar listed in this
    // same state.
    date->SetAllFiles(false); // the document hands its option to each element
    EXPECT_TRUE(noms(*date).isEmpty());
}
