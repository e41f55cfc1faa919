/*
 * Puts a line break in the page, or a blank cell when the element stands in a table. Page output
 * goes through GetHTML2 to GetHTML and leaves the index as it was.
 */
#include "survey/elements/tdvsautdeligne.h"

#include "base/tobjtableauhtml.h"
#include "survey/elements/outilscontenus.h"
#include "survey/elements/ressourcescontenus.h"
#include "survey/model/tdvpagehtml.h"

void TDVSautDeLigne::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    LeTexte(SSautDeLigne);
    FState = TChampsStringState::ssInvisible;
}

QString TDVSautDeLigne::GetTypeObjet() const
{
    return SSautDeLigne;
}

void TDVSautDeLigne::GetHTML(TObject*, TStringList& TSL, bool)
{
    TSL.Add(QStringLiteral("<BR>"));
}

int TDVSautDeLigne::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                             bool InTableau, int& Index)
{
    // Nothing is written when there is no page for this index.
    if (TDVPageHTML* page = PageContenu(PHtm, IdxPHtm))
        GetHTML(Sender, page->CorpsHTML, InTableau);
    return Index;
}

void TDVSautDeLigne::GetCelluleTableau(TObject*, TObjTableauHTML& ObjTableau, int& ACol, int& ARow)
{
    // The cell gets a non-breaking space, so that it has content without adding a line; if no cell
    // is made, nothing is written.
    if (TCellule* cellule = ObjTableau.MakeCellule(ACol, ARow))
        cellule->Html = QStringLiteral("&nbsp;");
}
