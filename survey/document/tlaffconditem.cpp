/*
 * Keeps the rules that show or hide a target depending on the answers to a source question, and
 * turns them into descriptions, page script tests and formulas. Rules are loaded with numbers; an
 * update against the document finds the elements, and from then on the getters refresh the numbers
 * from them. The owning list's flag says whether a target number is an absolute index or a
 * question number, so flag and numbers must stay in step. The column variant keeps that flag off
 * and has its own update steps.
 */
#include "survey/document/tlaffconditem.h"

#include "base/numberfunctions.h"
#include "base/streamframing.h"
#include "base/streamio.h"
#include "base/textfunctions.h"
#include "platform/tmemorystream.h"
#include "questionnaire/tarbre.h"
#include "survey/document/referencesdocument.h"
#include "survey/document/ressourcesdocument.h"
#include "survey/document/tlctrlquestrep.h"
#include "survey/model/classificationobjetsdv.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjetdv.h"

namespace {

const QString STableau = QStringLiteral("Tableau");
// Quotes of classic formula texts.
const QChar Cote = QChar(0x00A4);

QString EntreCotes(const QString& texte)
{
    return Cote + texte + Cote;
}

} // namespace

// ---- TAffCondItem --------------------------------------------------------------

void TAffCondItem::Assign(const TAffCondItem& Item)
{
    if (&Item == this)
        return;
    FObjIndexSrce = Item.FObjIndexSrce;
    FObjIndexDest = Item.FObjIndexDest;
    // The getter is used in place of the field, so that the copy receives the target's present
    // number, in the unit of the source item's owner. The cast is needed because the getter
    // updates its cached value. This item's own owner and delete mark stay as they are.
    FIndexDest = const_cast<TAffCondItem&>(Item).IndexDest();
    LRep.Assign(Item.LRep);
    FLiaison = Item.FLiaison;
    TypeQuali = Item.TypeQuali;
}

void TAffCondItem::ForceSetIndexDest(qint32 aIndexDest)
{
    // The element has to go as well: if it stayed, the next IndexDest call would overwrite the
    // forced number.
    FIndexDest = aIndexDest;
    FObjIndexDest = nullptr;
}

qint32 TAffCondItem::NoQuestionSrce()
{
    // A renumbered question shows up at the next call. Without an element, the number read or
    // cached last stands.
    if (FObjIndexSrce)
        FIndexSrce = FObjIndexSrce->NoVulQuestion();
    return FIndexSrce;
}

qint32 TAffCondItem::IndexDest()
{
    // For a target at absolute index 12 that is question 5, the result is 12 with the owner's flag
    // on and 5 with it off. Without an owner or an element the last number is returned.
    if (FOwner && FObjIndexDest)
        FIndexDest =
            FOwner->UseAbsoluteIndexDest() ? FObjIndexDest->AbsoluteIndex() : FObjIndexDest->NoVulQuestion();
    return FIndexDest;
}

qint32 TAffCondItem::ObjIndexSrceAbsoluteIndex()
{
    // Unlike the two number getters, this one falls back to -1 when there is no element. The index
    // read from the stream is held in a separate field and is not changed here.
    FObjIndexSrceAbsoluteIndex = FObjIndexSrce ? FObjIndexSrce->AbsoluteIndex() : -1;
    return FObjIndexSrceAbsoluteIndex;
}

void TAffCondItem::MajObjetsFromObjLDV(IDocumentDV* ObjLDV)
{
    if (!ObjLDV)
        return;
    // A source is held by question number whatever the owner's flag says, so it is first converted
    // to a document index.
    FObjIndexSrce = ObjLDV->GetObjetDV(IndexOfQuestDocument(ObjLDV, NoQuestionSrce()));
    const qint32 dest = IndexDest();
    // An item without an owner is treated as holding an absolute index, where -1 stands for no
    // target.
    if (!FOwner || FOwner->UseAbsoluteIndexDest())
        FObjIndexDest = dest == -1 ? nullptr : ObjLDV->GetObjetDV(dest);
    else
        FObjIndexDest = ObjLDV->GetObjetDV(IndexOfQuestDocument(ObjLDV, dest));
}

void TAffCondItem::ActualiseObjIndexSrce(TInfoObjetDV& IODV)
{
    // The record gave no absolute index for the source, so the question number is all there is to
    // find it by. The call below looks up the target too, and this path sets no delete mark.
    if (IODV.TypeModifOriginal() == TTMajQuestionnaire::ttmLoad && FObjIndexSrceAbsoluteIndexLu == -1 &&
        FIndexSrce > 0) {
        MajObjetsFromObjLDV(IODV.LNodeGen());
        return;
    }
    // The mark does not remove anything by itself; the owning list deletes marked items once their
    // update returns.
    if (MajReferenceObjet(FObjIndexSrce, FObjIndexSrceAbsoluteIndexLu, IODV) && !FObjIndexSrce)
        FToDelete = true;
}

void TAffCondItem::Actualise(TInfoObjetDV& IODV)
{
    ActualiseObjIndexSrce(IODV);
    // A list read without its index flag names its targets by question
    // number: the load finds them that way.
    if (IODV.TypeModifOriginal() == TTMajQuestionnaire::ttmLoad && FOwner &&
        !FOwner->UseAbsoluteIndexDest() && IODV.LNodeGen()) {
        // FIndexDest still holds the question number as it was read, since no element has been set
        // to refresh it from.
        FObjIndexDest = IODV.LNodeGen()->GetObjetDV(IndexOfQuestDocument(IODV.LNodeGen(), FIndexDest));
        if (!FObjIndexDest)
            FToDelete = true;
        // The general update below works with an absolute index and must not run on a question
        // number.
        return;
    }
    if (MajReferenceObjet(FObjIndexDest, FIndexDest, IODV) && !FObjIndexDest)
        FToDelete = true;
}

QString TAffCondItem::Text() const
{
    // The number getters refresh their caches and so are not const.
    auto& moi = const_cast<TAffCondItem&>(*this);
    const QString action = FLiaison == TTypeAffichage::taAfficher ? ChaineAfficher
                           : FLiaison == TTypeAffichage::taCacher ? ChaineCacher
                                                                  : QString();
    QString reponses;
    for (int i = 0; i < LRep.Count(); ++i)
        reponses = ConcateneAvecSeparateur(reponses, LRep[i], QStringLiteral(" / "), true);
    const qint32 source = moi.NoQuestionSrce();
    const qint32 dest = moi.IndexDest();
    // Source question 3 with the single answer 2 and target question 7 gives Q3="2", the action
    // word, then Q7.
    const QString motif = QStringLiteral("Q%1=\"%2\" %3 Q%4");
    // An absolute index can lead to an element that is not a question. Such a target is described
    // by its kind, its index and its label, the label being empty when no element is found.
    if (FOwner && FOwner->UseAbsoluteIndexDest() && FOwner->ObjLDV()) {
        const TObjetDV* cible = FOwner->ObjLDV()->GetObjetDV(dest);
        if (IsObjetQuestion(cible))
            return motif.arg(source).arg(reponses, action).arg(cible->NoVulQuestion());
        const QString genre = InheritsFrom(cible, QStringLiteral("TDVDebTableau")) ? STableau : SMotElement;
        return QStringLiteral("Q%1=\"%2\" %3 %4 (%5) - %6")
            .arg(source)
            .arg(reponses, action, genre)
            .arg(dest)
            .arg(cible ? cible->GetLibelle() : QString());
    }
    return motif.arg(source).arg(reponses, action).arg(dest);
}

QString TAffCondItem::TermeDVS()
{
    const qint32 q = NoQuestionSrce();
    const bool cacher = FLiaison == TTypeAffichage::taCacher;
    // No answer chosen is expressed as a comparison with a blank: for question 4, showing gives
    // Q4=¤ ¤ and hiding Q4<>¤ ¤.
    if (LRep.Count() == 0)
        return QStringLiteral("Q%1%2").arg(q).arg(cacher ? QStringLiteral("<>¤ ¤") : QStringLiteral("=¤ ¤"));
    // For question 4 with answers 1 and 3, showing gives @ET(Q4M1;Q4M3) and hiding gives
    // @ET(NOT(Q4M1);NOT(Q4M3)).
    if (TypeQuali) {
        // An answer that is not a number is left out instead of stopping
        // the whole formula.
        QStringList pieces;
        for (int i = 0; i < LRep.Count(); ++i) {
            qint32 r = 0;
            if (!LitEntier(LRep[i].trimmed(), r))
                continue;
            const QString piece = QStringLiteral("Q%1M%2").arg(q).arg(r);
            pieces.append(cacher ? QStringLiteral("NOT(%1)").arg(piece) : piece);
        }
        return QStringLiteral("@ET(%1)").arg(pieces.join(QLatin1Char(';')));
    }
    // Outside TypeQuali the term is built from the first answer alone. An answer of 12 to question
    // 4 gives Q4=12 when the source is a TDVQuanti or TDVCalcul, and Q4=¤12¤ otherwise. A blank
    // answer is quoted in both cases, as a bare blank would leave the comparison without a
    // right-hand side.
    const QString premiere = LRep[0];
    const QString v = premiere.isEmpty() ? QStringLiteral(" ") : premiere;
    QString valeur;
    if (InheritsFrom(FObjIndexSrce, QStringLiteral("TDVQuanti")) ||
        InheritsFrom(FObjIndexSrce, QStringLiteral("TDVCalcul")))
        valeur = v.trimmed().isEmpty() ? EntreCotes(QStringLiteral(" ")) : v;
    else
        valeur = EntreCotes(v);
    return QStringLiteral("Q%1%2%3").arg(q).arg(cacher ? QStringLiteral("<>") : QStringLiteral("="), valeur);
}

void TAffCondItem::LoadFromStream(TStream& Flx)
{
    if (Flx.AtEnd())
        return;
    TMemoryStream bloc;
    ReadSubBlock(Flx, bloc);
    if (!bloc.AtEnd())
        FIndexSrce = StreamReadInt32(bloc);
    if (!bloc.AtEnd())
        FIndexDest = StreamReadInt32(bloc);
    if (!bloc.AtEnd()) {
        const qint32 n = StreamReadInt32(bloc);
        for (qint32 i = 0; i < n && !bloc.AtEnd(); ++i) {
            QString reponse;
            // This reader is the counterpart of StreamWriteAnsiStrBrut in SaveToStream; both sides
            // have to keep the same variant.
            StreamReadAnsiStrBrut(bloc, reponse);
            LRep.Add(reponse);
        }
    }
    // The action takes four bytes in the record but its low byte alone counts, so 257 would be
    // read as 1.
    if (!bloc.AtEnd())
        FLiaison = static_cast<TTypeAffichage>(static_cast<quint8>(StreamReadInt32(bloc)));
    if (!bloc.AtEnd())
        TypeQuali = StreamReadBool(bloc);
    // Kept apart from the index computed for saving, so that the value read is still there when
    // ActualiseObjIndexSrce looks for the element.
    if (!bloc.AtEnd())
        FObjIndexSrceAbsoluteIndexLu = StreamReadInt32(bloc);
}

void TAffCondItem::SaveToStream(TStream& Flx)
{
    TMemoryStream bloc;
    // Going through the getters stores the numbers that the elements have at the time of saving.
    // The unit of the target number follows the owner's flag, which the list writes after its
    // items.
    StreamWriteInt32(bloc, NoQuestionSrce());
    StreamWriteInt32(bloc, IndexDest());
    StreamWriteInt32(bloc, LRep.Count());
    for (int i = 0; i < LRep.Count(); ++i)
        StreamWriteAnsiStrBrut(bloc, LRep[i]);
    StreamWriteInt32(bloc, static_cast<qint32>(FLiaison));
    StreamWriteBool(bloc, TypeQuali);
    StreamWriteInt32(bloc, ObjIndexSrceAbsoluteIndex());
    WriteSubBlock(Flx, bloc);
}

// ---- TLAffCondItem -----------------------------------------------------------------

TLAffCondItem::TLAffCondItem(IDocumentDV* aObjLDV) : FCritere(New<TLCtrlQuestRep>(aObjLDV)), FObjLDV(aObjLDV)
{
}

TLAffCondItem::~TLAffCondItem() = default;

int TLAffCondItem::Add(std::unique_ptr<TAffCondItem> Item)
{
    // The item asks its owner how to number its target, so the link is set before the list takes
    // the item over. Item must not be null.
    Item->SetOwner(this);
    return TObjectList::Add(std::move(Item));
}

void TLAffCondItem::Clear()
{
    // Emptying the list also puts the operator back to tafcOU, so a caller that wants another one
    // has to set it afterwards.
    FTypeOperateur = TAffCondOperateur::tafcOU;
    TObjectList::Clear();
}

void TLAffCondItem::Assign(const TLAffCondItem& Item)
{
    if (&Item == this)
        return;
    Clear();
    for (const auto& condition : Item) {
        auto copie = std::make_unique<TAffCondItem>(this);
        copie->Assign(*condition);
        Add(std::move(copie));
    }
    // Copied after the items because Clear has just reset it.
    FTypeOperateur = Item.FTypeOperateur;
}

int TLAffCondItem::IndexOfDest(qint32 Value)
{
    // Value has to be in the unit of this list's flag. Several rules may share a target; the first
    // one is returned.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->IndexDest() == Value)
            return i;
    return -1;
}

int TLAffCondItem::IndexOfSrce(qint32 Value)
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->NoQuestionSrce() == Value)
            return i;
    return -1;
}

QString TLAffCondItem::ConditionHTML(qint32 Value)
{
    return ConditionHTML(Value, Value);
}

QString TLAffCondItem::ConditionHTML(qint32 Index, qint32 Value)
{
    // Index selects the rule and Value names the form field: with a rule for target 12, the pair
    // 12 and 5 tests TESTQ5. Without a rule for Index the result is empty.
    if (IndexOfDest(Index) < 0)
        return {};
    return QStringLiteral("document.MRLFLD.TESTQ%1.value==\"1\"").arg(Value);
}

QString TLAffCondItem::ConditionDVS(qint32 Value)
{
    QStringList termes;
    for (const auto& condition : *this)
        if (condition->IndexDest() == Value)
            termes.append(condition->TermeDVS());
    QString formule = termes.join(QLatin1Char(';'));
    // A single term needs no operator. Under tafcOU the terms Q1=¤a¤ and Q2=¤b¤ end up as
    // @SI(@OU(Q1=¤a¤;Q2=¤b¤);1;0).
    if (termes.size() >= 2)
        formule = (FTypeOperateur == TAffCondOperateur::tafcET ? QStringLiteral("@ET(%1)")
                                                               : QStringLiteral("@OU(%1)"))
                      .arg(formule);
    formule = QStringLiteral("@SI(%1;1;0)").arg(formule);
    if (FCritere->Count() == 0)
        return formule;
    // The formula is decided when the first rule settles it: its test
    // counts as true, every other operand as false.
    const QString test = FCritere->Items(0)->TextAffCondTest();
    TArbre arbre;
    arbre.SetOnCalcule([&test](TObject*, const QString& reste, double& valeur) {
        valeur = reste.compare(test, Qt::CaseInsensitive) == 0 ? 1 : 0;
    });
    // A constant replaces the formula when the result is exactly 0 or 1. Any other value, or an
    // Exception raised while parsing or calculating, keeps the full formula.
    try {
        arbre.Init(formule);
        const long double valeur = arbre.Calcule();
        if (valeur == 0 || valeur == 1)
            return valeur == 1 ? QStringLiteral("1") : QStringLiteral("0");
    } catch (const Exception&) {
    }
    return formule;
}

void TLAffCondItem::MajObjetsFromObjLDV(IDocumentDV* AObjLDV)
{
    for (const auto& condition : *this)
        condition->MajObjetsFromObjLDV(AObjLDV);
    // Switched on after the loop, because the items consult the flag to decide how to look up
    // their targets. From here on IndexDest takes absolute indexes from the elements found.
    FUseAbsoluteIndexDest = true;
}

void TLAffCondItem::Actualise(TInfoObjetDV& IODV)
{
    // Runs backwards because a deletion moves the later items down; a forward loop would skip the
    // item behind each one removed.
    for (int i = Count() - 1; i >= 0; --i) {
        Items(i)->Actualise(IODV);
        if (Items(i)->ToDelete())
            Delete(i);
    }
    // The items needed the flag as it was read to find their targets, so a load switches it on
    // when they are done.
    if (IODV.TypeModifOriginal() == TTMajQuestionnaire::ttmLoad)
        FUseAbsoluteIndexDest = true;
}

void TLAffCondItem::LoadFromStream(TStream& Flx)
{
    if (Flx.AtEnd())
        return;
    TMemoryStream bloc;
    ReadSubBlock(Flx, bloc);
    // An empty block changes nothing, not even the flag, which any other record first turns off.
    if (bloc.Size() == 0)
        return;
    // A record from before the index flag names its targets by question.
    FUseAbsoluteIndexDest = false;
    const qint32 nombre = !bloc.AtEnd() ? StreamReadInt32(bloc) : 0;
    for (qint32 i = 0; i < nombre && !bloc.AtEnd(); ++i) {
        auto condition = std::make_unique<TAffCondItem>(this);
        condition->LoadFromStream(bloc);
        Add(std::move(condition));
    }
    // A record that ends with the items keeps the present operator and leaves the flag off.
    if (!bloc.AtEnd())
        FTypeOperateur = static_cast<TAffCondOperateur>(StreamReadByte(bloc));
    if (!bloc.AtEnd())
        FUseAbsoluteIndexDest = StreamReadBool(bloc);
}

void TLAffCondItem::SaveToStream(TStream& Flx)
{
    TMemoryStream bloc;
    StreamWriteInt32(bloc, Count());
    for (const auto& condition : *this)
        condition->SaveToStream(bloc);
    StreamWriteByte(bloc, static_cast<quint8>(FTypeOperateur));
    // Must be the flag under which the items above worked out their target numbers, since the
    // reader needs it to interpret them.
    StreamWriteBool(bloc, FUseAbsoluteIndexDest);
    WriteSubBlock(Flx, bloc);
}

// ---- TLAffCondItemCol --------------------------------------------------------------

TLAffCondItemCol::TLAffCondItemCol(IDocumentDV* aObjLDV) : TLAffCondItem(aObjLDV)
{
    // The other methods of this class that update the rules put the flag back to this value.
    FUseAbsoluteIndexDest = false;
}

QString TLAffCondItemCol::ConditionHTML(qint32 ValTab, qint32 Value)
{
    const int i = IndexOfDest(Value);
    if (i < 0)
        return {};
    // The field is named after the rule's position counted from 1, not after the target: in table
    // 3, a match at position 0 gives TESTQTab3_1.
    return QStringLiteral("document.MRLFLD.TESTQTab%1_%2.value==\"1\"").arg(ValTab).arg(i + 1);
}

void TLAffCondItemCol::MajObjetsFromObjLDV(IDocumentDV* AObjLDV)
{
    // The base version would look up the targets and switch the flag on. Here the sources alone
    // are found again and the target numbers stay as they are.
    if (AObjLDV)
        for (const auto& condition : *this)
            condition->SetObjIndexSrce(
                AObjLDV->GetObjetDV(IndexOfQuestDocument(AObjLDV, condition->NoQuestionSrce())));
    FUseAbsoluteIndexDest = false;
}

void TLAffCondItemCol::Actualise(TInfoObjetDV& IODV)
{
    for (int i = Count() - 1; i >= 0; --i) {
        // The item's full Actualise would also mark a rule whose target is not found in the
        // document; here the source alone decides whether a rule goes.
        Items(i)->ActualiseObjIndexSrce(IODV);
        if (Items(i)->ToDelete())
            Delete(i);
    }
    FUseAbsoluteIndexDest = false;
}
