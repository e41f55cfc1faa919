// Touch entry shows a question under its display condition as data entry
// routes it, on a study converted at the opening: the condition "Detail only
// when Fume is answered Oui" names Fume by the document's number, which is
// not data entry's once the questionnaire holds something the document
// numbers otherwise before it (an identifier, a key variable, a closed
// question and its "{LINK}").
#include "etudetactile.h"
#include "scenariotactile.h"

#include "entry/touch/tctrlsquestion.h"
#include "platform/applicationcontrol.h"
#include "platform/messagebox.h"
#include "platform/scripteddialogs.h"
#include "platform/standardfolders.h"
#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tvultarguid.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/tvultarsaisie.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QTemporaryDir>

using scenariotactile::Scenario;

namespace {

// Writes a small study in four shapes, converts it on loading and drives the touch form through
// it, to check that a conditional question comes and goes with the answer it depends on.
// EcritEtude saves the questionnaire and makes its data file; the fixture holds the converted
// document, the reopened questionnaire and the answers. The test queues its steps in a Scenario
// first, then Execute plays them, so the steps share state through variables captured by
// reference.
struct FormeTactile
{
    // EcritEtude picks its branch by this exact text, and the test name is made from it. A
    // spelling that matches no branch puts nothing before Fume, and the formula would then name
    // the wrong question.
    const char* nom;
    int ecransAvant; // data entry's screens before "Fume"
};

// The last shape adds two questions but counts 1, because the {LINK} text takes no number in data
// entry.
const FormeTactile FormesTactiles[] = {
    {"nothing", 0},
    {"an identifier", 1},
    {"a key variable", 1},
    {"a closed question and a {LINK}", 1},
};

// [prefix], Fume (Oui, Non), Detail (asked when Fume is Oui), Fin.
QString EcritEtude(const QString& dossier, const FormeTactile& f)
{
    QDir().mkpath(dossier);
    const QString nom = QDir(dossier).filePath(QStringLiteral("COND"));
    {
        // The writing object lives in its own block, so it is destroyed before the saved study is
        // opened again below.
        TvultarParam p;
        p.SetNom(nom);
        const QString forme = QString::fromUtf8(f.nom);
        if (forme == QStringLiteral("an identifier")) {
            auto q = New<TVultarGUID>();
            q->FTitre.Add(QStringLiteral("Identifiant"));
            p.AjouteVraiChamps(std::move(q));
        } else if (forme == QStringLiteral("a key variable")) {
            auto q = New<TvultarVarClef>();
            q->FTitre.Add(QStringLiteral("Clef"));
            p.AjouteVraiChamps(std::move(q));
        } else if (forme == QStringLiteral("a closed question and a {LINK}")) {
            p.AjouteVraiChamps(etudetactile::Ferme(QStringLiteral("Couleur"), 1,
                                                   {QStringLiteral("Bleu"), QStringLiteral("Vert")}));
            auto lien = New<TvultarTexte>();
            lien->FTitre.Add(QStringLiteral("{LINK}"));
            lien->NbrRep = 1;
            lien->Champ = 10;
            p.AjouteVraiChamps(std::move(lien));
        }
        // Numbers start at 1: with nothing before it Fume is 1, with one screen before it Fume is
        // 2.
        const qint32 fume = f.ecransAvant + 1;
        p.AjouteVraiChamps(
            etudetactile::Ferme(QStringLiteral("Fume"), 1, {QStringLiteral("Oui"), QStringLiteral("Non")}));
        auto detail = etudetactile::Ferme(QStringLiteral("Detail"), 1,
                                          {QStringLiteral("Peu"), QStringLiteral("Beaucoup")});
        auto condition = std::make_unique<TStxConditionnel>();
        // With fume at 2 this gives "Q2M1", the first answer (Oui) of question 2, and Suite is 3,
        // the number of Detail itself.
        condition->Formule = QStringLiteral("Q%1M1").arg(fume);
        condition->Suite = fume + 1;
        detail->AjouteStx(0, std::move(condition));
        p.AjouteVraiChamps(std::move(detail));
        p.AjouteVraiChamps(
            etudetactile::Ferme(QStringLiteral("Fin"), 1, {QStringLiteral("Oui"), QStringLiteral("Non")}));
        p.SetGereStx(true);
        p.sauvegarde(TvultarParam::VersionCourante);
    }
    // The data file is made from the questionnaire as saved. The answers object is declared after
    // p, so it is destroyed first, while the questionnaire it was given still exists.
    TvultarParam p;
    TvultarSaisie donnees;
    p.SetNom(nom);
    p.SetEstOuvert(true);
    donnees.SetParam(&p);
    donnees.SetExtension(etudetactile::CodeDonnees);
    donnees.Fabrique();
    return nom;
}

class ConditionsConverties : public ::testing::TestWithParam<FormeTactile>
{
protected:
    // application is declared before controle, so it is already built when it is passed here.
    ConditionsConverties() : controle(application) {}
    void SetUp() override
    {
        etudetactile::EnregistreClasses();
        StandardFolders::SetModulePath(tmp.filePath(QStringLiteral("prog/Saisie")));
        QDir().mkpath(tmp.filePath(QStringLiteral("prog")));
        courant = QDir::currentPath();
        // The current directory belongs to the whole process, hence the copy in courant that
        // TearDown puts back.
        QDir::setCurrent(tmp.path());
    }
    void TearDown() override
    {
        // Done before tmp is destroyed, since some platforms refuse to remove a directory that is
        // still current.
        QDir::setCurrent(courant);
        StandardFolders::Reset();
    }

    QTemporaryDir tmp;
    RecordingApplicationControl application;
    ScopedApplicationControl controle;
    ScriptedMessageBoxes boites;
    QString courant;
    TLDVNode doc;
    TvultarParam param;
    TvultarSaisie saisie;
    // Points at a local of the test body, so it must not be used once that body has returned,
    // TearDown included.
    TFrm_SaisieTactile* form = nullptr;
};

TEST_P(ConditionsConverties, DetailShowsOnlyWhenFumeIsOui)
{
    const QString nom = EcritEtude(tmp.filePath(QStringLiteral("etude")), GetParam());
    const QString modele =
        scenariotactile::EcritModele(tmp.filePath(QStringLiteral("modeles")), "UseSDPageAuto=0\r\n");
    ASSERT_TRUE(doc.LoadVultar(nom + QStringLiteral(".p")));
    param.SetNom(nom);
    param.SetGereStx(true);
    param.SetEstOuvert(true);
    saisie.SetParam(&param);
    saisie.SetExtension(etudetactile::CodeDonnees);
    saisie.SetReadOnly(false);

    TFrm_SaisieTactile f;
    form = &f;
    Scenario sc(form);
    // Gives the 0-based position in LiQuest, not the question number, or -1 when no title contains
    // the text. Controls without a title are skipped.
    const auto indice = [&](const QString& titre) {
        for (size_t i = 0; i < f.LiQuest.size(); ++i)
            if (f.LiQuest[i]->Titre && f.LiQuest[i]->Titre->text().contains(titre))
                return int(i);
        return -1;
    };
    // A question counts as shown when its title sits in PMilieu; being present in LiQuest is not
    // enough.
    const auto montree = [&] {
        const int d = indice(QStringLiteral("Detail"));
        return d >= 0 && f.LiQuest[size_t(d)]->Titre->parentWidget() == f.PMilieu;
    };
    int fume = -1;
    sc.Puis(sc.TouchAccueil())
        .Puis([&] {
            fume = indice(QStringLiteral("Fume"));
            ASSERT_GE(fume, 0);
            ASSERT_GE(indice(QStringLiteral("Detail")), 0);
            EXPECT_FALSE(montree());
            QTest::mouseClick(f.LiQuest[size_t(fume)]->LiCoche.at(0), Qt::LeftButton);
        })
        .Puis([&] {
            EXPECT_TRUE(montree()) << "Fume answered Oui";
            QTest::mouseClick(f.LiQuest[size_t(fume)]->LiCoche.at(1), Qt::LeftButton);
        })
        .Puis([&] {
            EXPECT_FALSE(montree()) << "Fume answered Non";
            // The reply is queued before the key, so that it is ready when closing the form asks
            // for it.
            boites.Answer(IDYES);
            QTest::keyClick(&f, Qt::Key_Escape);
        });
    f.Execute(&saisie, &doc, modele);
    // Steps left over would mean that the form closed before the scenario ended, with checks never
    // run.
    EXPECT_EQ(sc.Restantes(), 0);
    // Every touch reads the conditions again, through one translation.
    EXPECT_EQ(doc.TraductionsFaites(), 1);
}

INSTANTIATE_TEST_SUITE_P(Formes, ConditionsConverties, ::testing::ValuesIn(FormesTactiles),
                         [](const ::testing::TestParamInfo<FormeTactile>& info) {
                             // Test names may hold only letters, digits and underscores: "a
                             // {LINK}" becomes "a__LINK_". The cast to uchar keeps isalnum defined
                             // for negative chars.
                             std::string nom = info.param.nom;
                             std::replace_if(
                                 nom.begin(), nom.end(), [](char c) { return !std::isalnum(uchar(c)); }, '_');
                             return nom;
                         });

} // namespace
