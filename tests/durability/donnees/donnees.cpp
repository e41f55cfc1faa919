// The program the crash-state test runs for operations on a data file: it
// makes one operation in a study folder under the recorder, or opens the
// disk states a power cut could leave. Only the data file's libraries.
//
//   saisie_donnees_enfant <kind> prepare|sauve|lit|repare|seul <folder>
//
// prepare writes the "before" state of the folder, sauve makes the
// operation (acknowledging to the recorder what it reports done), lit opens
// every subfolder of <folder> for entry (which mends what a crash left) and
// prints one line per subfolder describing the data file, repare does that
// for <folder> itself, seul the same for reading only. Exit status: 0 done;
// 3 the operation failed (its message on stderr); 2 a usage error.
//
//   saisie_donnees_enfant copie <data file> <backup>
//
// makes the backup of the command line's SAUVE and prints its outcome and
// the process's peak memory.
//
// Kinds: ajouts21, ajouts23 (stores across a block), ajoutzeros (a record
// with zero sectors of its own), creation (a data file made, then its first
// respondent), reecriture21, reecriture23 (a rewrite across a block),
// "suite:<steps>:<width>:<version>:<split>[:jnl]" and
// "ancienposte:<steps>:<width>:<version>:<propre|coupe>" (below).
#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "platform/tmemorystream.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/copiedonnees.h"
#include "respondents/questionnairetest.h"
#include "respondents/tfluxsaisie.h"
#include "respondents/tvultarsaisie.h"
#include "support/journalavant.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <QUuid>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct Issue
{
    bool echec = false;
    QString message;
};

Issue Succes()
{
    return {};
}

Issue Echec(const QString& message)
{
    return {true, message};
}

// Opens the data file of `param` for entry; the failure says why.
Issue OuvrePourSaisie(TvultarSaisie& saisie, TvultarParam& param)
{
    saisie.SetParam(&param);
    saisie.SetReadOnly(false);
    saisie.SetOuvert(true);
    if (!saisie.Ouvert())
        return Echec(
            QStringLiteral("ouverture impossible : %1 (%2)").arg(saisie.ErreurOpen).arg(saisie.MotifRefus()));
    return Succes();
}

// Runs a save that reports by exception.
Issue ParException(const std::function<void()>& sauve)
{
    try {
        sauve();
    } catch (const Exception& e) {
        return Echec(e.Message());
    }
    return Succes();
}

QStringList gMessages; // message boxes shown during the save

struct Dossier
{
    QString chemin;
    QString Fichier(const QString& nom) const { return QDir(chemin).filePath(nom); }
};

void Repond(TvultarParam& param, int n)
{
    RepondTest(param, QStringLiteral("nom%1").arg(n), QString::number(20 + n), QString::number(1 + n % 2));
}

// ---- crash-state operations on the data file ---------------------------------------------

// Tells the crash-state recorder (when it runs) that the program has just
// reported something done: "fiche" a respondent stored, "fait" the whole
// operation. Written the way the recorder writes, so the two stay in order.
void Acquitte(const char* quoi)
{
    const QByteArray journal = qgetenv("SAISIE_ENR_JOURNAL");
    if (journal.isEmpty())
        return;
    QFile f(QString::fromLocal8Bit(journal));
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write(QByteArray("ack\t") + quoi + "\t\t0\t0\n");
}

// The data file's bytes as they stand, read as plain bytes (no journal, no
// reader of ours): "brut<TAB>record size<TAB>whole records<TAB>SHA-1 of each,
// comma-separated" on the standard output. Printed before the operation and
// after each store it acknowledges, so that the test can judge the data file
// alone in every state against what was acknowledged.
void ImprimeBrut(const Dossier& d, qint64 taille)
{
    QFile f(d.Fichier(QStringLiteral("ENQ.S01")));
    const QByteArray octets = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    QByteArrayList empreintes;
    for (qint64 debut = TvultarSaisie::TailleEntete; debut + taille <= octets.size(); debut += taille)
        empreintes << QCryptographicHash::hash(octets.mid(debut, taille), QCryptographicHash::Sha1).toHex();
    std::printf("brut\t%lld\t%lld\t%s\n", static_cast<long long>(taille),
                static_cast<long long>(empreintes.size()), empreintes.join(',').constData());
    std::fflush(stdout);
}

// A store reported done: to the recorder, then what the data file holds.
void AcquitteFiche(const char* quoi, const Dossier& d, const TvultarParam& param)
{
    Acquitte(quoi);
    ImprimeBrut(d, param.TailleIndividu);
}

// The first respondent (1-based) whose record a 4 KiB block boundary cuts
// near its middle, where the answers differ from one respondent to another.
int PremierATraverser(qint64 taille)
{
    for (int n = 1;; ++n) {
        const qint64 debut = TvultarSaisie::TailleEntete + qint64(n - 1) * taille;
        const qint64 coupe = (debut / 4096 + 1) * 4096 - debut;
        if (coupe >= taille / 4 && coupe <= 3 * taille / 4)
            return n;
    }
}

// Respondents 1 .. the one before the first that crosses a block, then (the
// operation) that one and the next, each acknowledged.
Issue Ajouts(const Dossier& d, bool prepare, quint8 version)
{
    TvultarParam param;
    ConstruitQuestionnaireTest(param, version, d.Fichier(QStringLiteral("ENQ")));
    TvultarSaisie saisie;
    if (const Issue ouverture = OuvrePourSaisie(saisie, param); ouverture.echec)
        return ouverture;
    const int traverse = PremierATraverser(param.TailleIndividu);
    if (!prepare)
        ImprimeBrut(d, param.TailleIndividu);
    return ParException([&] {
        const int debut = prepare ? 1 : traverse;
        const int fin = prepare ? traverse - 1 : traverse + 1;
        for (int n = debut; n <= fin; ++n) {
            Repond(param, n);
            saisie.Enregistrer(-1);
            if (!prepare)
                AcquitteFiche("fiche", d, param);
        }
    });
}

// True when some 512-byte sector of the file holds only zeros in its part of
// the record written at `position`: what a lost block also leaves.
bool PartieNulle(const char* octets, qint64 taille, qint64 position)
{
    qint64 debut = 0;
    while (debut < taille) {
        const qint64 fin = qMin(taille, ((position + debut) / 512 + 1) * 512 - position);
        bool nul = true;
        for (qint64 i = debut; i < fin && nul; ++i)
            nul = octets[i] == 0;
        if (nul)
            return true;
        debut = fin;
    }
    return false;
}

// Respondents up to the first whose record has a sector holding only zeros
// of its own (what a lost block also leaves); the operation stores that one.
Issue AjoutZeros(const Dossier& d, bool prepare)
{
    TvultarParam param;
    ConstruitQuestionnaireTest(param, 23, d.Fichier(QStringLiteral("ENQ")));
    TvultarSaisie saisie;
    if (const Issue ouverture = OuvrePourSaisie(saisie, param); ouverture.echec)
        return ouverture;
    const qint64 t = param.TailleIndividu;
    int cible = 0;
    for (int n = 1; cible == 0 && n < 10000; ++n) {
        Repond(param, n);
        TMemoryStream fiche;
        param.SaveRecordToStream(fiche);
        if (PartieNulle(fiche.Data().constData(), t, TvultarSaisie::TailleEntete + (n - 1) * t))
            cible = n;
    }
    if (!prepare)
        ImprimeBrut(d, t);
    return ParException([&] {
        for (int n = prepare ? 1 : cible; n <= (prepare ? cible - 1 : cible); ++n) {
            Repond(param, n);
            saisie.Enregistrer(-1);
            if (!prepare)
                AcquitteFiche("fiche", d, param);
        }
    });
}

// The respondent that crosses a block, rewritten in place with new answers.
Issue Reecriture(const Dossier& d, bool prepare, quint8 version)
{
    TvultarParam param;
    ConstruitQuestionnaireTest(param, version, d.Fichier(QStringLiteral("ENQ")));
    TvultarSaisie saisie;
    if (const Issue ouverture = OuvrePourSaisie(saisie, param); ouverture.echec)
        return ouverture;
    const int traverse = PremierATraverser(param.TailleIndividu);
    if (!prepare)
        ImprimeBrut(d, param.TailleIndividu);
    return ParException([&] {
        if (prepare) {
            for (int n = 1; n <= traverse + 1; ++n) {
                Repond(param, n);
                saisie.Enregistrer(-1);
            }
            return;
        }
        saisie.SetIndividu(traverse);
        RepondTest(param, QStringLiteral("corrigé%1").arg(traverse + 1000), QStringLiteral("42"),
                   QStringLiteral("1"), QStringLiteral("c%1").arg(traverse + 1000));
        saisie.Enregistrer(traverse);
    });
}

// A data file made (the folder holds none before), then its first respondent.
Issue Creation(const Dossier& d, bool prepare, quint8 version)
{
    if (prepare)
        return Succes();
    TvultarParam param;
    ConstruitQuestionnaireTest(param, version, d.Fichier(QStringLiteral("ENQ")));
    TvultarSaisie saisie;
    if (const Issue ouverture = OuvrePourSaisie(saisie, param); ouverture.echec)
        return ouverture;
    Acquitte("cree");
    ImprimeBrut(d, param.TailleIndividu);
    return ParException([&] {
        Repond(param, 1);
        saisie.Enregistrer(-1);
        AcquitteFiche("fiche", d, param);
    });
}

// The operator's notes on respondent 2.
// ---- sequences of stores and rewrites, records of any size -----------------------------

// The test questionnaire, plus a text of `largeur` characters when not 0:
// records from about 40 bytes to 12 KiB. With `textes`, as many texts of
// 255 characters (the most a text answer holds) as make `largeur`: records
// whose text answers run from one end to the other.
void ConstruitQuestionnaireLarge(TvultarParam& param, quint8 version, const QString& chemin, int largeur,
                                 bool textes = false)
{
    ConstruitQuestionnaireTest(param, version, chemin);
    if (largeur <= 0)
        return;
    for (int reste = largeur, i = 1; reste > 0; reste -= textes ? 255 : reste, ++i) {
        auto texte = New<TvultarTexte>();
        texte->NbrRep = 1;
        texte->Champ = textes ? qMin(reste, 255) : reste;
        texte->FTitre.Add(textes ? QStringLiteral("Notes %1").arg(i) : QStringLiteral("Notes"));
        param.AjouteVraiChamps(std::move(texte));
    }
    param.CreerBuffer();
}

// Respondent n's answers in their k-th version (0 as first stored): every
// third one leaves the long text blank, the others fill part of it, so that
// records hold 512-byte parts of zeros of their own.
void RepondLarge(TvultarParam& param, int n, int k, int largeur)
{
    RepondTest(param, k == 0 ? QStringLiteral("nom%1").arg(n) : QStringLiteral("corrigé%1-%2").arg(n).arg(k),
               QString::number(20 + n + k), QString::number(1 + (n + k) % 2), QStringLiteral("c%1").arg(k));
    if (largeur > 0 && (n + k) % 3 != 0) {
        QString notes = QStringLiteral("notes %1.%2 ").arg(n).arg(k).repeated(1 + (n * 37 + k * 11) % 9);
        notes.truncate(largeur);
        param.GetQuestion(5)->MetReponse(notes);
    }
}

// Every answer of every respondent the data file holds, as read back.
QString DecritSaisie(TvultarSaisie& saisie, TvultarParam& param)
{
    QString texte = QStringLiteral("%1").arg(saisie.NbIndividus());
    try {
        for (int n = 1; n <= saisie.NbIndividus(); ++n) {
            saisie.SetIndividu(0);
            saisie.SetIndividu(n);
            QStringList reponses;
            for (int q = 1; q <= param.NbQuestionsFichier(); ++q) {
                const QString r = param.GetQuestion(q)->GetAsString();
                reponses << (q <= 4 ? r
                                    : QString::fromLatin1(
                                          QCryptographicHash::hash(r.toUtf8(), QCryptographicHash::Md5)
                                              .toHex()
                                              .left(12)));
            }
            texte += QLatin1Char('|') + reponses.join(QLatin1Char(';'));
        }
    } catch (const Exception& e) {
        texte += QStringLiteral("|exception ") + e.Message();
    }
    return texte;
}

// A data file stream that writes each record in two calls: the crash-state
// test then cuts a store or a rewrite between them, as a short write
// followed by a power cut leaves it.
class TFluxCoupe : public TFluxSaisie
{
public:
    using TFluxSaisie::TFluxSaisie;
    qint64 Write(const void* buffer, qint64 count) override
    {
        if (count < 2)
            return TFluxSaisie::Write(buffer, count);
        const qint64 moitie = count / 2 + 3;
        const qint64 a = TFluxSaisie::Write(buffer, qMin(moitie, count));
        if (a < qMin(moitie, count))
            return a;
        return a + TFluxSaisie::Write(static_cast<const char*>(buffer) + a, count - a);
    }
};

// One kind "suite:<steps>:<width>:<version>:<split>[:jnl]": prepare stores
// four respondents; the operation makes the steps (r<n> rewrites respondent
// n, s appends one), each acknowledged as "etape" and followed by a line
// "etape<TAB><what the file then holds>" on the standard output. With
// "jnl", every version of every respondent fills its long text whole and
// holds "VULJNL" and two characters wherever a 4 KiB boundary of the
// journal meets an entry's old or new record.
struct Suite
{
    QString etapes;
    int largeur = 0;
    quint8 version = 23;
    bool coupe = false;
    bool marques = false;
};

bool LitSuite(const QString& genre, Suite& suite)
{
    const QStringList champs = genre.split(QLatin1Char(':'));
    if ((champs.size() != 5 && champs.size() != 6) || champs[0] != QStringLiteral("suite"))
        return false;
    suite.etapes = champs[1];
    suite.largeur = champs[2].toInt();
    suite.version = quint8(champs[3].toInt());
    suite.coupe = champs[4] == QStringLiteral("1");
    suite.marques = champs.value(5) == QStringLiteral("jnl");
    return true;
}

// The record of the questionnaire's current answers, as the data file
// stores it.
QByteArray FicheCourante(TvultarParam& param)
{
    if (param.Version() >= 23) {
        TMemoryStream fiche;
        param.SaveRecordToStream(fiche);
        return fiche.Data();
    }
    param.Recupere();
    return param.Buffer()->Mid(1, param.TailleIndividu);
}

// Offsets in a record of `taille` bytes that a 4 KiB boundary of the
// journal meets, with 8 bytes of the record from there: slots start on such
// boundaries, and an entry is a 96-byte header, the old record, then the new
// one.
std::vector<qint64> BornesDansFiche(qint64 taille)
{
    std::vector<qint64> bornes;
    for (qint64 b = 4096; b < journalavant::TailleEnTete + 2 * taille; b += 4096)
        for (const qint64 debut : {journalavant::TailleEnTete, journalavant::TailleEnTete + taille}) {
            const qint64 o = b - debut;
            if (o >= 0 && o + 8 <= taille && std::find(bornes.begin(), bornes.end(), o) == bornes.end())
                bornes.push_back(o);
        }
    return bornes;
}

// RepondLarge for the questionnaire of texts (ConstruitQuestionnaireLarge
// with `textes`): every text filled whole, holding "VULJNL" and two
// characters (from a few kinds: digits, letters, this version's own and the
// previous one's numbers) at every offset of BornesDansFiche that the
// characters of a text answer reach. False when a mark is not where it was
// meant to be, or none could be placed.
bool RepondMarque(TvultarParam& param, int n, int k)
{
    static const char* const kSuites[] = {"05", "99", "ZZ", "04", "03", "1a", "00", "xY"};
    RepondLarge(param, n, k, 0);
    // Each text's own filler, so that its place in the record can be found.
    struct Texte
    {
        TVultarQuestion* question;
        QString valeur;
        qint64 debut = -1;
    };
    std::vector<Texte> textes;
    for (int q = 5; q <= param.NbQuestionsFichier(); ++q) {
        Texte t{param.GetQuestion(q), QString()};
        const int largeur = static_cast<TvultarTexte*>(t.question)->Champ;
        while (t.valeur.size() < largeur)
            t.valeur += QStringLiteral("q%1n%2k%3-").arg(q).arg(n).arg(k);
        t.valeur.truncate(largeur);
        t.valeur[t.valeur.size() - 1] = QLatin1Char('#');
        QString s = t.valeur;
        t.question->MetReponse(s);
        textes.push_back(t);
    }
    const QByteArray avant = FicheCourante(param);
    for (Texte& t : textes)
        t.debut = avant.indexOf(t.valeur.left(24).toLatin1());
    const std::vector<qint64> bornes = BornesDansFiche(param.TailleIndividu);
    std::vector<std::pair<qint64, QByteArray>> voulues;
    for (size_t i = 0; i < bornes.size(); ++i)
        for (Texte& t : textes) {
            const qint64 j = bornes[i] - t.debut;
            if (t.debut < 0 || j < 0 || j + 8 > t.valeur.size() - 1)
                continue;
            const QByteArray marque = QByteArray("VULJNL") + kSuites[(i + size_t(n) + size_t(k)) % 8];
            t.valeur.replace(int(j), 8, QString::fromLatin1(marque));
            voulues.push_back({bornes[i], marque});
        }
    for (Texte& t : textes) {
        QString s = t.valeur;
        t.question->MetReponse(s);
    }
    const QByteArray fiche = FicheCourante(param);
    for (const auto& [o, marque] : voulues)
        if (fiche.mid(o, 8) != marque)
            return false;
    return !voulues.empty();
}

Issue FaitSuite(const Dossier& d, bool prepare, const Suite& suite)
{
    TvultarParam param;
    ConstruitQuestionnaireLarge(param, suite.version, d.Fichier(QStringLiteral("ENQ")), suite.largeur,
                                suite.marques);
    if (suite.coupe && !prepare)
        TvultarSaisie::SetFabriqueFlux(
            [](std::unique_ptr<TFileStream> f) { return std::make_unique<TFluxCoupe>(std::move(f)); });
    TvultarSaisie saisie;
    if (const Issue ouverture = OuvrePourSaisie(saisie, param); ouverture.echec)
        return ouverture;
    std::map<int, int> versions;
    if (!prepare)
        ImprimeBrut(d, param.TailleIndividu);
    return ParException([&] {
        const auto repond = [&](int n, int k) {
            if (!suite.marques)
                RepondLarge(param, n, k, suite.largeur);
            else if (!RepondMarque(param, n, k))
                throw Exception(QStringLiteral("les marques de l'individu %1 ne sont pas en place").arg(n));
        };
        if (prepare) {
            for (int n = 1; n <= 4; ++n) {
                repond(n, 0);
                saisie.Enregistrer(-1);
            }
            return;
        }
        for (const QString& etape : suite.etapes.split(QLatin1Char(','))) {
            const bool ajout = etape == QStringLiteral("s");
            const int n = ajout ? saisie.NbIndividus() + 1 : etape.mid(1).toInt();
            const int k = ajout ? 0 : ++versions[n];
            repond(n, k);
            saisie.Enregistrer(ajout ? -1 : n);
            AcquitteFiche("etape", d, param);
            std::printf("etape\t%s\n", DecritSaisie(saisie, param).toUtf8().constData());
            std::fflush(stdout);
        }
    });
}

QString DecritDonnees(const Dossier& d, quint8 version, int largeur = 0, bool lectureSeule = false,
                      bool textes = false)
{
    if (!QFile::exists(d.Fichier(QStringLiteral("ENQ.S01"))))
        return QStringLiteral("absent");
    TvultarParam param;
    ConstruitQuestionnaireLarge(param, version, d.Fichier(QStringLiteral("ENQ")), largeur, textes);
    TvultarSaisie saisie;
    saisie.SetParam(&param);
    saisie.SetReadOnly(lectureSeule);
    saisie.SetOuvert(true);
    if (!saisie.Ouvert())
        return QStringLiteral("erreur %1").arg(saisie.ErreurOpen);
    return DecritSaisie(saisie, param);
}

// One kind "refus:<version>:<r|s>": prepare stores four respondents of
// 0.7 KiB; the operation rewrites respondent 2 (r) or stores a fifth (s)
// once, and prints "stocke" when the store was reported done, "refuse" when
// it was reported failed. Run under faults, a store reported failed must
// never appear later.
Issue Refus(const Dossier& d, bool prepare, const QString& genre)
{
    const QStringList champs = genre.split(QLatin1Char(':'));
    const quint8 version = quint8(champs.value(1).toInt());
    const bool ajout = champs.value(2) == QStringLiteral("s");
    TvultarParam param;
    ConstruitQuestionnaireLarge(param, version, d.Fichier(QStringLiteral("ENQ")), 700);
    TvultarSaisie saisie;
    if (const Issue ouverture = OuvrePourSaisie(saisie, param); ouverture.echec)
        return ouverture;
    if (prepare)
        return ParException([&] {
            for (int n = 1; n <= 4; ++n) {
                RepondLarge(param, n, 0, 700);
                saisie.Enregistrer(-1);
            }
        });
    RepondLarge(param, ajout ? 5 : 2, ajout ? 0 : 1, 700);
    const Issue issue = ParException([&] { saisie.Enregistrer(ajout ? -1 : 2); });
    std::printf("%s\n", issue.echec ? "refuse" : "stocke");
    std::fflush(stdout);
    // Why, for whoever runs it by hand.
    if (issue.echec)
        std::fprintf(stderr, "%s\n", issue.message.toLocal8Bit().constData());
    return Succes();
}

// ---- a station of the previous version beside this one ----------------------------------

// One kind "ancienposte:<steps>:<width>:<version>:<propre|coupe>": prepare
// has this version store four respondents and rewrite them twice (twelve
// journal entries), then close the file (propre) or end without closing it
// (coupe, as a power cut or a kill leaves its entries). The operation is a
// station of the previous version making the steps (r<n> rewrites
// respondent n, s appends one), laid out by hand as that version wrote
// them: it read only entries of its own format ("VULJNL03") and numbered
// its entries on from the last of them (from 1 when there was none); a
// store put its entry in the ring and synced it, then wrote the record into
// the data file without syncing it, and was reported done; the data file
// was synced only when the ring came round and at closing, followed by a
// point entry. Each step is acknowledged as "etape", then described.

// The previous version's station, through plain system calls.
class PosteAncien
{
public:
    PosteAncien(const QString& donnees, qint64 taille)
        : FTaille(taille), FK(journalavant::Emplacements(taille)),
          FEmplacement(journalavant::TailleEmplacement(taille))
    {
        FFd = ::open(QFile::encodeName(donnees).constData(), O_RDWR | O_CLOEXEC);
        FJnl = ::open(QFile::encodeName(donnees + QStringLiteral(".jnl")).constData(),
                      O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (FFd < 0 || FJnl < 0)
            return;
        ::flock(FFd, LOCK_EX | LOCK_NB);
        struct stat info
        {
        };
        ::fstat(FJnl, &info);
        if (info.st_size < FK * FEmplacement) {
            ::ftruncate(FJnl, off_t(FK * FEmplacement));
            ::fsync(FJnl);
        }
        // Its own entries only: the last one's number goes on.
        qint64 derniere = 0;
        for (qint64 i = 0; i < FK; ++i) {
            QByteArray tete(96, '\0');
            if (::pread(FJnl, tete.data(), 96, off_t(i * FEmplacement)) == 96 &&
                std::memcmp(tete.constData(), "VULJNL03", 8) == 0 &&
                journalavant::Fnv(tete.left(72)) == qFromLittleEndian<quint64>(tete.constData() + 72))
                derniere = qMax(derniere, qFromLittleEndian<qint64>(tete.constData() + 40));
        }
        ::fsync(FFd);
        FSequence = derniere + 1;
        FBase = FSequence;
        FTailleSure = Taille();
    }
    ~PosteAncien()
    {
        if (FFd >= 0)
            ::close(FFd);
        if (FJnl >= 0)
            ::close(FJnl);
    }
    bool Ouvert() const { return FFd >= 0 && FJnl >= 0; }
    qint64 Taille() const
    {
        struct stat info
        {
        };
        return ::fstat(FFd, &info) == 0 ? qint64(info.st_size) : -1;
    }
    bool Enregistre(qint64 position, qint32 numero, const QByteArray& fiche)
    {
        const qint64 avant = Taille();
        QByteArray ancien(int(FTaille), '\0');
        const qint64 presents = qBound<qint64>(0, avant - position, FTaille);
        if (presents > 0 && ::pread(FFd, ancien.data(), size_t(presents), off_t(position)) != presents)
            return false;
        if (FSequence - FK >= FBase) {
            ::fdatasync(FFd);
            FBase = FSequence;
            FTailleSure = avant;
        }
        const qint32 genre = position + FTaille <= avant ? 1 : 2;
        if (!EcritEntree(journalavant::Entree(genre, position, numero, qint32(FTaille), avant, FSequence,
                                              FBase, FTailleSure, ancien, fiche)))
            return false;
        return ::pwrite(FFd, fiche.constData(), size_t(fiche.size()), off_t(position)) == fiche.size();
    }
    void Ferme()
    {
        ::fdatasync(FFd);
        FTailleSure = Taille();
        FBase = FSequence;
        EcritEntree(journalavant::Entree(3, 0, 0, qint32(FTaille), FTailleSure, FSequence, FBase, FTailleSure,
                                         {}, {}));
    }

private:
    bool EcritEntree(const QByteArray& entree)
    {
        const off_t debut = off_t(FSequence % FK * FEmplacement);
        if (::pwrite(FJnl, entree.constData(), size_t(entree.size()), debut) != entree.size() ||
            ::fdatasync(FJnl) != 0)
            return false;
        ++FSequence;
        return true;
    }

    qint64 FTaille;
    qint64 FK, FEmplacement;
    int FFd = -1, FJnl = -1;
    qint64 FSequence = 1, FBase = 1, FTailleSure = 0;
};

Issue FaitAncienPoste(const Dossier& d, bool prepare, const QString& genre)
{
    const QStringList champs = genre.split(QLatin1Char(':'));
    const QStringList etapes = champs.value(1).split(QLatin1Char(','));
    const int largeur = champs.value(2).toInt();
    const quint8 version = quint8(champs.value(3).toInt());
    const bool coupe = champs.value(4) == QStringLiteral("coupe");
    TvultarParam param;
    ConstruitQuestionnaireLarge(param, version, d.Fichier(QStringLiteral("ENQ")), largeur);
    const qint64 t = param.TailleIndividu;
    if (prepare) {
        TvultarSaisie saisie;
        if (const Issue ouverture = OuvrePourSaisie(saisie, param); ouverture.echec)
            return ouverture;
        const Issue issue = ParException([&] {
            for (int n = 1; n <= 4; ++n) {
                RepondLarge(param, n, 0, largeur);
                saisie.Enregistrer(-1);
            }
            for (int k = 1; k <= 2; ++k)
                for (int n = 1; n <= 4; ++n) {
                    RepondLarge(param, n, k, largeur);
                    saisie.Enregistrer(n);
                }
        });
        if (coupe && !issue.echec) {
            std::fflush(stdout);
            std::_Exit(0);
        }
        return issue;
    }
    const auto decrit = [&] {
        TvultarSaisie lecture;
        lecture.SetParam(&param);
        lecture.SetReadOnly(true);
        lecture.SetOuvert(true);
        return DecritSaisie(lecture, param);
    };
    ImprimeBrut(d, t);
    PosteAncien poste(d.Fichier(QStringLiteral("ENQ.S01")), t);
    if (!poste.Ouvert())
        return Echec(QStringLiteral("le poste de la version précédente n'ouvre pas l'étude"));
    std::map<int, int> versions;
    for (int n = 1; n <= 4; ++n)
        versions[n] = 2;
    for (const QString& etape : etapes) {
        const bool ajout = etape == QStringLiteral("s");
        const qint32 n =
            ajout ? qint32((poste.Taille() - TvultarSaisie::TailleEntete) / t) + 1 : etape.mid(1).toInt();
        const int k = ajout ? 0 : ++versions[n];
        RepondLarge(param, n, k, largeur);
        TMemoryStream fiche;
        if (version >= 23) {
            param.SaveRecordToStream(fiche);
        } else {
            param.Recupere();
            const QByteArray octets = param.Buffer()->Mid(1, t);
            fiche.WriteBuffer(octets.constData(), octets.size());
        }
        if (fiche.Size() != t ||
            !poste.Enregistre(TvultarSaisie::TailleEntete + (n - 1) * t, n, fiche.Data()))
            return Echec(QStringLiteral("l'étape %1 n'a pas été écrite").arg(etape));
        AcquitteFiche("etape", d, param);
        std::printf("etape\t%s\n", decrit().toUtf8().constData());
        std::fflush(stdout);
    }
    poste.Ferme();
    return Succes();
}

// The kinds' operations by name.
const std::map<QString, std::function<Issue(const Dossier&, bool)>>& Operations()
{
    static const std::map<QString, std::function<Issue(const Dossier&, bool)>> operations = {
        {QStringLiteral("ajouts21"), [](const Dossier& d, bool p) { return Ajouts(d, p, 21); }},
        {QStringLiteral("ajouts23"), [](const Dossier& d, bool p) { return Ajouts(d, p, 23); }},
        {QStringLiteral("reecriture21"), [](const Dossier& d, bool p) { return Reecriture(d, p, 21); }},
        {QStringLiteral("reecriture23"), [](const Dossier& d, bool p) { return Reecriture(d, p, 23); }},
        {QStringLiteral("ajoutzeros"), AjoutZeros},
        {QStringLiteral("creation"), [](const Dossier& d, bool p) { return Creation(d, p, 23); }},
    };
    return operations;
}

} // namespace

// Respondents carry GUIDs: a sequence instead of random ones gives the same
// bytes at every run, so that the test can compare a state with a clean run.
QUuid QUuid::createUuid()
{
    static quint32 numero = 0;
    return QUuid(++numero, 0x5a15, 0x1e00, 0, 0, 0, 0, 0, 0, 0, 1);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const QString genre = QString::fromLocal8Bit(argv[1]);
    // "copie <data file> <backup>": the backup of the command line's SAUVE,
    // then the process's peak memory ("faite<TAB>0|1<TAB>KiB<TAB>reason").
    if (genre == QStringLiteral("copie")) {
        const TCopieDonnees copie =
            CopieFichierDonnees(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        struct rusage usage
        {
        };
        ::getrusage(RUSAGE_SELF, &usage);
        std::printf("faite\t%d\t%ld\t%s\n", copie.faite ? 1 : 0, usage.ru_maxrss,
                    copie.raison.toUtf8().constData());
        return 0;
    }
    const QByteArray mode = argv[2];
    const Dossier dossier{QString::fromLocal8Bit(argv[3])};
    Suite suite;
    const bool estSuite = LitSuite(genre, suite);
    const bool estRefus = genre.startsWith(QStringLiteral("refus:"));
    const bool estAncien = genre.startsWith(QStringLiteral("ancienposte:"));
    const auto operation = Operations().find(genre);
    if (!estSuite && !estRefus && !estAncien && operation == Operations().end())
        return 2;
    if (estRefus) {
        suite.version = quint8(genre.section(QLatin1Char(':'), 1, 1).toInt());
        suite.largeur = 700;
    } else if (estAncien) {
        suite.largeur = genre.section(QLatin1Char(':'), 2, 2).toInt();
        suite.version = quint8(genre.section(QLatin1Char(':'), 3, 3).toInt());
    } else if (!estSuite) {
        suite.version = genre.endsWith(QStringLiteral("21")) ? 21 : 23;
        suite.largeur = 0;
    }
    // The same bytes at every run: records carry dates.
    static const FixedClock horloge(QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
    Clock::SetCurrent(&horloge);
    SetMessageBoxHandler([](const MessageBoxRequest& r) {
        gMessages.append(r.Text);
        return IDOK;
    });

    if (mode == "repare" || mode == "seul") {
        std::printf("%s\n",
                    DecritDonnees(dossier, suite.version, suite.largeur, mode == "seul", suite.marques)
                        .toUtf8()
                        .constData());
        return 0;
    }
    if (mode == "lit") {
        // Every subfolder is a disk state a power cut could leave.
        const QDir racine(dossier.chemin);
        for (const QString& etat : racine.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const Dossier d{racine.filePath(etat)};
            std::printf(
                "%s\t%s\n", qPrintable(etat),
                DecritDonnees(d, suite.version, suite.largeur, false, suite.marques).toUtf8().constData());
        }
        std::fflush(stdout);
        return 0;
    }
    const bool prepare = mode == "prepare";
    if (!prepare && mode != "sauve")
        return 2;
    Issue issue = estSuite    ? FaitSuite(dossier, prepare, suite)
                  : estRefus  ? Refus(dossier, prepare, genre)
                  : estAncien ? FaitAncienPoste(dossier, prepare, genre)
                              : operation->second(dossier, prepare);
    if (!issue.echec && !gMessages.isEmpty())
        issue = Echec(gMessages.join(QLatin1Char('\n')));
    if (prepare)
        return issue.echec ? 2 : 0;
    if (!issue.echec) {
        Acquitte("fait");
        return 0;
    }
    std::fprintf(stderr, "%s\n", issue.message.toLocal8Bit().constData());
    return 3;
}
