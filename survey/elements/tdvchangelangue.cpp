/*
 * Offers the languages of the document as a drop-down list or a row of flags, and emits the page
 * script calls that change the language. The element owns a list of options, one item per language
 * with caption, image and translations; an item reaches the document through the list and then the
 * element. The languages shown come from the document, and the options only refine how they look.
 * GetHTML2 must record the page before the markup is built, because the markup step also adds a
 * start call to that page.
 */
#include "survey/elements/tdvchangelangue.h"
#include "survey/model/copiesressources.h"

#include "base/format.h"
#include "base/langues.h"
#include "base/streamframing.h"
#include "base/streamio.h"
#include "base/tcellule.h"
#include "base/tlobjlangue.h"
#include "base/tobjtableauhtml.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/elementsstream.h"
#include "survey/model/dvstraductions.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tldvpagehtml.h"

namespace {

const QString SChangerLangue = QStringLiteral("Changer la langue");

} // namespace

// ---- one language --------------------------------------------------------------------------------------

IDocumentDV* TDVObjParamChangeLangueItem::Document() const
{
    // Climbs from item to list to element to document; an item or a list without an owner gives
    // null, which callers have to accept.
    return FOwner && FOwner->Owner() ? FOwner->Owner()->DocumentDV() : nullptr;
}

void TDVObjParamChangeLangueItem::Init()
{
    TObjectWithStream::Init();
    FTexte.clear();
    FichierImage.clear();
    LangueID = 0;
    Traduction.Clear();
}

void TDVObjParamChangeLangueItem::SaveStream(TStream& block)
{
    // The translations stay outside the sized block, so LoadStream must read them from the outer
    // stream and not from the block.
    EcritCadreAction(block, [&](TStream& b) {
        StreamWriteAnsiStr(b, FTexte);
        StreamWriteAnsiStr(b, FichierImage);
        StreamWriteInt32(b, LangueID);
    });
    Traduction.SaveToStream(block);
}

void TDVObjParamChangeLangueItem::LoadStream(TStream& block)
{
    // At the end of the stream the item keeps the values it already has.
    if (block.AtEnd())
        return;
    TMemoryStream b;
    ReadSubBlockMaybeCut(block, b);
    // The block has just been filled, so it is rewound before the fields are read in the order
    // SaveStream wrote them.
    b.SetPosition(0);
    LecteurChamps l(b);
    l.Ansi(FTexte);
    l.Ansi(FichierImage);
    l.Int(LangueID);
    Traduction.LoadFromStream(block);
}

QString TDVObjParamChangeLangueItem::AsWideString() const
{
    // The document may be null here when the item is not attached.
    return TexteTraduit(Document(), FTexte, Traduction);
}

// The reference caption travels with its translations, whatever language
// is active while copying.
void TDVObjParamChangeLangueItem::Assign(const TDVObjParamChangeLangueItem& Source)
{
    FTexte = Source.FTexte;
    FichierImage = Source.FichierImage;
    LangueID = Source.LangueID;
    Traduction.Assign(Source.Traduction);
}

void TDVObjParamChangeLangueItem::ListeObjLangue(TLObjLangue& Lst)
{
    // An empty caption is represented by the name of the language, so that there is still a
    // reference text to translate.
    if (IDocumentDV* document = Document())
        document->CheckTraduction(Traduction, FTexte.isEmpty() ? GetNomLangue(LangueID) : AsWideString());
    // The list receives the address of a member of this item, so the pointer is good only as long
    // as the item exists.
    Lst.Add(&Traduction);
}

void TDVObjParamChangeLangue::LoadItem(TStream& flx)
{
    // A missing item is an error here, whereas the element's own LoadStream accepts a stream that
    // ends early.
    if (flx.AtEnd())
        throw EReadError(SReadError);
    // The list is passed as owner so that the item can find its document.
    auto item = New<TDVObjParamChangeLangueItem>(this);
    item->LoadFromStream(flx);
    TTypedListWithStream::Add(std::move(item));
}

void TDVObjParamChangeLangue::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

TDVObjParamChangeLangueItem* TDVObjParamChangeLangue::Add()
{
    auto item = New<TDVObjParamChangeLangueItem>(this);
    // The raw pointer is taken before the move, which leaves the unique_ptr empty; the list then
    // owns the item and the caller must not delete it.
    TDVObjParamChangeLangueItem* p = item.get();
    TTypedListWithStream::Add(std::move(item));
    return p;
}

void TDVObjParamChangeLangue::Assign(const TDVObjParamChangeLangue& Source)
{
    // Without this test, copying a list onto itself would clear the source before reading it.
    if (&Source == this)
        return;
    Clear();
    for (int i = 0; i < Source.Count(); ++i)
        Add()->Assign(*Source.Items(i));
}

int TDVObjParamChangeLangue::IndexOfLangueID(qint32 LangueID) const
{
    // If two items carry the same language, the first one wins. A result of -1 means that the
    // language has no options, which is a normal case for the callers.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->LangueID == LangueID)
            return i;
    return -1;
}

void TDVObjParamChangeLangue::ListeObjLangue(TLObjLangue& Lst)
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->ListeObjLangue(Lst);
}

// ---- the element ---------------------------------------------------------------------------------------

TDVChangeLangue::TDVChangeLangue(TObject* AOwner)
    : TObjetDV(AOwner), FOptionsLangues(std::make_unique<TDVObjParamChangeLangue>(this))
{
}

TDVChangeLangue::~TDVChangeLangue() = default;

void TDVChangeLangue::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    LeTexte(SChangerLangue);
    SetLibelleATraduire(true);
    TypeAffichage = TTypeAffChangeLangue::tacDrapeaux;
    Alignement = TPlaceImageHoriz::thCenter;
    UseStockDansQuest = false;
    StockDansQuest = 0;
    NePasChangerDePage = false;
    FOptionsLangues->Init();
    FOptionsLangues->Clear();
}

QString TDVChangeLangue::GetTypeObjet() const
{
    return SChangerLangue;
}

void TDVChangeLangue::SetLibelle(const QString& Chaine)
{
    TObjetDV::SetLibelle(Chaine);
    // Built from FTexte after the base call has run, so the name follows the text as stored and
    // not the raw argument. A text "Menu" gives "Changer la langue : Menu".
    FFieldName = Format(QStringLiteral("%s : %s"), {GetTypeObjet(), FTexte});
}

void TDVChangeLangue::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    // The order of the fields is the file format. NePasChangerDePage comes after the list, and
    // LoadStream has to follow the same order.
    EcritCadreAction(Flx, [&](TStream& b) {
        StreamWriteByte(b, static_cast<quint8>(TypeAffichage));
        StreamWriteBool(b, UseStockDansQuest);
        StreamWriteInt32(b, StockDansQuest);
        StreamWriteByte(b, static_cast<quint8>(Alignement));
        FOptionsLangues->SaveToStream(b);
        StreamWriteBool(b, NePasChangerDePage);
    });
}

void TDVChangeLangue::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    if (Flx.AtEnd())
        return;
    TMemoryStream b;
    ReadSubBlockMaybeCut(Flx, b);
    b.SetPosition(0);
    LecteurChamps l(b);
    l.Octet(TypeAffichage);
    l.Bool(UseStockDansQuest);
    l.Int(StockDansQuest);
    l.Octet(Alignement);
    // The list is read straight from the block between two reads through l, so both advance the
    // same stream position.
    FOptionsLangues->LoadFromStream(b);
    l.Bool(NePasChangerDePage);
}

void TDVChangeLangue::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    // The question is referred to by number, so the number has to be adjusted when the questions
    // are renumbered.
    StockDansQuest = DecaleNoQuestion(StockDansQuest, IODV);
}

void TDVChangeLangue::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    // For this kind of copy, what the base class copies is enough and the language settings stay
    // as they are.
    if (TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    // A source of another class contributes only its common part, copied above.
    if (const auto* s = dynamic_cast<const TDVChangeLangue*>(&Source)) {
        TypeAffichage = s->TypeAffichage;
        UseStockDansQuest = s->UseStockDansQuest;
        StockDansQuest = s->StockDansQuest;
        Alignement = s->Alignement;
        FOptionsLangues->Assign(*s->FOptionsLangues);
        NePasChangerDePage = s->NePasChangerDePage;
    }
}

void TDVChangeLangue::CopierFichierAttache(const QString& Path, TCopiesRessources& Copies)
{
    TObjetDV::CopierFichierAttache(Path, Copies);
    for (int i = 0; i < FOptionsLangues->Count(); ++i) {
        // Required by the call; the value is not used afterwards.
        QString stocke;
        CopieSansEcraser(Copies, Path, FOptionsLangues->Items(i)->FichierImage, stocke);
    }
}

void TDVChangeLangue::GetFichierAttached(TStringList& TSL)
{
    TObjetDV::GetFichierAttached(TSL);
    // An image whose file is missing is left out, in line with GetRepresentSaisieHTML, which then
    // shows the language name.
    for (int i = 0; i < FOptionsLangues->Count(); ++i)
        if (FileExists(FOptionsLangues->Items(i)->FichierImage))
            TSL.Add(FOptionsLangues->Items(i)->FichierImage);
}

TLObjLangue* TDVChangeLangue::GetListeObjLangue()
{
    TLObjLangue* liste = TObjetDV::GetListeObjLangue();
    // The captions need the document to prepare their translations, so without one the base list
    // is returned unchanged.
    if (DocumentDV())
        FOptionsLangues->ListeObjLangue(*liste);
    return liste;
}

void TDVChangeLangue::GetHTML(TObject* Sender, TStringList& TSL, bool)
{
    GetRepresentSaisieHTML(Sender, TSL);
}

int TDVChangeLangue::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                              bool InTableau, int& Index)
{
    // Must precede GetHTML: GetRepresentSaisieHTML reads this page back to add its start call.
    SetTLDVPageHTML(PHtm, IdxPHtm);
    if (!PHtm || IdxPHtm < 0 || IdxPHtm >= PHtm->Count())
        return Index;
    TStringList& corps = PHtm->GetItem(IdxPHtm)->CorpsHTML;
    GetHTML(Sender, corps, InTableau);
    // In a table the cell handles the layout, and a conditional element gets no line breaks
    // either.
    if (!InTableau && !AffichageConditionnel())
        AjouteSautsDeLigne(corps);
    return Index;
}

void TDVChangeLangue::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    if (!document)
        return;
    TStringList lignes;
    const QString np = NePasChangerDePage ? QStringLiteral("true") : QStringLiteral("false");
    // Zero is passed to the script when no question stores the choice.
    qint32 q = 0;
    if (UseStockDansQuest) {
        q = StockDansQuest;
        const int i = document->IndexOfQuest(q);
        // When the question is on another page, this page has no field for it, so an empty hidden
        // one is added: question 12 gives a field named Q12. A number that is not found adds no
        // field.
        if (i >= 0 && document->GetObjetDV(i)->NoPage() != NoPage())
            lignes.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"Q%d\" value=\"\">"), {q}));
    }
    static const char* const alignements[] = {"LEFT", "CENTER", "RIGHT"};
    // The index is capped at 2 to stay inside the array, so a larger value gives RIGHT.
    lignes.Add(Format(QStringLiteral("<TABLE align=\"%s\"><tr><td>"),
                      {QString::fromLatin1(alignements[qMin<int>(static_cast<int>(Alignement), 2)])}));
    TLDVPageHTML* pages = nullptr;
    int idx = -1;
    getTLDVPageHTML(pages, idx);
    // The start call is skipped when the element has no page, for instance when GetHTML is called
    // on its own.
    if (pages && idx >= 0 && idx < pages->Count()) {
        TDVPageHTML* page = pages->GetItem(idx);
        page->UseListeInit_Perso = true;
        page->ListeInit_Perso.Add(Format(QStringLiteral("DemandeChangeLangue(\"%s\",%d,false,true);"),
                                         {document->LangueReference(), q}));
    }
    const TObjLangue& langues = document->Langues();
    auto legende = [this](qint32 langueID) {
        const int o = FOptionsLangues->IndexOfLangueID(langueID);
        // The test is on the stored caption, not on its translation: a language without a caption
        // in the reference language shows its name.
        if (o >= 0 && !FOptionsLangues->Items(o)->TexteStocke().isEmpty())
            return FOptionsLangues->Items(o)->AsWideString();
        return GetNomLangue(langueID);
    };
    switch (TypeAffichage) {
    case TTypeAffChangeLangue::tacListeDeroulante:
        // The third argument is false here and true for the flags. With question 12 and page
        // changes allowed, the call ends in 12,false,false.
        lignes.Add(
            Format(QStringLiteral("<SELECT onchange=\"DemandeChangeLangue(this[this.selectedIndex].value,%d,"
                                  "false,%s)\">"),
                   {q, np}));
        for (int i = 0; i < langues.Count(); ++i) {
            const QString code = langues.GetLangueExt(i);
            // The option selected at first is the reference language of the document.
            lignes.Add(Format(code == document->LangueReference()
                                  ? QStringLiteral("<OPTION VALUE=\"%s\" selected>%s</OPTION>")
                                  : QStringLiteral("<OPTION VALUE=\"%s\">%s</OPTION>"),
                              {code, legende(langues.GetLangueID(i))}));
        }
        lignes.Add(QStringLiteral("</SELECT>"));
        break;
    case TTypeAffChangeLangue::tacDrapeaux: {
        // Without a language to offer, a table of no cell is an empty row.
        if (langues.Count() == 0)
            break;
        TObjTableauHTML tableau;
        tableau.CellPadding = 1;
        tableau.Cellspacing = 1;
        tableau.SetRowCount(1);
        // One row with a column per language: three languages give cells 0 to 2 of row 0. The size
        // is set before the cells are created.
        tableau.SetColCount(langues.Count());
        for (int i = 0; i < langues.Count(); ++i) {
            const qint32 id = langues.GetLangueID(i);
            const int o = FOptionsLangues->IndexOfLangueID(id);
            const QString image = o >= 0 ? FOptionsLangues->Items(o)->FichierImage : QString();
            // The file is tested with its full path but named without its folder in the page, so
            // the image has to be delivered beside the page.
            const QString contenu =
                !image.isEmpty() && FileExists(image)
                    ? Format(QStringLiteral("<IMG src=\"%s\" border=\"0\">"), {ExtractFileName(image)})
                    : GetNomLangue(id);
            tableau.MakeCellule(i, 0)->Html =
                Format(QStringLiteral("<a href=\"javascript:DemandeChangeLangue('%s',%d,true,%s)\">%s</a>"),
                       {langues.GetLangueExt(i), q, np, contenu});
        }
        tableau.GenereHTML(lignes);
        break;
    }
    case TTypeAffChangeLangue::tacNone:
        break;
    }
    lignes.Add(QStringLiteral("</td></tr></TABLE>"));
    // The fragment is built apart and appended in one go. With tacNone it is just the empty table.
    TSL.AddStrings(lignes);
}
