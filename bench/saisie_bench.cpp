// Times the engine's paths at scale, each beside its floor in the same
// process (a plain system call or a sequential scan of the same bytes), and
// prints the medians and their ratios. The data files are written here, into
// a temporary folder, with the bytes of the engine's own record writers.
//
//   saisie_bench [--respondents N] [--repeats R] [--dir FOLDER] [--only PART]
//
// PART, to time one part alone (under a profiler, say): ecriture, ouverture,
// individu, colonne, chargement, routage, fenetre (the main window: opening a
// study, the steps of one respondent, the next respondent) or export (the
// text export's peak memory).
//
// The window runs on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise; the openings are timed in child processes of this program,
// from their start to their first paint.
#include "entry/options/exportetexte.h"
#include "entry/options/toptiondocvultar.h"
#include "entry/screens/imprimantepapier.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tfoprinc.h"
#include "paper/drawings/registerpaperdrawings.h"
#include "paper/layout/registerpaperlayout.h"
#include "platform/commandline.h"
#include "platform/messagebox.h"
#include "platform/scripteddialogs.h"
#include "platform/standardfolders.h"
#include "platform/tfilestream.h"
#include "platform/tfont.h"
#include "respondents/tvultarobjinternecustom.h"
#include "survey/document/registersurveydocument.h"
#include "survey/elements/registreclassesdv.h"
#include "survey/elements/registreemetteurspages.h"
#include "survey/model/registersurveymodel.h"
#include "survey/questions/lecturescorequali.h"
#include "survey/questions/registrequestionsdv.h"
#include "platform/tmemorystream.h"
#include "questionnaire/real48.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tvultarinfouser.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tjournalfiches.h"
#include "respondents/tvultarinfofichieritem.h"
#include "respondents/tvultaropen.h"
#include "respondents/tvultarsaisie.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;

double Secondes(const std::function<void()>& f)
{
    const auto debut = Horloge::now();
    f();
    return std::chrono::duration<double>(Horloge::now() - debut).count();
}

double Mediane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

struct Ligne
{
    QString nom;
    double moteur; // seconds per unit
    double plancher;
    QString unite;
    double borne; // 0: none
    double plafond = 0; // bound on the engine's own figure (seconds or bytes); 0: none
};

std::vector<Ligne> Tableau;

// The engine and its floor, alternately, `repetitions` times; medians per unit.
void Compare(const QString& nom, int repetitions, double unites, const QString& unite, double borne,
             const std::function<void()>& moteur, const std::function<void()>& plancher)
{
    std::vector<double> m, p;
    for (int i = 0; i < repetitions; ++i) {
        p.push_back(Secondes(plancher) / unites);
        m.push_back(Secondes(moteur) / unites);
    }
    Tableau.push_back({nom, Mediane(m), Mediane(p), unite, borne});
    std::fprintf(stderr, "  %s: %.3g s vs %.3g s per %s\n", qPrintable(nom), Mediane(m), Mediane(p),
                 qPrintable(unite));
}

void Ajoute(const QString& nom, double moteur, double plancher, const QString& unite, double borne,
            double plafond = 0)
{
    Tableau.push_back({nom, moteur, plancher, unite, borne, plafond});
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
            t->FTitre.Add(liens && i % 15 == 9 ? QStringLiteral("{LINK}") : QStringLiteral("Texte %1").arg(i + 1));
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
    QString nom;      // questionnaire path without extension
    QString donnees;  // data file
    qint64 taille = 0; // record size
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

Etude Ecrit(const QString& dossier, quint8 version, qint64 nombre)
{
    Etude e;
    e.version = version;
    e.nom = dossier + QStringLiteral("/ENQ%1").arg(version);
    {
        TvultarParam p;
        p.SetNom(e.nom); // a questionnaire keeps its name while open
        Construit(p, 40, version);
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
    const QByteArray fiche(int(e.taille), 'x');
    const QString brut = dossier + QStringLiteral("/brut.bin");
    const int fd = ::open(qPrintable(brut), O_WRONLY | O_CREAT | O_APPEND, 0600);
    Compare(QStringLiteral("append + fsync (Enregistrer) vs write + fsync"), repetitions, nombre,
            QStringLiteral("respondent"), 0,
            [&] {
                for (int i = 0; i < nombre; ++i)
                    s.Enregistrer(-1);
            },
            [&] {
                for (int i = 0; i < nombre; ++i) {
                    if (::write(fd, fiche.constData(), size_t(fiche.size())) != fiche.size() || ::fsync(fd) != 0)
                        qFatal("write");
                }
            });
    ::close(fd);
}

void MesureOuverture(const Etude& e, int repetitions)
{
    EtudeOuverte etude(e, false);
    TvultarSaisie& s = etude.s;
    const int nombre = 200;
    Compare(QStringLiteral("open + count, v%1 vs stat").arg(e.version), repetitions, nombre, QStringLiteral("open"), 0,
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
    Compare(QStringLiteral("Individu := n, v%1 vs pread of the record").arg(e.version), repetitions, nombre,
            QStringLiteral("respondent"), 3,
            [&] {
                for (const qint32 n : ordre) {
                    s.SetIndividu(n);
                }
                s.SetIndividu(0);
            },
            [&] {
                for (const qint32 n : ordre) {
                    if (::pread(fd, fiche.data(), fiche.size(), TvultarSaisie::TailleEntete + (n - 1) * e.taille) !=
                        ssize_t(fiche.size()))
                        qFatal("pread");
                    Puits = Puits + fiche[5];
                }
            });
    ::close(fd);
}

void MesureColonne(const Etude& e, qint64 total, int repetitions)
{
    EtudeOuverte etude(e, true);
    TvultarParam& p = etude.p;
    TvultarSaisie& s = etude.s;
    const std::vector<qint32> question{2};
    TVultarQuestion* q2 = p.QuestionFichier(1);
    // The engine must find what the scan finds.
    double sommeMoteur = 0;
    Compare(QStringLiteral("litVariable, one question of all, v%1 vs scan").arg(e.version), repetitions, double(total),
            QStringLiteral("respondent"), 3,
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
        std::fprintf(stderr, "  !! litVariable v%d and the scan disagree: %.0f vs %.0f\n", e.version, sommeMoteur,
                     Balayage(e));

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
            std::fprintf(stderr, "  !! the column cache's first pass v%d and litVariable disagree: %.0f vs %.0f\n",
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
            std::fprintf(stderr, "  !! the column cache v%d and litVariable disagree: %.0f vs %.0f\n", e.version,
                         somme, sommeMoteur);
        auto item = cache.Fichiers().Item(e.donnees, false);
        memoire = item->TailleBuffer() + item->TailleSuivi();
    }
    Ajoute(QStringLiteral("column cache, first pass, v%1 vs scan").arg(e.version), Mediane(premiers),
           Mediane(planchers), QStringLiteral("respondent"), 3);
    Ajoute(QStringLiteral("column cache, later pass, v%1 vs scan").arg(e.version), Mediane(suivants),
           Mediane(planchers), QStringLiteral("respondent"), 2);
    const double colonne = double(e.largeurCellule) * double(total);
    Ajoute(QStringLiteral("column cache memory, v%1 vs the column's bytes").arg(e.version), double(memoire), colonne,
           QStringLiteral("byte"), 3);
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
    Ajoute(QStringLiteral(".P load (1999 questions), stream layout vs old layout"), Mediane(flux), Mediane(ancien),
           QStringLiteral("question"), 1.5);
    Ajoute(QStringLiteral(".P load, stream layout vs reading its bytes"), Mediane(flux), Mediane(lectureFlux),
           QStringLiteral("question"), 0);
}

void MesureRoutage(int repetitions)
{
    double parPas[2][3] = {};
    const int tailles[3] = {200, 2000, 10000};
    for (int lien = 0; lien < 2; ++lien) {
        for (int k = 0; k < 3; ++k) {
            TvultarParam p;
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
            std::vector<double> mesures;
            for (int r = 0; r < repetitions; ++r) {
                // Walks enough for a few hundred thousand steps, whatever the size.
                const int marches = qMax(1, 400000 / tailles[k]);
                qint64 pas = 0;
                const double t = Secondes([&] {
                    for (int m = 0; m < marches; ++m)
                        for (qint32 q = 1; q <= p.NbQuestionsAffichage();) {
                            p.Calcul(q);
                            q = p.QSuivante(q);
                            ++pas;
                        }
                });
                mesures.push_back(t / double(pas));
            }
            parPas[lien][k] = Mediane(mesures);
        }
    }
    for (int k = 0; k < 3; ++k)
        Ajoute(QStringLiteral("next question + Calcul, %1 questions, UseLink vs without").arg(tailles[k]), parPas[1][k],
               parPas[0][k], QStringLiteral("step"), k == 2 ? 3 : 0);
    Ajoute(QStringLiteral("a step at 10000 questions vs at 200, UseLink (linear walk: ~1)"), parPas[1][2], parPas[1][0],
           QStringLiteral("step"), 0);
    Ajoute(QStringLiteral("a step at 10000 questions vs at 200, without UseLink"), parPas[0][2], parPas[0][0],
           QStringLiteral("step"), 0);
}

// ---- the main window --------------------------------------------------------------

// The classes and folders the program sets up at its start; the program's
// own folders live under `dossier`.
void PrepareProgramme(const QString& dossier)
{
    RegisterObjInterneClasses();
    RegisterSurveyModelClasses();
    RegisterSurveyDocumentClasses();
    RegisterPaperLayoutClasses();
    RegisterPaperDrawingsClasses();
    InstalleImprimantePapier();
    RegisterEntryOptionsClasses();
    RegistreClassesObjetsDV();
    RegistreClassesQuestionsDV();
    RegistreClassesActionsDV();
    EnregistreEmetteursPages();
    EnregistreLecteurScoreQuali();
    RegisterFontSubstitutes();
    StandardFolders::SetRoot(dossier + QStringLiteral("/home"));
    QDir().mkpath(dossier + QStringLiteral("/prog"));
    StandardFolders::SetModulePath(dossier + QStringLiteral("/prog/Saisie"));
    CommandLine::SetParameters({});
}

// A study of `nombre` questions in the stream layout, without a document
// file (opening converts its questionnaire) and without respondents; the
// name of its data file.
QString EtudeFenetre(const QString& dossier, int nombre)
{
    const QString nom = dossier + QStringLiteral("/FEN%1").arg(nombre);
    TvultarParam p;
    p.SetNom(nom);
    Construit(p, nombre, 23);
    p.CreerBuffer();
    p.sauvegarde(23);
    return nom + QStringLiteral(".S01");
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

[[noreturn]] void EnfantOuverture(const QString& donnees, const QString& dossier)
{
    PrepareProgramme(dossier);
    ScriptedMessageBoxes boites;
    TFoPrinc fenetre;
    if (!fenetre.Execute(nullptr, donnees, 0, false, 0) || fenetre.Question() != 1)
        qFatal("the study did not open on its first question");
    Peint(fenetre);
}

[[noreturn]] void EnfantFenetreNue()
{
    QWidget fenetre;
    fenetre.setWindowTitle(QStringLiteral("Saisie"));
    fenetre.showMaximized();
    Peint(fenetre);
}

// The peak resident memory of the export of a data file, and the peak
// before it, in bytes, on one line.
[[noreturn]] void EnfantExport(const QString& donnees, const QString& sortie, const QString& dossier)
{
    PrepareProgramme(dossier);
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
    if (ExporteTexte(sortie, QString(), QStringLiteral(";"), true, false, donnees, QString(), QString(), false,
                     false) != 0)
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

void MesureOuvertureFenetre(const QString& dossier, int repetitions)
{
    const int tailles[3] = {200, 2000, 20000};
    double ouverture[3] = {};
    std::vector<double> nue;
    for (int r = 0; r < repetitions; ++r)
        nue.push_back(Enfant({QStringLiteral("--enfant-fenetre-nue")}));
    for (int k = 0; k < 3; ++k) {
        const QString donnees = EtudeFenetre(dossier, tailles[k]);
        std::vector<double> t;
        // The largest study is opened once a run.
        for (int r = 0; r < (tailles[k] > 2000 ? 1 : repetitions); ++r)
            t.push_back(Enfant({QStringLiteral("--enfant-ouverture"), donnees, dossier}));
        ouverture[k] = Mediane(t);
        std::fprintf(stderr, "  opening %d questions: %.3f s\n", tailles[k], ouverture[k]);
    }
    const double plancher = Mediane(nue);
    for (int k = 0; k < 3; ++k)
        Ajoute(QStringLiteral("open a study of %1 questions, start to painted, vs a bare window").arg(tailles[k]),
               ouverture[k], plancher, QStringLiteral("open"), k == 1 ? 4 : 0);
    Ajoute(QStringLiteral("open a study of 20000 questions vs one of 2000"), ouverture[2], ouverture[1],
           QStringLiteral("open"), 10);
}

// One respondent of the 2000-question study walked question by question in
// the real window (classic display): each step types the answer into the
// widget shown, moves on and paints what changed. Then the step past the last question,
// which stores the respondent and shows the next one's first question.
void MesurePasFenetre(const QString& dossier, int repetitions)
{
    const int nombre = 2000;
    const QString donnees = EtudeFenetre(dossier, nombre);
    ScriptedMessageBoxes boites;
    TFoPrinc fenetre;
    if (!fenetre.Execute(nullptr, donnees, 0, false, 0) || fenetre.Question() != 1)
        qFatal("the study did not open on its first question");
    QCoreApplication::processEvents();
    // The store is asked through a message box, not the record view.
    fenetre.VisuFiche = false;
    // The first and last 30 steps: the same mix of question kinds.
    const int groupe = 30;
    std::vector<double> pas, premiers, derniers, suivants;
    for (int r = 0; r < repetitions; ++r) {
        for (qint32 q = 1; q <= nombre; ++q) {
            if (fenetre.Question() != q)
                qFatal("step %d landed on question %d", q, fenetre.Question());
            if (q == nombre)
                boites.Answer(IDYES); // "Souhaitez-vous sauvegarder ce questionnaire ?"
            const double t = Secondes([&] {
                if (fenetre.Nb->currentIndex() == TFoPrinc::PageQuali) {
                    QTest::keyClicks(fenetre.SaisieQuali, QStringLiteral("%1").arg(1 + (r + q) % 5));
                } else {
                    fenetre.Edit1->setText((q - 1) % 3 == 0 ? QStringLiteral("texte %1").arg(q)
                                                             : QString::number((r * 13 + q) % 100000));
                }
                if (fenetre.Question() == q)
                    fenetre.QuestSuiv(true);
                // Paints what the move changed, as the event loop would.
                QCoreApplication::processEvents();
            });
            if (q == nombre) {
                suivants.push_back(t);
                continue;
            }
            pas.push_back(t);
            if (q <= groupe)
                premiers.push_back(t);
            else if (q >= nombre - groupe)
                derniers.push_back(t);
        }
        if (fenetre.Question() != 1)
            qFatal("the next respondent did not start at question 1 (%d)", fenetre.Question());
    }
    std::sort(pas.begin(), pas.end());
    const double p99 = pas[size_t(double(pas.size() - 1) * 0.99)];
    Ajoute(QStringLiteral("window step, 2000 questions, p50 (one frame: 16 ms)"), Mediane(pas), 0,
           QStringLiteral("step"), 0, 0.016);
    Ajoute(QStringLiteral("window step, 2000 questions, p99 (one frame: 16 ms)"), p99, 0, QStringLiteral("step"),
           0, 0.016);
    Ajoute(QStringLiteral("window step at the last questions vs at the first"), Mediane(derniers),
           Mediane(premiers), QStringLiteral("step"), 2);

    // The floor of the next respondent: writing its record and syncing.
    const QString brut = dossier + QStringLiteral("/suivant.bin");
    const int fd = ::open(qPrintable(brut), O_WRONLY | O_CREAT | O_APPEND, 0600);
    const QByteArray fiche(int(fenetre.Param()->TailleIndividu), 'x');
    std::vector<double> ecritures;
    for (int r = 0; r < repetitions; ++r)
        ecritures.push_back(Secondes([&] {
            if (::write(fd, fiche.constData(), size_t(fiche.size())) != fiche.size() || ::fsync(fd) != 0)
                qFatal("write");
        }));
    ::close(fd);
    Ajoute(QStringLiteral("next respondent, 2000 questions, vs write + fsync of its record"), Mediane(suivants),
           Mediane(ecritures), QStringLiteral("respondent"), 0, 0.1);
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

void Imprime()
{
    std::printf("\n%-66s %12s %12s %8s %9s\n", "path vs floor (medians, same run)", "engine", "floor", "ratio",
                "bound");
    for (const Ligne& l : Tableau) {
        const double ratio = l.plancher > 0 ? l.moteur / l.plancher : 0;
        const bool octets = l.unite == QStringLiteral("byte");
        auto format = [&](double v) -> QString {
            if (octets)
                return QString::number(v / 1048576.0, 'f', 1) + QStringLiteral(" MiB");
            if (v >= 0.1)
                return QString::number(v * 1e3, 'f', 1) + QStringLiteral(" ms");
            return QString::number(v * 1e6, 'f', 3) + QStringLiteral(" us");
        };
        QString borne;
        bool depasse = false;
        if (l.borne > 0) {
            borne = QStringLiteral("<=") + QString::number(l.borne);
            depasse = ratio > l.borne;
        } else if (l.plafond > 0) {
            borne = QStringLiteral("<=") +
                    (octets ? QString::number(l.plafond / 1048576.0) + QStringLiteral("MiB")
                            : QString::number(l.plafond * 1e3) + QStringLiteral("ms"));
            depasse = l.moteur > l.plafond;
        }
        std::printf("%-66s %12s %12s %8.2f %9s%s\n", qPrintable(l.nom), qPrintable(format(l.moteur)),
                    qPrintable(format(l.plancher)), ratio, qPrintable(borne), depasse ? "  OVER" : "");
    }
    std::printf("(times per %s)\n", "unit: respondent, open, question or step; memory in MiB");
}

} // namespace

int main(int argc, char** argv)
{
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
    }
    qint64 total = 1000000;
    int repetitions = 5;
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
    }
    auto mesure = [&](const char* partie) { return seule.isEmpty() || seule == QLatin1String(partie); };
    QTemporaryDir dossier(dossierParent + QStringLiteral("/saisie_bench_XXXXXX"));
    if (!dossier.isValid())
        qFatal("no temporary folder");
    std::fprintf(stderr, "writing %lld respondents in both layouts under %s\n", total, qPrintable(dossier.path()));
    const bool donnees = mesure("ouverture") || mesure("individu") || mesure("colonne");
    const Etude anc = donnees ? Ecrit(dossier.path(), 21, total) : Etude{};
    const Etude flx = donnees || mesure("export") ? Ecrit(dossier.path(), 23, total) : Etude{};
    std::fprintf(stderr, "records: %lld bytes (old layout), %lld bytes (stream layout)\n", anc.taille, flx.taille);

    if (mesure("ecriture"))
        MesureEcriture(dossier.path(), repetitions);
    if (mesure("ouverture"))
        for (const Etude* e : {&anc, &flx})
            MesureOuverture(*e, repetitions);
    if (mesure("individu"))
        for (const Etude* e : {&anc, &flx})
            MesureIndividu(*e, total, repetitions);
    if (mesure("colonne"))
        for (const Etude* e : {&anc, &flx})
            MesureColonne(*e, total, repetitions);
    if (mesure("chargement"))
        MesureChargement(dossier.path(), repetitions);
    if (mesure("routage"))
        MesureRoutage(repetitions);
    if (mesure("fenetre")) {
        const QString fenetres = dossier.path() + QStringLiteral("/fenetre");
        QDir().mkpath(fenetres);
        PrepareProgramme(fenetres);
        MesureOuvertureFenetre(fenetres, repetitions);
        MesurePasFenetre(fenetres, qMax(1, repetitions / 2));
    }
    if (mesure("export"))
        MesureExport(flx, dossier.path());
    Imprime();
    return 0;
}
