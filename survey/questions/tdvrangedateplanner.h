#pragma once
// The older, separate form of a weekly planner's outage interval. Loaded
// with its planner, it is folded once into the planner's own interval and
// from then on writes nothing of its own.
#include "survey/model/tobjetdv.h"
#include "survey/questions/tdvrangedateplannerex.h"

class TDVRangeDatePlanner : public TObjetDV, public TReferencesPanne
{
public:
    DECLARE_CLASS_NAME(TDVRangeDatePlanner, TObjetDV)
    using TObjetDV::TObjetDV;

    // Fields appended without a length, each read while bytes are left.
    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void GetFichierAttached(TStringList& TSL) override;
    // After a load, hands its model and questions to its planner once.
    void Actualise(TInfoObjetDV& IODV) override;
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
    void CopierFichierAttache(const QString& Path, TCopiesRessources& Copies) override;
    // No classic question, no question number.
    int GenereVultar(TLDVQuestVultar* LQuests, int& Index) override;
    int MajDesElements(TInfoObjetDV& IODV) override;
    int GetNbQuestions() const override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;

    QString ModeleHTML() const;
    void SetModeleHTML(const QString& Value) { FModeleHTML = Value; }
    TDVWeeklyPlanner* WeeklyPlanner() const { return FWeeklyPlanner; }
    // Also keeps the planner's index, -1 without one.
    void SetWeeklyPlanner(TDVWeeklyPlanner* Value);
    bool ConvertedToRangeDatePlannerEx() const { return FConvertedToRangeDatePlannerEx; }
    // The reference's index when it is set, else the stored one.
    qint32 IdxWeeklyPlanner() const;
    qint32 IndexReference(TObjetDV* Ref, qint32 Stocke) const;

private:
    bool FConvertedToRangeDatePlannerEx = false;
    qint32 FIdxWeeklyPlanner = -1;
    QString FModeleHTML;
    TDVWeeklyPlanner* FWeeklyPlanner = nullptr; // not owned
};
