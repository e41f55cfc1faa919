/*
 * Holds a list of days and an outage interval, and turns each day into four time questions.
 * Actualise numbers these questions from the planner's own number, GenereVultar creates them, and
 * the page output writes one hidden field for each, named after its number. All three go through
 * the days by position and the times in the same order, morning opening and closing, then
 * afternoon opening and closing, so a change to one must be made in the others. Numbering has to
 * be done before the page is written.
 */
#include "survey/questions/tdvweeklyplanner.h"
#include "survey/model/copiesressources.h"

#include "base/format.h"
#include "base/streamio.h"
#include "base/tobjlangue.h"
#include "platform/tstringlist.h"
#include "questionnaire/tvultarheure.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tdvquestvultar.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tldvquestvultar.h"
#include "survey/questions/formequestion.h"
#include "survey/questions/sortiequestionpage.h"
#include "survey/questions/textesquestions.h"

TDVWeeklyPlanner::TDVWeeklyPlanner(TObject* AOwner)
    : TObjetDVBase(AOwner), FRangeDatePlanner(std::make_unique<TDVRangeDatePlannerEx>(this)),
      FListeJours(std::make_unique<TDVDays>(this))
{
}

TDVWeeklyPlanner::~TDVWeeklyPlanner() = default;

void TDVWeeklyPlanner::Init(const QString& Fld)
{
    TObjetDVBase::Init(Fld);
    FListeJours->Clear();
    static const char* const noms[] = {"Lundi",    "Mardi",  "Mercredi", "Jeudi",
                                       "Vendredi", "Samedi", "Dimanche"};
    // Weekdays count from 1 for Monday to 7 for Sunday, while the name table starts at 0. The list
    // is cleared first, so a second Init does not give fourteen days.
    for (quint16 j = 1; j <= 7; ++j) {
        TDVDayProperty* jour = FListeJours->Add();
        jour->JourSemaine = j;
        jour->SetLibelle(QString::fromLatin1(noms[j - 1]));
    }
    SetVoirHTML(true);
    SetState(TChampsStringState::ssInvisible);
    FRangeDatePlanner->Init();
}

void TDVWeeklyPlanner::SaveStream(TStream& Flx)
{
    TObjetDVBase::SaveStream(Flx);
    FListeJours->SaveToStream(Flx);
    FRangeDatePlanner->SaveToStream(Flx);
    StreamWriteBool(Flx, FUseRangeDatePlanner);
    StreamWriteBool(Flx, VoirHTML());
}

void TDVWeeklyPlanner::LoadStream(TStream& Flx)
{
    TObjetDVBase::LoadStream(Flx);
    // A record ending before the day list holds no days.
    FListeJours->LoadFromStream(Flx);
    FRangeDatePlanner->LoadFromStream(Flx);
    // This reader continues on the same stream, so it must come after the day list and the
    // interval have consumed their parts.
    TLecteurChampsQuestion l(Flx);
    l.Bool(FUseRangeDatePlanner);
    // The current setting is passed in first, so a record without this flag leaves it unchanged.
    bool voir = VoirHTML();
    l.Bool(voir);
    SetVoirHTML(voir);
}

QString TDVWeeklyPlanner::GetTypeObjet() const
{
    return STypeWeeklyPlanner;
}

TDVDayProperty* TDVWeeklyPlanner::Jour(quint16 NumJour) const
{
    // Days are searched by weekday, not taken by position, because the list may lack some of them.
    // Callers must be ready for a null result.
    const int i = FListeJours->indexOfjour(NumJour);
    return i < 0 ? nullptr : FListeJours->Items(i);
}

void TDVWeeklyPlanner::Actualise(TInfoObjetDV& IODV)
{
    TObjetDVBase::Actualise(IODV);
    const qint32 n = NoVulQuestion();
    for (int k = 0; k < FListeJours->Count(); ++k) {
        TDVDayProperty* jour = FListeJours->Items(k);
        // With the planner at number 10, the third day (k = 2) gets 18, 19, 20 and 21. The
        // position in the list counts, not the weekday, so removing a day shifts the numbers of
        // those after it.
        jour->NoQuestHeureOuvertureMatin = n + 4 * k;
        jour->NoQuestFermetureMatin = n + 4 * k + 1;
        jour->NoQuestOuvertureMidi = n + 4 * k + 2;
        jour->NoQuestFermetureMidi = n + 4 * k + 3;
    }
    FRangeDatePlanner->Actualise(IODV);
}

int TDVWeeklyPlanner::MajDesElements(TInfoObjetDV& IODV)
{
    const int resultat = TObjetDVBase::MajDesElements(IODV);
    // A planner without days takes no number at all.
    if (GetNbQuestions() == 0)
        IODV.SetNoVulQuestion(IODV.NoVulQuestion() - 1);
    return resultat;
}

int TDVWeeklyPlanner::GenereVultar(TLDVQuestVultar* LQuests, int& Index)
{
    // An invalid list or index creates nothing, yet the return value is the same as after a normal
    // run.
    if (!LQuests || Index < 0 || Index >= LQuests->Count())
        return FAbsoluteIndex;
    static const QString moments[] = {QStringLiteral("Ouverture matin"), QStringLiteral("Fermeture matin"),
                                      QStringLiteral("Ouverture après-midi"),
                                      QStringLiteral("Fermeture après-midi")};
    for (int k = 0; k < FListeJours->Count(); ++k)
        for (const QString& moment : moments) {
            // A full week gives 28 questions, titled by label and moment, such as "Lundi Ouverture
            // matin". Each gets its own entry, and all entries carry the planner's absolute index,
            // which ties them back to this one object. Ownership is released only once the entry
            // exists.
            auto question = std::make_unique<TvultarHeure>();
            question->FTitre.SetText(QStringLiteral("%1 %2").arg(FListeJours->Items(k)->Libelle(), moment));
            question->Min = 0;
            question->Max = 86399;
            question->Format = 1;
            TDVQuestVultarItem* entree = LQuests->GetItem(Index)->Add();
            entree->SetTVQ(question.release());
            entree->SetAbsoluteIndexDVS(FAbsoluteIndex);
        }
    return FAbsoluteIndex;
}

void TDVWeeklyPlanner::GetHTML(TObject* Sender, TStringList& TSL, bool)
{
    GetRepresentSaisieHTML(Sender, TSL);
}

int TDVWeeklyPlanner::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                               bool InTableau, int& Index)
{
    // The page list and index are recorded before the output is written, because
    // GetRepresentSaisieHTML looks up the current page. An index outside the list writes nothing,
    // and Index comes back unchanged in both cases.
    SetTLDVPageHTML(PHtm, IdxPHtm);
    if (PHtm && IdxPHtm >= 0 && IdxPHtm < PHtm->Count())
        GetHTML(Sender, PHtm->GetItem(IdxPHtm)->CorpsHTML, InTableau);
    return Index;
}

void TDVWeeklyPlanner::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    QString div;
    GetStyleAffichageInitial(div);
    TSL.Add(div);
    for (int k = 0; k < FListeJours->Count(); ++k) {
        const TDVDayProperty* j = FListeJours->Items(k);
        // Pointers avoid copying the four strings; they stay valid because the day outlives this
        // table.
        const std::pair<qint32, const QString*> champs[] = {
            {j->NoQuestHeureOuvertureMatin, &j->ValFromOuvertureMatin},
            {j->NoQuestFermetureMatin, &j->ValFromFermetureMatin},
            {j->NoQuestOuvertureMidi, &j->ValFromOuvertureMidi},
            {j->NoQuestFermetureMidi, &j->ValFromFermetureMidi}};
        // The designer's initial values cannot end their attribute.
        for (const auto& [numero, valeur] : champs)
            TSL.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"Q%d\" VALUE=\"%s\">"),
                           {numero, valeur->toHtmlEscaped()}));
    }
    if (VoirHTML()) {
        // The interval's body follows the fields, inside the planner's DIV.
        TDVPageHTML* page = PageQuestionEnCours(*this);
        // The interval's body is collected apart and then appended, which keeps it ahead of the
        // closing tag written last.
        TStringList corps;
        const bool utilise = FUseRangeDatePlanner;
        EcritIntervallePanne(FRangeDatePlanner->ModeleHTML(), *FRangeDatePlanner, this, DocumentDV(), page,
                             &utilise, &corps);
        for (int i = 0; i < corps.Count(); ++i)
            TSL.Add(corps[i]);
    }
    TSL.Add(QStringLiteral("</DIV>"));
}

void TDVWeeklyPlanner::GetFichierAttached(TStringList& TSL)
{
    TObjetDVBase::GetFichierAttached(TSL);
    FRangeDatePlanner->GetFichierAttached(AllFiles(), IsRecupFichierInterne(), TSL);
}

void TDVWeeklyPlanner::CopierFichierAttache(const QString& Path, TCopiesRessources& Copies)
{
    TObjetDVBase::CopierFichierAttache(Path, Copies);
    FRangeDatePlanner->CopierFichierAttache(AllFiles(), IsRecupFichierInterne(), Path, Copies);
}

void TDVWeeklyPlanner::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    TObjetDVBase::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVWeeklyPlanner*>(&Source);
    if (!s)
        return;
    // The contents are assigned into this planner's own day list and interval, so the two planners
    // share neither object afterwards.
    FListeJours->Assign(*s->FListeJours);
    FRangeDatePlanner->Assign(*s->FRangeDatePlanner);
    FUseRangeDatePlanner = s->FUseRangeDatePlanner;
}
