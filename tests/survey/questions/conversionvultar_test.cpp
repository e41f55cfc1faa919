// The conversions between a classic questionnaire and a document made of
// the real question and page elements.
#include "platform/scripteddialogs.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tstxquota.h"
#include "survey/conversion/questionnairesessai.h"
#include "survey/document/tldvnode.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvtexte.h"

#include <gtest/gtest.h>
#include <QDir>

namespace {

// Every test gets its own folder, document and message box script. Members are destroyed in
// reverse order, so the folder outlives the document that was loaded from it.
class ConversionVultar : public ::testing::Test
{
protected:
    void SetUp() override { RegistreClassesQuestionsDV(); }
    QString Chemin(const QString& nom) const { return dir.filePath(nom); }
    // Nodes with a parent are skipped, so the answers of closed questions do not appear and the
    // list shows the top-level layout alone, closing element included.
    QStringList Classes() const
    {
        QStringList classes;
        for (int i = 0; i < doc.Count(); ++i)
            if (doc.GetNode(i)->Pere() < 0)
                classes.append(doc.GetObjetDV(i)->ClassName());
        return classes;
    }

    QTemporaryDir dir;
    TLDVNode doc;
    ScriptedMessageBoxes boites;
};

// Four texts, the last three titled "{LINK}", must fold into one element whose width is their sum:
// 10 + 5 + 5 + 20 = 40. The seven classic elements of the layout thus shrink: six questions give
// three question elements and the closing one.
TEST_F(ConversionVultar, LinkedTextsWidenTheTextAndTheChoiceKindFollowsTheAnswerCount)
{
    std::vector<std::unique_ptr<TVultarQuestion>> questions;
    questions.push_back(TexteEssai(QStringLiteral("Adresse"), 10));
    for (const qint32 largeur : {5, 5, 20})
        questions.push_back(TexteEssai(QStringLiteral("{LINK}"), largeur));
    questions.push_back(QualiEssai(QStringLiteral("Un"), 1));
    questions.push_back(QualiEssai(QStringLiteral("Plusieurs"), 2,
                                   {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EcrireQuestionnaire(Chemin(QStringLiteral("quest.p")), std::move(questions));

    ASSERT_TRUE(doc.LoadVultar(Chemin(QStringLiteral("quest.p"))));
    EXPECT_TRUE(boites.Log().isEmpty());
    ASSERT_EQ(Classes(), (QStringList{QStringLiteral("TDVTexte"), QStringLiteral("TDVQuali"),
                                      QStringLiteral("TDVQuali"), QStringLiteral("TDVQuali")}));
    EXPECT_EQ(dynamic_cast<TDVTexte*>(doc.GetObjetDV(0))->NbCaracteres(), 40);
    // The folded texts count as one question, so "Un" is number 2 and "Plusieurs" number 3. The
    // lookup goes through the number because answers also take up nodes, and a node index is
    // therefore not the question's rank.
    const int un = doc.IndexOfNoVulQuestion(2, nullptr);
    const int plusieurs = doc.IndexOfNoVulQuestion(3, nullptr);
    EXPECT_EQ(dynamic_cast<TDVQuali*>(doc.GetObjetDV(un))->RepQuali(), TTypeRepQuali::tqUneSeule);
    EXPECT_EQ(dynamic_cast<TDVQuali*>(doc.GetObjetDV(plusieurs))->RepQuali(), TTypeRepQuali::tqlimite);
    // The third TDVQuali in the list above is this closing element, told from a real question by
    // having no children.
    TObjetDV* fermeture = doc.GetObjetDV(doc.Count() - 1);
    EXPECT_EQ(fermeture->ClassName(), QStringLiteral("TDVQuali"));
    EXPECT_EQ(fermeture->Count(), 0);
}

// A study is written, converted to a document, saved again with its classic file, and the two
// classic files are compared question by question, then on the study's own settings.
TEST_F(ConversionVultar, TheRebuiltClassicFileKeepsQuestionsContainersAndStudySettings)
{
    std::vector<std::unique_ptr<TVultarQuestion>> questions;
    auto sexe = QualiEssai(QStringLiteral("Sexe"), 1, {QStringLiteral("Homme"), QStringLiteral("Femme")});
    // Type 1 on this question and 2 on the next open and close the theme and the table around the
    // pair. The third question sets neither and must end up outside both.
    sexe->TypeTheme = 1;
    sexe->FTheme.Add(QStringLiteral("Profil"));
    sexe->TypeTableau = 1;
    sexe->FTableau.Add(QStringLiteral("Grille"));
    // Slot 0 is left empty and the path goes into slot 1, so the checks at the end also catch a
    // path that comes back in the wrong slot.
    sexe->ChemineR.resize(2);
    sexe->ChemineR[1].push_back(Tchemine{3, ' '});
    questions.push_back(std::move(sexe));
    auto loisirs =
        QualiEssai(QStringLiteral("Loisirs"), 2, {QStringLiteral("Sport"), QStringLiteral("Lecture")});
    loisirs->TypeTableau = 2;
    loisirs->TypeTheme = 2;
    questions.push_back(std::move(loisirs));
    auto nom = TexteEssai(QStringLiteral("Nom"), 20);
    questions.push_back(std::move(nom));
    const QString source = Chemin(QStringLiteral("quest.p"));
    EcrireQuestionnaire(source, std::move(questions), [](TvultarParam& prm) {
        prm.MotPasse = QStringLiteral("Secret");
        prm.PasseT = true;
        auto groupe = std::make_unique<TStxGroupe>(-1);
        groupe->Nom = QStringLiteral("R");
        // The nested list is created by hand before the block of questions 1 to 2 is added.
        // Ownership then passes upwards: the block to the list, the group to the rotation.
        groupe->Liste = std::make_unique<TObjectList<TStxGroupe>>();
        auto bloc = std::make_unique<TStxGroupe>(-1);
        bloc->Qd = 1;
        bloc->Qf = 2;
        groupe->Liste->Add(std::move(bloc));
        prm.Rotation.Add(std::move(groupe));
        auto quota = std::make_unique<TStxQuota>(0);
        quota->NomQuota = QStringLiteral("Sexe");
        quota->Question.Add(1);
        // The cell holds two pairs, (1, 2) and (-1, 40). The check at the end reads the second
        // integer of pair 1, hence 40.
        auto cellule = std::make_unique<TList2Int>();
        cellule->Add(1, 2);
        cellule->Add(-1, 40);
        quota->Combinaison.Add(std::move(cellule));
        prm.QuotaDyn.Add(std::move(quota));
    });

    ASSERT_TRUE(doc.LoadVultar(source));
    EXPECT_EQ(Classes(), (QStringList{QStringLiteral("TDVTheme"), QStringLiteral("TDVDebTableau"),
                                      QStringLiteral("TDVQuali"), QStringLiteral("TDVQuali"),
                                      QStringLiteral("TDVFinTableau"), QStringLiteral("TDVFinTheme"),
                                      QStringLiteral("TDVTexte"), QStringLiteral("TDVQuali")}));
    // The rebuilt quest.P goes into a folder of its own; beside the source quest.p it would
    // replace it on a file system that ignores case. The folder is made first so that the save has
    // somewhere to write.
    QDir(dir.path()).mkdir(QStringLiteral("sortie"));
    ASSERT_TRUE(doc.SaveToFile(Chemin(QStringLiteral("sortie/quest.fge")), true, false));

    auto avant = LireQuestionnaire(source);
    auto apres = LireQuestionnaire(Chemin(QStringLiteral("sortie/quest.P")));
    // Both files are read by the same number in the loop, so a different count must stop the test
    // here. Question numbers start at 1.
    ASSERT_EQ(apres->NBChamps(), avant->NBChamps());
    for (qint32 n = 1; n <= avant->NBChamps(); ++n) {
        TVultarQuestion* a = avant->GetQuestion(n);
        TVultarQuestion* b = apres->GetQuestion(n);
        SCOPED_TRACE(a->FTitre.Text().toStdString());
        // An unlocked study writes its texts as wide texts.
        if (dynamic_cast<TvultarTexte*>(a))
            EXPECT_NE(dynamic_cast<TvultarTexte*>(b), nullptr);
        else
            EXPECT_EQ(b->ClassName(), a->ClassName());
        EXPECT_EQ(b->FTitre.ToQStringList(), a->FTitre.ToQStringList());
        EXPECT_EQ(b->FReponses.ToQStringList(), a->FReponses.ToQStringList());
        EXPECT_EQ(b->TypeTheme, a->TypeTheme);
        EXPECT_EQ(b->TypeTableau, a->TypeTableau);
        EXPECT_EQ(b->gettheme().ToQStringList(), a->gettheme().ToQStringList());
        EXPECT_EQ(b->gettableau().ToQStringList(), a->gettableau().ToQStringList());
    }
    // Size, then content, are asserted before front() is called, since reading the front of an
    // empty vector is undefined.
    ASSERT_GE(apres->GetQuestion(1)->ChemineR.size(), 2u);
    ASSERT_FALSE(apres->GetQuestion(1)->ChemineR[1].empty());
    EXPECT_EQ(apres->GetQuestion(1)->ChemineR[1].front().ou, 3);
    EXPECT_EQ(dynamic_cast<TvultarQuali*>(apres->GetQuestion(2))->NbrRep, 2);
    EXPECT_EQ(dynamic_cast<TvultarTexte*>(apres->GetQuestion(3))->Champ, 20);

    ASSERT_EQ(apres->Rotation.Count(), 1);
    // The nested list is a pointer that may be null, so it is asserted before the next line
    // follows it.
    ASSERT_TRUE(apres->Rotation.Items(0)->Liste);
    EXPECT_EQ(apres->Rotation.Items(0)->Liste->Items(0)->Qf, 2);
    ASSERT_EQ(apres->QuotaDyn.Count(), 1);
    ASSERT_EQ(apres->QuotaDyn.Items(0)->Combinaison.Count(), 1);
    EXPECT_EQ(apres->QuotaDyn.Items(0)->Combinaison.Items(0)->GetEntier2(1), 40);
    EXPECT_EQ(apres->MotPasse, QStringLiteral("Secret"));
    EXPECT_TRUE(apres->PasseT);
}

} // namespace
