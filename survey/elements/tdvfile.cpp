/*
 * Writes a file input in three settings: bare, as a labelled table row, or as a plain cell. The
 * input itself comes from GetRepresentSaisieHTML in all of them, so a change there reaches every
 * layout.
 */
#include "survey/elements/tdvfile.h"

#include "base/format.h"
#include "survey/elements/outilscontenus.h"
#include "survey/elements/ressourcescontenus.h"
#include "survey/model/tdvpagehtml.h"

void TDVFile::Init(const QString& Fld)
{
    // The base call comes first so that the label and state set here are the ones that remain.
    TObjetDV::Init(Fld);
    LeTexte(SBoutonParcourir);
    FState = TChampsStringState::ssInvisible;
}

QString TDVFile::GetTypeObjet() const
{
    return SBoutonParcourir;
}

void TDVFile::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    // The name follows the element's position: at index 7 it is FILE_7, and moving the element
    // changes it.
    TSL.Add(Format(QStringLiteral("<INPUT TYPE=\"FILE\" NAME=\"FILE_%d\">"), {AbsoluteIndex()}));
}

void TDVFile::GenTableau(TObject* Sender, TStringList& TSL, bool WithLabel, bool WithTR)
{
    TStringList contenu;
    GetRepresentSaisieHTML(Sender, contenu);
    AjouteLigneTableau(TSL, *this, contenu, WithLabel, WithTR);
}

void TDVFile::GetHTML(TObject* Sender, TStringList& TSL, bool Tableau)
{
    if (Tableau)
        GenTableau(Sender, TSL, true, true);
    else
        GetRepresentSaisieHTML(Sender, TSL);
}

int TDVFile::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                      bool InTableau, int& Index)
{
    // Without a page nothing is written, and the index comes back unchanged either way.
    if (TDVPageHTML* page = PageContenu(PHtm, IdxPHtm)) {
        GetHTML(Sender, page->CorpsHTML, InTableau);
        AjouteSautsDeLigne(page->CorpsHTML);
    }
    return Index;
}

void TDVFile::GetReponseHtml(TObject* Sender, TStringList& TSL, bool, bool WithTR)
{
    if (WithTR)
        TSL.Add(QStringLiteral("<TR>"));
    TSL.Add(QStringLiteral("<TD>"));
    GetRepresentSaisieHTML(Sender, TSL);
    TSL.Add(QStringLiteral("</TD>"));
    if (WithTR)
        TSL.Add(QStringLiteral("</TR>"));
}
