/*
 * Lets a question run without a questionnaire: what it asks its owner is answered straight from
 * public fields, which a test sets before the call that reads them.
 */
#pragma once
#include "questionnaire/iquestionowner.h"
#include "questionnaire/tgrosarray.h"

// A questionnaire stand-in whose answers tests set directly.
class FakeQuestionOwner : public IQuestionOwner
{
public:
    // The record tests beside this one take 23 for the stream layout and 20 for the old one, so a
    // test of old cells lowers this first.
    quint8 FVersion = 23;
    bool FEnChargement = false;
    bool FInterpreter = false;
    const TConstantesVultar* FConstantes = nullptr;
    bool FUseLink = false;
    bool FY2K = true;
    bool FUseBuffer = false;
    bool FUseOptim = false;
    double FDateBuffer = 0;
    // Borrowed, like the other pointers here: nothing in this class deletes them, so the test
    // keeps their targets alive while questions use them.
    const TGrosArray* FBuffer = nullptr;
    IQuestionMemoTextStore* FMemo = nullptr;
    IQuestionMetaDataStore* FMeta = nullptr;
    // Written only by SetIsObjMemoTextInParam; the interface methods here never read it back, so a
    // test looks at the field itself.
    bool FMemoInParam = false;
    TGUID FIdentification;

    quint8 Version() const override { return FVersion; }
    bool EnChargement() const override { return FEnChargement; }
    bool InterpreterConstantes() const override { return FInterpreter; }
    const TConstantesVultar* Constantes() const override { return FConstantes; }
    bool UseLink() const override { return FUseLink; }
    void SetUseLink(bool v) override { FUseLink = v; }
    bool Y2K() const override { return FY2K; }
    bool UseBuffer() const override { return FUseBuffer; }
    bool UseOptimChargement() const override { return FUseOptim; }
    double DateBuffer() const override { return FDateBuffer; }
    const TGrosArray* Buffer() const override { return FBuffer; }
    IQuestionMemoTextStore* ObjMemoText() override { return FMemo; }
    IQuestionMetaDataStore* ObjMetaDatas() override { return FMeta; }
    void SetIsObjMemoTextInParam(bool v) override { FMemoInParam = v; }
    TGUID IdentificationIndividu() const override { return FIdentification; }
};
