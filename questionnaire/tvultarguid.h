#pragma once
#include "questionnaire/tvultarquestion.h"

// Type code 10: a globally unique identifier per record, made on demand.
// Its cell is laid out the same way in both record layouts: a buffer walk
// must advance by the 17 bytes the record layout counts for it.
class TVultarGUID : public TVultarQuestion
{
public:
    static constexpr quint32 Taille = 17;

    TVultarGUID();
    QString ClassName() const override { return QStringLiteral("TVultarGUID"); }

    void EcrireDefinition(TStream& Flx) override;
    void LireDefinition(TStream& Flx) override;
    quint32 GetTailleQuestion() override { return Taille; }
    QString GetAsString() override { return GetGUID().ToString(); }
    void LoadRecordStream(TStream& Flx) override;
    void SaveRecordStream(TStream& Flx) override;
    void AssignRep(const TVultarQuestion* source, bool AllData) override;
    void RazData() override;
    void Assign(const TVultarQuestion* source) override;
    void Recup(qint64& pos, const TGrosArray& Pga, qint32 Version) override;
    void Met(qint64& pos, TGrosArray& Pga) override;

    // Reading makes and keeps a new GUID when the stored one's first part is 0.
    TGUID GetGUID();
    // Status 254 for a GUID whose first part is not 0, else 0.
    void SetGUID(const TGUID& value);

private:
    TGUID FGUID;
};
