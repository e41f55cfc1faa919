/*
 * Keeps a list of question elements by their position in the document and writes it to the page as
 * one hidden TRI field of question numbers. Actualise shifts the positions when the document
 * changes. They become numbers only in GetHTML, so a change of numbering alone needs no update
 * here.
 */
#include "survey/elements/tdvtrisimple.h"

#include "base/format.h"
#include "base/streamio.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/outilscontenus.h"
#include "survey/elements/ressourcescontenus.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tdvpagehtml.h"

void TDVTriSimple::Init(const QString& Fld)
{
    TDVCstmTri::Init(Fld);
    LeTexte(STri);
    FLibelleATraduire = true;
    TypeDeGraphe = TTypeDeGraphe::tgNone;
}

QString TDVTriSimple::GetTypeObjet() const
{
    return STri;
}

void TDVTriSimple::SaveStream(TStream& Flx)
{
    TDVCstmTri::SaveStream(Flx);
    StreamWriteInt32(Flx, static_cast<qint32>(TypeDeGraphe));
    StreamWriteInt32(Flx, ListQuest.Count());
    for (int i = 0; i < ListQuest.Count(); ++i)
        StreamWriteInt32(Flx, ListQuest.GetEntier(i));
}

// Reads in the order of SaveStream: graph type, count, entries. The list is emptied first and
// filled until the count is reached or a read fails, so a short record keeps the entries read
// before its end.
void TDVTriSimple::LoadStream(TStream& Flx)
{
    TDVCstmTri::LoadStream(Flx);
    ListQuest.Clear();
    LecteurChamps l(Flx);
    l.Enum(TypeDeGraphe);
    qint32 n = 0;
    if (!l.Int(n))
        return;
    qint32 valeur = 0;
    for (qint32 i = 0; i < n && l.Int(valeur); ++i)
        ListQuest.Add(valeur);
}

void TDVTriSimple::Actualise(TInfoObjetDV& IODV)
{
    TDVCstmTri::Actualise(IODV);
    // The entries are element positions: they move with the elements.
    for (int i = 0; i < ListQuest.Count(); ++i)
        ListQuest.SetEntier(i, DecaleIndexAbsolu(ListQuest.GetEntier(i), IODV));
}

// If positions 4 and 9 hold questions 3 and 7, the value is Q3;Q7. The field is written even when
// there is no document or no question, with an empty value.
void TDVTriSimple::GetHTML(TObject*, TStringList& TSL, bool)
{
    const IDocumentDV* document = DocumentDV();
    QStringList questions;
    for (int i = 0; i < ListQuest.Count(); ++i) {
        const TObjetDV* q = document ? document->GetObjetDV(ListQuest.GetEntier(i)) : nullptr;
        // An entry that names no element of the document is left out.
        if (q)
            questions.append(QStringLiteral("Q%1").arg(q->NoVulQuestion()));
    }
    TSL.Add(
        Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"TRI\" VALUE=\"%s\">"), {questions.join(u';')}));
}

int TDVTriSimple::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                           bool InTableau, int& Index)
{
    if (TDVPageHTML* page = PageContenu(PHtm, IdxPHtm))
        GetHTML(Sender, page->CorpsHTML, InTableau);
    return Index;
}

void TDVTriSimple::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TDVCstmTri::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVTriSimple*>(&Source);
    // For tcAttrNotes, or a source of another class, the copy stops at the inherited part.
    if (!s || TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    TypeDeGraphe = s->TypeDeGraphe;
    ListQuest.Assign(s->ListQuest);
}
