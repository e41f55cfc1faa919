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
#include "etudesreferences.h"

#include "platform/scripteddialogs.h"
#include "questionnaire/tstxtransition.h"
#include "questionnaire/tvultarquali.h"
#include "survey/document/tldvnode.h"
#include "survey/model/majreferences.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvcalcul.h"
#include "survey/questions/tdvtransition.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <algorithm>

namespace {

using namespace etudesreferences;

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

namespace {

using namespace etudesreferences;

class ReferencesSansElement : public ::testing::Test
{
protected:
    void SetUp() override { RegistreClassesQuestionsDV(); }
    QString Chemin(const QString& nom) const { return dir.filePath(nom); }
    TObjetDV* Element(TLDVNode& doc, const QString& titre)
    {
        for (int i = 0; i < doc.Count() - 1; ++i)
            if (!doc.GetObjetDV(i)->Parent() && doc.GetObjetDV(i)->Libelle().trimmed() == titre)
                return doc.GetObjetDV(i);
        return nullptr;
    }
    // Identifiant, Age, Calcul = Identifiant + Age, Fume (its "Oui" goes
    // back to Identifiant), Fin.
    void EcritEtudeIdentifiant()
    {
        std::vector<std::unique_ptr<TVultarQuestion>> v;
        v.push_back(Titree<TVultarGUID>(QStringLiteral("Identifiant")));
        v.push_back(Titree<TvultarQuanti>(QStringLiteral("Age")));
        auto calcul = Titree<TvultarCalcul>(QStringLiteral("Calcul"));
        calcul->SetFormule(QStringLiteral("V1+V2"));
        v.push_back(std::move(calcul));
        auto fume = QualiEssai(QStringLiteral("Fume"), 1);
        fume->ChemineR.resize(1);
        fume->ChemineR[0].push_back(Tchemine{1, ' '});
        v.push_back(std::move(fume));
        v.push_back(QualiEssai(QStringLiteral("Fin"), 1));
        EcrireQuestionnaire(Chemin(QStringLiteral("ETUDE.P")), std::move(v));
    }
    QStringList FormuleEcrite(TvultarParam& prm)
    {
        QStringList titres;
        for (qint32 e = 1; e <= prm.NbVraiChamps(); ++e)
            if (auto* c = dynamic_cast<TvultarCalcul*>(prm.GetQuestionLien(e)))
                for (const qint32 r : GetReferencesPrefixees(c->Formule(), QStringLiteral("V")))
                    titres << TitreDe(prm.GetQuestionLien(r));
        return titres;
    }
    QString SautEcrit(TvultarParam& prm)
    {
        for (qint32 e = 1; e <= prm.NbVraiChamps(); ++e)
            if (TVultarQuestion* q = prm.GetQuestionLien(e); TitreDe(q) == QStringLiteral("Fume"))
                return q->ChemineR.empty() || q->ChemineR[0].empty()
                           ? QStringLiteral("<aucun>")
                           : TitreDe(prm.GetQuestionLien(q->ChemineR[0].front().ou));
        return QString();
    }

    QTemporaryDir dir;
    ScriptedMessageBoxes boites;
};

// What names a question the document has no element for names nothing in
// the document (a jump goes on with the question after it), is told once
// for the study, and names that question again in the classic file written
// back, as long as the document holds it as the conversion gave it; what the
// designer changed since is written as changed.
TEST_F(ReferencesSansElement, NamedOnceNamingNothingThenBackInTheClassicFile)
{
    for (const bool modifiee : {false, true}) {
        SCOPED_TRACE(modifiee ? "formula changed in the document" : "as converted");
        EcritEtudeIdentifiant();
        const int messages = int(boites.Texts().size());
        TLDVNode doc;
        ASSERT_TRUE(doc.LoadVultar(Chemin(QStringLiteral("ETUDE.P"))));
        auto* calcul = dynamic_cast<TDVCalcul*>(Element(doc, QStringLiteral("Calcul")));
        ASSERT_NE(calcul, nullptr);
        EXPECT_EQ(calcul->Formule(), QStringLiteral("V0+V1"));
        TObjetDV* fume = Element(doc, QStringLiteral("Fume"));
        ASSERT_NE(fume, nullptr);
        EXPECT_EQ(doc.GetObjetDV(doc.IndexOfNoVulQuestion(fume->Fils(0)->Branchement(), nullptr))->Libelle(),
                  QStringLiteral("Age"));
        ASSERT_EQ(boites.Texts().size(), messages + 1);
        EXPECT_EQ(boites.Texts().last().toStdString(),
                  QStringLiteral(
                      "Une question de ce questionnaire n'a pas de place dans les pages web de "
                      "l'enquête, que les répondants remplissent eux-mêmes : ces pages ne la montrent pas "
                      "et ne la lisent pas. La saisie ici n'en est pas changée.\n"
                      "Question 1 « Identifiant » : l'identifiant que le programme donne à chaque "
                      "individu enregistré ; rien à saisir.\n"
                      "La formule de la question 3 « Calcul » lit la question 1 « Identifiant » : "
                      "elle n'est pas calculée dans les pages.\n"
                      "Le saut de la réponse 1 de la question 4 « Fume » vers la question 1 "
                      "« Identifiant » mène dans les pages à la question 2 « Age ».")
                      .toStdString());
        EXPECT_EQ(doc.MessageConversion(), boites.Texts().last());
        if (modifiee)
            calcul->SetFormule(QStringLiteral("V1*3"));

        ASSERT_TRUE(doc.SaveToFile(Chemin(QStringLiteral("ETUDE.fge")), true, false));
        const std::unique_ptr<TvultarParam> ecrit = LireQuestionnaire(Chemin(QStringLiteral("ETUDE.P")));
        ASSERT_TRUE(ecrit->EstOuvert());
        EXPECT_EQ(TitreDe(ecrit->GetQuestionLien(1)), QStringLiteral("Identifiant"));
        EXPECT_EQ(FormuleEcrite(*ecrit),
                  modifiee ? QStringList{QStringLiteral("Age")}
                           : (QStringList{QStringLiteral("Identifiant"), QStringLiteral("Age")}));
        EXPECT_EQ(SautEcrit(*ecrit), QStringLiteral("Identifiant"));
    }
}

// Edited after the conversion (a question inserted first, one deleted), the
// document still names the same questions, and so does the classic file
// written back.
TEST_F(ReferencesSansElement, EditsAfterTheConversionKeepWhatEachReferenceNames)
{
    EcritEtudeIdentifiant();
    TLDVNode doc;
    ASSERT_TRUE(doc.LoadVultar(Chemin(QStringLiteral("ETUDE.P"))));
    auto nouvelle = Titree<TvultarQuanti>(QStringLiteral("Poids"));
    ASSERT_TRUE(doc.InsertTVQ(1, nouvelle.release(), true));
    ASSERT_TRUE(doc.DeleteQuestion(
        doc.GetObjetDV(doc.IndexOfDVObjet(Element(doc, QStringLiteral("Fin"))))->NoVulQuestion()));
    auto* calcul = dynamic_cast<TDVCalcul*>(Element(doc, QStringLiteral("Calcul")));
    ASSERT_NE(calcul, nullptr);
    EXPECT_EQ(calcul->Formule(), QStringLiteral("V0+V2"));
    ASSERT_TRUE(doc.SaveToFile(Chemin(QStringLiteral("ETUDE.fge")), true, false));
    const std::unique_ptr<TvultarParam> ecrit = LireQuestionnaire(Chemin(QStringLiteral("ETUDE.P")));
    QStringList titres;
    for (qint32 e = 1; e <= ecrit->NbVraiChamps(); ++e)
        titres << TitreDe(ecrit->GetQuestionLien(e));
    EXPECT_EQ(titres, (QStringList{QStringLiteral("Poids"), QStringLiteral("Identifiant"),
                                   QStringLiteral("Age"), QStringLiteral("Calcul"), QStringLiteral("Fume")}));
    EXPECT_EQ(FormuleEcrite(*ecrit), (QStringList{QStringLiteral("Identifiant"), QStringLiteral("Age")}));
    EXPECT_EQ(SautEcrit(*ecrit), QStringLiteral("Identifiant"));

    // The document file keeps the references as it numbers its elements,
    // and says so.
    TLDVNode relu;
    ASSERT_TRUE(relu.LoadFromFile(Chemin(QStringLiteral("ETUDE.fge")), true, true));
    EXPECT_TRUE(relu.ReferencesDocument());
    EXPECT_EQ(dynamic_cast<TDVCalcul*>(Element(relu, QStringLiteral("Calcul")))->Formule(),
              QStringLiteral("V0+V2"));
}

// A sub-questionnaire's questions number apart, from its key variable: an
// identifier before the question its formula names is passed over there too,
// and its own file written back names that question again.
TEST_F(ReferencesSansElement, ASubQuestionnairesFormulaNamesItsOwnQuestion)
{
    const Forme appel = Formes[8];
    ASSERT_TRUE(appel.sousQuestionnaire);
    const QString fichier = Chemin(QStringLiteral("ETUDE.P"));
    EcritEtude(fichier, appel);
    EcritMembre(Chemin(QStringLiteral("membre.p")));
    TLDVNode doc;
    ASSERT_TRUE(doc.LoadVultar(fichier));
    TObjetDV* double_ = Element(doc, QStringLiteral("Double"));
    ASSERT_NE(double_, nullptr);
    const QStringList lues = [&] {
        QStringList t;
        for (const qint32 r :
             GetReferencesPrefixees(dynamic_cast<TDVCalcul*>(double_)->Formule(), QStringLiteral("V")))
            t << doc.GetObjetDV(doc.IndexOfNoVulQuestionRef(r, double_))->Libelle();
        return t;
    }();
    EXPECT_EQ(lues, QStringList{QStringLiteral("Age du membre")});
    ASSERT_TRUE(doc.SaveToFile(Chemin(QStringLiteral("ETUDE.fge")), true, false));
    const std::unique_ptr<TvultarParam> membre = LireQuestionnaire(Chemin(QStringLiteral("ETUDE_1.P")));
    ASSERT_TRUE(membre->EstOuvert());
    EXPECT_EQ(FormuleEcrite(*membre), QStringList{QStringLiteral("Age du membre")});
}

} // namespace

namespace {

using namespace etudesreferences;

// A transition screen leads to a screen it names: given in the document's
// numbering, it follows the edits of the document, leads data entry to the
// screen it named, and names that screen again in the classic file written
// back.
TEST(ReferencesEcran, TheNextScreenOfATransitionNamesTheSameQuestionEverywhere)
{
    RegistreClassesQuestionsDV();
    ScriptedMessageBoxes boites;
    QTemporaryDir dir;
    const QString fichier = dir.filePath(QStringLiteral("ETUDE.P"));
    {
        std::vector<std::unique_ptr<TVultarQuestion>> v;
        v.push_back(Titree<TVultarGUID>(QStringLiteral("Identifiant")));
        auto ecran = Titree<TvultarQuali>(QStringLiteral("Bienvenue"));
        ecran->NbrRep = 0;
        ecran->Enrichie = ecran->rotation = ecran->classement = ecran->Ordonne = true;
        auto reglages = std::make_unique<TStxTransition>();
        reglages->QNext = 4; // Fin
        ecran->AjouteStx(0, std::move(reglages));
        v.push_back(std::move(ecran));
        v.push_back(Titree<TvultarQuanti>(QStringLiteral("Age")));
        v.push_back(QualiEssai(QStringLiteral("Fin"), 1));
        EcrireQuestionnaire(fichier, std::move(v));
    }
    TLDVNode doc;
    ASSERT_TRUE(doc.LoadVultar(fichier));
    const auto element = [&](const QString& titre) -> TObjetDV* {
        for (int i = 0; i < doc.Count() - 1; ++i)
            if (doc.GetObjetDV(i)->Libelle().trimmed() == titre)
                return doc.GetObjetDV(i);
        return nullptr;
    };
    auto* transition = dynamic_cast<TDVTransition*>(element(QStringLiteral("Bienvenue")));
    ASSERT_NE(transition, nullptr);
    const auto nommee = [&] {
        const int i = doc.IndexOfNoVulQuestion(transition->QNext(), nullptr);
        return i >= 0 ? doc.GetObjetDV(i)->Libelle() : QStringLiteral("<aucune>");
    };
    EXPECT_EQ(nommee(), QStringLiteral("Fin"));
    // Data entry is led to the screen the element names.
    {
        const std::unique_ptr<TvultarParam> prm = LireQuestionnaire(fichier);
        EXPECT_EQ(TitreDe(prm->GetQuestionLien(doc.EcranDeReference(*prm, transition->QNext(), transition))),
                  QStringLiteral("Fin"));
    }
    auto poids = Titree<TvultarQuanti>(QStringLiteral("Poids"));
    ASSERT_TRUE(doc.InsertTVQ(1, poids.release(), true));
    EXPECT_EQ(nommee(), QStringLiteral("Fin")) << "after an insertion";

    ASSERT_TRUE(doc.SaveToFile(dir.filePath(QStringLiteral("ETUDE.fge")), true, false));
    const std::unique_ptr<TvultarParam> ecrit = LireQuestionnaire(fichier);
    for (qint32 e = 1; e <= ecrit->NbVraiChamps(); ++e) {
        TVultarQuestion* q = ecrit->GetQuestionLien(e);
        if (TitreDe(q) != QStringLiteral("Bienvenue"))
            continue;
        ASSERT_NE(q->VoirTransition(), nullptr);
        EXPECT_EQ(TitreDe(ecrit->GetQuestionLien(q->VoirTransition()->QNext)), QStringLiteral("Fin"));
        return;
    }
    ADD_FAILURE() << "no transition written";
}

} // namespace

namespace {

using namespace etudesreferences;

// A question kept from the questionnaire on the way back (it has no element)
// names questions as the questionnaire numbers them; the file written may
// number them otherwise: there it names the same questions. The call stays
// as the questionnaire holds it, without an index question before it.
TEST(ReferencesGardees, AKeptQuestionsJumpNamesItsQuestionInTheFileWritten)
{
    RegistreClassesQuestionsDV();
    ScriptedMessageBoxes boites;
    QTemporaryDir dir;
    const QString fichier = dir.filePath(QStringLiteral("ETUDE.P"));
    {
        std::vector<std::unique_ptr<TVultarQuestion>> v;
        auto appel = Titree<TvultarSsQuest>(QStringLiteral("Ménage"));
        appel->SetNom(QStringLiteral("membre.p"));
        v.push_back(std::move(appel));
        auto programme = Titree<TvultarProg>(QStringLiteral("Programme"));
        programme->ChemineQ.push_back(Tchemine{4, ' '}); // Fin
        v.push_back(std::move(programme));
        v.push_back(Titree<TvultarQuanti>(QStringLiteral("Age")));
        v.push_back(QualiEssai(QStringLiteral("Fin"), 1));
        EcrireQuestionnaire(fichier, std::move(v));
    }
    EcritMembre(dir.filePath(QStringLiteral("membre.p")));
    TLDVNode doc;
    ASSERT_TRUE(doc.LoadVultar(fichier));
    ASSERT_TRUE(doc.SaveToFile(dir.filePath(QStringLiteral("ETUDE.fge")), true, false));
    const std::unique_ptr<TvultarParam> ecrit = LireQuestionnaire(fichier);
    QStringList titres;
    QString saut;
    for (qint32 e = 1; e <= ecrit->NbVraiChamps(); ++e) {
        TVultarQuestion* q = ecrit->GetQuestionLien(e);
        titres << TitreDe(q);
        if (TitreDe(q) == QStringLiteral("Programme") && !q->ChemineQ.empty())
            saut = TitreDe(ecrit->GetQuestionLien(q->ChemineQ.front().ou));
    }
    EXPECT_EQ(titres, (QStringList{QStringLiteral("Ménage"), QStringLiteral("Programme"),
                                   QStringLiteral("Age"), QStringLiteral("Fin")}));
    EXPECT_EQ(saut, QStringLiteral("Fin"));
}

} // namespace
