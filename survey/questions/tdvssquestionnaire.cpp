/*
 * Carries the call of a sub-questionnaire between the document stream, the classic question and a
 * copy of the element. The same three values, FNom, FRepetition and FQIndex, take each of these
 * paths after the base class has handled its own part. Init gives the values an element has before
 * anything is read into it.
 */
#include "survey/questions/tdvssquestionnaire.h"

#include "base/streamio.h"
#include "questionnaire/tstxssquest.h"
#include "questionnaire/tvultarssquest.h"
#include "survey/model/ressourcesobjetsdv.h"
#include "survey/questions/formequestion.h"
#include "survey/questions/mappagequestions.h"
#include "survey/questions/textesquestions.h"

void TDVSsQuestionnaire::SaveStream(TStream& Flx)
{
    TObjetDVBase::SaveStream(Flx);
    StreamWriteAnsiStr(Flx, FNom);
    StreamWriteInt32(Flx, FRepetition);
    StreamWriteInt32(Flx, FQIndex);
}

void TDVSsQuestionnaire::LoadStream(TStream& Flx)
{
    TObjetDVBase::LoadStream(Flx);
    // The fields are read by position, without tags. A stream that stops after the name leaves the
    // repetition and the index as they were.
    if (!Flx.AtEnd())
        StreamReadAnsiStr(Flx, FNom);
    if (!Flx.AtEnd())
        FRepetition = StreamReadInt32(Flx);
    if (!Flx.AtEnd())
        FQIndex = StreamReadInt32(Flx);
}

TStringList& TDVSsQuestionnaire::GetInformations()
{
    FInformations.Clear();
    FInformations.Add(QStringLiteral(" %1 %2").arg(SPageNo).arg(FNoPage));
    FInformations.Add(LigneTypeQuestion(*this, STypeSsQuestionnaire));
    return FInformations;
}

QString TDVSsQuestionnaire::GetTypeObjet() const
{
    return STypeSsQuestionnaire;
}

TVultarQuestion* TDVSsQuestionnaire::GetVultarQuestion() const
{
    // The unique_ptr frees the question if a step throws; the pointer released at the end belongs
    // to the caller.
    auto question = std::make_unique<TvultarSsQuest>();
    MetTitreVultarLibelle(*this, *question);
    question->SetNom(FNom);
    question->SetRepetition(FRepetition);
    auto reglage = std::make_unique<TStxSSQuest>();
    reglage->QuestionIndex = FQIndex;
    question->AjouteStx(0, std::move(reglage));
    auto* self = const_cast<TDVSsQuestionnaire*>(this);
    self->GenereReponsesVultar(question.get());
    self->SetPropertyODVToTVQ(question.get());
    return question.release();
}

bool TDVSsQuestionnaire::SetVultarQuestion(TVultarQuestion* TVQ)
{
    const bool resultat = TObjetDVBase::SetVultarQuestion(TVQ);
    // The base class part has already been applied when a question of another kind makes this
    // return false.
    auto* appel = dynamic_cast<TvultarSsQuest*>(TVQ);
    if (!appel)
        return false;
    FNom = appel->Nom();
    FRepetition = appel->Repetition();
    const TStxSSQuest* reglage = appel->VoirSsQuest();
    // A question without its settings item gives -1, the same value as Init.
    FQIndex = reglage ? reglage->QuestionIndex : -1;
    return resultat;
}

void TDVSsQuestionnaire::Init(const QString& Fld)
{
    TObjetDVBase::Init(Fld);
    FNom.clear();
    FRepetition = 0;
    FQIndex = -1;
    FState = TChampsStringState::ssInvisible;
}

void TDVSsQuestionnaire::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    TObjetDVBase::CopySource(Source, TypeCopie);
    const auto* source = dynamic_cast<const TDVSsQuestionnaire*>(&Source);
    if (!source || !CopieChampsQuestion(TypeCopie))
        return;
    FNom = source->FNom;
    FRepetition = source->FRepetition;
    FQIndex = source->FQIndex;
}
