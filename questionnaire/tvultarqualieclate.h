#pragma once
#include "questionnaire/tvultarquestion.h"

class TvultarQuali;

// One answer of a closed question exposed as a yes/no variable, made by the
// questionnaire when it explodes the closed question. It has no cell and no
// definition record: its answer is read from its closed question.
class TVultarQualiEclate : public TVultarQuestion
{
public:
    TVultarQualiEclate();
    QString ClassName() const override { return QStringLiteral("TVultarQualiEclate"); }

    // Ignores the record: one label "OUI", no other text, path or score.
    void LeRemplissage(quint8 Version, const TGrosArray* PGa) override;
    qint32 LaSauvegarde(quint8 Version, TGrosArray& PGa) override;
    void Recup(qint64& pos, const TGrosArray& Pga, qint32 Version) override;
    void LoadRecordStream(TStream& Flx) override;
    QString GetAsString() override;
    bool TexteVide() override;
    qint32 GetAsInteger() override;
    double GetAsreal() override;
    TRepQuali GetAsQuali() override;
    void SetString(const QString&) override {}

    // Not owned: the questionnaire frees the exploded questions before the
    // closed question.
    TvultarQuali* Origine = nullptr;
    quint8 rep = 0;    // 1 when the answer is chosen
    quint8 Numero = 0; // the answer code it stands for
    double oui = 0.0;  // value when chosen
    double non = 0.0;  // value when not chosen

private:
    void PrendReponse();
};
