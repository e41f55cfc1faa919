// The tie of an answer-bearing element with its classic question.
#include "survey/model/tobjetdvbase.h"

#include "base/streamio.h"
#include "base/trd_dv_ltag.h"
#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tstxquestionp.h"
#include "questionnaire/tvultarquestion.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tldvquestvultar.h"
#include "survey/model/tvultarmultimedia.h"

namespace {

// Short strings of the classic question hold at most 255 characters.
QString CourtVultar(const QString& texte)
{
    // Shorter texts pass unchanged; one of 300 characters keeps its first 255.
    return texte.left(255);
}

} // namespace

// Reads the classic question into the element; SetPropertyODVToTVQ is the way back. A null
// question goes to the base class only, leaves the fields set below as they were and still returns
// true.
bool TObjetDVBase::SetVultarQuestion(TVultarQuestion* TVQ)
{
    TObjetDV::SetVultarQuestion(TVQ);
    if (!TVQ)
        return true;
    FVultarMultimedia->SetVultarQuestion(*TVQ);
    // Without tags the list is dropped, so none from an earlier question remain and
    // SetPropertyODVToTVQ finds FLTags null and writes none.
    if (TVQ->IsTagsExists())
        Tags().Assign(TVQ->Tags());
    else
        FLTags.reset();
    FLibelleCourt = TrimCtl(TVQ->ftitc.Text());
    // The element stands for this very question: metadata stored under the
    // question's identifier still find it once the classic file is written
    // back from the document.
    FObjetID = TVQ->GetIdQuestion();
    SetFenAide(TVQ->FenAide.ToQStringList());
    return true;
}

// Adds the element's classic question to the list at Index and returns the absolute index of the
// element, not a position in that list. Index itself is not changed.
int TObjetDVBase::GenereVultar(TLDVQuestVultar* LQuests, int& Index)
{
    // Owned here until release() hands it to the new entry, so it is freed when there is no list
    // to receive it.
    std::unique_ptr<TVultarQuestion> question(GetVultarQuestion());
    if (question && LQuests) {
        TDVQuestVultarItem* entree = LQuests->GetItem(Index)->Add();
        entree->SetTVQ(question.release());
        entree->SetAbsoluteIndexDVS(FAbsoluteIndex);
    }
    return FAbsoluteIndex;
}

void TObjetDVBase::SetPropertyODVToTVQ(TVultarQuestion* TVQ)
{
    if (!TVQ)
        return;
    // Only 1 to 7 are written as they are; any other status becomes 0.
    TVQ->SetStatut(FStatutElement >= 1 && FStatutElement <= 7 ? FStatutElement : 0);
    if (Corrige.Count() > 0)
        TVQ->SetCorrection(Corrige.ToQStringList().join(QStringLiteral("\r\n")));
    if (!FLibelleCourt.isEmpty())
        TVQ->ftitc.SetText(FLibelleCourt);
    TVQ->SetIdQuestion(ObjetID());
    if (IsProprieteVultar(QByteArrayLiteral("FenAide")))
        TVQ->FenAide.Assign(FenAide());
    if (FLTags)
        TVQ->SetTags(FLTags.get());

    // The child's position i is also the answer's position in frepc, so children that are not
    // answers count too. If child 3 has a short label and the list is empty, four blanks are added
    // and the last is replaced. An answer without a short label leaves its slot untouched.
    for (int i = 0; i < Count(); ++i) {
        TObjetDV* enfant = Fils(i);
        if (auto* reponse = dynamic_cast<TDVReponse*>(enfant)) {
            reponse->VultarMultimedia().GetVultarQuestion(*TVQ);
            const QString court = reponse->LibelleCourt();
            if (!court.isEmpty()) {
                while (TVQ->frepc.Count() <= i)
                    TVQ->frepc.Add(QString());
                TVQ->frepc.Put(i, court);
            }
        } else if (auto* question = dynamic_cast<TObjetDVBase*>(enfant)) {
            question->FVultarMultimedia->GetVultarQuestion(*TVQ);
        }
    }

    // 0 means no jump. The target is stored in 16 bits and appended, so filling the same question
    // twice adds a second jump.
    if (FBranchement > 0) {
        Tchemine saut;
        saut.ou = static_cast<quint16>(FBranchement);
        TVQ->ChemineQ.push_back(saut);
    }
    // Here 0 is a real value and only a negative one means no condition, unlike the jump above.
    if (FSuiteAffConditionnel >= 0) {
        auto condition = std::make_unique<TStxConditionnel>();
        condition->Suite = FSuiteAffConditionnel;
        condition->Formule = FFormuleAffConditionnel;
        TVQ->AjouteStx(0, std::move(condition));
    }

    TVQ->SetInfSt(FInformationQuestion);
    TVQ->Dek1 = FConstatQR;
    TVQ->Dek2 = FObservationQR;
    TVQ->Dekn1 = static_cast<quint8>(FNiveauQR);
    TVQ->Dek3 = FConstatNR;
    TVQ->Dek4 = FObservationNR;
    TVQ->Dekn2 = static_cast<quint8>(FNiveauNR);
    TVQ->Image = CourtVultar(FImageCorrection);
    TVQ->LookUpTable = CourtVultar(FFichierRemplissage);
    TVQ->lookUpFrom = FQuestionIndex;
    TVQ->LookUpTo = FColonneRemplissage;
    // The question may have no such settings, in which case these two values are not written.
    if (TStxQuestionP* reglages = TVQ->VoirQuestion()) {
        reglages->NoPage = FNoPageSMEP;
        reglages->ModifBase = FModificationRemplissage;
    }

    // Comes after the children's multimedia, so where both set the same thing the element's own
    // value stands.
    FVultarMultimedia->GetVultarQuestion(*TVQ);
}
