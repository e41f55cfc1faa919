// The annotation texts under a closed question on paper follow the
// data-entry options' display switches.
#include "entry/options/toptiondocvultar.h"
#include "paper/drawings/registerpaperdrawings.h"
#include "paper/drawings/tomr_gquestion.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/drawings/tpropappliomrquali.h"
#include "paper/layout/registerpaperlayout.h"
#include "paper/layout/tpageavecpbomr.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tdvreponse.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvquali.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Builds a closed question carrying the content the annotation texts draw on: a score, an
// information text, a correction, an automatic fill, a jump, a display condition and a no-answer
// text. With the content fixed here, what differs between the test's two passes is the switches.
std::unique_ptr<TDVQuali> QualiAnnotee(TObject* Owner)
{
    auto q = CreateObjetDV<TDVQuali>(Owner);
    q->SetLibelle(QStringLiteral("Âge"));
    for (const char* r : {"Jeune", "Vieux", ""}) {
        auto rep = CreateObjetDV<TDVReponse>(Owner);
        rep->SetLibelle(QString::fromUtf8(r));
        q->AddChild(std::move(rep));
    }
    // The score goes on an answer, not on the question, so the answers must already have been
    // added for Fils(0) to exist.
    q->Fils(0)->SetScore(2);
    q->SetInformationQuestion(QStringLiteral("Information"));
    q->Corrige.Add(QStringLiteral("Corrigé"));
    q->SetFichierRemplissage(QStringLiteral("remplissage.txt"));
    q->SetIndexRemplissage(1);
    q->SetColonneRemplissage(2);
    q->SetBranchement(5);
    q->SetFormuleAffConditionnel(QStringLiteral("Q1=1"));
    q->SetSuiteSiNotConditionnel(3);
    q->SetConstatNR(QStringLiteral("NR"));
    return q;
}

} // namespace

TEST(AnnotationsPapier, DixTextesDansLOrdreSelonLesOptions)
{
    RegisterFontSubstitutes();
    RegisterPaperLayoutClasses();
    RegisterEntryOptionsClasses();
    RegistreClassesQuestionsDV();
    RegisterPaperDrawingsClasses();
    TLDVNode document;
    // The test changes the switches through this pointer into the document's own settings; neither
    // the page nor the drawing set is handed them.
    auto* options = dynamic_cast<TOptionDocVultar*>(document.ParametresVultar());
    ASSERT_NE(options, nullptr);
    TPageAvecPbOMR page(nullptr, QDir::tempPath());
    page.SetRespectDistanceOMR(true);
    auto quali = QualiAnnotee(&document);
    auto* jeu = dynamic_cast<TPropAppliOMRQuali*>(quali->PropAppliOMR());
    ASSERT_NE(jeu, nullptr);

    // Every switch off: none but what the set asks itself.
    options->VoirBranchement = false;
    auto* nu = dynamic_cast<TOMR_GQuestion*>(jeu->GetDessin(&page, 0));
    ASSERT_NE(nu, nullptr);
    page.AjouteEnfant(nu);
    // The cast reaches the ten kinds listed in `ordre` only while the enumerators run from 0 to 9
    // without a gap.
    for (qint32 a = 0; a < 10; ++a)
        EXPECT_EQ(nu->Annexe(TAnnexeDessin(a)), nullptr) << a;
    page.ClearEnfant();

    // Nine switches for ten texts: NonRepondant has none of its own here, yet must be absent in
    // the first pass and present in this one. All are set before GetDessin, whose result the
    // checks read.
    options->AfficherLesTranches = true;
    options->AfficherInformation = true;
    options->VoirCorriger = true;
    options->VoirTypeVariable = true;
    options->VoirBranchement = true;
    options->VoirScore = true;
    options->VoirAffichageConditionnel = true;
    options->VoirRapport = true;
    jeu->AfficherRempAuto = true;
    auto* q = dynamic_cast<TOMR_GQuestion*>(jeu->GetDessin(&page, 0));
    ASSERT_NE(q, nullptr);
    page.AjouteEnfant(q);
    const TAnnexeDessin ordre[] = {TAnnexeDessin::Tranches,   TAnnexeDessin::Info,        TAnnexeDessin::Corrige,
                                   TAnnexeDessin::TypeQuest,  TAnnexeDessin::RempliAuto,  TAnnexeDessin::Branchement,
                                   TAnnexeDessin::Score,      TAnnexeDessin::Condition,   TAnnexeDessin::Rapport,
                                   TAnnexeDessin::NonRepondant};
    // -1 means no text has been seen yet, so the first one's top is not checked. After that each
    // text must start exactly where the previous one ends: one ending at 120 requires the next
    // Haut() to be 120.
    qint32 bas = -1;
    for (TAnnexeDessin a : ordre) {
        SCOPED_TRACE(int(a));
        auto* t = dynamic_cast<TOMR_GTexte*>(q->Annexe(a));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Police.Name(), QStringLiteral("Arial"));
        EXPECT_EQ(t->Police.Size(), 9);
        EXPECT_EQ(t->Police.Style(), TFontStyles(TFontStyle::fsItalic));
        EXPECT_EQ(t->Width(), q->Width());
        EXPECT_EQ(t->Gauche(), q->Gauche());
        if (bas >= 0)
            EXPECT_EQ(t->Haut(), bas);
        bas = t->Bas();
    }
    // `bas` now holds the bottom of the last text, so the question's own height must take in the
    // whole stack.
    EXPECT_EQ(q->Bas(), bas);
    // These casts are used unchecked because the loop's ASSERT_NE would already have ended the
    // test on a missing text.
    EXPECT_EQ(dynamic_cast<TOMR_GTexte*>(q->Annexe(TAnnexeDessin::TypeQuest))->Texte(),
              QStringLiteral("Type qualitatif unique"));
    EXPECT_EQ(dynamic_cast<TOMR_GTexte*>(q->Annexe(TAnnexeDessin::Info))->Texte(), QStringLiteral("Information"));
    EXPECT_EQ(q->FilsCount(), 2);
}
