// A study before its fieldwork goes through its survey document and back
// to its classic file: with no data file, or data files that hold no
// respondent yet. Each question keeps its kind, whatever the session; an
// edit that moves questions is saved, and the data file beside still reads
// and takes respondents under the new questions.
#include "platform/scripteddialogs.h"
#include "platform/tobject.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarwidetext.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/questions/registrequestionsdv.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <string>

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

// A data file that holds its header only: a question inserted among the
// others is saved, and the data file opens with the new questions, takes a
// respondent and reads it back whole.
TEST(EtudeSansRepondant, AnEmptyDataFileTakesTheEditedQuestions)
{
    RegistreClassesQuestionsDV();
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(int(version));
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
        }
        {
            TLDVNode doc;
            ASSERT_TRUE(doc.LoadVultar(chemin + QStringLiteral(".P")));
            auto poids = ClassesObjetsDV().Create(QStringLiteral("TDVQuanti"), &doc, QString());
            poids->SetLibelle(QStringLiteral("Poids"));
            doc.Insert(doc.IndexOfDVObjet(QuestionTitree(doc, QStringLiteral("Sexe"))), std::move(poids), 0);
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
