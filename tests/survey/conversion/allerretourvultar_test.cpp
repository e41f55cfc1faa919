// A classic questionnaire turned into a document and written back.
#include "elementsconversion.h"
#include "questionnairesessai.h"

#include "platform/scripteddialogs.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tstxquota.h"

#include <gtest/gtest.h>
#include <QDir>

namespace {

// One question of each kind the conversion keeps, a theme holding a table,
// jumps, a rotation, a quota and a password.
void EcrireEtude(const QString& fichier)
{
    // The place in this vector gives the question its number, counted from 1, and the jumps, the
    // formula, the rotation and the quota below refer to those numbers. Inserting or moving a
    // question means renumbering them all.
    std::vector<std::unique_ptr<TVultarQuestion>> questions;
    auto sexe = QualiEssai(QStringLiteral("Sexe"), 1, {QStringLiteral("Homme"), QStringLiteral("Femme")});
    // 1 opens the theme here, with its title, and the 2 on Date closes it, so it spans questions 1
    // to 4. The table works the same way inside it, from Loisirs (2) to Age (3).
    sexe->TypeTheme = 1;
    sexe->FTheme.Add(QStringLiteral("Profil"));
    sexe->ChemineR.resize(2);
    // Answers are indexed from 0: entry 1 is "Femme", which jumps to question 4 (Date) past
    // Loisirs and Age. The resize must come first, since the entry has to exist before a path is
    // pushed into it.
    sexe->ChemineR[1].push_back(Tchemine{4, ' '});
    questions.push_back(std::move(sexe));
    auto loisirs = QualiEssai(QStringLiteral("Loisirs"), 2,
                              {QStringLiteral("Sport"), QStringLiteral("Lecture"), QStringLiteral("Cinéma")});
    loisirs->TypeTableau = 1;
    loisirs->FTableau.Add(QStringLiteral("Grille"));
    questions.push_back(std::move(loisirs));
    auto age = New<TvultarQuanti>();
    age->FTitre.Add(QStringLiteral("Age"));
    age->TypeTableau = 2;
    questions.push_back(std::move(age));
    auto date = New<TvultarDate>();
    date->FTitre.Add(QStringLiteral("Date"));
    date->TypeTheme = 2;
    questions.push_back(std::move(date));
    auto heure = New<TvultarHeure>();
    heure->FTitre.Add(QStringLiteral("Heure"));
    questions.push_back(std::move(heure));
    auto calcul = New<TvultarCalcul>();
    calcul->FTitre.Add(QStringLiteral("Double"));
    // Q3 is Age, the third question pushed.
    calcul->SetFormule(QStringLiteral("Q3*2"));
    questions.push_back(std::move(calcul));
    auto nom = TexteEssai(QStringLiteral("Nom"), 20);
    // This path hangs on the question itself, not on one of its answers; 8 is Classement.
    nom->ChemineQ.push_back(Tchemine{8, ' '});
    questions.push_back(std::move(nom));
    auto classement = QualiEssai(QStringLiteral("Classement"), 0, {QStringLiteral("X"), QStringLiteral("Y")});
    classement->Enrichie = classement->rotation = classement->classement = classement->Ordonne = true;
    questions.push_back(std::move(classement));

    EcrireQuestionnaire(fichier, std::move(questions), [](TvultarParam& prm) {
        prm.MotPasse = QStringLiteral("Secret");
        prm.PasseS = true;
        prm.PasseP = true;
        auto groupe = std::make_unique<TStxGroupe>(-1);
        groupe->Nom = QStringLiteral("Fin");
        // Liste is a pointer, so the list has to be created before the child block is added to it.
        groupe->Liste = std::make_unique<TObjectList<TStxGroupe>>();
        auto bloc = std::make_unique<TStxGroupe>(-1);
        bloc->Qd = 5;
        bloc->Qf = 6;
        groupe->Liste->Add(std::move(bloc));
        prm.Rotation.Add(std::move(groupe));
        auto quota = std::make_unique<TStxQuota>(0);
        quota->NomQuota = QStringLiteral("Sexe");
        quota->Question.Add(1);
        // One cell per answer of question 1: the first holds the pairs (1, 1) and (-1, 10), the
        // second (1, 2) and (-1, 20).
        for (int reponse = 1; reponse <= 2; ++reponse) {
            auto cellule = std::make_unique<TList2Int>();
            cellule->Add(1, reponse);
            cellule->Add(-1, 10 * reponse);
            quota->Combinaison.Add(std::move(cellule));
        }
        prm.QuotaDyn.Add(std::move(quota));
    });
}

// The classic file is loaded into a document, saved, and the classic file that comes out is
// compared with the source. Both sides are read back by LireQuestionnaire, so a difference comes
// from the conversion and not from comparing a file with objects in memory.
TEST(AllerRetourVultar, TheRebuiltClassicFileHasTheSameQuestionsAndStudySettings)
{
    RegisterElementsConversion();
    ScriptedMessageBoxes boites;
    QTemporaryDir dir;
    // The two classic files differ only by the case of their extension, quest.p and quest.P. On a
    // file system that ignores case they would be one file, so the rebuilt one gets its own
    // folder.
    QDir(dir.path()).mkdir(QStringLiteral("sortie"));
    const QString source = dir.filePath(QStringLiteral("quest.p"));
    EcrireEtude(source);

    TLDVNode doc;
    ASSERT_TRUE(doc.LoadVultar(source));
    // The conversion must load this study without showing a single message box.
    EXPECT_TRUE(boites.Log().isEmpty());
    // Saving the .fge also writes the classic quest.P beside it, which is read below.
    ASSERT_TRUE(doc.SaveToFile(dir.filePath(QStringLiteral("sortie/quest.fge")), true, false));

    auto avant = LireQuestionnaire(source);
    auto apres = LireQuestionnaire(dir.filePath(QStringLiteral("sortie/quest.P")));
    ASSERT_TRUE(apres->EstOuvert());
    // Fatal on a mismatch, because the loop fetches the same numbers from both questionnaires.
    ASSERT_EQ(apres->NBChamps(), avant->NBChamps());
    for (qint32 n = 1; n <= avant->NBChamps(); ++n) {
        TVultarQuestion* a = avant->GetQuestion(n);
        TVultarQuestion* b = apres->GetQuestion(n);
        // Puts the question's title in each failure message of this round.
        SCOPED_TRACE(a->FTitre.Text().toStdString());
        EXPECT_EQ(b->ClassName(), a->ClassName());
        EXPECT_EQ(b->FTitre.ToQStringList(), a->FTitre.ToQStringList());
        EXPECT_EQ(b->FReponses.ToQStringList(), a->FReponses.ToQStringList());
        EXPECT_EQ(b->ChemineQ, a->ChemineQ);
        for (int r = 0; r < a->FReponses.Count(); ++r) {
            // A path to question 0 is no jump.
            const auto chemins = [r](const TVultarQuestion* q) {
                std::vector<Tchemine> sauts;
                // ChemineR can be shorter than the list of answers: Loisirs has three answers and
                // no path was given to it. A missing entry and one holding only paths to 0 both
                // yield an empty list, so they compare equal.
                if (size_t(r) < q->ChemineR.size())
                    for (const Tchemine& c : q->ChemineR[size_t(r)])
                        if (c.ou != 0)
                            sauts.push_back(c);
                return sauts;
            };
            EXPECT_EQ(chemins(b), chemins(a)) << "answer " << r + 1;
        }
        EXPECT_EQ(b->TypeTheme, a->TypeTheme);
        EXPECT_EQ(b->TypeTableau, a->TypeTableau);
        EXPECT_EQ(b->gettheme().ToQStringList(), a->gettheme().ToQStringList());
        EXPECT_EQ(b->gettableau().ToQStringList(), a->gettableau().ToQStringList());
        // The class of the source question decides which extra fields are compared.
        if (auto* qa = dynamic_cast<TvultarQuali*>(a)) {
            auto* qb = dynamic_cast<TvultarQuali*>(b);
            EXPECT_EQ(qb->NbrRep, qa->NbrRep);
            EXPECT_EQ(qb->Ordonne, qa->Ordonne);
        }
        if (auto* ca = dynamic_cast<TvultarCalcul*>(a)) {
            EXPECT_EQ(dynamic_cast<TvultarCalcul*>(b)->Formule(), ca->Formule());
        }
        if (auto* ta = dynamic_cast<TvultarTexte*>(a)) {
            EXPECT_EQ(dynamic_cast<TvultarTexte*>(b)->Champ, ta->Champ);
        }
    }

    // The counts are fatal checks because Items(0) is read right after them.
    ASSERT_EQ(apres->Rotation.Count(), 1);
    EXPECT_EQ(apres->Rotation.Items(0)->Nom, QStringLiteral("Fin"));
    ASSERT_NE(apres->Rotation.Items(0)->Liste, nullptr);
    ASSERT_EQ(apres->Rotation.Items(0)->Liste->Count(), 1);
    EXPECT_EQ(apres->Rotation.Items(0)->Liste->Items(0)->Qd, 5);
    EXPECT_EQ(apres->Rotation.Items(0)->Liste->Items(0)->Qf, 6);

    ASSERT_EQ(apres->QuotaDyn.Count(), 1);
    TStringList lignesAvant, lignesApres;
    // Both quotas are compared by the lines Sauver writes for them, with the same second argument,
    // rather than field by field.
    avant->QuotaDyn.Items(0)->Sauver(lignesAvant, 0);
    apres->QuotaDyn.Items(0)->Sauver(lignesApres, 0);
    EXPECT_EQ(lignesApres.ToQStringList(), lignesAvant.ToQStringList());

    EXPECT_EQ(apres->MotPasse, QStringLiteral("Secret"));
    EXPECT_TRUE(apres->PasseS);
    EXPECT_TRUE(apres->PasseP);
    // EcrireEtude sets only PasseS and PasseP; the two others must not come back switched on.
    EXPECT_FALSE(apres->PasseT);
    EXPECT_FALSE(apres->PasseU);
}

} // namespace
