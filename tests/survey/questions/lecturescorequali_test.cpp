// The choice questions' scores as the page's score total reads them.
#include "base/tlist2int.h"
#include "platform/tstringlist.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/scriptsscores.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/tdvreponse.h"
#include "survey/questions/lecturescorequali.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvshelfsimulator.h"

#include <gtest/gtest.h>

TEST(LectureScoreQuali, ChoiceQuestionsAddTheirAnswersScores)
{
    RegistreClassesQuestionsDV();
    TLDVNode doc;
    auto quali = CreateObjetDV<TDVQuali>(&doc);
    quali->SetRepQuali(TTypeRepQuali::tqIllimite);
    for (double score : {2.0, 5.0, 0.0}) {
        auto reponse = CreateObjetDV<TDVReponse>(&doc, QStringLiteral("r"));
        reponse->SetScore(score);
        quali->AddChild(std::move(reponse));
    }
    doc.AddObjetDV(std::move(quali));
    doc.AddObjetDV(CreateObjetDV<TDVQuali>(&doc)); // the closing element scores nothing
    doc.Maj();
    const int n = doc.GetObjetDV(0)->NoVulQuestion();
    EnregistreLecteurScoreQuali();
    TStringList l;
    GenJvsEcritScore(l, doc, TList2Int(), false);
    DefinitLecteurScoreQuali({});
    const QString texte = l.ToQStringList().join(u'\n');
    // Two answers: the trailing empty one is not scored. They are read from
    // the question's fields by the page's reader.
    EXPECT_EQ(texte.count(QLatin1String("Total = Total + FmScoreMode(tmp,0,")), 1) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("tmp = scoresrep(\"Q%1\",false,false,[\"%2\",\"%3\"],%1)")
                                   .arg(n)
                                   .arg(EncodeJetonScore(n, 1, 2), EncodeJetonScore(n, 2, 5))))
        << texte.toStdString();
}

// The shelf is a closed question in data entry, but has no answer scores:
// the page's total reads nothing of it.
TEST(LectureScoreQuali, TheShelfScoresNothing)
{
    RegistreClassesQuestionsDV();
    TLDVNode doc;
    doc.AddObjetDV(CreateObjetDV<TDVShelfSimulator>(&doc, QStringLiteral("Rayon")));
    doc.AddObjetDV(CreateObjetDV<TDVQuali>(&doc)); // the closing element
    doc.Maj();
    EnregistreLecteurScoreQuali();
    TScoreQuali score;
    EXPECT_FALSE(LitScoreQuali(*doc.GetObjetDV(0), score));
    TStringList l;
    GenJvsEcritScore(l, doc, TList2Int(), false);
    DefinitLecteurScoreQuali({});
    EXPECT_FALSE(l.ToQStringList().join(u'\n').contains(QLatin1String("FmScoreMode")));
}
