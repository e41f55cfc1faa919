#pragma once
// The end of a table of questions: it closes the table during the refresh
// walk and holds no setting.
#include "survey/model/tobjetdv.h"

class TDVFinTableau : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVFinTableau, TObjetDV)
    using TObjetDV::TObjetDV;

    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    TObjetDV* GetContainer() const override;
    void Init(const QString& Fld) override;
    void Actualise(TInfoObjetDV& IODV) override;
    // Closes the TABLE of the older direct layout.
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
};
