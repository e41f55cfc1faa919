#pragma once
// Opening hours: for each day of the week an opening and a closing time in
// the morning and in the afternoon, four classic time questions per day,
// with an optional outage interval shown through an HTML model.
#include "survey/elements/actionscommande.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/questions/tdvdayproperty.h"
#include "survey/questions/tdvrangedateplannerex.h"

#include <memory>

class TDVWeeklyPlanner : public TObjetDVBase, public IPlageHorairePlanning
{
public:
    DECLARE_CLASS_NAME(TDVWeeklyPlanner, TObjetDVBase)
    explicit TDVWeeklyPlanner(TObject* AOwner);
    ~TDVWeeklyPlanner() override;

    // The day list, the interval, then two flags read while bytes are left.
    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void GetFichierAttached(TStringList& TSL) override;
    // Numbers the days' answers from the planner's own number on.
    void Actualise(TInfoObjetDV& IODV) override;
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
    void CopierFichierAttache(const QString& Path, TCopiesRessources& Copies) override;
    // Four time questions per day, built here alone.
    int GenereVultar(TLDVQuestVultar* LQuests, int& Index) override;
    int MajDesElements(TInfoObjetDV& IODV) override;
    int GetNbQuestions() const override { return 4 * FListeJours->Count(); }
    using TObjetDVBase::CopySource;
    // Its own fields come along from any planner, whatever the kind of copy.
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    bool IsObligatoire() const override { return false; }
    void SetIsObligatoire(bool) override {}

    // The day of that weekday, or none.
    TDVDayProperty* Lundi() const { return Jour(1); }
    TDVDayProperty* Mardi() const { return Jour(2); }
    TDVDayProperty* Mercredi() const { return Jour(3); }
    TDVDayProperty* Jeudi() const { return Jour(4); }
    TDVDayProperty* Vendredi() const { return Jour(5); }
    TDVDayProperty* Samedi() const { return Jour(6); }
    TDVDayProperty* Dimanche() const { return Jour(7); }
    TDVDayProperty* Jour(quint16 NumJour) const;
    TDVDays& ListeJours() { return *FListeJours; }
    TDVRangeDatePlannerEx& RangeDatePlanner() { return *FRangeDatePlanner; }
    bool UseRangeDatePlanner() const { return FUseRangeDatePlanner; }
    // The hours calculation of a command reads the interval's questions.
    TObjetDV* HoraireDebDateObj() const override { return FRangeDatePlanner->HoraireDebDateObj; }
    TObjetDV* HoraireFinDateObj() const override { return FRangeDatePlanner->HoraireFinDateObj; }
    TObjetDV* HoraireDebHeureObj() const override { return FRangeDatePlanner->HoraireDebHeureObj; }
    TObjetDV* HoraireFinHeureObj() const override { return FRangeDatePlanner->HoraireFinHeureObj; }
    void SetUseRangeDatePlanner(bool Value) { FUseRangeDatePlanner = Value; }

private:
    std::unique_ptr<TDVRangeDatePlannerEx> FRangeDatePlanner;
    bool FUseRangeDatePlanner = false;
    std::unique_ptr<TDVDays> FListeJours;
};
