#pragma once
// Another element of the document, usually a question, shown again where
// this element stands.
#include "survey/model/ireferencequestion.h"
#include "survey/model/tobjetdv.h"

class TDVReferenceQuest : public TObjetDV, public IReferenceQuestion
{
public:
    DECLARE_CLASS_NAME(TDVReferenceQuest, TObjetDV)
    using TObjetDV::TObjetDV;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    QString GetLibelle() const override;
    qint32 GetNoVulQuestion() const override;
    void Init(const QString& Fld) override;
    void Actualise(TInfoObjetDV& IODV) override;
    void MajFFieldName() override;
    void setFieldInfo() override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
    void GenObligatoire(TLDVPageHTML* PHtm, int IdxPHtm) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    TObjetDV* ODVReference() const override { return FQuestReferencerObj; }

    // Recomputed from the element referred to; -1 without one.
    qint32 IdxQuestReferencer();
    TObjetDV* QuestReferencerObj() const { return FQuestReferencerObj; }
    void SetQuestReferencerObj(TObjetDV* Value) { FQuestReferencerObj = Value; }

private:
    // The element referred to, when it is another one.
    const TObjetDV* Cible() const { return FQuestReferencerObj != this ? FQuestReferencerObj : nullptr; }

    qint32 FIdxQuestReferencer = -1;
    TObjetDV* FQuestReferencerObj = nullptr; // not owned
    qint32 _FNoQuestReferencer = -1;         // kept for the files that hold it
};
