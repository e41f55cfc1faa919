// Each question element to its classic question and back.
#include "platform/regionalsettings.h"
#include "platform/tdatetime.h"
#include "questionnaire/tstxcalcule.h"
#include "questionnaire/tstxdate.h"
#include "questionnaire/tstxheure.h"
#include "questionnaire/tstxquanti.h"
#include "questionnaire/tstxssquest.h"
#include "questionnaire/tstxtransition.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "survey/model/fakedocumentdv.h"
#include "survey/questions/tdv_changepassword.h"
#include "survey/questions/tdvcalcul.h"
#include "survey/questions/tdvdate.h"
#include "survey/questions/tdvheure.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvsavepage.h"
#include "survey/questions/tdvssquestionnaire.h"
#include "survey/questions/tdvtransition.h"
#include "survey/questions/tdvvarclef.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Converts an element to its classic question and hands it over as a Q that the caller owns. A
// null or differently typed result records a failure and gives null, so callers assert the pointer
// before reading through it. The check is an EXPECT because ASSERT macros only work in functions
// returning void.
template <class Q> std::unique_ptr<Q> Classique(const TObjetDV& element)
{
    std::unique_ptr<TVultarQuestion> question(element.GetVultarQuestion());
    auto* typee = dynamic_cast<Q*>(question.get());
    EXPECT_TRUE(typee) << "the classic question is of another class";
    if (!typee)
        return nullptr;
    // Ownership passes to the typed pointer. Without the release both pointers would delete the
    // same object; on the early return above, the first one still frees it.
    question.release();
    return std::unique_ptr<Q>(typee);
}

// The day as the number the date elements store, for exact comparison with their defaults and
// bounds.
double Jour(int annee, int mois, int jour)
{
    return DateToDouble(QDate(annee, mois, jour));
}

} // namespace

TEST(MappageVultar, DatesTravelInTheirLayoutAndComeBackCompleted)
{
    // Every row starts from 15 March 2014. What a layout leaves out is lost in the text and filled
    // in on reading: "03/2014" comes back as 1 March 2014, and "15/03" as 15 March 2003.
    const struct
    {
        TTypeFormatDate disposition;
        const char* dateDef;
        qint32 presentation;
        qint32 regroupe;
        QDate relue;
    } cas[] = {
        {TTypeFormatDate::tdJJMMAAAA, "15/03/2014", 1, 17, QDate(2014, 3, 15)},
        {TTypeFormatDate::tdMMAA, "03/2014", 2, 0, QDate(2014, 3, 1)},
        {TTypeFormatDate::tdJJMM, "15/03", 3, 0, QDate(2003, 3, 15)},
        {TTypeFormatDate::tdMMJJAAAA, "03/15/2014", 4, 0, QDate(2014, 3, 15)},
        {TTypeFormatDate::tdAAAAMMJJ, "2014/03/15", 5, 18, QDate(2014, 3, 15)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.dateDef);
        auto date = CreateObjetDV<TDVDate>(nullptr);
        date->SetFormatDeDate(c.disposition);
        date->SetDefaut(Jour(2014, 3, 15));
        date->SetDateDeb(Jour(1999, 12, 31));
        auto question = Classique<TvultarDate>(*date);
        ASSERT_TRUE(question);
        const TStxDate* reglage = question->VoirDate();
        ASSERT_TRUE(reglage);
        EXPECT_EQ(reglage->DateDef, QString::fromLatin1(c.dateDef));
        EXPECT_EQ(reglage->Presentation, c.presentation);
        EXPECT_EQ(question->regroupe, c.regroupe);
        // Classic bounds are whole numbers written year, month, day: 1999 * 10000 + 12 * 100 + 31
        // = 19991231. The upper bound was never set, so 21000101 is the element's default, 1
        // January 2100.
        EXPECT_EQ(question->fMin, 19991231);
        EXPECT_EQ(question->fMax, 21000101);

        // Read back into a new element, so the layout and the default can only come from the
        // classic question.
        auto relue = CreateObjetDV<TDVDate>(nullptr);
        EXPECT_TRUE(relue->SetVultarQuestion(question.get()));
        EXPECT_EQ(relue->FormatDeDate(), c.disposition);
        EXPECT_EQ(relue->Defaut(), DateToDouble(c.relue));
        // The short date format is shared by the whole program. A conversion that left its own
        // layout there would change how later dates are read and written.
        EXPECT_EQ(RegionalSettings::Current().ShortDateFormat, RegionalSettings::French().ShortDateFormat);
    }
}

TEST(MappageVultar, AnUnreadableClassicDefaultLeavesNoDefaultAndTheBoundsFollow)
{
    TvultarDate question;
    question.fMin = 20000101;
    question.fMax = 20101231;
    auto reglage = std::make_unique<TStxDate>();
    reglage->DateDef = QStringLiteral("31/02/zz");
    reglage->Presentation = 1;
    question.AjouteStx(0, std::move(reglage));

    auto date = CreateObjetDV<TDVDate>(nullptr);
    // A default is set beforehand, so the 0.0 expected below proves that the unreadable text
    // clears it rather than leaving it alone.
    date->SetDefaut(Jour(2014, 3, 15));
    // The conversion still succeeds: a bad default text neither fails it nor stops the bounds from
    // being taken.
    EXPECT_TRUE(date->SetVultarQuestion(&question));
    EXPECT_EQ(date->Defaut(), 0.0);
    EXPECT_EQ(date->DateDeb(), Jour(2000, 1, 1));
    EXPECT_EQ(date->DateFin(), Jour(2010, 12, 31));
    // The shared date format must be the French one after a failed reading as well.
    EXPECT_EQ(RegionalSettings::Current().ShortDateFormat, RegionalSettings::French().ShortDateFormat);
}

TEST(MappageVultar, ClassicBoundsThatMakeNoDateBecomeTheFirstDayOf1900)
{
    TvultarDate question;
    // Month 13 and day 40 make no date, and neither does 0, which has no month or day.
    question.fMin = 20001340;
    question.fMax = 0;
    auto date = CreateObjetDV<TDVDate>(nullptr);
    date->SetVultarQuestion(&question);
    EXPECT_EQ(date->DateDeb(), Jour(1900, 1, 1));
    EXPECT_EQ(date->DateFin(), Jour(1900, 1, 1));
}

TEST(MappageVultar, ClassicSettingsAreTakenOnlyAboveVersion231)
{
    // The limit itself is excluded: 2.31 keeps the element's own settings, 2.32 takes the classic
    // ones.
    for (const double version : {2.31, 2.32}) {
        SCOPED_TRACE(version);
        TFauxDocumentDV doc;
        doc.FVersion = version;
        const bool pris = version > 2.31;

        TvultarDate qDate;
        auto stxDate = std::make_unique<TStxDate>();
        stxDate->Obligatoire = true;
        stxDate->DtSys = true;
        stxDate->Ref = QStringLiteral("1234");
        qDate.AjouteStx(0, std::move(stxDate));
        auto date = CreateObjetDV<TDVDate>(&doc);
        date->SetVultarQuestion(&qDate);
        // The mandatory flag is taken at both versions, unlike the system date and the reference
        // checked next.
        EXPECT_TRUE(date->IsObligatoire());
        EXPECT_EQ(date->DateSystem(), pris);
        EXPECT_EQ(date->Ref(), pris ? QStringLiteral("1234") : QStringLiteral("0000"));

        // A computed question without its decimals item: 2 decimals, or
        // the element's own.
        TvultarCalcul qCalcul;
        qCalcul.SetFormule(QStringLiteral("V1*2"));
        auto calcul = CreateObjetDV<TDVCalcul>(&doc);
        calcul->SetDecimal(4);
        EXPECT_TRUE(calcul->SetVultarQuestion(&qCalcul));
        EXPECT_EQ(calcul->Formule(), QStringLiteral("V1*2"));
        // The 4 set on the element survives at 2.31; at 2.32 the 2 decimals replace it.
        EXPECT_EQ(calcul->Decimal(), pris ? 2 : 4);

        TvultarQuanti qQuanti;
        auto stxQuanti = std::make_unique<TStxQuanti>();
        stxQuanti->HorsLim = true;
        stxQuanti->Unite = QStringLiteral("kg");
        qQuanti.AjouteStx(0, std::move(stxQuanti));
        auto quanti = CreateObjetDV<TDVQuanti>(&doc);
        quanti->SetVultarQuestion(&qQuanti);
        EXPECT_EQ(quanti->Horslimite(), pris);
        // The unit text "kg" turns the unit on only above the limit, as for the out-of-range
        // setting.
        EXPECT_EQ(quanti->UseTexteUnite(), pris);
    }
}

TEST(MappageVultar, AComputedQuestionKeepsItsFormulaAndDecimals)
{
    auto calcul = CreateObjetDV<TDVCalcul>(nullptr);
    calcul->SetFormule(QStringLiteral("V1+V2"));
    calcul->SetDecimal(3);
    auto question = Classique<TvultarCalcul>(*calcul);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->Formule(), QStringLiteral("V1+V2"));
    EXPECT_EQ(question->NbDecimal(), 3);
    ASSERT_TRUE(question->VoirCalcul());
    // The decimals are written twice, on the question and on its item, and the two must agree.
    EXPECT_EQ(question->VoirCalcul()->NbDecimal, 3);

    // Another class of question: the formula stays, the result is false.
    TvultarQuanti autre;
    EXPECT_FALSE(calcul->SetVultarQuestion(&autre));
    EXPECT_EQ(calcul->Formule(), QStringLiteral("V1+V2"));
}

TEST(MappageVultar, TimesTravelAsSecondsOfTheDay)
{
    TvultarHeure question;
    // Seconds become a fraction of the day: 3600 / 86400 = 1/24, one o'clock, and 7199 is
    // 01:59:59.
    question.Min = 3600;
    question.Max = 7199;
    question.Format = 2;
    auto heure = CreateObjetDV<TDVHeure>(nullptr);
    EXPECT_TRUE(heure->SetVultarQuestion(&question));
    EXPECT_EQ(heure->HeureDeb(), 1.0 / 24);
    EXPECT_EQ(heure->HeureFin(), 7199.0 / 86400);
    EXPECT_EQ(heure->FormatHeure(), 2);

    // 12.5 / 24 of a day is half past twelve, written out as "12:30:00" in the item.
    heure->SetDefaut(12.5 / 24);
    auto retour = Classique<TvultarHeure>(*heure);
    ASSERT_TRUE(retour);
    EXPECT_EQ(retour->Min, 3600);
    EXPECT_EQ(retour->Max, 7199);
    EXPECT_EQ(retour->Format, 2);
    ASSERT_TRUE(retour->VoirHeure());
    EXPECT_EQ(retour->VoirHeure()->HeureDef, QStringLiteral("12:30:00"));

    // A bound that is no time of day becomes midnight.
    question.Max = 90000;
    // 90000 is past the 86400 seconds of a day. The bound is reset to 0.0, not kept at its earlier
    // value.
    heure->SetVultarQuestion(&question);
    EXPECT_EQ(heure->HeureFin(), 0.0);

    // Without a default the text stays empty, which keeps "no default" apart from midnight.
    auto sansDefaut = CreateObjetDV<TDVHeure>(nullptr);
    auto vide = Classique<TvultarHeure>(*sansDefaut);
    ASSERT_TRUE(vide && vide->VoirHeure());
    EXPECT_TRUE(vide->VoirHeure()->HeureDef.isEmpty());
}

TEST(MappageVultar, AnAutoMarkInTheTitleMakesTheAnswerTheSystems)
{
    // The mark works whatever the class of the classic question.
    TvultarHeure pasUneDate;
    pasUneDate.FTitre.Add(QStringLiteral("Date du jour @AUTO"));
    auto date = CreateObjetDV<TDVDate>(nullptr);
    // Turned off first, so that the true expected below can only come from the mark in the title.
    date->SetIsDateAutoServeur(false);
    // The result is false because a time question is not a date question, yet the mark has already
    // been applied: a false result does not mean the element is unchanged.
    EXPECT_FALSE(date->SetVultarQuestion(&pasUneDate));
    EXPECT_TRUE(date->DateSystem());
    EXPECT_TRUE(date->IsDateAutoServeur());

    auto heure = CreateObjetDV<TDVHeure>(nullptr);
    heure->SetIsHeureServeur(false);
    // The same question is of the right class for a time element, so here the conversion succeeds
    // and the mark applies as well.
    EXPECT_TRUE(heure->SetVultarQuestion(&pasUneDate));
    EXPECT_TRUE(heure->HeureSystem());
    EXPECT_TRUE(heure->IsHeureServeur());

    TvultarDate minuscules;
    // The mark is case-sensitive: in lower case it is plain title text.
    minuscules.FTitre.Add(QStringLiteral("@auto"));
    auto casse = CreateObjetDV<TDVDate>(nullptr);
    casse->SetVultarQuestion(&minuscules);
    EXPECT_FALSE(casse->DateSystem());
}

TEST(MappageVultar, NumericPresentationsMapToCursorNumbers)
{
    // The position in this array is the cursor number expected in the classic item, so the order
    // of the entries matters.
    const TNTSTypeSaisieQuanti presentations[] = {
        TNTSTypeSaisieQuanti::tsNormal, TNTSTypeSaisieQuanti::tsCursor1, TNTSTypeSaisieQuanti::tsCursor2,
        TNTSTypeSaisieQuanti::tsCursor3};
    for (int curseur = 0; curseur < 4; ++curseur) {
        SCOPED_TRACE(curseur);
        auto quanti = CreateObjetDV<TDVQuanti>(nullptr);
        quanti->SetPresentationSaisie(presentations[curseur]);
        quanti->SetMin(-5);
        quanti->SetMax(250.5);
        quanti->SetDecimal(1);
        auto question = Classique<TvultarQuanti>(*quanti);
        ASSERT_TRUE(question && question->VoirQuanti());
        EXPECT_EQ(question->VoirQuanti()->Curseur, curseur);
        EXPECT_EQ(question->Min, -5.0);
        EXPECT_EQ(question->max, 250.5);
        EXPECT_EQ(question->Decimal, 1);

        // The way back goes through a new element, so the presentation and the upper bound must
        // come from the classic question.
        auto relue = CreateObjetDV<TDVQuanti>(nullptr);
        EXPECT_TRUE(relue->SetVultarQuestion(question.get()));
        EXPECT_EQ(relue->PresentationSaisie(), presentations[curseur]);
        EXPECT_EQ(relue->Max(), 250.5);
    }
    TvultarQuanti question;
    auto stx = std::make_unique<TStxQuanti>();
    // A cursor number outside 0 to 3 has no presentation and falls back to the normal one. The
    // element starts on tsCursor2 to show that its former value is not kept.
    stx->Curseur = 7;
    question.AjouteStx(0, std::move(stx));
    auto quanti = CreateObjetDV<TDVQuanti>(nullptr);
    quanti->SetPresentationSaisie(TNTSTypeSaisieQuanti::tsCursor2);
    quanti->SetVultarQuestion(&question);
    EXPECT_EQ(quanti->PresentationSaisie(), TNTSTypeSaisieQuanti::tsNormal);
}

TEST(MappageVultar, ATransitionIsAClosedQuestionCarryingItsScreen)
{
    auto transition = CreateObjetDV<TDVTransition>(nullptr);
    transition->SetFichierText(QStringLiteral("texte.txt"));
    transition->SetTempsMini(3);
    transition->SetQNext(12);
    transition->SetBtnSuivant(true);
    auto question = Classique<TvultarQuali>(*transition);
    ASSERT_TRUE(question);
    // A transition has no answers of its own. The classic question is recognised by its four
    // flags, all set together, and by the transition item it carries.
    EXPECT_EQ(question->NbrRep, 0);
    EXPECT_TRUE(question->Enrichie && question->rotation && question->classement && question->Ordonne);
    const TStxTransition* ecran = question->VoirTransition();
    ASSERT_TRUE(ecran);
    EXPECT_EQ(ecran->FichierText, QStringLiteral("texte.txt"));
    EXPECT_EQ(ecran->TempsMini, 3);
    // The longest time was not set on the element, so 999 is its default; the visible return
    // button checked below is a default too.
    EXPECT_EQ(ecran->TempsMaxi, 999);
    EXPECT_EQ(ecran->QNext, 12);
    EXPECT_TRUE(ecran->BtnSuivant);
    EXPECT_TRUE(ecran->VisibleRet);

    // Run with one title line and with two, as the label must keep every line and its order.
    for (const QStringList& lignes : {QStringList{QStringLiteral("Bienvenue")},
                                      QStringList{QStringLiteral("Bienvenue"), QStringLiteral("Merci")}}) {
        SCOPED_TRACE(lignes.size());
        TvultarTexte titre; // any class will do
        for (const QString& ligne : lignes)
            titre.FTitre.Add(ligne);
        auto relue = CreateObjetDV<TDVTransition>(nullptr);
        EXPECT_TRUE(relue->SetVultarQuestion(&titre));
        // Title lines are joined in the label with "\r\n". Empty parts are skipped, so a separator
        // at either end does not matter.
        EXPECT_EQ(relue->GetLibelle().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), lignes);
        // The title question has no transition item, and the longest time is still 999 after
        // reading it.
        EXPECT_EQ(relue->TempsMaxi(), 999);
    }
}

TEST(MappageVultar, StructuralQuestionsMapBothWays)
{
    auto clef = CreateObjetDV<TDVVarClef>(nullptr);
    clef->Nom = QStringLiteral("MENAGES");
    // Four different numbers, so that two fields swapped on the way out or back would show.
    clef->SetIndividu(1);
    clef->SetQuestion(2);
    clef->SetOrdre(3);
    clef->SetAnciennePlace(4);
    auto qClef = Classique<TvultarVarClef>(*clef);
    ASSERT_TRUE(qClef);
    // The extra parentheses are needed: the commas inside the braces would otherwise split the
    // macro's arguments.
    EXPECT_EQ(qClef->rep, (TvultarVarClef::TClef{QStringLiteral("MENAGES"), 1, 2, 3, 4}));
    auto clefRelue = CreateObjetDV<TDVVarClef>(nullptr);
    EXPECT_TRUE(clefRelue->SetVultarQuestion(qClef.get()));
    EXPECT_EQ(clefRelue->Nom, QStringLiteral("MENAGES"));
    EXPECT_EQ(clefRelue->Individu(), 1);
    EXPECT_EQ(clefRelue->Question(), 2);
    EXPECT_EQ(clefRelue->Ordre(), 3);
    EXPECT_EQ(clefRelue->AnciennePlace(), 4);

    auto ssq = CreateObjetDV<TDVSsQuestionnaire>(nullptr);
    ssq->SetNom(QStringLiteral("ENFANTS"));
    ssq->SetRepetition(8);
    ssq->SetQIndex(3);
    auto qSsq = Classique<TvultarSsQuest>(*ssq);
    ASSERT_TRUE(qSsq && qSsq->VoirSsQuest());
    EXPECT_EQ(qSsq->Nom(), QStringLiteral("ENFANTS"));
    EXPECT_EQ(qSsq->Repetition(), 8);
    EXPECT_EQ(qSsq->VoirSsQuest()->QuestionIndex, 3);
    TvultarSsQuest sansReglage;
    auto ssqRelu = CreateObjetDV<TDVSsQuestionnaire>(nullptr);
    // An index is set first: a classic question without its item must reset it to -1, not leave
    // the 5, and still count as converted.
    ssqRelu->SetQIndex(5);
    EXPECT_TRUE(ssqRelu->SetVultarQuestion(&sansReglage));
    EXPECT_EQ(ssqRelu->QIndex(), -1);
    // A key question is of another class, so the sub-questionnaire refuses it.
    EXPECT_FALSE(ssqRelu->SetVultarQuestion(qClef.get()));

    auto mdp = CreateObjetDV<TDV_ChangePassword>(nullptr);
    // Changing a password maps to a text question with a single answer and a field of 30.
    auto qMdp = Classique<TvultarTexte>(*mdp);
    ASSERT_TRUE(qMdp);
    EXPECT_EQ(qMdp->NbrRep, 1);
    EXPECT_EQ(qMdp->Champ, 30);

    auto page = CreateObjetDV<TDVSavePage>(nullptr);
    auto qPage = Classique<TvultarQuanti>(*page);
    ASSERT_TRUE(qPage && qPage->VoirQuanti());
    EXPECT_EQ(qPage->Min, 0.0);
    EXPECT_EQ(qPage->max, 999999.0);
    // The title is compared trimmed, so a line break around the list's text does not count.
    EXPECT_EQ(qPage->FTitre.Text().trimmed(), page->FieldName());
    // The field name is compared with the literal text as well; the check above alone would pass
    // with any wording shared by both sides.
    EXPECT_EQ(page->FieldName(), QStringLiteral("Chargement automatique de la dernière page enregistrée"));
}
