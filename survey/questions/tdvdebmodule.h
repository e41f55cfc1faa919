#pragma once
// The start of a module: a run of elements, up to the next module end, that
// can be saved to a document file of its own and later put back in place of
// the run.
#include "survey/model/tobjetdv.h"

class TDVDebModule : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVDebModule, TObjetDV)
    using TObjetDV::TObjetDV;

    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    // The elements that follow lie in this module.
    void Actualise(TInfoObjetDV& IODV) override;
    void setFieldInfo() override;
};
