// The printer backend over Qt's printing: the system's printers, their
// driver settings, jobs on a QPrinter and Qt's print dialogs.
#include "entry/screens/tmarlprinter.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

void QtPrinterRegle(QPrinter& printer, const TReglagesImprimante* r)
{
    if (r == nullptr)
        return;
    printer.setCopyCount(r->Copies);
    printer.setCollateCopies(r->Assemblage);
    printer.setPageOrientation(r->Paysage ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setColorMode(r->Couleur ? QPrinter::Color : QPrinter::GrayScale);
}

void QtPrinterLit(const QPrinter& printer, TReglagesImprimante& r)
{
    r.Copies = printer.copyCount();
    r.Assemblage = printer.collateCopies();
    r.Paysage = printer.pageLayout().orientation() == QPageLayout::Landscape;
    r.Couleur = printer.colorMode() == QPrinter::Color;
}

class TImprimanteQt final : public TPrinterBackend
{
public:
    QStringList Imprimantes() override { return QPrinterInfo::availablePrinterNames(); }
    QString ImprimanteParDefaut() override { return QPrinterInfo::defaultPrinterName(); }
    bool ReglagesParDefaut(const QString& Imprimante, TReglagesImprimante& r) override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(Imprimante);
        if (info.isNull())
            return false;
        r = TReglagesImprimante();
        r.Champs = TChampReglage::dmOrientation | TChampReglage::dmCopies | TChampReglage::dmCollate;
        if (info.supportedColorModes().contains(QPrinter::Color)) {
            r.Champs |= TChampReglage::dmColor;
            r.Couleur = info.defaultColorMode() == QPrinter::Color;
        }
        return true;
    }
    QSize TaillePage(const QString& Imprimante, const TReglagesImprimante* r) override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(Imprimante);
        if (info.isNull())
            return {};
        QPrinter printer(info, QPrinter::HighResolution);
        QtPrinterRegle(printer, r);
        return printer.pageLayout().paintRectPixels(printer.resolution()).size();
    }
    qint32 Resolution(const QString& Imprimante) override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(Imprimante);
        return info.isNull() ? 0 : QPrinter(info, QPrinter::HighResolution).resolution();
    }
    QPagedPaintDevice* Commence(const QString& Imprimante, const TReglagesImprimante* r,
                                const QString& Titre) override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(Imprimante);
        if (info.isNull())
            return nullptr;
        FPrinter = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        QtPrinterRegle(*FPrinter, r);
        FPrinter->setDocName(Titre);
        return FPrinter.get();
    }
    void Termine() override { FPrinter.reset(); }
    void Abandonne() override
    {
        if (FPrinter)
            FPrinter->abort();
        FPrinter.reset();
    }
    bool Dialogue(TDemandeDialogueImpression& d, QWidget* Parent) override
    {
        QPrinter printer(QPrinterInfo::printerInfo(d.Imprimante), QPrinter::HighResolution);
        if (d.AvecReglages)
            QtPrinterRegle(printer, &d.Reglages);
        bool ok = false;
        if (d.Configuration) {
            QPageSetupDialog dialogue(&printer, Parent);
            ok = dialogue.exec() == QDialog::Accepted;
        } else {
            printer.setCopyCount(d.Copies);
            printer.setCollateCopies(d.Collate);
            QPrintDialog dialogue(&printer, Parent);
            QAbstractPrintDialog::PrintDialogOptions options;
            if (d.Options & TPrintDialogOption::poPrintToFile &&
                !(d.Options & TPrintDialogOption::poDisablePrintToFile))
                options |= QAbstractPrintDialog::PrintToFile;
            if (d.Options & TPrintDialogOption::poPageNums)
                options |= QAbstractPrintDialog::PrintPageRange;
            if (d.Options & TPrintDialogOption::poSelection)
                options |= QAbstractPrintDialog::PrintSelection;
            options |= QAbstractPrintDialog::PrintCollateCopies;
            dialogue.setOptions(options);
            if (d.MaxPage > 0)
                dialogue.setMinMax(d.MinPage, d.MaxPage);
            if (d.PrintRange == TPrintRange::prPageNums)
                dialogue.setPrintRange(QAbstractPrintDialog::PageRange);
            else if (d.PrintRange == TPrintRange::prSelection)
                dialogue.setPrintRange(QAbstractPrintDialog::Selection);
            if (d.FromPage > 0)
                dialogue.setFromTo(d.FromPage, d.ToPage);
            ok = dialogue.exec() == QDialog::Accepted;
            if (ok) {
                d.Collate = printer.collateCopies();
                d.PrintToFile = !printer.outputFileName().isEmpty();
                d.PrintRange =
                    dialogue.printRange() == QAbstractPrintDialog::Selection   ? TPrintRange::prSelection
                    : dialogue.printRange() == QAbstractPrintDialog::PageRange ? TPrintRange::prPageNums
                                                                               : TPrintRange::prAllPages;
                d.FromPage = dialogue.fromPage();
                d.ToPage = dialogue.toPage();
                d.Copies = printer.copyCount();
            }
        }
        if (!ok)
            return false;
        d.Imprimante = printer.printerName();
        if (!d.AvecReglages)
            d.AvecReglages = ReglagesParDefaut(d.Imprimante, d.Reglages);
        QtPrinterLit(printer, d.Reglages);
        return true;
    }

private:
    std::unique_ptr<QPrinter> FPrinter;
};

} // namespace

std::unique_ptr<TPrinterBackend> CreeImprimanteQt()
{
    return std::make_unique<TImprimanteQt>();
}
