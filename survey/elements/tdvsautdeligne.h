#pragma once
// A line break on the page, or an empty cell of a table.
#include "survey/model/tobjetdv.h"

class TDVSautDeLigne : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVSautDeLigne, TObjetDV)
    using TObjetDV::TObjetDV;

    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    bool GetUseToInactifModExecution() const override { return false; }
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void GetCelluleTableau(TObject* Sender, TObjTableauHTML& ObjTableau, int& ACol, int& ARow) override;
};
