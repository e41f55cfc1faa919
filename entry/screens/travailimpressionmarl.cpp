/*
 * Forwards the page-printing interface to one printer and makes itself the current print job while
 * it exists. The constructor reads the job already installed before replacing it and the
 * destructor puts that one back, so nested instances must be destroyed in reverse order of
 * creation.
 */
#include "entry/screens/travailimpressionmarl.h"

#include "entry/screens/tmarlprinter.h"

TTravailImpressionMarl::TTravailImpressionMarl(TMarlPrinter& Printer)
    : FPrinter(Printer), FPrecedent(TravailImpression())
{
    SetTravailImpression(this);
}

TTravailImpressionMarl::~TTravailImpressionMarl()
{
    SetTravailImpression(FPrecedent);
}

TCanvas& TTravailImpressionMarl::Canvas()
{
    return FPrinter.Canvas().Surface();
}

qint32 TTravailImpressionMarl::NumeroPage() const
{
    return FPrinter.PageNumber();
}

bool TTravailImpressionMarl::Paysage() const
{
    // With no printer settings the page counts as portrait.
    const TReglagesImprimante* reglages = FPrinter.DeviceMode();
    return reglages != nullptr && reglages->Paysage;
}

QString TTravailImpressionMarl::NomImprimante() const
{
    QString device, driver, port;
    const TReglagesImprimante* reglages = nullptr;
    FPrinter.GetPrinter(device, driver, port, reglages);
    return device;
}

void TTravailImpressionMarl::NouvellePage()
{
    FPrinter.NewPage();
}

void TTravailImpressionMarl::Commence()
{
    FPrinter.BeginDoc();
}

void TTravailImpressionMarl::Termine()
{
    FPrinter.EndDoc();
}
