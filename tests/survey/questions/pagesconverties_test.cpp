// The pages of a study converted from its classic questionnaire compute
// what data entry computes. A formula control of the page reads the computed
// question "Calcul = Age + Enfants x 10" and raises its message only when
// the page's value is the one data entry's own evaluator gives for the same
// answers, typed with real keys in Chromium; over every shape of questions
// before those named (identifiers, a program question, a key variable, a
// closed question and a "{LINK}", a sub-questionnaire call), each of which
// made the page compute on other questions while the document held the
// questionnaire's numbers. One browser visits the page of each study.
#include "etudesreferences.h"

#include "platform/scripteddialogs.h"
#include "platform/standardfolders.h"
#include "questionnaire/tvultarparam.h"
#include "support/scenarioschromium.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/registreemetteurspages.h"
#include "survey/model/tcontrolpartypeitem.h"
#include "survey/model/tlstcontrolpartype.h"
#include "survey/model/tobjetdv.h"
#include "survey/questions/registrequestionsdv.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace etudesreferences;

TObjetDV* ElementDeTitre(TLDVNode& doc, const QString& titre)
{
    for (int i = 0; i < doc.Count() - 1; ++i)
        if (!doc.GetObjetDV(i)->Parent() && doc.GetObjetDV(i)->Libelle().trimmed() == titre)
            return doc.GetObjetDV(i);
    return nullptr;
}

// What data entry computes for Calcul with Age and Enfants answered: the
// questionnaire's own evaluator, on its own numbering.
double ValeurSaisie(const QString& fichier, const QString& age, const QString& enfants)
{
    const std::unique_ptr<TvultarParam> prm = LireQuestionnaire(fichier);
    TvultarCalcul* calcul = nullptr;
    for (qint32 e = 1; e <= prm->NbVraiChamps(); ++e) {
        TVultarQuestion* q = prm->GetQuestionLien(e);
        if (TitreDe(q) == QStringLiteral("Age"))
            q->SetString(age);
        else if (TitreDe(q) == QStringLiteral("Enfants"))
            q->SetString(enfants);
        else if (TitreDe(q) == QStringLiteral("Calcul"))
            calcul = dynamic_cast<TvultarCalcul*>(q);
    }
    if (!calcul)
        return -1;
    double valeur = 0;
    prm->EvalueFormule(calcul->Formule(), valeur);
    return valeur;
}

class PagesConverties : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegistreClassesQuestionsDV();
        EnregistreEmetteursPages();
        StandardFolders::SetRoot(dir.filePath(QStringLiteral("systeme")));
    }
    void TearDown() override
    {
        RetireTousEmetteursPages();
        StandardFolders::Reset();
    }
    QTemporaryDir dir;
    ScriptedMessageBoxes boites;
};

TEST_F(PagesConverties, EachShapesPageComputesWhatDataEntryComputes)
{
    SKIP_SANS_OUTIL("node");
    SKIP_SANS_OUTIL("chromium");
    QJsonArray etapes;
    QStringList formes, champsEnfants;
    QList<qsizetype> fins; // where the steps of each page end
    for (const Forme& f : Formes) {
        const QString nom = QString::fromUtf8(f.nom);
        // Where the document's numbers were data entry's already.
        if (nom == QStringLiteral("nothing") || nom == QStringLiteral("a text and its folded {LINK}"))
            continue;
        SCOPED_TRACE(f.nom);
        const QString sous = QStringLiteral("etude%1").arg(formes.size() + 1);
        ASSERT_TRUE(QDir(dir.path()).mkpath(sous));
        const QDir dossier(dir.filePath(sous));
        const QString fichier = dossier.filePath(QStringLiteral("ETUDE.P"));
        EcritEtude(fichier, f);
        if (f.sousQuestionnaire)
            EcritMembre(dossier.filePath(QStringLiteral("membre.p")));
        const double attendue = ValeurSaisie(fichier, QStringLiteral("3"), QStringLiteral("4"));
        ASSERT_EQ(attendue, 43);

        TLDVNode doc;
        ASSERT_TRUE(doc.LoadVultar(fichier));
        TObjetDV* calcul = ElementDeTitre(doc, QStringLiteral("Calcul"));
        TObjetDV* age = ElementDeTitre(doc, QStringLiteral("Age"));
        TObjetDV* enfants = ElementDeTitre(doc, QStringLiteral("Enfants"));
        ASSERT_TRUE(calcul && age && enfants);
        // Raised at the blur of Enfants once both answers are given, only
        // when the page's Calcul is data entry's.
        TControlParTypeItem* c = enfants->Controles().Add();
        c->UseFormule = true;
        c->InverseTest = false;
        c->Formule = QStringLiteral("V%1=%2").arg(calcul->NoVulQuestion()).arg(attendue);
        c->Message = QStringLiteral("Calcul comme à la saisie : ") + nom;
        QStringList laisses;
        doc.OnErrorItem = [&laisses](const QString& m, int, TObject*) { laisses.append(m); };
        const QString document = dossier.filePath(QStringLiteral("ETUDE.fge"));
        QFile vide(document);
        ASSERT_TRUE(vide.open(QIODevice::WriteOnly));
        vide.close();
        doc.SetFichier(document);
        doc.SetGenJavaExterieur(false);
        doc.SetJavaScript(true);
        doc.OptionDoc().SetParamExploit(TTypeExploitation::teCGI);
        doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuDeploiement;
        doc.OptionDoc().MailTo = false;
        doc.OptionDoc().AdresseRetour = QStringLiteral("reponses");
        doc.GenereHTML(-1, false);
        ASSERT_TRUE(QFile::exists(dossier.filePath(QStringLiteral("ETUDE.HTM"))));
        // The pages compute in the document's numbering: no element's
        // reference is translated to make them.
        EXPECT_EQ(doc.TraductionsFaites(), 0);
        // The page writes the control: nothing was left out of it.
        EXPECT_TRUE(laisses.isEmpty()) << laisses.join(u'\n').toStdString();

        // Age typed, then Enfants, the field after it; the blur of Enfants
        // runs the control.
        if (!formes.isEmpty())
            etapes.append(
                QJsonObject{{QStringLiteral("page"), QJsonValue(sous + QStringLiteral("/ETUDE.HTM"))}});
        etapes.append(
            QJsonObject{{QStringLiteral("clic"), QStringLiteral("input[name=%1]").arg(age->NameHTML())}});
        etapes.append(QJsonObject{{QStringLiteral("tape"), "3"}});
        etapes.append(QJsonObject{{QStringLiteral("touche"), "Tab"}});
        etapes.append(QJsonObject{{QStringLiteral("eval"), "document.activeElement.name"}});
        champsEnfants << enfants->NameHTML();
        etapes.append(QJsonObject{{QStringLiteral("tape"), "4"}});
        etapes.append(QJsonObject{{QStringLiteral("touche"), "Tab"}});
        fins << qsizetype(etapes.size());
        formes << nom;
    }
    ASSERT_EQ(formes.size(), 7);

    const TScenarioChromium s = JoueScenarioChromium(dir.path(), QStringLiteral("etude1/ETUDE.HTM"), etapes);
    ASSERT_TRUE(s.erreurs.isEmpty()) << s.erreurs.join(u'\n').toStdString();
    ASSERT_EQ(s.etapes.size(), etapes.size());
    qsizetype debut = 0;
    for (qsizetype k = 0; k < formes.size(); ++k) {
        SCOPED_TRACE(formes[k].toStdString());
        QStringList dialogues;
        for (qsizetype e = debut; e < fins[k]; ++e) {
            dialogues += s.etapes[e].dialogues;
            if (etapes[e].toObject().contains(QStringLiteral("eval")))
                EXPECT_EQ(s.etapes[e].resultat.toString(), champsEnfants[k]) << "Tab leads to Enfants";
        }
        debut = fins[k];
        EXPECT_EQ(dialogues, QStringList{QStringLiteral("Calcul comme à la saisie : ") + formes[k]});
    }
}

} // namespace
