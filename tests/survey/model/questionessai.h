#pragma once
// An answer-bearing element as the question classes of a higher library
// make one: the compulsory flag, a settable number of classic questions and
// metadata of its own. One definition per test binary; tests that use it
// call `RegisterQuestionEssai()`.
#include "survey/model/classesobjetsdv.h"
#include "survey/model/tdvmetadatainterface.h"
#include "survey/model/tobjetdvbase.h"

#include <memory>

class TQuestionEssai : public TObjetDVBase
{
public:
    DECLARE_CLASS_NAME(TQuestionEssai, TObjetDVBase)
    using TObjetDVBase::TObjetDVBase;

    bool IsObligatoire() const override { return FObligatoire; }
    void SetIsObligatoire(bool Value) override { FObligatoire = Value; }
    int GetNbQuestions() const override { return FNbQuestions; }
    bool GetIsMetaDataExists() const override { return FMetas != nullptr; }
    bool GetIsMetasData() const override { return FMetas != nullptr; }
    TDVMetaDataInterface* GetMetas() override { return FMetas.get(); }
    // The metadata, made on first use.
    TDVMetaDataInterface& Metadonnees()
    {
        if (!FMetas)
            FMetas = New<TDVMetaDataInterface>();
        return *FMetas;
    }

    bool FObligatoire = false;
    int FNbQuestions = 1;
    std::unique_ptr<TDVMetaDataInterface> FMetas;
};

inline void RegisterQuestionEssai()
{
    RegisterObjetDV<TQuestionEssai>();
}
