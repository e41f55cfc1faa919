// Times the engine's paths at scale and prints each beside its floor (a
// plain system call, a sequential scan of the same bytes, a bare window):
// the samples of a path and of its floor are taken in pairs, one after the
// other, in this run, and every line gives medians, the 99th percentile, the
// ratio to its floor, its goal and OK or OVER, under the machine's load
// average. The data files are written here, into a temporary folder, with
// the bytes of the engine's own record writers.
//
//   saisie_bench [--respondents N] [--repeats R] [--large-openings R]
//                [--dir FOLDER] [--only PART]
//
// R pairs of samples per line (20 by default; the openings of the
// 20,000-question study as many unless told). PART, to time one part alone
// (under a profiler, say): ecriture, ouverture, individu, colonne,
// chargement, routage, fenetre (the program's window: opening a study, the
// steps of one respondent by keys, the respondent's end with the record view
// on and off), traduction (the window on studies whose titles quote answers:
// converted at the opening, or opened with a document that counts its
// references as it numbers its elements, beside the same study opened with
// a document that counts them as the questionnaire does, which reads them
// as they stand), recalcul (the recalculation of every stored respondent),
// numeros (a household's number typed in the window and a household stored,
// beside 300,000 members) or export (the text export's peak memory).
//
// The program's classes and windows are set up through the functions the
// program itself starts with (app/preparationprogramme.h). The window runs
// on the offscreen platform unless QT_QPA_PLATFORM says otherwise; the
// openings and first loads are timed in child processes of this program,
// from their start to their first paint.
#include "app/preparationprogramme.h"
#include "bench/tableau.h"
#include "entry/options/exportetexte.h"
#include "entry/options/membresindividu.h"
#include "entry/options/stockeindividu.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/shell/demarrage.h"
#include "entry/shell/recalculindividus.h"
#include "entry/shell/tvisufichecourante.h"
#include "platform/commandline.h"
#include "platform/messagebox.h"
#include "platform/scripteddialogs.h"
#include "platform/standardfolders.h"
#include "platform/tas.h"
#include "platform/tfilestream.h"
#include "platform/tmemorystream.h"
#include "questionnaire/real48.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tstxssquest.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarinfouser.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/nomcourtfichier.h"
#include "respondents/tjournalfiches.h"
#include "respondents/tvultarinfofichieritem.h"
#include "respondents/tvultaropen.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace Banc;

// The engine and its floor, alternately, `repetitions` times.
void Compare(const QString& nom, int repetitions, double unites, const QString& unite, double borne,
             const std::function<void()>& moteur, const std::function<void()>& plancher, double plafond = 0)
{
    std::vector<double> m, p;
    for (int i = 0; i < repetitions; ++i) {
        p.push_back(Secondes(plancher) / unites);
        m.push_back(Secondes(moteur) / unites);
    }
    Tableau.push_back({nom, m, p, unite, borne, plafond});
    std::fprintf(stderr, "  %s: %.3g s vs %.3g s per %s\n", qPrintable(nom), Mediane(m), Mediane(p),
                 qPrintable(unite));
}

void Ajoute(const QString& nom, std::vector<double> moteur, std::vector<double> plancher,
            const QString& unite, double borne, double plafond = 0)
{
    Tableau.push_back({nom, std::move(moteur), std::move(plancher), unite, borne, plafond});
}

void Ajoute(const QString& nom, double moteur, double plancher, const QString& unite, double borne,
            double plafond = 0)
{
    Ajoute(nom, std::vector<double>{moteur}, std::vector<double>{plancher}, unite, borne, plafond);
}

volatile double Puits = 0; // keeps results alive

// ---- the study --------------------------------------------------------------

// 40 questions: texts of 20 characters, numbers of 5 digits and closed
// questions of one answer among five, in turn. Question 2 is the number read
// across all respondents (a 7-byte cell in the old layout).
void Construit(TvultarParam& p, int nombre, quint8 version, bool liens = false)
{
    p.SetVersion(version);
    for (int i = 0; i < nombre; ++i) {
        switch (i % 3) {
        case 0: {
            auto t = New<TvultarTexte>();
            t->NbrRep = 1;
            t->Champ = 20;
            // Every fifth text continues the screen before it.
            t->FTitre.Add(liens && i % 15 == 9 ? QStringLiteral("{LINK}")
                                               : QStringLiteral("Texte %1").arg(i + 1));
            p.AjouteVraiChamps(std::move(t));
            break;
        }
        case 1: {
            auto q = New<TvultarQuanti>();
            q->Min = 0;
            q->max = 99999;
            q->NbrCar = 5;
            q->MajFormat();
            q->FTitre.Add(QStringLiteral("Nombre %1").arg(i + 1));
            p.AjouteVraiChamps(std::move(q));
            break;
        }
        default: {
            auto q = New<TvultarQuali>();
            q->NbrRep = 1;
            for (int r = 1; r <= 5; ++r)
                q->FReponses.Add(QStringLiteral("Réponse %1").arg(r));
            q->FTitre.Add(QStringLiteral("Fermée %1").arg(i + 1));
            p.AjouteVraiChamps(std::move(q));
        }
        }
    }
}

void Repond(TvultarParam& p, qint64 n)
{
    p.RAZTotal();
    for (int q = 1; q <= p.NbQuestionsFichier(); ++q) {
        TVultarQuestion* question = p.QuestionFichier(q - 1);
        QString s;
        switch ((q - 1) % 3) {
        case 0:
            s = QStringLiteral("texte %1").arg((n * 7 + q) % 100000);
            question->MetReponse(s);
            break;
        case 1:
            s = QString::number((n * 13 + q) % 100000);
            question->MetReponse(s);
            break;
        default:
            question->SetString(QString::number(1 + (n + q) % 5));
        }
    }
}

struct Etude
{
    quint8 version;
    QString nom;                // questionnaire path without extension
    QString donnees;            // data file
    qint64 taille = 0;          // record size
    qint64 positionCellule = 0; // 0-based offset of question 2's cell in a record
    qint64 largeurCellule = 0;
};

// A study's questionnaire read from its file, and its data file, opened
// (read-only unless told) when `ouvrir`.
struct EtudeOuverte
{
    EtudeOuverte(const Etude& e, bool ouvrir, bool lectureSeule = true)
    {
        p.SetNom(e.nom);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetReadOnly(lectureSeule);
        if (ouvrir)
            s.SetOuvert(true);
    }
    ~EtudeOuverte() { s.SetParam(nullptr); }
    TvultarParam p; // outlives the data file that refers to it
    TvultarSaisie s;
};

// `complete`, when given, changes the questionnaire before it is saved;
// `ajuste` each respondent's answers before it is written.
Etude Ecrit(const QString& dossier, quint8 version, qint64 nombre,
            const std::function<void(TvultarParam&)>& complete = {},
            const std::function<void(TvultarParam&, qint64)>& ajuste = {})
{
    Etude e;
    e.version = version;
    e.nom = dossier + QStringLiteral("/ENQ%1").arg(version);
    {
        TvultarParam p;
        p.SetNom(e.nom); // a questionnaire keeps its name while open
        Construit(p, 40, version);
        if (complete)
            complete(p);
        p.CreerBuffer();
        p.sauvegarde(version);
    }
    EtudeOuverte etude(e, false);
    TvultarParam& p = etude.p;
    TvultarSaisie& s = etude.s;
    s.SetReadOnly(false);
    s.SetOuvert(true); // makes the file with its header
    e.donnees = s.NomComplet();
    s.SetOuvert(false);
    e.taille = p.TailleIndividu;
    const TVultarQuestion* q2 = p.QuestionFichierLue(1);
    e.largeurCellule = const_cast<TVultarQuestion*>(q2)->GetTailleQuestion();
    // A record stream: its length word, the user information, then the cells.
    e.positionCellule =
        version >= 23 ? 4 + p.InfoUser().RecordSize() + q2->PosQuestion() : q2->PosBuffer() - 1;
    QFile f(e.donnees);
    if (!f.open(QIODevice::Append))
        qFatal("cannot write %s", qPrintable(e.donnees));
    // A record-stream file's header is shorter than the place of record 1.
    if (f.size() < TvultarSaisie::TailleEntete)
        f.write(QByteArray(int(TvultarSaisie::TailleEntete - f.size()), '\0'));
    QByteArray lot;
    TMemoryStream record;
    for (qint64 n = 1; n <= nombre; ++n) {
        Repond(p, n);
        if (ajuste)
            ajuste(p, n);
        if (version >= 23) {
            record.Clear();
            p.SaveRecordToStream(record);
            lot.append(record.Data());
        } else {
            p.Recupere();
            lot.append(p.Buffer()->Mid(1, p.TailleIndividu));
        }
        if (lot.size() >= (8 << 20) || n == nombre) {
            f.write(lot);
            lot.clear();
        }
    }
    // On the disk before anything is measured: the system writing hundreds
    // of megabytes back meanwhile would slow whichever sample it fell in.
    if (!f.flush() || ::fsync(f.handle()) != 0)
        qFatal("cannot write %s", qPrintable(e.donnees));
    // Written by hand, not through the data file: its journal would not
    // know the last record.
    QFile::remove(TJournalFiches::NomJournal(e.donnees));
    return e;
}

// ---- floors -------------------------------------------------------------------

// Reads the file front to back in 1 MiB pieces and decodes one cell of every
// record: what any reader of a column pays at least.
double Balayage(const Etude& e)
{
    const int fd = ::open(qPrintable(e.donnees), O_RDONLY);
    // About 1 MiB of whole records at a time.
    const size_t parMorceau = size_t(qMax<qint64>(1, (1 << 20) / e.taille));
    std::vector<char> morceau(parMorceau * size_t(e.taille));
    double somme = 0;
    qint64 position = TvultarSaisie::TailleEntete;
    ssize_t lus;
    while ((lus = ::pread(fd, morceau.data(), morceau.size(), position)) >= e.taille) {
        position += lus;
        for (ssize_t debut = 0; debut + e.taille <= lus; debut += e.taille) {
            const char* c = morceau.data() + debut + e.positionCellule;
            double v;
            if (e.version >= 23)
                std::memcpy(&v, c + 1, 8);
            else
                v = Real48ToDouble(reinterpret_cast<const quint8*>(c + 1));
            somme += quint8(c[0]) == 1 ? v : 0;
        }
    }
    ::close(fd);
    return somme;
}

// ---- measures -------------------------------------------------------------------

// The floor of a store: what any store that survives a power cut whole
// pays, two flushes: a journal-sized write in place in a file made
// beforehand and its data sync, then the record appended to another file
// and its data sync (an append's new size is part of what fdatasync
// flushes). Its files lie in `dossier`.
class PlancherDeuxFlush
{
public:
    PlancherDeuxFlush(const QString& dossier, qint64 taille)
        : FFiche(int(taille), 'x'), FEntree(int(96 + 2 * taille), 'j'),
          FEmplacement((FEntree.size() + 4095) / 4096 * 4096)
    {
        FJournal = ::open(qPrintable(dossier + QStringLiteral("/brut.jnl")), O_RDWR | O_CREAT, 0600);
        FDonnees =
            ::open(qPrintable(dossier + QStringLiteral("/brut.bin")), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (FJournal < 0 || FDonnees < 0 || ::ftruncate(FJournal, off_t(32 * FEmplacement)) != 0 ||
            ::fsync(FJournal) != 0)
            qFatal("cannot make the floor's files");
    }
    ~PlancherDeuxFlush()
    {
        ::close(FDonnees);
        ::close(FJournal);
    }
    PlancherDeuxFlush(const PlancherDeuxFlush&) = delete;
    PlancherDeuxFlush& operator=(const PlancherDeuxFlush&) = delete;

    // `fois` stores' floor.
    void operator()(int fois)
    {
        for (int i = 0; i < fois; ++i) {
            if (::pwrite(FJournal, FEntree.constData(), size_t(FEntree.size()),
                         off_t(++FSequence % 32 * FEmplacement)) != FEntree.size() ||
                ::fdatasync(FJournal) != 0 ||
                ::write(FDonnees, FFiche.constData(), size_t(FFiche.size())) != FFiche.size() ||
                ::fdatasync(FDonnees) != 0)
                qFatal("write");
        }
    }

private:
    const QByteArray FFiche;
    const QByteArray FEntree;
    const qint64 FEmplacement;
    int FJournal = -1;
    int FDonnees = -1;
    qint64 FSequence = 0;
};

void MesureEcriture(const QString& parent, int repetitions)
{
    const QString dossier = parent + QStringLiteral("/ecriture");
    QDir().mkpath(dossier);
    const Etude e = Ecrit(dossier, 23, 0);
    EtudeOuverte etude(e, true, false);
    TvultarParam& p = etude.p;
    TvultarSaisie& s = etude.s;
    Repond(p, 1);
    const int nombre = 40;
    PlancherDeuxFlush plancher(dossier, e.taille);
    Compare(
        QStringLiteral("store (Enregistrer) vs journal write + fdatasync, record write + fdatasync"),
        repetitions, nombre, QStringLiteral("respondent"), 1.1,
        [&] {
            for (int i = 0; i < nombre; ++i)
                s.Enregistrer(-1);
        },
        [&] { plancher(nombre); });
}

// Households: the study above whose question 2, the number, ties the
// records of a sub-questionnaire (its members), `nombre` of them on file,
// each with its own number. A store checks that no other household holds
// the number it stores: against the key cells the file holds, read once by
// the opening and kept by its stores.
void MesureEcritureCles(const QString& parent, qint64 nombre, int repetitions)
{
    const QString dossier = parent + QStringLiteral("/cles");
    QDir().mkpath(dossier);
    // Numbers past those the records hold: the stores timed take new ones.
    const auto agrandit = [](TvultarParam& p) {
        if (auto* numero = dynamic_cast<TvultarQuanti*>(p.QuestionFichier(1))) {
            numero->max = 99999999;
            numero->NbrCar = 8;
            numero->MajFormat();
        }
    };
    const Etude e = Ecrit(dossier, 23, nombre, [&](TvultarParam& p) {
        agrandit(p);
        auto membres = New<TvultarSsQuest>();
        membres->FTitre.Add(QStringLiteral("Membres"));
        membres->SetNom(dossier + QStringLiteral("/MEMBRES.P"));
        auto cle = std::make_unique<TStxSSQuest>();
        cle->QuestionIndex = 2;
        membres->AjouteStx(0, std::move(cle));
        p.AjouteVraiChamps(std::move(membres));
    });
    EtudeOuverte etude(e, true, false);
    TvultarParam& p = etude.p;
    TvultarSaisie& s = etude.s;
    if (s.QuestionsCles() != std::vector<qint32>{2})
        qFatal("the households' number is no key");
    Repond(p, 1);
    const int parRepetition = 40;
    qint32 numero = 1000000;
    PlancherDeuxFlush plancher(dossier, e.taille);
    // The opening reads the key cells once: its first store, before the
    // line timed.
    p.GetQuestion(2)->SetString(QString::number(++numero));
    s.Enregistrer(-1);
    Compare(
        QStringLiteral("store with the number's check, %1 households on file, vs journal write + "
                       "fdatasync, record write + fdatasync")
            .arg(nombre),
        repetitions, parRepetition, QStringLiteral("respondent"), 1.1,
        [&] {
            for (int i = 0; i < parRepetition; ++i) {
                p.GetQuestion(2)->SetString(QString::number(++numero));
                s.Enregistrer(-1);
            }
        },
        [&] { plancher(parRepetition); });
    // The window's own road: the file is opened for each respondent and
    // closed once it is stored (its journal emptied at the closing: a third
    // flush). The check must cost that road nothing beside the same study
    // without a number to check, whose opening reads nothing.
    const QString dossierSans = parent + QStringLiteral("/sanscles");
    QDir().mkpath(dossierSans);
    const Etude sans = Ecrit(dossierSans, 23, nombre, agrandit);
    EtudeOuverte autre(sans, false, false);
    s.SetOuvert(false);
    s.SetReadOnly(false);
    const auto fenetre = [&](TvultarParam& q, TvultarSaisie& d) {
        for (int i = 0; i < parRepetition; ++i) {
            q.GetQuestion(2)->SetString(QString::number(++numero));
            d.AjouterIndividuCourant();
        }
    };
    Repond(autre.p, 1);
    // The first opening of each reads what the next ones keep.
    fenetre(p, s);
    fenetre(autre.p, autre.s);
    std::vector<double> avec, sansCle, plancherFenetre;
    for (int i = 0; i < repetitions; ++i) {
        plancherFenetre.push_back(Secondes([&] { plancher(parRepetition); }) / parRepetition);
        sansCle.push_back(Secondes([&] { fenetre(autre.p, autre.s); }) / parRepetition);
        avec.push_back(Secondes([&] { fenetre(p, s); }) / parRepetition);
    }
    Ajoute(QStringLiteral("store as the window makes it (opened, checked, stored, closed), %1 households on "
                          "file, vs the same without a number to check")
               .arg(nombre),
           avec, sansCle, QStringLiteral("respondent"), 1.1);
    Ajoute(
        QStringLiteral("store as the window makes it, %1 households on file, vs journal write + fdatasync, "
                       "record write + fdatasync")
            .arg(nombre),
        avec, plancherFenetre, QStringLiteral("respondent"), 0);
    // What an opening pays when it cannot keep an index (the first one, one
    // after another station's, every reader): the key cells read, beside a
    // plain read of the file's bytes.
    s.SetReadOnly(true);
    std::vector<double> lectures, balayages;
    for (int i = 0; i < repetitions; ++i) {
        s.SetOuvert(false);
        balayages.push_back(Secondes([&] {
            QFile f(e.donnees);
            if (!f.open(QIODevice::ReadOnly))
                qFatal("read");
            QByteArray morceau(1 << 20, Qt::Uninitialized);
            qint64 lus = 0;
            while ((lus = f.read(morceau.data(), morceau.size())) > 0)
                Puits = Puits + double(quint8(morceau[0]));
        }));
        s.SetOuvert(true);
        lectures.push_back(Secondes([&] { Puits = Puits + s.ClesTenues(2).size(); }));
    }
    Ajoute(QStringLiteral(
               "an opening's first check (the key cells of %1 households) vs reading the file's bytes")
               .arg(nombre),
           lectures, balayages, QStringLiteral("open"), 0);
    s.SetOuvert(false);
}

// The members' questionnaire `membres` (a key cell, a first name), and
// `nombre` members tied to the households of `foyers`, member n under the
// household number `cle(n)`, written by hand as the households were.
void EcritMembres(const QString& membres, const Etude& foyers, qint64 nombre,
                  const std::function<qint32(qint64)>& cle)
{
    {
        TvultarParam p;
        p.SetNom(membres);
        p.AjouteVraiChamps(New<TvultarVarClef>());
        auto prenom = New<TvultarTexte>();
        prenom->FTitre.Add(QStringLiteral("Prénom"));
        prenom->NbrRep = 1;
        prenom->Champ = 20;
        p.AjouteVraiChamps(std::move(prenom));
        p.CreerBuffer();
        p.sauvegarde(23);
    }
    // Read back from its file, as the program reads it.
    TvultarParam p;
    p.SetNom(membres);
    p.SetEstOuvert(true);
    TvultarSaisie s;
    s.SetParam(&p);
    s.SetExtension(QFileInfo(foyers.donnees).suffix());
    s.SetReadOnly(false);
    s.SetOuvert(true);
    const QString fichier = s.NomComplet();
    s.SetOuvert(false);
    QFile f(fichier);
    if (!f.open(QIODevice::Append))
        qFatal("cannot write %s", qPrintable(fichier));
    if (f.size() < TvultarSaisie::TailleEntete)
        f.write(QByteArray(int(TvultarSaisie::TailleEntete - f.size()), '\0'));
    const QString nomCourt = NomCourtFichier(foyers.donnees);
    QByteArray lot;
    TMemoryStream record;
    for (qint64 n = 1; n <= nombre; ++n) {
        p.RAZTotal();
        auto* clef = dynamic_cast<TvultarVarClef*>(p.GetQuestion(1));
        clef->rep.Nom = nomCourt;
        clef->rep.Individu = cle(n);
        clef->SetTypeRep(1);
        p.GetQuestion(2)->SetString(QStringLiteral("Membre %1").arg(n));
        record.Clear();
        p.SaveRecordToStream(record);
        lot.append(record.Data());
        if (lot.size() >= (8 << 20) || n == nombre) {
            f.write(lot);
            lot.clear();
        }
    }
    if (!f.flush() || ::fsync(f.handle()) != 0)
        qFatal("cannot write %s", qPrintable(fichier));
    QFile::remove(TJournalFiches::NomJournal(fichier));
}

// The households' number (question 2) takes numbers up to 99,999,999, and
// ties the members of `membres` when given.
void NumeroDesFoyers(TvultarParam& p, const QString& membres)
{
    if (auto* numero = dynamic_cast<TvultarQuanti*>(p.QuestionFichier(1))) {
        numero->max = 99999999;
        numero->NbrCar = 8;
        numero->MajFormat();
    }
    if (membres.isEmpty())
        return;
    auto ssq = New<TvultarSsQuest>();
    ssq->FTitre.Add(QStringLiteral("Membres"));
    ssq->SetNom(membres + QStringLiteral(".P"));
    auto cle = std::make_unique<TStxSSQuest>();
    cle->QuestionIndex = 2;
    ssq->AjouteStx(0, std::move(cle));
    p.AjouteVraiChamps(std::move(ssq));
}

// Members an entry cut short may leave under a number no household holds:
// before a household typed on a road that checks no number as it is typed
// (quick entry, a data sheet's row) is stored, the members' key cells are
// looked up for records waiting under its number (`ConfirmeEnAttente`),
// in the index of the members' file kept beside it. The households of the
// study above, `nombre` of them, three members each on file; each store
// takes a new number, under which nothing waits.
void MesureAttenteMembres(const QString& parent, qint64 nombre, int repetitions)
{
    const QString dossier = parent + QStringLiteral("/attente");
    QDir().mkpath(dossier);
    const QString membres = dossier + QStringLiteral("/MEMBRES");
    const Etude e = Ecrit(dossier, 23, nombre, [&](TvultarParam& p) { NumeroDesFoyers(p, membres); });
    // Three members for each household, under the number `Repond` gave it.
    EcritMembres(membres, e, 3 * nombre, [](qint64 n) { return qint32(((n + 2) / 3 * 13 + 2) % 100000); });
    EtudeOuverte etude(e, true, false);
    TvultarParam& p = etude.p;
    TvultarSaisie& s = etude.s;
    Repond(p, 1);
    const int parRepetition = 10;
    qint32 numero = 2000000;
    PlancherDeuxFlush plancher(dossier, e.taille);
    const auto stocke = [&] {
        p.GetQuestion(2)->SetString(QString::number(++numero));
        ConfirmeEnAttente(p, s);
        s.Enregistrer(-1);
    };
    stocke();
    Compare(
        QStringLiteral("store with the check for members waiting under its number, %1 households and %2 "
                       "members on file, vs journal write + fdatasync, record write + fdatasync")
            .arg(nombre)
            .arg(3 * nombre),
        repetitions, parRepetition, QStringLiteral("respondent"), 1.1,
        [&] {
            for (int i = 0; i < parRepetition; ++i)
                stocke();
        },
        [&] { plancher(parRepetition); });
    s.SetOuvert(false);
}

void MesureOuverture(const Etude& e, int repetitions)
{
    EtudeOuverte etude(e, false);
    TvultarSaisie& s = etude.s;
    const int nombre = 200;
    Compare(
        QStringLiteral("open + count, v%1 vs stat").arg(e.version), repetitions, nombre,
        QStringLiteral("open"), 0,
        [&] {
            for (int i = 0; i < nombre; ++i) {
                s.SetOuvert(true);
                Puits = Puits + s.NbIndividus();
                s.SetOuvert(false);
            }
        },
        [&] {
            struct stat st;
            for (int i = 0; i < nombre; ++i) {
                ::stat(qPrintable(e.donnees), &st);
                Puits = Puits + double(st.st_size / e.taille);
            }
        });
}

void MesureIndividu(const Etude& e, qint64 total, int repetitions)
{
    EtudeOuverte etude(e, true);
    TvultarSaisie& s = etude.s;
    const int nombre = 100000;
    std::vector<qint32> ordre;
    quint64 x = 88172645463325252ull;
    for (int i = 0; i < nombre; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        ordre.push_back(qint32(1 + x % quint64(total)));
    }
    const int fd = ::open(qPrintable(e.donnees), O_RDONLY);
    std::vector<char> fiche(size_t(e.taille));
    Compare(
        QStringLiteral("Individu := n, v%1 vs pread of the record").arg(e.version), repetitions, nombre,
        QStringLiteral("respondent"), 3,
        [&] {
            for (const qint32 n : ordre) {
                s.SetIndividu(n);
            }
            s.SetIndividu(0);
        },
        [&] {
            for (const qint32 n : ordre) {
                if (::pread(fd, fiche.data(), fiche.size(),
                            TvultarSaisie::TailleEntete + (n - 1) * e.taille) != ssize_t(fiche.size()))
                    qFatal("pread");
                Puits = Puits + fiche[5];
            }
        });
    ::close(fd);
}

void MesureColonne(const Etude& e, qint64 total, int repetitions, bool avecCache)
{
    EtudeOuverte etude(e, true);
    TvultarParam& p = etude.p;
    TvultarSaisie& s = etude.s;
    const std::vector<qint32> question{2};
    TVultarQuestion* q2 = p.QuestionFichier(1);
    // The engine must find what the scan finds.
    double sommeMoteur = 0;
    Compare(
        QStringLiteral("litVariable, one question of all %1 respondents, v%2 vs scan")
            .arg(total)
            .arg(e.version),
        repetitions, double(total), QStringLiteral("respondent"), 1.5,
        [&] {
            double somme = 0;
            for (qint32 n = 1; n <= total; ++n) {
                s.litVariable(n, question, nullptr, e.version);
                somme += q2->GetAsreal();
            }
            sommeMoteur = somme;
        },
        [&] { Puits = Puits + Balayage(e); });
    if (sommeMoteur != Balayage(e))
        std::fprintf(stderr, "  !! litVariable v%d and the scan disagree: %.0f vs %.0f\n", e.version,
                     sommeMoteur, Balayage(e));

    if (!avecCache)
        return;
    // The column cache: a first pass fills it, later ones decode from memory.
    TVultarOpen cache;
    std::vector<double> premiers, suivants, planchers;
    qint64 memoire = 0;
    for (int r = 0; r < repetitions; ++r) {
        cache.Clear();
        planchers.push_back(Secondes([&] { Puits = Puits + Balayage(e); }) / double(total));
        double premiere = 0;
        premiers.push_back(Secondes([&] {
                               for (qint32 n = 1; n <= total; ++n) {
                                   cache.LoadFromFile(e.donnees, n, p, question);
                                   premiere += q2->GetAsreal();
                               }
                           }) /
                           double(total));
        if (premiere != sommeMoteur)
            std::fprintf(stderr,
                         "  !! the column cache's first pass v%d and litVariable disagree: %.0f vs %.0f\n",
                         e.version, premiere, sommeMoteur);
        double somme = 0;
        suivants.push_back(Secondes([&] {
                               for (qint32 n = 1; n <= total; ++n) {
                                   cache.LoadFromFile(e.donnees, n, p, question);
                                   somme += q2->GetAsreal();
                               }
                           }) /
                           double(total));
        if (somme != sommeMoteur)
            std::fprintf(stderr, "  !! the column cache v%d and litVariable disagree: %.0f vs %.0f\n",
                         e.version, somme, sommeMoteur);
        auto item = cache.Fichiers().Item(e.donnees, false);
        memoire = item->TailleBuffer() + item->TailleSuivi();
    }
    Ajoute(QStringLiteral("column cache, first pass, v%1 vs scan").arg(e.version), premiers, planchers,
           QStringLiteral("respondent"), 3);
    Ajoute(QStringLiteral("column cache, later pass, v%1 vs scan").arg(e.version), suivants, planchers,
           QStringLiteral("respondent"), 2);
    const double colonne = double(e.largeurCellule) * double(total);
    Ajoute(QStringLiteral("column cache memory, v%1 vs the column's bytes").arg(e.version), double(memoire),
           colonne, QStringLiteral("byte"), 3);
    cache.Clear();
}

void MesureChargement(const QString& dossier, int repetitions)
{
    // The old layout holds at most 1999 questions.
    const int nombre = 1999;
    QString noms[2];
    const quint8 versions[2] = {21, 23};
    for (int k = 0; k < 2; ++k) {
        noms[k] = dossier + QStringLiteral("/GRAND%1").arg(versions[k]);
        TvultarParam p;
        p.SetNom(noms[k]);
        Construit(p, nombre, versions[k]);
        p.CreerBuffer();
        p.sauvegarde(versions[k]);
    }
    auto charge = [&](int k) {
        TvultarParam p;
        p.SetNom(noms[k]);
        p.SetEstOuvert(true);
        if (p.NbQuestionsFichier() != nombre)
            qFatal("questionnaire not read");
        p.SetEstOuvert(false);
    };
    auto octets = [&](int k) {
        QFile f(noms[k] + QStringLiteral(".P"));
        f.open(QIODevice::ReadOnly);
        Puits = Puits + double(f.readAll().size());
    };
    std::vector<double> ancien, flux, lectureFlux;
    for (int r = 0; r < repetitions; ++r) {
        lectureFlux.push_back(Secondes([&] { octets(1); }) / nombre);
        ancien.push_back(Secondes([&] { charge(0); }) / nombre);
        flux.push_back(Secondes([&] { charge(1); }) / nombre);
    }
    Ajoute(QStringLiteral(".P load (1999 questions), repeated, stream layout vs old layout"), flux, ancien,
           QStringLiteral("question"), 1.5);
    Ajoute(QStringLiteral(".P load, repeated, stream layout vs reading its bytes"), flux, lectureFlux,
           QStringLiteral("question"), 0);
}

void MesureRoutage(int repetitions)
{
    const int tailles[3] = {200, 2000, 10000};
    std::unique_ptr<TvultarParam> params[2][3];
    for (int lien = 0; lien < 2; ++lien) {
        for (int k = 0; k < 3; ++k) {
            params[lien][k] = std::make_unique<TvultarParam>();
            TvultarParam& p = *params[lien][k];
            Construit(p, tailles[k], 21, lien == 1);
            // A condition line on every tenth question, holding, naming the
            // question before it.
            for (int q = 11; q <= tailles[k]; q += 10) {
                auto stx = std::make_unique<TStxConditionnel>();
                stx->Formule = QStringLiteral("Q%1<>999999").arg(q - 1);
                stx->Suite = q;
                p.AttacherStx(q, std::move(stx));
            }
            p.CreerBuffer();
            p.SetUseLink(lien == 1);
            Repond(p, 3);
        }
    }
    // Each size with and without UseLink in turn, so that each pair of
    // samples shares the machine's state.
    std::vector<double> parPas[2][3];
    for (int r = 0; r < repetitions; ++r)
        for (int k = 0; k < 3; ++k)
            for (int lien = 0; lien < 2; ++lien) {
                TvultarParam& p = *params[lien][k];
                // Walks enough for a hundred thousand steps, whatever the size.
                const int marches = qMax(1, 100000 / tailles[k]);
                qint64 pas = 0;
                const double t = Secondes([&] {
                    for (int m = 0; m < marches; ++m)
                        for (qint32 q = 1; q <= p.NbQuestionsAffichage();) {
                            p.Calcul(q);
                            q = p.QSuivante(q);
                            ++pas;
                        }
                });
                parPas[lien][k].push_back(t / double(pas));
            }
    for (int k = 0; k < 3; ++k)
        Ajoute(QStringLiteral("next question + Calcul, %1 questions, UseLink vs without").arg(tailles[k]),
               parPas[1][k], parPas[0][k], QStringLiteral("step"), k == 2 ? 3 : 0);
    Ajoute(QStringLiteral("a step at 10000 questions vs at 200, UseLink (linear walk: ~1)"), parPas[1][2],
           parPas[1][0], QStringLiteral("step"), 0);
    Ajoute(QStringLiteral("a step at 10000 questions vs at 200, without UseLink"), parPas[0][2], parPas[0][0],
           QStringLiteral("step"), 0);
}

// ---- the main window --------------------------------------------------------------

// The program as it starts (its classes, through the function the program
// itself calls); its own folders live under `dossier`.
void PrepareBanc(const QString& dossier)
{
    PrepareProgramme();
    StandardFolders::SetRoot(dossier + QStringLiteral("/home"));
    QDir().mkpath(dossier + QStringLiteral("/prog"));
    StandardFolders::SetModulePath(dossier + QStringLiteral("/prog/Saisie"));
    CommandLine::SetParameters({});
}

// A study of `nombre` questions in the stream layout, without a document
// file (opening converts its questionnaire) and without respondents; the
// name of its data file. Steered (`aiguillee`), its route reads an answer
// near its start: question 3's fifth answer jumps to question 10, and
// question 4 is asked only when question 3 is answered, but not 5 (the
// steps by keys answer it 4: every question is asked, in order).
QString EtudeFenetre(const QString& dossier, int nombre, bool aiguillee = false)
{
    QDir().mkpath(dossier);
    const QString nom = dossier + QStringLiteral("/FEN%1").arg(nombre);
    TvultarParam p;
    p.SetNom(nom);
    Construit(p, nombre, 23);
    if (aiguillee) {
        TVultarQuestion* troisieme = p.QuestionFichier(2);
        troisieme->ChemineR.resize(5);
        troisieme->ChemineR[4].push_back(Tchemine{10, ' '});
        auto stx = std::make_unique<TStxConditionnel>();
        stx->Formule = QStringLiteral("Q3<>5");
        stx->Suite = 4;
        p.AttacherStx(4, std::move(stx));
    }
    p.CreerBuffer();
    p.sauvegarde(23);
    return nom + QStringLiteral(".S01");
}

// `nombre` files of the kinds a study's folder gathers over the years.
void Peuple(const QString& dossier, int nombre)
{
    QDir().mkpath(dossier);
    const char* extensions[] = {".S01.SAV1", ".txt", ".html", ".bak", ".P", ".csv", ".pre", ".bmp"};
    for (int i = 0; i < nombre; ++i) {
        QFile f(dossier + QStringLiteral("/AUTRE%1%2")
                              .arg(i, 5, 10, QLatin1Char('0'))
                              .arg(QLatin1String(extensions[i % 8])));
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write in %s", qPrintable(dossier));
        f.write("x");
    }
}

// Child processes: each prints one line once its window is painted, then
// leaves at once (tearing the window down is not what is timed).
[[noreturn]] void Peint(QWidget& fenetre)
{
    QCoreApplication::processEvents();
    fenetre.repaint();
    std::printf("peint\n");
    std::fflush(stdout);
    std::_Exit(0);
}

// The program started on the study's data file, as from its command line.
[[noreturn]] void EnfantOuverture(const QString& donnees, const QString& dossier)
{
    PrepareBanc(dossier);
    ScriptedMessageBoxes boites;
    CommandLine::SetParameters({donnees});
    TDemarrage demarrage = DecideDemarrageProgramme();
    FenetresProgramme fenetres;
    if (!DemarreProgramme(fenetres.Principal, fenetres.Dialogue, std::move(demarrage)) ||
        fenetres.Principal.Question() != 1)
        qFatal("the study did not open on its first question");
    Peint(fenetres.Principal);
}

[[noreturn]] void EnfantFenetreNue()
{
    QWidget fenetre;
    fenetre.setWindowTitle(QStringLiteral("Saisie"));
    fenetre.showMaximized();
    Peint(fenetre);
}

// The first load of a questionnaire in this process, or the first read of
// its file's bytes: the seconds on one line.
[[noreturn]] void EnfantChargement(const QString& nom, int nombre, bool octets)
{
    double t = 0;
    if (octets) {
        t = Secondes([&] {
            QFile f(nom + QStringLiteral(".P"));
            f.open(QIODevice::ReadOnly);
            Puits = Puits + double(f.readAll().size());
        });
    } else {
        TvultarParam p;
        p.SetNom(nom);
        t = Secondes([&] { p.SetEstOuvert(true); });
        if (p.NbQuestionsFichier() != nombre)
            qFatal("questionnaire not read");
    }
    std::printf("%.9f\n", t);
    std::fflush(stdout);
    std::_Exit(0);
}

// The peak resident memory of the export of a data file, and the peak
// before it, in bytes, on one line.
[[noreturn]] void EnfantExport(const QString& donnees, const QString& sortie, const QString& dossier)
{
    PrepareBanc(dossier);
    // The high-water mark of this process's own memory: the rusage figure
    // keeps the parent's, which was copied into the child before its exec.
    auto pic = [] {
        QFile etat(QStringLiteral("/proc/self/status"));
        if (!etat.open(QIODevice::ReadOnly))
            qFatal("no /proc/self/status");
        for (const QByteArray& ligne : etat.readAll().split('\n'))
            if (ligne.startsWith("VmHWM:"))
                return ligne.mid(6).trimmed().split(' ').value(0).toDouble() * 1024.0;
        qFatal("no VmHWM");
    };
    const double avant = pic();
    if (ExporteTexte(sortie, QString(), QStringLiteral(";"), true, false, donnees, QString(), QString(),
                     false, false) != 0)
        qFatal("export not written");
    std::printf("%.0f %.0f\n", pic(), avant);
    std::fflush(stdout);
    std::_Exit(0);
}

// Runs this program with `arguments` and waits for its first line; the
// seconds from its start to that line, and the line.
double Enfant(const QStringList& arguments, QByteArray* ligne = nullptr)
{
    QProcess enfant;
    enfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto debut = Horloge::now();
    enfant.start(QCoreApplication::applicationFilePath(), arguments);
    while (!enfant.canReadLine())
        if (!enfant.waitForReadyRead(-1))
            qFatal("child %s gave no answer", qPrintable(arguments.join(QLatin1Char(' '))));
    const double t = std::chrono::duration<double>(Horloge::now() - debut).count();
    if (ligne)
        *ligne = enfant.readLine().trimmed();
    enfant.waitForFinished(-1);
    return t;
}

// Openings, each paired with a bare window painted just before it; the
// same study beside 10,000 files paired with it in an empty folder.
void MesureOuvertureFenetre(const QString& dossier, int repetitions, int grandes)
{
    const int tailles[3] = {200, 2000, 20000};
    QString donnees[3];
    for (int k = 0; k < 3; ++k)
        donnees[k] = EtudeFenetre(dossier + QStringLiteral("/seule%1").arg(tailles[k]), tailles[k]);
    const QString peuple = dossier + QStringLiteral("/peuple");
    Peuple(peuple, 10000);
    const QString donneesPeuple = EtudeFenetre(peuple, 2000);
    auto ouvre = [&](const QString& d) { return Enfant({QStringLiteral("--enfant-ouverture"), d, dossier}); };
    auto nue = [] { return Enfant({QStringLiteral("--enfant-fenetre-nue")}); };
    // The first opening converts the questionnaire and makes the data file.
    for (const QString& d : {donnees[0], donnees[1], donnees[2], donneesPeuple})
        ouvre(d);
    std::vector<double> nues[3], ouvertures[3], seules, parmi, moyennes, grandesOuvertures;
    for (int r = 0; r < repetitions; ++r) {
        for (int k = 0; k < 2; ++k) {
            nues[k].push_back(nue());
            ouvertures[k].push_back(ouvre(donnees[k]));
        }
        seules.push_back(ouvre(donnees[1]));
        parmi.push_back(ouvre(donneesPeuple));
        if (r < grandes) {
            moyennes.push_back(ouvre(donnees[1]));
            nues[2].push_back(nue());
            grandesOuvertures.push_back(ouvre(donnees[2]));
        }
        std::fprintf(stderr, "  openings, round %d: 2000 questions %.3f s, bare %.3f s\n", r + 1,
                     ouvertures[1].back(), nues[1].back());
    }
    // The operator's goal: 2,000 questions open within twice a bare window.
    for (int k = 0; k < 3; ++k)
        Ajoute(QStringLiteral("open a study of %1 questions, start to painted, vs a bare window%2")
                   .arg(tailles[k])
                   .arg(k == 1 ? QStringLiteral(" (goal 2x)") : QString()),
               k == 2 ? grandesOuvertures : ouvertures[k], nues[k], QStringLiteral("open"), k == 1 ? 2 : 0);
    Ajoute(QStringLiteral("open a study of 20000 questions vs one of 2000"), grandesOuvertures, moyennes,
           QStringLiteral("open"), 10);
    Ajoute(QStringLiteral("open 2000 questions beside 10000 files vs in an empty folder"), parmi, seules,
           QStringLiteral("open"), 1.2);
}

// The data file's open beside 10,000 files, paired with the same in an
// empty folder.
void MesureOuvertureDossierPeuple(const QString& dossier, int repetitions)
{
    QDir().mkpath(dossier + QStringLiteral("/vide"));
    const Etude seule = Ecrit(dossier + QStringLiteral("/vide"), 23, 1000);
    const QString peuple = dossier + QStringLiteral("/peuple");
    Peuple(peuple, 10000);
    const Etude parmi = Ecrit(peuple, 23, 1000);
    EtudeOuverte a(seule, false), b(parmi, false);
    const int nombre = 200;
    auto ouvre = [&](TvultarSaisie& s) {
        for (int i = 0; i < nombre; ++i) {
            s.SetOuvert(true);
            Puits = Puits + s.NbIndividus();
            s.SetOuvert(false);
        }
    };
    Compare(
        QStringLiteral("data-file open + count beside 10000 files vs in an empty folder"), repetitions,
        nombre, QStringLiteral("open"), 1.2, [&] { ouvre(b.s); }, [&] { ouvre(a.s); });
}

// The record view and the "store?" box answered as soon as they show: the
// view once it has painted, as the operator sees it before pressing
// "Enregistrer".
class RepondeurFin : public QObject
{
public:
    RepondeurFin()
    {
        FMinuterie.setInterval(0);
        QObject::connect(&FMinuterie, &QTimer::timeout, this, [] {
            auto* vue = qobject_cast<TVisuFichecourante*>(QApplication::activeModalWidget());
            if (vue == nullptr || !vue->isVisible())
                return;
            vue->repaint();
            vue->cxButton1->click();
        });
        FMinuterie.start();
    }

private:
    QTimer FMinuterie;
};

// The program's window open on a study, driven with the operator's keys:
// the answer typed into the control that has the focus, then Enter, which
// the window's key filter turns into the next question.
class MarcheFenetre
{
public:
    explicit MarcheFenetre(const QString& donnees)
    {
        CommandLine::SetParameters({donnees});
        if (!DemarreProgramme(fenetre, FFenetres.Dialogue, DecideDemarrageProgramme()) ||
            fenetre.Question() != 1)
            qFatal("the study did not open on its first question");
        CommandLine::SetParameters({});
        fenetre.activateWindow();
        QCoreApplication::processEvents();
        FFichier = fenetre.Param()->TailleIndividu;
    }

    // The answer control of the question shown, in the display the study
    // uses: where the operator's keys go.
    QWidget* Cible() const
    {
        const bool quali =
            (fenetre.NouvelAffichage ? fenetre.Nb2 : fenetre.Nb)->currentIndex() == TFoPrinc::PageQuali;
        if (fenetre.NouvelAffichage)
            return quali ? static_cast<QWidget*>(fenetre.SaisieQuali2) : fenetre.Edit2;
        return quali ? static_cast<QWidget*>(fenetre.SaisieQuali) : fenetre.Edit1;
    }

    static QString Reponse(qint32 q, int r)
    {
        switch ((q - 1) % 3) {
        case 0:
            return QStringLiteral("texte %1").arg(q);
        case 1:
            return QString::number((r * 13 + q) % 100000);
        default:
            return QString::number(1 + (r + q) % 5);
        }
    }

    // Types the answer of question q and presses Enter when typing did not
    // move on by itself; paints what the move changed, as the event loop
    // would.
    void Repond(qint32 q, int r)
    {
        QTest::keyClicks(Cible(), Reponse(q, r));
        if (fenetre.Question() == q)
            QTest::keyClick(Cible(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    // The respondent's end: the answers in place, the last question reached,
    // its answer typed and Enter pressed; the view (or the "store?" box)
    // answered as soon as it shows, and the next respondent's first question
    // shown. The seconds from the last answer's keys to that question.
    double Fin(bool vue, int r)
    {
        const qint32 nombre = fenetre.Param()->NbQuestionsFichier();
        if (fenetre.Question() != nombre) {
            if (fenetre.Question() != 1)
                qFatal("the next respondent did not start at question 1 (%d)", fenetre.Question());
            ::Repond(*fenetre.Param(), r);
            QTest::keyClick(Cible(), Qt::Key_End, Qt::ControlModifier);
            QCoreApplication::processEvents();
            if (fenetre.Question() != nombre)
                qFatal("Ctrl+End landed on question %d", fenetre.Question());
        }
        // The view's answerer polls at every turn of the event loop: made
        // only once the walk through the questions is over.
        if (!FRepondeur)
            FRepondeur.emplace();
        fenetre.VisuFiche = vue;
        if (!vue)
            FBoites.Answer(IDYES); // "Souhaitez-vous sauvegarder ce questionnaire ?"
        const double t = Secondes([&] { Repond(nombre, r); });
        if (fenetre.Question() != 1)
            qFatal("the next respondent did not start at question 1 (%d)", fenetre.Question());
        fenetre.VisuFiche = true;
        return t;
    }

    qint64 TailleFiche() const { return FFichier; }

private:
    ScriptedMessageBoxes FBoites;
    FenetresProgramme FFenetres;
    std::optional<RepondeurFin> FRepondeur;
    qint64 FFichier = 0;

public:
    TFoPrinc& fenetre = FFenetres.Principal;
};

// A child that opens the study and ends `nombre` respondents on the default
// road after one left out (the first end of a process pays for what it
// makes once): the seconds of each on one line.
[[noreturn]] void EnfantSuivant(const QString& donnees, const QString& dossier, int nombre)
{
    PrepareBanc(dossier);
    MarcheFenetre marche(donnees);
    marche.Fin(true, 0);
    QStringList temps;
    for (int r = 1; r <= nombre; ++r)
        temps << QString::number(marche.Fin(true, r), 'g', 9);
    std::printf("%s\n", qPrintable(temps.join(QLatin1Char(' '))));
    std::fflush(stdout);
    std::_Exit(0);
}

// A child that opens the study and walks `nombre` questions of its first
// respondent by keys: the seconds of each step on one line.
[[noreturn]] void EnfantPas(const QString& donnees, const QString& dossier, int nombre)
{
    PrepareBanc(dossier);
    MarcheFenetre marche(donnees);
    marche.fenetre.VisuFiche = false;
    QStringList temps;
    for (qint32 q = 1; q <= nombre; ++q) {
        if (marche.fenetre.Question() != q)
            qFatal("step %d landed on question %d", q, marche.fenetre.Question());
        temps << QString::number(Secondes([&] { marche.Repond(q, 0); }), 'g', 9);
    }
    std::printf("%s\n", qPrintable(temps.join(QLatin1Char(' '))));
    std::fflush(stdout);
    std::_Exit(0);
}

// The processor time this process has spent, in seconds. On a loaded
// machine a few milliseconds of keys are now and then cut by the scheduler
// for a whole time slice of another program (4 to 5 ms, seen as an
// involuntary switch): the wall time then says whether a slice fell in the
// sample, the processor time what the keys cost.
double SecondesProcesseur()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A new household's number typed into question 2 of the window and Enter
// pressed, until question 3 is shown: the seconds of the keys (and their
// processor seconds in `processeur`); then back to question 2 by the
// previous-question command, untimed.
double TapeNumero(MarcheFenetre& m, qint32 numero, double* processeur = nullptr)
{
    TFoPrinc& f = m.fenetre;
    f.activateWindow();
    if (f.Question() == 1)
        m.Repond(1, 0);
    if (f.Question() != 2)
        qFatal("the number's question is not shown (%d)", f.Question());
    const QString texte = QString::number(numero);
    const double debut = SecondesProcesseur();
    const double t = Secondes([&] {
        QTest::keyClicks(m.Cible(), texte);
        QTest::keyClick(m.Cible(), Qt::Key_Return);
        QCoreApplication::processEvents();
    });
    if (processeur)
        *processeur = SecondesProcesseur() - debut;
    if (f.Question() != 3)
        qFatal("the number %s was refused (question %d)", qPrintable(texte), f.Question());
    f.SB_QuestionPrecClick();
    QCoreApplication::processEvents();
    return t;
}

// Another station: a process of its own stores one household numbered
// `numero` into the study `nom` (its questionnaire, without extension) and
// its three members into `membres`, each as the window stores it (the file
// opened for the store and closed after it).
[[noreturn]] void EnfantFoyer(const QString& nom, const QString& membres, qint32 numero)
{
    QString donnees;
    {
        TvultarParam p;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        TvultarSaisie s;
        s.SetParam(&p);
        s.SetReadOnly(false);
        Repond(p, numero);
        p.QuestionFichier(1)->SetString(QString::number(numero));
        s.AjouterIndividuCourant();
        donnees = s.NomComplet();
        s.SetParam(nullptr);
    }
    TvultarParam p;
    p.SetNom(membres);
    p.SetEstOuvert(true);
    TvultarSaisie s;
    s.SetParam(&p);
    s.SetExtension(QFileInfo(donnees).suffix());
    s.SetReadOnly(false);
    for (int m = 1; m <= 3; ++m) {
        p.RAZTotal();
        auto* clef = dynamic_cast<TvultarVarClef*>(p.GetQuestion(1));
        clef->rep.Nom = NomCourtFichier(donnees);
        clef->rep.Individu = numero;
        clef->SetTypeRep(1);
        p.GetQuestion(2)->SetString(QStringLiteral("Membre %1").arg(m));
        s.AjouterIndividuCourant();
    }
    s.SetParam(nullptr);
    std::printf("ok\n");
    std::fflush(stdout);
    std::_Exit(0);
}

// A child that opens the study in the window and types two new household
// numbers, `numero` and the next: the seconds of each on one line, then
// their processor seconds. With
// `fermeeDessinee`, the window's grid of closed answers draws the closed
// question that follows the number once before, off screen, as any closed
// question shown earlier in the process would have: the first drawing of
// that grid (the text engine loading its fonts) is then out of the first
// number's keys.
[[noreturn]] void EnfantPremierNumero(const QString& donnees, const QString& dossier, qint32 numero,
                                      bool fermeeDessinee)
{
    PrepareBanc(dossier);
    MarcheFenetre marche(donnees);
    if (fermeeDessinee) {
        TFoPrinc& f = marche.fenetre;
        auto* fermee = dynamic_cast<TvultarQuali*>(f.Param()->QuestionFichier(2));
        if (fermee == nullptr)
            qFatal("the question after the number is not a closed one");
        const QStringList reponses = fermee->Getreponses().ToQStringList(), aucune;
        TSaisieQuali* grille = f.NouvelAffichage ? f.SaisieQuali2 : f.SaisieQuali;
        grille->Init(fermee, QString(), &aucune, &aucune, true, &reponses);
        grille->grab();
    }
    double processeurPremier = 0, processeurSuivant = 0;
    const double premier = TapeNumero(marche, numero, &processeurPremier);
    const double suivant = TapeNumero(marche, numero + 1, &processeurSuivant);
    std::printf("%.9g %.9g %.9g %.9g\n", premier, suivant, processeurPremier, processeurSuivant);
    std::fflush(stdout);
    marche.fenetre.SortieDirecte = true;
    std::_Exit(0);
}

// Households of the study above, question 2 their number (1 to `nombre`),
// with three members each, beside the same households without members
// (their number ties nothing), at 100,000 and 300,000 households. A number
// typed in the program's window: the number of a new household typed into
// question 2 and Enter pressed, until question 3 is shown (the check that
// no record holds it, that no member waits under it, the number the entry
// takes), beside the same keys on the study without members; then back to
// question 2 by the previous-question command, untimed. And a store as
// quick entry makes it (the members waiting under the number asked about,
// the file opened, the number checked, the record stored, the file
// closed), beside the same store on the study without members. Each typed
// number and each store takes a new number, under which nothing waits.
void MesureNumeros(const QString& parent, int repetitions)
{
    for (const qint64 nombre : {qint64(100000), qint64(300000)}) {
        const QString dossier = parent + QStringLiteral("/numeros%1").arg(nombre);
        const QString membres = dossier + QStringLiteral("/MEMBRES");
        QDir().mkpath(dossier + QStringLiteral("/sans"));
        const auto numero = [](TvultarParam& p, qint64 n) {
            p.QuestionFichier(1)->SetString(QString::number(n));
        };
        const Etude avec = Ecrit(
            dossier, 23, nombre, [&](TvultarParam& p) { NumeroDesFoyers(p, membres); }, numero);
        EcritMembres(membres, avec, 3 * nombre, [](qint64 n) { return qint32((n + 2) / 3); });
        const Etude sans = Ecrit(
            dossier + QStringLiteral("/sans"), 23, nombre, [](TvultarParam& p) { NumeroDesFoyers(p, {}); },
            numero);

        MarcheFenetre fenetreSans(sans.donnees);
        MarcheFenetre fenetreAvec(avec.donnees);
        qint32 suivant = qint32(nombre) + 1000;
        const auto tape = [&](MarcheFenetre& m) { return TapeNumero(m, ++suivant); };
        // The first of each reads what the next ones keep.
        tape(fenetreSans);
        tape(fenetreAvec);
        std::vector<double> tapesAvec, tapesSans;
        for (int r = 0; r < repetitions; ++r) {
            tapesSans.push_back(tape(fenetreSans));
            tapesAvec.push_back(tape(fenetreAvec));
        }
        Ajoute(QStringLiteral(
                   "a household's number typed in the window, %1 households and %2 members on file, vs "
                   "the same without members (goal 1.5x, one frame: 16 ms)")
                   .arg(nombre)
                   .arg(3 * nombre),
               tapesAvec, tapesSans, QStringLiteral("number"), 1.5, 0.016);

        // Another station (a process of its own) stores one household and
        // its three members; the number typed next follows what it wrote,
        // beside the same keys with nothing written meanwhile to this
        // study: the same process then stores the same into a study of its
        // own, so that both numbers are typed right after another program
        // ran on this machine (whose caches it took), as they would be on
        // a station of their own.
        // That program, a process new to the study, reads the households'
        // file whole before its store (65 MB at 100,000 households),
        // and so takes the processor's caches from the number typed next:
        // the floor is typed after the same store into a study of the same
        // size, and also, as the line stood before, into one of 1,000
        // households (whose store takes almost nothing of the caches).
        // The files were written by hand, with no mark: the first station's
        // store is followed once the index was read again, untimed.
        const QString ailleurs = dossier + QStringLiteral("/ailleurs");
        QDir().mkpath(ailleurs);
        const QString membresAilleurs = ailleurs + QStringLiteral("/MEMBRES");
        const Etude autre = Ecrit(
            ailleurs, 23, 1000, [&](TvultarParam& p) { NumeroDesFoyers(p, membresAilleurs); }, numero);
        EcritMembres(membresAilleurs, autre, 3000, [](qint64 n) { return qint32((n + 2) / 3); });
        const QString pareille = dossier + QStringLiteral("/pareille");
        QDir().mkpath(pareille);
        const QString membresPareille = pareille + QStringLiteral("/MEMBRES");
        const Etude autrePareille = Ecrit(
            pareille, 23, nombre, [&](TvultarParam& p) { NumeroDesFoyers(p, membresPareille); }, numero);
        EcritMembres(membresPareille, autrePareille, 3 * nombre,
                     [](qint64 n) { return qint32((n + 2) / 3); });
        const auto poste = [&](const Etude& etude, const QString& membresEtude) {
            QByteArray ligne;
            Enfant({QStringLiteral("--enfant-foyer"), etude.nom, membresEtude, QString::number(++suivant)},
                   &ligne);
            if (ligne != "ok")
                qFatal("the other station did not store its household");
        };
        const auto autrePoste = [&] { poste(avec, membres); };
        autrePoste();
        tape(fenetreAvec);
        poste(autrePareille, membresPareille);
        std::vector<double> apresAutre, sansAutre, processeurApres, processeurSans, sansPareille,
            processeurSansPareille;
        // What each typed number read of the files for the numbers: the
        // records another station wrote, nothing when nothing was written.
        qint64 fichesApres = 0, fichesSans = 0;
        for (int r = 0; r < repetitions; ++r) {
            autrePoste();
            double processeur = 0;
            qint64 avant = TvultarSaisie::FichesLuesClesToutes();
            apresAutre.push_back(TapeNumero(fenetreAvec, ++suivant, &processeur));
            processeurApres.push_back(processeur);
            fichesApres += TvultarSaisie::FichesLuesClesToutes() - avant;
            poste(autre, membresAilleurs);
            avant = TvultarSaisie::FichesLuesClesToutes();
            sansAutre.push_back(TapeNumero(fenetreAvec, ++suivant, &processeur));
            processeurSans.push_back(processeur);
            fichesSans += TvultarSaisie::FichesLuesClesToutes() - avant;
            poste(autrePareille, membresPareille);
            sansPareille.push_back(TapeNumero(fenetreAvec, ++suivant, &processeur));
            processeurSansPareille.push_back(processeur);
        }
        std::fprintf(stderr,
                     "  records read per typed number, %lld households: %.1f right after another "
                     "station stored, %.1f with nothing written meanwhile\n",
                     static_cast<long long>(nombre), double(fichesApres) / repetitions,
                     double(fichesSans) / repetitions);
        Ajoute(QStringLiteral("a household's number typed in the window right after another station stored a "
                              "household and its three members, %1 households, vs the same with nothing "
                              "written meanwhile to this study, the other program's store into a study "
                              "of the same size (goal 1.5x)")
                   .arg(nombre),
               apresAutre, sansPareille, QStringLiteral("number"), 1.5, 0.016);
        Ajoute(QStringLiteral("the same in processor time, %1 households (goal 1.5x)").arg(nombre),
               processeurApres, processeurSansPareille, QStringLiteral("number"), 1.5);
        Ajoute(QStringLiteral(
                   "the same, the other program's store into a study of 1,000 households, as the line "
                   "stood, %1 households (goal 1.5x)")
                   .arg(nombre),
               apresAutre, sansAutre, QStringLiteral("number"), 1.5, 0.016);
        Ajoute(QStringLiteral("the same in processor time, %1 households (goal 1.5x)").arg(nombre),
               processeurApres, processeurSans, QStringLiteral("number"), 1.5);
        // The first number typed after the study's opening, beside the next
        // one, each opening in a process of its own. The question that
        // follows the number is the first closed one the window shows: the
        // first drawing of its grid's fonts (nearly all of the first number's
        // extra instructions, counted, until the opening drew them) is now
        // the opening's. The same again, alternated, with the grid itself
        // drawn once before the first number, shows what is left of that
        // first drawing; what is left beyond it is the processor's caches,
        // cold for the first (a later number typed after 256 MB went through
        // them costs as much).
        std::vector<double> premiers, suivants, premiersDessinee, suivantsDessinee, processeurPremiers,
            processeurSuivants, processeurPremiersDessinee, processeurSuivantsDessinee;
        const auto premierNumero = [&](bool dessinee, std::vector<double>& p, std::vector<double>& s,
                                       std::vector<double>& pp, std::vector<double>& ps) {
            QByteArray ligne;
            suivant += 2;
            QStringList arguments{QStringLiteral("--enfant-premier-numero"), avec.donnees, dossier,
                                  QString::number(suivant - 1)};
            if (dessinee)
                arguments << QStringLiteral("fermee");
            Enfant(arguments, &ligne);
            const QList<QByteArray> l = ligne.split(' ');
            if (l.size() != 4)
                qFatal("the window's child gave no times");
            p.push_back(l[0].toDouble());
            s.push_back(l[1].toDouble());
            pp.push_back(l[2].toDouble());
            ps.push_back(l[3].toDouble());
        };
        for (int r = 0; r < repetitions; ++r) {
            premierNumero(false, premiers, suivants, processeurPremiers, processeurSuivants);
            premierNumero(true, premiersDessinee, suivantsDessinee, processeurPremiersDessinee,
                          processeurSuivantsDessinee);
        }
        Ajoute(QStringLiteral("the first household's number typed after the window opened the study, %1 "
                              "households, vs the next one (goal 1.5x)")
                   .arg(nombre),
               premiers, suivants, QStringLiteral("number"), 1.5, 0.016);
        Ajoute(QStringLiteral("the same, the closed question's grid drawn once before the first number, %1 "
                              "households (goal 1.5x)")
                   .arg(nombre),
               premiersDessinee, suivantsDessinee, QStringLiteral("number"), 1.5, 0.016);
        Ajoute(QStringLiteral("the first number vs the next in processor time, %1 households (goal 1.5x)")
                   .arg(nombre),
               processeurPremiers, processeurSuivants, QStringLiteral("number"), 1.5);
        Ajoute(QStringLiteral("the same, the grid drawn before, in processor time, %1 households (goal 1.5x)")
                   .arg(nombre),
               processeurPremiersDessinee, processeurSuivantsDessinee, QStringLiteral("number"), 1.5);

        // Quick entry's store, on files the windows do not hold.
        EtudeOuverte ouverteAvec(avec, false, false);
        EtudeOuverte ouverteSans(sans, false, false);
        const auto stocke = [&](EtudeOuverte& o) {
            Repond(o.p, 1);
            o.p.QuestionFichier(1)->SetString(QString::number(++suivant));
            qint32 repris = 0;
            StockeIndividu(o.s, repris);
        };
        stocke(ouverteSans);
        stocke(ouverteAvec);
        std::vector<double> stockesAvec, stockesSans;
        for (int r = 0; r < repetitions; ++r) {
            stockesSans.push_back(Secondes([&] { stocke(ouverteSans); }));
            stockesAvec.push_back(Secondes([&] { stocke(ouverteAvec); }));
        }
        Ajoute(QStringLiteral(
                   "a household stored as quick entry stores it (opened, members asked about, checked, "
                   "stored, closed), %1 households and %2 members on file, vs the same without "
                   "members")
                   .arg(nombre)
                   .arg(3 * nombre),
               stockesAvec, stockesSans, QStringLiteral("respondent"), 1.5);
        fenetreAvec.fenetre.SortieDirecte = true;
        fenetreSans.fenetre.SortieDirecte = true;
    }
}

// One respondent of the 2000-question study walked question by question in
// the program's window (classic display). Each step is paired with the same
// keys typed into a bare line edit. Then the respondent's end on the default
// road (the record view on) and with the view off, each paired with writing
// and syncing its record; and the end of a respondent of a study beside
// 10,000 files, alternated with the same in an empty folder.
void MesurePasFenetre(const QString& dossier, int repetitions)
{
    const int nombre = 2000;
    const QString donnees = EtudeFenetre(dossier + QStringLiteral("/pas"), nombre);
    auto marche = std::make_unique<MarcheFenetre>(donnees);
    TFoPrinc& fenetre = marche->fenetre;
    if (!fenetre.VisuFiche)
        std::fprintf(stderr, "  !! the record view is off by default\n");

    QWidget nue;
    auto* ligneNue = new QLineEdit(&nue);
    nue.resize(400, 100);
    nue.show();
    auto repondNue = [&](qint32 q, int r) {
        ligneNue->clear();
        QTest::keyClicks(ligneNue, MarcheFenetre::Reponse(q, r));
        QTest::keyClick(ligneNue, Qt::Key_Return);
        QCoreApplication::processEvents();
    };

    const int groupe = 30;
    std::vector<double> pas, pasNus, premiers, premiersNus, derniers, derniersNus;
    fenetre.VisuFiche = false;
    for (qint32 q = 1; q < nombre; ++q) {
        if (fenetre.Question() != q)
            qFatal("step %d landed on question %d", q, fenetre.Question());
        const double plancher = Secondes([&] { repondNue(q, 0); });
        const double t = Secondes([&] { marche->Repond(q, 0); });
        pas.push_back(t);
        pasNus.push_back(plancher);
        if (q <= groupe) {
            premiers.push_back(t);
            premiersNus.push_back(plancher);
        } else if (q >= nombre - groupe) {
            derniers.push_back(t);
            derniersNus.push_back(plancher);
        }
    }
    if (fenetre.Question() != nombre)
        qFatal("the walk ended on question %d", fenetre.Question());
    Ajoute(QStringLiteral("window step by keys, 2000 questions (one frame: 16 ms) vs a bare line edit"), pas,
           pasNus, QStringLiteral("step"), 0, 0.016);
    std::vector<double> p99{P99(pas)}, p99Nus{P99(pasNus)};
    Ajoute(QStringLiteral("window step by keys, p99 (half a frame: 8 ms) vs a bare line edit's p99"), p99,
           p99Nus, QStringLiteral("step"), 0, 0.008);
    Ajoute(QStringLiteral("window step at the last questions vs at the first"), derniers, premiers,
           QStringLiteral("step"), 2);

    const QString brut = dossier + QStringLiteral("/suivant.bin");
    const int fd = ::open(qPrintable(brut), O_WRONLY | O_CREAT | O_APPEND, 0600);
    const QByteArray fiche(int(marche->TailleFiche()), 'x');
    auto ecrit = [&] {
        if (::write(fd, fiche.constData(), size_t(fiche.size())) != fiche.size() || ::fdatasync(fd) != 0)
            qFatal("write");
    };
    std::vector<double> avecVue, sansVue, ecrituresAvec, ecrituresSans;
    for (int r = 0; r < repetitions; ++r) {
        ecrituresAvec.push_back(Secondes(ecrit));
        avecVue.push_back(marche->Fin(true, r));
        ecrituresSans.push_back(Secondes(ecrit));
        sansVue.push_back(marche->Fin(false, r));
    }
    ::close(fd);
    marche.reset();
    Ajoute(QStringLiteral("next respondent, 2000 questions, record view on (default) vs write + fsync"),
           avecVue, ecrituresAvec, QStringLiteral("respondent"), 0, 0.1);
    Ajoute(QStringLiteral("next respondent, 2000 questions, record view off vs write + fsync"), sansVue,
           ecrituresSans, QStringLiteral("respondent"), 0, 0.1);
    // The view costs the operator no frame: within half again the step
    // without it, and the step within one frame.
    Ajoute(QStringLiteral(
               "next respondent, 2000 questions, record view on vs off (goal 1.5x, one frame: 16 ms)"),
           avecVue, sansVue, QStringLiteral("respondent"), 1.5, 0.016);

    // Beside 10,000 files: children in turn, each ending a few respondents.
    const QString peuple = dossier + QStringLiteral("/suivant-peuple");
    Peuple(peuple, 10000);
    const QString donneesPeuple = EtudeFenetre(peuple, nombre);
    const QString donneesSeule = EtudeFenetre(dossier + QStringLiteral("/suivant-seule"), nombre);
    const int parEnfant = 5;
    auto fins = [&](const QString& d, std::vector<double>& temps) {
        QByteArray ligne;
        Enfant({QStringLiteral("--enfant-suivant"), d, dossier, QString::number(parEnfant)}, &ligne);
        for (const QByteArray& t : ligne.split(' '))
            temps.push_back(t.toDouble());
    };
    std::vector<double> parmi, seules;
    for (int r = 0; r < (repetitions + parEnfant - 1) / parEnfant; ++r) {
        fins(donneesSeule, seules);
        fins(donneesPeuple, parmi);
    }
    Ajoute(QStringLiteral("next respondent, 2000 questions, beside 10000 files vs in an empty folder"), parmi,
           seules, QStringLiteral("respondent"), 1.2);
}

// The window's step and the next respondent at 20,000 questions, each
// beside the same at 2,000: children in turn, the step walking the first
// 300 questions of a respondent, the end taking a few respondents.
void MesureTailleFenetre(const QString& dossier, int repetitions)
{
    const QString petite = EtudeFenetre(dossier + QStringLiteral("/taille2000"), 2000);
    const QString grande = EtudeFenetre(dossier + QStringLiteral("/taille20000"), 20000);
    const auto lit = [](const QByteArray& ligne, std::vector<double>& temps) {
        for (const QByteArray& t : ligne.split(' '))
            temps.push_back(t.toDouble());
    };
    std::vector<double> pasPetite, pasGrande, finsPetite, finsGrande;
    const int tours = qMax(1, repetitions / 4);
    const int parEnfant = 5;
    for (int r = 0; r < tours; ++r) {
        for (auto [d, temps] : {std::pair{&petite, &pasPetite}, std::pair{&grande, &pasGrande}}) {
            QByteArray ligne;
            Enfant({QStringLiteral("--enfant-pas"), *d, dossier, QStringLiteral("300")}, &ligne);
            lit(ligne, *temps);
        }
        for (auto [d, temps] : {std::pair{&petite, &finsPetite}, std::pair{&grande, &finsGrande}}) {
            QByteArray ligne;
            Enfant({QStringLiteral("--enfant-suivant"), *d, dossier, QString::number(parEnfant)}, &ligne);
            lit(ligne, *temps);
        }
        std::fprintf(stderr, "  sizes, round %d: step %.2f vs %.2f ms, next respondent %.1f vs %.1f ms\n",
                     r + 1, 1000 * Mediane(pasGrande), 1000 * Mediane(pasPetite), 1000 * Mediane(finsGrande),
                     1000 * Mediane(finsPetite));
    }
    Ajoute(QStringLiteral("window step by keys, 20000 questions vs 2000 (goal 1.5x)"), pasGrande, pasPetite,
           QStringLiteral("step"), 1.5);
    Ajoute(
        QStringLiteral("window step by keys, p99, 20000 questions vs 2000 (goal 1.5x, half a frame: 8 ms)"),
        std::vector<double>{P99(pasGrande)}, std::vector<double>{P99(pasPetite)}, QStringLiteral("step"), 1.5,
        0.008);
    Ajoute(QStringLiteral("next respondent, record view on, 20000 questions vs 2000 (goal 1.5x)"), finsGrande,
           finsPetite, QStringLiteral("respondent"), 1.5);

    // The same steps on studies whose route reads an answer near their
    // start: a step asks again what the answers steer, not every question.
    const QString petiteAiguillee = EtudeFenetre(dossier + QStringLiteral("/aiguillee2000"), 2000, true);
    const QString grandeAiguillee = EtudeFenetre(dossier + QStringLiteral("/aiguillee20000"), 20000, true);
    std::vector<double> aiguilleePetite, aiguilleeGrande;
    for (int r = 0; r < tours; ++r) {
        for (auto [d, temps] :
             {std::pair{&petiteAiguillee, &aiguilleePetite}, std::pair{&grandeAiguillee, &aiguilleeGrande}}) {
            QByteArray ligne;
            Enfant({QStringLiteral("--enfant-pas"), *d, dossier, QStringLiteral("300")}, &ligne);
            lit(ligne, *temps);
        }
        std::fprintf(stderr, "  steered near the start, round %d: step %.2f vs %.2f ms\n", r + 1,
                     1000 * Mediane(aiguilleeGrande), 1000 * Mediane(aiguilleePetite));
    }
    Ajoute(QStringLiteral("window step by keys, steered near the start, 20000 questions vs 2000 (goal 1.5x)"),
           aiguilleeGrande, aiguilleePetite, QStringLiteral("step"), 1.5);
    Ajoute(QStringLiteral("window step by keys, steered near the start, p99, 20000 questions vs 2000 (goal "
                          "1.5x, half a frame: 8 ms)"),
           std::vector<double>{P99(aiguilleeGrande)}, std::vector<double>{P99(aiguilleePetite)},
           QStringLiteral("step"), 1.5, 0.008);
}

// ---- the translation of references --------------------------------------------

// How a study's document comes: none (its questionnaire converted at each
// opening), one that counts its references as it numbers its elements
// (this version's), or one that counts them as the questionnaire does (the
// previous version's, read without translation).
enum class DocumentEtude { Aucun, Traduit, SansTraduction };

// The study `EtudeFenetre` makes, every fourth title and information text
// quoting the answer of the question before it, with its document; the
// name of its data file.
QString EtudeCitations(const QString& dossier, int nombre, DocumentEtude document)
{
    QDir().mkpath(dossier);
    const QString nom = dossier + QStringLiteral("/CIT%1").arg(nombre);
    {
        TvultarParam p;
        p.SetNom(nom);
        Construit(p, nombre, 23);
        for (int i = 3; i < nombre; i += 4) {
            TVultarQuestion* q = p.QuestionFichier(i);
            const QString titre = q->FTitre.Strings(0);
            q->FTitre.Clear();
            q->FTitre.Add(titre + QStringLiteral(" (après #%1)").arg(i));
            q->SetInfSt(QStringLiteral("Réponse précédente : #%1").arg(i));
        }
        p.CreerBuffer();
        p.sauvegarde(23);
    }
    if (document != DocumentEtude::Aucun) {
        TLDVNode doc;
        if (!doc.LoadVultar(nom + QStringLiteral(".P")))
            qFatal("the questionnaire did not convert");
        // No question lacks an element: both counts name the same questions.
        if (document == DocumentEtude::SansTraduction)
            doc.SetReferencesDocument(false);
        if (!doc.SaveToFile(nom + QStringLiteral(".fge"), false, false))
            qFatal("the document was not saved");
    }
    return nom + QStringLiteral(".S01");
}

// The openings of the studies quoting answers, converted and with this
// version's document, each round paired with the same study opened with a
// document read without translation; then the steps by keys, children in
// turn walking the same questions of each.
void MesureTraduction(const QString& dossier, int repetitions, int grandes)
{
    const int tailles[2] = {2000, 20000};
    QString donnees[2][3];
    for (int k = 0; k < 2; ++k)
        for (const DocumentEtude d :
             {DocumentEtude::Aucun, DocumentEtude::Traduit, DocumentEtude::SansTraduction})
            donnees[k][int(d)] = EtudeCitations(
                dossier + QStringLiteral("/citations%1-%2").arg(tailles[k]).arg(int(d)), tailles[k], d);
    auto ouvre = [&](const QString& d) { return Enfant({QStringLiteral("--enfant-ouverture"), d, dossier}); };
    // The first opening makes the data file.
    for (int k = 0; k < 2; ++k)
        for (const QString& d : donnees[k])
            ouvre(d);
    const char* routes[2] = {"converted at the opening", "with this version's .fge"};
    std::vector<double> ouvertures[2][2], sans[2];
    for (int r = 0; r < qMax(repetitions, grandes); ++r)
        for (int k = 0; k < 2; ++k) {
            if (r >= (k == 0 ? repetitions : grandes))
                continue;
            sans[k].push_back(ouvre(donnees[k][int(DocumentEtude::SansTraduction)]));
            ouvertures[k][0].push_back(ouvre(donnees[k][int(DocumentEtude::Aucun)]));
            ouvertures[k][1].push_back(ouvre(donnees[k][int(DocumentEtude::Traduit)]));
            std::fprintf(
                stderr,
                "  titles quoting, %d questions, round %d: %.3f s, %.3f s, without translation %.3f s\n",
                tailles[k], r + 1, ouvertures[k][0].back(), ouvertures[k][1].back(), sans[k].back());
        }
    for (int k = 0; k < 2; ++k)
        for (int v = 0; v < 2; ++v)
            Ajoute(QStringLiteral("open %1 q. quoting, %2, vs without translation (goal 1.2x)")
                       .arg(tailles[k])
                       .arg(QLatin1String(routes[v])),
                   ouvertures[k][v], sans[k], QStringLiteral("open"), 1.2);
    for (int v = 0; v < 2; ++v) {
        const size_t n = ouvertures[1][v].size();
        Ajoute(QStringLiteral("open 20000 q. quoting vs 2000, %1 (goal 10x)").arg(QLatin1String(routes[v])),
               ouvertures[1][v], std::vector<double>(ouvertures[0][v].begin(), ouvertures[0][v].begin() + n),
               QStringLiteral("open"), 10);
    }

    // Steps: the whole first respondent of 2,000 questions, the first 300
    // questions of 20,000; the children of each round one after the other,
    // so that a change of the machine's load falls on both sides.
    const int pas[2] = {tailles[0] - 1, 300};
    const int tours = qMax(1, repetitions / 2);
    for (int k = 0; k < 2; ++k) {
        std::vector<double> temps[3];
        auto marche = [&](DocumentEtude d) {
            QByteArray ligne;
            Enfant({QStringLiteral("--enfant-pas"), donnees[k][int(d)], dossier, QString::number(pas[k])},
                   &ligne);
            for (const QByteArray& t : ligne.split(' '))
                temps[int(d)].push_back(t.toDouble());
        };
        for (int r = 0; r < tours; ++r)
            for (const DocumentEtude d :
                 {DocumentEtude::SansTraduction, DocumentEtude::Aucun, DocumentEtude::Traduit})
                marche(d);
        for (int v = 0; v < 2; ++v) {
            Ajoute(QStringLiteral("step by keys, %1 q. quoting, %2, vs without translation (goal 1.1x)")
                       .arg(tailles[k])
                       .arg(QLatin1String(routes[v])),
                   temps[v], temps[int(DocumentEtude::SansTraduction)], QStringLiteral("step"), 1.1);
            Ajoute(QStringLiteral("step by keys, %1 q. quoting, %2, p99 (8 ms) vs its p99 without")
                       .arg(tailles[k])
                       .arg(QLatin1String(routes[v])),
                   std::vector<double>{P99(temps[v])},
                   std::vector<double>{P99(temps[int(DocumentEtude::SansTraduction)])},
                   QStringLiteral("step"), 0, 0.008);
        }
    }
}

// ---- the recalculation --------------------------------------------------------

// Every stored respondent of a study of 40 questions and two computed ones
// recalculated (`nombre` of them, 1,000 unless fewer are asked for): its
// record read, its route replayed, its computed questions computed, and the
// record written back over itself through the journal. Per respondent,
// beside the two-flush floor of a store.
void MesureRecalcul(const QString& parent, qint64 nombre, int repetitions)
{
    const QString dossier = parent + QStringLiteral("/recalcul");
    QDir().mkpath(dossier);
    const Etude e = Ecrit(dossier, 23, nombre, [](TvultarParam& p) {
        const QString formules[2] = {QStringLiteral("V2+V5"), QStringLiteral("V8*2")};
        for (int k = 0; k < 2; ++k) {
            auto calcul = New<TvultarCalcul>();
            calcul->FTitre.Add(QStringLiteral("Calcul %1").arg(k + 1));
            calcul->SetFormule(formules[k]);
            p.AjouteVraiChamps(std::move(calcul));
        }
    });
    EtudeOuverte etude(e, false, false);
    PlancherDeuxFlush plancher(dossier, e.taille);
    ScriptedMessageBoxes boites;
    std::vector<double> m, p;
    const auto processeur = [] {
        timespec t{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    };
    for (int r = 0; r < repetitions; ++r) {
        p.push_back(Secondes([&] { plancher(int(nombre)); }) / double(nombre));
        const double debut = processeur();
        m.push_back(Secondes([&] {
                        TBilanRecalcul bilan;
                        RecalculerIndividus(etude.s, nullptr, {}, &bilan);
                    }) /
                    double(nombre));
        // What the processor spends, beside what the disk makes it wait.
        std::fprintf(stderr,
                     "  recalculation, round %d: %.3f ms a respondent (processor %.3f ms), floor %.3f ms\n",
                     r + 1, m.back() * 1e3, (processeur() - debut) / double(nombre) * 1e3, p.back() * 1e3);
    }
    Ajoute(QStringLiteral("recalculation, %1 respondents, per respondent vs journal + fdatasync, "
                          "record + fdatasync (goal 2x)")
               .arg(nombre),
           m, p, QStringLiteral("respondent"), 2);
}

// The first load of a questionnaire of 2,000 questions in a fresh process
// (1,999 in the old layout, its limit), each paired with a fresh process
// reading the same file's bytes.
void MesureChargementPremier(const QString& dossier, int repetitions)
{
    const quint8 versions[2] = {21, 23};
    const int nombres[2] = {1999, 2000};
    for (int k = 0; k < 2; ++k) {
        const QString nom = dossier + QStringLiteral("/PREMIER%1").arg(versions[k]);
        {
            TvultarParam p;
            p.SetNom(nom);
            Construit(p, nombres[k], versions[k]);
            p.CreerBuffer();
            p.sauvegarde(versions[k]);
        }
        auto enfant = [&](bool octets) {
            QByteArray ligne;
            Enfant({QStringLiteral("--enfant-chargement"), nom, QString::number(nombres[k]),
                    octets ? QStringLiteral("octets") : QStringLiteral("charge")},
                   &ligne);
            return ligne.toDouble();
        };
        std::vector<double> charges, lectures;
        for (int r = 0; r < repetitions; ++r) {
            lectures.push_back(enfant(true));
            charges.push_back(enfant(false));
        }
        Ajoute(QStringLiteral("first .P load, %1 questions, v%2, fresh process, vs reading its bytes there")
                   .arg(nombres[k])
                   .arg(versions[k]),
               charges, lectures, QStringLiteral("load"), 0, 0.020);
    }
}

void MesureExport(const Etude& e, const QString& dossier)
{
    QByteArray ligne;
    const QString sortie = dossier + QStringLiteral("/export.txt");
    const double t = Enfant({QStringLiteral("--enfant-export"), e.donnees, sortie, dossier}, &ligne);
    const QList<QByteArray> champs = ligne.split(' ');
    if (champs.size() != 2)
        qFatal("export child: %s", ligne.constData());
    Ajoute(QStringLiteral("text export of all respondents, v%1, peak memory vs before it").arg(e.version),
           champs[0].toDouble(), champs[1].toDouble(), QStringLiteral("byte"), 0, 64.0 * 1048576.0);
    std::fprintf(stderr, "  export: %.1f s, %lld bytes\n", t, QFileInfo(sortie).size());
    QFile::remove(sortie);
}

} // namespace

int main(int argc, char** argv)
{
    // The heap as the program prepares it, first thing, everywhere but in
    // the bare window, which stands for Qt alone.
    if (!(argc >= 2 && std::strcmp(argv[1], "--enfant-fenetre-nue") == 0))
        PrepareTas();
    // The offscreen platform says at every window that it cannot do
    // something it need not do here.
    static const QtMessageHandler precedent = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& contexte, const QString& message) {
        if (!message.contains(QLatin1String("propagateSizeHints")))
            precedent(type, contexte, message);
    });
    // The window parts need a platform; a display is used only when asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    {
        const QStringList a = app.arguments();
        if (a.size() == 4 && a[1] == QStringLiteral("--enfant-ouverture"))
            EnfantOuverture(a[2], a[3]);
        if (a.size() == 2 && a[1] == QStringLiteral("--enfant-fenetre-nue"))
            EnfantFenetreNue();
        if (a.size() == 5 && a[1] == QStringLiteral("--enfant-export"))
            EnfantExport(a[2], a[3], a[4]);
        if (a.size() == 5 && a[1] == QStringLiteral("--enfant-foyer"))
            EnfantFoyer(a[2], a[3], a[4].toInt());
        if (a.size() >= 5 && a.size() <= 6 && a[1] == QStringLiteral("--enfant-premier-numero"))
            EnfantPremierNumero(a[2], a[3], a[4].toInt(), a.value(5) == QStringLiteral("fermee"));
        if (a.size() == 5 && a[1] == QStringLiteral("--enfant-suivant"))
            EnfantSuivant(a[2], a[3], a[4].toInt());
        if (a.size() == 5 && a[1] == QStringLiteral("--enfant-pas"))
            EnfantPas(a[2], a[3], a[4].toInt());
        // A study of the window's lines left in `dossier`, opened once (its
        // document made, its data file created), for a profiler to run the
        // children above on: the data file's name on one line. "aiguillee"
        // after the size makes it steered near its start.
        if ((a.size() == 4 || (a.size() == 5 && a[4] == QStringLiteral("aiguillee"))) &&
            a[1] == QStringLiteral("--etude-fenetre")) {
            PrepareBanc(a[2]);
            const QString etude =
                EtudeFenetre(a[2] + QStringLiteral("/etude%1").arg(a[3]), a[3].toInt(), a.size() == 5);
            Enfant({QStringLiteral("--enfant-ouverture"), etude, a[2]});
            std::printf("%s\n", qPrintable(etude));
            return 0;
        }
        if (a.size() == 5 && a[1] == QStringLiteral("--enfant-chargement"))
            EnfantChargement(a[2], a[3].toInt(), a[4] == QStringLiteral("octets"));
    }
    qint64 total = 1000000;
    // Every line with a goal gets at least 20 pairs of samples.
    int repetitions = 20;
    int grandes = -1;
    QString dossierParent = QDir::tempPath();
    QString seule;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QStringLiteral("--respondents"))
            total = args[++i].toLongLong();
        else if (args[i] == QStringLiteral("--repeats"))
            repetitions = args[++i].toInt();
        else if (args[i] == QStringLiteral("--dir"))
            dossierParent = args[++i];
        else if (args[i] == QStringLiteral("--only"))
            seule = args[++i];
        else if (args[i] == QStringLiteral("--large-openings"))
            grandes = args[++i].toInt();
    }
    if (grandes < 0)
        grandes = repetitions;
    auto mesure = [&](const char* partie) { return seule.isEmpty() || seule == QLatin1String(partie); };
    QTemporaryDir dossier(dossierParent + QStringLiteral("/saisie_bench_XXXXXX"));
    if (!dossier.isValid())
        qFatal("no temporary folder");
    std::fprintf(stderr, "writing %lld respondents in both layouts under %s\n", total,
                 qPrintable(dossier.path()));
    const bool donnees = mesure("ouverture") || mesure("individu") || mesure("colonne");
    const Etude anc = donnees ? Ecrit(dossier.path(), 21, total) : Etude{};
    const Etude flx = donnees || mesure("export") ? Ecrit(dossier.path(), 23, total) : Etude{};
    std::fprintf(stderr, "records: %lld bytes (old layout), %lld bytes (stream layout)\n", anc.taille,
                 flx.taille);

    if (mesure("ecriture")) {
        MesureEcriture(dossier.path(), repetitions);
        MesureEcritureCles(dossier.path(), qMin<qint64>(total, 100000), repetitions);
        MesureAttenteMembres(dossier.path(), qMin<qint64>(total, 100000), repetitions);
    }
    if (mesure("ouverture")) {
        for (const Etude* e : {&anc, &flx})
            MesureOuverture(*e, repetitions);
        MesureOuvertureDossierPeuple(dossier.path() + QStringLiteral("/ouverture"), repetitions);
    }
    if (mesure("individu"))
        for (const Etude* e : {&anc, &flx})
            MesureIndividu(*e, total, repetitions);
    if (mesure("colonne")) {
        // One question of all respondents at three sizes; the column cache
        // at the largest.
        for (const qint64 taille : {qint64(10000), qint64(100000)}) {
            if (taille >= total)
                continue;
            const QString sous = dossier.path() + QStringLiteral("/colonne%1").arg(taille);
            QDir().mkpath(sous);
            for (const quint8 version : {quint8(21), quint8(23)})
                MesureColonne(Ecrit(sous, version, taille), taille, repetitions, false);
        }
        for (const Etude* e : {&anc, &flx})
            MesureColonne(*e, total, repetitions, true);
    }
    if (mesure("chargement")) {
        MesureChargement(dossier.path(), repetitions);
        MesureChargementPremier(dossier.path(), repetitions);
    }
    if (mesure("routage"))
        MesureRoutage(repetitions);
    if (mesure("fenetre")) {
        const QString fenetres = dossier.path() + QStringLiteral("/fenetre");
        QDir().mkpath(fenetres);
        PrepareBanc(fenetres);
        MesureOuvertureFenetre(fenetres, repetitions, grandes);
        MesurePasFenetre(fenetres, repetitions);
        MesureTailleFenetre(fenetres, repetitions);
    }
    if (mesure("traduction")) {
        const QString traductions = dossier.path() + QStringLiteral("/traduction");
        QDir().mkpath(traductions);
        PrepareBanc(traductions);
        MesureTraduction(traductions, repetitions, grandes);
    }
    if (mesure("recalcul"))
        MesureRecalcul(dossier.path(), qMin<qint64>(total, 1000), repetitions);
    if (mesure("numeros")) {
        const QString numeros = dossier.path() + QStringLiteral("/numeros");
        QDir().mkpath(numeros);
        PrepareBanc(numeros);
        MesureNumeros(numeros, repetitions);
    }
    if (mesure("export"))
        MesureExport(flx, dossier.path());
    Imprime("engine", "unit: respondent, open, question or step; memory in MiB");
    return 0;
}
