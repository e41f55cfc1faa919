/*
 * Prints through a replaceable backend and implements the one that writes PDF files. One shared
 * printer, made at first use, holds the chosen device and its settings; BeginDoc opens a job, the
 * canvas draws on it, and EndDoc or Abort closes it, except in a collection, where the document
 * stays open from job to job until EndRecueil. The PDF backend writes to a temporary file, which
 * takes the requested name only after a check that it is complete. The dialogs copy the printer's
 * settings into a request and apply it back when accepted.
 */
#include "entry/screens/tmarlprinter.h"

#include "platform/entreessorties.h"
#include "platform/fichiercompagnon.h"
#include "platform/sauvegardeatomique.h"

#include <cerrno>
#include <cstring>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <sys/stat.h>
#include <sys/statvfs.h>

// ---- backend maker -------------------------------------------------------------

namespace {

// A static inside a function is built at the first call, so it is ready even when the
// initialisation of another global uses it.
std::function<std::unique_ptr<TPrinterBackend>()>& MarlFabrique()
{
    static std::function<std::unique_ptr<TPrinterBackend>()> fabrique;
    return fabrique;
}

std::unique_ptr<TMarlPrinter>& MarlImprimante()
{
    static std::unique_ptr<TMarlPrinter> imprimante;
    return imprimante;
}

QString& MarlDossier()
{
    static QString dossier;
    return dossier;
}

} // namespace

std::unique_ptr<TPrinterBackend> TPrinterBackend::Cree()
{
    return MarlFabrique() ? MarlFabrique()() : CreeImprimanteQt();
}

// The maker is consulted only when a backend is created. To change the backend of the current
// printer, set the maker, then call LibereImprimanteCourante: the next ImprimanteCourante builds a
// new one.
void TPrinterBackend::SetFabrique(std::function<std::unique_ptr<TPrinterBackend>()> Fabrique)
{
    MarlFabrique() = std::move(Fabrique);
}

TMarlPrinter& ImprimanteCourante()
{
    if (!MarlImprimante())
        MarlImprimante() = std::make_unique<TMarlPrinter>(TPrinterBackend::Cree());
    return *MarlImprimante();
}

// References obtained from ImprimanteCourante are dangling after this. A document still open is
// closed by the printer's destructor, and the next printer starts without the selection and
// settings of this one.
void LibereImprimanteCourante()
{
    MarlImprimante().reset();
}

// Gives RefusNomPdf a second folder in which to look for the other names of a hard-linked file.
void SetDossierImpression(const QString& Dossier)
{
    MarlDossier() = Dossier;
}

QString DossierImpression()
{
    return MarlDossier();
}

// ---- PDF file ---------------------------------------------------------------------

namespace {

QString TexteImpressionFichier(const QString& Nom, const QString& Raison)
{
    return QStringLiteral("Impossible d'imprimer dans le fichier %1 : %2")
        .arg(QDir::toNativeSeparators(Nom), Raison);
}

// The other names of the file `chemin` (of several names) in `dossier`.
QStringList AutresNoms(const QString& chemin, const QString& dossier)
{
    QStringList noms;
    struct stat cible
    {
    };
    // lstat does not follow a symbolic link, so a link is compared as itself and not as the file
    // it leads to. A file that cannot be examined yields an empty list.
    if (dossier.isEmpty() || ::lstat(QFile::encodeName(chemin).constData(), &cible) != 0)
        return noms;
    const QDir d(dossier);
    const QString lui = QFileInfo(chemin).absoluteFilePath();
    for (const QString& nom : d.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        const QString complet = d.absoluteFilePath(nom);
        struct stat info
        {
        };
        // Two names are the same file only when inode and device both agree, as inode numbers
        // repeat from one file system to another. A name in the file's own folder is listed bare,
        // one elsewhere with its full path so that the operator can find it.
        if (complet != lui && ::lstat(QFile::encodeName(complet).constData(), &info) == 0 &&
            info.st_ino == cible.st_ino && info.st_dev == cible.st_dev)
            noms << (d.absolutePath() == QFileInfo(lui).absolutePath() ? nom
                                                                       : QDir::toNativeSeparators(complet));
    }
    return noms;
}

// The document the engine left in the file open as `fd` is whole: it ends
// with its end mark, and the table its trailer points at is where the
// trailer says. The engines keep writing after a write the disk refused,
// counting the bytes they meant to write: a cut anywhere shows here.
bool DocumentPdfEntier(int fd)
{
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || info.st_size < 32)
        return false;
    const qint64 taille = info.st_size;
    // The end mark and the pointer to the table lie at the end of a PDF, so at most the last 4096
    // bytes are read, whatever the document's size.
    const qint64 finLue = qMin<qint64>(taille, 4096);
    QByteArray fin(finLue, Qt::Uninitialized);
    if (EntreesSorties::LitA(fd, fin.data(), finLue, taille - finLue) != finLue)
        return false;
    const QByteArray net = fin.trimmed();
    if (!net.endsWith("%%EOF"))
        return false;
    const qsizetype renvoi = net.lastIndexOf("startxref");
    if (renvoi < 0)
        return false;
    bool ok = false;
    // The number stands between "startxref" (9 characters) and "%%EOF" (5 characters). With
    // "startxref", 5120 and "%%EOF" on three lines, cutting both words and trimming the line ends
    // leaves 5120.
    const qint64 table = net.mid(renvoi + 9, net.size() - 5 - renvoi - 9).trimmed().toLongLong(&ok);
    // The four bytes read next must lie inside the file: an offset of 5120 needs a size of at
    // least 5124.
    if (!ok || table <= 0 || table + 4 > taille)
        return false;
    char debut[4];
    // Only a classic cross-reference table begins with "xref". A PDF that keeps its references in
    // a stream has an object number at that offset and would be reported as incomplete, which
    // matters if the writer's PDF version is changed.
    return EntreesSorties::LitA(fd, debut, 4, table) == 4 && std::memcmp(debut, "xref", 4) == 0;
}

// Why a document came out cut: the engines do not say, the disk's room does.
int CauseDocumentCoupe(const QString& Nom)
{
    struct statvfs place
    {
    };
    // f_bavail counts the blocks an ordinary process may use, so a disk whose last blocks are
    // reserved for the administrator counts as full. The room is read after the failure: space
    // freed meanwhile gives the general input/output error instead.
    if (::statvfs(QFile::encodeName(QFileInfo(Nom).absolutePath()).constData(), &place) == 0 &&
        place.f_bavail == 0)
        return ENOSPC;
    return EIO;
}

} // namespace

// An empty result means that the name may be used or that its fault will show at writing time.
// Otherwise the text is a fragment which Ouvre builds into its full message.
QString RefusNomPdf(const QString& Nom)
{
    const TEtatCompagnon etat = ExamineCompagnon(Nom);
    // A name the system will not say anything about fails at its writing,
    // with the system's reason.
    if (etat.Accepte() || etat.Nature == TNatureCompagnon::Inaccessible)
        return {};
    QString raison = etat.Raison();
    if (etat.Nature == TNatureCompagnon::LiensPhysiques) {
        // The file it is another name of: looked for beside it, then in the
        // study's folder.
        QStringList noms = AutresNoms(Nom, QFileInfo(Nom).absolutePath());
        // The study's folder is searched only when the first search found nothing and it is a
        // different folder, as the same search would give the same empty list. If both fail, the
        // general reason from the examination stays.
        if (noms.isEmpty() && !DossierImpression().isEmpty() &&
            QDir(DossierImpression()).absolutePath() != QFileInfo(Nom).absolutePath())
            noms = AutresNoms(Nom, DossierImpression());
        if (!noms.isEmpty())
            raison = QStringLiteral("c'est un second nom de %1 (lien physique)")
                         .arg(noms.join(QStringLiteral(", ")));
    }
    if (etat.Nature == TNatureCompagnon::Lien || etat.Nature == TNatureCompagnon::LiensPhysiques)
        raison += QStringLiteral(", qui n'est pas touché");
    return raison;
}

TFichierPdf::TFichierPdf() = default;

TFichierPdf::~TFichierPdf()
{
    // Output that Termine has not taken over is dropped here without a commit.
    Abandonne();
}

bool TFichierPdf::Ouvert() const
{
    return FSortie && FSortie->isOpen();
}

// Returns the temporary name the PDF engine must write to, not the requested one. An unfinished
// earlier output is dropped first, and each refusal throws before FSortie is set, so Ouvert is
// false after a failure.
QString TFichierPdf::Ouvre(const QString& Nom, bool Remplace)
{
    Abandonne();
    FNom = Nom;
    const TNatureCompagnon nature = ExamineCompagnon(Nom).Nature;
    // Without permission to replace, an ordinary file already there is refused at once, before the
    // operator waits for a whole print job.
    if (!Remplace && nature == TNatureCompagnon::Ordinaire)
        throw EMarlprinter(
            QStringLiteral("Le fichier %1 existe déjà et n'est pas remplacé : choisissez un autre nom de "
                           "fichier PDF, ou supprimez ce fichier, puis imprimez à nouveau.")
                .arg(QDir::toNativeSeparators(Nom)));
    if (const QString refus = RefusNomPdf(Nom); !refus.isEmpty())
        throw EMarlprinter(TexteImpressionFichier(
            Nom,
            refus + QStringLiteral(" : choisissez un autre nom de fichier PDF, puis imprimez à nouveau.")));
    auto sortie = std::make_unique<TSauvegardeAtomique>(Nom);
    // The name itself is replaced, never what a link there leads to: what
    // the name became since the look above is refused there too.
    sortie->SetCompagnon(true);
    // Only the file there now was agreed to be replaced: one that appears
    // under a name free now is not.
    sortie->SetSansRemplacer(!Remplace || nature != TNatureCompagnon::Ordinaire);
    if (!sortie->open())
        throw EMarlprinter(sortie->errorString());
    FSortie = std::move(sortie);
    return FSortie->NomTemporaire();
}

void TFichierPdf::Termine()
{
    if (!Ouvert())
        return;
    // Ownership moves to a local, so a return or an exception alike drops the output and leaves
    // Ouvert false. A second call then does nothing instead of committing a document that failed
    // its checks.
    std::unique_ptr<TSauvegardeAtomique> sortie = std::move(FSortie);
    const QByteArray temporaire = QFile::encodeName(sortie->NomTemporaire());
    // The engine wrote by name: what it wrote is the file this job made
    // only while the name still leads to it.
    if (!DescripteurEstLeFichier(sortie->handle(), temporaire))
        throw EMarlprinter(TexteImpressionFichier(
            FNom, QStringLiteral("le fichier provisoire %1 a été remplacé pendant l'impression")
                      .arg(QFile::decodeName(temporaire))));
    // This check has to precede the commit: past that point a cut document would already have
    // taken the place of the earlier file.
    if (!DocumentPdfEntier(sortie->handle()))
        throw EMarlprinter(
            TexteImpressionFichier(FNom, QStringLiteral("le document n'a pas pu être écrit en entier (%1)")
                                             .arg(TexteErreurSysteme(CauseDocumentCoupe(FNom)))));
    // EEXIST means that the name was taken while printing, which the operator can solve with
    // another name, so it gets its own advice. Other failures pass on the text of the save object.
    if (!sortie->commit())
        throw EMarlprinter(
            sortie->error() == EEXIST
                ? TexteImpressionFichier(FNom, QStringLiteral("un fichier de ce nom est apparu "
                                                              "pendant l'impression, il n'est pas "
                                                              "remplacé : imprimez à nouveau sous un "
                                                              "autre nom"))
                : sortie->errorString());
}

void TFichierPdf::Abandonne()
{
    FSortie.reset();
}

// ---- PDF printer ------------------------------------------------------------------

TImprimantePdf::TImprimantePdf(QString Fichier, qint32 Resolution, bool Couleur)
    : FFichier(std::move(Fichier)), FResolution(Resolution), FCouleur(Couleur)
{
}

TImprimantePdf::~TImprimantePdf() = default;

bool TImprimantePdf::ReglagesParDefaut(const QString&, TReglagesImprimante& Reglages)
{
    Reglages = TReglagesImprimante();
    // SetPrinter derives the capabilities and the colour flag from these fields. dmColor is added
    // only for a colour printer; without it the canvas turns text colours into black or white.
    Reglages.Champs = TChampReglage::dmOrientation | TChampReglage::dmCopies;
    if (FCouleur) {
        Reglages.Champs |= TChampReglage::dmColor;
        Reglages.Couleur = true;
    }
    return true;
}

QSize TImprimantePdf::TaillePage(const QString&, const TReglagesImprimante* Reglages)
{
    // This must stay the layout Commence uses, A4 without margins, or callers would place their
    // text for another page size. At 72 dots per inch a portrait page gives 595 by 842 pixels, a
    // landscape one 842 by 595.
    const QPageLayout mise(QPageSize(QPageSize::A4),
                           Reglages != nullptr && Reglages->Paysage ? QPageLayout::Landscape
                                                                    : QPageLayout::Portrait,
                           QMarginsF());
    return mise.paintRectPixels(FResolution).size();
}

QPagedPaintDevice* TImprimantePdf::Commence(const QString&, const TReglagesImprimante* Reglages,
                                            const QString& Titre)
{
    // Each job of this printer replaces the file it was made for.
    FEcrivain = std::make_unique<QPdfWriter>(FSortie.Ouvre(FFichier, true));
    FEcrivain->setResolution(FResolution);
    FEcrivain->setTitle(Titre);
    FEcrivain->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4),
                    Reglages != nullptr && Reglages->Paysage ? QPageLayout::Landscape : QPageLayout::Portrait,
                    QMarginsF()));
    // The writer stays owned here and is destroyed by Termine or Abandonne. A painter on it must
    // have ended before, as FermeDocument sees to.
    return FEcrivain.get();
}

void TImprimantePdf::Termine()
{
    // The writer goes first, so that the engine no longer holds the file when FSortie examines and
    // commits it.
    FEcrivain.reset();
    FSortie.Termine();
}

void TImprimantePdf::Abandonne()
{
    FEcrivain.reset();
    FSortie.Abandonne();
}

// No window is shown: the Reponse callback plays the operator and may change the request. Without
// a callback the dialog counts as cancelled.
bool TImprimantePdf::Dialogue(TDemandeDialogueImpression& Demande, QWidget*)
{
    return Reponse && Reponse(Demande);
}

// ---- canvas ----------------------------------------------------------------------

TPrinterCanvas::TPrinterCanvas(TMarlPrinter& Printer, QPainter& Painter)
    : FPrinter(Printer), FCanvas(Painter, true), FFont(FCanvas.Font())
{
    Applique();
}

void TPrinterCanvas::SetFont(const TFont& f)
{
    FFont.Assign(f);
    FFont.SetColor(f.Color());
    Applique();
}

// FFont keeps the font as the caller asked for it. The adaptation to the printer is made afresh on
// a copy, so a colour turned black or white is not lost for a later use.
TFont TPrinterCanvas::PoliceAppliquee() const
{
    TFont f = FFont;
    // A printer without a colour field prints black and white: pale
    // colours would vanish as black, so they go white.
    if (!FPrinter.Color() && f.Color() != clBlack) {
        const QColor c = ToQColor(f.Color());
        // The three components add up to between 0 and 765. Light grey (192, 192, 192) gives 576
        // and becomes white, while pure red gives 255 and becomes black.
        f.SetColor(c.red() + c.green() + c.blue() >= 400 ? clWhite : clBlack);
    }
    if (FPrinter.PixelsPerInch() > 0 && f.PixelsPerInch() != FPrinter.PixelsPerInch()) {
        // The size in points is read before the resolution changes and set again afterwards, so
        // that the text keeps its size on paper: 12 points are a sixth of an inch, or 100 pixels
        // at 600 per inch.
        const int points = f.Size();
        f.SetPixelsPerInch(FPrinter.PixelsPerInch());
        f.SetSize(points);
    }
    return f;
}

// The text methods call this before measuring or drawing, because the printer's resolution may
// have changed since SetFont.
void TPrinterCanvas::Applique()
{
    const TFont f = PoliceAppliquee();
    FCanvas.Font() = f;
}

// The pen is only remembered here; Line and Rectangle build it when they draw. In Qt a width of 0
// gives a line one pixel wide at any scale.
void TPrinterCanvas::SetPen(qint32 Largeur, TColor Couleur)
{
    FLargeurPen = Largeur;
    FCouleurPen = Couleur;
}

int TPrinterCanvas::TextWidth(const QString& t)
{
    Applique();
    return FCanvas.TextWidth(t);
}

int TPrinterCanvas::TextHeight(const QString& t)
{
    Applique();
    return FCanvas.TextHeight(t);
}

void TPrinterCanvas::TextOut(int x, int y, const QString& t)
{
    Applique();
    // The backend receives the text itself with its page and position, apart from the drawing made
    // on the canvas.
    FPrinter.Backend().TexteImprime(FPrinter.PageNumber(), x, y, t);
    FCanvas.TextOut(x, y, t);
}

int TPrinterCanvas::TextWrap(const TRect& r, const QString& t, Qt::Alignment a)
{
    Applique();
    const QFont font = FCanvas.Font().ToQFont();
    const QRect boite(r.Left, r.Top, r.Width(), qMax(r.Height(), 1));
    // The huge height leaves the measurement open downwards, so the rectangle limits the width
    // only. If the text wraps to 60 pixels in a rectangle 40 high, all of it is drawn and 60 is
    // returned, from which the caller can place what follows.
    const QRect pris = QFontMetrics(font).boundingRect(boite.left(), boite.top(), boite.width(), 1 << 24,
                                                       a | Qt::TextWordWrap, t);
    FPrinter.Backend().TexteImprime(FPrinter.PageNumber(), r.Left, r.Top, t);
    QPainter& p = FCanvas.Painter();
    // The text is drawn on the painter directly and not through FCanvas, so the font and colour
    // must be passed on by hand.
    p.setFont(font);
    p.setPen(ToQColor(FCanvas.Font().Color()));
    p.drawText(QRect(boite.left(), boite.top(), boite.width(), pris.height()), a | Qt::TextWordWrap, t);
    return pris.height();
}

// Measures without printing, for a caller that must decide on a page break first. It wraps with
// the same font and rule as TextWrap, so both agree for left-aligned text of the same width; a
// width below 1 counts as 1.
int TPrinterCanvas::TextWrapHeight(int largeur, const QString& t)
{
    Applique();
    return QFontMetrics(FCanvas.Font().ToQFont())
        .boundingRect(0, 0, qMax(largeur, 1), 1 << 24, Qt::AlignLeft | Qt::TextWordWrap, t)
        .height();
}

void TPrinterCanvas::Line(int x1, int y1, int x2, int y2)
{
    QPainter& p = FCanvas.Painter();
    p.setPen(QPen(ToQColor(FCouleurPen), FLargeurPen));
    p.drawLine(x1, y1, x2, y2);
}

void TPrinterCanvas::Rectangle(const TRect& r)
{
    QPainter& p = FCanvas.Painter();
    p.setPen(QPen(ToQColor(FCouleurPen), FLargeurPen));
    // The painter keeps its brush between calls: one left by an earlier fill would paint over what
    // the frame surrounds.
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.Left, r.Top, r.Width(), r.Height());
}

void TPrinterCanvas::FillRect(const TRect& r)
{
    FCanvas.FillRect(r);
}

// ---- printer ---------------------------------------------------------------------

TMarlPrinter::TMarlPrinter(std::unique_ptr<TPrinterBackend> Backend) : FBackend(std::move(Backend)) {}

TMarlPrinter::~TMarlPrinter()
{
    FRecueil = false;
    if (FPrinting || FDocumentOuvert) {
        // A document still open is finished, not dropped. A failure on the way is swallowed, since
        // an exception leaving a destructor would end the program.
        try {
            FermeDocument();
        } catch (...) {
        }
    }
}

// FPrinters and FDevices run in parallel, one index standing for the same printer in both, and
// SetPrinter keeps this when it appends. The backend is asked once, so a printer installed later
// does not appear during this object's life.
const QStringList& TMarlPrinter::Printers()
{
    if (!FPrintersLus) {
        FPrinters = FBackend->Imprimantes();
        FDevices.clear();
        for (const QString& nom : FPrinters)
            FDevices.append(TPrinterDevice{QString(), nom, QString()});
        FPrintersLus = true;
    }
    return FPrinters;
}

// Throws both when the system has no default printer and when the default is not among those
// listed.
void TMarlPrinter::ChoisitDefaut()
{
    const QString defaut = FBackend->ImprimanteParDefaut();
    if (defaut.isEmpty())
        throw EMarlprinter(SAucuneImprimanteDefaut);
    Printers();
    for (qsizetype i = 0; i < FDevices.size(); ++i)
        if (FDevices.at(i).Device.compare(defaut, Qt::CaseInsensitive) == 0) {
            SetPrinter(FDevices.at(i).Device, FDevices.at(i).Driver, FDevices.at(i).Port, nullptr);
            return;
        }
    throw EMarlprinter(SAucuneImprimanteDefaut);
}

// An index of -1 means that no printer is chosen yet. The default is looked up at the first need,
// so accessors that go through here can throw when there is none.
void TMarlPrinter::AssurePrinter()
{
    if (FPrinterIndex == -1)
        ChoisitDefaut();
}

qint32 TMarlPrinter::PrinterIndex()
{
    AssurePrinter();
    return FPrinterIndex;
}

// A value of -1 selects the default printer. The choice also replaces the current settings with
// the printer's defaults, and it is refused while a document is open, even between two jobs of a
// collection.
void TMarlPrinter::SetPrinterIndex(qint32 Value)
{
    if (FPrinting || FDocumentOuvert)
        throw EMarlprinter(SImpressionEnCours);
    if (Value == -1) {
        ChoisitDefaut();
        return;
    }
    if (Value < -1 || Value >= Printers().size())
        throw EMarlprinter(SIndiceImprimante);
    const TPrinterDevice d = FDevices.at(Value);
    SetPrinter(d.Device, d.Driver, d.Port, nullptr);
}

const QString& TMarlPrinter::Nom()
{
    AssurePrinter();
    return FDevices.at(FPrinterIndex).Device;
}

void TMarlPrinter::GetPrinter(QString& ADevice, QString& ADriver, QString& APort,
                              const TReglagesImprimante*& ADeviceMode)
{
    AssurePrinter();
    const TPrinterDevice& d = FDevices.at(FPrinterIndex);
    ADevice = d.Device;
    ADriver = d.Driver;
    APort = d.Port;
    // The settings stay owned by the printer: the pointer is null when there are none, and it dies
    // at the next SetPrinter.
    ADeviceMode = FReglages.get();
}

void TMarlPrinter::SetPrinter(const QString& ADevice, const QString& ADriver, const QString& APort,
                              std::unique_ptr<TReglagesImprimante> ADeviceMode)
{
    if (FPrinting || FDocumentOuvert)
        throw EMarlprinter(SImpressionEnCours);
    Printers();
    qint32 index = -1;
    for (qsizetype i = 0; i < FDevices.size(); ++i) {
        const TPrinterDevice& d = FDevices.at(i);
        // An entry without a port matches whatever port is asked and then takes it; one that has a
        // port matches only that port. If "A" without a port is chosen on "P1", it becomes "A" on
        // "P1", and a later request for "A" on "P2" adds an entry shown as "A sur P2".
        if (d.Device.compare(ADevice, Qt::CaseInsensitive) == 0 && (d.Port.isEmpty() || d.Port == APort)) {
            index = qint32(i);
            break;
        }
    }
    if (index >= 0) {
        FDevices[index].Port = APort;
    } else {
        FPrinters.append(APort.isEmpty() ? ADevice : QStringLiteral("%1 sur %2").arg(ADevice, APort));
        FDevices.append(TPrinterDevice{ADriver, ADevice, APort});
        index = qint32(FDevices.size() - 1);
    }
    FPrinterIndex = index;
    FReglages = std::move(ADeviceMode);
    // Without settings from the caller, the backend's defaults are used. If it has none, FReglages
    // stays null: the capabilities are empty, the colour flag is off and Copies throws.
    if (!FReglages) {
        auto defaut = std::make_unique<TReglagesImprimante>();
        if (FBackend->ReglagesParDefaut(ADevice, *defaut))
            FReglages = std::move(defaut);
    }
    FCapabilities = {};
    FColor = false;
    if (FReglages) {
        if (FReglages->Champs & TChampReglage::dmOrientation)
            FCapabilities |= TPrinterCapability::pcOrientation;
        if (FReglages->Champs & TChampReglage::dmCopies)
            FCapabilities |= TPrinterCapability::pcCopies;
        if (FReglages->Champs & TChampReglage::dmCollate)
            FCapabilities |= TPrinterCapability::pcCollation;
        FColor = FReglages->Champs.testFlag(TChampReglage::dmColor);
    }
}

TPrinterCanvas& TMarlPrinter::Canvas()
{
    // Between two jobs of a collection the canvas object still exists, but it is refused because
    // no job is printing.
    if (!FPrinting || !FCanvas)
        throw EMarlprinter(SPasEnImpression);
    return *FCanvas;
}

qint32 TMarlPrinter::PageWidth()
{
    // The size is asked for at each call under the current settings, so a change of printer or
    // orientation shows at once.
    const QSize taille = FBackend->TaillePage(Nom(), FReglages.get());
    if (taille.isEmpty())
        throw EMarlprinter(SImprimanteIncorrecte);
    return taille.width();
}

qint32 TMarlPrinter::PageHeight()
{
    const QSize taille = FBackend->TaillePage(Nom(), FReglages.get());
    if (taille.isEmpty())
        throw EMarlprinter(SImprimanteIncorrecte);
    return taille.height();
}

qint32 TMarlPrinter::Copies()
{
    AssurePrinter();
    if (!FReglages)
        throw EMarlprinter(SOperationNonSupportee);
    return FReglages->Copies;
}

void TMarlPrinter::SetCopies(qint32 Value)
{
    AssurePrinter();
    if (FPrinting || FDocumentOuvert)
        throw EMarlprinter(SImpressionEnCours);
    if (!FReglages)
        throw EMarlprinter(SOperationNonSupportee);
    FReglages->Copies = Value;
}

void TMarlPrinter::SetPixelsPerInch(qint32 Value)
{
    // Setting the value already in force is accepted outside a job, while a real change needs one.
    // The canvas follows at its next text call.
    if (Value == FPPInch)
        return;
    if (!FPrinting)
        throw EMarlprinter(SPasEnImpression);
    FPPInch = Value;
}

void TMarlPrinter::BeginDoc()
{
    if (FPrinting)
        throw EMarlprinter(SImpressionEnCours);
    if (FDocumentOuvert) {
        // The next job of a collection: a new page of the same document.
        FDevice->newPage();
        FPrinting = true;
        FAborted = false;
        // Page numbers start again at 1 for each job, although its pages follow the earlier ones
        // in the same document.
        FPageNumber = 1;
        return;
    }
    // A new document: what an older one was written to is no longer what
    // a word on this one may name, should this one fail.
    FDestination.clear();
    const QString nom = Nom();
    QPagedPaintDevice* device = FBackend->Commence(nom, FReglages.get(), FTitle);
    if (device == nullptr)
        throw EMarlprinter(SImprimanteIncorrecte);
    auto painter = std::make_unique<QPainter>();
    // Commence has already started a job in the backend, so a painter that cannot begin must
    // abandon it before the throw. The members that mark a document as open are set only after
    // this point.
    if (!painter->begin(device)) {
        FBackend->Abandonne();
        throw EMarlprinter(SImprimanteIncorrecte);
    }
    FDevice = device;
    FPainter = std::move(painter);
    // A resolution of -1 means not known yet: the backend's value is taken. One already there is
    // kept.
    if (FPPInch == -1)
        FPPInch = FBackend->Resolution(nom);
    FPrinting = true;
    FDocumentOuvert = true;
    FAborted = false;
    FPageNumber = 1;
    // The canvas comes after the resolution, because its constructor already adapts the font to
    // it.
    FCanvas = std::make_unique<TPrinterCanvas>(*this, *FPainter);
}

void TMarlPrinter::NewPage()
{
    if (!FPrinting)
        throw EMarlprinter(SPasEnImpression);
    FDevice->newPage();
    ++FPageNumber;
}

void TMarlPrinter::EndDoc()
{
    if (!FPrinting)
        throw EMarlprinter(SPasEnImpression);
    // An aborted job does not wait for the next one: it closes the shared document, and the
    // collection's earlier jobs are abandoned with it.
    if (FRecueil && !FAborted) {
        // The document waits for the collection's next job.
        FPrinting = false;
        FPageNumber = 0;
        return;
    }
    FermeDocument();
}

void TMarlPrinter::FermeDocument()
{
    // The order follows the dependencies: the canvas uses the painter, the painter draws on the
    // device, and the backend may destroy the device when it finishes or abandons the job.
    FCanvas.reset();
    FPainter->end();
    FPainter.reset();
    FDevice = nullptr;
    // The flag is saved because the state is reset before the backend is called. If Termine
    // throws, the printer no longer counts a document as open and BeginDoc can start another.
    const bool abandon = FAborted;
    FPrinting = false;
    FDocumentOuvert = false;
    FAborted = false;
    FPageNumber = 0;
    // Named only once the document is there whole: a failure raises before.
    FDestination.clear();
    if (abandon) {
        FBackend->Abandonne();
        return;
    }
    const QString fichier = FBackend->Destination();
    FBackend->Termine();
    FDestination = fichier.isEmpty()
                       ? QStringLiteral("sur l'imprimante « %1 »").arg(Nom())
                       : QStringLiteral("dans le fichier « %1 »").arg(QDir::toNativeSeparators(fichier));
}

void TMarlPrinter::BeginRecueil()
{
    if (FPrinting || FDocumentOuvert)
        throw EMarlprinter(SImpressionEnCours);
    // From here EndDoc leaves the document open and the next BeginDoc adds a page to it.
    // EndRecueil must follow, even after a failed job, or later jobs would go on being collected.
    FRecueil = true;
}

void TMarlPrinter::EndRecueil()
{
    FRecueil = false;
    // With no document there is nothing to close. If a job is still printing, only the collection
    // mode ends, and that job's own EndDoc closes the document.
    if (FDocumentOuvert && !FPrinting)
        FermeDocument();
}

void TMarlPrinter::Abort()
{
    if (!FPrinting)
        throw EMarlprinter(SPasEnImpression);
    // The flag must be set before EndDoc, which would otherwise keep the document for the
    // collection or finish it as a valid one.
    FAborted = true;
    EndDoc();
}

// ---- dialogs ---------------------------------------------------------------------

namespace {

TDemandeDialogueImpression MarlDemande(TMarlPrinter& p, bool configuration)
{
    TDemandeDialogueImpression d;
    d.Configuration = configuration;
    QString driver, port;
    const TReglagesImprimante* reglages = nullptr;
    // This picks the default printer when none is chosen, so opening a dialog can throw. The
    // settings are then copied, and what the dialog changes reaches the printer only through
    // MarlApplique.
    p.GetPrinter(d.Imprimante, driver, port, reglages);
    d.AvecReglages = reglages != nullptr;
    if (reglages != nullptr)
        d.Reglages = *reglages;
    return d;
}

void MarlApplique(TMarlPrinter& p, const TDemandeDialogueImpression& d)
{
    // A request without settings passes null, which makes SetPrinter ask the backend for the
    // defaults of the chosen printer. SetPrinter throws while a document is open.
    p.SetPrinter(d.Imprimante, QString(), QString(),
                 d.AvecReglages ? std::make_unique<TReglagesImprimante>(d.Reglages) : nullptr);
}

} // namespace

bool TSPrinterSetupDialog::Execute()
{
    TMarlPrinter& p = ImprimanteCourante();
    TDemandeDialogueImpression d = MarlDemande(p, true);
    if (!p.Backend().Dialogue(d, FParent))
        return false;
    MarlApplique(p, d);
    return true;
}

bool TSPrintDialog::Execute()
{
    TMarlPrinter& p = ImprimanteCourante();
    TDemandeDialogueImpression d = MarlDemande(p, false);
    d.FromPage = FromPage;
    d.ToPage = ToPage;
    d.MinPage = MinPage;
    d.MaxPage = MaxPage;
    d.Collate = Collate;
    d.PrintToFile = PrintToFile;
    d.PrintRange = PrintRange;
    d.Options = Options;
    d.Copies = d.AvecReglages ? d.Reglages.Copies : 1;
    if (!p.Backend().Dialogue(d, FParent))
        return false;
    // The printer is applied before the copies, which are read from and written to the settings
    // just installed. If the dialog gives 1 copy and those settings say 3, the result is 3; if it
    // gives 2, the result is 2.
    MarlApplique(p, d);
    Collate = d.Collate;
    PrintToFile = d.PrintToFile;
    PrintRange = d.PrintRange;
    FromPage = d.FromPage;
    ToPage = d.ToPage;
    // One copy back from the dialog means "as the printer says".
    SetCopies(d.Copies == 1 && p.DeviceMode() != nullptr ? p.Copies() : d.Copies);
    return true;
}

void TSPrintDialog::SetCopies(qint32 Value)
{
    // The value is kept here even for a printer without settings, for which
    // TMarlPrinter::SetCopies would throw.
    FCopies = Value;
    TMarlPrinter& p = ImprimanteCourante();
    if (p.DeviceMode() != nullptr)
        p.SetCopies(Value);
}
