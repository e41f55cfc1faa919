/*
 * Stores, names and numbers an element that adds no markup to the page. Its HTML methods lead to
 * an empty GetRepresentSaisieHTML, and GetHTML2 still records the page list and index on the way.
 */
#include "survey/questions/tdvsavepage.h"

#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"

#include "base/streamio.h"
#include "questionnaire/tstxquanti.h"
#include "questionnaire/tvultarquanti.h"
#include "survey/questions/textesquestions.h"

#include <algorithm>

void TDVSavePage::SaveStream(TStream& Flx)
{
    TObjetDVBase::SaveStream(Flx);
    StreamWriteInt32(Flx, 0);
}

void TDVSavePage::LoadStream(TStream& Flx)
{
    TObjetDVBase::LoadStream(Flx);
    if (Flx.AtEnd())
        return;
    // A size of 0, as written by SaveStream, skips nothing. The move is held to what is left: a
    // size of 100 with 40 bytes remaining moves 40, so the position cannot pass the end.
    const qint32 taille = StreamReadInt32(Flx);
    if (taille >= 1 && !Flx.AtEnd())
        Flx.Seek(std::min<qint64>(taille, Flx.Remaining()), TSeekOrigin::soCurrent);
}

QString TDVSavePage::GetNameHTML() const
{
    if (!FNameHTML.isEmpty())
        return TObjetDVBase::GetNameHTML();
    // Question 7 without an explicit name is called PSVQ7.
    return QStringLiteral("PSVQ%1").arg(NoVulQuestion());
}

TStringList& TDVSavePage::GetInformations()
{
    TStringList& lignes = TObjetDVBase::GetInformations();
    lignes.Add(QStringLiteral("Q%1 : %2").arg(NoVulQuestion()).arg(STypeSavePage));
    return lignes;
}

QString TDVSavePage::GetTypeObjet() const
{
    return STypeSavePage;
}

TVultarQuestion* TDVSavePage::GetVultarQuestion() const
{
    // Held by a smart pointer until it is complete, then released: the caller owns the result. The
    // cast is needed because filling the answers is not a const call.
    auto question = std::make_unique<TvultarQuanti>();
    question->FTitre.SetText(FieldName());
    question->Min = 0;
    question->max = 999999;
    question->AjouteStx(0, std::make_unique<TStxQuanti>());
    const_cast<TDVSavePage*>(this)->GenereReponsesVultar(question.get());
    return question.release();
}

void TDVSavePage::Init(const QString& Fld)
{
    TObjetDVBase::Init(Fld);
    FState = TChampsStringState::ssInvisible;
    FCaptionBouton.clear();
    LeTexte(STypeSavePage);
}

void TDVSavePage::GetHTML(TObject* Sender, TStringList& TSL, bool)
{
    GetRepresentSaisieHTML(Sender, TSL);
}

int TDVSavePage::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                          bool, int& Index)
{
    SetTLDVPageHTML(PHtm, IdxPHtm);
    // An index outside the page list writes nothing, and Index is handed back unchanged.
    if (PHtm && IdxPHtm >= 0 && IdxPHtm < PHtm->Count())
        GetHTML(Sender, PHtm->GetItem(IdxPHtm)->CorpsHTML, false);
    return Index;
}

void TDVSavePage::GetRepresentSaisieHTML(TObject*, TStringList&) {}
