/*
 * Keeps the key of a sub-questionnaire as a name and four numbers, and carries them between the
 * document's stream, the question object and a TvultarVarClef. The name is cut to LongueurNom
 * characters at each of these passages, because the field itself is public and does not enforce
 * the limit. Unlike the numbers' order in Init, their order in the stream is fixed by SaveStream
 * and LoadStream together.
 */
#include "survey/questions/tdvvarclef.h"

#include "base/streamio.h"
#include "questionnaire/tvultarvarclef.h"
#include "survey/model/ressourcesobjetsdv.h"
#include "survey/questions/formequestion.h"
#include "survey/questions/mappagequestions.h"
#include "survey/questions/textesquestions.h"

void TDVVarClef::SaveStream(TStream& Flx)
{
    TObjetDVBase::SaveStream(Flx);
    StreamWriteAnsiStr(Flx, Nom.left(LongueurNom));
    StreamWriteInt32(Flx, FIndividu);
    StreamWriteInt32(Flx, FQuestion);
    StreamWriteInt32(Flx, FOrdre);
    StreamWriteInt32(Flx, FAnciennePlace);
}

void TDVVarClef::LoadStream(TStream& Flx)
{
    TObjetDVBase::LoadStream(Flx);
    // The fields lie directly in the stream with no size ahead of them. Each read is guarded, so a
    // record that ends early leaves the remaining fields at their current values.
    if (!Flx.AtEnd()) {
        StreamReadAnsiStr(Flx, Nom);
        Nom.truncate(LongueurNom);
    }
    if (!Flx.AtEnd())
        FIndividu = StreamReadInt32(Flx);
    if (!Flx.AtEnd())
        FQuestion = StreamReadInt32(Flx);
    if (!Flx.AtEnd())
        FOrdre = StreamReadInt32(Flx);
    if (!Flx.AtEnd())
        FAnciennePlace = StreamReadInt32(Flx);
}

TStringList& TDVVarClef::GetInformations()
{
    // The list is a member rebuilt on each call; a reference kept from an earlier call sees the
    // new contents.
    FInformations.Clear();
    FInformations.Add(QStringLiteral(" %1 %2").arg(SPageNo).arg(FNoPage));
    FInformations.Add(LigneTypeQuestion(*this, STypeVarClef));
    AjouteInformationQuestion(*this, FInformations);
    return FInformations;
}

QString TDVVarClef::GetTypeObjet() const
{
    return STypeVarClef;
}

TVultarQuestion* TDVVarClef::GetVultarQuestion() const
{
    auto question = std::make_unique<TvultarVarClef>();
    MetTitreVultarLibelle(*this, *question);
    question->rep.Nom = Nom.left(LongueurNom);
    question->rep.Individu = FIndividu;
    question->rep.Question = FQuestion;
    question->rep.Ordre = FOrdre;
    question->rep.AnciennePlace = FAnciennePlace;
    // The two calls below need a non-const object. The smart pointer frees the question if one of
    // them throws; after release the caller owns it.
    auto* self = const_cast<TDVVarClef*>(this);
    self->GenereReponsesVultar(question.get());
    self->SetPropertyODVToTVQ(question.get());
    return question.release();
}

bool TDVVarClef::SetVultarQuestion(TVultarQuestion* TVQ)
{
    const bool resultat = TObjetDVBase::SetVultarQuestion(TVQ);
    auto* clef = dynamic_cast<TvultarVarClef*>(TVQ);
    // The base fields have already been taken over when a question of another type is refused
    // here.
    if (!clef)
        return false;
    Nom = clef->rep.Nom.left(LongueurNom);
    FIndividu = clef->rep.Individu;
    FQuestion = clef->rep.Question;
    FOrdre = clef->rep.Ordre;
    FAnciennePlace = clef->rep.AnciennePlace;
    return resultat;
}

void TDVVarClef::Init(const QString& Fld)
{
    TObjetDVBase::Init(Fld);
    // The value -1 marks a number not yet set, as in the field initialisers.
    FIndividu = -1;
    FAnciennePlace = -1;
    FQuestion = -1;
    FOrdre = -1;
    Nom.clear();
    FState = TChampsStringState::ssInvisible;
}

void TDVVarClef::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    TObjetDVBase::CopySource(Source, TypeCopie);
    const auto* source = dynamic_cast<const TDVVarClef*>(&Source);
    if (!source || !CopieChampsQuestion(TypeCopie))
        return;
    Nom = source->Nom.left(LongueurNom);
    FIndividu = source->FIndividu;
    FAnciennePlace = source->FAnciennePlace;
    FQuestion = source->FQuestion;
    FOrdre = source->FOrdre;
}
