// A study that already holds respondents goes through the survey document
// and back to its classic file: the questions keep their kinds and cells,
// so the data file still reads with the rewritten questionnaire.
#include "platform/scripteddialogs.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/questionnairetest.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvtexte.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A classic study is built on disk, read into a survey document, saved back and opened again, and
// the questions and answers of before and after are compared. The helpers open a fresh
// questionnaire or read raw bytes each time, so the checks bear on what is on disk and not on
// objects left in memory. The first test stores real respondents and follows them through two
// sessions, for two layout versions. The second follows one text question through a study without
// a data file, with an empty one, and saved into another folder.
struct Repondant
{
    QString nom, age, sexe, contact;
};

// The accented names and the missing contact check that such answers survive the trip. Sexe is
// given as the number of the answer.
const Repondant Repondants[] = {
    {QStringLiteral("Zoé"), QStringLiteral("31"), QStringLiteral("2"), QStringLiteral("Mère")},
    {QStringLiteral("Éric"), QStringLiteral("47"), QStringLiteral("1"), QString()},
    {QStringLiteral("Anne-Lise Durand"), QStringLiteral("8"), QStringLiteral("2"), QStringLiteral("Père")},
};

// Takes the path without extension. The name and the options are set before SetEstOuvert, which
// does the opening; callers check EstOuvert on the result.
std::unique_ptr<TvultarParam> OuvreQuestionnaire(const QString& chemin)
{
    auto prm = std::make_unique<TvultarParam>();
    prm->SetNom(chemin);
    prm->SetGereStx(true);
    prm->SetEstOuvert(true);
    return prm;
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray Octets(const QString& fichier)
{
    QFile f(fichier);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The answers of every stored respondent as texts, read with `prm`.
QList<QStringList> LitDonnees(TvultarParam& prm)
{
    TvultarSaisie saisie;
    saisie.SetParam(&prm);
    // Read-only, as the data file is later compared byte for byte with its earlier state.
    saisie.SetReadOnly(true);
    saisie.SetOuvert(true);
    QList<QStringList> lignes;
    // Respondents and questions are numbered from 1. SetIndividu puts the answers into the
    // questions of prm, so each row is collected before moving to the next.
    for (qint32 n = 1; n <= saisie.NbIndividus(); ++n) {
        saisie.SetIndividu(n);
        QStringList ligne;
        for (qint32 q = 1; q <= prm.NBChamps(); ++q)
            ligne.append(prm.GetQuestion(q)->GetAsString().trimmed());
        lignes.append(ligne);
    }
    saisie.SetOuvert(false);
    return lignes;
}

} // namespace

TEST(EtudeAvecDonnees, TheDocumentRoadKeepsKindsCellsAndDataOfBothLayouts)
{
    RegistreClassesQuestionsDV();
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(int(version));
        ScriptedMessageBoxes boites;
        QTemporaryDir dir;
        const QString chemin = dir.filePath(QStringLiteral("ENQ"));
        {
            // The inner scope destroys the writing objects before the files are opened again
            // below.
            TvultarParam param;
            ConstruitQuestionnaireTest(param, version, chemin);
            param.sauvegarde(version);
            TvultarSaisie saisie;
            saisie.SetParam(&param);
            saisie.SetReadOnly(false);
            saisie.SetOuvert(true);
            ASSERT_TRUE(saisie.Ouvert()) << saisie.ErreurOpen;
            for (const Repondant& r : Repondants) {
                RepondTest(param, r.nom, r.age, r.sexe, r.contact);
                // RepondTest puts the answers into param, and each call here adds one respondent,
                // which gives the three counted below.
                saisie.Enregistrer(-1);
            }
            saisie.SetOuvert(false);
        }
        auto avant = OuvreQuestionnaire(chemin);
        ASSERT_TRUE(avant->EstOuvert());
        // Makes sure the file on disk really has the layout under test, otherwise both rounds
        // could exercise the same one.
        ASSERT_EQ(avant->Version(), version);
        const QList<QStringList> donnees = LitDonnees(*avant);
        ASSERT_EQ(donnees.size(), 3);
        // Raw bytes are kept beside the decoded answers: a rewritten data file could still decode
        // to the same texts.
        const QByteArray octetsDonnees = Octets(chemin + QStringLiteral(".S01"));

        // Converted, saved once without the classic file (the document file
        // does not exist yet), then with it.
        TLDVNode doc;
        ASSERT_TRUE(doc.LoadVultar(chemin + QStringLiteral(".P")));
        EXPECT_TRUE(doc.Locked());
        ASSERT_TRUE(doc.SaveToFile(chemin + QStringLiteral(".fge"), false, false));
        EXPECT_TRUE(doc.Locked());
        ASSERT_TRUE(doc.SaveToFile(chemin + QStringLiteral(".fge"), true, false));
        // The whole conversion must run without showing the user a message.
        EXPECT_TRUE(boites.Log().isEmpty());

        // A later session opens the saved document and writes the classic
        // file again.
        TLDVNode relu;
        ASSERT_TRUE(relu.LoadFromFile(chemin + QStringLiteral(".fge"), false, true));
        ASSERT_TRUE(relu.SaveToFile(chemin + QStringLiteral(".fge"), true, false));

        auto apres = OuvreQuestionnaire(chemin);
        ASSERT_TRUE(apres->EstOuvert());
        // Must stop the test on a difference, since the loop below uses the count of avant to
        // index apres.
        ASSERT_EQ(apres->NBChamps(), avant->NBChamps());
        for (qint32 q = 1; q <= avant->NBChamps(); ++q) {
            SCOPED_TRACE(q);
            EXPECT_EQ(apres->GetQuestion(q)->ClassName(), avant->GetQuestion(q)->ClassName());
            EXPECT_EQ(apres->GetQuestion(q)->GetTailleQuestion(), avant->GetQuestion(q)->GetTailleQuestion());
        }
        // Equal kinds and cell sizes are not enough: the whole record must keep its length for the
        // old data file to be read.
        EXPECT_EQ(apres->TailleIndividu, avant->TailleIndividu);
        // Old data read through the rewritten questionnaire, against the answers taken before the
        // conversion.
        EXPECT_EQ(LitDonnees(*apres), donnees);
        EXPECT_EQ(Octets(chemin + QStringLiteral(".S01")), octetsDonnees);
    }
}

// A text element made from a single-byte question keeps that kind, with
// data or without; one that took it while the study had data keeps it even
// when saved where no data file stands.
TEST(EtudeAvecDonnees, ASingleByteTextStaysOneWithOrWithoutData)
{
    RegistreClassesQuestionsDV();
    ScriptedMessageBoxes boites;
    QTemporaryDir dir;
    const QString chemin = dir.filePath(QStringLiteral("ENQ"));
    {
        TvultarParam param;
        ConstruitQuestionnaireTest(param, 23, chemin);
        param.sauvegarde(23);
    }
    TLDVNode libre;
    ASSERT_TRUE(libre.LoadVultar(chemin + QStringLiteral(".P")));
    EXPECT_FALSE(libre.Locked());
    // Finds the position in the document of classic question 1, as elements and questions are not
    // numbered alike.
    auto* texte = dynamic_cast<TDVTexte*>(libre.GetObjetDV(libre.IndexOfNoVulQuestion(1, nullptr)));
    ASSERT_NE(texte, nullptr);
    EXPECT_FALSE(texte->IsGenQuestPUnicode());

    // Opening for writing and closing at once leaves a data file of zero bytes. Its presence alone
    // is enough to lock the document loaded next.
    QFile donnees(chemin + QStringLiteral(".S01"));
    ASSERT_TRUE(donnees.open(QIODevice::WriteOnly));
    donnees.close();
    TLDVNode verrouille;
    ASSERT_TRUE(verrouille.LoadVultar(chemin + QStringLiteral(".P")));
    ASSERT_TRUE(verrouille.Locked());
    // From here texte points into the second document, which must outlive its uses below.
    texte = dynamic_cast<TDVTexte*>(verrouille.GetObjetDV(verrouille.IndexOfNoVulQuestion(1, nullptr)));
    ASSERT_NE(texte, nullptr);
    EXPECT_FALSE(texte->IsGenQuestPUnicode());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("copie")));
    // No data file stands in the new folder, so this save unlocks the document, yet the text must
    // remain single-byte.
    ASSERT_TRUE(verrouille.SaveToFile(dir.filePath(QStringLiteral("copie/ENQ.fge")), true, false));
    EXPECT_FALSE(verrouille.Locked());
    EXPECT_FALSE(texte->IsGenQuestPUnicode());
    auto copie = OuvreQuestionnaire(dir.filePath(QStringLiteral("copie/ENQ")));
    ASSERT_TRUE(copie->EstOuvert());
    // Read from the copied file itself, to show that the kind was written and not just kept by the
    // element.
    EXPECT_EQ(copie->GetQuestion(1)->ClassName(), QStringLiteral("TvultarTexte"));
}
