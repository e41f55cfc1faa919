#pragma once
// Web-analytics parameters of the document's pages; the element marks the
// document as using analytics and writes nothing itself.
#include "survey/model/tdvparamgoogleanalytics.h"
#include "survey/model/tobjetdv.h"

class TDVGoogleAnalytics : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVGoogleAnalytics, TObjetDV)
    using TObjetDV::TObjetDV;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    void Actualise(TInfoObjetDV& IODV) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;

    TDVParamGoogleAnalytics& ParamGoogleAnalytics() { return *FParamGoogleAnalytics; }
    QString GetJvs() const { return FParamGoogleAnalytics->GetJvs(); }
    void GetJvs(TStringList& TSL) const;

private:
    std::unique_ptr<TDVParamGoogleAnalytics> FParamGoogleAnalytics = New<TDVParamGoogleAnalytics>();
};
