#pragma once
// The outage interval of a weekly planner: a start and an end, each given by
// a date question and a time question elsewhere in the document, shown
// through an HTML model whose body joins the answer page. The older
// separate interval element shares its references and its page output.
#include "base/tobjectwithstream.h"

#include <array>
#include <utility>

class IDocumentDV;
class TCopiesRessources;
class TDVPageHTML;
class TDVWeeklyPlanner;
class TInfoObjetDV;
class TObjetDV;
class TStringList;

// The four questions of an interval: pointers while the program runs,
// absolute indexes in the record.
struct TReferencesPanne
{
    TObjetDV* HoraireFinDateObj = nullptr; // not owned
    TObjetDV* HoraireDebDateObj = nullptr;
    TObjetDV* HoraireFinHeureObj = nullptr;
    TObjetDV* HoraireDebHeureObj = nullptr;
    qint32 HoraireDebDateIdx = -1;
    qint32 HoraireFinDateIdx = -1;
    qint32 HoraireDebHeureIdx = -1;
    qint32 HoraireFinHeureIdx = -1;

    void Vide();
    // The references only.
    void CopieReferences(const TReferencesPanne& Source);
    // In the record's order: start date, end date, start time, end time.
    std::array<std::pair<TObjetDV**, qint32*>, 4> Paires();
    // A load resolves the stored indexes, a deletion forgets the deleted
    // element, a change of type follows the element now in its place.
    void Actualise(const TInfoObjetDV& IODV);
};

class TDVRangeDatePlannerEx : public TObjectWithStream, public TReferencesPanne
{
public:
    explicit TDVRangeDatePlannerEx(TDVWeeklyPlanner* AWeeklyPlanner) : FWeeklyPlanner(AWeeklyPlanner) {}
    QString ClassName() const override { return QStringLiteral("TDVRangeDatePlannerEx"); }

    // The model, then the four indexes, each read while bytes are left.
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TDVRangeDatePlannerEx& Source);
    // From the older element: its resolved model and its references.
    void AssignDe(const QString& Modele, const TReferencesPanne& Source);
    void Actualise(const TInfoObjetDV& IODV);

    // Resolved through the planner's document.
    QString ModeleHTML() const;
    void SetModeleHTML(const QString& Value) { FModeleHTML = Value; }
    TDVWeeklyPlanner* WeeklyPlanner() const { return FWeeklyPlanner; }

    // Refreshed from the reference: its absolute index, -1 without one.
    qint32 DebDateIdx();
    qint32 FinDateIdx();
    qint32 DebHeureIdx();
    qint32 FinHeureIdx();

    void GetFichierAttached(bool AllFiles, bool IsRecupFichierInterne, TStringList& TSL) const;
    void CopierFichierAttache(bool AllFiles, bool IsRecupFichierInterne, const QString& Path,
                              TCopiesRessources& Copies) const;
    // Page-start lines and the model's body into the page.
    void GetRepresentSaisieHTML(TDVPageHTML* Page);

private:
    QString FModeleHTML;
    TDVWeeklyPlanner* FWeeklyPlanner;
};

// What the record and the older element write alike. `UsePanne` (the
// record only) adds the line telling the script whether the interval is in
// use; the body goes to `Corps`.
void EcritIntervallePanne(const QString& Modele, const TReferencesPanne& Refs, TDVWeeklyPlanner* Planner,
                          const IDocumentDV* Document, TDVPageHTML* Page, const bool* UsePanne,
                          TStringList* Corps);
// Copies every file of `Liste` but the model into `Path`, over older copies.
void CopieFichiersIntervallePanne(const QString& Modele, const TStringList& Liste, const QString& Path,
                                  TCopiesRessources& Copies);
