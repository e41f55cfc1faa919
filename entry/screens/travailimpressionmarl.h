#pragma once
// Paper forms printed on the program's printer: the job the pages print
// into, over the printer's job under way. Installed for as long as it lives.
#include "paper/layout/travailimpression.h"

class TMarlPrinter;

class TTravailImpressionMarl : public TTravailImpression
{
public:
    explicit TTravailImpressionMarl(TMarlPrinter& Printer);
    ~TTravailImpressionMarl() override;
    TTravailImpressionMarl(const TTravailImpressionMarl&) = delete;
    TTravailImpressionMarl& operator=(const TTravailImpressionMarl&) = delete;

    TCanvas& Canvas() override;
    qint32 NumeroPage() const override;
    bool Paysage() const override;
    QString NomImprimante() const override;
    void NouvellePage() override;
    void Commence() override;
    void Termine() override;

private:
    TMarlPrinter& FPrinter;
    TTravailImpression* FPrecedent;
};
