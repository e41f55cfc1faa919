// The choice question's fields in its element record, its XML attributes
// and its presentation and answer-count rules.
#include "base/t_tagparser.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "questionsessai.h"
#include "support/golden.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/fakedocumentdv.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tlobjpropflash.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvquali.h"

#include <gtest/gtest.h>

namespace {

QByteArray ListeFlashVide()
{
    TLObjPropFlash liste;
    liste.Init();
    TMemoryStream flux;
    liste.SaveToStream(flux);
    return flux.Data();
}

// Rows 1 to 59 of a new question.
Octets LignesQualiNeuves()
{
    return Octets()
        .hex("01000000 05 00 00 00 00 00 00 00000000 00 01000000 00000000 01000000") // 1-13
        .hex("00 00 00 00 FFFFFFFF 00 FFFFFFFF 00 00000000")                        // 14-22
        .hex("00 00 01 00000000 00000000 00000000 00000000 00000000")              // 23-30
        .hex("00 00000000 00000000")                                               // 31-33
        .hex("00 FFFFFF00 FFFFFF00 00 FFFFFFFF 00 FFFFFFFF")                        // 34-40
        .hex("01 01 00 00000000 00000000 00000000")                                // 41-46
        .brut(ListeFlashVide())                                                    // 47
        .hex("00 00 00000000 00000000 50000000 00000000 FFFFFFFF 00000000")        // 48-55
        .hex("00000000 04000000 00000000")                                         // 56
        .hex("00 05000000 64000000");                                              // 57-59
}

std::unique_ptr<TDVQuali> QualiAvecReponses(TObject* owner, int n)
{
    auto q = CreateObjetDV<TDVQuali>(owner);
    for (int i = 0; i <= n; ++i)
        q->AddChild(CreateObjetDV<TDVReponse>(owner, i < n ? QStringLiteral("R%1").arg(i + 1) : QString()));
    return q;
}

} // namespace

TEST(TDVQualiFlux, QuestionNeuveEcriteALaMain)
{
    auto quali = CreateObjetDV<TDVQuali>(nullptr);
    EXPECT_TRUE(BytesEqual(LignesQualiNeuves().d, PartiePropre(*quali)));
    auto relu = CreateObjetDV<TDVQuali>(nullptr);
    relu->SetNbReponses(4);
    LitPartiePropre(*relu, *quali, LignesQualiNeuves().d);
    EXPECT_TRUE(BytesEqual(LignesQualiNeuves().d, PartiePropre(*relu)));
}

TEST(TDVQualiFlux, CarteImageEcritLaPresentation8)
{
    auto quali = CreateObjetDV<TDVQuali>(nullptr);
    quali->SetPresentation(TTypePresQuali::tqListe);
    quali->SetIsMapping(true);
    const QByteArray propre = PartiePropre(*quali);
    EXPECT_EQ(static_cast<quint8>(propre.at(4)), 8);
    auto relu = CreateObjetDV<TDVQuali>(nullptr);
    LitPartiePropre(*relu, *quali, propre);
    EXPECT_EQ(relu->Presentation(), TTypePresQuali::tqImageMAP);
    EXPECT_TRUE(relu->IsMapping());
}

TEST(TDVQualiFlux, EnregistrementsCoupes)
{
    // Rows 1 to 41 of a new question end right after VoirHTML.
    const QByteArray neuf = LignesQualiNeuves().d;
    const qsizetype apresVoirHTML = Octets()
                                        .hex("01000000 05 00 00 00 00 00 00 00000000 00 01000000 00000000 01000000")
                                        .hex("00 00 00 00 FFFFFFFF 00 FFFFFFFF 00 00000000")
                                        .hex("00 00 01 00000000 00000000 00000000 00000000 00000000")
                                        .hex("00 00000000 00000000")
                                        .hex("00 FFFFFF00 FFFFFF00 00 FFFFFFFF 00 FFFFFFFF 01")
                                        .d.size();
    auto modele = QualiAvecReponses(nullptr, 2);
    {
        auto relu = QualiAvecReponses(nullptr, 2);
        relu->SetLargeurEntreCaseEtLibelle(12);
        LitPartiePropre(*relu, *modele, neuf.left(apresVoirHTML));
        EXPECT_FALSE(relu->UseValeurCurseurDecroissant());
        EXPECT_EQ(relu->LargeurEntreCaseEtLibelle(), -1);
        EXPECT_EQ(relu->ProportionAffichageImage(), 100);
    }
    {
        auto relu = QualiAvecReponses(nullptr, 2);
        relu->SetExpanded(true);
        LitPartiePropre(*relu, *modele, neuf.left(4 + 1 + 1 + 1 + 1)); // up to Position
        EXPECT_FALSE(relu->Expanded());
        EXPECT_EQ(relu->CaptionEtat(), QStringLiteral("+"));
        for (int i = 0; i < relu->Count(); ++i)
            EXPECT_FALSE(relu->Fils(i)->Visible());
    }
}

TEST(TDVQualiXML, Attributs)
{
    struct Cas
    {
        const char* balise;
        qint32 nbReponses;
        TTypeRepQuali rep;
        TTypePresQuali pres;
        bool obligatoire;
    };
    const Cas cas[] = {
        {R"(<Q NResp="3">)", 3, TTypeRepQuali::tqlimite, TTypePresQuali::tqCocheNoPuceGauche, true},
        {R"(<Q NResp="1" Pres="list">)", 1, TTypeRepQuali::tqUneSeule, TTypePresQuali::tqListe, true},
        {R"(<Q NResp="x" Pres="12" Compulsory="0">)", 7, TTypeRepQuali::tqIllimite, TTypePresQuali::tqOrdonneeFlash,
         true},
        {R"(<Q Compulsory="1" Pres="abc">)", 7, TTypeRepQuali::tqIllimite, TTypePresQuali::tqCocheNoPuceGauche, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.balise);
        auto quali = CreateObjetDV<TDVQuali>(nullptr);
        quali->SetNbReponses(7);
        quali->SetRepQuali(TTypeRepQuali::tqIllimite);
        quali->SetIsObligatoire(true);
        quali->SetPresentation(TTypePresQuali::tqCurseur);
        T_TagParser parser;
        parser.Parse(QString::fromLatin1(c.balise));
        quali->SetPropertiesFromXMLTag(parser, 0);
        EXPECT_EQ(quali->NbReponses(), c.nbReponses);
        EXPECT_EQ(quali->RepQuali(), c.rep);
        EXPECT_EQ(quali->Presentation(), c.pres);
        EXPECT_EQ(quali->IsObligatoire(), c.obligatoire);
    }
}

TEST(TDVQualiXML, PresentationSansToucherALaCarte)
{
    auto quali = CreateObjetDV<TDVQuali>(nullptr);
    quali->SetPresentation(TTypePresQuali::tqImageMAP);
    T_TagParser parser;
    parser.Parse(QStringLiteral(R"(<Q Pres="list" enrich="4">)"));
    quali->SetPropertiesFromXMLTag(parser, 0);
    EXPECT_EQ(quali->PresentationStockee(), TTypePresQuali::tqListe);
    EXPECT_EQ(quali->Presentation(), TTypePresQuali::tqImageMAP);
    EXPECT_TRUE(quali->IsQuestLiaisEnrichit());
    EXPECT_EQ(quali->QuestLiaisEnrichit(), 4);
}

TEST(TDVQuali, TotalDesMeilleursScores)
{
    auto quali = QualiAvecReponses(nullptr, 3);
    const double scores[] = {1, 5, 3};
    for (int i = 0; i < 3; ++i)
        quali->Fils(i)->SetScore(scores[i]);
    quali->SetNbReponses(2);
    EXPECT_EQ(quali->GetTotal(), 8.0);
    quali->SetNbReponses(9);
    EXPECT_EQ(quali->GetTotal(), 9.0);
}

TEST(TDVQuali, MinimumDeReponsesDesScripts)
{
    auto quali = QualiAvecReponses(nullptr, 2);
    quali->SetRepQuali(TTypeRepQuali::tqlimite);
    quali->SetNbReponses(2);
    quali->SetMinReponse(3);
    EXPECT_EQ(GetJvsMinReponse(quali.get()), QStringLiteral("2"));
    quali->SetMinReponse(1);
    EXPECT_EQ(GetJvsMinReponse(quali.get()), QStringLiteral("null"));
    quali->SetMinReponse(3);
    quali->SetRepQuali(TTypeRepQuali::tqUneSeule);
    EXPECT_EQ(GetJvsMinReponse(quali.get()), QStringLiteral("null"));
    EXPECT_EQ(GetJvsMinReponse(nullptr), QStringLiteral("null"));
}

TEST(TDVQuali, ClasseDeThemeCreeeParSonNom)
{
    RegistreClassesQuestionsDV();
    std::unique_ptr<TObjetDV> theme = ClassesObjetsDV().Create(QStringLiteral("TDVQualiTheme"), nullptr, QString());
    ASSERT_TRUE(theme);
    EXPECT_TRUE(InheritsFrom(theme.get(), QStringLiteral("TDVQuali")));
    EXPECT_EQ(static_cast<TDVQuali*>(theme.get())->Presentation(), TTypePresQuali::tqCocheNoPuceGauche);
}

TEST(TDVQualiFlux, ReponsesDansLeBlocAvant20)
{
    RegistreClassesQuestionsDV();
    TFauxDocumentDV doc;
    doc.FVersion = 1.9;
    auto quali = CreateObjetDV<TDVQuali>(&doc);
    const Octets reponseMinimale = Octets().i32(0).i32(0); // number, no child
    const QByteArray charge = Octets()
                                  .i32(5) // base level: question number
                                  .i32(0) // element level: no child there
                                  .i32(3) // the answers of the question
                                  .enregistrement("TDVReponse", reponseMinimale)
                                  .enregistrement("TDVClasseDisparue", Octets().i32(7).i32(8).b(true))
                                  .enregistrement("TDVReponse", reponseMinimale)
                                  .i32(3)  // NbReponses
                                  .u8(1)   // tqCocheNumGauche
                                  .b(true) // Horizontal
                                  .d;
    TMemoryStream flux(charge);
    quali->LoadStream(flux);
    EXPECT_EQ(quali->NoVulQuestion(), 5);
    EXPECT_EQ(quali->Count(), 2);
    EXPECT_EQ(quali->NbReponses(), 3);
    EXPECT_EQ(quali->Presentation(), TTypePresQuali::tqCocheNumGauche);
    EXPECT_TRUE(quali->Horizontal());
    EXPECT_EQ(quali->RepQuali(), TTypeRepQuali::tqUneSeule);
}

TEST(TDVQualiFlux, EnregistrementsAbimesDonnentUneErreurClaire)
{
    TFauxDocumentDV doc;
    doc.FVersion = 1.9;
    auto quali = CreateObjetDV<TDVQuali>(&doc);
    // An answer record of an unknown class claiming more bytes than remain.
    const QByteArray charge = Octets().i32(0).i32(0).i32(1).court("TDVClasseDisparue").i32(1000).i32(1).d;
    TMemoryStream flux(charge);
    EXPECT_THROW(quali->LoadStream(flux), Exception);

    // A count far beyond the record stops at its end.
    auto autre = CreateObjetDV<TDVQuali>(&doc);
    TMemoryStream court(Octets().i32(0).i32(0).i32(2000000000).d);
    autre->LoadStream(court);
    EXPECT_EQ(autre->Count(), 0);
}
