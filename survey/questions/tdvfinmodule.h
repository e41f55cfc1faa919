#pragma once
// The end of a module: the elements after it lie outside the module again.
#include "survey/model/tobjetdv.h"

class TDVFinModule : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVFinModule, TObjetDV)
    using TObjetDV::TObjetDV;

    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    void Actualise(TInfoObjetDV& IODV) override;
};
