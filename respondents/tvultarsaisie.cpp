#include "respondents/tvultarsaisie.h"

#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "platform/sharedfile.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarfictif.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarqualific.h"
#include "questionnaire/tvultarvalplus.h"
#include "respondents/tfluxsaisie.h"
#include "respondents/trd_obj_tcp_clientvultar.h"
#include "respondents/tvultaropen.h"

#include <cerrno>
#include <limits>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

// Records are streams, and the file has the "VULDATA" header, from this
// questionnaire version on.
constexpr quint8 VersionParamFlux = 23;
constexpr char SignatureFlux[] = "VULDATA";
constexpr qint64 TailleSignature = 7;
// The data-file format this program writes.
constexpr qint32 VersionDonnees = 1;

const QString SIncoherence =
    QStringLiteral("Vultar a détecté une incohérence entre le fichier de saisie et de paramétrage");
const QString SFormatInconnu = QStringLiteral("Format de fichier .P inconnu");

TvultarSaisie::TFabriqueFlux& FabriqueFlux()
{
    static TvultarSaisie::TFabriqueFlux fabrique;
    return fabrique;
}

std::unique_ptr<TFluxSaisie> Envelopper(std::unique_ptr<TFileStream> fichier)
{
    if (!fichier)
        return nullptr;
    if (FabriqueFlux())
        return FabriqueFlux()(std::move(fichier));
    return std::make_unique<TFluxSaisie>(std::move(fichier));
}

// The 255 bytes an old-layout file starts with.
QByteArray EnteteAncien()
{
    QByteArray entete(int(TvultarSaisie::TailleEntete), '\0');
    entete[0] = char(0x1B);
    const QByteArray texte("Saisie Vultar pour windows");
    entete.replace(1, texte.size(), texte);
    entete[27] = char(0x1A);
    return entete;
}

// The 11 bytes a new-layout file starts with.
QByteArray EnteteFlux()
{
    QByteArray entete(SignatureFlux, TailleSignature);
    const qint32 v = VersionDonnees;
    for (int i = 0; i < 4; ++i)
        entete.append(char((v >> (8 * i)) & 0xFF));
    return entete;
}

// The file a stored name designates on this platform.
QString CheminFichier(const QString& nom)
{
    const QString existant = ResolveExistingPath(nom);
    return existant.isEmpty() ? ToNativePath(nom) : existant;
}

// Makes a missing file holding only `entete`, flushed to the disk. False when
// it cannot be made; a file that appeared meanwhile is left alone.
bool CreerSiAbsent(const QString& chemin, const QByteArray& entete, int& erreur)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (fichier.exists())
            return true;
        erreur = fichier.error() == QFileDevice::PermissionsError ? EACCES : ENOENT;
        return false;
    }
    try {
        TFileStream flux(chemin, TFileStream::fmOpenReadWrite);
        flux.WriteBuffer(entete.constData(), entete.size());
        flux.FlushToDisk();
    } catch (const Exception&) {
        fichier.remove();
        erreur = EIO;
        return false;
    }
    return true;
}

} // namespace

void TMemorySaisie::LaCapacite(qint64 /*i*/)
{
    // The copy grows on demand; a reserved capacity would change nothing a
    // reader can see.
}

void TvultarSaisie::SetFabriqueFlux(TFabriqueFlux fabrique)
{
    FabriqueFlux() = std::move(fabrique);
}

TvultarSaisie::TvultarSaisie() : FLesValPlus(std::make_unique<TVultarValPlus>())
{
    FLesValPlus->OnBeforeLoad = [this](TVultarValPlus&) { ClearValPlus(); };
    FLesValPlus->OnItemLoaded = [this](TVultarValPlus&, TvultarFictif& fictif) {
        if (FParam)
            FParam->AjouteVraiChamps(std::make_unique<TvultarQualiFic>(&fictif));
    };
    EncoursValPlus(-1);
}

TvultarSaisie::~TvultarSaisie()
{
    try {
        SetOuvert(false);
    } catch (...) {
        // Nobody to report to from a destructor; the stream is freed below.
    }
}

// ---- properties ------------------------------------------------------------

void TvultarSaisie::SetExtension(const QString& Value)
{
    QString extension = Value;
    if (extension.startsWith(QLatin1Char('.')))
        extension.remove(0, 1);
    if (extension.compare(Fextension, Qt::CaseInsensitive) == 0)
        return;
    SetOuvert(false);
    Fextension = extension;
    FNbIndividu = 0;
}

void TvultarSaisie::SetParam(TvultarParam* Value)
{
    if (Value == FParam)
        return;
    SetOuvert(false);
    FParam = Value;
    if (FParam) {
        if (FParam->ObjMemoTextCached())
            if (auto* memo = FParam->GetObjMemoText())
                memo->SetReadOnly(FReadOnly);
        if (FParam->ObjMetaDatasCached())
            if (auto* meta = FParam->GetObjMetaDatas())
                meta->SetReadOnly(FReadOnly);
    }
}

qint32 TvultarSaisie::Individu() const
{
    return FIndividu == -1 ? IndivDePass : FIndividu;
}

void TvultarSaisie::SetReadOnly(bool Value)
{
    if (FUseTCPClient)
        Value = true;
    if ((Value && FChargementMemoire) || Value == FReadOnly)
        return;
    FReadOnly = Value;
    if (FParam) {
        if (FParam->ObjMemoTextCached())
            if (auto* memo = FParam->GetObjMemoText())
                memo->SetReadOnly(Value);
        if (FParam->ObjMetaDatasCached())
            if (auto* meta = FParam->GetObjMetaDatas())
                meta->SetReadOnly(Value);
    }
    if (!FOuvert)
        return;
    const qint32 courant = FIndividu;
    SetOuvert(false);
    SetOuvert(true);
    if (courant > 0 && courant <= FNbIndividu)
        SetIndividu(courant);
    else if (FParam)
        FParam->RAZTotal();
}

QString TvultarSaisie::NomComplet() const
{
    const QString nom = FParam ? FParam->Nom() : QString();
    return nom + QLatin1Char('.') + Fextension;
}

void TvultarSaisie::SetNomComplet(const QString& Value)
{
    if (FParam)
        FParam->SetNom(Value);
    SetExtension(ExtractFileExt(Value));
}

void TvultarSaisie::SetChargementMemoire(bool Value)
{
    if (Value)
        SetReadOnly(true);
    FChargementMemoire = Value;
    SetOuvert(false);
}

void TvultarSaisie::SetUseTCPClient(bool Value)
{
    FUseTCPClient = Value;
    if (Value)
        SetReadOnly(true);
}

TRD_Obj_TCP_ClientVultar& TvultarSaisie::TCPClient()
{
    if (!FTCPClient)
        FTCPClient = New<TRD_Obj_TCP_ClientVultar>();
    return *FTCPClient;
}

void TvultarSaisie::SetLesValPlus(const TVultarValPlus& Value)
{
    if (&Value != FLesValPlus.get())
        FLesValPlus->Assign(Value);
}

void TvultarSaisie::EncoursValPlus(qint32 valeur)
{
    for (int i = 0; i < FLesValPlus->Count(); ++i)
        FLesValPlus->Items(i)->encours = valeur;
}

void TvultarSaisie::NotifieErreur(qint32 ErrNo, const QString& Texte, bool Afficher)
{
    if (FOnError)
        FOnError(this, ErrNo, Texte);
    else if (Afficher)
        ShowMessageBox(QStringLiteral("%1 : %2").arg(ErrNo).arg(Texte), QStringLiteral("Saisie"),
                       MB_ICONINFORMATION);
}

qint32 TvultarSaisie::Compte(qint64 taille) const
{
    const qint64 t = FParam ? FParam->TailleIndividu : 0;
    if (t < 1)
        return 0;
    const qint64 n = (taille - TailleEntete) / t;
    if (n < 0)
        return 0;
    // Record numbers are 32-bit: a larger file counts what can be addressed.
    return n > std::numeric_limits<qint32>::max() ? std::numeric_limits<qint32>::max() : qint32(n);
}

// ---- opening and closing ---------------------------------------------------

void TvultarSaisie::SetOuvert(bool Value)
{
    AncIndividu = -1;
    OublieBlocFlux();
    if (Value == FOuvert)
        return;
    if (Value)
        Ouvrir();
    else
        Fermer();
}

void TvultarSaisie::Ouvrir()
{
    FOuvert = true;
    FIndividu = 0;
    EncoursValPlus(-1);
    IndivDePass = 0;
    ErreurOpen = 0;
    if (!FParam) {
        ErreurOpen = ErreurParam;
        FOuvert = false;
        return;
    }
    FParam->SetEstOuvert(true);
    if (!FParam->EstOuvert()) {
        ErreurOpen = ErreurParam;
        FOuvert = false;
        return;
    }
    const bool ok = FParam->Version() >= VersionParamFlux ? OuvrirNouveauFormat() : OuvrirAncienFormat();
    if (!ok) {
        FFichier.reset();
        FOuvert = false;
        FNbIndividu = 0;
    }
}

std::unique_ptr<TFluxSaisie> TvultarSaisie::OuvrirFichier(const QByteArray& entete)
{
    const QString chemin = CheminFichier(NomComplet());
    const bool existe = QFileInfo::exists(chemin);
    if (FReadOnly) {
        if (!existe) {
            ErreurOpen = ENOENT;
            return nullptr;
        }
        auto flux = Envelopper(OuvrirFichierPartage(chemin, TFileStream::fmOpenRead, TFilePartage::Autorise));
        if (!flux)
            ErreurOpen = EACCES;
        return flux;
    }
    int erreur = 0;
    if (!existe && !CreerSiAbsent(chemin, entete, erreur)) {
        ErreurOpen = erreur;
        return nullptr;
    }
    auto flux =
        Envelopper(OuvrirFichierPartage(chemin, TFileStream::fmOpenReadWrite, TFilePartage::RefusEcriture));
    if (!flux)
        ErreurOpen = EWOULDBLOCK; // another station keeps the file for writing
    return flux;
}

bool TvultarSaisie::OuvrirNouveauFormat()
{
    // A new-layout file is always a file stream: the memory and server modes
    // only read it, locally.
    const bool lectureSeule = FReadOnly;
    if (FChargementMemoire || FUseTCPClient)
        FReadOnly = true;
    FFichier = OuvrirFichier(EnteteFlux());
    FReadOnly = lectureSeule;
    if (!FFichier)
        return false;
    FFichier->SetPosition(0);
    if (!LoadEntete(*FFichier)) {
        ErreurOpen = ErreurEntete;
        return false;
    }
    Fincoherence = false;
    const qint64 taille = FFichier->Size();
    FTailleFichier = taille;
    const qint64 t = FParam->TailleIndividu;
    if (taille >= 256 && t > 0 && (taille - TailleEntete) % t != 0) {
        Fincoherence = true;
        NotifieErreur(3, SIncoherence, true);
    }
    FNbIndividu = Compte(taille);
    return true;
}

bool TvultarSaisie::LoadEntete(TStream& flux)
{
    FVersion = VersionDonnees;
    QByteArray signature(int(TailleSignature), '\0');
    if (flux.Read(signature.data(), TailleSignature) != TailleSignature || signature != SignatureFlux) {
        // A foreign file read and written as data would be destroyed: the
        // opening stops here, and the user learns why even without a handler.
        NotifieErreur(1, SFormatInconnu, true);
        return false;
    }
    qint32 version = 0;
    if (flux.Read(&version, 4) != 4) {
        NotifieErreur(1, SFormatInconnu, true);
        return false;
    }
    version = qFromLittleEndian(version);
    FVersion = version;
    bool canLoad = version <= VersionDonnees;
    if (!canLoad && FOnVersionInformation)
        FOnVersionInformation(this, version, VersionDonnees, canLoad);
    if (!canLoad)
        NotifieErreur(1, SFormatInconnu, true);
    return canLoad;
}

bool TvultarSaisie::OuvrirAncienFormat()
{
    if (FVersion > 0)
        FVersion = 0;
    const qint64 t = FParam->TailleIndividu;
    if (FChargementMemoire) {
        LireEnMemoire();
        FFileMemory.Seek(0, TSeekOrigin::soEnd);
        FTailleFichier = FFileMemory.Size();
        FNbIndividu = Compte(FFileMemory.Size());
    } else {
        if (FUseTCPClient)
            FReadOnly = true;
        // The file may have been written since its cells were cached.
        if (TVultarOpen* cache = CacheColonnes())
            cache->CheckFile(NomComplet());
        FFichier = OuvrirFichier(EnteteAncien());
        if (!FFichier)
            return false;
        Fincoherence = false;
        const qint64 taille = FFichier->Seek(0, TSeekOrigin::soEnd);
        FTailleFichier = taille;
        if (taille > TailleEntete && t > 0 && (taille - TailleEntete) % t != 0) {
            Fincoherence = true;
            ShowMessageBox(SIncoherence, QStringLiteral("Saisie"), MB_ICONINFORMATION);
        }
        FNbIndividu = Compte(taille);
    }
    TailleCache = t > 0 ? FParam->TailleDuCache / t - 1 : 0;
    if (TailleCache <= 0)
        TailleCache = 1;
    return true;
}

void TvultarSaisie::LireEnMemoire()
{
    FFileMemory.Clear();
    const QString chemin = CheminFichier(NomComplet());
    if (QFileInfo::exists(chemin)) {
        try {
            FFileMemory.LoadFromFile(chemin);
            return;
        } catch (const Exception&) {
            FFileMemory.Clear();
        }
    }
    const QByteArray zeros(int(TailleEntete), '\0');
    FFileMemory.WriteBuffer(zeros.constData(), zeros.size());
}

TVultarCustomOpen* TvultarSaisie::ObjOptimisation()
{
    if (!FObjOptimisation)
        FObjOptimisation = &GetVultarOpen();
    return FObjOptimisation;
}

TVultarOpen* TvultarSaisie::CacheColonnes()
{
    return FUseOptimChargement ? dynamic_cast<TVultarOpen*>(ObjOptimisation()) : nullptr;
}

void TvultarSaisie::Fermer()
{
    FIndividu = 0;
    EncoursValPlus(-1);
    IndivDePass = 0;
    FNbIndividu = 0;
    if (FVersion < VersionDonnees && FUseTCPClient && FTCPClient)
        FTCPClient->Disconnect();
    if (FVersion < VersionDonnees && FChargementMemoire)
        FFileMemory.Clear(); // read-only: nothing to write back
    FFichier.reset();
    FOuvert = false;
    if (TVultarOpen* cache = CacheColonnes())
        cache->CloseFile(NomComplet());
}

// ---- creating and counting -------------------------------------------------

bool TvultarSaisie::Fabrique()
{
    if (!FParam)
        return false;
    const QString chemin = CheminFichier(FParam->Nom() + QLatin1Char('.') + Fextension);
    if (FParam->Version() >= VersionParamFlux) {
        if (QFileInfo::exists(chemin))
            return false;
        int erreur = 0;
        return CreerSiAbsent(chemin, EnteteFlux(), erreur);
    }
    SetOuvert(false);
    // Starting a data file afresh: the other stations must not be writing.
    auto flux = OuvrirFichierPartage(chemin, TFileStream::fmCreate, TFilePartage::RefusEcriture);
    if (!flux)
        return false;
    try {
        const QByteArray entete = EnteteAncien();
        flux->WriteBuffer(entete.constData(), entete.size());
        flux->FlushToDisk();
    } catch (const Exception&) {
        return false;
    }
    return true;
}

qint32 TvultarSaisie::NombreIndividu()
{
    qint32 n = 0;
    if (FChargementMemoire && FVersion < VersionDonnees && FOuvert) {
        if (FRechargementMemoire)
            LireEnMemoire();
        n = Compte(FFileMemory.Size());
    } else {
        const QString chemin = CheminFichier(NomComplet());
        QFileInfo info(chemin);
        if (info.exists() && FParam && FParam->TailleIndividu >= 1) {
            FTailleFichier = info.size();
            n = Compte(FTailleFichier);
        }
    }
    FNbIndividu = n;
    return n;
}

// ---- in-memory copy --------------------------------------------------------

void TvultarSaisie::AssignFromStream(TStream& TS, bool Clear, bool Save)
{
    if (Clear)
        FFileMemory.Clear();
    FFileMemory.Seek(0, TSeekOrigin::soEnd);
    TS.SetPosition(0);
    if (TS.Size() > 0)
        FFileMemory.CopyFrom(TS, TS.Size());
    if (Save)
        TFileStream::SaveBytesToFile(CheminFichier(NomComplet()), FFileMemory.Data());
}

void TvultarSaisie::AssignToStream(TStream& TS) const
{
    TS.WriteBuffer(FFileMemory.Memory(), FFileMemory.Size());
}

void TvultarSaisie::CreerBuffer(qint64 i)
{
    FOuvert = true;
    if (FParam)
        FParam->CreerBuffer();
    FFileMemory.Clear();
    if (i > 0)
        FFileMemory.LaCapacite(i);
}
