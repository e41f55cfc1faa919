// The property objects a survey element carries: answer controls, style
// file, HTML properties and the information-text presentation.
#include "base/fontfunctions.h"
#include "fakedocumentdv.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "support/renumerotationessai.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/registersurveymodel.h"
#include "survey/model/tinfoobjetdv.h"

#include <QTemporaryDir>

namespace {

// SetUp runs before each test, so within one process the registration may be repeated and has to
// tolerate that.
class ProprietesObjetDV : public ::testing::Test
{
protected:
    void SetUp() override { RegisterSurveyModelClasses(); }
};

// Sends the element one notice, built afresh at each call. Numbers up to apartirDe stay and those
// above it move by decalage: with 3 and +2, question 4 becomes 6 while question 2 stays.
void Renumerote(TObjetDV& element, TTMajQuestionnaire type, qint32 apartirDe, qint32 decalage)
{
    // The notice receives only the address of this local, so it must live until Actualise returns.
    const TRenumerotationQuestions renumerotation = RenumerotationDecalee(apartirDe, decalage);
    TInfoObjetDV info(nullptr);
    info.SetTypeModif(type);
    // Higher than the question numbers used here, so no reference counts as lying past the last
    // question.
    info.SetNbQuest(50);
    // A notice that renumbers nothing (decalage 0) carries no renumbering.
    if (decalage != 0)
        info.SetRenumerotation(&renumerotation);
    element.Actualise(info);
}

} // namespace

TEST_F(ProprietesObjetDV, ControlsFollowInsertedAndDeletedQuestions)
{
    auto e = CreateObjetDV<TObjetDV>(nullptr);
    // The raw pointer is used again after the second Add, so growing the list must not move or
    // replace the entries it already holds.
    TControlParTypeItem* simple = e->Controles().Add();
    simple->ObjetSrce = 4;
    simple->ObjetDest = 6;
    // Only a bracketed reference can move. V4 is above 3 and becomes V6, v2 is not above it, and
    // the bare Q4 stays although its number is in the moved range.
    simple->Message = QStringLiteral("Voir [V4] et [v2] Q4");
    TControlParTypeItem* formule = e->Controles().Add();
    formule->UseFormule = true;
    formule->ObjetSrce = 4;
    formule->Formule = QStringLiteral("V4 > v6 + V2");

    Renumerote(*e, TTMajQuestionnaire::ttmInsert, 3, 2);
    EXPECT_EQ(simple->ObjetSrce, 6);
    EXPECT_EQ(simple->ObjetDest, 8);
    EXPECT_EQ(simple->Message, QStringLiteral("Voir [V6] et [v2] Q4"));
    // In a formula the references need no brackets, and a lower-case v moves as well and keeps its
    // case: 6 is above 3 and becomes 8.
    EXPECT_EQ(formule->Formule, QStringLiteral("V6 > v8 + V2"));
    EXPECT_EQ(formule->ObjetSrce, 4); // a formula keeps its question numbers

    // Only insertions and deletions move numbers.
    Renumerote(*e, TTMajQuestionnaire::ttmModifObj, 3, 0);
    EXPECT_EQ(simple->ObjetSrce, 6);
    // Question 5 deleted.
    Renumerote(*e, TTMajQuestionnaire::ttmDelete, 4, -1);
    // The numbers carry on from the insertion above, so the order of the notices matters: 6 and 8
    // are both above 4 and drop by one.
    EXPECT_EQ(simple->ObjetSrce, 5);
    EXPECT_EQ(simple->ObjetDest, 7);
}

TEST_F(ProprietesObjetDV, ControlsAreStoredButNotCopied)
{
    auto e = CreateObjetDV<TObjetDV>(nullptr);
    e->Controles().Add()->ObjetSrce = 9;
    e->HTMLProperties().SetLeft(15);
    e->PropInformationQuestion().UseLiens = true;
    TMemoryStream flux;
    e->SaveToStream(flux);
    // Writing leaves the position at the end of the stream; without this rewind the read would
    // find no bytes.
    flux.SetPosition(0);
    auto lu = TObjetDV::CreateODVFromStream(nullptr, flux);
    ASSERT_TRUE(lu);
    ASSERT_EQ(lu->Controles().Count(), 1);
    EXPECT_EQ(lu->Controles().Items(0)->ObjetSrce, 9);
    EXPECT_EQ(lu->HTMLProperties().Left(), 15);
    EXPECT_TRUE(lu->PropInformationQuestion().UseLiens);

    auto copie = CreateObjetDV<TObjetDV>(nullptr);
    copie->Assign(*lu, TTypeCopie::tcAttribut);
    // The source does hold one control, so 0 means that Assign leaves controls out, not that there
    // was nothing to copy.
    EXPECT_EQ(copie->Controles().Count(), 0);
    EXPECT_EQ(copie->HTMLProperties().Left(), 15);
    EXPECT_TRUE(copie->PropInformationQuestion().UseLiens);

    // Init empties them again.
    lu->Init(QString());
    EXPECT_EQ(lu->Controles().Count(), 0);
    EXPECT_TRUE(lu->HTMLProperties().IsEmpty());
    EXPECT_FALSE(lu->PropInformationQuestion().UseLiens);
}

TEST_F(ProprietesObjetDV, WidthsWidenInTheWebPreviewOfTheDocument)
{
    // Declared before the element that points to it, so it is destroyed after that element.
    TFauxDocumentDV document;
    auto e = CreateObjetDV<TObjetDV>(&document);
    e->HTMLProperties().Params().Add(QStringLiteral("width=120px"));
    EXPECT_EQ(e->HTMLProperties().GetStyleHTML(), QStringLiteral("width:120px"));
    document.FMode = TTypeModUtilisation::tmuApercuWeb;
    // The mode is read from the document at each call. The 2 extra pixels are added to the output
    // only: the stored parameter stays at 120px, which is why the next mode gives 120 again.
    EXPECT_EQ(e->HTMLProperties().GetStyleHTML(), QStringLiteral("width:122px"));
    document.FMode = TTypeModUtilisation::tmuApercuEdition;
    EXPECT_EQ(e->HTMLProperties().GetStyleHTML(), QStringLiteral("width:120px"));
}

TEST_F(ProprietesObjetDV, InitStyleAppliesTheStyleFile)
{
    QTemporaryDir dir;
    TStyleQuest style;
    TexteVersPolice(style.FontQuest(), QStringLiteral("255,Verdana,16,1010"));
    TexteVersPolice(style.FontRep(), QStringLiteral("0,Tahoma,9,0100"));
    style.SetNbDeLigneApresTitre(2);
    style.SetCSSQuestion(QStringLiteral("titre.css"));
    style.SetCSSReponse(QStringLiteral("reponses.css"));
    const QString fichier = dir.filePath(QStringLiteral("q.sty"));
    style.SaveToFile(fichier);

    auto e = CreateObjetDV<TObjetDV>(nullptr);
    e->AddChild(CreateObjetDV<TObjetDV>(nullptr, QStringLiteral("Oui")));
    e->AddChild(CreateObjetDV<TObjetDV>(nullptr, QStringLiteral("Non")));
    // A leftover value on one child, so that the empty answer style sheet expected below proves a
    // reset and not just a default.
    e->Fils(1)->StyleQuest().SetCSSReponse(QStringLiteral("ancien.css"));

    // With no style file set, InitStyle reports failure and leaves the flag down.
    EXPECT_FALSE(e->InitStyle());
    EXPECT_FALSE(e->StyleAppliquer);

    e->SetFichierSTyle(fichier);
    ASSERT_TRUE(e->InitStyle());
    EXPECT_TRUE(e->StyleAppliquer);
    EXPECT_EQ(PoliceVersTexte(*e->Font), QStringLiteral("255,Verdana,16,1010"));
    EXPECT_EQ(e->NbDeLigneApresTitre(), 2);
    EXPECT_EQ(e->StyleQuest().CSSQuestion(), QStringLiteral("titre.css"));
    // Children take the answer half of the style as their own question half: reponses.css, the
    // answer sheet of the parent's style, ends up in CSSQuestion of the child, and the child's
    // CSSReponse is emptied.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        TObjetDV* enfant = e->Fils(i);
        EXPECT_TRUE(enfant->StyleAppliquer);
        EXPECT_EQ(PoliceVersTexte(*enfant->Font), QStringLiteral("0,Tahoma,9,0100"));
        EXPECT_EQ(enfant->StyleQuest().CSSQuestion(), QStringLiteral("reponses.css"));
        EXPECT_EQ(enfant->StyleQuest().CSSReponse(), QString());
    }

    // The flags are up from the successful call, so a file that can't be read must lower them
    // again, on the element and on its child.
    e->SetFichierSTyle(dir.filePath(QStringLiteral("absent.sty")));
    EXPECT_FALSE(e->InitStyle());
    EXPECT_FALSE(e->StyleAppliquer);
    EXPECT_FALSE(e->Fils(0)->StyleAppliquer);
}
