// A rotation block and a quota name questions by number. The document reads
// them from the study's questionnaire at every opening, as data entry
// numbers its screens; the classic file written back from the document must
// name the same questions, however its numbering differs from the
// questionnaire's (the index question a sub-questionnaire call writes before
// it, the questions without element it keeps in their places). Judged by
// the titles of the questions named.
#include "etudesreferences.h"

#include "base/tlist2int.h"
#include "platform/scripteddialogs.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tstxquota.h"
#include "survey/document/tldvnode.h"
#include "survey/questions/registrequestionsdv.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <algorithm>

namespace {

using namespace etudesreferences;

// The shape's questions, then Age, Enfants, Fume, Fin; a rotation of the
// block Age..Enfants, a quota on Fume's first answer.
void EcritEtudeListes(const QString& fichier, const Forme& f)
{
    std::vector<std::unique_ptr<TVultarQuestion>> v = Prefixe(f);
    const qint32 age = f.ecransAvant + 1, enfants = age + 1, fume = enfants + 1;
    v.push_back(Titree<TvultarQuanti>(QStringLiteral("Age")));
    v.push_back(Titree<TvultarQuanti>(QStringLiteral("Enfants")));
    v.push_back(QualiEssai(QStringLiteral("Fume"), 1));
    v.push_back(QualiEssai(QStringLiteral("Fin"), 1));
    EcrireQuestionnaire(fichier, std::move(v), [&](TvultarParam& prm) {
        auto groupe = std::make_unique<TStxGroupe>(-1);
        groupe->Nom = QStringLiteral("R");
        groupe->Liste = std::make_unique<TObjectList<TStxGroupe>>();
        auto bloc = std::make_unique<TStxGroupe>(-1);
        bloc->Nom = QStringLiteral("Bloc");
        bloc->Qd = age;
        bloc->Qf = enfants;
        groupe->Liste->Add(std::move(bloc));
        prm.Rotation.Add(std::move(groupe));
        auto quota = std::make_unique<TStxQuota>(0);
        quota->NomQuota = QStringLiteral("Fumeurs");
        quota->Question.Add(fume);
        auto cellule = std::make_unique<TList2Int>();
        cellule->Add(fume, 1);
        cellule->Add(-1, 40);
        quota->Combinaison.Add(std::move(cellule));
        prm.QuotaDyn.Add(std::move(quota));
    });
}

// The block's first and last questions, the quota's question and its
// cell's question, by title.
QStringList Nommees(TvultarParam& prm)
{
    QStringList t;
    const auto titre = [&](qint32 n) { return TitreDe(prm.GetQuestionLien(n)); };
    if (prm.Rotation.Count() > 0 && prm.Rotation.Items(0)->Liste && prm.Rotation.Items(0)->Liste->Count() > 0) {
        const TStxGroupe* bloc = prm.Rotation.Items(0)->Liste->Items(0);
        t << titre(bloc->Qd) << titre(bloc->Qf);
    }
    if (prm.QuotaDyn.Count() > 0) {
        const TStxQuota* quota = prm.QuotaDyn.Items(0);
        t << titre(quota->Question.Count() > 0 ? quota->Question.GetEntier(0) : 0);
        t << titre(quota->Combinaison.Count() > 0 ? quota->Combinaison.Items(0)->GetEntier1(0) : 0);
    }
    return t;
}

const QStringList Attendues{QStringLiteral("Age"), QStringLiteral("Enfants"), QStringLiteral("Fume"),
                            QStringLiteral("Fume")};

const Forme FormesListes[] = {Formes[0], Formes[1], Formes[6], Formes[8]};

class RotationsQuotas : public ::testing::TestWithParam<Forme>
{
protected:
    void SetUp() override { RegistreClassesQuestionsDV(); }
    QString Chemin(const QString& nom) const { return dir.filePath(nom); }
    QTemporaryDir dir;
    ScriptedMessageBoxes boites;
};

TEST_P(RotationsQuotas, TheClassicFileWrittenBackNamesTheSameQuestions)
{
    const Forme& f = GetParam();
    const QString fichier = Chemin(QStringLiteral("ETUDE.P"));
    EcritEtudeListes(fichier, f);
    if (f.sousQuestionnaire)
        EcritMembre(Chemin(QStringLiteral("membre.p")));
    {
        const std::unique_ptr<TvultarParam> avant = LireQuestionnaire(fichier);
        ASSERT_TRUE(avant->EstOuvert());
        ASSERT_EQ(Nommees(*avant), Attendues);
    }
    TLDVNode doc;
    ASSERT_TRUE(doc.LoadVultar(fichier));
    ASSERT_TRUE(doc.SaveToFile(Chemin(QStringLiteral("ETUDE.fge")), true, false));
    {
        const std::unique_ptr<TvultarParam> apres = LireQuestionnaire(fichier);
        ASSERT_TRUE(apres->EstOuvert());
        EXPECT_EQ(Nommees(*apres).join(u',').toStdString(), Attendues.join(u',').toStdString());
    }
    // Saved again in the same session, over the classic file it wrote.
    ASSERT_TRUE(doc.SaveToFile(Chemin(QStringLiteral("ETUDE.fge")), true, false));
    const std::unique_ptr<TvultarParam> encore = LireQuestionnaire(fichier);
    ASSERT_TRUE(encore->EstOuvert());
    EXPECT_EQ(Nommees(*encore).join(u',').toStdString(), Attendues.join(u',').toStdString()) << "saved again";
    // Opened again: the document reads them from the file written.
    TLDVNode relu;
    ASSERT_TRUE(relu.LoadFromFile(Chemin(QStringLiteral("ETUDE.fge")), true, true));
    ASSERT_TRUE(relu.SaveToFile(Chemin(QStringLiteral("ETUDE.fge")), true, false));
    const std::unique_ptr<TvultarParam> rouvert = LireQuestionnaire(fichier);
    ASSERT_TRUE(rouvert->EstOuvert());
    EXPECT_EQ(Nommees(*rouvert).join(u',').toStdString(), Attendues.join(u',').toStdString()) << "opened again";
}

INSTANTIATE_TEST_SUITE_P(Formes, RotationsQuotas, ::testing::ValuesIn(FormesListes),
                         [](const ::testing::TestParamInfo<Forme>& info) {
                             std::string nom = info.param.nom;
                             std::replace_if(
                                 nom.begin(), nom.end(), [](char c) { return !std::isalnum(uchar(c)); }, '_');
                             return nom;
                         });

} // namespace
