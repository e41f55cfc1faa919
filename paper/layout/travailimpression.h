#pragma once
// The print job paper forms are printed into. The program's printer lives
// above the layout libraries, so the pages see it through this interface:
// the printing layer opens a job and installs it while it prints.
#include <QString>

class TCanvas;

class TTravailImpression
{
public:
    virtual ~TTravailImpression() = default;
    // The device's canvas, which the drawings recognise as the printer's;
    // only valid while a job is open.
    virtual TCanvas& Canvas() = 0;
    // The printer's current page, from 1.
    virtual qint32 NumeroPage() const = 0;
    virtual bool Paysage() const = 0;
    virtual QString NomImprimante() const = 0;
    virtual void NouvellePage() = 0;
    // Only the legacy clock column opens and closes a job of its own.
    virtual void Commence() = 0;
    virtual void Termine() = 0;
    // The title the calibration sheet carries.
    virtual QString TitreApplication() const { return QStringLiteral("Saisie"); }
};

// The job pages print into; none while nothing prints.
TTravailImpression* TravailImpression();
void SetTravailImpression(TTravailImpression* Travail);
