/*
 * Holds a list of HTML lines and hands it out unchanged. The page, answer and table outputs all
 * end in GetRepresentSaisieHTML, which appends the stored lines to the caller's list, so a change
 * there reaches each of them. The lines are saved after the inherited fields and must be read back
 * in that order.
 */
#include "survey/elements/tdvobjethtml.h"

#include "survey/elements/elementsstream.h"
#include "survey/elements/outilscontenus.h"
#include "survey/elements/ressourcescontenus.h"
#include "survey/model/tdvpagehtml.h"

void TDVObjetHTML::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    FState = TChampsStringState::ssInvisible;
    FTexteObjetHTML.Clear();
    LeTexte(GetTypeObjet());
}

QString TDVObjetHTML::GetTypeObjet() const
{
    return SObjetHTML;
}

void TDVObjetHTML::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    EcritListeAnsi(Flx, FTexteObjetHTML);
}

void TDVObjetHTML::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    FTexteObjetHTML.Clear();
    LecteurChamps(Flx).ListeAnsi(FTexteObjetHTML);
}

void TDVObjetHTML::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    TSL.AddStrings(FTexteObjetHTML);
}

void TDVObjetHTML::GetHTML(TObject* Sender, TStringList& TSL, bool)
{
    GetRepresentSaisieHTML(Sender, TSL);
}

void TDVObjetHTML::GetReponseHtml(TObject* Sender, TStringList& TSL, bool, bool)
{
    GetRepresentSaisieHTML(Sender, TSL);
}

void TDVObjetHTML::GenTableau(TObject* Sender, TStringList& TSL, bool, bool)
{
    GetRepresentSaisieHTML(Sender, TSL);
}

int TDVObjetHTML::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                           bool InTableau, int& Index)
{
    // When PageContenu gives no page, nothing is written. Index goes back unchanged either way,
    // since the element takes up only its own place.
    if (TDVPageHTML* page = PageContenu(PHtm, IdxPHtm))
        GetHTML(Sender, page->CorpsHTML, InTableau);
    return Index;
}

void TDVObjetHTML::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    // Copying onto itself would clear the lines before they could be read.
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVObjetHTML*>(&Source);
    // With tcAttrNotes, or a source of another class, only the inherited part is copied and the
    // lines stay as they are.
    if (!s || TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    FTexteObjetHTML.Clear();
    FTexteObjetHTML.AddStrings(s->FTexteObjetHTML);
}
