#pragma once
// The program's single printer: the machine's printers, the chosen one with
// its device settings, a drawing surface and print jobs. Every printout is
// drawn on it, so the printer and settings chosen in the print dialogs are
// the ones used. The system's printing is reached through a backend: Qt's
// printer for real, a PDF writer or a recording double in tests.
#include "platform/exception.h"
#include "platform/tcanvas.h"

#include <functional>
#include <memory>
#include <QFlags>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QPainter;
class QWidget;

SAISIE_DECLARE_EXCEPTION(EMarlprinter, Exception)

// Refusals and failures of the printer, with their texts.
inline const QString SImprimanteIncorrecte = QStringLiteral("Imprimante sélectionnée incorrecte");
inline const QString SPasEnImpression = QStringLiteral("L'imprimante n'imprime pas actuellement");
inline const QString SImpressionEnCours = QStringLiteral("Impression en cours");
inline const QString SOperationNonSupportee =
    QStringLiteral("Opération non supportée par l'imprimante sélectionnée");
inline const QString SAucuneImprimanteDefaut = QStringLiteral("Aucune imprimante par défaut sélectionnée");
inline const QString SIndiceImprimante = QStringLiteral("Indice imprimante hors limites");

// The fields a driver's settings carry.
enum class TChampReglage { dmOrientation = 0x1, dmCopies = 0x2, dmCollate = 0x4, dmColor = 0x8 };
Q_DECLARE_FLAGS(TChampsReglage, TChampReglage)
Q_DECLARE_OPERATORS_FOR_FLAGS(TChampsReglage)

// The device settings of one printer, as the driver gives them and the
// dialogs change them.
struct TReglagesImprimante
{
    TChampsReglage Champs;
    qint32 Copies = 1;
    bool Assemblage = false;
    bool Paysage = false;
    bool Couleur = false;
    bool operator==(const TReglagesImprimante&) const = default;
};

enum class TPrinterCapability { pcCopies = 0x1, pcOrientation = 0x2, pcCollation = 0x4 };
Q_DECLARE_FLAGS(TPrinterCapabilities, TPrinterCapability)
Q_DECLARE_OPERATORS_FOR_FLAGS(TPrinterCapabilities)

enum class TPrintRange { prAllPages, prSelection, prPageNums };
enum class TPrintDialogOption {
    poPrintToFile = 0x1,
    poPageNums = 0x2,
    poSelection = 0x4,
    poWarning = 0x8,
    poHelp = 0x10,
    poDisablePrintToFile = 0x20
};
Q_DECLARE_FLAGS(TPrintDialogOptions, TPrintDialogOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TPrintDialogOptions)

// What a print dialog starts with and, on OK, what the operator chose.
struct TDemandeDialogueImpression
{
    // Print set-up rather than print.
    bool Configuration = false;
    QString Imprimante;
    TReglagesImprimante Reglages;
    bool AvecReglages = false;
    qint32 FromPage = 0, ToPage = 0, MinPage = 0, MaxPage = 0;
    bool Collate = false;
    bool PrintToFile = false;
    TPrintRange PrintRange = TPrintRange::prAllPages;
    TPrintDialogOptions Options;
    // Copies returned by the dialog.
    qint32 Copies = 1;
};

// The system's printing as the printer object uses it.
class TPrinterBackend
{
public:
    virtual ~TPrinterBackend() = default;
    virtual QStringList Imprimantes() = 0;
    // Empty when the system has no default printer.
    virtual QString ImprimanteParDefaut() = 0;
    // The driver's default settings; false when the driver gives none.
    virtual bool ReglagesParDefaut(const QString& Imprimante, TReglagesImprimante& Reglages) = 0;
    // The page in device units and the device's resolution (dots per inch);
    // an empty size when the printer cannot be reached.
    virtual QSize TaillePage(const QString& Imprimante, const TReglagesImprimante* Reglages) = 0;
    virtual qint32 Resolution(const QString& Imprimante) = 0;
    // A job: the device to paint on, its first page started; null when the
    // printer refuses. The device lives until Termine or Abandonne.
    virtual QPagedPaintDevice* Commence(const QString& Imprimante, const TReglagesImprimante* Reglages,
                                        const QString& Titre) = 0;
    // Ends the job. A file that could not be written whole raises
    // EMarlprinter saying why; nothing is then under its name.
    virtual void Termine() = 0;
    virtual void Abandonne() = 0;
    // The file the job under way writes, asked before it ends; empty when
    // it goes to a printer's spool.
    virtual QString Destination() { return {}; }
    // The system's print or print set-up dialog; true on OK with the
    // choices in `Demande`.
    virtual bool Dialogue(TDemandeDialogueImpression& Demande, QWidget* Parent) = 0;
    // The file a printer's print dialog chose with "print to file" ticked
    // (".pdf" added to a name without it). Looked at as the PDF chooser
    // looks at its own: a link, a second name, a pipe, a folder is refused,
    // the operator told why and what to do, and false returned. Otherwise
    // true: the jobs of the command that chose it write that file, as PDF,
    // through a temporary renamed once whole, whatever the printer. An
    // existing file was agreed to be replaced in the dialog itself.
    virtual bool PrendFichierDuDialogue(const QString& Nom)
    {
        Q_UNUSED(Nom);
        return false;
    }
    // Each text drawn during a job, with its page (from 1) and position in
    // device units; a recording backend keeps them, the others ignore them.
    virtual void TexteImprime(qint32 Page, int x, int y, const QString& Texte)
    {
        Q_UNUSED(Page);
        Q_UNUSED(x);
        Q_UNUSED(y);
        Q_UNUSED(Texte);
    }

    // The backend of the printer made by ImprimanteCourante: Qt's printer
    // unless a test installed another maker (an empty one puts Qt's back).
    static std::unique_ptr<TPrinterBackend> Cree();
    static void SetFabrique(std::function<std::unique_ptr<TPrinterBackend>()> Fabrique);
};

// Qt's printers (QPrinterInfo, QPrinter and its dialogs).
std::unique_ptr<TPrinterBackend> CreeImprimanteQt();

class TSauvegardeAtomique;

// Why no PDF may be written under `Nom` as it is now, in the operator's
// words; empty when nothing is there or a regular file of that one name
// (or when the system will not say: the writing then fails with its
// reason). A link says where it leads, a second name of a file the other
// names it bears in its folder or the study's ("c'est un second nom de
// ID.S001").
QString RefusNomPdf(const QString& Nom);

// The file a PDF job writes. The name is the operator's (or numbered after
// it), and what is under it may be anything: a link to a study's data file,
// a second name of a file, a pipe, a folder, or a file the operator never
// agreed to replace. The PDF engines write by name, in place, following
// links: so they write a new temporary file beside the name, which takes
// the name only once the document in it is checked whole. A name that is
// not absent or a regular file of one name is refused, and what it leads to
// never touched.
class TFichierPdf
{
public:
    TFichierPdf();
    ~TFichierPdf();
    TFichierPdf(const TFichierPdf&) = delete;
    TFichierPdf& operator=(const TFichierPdf&) = delete;

    // Starts the file `Nom`; the name the engine is to write. A file under
    // the name is replaced only when `Remplace` (the operator agreed to
    // replace that file). Raises EMarlprinter naming the file and why.
    QString Ouvre(const QString& Nom, bool Remplace);
    // Once the engine has closed its file: the document under its name,
    // whole. Raises EMarlprinter naming the file and why; nothing is then
    // left under the name that was not there before.
    void Termine();
    // Drops the job's file; the name keeps what it had.
    void Abandonne();
    bool Ouvert() const;
    const QString& Nom() const { return FNom; }

private:
    std::unique_ptr<TSauvegardeAtomique> FSortie;
    QString FNom;
};

// One printer "PDF" writing each job to a PDF file, at `Resolution` dots per
// inch on A4 paper, without colour field unless `Couleur`; its dialogs
// answer through `Reponse` (none: cancelled).
class TImprimantePdf : public TPrinterBackend
{
public:
    explicit TImprimantePdf(QString Fichier, qint32 Resolution = 300, bool Couleur = false);
    ~TImprimantePdf() override;
    QStringList Imprimantes() override { return {QStringLiteral("PDF")}; }
    QString ImprimanteParDefaut() override { return QStringLiteral("PDF"); }
    bool ReglagesParDefaut(const QString& Imprimante, TReglagesImprimante& Reglages) override;
    QSize TaillePage(const QString& Imprimante, const TReglagesImprimante* Reglages) override;
    qint32 Resolution(const QString&) override { return FResolution; }
    QPagedPaintDevice* Commence(const QString& Imprimante, const TReglagesImprimante* Reglages,
                                const QString& Titre) override;
    void Termine() override;
    void Abandonne() override;
    QString Destination() override { return FFichier; }
    bool Dialogue(TDemandeDialogueImpression& Demande, QWidget* Parent) override;

    std::function<bool(TDemandeDialogueImpression&)> Reponse;
    const QString& Fichier() const { return FFichier; }

private:
    QString FFichier;
    qint32 FResolution;
    bool FCouleur;
    std::unique_ptr<class QPdfWriter> FEcrivain;
    TFichierPdf FSortie;
};

class TMarlPrinter;

// The drawing surface of a job: the canvas layer over the job's device,
// with the printer's rules on fonts (no colour on a printer without a
// colour field, the resolution of the printer's fonts). Only valid during
// a job.
class TPrinterCanvas
{
public:
    TPrinterCanvas(TMarlPrinter& Printer, QPainter& Painter);
    TMarlPrinter& Printer() { return FPrinter; }
    QPainter& Painter() { return FCanvas.Painter(); }

    // The font as the caller set it; drawing applies the printer's rules.
    TFont& Font() { return FFont; }
    void SetFont(const TFont& f);
    TBrush& Brush() { return FCanvas.Brush(); }
    // Pen width in device units and colour of lines.
    void SetPen(qint32 Largeur, TColor Couleur = clBlack);
    // The font as it reaches the device.
    TFont PoliceAppliquee() const;

    int TextWidth(const QString& t);
    int TextHeight(const QString& t);
    void TextOut(int x, int y, const QString& t);
    // Text word-wrapped in `r`; returns the height used.
    int TextWrap(const TRect& r, const QString& t, Qt::Alignment a = Qt::AlignLeft);
    // The height that text takes word-wrapped over `largeur`.
    int TextWrapHeight(int largeur, const QString& t);
    void Line(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r);
    void FillRect(const TRect& r);

    // Paper forms: the plain canvas on the printer's device, which the paper
    // drawings wrap in their own canvas layer and recognise as the printer.
    TCanvas& Surface() { return FCanvas; }

private:
    void Applique();

    TMarlPrinter& FPrinter;
    TCanvas FCanvas;
    TFont FFont;
    qint32 FLargeurPen = 1;
    TColor FCouleurPen = clBlack;
};

// The name of a printer as the printer list holds it.
struct TPrinterDevice
{
    QString Driver, Device, Port;
};

class TMarlPrinter
{
public:
    explicit TMarlPrinter(std::unique_ptr<TPrinterBackend> Backend);
    ~TMarlPrinter();
    TMarlPrinter(const TMarlPrinter&) = delete;
    TMarlPrinter& operator=(const TMarlPrinter&) = delete;

    TPrinterBackend& Backend() { return *FBackend; }

    // The names of the machine's printers, read once.
    const QStringList& Printers();
    // The current printer; the default printer is chosen when none is.
    // Raises "Aucune imprimante par défaut sélectionnée" when there is none.
    qint32 PrinterIndex();
    // -1 chooses the default printer; outside -1..count - 1 raises
    // "Indice imprimante hors limites".
    void SetPrinterIndex(qint32 Value);
    void GetPrinter(QString& ADevice, QString& ADriver, QString& APort,
                    const TReglagesImprimante*& ADeviceMode);
    // Makes that printer current with those settings (owned from now on);
    // without settings the driver's defaults are asked for. Refused during a
    // job.
    void SetPrinter(const QString& ADevice, const QString& ADriver, const QString& APort,
                    std::unique_ptr<TReglagesImprimante> ADeviceMode);
    // The current settings; null when the driver gave none.
    const TReglagesImprimante* DeviceMode() const { return FReglages.get(); }

    // Only during a job.
    TPrinterCanvas& Canvas();
    // Device units of the current printer's page.
    qint32 PageWidth();
    qint32 PageHeight();
    qint32 Copies();
    void SetCopies(qint32 Value);
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& Value) { FTitle = Value; }
    bool Printing() const { return FPrinting; }
    bool Aborted() const { return FAborted; }
    qint32 PageNumber() const { return FPageNumber; }
    TPrinterCapabilities Capabilities() const { return FCapabilities; }
    bool Color() const { return FColor; }
    // Resolution given to the canvas fonts; -1 until the first job.
    qint32 PixelsPerInch() const { return FPPInch; }
    void SetPixelsPerInch(qint32 Value);

    void BeginDoc();
    void NewPage();
    void EndDoc();
    void Abort();

    // Several jobs in one document (the sheets of several respondents into
    // one file or one spool job): from BeginRecueil to EndRecueil the first
    // job opens the document, each later one starts on a new page with its
    // page numbers from 1, and the document ends with the collection. A job
    // aborted abandons the whole document.
    void BeginRecueil();
    void EndRecueil();

    // Where the last document ended whole went, as the operator reads it:
    // "dans le fichier « … »" or "sur l'imprimante « … »"; empty before the
    // first one.
    const QString& DestinationDernierDocument() const { return FDestination; }

private:
    void FermeDocument();
    void AssurePrinter();
    void ChoisitDefaut();
    const QString& Nom();

    std::unique_ptr<TPrinterBackend> FBackend;
    QStringList FPrinters;
    QList<TPrinterDevice> FDevices;
    bool FPrintersLus = false;
    qint32 FPrinterIndex = -1;
    QString FTitle;
    bool FPrinting = false;
    bool FAborted = false;
    // A collection is open; its document stays open between its jobs.
    bool FRecueil = false;
    bool FDocumentOuvert = false;
    QString FDestination;
    qint32 FPageNumber = 0;
    TPrinterCapabilities FCapabilities;
    std::unique_ptr<TReglagesImprimante> FReglages;
    qint32 FPPInch = -1;
    bool FColor = false;
    QPagedPaintDevice* FDevice = nullptr;
    std::unique_ptr<QPainter> FPainter;
    std::unique_ptr<TPrinterCanvas> FCanvas;
};

// A collection of jobs for the time of a scope (TMarlPrinter::BeginRecueil);
// Termine ends it, and the destructor when the scope is left by an error.
class TRecueilImpression
{
public:
    explicit TRecueilImpression(TMarlPrinter& Printer) : FPrinter(Printer) { FPrinter.BeginRecueil(); }
    ~TRecueilImpression()
    {
        try {
            Termine();
        } catch (...) {
        }
    }
    TRecueilImpression(const TRecueilImpression&) = delete;
    TRecueilImpression& operator=(const TRecueilImpression&) = delete;
    void Termine()
    {
        if (FOuvert) {
            FOuvert = false;
            FPrinter.EndRecueil();
        }
    }

private:
    TMarlPrinter& FPrinter;
    bool FOuvert = true;
};

// The folder a file chooser of the printing opens in (a machine without
// printer prints to PDF files): the open study's folder, set when the study
// opens; empty leaves the chooser where the system puts it.
void SetDossierImpression(const QString& Dossier);
QString DossierImpression();

// The single printer of the program, made on first use.
TMarlPrinter& ImprimanteCourante();
// Frees it (an open job is ended first); the next use makes a new one.
void LibereImprimanteCourante();

// The print set-up dialog over the current printer.
class TSPrinterSetupDialog
{
public:
    explicit TSPrinterSetupDialog(QWidget* Parent = nullptr) : FParent(Parent) {}
    // True when confirmed; the printer then takes the chosen printer and
    // settings.
    bool Execute();

private:
    QWidget* FParent;
};

// The print dialog over the current printer: range and copies.
class TSPrintDialog
{
public:
    explicit TSPrintDialog(QWidget* Parent = nullptr) : FParent(Parent) {}
    bool Execute();

    qint32 FromPage = 0, ToPage = 0, MinPage = 0, MaxPage = 0;
    bool Collate = false;
    bool PrintToFile = false;
    TPrintRange PrintRange = TPrintRange::prAllPages;
    TPrintDialogOptions Options;
    qint32 Copies() const { return FCopies; }
    // Also the printer's copies.
    void SetCopies(qint32 Value);

private:
    QWidget* FParent;
    qint32 FCopies = 0;
};
