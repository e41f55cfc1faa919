// A study whose respondents are stored beside its classic file: the
// questions the document cannot carry are kept whole, and a classic file
// that would no longer read the stored records is not written at all.
#include "platform/scripteddialogs.h"
#include "questionnaire/tvultarguid.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarprog.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/tvultarsaisie.h"
#include "survey/conversion/questionnairesessai.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tdvquestionconservee.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvtexte.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QByteArray Octets(const QString& fichier)
{
    QFile f(fichier);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class EtudeVerrouillee : public ::testing::Test
{
protected:
    void SetUp() override { RegistreClassesQuestionsDV(); }

    QString Chemin(const QString& nom) const { return dir.filePath(nom); }

    // A text run with three linked cells, a GUID, a key variable and a
    // program question, a closed question of 300 labels and a text 300
    // characters wide; `donnees` puts a data file holding one respondent
// beside it.
    void Ecrit(bool donnees)
    {
        std::vector<std::unique_ptr<TVultarQuestion>> questions;
        questions.push_back(TexteEssai(QStringLiteral("Adresse"), 10));
        for (const qint32 largeur : {5, 5, 20})
            questions.push_back(TexteEssai(QStringLiteral("{LINK}"), largeur));
        auto guid = New<TVultarGUID>();
        guid->FTitre.Add(QStringLiteral("Identifiant"));
        questions.push_back(std::move(guid));
        auto clef = New<TvultarVarClef>();
        clef->FTitre.Add(QStringLiteral("Clef"));
        questions.push_back(std::move(clef));
        auto programme = New<TvultarProg>();
        programme->FTitre.Add(QStringLiteral("Programme"));
        questions.push_back(std::move(programme));
        QStringList labels;
        for (int i = 1; i <= 300; ++i)
            labels.append(QStringLiteral("Marque %1").arg(i));
        questions.push_back(QualiEssai(QStringLiteral("Marque"), 1, labels));
        questions.push_back(TexteEssai(QStringLiteral("Commentaire"), 300));
        questions.push_back(QualiEssai(QStringLiteral("Sexe"), 1));
        EcrireQuestionnaire(Chemin(QStringLiteral("ENQ.P")), std::move(questions));
        if (donnees) {
            // One respondent: a data file that holds none takes any questions.
            TvultarParam param;
            param.SetNom(Chemin(QStringLiteral("ENQ")));
            param.SetEstOuvert(true);
            TvultarSaisie saisie;
            saisie.SetParam(&param);
            saisie.SetReadOnly(false);
            saisie.SetOuvert(true);
            ASSERT_TRUE(saisie.Ouvert()) << saisie.MotifRefus().toStdString();
            saisie.Enregistrer(-1);
            saisie.SetOuvert(false);
            ASSERT_TRUE(QFileInfo::exists(Chemin(QStringLiteral("ENQ.S01"))));
        }
    }

    QStringList Classes() const
    {
        QStringList classes;
        for (int i = 0; i < doc.Count() - 1; ++i)
            if (doc.GetNode(i)->Pere() < 0)
                classes.append(doc.GetObjetDV(i)->ClassName());
        return classes;
    }

    QTemporaryDir dir;
    TLDVNode doc;
    ScriptedMessageBoxes boites;
};

} // namespace

TEST_F(EtudeVerrouillee, QuestionsTheDocumentCannotCarryAreKeptWholeWithoutAMessage)
{
    Ecrit(true);
    ASSERT_TRUE(doc.LoadVultar(Chemin(QStringLiteral("ENQ.P"))));
    ASSERT_TRUE(doc.Locked());
    EXPECT_TRUE(boites.Log().isEmpty()) << boites.Texts().join(u'\n').toStdString();
    const QString gardee = QStringLiteral("TDVQuestionConservee");
    const QStringList attendues = {QStringLiteral("TDVTexte"),
                                   gardee,
                                   gardee,
                                   gardee,
                                   gardee,
                                   gardee,
                                   gardee,
                                   gardee,
                                   QStringLiteral("TDVTexte"),
                                   QStringLiteral("TDVQuali")};
    ASSERT_EQ(Classes(), attendues);
    // The text before the linked cells keeps its own width; the wide text
    // keeps all of it.
    EXPECT_EQ(dynamic_cast<TDVTexte*>(doc.GetObjetDV(doc.IndexOfNoVulQuestion(1, nullptr)))->NbCaracteres(),
              10);
    const auto* marque =
        dynamic_cast<TDVQuestionConservee*>(doc.GetObjetDV(doc.IndexOfNoVulQuestion(8, nullptr)));
    ASSERT_NE(marque, nullptr);
    EXPECT_EQ(marque->ClasseConservee(), QStringLiteral("TvultarQuali"));
    EXPECT_FALSE(marque->Motif().isEmpty());

    // The kept questions live in the document file too.
    ASSERT_TRUE(doc.SaveToFile(Chemin(QStringLiteral("ENQ.fge")), false, false));
    TLDVNode relu;
    ASSERT_TRUE(relu.LoadFromFile(Chemin(QStringLiteral("ENQ.fge")), false, true));
    const auto* guid =
        dynamic_cast<TDVQuestionConservee*>(relu.GetObjetDV(relu.IndexOfNoVulQuestion(5, nullptr)));
    ASSERT_NE(guid, nullptr);
    EXPECT_EQ(guid->ClasseConservee(), QStringLiteral("TVultarGUID"));
    EXPECT_EQ(relu.GetObjetDV(relu.IndexOfNoVulQuestion(10, nullptr))->ClassName(),
              QStringLiteral("TDVQuali"));
}

// Without data the conversion is the one of a new study: linked cells widen
// the text before them, the questions without element are dropped with a
// message, the closed question keeps 250 labels.
TEST_F(EtudeVerrouillee, WithoutDataTheConversionIsUnchanged)
{
    Ecrit(false);
    ASSERT_TRUE(doc.LoadVultar(Chemin(QStringLiteral("ENQ.P"))));
    ASSERT_FALSE(doc.Locked());
    // Said once for the study, each question named by its screen.
    EXPECT_EQ(boites.Texts(),
              (QStringList{QStringLiteral(
                  "2 questions de ce questionnaire n'ont pas de place dans les pages web de l'enquête, que "
                  "les répondants remplissent eux-mêmes : ces pages ne les montrent pas et ne les lisent "
                  "pas. La saisie ici n'en est pas changée.\n"
                  "Question 2 « Identifiant » : l'identifiant que le programme donne à chaque individu "
                  "enregistré ; rien à saisir.\n"
                  "Question 4 « Programme » : une question de programme, qui ne prend pas de réponse tapée "
                  "; rien à saisir.")}));
    ASSERT_EQ(Classes(), (QStringList{QStringLiteral("TDVTexte"), QStringLiteral("TDVQuali"),
                                      QStringLiteral("TDVTexte"), QStringLiteral("TDVQuali")}));
    EXPECT_EQ(dynamic_cast<TDVTexte*>(doc.GetObjetDV(0))->NbCaracteres(), 40);
    std::unique_ptr<TVultarQuestion> marque(
        doc.GetObjetDV(doc.IndexOfNoVulQuestion(2, nullptr))->GetVultarQuestion());
    ASSERT_NE(marque, nullptr);
    EXPECT_EQ(marque->FReponses.Count(), 250);
}

// A document edited so that its classic file would no longer read the
// stored records: nothing is written, and the user is told which question
// and why.
TEST_F(EtudeVerrouillee, ARewriteThatWouldChangeTheRecordIsRefusedAndWritesNothing)
{
    struct Cas
    {
        const char* nom;
        std::function<void(TLDVNode&)> edition;
        QString motif;
    };
    const Cas cas[] = {
        {"text width",
         [](TLDVNode& d) {
             auto* texte = dynamic_cast<TDVTexte*>(d.GetObjetDV(d.IndexOfNoVulQuestion(9, nullptr)));
             texte->SetNbCaracteres(120);
         },
         QStringLiteral("la question 9 (Commentaire) ne garderait pas sa place dans les enregistrements : sa "
                        "cellule passerait de 305 à 125 octets.")},
        {"answer count",
         [](TLDVNode& d) {
             auto* sexe = dynamic_cast<TDVQuali*>(d.GetObjetDV(d.IndexOfNoVulQuestion(10, nullptr)));
             sexe->SetRepQuali(TTypeRepQuali::tqIllimite);
         },
         QStringLiteral(
             "la question 10 (Sexe) ne garderait pas sa place dans les enregistrements : son nombre de "
             "réponses passerait de 1 à 2.")},
        {"question removed", [](TLDVNode& d) { d.DeleteQuestion(10); },
         QStringLiteral("il aurait 9 questions au lieu de 10.")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir etude;
        dir.swap(etude);
        Ecrit(true);
        const QStringList fichiers = {QStringLiteral("ENQ.P"), QStringLiteral("ENQ.STX"),
                                      QStringLiteral("ENQ.cst"), QStringLiteral("ENQ.S01")};
        QList<QByteArray> avant;
        for (const QString& f : fichiers)
            avant.append(Octets(Chemin(f)));
        ScriptedMessageBoxes messages;
        TLDVNode edite;
        ASSERT_TRUE(edite.LoadVultar(Chemin(QStringLiteral("ENQ.P"))));
        c.edition(edite);
        EXPECT_FALSE(edite.SaveToFile(Chemin(QStringLiteral("ENQ.fge")), true, false));
        EXPECT_FALSE(QFile::exists(Chemin(QStringLiteral("ENQ.fge"))));
        ASSERT_EQ(messages.Texts().size(), 1);
        EXPECT_TRUE(messages.Texts().at(0).contains(c.motif)) << messages.Texts().at(0).toStdString();
        EXPECT_TRUE(messages.Texts().at(0).contains(QStringLiteral("n'est pas réécrit")));
        for (int i = 0; i < fichiers.size(); ++i)
            EXPECT_EQ(Octets(Chemin(fichiers.at(i))), avant.at(i)) << fichiers.at(i).toStdString();
    }
}
