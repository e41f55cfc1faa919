// Power cuts, the way the fault was found in stores that looked safe
// (ALICE, OSDI 2014; CrashMonkey, OSDI 2018): the operation runs once in a
// program of its own under a preloaded recorder that logs every
// file-changing system call with its bytes; from the log, every disk state a
// power cut could leave is rebuilt, and each is opened with the program's
// own loader. Two models of the disk:
//
//   prefix       the calls up to any point, each whole;
//   ordered/B    metadata (names, sizes) kept in order up to any point past
//                the last sync; a write not yet synced lost or kept block by
//                block (B = 4096 or 512 bytes); a rename durable only once a
//                later sync (its folder's) came.
//
// Each state must hold the old or the new content: every respondent as it
// was or as written, every respondent reported stored still there, no
// respondent that is neither (a torn or blank one), and a file reported saved
// must be the new one. A data file is judged twice: opened by the program
// (which mends what its journal proves), and ALONE, as another program, a
// copy or a backup reads it, decoded record by record from its bytes: every
// respondent reported stored is there as stored, and only the store in
// flight may be torn. The counts of states tried and bad are printed per
// operation and model.
//
// SAISIE_TOURS (default 24) sets how many random loss patterns are drawn per
// point when the blocks at stake are too many to try all; SAISIE_GRAINE the
// seed (default 83).
#include "durability/jetables.h"
#include "support/tirage.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using Instantane = std::map<QString, QByteArray>; // file name -> bytes

struct Appel
{
    QByteArray op;
    QString a, b;
    qint64 n = 0;
    QByteArray octets;
};

Instantane Photographie(const QString& dossier)
{
    Instantane photo;
    const QDir d(dossier);
    for (const QString& nom : d.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile f(d.filePath(nom));
        photo[nom] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<illisible>");
    }
    return photo;
}

void Ecrit(const QString& dossier, const Instantane& photo)
{
    QDir().mkpath(dossier);
    for (const auto& [nom, octets] : photo) {
        QFile f(QDir(dossier).filePath(nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(EcritCreux(f, octets)) << qPrintable(f.fileName());
    }
}

std::vector<Appel> LitJournal(const QString& chemin)
{
    std::vector<Appel> appels;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return appels;
    const QByteArray tout = f.readAll();
    qsizetype i = 0;
    while (i < tout.size()) {
        const qsizetype fin = tout.indexOf('\n', i);
        if (fin < 0)
            break;
        const QList<QByteArray> champs = tout.mid(i, fin - i).split('\t');
        if (champs.size() < 5)
            break;
        Appel a;
        a.op = champs[0];
        a.a = QString::fromLocal8Bit(champs[1]);
        a.b = QString::fromLocal8Bit(champs[2]);
        a.n = champs[3].toLongLong();
        const qsizetype taille = champs[4].toLongLong();
        a.octets = tout.mid(fin + 1, taille);
        i = fin + 1 + taille;
        appels.push_back(a);
    }
    return appels;
}

// The calls as the process saw them: which file (inode) each one touched,
// which ones change metadata, which writes grow their file.
struct Analyse
{
    std::vector<int> inode;    // per call, -1 when none
    std::vector<bool> meta;    // names, sizes
    std::vector<int> nouvelle; // creat: the inode made
    int inodesAvant = 0;
    std::map<QString, int> nomsAvant;
};

Analyse Analyse_(const Instantane& avant, const std::vector<Appel>& appels)
{
    Analyse r;
    std::map<QString, int> vue;
    std::vector<qint64> taille;
    for (const auto& [nom, octets] : avant) {
        vue[nom] = int(taille.size());
        taille.push_back(octets.size());
    }
    r.nomsAvant = vue;
    r.inodesAvant = int(taille.size());
    for (const Appel& a : appels) {
        int id = -1;
        bool meta = false;
        int cree = -1;
        const auto it = vue.find(a.a);
        if (a.op == "creat") {
            cree = int(taille.size());
            taille.push_back(0);
            vue[a.a] = cree;
            id = cree;
            meta = true;
        } else if (a.op == "trunc") {
            if (it != vue.end()) {
                id = it->second;
                taille[size_t(id)] = a.n;
                meta = true;
            }
        } else if (a.op == "write") {
            if (it != vue.end()) {
                id = it->second;
                const qint64 fin = a.n + a.octets.size();
                if (fin > taille[size_t(id)]) {
                    taille[size_t(id)] = fin;
                    meta = true;
                }
            }
        } else if (a.op == "fsync") {
            if (it != vue.end())
                id = it->second;
        } else if (a.op == "rename") {
            meta = true;
            if (it != vue.end()) {
                vue[a.b] = it->second;
                vue.erase(a.a);
            }
        } else if (a.op == "link") {
            meta = true;
            if (it != vue.end())
                vue[a.b] = it->second;
        } else if (a.op == "unlink") {
            meta = true;
            vue.erase(a.a);
        }
        r.inode.push_back(id);
        r.meta.push_back(meta);
        r.nouvelle.push_back(cree);
    }
    return r;
}

struct Inode
{
    QByteArray octets;
    qint64 taille = 0;
};

// The disk after the first `k` calls, with the first `m` metadata changes
// kept and the blocks of `perdus` (call, block) lost.
Instantane Construit(const Instantane& avant, const std::vector<Appel>& appels, const Analyse& an, size_t k,
                     int m, const std::set<std::pair<int, qint64>>& perdus, const std::vector<bool>& synchro,
                     qint64 bloc)
{
    std::vector<Inode> inodes;
    for (const auto& [nom, octets] : avant)
        inodes.push_back({octets, octets.size()});
    std::map<QString, int> durable = an.nomsAvant;
    int mi = 0;
    for (size_t i = 0; i < k; ++i) {
        const Appel& a = appels[i];
        const bool garde = an.meta[i] && mi++ < m;
        if (a.op == "creat")
            inodes.push_back({});
        const int id = an.inode[i];
        if (a.op == "creat") {
            if (garde)
                durable[a.a] = id;
        } else if (a.op == "trunc" && id >= 0) {
            if (garde) {
                inodes[size_t(id)].taille = a.n;
                if (inodes[size_t(id)].octets.size() > a.n)
                    inodes[size_t(id)].octets.truncate(a.n);
            }
        } else if (a.op == "write" && id >= 0) {
            Inode& f = inodes[size_t(id)];
            const qint64 fin = a.n + a.octets.size();
            if (garde)
                f.taille = qMax(f.taille, fin);
            for (qint64 b = a.n / bloc; b * bloc < fin; ++b) {
                if (!synchro[i] && perdus.count({int(i), b}))
                    continue;
                const qint64 de = qMax(a.n, b * bloc), a_ = qMin(fin, (b + 1) * bloc);
                if (f.octets.size() < a_)
                    f.octets.append(QByteArray(int(a_ - f.octets.size()), '\0'));
                std::memcpy(f.octets.data() + de, a.octets.constData() + (de - a.n), size_t(a_ - de));
            }
        } else if (a.op == "rename" && garde) {
            const auto it = durable.find(a.a);
            if (it != durable.end()) {
                durable[a.b] = it->second;
                durable.erase(a.a);
            }
        } else if (a.op == "link" && garde) {
            const auto it = durable.find(a.a);
            if (it != durable.end())
                durable[a.b] = it->second;
        } else if (a.op == "unlink" && garde) {
            durable.erase(a.a);
        }
    }
    Instantane etat;
    for (const auto& [nom, id] : durable) {
        const Inode& f = inodes[size_t(id)];
        QByteArray octets = f.octets.left(f.taille);
        if (octets.size() < f.taille)
            octets.append(QByteArray(int(f.taille - octets.size()), '\0'));
        etat[nom] = octets;
    }
    return etat;
}

QByteArray Empreinte(const Instantane& etat, const QByteArray& acquits)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const auto& [nom, octets] : etat) {
        h.addData(nom.toUtf8());
        h.addData(QByteArray::number(octets.size()));
        h.addData(octets);
    }
    h.addData(acquits);
    return h.result();
}

struct Etat
{
    Instantane fichiers;
    QByteArray acquits; // the acknowledgements made before the cut, in order
    QString origine;    // model, point, metadata kept
};

int EntierEnv(const char* nom, int defaut)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(nom, &ok);
    return ok ? v : defaut;
}

// Every state of one model ("prefix" when `bloc` is 0).
std::vector<Etat> Etats(const Instantane& avant, const std::vector<Appel>& appels, qint64 bloc)
{
    const Analyse an = Analyse_(avant, appels);
    std::vector<Etat> etats;
    std::set<QByteArray> vus;
    const quint64 graine = tirage::Graine(83);
    const int tirages = tirage::Tours(24);
    tirage::Annonce(graine, tirages);
    std::mt19937 aleas(tirage::Germe32(graine));
    const auto ajoute = [&](Instantane f, const QByteArray& acquits, const QString& origine) {
        const QByteArray cle = Empreinte(f, acquits);
        if (vus.insert(cle).second)
            etats.push_back({std::move(f), acquits, origine});
    };
    QByteArray acquits;
    for (size_t k = 0; k <= appels.size(); ++k) {
        if (k > 0 && appels[k - 1].op == "ack")
            acquits += appels[k - 1].a.toLatin1() + ' ';
        int total = 0, avantSynchro = 0;
        size_t derniereSynchro = 0;
        for (size_t i = 0; i < k; ++i)
            if (appels[i].op == "fsync")
                derniereSynchro = i + 1;
        for (size_t i = 0; i < k; ++i)
            if (an.meta[i]) {
                ++total;
                if (i < derniereSynchro)
                    ++avantSynchro;
            }
        if (bloc == 0) {
            ajoute(Construit(avant, appels, an, k, total, {}, std::vector<bool>(appels.size(), true), 1),
                   acquits, QStringLiteral("prefix, %1 calls").arg(k));
            continue;
        }
        // A write is safe once its file was synced after it.
        std::vector<bool> synchro(appels.size(), false);
        std::vector<std::pair<int, qint64>> enJeu;
        for (size_t i = 0; i < k; ++i) {
            if (appels[i].op != "write" || an.inode[i] < 0)
                continue;
            for (size_t j = i + 1; j < k && !synchro[i]; ++j)
                synchro[i] = appels[j].op == "fsync" && an.inode[j] == an.inode[i];
            if (synchro[i])
                continue;
            const qint64 fin = appels[i].n + appels[i].octets.size();
            for (qint64 b = appels[i].n / bloc; b * bloc < fin; ++b)
                enJeu.push_back({int(i), b});
        }
        std::vector<std::set<std::pair<int, qint64>>> pertes;
        if (enJeu.size() <= 8) {
            for (quint32 masque = 0; masque < (1u << enJeu.size()); ++masque) {
                std::set<std::pair<int, qint64>> p;
                for (size_t b = 0; b < enJeu.size(); ++b)
                    if (masque & (1u << b))
                        p.insert(enJeu[b]);
                pertes.push_back(p);
            }
        } else {
            pertes.push_back({});
            pertes.push_back({enJeu.begin(), enJeu.end()});
            for (int t = 0; t < tirages; ++t) {
                std::set<std::pair<int, qint64>> p;
                for (const auto& b : enJeu)
                    if (aleas() & 1)
                        p.insert(b);
                pertes.push_back(p);
            }
        }
        for (int m = avantSynchro; m <= total; ++m)
            for (const auto& p : pertes)
                ajoute(Construit(avant, appels, an, k, m, p, synchro, bloc), acquits,
                       QStringLiteral("ordered/%1, %2 calls, %3 of %4 metadata changes kept, %5 blocks lost")
                           .arg(bloc)
                           .arg(k)
                           .arg(m)
                           .arg(total)
                           .arg(p.size()));
    }
    return etats;
}

struct Resultat
{
    int code = -1;
    QByteArray sortie;
    QString erreur;
};

Resultat Lance(const QStringList& arguments, const QProcessEnvironment& ajouts = {},
               const QString& programme = QStringLiteral(SAISIE_ENFANT))
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const QString& cle : ajouts.keys())
        env.insert(cle, ajouts.value(cle));
    env.insert(QStringLiteral("LD_PRELOAD"),
               PrechargeSansSynchro(ajouts.value(QStringLiteral("LD_PRELOAD"))));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    p.setProcessEnvironment(env);
    p.start(programme, arguments);
    Resultat r;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        r.erreur = QStringLiteral("délai dépassé");
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.sortie = p.readAllStandardOutput();
    r.erreur = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    return r;
}

struct Operation
{
    const char* nom;   // the helper program's kind
    const char* cible; // the file it writes
    bool donnees;      // a data file: checked respondent by respondent
    const char* titre; // as printed
    // A sequence of steps ("suite:..."): each state must be what the file
    // held after the steps acknowledged, or after the next one.
    bool suite = false;
    // Steps of the previous version, reported done once their journal entry
    // alone was synced: the data file alone is judged after the opening
    // for entry, which must write them in.
    bool ancien = false;
};

const Operation kOperations[] = {
    {"ajouts23", "ENQ.S01", true, "store v23, a record across a block"},
    {"ajouts21", "ENQ.S01", true, "store v21, a record across a block"},
    {"ajoutzeros", "ENQ.S01", true, "store v23, a record with zero sectors of its own"},
    {"creation", "ENQ.S01", true, "create a data file and store its first respondent"},
    {"reecriture23", "ENQ.S01", true, "rewrite v23 respondent across a block"},
    {"reecriture21", "ENQ.S01", true, "rewrite v21 respondent across a block"},
    {"document", "ENQ.fge", false, "document save"},
    {"options", "ENQ.opv", false, "options save"},
    {"notes", "ENQ.SD01", false, "notes save"},
};

// A data file's description: "absent", "erreur N", or the count and each
// respondent's answers separated by '|'.
struct Donnees
{
    bool present = false;
    bool ouvert = false;
    QStringList fiches;
};

Donnees LitDonnees(const QString& texte)
{
    Donnees d;
    if (texte == QStringLiteral("absent"))
        return d;
    d.present = true;
    if (texte.startsWith(QStringLiteral("erreur")))
        return d;
    d.ouvert = true;
    d.fiches = texte.split(QLatin1Char('|'));
    d.fiches.removeFirst();
    return d;
}

// What is wrong with a state, empty when nothing.
QString Faute(const Operation& op, const Etat& etat, const QString& texte, const Instantane& avant,
              const Instantane& propre, const QString& texteAvant, const QString& textePropre)
{
    const QStringList acquits = QString::fromLatin1(etat.acquits).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const bool fait = acquits.contains(QStringLiteral("fait"));
    if (!op.donnees) {
        const QString cible = QString::fromLatin1(op.cible);
        const auto e = etat.fichiers.find(cible), a = avant.find(cible), p = propre.find(cible);
        const bool commeAvant =
            e == etat.fichiers.end() ? a == avant.end() : a != avant.end() && a->second == e->second;
        const bool commePropre = e != etat.fichiers.end() && p != propre.end() && p->second == e->second;
        if (texte != QStringLiteral("ok"))
            return QStringLiteral("the loader failed: ") + texte;
        if (fait && !commePropre)
            return QStringLiteral("reported saved, but the file is not the new one");
        if (!commeAvant && !commePropre)
            return e == etat.fichiers.end()
                       ? QStringLiteral("the file is gone")
                       : QStringLiteral("the file is neither old nor new (%1 bytes)").arg(e->second.size());
        return {};
    }
    const Donnees d = LitDonnees(texte), vieux = LitDonnees(texteAvant), neuf = LitDonnees(textePropre);
    if (!d.present)
        return acquits.isEmpty() ? QString()
                                 : QStringLiteral("the data file is gone after an acknowledgement");
    if (!d.ouvert)
        return QStringLiteral("the data file does not open: ") + texte;
    const int stockes = int(acquits.count(QStringLiteral("fiche")));
    if (d.fiches.size() < vieux.fiches.size() + stockes)
        return QStringLiteral("%1 respondents, but %2 before and %3 reported stored")
            .arg(d.fiches.size())
            .arg(vieux.fiches.size())
            .arg(stockes);
    if (d.fiches.size() > qMax(vieux.fiches.size(), neuf.fiches.size()))
        return QStringLiteral("%1 respondents, more than were ever written").arg(d.fiches.size());
    for (int i = 0; i < d.fiches.size(); ++i) {
        const bool ancien = i < vieux.fiches.size() && d.fiches[i] == vieux.fiches[i];
        const bool nouveau = i < neuf.fiches.size() && d.fiches[i] == neuf.fiches[i];
        if (!ancien && !nouveau)
            return QStringLiteral("respondent %1 is neither old nor new: [%2]").arg(i + 1).arg(d.fiches[i]);
        if (fait && !nouveau)
            return QStringLiteral("respondent %1 was reported written, but is the old one").arg(i + 1);
    }
    return {};
}

// A state of a sequence: `etapes` holds what the file held before the
// operation, then after each of its steps.
QString FauteSuite(const Etat& etat, const QString& texte, const QStringList& etapes)
{
    const QStringList acquits = QString::fromLatin1(etat.acquits).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const int faites = int(acquits.count(QStringLiteral("etape")));
    if (faites >= etapes.size())
        return QStringLiteral("more steps acknowledged than made");
    if (texte == etapes[faites])
        return {};
    if (faites + 1 < etapes.size() && texte == etapes[faites + 1] &&
        !acquits.contains(QStringLiteral("fait")))
        return {};
    return QStringLiteral("after %1 steps acknowledged, the file holds [%2], expected [%3]%4")
        .arg(faites)
        .arg(texte, etapes[faites],
             faites + 1 < etapes.size() ? QStringLiteral(" or [%1]").arg(etapes[faites + 1]) : QString());
}

// A data file read as plain bytes, record by record: its whole records'
// SHA-1s (what the helper prints on its "brut" lines).
struct Brut
{
    qint64 taille = 0;
    QByteArrayList fiches;
};

Brut LitBrut(const QByteArray& ligne)
{
    Brut b;
    const QList<QByteArray> champs = ligne.split('\t');
    if (champs.size() < 4)
        return b;
    b.taille = champs[1].toLongLong();
    if (champs[2].toLongLong() > 0)
        b.fiches = champs[3].split(',');
    return b;
}

Brut Decode(const QByteArray& octets, qint64 taille)
{
    Brut b;
    b.taille = taille;
    for (qint64 debut = 255; taille > 0 && debut + taille <= octets.size(); debut += taille)
        b.fiches << QCryptographicHash::hash(octets.mid(debut, taille), QCryptographicHash::Sha1).toHex();
    return b;
}

// What is wrong with the data file ALONE in a state (as another program, a
// copy or a backup reads it, journal or not), empty when nothing: every
// respondent acknowledged is there, whole, as acknowledged; only the store
// in flight may hold anything. `bruts` holds the file before the operation,
// then after each store it acknowledged; `fin` the file once it was done.
QString FauteSeule(const Etat& etat, const std::vector<Brut>& bruts, const QByteArray& fin)
{
    if (bruts.empty())
        return QStringLiteral("the helper printed no record size");
    const QStringList acquits = QString::fromLatin1(etat.acquits).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const bool fait = acquits.contains(QStringLiteral("fait"));
    const size_t stockes =
        size_t(acquits.count(QStringLiteral("fiche")) + acquits.count(QStringLiteral("etape")));
    const qint64 t = bruts.front().taille;
    const Brut dernier = Decode(fin, t);
    const Brut& attendu = fait || stockes >= bruts.size() ? dernier : bruts[stockes];
    const Brut& suivant = fait || stockes + 1 >= bruts.size() ? dernier : bruts[stockes + 1];
    const auto f = etat.fichiers.find(QStringLiteral("ENQ.S01"));
    if (f == etat.fichiers.end())
        return attendu.fiches.isEmpty()
                   ? QString()
                   : QStringLiteral("the data file alone is gone, %1 respondents acknowledged")
                         .arg(attendu.fiches.size());
    const Brut lu = Decode(f->second, t);
    if (lu.fiches.size() < attendu.fiches.size())
        return QStringLiteral("the data file alone holds %1 whole respondents, %2 acknowledged")
            .arg(lu.fiches.size())
            .arg(attendu.fiches.size());
    if (lu.fiches.size() > qMax(attendu.fiches.size(), suivant.fiches.size()))
        return QStringLiteral("the data file alone holds %1 respondents, more than were ever written")
            .arg(lu.fiches.size());
    for (qsizetype i = 0; i < lu.fiches.size(); ++i) {
        const bool enVol = i >= attendu.fiches.size() ||
                           (i < suivant.fiches.size() && suivant.fiches[i] != attendu.fiches[i]);
        if (!enVol && lu.fiches[i] != attendu.fiches[i])
            return QStringLiteral("respondent %1 of the data file alone is not as acknowledged").arg(i + 1);
    }
    return {};
}

struct Bilan
{
    int essais = 0;
    int mauvais = 0;
    // States whose data file alone lacks or changed an acknowledged store.
    int seuls = 0;
    QString premier;
};

bool DuJournal(const QString& nom)
{
    return nom.endsWith(QStringLiteral(".jnl"));
}

// Runs `op` under the recorder, then checks every state of each model.
// `sansJournal` builds the states as if the data file had no side journal
// (its calls dropped, the file gone): the program as it was before it.
// `enregistres`, when given, receives the calls the operation made.
std::map<QString, Bilan> Eprouve(const Operation& op, bool sansJournal = false,
                                 std::vector<Appel>* enregistres = nullptr)
{
    std::map<QString, Bilan> bilans;
    QTemporaryDir racine;
    const QString dossier = QDir(racine.path()).filePath(QStringLiteral("etude"));
    const QString journal = QDir(racine.path()).filePath(QStringLiteral("journal"));
    QDir().mkpath(dossier);
    const QString genre = QString::fromLatin1(op.nom);
    // Data-file operations run in a program of the data file's libraries.
    const QString programme = QString::fromUtf8(op.donnees ? SAISIE_DONNEES_ENFANT : SAISIE_ENFANT);
    const Resultat prep = Lance({genre, QStringLiteral("prepare"), dossier}, {}, programme);
    EXPECT_EQ(prep.code, 0) << prep.erreur.toStdString();
    Instantane avant = Photographie(dossier);
    QProcessEnvironment env;
    env.insert(QStringLiteral("SAISIE_ENR_DOSSIER"), dossier);
    env.insert(QStringLiteral("SAISIE_ENR_JOURNAL"), journal);
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SAISIE_ENREGISTREUR));
    const Resultat sauve = Lance({genre, QStringLiteral("sauve"), dossier}, env, programme);
    EXPECT_EQ(sauve.code, 0) << sauve.erreur.toStdString();
    QStringList etapes;
    std::vector<Brut> bruts;
    for (const QByteArray& ligne : sauve.sortie.split('\n')) {
        if (ligne.startsWith("etape\t"))
            etapes << QString::fromUtf8(ligne.mid(6));
        else if (ligne.startsWith("brut\t"))
            bruts.push_back(LitBrut(ligne));
    }
    const Instantane propre = Photographie(dossier);
    std::vector<Appel> appels = LitJournal(journal);
    if (enregistres)
        *enregistres = appels;
    EXPECT_FALSE(appels.empty()) << "nothing recorded";
    if (sansJournal) {
        appels.erase(std::remove_if(appels.begin(), appels.end(),
                                    [](const Appel& a) { return DuJournal(a.a) || DuJournal(a.b); }),
                     appels.end());
        for (auto it = avant.begin(); it != avant.end();)
            it = DuJournal(it->first) ? avant.erase(it) : std::next(it);
    }
    if (qEnvironmentVariableIsSet("SAISIE_CRASH_TRACE"))
        for (const Appel& a : appels)
            std::printf("  %s %s %s %lld +%lld\n", a.op.constData(), qPrintable(a.a), qPrintable(a.b),
                        static_cast<long long>(a.n), static_cast<long long>(a.octets.size()));

    struct Modele
    {
        QString nom;
        qint64 bloc;
    };
    const Modele modeles[] = {{QStringLiteral("prefix"), 0},
                              {QStringLiteral("ordered/4096"), 4096},
                              {QStringLiteral("ordered/512"), 512}};
    // Every state in a folder of its own, all opened by one run of the
    // helper; the old and new folders described the same way.
    const QString lot = QDir(racine.path()).filePath(QStringLiteral("etats"));
    Ecrit(QDir(lot).filePath(QStringLiteral("avant")), avant);
    Ecrit(QDir(lot).filePath(QStringLiteral("propre")), propre);
    std::vector<std::vector<Etat>> parModele;
    for (size_t m = 0; m < std::size(modeles); ++m) {
        parModele.push_back(Etats(avant, appels, modeles[m].bloc));
        for (size_t i = 0; i < parModele[m].size(); ++i)
            Ecrit(QDir(lot).filePath(QStringLiteral("m%1-%2").arg(m).arg(i, 6, 10, QLatin1Char('0'))),
                  parModele[m][i].fichiers);
    }
    const Resultat lu = Lance({genre, QStringLiteral("lit"), lot}, {}, programme);
    EXPECT_EQ(lu.code, 0) << lu.erreur.toStdString();
    std::map<QString, QString> textes;
    for (const QByteArray& ligne : lu.sortie.split('\n')) {
        const qsizetype tab = ligne.indexOf('\t');
        if (tab > 0)
            textes[QString::fromUtf8(ligne.left(tab))] = QString::fromUtf8(ligne.mid(tab + 1));
    }
    const auto juge = [&](const Etat& etat, const QString& texte) {
        if (!op.suite)
            return Faute(op, etat, texte, avant, propre, textes[QStringLiteral("avant")],
                         textes[QStringLiteral("propre")]);
        return FauteSuite(etat, texte, QStringList{textes[QStringLiteral("avant")]} + etapes);
    };
    // The data file alone, judged on the state as the cut left it (before
    // any opening mended it), or, for the previous version's steps, as the
    // opening for entry left it in the state's folder.
    const QByteArray fin =
        propre.count(QStringLiteral("ENQ.S01")) ? propre.at(QStringLiteral("ENQ.S01")) : QByteArray();
    const auto jugeSeul = [&](const Etat& etat, const QString& dossierEtat) {
        if (!op.donnees)
            return QString();
        if (!op.ancien)
            return FauteSeule(etat, bruts, fin);
        Etat ouvert = etat;
        ouvert.fichiers = Photographie(dossierEtat);
        return FauteSeule(ouvert, bruts, fin);
    };
    for (size_t m = 0; m < std::size(modeles); ++m) {
        Bilan& bilan = bilans[modeles[m].nom];
        const std::vector<Etat>& etats = parModele[m];
        for (size_t i = 0; i < etats.size(); ++i) {
            const QString nom = QStringLiteral("m%1-%2").arg(m).arg(i, 6, 10, QLatin1Char('0'));
            const auto t = textes.find(nom);
            const QString seul = jugeSeul(etats[i], QDir(lot).filePath(nom));
            QString faute =
                t == textes.end() ? QStringLiteral("the loader gave no answer") : juge(etats[i], t->second);
            if (faute.isEmpty())
                faute = seul;
            ++bilan.essais;
            if (!seul.isEmpty())
                ++bilan.seuls;
            if (!faute.isEmpty()) {
                ++bilan.mauvais;
                if (bilan.premier.isEmpty())
                    bilan.premier = etats[i].origine + QStringLiteral(" (acknowledged: ") +
                                    QString::fromLatin1(etats[i].acquits) + QStringLiteral("): ") + faute;
            }
        }
        std::printf("[crash] %-52s %-13s %5d states, %d bad, %d with the data file alone bad\n", op.titre,
                    qPrintable(modeles[m].nom), bilan.essais, bilan.mauvais, bilan.seuls);
    }
    if (!op.donnees || sansJournal)
        return bilans;

    // The opening's own repair, cut at each of its calls: a few states it
    // changed (the loader mended their folders in place) are opened again
    // under the recorder, and every state a cut of that opening leaves must
    // open as the state itself may (the same acknowledgements).
    const int parModeleRepris = EntierEnv("SAISIE_CRASH_REPRISES", 3);
    Bilan& repris = bilans[QStringLiteral("recovery")];
    for (size_t m = 1; m < std::size(modeles); ++m) {
        std::vector<size_t> changes;
        for (size_t i = 0; i < parModele[m].size(); ++i) {
            Instantane apres = Photographie(
                QDir(lot).filePath(QStringLiteral("m%1-%2").arg(m).arg(i, 6, 10, QLatin1Char('0'))));
            if (apres != parModele[m][i].fichiers)
                changes.push_back(i);
        }
        for (int k = 0; k < parModeleRepris && k < int(changes.size()); ++k) {
            const Etat& origine = parModele[m][changes[size_t(k) * changes.size() / size_t(parModeleRepris)]];
            const QString ici = QDir(racine.path()).filePath(QStringLiteral("reprise%1-%2").arg(m).arg(k));
            const QString etude = QDir(ici).filePath(QStringLiteral("etude"));
            Ecrit(etude, origine.fichiers);
            QProcessEnvironment envReprise;
            const QString journalReprise = QDir(ici).filePath(QStringLiteral("journal"));
            envReprise.insert(QStringLiteral("SAISIE_ENR_DOSSIER"), etude);
            envReprise.insert(QStringLiteral("SAISIE_ENR_JOURNAL"), journalReprise);
            envReprise.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SAISIE_ENREGISTREUR));
            const Resultat r = Lance({genre, QStringLiteral("repare"), etude}, envReprise, programme);
            EXPECT_EQ(r.code, 0) << r.erreur.toStdString();
            const std::vector<Appel> appelsReprise = LitJournal(journalReprise);
            const QString lotReprise = QDir(ici).filePath(QStringLiteral("etats"));
            std::vector<Etat> etatsReprise;
            for (const Modele& mr : modeles)
                for (Etat e : Etats(origine.fichiers, appelsReprise, mr.bloc)) {
                    e.acquits = origine.acquits;
                    e.origine =
                        origine.origine + QStringLiteral(", then the opening's repair cut: ") + e.origine;
                    etatsReprise.push_back(std::move(e));
                }
            for (size_t i = 0; i < etatsReprise.size(); ++i)
                Ecrit(QDir(lotReprise).filePath(QStringLiteral("r%1").arg(i, 6, 10, QLatin1Char('0'))),
                      etatsReprise[i].fichiers);
            const Resultat luReprise = Lance({genre, QStringLiteral("lit"), lotReprise}, {}, programme);
            EXPECT_EQ(luReprise.code, 0) << luReprise.erreur.toStdString();
            std::map<QString, QString> textesReprise;
            for (const QByteArray& ligne : luReprise.sortie.split('\n')) {
                const qsizetype tab = ligne.indexOf('\t');
                if (tab > 0)
                    textesReprise[QString::fromUtf8(ligne.left(tab))] = QString::fromUtf8(ligne.mid(tab + 1));
            }
            for (size_t i = 0; i < etatsReprise.size(); ++i) {
                const QString nomReprise = QStringLiteral("r%1").arg(i, 6, 10, QLatin1Char('0'));
                const auto t = textesReprise.find(nomReprise);
                const QString seul = jugeSeul(etatsReprise[i], QDir(lotReprise).filePath(nomReprise));
                QString faute = t == textesReprise.end() ? QStringLiteral("the loader gave no answer")
                                                         : juge(etatsReprise[i], t->second);
                if (faute.isEmpty())
                    faute = seul;
                ++repris.essais;
                if (!seul.isEmpty())
                    ++repris.seuls;
                if (!faute.isEmpty()) {
                    ++repris.mauvais;
                    if (repris.premier.isEmpty())
                        repris.premier = etatsReprise[i].origine + QStringLiteral(": ") + faute;
                }
            }
        }
    }
    std::printf("[crash] %-52s %-13s %5d states, %d bad, %d with the data file alone bad\n", op.titre,
                "recovery", repris.essais, repris.mauvais, repris.seuls);
    return bilans;
}

class EtatsCrash : public ::testing::TestWithParam<Operation>
{
};

} // namespace

TEST_P(EtatsCrash, EveryStateAPowerCutLeavesHoldsTheOldOrTheNewContent)
{
    const Operation& op = GetParam();
    for (const auto& [modele, bilan] : Eprouve(op)) {
        EXPECT_GT(bilan.essais, 0) << modele.toStdString();
        EXPECT_EQ(bilan.mauvais, 0) << op.nom << ", " << modele.toStdString()
                                    << ", first bad state: " << bilan.premier.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(ChaqueOperation, EtatsCrash, ::testing::ValuesIn(kOperations),
                         [](const ::testing::TestParamInfo<Operation>& info) {
                             return std::string(info.param.nom);
                         });

// Sequences of stores and rewrites over records from about 40 bytes to
// 12 KiB (every third respondent with a long text left blank, so records
// hold 512-byte parts of zeros of their own), some with each record written
// in two calls (a cut between them is a short write followed by a power
// cut): rewrites of 1, 3 and 1 again, a rewrite then a store, a store then a
// rewrite of it, the last respondent rewritten twice, stores alone, and a
// sequence longer than the journal's ring.
namespace {

struct Suite
{
    const char* genre;
    const char* titre;
};

const Suite kSuites[] = {
    {"suite:r1,r3,r1:0:23:0", "rewrite 1, 3, 1 again, 40 B records"},
    {"suite:r1,r3,r1:5000:23:0", "rewrite 1, 3, 1 again, 5 KiB records"},
    {"suite:r2,s:700:23:0", "rewrite then store, 0.7 KiB records"},
    {"suite:r2,s:12000:23:1", "rewrite then store, 12 KiB, split writes"},
    {"suite:s,r5:0:21:0", "store then rewrite, v21 records"},
    {"suite:s,r5:12000:23:0", "store then rewrite, 12 KiB records"},
    {"suite:r4,r4:700:23:1", "the last respondent twice, split writes"},
    {"suite:s,s,s:1500:23:1", "three stores, 1.5 KiB, split writes"},
    {"suite:s,s:5000:23:0", "two stores, 5 KiB records"},
    // More steps than the journal's ring holds entries: the data file
    // is synced in the middle of the sequence.
    {"suite:r1,s,r2,s,r3,s,r1,s,r4,s,r2,s,r1,s,r2,s,r3,s,r1,s,r4,s,r2,s,r1,s,r2,s,r3,s,r1,s,r4,s:0:23:0",
     "34 rewrites and stores, 40 B records"},
    {"suite:s,s,s,s,s,s,s,s,s,s,s,s,s,s,s,s,s,s,s,s,s,s,s,s,s,s,s,s,s,s,s,s,s,s,s,s:700:23:1",
     "36 stores, 0.7 KiB, split writes"},
    {"suite:r2,s,r4,s,r1,s,r3,s,r2,s,r4,s,r1,s,r3,s,r2,s,r4,s,r1,s,r3,s,r2,s,r4,s,r1,s,r3,s,r2,s,r4,s:"
     "12000:21:0",
     "36 rewrites and stores, 12 KiB, v21 records"},
};

// Each sequence a test case of its own: the sharded runs spread them.
class EtatsCrashSuites : public ::testing::TestWithParam<Suite>
{
};

} // namespace

TEST_P(EtatsCrashSuites, EveryStateOfASequenceHoldsItsAcknowledgedStepsAndOpens)
{
    const Suite& c = GetParam();
    const Operation op{c.genre, "ENQ.S01", true, c.titre, true};
    for (const auto& [modele, bilan] : Eprouve(op)) {
        EXPECT_GT(bilan.essais, 0) << modele.toStdString();
        EXPECT_EQ(bilan.mauvais, 0) << c.genre << ", " << modele.toStdString()
                                    << ", first bad state: " << bilan.premier.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(ChaqueSuite, EtatsCrashSuites, ::testing::ValuesIn(kSuites),
                         [](const ::testing::TestParamInfo<Suite>& info) {
                             return "Suite" + std::to_string(info.index + 1);
                         });

// Records larger than 4 KiB whose long text holds "VULJNL" and two
// characters (a newer format's number, this version's or the previous one's,
// letters) wherever a 4 KiB boundary of the journal meets an entry's old or
// new record, in every version of every respondent: rewrites and stores cut
// at every point leave journals whose blocks start with those bytes. Every
// opening for entry must go on and give what the journal proves: record
// bytes are never taken for the header of another format. The marks are
// checked where they matter, in the journal writes the recorder logged.
TEST(EtatsCrashMarques, TextThatLooksLikeAJournalHeaderNeverLocksTheStudyOut)
{
    struct Cas
    {
        const char* genre;
        const char* titre;
    };
    const Cas cas[] = {
        {"suite:r2,s,r4,r1:5000:23:0:jnl", "marked texts, 5 KiB records"},
        {"suite:r3,s,r2:12000:23:0:jnl", "marked texts, 12 KiB records"},
        {"suite:s,r1,r5:9000:21:0:jnl", "marked texts, 9 KiB records, v21"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.genre);
        const Operation op{c.genre, "ENQ.S01", true, c.titre, true};
        std::vector<Appel> appels;
        for (const auto& [modele, bilan] : Eprouve(op, false, &appels)) {
            EXPECT_GT(bilan.essais, 0) << modele.toStdString();
            EXPECT_EQ(bilan.mauvais, 0) << c.genre << ", " << modele.toStdString()
                                        << ", first bad state: " << bilan.premier.toStdString();
        }
        // The journal's blocks that start inside an entry (not at its
        // header) and start with a mark, of another number than ours.
        int blocs = 0, marques = 0, autres = 0;
        for (const Appel& a : appels) {
            if (a.op != "write" || !a.a.endsWith(QStringLiteral(".jnl")) || a.octets.size() <= 96)
                continue;
            for (qint64 b = (a.n / 4096 + 1) * 4096; b + 8 <= a.n + a.octets.size(); b += 4096) {
                ++blocs;
                const QByteArray debut = a.octets.mid(b - a.n, 8);
                marques += debut.startsWith("VULJNL") ? 1 : 0;
                autres += debut.startsWith("VULJNL") && debut != "VULJNL04" && debut != "VULJNL03" ? 1 : 0;
            }
        }
        std::printf("[crash] %s: %d of %d journal blocks inside entries start with a mark, %d of another "
                    "number\n",
                    c.genre, marques, blocs, autres);
        EXPECT_GT(autres, 0);
    }
}

// A station still on the previous version beside this one: after this
// version stored in the study (its twelve entries left in the journal, or
// the journal emptied by its closing), the previous version's station makes
// rewrites and stores, each reported done once its journal entry alone was
// synced, laid out as that version writes them. In every state a power cut
// leaves, the opening for entry must give every step it acknowledged, and
// then the data file alone must hold them.
TEST(EtatsCrashVersionPrecedente, EveryStepTheOtherVersionAcknowledgedIsInTheDataFileAfterTheOpening)
{
    struct Cas
    {
        const char* genre;
        const char* titre;
    };
    const Cas cas[] = {
        {"ancienposte:r2,s,r1,s:700:23:propre", "previous version after a clean close, v23"},
        {"ancienposte:r2,s,r1,s:700:23:coupe", "previous version after a kill, v23"},
        {"ancienposte:s,r3,r1:0:21:propre", "previous version after a clean close, v21"},
        {"ancienposte:s,r3,r1:0:21:coupe", "previous version after a kill, v21"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.genre);
        Operation op{c.genre, "ENQ.S01", true, c.titre, true};
        op.ancien = true;
        for (const auto& [modele, bilan] : Eprouve(op)) {
            EXPECT_GT(bilan.essais, 0) << modele.toStdString();
            EXPECT_EQ(bilan.mauvais, 0) << c.genre << ", " << modele.toStdString()
                                        << ", first bad state: " << bilan.premier.toStdString();
        }
    }
}

// The test sees the faults it was written for: without the side journal
// (its calls left out of the log, its file out of the folder) a rewrite
// across a block comes back torn, and a torn append is counted, from some
// state of the ordered model, while whole calls alone never tear a record.
TEST(EtatsCrashTemoin, WithoutTheJournalTornRecordsAreFound)
{
    const Operation operations[] = {
        {"reecriture23", "ENQ.S01", true, "rewrite v23 without its journal (must be bad)"},
        {"ajouts23", "ENQ.S01", true, "store v23 without its journal (must be bad)"},
    };
    for (const Operation& op : operations) {
        SCOPED_TRACE(op.nom);
        const auto bilans = Eprouve(op, true);
        std::printf("[crash] %s, first bad state: %s\n", op.nom,
                    qPrintable(bilans.at(QStringLiteral("ordered/512")).premier));
        EXPECT_EQ(bilans.at(QStringLiteral("prefix")).mauvais, 0);
        EXPECT_GT(bilans.at(QStringLiteral("ordered/512")).mauvais, 0);
        EXPECT_GT(bilans.at(QStringLiteral("ordered/4096")).mauvais, 0);
    }
}

// A household's number changed (7 to 8) as the correction stores it: its
// two members' key cells are rewritten in the members' file, then the
// household in its own file, each record through its file's journal, with
// the record of the move's intent beside them. The records cross 512-byte
// pieces (members) and 4 KiB ones (households). Every state a kill
// (prefix) or a power cut (ordered, 4 KiB and 512 B pieces) leaves at any
// point of both files' stores is opened for entry, the households' file
// first or the members' first; then the household and each of its members
// must carry one number (7 or 8, 8 once the change was acknowledged), the
// other household and its member keep 9, and no intent is left. The
// opening's own repair is cut too, at each of its calls, in a few states
// it mended: the next opening must still give one number. The members are
// decoded from their file's bytes by its layout. Without the intent record
// (its calls left out of the log, its file out of the folder) some state
// is found where they disagree: the test sees the fault it is written for.
// `mode` "sauve": the move above; "deux": two stations moving two
// households of the members' file, household 9 renumbered 10 by station B
// whose move runs while station A renumbers household 7 to 8 from start to
// end, then B stores its household: each household and its members must
// carry one number, 9 or 10 for B's (10 once acknowledged).
namespace {

// The parts of a move's test, each a test case of its own so that the
// sharded runs spread them: the states opened households first, members
// first, and the states without the intent record.
constexpr const char* kSansIntention = "sans";
const char* const kParties[] = {"foyers", "membres", kSansIntention};

std::string NomPartie(const ::testing::TestParamInfo<const char*>& info)
{
    return std::strcmp(info.param, "foyers") == 0    ? "HouseholdsOpenedFirst"
           : std::strcmp(info.param, "membres") == 0 ? "MembersOpenedFirst"
                                                     : "WithoutTheIntentRecordSomeStateIsBad";
}

void EprouveMouvement(const QString& mode, const char* partie)
{
    const bool deux = mode == QStringLiteral("deux");
    const QString titre = deux ? QStringLiteral("two households of one file renumbered by two stations")
                               : QStringLiteral("household renumbered");
    const QString programme = QStringLiteral(SAISIE_MOUVEMENT_ENFANT);
    QTemporaryDir racine;
    const QString dossier = QDir(racine.path()).filePath(QStringLiteral("etude"));
    const QString journal = QDir(racine.path()).filePath(QStringLiteral("journal"));
    QDir().mkpath(dossier);
    ASSERT_EQ(Lance({QStringLiteral("prepare"), dossier}, {}, programme).code, 0);
    const Instantane avant = Photographie(dossier);
    const auto enregistre = [&](const QString& mode, const QString& ici, const QString& fichierJournal) {
        QProcessEnvironment env;
        env.insert(QStringLiteral("SAISIE_ENR_DOSSIER"), ici);
        env.insert(QStringLiteral("SAISIE_ENR_JOURNAL"), fichierJournal);
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SAISIE_ENREGISTREUR));
        const Resultat r = Lance({mode, ici}, env, programme);
        EXPECT_EQ(r.code, 0) << r.erreur.toStdString();
        return LitJournal(fichierJournal);
    };
    const std::vector<Appel> appels = enregistre(mode, dossier, journal);
    ASSERT_FALSE(appels.empty());
    const auto intention = [](const QString& nom) { return nom.contains(QStringLiteral(".mvt")); };
    ASSERT_TRUE(std::any_of(appels.begin(), appels.end(), [&](const Appel& a) { return intention(a.a); }));

    // Opens every state of `etats` (in folders under `lot`) and judges it;
    // the number of bad states, the first one described in `premier`.
    const auto juge = [&](const std::vector<Etat>& etats, const QString& lot, const char* ordre,
                          QString& premier) {
        for (size_t i = 0; i < etats.size(); ++i)
            Ecrit(QDir(lot).filePath(QStringLiteral("e%1").arg(i, 6, 10, QLatin1Char('0'))),
                  etats[i].fichiers);
        const Resultat lu = Lance({QStringLiteral("lit"), lot, QString::fromLatin1(ordre)}, {}, programme);
        EXPECT_EQ(lu.code, 0) << lu.erreur.toStdString();
        std::map<QString, QString> textes;
        for (const QByteArray& ligne : lu.sortie.split('\n')) {
            const qsizetype tab = ligne.indexOf('\t');
            if (tab > 0)
                textes[QString::fromUtf8(ligne.left(tab))] = QString::fromUtf8(ligne.mid(tab + 1));
        }
        int mauvais = 0;
        for (size_t i = 0; i < etats.size(); ++i) {
            const QString texte = textes[QStringLiteral("e%1").arg(i, 6, 10, QLatin1Char('0'))];
            const bool fait = etats[i].acquits.contains("fait");
            const QStringList parties = QString(texte).remove(QStringLiteral("+mvt")).split(QLatin1Char('|'));
            const QStringList foyers = parties.value(0).split(QLatin1Char(','));
            const QStringList membres = parties.value(1).split(QLatin1Char(','));
            const bool deuxFait = etats[i].acquits.contains("deux");
            QString faute;
            if (foyers.size() != 2 || membres.size() != 3)
                faute = QStringLiteral("the files do not hold both households and three members");
            else if (!deux && (foyers[1] != QStringLiteral("9") || membres[1] != QStringLiteral("9")))
                faute = QStringLiteral("the other household or its member moved");
            else if (deux && foyers[1] != QStringLiteral("9") && foyers[1] != QStringLiteral("10"))
                faute = QStringLiteral("the second household holds neither number");
            else if (deuxFait && foyers[1] != QStringLiteral("10"))
                faute = QStringLiteral("the second change was acknowledged, the household holds 9");
            else if (membres[1] != foyers[1])
                faute = QStringLiteral("the second household and its member disagree");
            else if (foyers[0] != QStringLiteral("7") && foyers[0] != QStringLiteral("8"))
                faute = QStringLiteral("the household holds neither number");
            else if (fait && foyers[0] != QStringLiteral("8"))
                faute = QStringLiteral("the change was acknowledged, the household holds 7");
            else if (membres[0] != foyers[0] || membres[2] != foyers[0])
                faute = QStringLiteral("the household and its members disagree");
            else if (texte.endsWith(QStringLiteral("+mvt")))
                faute = QStringLiteral("an intent is left");
            if (!faute.isEmpty()) {
                ++mauvais;
                if (premier.isEmpty())
                    premier = etats[i].origine + QStringLiteral(" [") + texte + QStringLiteral("]: ") + faute;
            }
        }
        return mauvais;
    };
    const qint64 blocs[] = {0, 4096, 512};
    const auto rapporte = [](const QString& titre, int essais, int mauvais, const QString& premier) {
        std::printf("[crash] %s: %d states, %d bad%s%s\n", qPrintable(titre), essais, mauvais,
                    premier.isEmpty() ? "" : ", first: ", qPrintable(premier));
    };

    if (std::strcmp(partie, kSansIntention) != 0) {
        const char* ordre = partie;
        SCOPED_TRACE(ordre);
        int essais = 0, mauvais = 0, mendes = 0;
        QString premier;
        std::vector<Etat> aReprendre;
        for (const qint64 bloc : blocs) {
            const std::vector<Etat> etats = Etats(avant, appels, bloc);
            const QString lot =
                QDir(racine.path())
                    .filePath(QStringLiteral("etats-%1-%2").arg(QString::fromLatin1(ordre)).arg(bloc));
            essais += int(etats.size());
            mauvais += juge(etats, lot, ordre, premier);
            // The states whose files the opening changed beyond its
            // journals: those where it finished or undid a move.
            int pris = 0;
            for (size_t i = 0; i < etats.size(); ++i) {
                const Instantane apres =
                    Photographie(QDir(lot).filePath(QStringLiteral("e%1").arg(i, 6, 10, QLatin1Char('0'))));
                if (!std::any_of(
                        etats[i].fichiers.begin(), etats[i].fichiers.end(),
                        [&](const auto& f) { return intention(f.first) && !f.first.startsWith('.'); }) ||
                    apres == etats[i].fichiers)
                    continue;
                ++mendes;
                if (pris < 3 && i % 2 == 0) {
                    aReprendre.push_back(etats[i]);
                    ++pris;
                }
            }
        }
        rapporte(QStringLiteral("%1, opened %2 first").arg(titre, QString::fromLatin1(ordre)), essais,
                 mauvais, premier);
        EXPECT_GT(essais, 0);
        EXPECT_EQ(mauvais, 0);
        EXPECT_GT(mendes, 0) << "no state needed the intent record";

        // The opening's own repair cut at each of its calls.
        int essaisReprise = 0, mauvaisReprise = 0;
        QString premierReprise;
        for (size_t k = 0; k < aReprendre.size(); ++k) {
            const QString ici =
                QDir(racine.path())
                    .filePath(QStringLiteral("reprise-%1-%2").arg(QString::fromLatin1(ordre)).arg(k));
            const QString etude = QDir(ici).filePath(QStringLiteral("etude"));
            Ecrit(etude, aReprendre[k].fichiers);
            const std::vector<Appel> appelsReprise =
                enregistre(QStringLiteral("repare"), etude, QDir(ici).filePath(QStringLiteral("journal")));
            std::vector<Etat> etatsReprise;
            for (const qint64 bloc : blocs)
                for (Etat e : Etats(aReprendre[k].fichiers, appelsReprise, bloc)) {
                    e.acquits = aReprendre[k].acquits;
                    e.origine = aReprendre[k].origine + QStringLiteral(", then the opening's repair cut: ") +
                                e.origine;
                    etatsReprise.push_back(std::move(e));
                }
            essaisReprise += int(etatsReprise.size());
            mauvaisReprise +=
                juge(etatsReprise, QDir(ici).filePath(QStringLiteral("etats")), ordre, premierReprise);
        }
        rapporte(QStringLiteral("%1, its repair cut, opened %2 first").arg(titre, QString::fromLatin1(ordre)),
                 essaisReprise, mauvaisReprise, premierReprise);
        EXPECT_GT(essaisReprise, 0);
        EXPECT_EQ(mauvaisReprise, 0);
        return;
    }

    // Without the intent record.
    std::vector<Appel> sans = appels;
    sans.erase(std::remove_if(sans.begin(), sans.end(),
                              [&](const Appel& x) { return intention(x.a) || intention(x.b); }),
               sans.end());
    int essais = 0, mauvais = 0;
    QString premier;
    for (const qint64 bloc : blocs) {
        const std::vector<Etat> etats = Etats(avant, sans, bloc);
        essais += int(etats.size());
        mauvais += juge(etats, QDir(racine.path()).filePath(QStringLiteral("sans-%1").arg(bloc)), "membres",
                        premier);
    }
    rapporte(titre + QStringLiteral(" without its intent records (must be bad)"), essais, mauvais, premier);
    EXPECT_GT(mauvais, 0);
}

class EtatsCrashMouvement : public ::testing::TestWithParam<const char*>
{
};

} // namespace

TEST_P(EtatsCrashMouvement, AHouseholdAndItsMembersCarryOneNumberAfterEveryCut)
{
    EprouveMouvement(QStringLiteral("sauve"), GetParam());
}

// Each move has an intent of its own: the second station's neither
// replaces nor removes the first's.
TEST_P(EtatsCrashMouvement, TwoStationsMovingTwoHouseholdsOfOneFileLeaveEachWithItsMembersAfterEveryCut)
{
    EprouveMouvement(QStringLiteral("deux"), GetParam());
}

INSTANTIATE_TEST_SUITE_P(ChaquePartie, EtatsCrashMouvement, ::testing::ValuesIn(kParties), NomPartie);

// The members an entry wrote for a household not stored yet (Paul and Zoé,
// stored under 12) follow the number typed again for it (14), then are
// detached when it is given up: each a change across two records, with no
// enclosing record that holds the number. Cut at every call, whole (kill)
// or block by block (power loss at 4 KiB and 512 B), then opened for entry
// households first or members first: the two always carry one number (12,
// 14 or none), 14 or none once the change was acknowledged, none once the
// detaching was; the other members never move, and no intent is left.
// The members are decoded from their file's bytes by its layout. Without
// the intent record some state splits them: the test sees its fault.
namespace {

QString FauteReecriture(const QString& texte, const QByteArray& acquits)
{
    const QStringList parties = QString(texte).remove(QStringLiteral("+mvt")).split(QLatin1Char('|'));
    const QStringList foyers = parties.value(0).split(QLatin1Char(','));
    const QStringList membres = parties.value(1).split(QLatin1Char(','));
    if (foyers != QStringList{QStringLiteral("7"), QStringLiteral("9")})
        return QStringLiteral("the households changed");
    if (membres.size() != 5)
        return QStringLiteral("the members' file does not hold five members");
    if (membres.mid(0, 3) != QStringList{QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("7")})
        return QStringLiteral("a member of a stored household moved");
    if (membres[3] != membres[4])
        return QStringLiteral("the household's members are split between two numbers");
    // With pets keyed by the members' key cell: Jean's stays with household
    // 7, Paul's and Zoé's carry their members' number.
    if (parties.size() > 2) {
        const QStringList animaux = parties.value(2).split(QLatin1Char(','));
        if (animaux.size() != 3)
            return QStringLiteral("the pets' file does not hold three pets");
        if (animaux[0] != QStringLiteral("7"))
            return QStringLiteral("the pet of a stored household's member moved");
        if (animaux[1] != membres[3] || animaux[2] != membres[3])
            return QStringLiteral("the household's members and their pets are split between two numbers");
    }
    const QStringList admis =
        acquits.contains("detache") ? QStringList{QStringLiteral("-1")}
        : acquits.contains("fait")
            ? QStringList{QStringLiteral("14"), QStringLiteral("-1")}
            : QStringList{QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("-1")};
    if (!admis.contains(membres[3]))
        return QStringLiteral("the members carry a number the acknowledged steps rule out");
    if (texte.endsWith(QStringLiteral("+mvt")))
        return QStringLiteral("an intent is left");
    return {};
}

void EprouveReecriture(bool enfants, const char* partie)
{
    const QString programme = QStringLiteral(SAISIE_MOUVEMENT_ENFANT);
    QTemporaryDir racine;
    const QString dossier = QDir(racine.path()).filePath(QStringLiteral("etude"));
    QDir().mkpath(dossier);
    ASSERT_EQ(Lance({enfants ? QStringLiteral("prepare-attente-enfants") : QStringLiteral("prepare-attente"),
                     dossier},
                    {}, programme)
                  .code,
              0);
    const Instantane avant = Photographie(dossier);
    const auto enregistre = [&](const QString& mode, const QString& ici, const QString& journal) {
        QProcessEnvironment env;
        env.insert(QStringLiteral("SAISIE_ENR_DOSSIER"), ici);
        env.insert(QStringLiteral("SAISIE_ENR_JOURNAL"), journal);
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SAISIE_ENREGISTREUR));
        const Resultat r = Lance({mode, ici}, env, programme);
        EXPECT_EQ(r.code, 0) << r.erreur.toStdString();
        return LitJournal(journal);
    };
    const std::vector<Appel> appels =
        enregistre(enfants ? QStringLiteral("reecrit-enfants") : QStringLiteral("reecrit"), dossier,
                   QDir(racine.path()).filePath(QStringLiteral("journal")));
    ASSERT_FALSE(appels.empty());
    const auto intention = [](const QString& nom) { return nom.contains(QStringLiteral(".mvt")); };
    ASSERT_TRUE(std::any_of(appels.begin(), appels.end(), [&](const Appel& a) { return intention(a.a); }));

    // The number of bad states among `etats` (written under `lot`), the
    // first one described in `premier`.
    const auto juge = [&](const std::vector<Etat>& etats, const QString& lot, const char* ordre,
                          QString& premier) {
        for (size_t i = 0; i < etats.size(); ++i)
            Ecrit(QDir(lot).filePath(QStringLiteral("e%1").arg(i, 6, 10, QLatin1Char('0'))),
                  etats[i].fichiers);
        const Resultat lu = Lance({QStringLiteral("lit"), lot, QString::fromLatin1(ordre)}, {}, programme);
        EXPECT_EQ(lu.code, 0) << lu.erreur.toStdString();
        std::map<QString, QString> textes;
        for (const QByteArray& ligne : lu.sortie.split('\n')) {
            const qsizetype tab = ligne.indexOf('\t');
            if (tab > 0)
                textes[QString::fromUtf8(ligne.left(tab))] = QString::fromUtf8(ligne.mid(tab + 1));
        }
        int mauvais = 0;
        for (size_t i = 0; i < etats.size(); ++i) {
            const QString texte = textes[QStringLiteral("e%1").arg(i, 6, 10, QLatin1Char('0'))];
            const QString faute = FauteReecriture(texte, etats[i].acquits);
            if (faute.isEmpty())
                continue;
            ++mauvais;
            if (premier.isEmpty())
                premier = etats[i].origine + QStringLiteral(" [") + texte + QStringLiteral("]: ") + faute;
        }
        return mauvais;
    };
    const qint64 blocs[] = {0, 4096, 512};
    const auto rapporte = [](const QString& titre, int essais, int mauvais, const QString& premier) {
        std::printf("[crash] %s: %d states, %d bad%s%s\n", qPrintable(titre), essais, mauvais,
                    premier.isEmpty() ? "" : ", first: ", qPrintable(premier));
    };
    const QString titre =
        enfants
            ? QStringLiteral("members and their pets of a household not stored yet renumbered, then detached")
            : QStringLiteral("members of a household not stored yet renumbered, then detached");

    if (std::strcmp(partie, kSansIntention) != 0) {
        const char* ordre = partie;
        SCOPED_TRACE(ordre);
        int essais = 0, mauvais = 0, finis = 0;
        QString premier;
        std::vector<Etat> aReprendre;
        for (const qint64 bloc : blocs) {
            const std::vector<Etat> etats = Etats(avant, appels, bloc);
            const QString lot =
                QDir(racine.path())
                    .filePath(QStringLiteral("etats-%1-%2").arg(QString::fromLatin1(ordre)).arg(bloc));
            essais += int(etats.size());
            mauvais += juge(etats, lot, ordre, premier);
            // The states whose opening finished a change a cut left.
            for (size_t i = 0; i < etats.size(); ++i) {
                if (!std::any_of(etats[i].fichiers.begin(), etats[i].fichiers.end(), [&](const auto& f) {
                        return intention(f.first) && !f.first.startsWith('.');
                    }))
                    continue;
                if (Photographie(QDir(lot).filePath(QStringLiteral("e%1").arg(i, 6, 10, QLatin1Char('0')))) ==
                    etats[i].fichiers)
                    continue;
                ++finis;
                if (aReprendre.size() < 2 && i % 3 == 0)
                    aReprendre.push_back(etats[i]);
            }
        }
        rapporte(QStringLiteral("%1, opened %2 first").arg(titre, QString::fromLatin1(ordre)), essais,
                 mauvais, premier);
        EXPECT_GT(essais, 0);
        EXPECT_EQ(mauvais, 0);
        EXPECT_GT(finis, 0) << "no state needed the intent record";

        // The opening's own finishing cut at each of its calls.
        int essaisReprise = 0, mauvaisReprise = 0;
        QString premierReprise;
        for (size_t k = 0; k < aReprendre.size(); ++k) {
            const QString ici =
                QDir(racine.path())
                    .filePath(QStringLiteral("reprise-%1-%2").arg(QString::fromLatin1(ordre)).arg(k));
            const QString etude = QDir(ici).filePath(QStringLiteral("etude"));
            Ecrit(etude, aReprendre[k].fichiers);
            const std::vector<Appel> appelsReprise =
                enregistre(QStringLiteral("repare"), etude, QDir(ici).filePath(QStringLiteral("journal")));
            std::vector<Etat> etatsReprise;
            for (const qint64 bloc : blocs)
                for (Etat e : Etats(aReprendre[k].fichiers, appelsReprise, bloc)) {
                    e.acquits = aReprendre[k].acquits;
                    e.origine = aReprendre[k].origine +
                                QStringLiteral(", then the opening's finishing cut: ") + e.origine;
                    etatsReprise.push_back(std::move(e));
                }
            essaisReprise += int(etatsReprise.size());
            mauvaisReprise +=
                juge(etatsReprise, QDir(ici).filePath(QStringLiteral("etats")), ordre, premierReprise);
        }
        rapporte(
            QStringLiteral("%1, its finishing cut, opened %2 first").arg(titre, QString::fromLatin1(ordre)),
            essaisReprise, mauvaisReprise, premierReprise);
        EXPECT_GT(essaisReprise, 0);
        EXPECT_EQ(mauvaisReprise, 0);
        return;
    }

    // Without the intent record.
    std::vector<Appel> sans = appels;
    sans.erase(std::remove_if(sans.begin(), sans.end(),
                              [&](const Appel& x) { return intention(x.a) || intention(x.b); }),
               sans.end());
    int essais = 0, mauvais = 0;
    QString premier;
    for (const qint64 bloc : blocs) {
        const std::vector<Etat> etats = Etats(avant, sans, bloc);
        essais += int(etats.size());
        mauvais += juge(etats, QDir(racine.path()).filePath(QStringLiteral("sans-%1").arg(bloc)), "membres",
                        premier);
    }
    rapporte(titre + QStringLiteral(" without its intent records (must be bad)"), essais, mauvais, premier);
    EXPECT_GT(mauvais, 0);
}

class EtatsCrashReecriture : public ::testing::TestWithParam<const char*>
{
};

} // namespace

TEST_P(EtatsCrashReecriture, TheMembersOfAHouseholdNotStoredYetNeverSplitBetweenTwoNumbers)
{
    EprouveReecriture(false, GetParam());
}

// The same with a level below the members whose key is their key cell
// (pets: the household's number): the members' pets entered by the entry
// (Rex and Zoé's Félix under 12) follow in the same change, whatever the
// cut, and another household's pet never moves.
TEST_P(EtatsCrashReecriture, TheMembersAndTheirPetsOfAHouseholdNotStoredYetNeverSplitBetweenTwoNumbers)
{
    EprouveReecriture(true, GetParam());
}

INSTANTIATE_TEST_SUITE_P(ChaquePartie, EtatsCrashReecriture, ::testing::ValuesIn(kParties), NomPartie);
