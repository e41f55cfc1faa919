#pragma once
// The end of a theme: it closes the theme during the refresh walk.
#include "survey/model/tobjetdv.h"

class TDVFinTheme : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVFinTheme, TObjetDV)
    using TObjetDV::TObjetDV;

    QString GetTypeObjet() const override;
    TObjetDV* GetContainer() const override;
    void Init(const QString& Fld) override;
    void Actualise(TInfoObjetDV& IODV) override;
};
