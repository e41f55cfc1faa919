// A study before its fieldwork goes through its survey document and back
// to its classic file: with no data file, or data files that hold no
// respondent yet. Each question keeps its kind, whatever the session; an
// edit that moves questions is saved, and the data file beside still reads
// and takes respondents under the new questions.
#include "platform/exception.h"
#include "platform/scripteddialogs.h"
#include "platform/tobject.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarwidetext.h"
#include "respondents/tbailcle.h"
#include "respondents/tvultarsaisie.h"
#include "support/enfants.h"
#include "survey/document/tldvnode.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/questions/registrequestionsdv.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// "Nom" (text of 20), "Sexe" (closed), "Age" (numeric), in layout `version`.
void Etude(const QString& chemin, quint8 version)
{
    TvultarParam param;
    param.SetVersion(version);
    param.SetNom(chemin);
    auto nom = New<TvultarTexte>();
    nom->NbrRep = 1;
    nom->Champ = 20;
    nom->FTitre.Add(QStringLiteral("Nom"));
    param.AjouteVraiChamps(std::move(nom));
    auto sexe = New<TvultarQuali>();
    sexe->NbrRep = 1;
    sexe->FTitre.Add(QStringLiteral("Sexe"));
    sexe->FReponses.Add(QStringLiteral("Homme"));
    sexe->FReponses.Add(QStringLiteral("Femme"));
    param.AjouteVraiChamps(std::move(sexe));
    auto age = New<TvultarQuanti>();
    age->Min = 0;
    age->max = 150;
    age->NbrCar = 3;
    age->MajFormat();
    age->FTitre.Add(QStringLiteral("Age"));
    param.AjouteVraiChamps(std::move(age));
    param.sauvegarde(version);
}

std::unique_ptr<TvultarParam> Relit(const QString& chemin)
{
    auto prm = std::make_unique<TvultarParam>();
    prm->SetNom(chemin);
    prm->SetGereStx(true);
    prm->SetEstOuvert(true);
    return prm;
}

// "title:class" of each question of the classic file, joined by " | ".
std::string Questions(const QString& chemin)
{
    auto prm = Relit(chemin);
    QStringList l;
    for (qint32 n = 1; n <= prm->NBChamps(); ++n)
        l << prm->GetQuestion(n)->FTitre.Text().remove(QStringLiteral("\r\n")).trimmed() + u':' +
                 prm->GetQuestion(n)->ClassName();
    return l.join(QStringLiteral(" | ")).toStdString();
}

TObjetDV* QuestionTitree(TLDVNode& doc, const QString& titre)
{
    for (int i = 0; i < doc.Count() - 1; ++i)
        if (doc.GetObjetDV(i)->Libelle().trimmed() == titre && !doc.GetObjetDV(i)->Parent())
            return doc.GetObjetDV(i);
    return nullptr;
}

const QStringList kAvant = {QStringLiteral("Nom:TvultarTexte"), QStringLiteral("Sexe:TvultarQuali"),
                            QStringLiteral("Age:TvultarQuanti")};

std::string Joint(const QStringList& l)
{
    return l.join(QStringLiteral(" | ")).toStdString();
}

QByteArray Octets(const QString& fichier)
{
    QFile f(fichier);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The questions "Nom", "Sexe", "Age" given Zoé, Femme, 31, in the
// questionnaire's record.
void Repond(TvultarParam& prm)
{
    prm.RAZTotal();
    prm.GetQuestion(1)->SetString(QStringLiteral("Zoé"));
    prm.GetQuestion(2)->SetString(QStringLiteral("2"));
    prm.GetQuestion(3)->SetString(QStringLiteral("31"));
}

// The answers of each stored respondent, read by the questionnaire on disk.
std::string Individus(const QString& chemin)
{
    auto lecteur = Relit(chemin);
    TvultarSaisie saisie;
    saisie.SetParam(lecteur.get());
    saisie.SetOuvert(true);
    QStringList lignes;
    for (qint32 n = 1; n <= saisie.NombreIndividu(); ++n) {
        saisie.SetIndividu(n);
        QStringList lu;
        for (qint32 q = 1; q <= lecteur->NBChamps(); ++q)
            lu << lecteur->GetQuestion(q)->GetAsString().trimmed();
        lignes << lu.join(QStringLiteral(" | "));
    }
    return lignes.join(QStringLiteral(" / ")).toStdString();
}

// "Poids" inserted before "Sexe" through the document, saved with its
// classic file.
bool InserePoids(const QString& chemin)
{
    TLDVNode doc;
    if (!doc.LoadVultar(chemin + QStringLiteral(".P")))
        return false;
    auto poids = ClassesObjetsDV().Create(QStringLiteral("TDVQuanti"), &doc, QString());
    poids->SetLibelle(QStringLiteral("Poids"));
    doc.Insert(doc.IndexOfDVObjet(QuestionTitree(doc, QStringLiteral("Sexe"))), std::move(poids), 0);
    return doc.SaveToFile(chemin + QStringLiteral(".fge"), true, false);
}

} // namespace

// Without any data file, saved as it was read or after an edit, then again
// by a later session from the document saved.
TEST(EtudeSansRepondant, EachQuestionKeepsItsKindWithoutDataFile)
{
    RegistreClassesQuestionsDV();
    for (const quint8 version : {quint8(21), quint8(23)})
        for (const bool edition : {false, true}) {
            SCOPED_TRACE(testing::Message() << "version " << int(version) << (edition ? ", edited" : ""));
            ScriptedMessageBoxes boites;
            QTemporaryDir dir;
            const QString chemin = dir.filePath(QStringLiteral("ENQ"));
            Etude(chemin, version);
            {
                TLDVNode doc;
                ASSERT_TRUE(doc.LoadVultar(chemin + QStringLiteral(".P")));
                if (edition)
                    QuestionTitree(doc, QStringLiteral("Age"))->SetLibelle(QStringLiteral("Âge"));
                ASSERT_TRUE(doc.SaveToFile(chemin + QStringLiteral(".fge"), true, false));
            }
            QStringList attendu = kAvant;
            if (edition)
                attendu[2] = QStringLiteral("Âge:TvultarQuanti");
            EXPECT_EQ(Questions(chemin), Joint(attendu));
            TLDVNode relu;
            ASSERT_TRUE(relu.LoadFromFile(chemin + QStringLiteral(".fge"), false, true));
            ASSERT_TRUE(relu.SaveToFile(chemin + QStringLiteral(".fge"), true, false));
            EXPECT_EQ(Questions(chemin), Joint(attendu));
            EXPECT_TRUE(boites.Log().isEmpty()) << boites.Texts().join(u'|').toStdString();
        }
}

// Every kind of question the classic file holds comes back as it was, with
// its width and its number of answers, whether a data file stands beside
// or not: a save gives no question another kind.
TEST(EtudeSansRepondant, EveryKindComesBackAsItWas)
{
    RegistreClassesQuestionsDV();
    const auto etude = [](const QString& chemin, quint8 version) {
        TvultarParam param;
        param.SetVersion(version);
        param.SetNom(chemin);
        auto texte = New<TvultarTexte>();
        texte->NbrRep = 1;
        texte->Champ = 30;
        texte->FTitre.Add(QStringLiteral("Texte"));
        param.AjouteVraiChamps(std::move(texte));
        auto large = New<TVultarWideText>();
        large->NbrRep = 1;
        large->Champ = 12;
        large->FTitre.Add(QStringLiteral("Large"));
        param.AjouteVraiChamps(std::move(large));
        auto plusieurs = New<TvultarQuali>();
        plusieurs->NbrRep = 3;
        plusieurs->FTitre.Add(QStringLiteral("Plusieurs"));
        for (const char* l : {"a", "b", "c", "d", "e"})
            plusieurs->FReponses.Add(QString::fromLatin1(l));
        param.AjouteVraiChamps(std::move(plusieurs));
        auto date = New<TvultarDate>();
        date->FTitre.Add(QStringLiteral("Date"));
        date->SetMin(19000101);
        date->SetMax(21001231);
        param.AjouteVraiChamps(std::move(date));
        auto heure = New<TvultarHeure>();
        heure->FTitre.Add(QStringLiteral("Heure"));
        param.AjouteVraiChamps(std::move(heure));
        auto nombre = New<TvultarQuanti>();
        nombre->Min = 0;
        nombre->max = 99.5;
        nombre->Decimal = 1;
        nombre->NbrCar = 4;
        nombre->MajFormat();
        nombre->FTitre.Add(QStringLiteral("Nombre"));
        param.AjouteVraiChamps(std::move(nombre));
        param.sauvegarde(version);
    };
    // "title:class:slots:width" of each question, read by a questionnaire
    // of its own.
    const auto questions = [](const QString& chemin) {
        auto prm = Relit(chemin);
        QStringList l;
        for (qint32 n = 1; n <= prm->NBChamps(); ++n) {
            TVultarQuestion* q = prm->GetQuestion(n);
            QString d = q->FTitre.Text().remove(QStringLiteral("\r\n")).trimmed() + u':' + q->ClassName();
            if (auto* t = dynamic_cast<TvultarTexte*>(q))
                d += QStringLiteral(":%1:%2").arg(t->NbrRep).arg(t->Champ);
            else if (auto* c = dynamic_cast<TvultarQuali*>(q))
                d += QStringLiteral(":%1:%2").arg(c->NbrRep).arg(c->FReponses.Count());
            else if (auto* x = dynamic_cast<TvultarQuanti*>(q))
                d += QStringLiteral(":%1:%2:%3").arg(x->Min).arg(x->max).arg(x->Decimal);
            l << d;
        }
        return l.join(QStringLiteral(" | ")).toStdString();
    };
    for (const quint8 version : {quint8(21), quint8(23)})
        for (const bool donnees : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "version " << int(version) << (donnees ? ", empty data file" : ""));
            ScriptedMessageBoxes boites;
            QTemporaryDir dir;
            const QString chemin = dir.filePath(QStringLiteral("ENQ"));
            etude(chemin, version);
            if (donnees) {
                auto prm = Relit(chemin);
                TvultarSaisie saisie;
                saisie.SetParam(prm.get());
                saisie.Fabrique();
            }
            const std::string avant = questions(chemin);
            {
                TLDVNode doc;
                ASSERT_TRUE(doc.LoadVultar(chemin + QStringLiteral(".P")));
                ASSERT_TRUE(doc.SaveToFile(chemin + QStringLiteral(".fge"), true, false));
            }
            EXPECT_EQ(questions(chemin), avant);
            TLDVNode relu;
            ASSERT_TRUE(relu.LoadFromFile(chemin + QStringLiteral(".fge"), false, true));
            ASSERT_TRUE(relu.SaveToFile(chemin + QStringLiteral(".fge"), true, false));
            EXPECT_EQ(questions(chemin), avant);
            EXPECT_TRUE(boites.Log().isEmpty()) << boites.Texts().join(u'|').toStdString();
        }
}

// A data file that holds its header only, made alone or also opened for
// entry by a station that stored nothing (its journal left beside): a
// question inserted among the others is saved, and the data file opens
// with the new questions, takes a respondent and reads it back whole.
TEST(EtudeSansRepondant, AnEmptyDataFileTakesTheEditedQuestions)
{
    RegistreClassesQuestionsDV();
    for (const quint8 version : {quint8(21), quint8(23)})
        // Opened for entry and closed, nothing stored: its journal beside.
        for (const bool ouvert : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "version " << int(version) << (ouvert ? ", opened for entry" : ""));
            ScriptedMessageBoxes boites;
            QTemporaryDir dir;
            const QString chemin = dir.filePath(QStringLiteral("ENQ"));
            Etude(chemin, version);
            {
                auto prm = Relit(chemin);
                TvultarSaisie saisie;
                saisie.SetParam(prm.get());
                saisie.Fabrique();
                ASSERT_TRUE(QFileInfo::exists(saisie.NomComplet()));
                if (ouvert) {
                    saisie.SetReadOnly(false);
                    saisie.SetOuvert(true);
                    ASSERT_TRUE(saisie.Ouvert()) << saisie.MotifRefus().toStdString();
                    saisie.SetOuvert(false);
                    ASSERT_TRUE(QFileInfo::exists(saisie.NomComplet() + QStringLiteral(".jnl")));
                }
            }
            {
                TLDVNode doc;
                ASSERT_TRUE(doc.LoadVultar(chemin + QStringLiteral(".P")));
                auto poids = ClassesObjetsDV().Create(QStringLiteral("TDVQuanti"), &doc, QString());
                poids->SetLibelle(QStringLiteral("Poids"));
                doc.Insert(doc.IndexOfDVObjet(QuestionTitree(doc, QStringLiteral("Sexe"))), std::move(poids),
                           0);
                EXPECT_TRUE(doc.SaveToFile(chemin + QStringLiteral(".fge"), true, false));
            }
            EXPECT_TRUE(boites.Log().isEmpty()) << boites.Texts().join(u'|').toStdString();
            EXPECT_EQ(Questions(chemin),
                      "Nom:TvultarTexte | Poids:TvultarQuanti | Sexe:TvultarQuali | Age:TvultarQuanti");

            auto prm = Relit(chemin);
            {
                TvultarSaisie saisie;
                saisie.SetParam(prm.get());
                saisie.SetReadOnly(false);
                saisie.SetOuvert(true);
                ASSERT_TRUE(saisie.Ouvert()) << saisie.MotifRefus().toStdString();
                EXPECT_EQ(saisie.NombreIndividu(), 0);
                prm->RAZTotal();
                prm->GetQuestion(1)->SetString(QStringLiteral("Zoé"));
                prm->GetQuestion(2)->SetString(QStringLiteral("72"));
                prm->GetQuestion(3)->SetString(QStringLiteral("2"));
                prm->GetQuestion(4)->SetString(QStringLiteral("31"));
                saisie.Enregistrer(-1);
                saisie.SetOuvert(false);
            }
            auto lecteur = Relit(chemin);
            TvultarSaisie saisie;
            saisie.SetParam(lecteur.get());
            saisie.SetOuvert(true);
            ASSERT_EQ(saisie.NombreIndividu(), 1);
            saisie.SetIndividu(1);
            QStringList lu;
            for (qint32 q = 1; q <= 4; ++q)
                lu << lecteur->GetQuestion(q)->GetAsString().trimmed();
            EXPECT_EQ(Joint(lu), "Zoé | 72 | Femme | 31");
        }
}

// The second station of the race below: it holds the data file's writers'
// lock as a store about to write does, then lets it go and stores a
// respondent under the questions it read before the parent's save.
TEST(EtudeSansRepondant, PosteQuiEnregistre)
{
    const QString dossier = enfants::Consigne();
    if (dossier.isEmpty())
        GTEST_SKIP() << "run by the parent test only";
    RegistreClassesQuestionsDV();
    auto prm = Relit(QDir(dossier).filePath(QStringLiteral("ENQ")));
    TvultarSaisie saisie;
    saisie.SetParam(prm.get());
    saisie.SetReadOnly(false);
    std::unique_ptr<TVerrouEcrivains> verrou;
    enfants::Boucle([&](int tour) {
        if (tour == 1) {
            verrou = std::make_unique<TVerrouEcrivains>(saisie.NomComplet());
            return verrou->Refus();
        }
        QThread::msleep(400);
        verrou.reset();
        Repond(*prm);
        saisie.AjouterIndividuCourant();
        return QString();
    });
}

// A station storing while the document is saved: the save waits for the
// station's store, and whichever comes first, every stored respondent reads
// by the questionnaire on disk. The store first: the save is refused as for
// a study with data, the classic file as it was. The save first: the
// station's store is refused, the data file as it was.
TEST(EtudeSansRepondant, AStoreDuringTheSaveAndTheSaveNeverMix)
{
    RegistreClassesQuestionsDV();
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(int(version));
        QTemporaryDir dir;
        const QString chemin = dir.filePath(QStringLiteral("ENQ"));
        Etude(chemin, version);
        qint64 taille = 0;
        QString donnees;
        {
            auto prm = Relit(chemin);
            taille = prm->TailleIndividu;
            TvultarSaisie saisie;
            saisie.SetParam(prm.get());
            saisie.Fabrique();
            donnees = saisie.NomComplet();
        }
        const QByteArray questionnaire = Octets(chemin + QStringLiteral(".P"));
        const QByteArray vide = Octets(donnees);
        enfants::Enfant b(QStringLiteral("EtudeSansRepondant.PosteQuiEnregistre"), dir.path());
        ASSERT_TRUE(b.Demarre());
        b.Lance(1);
        ASSERT_EQ(b.Issue(1).toStdString(), "");
        ScriptedMessageBoxes boites;
        b.Lance(2);
        QElapsedTimer montre;
        montre.start();
        const bool enregistre = InserePoids(chemin);
        const qint64 duree = montre.elapsed();
        const QString issue = b.Issue(2);
        ASSERT_TRUE(b.Termine());
        // Not before the station let its lock go.
        EXPECT_GE(duree, 300);
        const QString textes = boites.Texts().join(u'|');
        if (!enregistre) {
            EXPECT_EQ(issue.toStdString(), "");
            EXPECT_TRUE(textes.contains(QStringLiteral("l'étude a déjà des données")))
                << textes.toStdString();
            EXPECT_EQ(Octets(chemin + QStringLiteral(".P")), questionnaire);
            EXPECT_EQ(QFileInfo(donnees).size(), TvultarSaisie::TailleEntete + taille);
            EXPECT_TRUE(Octets(donnees).mid(int(TvultarSaisie::TailleEntete)).contains(QByteArray("Zo")));
            EXPECT_EQ(Individus(chemin), "Zoé | Femme | 31");
        } else {
            EXPECT_TRUE(issue.contains(QStringLiteral("a été modifié sur un autre poste")))
                << issue.toStdString();
            EXPECT_EQ(Octets(donnees), vide);
            EXPECT_EQ(Questions(chemin),
                      "Nom:TvultarTexte | Poids:TvultarQuanti | Sexe:TvultarQuali | Age:TvultarQuanti");
            EXPECT_EQ(Individus(chemin), "");
        }
    }
}

// The second station of the race below: it read the questions before the
// parent's save, and makes its data file with its first store as soon as
// the save has begun writing (its copy of the classic file made, the file
// itself not yet).
TEST(EtudeSansRepondant, PosteQuiCreeSesDonnees)
{
    const QString dossier = enfants::Consigne();
    if (dossier.isEmpty())
        GTEST_SKIP() << "run by the parent test only";
    RegistreClassesQuestionsDV();
    auto prm = Relit(QDir(dossier).filePath(QStringLiteral("ENQ")));
    TvultarSaisie saisie;
    saisie.SetParam(prm.get());
    saisie.SetReadOnly(false);
    const QByteArray copie = QFile::encodeName(QDir(dossier).filePath(QStringLiteral("ENQ.~p")));
    enfants::Boucle([&](int tour) {
        if (tour == 1)
            return QString();
        QElapsedTimer montre;
        montre.start();
        struct stat info
        {
        };
        while (::stat(copie.constData(), &info) != 0)
            if (montre.elapsed() > enfants::kAttenteMs)
                return QStringLiteral("(la sauvegarde n'a pas commencé)");
        // The save is held still where it stands (its copy made, the file
        // not yet written) for longer than a store takes, then goes on.
        const pid_t parent = ::getppid();
        ::kill(parent, SIGSTOP);
        std::thread reprise([parent] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            ::kill(parent, SIGCONT);
        });
        QString issue;
        try {
            Repond(*prm);
            saisie.AjouterIndividuCourant();
        } catch (const Exception& e) {
            issue = e.Message();
        }
        reprise.join();
        return issue;
    });
}

// A study with no data file at all, a station making it with its first
// store while the document is saved: the station's record never lands
// under the new questions. It waits for the save, then is refused as a
// station that read the questions of before, and makes no data file.
TEST(EtudeSansRepondant, AStationMakingTheDataFileDuringTheSaveNeverMixes)
{
    RegistreClassesQuestionsDV();
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(int(version));
        QTemporaryDir dir;
        const QString chemin = dir.filePath(QStringLiteral("ENQ"));
        Etude(chemin, version);
        QString donnees;
        {
            auto prm = Relit(chemin);
            TvultarSaisie saisie;
            saisie.SetParam(prm.get());
            donnees = saisie.NomComplet();
        }
        ASSERT_FALSE(QFileInfo::exists(donnees));
        enfants::Enfant b(QStringLiteral("EtudeSansRepondant.PosteQuiCreeSesDonnees"), dir.path());
        ASSERT_TRUE(b.Demarre());
        b.Lance(1);
        ASSERT_EQ(b.Issue(1).toStdString(), "");
        ScriptedMessageBoxes boites;
        b.Lance(2);
        EXPECT_TRUE(InserePoids(chemin)) << boites.Texts().join(u'|').toStdString();
        const QString issue = b.Issue(2);
        ASSERT_TRUE(b.Termine());
        EXPECT_EQ(Questions(chemin),
                  "Nom:TvultarTexte | Poids:TvultarQuanti | Sexe:TvultarQuali | Age:TvultarQuanti");
        EXPECT_TRUE(issue.startsWith(
            QStringLiteral("echec L'individu n'a pas été enregistré : le questionnaire ENQ.P "
                           "a été modifié sur un autre poste")))
            << issue.toStdString();
        // Nothing made by the questions of before: no data file at all.
        EXPECT_FALSE(QFileInfo::exists(donnees));
        EXPECT_TRUE(boites.Log().isEmpty()) << boites.Texts().join(u'|').toStdString();
    }
}

// A station that opened the study while its data file was empty holds the
// questions of then: once the document is saved with another question, its
// store is refused, nothing written, and says to open the study again; a
// station opened after the save stores under the new questions. A save
// that keeps every record as it was (a title edited) refuses nothing.
TEST(EtudeSansRepondant, AStationOpenBeforeAChangedSaveIsRefusedItsStore)
{
    RegistreClassesQuestionsDV();
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(int(version));
        ScriptedMessageBoxes boites;
        QTemporaryDir dir;
        const QString chemin = dir.filePath(QStringLiteral("ENQ"));
        Etude(chemin, version);
        auto poste = Relit(chemin);
        TvultarSaisie saisie;
        saisie.SetParam(poste.get());
        saisie.Fabrique();
        saisie.SetReadOnly(false);
        const QByteArray vide = Octets(saisie.NomComplet());

        ASSERT_TRUE(InserePoids(chemin));
        Repond(*poste);
        try {
            saisie.AjouterIndividuCourant();
            ADD_FAILURE() << "stored under the questions of before";
        } catch (const Exception& e) {
            EXPECT_TRUE(
                e.Message().contains(QStringLiteral("le questionnaire ENQ.P a été modifié sur un autre "
                                                    "poste")))
                << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("fermez l'étude et rouvrez-la")))
                << e.Message().toStdString();
        }
        EXPECT_FALSE(saisie.Ouvert());
        EXPECT_EQ(Octets(saisie.NomComplet()), vide);
        // The answers are still there to be stored once the study is opened again.
        EXPECT_EQ(poste->GetQuestion(1)->GetAsString().trimmed().toStdString(), "Zoé");

        auto rouvert = Relit(chemin);
        TvultarSaisie nouvelle;
        nouvelle.SetParam(rouvert.get());
        nouvelle.SetReadOnly(false);
        rouvert->RAZTotal();
        rouvert->GetQuestion(1)->SetString(QStringLiteral("Zoé"));
        rouvert->GetQuestion(2)->SetString(QStringLiteral("72"));
        rouvert->GetQuestion(3)->SetString(QStringLiteral("2"));
        rouvert->GetQuestion(4)->SetString(QStringLiteral("31"));
        nouvelle.AjouterIndividuCourant();
        EXPECT_EQ(Individus(chemin), "Zoé | 72 | Femme | 31");

        // A title edited: the station opened before stores.
        {
            TLDVNode doc;
            ASSERT_TRUE(doc.LoadVultar(chemin + QStringLiteral(".P")));
            QuestionTitree(doc, QStringLiteral("Age"))->SetLibelle(QStringLiteral("Âge"));
            ASSERT_TRUE(doc.SaveToFile(chemin + QStringLiteral(".fge"), true, false));
        }
        rouvert->GetQuestion(1)->SetString(QStringLiteral("Léo"));
        nouvelle.AjouterIndividuCourant();
        EXPECT_EQ(Individus(chemin), "Zoé | 72 | Femme | 31 / Léo | 72 | Femme | 31");
        EXPECT_TRUE(boites.Log().isEmpty()) << boites.Texts().join(u'|').toStdString();
    }
}
