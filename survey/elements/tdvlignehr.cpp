/*
 * Draws a horizontal rule from a width in percent, a thickness and a position. The three values
 * are set by Init, kept in the stream after the base class's part, and turned into an HR tag by
 * GetHTML. GetHTML2 puts that tag inside the zone that carries the element's initial display
 * style.
 */
#include "survey/elements/tdvlignehr.h"

#include "base/format.h"
#include "base/streamio.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/outilscontenus.h"
#include "survey/elements/ressourcescontenus.h"
#include "survey/model/tdvpagehtml.h"

void TDVLigneHR::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    Largeur = 100;
    Hauteur = 1;
    PosLigne = TPosLigne::tlCenter;
    LeTexte(SLigneHR);
}

QString TDVLigneHR::GetTypeObjet() const
{
    return SLigneHR;
}

void TDVLigneHR::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    // Two 32-bit integers, then one byte: LoadStream has to read the same widths in the same
    // order.
    StreamWriteInt32(Flx, Largeur);
    StreamWriteInt32(Flx, Hauteur);
    StreamWriteByte(Flx, static_cast<quint8>(PosLigne));
}

void TDVLigneHR::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    LecteurChamps l(Flx);
    l.Int(Largeur);
    l.Int(Hauteur);
    l.Octet(PosLigne);
}

void TDVLigneHR::GetHTML(TObject*, TStringList& TSL, bool)
{
    // In the format, %%  gives a literal percent sign: width 50 and thickness 2 write WIDTH="50%"
    // and SIZE="2". A centred rule carries no ALIGN because HTML centres it by default, and any
    // value other than centre or right is drawn on the left.
    switch (PosLigne) {
    case TPosLigne::tlCenter:
        TSL.Add(Format(QStringLiteral("<HR WIDTH=\"%d%%\"  SIZE=\"%d\"> "), {Largeur, Hauteur}));
        break;
    case TPosLigne::tlRight:
        TSL.Add(Format(QStringLiteral("<HR WIDTH=\"%d%%\"  SIZE=\"%d\"  ALIGN=\"%s\"> "),
                       {Largeur, Hauteur, QStringLiteral("RIGHT")}));
        break;
    default:
        TSL.Add(Format(QStringLiteral("<HR WIDTH=\"%d%%\"  SIZE=\"%d\"  ALIGN=\"%s\"> "),
                       {Largeur, Hauteur, QStringLiteral("LEFT")}));
        break;
    }
}

int TDVLigneHR::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*, bool,
                         int& Index)
{
    // With no page at that index nothing is written, so no zone is left open.
    TDVPageHTML* page = PageContenu(PHtm, IdxPHtm);
    if (!page)
        return Index;
    QString zone;
    GetStyleAffichageInitial(zone);
    page->CorpsHTML.Add(zone);
    GetHTML(Sender, page->CorpsHTML, false);
    page->CorpsHTML.Add(QStringLiteral("</DIV>"));
    return Index;
}

void TDVLigneHR::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVLigneHR*>(&Source);
    // A source of another class, or a copy of notes alone, stops after the base class's part and
    // leaves the rule's look unchanged.
    if (!s || TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    Largeur = s->Largeur;
    Hauteur = s->Hauteur;
    PosLigne = s->PosLigne;
}
