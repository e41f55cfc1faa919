/*
 * Stores groups of elements as absolute indexes and turns them into page script. A group resolves
 * its indexes through the document of the list that holds it, so without that document there is
 * neither question text nor script. Whenever elements move or leave, MajIndex has to run before
 * the indexes are used again, since they are plain positions. Script generation picks the groups
 * of one page and builds the arguments of each element according to its class.
 */
#include "survey/model/tlstcontrolrep.h"

#include "base/streamio.h"
#include "base/webtext.h"
#include "platform/exception.h"
#include "survey/model/classificationobjetsdv.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/iquestionquali.h"
#include "survey/model/ressourcesobjetsdv.h"
#include "survey/model/tobjetdv.h"

void TControleRepItem::Init()
{
    TObjectWithStream::Init();
    FListObjetDV.Clear();
}

void TControleRepItem::LoadStream(TStream& block)
{
    // An empty block counts as a group of no elements. The loop also stops at the end of the
    // block, so a count larger than the data yields just the indexes present.
    const qint32 n = block.AtEnd() ? 0 : StreamReadInt32(block);
    FListObjetDV.Clear();
    for (qint32 i = 0; i < n && !block.AtEnd(); ++i)
        FListObjetDV.Add(StreamReadInt32(block));
}

void TControleRepItem::SaveStream(TStream& block)
{
    StreamWriteInt32(block, FListObjetDV.Count());
    for (qint32 index : FListObjetDV)
        StreamWriteInt32(block, index);
}

void TControleRepItem::Assign(const TControleRepItem& Source)
{
    FListObjetDV.Assign(Source.FListObjetDV);
}

QString TControleRepItem::Text() const
{
    QString questions;
    if (FParent && FParent->Owner()) {
        for (qint32 index : FListObjetDV) {
            const TObjetDV* element = FParent->Owner()->GetObjetDV(index);
            // Elements that are not questions stay in the group but are not named in its text.
            if (!IsObjetQuestion(element))
                continue;
            if (!questions.isEmpty())
                questions += QStringLiteral(", ");
            questions += u'Q' + QString::number(element->NoVulQuestion());
        }
        questions = SAPartirDe + u' ' + questions;
    }
    return SControleSurLaReponse + QStringLiteral("  ") + questions;
}

void TLstControlRep::LoadItem(TStream& flx)
{
    auto item = New<TControleRepItem>(this);
    try {
        item->LoadFromStream(flx);
    } catch (const Exception&) {
        // The unread item is destroyed here and loading goes on; the groups after it then take a
        // place one lower, which is the number their script array carries.
        return;
    }
    Add(std::move(item));
}

void TLstControlRep::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

TControleRepItem* TLstControlRep::Add()
{
    auto item = New<TControleRepItem>(this);
    TControleRepItem* p = item.get();
    Add(std::move(item));
    return p;
}

void TLstControlRep::Assign(const TLstControlRep& Source)
{
    if (&Source == this)
        return;
    Clear();
    // Each copy is made by Add, so its parent is this list and not the source.
    for (int i = 0; i < Source.Count(); ++i)
        Add()->Assign(*Source.Items(i));
    FOwner = Source.FOwner;
}

namespace {

// The arguments of one element's ObjCtrlRep: a quoted name, a form field or
// null, then the quoted names of the answers to check. Names go into
// apostrophe-quoted script strings, escaped.
QString ArgumentsCtrlRep(const TObjetDV& element)
{
    const QString numero = QString::number(element.NoVulQuestion());
    // This class is tested first because it is reached by its field name, with no form field
    // given.
    if (InheritsFrom(&element, QStringLiteral("TDVInsertTexte")))
        return u'\'' + EchappeChaineJvs(element.FieldName(), false) + QStringLiteral("',null");
    if (!InheritsFrom(&element, QStringLiteral("TDVQuali")))
        return QStringLiteral("'',LaForm.Q") + numero;
    const auto* quali = dynamic_cast<const IQuestionQuali*>(&element);
    // A qualitative element without the IQuestionQuali interface is handled as a one-answer
    // question.
    const bool uneSeule = !quali || quali->RepQuali() == TTypeRepQuali::tqUneSeule;
    // Every answer but the last is checked, as for one-answer questions; a
    // question taking several answers has one form field per answer.
    QString arguments = uneSeule ? QStringLiteral("'',LaForm.Q%1R1").arg(numero) : QStringLiteral("'',null");
    // With question 4 and three answers, the several-answer form gives '',null,'Q4R1','Q4R2'. The
    // one-answer form starts with '',LaForm.Q4R1 and adds the field names of the first two
    // children.
    for (int i = 0; i + 1 < element.Count(); ++i) {
        const QString nom =
            uneSeule ? element.Fils(i)->FieldName() : QStringLiteral("Q%1R%2").arg(numero).arg(i + 1);
        arguments += QStringLiteral(",'") + EchappeChaineJvs(nom, false) + u'\'';
    }
    return arguments;
}

} // namespace

QString TLstControlRep::GetJvsInitCtrl(int NoPage) const
{
    if (!FOwner)
        return QString();
    QString resultat;
    for (int i = 0; i < Count(); ++i) {
        const TListInt& liste = Items(i)->ListObjetDV();
        if (liste.Count() == 0)
            continue;
        // Only the first element is compared with the page; the others are written even when they
        // lie on another page. If the first index finds no element, the whole group is skipped.
        const TObjetDV* premier = FOwner->GetObjetDV(liste.GetEntier(0));
        if (!premier || premier->NoPage() != NoPage)
            continue;
        QString entrees;
        for (qint32 index : liste) {
            const TObjetDV* element = FOwner->GetObjetDV(index);
            if (!element)
                continue;
            if (!entrees.isEmpty())
                entrees += u',';
            entrees += QStringLiteral("new ObjCtrlRep(") + ArgumentsCtrlRep(*element) + u')';
        }
        if (TrimCtl(entrees).isEmpty())
            continue;
        if (!resultat.isEmpty())
            resultat += QStringLiteral("\r\n");
        // The number is i + 1 whatever was skipped: if only groups 1 and 3 belong to the page, it
        // gets LstCtrlRep1 and LstCtrlRep3.
        resultat += QStringLiteral("LstCtrlRep%1=new Array(%2)").arg(i + 1).arg(entrees);
    }
    if (!TrimCtl(resultat).isEmpty())
        resultat += QStringLiteral("\r\n");
    return resultat;
}

void TLstControlRep::MajIndex(const std::function<qint32(qint32)>& Nouvel)
{
    for (int i = 0; i < Count(); ++i) {
        TListInt& liste = Items(i)->ListObjetDV();
        // Walking backwards keeps the positions still to visit valid after a removal. With 4, 7,
        // 9, where 7 has left and 9 becomes 8, the group ends as 4, 8. A group emptied this way
        // stays in the list, so the others keep their array numbers.
        for (int j = liste.Count() - 1; j >= 0; --j) {
            const qint32 index = Nouvel(liste.GetEntier(j));
            if (index < 0)
                liste.Delete(j);
            else
                liste.SetEntier(j, index);
        }
    }
}
