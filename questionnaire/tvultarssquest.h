#pragma once
#include "questionnaire/tvultarquestion.h"

// Type code 22: a reference to a sub-questionnaire, entered `Repetition`
// times. It holds no answer and takes no byte of the record.
class TvultarSsQuest : public TVultarQuestion
{
public:
    TvultarSsQuest();
    QString ClassName() const override { return QStringLiteral("TvultarSsQuest"); }

    void EcrireDefinition(TStream& Flx) override;
    void LireDefinition(TStream& Flx) override;
    quint32 GetTailleQuestion() override;
    void LoadRecordStream(TStream&) override {}
    void SaveRecordStream(TStream&) override {}
    QString GetEditText() override { return QString(); }
    void VarRemplit(TGrosLecteur& r, quint8 Version) override;
    void VarRecup(TGrosEcrivain& w, quint8 Version) override;
    void Assign(const TVultarQuestion* source) override;

    const QString& Nom() const { return FNom; }
    void SetNom(const QString& v) { FNom = v; }
    qint32 Repetition() const { return FRepetition; }
    void SetRepetition(qint32 v) { FRepetition = v; }

private:
    QString FNom;
    qint32 FRepetition = 0;
};
