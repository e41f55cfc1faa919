// The printer backend over Qt's printing: the system's printers, their
// driver settings, jobs on a QPrinter and Qt's print dialogs.
#include "entry/screens/tmarlprinter.h"
#include "platform/fichiercompagnon.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>

#include <memory>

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

// A machine without any printer prints to a PDF file instead, as the other
// programs of the desktop offer: one printer of that name, whose print
// dialogs ask for the file.
const QString SImprimanteFichierPdf = QStringLiteral("Fichier PDF");

bool SansImprimante()
{
    return QPrinterInfo::availablePrinterNames().isEmpty();
}

bool EstFichierPdf(const QString& Imprimante)
{
    return Imprimante == SImprimanteFichierPdf && SansImprimante();
}

QPrinter* NouveauPdf(const TReglagesImprimante* r)
{
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    QtPrinterRegle(*printer, r);
    return printer;
}

const QString STitreFichierPdf = QStringLiteral("Imprimer dans un fichier PDF");

// "rapport.mars" is a name, not a file of type "mars": a PDF is named as one.
QString NomPdf(const QString& Fichier)
{
    return QFileInfo(Fichier).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0
               ? Fichier
               : Fichier + QStringLiteral(".pdf");
}

// Tells the operator why no PDF is written under `Fichier` and what to do;
// false, saying nothing, when it may be written.
bool DitRefusNomPdf(const QString& Fichier)
{
    const QString refus = RefusNomPdf(Fichier);
    if (refus.isEmpty())
        return false;
    ShowMessageBox(
        QStringLiteral("Le fichier %1 n'est pas remplacé : %2. Choisissez un autre nom de fichier PDF.")
            .arg(QFileInfo(Fichier).fileName(), refus),
        STitreFichierPdf, MB_OK | MB_ICONWARNING);
    return true;
}

class TImprimanteQt final : public TPrinterBackend
{
public:
    QStringList Imprimantes() override
    {
        const QStringList noms = QPrinterInfo::availablePrinterNames();
        return noms.isEmpty() ? QStringList{SImprimanteFichierPdf} : noms;
    }
    QString ImprimanteParDefaut() override
    {
        return SansImprimante() ? SImprimanteFichierPdf : QPrinterInfo::defaultPrinterName();
    }
    bool ReglagesParDefaut(const QString& Imprimante, TReglagesImprimante& r) override
    {
        if (EstFichierPdf(Imprimante)) {
            r = TReglagesImprimante();
            r.Champs = TChampReglage::dmOrientation | TChampReglage::dmCopies | TChampReglage::dmCollate |
                       TChampReglage::dmColor;
            r.Couleur = true;
            return true;
        }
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
        if (EstFichierPdf(Imprimante)) {
            const std::unique_ptr<QPrinter> pdf(NouveauPdf(r));
            return pdf->pageLayout().paintRectPixels(pdf->resolution()).size();
        }
        const QPrinterInfo info = QPrinterInfo::printerInfo(Imprimante);
        if (info.isNull())
            return {};
        QPrinter printer(info, QPrinter::HighResolution);
        QtPrinterRegle(printer, r);
        return printer.pageLayout().paintRectPixels(printer.resolution()).size();
    }
    qint32 Resolution(const QString& Imprimante) override
    {
        if (EstFichierPdf(Imprimante))
            return QPrinter(QPrinter::HighResolution).resolution();
        const QPrinterInfo info = QPrinterInfo::printerInfo(Imprimante);
        return info.isNull() ? 0 : QPrinter(info, QPrinter::HighResolution).resolution();
    }
    QPagedPaintDevice* Commence(const QString& Imprimante, const TReglagesImprimante* r,
                                const QString& Titre) override
    {
        // A file chosen for this command (no printer, or a printer's "print
        // to file") is written as a PDF, whatever the printer.
        if (EstFichierPdf(Imprimante) || !FFichierPdf.isEmpty()) {
            const QString fichier = FichierDuTravail();
            if (fichier.isEmpty())
                return nullptr;
            // A name in a folder that is not there fails this job only: the
            // next command asks again rather than failing on it at once.
            if (!QFileInfo(fichier).absoluteDir().exists()) {
                OublieFichier();
                return nullptr;
            }
            // The name the operator chose was agreed to be replaced; a
            // numbered one never replaces a file.
            QString ecrit;
            try {
                ecrit = FFichier.Ouvre(fichier, FTravaux == 1);
            } catch (...) {
                OublieFichier();
                throw;
            }
            FPrinter.reset(NouveauPdf(r));
            FPrinter->setOutputFileName(ecrit);
            FPrinter->setDocName(Titre);
            return FPrinter.get();
        }
        const QPrinterInfo info = QPrinterInfo::printerInfo(Imprimante);
        if (info.isNull())
            return nullptr;
        FPrinter = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        QtPrinterRegle(*FPrinter, r);
        FPrinter->setDocName(Titre);
        return FPrinter.get();
    }
    void Termine() override
    {
        // The engine closes its file with the printer.
        FPrinter.reset();
        FFichier.Termine();
    }
    QString Destination() override
    {
        if (FFichier.Ouvert())
            return FFichier.Nom();
        return FPrinter ? FPrinter->outputFileName() : QString();
    }
    void Abandonne() override
    {
        if (FPrinter)
            FPrinter->abort();
        FPrinter.reset();
        FFichier.Abandonne();
        // A refused or aborted job: its file name is not offered again.
        OublieFichier();
    }
    bool Dialogue(TDemandeDialogueImpression& d, QWidget* Parent) override
    {
        if (EstFichierPdf(d.Imprimante)) {
            // The choice of the file is the whole dialog: copies, range and
            // page set-up keep what the program asked for.
            const QString fichier = DemandeFichier();
            if (fichier.isEmpty())
                return false;
            RetientFichier(fichier);
            if (!d.AvecReglages)
                d.AvecReglages = ReglagesParDefaut(d.Imprimante, d.Reglages);
            d.PrintToFile = true;
            return true;
        }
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
            // A file refused brings the dialog back on that name.
            do
                ok = dialogue.exec() == QDialog::Accepted;
            while (ok && !printer.outputFileName().isEmpty() &&
                   !PrendFichierDuDialogue(printer.outputFileName()));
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

    bool PrendFichierDuDialogue(const QString& Nom) override
    {
        const QString fichier = NomPdf(Nom);
        if (DitRefusNomPdf(fichier))
            return false;
        RetientFichier(fichier);
        return true;
    }

private:
    // The PDF file the operator chooses. Replacing a file is asked here,
    // naming it, rather than by the chooser: a name that is a link, a second
    // name of another file, a pipe or a folder is never written, and the
    // chooser comes back for another name after saying why.
    static QString DemandeFichier()
    {
        FileDialogRequest demande;
        demande.Kind = TFileDialogKind::Save;
        demande.Title = STitreFichierPdf;
        demande.InitialDir = DossierImpression();
        demande.Filter = QStringLiteral("Fichiers PDF (*.pdf)|*.pdf");
        demande.DefaultExt = QStringLiteral("pdf");
        demande.OverwritePrompt = false;
        for (;;) {
            const QString choisi = AskSaveFileName(demande);
            if (choisi.isEmpty())
                return {};
            const QString fichier = NomPdf(choisi);
            const QFileInfo info(fichier);
            if (!DitRefusNomPdf(fichier) &&
                (ExamineCompagnon(fichier).Nature != TNatureCompagnon::Ordinaire ||
                 ShowMessageBox(QStringLiteral("Le fichier %1 existe déjà. Voulez-vous l'écraser ?")
                                    .arg(info.fileName()),
                                demande.Title, MB_YESNO | MB_ICONWARNING) == IDYES))
                return fichier;
            // Back in the chooser, in the folder of the name refused.
            demande.InitialDir = info.absolutePath();
            demande.FileName = info.fileName();
        }
    }

    // The file chosen serves the jobs of the command that chose it (one per
    // respondent printed) and no other: it is forgotten once the command is
    // over, i.e. when the program is back in its event loop, so that a later
    // command asks for its own file instead of writing silently into
    // numbered copies of an earlier one. Should a command let the event
    // loop run between its jobs, its next job asks again: a question too
    // many, never a file written unasked.
    void RetientFichier(const QString& Fichier)
    {
        FFichierPdf = Fichier;
        FTravaux = 0;
        FJeton = std::make_shared<int>(0);
        QTimer::singleShot(0, [this, jeton = std::weak_ptr<int>(FJeton)] {
            if (!jeton.expired())
                OublieFichier();
        });
    }
    void OublieFichier()
    {
        FFichierPdf.clear();
        FTravaux = 0;
        FJeton.reset();
    }

    // The file of the next job: the one chosen in the dialog, then, for the
    // following jobs of the same command, the same name numbered "-2",
    // "-3"... so that none overwrites another. A job started without a
    // dialog asks for its file.
    QString FichierDuTravail()
    {
        if (FFichierPdf.isEmpty()) {
            const QString fichier = DemandeFichier();
            if (fichier.isEmpty())
                return {};
            RetientFichier(fichier);
        }
        ++FTravaux;
        if (FTravaux == 1)
            return FFichierPdf;
        const QFileInfo info(FFichierPdf);
        return info.path() + QLatin1Char('/') + info.completeBaseName() +
               QStringLiteral("-%1.").arg(FTravaux) + info.suffix();
    }

    std::unique_ptr<QPrinter> FPrinter;
    TFichierPdf FFichier;
    QString FFichierPdf;
    qint32 FTravaux = 0;
    // Held while a file is kept: the timer that forgets it acts only while
    // this one lives (neither a later file nor a freed backend is touched).
    std::shared_ptr<int> FJeton;
};

} // namespace

std::unique_ptr<TPrinterBackend> CreeImprimanteQt()
{
    return std::make_unique<TImprimanteQt>();
}
