// What the document's page generation reads of a closed question through
// the lower interface: the presentation number, a ranking, the question its
// last answer opens.
#include "survey/model/iquestionquali.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvquali.h"

#include <gtest/gtest.h>

TEST(QualiGeneration, LuParLeDocument)
{
    RegistreClassesQuestionsDV();
    auto quali = CreateObjetDV<TDVQuali>(nullptr);
    const IQuestionQuali& vu = *quali;
    // The numbers the link script compares with: list 0, cursor 7, image
    // map 8, click-to-select 16.
    const std::pair<TTypePresQuali, int> cas[] = {{TTypePresQuali::tqListe, 0},
                                                  {TTypePresQuali::tqCocheNumDroite, 2},
                                                  {TTypePresQuali::tqCurseur, 7},
                                                  {TTypePresQuali::tqImageMAP, 8},
                                                  {TTypePresQuali::tqSelectRepByHTML, 16}};
    for (const auto& [presentation, numero] : cas) {
        quali->SetPresentation(presentation);
        EXPECT_EQ(vu.NumeroPresentation(), numero);
    }
    EXPECT_FALSE(vu.IsOrdonnee());
    quali->SetOrdonnee(true);
    EXPECT_TRUE(vu.IsOrdonnee());

    // The question opened by the last answer counts only while the switch
    // is on.
    quali->SetQuestLiaisEnrichit(12);
    EXPECT_EQ(vu.QuestionOuverteParDerniereReponse(), 0);
    quali->SetIsQuestLiaisEnrichit(true);
    EXPECT_EQ(vu.QuestionOuverteParDerniereReponse(), 12);
    EXPECT_FALSE(vu.UseModeleCaseVide()); // no picture file
}
