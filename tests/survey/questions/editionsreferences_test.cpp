// A reference names a question, not a place. A study converted to its
// document is edited (a question inserted right after the first element or
// in the middle, one moved before the questions that name it, one that others
// name deleted, one copied or cut and pasted first, with an insert between the
// cut and the paste, one others name cut and pasted back, a rotated question
// and the quota's question given another kind) or saved under
// another name in a later run, then saved with
// its classic file: every holder (a formula, an answer's jump, a display
// condition and where the route goes on, a title's answer markers and its
// title formula, an information text, a rotation block, a quota and its
// cell, the quota file beside the document) must name the question it named
// before the edit; a reference to the deleted question names nothing, and
// the save says so. Judged by the titles of the questions named, in the
// classic file as data entry reads it (by its screens) and in a second
// conversion of that file (by its elements' numbers), over the shapes that
// number the two sides apart.
#include "etudesreferences.h"

#include "base/streamio.h"
#include "base/textfunctions.h"
#include "base/tlist2int.h"
#include "platform/scripteddialogs.h"
#include "platform/standardfolders.h"
#include "platform/tmemorystream.h"
#include "platform/winpath.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tstxqtexte.h"
#include "questionnaire/tstxquota.h"
#include "support/compagnons.h"
#include "support/files.h"
#include "support/scenarioschromium.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/registreemetteurspages.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/majreferences.h"
#include "survey/model/tcontrolpartypeitem.h"
#include "survey/model/tlstcontrolpartype.h"
#include "survey/model/tobjetdv.h"
#include "survey/model/tobjinfostructuredv.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvcalcul.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

namespace {

using namespace etudesreferences;

// What stands before the questions named, or between two of them.
enum class Devant {
    Rien,
    Identifiant,
    ProgrammeEntre,
    LienTexte,
    LiensTexte,
    SousQuestionnaire,
    VariableClef
};

struct FormeEdition
{
    const char* nom;
    Devant devant;
};

const FormeEdition FormesEdition[] = {
    {"nothing first", Devant::Rien},
    {"an identifier first", Devant::Identifiant},
    {"a program question between", Devant::ProgrammeEntre},
    {"a text and its LINK first", Devant::LienTexte},
    {"a text and two LINK lines first", Devant::LiensTexte},
    {"a sub-questionnaire call first", Devant::SousQuestionnaire},
    {"a member questionnaire", Devant::VariableClef},
};

enum class Edition {
    Aucune,
    InsereApresPremier,
    InsereAuMilieu,
    Deplace,
    Supprime,
    AutreNom,
    Copie,
    Coupe,
    Remet,
    Genre,
    GenreQuota,
    GenreDeuxNumeros
};

const char* NomEdition(Edition e)
{
    switch (e) {
    case Edition::Aucune:
        return "none";
    case Edition::InsereApresPremier:
        return "insert after the first element";
    case Edition::InsereAuMilieu:
        return "insert in the middle";
    case Edition::Deplace:
        return "move Detail before Age";
    case Edition::Supprime:
        return "delete Enfants";
    case Edition::AutreNom:
        return "save under another name in a later run";
    case Edition::Copie:
        return "copy Calcul and paste it before Age";
    case Edition::Coupe:
        return "cut Calcul, insert after the first element, paste Calcul before Age";
    case Edition::Remet:
        return "cut Detail and paste it back";
    case Edition::Genre:
        return "change Enfants to a text";
    case Edition::GenreQuota:
        return "give Fume the kind and content of a number";
    case Edition::GenreDeuxNumeros:
        return "insert a two-question element after the first, then give it the kind and content of a choice";
    }
    return "";
}

// [shape], Age, [program question], Enfants, Fume (its "Non" goes to Fin),
// Detail (asked when Age > 50, else the route goes on after it; its title
// quotes Age and Enfants), Calcul = Age + Enfants x 10 + Detail (its
// information text quotes Enfants), Fin; a rotation of Enfants..Fume, a
// quota on Fume's first answer.
void EcritEtudeEdition(const QString& fichier, Devant devant)
{
    std::vector<std::unique_ptr<TVultarQuestion>> v;
    switch (devant) {
    case Devant::Identifiant:
        v.push_back(Titree<TVultarGUID>(QStringLiteral("Identifiant")));
        break;
    case Devant::LienTexte:
        v.push_back(TexteEssai(QStringLiteral("Adresse"), 10));
        v.push_back(TexteEssai(QStringLiteral("{LINK}"), 10));
        break;
    case Devant::LiensTexte:
        v.push_back(TexteEssai(QStringLiteral("Adresse"), 10));
        v.push_back(TexteEssai(QStringLiteral("{LINK}"), 10));
        v.push_back(TexteEssai(QStringLiteral("{LINK}"), 10));
        break;
    case Devant::SousQuestionnaire: {
        auto appel = Titree<TvultarSsQuest>(QStringLiteral("Ménage"));
        appel->SetNom(QStringLiteral("membre.p"));
        v.push_back(std::move(appel));
        break;
    }
    case Devant::VariableClef:
        v.push_back(Titree<TvultarVarClef>(QStringLiteral("Membre")));
        break;
    default:
        break;
    }
    // A "{LINK}" continuation shares its text's screen.
    const qint32 lien = devant == Devant::LienTexte ? 1 : devant == Devant::LiensTexte ? 2 : 0;
    const qint32 age = qint32(v.size()) - lien + 1;
    v.push_back(Titree<TvultarQuanti>(QStringLiteral("Age")));
    if (devant == Devant::ProgrammeEntre)
        v.push_back(Titree<TvultarProg>(QStringLiteral("Programme")));
    const qint32 enfants = qint32(v.size()) - lien + 1;
    v.push_back(Titree<TvultarQuanti>(QStringLiteral("Enfants")));
    const qint32 fume = enfants + 1, detail = fume + 1, calcul = detail + 1, fin = calcul + 1;
    auto fumeur = QualiEssai(QStringLiteral("Fume"), 1);
    fumeur->ChemineR.resize(2);
    fumeur->ChemineR[1].push_back(Tchemine{quint16(fin), ' '});
    v.push_back(std::move(fumeur));
    auto detailQ = Titree<TvultarQuanti>(QStringLiteral("Detail #%1 {V%2}").arg(age).arg(enfants));
    auto condition = std::make_unique<TStxConditionnel>();
    condition->Formule = QStringLiteral("Q%1>50").arg(age);
    condition->Suite = detail;
    detailQ->AjouteStx(0, std::move(condition));
    v.push_back(std::move(detailQ));
    auto calculQ = Titree<TvultarCalcul>(QStringLiteral("Calcul"));
    calculQ->SetFormule(QStringLiteral("V%1+V%2*10+V%3").arg(age).arg(enfants).arg(detail));
    calculQ->SetInfSt(QStringLiteral("Enfants #%1").arg(enfants));
    v.push_back(std::move(calculQ));
    v.push_back(QualiEssai(QStringLiteral("Fin"), 1));
    EcrireQuestionnaire(fichier, std::move(v), [&](TvultarParam& prm) {
        auto groupe = std::make_unique<TStxGroupe>(-1);
        groupe->Nom = QStringLiteral("R");
        groupe->Liste = std::make_unique<TObjectList<TStxGroupe>>();
        auto bloc = std::make_unique<TStxGroupe>(-1);
        bloc->Nom = QStringLiteral("Bloc");
        // Data entry rotates the questions of its file, continuations
        // counted.
        bloc->Qd = enfants + lien;
        bloc->Qf = fume + lien;
        groupe->Liste->Add(std::move(bloc));
        prm.Rotation.Add(std::move(groupe));
        auto quota = std::make_unique<TStxQuota>(0);
        quota->NomQuota = QStringLiteral("Fumeurs");
        quota->Question.Add(fume + lien);
        auto cellule = std::make_unique<TList2Int>();
        cellule->Add(fume + lien, 1);
        cellule->Add(-1, 40);
        quota->Combinaison.Add(std::move(cellule));
        prm.QuotaDyn.Add(std::move(quota));
    });
}

// What each holder names, by title, in one list: the formula's questions,
// the "Non" answer's jump, the condition's question, where the route goes
// on, the title's questions, the information text's, the rotation block's
// bounds, the quota's question and its cell's, the quota file's cell.
struct Nommees
{
    QStringList formule, titre, information, rotation, quota;
    QString saut, condition, suite, fichierQuotas;

    QString Texte() const
    {
        return QStringLiteral("formula [%1] jump %2 condition %3 goes on %4 title [%5] information [%6] "
                              "rotation [%7] quota [%8] quota file %9")
            .arg(formule.join(u','), saut, condition, suite, titre.join(u','), information.join(u','),
                 rotation.join(u','), quota.join(u','), fichierQuotas);
    }
};

QList<qint32> NumerosTexte(const QString& texte)
{
    QList<qint32> n;
    static const QRegularExpression reference(QStringLiteral("(?:#A?|[QV])(\\d+)"));
    for (const QRegularExpressionMatch& m : reference.globalMatch(texte))
        n << m.captured(1).toInt();
    return n;
}

const QString Aucune = QStringLiteral("<aucune>");

// A question is named by the first word of its title (Detail's quotes).
QString Nom(const QString& titre)
{
    return titre.section(u' ', 0, 0);
}

// As data entry reads its questionnaire: its references by screen, its
// rotations and quotas by the question of that number in the file.
Nommees NommeesQuestionnaire(TvultarParam& prm, const QString& qdq)
{
    Nommees n;
    const auto titre = [&](qint32 e) { return e > 0 ? Nom(TitreDe(prm.GetQuestionLien(e))) : Aucune; };
    const auto titreFichier = [&](qint32 k) {
        return k > 0 && k <= prm.NbQuestionsFichier() ? Nom(TitreDe(prm.QuestionFichierLue(k - 1))) : Aucune;
    };
    for (qint32 e = 1; e <= prm.NbVraiChamps(); ++e) {
        TVultarQuestion* q = prm.GetQuestionLien(e);
        const QString t = TitreDe(q);
        if (t == QStringLiteral("Calcul")) {
            for (const qint32 r :
                 GetReferencesPrefixees(dynamic_cast<TvultarCalcul*>(q)->Formule(), QStringLiteral("VSvs")))
                n.formule << titre(r);
            for (const qint32 r : NumerosTexte(q->GetInfSt()))
                n.information << titre(r);
        }
        if (t == QStringLiteral("Fume"))
            n.saut = q->ChemineR.size() > 1 && !q->ChemineR[1].empty() ? titre(q->ChemineR[1].front().ou)
                                                                       : QStringLiteral("<aucun>");
        if (t.startsWith(QStringLiteral("Detail"))) {
            for (const qint32 r : NumerosTexte(t))
                n.titre << titre(r);
            if (const TStxConditionnel* c = q->VoirConditionnel()) {
                for (const qint32 r : GetReferencesPrefixees(c->Formule, QStringLiteral("Q")))
                    n.condition += titre(r);
                n.suite = titre(c->Suite + 1);
            }
        }
    }
    if (prm.Rotation.Count() > 0 && prm.Rotation.Items(0)->Liste &&
        prm.Rotation.Items(0)->Liste->Count() > 0) {
        const TStxGroupe* bloc = prm.Rotation.Items(0)->Liste->Items(0);
        n.rotation << titreFichier(bloc->Qd) << titreFichier(bloc->Qf);
    }
    if (prm.QuotaDyn.Count() > 0) {
        const TStxQuota* quota = prm.QuotaDyn.Items(0);
        n.quota << titreFichier(quota->Question.Count() > 0 ? quota->Question.GetEntier(0) : 0);
        n.quota << titreFichier(quota->Combinaison.Count() > 0 ? quota->Combinaison.Items(0)->GetEntier1(0)
                                                               : 0);
    }
    // "Q3R1¤40": the quota file names questions as the questionnaire's
    // quotas do.
    QFile f(qdq);
    if (f.open(QIODevice::ReadOnly)) {
        static const QRegularExpression cellule(QStringLiteral("^Q(\\d+)R"));
        for (const QByteArray& ligne : f.readAll().split('\n'))
            if (const QRegularExpressionMatch m = cellule.match(QString::fromLatin1(ligne)); m.hasMatch())
                n.fichierQuotas = titreFichier(m.captured(1).toInt());
    }
    return n;
}

// As the document reads its elements: by number, from the element.
Nommees NommeesDocument(TLDVNode& doc)
{
    Nommees n;
    const auto titre = [&](qint32 no, const TObjetDV* depuis) {
        const int i = no > 0 ? doc.IndexOfNoVulQuestionRef(no, depuis) : -1;
        return i >= 0 ? Nom(doc.GetObjetDV(i)->Libelle().trimmed()) : Aucune;
    };
    for (int i = 0; i < doc.Count() - 1; ++i) {
        TObjetDV* e = doc.GetObjetDV(i);
        if (e->Parent())
            continue;
        const QString t = e->Libelle().trimmed();
        if (t == QStringLiteral("Calcul"))
            if (auto* calcul = dynamic_cast<TDVCalcul*>(e)) {
                for (const qint32 r : GetReferencesPrefixees(calcul->Formule(), QStringLiteral("VSvs")))
                    n.formule << titre(r, e);
                for (const qint32 r : NumerosTexte(e->InformationQuestion()))
                    n.information << titre(r, e);
            }
        if (t == QStringLiteral("Fume") && e->Count() > 1)
            n.saut = titre(e->Fils(1)->Branchement(), e);
        if (t.startsWith(QStringLiteral("Detail"))) {
            for (const qint32 r : NumerosTexte(t))
                n.titre << titre(r, e);
            for (const qint32 r : GetReferencesPrefixees(e->FormuleAffConditionnel(), QStringLiteral("Q")))
                n.condition += titre(r, e);
            n.suite = titre(e->SuiteSiNotConditionnel() + 1, e);
        }
    }
    return n;
}

// What the study names, after an edit that keeps every question (`sans`:
// Enfants deleted names nothing); the rotation and the quota are read from
// the classic file only. A copy of Calcul names what Calcul names; a cut
// question pasted is the same question, wherever it is put.
Nommees Attendues(bool sans, bool document, Edition edition = Edition::Aucune)
{
    const QString enfants = sans ? Aucune : QStringLiteral("Enfants");
    Nommees n;
    n.formule = QStringList{QStringLiteral("Age"), enfants, QStringLiteral("Detail")};
    n.saut = QStringLiteral("Fin");
    n.condition = QStringLiteral("Age");
    n.suite = QStringLiteral("Calcul");
    n.titre = QStringList{QStringLiteral("Age"), enfants};
    n.information = QStringList{enfants};
    if (!document) {
        n.rotation = sans ? QStringList{QStringLiteral("Fume"), QStringLiteral("Fume")}
                          : QStringList{QStringLiteral("Enfants"), QStringLiteral("Fume")};
        n.quota = QStringList{QStringLiteral("Fume"), QStringLiteral("Fume")};
        n.fichierQuotas = QStringLiteral("Fume");
    }
    if (edition == Edition::Copie) {
        n.formule += n.formule;
        n.information += n.information;
    }
    // A number has no answer to jump from.
    if (edition == Edition::GenreQuota)
        n.saut = document ? QString() : QStringLiteral("<aucun>");
    return n;
}

// An element of the main questionnaire (a member's "Age du membre" is not
// "Age").
TObjetDV* ElementTitre(TLDVNode& doc, const QString& nom)
{
    for (int i = 0; i < doc.Count() - 1; ++i) {
        TObjetDV* e = doc.GetObjetDV(i);
        if (!e->Parent() && !e->GetObjInfoStructure()->SousQuestionnaire() &&
            Nom(e->Libelle().trimmed()) == nom)
            return e;
    }
    return nullptr;
}

std::unique_ptr<TObjetDV> NouvelleQuestion(TLDVNode& doc, const QString& titre)
{
    std::unique_ptr<TObjetDV> e = ClassesObjetsDV().Create(QStringLiteral("TDVQuanti"), &doc, QString());
    e->LeTexte(titre);
    return e;
}

// The entry right after the first element of the main questionnaire (after
// its answers, or after the end of its block).
int ApresPremierElement(TLDVNode& doc)
{
    for (int i = 0; i < doc.Count() - 1; ++i) {
        TObjetDV* e = doc.GetObjetDV(i);
        if (e->Parent() || e->NoVulQuestion() <= 0)
            continue;
        if (InheritsFrom(e, QStringLiteral("TDVSousQuestionnaireV2"))) {
            for (int j = i + 1; j < doc.Count(); ++j)
                if (InheritsFrom(doc.GetObjetDV(j), QStringLiteral("TDVFinSousQuestionnaireV2")))
                    return j + 1;
            return -1;
        }
        int j = i + 1;
        while (j < doc.Count() && doc.GetObjetDV(j)->Parent() == e)
            ++j;
        return j;
    }
    return -1;
}

// The edit, on a document converted from the study.
void Edite(TLDVNode& doc, Edition edition)
{
    switch (edition) {
    case Edition::InsereApresPremier: {
        const int i = ApresPremierElement(doc);
        ASSERT_GT(i, 0);
        ASSERT_TRUE(doc.Insert(i, NouvelleQuestion(doc, QStringLiteral("Poids")), 0));
        break;
    }
    case Edition::InsereAuMilieu:
        // Inside the rotated block, before the quota's question.
        ASSERT_TRUE(doc.Insert(doc.IndexOfDVObjet(ElementTitre(doc, QStringLiteral("Fume"))),
                               NouvelleQuestion(doc, QStringLiteral("Taille")), 0));
        break;
    case Edition::Deplace:
        ASSERT_TRUE(doc.MoveNode(ElementTitre(doc, QStringLiteral("Detail")),
                                 ElementTitre(doc, QStringLiteral("Age"))));
        break;
    case Edition::Supprime:
        doc.Delete(doc.IndexOfDVObjet(ElementTitre(doc, QStringLiteral("Enfants"))));
        break;
    case Edition::Copie:
        doc.CopyNode(doc.IndexOfDVObjet(ElementTitre(doc, QStringLiteral("Calcul"))));
        doc.PasteNode(doc.IndexOfDVObjet(ElementTitre(doc, QStringLiteral("Age"))));
        break;
    case Edition::Coupe: {
        // Another edit between the cut and the paste renumbers too.
        doc.CutNode(doc.IndexOfDVObjet(ElementTitre(doc, QStringLiteral("Calcul"))));
        const int i = ApresPremierElement(doc);
        ASSERT_GT(i, 0);
        ASSERT_TRUE(doc.Insert(i, NouvelleQuestion(doc, QStringLiteral("Poids")), 0));
        doc.PasteNode(doc.IndexOfDVObjet(ElementTitre(doc, QStringLiteral("Age"))));
        break;
    }
    case Edition::Remet:
        doc.CutNode(doc.IndexOfDVObjet(ElementTitre(doc, QStringLiteral("Detail"))));
        doc.PasteNode(doc.IndexOfDVObjet(ElementTitre(doc, QStringLiteral("Calcul"))));
        break;
    case Edition::Genre: {
        // The first of the rotated block, named by the formula, the
        // title and the information text.
        const int i = doc.IndexOfDVObjet(ElementTitre(doc, QStringLiteral("Enfants")));
        ASSERT_TRUE(doc.ChangeType(doc.GetObjetDV(i), QStringLiteral("TDVTexte")));
        // Made anew, it is given its title back.
        doc.GetObjetDV(i)->LeTexte(QStringLiteral("Enfants"));
        break;
    }
    case Edition::GenreQuota: {
        // The question the quota counts, last of the rotated block.
        const int i = doc.IndexOfDVObjet(ElementTitre(doc, QStringLiteral("Fume")));
        const std::unique_ptr<TObjetDV> modele = NouvelleQuestion(doc, QStringLiteral("Modele"));
        doc.ChangeAndAssignType(modele.get(), doc.GetObjetDV(i));
        doc.GetObjetDV(i)->LeTexte(QStringLiteral("Fume"));
        break;
    }
    case Edition::GenreDeuxNumeros: {
        // Two numbers become one: every question after it moves back.
        const int i = ApresPremierElement(doc);
        ASSERT_GT(i, 0);
        std::unique_ptr<TObjetDV> capture =
            ClassesObjetsDV().Create(QStringLiteral("TDVGPS"), &doc, QString());
        ASSERT_TRUE(capture);
        capture->LeTexte(QStringLiteral("Photo"));
        TObjetDV* element = capture.get();
        ASSERT_TRUE(doc.Insert(i, std::move(capture), 0));
        ASSERT_EQ(element->GetNbQuestions(), 2);
        const std::unique_ptr<TObjetDV> modele =
            ClassesObjetsDV().Create(QStringLiteral("TDVQuali"), &doc, QStringLiteral("Choix"));
        doc.ChangeAndAssignType(modele.get(), element);
        break;
    }
    default:
        break;
    }
}

using CasEdition = std::tuple<FormeEdition, Edition>;

class EditionsReferences : public ::testing::TestWithParam<CasEdition>
{
protected:
    void SetUp() override { RegistreClassesQuestionsDV(); }
    QString Chemin(const QString& nom) const { return dir.filePath(nom); }
    QTemporaryDir dir;
    ScriptedMessageBoxes boites;
};

TEST_P(EditionsReferences, EveryHolderNamesTheQuestionItNamedBeforeTheEdit)
{
    const auto& [forme, edition] = GetParam();
    const QString fichier = Chemin(QStringLiteral("ETUDE.P"));
    EcritEtudeEdition(fichier, forme.devant);
    if (forme.devant == Devant::SousQuestionnaire)
        EcritMembre(Chemin(QStringLiteral("membre.p")));
    {
        const std::unique_ptr<TvultarParam> avant = LireQuestionnaire(fichier);
        ASSERT_TRUE(avant->EstOuvert());
        // The study itself names what it means to.
        ASSERT_EQ(NommeesQuestionnaire(*avant, QString()).Texte().toStdString(),
                  Attendues(false, false)
                      .Texte()
                      .replace(QStringLiteral("quota file Fume"), QStringLiteral("quota file "))
                      .toStdString());
    }
    const bool supprime = edition == Edition::Supprime;
    QString ecrit = fichier;
    QString qdq = Chemin(QStringLiteral("ETUDE.qdq"));
    {
        TLDVNode doc;
        ASSERT_TRUE(doc.LoadVultar(fichier));
        const int messages = int(boites.Texts().size());
        ASSERT_NO_FATAL_FAILURE(Edite(doc, edition));
        if (edition != Edition::AutreNom) {
            SCOPED_TRACE("the document after the edit");
            EXPECT_EQ(NommeesDocument(doc).Texte().toStdString(),
                      Attendues(supprime, true, edition).Texte().toStdString());
        }
        ASSERT_TRUE(doc.SaveToFile(Chemin(QStringLiteral("ETUDE.fge")), true, false));
        // A reference left naming nothing is told, once, at the save; the
        // next save writes the same and has nothing more to tell.
        if (supprime) {
            ASSERT_EQ(int(boites.Texts().size()), messages + 1);
            EXPECT_TRUE(boites.Texts().last().contains(QStringLiteral("« Enfants »")))
                << boites.Texts().last().toStdString();
            ASSERT_TRUE(doc.SaveToFile(Chemin(QStringLiteral("ETUDE.fge")), true, false));
            EXPECT_EQ(int(boites.Texts().size()), messages + 1) << boites.Texts().last().toStdString();
        } else {
            EXPECT_EQ(int(boites.Texts().size()), messages) << boites.Texts().last().toStdString();
        }
    }
    if (edition == Edition::AutreNom) {
        // A later run: the document is read from its file, then saved under
        // another name with its classic file.
        TLDVNode doc;
        ASSERT_TRUE(doc.LoadFromFile(Chemin(QStringLiteral("ETUDE.fge")), true, true));
        ASSERT_TRUE(doc.SaveToFile(Chemin(QStringLiteral("AUTRE.fge")), true, false));
        ecrit = Chemin(QStringLiteral("AUTRE.P"));
        qdq = Chemin(QStringLiteral("AUTRE.qdq"));
    }

    {
        SCOPED_TRACE("the classic file written, as data entry reads it");
        const std::unique_ptr<TvultarParam> apres = LireQuestionnaire(ecrit);
        ASSERT_TRUE(apres->EstOuvert());
        EXPECT_EQ(NommeesQuestionnaire(*apres, qdq).Texte().toStdString(),
                  Attendues(supprime, false, edition).Texte().toStdString());
    }
    SCOPED_TRACE("a second conversion of the classic file written");
    TLDVNode deuxieme;
    ASSERT_TRUE(deuxieme.LoadVultar(ecrit));
    EXPECT_EQ(NommeesDocument(deuxieme).Texte().toStdString(),
              Attendues(supprime, true, edition).Texte().toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    FormesEtEditions, EditionsReferences,
    ::testing::Combine(::testing::ValuesIn(FormesEdition),
                       ::testing::Values(Edition::Aucune, Edition::InsereApresPremier,
                                         Edition::InsereAuMilieu, Edition::Deplace, Edition::Supprime,
                                         Edition::AutreNom, Edition::Copie, Edition::Coupe, Edition::Remet,
                                         Edition::Genre, Edition::GenreQuota, Edition::GenreDeuxNumeros)),
    [](const ::testing::TestParamInfo<CasEdition>& info) {
        std::string nom =
            std::string(std::get<0>(info.param).nom) + "_" + NomEdition(std::get<1>(info.param));
        std::replace_if(
            nom.begin(), nom.end(), [](char c) { return !std::isalnum(uchar(c)); }, '_');
        return nom;
    });

// What data entry computes for Calcul from the classic file written, Age,
// Enfants and Detail answered: the questionnaire's own evaluator on its own
// numbering.
QString ValeurSaisie(const QString& fichier, const QStringList& reponses)
{
    const std::unique_ptr<TvultarParam> prm = LireQuestionnaire(fichier);
    TvultarCalcul* calcul = nullptr;
    const QStringList titres{QStringLiteral("Age"), QStringLiteral("Enfants"), QStringLiteral("Detail")};
    for (qint32 e = 1; e <= prm->NbVraiChamps(); ++e) {
        TVultarQuestion* q = prm->GetQuestionLien(e);
        if (const qsizetype k = titres.indexOf(Nom(TitreDe(q))); k >= 0)
            q->SetString(reponses[k]);
        else if (!calcul && TitreDe(q) == QStringLiteral("Calcul"))
            calcul = dynamic_cast<TvultarCalcul*>(q);
    }
    if (!calcul)
        return QStringLiteral("<pas de Calcul>");
    double valeur = 0;
    prm->EvalueFormule(calcul->Formule(), valeur);
    return QString::number(valeur);
}

class PagesEditees : public ::testing::Test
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

// The pages made from each edited document compute what data entry
// computes from the classic file saved with it: a control of the page on
// Detail raises its message only when the page's Calcul is data entry's
// value for the same answers, typed with real keys in Chromium, for two
// sets of answers. An identifier first numbers the two sides apart.
TEST_F(PagesEditees, EachEditedDocumentsPageComputesWhatDataEntryComputes)
{
    SKIP_SANS_OUTIL("node");
    SKIP_SANS_OUTIL("chromium");
    const Edition editions[] = {Edition::Aucune,         Edition::InsereApresPremier,
                                Edition::InsereAuMilieu, Edition::Deplace,
                                Edition::Copie,          Edition::Coupe,
                                Edition::Remet,          Edition::Genre,
                                Edition::GenreQuota};
    // Age past 50: Detail is asked.
    const QStringList reponses[] = {{QStringLiteral("60"), QStringLiteral("2"), QStringLiteral("5")},
                                    {QStringLiteral("72"), QStringLiteral("3"), QStringLiteral("1")}};
    QJsonArray etapes;
    QStringList cas;
    QList<qsizetype> fins; // where the steps of each page end
    for (const Edition edition : editions)
        for (const QStringList& r : reponses) {
            const QString nom =
                QStringLiteral("%1 (%2)").arg(QString::fromLatin1(NomEdition(edition)), r.join(u','));
            SCOPED_TRACE(nom.toStdString());
            const QString sous = QStringLiteral("etude%1").arg(cas.size() + 1);
            ASSERT_TRUE(QDir(dir.path()).mkpath(sous));
            const QDir dossier(dir.filePath(sous));
            const QString fichier = dossier.filePath(QStringLiteral("ETUDE.P"));
            EcritEtudeEdition(fichier, Devant::Identifiant);
            const QString document = dossier.filePath(QStringLiteral("ETUDE.fge"));
            TLDVNode doc;
            ASSERT_TRUE(doc.LoadVultar(fichier));
            ASSERT_NO_FATAL_FAILURE(Edite(doc, edition));
            ASSERT_TRUE(doc.SaveToFile(document, true, false));
            const QString attendue = ValeurSaisie(fichier, r);
            // Calcul = Age + Enfants x 10 + Detail, whatever the edit; a
            // text is not read as its digits by a formula: Enfants made a
            // text leaves the page to read it as data entry does.
            if (edition != Edition::Genre) {
                ASSERT_EQ(attendue.toStdString(),
                          QString::number(r[0].toInt() + r[1].toInt() * 10 + r[2].toInt()).toStdString());
            }
            TObjetDV* calcul = ElementTitre(doc, QStringLiteral("Calcul"));
            TObjetDV* age = ElementTitre(doc, QStringLiteral("Age"));
            TObjetDV* enfants = ElementTitre(doc, QStringLiteral("Enfants"));
            TObjetDV* detail = ElementTitre(doc, QStringLiteral("Detail"));
            ASSERT_TRUE(calcul && age && enfants && detail);
            // Raised at the blur of Detail, the last answer given.
            TControlParTypeItem* c = detail->Controles().Add();
            c->UseFormule = true;
            c->InverseTest = false;
            c->Formule = QStringLiteral("V%1=%2").arg(calcul->NoVulQuestion()).arg(attendue);
            c->Message = QStringLiteral("Calcul comme à la saisie : ") + nom;
            QStringList laisses;
            doc.OnErrorItem = [&laisses](const QString& m, int, TObject*) { laisses.append(m); };
            doc.SetGenJavaExterieur(false);
            doc.SetJavaScript(true);
            doc.OptionDoc().SetParamExploit(TTypeExploitation::teCGI);
            doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuDeploiement;
            doc.OptionDoc().MailTo = false;
            doc.OptionDoc().AdresseRetour = QStringLiteral("reponses");
            doc.GenereHTML(-1, false);
            ASSERT_TRUE(QFile::exists(dossier.filePath(QStringLiteral("ETUDE.HTM"))));
            EXPECT_TRUE(laisses.isEmpty()) << laisses.join(u'\n').toStdString();
            if (!cas.isEmpty())
                etapes.append(
                    QJsonObject{{QStringLiteral("page"), QJsonValue(sous + QStringLiteral("/ETUDE.HTM"))}});
            const TObjetDV* champs[] = {age, enfants, detail};
            for (int k = 0; k < 3; ++k) {
                etapes.append(QJsonObject{
                    {QStringLiteral("clic"), QStringLiteral("input[name=%1]").arg(champs[k]->NameHTML())}});
                etapes.append(QJsonObject{{QStringLiteral("tape"), r[k]}});
            }
            etapes.append(QJsonObject{{QStringLiteral("touche"), "Tab"}});
            fins << qsizetype(etapes.size());
            cas << nom;
        }

    const TScenarioChromium s = JoueScenarioChromium(dir.path(), QStringLiteral("etude1/ETUDE.HTM"), etapes);
    ASSERT_TRUE(s.erreurs.isEmpty()) << s.erreurs.join(u'\n').toStdString();
    ASSERT_EQ(s.etapes.size(), etapes.size());
    qsizetype debut = 0;
    for (qsizetype k = 0; k < cas.size(); ++k) {
        SCOPED_TRACE(cas[k].toStdString());
        QStringList dialogues;
        for (qsizetype e = debut; e < fins[k]; ++e)
            dialogues += s.etapes[e].dialogues;
        debut = fins[k];
        EXPECT_EQ(dialogues, QStringList{QStringLiteral("Calcul comme à la saisie : ") + cas[k]});
    }
}

// Data entry reads a converted title through the translation between the
// document's numbers and the questionnaire's screens, kept between reads.
// Read right after each edit, before any save, the title names the questions
// it named: the edit renumbered the title and the translation is made again
// from the edited document.
TEST(LectureApresEdition, ATitleReadRightAfterEachEditNamesWhatItNamed)
{
    RegistreClassesQuestionsDV();
    QTemporaryDir dir;
    ScriptedMessageBoxes boites;
    const QString fichier = dir.filePath(QStringLiteral("ETUDE.P"));
    {
        // Identifiant (screen 1, no element), A, B, C, D, then Rappel
        // quoting B and D by their screens.
        std::vector<std::unique_ptr<TVultarQuestion>> v;
        v.push_back(Titree<TVultarGUID>(QStringLiteral("Identifiant")));
        for (const char* titre : {"A", "B", "C", "D"})
            v.push_back(Titree<TvultarQuanti>(QString::fromLatin1(titre)));
        v.push_back(Titree<TvultarQuanti>(QStringLiteral("Rappel #3 et #5")));
        v.push_back(QualiEssai(QStringLiteral("Fin"), 1));
        EcrireQuestionnaire(fichier, std::move(v));
    }
    const std::unique_ptr<TvultarParam> prm = LireQuestionnaire(fichier);
    TLDVNode doc;
    ASSERT_TRUE(doc.LoadVultar(fichier));
    const auto cites = [&] {
        const TObjetDV* rappel = ElementTitre(doc, QStringLiteral("Rappel"));
        if (!rappel)
            return QStringLiteral("<pas de Rappel>");
        QStringList titres;
        for (const QString& mot : doc.TitreDeReferences(*prm, rappel->Libelle(), rappel).split(u' '))
            if (mot.startsWith(u'#'))
                titres << TitreDe(prm->GetQuestionLien(mot.mid(1).toInt()));
        return titres.join(u',');
    };
    const auto index = [&](const char* titre) {
        return doc.IndexOfDVObjet(ElementTitre(doc, QString::fromLatin1(titre)));
    };
    ASSERT_EQ(cites(), QStringLiteral("B,D"));
    const struct
    {
        const char* nom;
        std::function<void()> fait;
    } editions[] = {
        {"inserted before B", [&] { doc.Insert(index("B"), NouvelleQuestion(doc, QStringLiteral("N")), 0); }},
        {"inserted first", [&] { doc.Insert(0, NouvelleQuestion(doc, QStringLiteral("M")), 0); }},
        {"D moved before B", [&] { doc.MoveNode(ElementTitre(doc, "D"), ElementTitre(doc, "B")); }},
        {"C deleted", [&] { doc.Delete(index("C")); }},
        {"A deleted", [&] { doc.Delete(index("A")); }},
    };
    for (const auto& e : editions) {
        SCOPED_TRACE(e.nom);
        e.fait();
        EXPECT_EQ(cites().toStdString(), "B,D");
    }
}

// A converted study's document saved alone in another folder, then, in a
// later run, saved with its classic file there: with nothing to pair with,
// the questions only the study's classic file holds (an identifier) would
// be dropped, so the save names them and
// writes no classic file; a study whose every question has its element loses
// nothing and is written, its rotation and quota on the questions they named
// (the first file counted a text's continuations, the file written holds the
// text widened), after an edit in the later run too.
TEST(SansQuestionnaireApparie, TheSaveNamesWhatItCannotCarryAndRefusesOrWritesWhenNothingIsLost)
{
    RegistreClassesQuestionsDV();
    struct Cas
    {
        const char* nom;
        Devant devant;
        const char* nommees; // what the refusal names; null: written
        Edition edition = Edition::Aucune;
    };
    const Cas cas[] = {
        {"an identifier first", Devant::Identifiant, "« Identifiant »"},
        // The continuation is written back from its text's element.
        {"a text and its LINK", Devant::LienTexte, nullptr},
        {"a text and two LINK lines, a question inserted in the rotated block", Devant::LiensTexte, nullptr,
         Edition::InsereAuMilieu},
        {"a text and its LINK, Detail moved before Age", Devant::LienTexte, nullptr, Edition::Deplace},
        {"nothing first", Devant::Rien, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir dir;
        ScriptedMessageBoxes boites;
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("seul")));
        EcritEtudeEdition(dir.filePath(QStringLiteral("ETUDE.P")), c.devant);
        {
            TLDVNode doc;
            ASSERT_TRUE(doc.LoadVultar(dir.filePath(QStringLiteral("ETUDE.P"))));
            ASSERT_TRUE(doc.SaveToFile(dir.filePath(QStringLiteral("seul/ETUDE.fge")), false, false));
        }
        const int avant = int(boites.Texts().size());
        TLDVNode doc;
        ASSERT_TRUE(doc.LoadFromFile(dir.filePath(QStringLiteral("seul/ETUDE.fge")), true, true));
        ASSERT_NO_FATAL_FAILURE(Edite(doc, c.edition));
        const bool ecrit = doc.SaveToFile(dir.filePath(QStringLiteral("seul/ETUDE.fge")), true, false);
        const QString cp = dir.filePath(QStringLiteral("seul/ETUDE.P"));
        if (!c.nommees) {
            EXPECT_TRUE(ecrit);
            EXPECT_EQ(int(boites.Texts().size()), avant) << boites.Texts().join(u'\n').toStdString();
            const std::unique_ptr<TvultarParam> relu = LireQuestionnaire(cp);
            ASSERT_TRUE(relu->EstOuvert());
            EXPECT_EQ(NommeesQuestionnaire(*relu, QString()).Texte().toStdString(),
                      Attendues(false, false)
                          .Texte()
                          .replace(QStringLiteral("quota file Fume"), QStringLiteral("quota file "))
                          .toStdString());
            continue;
        }
        EXPECT_FALSE(ecrit);
        EXPECT_FALSE(QFile::exists(cp));
        ASSERT_EQ(int(boites.Texts().size()), avant + 1);
        EXPECT_TRUE(boites.Texts().last().contains(QString::fromUtf8(c.nommees)))
            << boites.Texts().last().toStdString();
        EXPECT_TRUE(boites.Texts().last().contains(QStringLiteral("ETUDE.P")))
            << boites.Texts().last().toStdString();
    }
}

} // namespace

namespace {

using namespace etudesreferences;

// A text question's settings line (a required answer, its list, its minimum
// length, the question its list depends on) and its look-up lists, the files
// beside the questionnaire named by its place in it ("ETUDE0003.P001": the
// list for answer 1 of the question it depends on; "P000": its only list).
// Saved from the document, then after a question is inserted before it, then
// under another name in a later run: each text keeps its settings and shows
// its own lists. Judged on the classic file and the files beside it as data
// entry reads them.
class ListesTextes : public ::testing::Test
{
protected:
    void SetUp() override { RegistreClassesQuestionsDV(); }
    QString Chemin(const QString& nom) const { return dir.filePath(nom); }
    static void Ecrit(const QString& fichier, const QByteArray& contenu)
    {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    }
    static QByteArray Contenu(const QString& fichier)
    {
        QFile f(fichier);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
    }
    // What data entry reads for the text titled `titre`: its place, its
    // settings, the question its list depends on, and its lists.
    QString Lu(const QString& fichier, const QString& titre)
    {
        const std::unique_ptr<TvultarParam> prm = LireQuestionnaire(fichier);
        if (!prm->EstOuvert())
            return QStringLiteral("<illisible>");
        for (qint32 n = 1; n <= prm->NBChamps(); ++n) {
            TVultarQuestion* q = prm->GetQuestion(n);
            if (TitreDe(q) != titre)
                continue;
            const TStxQTexte* r = q->VoirQTexte();
            QString texte = r ? QStringLiteral("obligatoire %1 liste %2 min %3 selon %4")
                                    .arg(r->Obligatoire)
                                    .arg(r->Liste)
                                    .arg(r->Mini)
                                    .arg(r->SelonQuest)
                              : QStringLiteral("<sans réglages>");
            if (r && r->SelonQuest) {
                const qint32 source = r->VarP.section(u'-', 0, 0).trimmed().toInt();
                texte += QStringLiteral(" selon « %1 »").arg(TitreDe(prm->GetQuestion(source)));
            }
            const QString base =
                ChangeFileExt(fichier, QString()) + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
            for (const char* code : {"000", "001", "002"})
                texte +=
                    u' ' + QString::fromLatin1(Contenu(base + QStringLiteral(".P") + QLatin1String(code)));
            return texte;
        }
        return QStringLiteral("<absente>");
    }
    QTemporaryDir dir;
    ScriptedMessageBoxes boites;
};

// A text question pushed one place further by an insert takes its list
// along, unless its new name is taken (here a link to another study's data
// file): the list keeps its old name, which the inserted question now has,
// and the designer is told both names and what to do; nothing is written
// through the link.
TEST_F(ListesTextes, AListThatCannotFollowItsQuestionIsSaid)
{
    const QString fichier = Chemin(QStringLiteral("ETUDE.P"));
    {
        std::vector<std::unique_ptr<TVultarQuestion>> v;
        v.push_back(Titree<TVultarGUID>(QStringLiteral("Identifiant")));
        auto remarque = TexteEssai(QStringLiteral("Remarque"), 30);
        auto liste = std::make_unique<TStxQTexte>();
        liste->Liste = true;
        remarque->AjouteStx(0, std::move(liste));
        v.push_back(std::move(remarque));
        EcrireQuestionnaire(fichier, std::move(v));
    }
    Ecrit(Chemin(QStringLiteral("ETUDE0002.P000")), "RAS");
    ASSERT_TRUE(QDir().mkpath(Chemin(QStringLiteral("autre"))));
    const QByteArray donnees("les individus d'une autre étude\r\n");
    Ecrit(Chemin(QStringLiteral("autre/AUTRE.S001")), donnees);
    ASSERT_TRUE(QFile::link(QStringLiteral("autre/AUTRE.S001"), Chemin(QStringLiteral("ETUDE0003.P000"))));

    TLDVNode doc;
    ASSERT_TRUE(doc.LoadVultar(fichier));
    ASSERT_TRUE(doc.SaveToFile(Chemin(QStringLiteral("ETUDE.fge")), true, false));
    ASSERT_TRUE(doc.Insert(doc.IndexOfDVObjet(ElementTitre(doc, QStringLiteral("Remarque"))),
                           NouvelleQuestion(doc, QStringLiteral("Poids")), 0));
    ASSERT_TRUE(doc.SaveToFile(Chemin(QStringLiteral("ETUDE.fge")), true, false));

    const QString dit = boites.Texts().join(u'\n');
    EXPECT_TRUE(dit.contains(QStringLiteral("ETUDE0002.P000 n'a pas suivi sa question"))) << qPrintable(dit);
    EXPECT_TRUE(dit.contains(QStringLiteral("lien symbolique"))) << qPrintable(dit);
    EXPECT_TRUE(dit.contains(
        QStringLiteral("libérez le nom ETUDE0003.P000, puis renommez ETUDE0002.P000 en ETUDE0003.P000")))
        << qPrintable(dit);
    EXPECT_EQ(Contenu(Chemin(QStringLiteral("ETUDE0002.P000"))), QByteArray("RAS"));
    EXPECT_EQ(Contenu(Chemin(QStringLiteral("autre/AUTRE.S001"))), donnees);
    EXPECT_TRUE(QFileInfo(Chemin(QStringLiteral("ETUDE0003.P000"))).isSymLink());
}

TEST_F(ListesTextes, EachTextKeepsItsSettingsAndItsOwnListsThroughSavesAndAnInsert)
{
    const QString fichier = Chemin(QStringLiteral("ETUDE.P"));
    {
        std::vector<std::unique_ptr<TVultarQuestion>> v;
        v.push_back(Titree<TVultarGUID>(QStringLiteral("Identifiant")));
        v.push_back(QualiEssai(QStringLiteral("Region"), 1, {QStringLiteral("Nord"), QStringLiteral("Sud")}));
        auto ville = TexteEssai(QStringLiteral("Ville"), 30);
        auto reglages = std::make_unique<TStxQTexte>();
        reglages->Obligatoire = true;
        reglages->Liste = true;
        reglages->Mini = 3;
        reglages->SelonQuest = true;
        reglages->VarP = QStringLiteral("2 - Region");
        ville->AjouteStx(0, std::move(reglages));
        v.push_back(std::move(ville));
        auto remarque = TexteEssai(QStringLiteral("Remarque"), 30);
        auto liste = std::make_unique<TStxQTexte>();
        liste->Liste = true;
        liste->Presence = true;
        remarque->AjouteStx(0, std::move(liste));
        v.push_back(std::move(remarque));
        v.push_back(QualiEssai(QStringLiteral("Fin"), 1));
        EcrireQuestionnaire(fichier, std::move(v));
    }
    Ecrit(Chemin(QStringLiteral("ETUDE0003.P001")), "Lille");
    Ecrit(Chemin(QStringLiteral("ETUDE0003.P002")), "Nice");
    Ecrit(Chemin(QStringLiteral("ETUDE0004.P000")), "RAS");
    const QString ville =
        QStringLiteral("obligatoire 1 liste 1 min 3 selon 1 selon « Region » <absent> Lille Nice");
    const QString remarque = QStringLiteral("obligatoire 0 liste 1 min 0 selon 0 RAS <absent> <absent>");
    ASSERT_EQ(Lu(fichier, QStringLiteral("Ville")).toStdString(), ville.toStdString());
    ASSERT_EQ(Lu(fichier, QStringLiteral("Remarque")).toStdString(), remarque.toStdString());

    {
        TLDVNode doc;
        ASSERT_TRUE(doc.LoadVultar(fichier));
        ASSERT_TRUE(doc.SaveToFile(Chemin(QStringLiteral("ETUDE.fge")), true, false));
        SCOPED_TRACE("saved");
        EXPECT_EQ(Lu(fichier, QStringLiteral("Ville")).toStdString(), ville.toStdString());
        EXPECT_EQ(Lu(fichier, QStringLiteral("Remarque")).toStdString(), remarque.toStdString());

        // A question inserted before them: each takes its place one further,
        // with its lists.
        ASSERT_TRUE(doc.Insert(doc.IndexOfDVObjet(ElementTitre(doc, QStringLiteral("Ville"))),
                               NouvelleQuestion(doc, QStringLiteral("Poids")), 0));
        ASSERT_TRUE(doc.SaveToFile(Chemin(QStringLiteral("ETUDE.fge")), true, false));
        SCOPED_TRACE("a question inserted, then saved");
        EXPECT_EQ(Lu(fichier, QStringLiteral("Ville")).toStdString(), ville.toStdString());
        EXPECT_EQ(Lu(fichier, QStringLiteral("Remarque")).toStdString(), remarque.toStdString());
        EXPECT_EQ(Lu(fichier, QStringLiteral("Poids")).toStdString(),
                  QStringLiteral("<sans réglages> <absent> <absent> <absent>").toStdString());
        EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.~deplacement")}, QDir::Files).isEmpty());
    }
    // Saved under another name in a later run: the new study has its own
    // copy of the lists, the first keeps its own.
    TLDVNode doc;
    ASSERT_TRUE(doc.LoadFromFile(Chemin(QStringLiteral("ETUDE.fge")), true, true));
    ASSERT_TRUE(doc.SaveToFile(Chemin(QStringLiteral("AUTRE.fge")), true, false));
    SCOPED_TRACE("saved under another name");
    EXPECT_EQ(Lu(Chemin(QStringLiteral("AUTRE.P")), QStringLiteral("Ville")).toStdString(),
              ville.toStdString());
    EXPECT_EQ(Lu(Chemin(QStringLiteral("AUTRE.P")), QStringLiteral("Remarque")).toStdString(),
              remarque.toStdString());
    EXPECT_EQ(Lu(fichier, QStringLiteral("Ville")).toStdString(), ville.toStdString());
}

// A study saved under another name takes a copy of its answer lists; a
// list that could not be copied (its name taken in the new study's place by
// a link to a data file, or by a folder) is said once the study is
// written, and what the name leads to is left as it was.
TEST_F(ListesTextes, AListNotCopiedWithAStudySavedUnderAnotherNameIsSaid)
{
    const QString fichier = Chemin(QStringLiteral("ETUDE.P"));
    {
        std::vector<std::unique_ptr<TVultarQuestion>> v;
        v.push_back(Titree<TVultarGUID>(QStringLiteral("Identifiant")));
        v.push_back(QualiEssai(QStringLiteral("Region"), 1, {QStringLiteral("Nord"), QStringLiteral("Sud")}));
        auto remarque = TexteEssai(QStringLiteral("Remarque"), 30);
        auto liste = std::make_unique<TStxQTexte>();
        liste->Liste = true;
        liste->Presence = true;
        remarque->AjouteStx(0, std::move(liste));
        v.push_back(std::move(remarque));
        EcrireQuestionnaire(fichier, std::move(v));
    }
    Ecrit(Chemin(QStringLiteral("ETUDE0003.P000")), "RAS");
    Ecrit(Chemin(QStringLiteral("ETUDE0003.P001")), "Lille");
    const QString donnees = Chemin(QStringLiteral("AUTRE.S001"));
    Ecrit(donnees, "les individus de l'autre étude");
    ASSERT_TRUE(FaitLienSymbolique(donnees, Chemin(QStringLiteral("AUTRE0003.P000"))));
    ASSERT_TRUE(QDir().mkpath(Chemin(QStringLiteral("AUTRE0003.P001"))));
    {
        TLDVNode doc;
        ASSERT_TRUE(doc.LoadVultar(fichier));
        ASSERT_TRUE(doc.SaveToFile(Chemin(QStringLiteral("ETUDE.fge")), true, false));
    }
    const qsizetype avant = boites.Texts().size();
    TLDVNode doc;
    ASSERT_TRUE(doc.LoadFromFile(Chemin(QStringLiteral("ETUDE.fge")), true, true));
    ASSERT_TRUE(doc.SaveToFile(Chemin(QStringLiteral("AUTRE.fge")), true, false));
    const QStringList dits = boites.Texts().mid(avant);
    ASSERT_EQ(dits.size(), 1) << dits.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(
        dits[0].startsWith(QStringLiteral("Le questionnaire est enregistré, mais ces listes de réponses "
                                          "n'ont pas été copiées avec lui :")))
        << dits[0].toStdString();
    for (const char* attendu : {"AUTRE0003.P000 n'est ni lu ni écrit : c'est un lien symbolique",
                                "AUTRE0003.P001 n'est ni lu ni écrit : c'est un dossier"})
        EXPECT_TRUE(dits[0].contains(QString::fromUtf8(attendu))) << attendu << "\n" << dits[0].toStdString();
    EXPECT_EQ(Contenu(donnees), QByteArray("les individus de l'autre étude"));
    EXPECT_EQ(Contenu(Chemin(QStringLiteral("ETUDE0003.P000"))), QByteArray("RAS"));
}

} // namespace

namespace {

using namespace etudesreferences;

// Identifiant, Age, Ménage (a member questionnaire), Enfants, Voiture (a
// vehicle questionnaire), Fume (its "Non" goes to Fin), Detail (asked when
// Age > 50; its title quotes Age and Enfants), Calcul = Age + Enfants x 10 +
// Detail (its information text quotes Enfants), Fin: references past two
// sub-questionnaire calls.
void EcritEtudeAppels(const QString& dossier)
{
    std::vector<std::unique_ptr<TVultarQuestion>> v;
    v.push_back(Titree<TVultarGUID>(QStringLiteral("Identifiant")));
    v.push_back(Titree<TvultarQuanti>(QStringLiteral("Age")));
    auto menage = Titree<TvultarSsQuest>(QStringLiteral("Ménage"));
    menage->SetNom(QStringLiteral("membre.p"));
    v.push_back(std::move(menage));
    v.push_back(Titree<TvultarQuanti>(QStringLiteral("Enfants")));
    auto voiture = Titree<TvultarSsQuest>(QStringLiteral("Voiture"));
    voiture->SetNom(QStringLiteral("vehicule.p"));
    v.push_back(std::move(voiture));
    auto fume = QualiEssai(QStringLiteral("Fume"), 1);
    fume->ChemineR.resize(2);
    fume->ChemineR[1].push_back(Tchemine{9, ' '});
    v.push_back(std::move(fume));
    auto detail = Titree<TvultarQuanti>(QStringLiteral("Detail #2 {V4}"));
    auto condition = std::make_unique<TStxConditionnel>();
    condition->Formule = QStringLiteral("Q2>50");
    condition->Suite = 7;
    detail->AjouteStx(0, std::move(condition));
    v.push_back(std::move(detail));
    auto calcul = Titree<TvultarCalcul>(QStringLiteral("Calcul"));
    calcul->SetFormule(QStringLiteral("V2+V4*10+V7"));
    calcul->SetInfSt(QStringLiteral("Enfants #4"));
    v.push_back(std::move(calcul));
    v.push_back(QualiEssai(QStringLiteral("Fin"), 1));
    EcrireQuestionnaire(dossier + QStringLiteral("/ETUDE.P"), std::move(v));
    EcritMembre(dossier + QStringLiteral("/membre.p"));
    std::vector<std::unique_ptr<TVultarQuestion>> w;
    w.push_back(Titree<TvultarVarClef>(QStringLiteral("Vehicule")));
    w.push_back(TexteEssai(QStringLiteral("Marque"), 20));
    w.push_back(Titree<TvultarQuanti>(QStringLiteral("Puissance")));
    EcrireQuestionnaire(dossier + QStringLiteral("/vehicule.p"), std::move(w));
}

QStringList TitresQuestionnaire(TvultarParam& prm)
{
    QStringList titres;
    for (qint32 n = 1; n <= prm.NBChamps(); ++n)
        titres << Nom(TitreDe(prm.GetQuestion(n)));
    return titres;
}

class VersionPrecedente : public ::testing::Test
{
protected:
    void SetUp() override { RegistreClassesQuestionsDV(); }
    QString Chemin(const QString& nom) const { return dir.filePath(nom); }
    QTemporaryDir dir;
    ScriptedMessageBoxes boites;
};

// The previous version converted the study and saved its document: the
// references as the questionnaire counts them (no header mark), each block's
// call without an index question before it. Read here and saved with its
// classic file, then again after a question is inserted, every reference
// names the question it named, and the calls stay as the questionnaire
// holds them.
TEST_F(VersionPrecedente, ItsDocumentSavedHereKeepsItsTargetsAndItsCalls)
{
    EcritEtudeAppels(dir.path());
    const QString fge = Chemin(QStringLiteral("ETUDE.fge"));
    ASSERT_TRUE(QFile::copy(
        SourcePath(QStringLiteral("tests/survey/questions/versionprecedente/appels_sous_questionnaires.fge")),
        fge));
    QFile::setPermissions(fge, QFile::ReadOwner | QFile::WriteOwner);
    QStringList questions;
    {
        const std::unique_ptr<TvultarParam> etude = LireQuestionnaire(Chemin(QStringLiteral("ETUDE.P")));
        questions = TitresQuestionnaire(*etude);
        ASSERT_EQ(NommeesQuestionnaire(*etude, QString()).Texte().toStdString(),
                  Attendues(false, true).Texte().toStdString());
    }
    TLDVNode doc;
    ASSERT_TRUE(doc.LoadFromFile(fge, true, true));
    EXPECT_FALSE(doc.ReferencesDocument());
    ASSERT_TRUE(doc.SaveToFile(fge, true, false));
    {
        SCOPED_TRACE("saved here");
        const std::unique_ptr<TvultarParam> ecrit = LireQuestionnaire(Chemin(QStringLiteral("ETUDE.P")));
        EXPECT_EQ(TitresQuestionnaire(*ecrit).join(u',').toStdString(), questions.join(u',').toStdString());
        EXPECT_EQ(NommeesQuestionnaire(*ecrit, QString()).Texte().toStdString(),
                  Attendues(false, true).Texte().toStdString());
    }
    const int age = doc.IndexOfDVObjet(ElementTitre(doc, QStringLiteral("Age")));
    ASSERT_GE(age, 0);
    ASSERT_TRUE(doc.Insert(age + 1, NouvelleQuestion(doc, QStringLiteral("Poids")), 0));
    ASSERT_TRUE(doc.SaveToFile(fge, true, false));
    SCOPED_TRACE("a question inserted, then saved");
    const std::unique_ptr<TvultarParam> ecrit = LireQuestionnaire(Chemin(QStringLiteral("ETUDE.P")));
    questions.insert(2, QStringLiteral("Poids"));
    EXPECT_EQ(TitresQuestionnaire(*ecrit).join(u',').toStdString(), questions.join(u',').toStdString());
    EXPECT_EQ(NommeesQuestionnaire(*ecrit, QString()).Texte().toStdString(),
              Attendues(false, true).Texte().toStdString());
    // Still a document the previous version reads as it wrote it.
    EXPECT_EQ(doc.Version(), VersionDocumentDV);
}

// A question deleted in the previous version's document: what named it
// names nothing once saved, and the save says so once, naming the formula
// data entry will refuse; the next save has nothing more to say.
TEST_F(VersionPrecedente, ADeleteInItsDocumentIsToldOnceAtTheSave)
{
    EcritEtudeAppels(dir.path());
    const QString fge = Chemin(QStringLiteral("ETUDE.fge"));
    ASSERT_TRUE(QFile::copy(
        SourcePath(QStringLiteral("tests/survey/questions/versionprecedente/appels_sous_questionnaires.fge")),
        fge));
    QFile::setPermissions(fge, QFile::ReadOwner | QFile::WriteOwner);
    TLDVNode doc;
    ASSERT_TRUE(doc.LoadFromFile(fge, true, true));
    ASSERT_FALSE(doc.ReferencesDocument());
    const qsizetype avant = boites.Texts().size();
    doc.Delete(doc.IndexOfDVObjet(ElementTitre(doc, QStringLiteral("Enfants"))));
    ASSERT_TRUE(doc.SaveToFile(fge, true, false));
    ASSERT_EQ(boites.Texts().size(), avant + 1) << boites.Texts().join(u'\n').toStdString();
    const QString texte = boites.Texts().last();
    for (const char* attendu :
         {"La formule de « Calcul » lisait « Enfants »", "Le titre de « Detail #2 {V4} » citait « Enfants »",
          "Le texte d'information de « Calcul » citait « Enfants »", "la saisie la refusera"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(attendu))) << attendu << "\n" << texte.toStdString();
    {
        const std::unique_ptr<TvultarParam> ecrit = LireQuestionnaire(Chemin(QStringLiteral("ETUDE.P")));
        Nommees attendues = Attendues(true, true);
        EXPECT_EQ(NommeesQuestionnaire(*ecrit, QString()).Texte().toStdString(),
                  attendues.Texte().toStdString());
    }
    ASSERT_TRUE(doc.SaveToFile(fge, true, false));
    EXPECT_EQ(boites.Texts().size(), avant + 1) << boites.Texts().last().toStdString();
}

// A rotated question given another kind, the document saved alone, then
// saved with its classic file in a later run: the element still carries
// the identifier of the question it was, which the file gives each of its
// questions, so the rotation still turns it and nothing is lost.
TEST_F(VersionPrecedente, AChangeOfKindSavedAloneThenWithItsFileKeepsItsRotation)
{
    EcritEtudeEdition(Chemin(QStringLiteral("ETUDE.P")), Devant::Identifiant);
    const QString fge = Chemin(QStringLiteral("ETUDE.fge"));
    {
        TLDVNode doc;
        ASSERT_TRUE(doc.LoadVultar(Chemin(QStringLiteral("ETUDE.P"))));
        const int i = doc.IndexOfDVObjet(ElementTitre(doc, QStringLiteral("Enfants")));
        ASSERT_TRUE(doc.ChangeType(doc.GetObjetDV(i), QStringLiteral("TDVTexte")));
        doc.GetObjetDV(i)->LeTexte(QStringLiteral("Enfants"));
        ASSERT_TRUE(doc.SaveToFile(fge, false, false));
    }
    const qsizetype avant = boites.Texts().size();
    TLDVNode doc;
    ASSERT_TRUE(doc.LoadFromFile(fge, true, true));
    ASSERT_TRUE(doc.SaveToFile(fge, true, false));
    EXPECT_EQ(boites.Texts().size(), avant) << boites.Texts().join(u'\n').toStdString();
    const std::unique_ptr<TvultarParam> ecrit = LireQuestionnaire(Chemin(QStringLiteral("ETUDE.P")));
    ASSERT_TRUE(ecrit->EstOuvert());
    EXPECT_EQ(NommeesQuestionnaire(*ecrit, QString()).Texte().toStdString(),
              Attendues(false, false)
                  .Texte()
                  .replace(QStringLiteral("quota file Fume"), QStringLiteral("quota file "))
                  .toStdString());
}

// A document whose references count as it numbers its elements is stored in
// a format the previous version refuses as newer than it knows, rather than
// read other questions; one that counts as its questionnaire does keeps the
// format every version reads.
TEST_F(VersionPrecedente, ADocumentInItsOwnNumberingIsAFormatItRefuses)
{
    EcritEtudeAppels(dir.path());
    TLDVNode doc;
    ASSERT_TRUE(doc.LoadVultar(Chemin(QStringLiteral("ETUDE.P"))));
    ASSERT_TRUE(doc.SaveToFile(Chemin(QStringLiteral("ETUDE.fge")), false, false));
    const auto version = [&](const QString& fichier) {
        QFile f(fichier);
        f.open(QIODevice::ReadOnly);
        TMemoryStream flux(f.readAll());
        return StreamReadDouble(flux);
    };
    EXPECT_EQ(version(Chemin(QStringLiteral("ETUDE.fge"))), 2.39);
    TLDVNode relu;
    ASSERT_TRUE(relu.LoadFromFile(Chemin(QStringLiteral("ETUDE.fge")), true, true));
    EXPECT_TRUE(relu.ReferencesDocument());
    EXPECT_TRUE(relu.TitresDocument());

    const QString fge = Chemin(QStringLiteral("ANCIEN.fge"));
    ASSERT_TRUE(QFile::copy(
        SourcePath(QStringLiteral("tests/survey/questions/versionprecedente/appels_sous_questionnaires.fge")),
        fge));
    EXPECT_EQ(version(fge), 2.38);
}

} // namespace

namespace {

using namespace etudesreferences;

// [Identifiant], Age, Un, Deux, Trois, Quatre, Autre, Plage = SOMME(Un..Quatre,
// written as a range) + Age, Fin. A range names a set of questions: an edit
// that deletes or moves one of its ends, or moves an end before its start,
// leaves it reading the questions of the set that stayed, whatever their new
// places; the designer is told of each question it no longer reads.
void EcritEtudePlage(const QString& fichier, bool identifiant)
{
    std::vector<std::unique_ptr<TVultarQuestion>> v;
    if (identifiant)
        v.push_back(Titree<TVultarGUID>(QStringLiteral("Identifiant")));
    const qint32 age = qint32(v.size()) + 1;
    for (const char* titre : {"Age", "Un", "Deux", "Trois", "Quatre", "Autre"})
        v.push_back(Titree<TvultarQuanti>(QString::fromLatin1(titre)));
    auto plage = Titree<TvultarCalcul>(QStringLiteral("Plage"));
    plage->SetFormule(QStringLiteral("SOMME(V%1:V%2)+V%3").arg(age + 1).arg(age + 4).arg(age));
    v.push_back(std::move(plage));
    v.push_back(QualiEssai(QStringLiteral("Fin"), 1));
    EcrireQuestionnaire(fichier, std::move(v));
}

// The titles Plage's list reads, sorted, then the question added to it,
// each number read by `titre`; the list expanded as data entry expands it.
QString LuesPlage(const QString& formule, const std::function<QString(qint32)>& titre)
{
    static const QRegularExpression forme(QStringLiteral("^SOMME\\((.*)\\)\\+V(\\d+)$"));
    const QRegularExpressionMatch m = forme.match(formule);
    if (!m.hasMatch())
        return QStringLiteral("<illisible : %1>").arg(formule);
    QStringList lues;
    for (const QString& item : DevelopperListeVariables(m.captured(1)).split(u';', Qt::SkipEmptyParts)) {
        bool lu = false;
        const qint32 n = item.trimmed().mid(1).toInt(&lu);
        lues << (lu && n > 0 ? titre(n) : QStringLiteral("<%1>").arg(item));
    }
    lues.sort();
    return lues.join(u',') + QStringLiteral(" + ") + titre(m.captured(2).toInt());
}

QString LuesPlageDocument(TLDVNode& doc)
{
    for (int i = 0; i < doc.Count() - 1; ++i)
        if (auto* plage = dynamic_cast<TDVCalcul*>(doc.GetObjetDV(i)))
            return LuesPlage(plage->Formule(), [&](qint32 n) {
                const int j = doc.IndexOfNoVulQuestionRef(n, plage);
                return j >= 0 ? Nom(doc.GetObjetDV(j)->Libelle().trimmed()) : Aucune;
            });
    return QStringLiteral("<pas de Plage>");
}

QString LuesPlageQuestionnaire(TvultarParam& prm)
{
    for (qint32 e = 1; e <= prm.NbVraiChamps(); ++e)
        if (auto* plage = dynamic_cast<TvultarCalcul*>(prm.GetQuestionLien(e)))
            return LuesPlage(plage->Formule(),
                             [&](qint32 n) { return Nom(TitreDe(prm.GetQuestionLien(n))); });
    return QStringLiteral("<pas de Plage>");
}

TObjetDV* ElementPlage(TLDVNode& doc, const char* titre)
{
    return ElementTitre(doc, QString::fromLatin1(titre));
}

const QString TousPlage = QStringLiteral("Deux,Quatre,Trois,Un + Age");

struct CasPlage
{
    const char* nom;
    std::function<void(TLDVNode&)> edite;
    QString lues;
    const char* laissee; // the question the save says the formula no longer reads; null: no message
};

// Each end deleted or moved, a question of the set moved out, one inserted
// inside it.
std::vector<CasPlage> CasPlages()
{
    return {
        {"its end deleted", [](TLDVNode& d) { d.Delete(d.IndexOfDVObjet(ElementPlage(d, "Quatre"))); },
         QStringLiteral("Deux,Trois,Un + Age"), "« Quatre »"},
        {"its start deleted", [](TLDVNode& d) { d.Delete(d.IndexOfDVObjet(ElementPlage(d, "Un"))); },
         QStringLiteral("Deux,Quatre,Trois + Age"), "« Un »"},
        {"its end moved inside it",
         [](TLDVNode& d) { d.MoveNode(ElementPlage(d, "Quatre"), ElementPlage(d, "Deux")); }, TousPlage,
         nullptr},
        {"its end moved before its start",
         [](TLDVNode& d) { d.MoveNode(ElementPlage(d, "Quatre"), ElementPlage(d, "Un")); }, TousPlage,
         nullptr},
        {"a question of it moved out of it",
         [](TLDVNode& d) { d.MoveNode(ElementPlage(d, "Deux"), ElementPlage(d, "Age")); }, TousPlage,
         nullptr},
        {"a question inserted inside it",
         [](TLDVNode& d) {
             d.Insert(d.IndexOfDVObjet(ElementPlage(d, "Trois")),
                      NouvelleQuestion(d, QStringLiteral("Nouvelle")), 0);
         },
         QStringLiteral("Deux,Nouvelle,Quatre,Trois,Un + Age"), nullptr},
    };
}

TEST(PlagesEditees, ARangeKeepsReadingTheQuestionsOfItsSetThatStayed)
{
    RegistreClassesQuestionsDV();
    const QString tous = TousPlage;
    const std::vector<CasPlage> cas = CasPlages();
    for (const bool identifiant : {false, true})
        for (const auto& c : cas) {
            SCOPED_TRACE(std::string(c.nom) + (identifiant ? ", an identifier first" : ", nothing first"));
            QTemporaryDir dir;
            ScriptedMessageBoxes boites;
            const QString fichier = dir.filePath(QStringLiteral("ETUDE.P"));
            EcritEtudePlage(fichier, identifiant);
            {
                TLDVNode doc;
                ASSERT_TRUE(doc.LoadVultar(fichier));
                ASSERT_EQ(LuesPlageDocument(doc).toStdString(), tous.toStdString());
                // The conversion may have told something already.
                const qsizetype avant = boites.Texts().size();
                c.edite(doc);
                EXPECT_EQ(LuesPlageDocument(doc).toStdString(), c.lues.toStdString()) << "the document";
                ASSERT_TRUE(doc.SaveToFile(dir.filePath(QStringLiteral("ETUDE.fge")), true, false));
                if (c.laissee) {
                    ASSERT_EQ(boites.Texts().size(), avant + 1);
                    EXPECT_TRUE(boites.Texts().last().contains(QString::fromUtf8(c.laissee)))
                        << boites.Texts().last().toStdString();
                    // The set that stayed is still read: nothing refuses it.
                    EXPECT_FALSE(boites.Texts().last().contains(QStringLiteral("refusera")))
                        << boites.Texts().last().toStdString();
                } else {
                    EXPECT_EQ(boites.Texts().size(), avant) << boites.Texts().join(u'\n').toStdString();
                }
            }
            const std::unique_ptr<TvultarParam> ecrit = LireQuestionnaire(fichier);
            ASSERT_TRUE(ecrit->EstOuvert());
            EXPECT_EQ(LuesPlageQuestionnaire(*ecrit).toStdString(), c.lues.toStdString())
                << "the classic file";
            TLDVNode deuxieme;
            ASSERT_TRUE(deuxieme.LoadVultar(fichier));
            EXPECT_EQ(LuesPlageDocument(deuxieme).toStdString(), c.lues.toStdString())
                << "a second conversion";
        }
}

// A formula an edit leaves naming nothing is refused whole by data entry:
// the save says so, naming the formula, besides the question it lost.
TEST(PlagesEditees, AFormulaLeftNamingNothingIsToldAsRefusedAtTheSave)
{
    RegistreClassesQuestionsDV();
    QTemporaryDir dir;
    ScriptedMessageBoxes boites;
    const QString fichier = dir.filePath(QStringLiteral("ETUDE.P"));
    EcritEtudePlage(fichier, false);
    TLDVNode doc;
    ASSERT_TRUE(doc.LoadVultar(fichier));
    doc.Delete(doc.IndexOfDVObjet(ElementTitre(doc, QStringLiteral("Age"))));
    ASSERT_TRUE(doc.SaveToFile(dir.filePath(QStringLiteral("ETUDE.fge")), true, false));
    ASSERT_EQ(boites.Texts().size(), 1);
    const QString texte = boites.Texts().last();
    EXPECT_TRUE(texte.contains(QStringLiteral("« Age »"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("La formule de « Plage » (« SOMME(V1:V4)+V0 »)")))
        << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("la saisie la refusera"))) << texte.toStdString();
}

// The pages made from a study whose range was edited compute what data
// entry computes from the classic file saved with it, for two sets of
// answers: a control on Autre, answered last, raises its message only when
// the page's Plage is data entry's value, itself the sum of the set that
// stayed and Age, read apart.
TEST_F(PagesEditees, ARangeEditedComputesInThePageWhatDataEntryComputes)
{
    SKIP_SANS_OUTIL("node");
    SKIP_SANS_OUTIL("chromium");
    const QStringList titres{QStringLiteral("Age"),   QStringLiteral("Un"),     QStringLiteral("Deux"),
                             QStringLiteral("Trois"), QStringLiteral("Quatre"), QStringLiteral("Nouvelle"),
                             QStringLiteral("Autre")};
    const QList<int> reponses[] = {{40, 1, 2, 3, 4, 50, 100}, {30, 10, 20, 30, 40, 7, 500}};
    QJsonArray etapes;
    QStringList noms;
    QList<qsizetype> fins;
    for (const CasPlage& c : CasPlages())
        for (const QList<int>& r : reponses) {
            const QString nom = QStringLiteral("%1 (Age %2)").arg(QString::fromLatin1(c.nom)).arg(r[0]);
            SCOPED_TRACE(nom.toStdString());
            const QString sous = QStringLiteral("plage%1").arg(noms.size() + 1);
            ASSERT_TRUE(QDir(dir.path()).mkpath(sous));
            const QDir dossier(dir.filePath(sous));
            const QString fichier = dossier.filePath(QStringLiteral("ETUDE.P"));
            EcritEtudePlage(fichier, true);
            TLDVNode doc;
            ASSERT_TRUE(doc.LoadVultar(fichier));
            c.edite(doc);
            ASSERT_TRUE(doc.SaveToFile(dossier.filePath(QStringLiteral("ETUDE.fge")), true, false));
            // Data entry's value, from the file written.
            double valeur = 0;
            {
                const std::unique_ptr<TvultarParam> prm = LireQuestionnaire(fichier);
                TvultarCalcul* plage = nullptr;
                for (qint32 e = 1; e <= prm->NbVraiChamps(); ++e) {
                    TVultarQuestion* q = prm->GetQuestionLien(e);
                    if (const qsizetype k = titres.indexOf(TitreDe(q)); k >= 0)
                        q->SetString(QString::number(r[k]));
                    else if (TitreDe(q) == QStringLiteral("Plage"))
                        plage = dynamic_cast<TvultarCalcul*>(q);
                }
                ASSERT_TRUE(plage);
                prm->EvalueFormule(plage->Formule(), valeur);
            }
            // Read apart: the questions the range should read, and Age.
            int somme = r[0];
            for (const QString& t : c.lues.section(QStringLiteral(" + "), 0, 0).split(u','))
                somme += r[titres.indexOf(t)];
            ASSERT_EQ(valeur, somme);
            TObjetDV* plage = ElementTitre(doc, QStringLiteral("Plage"));
            TObjetDV* autre = ElementTitre(doc, QStringLiteral("Autre"));
            ASSERT_TRUE(plage && autre);
            TControlParTypeItem* controle = autre->Controles().Add();
            controle->UseFormule = true;
            controle->InverseTest = false;
            controle->Formule = QStringLiteral("V%1=%2").arg(plage->NoVulQuestion()).arg(somme);
            controle->Message = QStringLiteral("Plage comme à la saisie : ") + nom;
            QStringList laisses;
            doc.OnErrorItem = [&laisses](const QString& m, int, TObject*) { laisses.append(m); };
            doc.SetGenJavaExterieur(false);
            doc.SetJavaScript(true);
            doc.OptionDoc().SetParamExploit(TTypeExploitation::teCGI);
            doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuDeploiement;
            doc.OptionDoc().MailTo = false;
            doc.OptionDoc().AdresseRetour = QStringLiteral("reponses");
            doc.GenereHTML(-1, false);
            ASSERT_TRUE(QFile::exists(dossier.filePath(QStringLiteral("ETUDE.HTM"))));
            EXPECT_TRUE(laisses.isEmpty()) << laisses.join(u'\n').toStdString();
            if (!noms.isEmpty())
                etapes.append(
                    QJsonObject{{QStringLiteral("page"), QJsonValue(sous + QStringLiteral("/ETUDE.HTM"))}});
            // Every question the document still holds, Autre last.
            for (qsizetype k = 0; k < titres.size(); ++k)
                if (const TObjetDV* e = ElementTitre(doc, titres[k])) {
                    etapes.append(QJsonObject{
                        {QStringLiteral("clic"), QStringLiteral("input[name=%1]").arg(e->NameHTML())}});
                    etapes.append(QJsonObject{{QStringLiteral("tape"), QString::number(r[k])}});
                }
            etapes.append(QJsonObject{{QStringLiteral("touche"), "Tab"}});
            fins << qsizetype(etapes.size());
            noms << nom;
        }

    const TScenarioChromium s = JoueScenarioChromium(dir.path(), QStringLiteral("plage1/ETUDE.HTM"), etapes);
    ASSERT_TRUE(s.erreurs.isEmpty()) << s.erreurs.join(u'\n').toStdString();
    ASSERT_EQ(s.etapes.size(), etapes.size());
    qsizetype debut = 0;
    for (qsizetype k = 0; k < noms.size(); ++k) {
        SCOPED_TRACE(noms[k].toStdString());
        QStringList dialogues;
        for (qsizetype e = debut; e < fins[k]; ++e)
            dialogues += s.etapes[e].dialogues;
        debut = fins[k];
        EXPECT_EQ(dialogues, QStringList{QStringLiteral("Plage comme à la saisie : ") + noms[k]});
    }
}
} // namespace
