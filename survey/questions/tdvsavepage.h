#pragma once
// The automatic reload of the last saved page. It writes no HTML itself: the
// page assembly finds it through the page list under its HTML name.
#include "survey/model/tobjetdvbase.h"

class TDVSavePage : public TObjetDVBase
{
public:
    DECLARE_CLASS_NAME(TDVSavePage, TObjetDVBase)
    using TObjetDVBase::TObjetDVBase;

    // An empty sub-block: its size, 0.
    void SaveStream(TStream& Flx) override;
    // A sub-block of a later layout is passed over.
    void LoadStream(TStream& Flx) override;
    // The explicit name when one is set, else "PSVQ" and the question number.
    QString GetNameHTML() const override;
    TStringList& GetInformations() override;
    QString GetTypeObjet() const override;
    TVultarQuestion* GetVultarQuestion() const override;
    void Init(const QString& Fld) override;
    // The page assembly reads the element from the page list: it writes
    // nothing itself.
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
    bool IsObligatoire() const override { return false; }
    // Nothing to set: the element is never compulsory.
    void SetIsObligatoire(bool) override {}
};
