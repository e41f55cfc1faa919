#pragma once
// Advanced parameters of a date question: day, month and year each fixed or
// taken from another question, a default text and two display flags. The
// questions count while editing, their absolute indexes are stored, and the
// refresh walk of the owner's document finds them again. Make objects with
// `New<T>(owner)`.
#include "base/tobjectwithstream.h"

class TInfoObjetDV;
class TObjetDV;

class TDateParamAvance : public TObjectWithStream
{
public:
    explicit TDateParamAvance(TObjetDV* aOwner = nullptr) : FOwner(aOwner) {}
    QString ClassName() const override { return QStringLiteral("TDateParamAvance"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    // Every field but the owner and the indexes, which follow the questions.
    void Assign(const TDateParamAvance& source);
    void Actualiser(const TInfoObjetDV& IODV);

    // The question's present index when it is set (and kept), else the
    // stored one.
    qint32 JourQuestIdx();
    qint32 MoisQuestIdx();
    qint32 AnneeQuestIdx();
    TObjetDV* Owner() const { return FOwner; }

    bool UseDefaultStr = false;
    bool UseParamEtendu = false;
    bool HideEditZone = false;
    TObjetDV* JourQuestObj = nullptr;
    TObjetDV* AnneeQuestObj = nullptr;
    TObjetDV* MoisQuestObj = nullptr;
    QString DefaultStr;
    bool UseMoisFixe = true;
    bool UseAnneeFixe = true;
    bool UseJourFixe = true;
    quint8 JourFixe = 0;
    quint8 MoisFixe = 0;
    qint32 AnneeFixe = 0;
    bool HideCalendar = false;

private:
    TObjetDV* FOwner = nullptr;
    qint32 FMoisQuestIdx = -1;
    qint32 FJourQuestIdx = -1;
    qint32 FAnneeQuestIdx = -1;
};
