#pragma once
#include "questionnaire/tvultarquestion.h"

// Type code 10: a globally unique identifier per record, made on demand.
// The class has a cell in the stream layout only.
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

    // Reading makes and keeps a new GUID when the stored one's first part is 0.
    TGUID GetGUID();
    // Status 254 for a GUID whose first part is not 0, else 0.
    void SetGUID(const TGUID& value);

private:
    TGUID FGUID;
};
