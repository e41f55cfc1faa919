/*
 * Keeps display rules that show or hide a target element according to the answer to a source
 * question, and turns them into formula text, page tests and editor labels. A TLCtrlQuestRep
 * groups the rules that share one source, and a TLProfileUtilisateur groups such lists and
 * searches them by source or target. Source and target are each held as a pointer plus an absolute
 * index: loading fills only the index, and the getters find the element through the document at
 * first use. Searches return containers that are reused, so a result lasts only until the next
 * search on the same object.
 */
#include "survey/document/tlctrlquestrep.h"

#include "base/numberfunctions.h"
#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "survey/document/referencesdocument.h"
#include "survey/model/classificationobjetsdv.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/operateurs.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjetdv.h"

namespace {

const QString SNonRepondu = QStringLiteral("Non Répondu");

// Labels shown in the editor are cut to ten characters.
QString Tronque(const QString& texte)
{
    // A label of exactly ten characters stays whole; one of eleven becomes ten characters and
    // three dots.
    return texte.size() > 10 ? texte.left(10) + QStringLiteral("...") : texte;
}

// The compared value: a question ("Q3") or a constant in double quotes.
QString ValeurComparee(bool question, const QString& valeur)
{
    return question ? QStringLiteral("Q%1").arg(valeur) : QStringLiteral("\"%1\"").arg(valeur);
}

} // namespace

// ---- TCtrlQuestRep_Item ------------------------------------------------------

void TCtrlQuestRep_Item::Init()
{
    TObjectWithStream::Init();
    IsValeurQuestion = false;
    ObjData = nullptr;
}

// The owner is not copied, so the rule's texts name the source question of the list that holds the
// copy. The target goes through the getter so that a source rule known only by its index is
// resolved first; SaveStream then takes the index from the pointer.
void TCtrlQuestRep_Item::Assign(const TCtrlQuestRep_Item& Source)
{
    if (&Source == this)
        return;
    Action = Source.Action;
    FObjetDVDest = Source.GetObjetDVDest();
    Operateur = Source.Operateur;
    NonRepondu = Source.NonRepondu;
    SrceReponses.Assign(Source.SrceReponses);
    IsValeurQuestion = Source.IsValeurQuestion;
    ObjData = Source.ObjData;
    OnTextConditionForInterface = Source.OnTextConditionForInterface;
    OnTextActionForInterface = Source.OnTextActionForInterface;
}

// The answers are compared in order, so 1 then 2 differs from 2 then 1. ObjData, the owner and the
// two text callbacks play no part.
bool TCtrlQuestRep_Item::Equals(const TCtrlQuestRep_Item& Source) const
{
    return Action == Source.Action && Operateur == Source.Operateur && NonRepondu == Source.NonRepondu &&
           IsValeurQuestion == Source.IsValeurQuestion &&
           SrceReponses.ToQStringList() == Source.SrceReponses.ToQStringList() &&
           FObjetDVDest == Source.GetObjetDVDest();
}

// Resolves the target at first use, as the element may not exist yet while the rule is being
// loaded. An index of -1 means no target. A lookup that gives null is not remembered, so the next
// call tries again.
TObjetDV* TCtrlQuestRep_Item::GetObjetDVDest() const
{
    if (!FObjetDVDest && FAbsoluteIndexDvDest != -1 && FOwner && FOwner->ObjLDV())
        FObjetDVDest = FOwner->ObjLDV()->GetObjetDV(FAbsoluteIndexDvDest);
    return FObjetDVDest;
}

void TCtrlQuestRep_Item::SetObjetDVDest(TObjetDV* Value)
{
    FObjetDVDest = Value;
    // Pointer and index change together: with the old index left in place, the getter would bring
    // back a target that was just removed.
    FAbsoluteIndexDvDest = Value ? Value->AbsoluteIndex() : -1;
}

// Both halves are handed over because a rule that was only loaded has an index but still a null
// pointer.
void TCtrlQuestRep_Item::Actualise(TInfoObjetDV& IODV)
{
    MajReferenceRegle(FObjetDVDest, FAbsoluteIndexDvDest, IODV);
}

// Fields are read in the order SaveStream writes them, each only while bytes remain. A block that
// stops after NonRepondu therefore leaves the answers and IsValeurQuestion as they were.
void TCtrlQuestRep_Item::LoadStream(TStream& block)
{
    if (block.AtEnd())
        return;
    TMemoryStream bloc;
    ReadSubBlock(block, bloc);
    if (!bloc.AtEnd())
        Action = static_cast<TTypeAffichage>(StreamReadByte(bloc));
    if (!bloc.AtEnd())
        FAbsoluteIndexDvDest = StreamReadInt32(bloc);
    if (!bloc.AtEnd())
        Operateur = static_cast<TTypeOperateur>(StreamReadByte(bloc));
    if (!bloc.AtEnd())
        NonRepondu = StreamReadBool(bloc);
    if (!bloc.AtEnd()) {
        QString lignes;
        StreamReadAnsiStr(bloc, lignes);
        SrceReponses.SetText(lignes);
    }
    if (!bloc.AtEnd())
        IsValeurQuestion = StreamReadBool(bloc);
}

void TCtrlQuestRep_Item::SaveStream(TStream& block)
{
    TMemoryStream bloc;
    StreamWriteByte(bloc, static_cast<quint8>(Action));
    // A resolved target gives its present index, which may differ from the one loaded. An
    // unresolved one is written back with the index read, so saving does not lose it.
    StreamWriteInt32(bloc, FObjetDVDest ? FObjetDVDest->AbsoluteIndex() : FAbsoluteIndexDvDest);
    StreamWriteByte(bloc, static_cast<quint8>(Operateur));
    StreamWriteBool(bloc, NonRepondu);
    StreamWriteAnsiStr(bloc, SrceReponses.Text());
    StreamWriteBool(bloc, IsValeurQuestion);
    WriteSubBlock(block, bloc);
}

// Callers must have checked FOwner. With choice question 3 and first answer 2, the formula form is
// Q3R2 and the test form Q3M2. Other sources give Q3, the operator text, then "5" in quotes, or Q5
// when the value is itself a question. Only the first answer is used, and a missing source is
// written Q0. The not-answered form, @NR(Q3), exists only in the formula.
QString TCtrlQuestRep_Item::Condition(bool test) const
{
    const TObjetDV* source = FOwner->GetObjetDVSrce();
    const QString valeur = SrceReponses.Count() > 0 ? SrceReponses[0] : QString();
    QString t = QStringLiteral("Q%1").arg(source ? source->NoVulQuestion() : 0);
    if (!test && NonRepondu)
        return QStringLiteral("@NR(%1)").arg(t);
    if (InheritsFrom(source, QStringLiteral("TDVQuali")))
        return t + (test ? QStringLiteral("M") : QStringLiteral("R")) + valeur;
    return t + GetOperateurTexte(static_cast<quint8>(Operateur)) + ValeurComparee(IsValeurQuestion, valeur);
}

QString TCtrlQuestRep_Item::TextCondRaw() const
{
    if (!FOwner)
        return {};
    const QString t = Condition(false);
    // The formula must be true when the target is shown, so a rule that hides on Q3R2 becomes
    // @NON(Q3R2).
    return Action == TTypeAffichage::taCacher ? QStringLiteral("@NON(%1)").arg(t) : t;
}

// A rule without an action gives no formula here, while TextCondRaw still returns its bare
// condition.
QString TCtrlQuestRep_Item::TextCond() const
{
    return Action == TTypeAffichage::taNone ? QString() : TextCondRaw();
}

// The action is not applied: a hiding rule gives the same test as a showing one, so the caller has
// to take Action into account.
QString TCtrlQuestRep_Item::TextAffCondTest() const
{
    return FOwner ? Condition(true) : QString();
}

QString TCtrlQuestRep_Item::TextConditionForInterface()
{
    QString texte;
    // A callback replaces the whole text, even when it leaves it empty.
    if (OnTextConditionForInterface) {
        OnTextConditionForInterface(*this, texte);
        return texte;
    }
    const TObjetDV* source = FOwner ? FOwner->GetObjetDVSrce() : nullptr;
    const QString valeur = SrceReponses.Count() > 0 ? SrceReponses[0] : QString();
    texte = QStringLiteral("Q%1 - %2")
                .arg(source ? source->NoVulQuestion() : 0)
                .arg(Tronque(source ? source->GetLibelle() : QString()));
    if (NonRepondu)
        return QStringLiteral("%1 %2").arg(texte, SNonRepondu);
    if (InheritsFrom(source, QStringLiteral("TDVQuali"))) {
        // Both texts go into one arg call, so a label that happens to contain %2 is not taken for
        // a placeholder.
        texte = QStringLiteral("%1=R%2").arg(texte, valeur);
        qint32 k = 0;
        // Answers are numbered from 1 and children from 0, so answer 2 reads Fils(1). For question
        // 3 labelled Satisfaction with answer 2 labelled Bon, the text is Q3 - Satisfacti...=R2 -
        // Bon. A value that is no number or out of range just goes without its label.
        if (LitEntier(valeur, k) && k >= 1 && k <= source->Count())
            texte = QStringLiteral("%1 - %2").arg(texte, Tronque(source->Fils(k - 1)->GetLibelle()));
        return texte;
    }
    return texte + GetOperateurTexte(static_cast<quint8>(Operateur)) + ValeurComparee(IsValeurQuestion, valeur);
}

QString TCtrlQuestRep_Item::TextActionForInterface()
{
    QString texte;
    if (OnTextActionForInterface) {
        OnTextActionForInterface(*this, texte);
        return texte;
    }
    const QString mot = Action == TTypeAffichage::taAfficher ? QStringLiteral("Afficher")
                        : Action == TTypeAffichage::taCacher ? QStringLiteral("Cacher")
                                                             : QString();
    const TObjetDV* destination = GetObjetDVDest();
    QString cible;
    if (destination)
        cible =
            IsObjetQuestion(destination)
                ? QStringLiteral("Q%1 - %2").arg(destination->NoVulQuestion()).arg(destination->GetLibelle())
                : destination->GetLibelle();
    // The space stays when one side is empty: without a target, a showing rule reads Afficher and
    // a trailing space. Unlike in the condition text, the target's label is not cut.
    return QStringLiteral("%1 %2").arg(mot, cible);
}

// ---- TLCtrlQuestRep --------------------------------------------------------------

void TLCtrlQuestRep::Init()
{
    TTypedListWithStream::Init();
    FObjetDVSrce = nullptr;
    // Reset along with the pointer, otherwise GetObjetDVSrce would find the old source again. The
    // document and the profile name are not touched here.
    FAbsoluteIndexSrce = -1;
    Clear();
}

// The rule is created with this list as its owner, through which it reaches the source question
// and the document. The returned pointer is borrowed.
TCtrlQuestRep_Item* TLCtrlQuestRep::Add()
{
    auto regle = New<TCtrlQuestRep_Item>(this);
    auto* p = regle.get();
    Add(std::move(regle));
    return p;
}

void TLCtrlQuestRep::LoadItem(TStream& flx)
{
    // Read outside the list and added only when complete, so a failure leaves no half-filled rule
    // behind; the list may then hold fewer rules than were saved.
    auto regle = New<TCtrlQuestRep_Item>(this);
    try {
        regle->LoadFromStream(flx);
    } catch (const Exception&) {
        return; // a damaged rule is left out
    }
    Add(std::move(regle));
}

void TLCtrlQuestRep::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

void TLCtrlQuestRep::LoadItems(TStream& flx)
{
    TTypedListWithStream::LoadItems(flx);
    // Drops the old pointer so that the index read next is resolved; the getter would otherwise go
    // on returning the previous source.
    FObjetDVSrce = nullptr;
    if (!flx.AtEnd())
        FAbsoluteIndexSrce = StreamReadInt32(flx);
    if (!flx.AtEnd())
        StreamReadUnicodeStr(flx, NomProfil);
}

void TLCtrlQuestRep::SaveItems(TStream& flx)
{
    TTypedListWithStream::SaveItems(flx);
    // As for a rule's target, the present index of a resolved source wins over the one loaded.
    StreamWriteInt32(flx, FObjetDVSrce ? FObjetDVSrce->AbsoluteIndex() : FAbsoluteIndexSrce);
    StreamWriteUnicodeStr(flx, NomProfil);
}

// Frees the rules already here, so it must not be given the list itself. The document is copied
// with the index, as the index can only be resolved through it.
void TLCtrlQuestRep::AssignWithoutChild(const TLCtrlQuestRep& Srce)
{
    Clear();
    FObjLDV = Srce.FObjLDV;
    FObjetDVSrce = Srce.GetObjetDVSrce();
    FAbsoluteIndexSrce = Srce.FAbsoluteIndexSrce;
    NomProfil = Srce.NomProfil;
}

void TLCtrlQuestRep::Assign(const TLCtrlQuestRep& Srce)
{
    if (&Srce == this)
        return;
    // Comes first because it empties this list; the rules are then copied one by one and belong to
    // this list.
    AssignWithoutChild(Srce);
    for (int i = 0; i < Srce.Count(); ++i)
        Add()->Assign(*Srce.Items(i));
}

// Returns whether a rule was added. Only rules are taken over: this list keeps its own source,
// which the added rules then test.
bool TLCtrlQuestRep::AddTLCtrlQuestRep(const TLCtrlQuestRep& Srce)
{
    // The rules to copy are taken first, so that a list added to itself
    // finds every rule already there.
    QList<const TCtrlQuestRep_Item*> nouvelles;
    for (int i = 0; i < Srce.Count(); ++i)
        if (IsCtrlQuestRep_ItemExists(*Srce.Items(i)) < 0)
            nouvelles.append(Srce.Items(i));
    for (const TCtrlQuestRep_Item* regle : nouvelles)
        Add()->Assign(*regle);
    return !nouvelles.isEmpty();
}

int TLCtrlQuestRep::IsCtrlQuestRep_ItemExists(const TCtrlQuestRep_Item& Item) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Equals(Item))
            return i;
    return -1;
}

// A null argument finds the first rule without a target.
int TLCtrlQuestRep::IndexOfObjetDV(const TObjetDV* ObjetDVDest) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->GetObjetDVDest() == ObjetDVDest)
            return i;
    return -1;
}

// The result holds borrowed pointers in a member that the next search refills and DeleteList
// empties; copy it to keep it longer.
const QList<TCtrlQuestRep_Item*>& TLCtrlQuestRep::GetListCtrlWithSrceIndex(const QString& ValueSrce)
{
    FRecherche.clear();
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->SrceReponses.IndexOf(ValueSrce) >= 0)
            FRecherche.append(Items(i));
    return FRecherche;
}

const QList<TCtrlQuestRep_Item*>& TLCtrlQuestRep::GetListCtrlWithSrceIndex(qint32 ValueSrce)
{
    return GetListCtrlWithSrceIndex(QString::number(ValueSrce));
}

void TLCtrlQuestRep::DeleteList(const QList<TCtrlQuestRep_Item*>& List)
{
    // List may be the FRecherche returned by a search, so the work is done on a copy. The loop
    // runs backwards because each deletion shifts the later rules.
    const QList<TCtrlQuestRep_Item*> aEffacer = List;
    for (int i = Count() - 1; i >= 0; --i)
        if (aEffacer.contains(Items(i)))
            Delete(i);
    // The last search may still point to rules just freed.
    FRecherche.clear();
}

TObjetDV* TLCtrlQuestRep::GetObjetDVSrce() const
{
    if (!FObjetDVSrce && FAbsoluteIndexSrce != -1 && FObjLDV)
        FObjetDVSrce = FObjLDV->GetObjetDV(FAbsoluteIndexSrce);
    return FObjetDVSrce;
}

void TLCtrlQuestRep::SetObjetDVSrce(TObjetDV* Value)
{
    FObjetDVSrce = Value;
    // With -1 for a null source, the getter does not look the old one up again.
    FAbsoluteIndexSrce = Value ? Value->AbsoluteIndex() : -1;
}

void TLCtrlQuestRep::Actualise(TInfoObjetDV& IODV)
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->Actualise(IODV);
    MajReferenceRegle(FObjetDVSrce, FAbsoluteIndexSrce, IODV);
}

// ---- TLProfileUtilisateur ---------------------------------------------------------

TLProfileUtilisateur::TLProfileUtilisateur(IDocumentDV* LDV) : FQuestionnaire(LDV) {}

TLProfileUtilisateur::~TLProfileUtilisateur() = default;

TLCtrlQuestRep* TLProfileUtilisateur::Add()
{
    // Each profile receives the document, without which its source and targets could not be found
    // from their indexes.
    auto profil = New<TLCtrlQuestRep>(FQuestionnaire);
    auto* p = profil.get();
    Add(std::move(profil));
    return p;
}

void TLProfileUtilisateur::LoadItem(TStream& flx)
{
    // The profile joins the list before it is read, whereas a rule is added only after a
    // successful read.
    Add()->LoadFromStream(flx);
}

void TLProfileUtilisateur::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

void TLProfileUtilisateur::Assign(const TLProfileUtilisateur& Srce)
{
    if (&Srce == this)
        return;
    Clear();
    // Each copy takes its document from the copied profile; FQuestionnaire itself is not changed.
    for (int i = 0; i < Srce.Count(); ++i)
        Add()->Assign(*Srce.Items(i));
}

int TLProfileUtilisateur::IndexOfSource(const TObjetDV* ODV) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->GetObjetDVSrce() == ODV)
            return i;
    return -1;
}

int TLProfileUtilisateur::IndexOfSource(qint32 NumQuestion) const
{
    for (int i = 0; i < Count(); ++i) {
        const TObjetDV* source = Items(i)->GetObjetDVSrce();
        // Profiles whose source cannot be found are passed over, so no number, not even 0, matches
        // them.
        if (source && source->GetNoVulQuestion() == NumQuestion)
            return i;
    }
    return -1;
}

bool TLProfileUtilisateur::IndexOfDest(const TObjetDV* ODV, int& IdxTLProfileUtilisateur,
                                       int& IdxTLCtrlQuestRep) const
{
    // Set before the search, so both positions are -1 when the result is false.
    IdxTLProfileUtilisateur = -1;
    IdxTLCtrlQuestRep = -1;
    for (int i = 0; i < Count(); ++i) {
        const int j = Items(i)->IndexOfObjetDV(ODV);
        if (j >= 0) {
            IdxTLProfileUtilisateur = i;
            IdxTLCtrlQuestRep = j;
            return true;
        }
    }
    return false;
}

// Created at first use: a constructor that made its own result list would call itself without end.
// Each call empties the list, so the reference from an earlier search then shows the new result.
TLProfileUtilisateur& TLProfileUtilisateur::Recherche()
{
    if (!FRecherche)
        FRecherche = std::make_unique<TLProfileUtilisateur>(FQuestionnaire);
    FRecherche->Clear();
    return *FRecherche;
}

void TLProfileUtilisateur::AjouteRegles(TLProfileUtilisateur& resultat, const TLCtrlQuestRep& profil,
                                        const TObjetDV* ODVDest) const
{
    for (int r = 0; r < profil.Count(); ++r) {
        const TCtrlQuestRep_Item& regle = *profil.Items(r);
        if (regle.GetObjetDVDest() != ODVDest)
            continue;
        // Profiles with the same source are merged: two profiles on Q3 that each have a rule for
        // Q7 give one result profile with both rules, or one rule if they are equal. The result
        // profile is made only at the first matching rule, so none stays empty, and it takes its
        // name from the first profile found.
        int i = resultat.IndexOfSource(profil.GetObjetDVSrce());
        if (i < 0) {
            resultat.Add()->AssignWithoutChild(profil);
            i = resultat.Count() - 1;
        }
        TLCtrlQuestRep& cible = *resultat.Items(i);
        if (cible.IsCtrlQuestRep_ItemExists(regle) < 0)
            cible.Add()->Assign(regle);
    }
}

// The result holds copies, so changing it does not alter the rules of this object. A null target
// collects the rules that have none.
TLProfileUtilisateur& TLProfileUtilisateur::SearchDest(const TObjetDV* ODV)
{
    TLProfileUtilisateur& resultat = Recherche();
    for (int p = 0; p < Count(); ++p)
        AjouteRegles(resultat, *Items(p), ODV);
    return resultat;
}

TLProfileUtilisateur& TLProfileUtilisateur::SearchFromCriteria(const TObjetDV* ODVSource,
                                                               const TObjetDV* ODVDest)
{
    TLProfileUtilisateur& resultat = Recherche();
    for (int p = 0; p < Count(); ++p) {
        const TLCtrlQuestRep& profil = *Items(p);
        // A matching source brings its whole profile, including rules for other targets; other
        // profiles give only their rules for ODVDest. A null criterion is ignored, so two nulls
        // give an empty result.
        if (ODVSource && profil.GetObjetDVSrce() == ODVSource)
            resultat.Add()->Assign(profil);
        else if (ODVDest)
            AjouteRegles(resultat, profil, ODVDest);
    }
    return resultat;
}

// Only the profiles held here are refreshed, not the copies left in the last search result.
void TLProfileUtilisateur::Actualise(TInfoObjetDV& IODV)
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->Actualise(IODV);
}
