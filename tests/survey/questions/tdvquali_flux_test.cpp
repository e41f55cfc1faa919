// The choice question's fields in its element record, its XML attributes
// and its presentation and answer-count rules.
#include "base/t_tagparser.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "platform/tstringlist.h"
#include "questionnaire/tvultarquali.h"
#include "questionsessai.h"
#include "support/golden.h"
#include "support/tirage.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/fakedocumentdv.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tlobjpropflash.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvpropcurseur.h"
#include "survey/questions/tdvquali.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

// The bytes of the empty list come from the class itself, so the records below check where the
// list stands, not how it is written.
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
    // Fields have no names in the record and are known only by their place, so a row added,
    // dropped or widened shifts all that follow. Groups of eight digits are 32-bit values with the
    // low byte first, 64000000 being 100 and FFFFFFFF being -1. An empty string is a zero length.
    return Octets()
        .hex("01000000 05 00 00 00 00 00 00 00000000 00 01000000 00000000 01000000") // 1-13
        .hex("00 00 00 00 FFFFFFFF 00 FFFFFFFF 00 00000000")                         // 14-22
        .hex("00 00 01 00000000 00000000 00000000 00000000 00000000")                // 23-30
        .hex("00 00000000 00000000")                                                 // 31-33
        .hex("00 FFFFFF00 FFFFFF00 00 FFFFFFFF 00 FFFFFFFF")                         // 34-40
        .hex("01 01 00 00000000 00000000 00000000")                                  // 41-46
        .brut(ListeFlashVide())                                                      // 47
        .hex("00 00 00000000 00000000 50000000 00000000 FFFFFFFF 00000000")          // 48-55
        .hex("00000000 04000000 00000000")                                           // 56
        .hex("00 05000000 64000000");                                                // 57-59
}

// The loop runs to n inclusive: n labelled answers, R1 onwards, then one with an empty caption.
// For n = 2 the question has three children, and tests that count or hide them must allow for the
// last.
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
    // A count other than the default 1 shows that reading really replaces it. On a question left
    // as new, a reader that did nothing would pass.
    relu->SetNbReponses(4);
    LitPartiePropre(*relu, *quali, LignesQualiNeuves().d);
    EXPECT_TRUE(BytesEqual(LignesQualiNeuves().d, PartiePropre(*relu)));
}

TEST(TDVQualiFlux, ValeursDistinctesDansLesDeuxSens)
{
    // The rows stand in record order, with a row number noted here and there to keep count. File
    // names are written as ANSI and the default value and the style as UTF-16, while a list goes
    // out as one string with its line breaks. A row with no setter below, such as the empty string
    // in row 45, keeps the value of a new question.
    const QByteArray attendu = Octets()
                                   .i32(3)
                                   .u8(12)
                                   .b(true)
                                   .u8(2)
                                   .b(true)
                                   .b(true)
                                   .b(true)
                                   .b(true)
                                   .ansi(QStringLiteral("m.htm"))
                                   .b(true)
                                   .i32(2)
                                   .i32(2)
                                   .i32(2) // 13
                                   .b(true)
                                   .b(false)
                                   .b(true)
                                   .b(false)
                                   .i32(7)
                                   .b(true)
                                   .i32(4)
                                   .b(true)
                                   .ansi(QStringLiteral("t.txt"))
                                   .b(true)
                                   .b(false)
                                   .b(false) // 25
                                   .ansi(QStringLiteral("v.gif"))
                                   .ansi(QStringLiteral("h.gif"))
                                   .ansi(QStringLiteral("bv.gif"))
                                   .ansi(QStringLiteral("bh.gif"))
                                   .ansi(QStringLiteral("a.gif\r\nb.gif"))
                                   .b(false)
                                   .ansi(QStringLiteral("map.htm"))
                                   .ansi(QStringLiteral("z1\r\nz2"))
                                   .b(true)
                                   .i32(0x112233)
                                   .i32(0x445566)
                                   .b(true)
                                   .i32(1)
                                   .b(false)
                                   .i32(2) // 40
                                   .b(false)
                                   .b(false)
                                   .b(true)
                                   .i32(120)
                                   .ansi(QString())
                                   .ansi(QStringLiteral("f.swf"))
                                   .brut(ListeFlashVide()) // 47
                                   .b(true)
                                   .b(true)
                                   .u16(QStringLiteral("[@X]"))
                                   .i32(30)
                                   .i32(81)
                                   .i32(60)
                                   .i32(9)
                                   .u16(QStringLiteral("color:red"))
                                   .i32(0)
                                   .bloc(Octets().u16(QStringLiteral("zone=1,2,3,4"))) // 56
                                   .b(true)
                                   .i32(6)
                                   .i32(90)
                                   .d;
    auto quali = CreateObjetDV<TDVQuali>(nullptr);
    quali->SetNbReponses(3);
    // Written as the byte 12 in row 2, the same number the XML attribute Pres takes for this
    // presentation.
    quali->SetPresentation(TTypePresQuali::tqOrdonneeFlash);
    quali->SetHorizontal(true);
    quali->SetRepQuali(TTypeRepQuali::tqlimite);
    quali->SetPosition(true);
    quali->SetExpanded(true);
    quali->SetIsObligatoire(true);
    quali->SetUseFichierModele(true);
    quali->SetFichierModele(QStringLiteral("m.htm"));
    quali->SetRepEnPlusieursColonne(true);
    quali->SetNbrColonne(2);
    quali->SetTypeDePuce(TTypeDePuce::tpSquare);
    quali->SetMinReponse(2);
    quali->SetEnrichissable(true);
    quali->SetRotation(true);
    quali->SetQuestLiaisEnrichit(7);
    quali->SetIsQuestLiaisEnrichit(true);
    quali->SetJauge(4);
    quali->SetUseFichierTexte(true);
    quali->SetFichierTexte(QStringLiteral("t.txt"));
    quali->SetIsEnHaut(true);
    quali->SetIsADroite(false);
    quali->SetImageCurseurVertical(QStringLiteral("v.gif"));
    quali->SetImageCurseurHorizontal(QStringLiteral("h.gif"));
    quali->SetImageBoutonCurseurV(QStringLiteral("bv.gif"));
    quali->SetImageBoutonCurseurH(QStringLiteral("bh.gif"));
    quali->Curseurs().SetText(QStringLiteral("a.gif\r\nb.gif"));
    quali->SetFichierMapping(QStringLiteral("map.htm"));
    quali->ZoneMapping().SetText(QStringLiteral("z1\r\nz2"));
    quali->SetUseCouleurLigneHTML(true);
    // The two colours differ in every byte, so swapped rows or a wrong byte order would show.
    quali->SetCouleurImpaireHTML(0x112233);
    quali->SetCouleurPaireHTML(0x445566);
    quali->SetUseCheckInclusion(true);
    quali->SetRepCheckInclusion(1);
    quali->SetRepCheckExclusion(2);
    quali->SetVoirHTML(false);
    quali->SetUseValeurCurseurDecroissant(false);
    quali->SetUseLargeurColonne(true);
    quali->SetLargeurColonne(120);
    quali->SetModeleFlash(QStringLiteral("f.swf"));
    quali->SetUseClickImageToSelect(true);
    quali->SetIsValeurDefaut(true);
    quali->SetValeurDefaut(QStringLiteral("[@X]"));
    quali->SetRowHeight(30);
    quali->SetLargeurImageDef(81);
    quali->SetHauteurImageDef(60);
    quali->SetLargeurEntreCaseEtLibelle(9);
    quali->SetImageMAPRepCSS(QStringLiteral("color:red"));
    // The slider settings travel as lines of text in a block of their own. The four numbers differ
    // so that the width read back at the end can only be the third.
    TStringList reglages;
    reglages.SetText(QStringLiteral("zone=1,2,3,4"));
    quali->PropCurseur().SetParametres(reglages);
    quali->SetUseEcartInterReponse(true);
    quali->SetEcartInterReponse(6);
    quali->SetProportionAffichageImage(90);
    EXPECT_TRUE(BytesEqual(attendu, PartiePropre(*quali)));

    auto relu = CreateObjetDV<TDVQuali>(nullptr);
    // Reading is checked by writing the result again, which proves something only because the
    // comparison above has already checked the writer against bytes made by hand.
    LitPartiePropre(*relu, *quali, attendu);
    EXPECT_TRUE(BytesEqual(attendu, PartiePropre(*relu)));
    // The caption was never set on this question: it follows from the expanded flag in the record.
    EXPECT_EQ(relu->CaptionEtat(), QStringLiteral("-"));
    // Shows that the settings text was taken apart on reading and not just kept: the third number
    // of zone=1,2,3,4 is the width.
    EXPECT_EQ(relu->PropCurseur().ZoneWidth(), 3);
}

TEST(TDVQualiFlux, CarteImageEcritLaPresentation8)
{
    auto quali = CreateObjetDV<TDVQuali>(nullptr);
    quali->SetPresentation(TTypePresQuali::tqListe);
    // The map is a flag beside the presentation. The list chosen before it is not what gets
    // written, so after reading only the image map is left.
    quali->SetIsMapping(true);
    const QByteArray propre = PartiePropre(*quali);
    // Row 1 is the 32-bit answer count in bytes 0 to 3, so the presentation is the byte at offset
    // 4.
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
    // The cut is measured on the same groups as LignesQualiNeuves(), up to the 01 of row 41. A
    // change to one of those rows has to be made in both places.
    const qsizetype apresVoirHTML =
        Octets()
            .hex("01000000 05 00 00 00 00 00 00 00000000 00 01000000 00000000 01000000")
            .hex("00 00 00 00 FFFFFFFF 00 FFFFFFFF 00 00000000")
            .hex("00 00 01 00000000 00000000 00000000 00000000 00000000")
            .hex("00 00000000 00000000")
            .hex("00 FFFFFF00 FFFFFF00 00 FFFFFFFF 00 FFFFFFFF 01")
            .d.size();
    auto modele = QualiAvecReponses(nullptr, 2);
    {
        auto relu = QualiAvecReponses(nullptr, 2);
        // A value of 12 that the short record cannot supply: reading must set it to -1 and not
        // leave what the object held before.
        relu->SetLargeurEntreCaseEtLibelle(12);
        LitPartiePropre(*relu, *modele, neuf.left(apresVoirHTML));
        // A field missing from the record need not get the value of a new question. Row 42 is 01
        // there, but a record that ends before it gives false.
        EXPECT_FALSE(relu->UseValeurCurseurDecroissant());
        EXPECT_EQ(relu->LargeurEntreCaseEtLibelle(), -1);
        EXPECT_EQ(relu->ProportionAffichageImage(), 100);
    }
    {
        auto relu = QualiAvecReponses(nullptr, 2);
        relu->SetExpanded(true);
        // The count takes four bytes and rows 2 to 5 one each, so the cut falls after eight bytes,
        // just before the expanded flag.
        LitPartiePropre(*relu, *modele, neuf.left(4 + 1 + 1 + 1 + 1)); // up to Position
        // The missing flag reads as collapsed, though the question was expanded before. The
        // caption and the answers, the empty one included, have to follow, or the screen would
        // disagree with the state.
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
    // A readable NResp also sets the kind: 1 gives a single answer, 3 a limited number. "x" leaves
    // both the count and the kind alone. The presentation does not stay as it was: a missing or
    // unknown Pres gives tqCocheNoPuceGauche. Compulsory="0" leaves the mark set beforehand.
    const Cas cas[] = {
        {R"(<Q NResp="3">)", 3, TTypeRepQuali::tqlimite, TTypePresQuali::tqCocheNoPuceGauche, true},
        {R"(<Q NResp="1" Pres="list">)", 1, TTypeRepQuali::tqUneSeule, TTypePresQuali::tqListe, true},
        {R"(<Q NResp="x" Pres="12" Compulsory="0">)", 7, TTypeRepQuali::tqIllimite,
         TTypePresQuali::tqOrdonneeFlash, true},
        {R"(<Q Compulsory="1" Pres="abc">)", 7, TTypeRepQuali::tqIllimite,
         TTypePresQuali::tqCocheNoPuceGauche, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.balise);
        auto quali = CreateObjetDV<TDVQuali>(nullptr);
        // The starting values differ from what the attributes give, so each row shows both what a
        // tag changes and what it leaves. 7 and tqIllimite remain when NResp is absent or
        // unreadable, while tqCurseur remains in no row.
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
    // Choosing the image map turns the map on, and the attribute below changes only the stored
    // presentation. Presentation() goes on answering with the map, so code that needs the value
    // underneath must ask PresentationStockee().
    quali->SetPresentation(TTypePresQuali::tqImageMAP);
    T_TagParser parser;
    parser.Parse(QStringLiteral(R"(<Q Pres="list" enrich="4">)"));
    quali->SetPropertiesFromXMLTag(parser, 0);
    EXPECT_EQ(quali->PresentationStockee(), TTypePresQuali::tqListe);
    EXPECT_EQ(quali->Presentation(), TTypePresQuali::tqImageMAP);
    // The single attribute enrich="4" sets the question number and switches the link on.
    EXPECT_TRUE(quali->IsQuestLiaisEnrichit());
    EXPECT_EQ(quali->QuestLiaisEnrichit(), 4);
}

TEST(TDVQuali, TotalDesMeilleursScores)
{
    auto quali = QualiAvecReponses(nullptr, 3);
    const double scores[] = {1, 5, 3};
    for (int i = 0; i < 3; ++i)
        quali->Fils(i)->SetScore(scores[i]);
    // The best two of 1, 5 and 3 are added: 5 + 3 = 8. A limit of 9 is more than there are
    // answers, so all three count and give 9.
    quali->SetNbReponses(2);
    EXPECT_EQ(quali->GetTotal(), 8.0);
    quali->SetNbReponses(9);
    EXPECT_EQ(quali->GetTotal(), 9.0);
}

// The page's largest total takes from the question what the best
// respondent gets under its score mode: the best answers it takes added
// under sum and all or nothing, the best single score under mean, highest
// and lowest (before: that sum, so that the best answers showed less than
// 100%), nothing when no score is above 0; the largest total, data entry's
// SCOREMAX, stays the sum in every mode.
TEST(TDVQuali, TotalDeLaPageSelonLeMode)
{
    constexpr double aucun = TVultarQuestion::ScoreVierge;
    struct Cas
    {
        std::vector<double> scores; // aucun: no score
        int compte;
        double somme, meilleur;
    };
    // The first row takes its two best, 5 + 3 = 8, with 5 as the best single score, and passes
    // over both the -2 and the answer without a score. The third has nothing above 0, so it totals
    // 0 and not -1. In the last no answer may be taken, so even the best single score is 0.
    const Cas cas[] = {
        {{-2, 5, aucun, 3}, 2, 8, 5},
        {{1.5, 0.25}, 1, 1.5, 1.5},
        {{-2, -1, 0}, 2, 0, 0},
        {{4, 2}, 0, 0, 0},
    };
    for (const Cas& c : cas) {
        auto quali = QualiAvecReponses(nullptr, int(c.scores.size()));
        // The kind must be the limited one for the count in the row to decide how many answers are
        // added.
        quali->SetRepQuali(TTypeRepQuali::tqlimite);
        quali->SetNbReponses(c.compte);
        for (size_t i = 0; i < c.scores.size(); ++i) {
            // The flag alone marks an answer as having no score. The number stored beside it is 0,
            // so the marker value never enters a sum.
            quali->Fils(int(i))->SetIsScoreVierge(c.scores[i] == aucun);
            quali->Fils(int(i))->SetScore(c.scores[i] == aucun ? 0 : c.scores[i]);
        }
        for (int mode = 0; mode < 6; ++mode) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", count " << c.compte << ", first score "
                                            << c.scores.front());
            quali->SetTypeDeScore(TDVSTypeDeScore(mode));
            // Modes 1 to 3 take the best single score, and 0, 4 and 5 the sum. GetTotal() is
            // checked in the same round because it must not follow the mode.
            const bool meilleur = mode >= 1 && mode <= 3;
            EXPECT_EQ(quali->GetTotalPage(), meilleur ? c.meilleur : c.somme);
            EXPECT_EQ(quali->GetTotal(), c.somme);
        }
    }
}

// The page's largest total is data entry's SCOREMAX, for questions drawn
// with 1 to 12 answers scored above, at or below 0, with decimals or without
// a score, taking one answer, up to a limit or any number whatever count
// they keep (0 to the labels and beyond).
TEST(TDVQuali, TotalDesScoresCommeLaSaisie)
{
    const quint64 graine = tirage::Graine(1250);
    const int tours = tirage::Tours(400);
    tirage::Annonce(graine, tours);
    // One generator feeds every draw, so adding, removing or moving a call of `entre` changes all
    // the questions after it. A seed noted from an earlier failure then no longer gives the same
    // case. The standard does not fix how the distribution maps its numbers either, so another
    // standard library may draw differently from the same seed.
    std::mt19937 g(tirage::Germe32(graine));
    auto entre = [&g](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
    for (int tour = 0; tour < tours; ++tour) {
        const int n = entre(1, 12);
        auto quali = QualiAvecReponses(nullptr, n);
        static const TTypeRepQuali reps[] = {TTypeRepQuali::tqUneSeule, TTypeRepQuali::tqlimite,
                                             TTypeRepQuali::tqIllimite};
        quali->SetRepQuali(reps[entre(0, 2)]);
        // The count runs from 0 to two more than the labelled answers, and is set for single and
        // unlimited questions too, where it must not upset the total.
        quali->SetNbReponses(entre(0, n + 2));
        QStringList scores;
        for (int i = 0; i < n; ++i) {
            // Kind 0 has no score, 1 gives -1 to -9, 2 gives 0, and 3 and 4 give quarters from
            // 0.25 to 10. Quarters are exact in binary, so the sums can be compared for equality
            // in whatever order they are added.
            const int genre = entre(0, 4);
            quali->Fils(i)->SetIsScoreVierge(genre == 0);
            // An answer of kind 0 gets a positive number here as well. Both totals must go by the
            // flag and ignore it.
            const double score = genre == 1 ? -entre(1, 9) : genre == 2 ? 0 : entre(1, 40) / 4.0;
            quali->Fils(i)->SetScore(score);
            scores << (genre == 0 ? QStringLiteral("none") : QString::number(score));
        }
        // The caller owns the question object returned, and each round frees its own.
        std::unique_ptr<TVultarQuestion> classique(quali->GetVultarQuestion());
        // Stops at the first draw that differs, so the message describes that question, with its
        // scores, kind and count, and how to run the draw again.
        ASSERT_EQ(quali->GetTotal(), classique->GetScoreMax())
            << "answers scored " << scores.join(u' ').toStdString() << ", kind " << int(quali->RepQuali())
            << ", count kept " << quali->NbReponses() << "\n"
            << tirage::Rejoue(graine, tours);
    }
}

TEST(TDVQuali, MinimumDeReponsesDesScripts)
{
    auto quali = QualiAvecReponses(nullptr, 2);
    quali->SetRepQuali(TTypeRepQuali::tqlimite);
    quali->SetNbReponses(2);
    // A minimum of 3 cannot be met when only 2 answers may be given, so the script receives 2.
    quali->SetMinReponse(3);
    EXPECT_EQ(GetJvsMinReponse(quali.get()), QStringLiteral("2"));
    // A minimum of 1 asks for nothing more than an answer, and the script receives the word null,
    // not a number.
    quali->SetMinReponse(1);
    EXPECT_EQ(GetJvsMinReponse(quali.get()), QStringLiteral("null"));
    quali->SetMinReponse(3);
    // The minimum of 3 is still stored but has no bearing on a question that takes a single
    // answer.
    quali->SetRepQuali(TTypeRepQuali::tqUneSeule);
    EXPECT_EQ(GetJvsMinReponse(quali.get()), QStringLiteral("null"));
    EXPECT_EQ(GetJvsMinReponse(nullptr), QStringLiteral("null"));
}

TEST(TDVQuali, ClasseDeThemeCreeeParSonNom)
{
    // The class can be created by its name only once it is registered, and this test has no
    // fixture to do it.
    RegistreClassesQuestionsDV();
    std::unique_ptr<TObjetDV> theme =
        ClassesObjetsDV().Create(QStringLiteral("TDVQualiTheme"), nullptr, QString());
    // Stops here if no object was made, because the checks below use the pointer.
    ASSERT_TRUE(theme);
    EXPECT_TRUE(InheritsFrom(theme.get(), QStringLiteral("TDVQuali")));
    EXPECT_EQ(static_cast<TDVQuali*>(theme.get())->Presentation(), TTypePresQuali::tqCocheNoPuceGauche);
}

TEST(TDVQualiFlux, ReponsesDansLeBlocAvant20)
{
    RegistreClassesQuestionsDV();
    TFauxDocumentDV doc;
    // A version below 2.0 selects the layout in which the answers stand inside the question's own
    // block, ahead of its fields.
    doc.FVersion = 1.9;
    auto quali = CreateObjetDV<TDVQuali>(&doc);
    const Octets reponseMinimale = Octets().i32(0).i32(0); // number, no child
    // Two child counts follow each other: the element level has none, and the question level
    // announces three records. The middle one names a class that no longer exists and must be
    // skipped by its stated length. If its bytes were read as something else, the count of 3 and
    // the presentation after it would come out wrong.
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
    // Only the two known answers become children. NbReponses is a field of its own, read as 3, and
    // does not follow the number of children.
    EXPECT_EQ(quali->Count(), 2);
    EXPECT_EQ(quali->NbReponses(), 3);
    EXPECT_EQ(quali->Presentation(), TTypePresQuali::tqCocheNumGauche);
    EXPECT_TRUE(quali->Horizontal());
    // The record ends after Horizontal, so the kind is not in it and falls back to a single
    // answer.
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
    // Two thousand million answers are announced and none follow. Reading has to watch the end of
    // the data and not trust the count: it returns without an exception and with no answer added.
    TMemoryStream court(Octets().i32(0).i32(0).i32(2000000000).d);
    autre->LoadStream(court);
    EXPECT_EQ(autre->Count(), 0);
}
