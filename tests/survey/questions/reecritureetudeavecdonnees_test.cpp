// Named cases of a study holding respondents that is edited in its survey
// document and saved with its classic file: an edit that would have the
// stored records read under another question or another label is refused,
// and the caller sees the save fail with every file left as it was; text
// changes and appended labels are written.
#include "base/streamio.h"
#include "platform/scripteddialogs.h"
#include "platform/tmemorystream.h"
#include "questionnaire/tvultarguid.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvquali.h"

#include <functional>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

namespace {

// Takes a snapshot of a folder, from file name to content. Comparing two of them shows a changed
// byte as well as a file added or removed. Subfolders are not entered, and a file that cannot be
// opened is left out.
QMap<QString, QByteArray> Fichiers(const QString& dossier)
{
    QMap<QString, QByteArray> fichiers;
    for (const QFileInfo& f : QDir(dossier).entryInfoList(QDir::Files)) {
        QFile fichier(f.absoluteFilePath());
        if (fichier.open(QIODevice::ReadOnly))
            fichiers.insert(f.fileName(), fichier.readAll());
    }
    return fichiers;
}

// A closed question that takes one answer. Two such questions with the same number of labels have
// the same cell, which is what makes a swap hard to notice.
std::unique_ptr<TvultarQuali> Fermee(const QString& titre, const QStringList& libelles)
{
    auto q = New<TvultarQuali>();
    q->NbrRep = 1;
    q->FTitre.Add(titre);
    for (const QString& l : libelles)
        q->FReponses.Add(l);
    return q;
}

// "Nom" (text), "Sexe" and "Fumeur" (closed, same cell), "Age" (numeric),
// "Identifiant" (a GUID question, kept whole by the document), and with
// `sous` a sub-questionnaire question; three respondents unless `vide`.
void Etude(const QString& chemin, quint8 version, bool sous, bool vide)
{
    // First the questionnaire is written on its own; the respondents come later, through a second
    // object that reads the file back.
    TvultarParam param;
    param.SetVersion(version);
    param.SetNom(chemin);
    auto nom = New<TvultarTexte>();
    nom->NbrRep = 1;
    nom->Champ = 20;
    nom->FTitre.Add(QStringLiteral("Nom"));
    param.AjouteVraiChamps(std::move(nom));
    param.AjouteVraiChamps(
        Fermee(QStringLiteral("Sexe"), {QStringLiteral("Homme"), QStringLiteral("Femme")}));
    param.AjouteVraiChamps(Fermee(QStringLiteral("Fumeur"), {QStringLiteral("Oui"), QStringLiteral("Non")}));
    // Placed between "Fumeur" and "Age", so questions 1 to 3 keep their numbers with or without
    // it, and the filling loop below can address them by number.
    if (sous) {
        auto ss = New<TvultarSsQuest>();
        ss->FTitre.Add(QStringLiteral("Enfants"));
        ss->SetNom(QStringLiteral("ENFANTS.P"));
        ss->SetRepetition(2);
        param.AjouteVraiChamps(std::move(ss));
    }
    auto age = New<TvultarQuanti>();
    age->Min = 0;
    age->max = 150;
    age->NbrCar = 3;
    age->MajFormat();
    age->FTitre.Add(QStringLiteral("Age"));
    param.AjouteVraiChamps(std::move(age));
    auto guid = New<TVultarGUID>();
    guid->FTitre.Add(QStringLiteral("Identifiant"));
    param.AjouteVraiChamps(std::move(guid));
    param.sauvegarde(version);
    if (vide)
        return;

    // Declared before saisie, which keeps working on it, so that saisie is destroyed first.
    TvultarParam relu;
    relu.SetNom(chemin);
    relu.SetGereStx(true);
    relu.SetEstOuvert(true);
    TvultarSaisie saisie;
    saisie.SetParam(&relu);
    saisie.SetReadOnly(false);
    saisie.SetOuvert(true);
    // On failure this leaves only the present function; the calling test goes on.
    ASSERT_TRUE(saisie.Ouvert());
    for (int r = 0; r < 3; ++r) {
        relu.RAZTotal();
        // Names of three lengths: with the sub-questionnaire, the name
        // (question 1) is the key, whose number is a text's length.
        QString texte = QStringLiteral("Répondant %1").arg(QString(r + 1, u'0'));
        // The suffix is r + 1 zeros, so the names are "Répondant 0", "Répondant 00" and "Répondant
        // 000", with lengths 11, 12 and 13 that give three different keys.
        relu.GetQuestion(1)->MetReponse(texte);
        // "Sexe" gets 1, 2, 1 and "Fumeur" 2, 1, 2. The two codes differ in every record, so the
        // data would change meaning if one question were read as the other.
        relu.GetQuestion(2)->SetString(QString::number(1 + r % 2));
        relu.GetQuestion(3)->SetString(QString::number(2 - r % 2));
        saisie.Enregistrer(-1);
    }
    saisie.SetOuvert(false);
}

// Finds a question by its title, or returns null. Elements with a parent are skipped, so an answer
// labelled like a question is not taken for it. The first match wins, and the document's last
// element is not looked at.
TObjetDV* QuestionTitree(TLDVNode& doc, const QString& titre)
{
    for (int i = 0; i < doc.Count() - 1; ++i)
        if (doc.GetObjetDV(i)->Libelle().trimmed() == titre && !doc.GetObjetDV(i)->Parent())
            return doc.GetObjetDV(i);
    return nullptr;
}

// Adds a label after the existing ones. The question's last child is the empty answer that closes
// the list, so the new answer goes in at its place and the empty one stays last. The question must
// have that child: without any, the index would be -1.
void AjouteLibelle(TLDVNode& doc, TDVQuali& quali, const QString& texte)
{
    std::unique_ptr<TObjetDV> reponse =
        ClassesObjetsDV().Create(QStringLiteral("TDVReponse"), &doc, QString());
    // Has to be set before the answer is moved into the document, which empties reponse.
    reponse->SetLibelle(texte);
    doc.InsertChild(doc.IndexOfDVObjet(quali.Fils(quali.Count() - 1)), std::move(reponse));
}

// One edit and its expected outcome. The edit works on the loaded document before the save; the
// outcome is either a save or a refusal whose message holds the given text.
struct Cas
{
    const char* nom;
    std::function<void(TLDVNode&)> edition;
    bool enregistre;
    const char* message; // a part of the refusal's message
    // What the classic file written must hold besides its five questions.
    std::function<void(TvultarParam&)> ecrit = {};
};

// Opens a classic file with its settings. The name and the two settings switches are given before
// the opening, which is when the file is read.
std::unique_ptr<TvultarParam> Relit(const QString& chemin)
{
    auto prm = std::make_unique<TvultarParam>();
    prm->SetNom(chemin);
    prm->SetGereStx(true);
    prm->SetFichierStx(true);
    prm->SetEstOuvert(true);
    return prm;
}

// Finds a question in a classic file by its title, or returns null. Questions are numbered from 1,
// and the title's line ends are removed before comparing.
TVultarQuestion* QuestionDuFichier(TvultarParam& prm, const QString& titre)
{
    for (qint32 n = 1; n <= prm.NBChamps(); ++n)
        if (prm.GetQuestion(n)->FTitre.Text().remove(QStringLiteral("\r\n")).trimmed() == titre)
            return prm.GetQuestion(n);
    return nullptr;
}

// The titles in the order of the file, read by a fresh object, so they show what is on disk and
// not what the document has in memory.
QStringList TitresEcrits(const QString& chemin)
{
    TvultarParam prm;
    prm.SetNom(chemin);
    prm.SetEstOuvert(true);
    QStringList titres;
    for (qint32 n = 1; n <= prm.NBChamps(); ++n)
        titres.append(prm.GetQuestion(n)->FTitre.Text().remove(QStringLiteral("\r\n")).trimmed());
    return titres;
}

} // namespace

// Each edit is tried on a new study with three respondents. Stored records hold answers by
// position, so what matters is whether each old question and label would still be found at its
// place; texts may change and labels may be added at the end.
TEST(ReecritureEtudeAvecDonnees, ARefusedClassicSaveIsAFailureAndLeavesEveryFileAsItWas)
{
    RegistreClassesQuestionsDV();
    const auto quali = [](TLDVNode& doc, const char* titre) {
        return dynamic_cast<TDVQuali*>(QuestionTitree(doc, QString::fromLatin1(titre)));
    };
    const Cas cas[] = {
        {"swap of two closed questions of the same cell",
         [](TLDVNode& doc) {
             // Puts "Fumeur" where "Sexe" was. Both have two labels and take one answer, so the
             // size of the records gives no hint of the swap.
             doc.MoveNode(doc.IndexOfDVObjet(QuestionTitree(doc, QStringLiteral("Fumeur"))),
                          doc.IndexOfDVObjet(QuestionTitree(doc, QStringLiteral("Sexe"))));
         },
         false, "Sexe"},
        {"a label removed",
         [&](TLDVNode& doc) {
             TDVQuali* sexe = quali(doc, "Sexe");
             // "Femme" would move up to the first place, and the respondents stored with code 1
             // would change from "Homme" to "Femme".
             doc.Delete(doc.IndexOfDVObjet(sexe->Fils(0)));
         },
         false, "Sexe"},
        {"labels reordered",
         [&](TLDVNode& doc) {
             TDVQuali* sexe = quali(doc, "Sexe");
             // The count and the set of labels stay the same; only the order tells that the codes
             // 1 and 2 have changed meaning.
             doc.MoveNode(doc.IndexOfDVObjet(sexe->Fils(1)), doc.IndexOfDVObjet(sexe->Fils(0)));
         },
         false, "Homme"},
        {"a question inserted before stored ones",
         [](TLDVNode& doc) {
             auto e = ClassesObjetsDV().Create(QStringLiteral("TDVQuanti"), &doc, QString());
             e->SetLibelle(QStringLiteral("Poids"));
             // "Sexe" would go from number 2 to 3, and the questions after it would shift as well,
             // while the records keep the old layout.
             doc.Insert(doc.IndexOfDVObjet(QuestionTitree(doc, QStringLiteral("Sexe"))), std::move(e), 0);
         },
         false, "Sexe"},
        {"a 251st label",
         [&](TLDVNode& doc) {
             TDVQuali* fumeur = quali(doc, "Fumeur");
             // The question starts with 2 labels, and 3 to 251 adds 249 more: 251 in all, one over
             // the 250 a classic question takes.
             for (int i = 3; i <= 251; ++i)
                 AjouteLibelle(doc, *fumeur, QStringLiteral("Choix %1").arg(i));
         },
         false, "251"},
        {"a label renamed",
         [&](TLDVNode& doc) { quali(doc, "Sexe")->Fils(0)->SetLibelle(QStringLiteral("Hommes")); }, true, ""},
        {"a label appended",
         [&](TLDVNode& doc) { AjouteLibelle(doc, *quali(doc, "Sexe"), QStringLiteral("Autre")); }, true, ""},
        // The count stays: judged on the texts alone, the last label's
        // stored code would be read under the new one.
        {"the last label removed and another added",
         [&](TLDVNode& doc) {
             TDVQuali* sexe = quali(doc, "Sexe");
             // "Femme" had code 2, and "Autre" is about to take that second place.
             doc.Delete(doc.IndexOfDVObjet(sexe->Fils(1)));
             AjouteLibelle(doc, *quali(doc, "Sexe"), QStringLiteral("Autre"));
         },
         false, "Femme"},
        {"the first label removed and another added",
         [&](TLDVNode& doc) {
             TDVQuali* sexe = quali(doc, "Sexe");
             // Here both places change hands: "Femme" moves to code 1 and "Autre" takes code 2.
             doc.Delete(doc.IndexOfDVObjet(sexe->Fils(0)));
             AjouteLibelle(doc, *quali(doc, "Sexe"), QStringLiteral("Autre"));
         },
         false, "Homme"},
        // Pasted from another question, the label brings a code that is not
        // this question's: Fumeur's "Oui" (code 1) in place of Sexe's Homme.
        {"a label removed and another question's pasted in its place",
         [&](TLDVNode& doc) {
             TDVQuali* sexe = quali(doc, "Sexe");
             doc.Delete(doc.IndexOfDVObjet(sexe->Fils(0)));
             doc.CopyNode(doc.IndexOfDVObjet(quali(doc, "Fumeur")->Fils(0)));
             // After the deletion the first child is "Femme", so the copied label lands where
             // "Homme" was. The count is 2 again.
             doc.PasteNode(doc.IndexOfDVObjet(quali(doc, "Sexe")->Fils(0)));
             doc.ClearCopyNode();
         },
         false, "Homme"},
        {"a label given a new text and another added",
         [&](TLDVNode& doc) {
             // Allowed, unlike a removal followed by an addition: the answer itself stays in
             // second place and only its text changes, so code 2 still means the same answer.
             quali(doc, "Sexe")->Fils(1)->SetLibelle(QStringLiteral("Femmes"));
             AjouteLibelle(doc, *quali(doc, "Sexe"), QStringLiteral("Autre"));
         },
         true, "",
         [](TvultarParam& prm) {
             // An assertion that fails here leaves only this lambda; the test itself carries on
             // with the next case.
             TVultarQuestion* sexe = QuestionDuFichier(prm, QStringLiteral("Sexe"));
             ASSERT_NE(sexe, nullptr);
             EXPECT_EQ(
                 sexe->FReponses.ToQStringList(),
                 (QStringList{QStringLiteral("Homme"), QStringLiteral("Femmes"), QStringLiteral("Autre")}));
         }},
        // The GUID question is kept whole: its help lines, information text
        // and short title go to the file with it, as an ordinary question's.
        {"a new help text, on a question and on a kept one",
         [](TLDVNode& doc) {
             for (const char* titre : {"Sexe", "Identifiant"}) {
                 auto* q = dynamic_cast<TObjetDVBase*>(QuestionTitree(doc, QString::fromLatin1(titre)));
                 // Two lines, so that the check shows both that the lines stay apart and that
                 // their order is kept.
                 q->SetFenAide(
                     {QStringLiteral("Aide de %1").arg(QLatin1String(titre)), QStringLiteral("suite")});
                 q->SetInformationQuestion(QStringLiteral("Info de %1").arg(QLatin1String(titre)));
                 q->SetLibelleCourt(QStringLiteral("Court %1").arg(QLatin1String(titre)));
             }
         },
         true, "",
         [](TvultarParam& prm) {
             for (const char* titre : {"Sexe", "Identifiant"}) {
                 SCOPED_TRACE(titre);
                 TVultarQuestion* q = QuestionDuFichier(prm, QString::fromLatin1(titre));
                 ASSERT_NE(q, nullptr);
                 EXPECT_EQ(q->FenAide.ToQStringList(),
                           (QStringList{QStringLiteral("Aide de %1").arg(QLatin1String(titre)),
                                        QStringLiteral("suite")}));
                 EXPECT_EQ(q->GetInfSt(), QStringLiteral("Info de %1").arg(QLatin1String(titre)));
                 EXPECT_EQ(q->ftitc.Text().trimmed(), QStringLiteral("Court %1").arg(QLatin1String(titre)));
             }
         }},
        {"a label of the kept question added",
         [](TLDVNode& doc) {
             // A question kept whole takes new texts but no labels: the save is refused, and the
             // message names the question.
             TObjetDV* identifiant = QuestionTitree(doc, QStringLiteral("Identifiant"));
             std::unique_ptr<TObjetDV> reponse =
                 ClassesObjetsDV().Create(QStringLiteral("TDVReponse"), &doc, QString());
             reponse->SetLibelle(QStringLiteral("Autre"));
             doc.AddChild(identifiant, std::move(reponse));
         },
         false, "Identifiant"},
        {"a new title, on a question and on a kept one",
         [](TLDVNode& doc) {
             // The titles are the only link this test has to the questions, so the result is
             // checked in the loop below by looking for the new titles in the file.
             QuestionTitree(doc, QStringLiteral("Sexe"))->SetLibelle(QStringLiteral("Sexe du répondant"));
             QuestionTitree(doc, QStringLiteral("Identifiant"))
                 ->SetLibelle(QStringLiteral("Clé du répondant"));
         },
         true, ""},
    };
    // The study is built again for each of the 14 cases and 3 versions, so no edit can affect the
    // next case.
    for (const quint8 version : {quint8(21), quint8(22), quint8(23)})
        for (const Cas& c : cas) {
            SCOPED_TRACE(testing::Message() << "version " << int(version) << ": " << c.nom);
            // A folder of its own for each case, deleted with its files at the end of the round.
            QTemporaryDir dir;
            const QString chemin = dir.filePath(QStringLiteral("ENQ"));
            Etude(chemin, version, false, false);
            // In place before the document is loaded, so the counts below also cover the loading:
            // one message in all for a refusal, none for a save.
            ScriptedMessageBoxes boites;
            TLDVNode doc;
            ASSERT_TRUE(doc.LoadVultar(chemin + QStringLiteral(".P")));
            // The respondents lock the document. Without the lock the refusals that protect stored
            // records would not be what is tested.
            ASSERT_TRUE(doc.Locked());
            c.edition(doc);
            // Taken after the edit and just before the save, so a difference can only come from
            // the save.
            const QMap<QString, QByteArray> avant = Fichiers(dir.path());
            const bool enregistre = doc.SaveToFile(chemin + QStringLiteral(".fge"), true, false);
            EXPECT_EQ(enregistre, c.enregistre);
            if (!c.enregistre) {
                ASSERT_EQ(boites.Texts().size(), 1);
                EXPECT_TRUE(boites.Texts().at(0).contains(QString::fromUtf8(c.message)))
                    << boites.Texts().at(0).toStdString();
                // Covers the questionnaire and the respondents' files together: a refusal must
                // come before anything is written, not halfway through.
                EXPECT_TRUE(Fichiers(dir.path()) == avant) << "a refused save wrote a file";
                EXPECT_FALSE(QFile::exists(chemin + QStringLiteral(".fge")));
            } else {
                EXPECT_TRUE(boites.Texts().isEmpty()) << boites.Texts().join(u'\n').toStdString();
                const QStringList titres = TitresEcrits(chemin);
                // None of the accepted edits adds or removes a question, so the file must still
                // hold the five it started with.
                EXPECT_EQ(titres.size(), 5);
                if (c.ecrit) {
                    std::unique_ptr<TvultarParam> prm = Relit(chemin);
                    c.ecrit(*prm);
                }
                // The string object makes this a comparison of the text; two plain character
                // pointers would be compared by address.
                if (c.nom == std::string("a new title, on a question and on a kept one")) {
                    EXPECT_TRUE(titres.contains(QStringLiteral("Sexe du répondant")))
                        << titres.join(u'|').toStdString();
                    EXPECT_TRUE(titres.contains(QStringLiteral("Clé du répondant")))
                        << titres.join(u'|').toStdString();
                }
            }
        }
}

// The limit of 250 labels comes from the classic question and not from the stored records, so it
// applies to an unlocked document too.
TEST(ReecritureEtudeAvecDonnees, A251stLabelIsRefusedEvenWithoutData)
{
    RegistreClassesQuestionsDV();
    QTemporaryDir dir;
    const QString chemin = dir.filePath(QStringLiteral("ENQ"));
    Etude(chemin, 23, false, true);
    ScriptedMessageBoxes boites;
    TLDVNode doc;
    ASSERT_TRUE(doc.LoadVultar(chemin + QStringLiteral(".P")));
    // Shows that the refusal below does not come from the lock.
    ASSERT_FALSE(doc.Locked());
    auto* fumeur = dynamic_cast<TDVQuali*>(QuestionTitree(doc, QStringLiteral("Fumeur")));
    ASSERT_NE(fumeur, nullptr);
    // 2 labels and 249 more make 251.
    for (int i = 3; i <= 251; ++i)
        AjouteLibelle(doc, *fumeur, QStringLiteral("Choix %1").arg(i));
    const QMap<QString, QByteArray> avant = Fichiers(dir.path());
    // Without data the GUID question made no element, with a message.
    const qsizetype messages = boites.Texts().size();
    EXPECT_FALSE(doc.SaveToFile(chemin + QStringLiteral(".fge"), true, false));
    ASSERT_EQ(boites.Texts().size(), messages + 1);
    EXPECT_TRUE(boites.Texts().last().contains(QStringLiteral("Fumeur")));
    EXPECT_TRUE(Fichiers(dir.path()) == avant);
}

// An unedited study is saved without a message and with the same titles in the same order, even
// with the two questions the document cannot show. Those are reported separately, when forms are
// to be generated.
TEST(ReecritureEtudeAvecDonnees, ASubQuestionnaireQuestionIsCarriedAndKeptQuestionsAreNamed)
{
    RegistreClassesQuestionsDV();
    for (const quint8 version : {quint8(21), quint8(22), quint8(23)}) {
        SCOPED_TRACE(int(version));
        QTemporaryDir dir;
        const QString chemin = dir.filePath(QStringLiteral("ENQ"));
        Etude(chemin, version, true, false);
        // Read before the document touches the file, to be compared with the titles after the
        // save.
        const QStringList titres = TitresEcrits(chemin);
        ScriptedMessageBoxes boites;
        TLDVNode doc;
        ASSERT_TRUE(doc.LoadVultar(chemin + QStringLiteral(".P")));
        ASSERT_TRUE(doc.Locked());
        EXPECT_TRUE(doc.SaveToFile(chemin + QStringLiteral(".fge"), true, false));
        EXPECT_TRUE(boites.Texts().isEmpty()) << boites.Texts().join(u'\n').toStdString();
        EXPECT_EQ(TitresEcrits(chemin), titres);

        // The GUID question has a cell but nothing respondents fill, and the
        // sub-questionnaire's answers are in its own files: no page shows
        // either, and generating the forms says so.
        const QStringList conservees = doc.QuestionsConserveesNonMontrees();
        // Listed in the order of the study: "Enfants" comes before "Identifiant".
        ASSERT_EQ(conservees.size(), 2) << conservees.join(u'|').toStdString();
        EXPECT_TRUE(conservees.at(0).contains(QStringLiteral("Enfants")));
        EXPECT_TRUE(conservees.at(1).contains(QStringLiteral("Identifiant")));
        // Returns false when there is something to report, and puts both questions in a single
        // message. The save before it showed none, so the count goes from 0 to 1.
        EXPECT_FALSE(doc.SignaleQuestionsConserveesNonMontrees());
        ASSERT_EQ(boites.Texts().size(), 1);
        EXPECT_TRUE(boites.Texts().at(0).contains(QStringLiteral("Identifiant")));
        EXPECT_TRUE(boites.Texts().at(0).contains(QStringLiteral("Enfants")));
    }
}

namespace {

// The study's identifiers made to tell nothing apart, as files of older
// programs hold them: all null, or all the first question's. Found by
// their bytes in the file.
void IdentifiantsSansValeur(const QString& chemin, bool nuls)
{
    // The file is changed as raw bytes and not saved through the questionnaire object, so
    // everything but the identifiers stays as it was.
    QFile f(chemin + QStringLiteral(".P"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray octets = f.readAll();
    f.close();
    std::unique_ptr<TvultarParam> prm = Relit(chemin);
    QByteArray premier;
    for (qint32 n = 1; n <= prm->NBChamps(); ++n) {
        TMemoryStream m;
        // Writes the identifier in its stored form, which gives the exact bytes to look for.
        StreamWriteGUID(m, prm->GetQuestion(n)->IdQuestionLu());
        const QByteArray g = m.Data();
        // Found once means that the replacement cannot hit other data. With a shared identifier
        // the check still holds, since each question's own identifier is looked for before it is
        // replaced; the first one is merely replaced by itself.
        ASSERT_EQ(octets.count(g), 1);
        if (premier.isEmpty())
            premier = g;
        // The replacement has the same length as what it replaces, so every later position in the
        // file stays valid.
        octets.replace(octets.indexOf(g), g.size(), nuls ? QByteArray(g.size(), '\0') : premier);
    }
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(octets), octets.size());
}

} // namespace

// Identifiers that tell nothing apart say nothing of where a question went:
// the numbers and titles judge instead, an unchanged study is saved, and a
// swap is still refused.
TEST(ReecritureEtudeAvecDonnees, IdentifiersThatTellNothingApartFallBackToTheOtherRules)
{
    RegistreClassesQuestionsDV();
    for (const quint8 version : {quint8(22), quint8(23)})
        for (const bool nuls : {true, false})
            for (const bool echange : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << "version " << int(version) << (nuls ? ", null" : ", all the same")
                             << (echange ? ", swapped" : ", unchanged"));
                QTemporaryDir dir;
                const QString chemin = dir.filePath(QStringLiteral("ENQ"));
                // Built without respondents, because the identifiers have to be changed before any
                // record is stored.
                Etude(chemin, version, false, true);
                IdentifiantsSansValeur(chemin, nuls);
                // The respondents are stored through the file as it now is.
                {
                    // The inner block closes and destroys both objects before the document loads
                    // the file.
                    std::unique_ptr<TvultarParam> relu = Relit(chemin);
                    TvultarSaisie saisie;
                    saisie.SetParam(relu.get());
                    saisie.SetReadOnly(false);
                    saisie.SetOuvert(true);
                    ASSERT_TRUE(saisie.Ouvert());
                    for (int r = 0; r < 3; ++r) {
                        relu->RAZTotal();
                        // Only the two closed questions are filled, with opposite codes as in the
                        // full study; they are the ones the swap concerns.
                        relu->GetQuestion(2)->SetString(QString::number(1 + r % 2));
                        relu->GetQuestion(3)->SetString(QString::number(2 - r % 2));
                        saisie.Enregistrer(-1);
                    }
                    saisie.SetOuvert(false);
                }
                ScriptedMessageBoxes boites;
                TLDVNode doc;
                ASSERT_TRUE(doc.LoadVultar(chemin + QStringLiteral(".P")));
                // Proves that the records were stored: they are what locks the document.
                ASSERT_TRUE(doc.Locked());
                if (echange)
                    doc.MoveNode(doc.IndexOfDVObjet(QuestionTitree(doc, QStringLiteral("Fumeur"))),
                                 doc.IndexOfDVObjet(QuestionTitree(doc, QStringLiteral("Sexe"))));
                const QMap<QString, QByteArray> avant = Fichiers(dir.path());
                // The save must succeed exactly when nothing was swapped.
                EXPECT_EQ(doc.SaveToFile(chemin + QStringLiteral(".fge"), true, false), !echange);
                if (echange) {
                    ASSERT_EQ(boites.Texts().size(), 1);
                    EXPECT_TRUE(boites.Texts().at(0).contains(QStringLiteral("Sexe")))
                        << boites.Texts().at(0).toStdString();
                    EXPECT_TRUE(Fichiers(dir.path()) == avant);
                } else {
                    EXPECT_TRUE(boites.Texts().isEmpty()) << boites.Texts().join(u'\n').toStdString();
                    EXPECT_EQ(
                        TitresEcrits(chemin),
                        (QStringList{QStringLiteral("Nom"), QStringLiteral("Sexe"), QStringLiteral("Fumeur"),
                                     QStringLiteral("Age"), QStringLiteral("Identifiant")}));
                    // The respondents' file must come out of an accepted save byte for byte as it
                    // was.
                    EXPECT_EQ(Fichiers(dir.path()).value(QStringLiteral("ENQ.S01")),
                              avant.value(QStringLiteral("ENQ.S01")));
                }
            }
}
