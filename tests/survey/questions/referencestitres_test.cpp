// A title quotes questions by number: its answer markers ("#n", "#An",
// "#n.k") and its title formula ("{IF(Qn>50;...)}"). Data entry reads them
// by its screens, the document by its elements' numbers (it renumbers them
// when a question is inserted). Over each shape that numbers the two sides
// apart, the conversion must give the element a label naming, in the
// document's numbering, the questions data entry names; data entry's window
// must read that label back in its own; the classic file written back must
// name them again. Each is judged by the titles of the questions named.
#include "etudesreferences.h"

#include "platform/scripteddialogs.h"
#include "survey/document/tldvnode.h"
#include "survey/document/traductionreferences.h"
#include "survey/model/tobjetdv.h"
#include "survey/questions/registrequestionsdv.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

namespace {

using namespace etudesreferences;

// The numbers a title names questions by, in text order.
QList<qint32> NumerosTitre(const QString& titre)
{
    QList<qint32> n;
    static const QRegularExpression reference(QStringLiteral("(?:#A?|Q)(\\d+)"));
    for (const QRegularExpressionMatch& m : reference.globalMatch(titre))
        n << m.captured(1).toInt();
    return n;
}

QString Resume(qint32 age, qint32 sports)
{
    return QStringLiteral("{IF(Q%1>50;{ONLY(Q%2)};)}Age #%1, tranche #A%1, sport #%2.1").arg(age).arg(sports);
}

// The shape's questions, then Age, Sports (two answers), Resume quoting
// both.
void EcritEtudeTitres(const QString& fichier, const Forme& f)
{
    std::vector<std::unique_ptr<TVultarQuestion>> v = Prefixe(f);
    const qint32 age = f.ecransAvant + 1, sports = age + 1;
    v.push_back(Titree<TvultarQuanti>(QStringLiteral("Age")));
    v.push_back(QualiEssai(QStringLiteral("Sports"), 2, {QStringLiteral("Foot"), QStringLiteral("Tennis")}));
    auto resume = Titree<TvultarQuanti>(Resume(age, sports));
    resume->SetInfSt(QStringLiteral("Sport #%1.1, age #%2").arg(sports).arg(age));
    v.push_back(std::move(resume));
    v.push_back(QualiEssai(QStringLiteral("Fin"), 1));
    EcrireQuestionnaire(fichier, std::move(v));
}

const QStringList Attendues{QStringLiteral("Age"), QStringLiteral("Sports"), QStringLiteral("Age"),
                            QStringLiteral("Age"), QStringLiteral("Sports")};

QStringList NommeesEcrans(TvultarParam& prm, const QString& titre)
{
    QStringList t;
    for (const qint32 n : NumerosTitre(titre))
        t << TitreDe(prm.GetQuestionLien(n));
    return t;
}

TVultarQuestion* QuestionResume(TvultarParam& prm)
{
    for (qint32 e = 1; e <= prm.NbVraiChamps(); ++e)
        if (TitreDe(prm.GetQuestionLien(e)).startsWith(QStringLiteral("{IF(")))
            return prm.GetQuestionLien(e);
    return nullptr;
}

TObjetDV* ElementResume(TLDVNode& doc)
{
    for (int i = 0; i < doc.Count() - 1; ++i)
        if (!doc.GetObjetDV(i)->Parent() && doc.GetObjetDV(i)->Libelle().startsWith(QStringLiteral("{IF(")))
            return doc.GetObjetDV(i);
    return nullptr;
}

const Forme FormesTitres[] = {Formes[0], Formes[1], Formes[6], Formes[8]};

class ReferencesTitres : public ::testing::TestWithParam<Forme>
{
protected:
    void SetUp() override { RegistreClassesQuestionsDV(); }
    QString Chemin(const QString& nom) const { return dir.filePath(nom); }
    QTemporaryDir dir;
    ScriptedMessageBoxes boites;
};

TEST_P(ReferencesTitres, ATitleQuotesTheQuestionsDataEntryQuotesBothWays)
{
    const Forme& f = GetParam();
    const QString fichier = Chemin(QStringLiteral("ETUDE.P"));
    EcritEtudeTitres(fichier, f);
    if (f.sousQuestionnaire)
        EcritMembre(Chemin(QStringLiteral("membre.p")));
    const std::unique_ptr<TvultarParam> avant = LireQuestionnaire(fichier);
    ASSERT_TRUE(avant->EstOuvert());
    ASSERT_NE(QuestionResume(*avant), nullptr);
    ASSERT_EQ(NommeesEcrans(*avant, TitreDe(QuestionResume(*avant))), Attendues);

    TLDVNode doc;
    ASSERT_TRUE(doc.LoadVultar(fichier));
    TObjetDV* resume = ElementResume(doc);
    ASSERT_NE(resume, nullptr);
    {
        SCOPED_TRACE("the document's label");
        QStringList nommees;
        for (const qint32 n : NumerosTitre(resume->Libelle())) {
            const int i = doc.IndexOfNoVulQuestionRef(n, resume);
            nommees << (i >= 0 ? doc.GetObjetDV(i)->Libelle().trimmed() : QStringLiteral("<aucune>"));
        }
        EXPECT_EQ(nommees.join(u',').toStdString(), Attendues.join(u',').toStdString())
            << resume->Libelle().toStdString();
    }
    {
        SCOPED_TRACE("the label as data entry's window reads it");
        const QString lu = doc.TitreDeReferences(*avant, resume->Libelle(), resume);
        EXPECT_EQ(NommeesEcrans(*avant, lu).join(u',').toStdString(), Attendues.join(u',').toStdString())
            << lu.toStdString();
        const QString info = doc.TitreDeReferences(*avant, resume->InformationQuestion(), resume);
        EXPECT_EQ(NommeesEcrans(*avant, info).join(u',').toStdString(), "Sports,Age") << info.toStdString();
    }

    ASSERT_TRUE(doc.SaveToFile(Chemin(QStringLiteral("ETUDE.fge")), true, false));
    const std::unique_ptr<TvultarParam> apres = LireQuestionnaire(fichier);
    ASSERT_TRUE(apres->EstOuvert());
    SCOPED_TRACE("the classic file written back");
    TVultarQuestion* ecrite = QuestionResume(*apres);
    ASSERT_NE(ecrite, nullptr);
    EXPECT_EQ(NommeesEcrans(*apres, TitreDe(ecrite)).join(u',').toStdString(), Attendues.join(u',').toStdString())
        << TitreDe(ecrite).toStdString();
    EXPECT_EQ(NommeesEcrans(*apres, ecrite->GetInfSt()).join(u',').toStdString(), "Sports,Age")
        << "information text: " << ecrite->GetInfSt().toStdString();
    {
        // Saved again in the same session, over the classic file it wrote.
        ASSERT_TRUE(doc.SaveToFile(Chemin(QStringLiteral("ETUDE.fge")), true, false));
        const std::unique_ptr<TvultarParam> encore = LireQuestionnaire(fichier);
        ASSERT_NE(QuestionResume(*encore), nullptr);
        EXPECT_EQ(NommeesEcrans(*encore, TitreDe(QuestionResume(*encore))).join(u',').toStdString(),
                  Attendues.join(u',').toStdString())
            << "saved again";
    }

    // Read again, the document holds its labels as it numbers its elements,
    // and its element still goes with the question written from it, each
    // quoting the same questions by other numbers.
    TLDVNode relu;
    ASSERT_TRUE(relu.LoadFromFile(Chemin(QStringLiteral("ETUDE.fge")), true, true));
    EXPECT_TRUE(relu.TitresDocument());
    TObjetDV* relue = ElementResume(relu);
    ASSERT_NE(relue, nullptr);
    EXPECT_EQ(relue->Libelle(), resume->Libelle());
    EXPECT_EQ(apres->GetQuestionLien(relu.EcranDeReference(*apres, relue->NoVulQuestion(), nullptr)), ecrite);
}

INSTANTIATE_TEST_SUITE_P(Formes, ReferencesTitres, ::testing::ValuesIn(FormesTitres),
                         [](const ::testing::TestParamInfo<Forme>& info) {
                             std::string nom = info.param.nom;
                             std::replace_if(
                                 nom.begin(), nom.end(), [](char c) { return !std::isalnum(uchar(c)); }, '_');
                             return nom;
                         });

// What quotes a question without element quotes nothing in the document,
// is named once for the study, and quotes it again in the classic file; a
// quoted text, a run too long for a number and "#" without digits stay as
// written. An information text's markers go the same way.
TEST(ReferencesTitresSansElement, AnIdentifierQuotedComesBackInTheClassicFile)
{
    RegistreClassesQuestionsDV();
    ScriptedMessageBoxes boites;
    QTemporaryDir dir;
    const QString fichier = dir.filePath(QStringLiteral("ETUDE.P"));
    const QString titre = QStringLiteral("Dossier #1 : age #2 {CONC(\"Q2\";V2)} #99999999999 # fin");
    const QString information = QStringLiteral("\u00A4Age : #2 (#A2), dossier #1");
    {
        std::vector<std::unique_ptr<TVultarQuestion>> v;
        v.push_back(Titree<TVultarGUID>(QStringLiteral("Identifiant")));
        v.push_back(Titree<TvultarQuanti>(QStringLiteral("Age")));
        auto dossier = Titree<TvultarQuanti>(titre);
        dossier->SetInfSt(information);
        v.push_back(std::move(dossier));
        EcrireQuestionnaire(fichier, std::move(v));
    }
    TLDVNode doc;
    ASSERT_TRUE(doc.LoadVultar(fichier));
    TObjetDV* dossier = nullptr;
    for (int i = 0; i < doc.Count() - 1; ++i)
        if (doc.GetObjetDV(i)->Libelle().startsWith(QStringLiteral("Dossier")))
            dossier = doc.GetObjetDV(i);
    ASSERT_NE(dossier, nullptr);
    EXPECT_EQ(dossier->Libelle().toStdString(),
              QStringLiteral("Dossier #0 : age #1 {CONC(\"Q2\";V1)} #99999999999 # fin").toStdString());
    EXPECT_EQ(dossier->InformationQuestion().toStdString(),
              QStringLiteral("\u00A4Age : #1 (#A1), dossier #0").toStdString());
    ASSERT_FALSE(boites.Texts().isEmpty());
    EXPECT_TRUE(boites.Texts().last().contains(
        QStringLiteral(
            "Le titre de la question 3 « %1 » cite la question 1 « Identifiant » : dans les pages, "
            "il ne la cite pas.")
            .arg(titre)))
        << boites.Texts().last().toStdString();
    EXPECT_TRUE(boites.Texts().last().contains(
        QStringLiteral("Le texte d'information de la question 3 « %1 » cite la question 1 « Identifiant »")
            .arg(titre)));

    for (const char* fois : {"saved", "saved again"}) {
        SCOPED_TRACE(fois);
        ASSERT_TRUE(doc.SaveToFile(dir.filePath(QStringLiteral("ETUDE.fge")), true, false));
        const std::unique_ptr<TvultarParam> ecrit = LireQuestionnaire(fichier);
        ASSERT_TRUE(ecrit->EstOuvert());
        EXPECT_EQ(TitreDe(ecrit->GetQuestionLien(3)).toStdString(), titre.toStdString());
        EXPECT_EQ(ecrit->GetQuestionLien(3)->GetInfSt().toStdString(), information.toStdString());
    }
}

// A document converted before its labels were translated holds them as the
// questionnaire counted them: read and written as they stand.
TEST(ReferencesTitresSansElement, ALabelHeldAsTheQuestionnaireCountedItStaysSo)
{
    RegistreClassesQuestionsDV();
    ScriptedMessageBoxes boites;
    QTemporaryDir dir;
    const QString fichier = dir.filePath(QStringLiteral("ETUDE.P"));
    {
        std::vector<std::unique_ptr<TVultarQuestion>> v;
        v.push_back(Titree<TVultarGUID>(QStringLiteral("Identifiant")));
        v.push_back(Titree<TvultarQuanti>(QStringLiteral("Age")));
        v.push_back(Titree<TvultarQuanti>(QStringLiteral("Rappel #2")));
        EcrireQuestionnaire(fichier, std::move(v));
    }
    TLDVNode doc;
    ASSERT_TRUE(doc.LoadVultar(fichier));
    TObjetDV* rappel = nullptr;
    for (int i = 0; i < doc.Count() - 1; ++i)
        if (doc.GetObjetDV(i)->Libelle().startsWith(QStringLiteral("Rappel")))
            rappel = doc.GetObjetDV(i);
    ASSERT_NE(rappel, nullptr);
    rappel->SetLibelle(QStringLiteral("Rappel #2"));
    doc.SetTitresDocument(false);
    const std::unique_ptr<TvultarParam> prm = LireQuestionnaire(fichier);
    EXPECT_EQ(doc.TitreDeReferences(*prm, rappel->Libelle(), rappel), QStringLiteral("Rappel #2"));
    ASSERT_TRUE(doc.SaveToFile(dir.filePath(QStringLiteral("ETUDE.fge")), true, false));
    TLDVNode relu;
    ASSERT_TRUE(relu.LoadFromFile(dir.filePath(QStringLiteral("ETUDE.fge")), true, true));
    EXPECT_TRUE(relu.ReferencesDocument());
    EXPECT_FALSE(relu.TitresDocument());
    const std::unique_ptr<TvultarParam> ecrit = LireQuestionnaire(fichier);
    EXPECT_EQ(TitreDe(ecrit->GetQuestionLien(3)), QStringLiteral("Rappel #2"));
}

} // namespace
