#pragma once
#include "questionnaire/tvultarquali.h"

class TListInt;
class TvultarFictif;
class TuneRepQuali;

// A closed question over a fictive variable of the questionnaire extras: its
// answers are the fictive's record of the current respondent, never a cell
// of the respondent record. It has no type code of its own.
class TvultarQualiFic : public TvultarQuali
{
public:
    // Takes the fictive's title, labels and number of answers. `r` is not
    // owned and must outlive the question.
    explicit TvultarQualiFic(TvultarFictif* r = nullptr);
    QString ClassName() const override { return QStringLiteral("TvultarQualiFic"); }

    QString GetAsString() override;
    bool TexteVide() override;
    qint32 GetAsInteger() override;
    double GetAsreal() override;
    TRepQuali GetAsQuali() override;
    QString Letitre() override { return QStringLiteral("Question qualitative"); }
    void LoadRecordStream(TStream& Flx) override;
    void SaveRecordStream(TStream& Flx) override;
    void Recup(qint64& pos, const TGrosArray& Pga, qint32 Version) override;

    // The current respondent's codes.
    void GetListeReponse(TListInt& listeRep);

    TvultarFictif* Rrep = nullptr;

protected:
    qint32 NbCodesDonnes() const override;
    qint32 CodeDonneA(qint32 k) const override;

private:
    // The current respondent's record; null outside the fictive's list.
    const TuneRepQuali* Courant() const;
    // The answer state a respondent record would give: what the fictive says.
    void PrendStatut();
};
