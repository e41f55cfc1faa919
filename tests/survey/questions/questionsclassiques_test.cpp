// The classic questions made from the question elements, and the elements
// made from classic questions.
#include "questionnaire/tstxqtexte.h"
#include "questionnaire/tstxquali.h"
#include "questionnaire/tvultarmemotext.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarwidetext.h"
#include "support/golden.h"
#include "survey/model/fakedocumentdv.h"
#include "survey/model/tdvreponse.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvtexte.h"

#include <gtest/gtest.h>

namespace {

// Stands in for a document that holds respondents. The tests set the lock through FVerrou, so no
// study has to be loaded to get a locked document.
class TDocumentVerrouillable : public TFauxDocumentDV
{
public:
    bool Locked() const override { return FVerrou; }
    bool FVerrou = false;
};

// Builds a closed question with one answer per label, in order, then one answer without a label.
// The trailing answer counts as a child but not as a classic answer: two labels give three
// children, and GetVultarQuestion gives back two answers.
std::unique_ptr<TDVQuali> Quali(TObject* owner, const QStringList& libelles)
{
    auto q = CreateObjetDV<TDVQuali>(owner, QStringLiteral("Question"));
    for (const QString& l : libelles)
        q->AddChild(CreateObjetDV<TDVReponse>(owner, l));
    // Must be added last. The tests reach the labelled answers by their index from 0, so an empty
    // answer placed earlier would shift every Fils(n) they use.
    q->AddChild(CreateObjetDV<TDVReponse>(owner));
    return q;
}

// The classic answers as a plain list, so that a whole set of labels, with its order and its
// count, is checked in one comparison.
QStringList Reponses(const TVultarQuestion& q)
{
    return q.FReponses.ToQStringList();
}

} // namespace

// One element with every setting filled in is turned into a classic question. The switches for
// unicode, forced single byte and memo decide its class; the characters and lines decide its
// width.
TEST(TDVTexteClassique, GenreEtLargeurDeLaQuestion)
{
    struct Cas
    {
        const char* nom;
        bool unicode, force, memo;
        qint32 caracteres, lignes;
        QString classe;
        // The expected width of the classic text, which is characters times lines, with a ceiling
        // for the single-byte class only.
        qint32 champ;
        bool avecReglages;
    };
    // 85 x 3 = 255 is brought down to 254 in the single-byte class, while 10 x 2 = 20 passes as it
    // is. The wide text keeps 100 x 3 = 300 and the memo 200 x 5 = 1000. In the second case the
    // forcing switch wins over unicode.
    const Cas cas[] = {
        {"mono-octet 255", false, false, false, 85, 3, QStringLiteral("TvultarTexte"), 254, true},
        {"mono-octet forcé", true, true, false, 10, 2, QStringLiteral("TvultarTexte"), 20, true},
        // A wide text or a memo keeps its settings: without them a required
        // text became optional and lost its list after the first save.
        {"large", true, false, false, 100, 3, QStringLiteral("TVultarWideText"), 300, true},
        {"mémo", true, false, true, 200, 5, QStringLiteral("TVultarMemoText"), 1000, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto texte = CreateObjetDV<TDVTexte>(nullptr, QStringLiteral("Nom ?"));
        texte->SetIsGenQuestPUnicode(c.unicode);
        texte->SetIsForceGenQuestPNonUnicode(c.force);
        texte->SetIsMemoText(c.memo);
        texte->SetNbCaracteres(c.caracteres);
        texte->SetNbLignes(c.lignes);
        // From here on each setting gets a value that is looked for again in the classic question
        // or in its settings record, so one that is dropped on the way shows up.
        texte->SetIsObligatoire(true);
        texte->SetNbCarateresMini(2);
        texte->SetUseFichierAideSaisie(true);
        texte->SetFichierAideSaisie(QStringLiteral("liste.txt"));
        texte->SetPresence(true);
        texte->SetAjoutAutorise(true);
        texte->SetFctQuestion(true);
        texte->SetTypeMultiple(true);
        texte->SetAfficherListe(true);
        texte->SetVarP(QStringLiteral("3 - x"));
        texte->SetFormattageTexte(QStringLiteral("f"));
        texte->SetModificationRemplissage(true);
        texte->SetUnique(true);
        texte->SetCrypter(true);
        std::unique_ptr<TVultarQuestion> q(texte->GetVultarQuestion());
        ASSERT_TRUE(q);
        EXPECT_EQ(q->ClassName(), c.classe);
        // The cast is unchecked and serves the three classes alike; it relies on the wide text and
        // the memo deriving from TvultarTexte.
        auto* t = static_cast<TvultarTexte*>(q.get());
        EXPECT_EQ(t->Champ, c.champ);
        EXPECT_EQ(t->NbrRep, 1);
        EXPECT_TRUE(t->Unique);
        EXPECT_TRUE(t->Coder());
        EXPECT_EQ(q->FTitre.Text().trimmed(), QStringLiteral("Nom ?"));
        const TStxQTexte* stx = q->VoirQTexte();
        // The settings live in a separate record that may be absent, in which case the pointer is
        // null. The assertion stops the test on a mismatch before the record is read.
        ASSERT_EQ(stx != nullptr, c.avecReglages);
        if (stx) {
            EXPECT_TRUE(stx->Obligatoire);
            EXPECT_EQ(stx->Mini, 2);
            EXPECT_TRUE(stx->Liste && stx->Presence && stx->Ajout && stx->SelonQuest && stx->Multiple && stx->AffListe);
            EXPECT_EQ(stx->Fichier, QStringLiteral("liste.txt"));
            EXPECT_EQ(stx->VarP, QStringLiteral("3 - x"));
            EXPECT_EQ(stx->Formattage, QStringLiteral("f"));
            EXPECT_TRUE(stx->ModifBase);
        }
    }
}

// A single-byte classic text is read into an element and written out again. With the document
// locked it comes back in its own class; unlocked, it comes back as a wide text. The 60 characters
// are kept either way.
TEST(TDVTexteClassique, DocumentVerrouilleGardeLeMonoOctet)
{
    for (const bool verrou : {true, false}) {
        SCOPED_TRACE(verrou);
        // Declared before the element that takes it as owner, so it is destroyed after it.
        TDocumentVerrouillable doc;
        doc.FVerrou = verrou;
        auto texte = CreateObjetDV<TDVTexte>(&doc);
        TvultarTexte classique;
        classique.Champ = 60;
        ASSERT_TRUE(texte->SetVultarQuestion(&classique));
        std::unique_ptr<TVultarQuestion> q(texte->GetVultarQuestion());
        EXPECT_EQ(q->ClassName(), verrou ? QStringLiteral("TvultarTexte") : QStringLiteral("TVultarWideText"));
        EXPECT_EQ(texte->NbCaracteres(), 60);
    }
    auto texte = CreateObjetDV<TDVTexte>(nullptr);
    // A classic question of another kind is refused by the return value, not by an exception.
    TvultarQuali pasTexte;
    EXPECT_FALSE(texte->SetVultarQuestion(&pasTexte));
}

// Which classic settings an element takes over depends on the version of its document. The
// required flag is read at all three versions, the minimum and VarP from above 2.31, and the list
// file only above 2.35.
TEST(TDVTexteClassique, ReglagesReprisSelonLaVersion)
{
    for (const double version : {2.31, 2.35, 2.36}) {
        SCOPED_TRACE(version);
        TFauxDocumentDV doc;
        doc.FVersion = version;
        auto texte = CreateObjetDV<TDVTexte>(&doc);
        // The line count has to be set before the classic question is read, because the width is
        // divided by it: 50 over 2 lines gives 25 characters per line.
        texte->SetNbLignes(2);
        TvultarTexte classique;
        classique.Champ = 50;
        auto stx = std::make_unique<TStxQTexte>();
        stx->Obligatoire = true;
        stx->Mini = 4;
        stx->Liste = true;
        stx->Fichier = QStringLiteral("l.txt");
        stx->VarP = QStringLiteral("2 - y");
        // The settings record is handed over to the classic question, so stx is empty afterwards
        // and must be filled before this call.
        classique.AjouteStx(0, std::move(stx));
        texte->SetVultarQuestion(&classique);
        EXPECT_EQ(texte->NbCaracteres(), 25);
        EXPECT_TRUE(texte->IsObligatoire());
        // At 2.31 the minimum stays at 0 although the record says 4; at 2.35 and 2.36 it becomes
        // 4.
        EXPECT_EQ(texte->NbCarateresMini(), version > 2.31 ? 4 : 0);
        EXPECT_EQ(texte->VarP(), version > 2.31 ? QStringLiteral("2 - y") : QString());
        // 2.35 itself is still on the old side: of the three versions only 2.36 takes the list.
        EXPECT_EQ(texte->UseFichierAideSaisie(), version > 2.35);
    }
}

// Labels, scores, branches and findings go from the answers to parallel lists of the classic
// question, all indexed by the answer's position from 0.
TEST(TDVQualiClassique, ReponsesLibellesEtScores)
{
    const QString long300(300, u'a');
    // Covers a repeated label, one that differs only in case, and one too long for a classic
    // answer.
    auto quali = Quali(nullptr, {QStringLiteral("Other"), QStringLiteral("Other"), QStringLiteral("other"),
                                 QStringLiteral("Yes"), long300});
    quali->Fils(0)->SetScore(2);
    quali->Fils(1)->SetIsScoreVierge(true);
    quali->Fils(3)->SetBranchement(9);
    static_cast<TDVReponse*>(quali->Fils(3))->SetConstat(QStringLiteral("vu"));
    // 258 does not fit in one byte: the classic level keeps 258 - 256 = 2, which is checked below.
    static_cast<TDVReponse*>(quali->Fils(3))->SetNiveau(258);
    quali->SetRepQuali(TTypeRepQuali::tqlimite);
    quali->SetNbReponses(3);
    quali->SetMinReponse(2);
    quali->SetIsObligatoire(true);
    quali->SetEnrichissable(true);
    quali->SetRotation(true);
    std::unique_ptr<TVultarQuestion> q(quali->GetVultarQuestion());
    ASSERT_EQ(q->ClassName(), QStringLiteral("TvultarQuali"));
    auto* c = static_cast<TvultarQuali*>(q.get());
    // A label already used, whatever its case, gets its position from 1 as a prefix: the second
    // "Other" becomes "R2 Other" and "other" in third place "R3 other". The first one stays bare.
    // The 300 letters are cut to 254.
    EXPECT_EQ(Reponses(*q), (QStringList{QStringLiteral("Other"), QStringLiteral("R2 Other"),
                                         QStringLiteral("R3 other"), QStringLiteral("Yes"), QString(254, u'a')}));
    EXPECT_EQ(c->NbrRep, 3);
    EXPECT_TRUE(c->Enrichie);
    EXPECT_TRUE(c->rotation);
    ASSERT_EQ(q->FLesScores.Count(), 5);
    EXPECT_EQ(q->FLesScores.GetReel(0), 2.0);
    // A blank score is not a zero: it is written as -2147483647, so that it can be told from a
    // real score of 0.
    EXPECT_EQ(q->FLesScores.GetReel(1), -2147483647.0);
    // There is an entry for each answer, even without a branch. Only the fourth answer holds one,
    // leading to 9.
    ASSERT_EQ(q->ChemineR.size(), 5u);
    EXPECT_TRUE(q->ChemineR[0].empty());
    ASSERT_EQ(q->ChemineR[3].size(), 1u);
    EXPECT_EQ(q->ChemineR[3][0].ou, 9);
    EXPECT_EQ(q->dekDiv[3].FConstat, QStringLiteral("vu"));
    EXPECT_EQ(q->dekDiv[3].FNiveau, 2);
    const TStxQuali* stx = q->VoirQuali();
    ASSERT_TRUE(stx);
    EXPECT_TRUE(stx->Obligatoire);
    EXPECT_EQ(stx->Min, 2);
}

// Covers how many answers a respondent may give (NbrRep) and, apart from that, how many labels
// reach the classic question.
TEST(TDVQualiClassique, NombreDeReponses)
{
    struct Cas
    {
        const char* nom;
        int reponses;
        TTypeRepQuali rep;
        qint32 nbReponses;
        int nbrRep;
        int mappees;
    };
    // Without a limit NbrRep follows the number of labels and ignores the element's own number: 5
    // labels give 5, not 1. With 251 labels both the count and the labels stop at 250. A limit of
    // 300 is held to 255 while its 2 labels pass. A single choice gives 1 whatever the labels.
    const Cas cas[] = {
        {"illimitée, cinq réponses", 5, TTypeRepQuali::tqIllimite, 1, 5, 5},
        {"limitée à 300", 2, TTypeRepQuali::tqlimite, 300, 255, 2},
        {"illimitée, 251 réponses", 251, TTypeRepQuali::tqIllimite, 1, 250, 250},
        {"unique", 3, TTypeRepQuali::tqUneSeule, 1, 1, 3},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QStringList libelles;
        for (int i = 0; i < c.reponses; ++i)
            libelles.append(QStringLiteral("R%1").arg(i + 1));
        auto quali = Quali(nullptr, libelles);
        quali->SetRepQuali(c.rep);
        quali->SetNbReponses(c.nbReponses);
        std::unique_ptr<TVultarQuestion> q(quali->GetVultarQuestion());
        EXPECT_EQ(static_cast<TvultarQuali*>(q.get())->NbrRep, c.nbrRep);
        EXPECT_EQ(q->FReponses.Count(), c.mappees);
    }
}

// The opposite direction: the element deduces its answer mode from the classic NbrRep and from the
// number it already had.
TEST(TDVQualiClassique, ElementDepuisLaQuestionClassique)
{
    struct Cas
    {
        qint32 nbReponses;
        quint8 nbrRep;
        TTypeRepQuali attendu;
    };
    // NbrRep 1 means a single choice. 4 differs from the element's 3, so the mode becomes limited.
    // 3 equals it, so the mode set beforehand stays, even though there are only two labels.
    const Cas cas[] = {
        {3, 1, TTypeRepQuali::tqUneSeule},
        {3, 4, TTypeRepQuali::tqlimite},
        {3, 3, TTypeRepQuali::tqIllimite}, // unchanged
    };
    RegistreClassesQuestionsDV(); // the answers are made by class name
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nbrRep);
        auto quali = CreateObjetDV<TDVQuali>(nullptr);
        quali->SetNbReponses(c.nbReponses);
        quali->SetRepQuali(TTypeRepQuali::tqIllimite);
        TvultarQuali classique;
        classique.NbrRep = c.nbrRep;
        classique.FReponses.Add(QStringLiteral("Oui"));
        classique.FReponses.Add(QStringLiteral("Non"));
        // One score per answer, in step with the labels added above.
        classique.FLesScores.Add(0);
        classique.FLesScores.Add(0);
        EXPECT_TRUE(quali->SetVultarQuestion(&classique));
        EXPECT_EQ(quali->RepQuali(), c.attendu);
        EXPECT_EQ(quali->NbReponses(), c.nbrRep);
        // Two answers read and the empty one that closes the list, which the element adds by
        // itself. The way back, checked below, leaves it out again.
        ASSERT_EQ(quali->Count(), 3);
        EXPECT_EQ(quali->Fils(2)->Libelle(), QString());
        std::unique_ptr<TVultarQuestion> q(quali->GetVultarQuestion());
        EXPECT_EQ(Reponses(*q), (QStringList{QStringLiteral("Oui"), QStringLiteral("Non")}));
    }
}

// The required flag is taken at both versions, but the minimum of 2 only above 2.31; at 2.31 the
// element has 1.
TEST(TDVQualiClassique, MinimumReprisAuDelaDe231)
{
    for (const double version : {2.31, 2.32}) {
        SCOPED_TRACE(version);
        TFauxDocumentDV doc;
        doc.FVersion = version;
        auto quali = CreateObjetDV<TDVQuali>(&doc);
        TvultarQuali classique;
        classique.NbrRep = 2;
        auto stx = std::make_unique<TStxQuali>();
        stx->Min = 2;
        stx->Obligatoire = true;
        classique.AjouteStx(0, std::move(stx));
        quali->SetVultarQuestion(&classique);
        EXPECT_TRUE(quali->IsObligatoire());
        EXPECT_EQ(quali->MinReponse(), version > 2.31 ? 2 : 1);
    }
}
