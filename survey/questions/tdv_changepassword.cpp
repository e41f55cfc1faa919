/*
 * Implements an element that appears on the page as a link, which sets a form field and then
 * submits the page. It stores two fields of its own, a number and the name of an HTML template, in
 * a block preceded by its size. The template is not written to the page here; it counts among the
 * files attached to the element. GetHTML and GetHTML2 both end in GetRepresentSaisieHTML, which
 * writes the link.
 */
#include "survey/questions/tdv_changepassword.h"

#include "base/format.h"
#include "survey/model/dvstextes.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"

#include "base/streamio.h"
#include "base/ttagparserhtml.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "platform/winpath.h"
#include "questionnaire/tvultartexte.h"
#include "survey/questions/formequestion.h"
#include "survey/questions/mappagequestions.h"
#include "survey/questions/textesquestions.h"

void TDV_ChangePassword::SaveStream(TStream& Flx)
{
    TObjetDVBase::SaveStream(Flx);
    // The block is built in memory first because its size has to be written ahead of it.
    TMemoryStream bloc;
    StreamWriteInt32(bloc, FOldPassWord);
    StreamWriteAnsiStr(bloc, FModeleHTML);
    StreamWriteInt32(Flx, static_cast<qint32>(bloc.Size()));
    // The copy reads from the current position, which is at the end after the writes.
    bloc.SetPosition(0);
    Flx.CopyFrom(bloc, bloc.Size());
}

void TDV_ChangePassword::LoadStream(TStream& Flx)
{
    TObjetDVBase::LoadStream(Flx);
    // A record that stops after the base fields is accepted, and the two fields keep the values
    // they had.
    if (Flx.AtEnd())
        return;
    const qint32 taille = StreamReadInt32(Flx);
    if (taille <= 0 || Flx.AtEnd())
        return;
    if (taille > Flx.Remaining())
        throw EReadError(SReadError);
    TMemoryStream bloc;
    // The whole block is taken from the stream at once, so the next read starts after it even if
    // the block holds more than the two fields read below.
    bloc.CopyFrom(Flx, taille);
    bloc.SetPosition(0);
    if (!bloc.AtEnd())
        FOldPassWord = StreamReadInt32(bloc);
    // Each field is read only while bytes remain, so a block holding just the number leaves the
    // template unchanged.
    if (!bloc.AtEnd())
        StreamReadAnsiStr(bloc, FModeleHTML);
}

QString TDV_ChangePassword::GetTypeObjet() const
{
    return STypeChangePassword;
}

TVultarQuestion* TDV_ChangePassword::GetVultarQuestion() const
{
    auto question = std::make_unique<TvultarTexte>();
    MetTitreVultarLibelle(*this, *question);
    question->NbrRep = 1;
    question->Champ = FNbCaracteres;
    // The pointer is released to the caller, who then owns the question.
    return question.release();
}

void TDV_ChangePassword::Init(const QString& Fld)
{
    TObjetDVBase::Init(Fld);
    FModeleHTML.clear();
    FNbCaracteres = 30;
    FOldPassWord = -1;
}

void TDV_ChangePassword::GetFichierAttached(TStringList& TSL)
{
    TObjetDVBase::GetFichierAttached(TSL);
    // The template itself is listed first; the files it refers to follow only if it can be loaded.
    AjouteFichierQuestion(TSL, FModeleHTML);
    TTagParserHTML page;
    if (FModeleHTML.isEmpty() || !page.LoadFromFile(FModeleHTML, true))
        return;
    page.FichiersAttache(TSL);
}

void TDV_ChangePassword::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    TObjetDVBase::CopySource(Source, TypeCopie);
    const auto* source = dynamic_cast<const TDV_ChangePassword*>(&Source);
    if (!source || !CopieChampsQuestion(TypeCopie))
        return;
    FOldPassWord = source->FOldPassWord;
    FModeleHTML = source->FModeleHTML;
}

void TDV_ChangePassword::GetHTML(TObject* Sender, TStringList& TSL, bool)
{
    GetRepresentSaisieHTML(Sender, TSL);
}

int TDV_ChangePassword::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*,
                                 QList<TObject*>*, bool, int& Index)
{
    SetTLDVPageHTML(PHtm, IdxPHtm);
    if (PHtm && IdxPHtm >= 0 && IdxPHtm < PHtm->Count())
        GetHTML(Sender, PHtm->GetItem(IdxPHtm)->CorpsHTML, false);
    // Index comes back unchanged, since this element writes nothing beyond itself.
    return Index;
}

void TDV_ChangePassword::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    // The field is set to 1 before the submit function is called, so the value leaves with the
    // form.
    TSL.Add(Format(QStringLiteral("<a href=\"#\" onclick=\"javascript:document.MRLFLD.CHANGEPWD.value='1';"
                                  "verif_avt_submit(%d,document.MRLFLD,true)\">%s</a>"),
                   {NoPage(), TexteVersHTML(Libelle(), true, false)}));
}
