#include "respondents/tvultarsaisie.h"

#include "base/streamio.h"
#include "platform/entreessorties.h"
#include "platform/exception.h"
#include "platform/fichiercompagnon.h"
#include "platform/messagebox.h"
#include "platform/newfile.h"
#include "platform/sauvegardeatomique.h"
#include "platform/sharedfile.h"
#include "platform/winpath.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tvultarfictif.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarqualific.h"
#include "questionnaire/tvultarvalplus.h"
#include "respondents/tbailcle.h"
#include "respondents/tfluxsaisie.h"
#include "respondents/tjournalfiches.h"
#include "respondents/tmouvementcles.h"
#include "respondents/trd_obj_tcp_clientvultar.h"
#include "respondents/tvultaropen.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QtEndian>
#include <sys/stat.h>
#include <unistd.h>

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
// The same refusal in the operator's words, after the data file's name.
const QString SDonneesEtrangeres =
    QStringLiteral("ce n'est pas un fichier de données de ce programme, ou il est abîmé");
const QString SDonneesPlusRecentes =
    QStringLiteral("il a été écrit par une version plus récente du programme, qui seule le lit");
const QString SIncoherenceTrouvee =
    QStringLiteral("%1 : le fichier de saisie fait %2 octets, soit %3 individus de %4 octets et %5 octets de "
                   "plus, qui ne forment pas un individu entier");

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

// True when the file holds only a start of `entete`, nothing at all
// included: what a crash while the file was made leaves behind. Such a file
// has no record and may be made whole.
bool EnteteInachevee(TStream& flux, const QByteArray& entete)
{
    const qint64 taille = flux.Size();
    if (taille >= entete.size())
        return false;
    QByteArray debut(int(taille), '\0');
    flux.SetPosition(0);
    if (flux.Read(debut.data(), taille) != taille)
        return false;
    return entete.startsWith(debut);
}

// Writes the whole header over an unfinished one, flushed to the disk. The
// caller holds the file's lock, so no other station writes meanwhile.
template <class Flux> bool CompleteEntete(Flux& flux, const QByteArray& entete)
{
    try {
        flux.SetPosition(0);
        flux.WriteBuffer(entete.constData(), entete.size());
        flux.FlushToDisk();
        return flux.Size() == entete.size();
    } catch (const Exception&) {
        return false;
    }
}

// False when the file has no write bit: such a file is not written even by
// a process the system would let write it.
bool PeutEcrire(const QString& chemin)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(chemin).constData(), &info) != 0 || (info.st_mode & 0222) != 0;
}

// Why `chemin` cannot be opened with `drapeaux`, and its words: the
// system's reason, or what stands there when it is no regular file (EINVAL);
// `defaut` when it opens (the file was then refused for another reason, a
// lock). The look waits on nothing.
int RaisonRefus(const QString& chemin, int drapeaux, int defaut, QString& motif)
{
    TEtatCompagnon etat;
    const int fd = OuvreFichierOrdinaire(chemin, drapeaux, TLien::Suivi, &etat);
    int raison = defaut;
    if (fd >= 0)
        ::close(fd);
    else if (etat.Nature == TNatureCompagnon::Absent || etat.Nature == TNatureCompagnon::Inaccessible)
        raison = etat.Erreur != 0 ? etat.Erreur : defaut;
    else
        raison = EINVAL;
    motif = raison == EINVAL && fd < 0 ? etat.Raison() : TexteErreurSysteme(raison);
    return raison;
}

const QString SQuestionnaireFerme = QStringLiteral("le questionnaire n'a pas pu être ouvert");
const QString SJournalInconnu = QStringLiteral(
    "son journal %1 a été écrit par une version plus récente du programme, qui seule peut le relire : il est "
    "laissé tel quel");
const QString SSansVerrous = QStringLiteral("Le système de fichiers de %1 ne permet pas de réserver le "
                                            "fichier de saisie : plusieurs postes ne doivent "
                                            "pas y enregistrer d'individus en même temps.");

// Told once a run for each data file.
void SignaleSansVerrous(const QString& chemin)
{
    static QSet<QString> signales;
    if (signales.contains(chemin))
        return;
    signales.insert(chemin);
    ShowMessageBox(SSansVerrous.arg(chemin), QStringLiteral("Saisie"), MB_ICONWARNING);
}

// What the operator does about a file beside the data file that an opening
// for entry cannot do without.
const QString SRetirezCompagnon =
    QStringLiteral(" Retirez-le du dossier ou remplacez-le par un fichier ordinaire pour saisir dans ce "
                   "fichier.");

const QString SFicheDouteuse = QStringLiteral(
    "L'individu %1 ne correspond pas à l'écriture interrompue que décrit le journal du fichier de saisie : "
    "le fichier est gardé tel quel, vérifiez cet individu");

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

void TvultarSaisie::AvertitCompagnon(const QString& Chemin, const QString& Texte)
{
    static QMutex verrou;
    static QSet<QString> dits;
    {
        QMutexLocker garde(&verrou);
        const QString cle = QFileInfo(Chemin).absoluteFilePath() + QLatin1Char('\n') + Texte;
        if (dits.contains(cle))
            return;
        dits.insert(cle);
    }
    NotifieErreur(AvisCompagnon, Texte, true);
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
    FMotifRefus.clear();
    if (!FParam) {
        Refus(ErreurParam, SQuestionnaireFerme);
        FOuvert = false;
        return;
    }
    FParam->SetEstOuvert(true);
    if (!FParam->EstOuvert()) {
        Refus(ErreurParam, SQuestionnaireFerme);
        FOuvert = false;
        return;
    }
    // A move of keys across data files that a cut left half done is
    // finished or undone before this file is written again (its own
    // records may be among those it moves).
    if (!FReadOnly && !FUseTCPClient && !FChargementMemoire)
        for (const QString& ligne : TMouvementCles::Reprend(CheminFichier(NomComplet())))
            NotifieErreur(5, ligne, true);
    const bool ok = FParam->Version() >= VersionParamFlux ? OuvrirNouveauFormat() : OuvrirAncienFormat();
    if (!ok) {
        FFichier.reset();
        FJournal.reset();
        FOuvert = false;
        FNbIndividu = 0;
    }
}

void TvultarSaisie::Refus(qint32 erreur, const QString& motif)
{
    ErreurOpen = erreur;
    FMotifRefus = motif;
}

QString TvultarSaisie::TexteConflit(const EntreesSorties::TConflitVerrou& conflit) const
{
    const QString fichier = QFileInfo(NomComplet()).fileName();
    const qint64 t = FParam ? FParam->TailleIndividu : 0;
    const qint64 fin = conflit.taille > 0 ? conflit.debut + conflit.taille : -1;
    const qint32 premier =
        t > 0 && conflit.debut >= TailleEntete ? qint32((conflit.debut - TailleEntete) / t + 1) : 0;
    const qint32 dernier = t > 0 && fin > TailleEntete ? qint32((fin - 1 - TailleEntete) / t + 1) : 0;
    QString qui;
    if (premier < 1 || dernier < premier)
        qui = conflit.exclusif ? QStringLiteral("le fichier est en cours d'écriture sur un autre poste")
                               : QStringLiteral("le fichier est lu sur un autre poste");
    else if (premier == dernier)
        qui = (conflit.exclusif ? QStringLiteral("l'individu %1 est en cours d'écriture sur un autre poste")
                                : QStringLiteral("l'individu %1 est lu sur un autre poste"))
                  .arg(premier);
    else
        qui = (conflit.exclusif
                   ? QStringLiteral("les individus %1 à %2 sont en cours d'écriture sur un autre poste")
                   : QStringLiteral("les individus %1 à %2 sont lus sur un autre poste"))
                  .arg(premier)
                  .arg(dernier);
    return fichier + QStringLiteral(" : ") + qui;
}

std::unique_ptr<TFluxSaisie> TvultarSaisie::OuvrirFichier(const QByteArray& entete)
{
    const QString chemin = CheminFichier(NomComplet());
    const bool existe = QFileInfo::exists(chemin);
    const qint64 t = FParam->TailleIndividu;
    if (FReadOnly) {
        if (!existe) {
            Refus(ENOENT, TexteErreurSysteme(ENOENT));
            return nullptr;
        }
        // A crash may have left a record half written: this reader sees
        // what the journal proves, as the next opening for entry will make
        // it, and writes nothing.
        const TJournalFiches::Constat constat = TJournalFiches::ConstateLecteur(chemin, t);
        if (!constat.refus.isEmpty())
            AvertitCompagnon(TJournalFiches::NomJournal(chemin), constat.refus);
        auto flux = Envelopper(OuvrirFichierPartage(chemin, TFileStream::fmOpenRead, TFilePartage::Autorise));
        if (!flux) {
            QString motif;
            const int raison = RaisonRefus(chemin, O_RDONLY, EACCES, motif);
            Refus(raison, motif);
            return nullptr;
        }
        flux->SetRaisonConflit([this](const EntreesSorties::TConflitVerrou& c) { return TexteConflit(c); });
        if (constat.rejoue)
            flux->SetVue(constat.tailleFichier, constat.tailleFinale, constat.fiches, constat.trouves);
        // A move of keys a cut left half done: this reader sees the records
        // it lists as the next opening for entry will make them.
        if (!FUseTCPClient) {
            QList<TFluxSaisie::FicheRemplacee> cles;
            QStringList laissees;
            for (const TMouvementCles::FicheVue& v : TMouvementCles::VueLecteur(chemin, &laissees))
                cles.append({v.position, v.trouvee, v.vue});
            flux->SetVueCles(std::move(cles));
            for (const QString& texte : std::as_const(laissees))
                AvertitCompagnon(chemin, texte);
        }
        FDouteux = constat.douteux;
        return flux;
    }
    // Not while the questions are rewritten: a file made or opened after
    // the rewrite's look at the data files would take records laid out by
    // the questions this entry read. Held until the file's own lock is.
    auto questions = std::make_unique<TVerrouQuestionnaire>(
        FParam->Nom().isEmpty() ? QString() : FParam->GetNomFichier(), false);
    if (!questions->Refus().isEmpty()) {
        Refus(EWOULDBLOCK, questions->Refus());
        return nullptr;
    }
    // Its header says the layout of the questions it is made by.
    if (!existe) {
        if (const QString change = QuestionnaireChange(); !change.isEmpty()) {
            Refus(ErreurQuestionnaire, change);
            return nullptr;
        }
    }
    // A new file appears whole, header included, or not at all; one that
    // another station made meanwhile is opened as it is.
    int erreur = 0;
    // The journal of a file of that name that is gone would not describe
    // the new one.
    if (!existe && (!TJournalFiches::Supprime(chemin, erreur) ||
                    CreerFichierNeuf(chemin, entete, erreur) == TCreationFichier::Echec)) {
        Refus(erreur, TexteErreurSysteme(erreur));
        return nullptr;
    }
    // A file without write bits is not written, whoever asks (the system
    // lets its administrator write it anyway): every save refuses it alike.
    if (!PeutEcrire(chemin)) {
        Refus(EACCES, TexteErreurSysteme(EACCES));
        return nullptr;
    }
    TIssuePartage issue;
    auto flux = Envelopper(OuvrirFichierPartage(
        chemin, TFileStream::fmOpenReadWrite, TFilePartage::RefusEcriture, kAttenteFichierPartageMs, &issue));
    if (!flux) {
        // The system's reason when it refuses the file itself; else another
        // opening keeps it, for writing or for reading its journal.
        if (issue.ecritAilleurs || issue.luAilleurs) {
            Refus(EWOULDBLOCK, issue.Raison());
        } else {
            QString motif;
            const int raison = RaisonRefus(chemin, O_RDWR, EWOULDBLOCK, motif);
            Refus(raison, motif);
        }
        return nullptr;
    }
    questions.reset();
    flux->SetRaisonConflit([this](const EntreesSorties::TConflitVerrou& c) { return TexteConflit(c); });
    // Where the file system keeps no locks, nothing keeps another station
    // from writing at the same time: the operator is told, once a run.
    if (issue.sansVerrous)
        SignaleSansVerrous(chemin);
    // Checked under the lock: a file left empty or with part of its header by
    // a crash at its creation holds no respondent, and becomes the new data
    // file it was meant to be.
    if (EnteteInachevee(*flux, entete) && !CompleteEntete(*flux, entete)) {
        Refus(EIO, TexteErreurSysteme(EIO));
        return nullptr;
    }
    // Under the lock, what a crash left is mended before anything is read.
    // A journal that cannot be made (a folder closed to writing) does not
    // stop the opening; the writes that need it fail instead.
    auto journal = std::make_unique<TJournalFiches>(chemin, flux->Fichier().Handle());
    // The data file's syncs go through its stream, as every other write.
    journal->SetSynchroDonnees([f = flux.get()](int& raison) {
        try {
            f->FlushToDisk();
            return true;
        } catch (const Exception&) {
            raison = EIO;
            return false;
        }
    });
    TJournalFiches::Constat constat;
    const bool repris = journal->Reprend(t, true, erreur, &constat);
    if (!repris && erreur == TJournalFiches::ErreurCompagnon) {
        // Its entries would go wherever the name leads: the records are not
        // written at all.
        Refus(ErreurCompagnon, journal->Refus() + SRetirezCompagnon);
        return nullptr;
    }
    if (!repris && QFileInfo::exists(TJournalFiches::NomJournal(chemin))) {
        if (erreur == TJournalFiches::ErreurFormatInconnu)
            Refus(ErreurJournal,
                  SJournalInconnu.arg(QFileInfo(TJournalFiches::NomJournal(chemin)).fileName()));
        else if (erreur == EWOULDBLOCK)
            Refus(EWOULDBLOCK,
                  QStringLiteral("des individus à remettre en état sont lus sur un autre poste"));
        else
            Refus(erreur, TexteErreurSysteme(erreur));
        return nullptr;
    }
    FDouteux = constat.douteux;
    FJournal = std::move(journal);
    RepriseIndexCles(chemin, flux->Fichier().Handle(), !issue.sansVerrous);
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
    if (!LoadEntete(*FFichier))
        return false;
    Fincoherence = false;
    const qint64 taille = FFichier->Size();
    FTailleFichier = taille;
    const qint64 t = FParam->TailleIndividu;
    Fincoherence = taille >= 256 && t > 0 && (taille - TailleEntete) % t != 0;
    const QString incoherence = IncoherenceNouvelle(taille);
    if (!incoherence.isEmpty())
        NotifieErreur(3, incoherence, true);
    for (const qint32 n : std::as_const(FDouteux))
        NotifieErreur(4, SFicheDouteuse.arg(n), true);
    FNbIndividu = Compte(taille);
    return true;
}

QString TvultarSaisie::IncoherenceNouvelle(qint64 taille)
{
    // The last finding shown is remembered beside the data file by an
    // opening for entry (its size and the bytes past its last whole record),
    // and by this run of the program for every opening: every opening keeps
    // the flag, but only a new finding is shown; a file found whole forgets
    // it. A reader writes nothing: another run of the program tells its
    // reader again. Where the folder refuses the note, an opening for entry
    // shows the finding at every run.
    static QHash<QString, QByteArray> montres;
    const QString nom = CheminFichier(NomComplet()) + QStringLiteral(".inc");
    if (!Fincoherence) {
        montres.remove(nom);
        // Only a note this program could have written goes; whatever else
        // bears its name stays as it is.
        if (!FReadOnly && ExamineCompagnon(nom).Nature == TNatureCompagnon::Ordinaire)
            QFile::remove(nom);
        return {};
    }
    const qint64 t = FParam->TailleIndividu;
    const qint64 reste = (taille - TailleEntete) % t;
    QByteArray queue(int(reste), '\0');
    try {
        FFichier->SetPosition(taille - reste);
        FFichier->ReadBuffer(queue.data(), reste);
    } catch (const Exception&) {
        queue.clear();
    }
    const QByteArray constat = QByteArrayLiteral("VULINC01 ") + QByteArray::number(taille) + ' ' +
                               QByteArray::number(t) + ' ' +
                               QCryptographicHash::hash(queue, QCryptographicHash::Sha1).toHex() + '\n';
    bool vu = montres.value(nom) == constat;
    montres.insert(nom, constat);
    if (!FReadOnly) {
        QByteArray lu;
        TEtatCompagnon etat;
        const bool notee = LitCompagnon(nom, lu, constat.size() + 1, &etat) && lu == constat;
        if (etat.Refuse() && etat.Nature != TNatureCompagnon::Inaccessible)
            AvertitCompagnon(nom, TexteRefusCompagnon(nom, etat));
        else if (!notee)
            RemplaceCompagnon(nom, constat);
        vu = vu || notee;
    }
    if (vu)
        return {};
    return SIncoherenceTrouvee.arg(SIncoherence).arg(taille).arg(Compte(taille)).arg(t).arg(reste);
}

bool TvultarSaisie::LoadEntete(TStream& flux)
{
    FVersion = VersionDonnees;
    // Only a reader meets a header a crash left unfinished (a writer makes it
    // whole first): the file holds no respondent yet.
    if (EnteteInachevee(flux, EnteteFlux()))
        return true;
    // A foreign file read and written as data would be destroyed: the
    // opening stops here, and the user learns why even without a handler.
    // A handler gets the number and the words it knows; the operator, the
    // data file named: told of a ".P" file, he would look at the
    // questionnaire, which reads well.
    const auto refuse = [this](const QString& motif) {
        Refus(ErreurEntete, motif);
        NotifieErreur(1,
                      FOnError ? SFormatInconnu
                               : QStringLiteral("%1 : %2").arg(QFileInfo(NomComplet()).fileName(), motif),
                      !FRefusDitParAppelant);
        return false;
    };
    flux.SetPosition(0);
    QByteArray signature(int(TailleSignature), '\0');
    qint32 version = 0;
    if (flux.Read(signature.data(), TailleSignature) != TailleSignature || signature != SignatureFlux ||
        flux.Read(&version, 4) != 4)
        return refuse(SDonneesEtrangeres);
    version = qFromLittleEndian(version);
    FVersion = version;
    // No program writes a format below the first: whatever the file holds,
    // its records are not ours to read, nor a handler's to accept.
    if (version < VersionDonnees)
        return refuse(SDonneesEtrangeres);
    bool canLoad = version <= VersionDonnees;
    if (!canLoad && FOnVersionInformation)
        FOnVersionInformation(this, version, VersionDonnees, canLoad);
    if (!canLoad)
        return refuse(SDonneesPlusRecentes);
    return true;
}

bool TvultarSaisie::OuvrirAncienFormat()
{
    if (FVersion > 0)
        FVersion = 0;
    const qint64 t = FParam->TailleIndividu;
    if (FChargementMemoire) {
        if (!LireEnMemoire())
            return false;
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
        Fincoherence = taille > TailleEntete && t > 0 && (taille - TailleEntete) % t != 0;
        const QString incoherence = IncoherenceNouvelle(taille);
        if (!incoherence.isEmpty())
            ShowMessageBox(incoherence, QStringLiteral("Saisie"), MB_ICONINFORMATION);
        for (const qint32 n : std::as_const(FDouteux))
            ShowMessageBox(SFicheDouteuse.arg(n), QStringLiteral("Saisie"), MB_ICONWARNING);
        FNbIndividu = Compte(taille);
    }
    // A block holds what one read of a sequential pass brings, and at
    // least what the questionnaire's cache size says.
    TailleCache = t > 0 ? qMax<qint64>(FParam->TailleDuCache, OctetsParLecture) / t - 1 : 0;
    if (TailleCache <= 0)
        TailleCache = 1;
    return true;
}

bool TvultarSaisie::LireEnMemoire()
{
    const QString chemin = CheminFichier(NomComplet());
    if (QFileInfo::exists(chemin)) {
        const TJournalFiches::Constat constat =
            TJournalFiches::ConstateLecteur(chemin, FParam ? FParam->TailleIndividu : 0);
        if (!constat.refus.isEmpty())
            AvertitCompagnon(TJournalFiches::NomJournal(chemin), constat.refus);
        const int fd = OuvreFichierOrdinaire(chemin, O_RDONLY, TLien::Suivi);
        if (fd >= 0) {
            QByteArray octets;
            {
                // Read whole in one go, no write of another opening half in
                // it; a write that stays in flight past the wait leaves the
                // copy as it was.
                EntreesSorties::VerrouPlage verrou(
                    fd, false, 0, 0, [this](const EntreesSorties::TConflitVerrou& c) -> QString {
                        return TexteConflit(c) + QStringLiteral(", attente...");
                    });
                if (verrou.Occupe()) {
                    ::close(fd);
                    Refus(EWOULDBLOCK, TexteConflit(verrou.Conflit()));
                    return false;
                }
                struct stat info
                {
                };
                if (::fstat(fd, &info) == 0) {
                    octets.resize(qsizetype(info.st_size));
                    octets.resize(qsizetype(EntreesSorties::LitA(fd, octets.data(), octets.size(), 0)));
                }
            }
            ::close(fd);
            FFileMemory.Clear();
            FFileMemory.WriteBuffer(octets.constData(), octets.size());
            // What the journal proves is mended in the copy, never on the
            // disk.
            if (constat.rejoue && octets.size() == constat.tailleFichier) {
                for (const auto& [position, fiche] : constat.fiches) {
                    FFileMemory.SetPosition(position);
                    FFileMemory.WriteBuffer(fiche.constData(), fiche.size());
                }
                FFileMemory.SetSize(constat.tailleFinale);
            }
            // And what a move of keys left half done will be.
            QStringList laissees;
            const QList<TMouvementCles::FicheVue> vues = TMouvementCles::VueLecteur(chemin, &laissees);
            for (const QString& texte : std::as_const(laissees))
                AvertitCompagnon(chemin, texte);
            for (const TMouvementCles::FicheVue& v : vues) {
                if (v.position + v.trouvee.size() > FFileMemory.Size())
                    continue;
                QByteArray lu(v.trouvee.size(), '\0');
                FFileMemory.SetPosition(v.position);
                FFileMemory.ReadBuffer(lu.data(), lu.size());
                if (lu != v.trouvee)
                    continue;
                FFileMemory.SetPosition(v.position);
                FFileMemory.WriteBuffer(v.vue.constData(), v.vue.size());
            }
            return true;
        }
    }
    FFileMemory.Clear();
    const QByteArray zeros(int(TailleEntete), '\0');
    FFileMemory.WriteBuffer(zeros.constData(), zeros.size());
    return true;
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
    bool ferme = false;
    if (FJournal) {
        // Every store is in the synced data file already; should setting the
        // entries aside fail, the next opening finds them explained by the
        // file. A failed write not put back keeps its entry for that opening.
        int erreur = 0;
        ferme = FJournal->Ferme(erreur);
    }
    // Before the lock goes: another station may write the file once it is
    // closed, and the next opening keeps the index only on proof it did not.
    if (FJournal)
        GardeIndexCles(ferme);
    if (FCles)
        FCles->Oublie();
    FJournal.reset();
    FRemise = {};
    FFichier.reset();
    FOuvert = false;
    if (TVultarOpen* cache = CacheColonnes())
        cache->CloseFile(NomComplet());
}

// ---- creating and counting -------------------------------------------------

bool TvultarSaisie::FormeFlux(qint32 VersionParam)
{
    return VersionParam >= VersionParamFlux;
}

bool TvultarSaisie::Fabrique()
{
    if (!FParam)
        return false;
    const QString chemin = CheminFichier(FParam->Nom() + QLatin1Char('.') + Fextension);
    int erreur = 0;
    // A file made anew says the layout of the questions it is made by: not
    // while they are rewritten, nor by questions that are no longer the
    // file's.
    if (!QFileInfo::exists(chemin)) {
        const TVerrouQuestionnaire questions(FParam->Nom().isEmpty() ? QString() : FParam->GetNomFichier(),
                                             false);
        if (!questions.Refus().isEmpty()) {
            Refus(EWOULDBLOCK, questions.Refus());
            return false;
        }
        // Questions built here rather than read from their file have
        // nothing to differ from; an empty file says their form alone.
        if (const QString change = FParam->EstOuvert() ? QuestionnaireChange(true) : QString();
            !change.isEmpty()) {
            Refus(ErreurQuestionnaire, change);
            return false;
        }
        const bool flux = FormeFlux(FParam->Version());
        if (!flux)
            SetOuvert(false);
        const QByteArray entete = flux ? EnteteFlux() : EnteteAncien();
        return TJournalFiches::Supprime(chemin, erreur) &&
               CreerFichierNeuf(chemin, entete, erreur) == TCreationFichier::Cree;
    }
    if (FParam->Version() >= VersionParamFlux) {
        const QByteArray entete = EnteteFlux();
        // An existing file is kept, unless a crash at its creation left it
        // without its whole header: then it is the empty file asked for.
        auto flux = OuvrirFichierPartage(chemin, TFileStream::fmOpenReadWrite, TFilePartage::RefusEcriture);
        return flux && EnteteInachevee(*flux, entete) && CompleteEntete(*flux, entete);
    }
    SetOuvert(false);
    const QByteArray entete = EnteteAncien();
    // A file without write bits is not emptied, whoever asks.
    if (!PeutEcrire(chemin))
        return false;
    // Starting a data file afresh: the other stations must not be writing,
    // and the emptied file appears whole, never without its header. The
    // journal goes first: its entries describe the records being dropped.
    auto verrou = OuvrirFichierPartage(chemin, TFileStream::fmOpenRead, TFilePartage::RefusEcriture);
    return verrou && TJournalFiches::Supprime(chemin, erreur) &&
           RemplacerFichier(chemin, entete, erreur) == TCreationFichier::Cree;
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
            // A reader counts as its opening would, what the journal proves
            // of a torn last record applied (a writer mended it already).
            if (!FJournal) {
                const TJournalFiches::Constat constat =
                    TJournalFiches::ConstateLecteur(chemin, FParam->TailleIndividu);
                if (constat.rejoue && constat.tailleFichier == FTailleFichier)
                    FTailleFichier = constat.tailleFinale;
            }
            n = Compte(FTailleFichier);
        }
    }
    FNbIndividu = n;
    return n;
}

// ---- in-memory copy --------------------------------------------------------

void TvultarSaisie::AssignFromStream(TStream& TS, bool Clear, bool Save)
{
    if (FCles)
        FCles->Oublie();
    if (Clear)
        FFileMemory.Clear();
    FFileMemory.Seek(0, TSeekOrigin::soEnd);
    TS.SetPosition(0);
    if (TS.Size() > 0)
        FFileMemory.CopyFrom(TS, TS.Size());
    if (Save)
        TFileStream::SaveBytesToFile(CheminFichier(NomComplet()), FFileMemory.Data(), TFileStream::NomSuivi);
}

void TvultarSaisie::AssignToStream(TStream& TS) const
{
    TS.WriteBuffer(FFileMemory.Memory(), FFileMemory.Size());
}

void TvultarSaisie::CreerBuffer(qint64 i)
{
    if (FCles)
        FCles->Oublie();
    FOuvert = true;
    if (FParam)
        FParam->CreerBuffer();
    FFileMemory.Clear();
    if (i > 0)
        FFileMemory.LaCapacite(i);
}
