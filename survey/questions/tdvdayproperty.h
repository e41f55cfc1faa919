#pragma once
// One day of a weekly planner: its name, its four opening and closing
// times, the initial values of its four answers and the classic question
// numbers those answers take.
#include "base/tobjectlistwithstream.h"
#include "base/tobjectwithstream.h"

#include <memory>

class TDVDays;
class TObjLangue;
class TObjetDV;

class TDVDayProperty : public TObjectWithStream
{
public:
    explicit TDVDayProperty(TDVDays* AOwner);
    ~TDVDayProperty() override;
    QString ClassName() const override { return QStringLiteral("TDVDayProperty"); }

    // The block holds one more length-prefixed level; the initial values
    // are read only while it has bytes left.
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    // Times, name, weekday, translations and initial values; not the
    // question numbers nor the owner.
    void Assign(const TDVDayProperty& Source);

    TDVDays* Owner() const { return FOwner; }
    const QString& Libelle() const { return FLibelle; }
    void SetLibelle(const QString& Value) { FLibelle = Value; }
    TObjLangue& TradLibelle() { return *FTradLibelle; }

    QString ValFromOuvertureMidi;
    QString ValFromFermetureMidi;
    QString ValFromOuvertureMatin;
    QString ValFromFermetureMatin;
    qint32 NoQuestOuvertureMidi = 0;
    qint32 NoQuestFermetureMidi = 0;
    qint32 NoQuestHeureOuvertureMatin = 0;
    qint32 NoQuestFermetureMatin = 0;
    double HeureOuvertureMidi = 0;
    double HeureFermetureMidi = 0;
    double HeureFermetureMatin = 0;
    double HeureOuvertureMatin = 0;
    quint16 JourSemaine = 1; // 1 Monday .. 7 Sunday

private:
    TDVDays* FOwner;
    QString FLibelle;
    std::unique_ptr<TObjLangue> FTradLibelle;
};

class TDVDays : public TTypedListWithStream<TDVDayProperty>
{
public:
    explicit TDVDays(TObjetDV* AOwner = nullptr) : FOwner(AOwner) {}
    QString ClassName() const override { return QStringLiteral("TDVDays"); }

    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;

    using TTypedListWithStream::Add;
    TDVDayProperty* Add();
    void Assign(const TDVDays& Source);
    // The day of that weekday number; -1.
    int indexOfjour(quint16 NumJour) const;

    TObjetDV* Owner() const { return FOwner; }

private:
    TObjetDV* FOwner;
};
