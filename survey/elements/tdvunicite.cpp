/*
 * Holds the questions whose combined answers must be unique and writes the message shown when they
 * are not. Each item knows its question in two ways: the index stored in the record and the
 * pointer used in memory. Loading gives only the index; the refresh sent after loading, passed
 * down by Actualise from the element to the list to the items, turns it into a pointer. From then
 * on the pointer decides, and the index is worked out from it on saving.
 */
#include "survey/elements/tdvunicite.h"

#include "base/format.h"
#include "base/streamio.h"
#include "base/ttag.h"
#include "base/webtext.h"
#include "platform/tfont.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/outilscontenus.h"
#include "survey/elements/ressourcescontenus.h"
#include "survey/model/dvstextes.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/scripts/balisestexte.h"

// ---- one question -------------------------------------------------------------------------------

qint32 TDVUniciteItem::QuestionIdx()
{
    // An item read but not yet resolved keeps the index it was read with, so
    // that saving before the refresh loses nothing; a deletion clears both.
    if (Question)
        FQuestionIdx = Question->AbsoluteIndex();
    return FQuestionIdx;
}

// An empty block leaves the index at -1, which Actualise takes as no question.
void TDVUniciteItem::LoadStream(TStream& block)
{
    if (!block.AtEnd())
        FQuestionIdx = StreamReadInt32(block);
}

void TDVUniciteItem::SaveStream(TStream& block)
{
    StreamWriteInt32(block, QuestionIdx());
}

void TDVUniciteItem::Actualise(TInfoObjetDV& IODV)
{
    // Insertions and moves need no case here: the pointer still designates the same element, and
    // QuestionIdx asks it for its current index. Only events that create, destroy or replace the
    // object matter.
    switch (IODV.TypeModifOriginal()) {
    case TTMajQuestionnaire::ttmLoad:
        // The index can be resolved only once the elements are loaded, hence here and not in
        // LoadStream.
        if (FQuestionIdx != -1 && dynamic_cast<TLDVNode*>(IODV.LNodeGen()))
            Question = ResoudIndexApresChargement(FQuestionIdx, IODV);
        break;
    case TTMajQuestionnaire::ttmDelete:
    case TTMajQuestionnaire::ttmDeletePage:
        Question = EffaceReferenceEtIndex(FQuestionIdx, Question, IODV);
        break;
    case TTMajQuestionnaire::ttmChangeType:
        // A change of type puts another object in place of the question, so the old pointer must
        // not be kept.
        Question = RemplaceReferenceObjet(Question, IODV);
        break;
    default:
        break;
    }
}

// ---- the list -----------------------------------------------------------------------------------

TDVUniciteItem* TDVUniciteItems::Add()
{
    auto item = New<TDVUniciteItem>();
    item->Owner = this;
    // Taken before the move, which leaves item empty.
    TDVUniciteItem* ajoute = item.get();
    TTypedListWithStream<TDVUniciteItem>::Add(std::move(item));
    return ajoute;
}

void TDVUniciteItems::LoadItem(TStream& flx)
{
    // Going through Add gives the item its Owner before its fields are read.
    Add()->LoadFromStream(flx);
}

void TDVUniciteItems::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

// The copies point to the same questions, which neither list owns. The list is cleared first, so
// assigning it to itself would lose everything; TDVUnicite::CopySource returns early in that case.
void TDVUniciteItems::Assign(const TDVUniciteItems& Source)
{
    Clear();
    for (int i = 0; i < Source.Count(); ++i)
        Add()->Question = Source.Items(i)->Question;
}

// A null Question finds the first item that has no question yet.
int TDVUniciteItems::IndexOfQuestion(const TObjetDV* Question) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Question == Question)
            return i;
    return -1;
}

void TDVUniciteItems::Actualise(TInfoObjetDV& IODV)
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->Actualise(IODV);
}

QString TDVUniciteItems::Information() const
{
    QStringList numeros;
    for (int i = 0; i < Count(); ++i)
        if (const TObjetDV* q = Items(i)->Question)
            numeros.append(QStringLiteral("Q%1").arg(q->NoVulQuestion()));
    return numeros.join(QStringLiteral(", "));
}

// ---- the element --------------------------------------------------------------------------------

void TDVUnicite::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    FQuestions.Owner = this;
    FQuestions.Clear();
    PosTxt = TPosTxt::tsLeft;
    FFontParDefaut = false;
}

QString TDVUnicite::GetTypeObjet() const
{
    return SControleUnicite;
}

void TDVUnicite::SaveStream(TStream& Flx)
{
    // Must come before the inherited save, so that the flag is false by then whatever happened
    // since Init.
    FFontParDefaut = false;
    TObjetDV::SaveStream(Flx);
    FQuestions.SaveToStream(Flx);
    StreamWriteByte(Flx, static_cast<quint8>(PosTxt));
}

void TDVUnicite::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    FQuestions.Owner = this;
    FQuestions.LoadFromStream(Flx);
    // A record that ends before this byte keeps the current alignment.
    if (!Flx.AtEnd())
        PosTxt = static_cast<TPosTxt>(StreamReadByte(Flx));
}

void TDVUnicite::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    FQuestions.Actualise(IODV);
}

void TDVUnicite::setFieldInfo()
{
    FieldInfo = QStringLiteral("%1 : %2").arg(GetTypeObjet(), FQuestions.Information());
}

void TDVUnicite::GetHTML(TObject* Sender, TStringList& TSL, bool Tableau)
{
    if (Tableau)
        GenTableau(Sender, TSL, true, true);
    else
        GetRepresentSaisieHTML(Sender, TSL);
}

int TDVUnicite::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                         bool InTableau, int& Index)
{
    TDVPageHTML* page = PageContenu(PHtm, IdxPHtm);
    if (!page)
        return Index;
    QString zone;
    GetStyleAffichageInitial(zone);
    // The server checks uniqueness; respondents see the message only when
    // it answers that the combination exists already.
    if (IsModDeploiement()) {
        // The opening tag is parsed again so that the style can be set as an attribute, whatever
        // else the tag already carries.
        TTag tag;
        tag.SetTag(zone);
        tag.SetValeur(QStringLiteral("style"), QStringLiteral("display:none"));
        zone = tag.Text();
    }
    page->CorpsHTML.Add(zone);
    GetHTML(Sender, page->CorpsHTML, InTableau);
    // Line breaks separate the message from what follows; they are left out in a table and for an
    // element displayed on condition.
    if (!InTableau && !AffichageConditionnel())
        AjouteSautsDeLigne(page->CorpsHTML);
    // Closes the zone opened by the tag from GetStyleAffichageInitial, so the two lines must stay
    // paired.
    page->CorpsHTML.Add(QStringLiteral("</DIV>"));
    return Index;
}

void TDVUnicite::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    static const QString alignements[] = {QStringLiteral("LEFT"), QStringLiteral("CENTER"),
                                          QStringLiteral("RIGHT")};
    // Tags are replaced in the raw label, before TexteVersHTML, so the text they bring in is
    // converted along with the rest.
    const QString texte = RemplaceBalisesTexte(Libelle(), dynamic_cast<const TLDVNode*>(DocumentDV()));
    // The bound keeps the index inside the table whatever byte LoadStream read: 7 gives 2, hence
    // RIGHT.
    const QString alignement = alignements[qBound(0, static_cast<int>(PosTxt), 2)];
    // In the preview the message is wrapped in a clickable span whose target carries the element's
    // absolute index; the closing span below depends on the same flag.
    const bool apercu = IsModApercuHTML();
    if (apercu)
        TSL.Add(Format(
            QStringLiteral("<span style=\"cursor:pointer\" onclick=\"document.location='Click(%d)'\">"),
            {AbsoluteIndex()}));
    // Two nested tables: the outer one takes the full width so that the alignment has room to act,
    // the inner one is only as wide as its text.
    TSL.Add(QStringLiteral("<TABLE WIDTH=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">"));
    TSL.Add(QStringLiteral("<TR>"));
    TSL.Add(Format(QStringLiteral("<TD AlIGN=\"%s\">"), {alignement}));
    TSL.Add(QStringLiteral("<TABLE border=\"0\" cellspacing=\"0\" cellpadding=\"0\">"));
    TSL.Add(QStringLiteral("<TR>"));
    TSL.Add(Format(QStringLiteral("<TD AlIGN=\"%s\">"), {alignement}));
    TSL.Add(FormatTextePoliceHTML(*Font, TexteVersHTML(texte, false, false)));
    // Closes cell, row and table twice, the inner table first.
    for (const char* fin : {"</TD>", "</TR>", "</TABLE>", "</TD>", "</TR>", "</TABLE>"})
        TSL.Add(QLatin1String(fin));
    if (apercu)
        TSL.Add(QStringLiteral("</span>"));
}

void TDVUnicite::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVUnicite*>(&Source);
    // Notes-only copies, and sources of another class, leave the question list and alignment
    // untouched.
    if (!s || TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    FQuestions.Assign(s->FQuestions);
    PosTxt = s->PosTxt;
}
