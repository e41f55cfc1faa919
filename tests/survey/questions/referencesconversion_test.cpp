// A formula, an answer's jump and a display condition name questions. Data
// entry reads them in its questionnaire's numbering (its screens); the
// document reads them in its own (its elements' numbers), and has no
// element for an identifier, a program question or a key variable, gives a
// "{LINK}" after a closed question an element of its own, and numbers a
// sub-questionnaire call twice. Over each of these before the questions
// named, the conversion must give each element references naming, in the
// document's numbering, the very questions data entry names, and the classic
// file written back from the document must keep every question and name the
// same questions again. Both are judged by the titles of the questions named,
// read on each side by its own lookup.
#include "platform/scripteddialogs.h"
#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarguid.h"
#include "questionnaire/tvultarprog.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultarvarclef.h"
#include "survey/conversion/questionnairesessai.h"
#include "survey/document/tldvnode.h"
#include "survey/model/majreferences.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvcalcul.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <algorithm>

namespace {

QString TitreDe(const TVultarQuestion* q)
{
    if (!q)
        return QStringLiteral("<aucune>");
    QString t = const_cast<TVultarQuestion*>(q)->FTitre.Text();
    t.remove(QStringLiteral("\r\n"));
    return t.trimmed();
}

template <class Q> std::unique_ptr<Q> Titree(const QString& titre)
{
    auto q = New<Q>();
    q->FTitre.Add(titre);
    return q;
}

// The questions before the ones named, and how many screens data entry
// numbers before "Age"; `entre`: an identifier stands between "Age" and
// "Enfants" instead.
struct Forme
{
    const char* nom;
    int ecransAvant;
    bool entre = false;
    bool sousQuestionnaire = false;
};

const Forme Formes[] = {
    {"nothing", 0},
    {"an identifier", 1},
    {"two identifiers", 2},
    {"an identifier between two named questions", 0, true},
    {"a program question", 1},
    {"a key variable", 1},
    {"a text and its folded {LINK}", 1},
    {"a closed question and a {LINK}", 1},
    {"a sub-questionnaire call", 1, false, true},
};

std::vector<std::unique_ptr<TVultarQuestion>> Prefixe(const Forme& f)
{
    std::vector<std::unique_ptr<TVultarQuestion>> v;
    const QString nom = QString::fromUtf8(f.nom);
    if (nom == QStringLiteral("an identifier")) {
        v.push_back(Titree<TVultarGUID>(QStringLiteral("Identifiant")));
    } else if (nom == QStringLiteral("two identifiers")) {
        v.push_back(Titree<TVultarGUID>(QStringLiteral("Identifiant")));
        v.push_back(Titree<TVultarGUID>(QStringLiteral("Identifiant bis")));
    } else if (nom == QStringLiteral("a program question")) {
        v.push_back(Titree<TvultarProg>(QStringLiteral("Programme")));
    } else if (nom == QStringLiteral("a key variable")) {
        v.push_back(Titree<TvultarVarClef>(QStringLiteral("Clef")));
    } else if (nom == QStringLiteral("a text and its folded {LINK}")) {
        v.push_back(TexteEssai(QStringLiteral("Adresse"), 10));
        v.push_back(TexteEssai(QStringLiteral("{LINK}"), 10));
    } else if (nom == QStringLiteral("a closed question and a {LINK}")) {
        v.push_back(QualiEssai(QStringLiteral("Couleur"), 1));
        v.push_back(TexteEssai(QStringLiteral("{LINK}"), 10));
    } else if (f.sousQuestionnaire) {
        auto appel = Titree<TvultarSsQuest>(QStringLiteral("Ménage"));
        appel->SetNom(QStringLiteral("membre.p"));
        appel->SetRepetition(3);
        v.push_back(std::move(appel));
    }
    return v;
}

// Age, [identifier], Enfants, Fume (its "Non" goes to Fin), Detail (asked
// when Age > 50, else the route goes on after it), Calcul = Age + Enfants
// x 10, Fin.
void EcritEtude(const QString& fichier, const Forme& f)
{
    std::vector<std::unique_ptr<TVultarQuestion>> v = Prefixe(f);
    const qint32 age = f.ecransAvant + 1;
    const qint32 enfants = age + (f.entre ? 2 : 1);
    const qint32 fume = enfants + 1, detail = fume + 1, calcul = detail + 1, fin = calcul + 1;
    v.push_back(Titree<TvultarQuanti>(QStringLiteral("Age")));
    if (f.entre)
        v.push_back(Titree<TVultarGUID>(QStringLiteral("Identifiant")));
    v.push_back(Titree<TvultarQuanti>(QStringLiteral("Enfants")));
    auto fumeur = QualiEssai(QStringLiteral("Fume"), 1);
    fumeur->ChemineR.resize(2);
    fumeur->ChemineR[1].push_back(Tchemine{quint16(fin), ' '});
    v.push_back(std::move(fumeur));
    auto detailQ = Titree<TvultarQuanti>(QStringLiteral("Detail"));
    auto condition = std::make_unique<TStxConditionnel>();
    condition->Formule = QStringLiteral("Q%1>50").arg(age);
    condition->Suite = detail;
    detailQ->AjouteStx(0, std::move(condition));
    v.push_back(std::move(detailQ));
    auto calculQ = Titree<TvultarCalcul>(QStringLiteral("Calcul"));
    calculQ->SetFormule(QStringLiteral("V%1+V%2*10").arg(age).arg(enfants));
    v.push_back(std::move(calculQ));
    v.push_back(QualiEssai(QStringLiteral("Fin"), 1));
    EcrireQuestionnaire(fichier, std::move(v));
}

// The member questionnaire a call names: its key variable, an identifier,
// its age and a formula on it.
void EcritMembre(const QString& fichier)
{
    std::vector<std::unique_ptr<TVultarQuestion>> v;
    v.push_back(Titree<TvultarVarClef>(QStringLiteral("Membre")));
    v.push_back(Titree<TVultarGUID>(QStringLiteral("Identifiant du membre")));
    v.push_back(Titree<TvultarQuanti>(QStringLiteral("Age du membre")));
    auto double_ = Titree<TvultarCalcul>(QStringLiteral("Double"));
    double_->SetFormule(QStringLiteral("V3*2"));
    v.push_back(std::move(double_));
    EcrireQuestionnaire(fichier, std::move(v));
}

// What each reference names, by title: the formula's questions, the "Non"
// answer's jump, the condition's question and where the route goes on.
struct Nommees
{
    QStringList formule;
    QString saut, condition, suite;
};

// As data entry reads its questionnaire: by screen.
Nommees NommeesQuestionnaire(TvultarParam& prm)
{
    Nommees n;
    const auto titreEcran = [&](qint32 e) { return TitreDe(prm.GetQuestionLien(e)); };
    for (qint32 e = 1; e <= prm.NbVraiChamps(); ++e) {
        TVultarQuestion* q = prm.GetQuestionLien(e);
        const QString titre = TitreDe(q);
        if (titre == QStringLiteral("Calcul"))
            for (const qint32 r :
                 GetReferencesPrefixees(dynamic_cast<TvultarCalcul*>(q)->Formule(), QStringLiteral("VSvs")))
                n.formule << titreEcran(r);
        if (titre == QStringLiteral("Fume"))
            n.saut = q->ChemineR.size() > 1 && !q->ChemineR[1].empty() ? titreEcran(q->ChemineR[1].front().ou)
                                                                       : QStringLiteral("<aucun>");
        if (titre == QStringLiteral("Detail")) {
            const TStxConditionnel* c = q->VoirConditionnel();
            if (!c)
                continue;
            for (const qint32 r : GetReferencesPrefixees(c->Formule, QStringLiteral("Q")))
                n.condition += titreEcran(r);
            n.suite = titreEcran(c->Suite + 1);
        }
    }
    return n;
}

// As the document reads its elements: by number, from the element.
Nommees NommeesDocument(TLDVNode& doc)
{
    Nommees n;
    const auto titreNumero = [&](qint32 no, const TObjetDV* depuis) {
        const int i = doc.IndexOfNoVulQuestionRef(no, depuis);
        return i >= 0 ? doc.GetObjetDV(i)->Libelle().trimmed() : QStringLiteral("<aucune>");
    };
    for (int i = 0; i < doc.Count() - 1; ++i) {
        TObjetDV* e = doc.GetObjetDV(i);
        if (e->Parent())
            continue;
        const QString titre = e->Libelle().trimmed();
        if (titre == QStringLiteral("Calcul"))
            if (auto* calcul = dynamic_cast<TDVCalcul*>(e))
                for (const qint32 r : GetReferencesPrefixees(calcul->Formule(), QStringLiteral("VSvs")))
                    n.formule << titreNumero(r, e);
        if (titre == QStringLiteral("Fume") && e->Count() > 1)
            n.saut = titreNumero(e->Fils(1)->Branchement(), e);
        if (titre == QStringLiteral("Detail")) {
            for (const qint32 r : GetReferencesPrefixees(e->FormuleAffConditionnel(), QStringLiteral("Q")))
                n.condition += titreNumero(r, e);
            n.suite = titreNumero(e->SuiteSiNotConditionnel() + 1, e);
        }
    }
    return n;
}

void CompareNommees(const Nommees& document, const Nommees& attendues)
{
    EXPECT_EQ(document.formule.join(u',').toStdString(), attendues.formule.join(u',').toStdString())
        << "formula";
    EXPECT_EQ(document.saut.toStdString(), attendues.saut.toStdString()) << "answer jump";
    EXPECT_EQ(document.condition.toStdString(), attendues.condition.toStdString()) << "display condition";
    EXPECT_EQ(document.suite.toStdString(), attendues.suite.toStdString()) << "where the route goes on";
}

// The questions of a questionnaire as (kind, title), in file order; a text
// is written plain or wide as the file's version allows.
QStringList Questions(TvultarParam& prm)
{
    QStringList questions;
    for (qint32 k = 0; k < prm.NbQuestionsFichier(); ++k) {
        const TVultarQuestion* q = prm.QuestionFichierLue(k);
        const QString genre = dynamic_cast<const TvultarTexte*>(q) ? QStringLiteral("Texte") : q->ClassName();
        questions << genre + u' ' + TitreDe(q);
    }
    return questions;
}

class ReferencesConversion : public ::testing::TestWithParam<Forme>
{
protected:
    void SetUp() override { RegistreClassesQuestionsDV(); }
    QString Chemin(const QString& nom) const { return dir.filePath(nom); }
    QTemporaryDir dir;
    ScriptedMessageBoxes boites;
};

TEST_P(ReferencesConversion, EveryReferenceNamesTheQuestionDataEntryNamesBothWays)
{
    const Forme& f = GetParam();
    const QString fichier = Chemin(QStringLiteral("ETUDE.P"));
    EcritEtude(fichier, f);
    if (f.sousQuestionnaire)
        EcritMembre(Chemin(QStringLiteral("membre.p")));
    const std::unique_ptr<TvultarParam> avant = LireQuestionnaire(fichier);
    ASSERT_TRUE(avant->EstOuvert());
    const Nommees attendues = NommeesQuestionnaire(*avant);
    // The study itself names what it means to.
    ASSERT_EQ(attendues.formule, (QStringList{QStringLiteral("Age"), QStringLiteral("Enfants")}));
    ASSERT_EQ(attendues.saut, QStringLiteral("Fin"));
    ASSERT_EQ(attendues.condition, QStringLiteral("Age"));
    ASSERT_EQ(attendues.suite, QStringLiteral("Calcul"));
    const QStringList questionsAvant = Questions(*avant);

    TLDVNode doc;
    ASSERT_TRUE(doc.LoadVultar(fichier));
    {
        SCOPED_TRACE("after the conversion");
        CompareNommees(NommeesDocument(doc), attendues);
    }

    // Written back before the study has data, then read by data entry.
    ASSERT_TRUE(doc.SaveToFile(Chemin(QStringLiteral("ETUDE.fge")), true, false));
    const std::unique_ptr<TvultarParam> apres = LireQuestionnaire(fichier);
    ASSERT_TRUE(apres->EstOuvert());
    SCOPED_TRACE("the classic file written back");
    QStringList manquantes;
    QStringList questionsApres = Questions(*apres);
    for (const QString& q : questionsAvant)
        if (!questionsApres.removeOne(q))
            manquantes << q;
    EXPECT_TRUE(manquantes.isEmpty()) << "lost: " << manquantes.join(QStringLiteral(", ")).toStdString();
    CompareNommees(NommeesQuestionnaire(*apres), attendues);
}

INSTANTIATE_TEST_SUITE_P(Formes, ReferencesConversion, ::testing::ValuesIn(Formes),
                         [](const ::testing::TestParamInfo<Forme>& info) {
                             std::string nom = info.param.nom;
                             std::replace_if(
                                 nom.begin(), nom.end(), [](char c) { return !std::isalnum(uchar(c)); }, '_');
                             return nom;
                         });

} // namespace
