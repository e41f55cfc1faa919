#pragma once
#include "platform/tmemorystream.h"
#include "questionnaire/tvultarquestion.h"

// A question whose type code this program does not know: its definition is
// kept as raw bytes and written back unchanged.
class TVultarInconnu : public TVultarQuestion
{
public:
    TVultarInconnu() = default;
    QString ClassName() const override { return QStringLiteral("TVultarInconnu"); }

    void SetTypeQuestion(quint8 TypeQ) { TypeQuestion = TypeQ; }
    // The stream is positioned after the type code.
    void LoadFromStream(TStream& Flx) override;
    void SaveToStream(TStream& Flx) override;
    const TMemoryStream& FluxInconnu() const { return FFluxInconnu; }

private:
    TMemoryStream FFluxInconnu;
};
