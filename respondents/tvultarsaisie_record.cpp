// Moving one respondent between the data file and the questionnaire: whole
// reads and writes, partial reads through the block cache, look-ups by
// value, weighting and the extra values kept beside the data file.
#include "respondents/tvultarsaisie.h"

#include "platform/exception.h"
#include "platform/fichiercompagnon.h"
#include "platform/tfilestream.h"
#include "platform/tmemorystream.h"
#include "platform/winpath.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tvultarfictif.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarparam_colonne.h"
#include "questionnaire/tvultarqualific.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultarvalplus.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/lecteurdonnees.h"
#include "respondents/tbailcle.h"
#include "respondents/tclesfichier.h"
#include "respondents/tfluxsaisie.h"
#include "respondents/tjournalfiches.h"
#include "respondents/trd_obj_tcp_clientvultar.h"
#include "respondents/tvultaropen.h"
#include "respondents/tvultarparamrecord.h"
#include "respondents/tvultartcp_saisieindividu.h"

#include <ctime>
#include <limits>
#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>
#include <time.h>
#include <typeinfo>

namespace {

const QString SErreurEcriture = QStringLiteral("Problème lors de l'écriture sur le disque");
const QString SErreurEnregistrement = QStringLiteral("Problème à l'enregistrement");
const QString SIndividuNonEnregistre = QStringLiteral("L'individu %1 n'a pas été enregistré (%2)");
const QString SFichierNonOuvert =
    QStringLiteral("L'individu n'a pas été enregistré : le fichier de saisie %1 n'a pas pu être ouvert (%2)");
const QString SQuestionnaireChange = QStringLiteral(
    "L'individu n'a pas été enregistré : le questionnaire %1 a été modifié sur un autre poste depuis que "
    "cette saisie l'a ouvert (%2), et ses enregistrements ne sont plus ceux que cette saisie écrit. "
    "Notez les réponses affichées, puis fermez l'étude et rouvrez-la pour saisir avec le questionnaire "
    "modifié.");
const QString SEnveloppeNonRelue =
    QStringLiteral("L'enregistrement n'a pas été enregistré dans %1 : le numéro de l'individu auquel il est "
                   "rattaché n'a pas pu être relu (%2). Enregistrez-le à nouveau.");
const QString SEnveloppeRenumerotee = QStringLiteral(
    "Le numéro de l'individu %1 du fichier %2 a été changé sur un autre poste : le %3 est devenu le %4. "
    "L'enregistrement du sous-questionnaire %5 n'a pas été enregistré sous le numéro %3 : enregistrez-le "
    "à nouveau pour le rattacher au numéro %4.");
const QString SEnveloppeDisparue = QStringLiteral(
    "L'individu %1 du fichier %2, auquel l'enregistrement du sous-questionnaire %4 est rattaché par le "
    "numéro %3, n'est plus dans le fichier ou n'a plus de numéro : l'enregistrement n'a pas été enregistré. "
    "Fermez le sous-questionnaire et rouvrez l'individu.");
const QString SErreurLectureServeur =
    QStringLiteral("Le serveur de données a refusé la lecture de l'individu %1");

// The monotonic coarse clock in nanoseconds: it never goes back.
// What tells a questionnaire file from the one that replaced it or was
// written over it: the file itself, its size and its times.
QByteArray EtatFichier(const QString& chemin)
{
    struct stat info
    {
    };
    if (chemin.isEmpty() || ::stat(QFile::encodeName(chemin).constData(), &info) != 0)
        return {};
    return QByteArray::number(quint64(info.st_dev)) + ' ' + QByteArray::number(quint64(info.st_ino)) + ' ' +
           QByteArray::number(qint64(info.st_size)) + ' ' + QByteArray::number(qint64(info.st_mtim.tv_sec)) +
           '.' + QByteArray::number(qint64(info.st_mtim.tv_nsec)) + ' ' +
           QByteArray::number(qint64(info.st_ctim.tv_sec)) + '.' +
           QByteArray::number(qint64(info.st_ctim.tv_nsec));
}

// Why a record laid out by `memoire` would not read by `disque` as it was
// meant: another layout, count of questions, question kind, cell, or code
// of a stored label. Empty when every record reads alike. Labels an entry
// added to a question as it went (kept apart from the questionnaire) are
// not compared.
QString EcartQuestionnaire(TvultarParam& memoire, TvultarParam& disque)
{
    if (memoire.Version() != disque.Version())
        return QStringLiteral("il est passé à une autre forme d'enregistrement");
    if (memoire.NBChamps() != disque.NBChamps())
        return QStringLiteral("il a %1 questions au lieu de %2")
            .arg(disque.NBChamps())
            .arg(memoire.NBChamps());
    if (memoire.TailleIndividu != disque.TailleIndividu)
        return QStringLiteral("un individu y tient %1 octets au lieu de %2")
            .arg(disque.TailleIndividu)
            .arg(memoire.TailleIndividu);
    for (qint32 n = 1; n <= memoire.NBChamps(); ++n) {
        TVultarQuestion* a = memoire.GetQuestion(n);
        TVultarQuestion* b = disque.GetQuestion(n);
        if (!a || !b)
            return QStringLiteral("sa question %1 a changé").arg(n);
        bool memes = a->ClassName() == b->ClassName() && a->TailleQuestion() == b->TailleQuestion() &&
                     a->PosBuffer() == b->PosBuffer() && a->GetNbRepSansEnrichi() == b->GetNbRepSansEnrichi();
        for (qint32 k = 0; memes && k < a->GetNbRepSansEnrichi(); ++k)
            memes = a->FReponses[k].trimmed() == b->FReponses[k].trimmed();
        if (!memes)
            return QStringLiteral("sa question %1 a changé").arg(n);
    }
    return {};
}

inline qint64 MonotoneNs()
{
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

qint64 PositionFiche(qint32 n, qint64 taille)
{
    return TvultarSaisie::TailleEntete + qint64(n - 1) * taille;
}

// The questionnaire as the server client fills it: the received record goes
// to the start of the record buffer, then the answers are refreshed.
class TRecepteurServeur : public TvultarParamRecord
{
public:
    explicit TRecepteurServeur(TvultarParam& param)
        : FParam(param), FOctets(qMax<qint32>(param.TailleIndividu, 0), '\0')
    {
    }
    qint32 TailleIndividu() const override { return FParam.TailleIndividu; }
    char* Buffer() override { return FOctets.data(); }
    void Actualise() override
    {
        FParam.SetUseBuffer(true);
        FParam.Buffer()->Write(1, FOctets.constData(), FOctets.size());
        FParam.Actualise(1);
    }

private:
    TvultarParam& FParam;
    QByteArray FOctets;
};

} // namespace

// ---- whole respondents -----------------------------------------------------

void TvultarSaisie::SetIndividu(qint32 n)
{
    if (n == FIndividu || !FOuvert || !FParam || n < 0 || n > FNbIndividu)
        return;
    const qint32 ancienIndividu = FIndividu;
    const qint32 ancienPass = IndivDePass;
    const qint32 ancienEnCours = FParam->IndEnCours;
    FIndividu = n;
    EncoursValPlus(n - 1);
    IndivDePass = n;
    FParam->IndEnCours = n;
    if (n == 0)
        return;
    const qint64 t = FParam->TailleIndividu;
    const qint64 position = PositionFiche(n, t);
    if (FVersion >= 1) {
        FFichier->SetPosition(position);
        AncIndividu = -1;
        FParam->LoadRecordFromStream(*FFichier);
        return;
    }
    if (FChargementMemoire) {
        QByteArray octets(int(t), '\0');
        FFileMemory.SetPosition(position);
        FFileMemory.ReadBuffer(octets.data(), t);
        AncIndividu = -1;
        FParam->SetUseBuffer(true);
        FParam->Buffer()->Write(1, octets.constData(), t);
        FParam->Actualise(1);
        return;
    }
    if (FUseTCPClient) {
        try {
            LireServeur(n);
        } catch (...) {
            // The answers in memory are still the previous respondent's:
            // they must not pass for respondent n.
            FIndividu = ancienIndividu;
            IndivDePass = ancienPass;
            FParam->IndEnCours = ancienEnCours;
            EncoursValPlus(ancienIndividu - 1);
            throw;
        }
        return;
    }
    // One positioned read of exactly the record.
    FFicheLue.resize(qsizetype(t));
    FFichier->SetPosition(position);
    FFichier->ReadBuffer(FFicheLue.data(), t);
    AncIndividu = -1;
    FParam->SetUseBuffer(true);
    FParam->Buffer()->Write(1, FFicheLue.constData(), t);
    FParam->Actualise(1);
}

// The operator is told why the server said no (its own words when it
// refused), not only that the store or the read failed.
static QString MessageServeur(const QString& message, const TRD_Obj_TCP_ClientVultar& client)
{
    return client.InError() && !client.Error().isEmpty() ? message + QStringLiteral(" : ") + client.Error()
                                                         : message;
}

void TvultarSaisie::LireServeur(qint32 n)
{
    TRD_Obj_TCP_ClientVultar& client = TCPClient();
    // A refusal raises, as a refused save does: returning would leave the
    // previous respondent's answers to be taken for respondent n.
    if (!client.Connected() && !client.Connect())
        throw Exception(SErreurLectureServeur.arg(n));
    TVultarTCP_SaisieIndividu demande;
    demande.SetFilename(NomComplet());
    demande.SetIndividu(n);
    if (!client.LoadIndividu(demande, FParam->TailleIndividu))
        throw Exception(MessageServeur(SErreurLectureServeur.arg(n), client));
    TRecepteurServeur recepteur(*FParam);
    demande.SaveToParam(&recepteur);
}

void TvultarSaisie::Nouveau()
{
    FIndividu = -1;
    IndivDePass = -1;
}

void TvultarSaisie::Enregistrer(qint32 Place)
{
    // A file that did not open says why.
    if (!FOuvert && ErreurOpen == ErreurQuestionnaire)
        throw Exception(FMotifRefus);
    if (!FOuvert && !FMotifRefus.isEmpty())
        throw Exception(SFichierNonOuvert.arg(QFileInfo(NomComplet()).fileName(), FMotifRefus));
    if (!FOuvert || !FParam)
        throw Exception(SErreurEcriture);
    // Under the writers' lock: the questionnaire this entry lays its record
    // out by must still be the data file's.
    if (FFichier && !FReadOnly)
        VerifieQuestionnaire();
    const qint64 t = FParam->TailleIndividu;
    const bool ajout = Place <= 0;
    const qint32 place = ajout ? FNbIndividu + 1 : Place;
    const qint64 position = PositionFiche(place, t);
    OublieBlocFlux();
    // The record it belongs to, read under its data file's lock, which is
    // held until this record is written.
    std::unique_ptr<TVerrouEcrivains> verrouEnveloppe;
    if (!FVerrouEnveloppe)
        verrouEnveloppe = VerrouEnveloppe();

    // Whatever fails once the record is checked, the index of the numbers
    // is read again before the next check: the file may hold either
    // record. A refusal wrote nothing and keeps it.
    struct IndexCles
    {
        TvultarSaisie* saisie;
        bool ecrit = false;
        ~IndexCles()
        {
            if (!ecrit && saisie)
                saisie->OublieIndexCles();
        }
    } index{nullptr};
    if (FVersion >= 1) {
        // The record is built whole before the file is touched: one that
        // does not fit its slot would spill into the next respondent. Its
        // bytes stay the questionnaire's, kept until its next record.
        const QByteArray* fiche = nullptr;
        try {
            fiche = &FParam->ComposeFiche();
        } catch (const Exception&) {
            // The questionnaire refuses a record that outgrows its slot.
            throw Exception(SErreurEnregistrement);
        }
        if (fiche->size() != t)
            throw Exception(SErreurEnregistrement);
        VerifieEnveloppe();
        VerifieCles(place, *fiche);
        index.saisie = this;
        EcrireFiche(position, *fiche);
        NoteCles(place, *fiche);
        RetireBauxLaisses();
    } else {
        FParam->Recupere();
        // The record buffer is also the block cache of partial reads.
        AncIndividu = -1;
        const QByteArray octets = FParam->Buffer()->Mid(1, t);
        VerifieEnveloppe();
        if (!FUseTCPClient || FChargementMemoire)
            VerifieCles(place, octets);
        index.saisie = this;
        if (FChargementMemoire) {
            if (FFileMemory.Size() == 0) {
                const QByteArray zeros(int(TailleEntete), '\0');
                FFileMemory.WriteBuffer(zeros.constData(), zeros.size());
            }
            FFileMemory.Seek(ajout ? 0 : position, ajout ? TSeekOrigin::soEnd : TSeekOrigin::soBeginning);
            if (FFileMemory.Write(octets.constData(), octets.size()) != t)
                throw Exception(SErreurEnregistrement);
        } else if (FUseTCPClient) {
            EnregistrerServeur(Place);
        } else {
            EcrireFiche(position, octets);
        }
        NoteCles(place, octets);
        RetireBauxLaisses();
    }
    index.ecrit = true;
    if (ajout)
        ++FNbIndividu;
}

void TvultarSaisie::VerifieQuestionnaire()
{
    if (const QString change = QuestionnaireChange(); !change.isEmpty())
        throw Exception(change);
}

QString TvultarSaisie::QuestionnaireChange(bool FormeSeule)
{
    const QString chemin = FParam->Nom().isEmpty() ? QString() : ResolveExistingPath(FParam->GetNomFichier());
    const QByteArray etat = EtatFichier(chemin);
    // A questionnaire without a file (made in memory) has nothing to differ from.
    if (etat.isEmpty() || etat == FQuestionnaireVerifie)
        return {};
    TvultarParam disque;
    disque.SetNom(FParam->Nom());
    disque.SetExtension(FParam->Extension());
    try {
        disque.SetEstOuvert(true);
    } catch (const Exception&) {
    }
    // Read as it was written, or the entry's own questionnaire is the only
    // one there is to judge by.
    if (!disque.EstOuvert())
        return {};
    if (FormeSeule)
        return FormeFlux(FParam->Version()) == FormeFlux(disque.Version())
                   ? QString()
                   : SQuestionnaireChange.arg(
                         QFileInfo(chemin).fileName(),
                         QStringLiteral("il est passé à une autre forme d'enregistrement"));
    const QString ecart = EcartQuestionnaire(*FParam, disque);
    if (!ecart.isEmpty())
        return SQuestionnaireChange.arg(QFileInfo(chemin).fileName(), ecart);
    FQuestionnaireVerifie = etat;
    return {};
}

void TvultarSaisie::EnregistrerServeur(qint32 Place)
{
    TRD_Obj_TCP_ClientVultar& client = TCPClient();
    if (!client.Connected() && !client.Connect())
        throw Exception(MessageServeur(SErreurEcriture, client));
    const QByteArray octets = FParam->Buffer()->Mid(1, FParam->TailleIndividu);
    TVultarTCP_SaisieIndividu demande;
    demande.SetIndividu(Place);
    demande.SetFilename(NomComplet());
    demande.SetTailleBuffer(FParam->TailleIndividu);
    demande.SetBuffer(octets.constData());
    if (!client.SaveIndividu(demande))
        throw Exception(MessageServeur(SErreurEcriture, client));
}

void TvultarSaisie::RemetEchecEnAttente()
{
    if (!FRemise.due || !FFichier)
        return;
    if (!RemetFiche(FRemise.position, FRemise.ancien, FRemise.tailleAvant))
        throw Exception(SErreurEcriture);
    FRemise = {};
    if (FJournal)
        FJournal->Abandonne();
    const qint64 t = FParam->TailleIndividu;
    const qint64 taille = FFichier->Size();
    Fincoherence = t > 0 && taille > TailleEntete && (taille - TailleEntete) % t != 0;
}

void TvultarSaisie::EcrireFiche(qint64 position, const QByteArray& octets)
{
    if (!FFichier)
        throw Exception(SErreurEcriture);
    TFluxSaisie& flux = *FFichier;
    RemetEchecEnAttente();
    const qint64 tailleAvant = flux.Size();
    MarqueAvantEcriture(position, tailleAvant);
    // A store that read the record under its own lock (ModifierIndividuSi)
    // already holds its bytes.
    const bool reservee = flux.Reservee(position, octets.size());
    // What a failed write must put back: the bytes the record lands on, an
    // older respondent or the tail a crash left after the last whole record.
    QByteArray ancien;
    if (position < tailleAvant) {
        ancien.resize(int(qMin<qint64>(octets.size(), tailleAvant - position)));
        try {
            if (reservee) {
                if (flux.LitReserve(position, ancien.data(), ancien.size()) != ancien.size())
                    throw Exception(SErreurEcriture);
            } else {
                flux.SetPosition(position);
                flux.ReadBuffer(ancien.data(), ancien.size());
            }
        } catch (const Exception&) {
            // Without them no failure could be undone: the file stays as it is.
            throw Exception(SErreurEcriture);
        }
    }
    const qint64 t = FParam->TailleIndividu;
    const qint32 numero = t > 0 ? qint32((position - TailleEntete) / t + 1) : 0;
    // The record's bytes are held for the whole store before any of it is
    // written: another station reading them past the wait refuses the
    // store, nothing written, rather than holding every station.
    EntreesSorties::TConflitVerrou conflit;
    if (!reservee && !flux.Reserve(position, octets.size(), conflit))
        throw Exception(SIndividuNonEnregistre.arg(numero).arg(TexteConflit(conflit)));
    struct Liberation
    {
        TFluxSaisie& flux;
        bool libere;
        ~Liberation()
        {
            if (libere)
                flux.Libere();
        }
    } liberation{flux, !reservee};
    // The journal first: a power cut must find the record's old and new
    // bytes there before the file itself may hold part of it. Then the
    // record, synced: the data file alone holds every respondent reported
    // stored.
    int erreur = 0;
    if (FJournal && !FJournal->Prepare(position, numero, octets, tailleAvant, erreur))
        throw Exception(SErreurEcriture);
    bool ecrit = false;
    try {
        flux.SetPosition(position);
        // One call, straight to the file: the count is what the file holds.
        ecrit = flux.Write(octets.constData(), octets.size()) == octets.size();
    } catch (const Exception&) {
    }
    // A write that stopped part-way may still have left the whole record,
    // when the bytes it did not write were already those: the store then
    // stands or falls with the sync. Reported failed, it would come back at
    // the next opening, which finds the record whole.
    if (!ecrit) {
        QByteArray relu(octets.size(), '\0');
        try {
            flux.SetPosition(position);
            ecrit = flux.Read(relu.data(), relu.size()) == relu.size() && relu == octets;
        } catch (const Exception&) {
        }
    }
    if (ecrit) {
        try {
            flux.FlushToDisk();
            if (FJournal)
                FJournal->Confirme();
            return;
        } catch (const Exception&) {
        }
    }
    const bool remis = RemetFiche(position, ancien, tailleAvant);
    if (remis) {
        // The file holds its old bytes again: the journal must not say
        // otherwise.
        if (FJournal)
            FJournal->Abandonne();
        throw Exception(SErreurEcriture);
    }
    // Not put back: the entry stays, the proof the next opening needs to put
    // the record back as it was (a store reported failed never comes back).
    // The next store of this opening tries again first.
    FRemise = {true, position, ancien, tailleAvant};
    qint64 taille = tailleAvant;
    try {
        taille = flux.Size();
    } catch (const Exception&) {
    }
    // Say what the file holds now, so that the next append lands after the
    // whole records only.
    Fincoherence = t > 0 && taille > TailleEntete && (taille - TailleEntete) % t != 0;
    throw Exception(SErreurEcriture);
}

bool TvultarSaisie::RemetFiche(qint64 position, const QByteArray& ancien, qint64 tailleAvant)
{
    TFluxSaisie& flux = *FFichier;
    try {
        if (!ancien.isEmpty()) {
            flux.SetPosition(position);
            flux.WriteBuffer(ancien.constData(), ancien.size());
        }
        if (flux.Size() != tailleAvant)
            flux.SetSize(tailleAvant);
        flux.FlushToDisk();
        // Checked on the file itself, not on what the calls reported.
        if (flux.Size() != tailleAvant)
            return false;
        if (!ancien.isEmpty()) {
            QByteArray relu(ancien.size(), '\0');
            flux.SetPosition(position);
            flux.ReadBuffer(relu.data(), relu.size());
            if (relu != ancien)
                return false;
        }
        return true;
    } catch (const Exception&) {
        return false;
    }
}

std::unique_ptr<TVerrouEcrivains> TvultarSaisie::VerrouEnveloppe()
{
    if (FEnveloppe.Place < 1 || FEnveloppe.Donnees.isEmpty())
        return nullptr;
    // Held by this program (the enclosing data file open for entry here, or
    // its lock taken by the road that stores), it is this store's.
    auto verrou = std::make_unique<TVerrouEcrivains>(FEnveloppe.Donnees, true);
    if (!verrou->Refus().isEmpty())
        throw Exception(SEnveloppeNonRelue.arg(QFileInfo(NomComplet()).fileName(), verrou->Refus()));
    return verrou;
}

void TvultarSaisie::VerifieEnveloppe()
{
    if (FEnveloppe.Place < 1 || FEnveloppe.Donnees.isEmpty() || !FParam)
        return;
    const auto* clef = dynamic_cast<const TvultarVarClef*>(FParam->GetQuestion(1));
    // A record its key cell ties to no number belongs to no record.
    if (clef == nullptr || clef->rep.Individu <= 0)
        return;
    const qint32 portee = clef->rep.Individu;
    const QFileInfo donnees(FEnveloppe.Donnees);
    const QString fichier = donnees.fileName();
    qint32 actuelle = 0;
    bool lue = false;
    try {
        TLecteurDonnees lecteur(donnees.dir().filePath(donnees.completeBaseName()), donnees.suffix());
        if (lecteur.Ouvre()) {
            TvultarParam& param = *lecteur.Param();
            TvultarSaisie& saisie = lecteur.Saisie();
            lue = true;
            if (FEnveloppe.Place <= saisie.NbIndividus() && FEnveloppe.Question >= 1 &&
                FEnveloppe.Question <= param.NbQuestionsFichier()) {
                saisie.SetIndividu(FEnveloppe.Place);
                actuelle = param.QuestionFichier(FEnveloppe.Question - 1)->GetAsInteger();
            }
        }
    } catch (const Exception& e) {
        throw Exception(SEnveloppeNonRelue.arg(QFileInfo(NomComplet()).fileName(), e.Message()));
    }
    if (!lue)
        throw Exception(SEnveloppeNonRelue.arg(QFileInfo(NomComplet()).fileName(),
                                               fichier + QStringLiteral(" ne s'ouvre pas")));
    if (actuelle == portee)
        return;
    const QString membre = QFileInfo(FParam->Nom()).fileName();
    if (actuelle <= 0)
        throw ENumeroEnveloppeChange(
            SEnveloppeDisparue.arg(FEnveloppe.Place).arg(fichier).arg(portee).arg(membre), FEnveloppe.Place,
            portee, 0);
    throw ENumeroEnveloppeChange(
        SEnveloppeRenumerotee.arg(FEnveloppe.Place).arg(fichier).arg(portee).arg(actuelle).arg(membre),
        FEnveloppe.Place, portee, actuelle);
}

void TvultarSaisie::OuvrePourEnregistrer()
{
    if (FOuvert)
        return;
    // The enclosing data file's lock before this one's, as every station
    // takes them: a station renumbering a household holds its file, then
    // its members'.
    FVerrouEnveloppe = VerrouEnveloppe();
    SetOuvert(true);
    if (!FOuvert) {
        FVerrouEnveloppe.reset();
        if (ErreurOpen == ErreurQuestionnaire)
            throw Exception(FMotifRefus);
        throw Exception(SFichierNonOuvert.arg(QFileInfo(NomComplet()).fileName(),
                                              FMotifRefus.isEmpty() ? SErreurEcriture : FMotifRefus));
    }
    // Closed once its store is made: its mark may name the record it writes.
    FEtatCles.unique = true;
}

bool TvultarSaisie::ModifierIndividu(qint32 Place)
{
    const bool ouvert = FOuvert;
    if (!ouvert)
        OuvrePourEnregistrer();
    struct Refermer
    {
        TvultarSaisie& s;
        bool ouvert;
        ~Refermer()
        {
            if (!ouvert)
                s.SetOuvert(false);
        }
    } refermer{*this, ouvert};
    Enregistrer(Place);
    return true;
}

bool TvultarSaisie::ModifierIndividuSi(qint32 Place, const QByteArray& Attendue, QByteArray& Actuelle)
{
    const bool ouvert = FOuvert;
    if (!ouvert)
        OuvrePourEnregistrer();
    struct Refermer
    {
        TvultarSaisie& s;
        bool ouvert;
        ~Refermer()
        {
            if (!ouvert)
                s.SetOuvert(false);
        }
    } refermer{*this, ouvert};
    if (!FParam || Place < 1 || Place > FNbIndividu) {
        // Enregistrer says what is wrong.
        Enregistrer(Place);
        return true;
    }
    const qint64 t = FParam->TailleIndividu;
    const qint64 position = PositionFiche(Place, t);
    if (FVersion < 1 && FChargementMemoire) {
        // The in-memory copy is this opening's alone.
        Actuelle = FFileMemory.Data().mid(position, t);
        if (Actuelle != Attendue)
            return false;
        Enregistrer(Place);
        Actuelle = FFileMemory.Data().mid(position, t);
        return true;
    }
    if (!FFichier || (FVersion < 1 && FUseTCPClient)) {
        Enregistrer(Place);
        Actuelle.clear();
        return true;
    }
    TFluxSaisie& flux = *FFichier;
    // Before the record's lock is taken: cutting the file back outside that
    // range would take and release a lock of the whole file, the record's
    // with it.
    RemetEchecEnAttente();
    EntreesSorties::TConflitVerrou conflit;
    if (!flux.Reserve(position, t, conflit))
        throw Exception(SIndividuNonEnregistre.arg(Place).arg(TexteConflit(conflit)));
    struct Liberation
    {
        TFluxSaisie& flux;
        ~Liberation() { flux.Libere(); }
    } liberation{flux};
    const auto lit = [&] {
        Actuelle.resize(qsizetype(t));
        if (flux.LitReserve(position, Actuelle.data(), t) != t)
            throw Exception(SErreurEcriture);
    };
    lit();
    if (Actuelle != Attendue)
        return false;
    Enregistrer(Place);
    lit();
    return true;
}

bool TvultarSaisie::AjouterIndividuCourant()
{
    const bool ouvert = FOuvert;
    if (!ouvert)
        OuvrePourEnregistrer();
    struct Refermer
    {
        TvultarSaisie& s;
        bool ouvert;
        ~Refermer()
        {
            if (!ouvert)
                s.SetOuvert(false);
        }
    } refermer{*this, ouvert};
    Enregistrer(-1);
    NombreIndividu();
    return true;
}

// ---- partial reads ---------------------------------------------------------

inline qint64 TvultarSaisie::DebutQuestionAncien(qint32 question) const
{
    // Cells follow one another in file order: a question's cell starts after
    // the widths of those before it, which is its 1-based buffer position.
    return FParam->QuestionFichierLue(question - 1)->PosBuffer() - 1;
}

inline void TvultarSaisie::DebutLecturePartielle(qint32 n)
{
    // A partial read turns the record buffer off and passes respondent n,
    // with none current.
    FParam->SetUseBuffer(false);
    FIndividu = -1;
    IndivDePass = n;
    if (FLesValPlus->Count() > 0)
        EncoursValPlus(n - 1);
}

inline void TvultarSaisie::AssureBloc(qint32 n)
{
    // Respondents read one after another are in the block already: the
    // common case of a column read costs no call.
    if (n == 1 || AncIndividu == -1 || n < AncIndividu || n >= AncIndividu + TailleCache)
        ChangeBloc(n);
}

void TvultarSaisie::ChangeBloc(qint32 n)
{
    if (n == 1 || AncIndividu == -1) {
        LireBloc(n);
        AncIndividu = n;
    } else if (!(AncIndividu <= n && n < AncIndividu + TailleCache)) {
        AncIndividu = qint32(((n - 1) / TailleCache) * TailleCache + 1);
        LireBloc(AncIndividu);
    }
}

void TvultarSaisie::LireBloc(qint32 debut)
{
    const qint64 t = FParam->TailleIndividu;
    const qint64 position = PositionFiche(debut, t);
    const qint64 bloc = t * qMax<qint64>(TailleCache, 1);
    if (!FBlocAncien || FBlocAncien->Size() < bloc)
        FBlocAncien = std::make_unique<TGrosArray>(bloc);
    qint64 nombre = bloc;
    // Straight into the record buffer: a block is read for every few
    // hundred respondents of a pass, in one call to the system. The file's
    // size is asked only for a block that may pass the respondents counted,
    // or when the read comes short: at the end of the file that is what a
    // block holds, anything else is a failed read.
    if (qint64(debut) + TailleCache - 1 > FNbIndividu)
        nombre = qMin(nombre, qMax<qint64>(FFichier->Size() - position, 0));
    FFichier->SetPosition(position);
    const qint64 lus = FFichier->Read(FBlocAncien->Data(), nombre);
    if (lus < nombre && lus < qMax<qint64>(FFichier->Size() - position, 0))
        throw EReadError(SReadError);
}

// ---- read-ahead of record streams -------------------------------------------

void TvultarSaisie::OublieBlocFlux()
{
    FBlocFluxDebut = -1;
    FBlocFluxNombre = 0;
}

inline const char* TvultarSaisie::FicheFlux(qint32 n, qint64 t)
{
    // Respondent 1 starts a new pass over the file: it is read afresh, as
    // the old layout's block cache does. Another program may rewrite a
    // respondent at any time: a record is served from the block only for
    // less than a second after its read, by the system's monotonic coarse
    // clock (read from our memory, as cheap as the seconds of the wall
    // clock, which a clock set back would hold on one second for longer).
    // A block forgotten holds no record, nor does one read for another
    // record size.
    const quint32 rang = quint32(n) - quint32(FBlocFluxDebut);
    if (n != 1 && rang < quint32(FBlocFluxNombre) && t == FBlocFluxTaille &&
        quint64(MonotoneNs() - FBlocFluxLu) < quint64(1000000000))
        return FBlocFluxOctets + qint64(rang) * t;
    return LitBlocFlux(n);
}

const char* TvultarSaisie::LitBlocFlux(qint32 n)
{
    const qint64 t = FParam->TailleIndividu;
    const qint64 lu = MonotoneNs();
    const qint64 voulus =
        qMax<qint64>(1, qMax<qint64>(FParam->TailleDuCache, OctetsParLecture) / qMax<qint64>(t, 1));
    const qint64 nombre = qMin<qint64>(voulus, qMax<qint64>(1, qint64(FNbIndividu) - n + 1));
    FBlocFlux.resize(qsizetype(nombre * t));
    FFichier->SetPosition(PositionFiche(n, t));
    const qint64 lus = FFichier->Read(FBlocFlux.data(), FBlocFlux.size());
    FBlocFluxDebut = n;
    FBlocFluxNombre = qint32(qMax<qint64>(lus, 0) / qMax<qint64>(t, 1));
    FBlocFluxLu = lu;
    FBlocFluxOctets = FBlocFlux.constData();
    FBlocFluxTaille = t;
    if (FBlocFluxNombre < 1) {
        OublieBlocFlux();
        throw EReadError(SReadError);
    }
    return FBlocFlux.constData() + qint64(n - FBlocFluxDebut) * t;
}

[[gnu::always_inline]] inline bool TvultarSaisie::LitColonne(qint32 n, const std::vector<qint32>& Questions,
                                                             TvultarParam& recepteur, qint32 Version)
{
    // What the general road below does for one question of a record
    // stream, or of the old layout read by blocks, without its loops: a
    // column read comes here for every respondent of a file. Anything else
    // is left to the general road, before anything is changed.
    const qint32 q = Questions.front();
    const bool flux = FVersion >= 1;
    // A number read again, the usual column of a record stream.
    TvultarQuanti* nombre = flux ? recepteur.NombreRelu(q) : nullptr;
    const TVultarQuestion* lue = nullptr;
    // Into the file's own questionnaire, that number is no fictitious
    // question, which these checks send to the general road.
    if (!nombre || &recepteur != FParam) {
        if (q < 1 || q > FParam->NbQuestionsFichier() ||
            (!flux && (FChargementMemoire || FUseOptimChargement || q > recepteur.NbQuestionsFichier())))
            return false;
        lue = FParam->QuestionFichierLueVerifiee(q - 1);
        if (lue->IsVultarFictif())
            return false;
    }
    DebutLecturePartielle(n);
    const qint64 t = FParam->TailleIndividu;
    if (flux) {
        const char* fiche = FicheFlux(n, t);
        if (!nombre || !recepteur.RelitNombre(*nombre, fiche, t))
            recepteur.LoadRecordFromMemory(fiche, t, Questions);
        AncIndividu = -1;
        return true;
    }
    AssureBloc(n);
    qint64 pos = qint64(n - AncIndividu) * t + lue->PosBuffer();
    const TGrosArray& bloc = *FBlocAncien;
    TVultarQuestion* cible = recepteur.QuestionFichier(q - 1);
    // A number, the usual column, is decoded here; the other classes, and
    // a cell the block does not hold whole, by their own reader.
    if (&typeid(*cible) == &typeid(TvultarQuanti) && pos >= 1 &&
        pos - 1 + qint64(TvultarQuanti::TailleAncienne) <= bloc.Size())
        static_cast<TvultarQuanti*>(cible)->LitCelluleAncienne(bloc.Data() + (pos - 1));
    else
        cible->Recup(pos, bloc, Version);
    return true;
}

void TvultarSaisie::litVariable(qint32 Individu, const std::vector<qint32>& Questions, TvultarParam* Param,
                                qint32 Version)
{
    if (!FOuvert || !FParam || Individu < 1 || Individu > FNbIndividu)
        return;
    TvultarParam& recepteur = Param ? *Param : *FParam;
    if (Questions.size() == 1 && LitColonne(Individu, Questions, recepteur, Version))
        return;
    LitVariables(Individu, Questions, recepteur, Version);
}

void TvultarSaisie::LitVariables(qint32 n, const std::vector<qint32>& Questions, TvultarParam& recepteur,
                                 qint32 Version)
{
    for (const qint32 q : Questions)
        if (q >= 1 && q <= FParam->NbQuestionsFichier() &&
            FParam->QuestionFichierLue(q - 1)->IsVultarFictif() &&
            dynamic_cast<const TvultarQualiFic*>(FParam->QuestionFichierLue(q - 1))) {
            SetIndividu(n);
            return;
        }

    const bool flux = FVersion >= 1;
    if (flux || !FChargementMemoire)
        DebutLecturePartielle(n);
    const qint64 t = FParam->TailleIndividu;
    if (flux) {
        // The stream path serves whatever the caller's format; only the
        // listed cells are decoded, from a block of records read ahead.
        recepteur.LoadRecordFromMemory(FicheFlux(n, t), t, Questions);
        AncIndividu = -1;
        return;
    }
    if (FChargementMemoire) {
        FIndividu = -1;
        for (const qint32 q : Questions) {
            if (q < 1 || q > FParam->NbQuestionsFichier())
                continue;
            TVultarQuestion* question = FParam->QuestionFichier(q - 1);
            const qint64 largeur = question->GetTailleQuestion();
            QByteArray cellule(int(largeur), '\0');
            FFileMemory.SetPosition(PositionFiche(n, t) + DebutQuestionAncien(q));
            FFileMemory.ReadBuffer(cellule.data(), largeur);
            FParam->Buffer()->Write(1, cellule.constData(), largeur);
            qint64 pos = 1;
            question->Recup(pos, *FParam->Buffer(), Version);
        }
        return;
    }
    if (FUseOptimChargement)
        if (TVultarOpen* cache = CacheColonnes()) {
            cache->LoadFromFile(NomComplet(), n, recepteur, Questions);
            return;
        }
    AssureBloc(n);
    const qint64 debutFiche = 1 + qint64(n - AncIndividu) * t;
    const TGrosArray& bloc = *FBlocAncien;
    const qint32 nombre = qMin(FParam->NbQuestionsFichier(), recepteur.NbQuestionsFichier());
    for (const qint32 q : Questions) {
        if (q < 1 || q > nombre)
            continue;
        qint64 pos = debutFiche + DebutQuestionAncien(q);
        recepteur.QuestionFichier(q - 1)->Recup(pos, bloc, Version);
    }
}

const char* TvultarSaisie::FichesEnMemoire(qint32 n, qint32& Nombre)
{
    Nombre = 0;
    if (!FOuvert || !FParam || FUseTCPClient || n < 1 || n > FNbIndividu || FParam->TailleIndividu <= 0)
        return nullptr;
    const qint64 t = FParam->TailleIndividu;
    const qint64 restants = qint64(FNbIndividu) - n + 1;
    // What a partial read leaves, in each mode.
    FIndividu = -1;
    if (FVersion >= 1) {
        DebutLecturePartielle(n);
        const char* fiche = FicheFlux(n, t);
        AncIndividu = -1;
        Nombre = qint32(qMin<qint64>(FBlocFluxDebut + FBlocFluxNombre - n, restants));
        return fiche;
    }
    if (FChargementMemoire) {
        const qint64 position = PositionFiche(n, t);
        if (position + t > FFileMemory.Size())
            return nullptr;
        Nombre = qint32(qMin((FFileMemory.Size() - position) / t, restants));
        return FFileMemory.Memory() + position;
    }
    DebutLecturePartielle(n);
    AssureBloc(n);
    const qint64 debut = qint64(n - AncIndividu) * t;
    if (debut + t > FBlocAncien->Size())
        return nullptr;
    Nombre = qint32(
        qMin(qMin((FBlocAncien->Size() - debut) / t, qint64(AncIndividu) + TailleCache - n), restants));
    return reinterpret_cast<const char*>(FBlocAncien->Data()) + debut;
}

// ---- look-ups --------------------------------------------------------------

qint32 TvultarSaisie::FindIndiv(const QString& valeur, qint32 champ)
{
    if (!FOuvert || !FParam || !FParam->EstOuvert())
        return -1;
    if (champ < 1 || champ > FParam->NbVraiChamps())
        return -1;
    TVultarQuestion* question = FParam->GetQuestionLien(champ);
    if (!question)
        return -1;
    const qint32 numero = FParam->IndexOfQuestion(question);
    // Cells are decoded in the questionnaire's own format: a record stream
    // or the old buffer layout of its version.
    const qint32 version = FParam->Version();
    for (qint32 n = 1; n <= FNbIndividu; ++n) {
        litVariable(n, {numero}, nullptr, version);
        if (question->GetAsString().compare(valeur, Qt::CaseInsensitive) == 0)
            return n;
    }
    return -1;
}

qint32 TvultarSaisie::FindIndiv(const QString& valeur, const QString& champ)
{
    if (!FParam)
        return -99;
    const qint32 nb = FParam->NbVraiChamps();
    for (qint32 i = 1; i <= nb; ++i) {
        TVultarQuestion* question = FParam->GetQuestionLien(i);
        if (!question)
            continue;
        const TStringList& titre = question->GetTitre();
        const QString premiere = titre.Count() > 0 ? titre.Strings(0) : QString();
        // The whole title as a list's text ends with a line break a caller
        // typing the title does not give.
        QString tout = titre.Text();
        if (tout.endsWith(QStringLiteral("\r\n")))
            tout.chop(2);
        if (champ.compare(premiere, Qt::CaseInsensitive) == 0 ||
            champ.compare(tout, Qt::CaseInsensitive) == 0 ||
            champ.compare(titre.Text(), Qt::CaseInsensitive) == 0)
            return FindIndiv(valeur, i);
    }
    return -99;
}

qint32 TvultarSaisie::EstIndivEnErreur()
{
    if (!FOuvert || !FParam || !FParam->EstOuvert())
        return -1;
    for (qint32 i = 0; i < FParam->NbQuestionsAffichage(); ++i)
        if (FParam->QuestionAffichage(i)->Erreur())
            return i + 1;
    return -1;
}

double TvultarSaisie::CoefDeRedresse()
{
    if (!FUtiliseRed || !FParam)
        return 1.0;
    const TListReel& red = FParam->LeRed;
    if (red.Count() != FNbIndividu || IndivDePass < 1 || IndivDePass > red.Count())
        return 1.0;
    return red.GetReel(IndivDePass - 1);
}

// ---- extra values ----------------------------------------------------------

void TvultarSaisie::ClearValPlus()
{
    if (FParam)
        for (qint32 i = FParam->NbQuestionsAffichage() - 1; i >= 0; --i)
            if (auto* fictive = dynamic_cast<TvultarQualiFic*>(FParam->QuestionAffichage(i)))
                FParam->SupprimeVraiChamps(fictive);
    FLesValPlus->Clear();
}

void TvultarSaisie::LoadValPlus()
{
    if (!FParam)
        return;
    const QString nom = FParam->Nom() + QStringLiteral(".V") + Fextension;
    QString chemin = ResolveExistingPath(nom);
    if (chemin.isEmpty())
        return; // no extra values for this data file
    QByteArray octets;
    TEtatCompagnon etat;
    if (!LitCompagnon(chemin, octets, std::numeric_limits<qint64>::max(), &etat)) {
        if (etat.Refuse() && etat.Nature != TNatureCompagnon::Inaccessible)
            throw EFOpenError(TexteRefusCompagnon(chemin, etat));
        throw EFOpenError(QStringLiteral("Impossible d'ouvrir le fichier %1").arg(chemin));
    }
    TMemoryStream flux(octets);
    FLesValPlus->LoadFromStream(flux);
    EncoursValPlus(Individu() - 1);
}

void TvultarSaisie::SaveValPlus()
{
    if (!FParam)
        return;
    FLesValPlus->SetVersionParam(FParam->Version());
    TMemoryStream image;
    FLesValPlus->SaveToStream(image);
    const QString nom = FParam->Nom() + QStringLiteral(".V") + Fextension;
    const QString existant = ResolveExistingPath(nom);
    EcritCompagnon(existant.isEmpty() ? ToNativePath(nom) : existant, image.Data());
}

void TvultarSaisie::AjouteValPlus(std::unique_ptr<TvultarFictif> tef)
{
    if (tef)
        FLesValPlus->Add(std::move(tef));
}
