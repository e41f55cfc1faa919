/*
 * Stands in for another element: label, question number, input HTML and mandatory check are all
 * taken from the element referred to. Files hold only that element's position, so after a load
 * Actualise has to turn the position back into a pointer before the reference shows anything. From
 * then on the pointer leads, and the position is worked out again at each save. A reference to
 * itself counts as no reference, which keeps the forwarding methods from calling themselves.
 */
#include "survey/elements/tdvreferencequest.h"

#include "platform/tmemorystream.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/ressourcescontenus.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tinfoobjetdv.h"

void TDVReferenceQuest::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    _FNoQuestReferencer = -1;
    FIdxQuestReferencer = -1;
}

QString TDVReferenceQuest::GetTypeObjet() const
{
    return SQuestionAReferencer;
}

QString TDVReferenceQuest::GetLibelle() const
{
    const TObjetDV* cible = Cible();
    return cible ? cible->Libelle() : TObjetDV::GetLibelle();
}

qint32 TDVReferenceQuest::GetNoVulQuestion() const
{
    const TObjetDV* cible = Cible();
    return cible ? cible->NoVulQuestion() : TObjetDV::GetNoVulQuestion();
}

qint32 TDVReferenceQuest::IdxQuestReferencer()
{
    // Asked again on each call, because the element may have moved in the document since the last
    // one.
    FIdxQuestReferencer = FQuestReferencerObj ? FQuestReferencerObj->AbsoluteIndex() : -1;
    return FIdxQuestReferencer;
}

void TDVReferenceQuest::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    TMemoryStream bloc;
    StreamWriteInt32(bloc, _FNoQuestReferencer);
    // Goes through the method rather than the field, so that the file gets the current position,
    // or -1 without a reference.
    StreamWriteInt32(bloc, IdxQuestReferencer());
    EcritBlocNiveau(Flx, bloc);
}

void TDVReferenceQuest::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    TMemoryStream bloc;
    if (!LitBlocNiveau(Flx, bloc))
        return;
    LecteurChamps l(bloc);
    l.Int(_FNoQuestReferencer);
    // This is only a position; the pointer is not set until Actualise runs.
    l.Int(FIdxQuestReferencer);
}

void TDVReferenceQuest::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    // Must come before MajFFieldName, which reads the label and number of the element found here.
    MajReferenceObjet(FQuestReferencerObj, FIdxQuestReferencer, IODV);
    MajFFieldName();
}

void TDVReferenceQuest::MajFFieldName()
{
    // The element is consulted only when there is a document; otherwise the name falls back to
    // number 0 and an empty label. A reference to question 4, "Age", ends in "Q4 - Age".
    const TObjetDV* cible = DocumentDV() ? Cible() : nullptr;
    FFieldName = QStringLiteral("%1 : Q%2 - %3")
                     .arg(GetTypeObjet())
                     .arg(cible ? cible->NoVulQuestion() : 0)
                     .arg(cible ? cible->Libelle() : QString());
}

void TDVReferenceQuest::setFieldInfo()
{
    const TObjetDV* cible = Cible();
    // An element without a question number of at least 1 gets the inherited text instead.
    if (cible && cible->NoVulQuestion() >= 1)
        FieldInfo = QStringLiteral("%1 : Q%2 - %3")
                        .arg(GetTypeObjet())
                        .arg(cible->NoVulQuestion())
                        .arg(cible->Libelle());
    else
        TObjetDV::setFieldInfo();
}

// Left empty because the content is written by GetHTML2, which needs the page list.
void TDVReferenceQuest::GetHTML(TObject*, TStringList&, bool) {}

int TDVReferenceQuest::GetHTML2(TObject*, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                                QList<TObject*>* LDV, bool InTableau, int& Index)
{
    if (TObjetDV* cible = FQuestReferencerObj; cible && cible != this) {
        // The element advances a copy of the index. If it moves the copy from 7 to 9, the caller
        // still gets 7 and goes on with the element after this reference.
        int copie = Index;
        // The element is given the page of this reference before it writes.
        cible->SetTLDVPageHTML(PHtm, IdxPHtm);
        cible->GetHTML2(this, PHtm, IdxPHtm, TLQParTheme, LDV, InTableau, copie);
    }
    return Index;
}

void TDVReferenceQuest::GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL)
{
    if (TObjetDV* cible = FQuestReferencerObj; cible && cible != this)
        cible->GetRepresentSaisieHTML(Sender, TSL);
}

void TDVReferenceQuest::GenObligatoire(TLDVPageHTML* PHtm, int IdxPHtm)
{
    TObjetDV::GenObligatoire(PHtm, IdxPHtm);
    if (TObjetDV* cible = FQuestReferencerObj; cible && cible != this)
        cible->GenObligatoire(PHtm, IdxPHtm);
}

void TDVReferenceQuest::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVReferenceQuest*>(&Source);
    if (!s || TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    // The copied pointer decides, and the position is computed from it when next asked for.
    FIdxQuestReferencer = -1;
    FQuestReferencerObj = s->FQuestReferencerObj;
}
