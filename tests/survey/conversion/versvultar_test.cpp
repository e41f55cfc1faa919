// Writing the classic questionnaire of a document.
#include "elementsconversion.h"
#include "questionnairesessai.h"

#include "platform/scripteddialogs.h"
#include "questionnaire/tconstantesvultar.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tstxquota.h"
#include "survey/document/tcombinaison.h"
#include "survey/document/tgroupequota.h"
#include "survey/document/tgrouperotation.h"
#include "survey/document/tlescouples.h"
#include "survey/document/toptiondoc.h"
#include "survey/document/trotation.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <QFile>

namespace {

// Each test gets its own document and temporary folder. A test fills `doc` with Ajoute, closes it
// with Ferme, runs GenereVultar and reads the result back from FichierP, so it checks the file's
// contents and not only that the call succeeded.
class VersVultar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Ajoute creates elements by class name, so the classes have to be registered first.
        RegisterElementsConversion();
        // GenereVultar takes no path: quest.fge here leads to quest.P in the same folder, the name
        // FichierP returns.
        doc.SetFichier(dir.filePath(QStringLiteral("quest.fge")));
    }

    void Ajoute(const QString& classe, const QString& texte)
    {
        doc.AddObjetDV(ClassesObjetsDV().Create(classe, &doc, texte));
    }
    // Call this after the last Ajoute. The closing TDVQuali is counted by Count() but is not
    // written as a field: a document holding nothing else reads back with NBChamps() 0.
    void Ferme()
    {
        Ajoute(QStringLiteral("TDVQuali"), QString());
        doc.Maj();
    }
    QString FichierP() const { return dir.filePath(QStringLiteral("quest.P")); }

    // Declared before `doc`, so the folder is removed only after the document is destroyed.
    QTemporaryDir dir;
    TLDVNode doc;
};

// Builds one quota cell. The couples keep the order given, which the test relies on when it
// compares the written pairs one by one.
std::unique_ptr<TCombinaison> Cellule(std::initializer_list<std::pair<int, int>> couples, int quantite,
                                      const QString& texte)
{
    auto cellule = New<TCombinaison>();
    for (const auto& [question, reponse] : couples) {
        auto couple = New<TLesCouples>();
        couple->Question = question;
        couple->Reponse = reponse;
        cellule->Add(std::move(couple));
    }
    cellule->Quantite = quantite;
    cellule->Texte = texte;
    return cellule;
}

TEST_F(VersVultar, AnEmptyDocumentWritesItsRotationsQuotasConstantsAndPassword)
{
    Ferme();
    auto vide = New<TGroupeRotation>();
    vide->Titre = QStringLiteral("Vide");
    doc.ListeRotation().Add(std::move(vide));
    auto blocs = New<TGroupeRotation>();
    blocs->Titre = QStringLiteral("Blocs");
    blocs->Melange = true;
    auto bloc = New<TRotation>();
    bloc->Question_Debut = 1;
    bloc->Question_Fin = 2;
    bloc->Titre = QStringLiteral("B");
    blocs->Add(std::move(bloc));
    doc.ListeRotation().Add(std::move(blocs));

    // The quota names questions 1 and 2, which this document does not have; the write still
    // succeeds and the numbers come back unchanged.
    auto quota = New<TGroupeQuota>();
    quota->Titre = QStringLiteral("Cible");
    quota->LesQuestions().Add(1);
    quota->LesQuestions().Add(2);
    quota->LesCombinaisons().Add(Cellule({{1, 1}, {2, 2}}, 50, QStringLiteral("Hommes jeunes")));
    quota->LesCombinaisons().Add(Cellule({{1, 3}, {2, 4}}, 30, QStringLiteral("Autres")));
    doc.ListeQuota().Add(std::move(quota));

    doc.OptionDoc().StockeCSTInDVS = true;
    doc.OptionDoc().Constantes().Add(QStringLiteral("PAYS=France"));
    doc.SetMotDePasseVultar(QStringLiteral("Secret"));
    // Two flags on and two off, so a write that set or cleared them all together would fail the
    // checks at the end.
    doc.SetProtections(false, true, false, true);

    std::vector<quint32> erreurs;
    // A failed write does not throw, so the codes are collected here and the list must stay empty.
    doc.OnErrorSave = [&](const QString&, TObject*, quint32 code) { erreurs.push_back(code); };
    // False gives the layout read back as version 23; true gives version 21, as the next test
    // shows.
    doc.GenereVultar(false);
    EXPECT_TRUE(erreurs.empty());

    auto prm = LireQuestionnaire(FichierP());
    ASSERT_TRUE(prm->EstOuvert());
    EXPECT_EQ(prm->Version(), 23);
    EXPECT_EQ(prm->NBChamps(), 0);
    ASSERT_EQ(prm->Rotation.Count(), 2);
    EXPECT_EQ(prm->Rotation.Items(0)->Nom, QStringLiteral("Vide"));
    // A group without rotations has no sub-group (the file cannot tell an
    // empty list from none).
    EXPECT_TRUE(!prm->Rotation.Items(0)->Liste || prm->Rotation.Items(0)->Liste->Count() == 0);
    ASSERT_NE(prm->Rotation.Items(1)->Liste, nullptr);
    ASSERT_EQ(prm->Rotation.Items(1)->Liste->Count(), 1);
    EXPECT_EQ(prm->Rotation.Items(1)->Liste->Items(0)->Qd, 1);
    EXPECT_EQ(prm->Rotation.Items(1)->Liste->Items(0)->Qf, 2);

    ASSERT_EQ(prm->QuotaDyn.Count(), 1);
    const TStxQuota* lu = prm->QuotaDyn.Items(0);
    EXPECT_EQ(lu->NomQuota, QStringLiteral("Cible"));
    ASSERT_EQ(lu->Combinaison.Count(), 2);
    // Each cell reads back as its couples followed by a pair of -1 and the quantity: {1, 1}, {2,
    // 2} with quantity 50 gives three pairs ending in {-1, 50}. The cell's text is not compared.
    const std::vector<std::vector<std::pair<int, int>>> attendu = {{{1, 1}, {2, 2}, {-1, 50}},
                                                                   {{1, 3}, {2, 4}, {-1, 30}}};
    for (int k = 0; k < 2; ++k) {
        const TList2Int* paires = lu->Combinaison.Items(k);
        ASSERT_EQ(paires->Count(), 3);
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(paires->GetEntier1(j), attendu[k][j].first);
            EXPECT_EQ(paires->GetEntier2(j), attendu[k][j].second);
        }
    }

    ASSERT_EQ(prm->GetConstantes().Count(), 1);
    EXPECT_EQ(prm->GetConstantes().Strings(0), QStringLiteral("PAYS=France"));
    // The study keeps its password through the rebuilt file.
    EXPECT_EQ(prm->MotPasse, QStringLiteral("Secret"));
    EXPECT_TRUE(prm->PasseS);
    EXPECT_TRUE(prm->PasseU);
    EXPECT_FALSE(prm->PasseP);
    EXPECT_FALSE(prm->PasseT);
}

TEST_F(VersVultar, TheOldLayoutIsWrittenOnRequest)
{
    Ajoute(QStringLiteral("TDVTexte"), QStringLiteral("Nom"));
    Ferme();
    doc.GenereVultar(true);
    auto prm = LireQuestionnaire(FichierP());
    EXPECT_EQ(prm->Version(), 21);
    ASSERT_EQ(prm->NBChamps(), 1);
    EXPECT_EQ(prm->GetQuestion(1)->FTitre.Strings(0), QStringLiteral("Nom"));
}

TEST_F(VersVultar, AFailedWriteIsReportedThroughTheEventOnly)
{
    // A folder that is a file cannot hold the questionnaire, whoever runs.
    QFile bouchon(dir.filePath(QStringLiteral("bouchon")));
    ASSERT_TRUE(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    doc.SetFichier(dir.filePath(QStringLiteral("bouchon/quest.fge")));
    Ajoute(QStringLiteral("TDVTexte"), QStringLiteral("Nom"));
    Ferme();
    // Building the document may have set the flag. Clearing it here lets the check below show that
    // a failed write does not mark the document as modified.
    doc.SetModified(false);

    int appels = 0;
    // The handler is told which file and why (an empty text left the user
    // with a blank message).
    doc.OnErrorSave = [&](const QString& message, TObject* sender, quint32 code) {
        ++appels;
        EXPECT_TRUE(message.contains(QStringLiteral("quest.P"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("N'est pas un dossier"))) << message.toStdString();
        EXPECT_EQ(sender, &doc);
        EXPECT_EQ(code, quint32(ENOTDIR));
    };
    EXPECT_NO_THROW(doc.GenereVultar(false));
    EXPECT_EQ(appels, 1);
    EXPECT_EQ(doc.Count(), 2);
    EXPECT_FALSE(doc.Modified());

    // With no handler the failure stays silent: still no exception.
    doc.OnErrorSave = nullptr;
    EXPECT_NO_THROW(doc.GenereVultar(false));
}

TEST_F(VersVultar, AQuestionAskedByNumberCarriesItsThemeAndTableFraming)
{
    Ajoute(QStringLiteral("TDVTheme"), QStringLiteral("Partie"));
    Ajoute(QStringLiteral("TDVDebTableau"), QStringLiteral("Grille"));
    Ajoute(QStringLiteral("TDVTexte"), QStringLiteral("Premier"));
    Ajoute(QStringLiteral("TDVTexte"), QStringLiteral("Milieu"));
    Ajoute(QStringLiteral("TDVTexte"), QStringLiteral("Dernier"));
    Ajoute(QStringLiteral("TDVFinTableau"), QString());
    Ajoute(QStringLiteral("TDVFinTheme"), QString());
    Ferme();

    // Expected framing codes: 1 on the first question inside the theme or table, 0 in the middle,
    // 2 on the last. The opening text comes only with code 1, so questions 2 and 3 have empty
    // texts.
    struct Cas
    {
        qint32 numero;
        quint8 theme, tableau;
        QString texteTheme, texteTableau;
    };
    const Cas cas[] = {
        {1, 1, 1, QStringLiteral("Partie"), QStringLiteral("Grille")},
        {2, 0, 0, QString(), QString()},
        {3, 2, 2, QString(), QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.numero);
        // Numbers count questions only: number 1 is the third element, after the theme and table
        // markers. The test takes ownership of the returned object.
        std::unique_ptr<TVultarQuestion> q(doc.GetVultarQuestionParNo(c.numero));
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->TypeTheme, c.theme);
        EXPECT_EQ(q->TypeTableau, c.tableau);
        EXPECT_EQ(q->gettheme().Text().trimmed(), c.texteTheme);
        EXPECT_EQ(q->gettableau().Text().trimmed(), c.texteTableau);
    }
    // Only three questions exist, so number 9 gives null.
    EXPECT_EQ(doc.GetVultarQuestionParNo(9), nullptr);
}

} // namespace
