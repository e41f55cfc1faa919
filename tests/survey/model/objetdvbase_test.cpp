// Behaviour of answer-bearing elements: label, numbering in the walk,
// unique numbers, copies, renumbering inside sub-questionnaires, languages,
// files, and the tie with classic questions in both directions.
#include "base/t_tagparser.h"
#include "base/tlobjlangue.h"
#include "base/trd_dv_ltag.h"
#include "base/trd_dv_tagitem.h"
#include "classeshautes.h"
#include "fakedocumentdv.h"
#include "platform/tmemorystream.h"
#include "questionessai.h"
#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tstxquestionp.h"
#include "questionnaire/tstxson.h"
#include "questionnaire/tvultarquali.h"
#include "support/golden.h"
#include "support/renumerotationessai.h"
#include "survey/model/copiesressources.h"
#include "survey/model/registersurveymodel.h"
#include "survey/model/taffcondrep.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjinfostructuredv.h"
#include "survey/model/tvultarmultimedia.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Registers the survey, upper-layer and test question classes before the test body runs.
// GoogleTest calls SetUp once per test, so the three registrations repeat within one run and have
// to tolerate that.
class ObjetDVBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSurveyModelClasses();
        RegisterClassesHautes();
        RegisterQuestionEssai();
    }
};

// A change notice of an insertion of one question after question 4 (or of
// the deletion of question 5), in a 20-question document.
void Insertion(TInfoObjetDV& info, TTMajQuestionnaire genre = TTMajQuestionnaire::ttmInsert)
{
    // The notice does not own its renumbering: it outlives the notice.
    static TRenumerotationQuestions renumerotation;
    // One static table serves all the notices and is overwritten by the next call, so a notice is
    // to be used up before Insertion runs again. A shift of 1 after question 4 turns 5 into 6; a
    // shift of -1 turns 6 into 5.
    renumerotation = RenumerotationDecalee(4, genre == TTMajQuestionnaire::ttmDelete ? -1 : 1, 20);
    info.SetTypeModif(genre);
    info.SetTypeModifOriginal(genre);
    info.SetNbQuest(20);
    info.SetRenumerotation(&renumerotation);
}

// Builds an answer outside a document. The score and its blank flag are set apart, so an answer
// can hold the score 9 and still count as blank.
std::unique_ptr<TDVReponse> Reponse(const QString& libelle, double score = 0, bool vierge = false)
{
    auto r = CreateObjetDV<TDVReponse>(nullptr, libelle);
    r->SetScore(score);
    r->SetIsScoreVierge(vierge);
    return r;
}

} // namespace

TEST_F(ObjetDVBase, ALeadingCommandIsHiddenWhenCommandsAreNotShown)
{
    struct Cas
    {
        const char* texte;
        bool voirCommande;
        const char* libelle;
    };
    // What goes is a closed brace group at the very first character, together with the space
    // behind it. An unclosed brace or a space in front keeps the text whole, and of two groups the
    // first alone goes: "{a}{b} c" leaves "{b} c".
    const Cas cas[] = {
        {"{cmd} Age", false, "Age"},     {"{cmd} Age", true, "{cmd} Age"},
        {"{cmd Age", false, "{cmd Age"}, {" {cmd} Age", false, " {cmd} Age"},
        {"{a}{b} c", false, "{b} c"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        auto q = CreateObjetDV<TQuestionEssai>(nullptr, QString::fromUtf8(c.texte));
        // A new element shows its commands, so hiding them takes an explicit call.
        EXPECT_TRUE(q->ViewCommand());
        q->SetViewCommand(c.voirCommande);
        EXPECT_EQ(q->Libelle(), QString::fromUtf8(c.libelle));
    }
}

TEST_F(ObjetDVBase, AnElementOfNClassicQuestionsTakesNNumbers)
{
    TFauxDocumentDV document;
    auto premiere = CreateObjetDV<TQuestionEssai>(&document);
    // The width in classic questions is what moves the following element: q1 starts at 1 and
    // covers 1 to 3, so q2 gets 4.
    premiere->FNbQuestions = 3;
    premiere->AddChild(CreateObjetDV<TDVReponse>(&document));
    auto* q1 = static_cast<TQuestionEssai*>(document.Ajoute(std::move(premiere)));
    auto* q2 = static_cast<TQuestionEssai*>(document.Ajoute(CreateObjetDV<TQuestionEssai>(&document)));

    // A single notice goes through the whole walk because it carries the running question number;
    // a new notice for each element would start the count again. The index is set before the call,
    // since the element takes its absolute index from the notice.
    TInfoObjetDV info(&document);
    for (int i = 0; i < document.Count(); ++i) {
        info.SetAbsoluteIndex(i);
        document.GetObjetDV(i)->MajDesElements(info);
    }
    EXPECT_EQ(q1->NoVulQuestion(), 1);
    EXPECT_EQ(q2->NoVulQuestion(), 4);
    EXPECT_EQ(q2->AbsoluteIndex(), 1);
    // The answers take no number of their own.
    EXPECT_EQ(q1->Fils(0)->NoVulQuestion(), 0);
    // The notice stops at the first number of the last element, 4, and does not move on to the
    // next free one.
    EXPECT_EQ(info.NoVulQuestion(), 4);
}

TEST_F(ObjetDVBase, UniqueNumbersAreMadeDistinctOnLoad)
{
    for (bool verifier : {false, true}) {
        SCOPED_TRACE(verifier);
        TFauxDocumentDV document;
        document.FIsVerifierNumeroUnique = verifier;
        for (int i = 0; i < 3; ++i) {
            auto q = CreateObjetDV<TQuestionEssai>(&document);
            // Two elements share 5 and the third has 7, so the walk meets one duplicate and one
            // number that is already distinct.
            q->SetNumeroUniqueDeQuestion(i < 2 ? 5 : 7);
            document.Ajoute(std::move(q));
        }
        TInfoObjetDV info(&document);
        // The original kind of change is what selects the load treatment here; the current kind
        // stays at its initial value.
        info.SetTypeModifOriginal(TTMajQuestionnaire::ttmLoad);
        for (int i = 0; i < document.Count(); ++i) {
            info.SetAbsoluteIndex(i);
            document.GetObjetDV(i)->MajDesElements(info);
        }
        QList<qint32> numeros;
        for (int i = 0; i < document.Count(); ++i)
            numeros.append(document.GetObjetDV(i)->NumeroUniqueDeQuestion());
        // Without the document's check flag the first 5 and the 7 stay, and the second 5 is
        // replaced by 1, a number not in use. With the flag the three elements are renumbered from
        // 1 in walk order, even those that were distinct.
        EXPECT_EQ(numeros, verifier ? QList<qint32>({1, 2, 3}) : QList<qint32>({5, 1, 7}));

        // Any other change leaves the numbers alone.
        TInfoObjetDV autre(&document);
        document.GetObjetDV(0)->Actualise(autre);
        EXPECT_EQ(document.GetObjetDV(0)->NumeroUniqueDeQuestion(), numeros[0]);
    }
}

TEST_F(ObjetDVBase, TheWalkRenumbersTheElementsReferences)
{
    TFauxDocumentDV document;
    auto q = CreateObjetDV<TQuestionEssai>(&document);
    q->SetSuiteSiNotConditionnel(4);
    q->SetFormuleAffConditionnel(QStringLiteral("Q5=1 ET Q3=2"));
    q->SetIsFctFormule(true);
    q->SetFctFormule(QStringLiteral("V5+V2"));
    // One function flag has to be set for the function questions to follow the renumbering.
    // FctOnly plays that part here, FctExclude in the sub-questionnaire test.
    q->SetFctOnly(true);
    // The list holds zero-based indexes while formulas hold question numbers, so the same shift
    // has to be applied one step apart.
    q->FctQuestions().Add(6); // question 7
    q->FctQuestions().Add(1); // question 2
    // Reading these two properties is enough to create them. The walk then has something to record
    // in the notice's structure information.
    q->Tags();
    q->Metadonnees();

    TInfoObjetDV info(&document);
    Insertion(info);
    q->Actualise(info);
    // The display condition and where the route goes on after it are the
    // element's own references: the document translates them, not the walk.
    EXPECT_EQ(q->SuiteSiNotConditionnel(), 4);
    EXPECT_EQ(q->FormuleAffConditionnel(), QStringLiteral("Q5=1 ET Q3=2"));
    // V5 lies after the insertion point and becomes V6; V2 lies before it and stays.
    EXPECT_EQ(q->FctFormule(), QStringLiteral("V6+V2"));
    // Index 6 is question 7, which becomes question 8, stored as index 7. Index 1 is question 2,
    // before the insertion, and does not move.
    EXPECT_EQ(q->FctQuestions().GetEntier(0), 7);
    EXPECT_EQ(q->FctQuestions().GetEntier(1), 1);
    EXPECT_TRUE(info.ObjInfoStructureDV().IsTagsExists());
    EXPECT_TRUE(info.ObjInfoStructureDV().IsMetaDataExists());

    // Without a function flag the function questions stay.
    q->SetFctOnly(false);
    TInfoObjetDV suppression(&document);
    Insertion(suppression, TTMajQuestionnaire::ttmDelete);
    q->Actualise(suppression);
    // The deletion would have brought index 7 back to 6; with FctOnly off the list keeps the value
    // left by the insertion.
    EXPECT_EQ(q->FctQuestions().GetEntier(0), 7);
    // Question 5 left: 6 is 5 again.
    EXPECT_EQ(q->FctFormule(), QStringLiteral("V5+V2"));
    EXPECT_EQ(q->SuiteSiNotConditionnel(), 4);
}

TEST_F(ObjetDVBase, QuestionNumbersInsideSubQuestionnaires)
{
    // 0..3 outside, 4 the sub-questionnaire, 5 and 6 inside it.
    TFauxDocumentDV document;
    // The return value of Ajoute is the element now held by the document, which lets the number be
    // set after ownership has passed.
    for (int i = 0; i < 4; ++i)
        document.Ajoute(CreateObjetDV<TQuestionEssai>(&document))->SetNoVulQuestion(i + 1);
    TObjetDV* sq = document.Ajoute(CreateObjetDV<TDVSousQuestionnaireV2>(&document));
    for (int i = 0; i < 2; ++i) {
        TObjetDV* e = document.Ajoute(CreateObjetDV<TQuestionEssai>(&document));
        e->SetNoVulQuestion(i + 7);
        e->GetObjInfoStructure()->SetSousQuestionnaire(sq);
    }
    // A sub-questionnaire numbers its questions apart: the renumbering of an
    // edit in the main questionnaire (one question inserted after 4) moves
    // no number read inside it, and an edit inside it (one inserted after
    // its first question) none read outside.
    TRenumerotationQuestions renumerotation = RenumerotationDecalee(4, 1, 20);
    // These pairs belong to the sub-questionnaire alone: old question 1 stays 1 and old question 2
    // becomes 3. A number without a pair, such as 5, is left as it is inside it.
    renumerotation.Ajoute(sq, 1, 1);
    renumerotation.Ajoute(sq, 2, 3);
    auto* q = static_cast<TQuestionEssai*>(document.GetObjetDV(6));
    // Without this flag the function questions would be skipped and both passes would give back
    // the indexes 1 and 4.
    q->SetFctExclude(true);
    auto reponse = CreateObjetDV<TDVReponse>(&document);
    // The null pass stands for the main questionnaire. The cast gives both items of the list the
    // same type, which the range loop needs to deduce its element type.
    for (TObjetDV* dedans : {sq, static_cast<TObjetDV*>(nullptr)}) {
        SCOPED_TRACE(dedans ? "inside" : "outside");
        // Renumbering rewrites the references in place, so both lists are filled again before each
        // pass; otherwise the second pass would start from the results of the first.
        q->FctQuestions().Clear();
        q->FctQuestions().Add(1); // question 2
        q->FctQuestions().Add(4); // question 5
        reponse->ControlesRep().Clear();
        reponse->ControlesRep().Add()->Source = 2;
        reponse->ControlesRep().Add()->Source = 5;
        TInfoObjetDV info(&document);
        info.SetRenumerotation(&renumerotation);
        // The table is chosen by the sub-questionnaire in the notice. The question q was placed
        // inside sq above, yet the pass with null renumbers it as an outside element.
        info.ObjInfoStructureDV().SetSousQuestionnaire(dedans);
        q->Actualise(info);
        reponse->Actualise(info);
        // Inside, question 2 becomes 3, so index 1 becomes 2, and question 5 keeps index 4.
        // Outside, question 2 stays and question 5 becomes 6, so index 4 becomes 5.
        EXPECT_EQ(q->FctQuestions().GetEntier(0), dedans ? 2 : 1);
        EXPECT_EQ(q->FctQuestions().GetEntier(1), dedans ? 4 : 5);
        // Source holds the question number itself, without the shift by one of the function
        // questions: 2 becomes 3 inside, 5 becomes 6 outside.
        EXPECT_EQ(reponse->ControlesRep().Items(0)->Source, dedans ? 3 : 2);
        EXPECT_EQ(reponse->ControlesRep().Items(1)->Source, dedans ? 5 : 6);
    }
}

TEST_F(ObjetDVBase, CopyKinds)
{
    TFauxDocumentDV document;
    // The document's file gives the folder against which the relative name of the scores file is
    // resolved during the copy.
    document.FFichier = QStringLiteral("/etudes/enq.fge");
    auto source = CreateObjetDV<TQuestionEssai>(&document, QStringLiteral("Source"));
    source->SetTailleCase(33);
    source->Tags().Add()->SetCategorie(QStringLiteral("Theme"));
    source->SetUseTexteUnite(true);
    source->SetTexteUnite(QStringLiteral("kg"));
    source->SetLibelleCourt(QStringLiteral("Court"));
    source->SetFichierScoresTexte(QStringLiteral("scores.txt"));
    // This flag and the default-rule flag are set against their initial values, so a copy that
    // carried them over would show in the checks below.
    source->SetFctExclude(true);
    source->SetUseRegleCalculScoreParDefaut(false);
    source->FctQuestions().Add(3);
    source->VultarMultimedia().CheminSon = QStringLiteral("s.wav");

    // The tags only, besides the inherited part (which copies nothing for
    // this kind).
    auto tags = CreateObjetDV<TQuestionEssai>(nullptr);
    tags->Assign(*source, TTypeCopie::tcAllTags);
    ASSERT_TRUE(tags->IsTagsExists());
    EXPECT_EQ(tags->Tags().Items(0)->Categorie(), QStringLiteral("Theme"));
    // The tags are duplicated, not shared, so editing or freeing one element's list leaves the
    // other's intact.
    EXPECT_NE(&tags->Tags(), &source->Tags());
    // -1 is the initial box size. It shows that the source's 33 did not come along with the tags.
    EXPECT_EQ(tags->TailleCase(), -1);
    EXPECT_FALSE(tags->UseTexteUnite());
    EXPECT_TRUE(tags->LibelleCourt().isEmpty());
    EXPECT_EQ(tags->FctQuestions().Count(), 0);

    // Every attribute: the scores file resolved, the exclusion and the
    // default-rule flag left as they were.
    auto tout = CreateObjetDV<TQuestionEssai>(nullptr);
    // The target gets a tag list of its own beforehand, and the attribute copy has to leave it
    // with one.
    tout->Tags();
    tout->Assign(*source, TTypeCopie::tcAttribut);
    EXPECT_TRUE(tout->UseTexteUnite());
    EXPECT_EQ(tout->TexteUnite(), QStringLiteral("kg"));
    EXPECT_EQ(tout->LibelleCourt(), QStringLiteral("Court"));
    // The path becomes absolute because the target has no document of its own and could not
    // resolve "scores.txt" later.
    EXPECT_EQ(tout->FichierScoresTexte(), QStringLiteral("/etudes/scores.txt"));
    EXPECT_EQ(tout->FctQuestions().Count(), 1);
    EXPECT_EQ(tout->VultarMultimedia().CheminSon, QStringLiteral("s.wav"));
    EXPECT_FALSE(tout->FctExclude());
    EXPECT_TRUE(tout->UseRegleCalculScoreParDefaut());
    EXPECT_TRUE(tout->IsTagsExists());

    // A source without tags frees them; notes alone copy no attribute.
    auto sansTags = CreateObjetDV<TQuestionEssai>(nullptr);
    tout->Assign(*sansTags, TTypeCopie::tcAll);
    EXPECT_FALSE(tout->IsTagsExists());
    auto notes = CreateObjetDV<TQuestionEssai>(nullptr);
    notes->Assign(*source, TTypeCopie::tcAttrNotes);
    EXPECT_FALSE(notes->UseTexteUnite());
    EXPECT_FALSE(notes->IsTagsExists());
}

TEST_F(ObjetDVBase, TranslatedUnitAndShortLabel)
{
    TFauxDocumentDV document;
    document.FTraduire = true;
    document.FLangueActive = QStringLiteral("ENG");
    auto q = CreateObjetDV<TQuestionEssai>(&document);
    q->SetUseTexteUnite(true);
    q->SetTexteUnite(QStringLiteral("ans"));
    q->SetLibelleCourt(QStringLiteral("Age"));
    // English is active but has no translation yet, so the reference text is returned rather than
    // an empty one.
    EXPECT_EQ(q->TexteUnite(), QStringLiteral("ans"));
    q->TradUnite().AddLangueEtMessage(QStringLiteral("ENG"), QStringLiteral("years"));
    q->TradLibelleCourt().AddLangueEtMessage(QStringLiteral("ENG"), QStringLiteral("Age EN"));
    EXPECT_EQ(q->TexteUnite(), QStringLiteral("years"));
    EXPECT_EQ(q->LibelleCourt(), QStringLiteral("Age EN"));
    document.FLangueActive = QStringLiteral("DEU");
    // Translations exist, but none in German, so the getter falls back on the reference text once
    // more.
    EXPECT_EQ(q->TexteUnite(), QStringLiteral("ans"));

    TLObjLangue* liste = q->GetListeObjLangue();
    // Building the list also aligns the translations in the document. The strings passed are the
    // reference texts, the unit first and then the short label.
    EXPECT_EQ(document.FAlignements, (QStringList{QStringLiteral("ans"), QStringLiteral("Age")}));
    // After the element's own text.
    ASSERT_EQ(liste->Count(), 3);
    EXPECT_EQ(liste->GetItem(1), &q->TradUnite());
    EXPECT_EQ(liste->GetItem(2), &q->TradLibelleCourt());

    // The language is found by its three-letter extension and then turned into the identifier that
    // ChangeLangueReference expects.
    const int langue = q->TradUnite().GetLangueID(q->TradUnite().IndexOfLangueExt(QStringLiteral("ENG")));
    q->ChangeLangueReference(langue);
    // With translation off the getters return the stored reference texts, which shows what the
    // change really rewrote. The unit took its English text; the short label kept "Age" although
    // "Age EN" exists.
    document.FTraduire = false;
    EXPECT_EQ(q->TexteUnite(), QStringLiteral("years"));
    EXPECT_EQ(q->LibelleCourt(), QStringLiteral("Age"));
}

TEST_F(ObjetDVBase, AttachedFilesOfScoresAndSound)
{
    QTemporaryDir dossier;
    const QString base = dossier.path() + u'/';
    // The bullet sound puce.wav is deliberately not among the files created, though its path is
    // set below.
    for (const char* nom : {"scores.txt", "son.wav", "img.png"}) {
        QFile f(base + QString::fromLatin1(nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    auto q = CreateObjetDV<TQuestionEssai>(nullptr);
    q->SetUseFichierScoresTexte(true);
    q->SetFichierScoresTexte(base + QStringLiteral("scores.txt"));
    q->SetPuceAudio(base + QStringLiteral("puce.wav"));
    q->VultarMultimedia().CheminSon = base + QStringLiteral("son.wav");
    // The display mode of the sound decides whether the element counts as having an audio bullet:
    // it does with 4 and does not with 2, the paths being the same.
    q->VultarMultimedia().AffichageSon = 4;
    q->VultarMultimedia().SetCheminImage(base + QStringLiteral("img.png"));
    EXPECT_TRUE(q->IsPuceAudio());

    TStringList fichiers;
    q->GetFichierAttached(fichiers);
    // The order is fixed: bullet sound, scores file, question sound. The bullet sound is listed
    // without existing on disk, and the image path is not part of this list.
    EXPECT_EQ(fichiers.ToQStringList(),
              (QStringList{base + QStringLiteral("puce.wav"), base + QStringLiteral("scores.txt"),
                           base + QStringLiteral("son.wav")}));
    q->VultarMultimedia().AffichageSon = 2;
    EXPECT_FALSE(q->IsPuceAudio());

    // The media are copied without replacing a file already there.
    const QString cible = base + QStringLiteral("copie");
    ASSERT_TRUE(QDir().mkpath(cible));
    QFile existant(cible + QStringLiteral("/img.png"));
    ASSERT_TRUE(existant.open(QIODevice::WriteOnly));
    // The source image is empty, so an overwritten target would lose these five bytes and fail the
    // last check.
    existant.write("garde");
    existant.close();
    q->VultarMultimedia().AffichageSon = 4;
    {
        // The inner scope ends the life of the copy object before the target folder is examined.
        // Keeping the image already there does not count as a failed copy.
        TCopiesRessources copies;
        q->CopierFichierAttache(cible, copies);
        EXPECT_EQ(copies.NonCopiees(), QStringList());
    }
    EXPECT_TRUE(QFile::exists(cible + QStringLiteral("/son.wav")));
    QFile relu(cible + QStringLiteral("/img.png"));
    ASSERT_TRUE(relu.open(QIODevice::ReadOnly));
    EXPECT_EQ(relu.readAll(), QByteArray("garde"));
}

TEST_F(ObjetDVBase, UnitFromTheXmlTagAndMediaPositions)
{
    struct Cas
    {
        const char* balise;
        bool avecUnite;
        const char* unite;
    };
    // Type wins over Unite when both are present, and Unite serves alone when Type is absent. An
    // empty Type with no Unite means no unit at all.
    const Cas cas[] = {
        {"<Q Type=\"kg\" Unite=\"g\">", true, "kg"},
        {"<Q Unite=\"g\">", true, "g"},
        {"<Q Type=\"\">", false, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.balise);
        T_TagParser tp;
        tp.LoadFromString(QString::fromUtf8(c.balise));
        auto q = CreateObjetDV<TQuestionEssai>(nullptr);
        // The flag starts at the opposite of the expected value, so reading the tag has to write
        // it in both directions, including clearing it.
        q->SetUseTexteUnite(!c.avecUnite);
        q->SetPropertiesFromXMLTag(tp, 0);
        EXPECT_EQ(q->UseTexteUnite(), c.avecUnite);
        if (c.avecUnite) {
            EXPECT_EQ(q->TexteUnite(), QString::fromUtf8(c.unite));
        }
    }

    auto q = CreateObjetDV<TQuestionEssai>(nullptr);
    q->AddChild(Reponse(QStringLiteral("a")));
    q->AddChild(CreateObjetDV<TQuestionEssai>(nullptr));
    // AddChild gives the media their position, counted from 1 in the order of insertion, and
    // answers and questions share the same count.
    EXPECT_EQ(static_cast<TDVReponse*>(q->Fils(0))->VultarMultimedia().Position, 1);
    EXPECT_EQ(static_cast<TQuestionEssai*>(q->Fils(1))->VultarMultimedia().Position, 2);
    EXPECT_EQ(q->GetNbCol(), 2);
    EXPECT_TRUE(q->IsUseCAMI());
    q->MajFFieldName();
    EXPECT_EQ(q->FFieldName, q->Texte());
}

TEST_F(ObjetDVBase, SettingsOntoTheClassicQuestion)
{
    struct Cas
    {
        qint32 statut;
        qint32 attendu;
    };
    // A status up to 7 passes through unchanged; 8 and -1 fall outside the range and become 0.
    for (const Cas& c : {Cas{0, 0}, Cas{1, 1}, Cas{7, 7}, Cas{8, 0}, Cas{-1, 0}}) {
        SCOPED_TRACE(c.statut);
        auto q = CreateObjetDV<TQuestionEssai>(nullptr);
        q->SetStatutElement(c.statut);
        TvultarQuali tvq;
        // The classic question starts with another status, so a rejected value has to be written
        // as 0; leaving the field alone would show 5.
        tvq.SetStatut(5);
        q->SetPropertyODVToTVQ(&tvq);
        EXPECT_EQ(tvq.Statut(), c.attendu);
    }

    auto q = CreateObjetDV<TQuestionEssai>(nullptr);
    q->Corrige.SetText(QStringLiteral("a\r\nb"));
    q->SetLibelleCourt(QStringLiteral("Age"));
    const TGUID guid{0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}};
    q->SetObjetID(guid);
    q->Tags().Add()->SetCategorie(QStringLiteral("Theme"));
    // The jump target is stored on 16 bits in the classic question: 70000 - 65536 leaves 4464.
    q->SetBranchement(70000);
    q->SetSuiteSiNotConditionnel(0);
    q->SetFormuleAffConditionnel(QStringLiteral("Q2=1"));
    q->SetInformationQuestion(QStringLiteral("Aide"));
    q->SetConstatQR(QStringLiteral("c1"));
    q->SetObservationQR(QStringLiteral("o1"));
    // 258 is 1 * 256 + 2, and the classic level keeps one byte, hence the 2 expected below.
    q->SetNiveauQR(258);
    q->SetConstatNR(QStringLiteral("c2"));
    q->SetObservationNR(QStringLiteral("o2"));
    q->SetNiveauNR(3);
    // The classic field holds 255 characters, so the last 45 of these 300 are cut.
    q->SetImageCorrection(QString(300, u'i'));
    q->SetFichierRemplissage(QStringLiteral("liste.csv"));
    q->SetQuestionIndex(4);
    q->SetColonneRemplissage(5);
    q->SetNoPageSMEP(6);
    q->SetModificationRemplissage(true);
    q->VultarMultimedia().CheminSon = QStringLiteral("q.wav");
    auto r2 = Reponse(QStringLiteral("Non"));
    r2->SetLibelleCourt(QStringLiteral("N"));
    r2->VultarMultimedia().CheminSon = QStringLiteral("r.wav");
    q->AddChild(Reponse(QStringLiteral("Oui")));
    q->AddChild(std::move(r2));

    TvultarQuali tvq;
    // The classic question already holds its entry-settings record, and the page number and
    // modification flag are checked in it.
    tvq.AjouteStx(0, std::make_unique<TStxQuestionP>(0));
    q->SetPropertyODVToTVQ(&tvq);
    EXPECT_EQ(tvq.GetCorrection(), QStringLiteral("a\r\nb"));
    EXPECT_EQ(tvq.ftitc.ToQStringList(), QStringList{QStringLiteral("Age")});
    EXPECT_EQ(tvq.GetIdQuestion(), guid);
    ASSERT_TRUE(tvq.IsTagsExists());
    EXPECT_EQ(tvq.Tags()->Items(0)->Categorie(), QStringLiteral("Theme"));
    // The answer short labels take the children's places.
    EXPECT_EQ(tvq.frepc.ToQStringList(), (QStringList{QString(), QStringLiteral("N")}));
    ASSERT_EQ(tvq.ChemineQ.size(), 1u);
    EXPECT_EQ(tvq.ChemineQ[0].ou, 70000 & 0xFFFF);
    const TStxConditionnel* condition = tvq.VoirConditionnel();
    ASSERT_TRUE(condition);
    // A condition formula is enough to create the condition record, even with 0 as the place to go
    // on to; NumReponse 0 ties it to the question and not to an answer.
    EXPECT_EQ(condition->NumReponse, 0);
    EXPECT_EQ(condition->Suite, 0);
    EXPECT_EQ(condition->Formule, QStringLiteral("Q2=1"));
    EXPECT_EQ(tvq.GetInfSt(), QStringLiteral("Aide"));
    EXPECT_EQ(tvq.Dek1, QStringLiteral("c1"));
    EXPECT_EQ(tvq.Dek2, QStringLiteral("o1"));
    EXPECT_EQ(tvq.Dekn1, 2); // the low byte
    EXPECT_EQ(tvq.Dek3, QStringLiteral("c2"));
    EXPECT_EQ(tvq.Dek4, QStringLiteral("o2"));
    EXPECT_EQ(tvq.Dekn2, 3);
    EXPECT_EQ(tvq.Image.size(), 255);
    EXPECT_EQ(tvq.LookUpTable, QStringLiteral("liste.csv"));
    EXPECT_EQ(tvq.lookUpFrom, 4);
    EXPECT_EQ(tvq.LookUpTo, 5);
    ASSERT_TRUE(tvq.VoirQuestion());
    EXPECT_EQ(tvq.VoirQuestion()->NoPage, 6);
    EXPECT_TRUE(tvq.VoirQuestion()->ModifBase);
    // The media of the question and of its answers.
    ASSERT_TRUE(tvq.VoirSon(0));
    EXPECT_EQ(tvq.VoirSon(0)->Chemin, QStringLiteral("q.wav"));
    ASSERT_TRUE(tvq.VoirSon(2));
    EXPECT_EQ(tvq.VoirSon(2)->Chemin, QStringLiteral("r.wav"));

    // Without jump, condition or entry settings nothing of them is added.
    auto nue = CreateObjetDV<TQuestionEssai>(nullptr);
    TvultarQuali vide;
    // An element without a short label must not clear the titles already in the classic question.
    vide.ftitc.SetText(QStringLiteral("garde"));
    nue->SetPropertyODVToTVQ(&vide);
    EXPECT_TRUE(vide.ChemineQ.empty());
    EXPECT_FALSE(vide.VoirConditionnel());
    EXPECT_FALSE(vide.VoirQuestion());
    EXPECT_EQ(vide.ftitc.ToQStringList(), QStringList{QStringLiteral("garde")});
    EXPECT_FALSE(vide.IsTagsExists());
}

TEST_F(ObjetDVBase, AClassicQuestionUpdatesTheAnswersInPlaceAndMakesTheMissingOnes)
{
    TvultarQuali tvq;
    tvq.FTitre.SetText(QStringLiteral("Age ?"));
    tvq.FReponses.SetText(QStringLiteral("Moins de 20\r\nPlus de 20\r\nNe sait pas"));
    // The parallel lists are shorter than the three answers on purpose: two scores, one comment
    // record, two jump lists. An answer beyond the end of a list has to get a defined value and
    // not a read past the end.
    tvq.FLesScores.Add(2);
    tvq.FLesScores.Add(5);
    tvq.dekDiv.push_back({QStringLiteral("jeune"), QStringLiteral("obs"), 2});
    // The first answer jumps to 9. The second has an empty jump list, which has to erase the
    // branch 4 it holds beforehand.
    tvq.ChemineR.push_back({Tchemine{9, ' '}});
    tvq.ChemineR.push_back({});
    tvq.frepc.SetText(QStringLiteral("M20\r\nP20\r\nNSP"));
    // The short label is taken from this text without the spaces around it and without the line
    // break.
    tvq.ftitc.SetText(QStringLiteral(" Age \r\n"));
    tvq.Tags()->Add()->SetCategorie(QStringLiteral("Theme"));
    auto son = std::make_unique<TStxSon>(3);
    son->Chemin = QStringLiteral("nsp.wav");
    tvq.AjouteStx(3, std::move(son));

    TFauxDocumentDV document;
    auto q = CreateObjetDV<TQuestionEssai>(&document);
    // The raw addresses outlive the move of the pointers into q, so they can prove that the
    // existing answers were updated and not replaced.
    TObjetDV* garde[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto r = CreateObjetDV<TDVReponse>(&document);
        r->SetBranchement(4);
        garde[i] = r.get();
        q->AddChild(std::move(r));
    }
    EXPECT_TRUE(q->SetVultarQuestion(&tvq));
    ASSERT_EQ(q->Count(), 3);
    EXPECT_EQ(q->Fils(0), garde[0]);
    EXPECT_EQ(q->Fils(1), garde[1]);
    auto* r1 = static_cast<TDVReponse*>(q->Fils(0));
    auto* r3 = dynamic_cast<TDVReponse*>(q->Fils(2));
    ASSERT_TRUE(r3);
    EXPECT_EQ(r1->Texte(), QStringLiteral("Moins de 20"));
    EXPECT_EQ(r1->Score(), 2);
    EXPECT_FALSE(r1->IsScoreVierge());
    EXPECT_EQ(r1->Constat(), QStringLiteral("jeune"));
    EXPECT_EQ(r1->Niveau(), 2);
    EXPECT_EQ(r1->Branchement(), 9);
    EXPECT_EQ(q->Fils(1)->Branchement(), 0);
    // Only new answers take their short label; beyond the scores an answer
    // has a blank score.
    EXPECT_TRUE(r1->LibelleCourt().isEmpty());
    EXPECT_EQ(r3->LibelleCourt(), QStringLiteral("NSP"));
    EXPECT_EQ(r3->Texte(), QStringLiteral("Ne sait pas"));
    EXPECT_TRUE(r3->IsScoreVierge());
    // An answer created on the way is attached on both sides: to the document of the question and
    // to the question as its parent.
    EXPECT_EQ(r3->Owner(), &document);
    EXPECT_EQ(r3->Parent(), q.get());
    EXPECT_EQ(r3->VultarMultimedia().CheminSon, QStringLiteral("nsp.wav"));
    // The question's own settings.
    EXPECT_EQ(q->LibelleCourt(), QStringLiteral("Age"));
    ASSERT_TRUE(q->IsTagsExists());
    TvultarQuali sansTags;
    // The answers follow the classic question downwards too: with none left the three children are
    // removed. The pointers garde, r1 and r3 must not be used after this call.
    q->SetVultarQuestion(&sansTags);
    EXPECT_FALSE(q->IsTagsExists());
    EXPECT_EQ(q->Count(), 0);
}

TEST_F(ObjetDVBase, TheChildrenWrittenAsTheAnswersOfAClassicQuestion)
{
    auto q = CreateObjetDV<TQuestionEssai>(nullptr);
    q->SetNumeroUniqueDeQuestion(31);
    auto oui = Reponse(QStringLiteral("Oui"), 3);
    oui->SetConstat(QStringLiteral("c"));
    oui->SetObservation(QStringLiteral("o"));
    oui->SetNiveau(258);
    oui->SetBranchement(70000);
    oui->VultarMultimedia().CheminSon = QStringLiteral("oui.wav");
    q->AddChild(std::move(oui));
    // An answer made of spaces is left out of the texts, scores and jumps alike, so four children
    // give three answers and the lists stay parallel.
    q->AddChild(Reponse(QStringLiteral("  ")));
    q->AddChild(Reponse(QStringLiteral("NSP"), 9, true));
    // A plain element counts as an answer as well; the children need not be of the answer class.
    auto autre = CreateObjetDV<TObjetDV>(nullptr, QStringLiteral("Autre"));
    autre->SetScore(1);
    q->AddChild(std::move(autre));

    TvultarQuali tvq;
    q->GenereReponsesVultar(&tvq);
    EXPECT_EQ(tvq.NumeroUnique, 31);
    EXPECT_EQ(tvq.FReponses.ToQStringList(),
              (QStringList{QStringLiteral("Oui"), QStringLiteral("NSP"), QStringLiteral("Autre")}));
    ASSERT_EQ(tvq.FLesScores.Count(), 3);
    EXPECT_EQ(tvq.FLesScores.GetReel(0), 3);
    // The blank score marks the answer as written, the second one.
    EXPECT_FALSE(tvq.IsScoreVierge(1));
    EXPECT_TRUE(tvq.IsScoreVierge(2));
    EXPECT_EQ(tvq.FLesScores.GetReel(2), 1);
    ASSERT_EQ(tvq.dekDiv.size(), 3u);
    EXPECT_EQ(tvq.dekDiv[0], (TDekdiv{QStringLiteral("c"), QStringLiteral("o"), 2}));
    // A child without comments still gets a record, with empty texts and its initial level 1.
    EXPECT_EQ(tvq.dekDiv[2], (TDekdiv{QString(), QString(), 1}));
    ASSERT_EQ(tvq.ChemineR.size(), 3u);
    ASSERT_EQ(tvq.ChemineR[0].size(), 1u);
    EXPECT_EQ(tvq.ChemineR[0][0].ou, 70000 & 0xFFFF);
    // An answer without a jump still has one entry, with target 0, so the outer list keeps one
    // place per answer.
    EXPECT_EQ(tvq.ChemineR[1][0].ou, 0);
    ASSERT_TRUE(tvq.VoirSon(1));
    EXPECT_EQ(tvq.VoirSon(1)->Chemin, QStringLiteral("oui.wav"));

    // At most 250 answers.
    auto grande = CreateObjetDV<TQuestionEssai>(nullptr);
    for (int i = 0; i < 300; ++i)
        grande->AddChild(Reponse(QStringLiteral("R%1").arg(i + 1)));
    TvultarQuali limite;
    grande->GenereReponsesVultar(&limite);
    // The first 250 of the 300 children are kept in order, so the last one is "R250", and the jump
    // lists stop at the same place.
    EXPECT_EQ(limite.FReponses.Count(), 250);
    EXPECT_EQ(limite.FReponses[249], QStringLiteral("R250"));
    EXPECT_EQ(limite.ChemineR.size(), 250u);

    // A null classic question is accepted: the call just has to return.
    grande->GenereReponsesVultar(nullptr);
}
