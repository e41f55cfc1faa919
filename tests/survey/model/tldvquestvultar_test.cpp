/*
 * Saves questionnaires through TLDVQuestVultar and reads the files back with TvultarParam to check
 * what reached the disk. The list holds one builder per file: the first writes the name given to
 * SetFichier, the following ones add _1, _2 to it. A builder's entries pair a question with the
 * index of the element it comes from, and IndexOfNumDVS searches by that index. The tests cover
 * both file layouts, the copy of the previous questionnaire, the short-label file, failures, and
 * how an element adds its own question.
 */
#include "survey/model/tldvquestvultar.h"

#include "base/trd_dv_ltag.h"
#include "base/trd_dv_tagitem.h"
#include "platform/tinifile.h"
#include "questionnaire/tconstantesvultar.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tstxquota.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultartexte.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/tobjetdvbase.h"
#include "support/compagnons.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

std::unique_ptr<TVultarQuestion> QuestionTexte(const QString& titre)
{
    auto q = New<TvultarTexte>();
    q->FTitre.Add(titre);
    q->Champ = 10;
    return q;
}

// A closed question with two answers. The tests add short labels to it, since it has both a title
// and answers to shorten.
std::unique_ptr<TVultarQuestion> QuestionFermee(const QString& titre)
{
    auto q = New<TvultarQuali>();
    q->FTitre.Add(titre);
    q->FReponses.Add(QStringLiteral("Oui"));
    q->FReponses.Add(QStringLiteral("Non"));
    q->NbrRep = 1;
    return q;
}

void AjouteQuestion(TDVQuestVultar& fichier, std::unique_ptr<TVultarQuestion> q, int index)
{
    TDVQuestVultarItem* entree = fichier.Add();
    // release() gives up ownership here, and the entry holds the question from now on. Tests read
    // it back through TVQ() after a save.
    entree->SetTVQ(q.release());
    entree->SetAbsoluteIndexDVS(index);
}

// Opens a saved file on construction, so a test can read its contents through prm at once.
struct QuestionnaireLu
{
    TvultarParam prm;
    explicit QuestionnaireLu(const QString& fichier)
    {
        prm.SetNom(fichier);
        // suffix() gives the extension without its dot, so quest_1.p yields p.
        prm.SetExtension(QFileInfo(fichier).suffix());
        prm.SetGereStx(true);
        prm.SetFichierStx(true);
        // Opening comes last because it needs the name, extension and flags set above. It can
        // fail, which is why callers check EstOuvert() before reading.
        prm.SetEstOuvert(true);
    }
};

QByteArray Octets(const QString& chemin)
{
    // The file is closed on return, so the next save is free to replace it.
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A conversion of three files: two questions in the main one, one in each
// sub-questionnaire, with password, rights, a rotation, a quota, constants
// stored inside the file and one tag category.
std::unique_ptr<TLDVQuestVultar> TroisFichiers(const QString& principal)
{
    auto liste = std::make_unique<TLDVQuestVultar>();
    liste->SetFichier(principal);
    liste->SetMotDePasse(QStringLiteral("secret"));
    liste->SetSaisie(true);
    liste->SetTraitement(true);
    liste->SetStockeCSTInP(true);
    liste->Constantes().Add(QStringLiteral("PAYS=France"));
    liste->Tags().Add()->SetCategorie(QStringLiteral("Thème"));
    auto groupe = std::make_unique<TStxGroupe>(-1);
    groupe->Nom = QStringLiteral("R1");
    groupe->Qd = 1;
    groupe->Qf = 2;
    liste->LesRotations().Add(std::move(groupe));
    auto quota = std::make_unique<TStxQuota>(0);
    quota->NomQuota = QStringLiteral("Q1");
    quota->Question.Add(1);
    liste->LesQuotasDynVul().Add(std::move(quota));

    for (int i = 0; i < 3; ++i)
        liste->Add(std::make_unique<TDVQuestVultar>());
    // The main builder gets two questions and the others one each, which gives the field counts 2,
    // 1 and 1 checked later. The element indexes 0, 3, 5 and 8 have gaps: they need not follow
    // each other.
    AjouteQuestion(*liste->GetItem(0), QuestionFermee(QStringLiteral("Q principale")), 0);
    AjouteQuestion(*liste->GetItem(0), QuestionTexte(QStringLiteral("Texte principal")), 3);
    AjouteQuestion(*liste->GetItem(1), QuestionTexte(QStringLiteral("Sous 1")), 5);
    AjouteQuestion(*liste->GetItem(2), QuestionTexte(QStringLiteral("Sous 2")), 8);
    return liste;
}

TEST(TLDVQuestVultar, SubQuestionnairesWriteTheirOwnFilesAndOnlyTheMainOneCarriesTheStudySettings)
{
    // A new folder and a new list are made for each layout, so the second save finds no earlier
    // questionnaire to copy.
    for (const bool oldP : {false, true}) {
        SCOPED_TRACE(oldP ? "old layout" : "stream layout");
        QTemporaryDir dir;
        const QString principal = dir.filePath(QStringLiteral("quest.p"));
        auto liste = TroisFichiers(principal);
        ASSERT_TRUE(liste->SauveFichiersVultar(oldP));
        EXPECT_EQ(liste->DerniereErreur(), 0u);
        // The save empties the list's rotations and quotas, so they have to be added again before
        // the same list is saved another time.
        EXPECT_EQ(liste->LesRotations().Count(), 0);
        EXPECT_EQ(liste->LesQuotasDynVul().Count(), 0);
        // The entries keep their questions after the save.
        EXPECT_NE(liste->GetItem(0)->GetItem(0)->TVQ(), nullptr);

        const QStringList noms = {QStringLiteral("quest.p"), QStringLiteral("quest_1.p"),
                                  QStringLiteral("quest_2.p")};
        const QStringList titres = {QStringLiteral("Q principale"), QStringLiteral("Sous 1"),
                                    QStringLiteral("Sous 2")};
        for (int i = 0; i < noms.size(); ++i) {
            SCOPED_TRACE(noms[i].toStdString());
            ASSERT_TRUE(QFile::exists(dir.filePath(noms[i])));
            QuestionnaireLu lu(dir.filePath(noms[i]));
            ASSERT_TRUE(lu.prm.EstOuvert());
            // The version number tells the two layouts apart: 21 for the old one, 23 for the
            // stream one.
            EXPECT_EQ(lu.prm.Version(), oldP ? 21 : 23);
            EXPECT_EQ(lu.prm.NBChamps(), i == 0 ? 2 : 1);
            // Questions are counted from 1 but title lines from 0, so this is the first line of
            // the first question.
            EXPECT_EQ(lu.prm.GetQuestion(1)->FTitre.Strings(0), titres[i]);
            // Within this loop the name hides the path declared above and means that the file is
            // the main one.
            const bool principal = i == 0;
            EXPECT_EQ(lu.prm.MotPasse, principal ? QStringLiteral("secret") : QString());
            EXPECT_EQ(lu.prm.PasseS, principal);
            EXPECT_EQ(lu.prm.PasseT, principal);
            // Only entry and processing rights were set on the list, so these two stay false even
            // in the main file.
            EXPECT_FALSE(lu.prm.PasseU);
            EXPECT_FALSE(lu.prm.PasseP);
            EXPECT_EQ(lu.prm.Rotation.Count(), principal ? 1 : 0);
            EXPECT_EQ(lu.prm.QuotaDyn.Count(), principal ? 1 : 0);
            if (!oldP) {
                // Constants and tags exist only in the stream layout.
                ASSERT_EQ(lu.prm.GetConstantes().Count(), 1);
                EXPECT_EQ(lu.prm.GetConstantes().Strings(0), QStringLiteral("PAYS=France"));
                ASSERT_TRUE(lu.prm.IsTagsExists());
                ASSERT_EQ(lu.prm.Tags()->Count(), 1);
                EXPECT_EQ(lu.prm.Tags()->Items(0)->Categorie(), QStringLiteral("Thème"));
            }
        }
    }
}

TEST(TLDVQuestVultar, ASecondConversionReplacesThePreviousCopy)
{
    QTemporaryDir dir;
    const QString principal = dir.filePath(QStringLiteral("quest.p"));
    const QString copie = dir.filePath(QStringLiteral("quest.~p"));

    auto premiere = TroisFichiers(principal);
    ASSERT_TRUE(premiere->SauveFichiersVultar(false));
    // Nothing stood under the name before the first save, so there is nothing to keep a copy of.
    EXPECT_FALSE(QFile::exists(copie));
    const QByteArray avant = Octets(principal);

    TLDVQuestVultar seconde;
    seconde.SetFichier(principal);
    seconde.Add(std::make_unique<TDVQuestVultar>());
    AjouteQuestion(*seconde.GetItem(0), QuestionTexte(QStringLiteral("Autre")), 0);
    ASSERT_TRUE(seconde.SauveFichiersVultar(false));
    // The copy must be the earlier file byte for byte, taken before the new questionnaire replaced
    // it.
    EXPECT_EQ(Octets(copie), avant);

    const QByteArray deuxieme = Octets(principal);
    TLDVQuestVultar troisieme;
    troisieme.SetFichier(principal);
    // This builder has no question at all, and the save must still succeed.
    troisieme.Add(std::make_unique<TDVQuestVultar>());
    ASSERT_TRUE(troisieme.SauveFichiersVultar(false));
    // The copy moves on by one generation: it held the first file after the second save and holds
    // the second after the third, so an existing copy is replaced.
    EXPECT_EQ(Octets(copie), deuxieme);
}

// The copy of the previous questionnaire is kept under a name derived from
// it; in a copied study folder that name may be a link (to a data file):
// the copy replaces the link itself, never the file it leads to.
TEST(TLDVQuestVultar, TheCopyOfThePreviousQuestionnaireIsNeverWrittenThroughALink)
{
    for (const bool physique : {false, true}) {
        SCOPED_TRACE(physique ? "second name" : "link");
        QTemporaryDir dir;
        const QString principal = dir.filePath(QStringLiteral("quest.p"));
        const QString copie = dir.filePath(QStringLiteral("quest.~p"));
        const QString autre = dir.filePath(QStringLiteral("MEMBRES.S01"));
        const QByteArray donnees("les membres du foyer 1");
        {
            QFile f(autre);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(donnees);
        }
        // This first save provides the questionnaire that the second one will have to copy.
        ASSERT_TRUE(TroisFichiers(principal)->SauveFichiersVultar(false));
        // Under either kind of link, writing into the copy's name in place would change the
        // content seen through the data file's name.
        ASSERT_TRUE(physique ? FaitLienPhysique(autre, copie) : FaitLienSymbolique(autre, copie));
        const QString avant = NatureNom(copie);

        TLDVQuestVultar seconde;
        seconde.SetFichier(principal);
        seconde.Add(std::make_unique<TDVQuestVultar>());
        AjouteQuestion(*seconde.GetItem(0), QuestionTexte(QStringLiteral("Autre")), 0);
        ASSERT_TRUE(seconde.SauveFichiersVultar(false));
        // The members' data must be unchanged, which fails if the copy was written through the
        // link.
        EXPECT_EQ(Octets(autre), donnees);
        EXPECT_EQ(NatureNom(copie), avant);
    }
}

TEST(TLDVQuestVultar, TheShortLabelFileIsWrittenOnlyWhenAQuestionHasShortLabels)
{
    struct Cas
    {
        const char* nom;
        bool titreCourt;
        bool reponseCourte;
    };
    // No case sets both kinds of label, so each is shown to be enough without the other.
    for (const Cas& c :
         {Cas{"none", false, false}, Cas{"short title", true, false}, Cas{"short answer", false, true}}) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir dir;
        TLDVQuestVultar liste;
        liste.SetFichier(dir.filePath(QStringLiteral("quest.p")));
        liste.Add(std::make_unique<TDVQuestVultar>());
        auto q = QuestionFermee(QStringLiteral("Long"));
        if (c.titreCourt)
            q->ftitc.Add(QStringLiteral("Court"));
        if (c.reponseCourte)
            q->frepc.Add(QStringLiteral("O"));
        AjouteQuestion(*liste.GetItem(0), std::move(q), 0);
        ASSERT_TRUE(liste.SauveFichiersVultar(false));
        const bool attendu = c.titreCourt || c.reponseCourte;
        // Name filters ignore case by default, so the file is counted whatever the case of its
        // extension.
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.PRE")}, QDir::Files).size(), attendu ? 1 : 0);
    }
}

TEST(TLDVQuestVultar, ShortLabelsGoToTheStudysOwnSettingsFileWhateverItsCase)
{
    QTemporaryDir dir;
    // The temporary object is destroyed at the end of the statement, so the settings file exists
    // before the save looks for it.
    TIniFile(dir.filePath(QStringLiteral("quest.pre")))
        .WriteString(QStringLiteral("SAI"), QStringLiteral("Reprise"), QStringLiteral("3"));
    TLDVQuestVultar liste;
    liste.SetFichier(dir.filePath(QStringLiteral("quest.p")));
    liste.Add(std::make_unique<TDVQuestVultar>());
    auto q = QuestionFermee(QStringLiteral("Long"));
    q->ftitc.Add(QStringLiteral("Court"));
    AjouteQuestion(*liste.GetItem(0), std::move(q), 0);
    ASSERT_TRUE(liste.SauveFichiersVultar(false));

    const QStringList pre = QDir(dir.path()).entryList({QStringLiteral("*.pre")}, QDir::Files);
    // As the filter ignores case, a second file such as quest.PRE would appear here too. One entry
    // means that the existing file was used.
    ASSERT_EQ(pre, QStringList{QStringLiteral("quest.pre")});
    TIniFile ini(dir.filePath(QStringLiteral("quest.pre")));
    // The earlier setting must survive: the labels are added to the file, which is not rewritten
    // from nothing.
    EXPECT_EQ(ini.ReadString(QStringLiteral("SAI"), QStringLiteral("Reprise"), QString()),
              QStringLiteral("3"));
    // The labels go to a section named after the question's number, here Q1 for the first.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Q1"), QStringLiteral("Titre"), QString()),
              QStringLiteral("Court"));
}

TEST(TLDVQuestVultar, AFailingFileIsReportedAndDoesNotStopTheOthers)
{
    QTemporaryDir dir;
    // Both files go to a folder that does not exist: the second is still
    // attempted, and both builders keep their questions.
    TLDVQuestVultar liste;
    liste.SetFichier(dir.filePath(QStringLiteral("absent/quest.p")));
    liste.Add(std::make_unique<TDVQuestVultar>());
    liste.Add(std::make_unique<TDVQuestVultar>());
    AjouteQuestion(*liste.GetItem(0), QuestionTexte(QStringLiteral("A")), 0);
    AjouteQuestion(*liste.GetItem(1), QuestionTexte(QStringLiteral("B")), 2);
    EXPECT_FALSE(liste.SauveFichiersVultar(false));
    EXPECT_NE(liste.DerniereErreur(), 0u);
    EXPECT_NE(liste.GetItem(0)->DerniereErreur(), 0u);
    EXPECT_NE(liste.GetItem(1)->DerniereErreur(), 0u);
    // The second builder has received its own name and error code, which shows that it was tried
    // after the first had failed.
    EXPECT_EQ(liste.GetItem(1)->Fichier(), dir.filePath(QStringLiteral("absent/quest_1.p")));
    EXPECT_NE(liste.GetItem(0)->GetItem(0)->TVQ(), nullptr);
}

TEST(TLDVQuestVultar, IndexOfNumDVSFindsTheFirstBuilderHoldingTheElement)
{
    TLDVQuestVultar liste;
    liste.Add(std::make_unique<TDVQuestVultar>());
    liste.Add(std::make_unique<TDVQuestVultar>());
    AjouteQuestion(*liste.GetItem(0), QuestionTexte(QStringLiteral("A")), 4);
    AjouteQuestion(*liste.GetItem(1), QuestionTexte(QStringLiteral("B")), 7);
    AjouteQuestion(*liste.GetItem(1), QuestionTexte(QStringLiteral("C")), 9);

    // Both start at 5, a value that no search here gives, so the results below must come from the
    // call itself.
    int liste_ = 5, entree = 5;
    // Element 9 is the second entry of the second builder, hence 1 and 1.
    EXPECT_TRUE(liste.IndexOfNumDVS(9, liste_, entree));
    EXPECT_EQ(liste_, 1);
    EXPECT_EQ(entree, 1);
    // 8 lies between 7 and 9 in the same builder, but only an exact match counts. A failed search
    // sets both results to -1.
    EXPECT_FALSE(liste.IndexOfNumDVS(8, liste_, entree));
    EXPECT_EQ(liste_, -1);
    EXPECT_EQ(entree, -1);
}

// An answer-bearing element that makes a text question when asked to.
class TQuestionVultarEssai : public TObjetDVBase
{
public:
    DECLARE_CLASS_NAME(TQuestionVultarEssai, TObjetDVBase)
    using TObjetDVBase::TObjetDVBase;
    bool IsObligatoire() const override { return false; }
    void SetIsObligatoire(bool) override {}
    TVultarQuestion* GetVultarQuestion() const override
    {
        // Each call makes a new question and hands it over as a raw pointer, so the caller becomes
        // its owner. Null means that the element has no question.
        return FFaitQuestion ? QuestionTexte(Libelle()).release() : nullptr;
    }
    bool FFaitQuestion = true;
};

TEST(TObjetDVBaseGenereVultar, AddsItsQuestionToTheCurrentBuilderAndAnswersItsIndex)
{
    TLDVQuestVultar liste;
    liste.Add(std::make_unique<TDVQuestVultar>());
    liste.Add(std::make_unique<TDVQuestVultar>());
    auto element = CreateObjetDV<TQuestionVultarEssai>(nullptr, QStringLiteral("Ma question"));
    element->SetAbsoluteIndex(6);
    // The index selects the builder that receives the question: 1 is the second one, so the first
    // must stay empty.
    int index = 1;
    EXPECT_EQ(element->GenereVultar(&liste, index), 6);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(liste.GetItem(0)->Count(), 0);
    ASSERT_EQ(liste.GetItem(1)->Count(), 1);
    EXPECT_EQ(liste.GetItem(1)->GetItem(0)->AbsoluteIndexDVS(), 6);
    EXPECT_EQ(liste.GetItem(1)->GetItem(0)->TVQ()->FTitre.Strings(0), QStringLiteral("Ma question"));

    element->FFaitQuestion = false;
    // Without a question the element still answers its own index, 6, but adds no entry. The result
    // therefore does not tell whether a question was made.
    EXPECT_EQ(element->GenereVultar(&liste, index), 6);
    EXPECT_EQ(liste.GetItem(1)->Count(), 1);
}

} // namespace
