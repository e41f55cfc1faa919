// The document a classic questionnaire converts to, as its own file holds
// it, stays the very bytes it was when the conversion made its elements the
// long way: every kind of question, containers, presentation texts, both
// sub-questionnaire roads, a locked study and the questionnaire the window
// already holds.
//
// The expected bytes are files beside this test (octetsconversion/), written
// once by this test with SAISIE_OCTETS_CONVERSION=<folder> on the code before
// the elements' creation was made cheaper, then again when the header took
// the mark that the elements' references count as the document numbers them
// (that byte, and the header's length, the only change), then when that mark
// said the labels' references count so too (its value 2), then when such a
// document took the format version 2.39 (its first eight bytes), then when
// its header listed after the mark the questions no element shows (four
// bytes for none, and the header's length); a mismatch leaves the bytes made
// now beside the temporary folder's name printed by the failure.
#include "base/streamio.h"
#include "platform/clock.h"
#include "platform/scripteddialogs.h"
#include "platform/standardfolders.h"
#include "platform/tinifile.h"
#include "platform/tmemorystream.h"
#include "questionnaire/tconstantesvultar.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tstxquota.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultarvarclef.h"
#include "questionnaire/tvultarwidetext.h"
#include "support/files.h"
#include "support/golden.h"
#include "survey/conversion/questionnairesessai.h"
#include "survey/document/tdocumenttemplate.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tobjetdv.h"
#include "survey/questions/registrequestionsdv.h"

#include <functional>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace {

using Questionnaire = std::vector<std::unique_ptr<TVultarQuestion>>;

template <class Q> std::unique_ptr<Q> Question(const QString& titre)
{
    auto q = New<Q>();
    q->FTitre.Add(titre);
    return q;
}

// Every kind the conversion makes an element for, in and out of a theme and
// a table, with jumps, linked texts and titles of several lines.
Questionnaire ToutesSortes()
{
    Questionnaire questions;
    auto sexe = QualiEssai(QStringLiteral("Sexe"), 1, {QStringLiteral("Homme"), QStringLiteral("Femme")});
    sexe->FTitre.Add(QStringLiteral("(une seule réponse)"));
    sexe->TypeTheme = 1;
    sexe->FTheme.Add(QStringLiteral("Profil"));
    sexe->FTheme.Add(QStringLiteral("du répondant"));
    sexe->ChemineR.resize(2);
    sexe->ChemineR[1].push_back(Tchemine{4, ' '});
    questions.push_back(std::move(sexe));
    auto loisirs = QualiEssai(QStringLiteral("Loisirs"), 3,
                              {QStringLiteral("Sport"), QStringLiteral("Lecture"), QStringLiteral("Cinéma"),
                               QStringLiteral("Musique"), QStringLiteral("Autre")});
    loisirs->TypeTableau = 1;
    loisirs->FTableau.Add(QStringLiteral("Grille des loisirs"));
    questions.push_back(std::move(loisirs));
    auto illimite = QualiEssai(QStringLiteral("Marques"), 0);
    illimite->Enrichie = illimite->rotation = illimite->classement = true;
    illimite->TypeTableau = 2;
    questions.push_back(std::move(illimite));
    auto transition = QualiEssai(QStringLiteral("Passons à la suite"), 0, {});
    transition->Enrichie = transition->rotation = transition->classement = transition->Ordonne = true;
    questions.push_back(std::move(transition));
    auto age = Question<TvultarQuanti>(QStringLiteral("Age"));
    age->Min = 18;
    age->max = 99;
    age->NbrCar = 2;
    age->MajFormat();
    age->ChemineQ.push_back(Tchemine{7, ' '});
    questions.push_back(std::move(age));
    auto revenu = Question<TvultarQuanti>(QStringLiteral("Revenu"));
    revenu->Min = 0;
    revenu->max = 999999;
    revenu->NbrCar = 6;
    revenu->MajFormat();
    revenu->TypeTheme = 2;
    questions.push_back(std::move(revenu));
    questions.push_back(Question<TvultarDate>(QStringLiteral("Date de l'entretien")));
    questions.push_back(Question<TvultarHeure>(QStringLiteral("Heure")));
    auto calcul = Question<TvultarCalcul>(QStringLiteral("Double"));
    calcul->SetFormule(QStringLiteral("Q5*2"));
    questions.push_back(std::move(calcul));
    questions.push_back(TexteEssai(QStringLiteral("Adresse"), 30));
    for (const qint32 largeur : {5, 20})
        questions.push_back(TexteEssai(QStringLiteral("{LINK}"), largeur));
    questions.push_back(Question<TVultarWideText>(QStringLiteral("Commentaire")));
    questions.push_back(TexteEssai(QStringLiteral("Ville"), 25));
    return questions;
}

// The kinds the window's bench opens, many times over.
Questionnaire CommeLeBanc()
{
    Questionnaire questions;
    for (int i = 0; i < 15; ++i) {
        if (i % 3 == 0) {
            questions.push_back(TexteEssai(QStringLiteral("Texte %1").arg(i + 1), 20));
        } else if (i % 3 == 1) {
            auto q = Question<TvultarQuanti>(QStringLiteral("Nombre %1").arg(i + 1));
            q->Min = 0;
            q->max = 99999;
            q->NbrCar = 5;
            q->MajFormat();
            questions.push_back(std::move(q));
        } else {
            QStringList reponses;
            for (int r = 1; r <= 5; ++r)
                reponses.append(QStringLiteral("Réponse %1").arg(r));
            questions.push_back(QualiEssai(QStringLiteral("Fermée %1").arg(i + 1), 1, reponses));
        }
    }
    return questions;
}

void ReglagesEtude(TvultarParam& prm)
{
    prm.MotPasse = QStringLiteral("Secret");
    prm.PasseS = true;
    prm.PasseP = true;
    auto groupe = std::make_unique<TStxGroupe>(-1);
    groupe->Nom = QStringLiteral("R");
    groupe->Liste = std::make_unique<TObjectList<TStxGroupe>>();
    auto bloc = std::make_unique<TStxGroupe>(-1);
    bloc->Qd = 1;
    bloc->Qf = 2;
    groupe->Liste->Add(std::move(bloc));
    prm.Rotation.Add(std::move(groupe));
    auto quota = std::make_unique<TStxQuota>(0);
    quota->NomQuota = QStringLiteral("Sexe");
    quota->Question.Add(1);
    auto cellule = std::make_unique<TList2Int>();
    cellule->Add(1, 2);
    cellule->Add(-1, 40);
    quota->Combinaison.Add(std::move(cellule));
    prm.QuotaDyn.Add(std::move(quota));
    prm.GetConstantes().Add(QStringLiteral("PAYS=France"));
}

void EcritPre(const QString& fichier)
{
    TIniFile ini(fichier);
    ini.WriteInteger(QStringLiteral("MEP"), QStringLiteral("TITRE"), 2);
    ini.WriteString(QStringLiteral("MEP"), QStringLiteral("TITRE0"), QStringLiteral("Grande"));
    ini.WriteString(QStringLiteral("MEP"), QStringLiteral("TITRE1"), QStringLiteral("enquête"));
    ini.WriteString(QStringLiteral("MEP"), QStringLiteral("ftTitre"), QStringLiteral("255,Verdana,14"));
    ini.WriteInteger(QStringLiteral("MEP"), QStringLiteral("INTRO"), 1);
    ini.WriteString(QStringLiteral("MEP"), QStringLiteral("INTRO0"), QStringLiteral("Bonjour"));
    ini.WriteString(QStringLiteral("MEP"), QStringLiteral("ftIntro"), QStringLiteral("0,Arial,11"));
    ini.WriteInteger(QStringLiteral("MEP"), QStringLiteral("PRESIntro"), 2);
    ini.WriteInteger(QStringLiteral("MEP"), QStringLiteral("CLS"), 1);
    ini.WriteString(QStringLiteral("MEP"), QStringLiteral("CLS0"), QStringLiteral("Merci"));
    ini.WriteInteger(QStringLiteral("MEP"), QStringLiteral("PRESCLS"), 3);
}

struct Cas
{
    const char* nom;
    // Writes the study in the folder; answers the questionnaire's file.
    std::function<QString(const QDir&)> etude;
    bool ancienSousQuestionnaire = false;
    // Converted from the questionnaire already open, as the window does.
    bool ouvert = false;
    // The classes the case is there for, all of which the document holds.
    QStringList classes;
};

std::vector<Cas> LesCas()
{
    return {
        {"every kind",
         [](const QDir& d) {
             const QString f = d.filePath(QStringLiteral("quest.P"));
             EcrireQuestionnaire(f, ToutesSortes());
             return f;
         },
         false,
         false,
         {QStringLiteral("TDVTheme"), QStringLiteral("TDVDebTableau"), QStringLiteral("TDVFinTableau"),
          QStringLiteral("TDVFinTheme"), QStringLiteral("TDVQuali"), QStringLiteral("TDVTransition"),
          QStringLiteral("TDVQuanti"), QStringLiteral("TDVDate"), QStringLiteral("TDVHeure"),
          QStringLiteral("TDVCalcul"), QStringLiteral("TDVTexte"), QStringLiteral("TDVReponse")}},
        {"presentation texts and study settings",
         [](const QDir& d) {
             const QString f = d.filePath(QStringLiteral("quest.P"));
             EcrireQuestionnaire(f, ToutesSortes(), ReglagesEtude);
             EcritPre(d.filePath(QStringLiteral("quest.pre")));
             return f;
         },
         false,
         false,
         {QStringLiteral("TDVInsertTexte")}},
        {"sub-questionnaire expanded inline",
         [](const QDir& d) {
             Questionnaire enfant;
             enfant.push_back(TexteEssai(QStringLiteral("Prénom"), 15));
             enfant.push_back(QualiEssai(QStringLiteral("Scolarisé"), 1));
             EcrireQuestionnaire(d.filePath(QStringLiteral("enfant.P")), std::move(enfant));
             Questionnaire questions;
             questions.push_back(QualiEssai(QStringLiteral("Avant"), 1));
             auto appel = Question<TvultarSsQuest>(QStringLiteral("Enfants"));
             appel->SetNom(QStringLiteral("enfant.P"));
             appel->SetRepetition(4);
             questions.push_back(std::move(appel));
             questions.push_back(TexteEssai(QStringLiteral("Après"), 10));
             const QString f = d.filePath(QStringLiteral("quest.P"));
             EcrireQuestionnaire(f, std::move(questions));
             return f;
         },
         false,
         false,
         {QStringLiteral("TDVSousQuestionnaireV2"), QStringLiteral("TDVFinSousQuestionnaireV2")}},
        {"old sub-questionnaire call",
         [](const QDir& d) {
             Questionnaire questions;
             questions.push_back(Question<TvultarVarClef>(QStringLiteral("Identifiant")));
             questions.push_back(Question<TvultarSsQuest>(QStringLiteral("Appel")));
             questions.push_back(TexteEssai(QStringLiteral("Nom"), 10));
             const QString f = d.filePath(QStringLiteral("quest.P"));
             EcrireQuestionnaire(f, std::move(questions));
             return f;
         },
         true,
         false,
         {QStringLiteral("TDVVarClef"), QStringLiteral("TDVSsQuestionnaire")}},
        {"locked study",
         [](const QDir& d) {
             const QString f = d.filePath(QStringLiteral("quest.P"));
             EcrireQuestionnaire(f, ToutesSortes());
             QFile donnees(d.filePath(QStringLiteral("quest.G01")));
             EXPECT_TRUE(donnees.open(QIODevice::WriteOnly));
             return f;
         },
         false,
         false,
         {QStringLiteral("TDVQuestionConservee")}},
        {"the window's questionnaire",
         [](const QDir& d) {
             const QString f = d.filePath(QStringLiteral("FEN30.P"));
             EcrireQuestionnaire(f, CommeLeBanc());
             return f;
         },
         false,
         true,
         {QStringLiteral("TDVTexte"), QStringLiteral("TDVQuanti"), QStringLiteral("TDVQuali")}},
    };
}

QString NomFixture(const char* nom)
{
    return QString::fromLatin1(nom).replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char('\'')) +
           QStringLiteral(".fge");
}

// The identifiers elements draw at random, each written as the rank of the
// first element that holds it: the bytes of one conversion then compare
// with those of another, and an identifier shared by two records (an
// answer naming its question) stays shared.
QByteArray IdentifiantsNommes(QByteArray octets, TLDVNode& doc)
{
    QList<TObjetDV*> elements;
    for (int i = 0; i < doc.Count(); ++i)
        elements.append(doc.GetObjetDV(i));
    // The template's table start is written with the options.
    if (TObjetDV* gabarit = doc.DocumentTemplate().DVDebTableau())
        elements.append(gabarit);
    QList<QByteArray> vus;
    for (TObjetDV* element : elements) {
        TMemoryStream flux;
        StreamWriteGUID(flux, element->ObjetID());
        const QByteArray guid = flux.Data();
        if (guid.size() != 16 || vus.contains(guid))
            continue;
        vus.append(guid);
        const QByteArray nom = "{ID " + QByteArray::number(vus.size()).rightJustified(10, '0') + '}';
        octets.replace(guid, nom);
    }
    return octets;
}

TEST(OctetsConversion, TheSavedDocumentIsTheBytesItWas)
{
    RegistreClassesQuestionsDV();
    ScriptedMessageBoxes boites;
    // The questionnaire's identifier is drawn from the clock.
    FixedClock horloge(QDateTime(QDate(2024, 3, 5), QTime(9, 30, 15, 250)));
    ScopedClock fixe(horloge);
    // Elements name the program's own files (models, pictures) by its
    // folder: one folder wherever the tests are built.
    struct ProgrammeFixe
    {
        const QString avant = StandardFolders::ModulePath();
        ProgrammeFixe() { StandardFolders::SetModulePath(QStringLiteral("/opt/saisie/Saisie")); }
        ~ProgrammeFixe() { StandardFolders::SetModulePath(avant); }
    } programme;
    const QString ecrire = qEnvironmentVariable("SAISIE_OCTETS_CONVERSION");
    const QDir attendus(SourcePath(QStringLiteral("tests/survey/questions/octetsconversion")));
    for (const Cas& c : LesCas()) {
        SCOPED_TRACE(c.nom);
        // The same folder name every time: the document keeps its file's name.
        QTemporaryDir racine;
        const QDir dossier(racine.filePath(QStringLiteral("etude")));
        ASSERT_TRUE(QDir().mkpath(dossier.path()));
        const QString fichier = c.etude(dossier);

        TLDVNode doc;
        doc.SetSilentPassword(true);
        doc.SetLoadAncienSousQuestionnaire(c.ancienSousQuestionnaire);
        std::unique_ptr<TvultarParam> ouvert = c.ouvert ? LireQuestionnaire(fichier) : nullptr;
        ASSERT_TRUE(doc.LoadVultar(fichier, ouvert.get()));
        QStringList classes;
        for (int i = 0; i < doc.Count(); ++i)
            classes.append(doc.GetObjetDV(i)->ClassName());
        for (const QString& classe : c.classes)
            EXPECT_TRUE(classes.contains(classe)) << classe;
        const QString document = dossier.filePath(QStringLiteral("quest.fge"));
        ASSERT_TRUE(doc.SaveToFile(document, false, false));
        const QByteArray octets = IdentifiantsNommes(ReadAll(document), doc);
        ASSERT_FALSE(octets.isEmpty());

        if (!ecrire.isEmpty()) {
            QDir().mkpath(ecrire);
            QFile f(QDir(ecrire).filePath(NomFixture(c.nom)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(octets);
            continue;
        }
        const QByteArray attendu = ReadAll(attendus.filePath(NomFixture(c.nom)));
        ASSERT_FALSE(attendu.isEmpty()) << "no expected bytes in " << attendus.path();
        const bool egaux = attendu == octets;
        if (!egaux)
            racine.setAutoRemove(false);
        EXPECT_TRUE(BytesEqual(attendu, octets)) << "made now: " << document;
    }
}

} // namespace
