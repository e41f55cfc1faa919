// Another station, stopped while it holds one of the locks the program takes
// on a data file: it takes the lock, says "tenu" on its standard output,
// stops itself (SIGSTOP), and once continued waits to be killed.
//
//   saisie_verrouilleur poste <data file>             writers' lock (flock, exclusive):
//                                                     a station in quick entry
//   saisie_verrouilleur lecteurjournal <data file>    readers' lock (flock, shared): a
//                                                     reader checking the journal
//   saisie_verrouilleur lecteur <data file> <from> <bytes>
//                                                     a reader's byte-range lock inside
//                                                     one read (the column cache reads
//                                                     1 MiB at a time)
//   saisie_verrouilleur ecrivain <data file> <from> <bytes>
//                                                     both locks of a store, taken by hand:
//                                                     the writers' lock and a writer's
//                                                     byte-range lock on one record
//   saisie_verrouilleur copie <data file> <backup>    the backup itself, not stopped: prints
//                                                     "faite" or "refusee<TAB>reason" once done
//   saisie_verrouilleur enregistre <questionnaire> <n>
//                                                     the program's own store of
//                                                     respondent n, stopped once its
//                                                     journal entry is synced and
//                                                     before its record is written
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "platform/tfilestream.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "respondents/copiedonnees.h"
#include "respondents/tfluxsaisie.h"
#include "respondents/tvultarsaisie.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <QCoreApplication>
#include <QFile>
#include <sys/file.h>
#include <unistd.h>

namespace {

[[noreturn]] void Arrete()
{
    std::printf("tenu\n");
    std::fflush(stdout);
    ::raise(SIGSTOP);
    for (;;)
        ::pause();
}

// The data file's stream of the program, stopped at its first write: the
// store's journal entry is synced, its bytes reserved.
class TFluxArrete : public TFluxSaisie
{
public:
    using TFluxSaisie::TFluxSaisie;
    qint64 Write(const void* buffer, qint64 count) override
    {
        if (count > 100)
            Arrete();
        return TFluxSaisie::Write(buffer, count);
    }
};

int Ouvre(const char* chemin)
{
    return ::open(chemin, O_RDWR | O_CLOEXEC);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QByteArray mode = argv[1];
    if (mode == "poste" || mode == "lecteurjournal") {
        const int fd = Ouvre(argv[2]);
        if (fd < 0 || ::flock(fd, mode == "poste" ? LOCK_EX | LOCK_NB : LOCK_SH | LOCK_NB) != 0)
            return 1;
        Arrete();
    }
    if (mode == "copie" && argc == 4) {
        const TCopieDonnees copie =
            CopieFichierDonnees(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        const QByteArray issue = copie.faite ? QByteArray("faite") : "refusee\t" + copie.raison.toUtf8();
        std::printf("%s\n", issue.constData());
        std::fflush(stdout);
        return copie.faite ? 0 : 1;
    }
    if ((mode == "lecteur" || mode == "ecrivain") && argc == 5) {
        const int fd = Ouvre(argv[2]);
        if (fd < 0 || (mode == "ecrivain" && ::flock(fd, LOCK_EX | LOCK_NB) != 0))
            return 1;
        struct flock verrou
        {
        };
        verrou.l_type = mode == "ecrivain" ? F_WRLCK : F_RDLCK;
        verrou.l_whence = SEEK_SET;
        verrou.l_start = off_t(QByteArray(argv[3]).toLongLong());
        verrou.l_len = off_t(QByteArray(argv[4]).toLongLong());
        if (::fcntl(fd, F_OFD_SETLK, &verrou) != 0)
            return 1;
        Arrete();
    }
    if (mode == "enregistre" && argc == 4) {
        SetMessageBoxHandler([](const MessageBoxRequest&) { return IDOK; });
        TvultarParam param;
        param.SetNom(QString::fromLocal8Bit(argv[2]));
        param.SetEstOuvert(true);
        if (!param.EstOuvert())
            return 1;
        TvultarSaisie::SetFabriqueFlux(
            [](std::unique_ptr<TFileStream> f) { return std::make_unique<TFluxArrete>(std::move(f)); });
        TvultarSaisie saisie;
        saisie.SetParam(&param);
        saisie.SetReadOnly(false);
        saisie.SetOuvert(true);
        const qint32 n = QByteArray(argv[3]).toInt();
        if (!saisie.Ouvert() || n < 1 || n > saisie.NbIndividus())
            return 1;
        saisie.SetIndividu(n);
        QString texte = QStringLiteral("arrete");
        param.GetQuestion(1)->MetReponse(texte);
        try {
            saisie.Enregistrer(n);
        } catch (const Exception&) {
            return 1;
        }
        return 3; // never stopped
    }
    return 2;
}
