/*
 * Lends each reader a questionnaire already read together with its data file, and keeps returned
 * pairs in a map shared by the whole process. The constructor takes back a pair whose files are
 * unchanged or reads a new one; Ouvre opens the data only on demand; the destructor closes it and
 * returns the pair. The mutex guards the map alone, since a pair taken out of it belongs to a
 * single reader.
 */
#include "respondents/lecteurdonnees.h"

#include "platform/exception.h"
#include "platform/winpath.h"
#include "questionnaire/fichiersannexes.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/tvultarsaisie.h"

#include <map>
#include <QFile>
#include <QMutex>
#include <sys/stat.h>
#include <vector>

namespace {

// What a questionnaire's file was when it was read: its identity, size and
// times; all zero for a file that did not exist.
struct EtatQuestionnaire
{
    quint64 device = 0;
    quint64 inode = 0;
    // -1 means no file, as an empty one has size 0; AJour relies on the difference.
    qint64 taille = -1;
    qint64 modification = 0;
    qint64 changement = 0;
    bool operator==(const EtatQuestionnaire&) const = default;
};

EtatQuestionnaire EtatDe(const QString& chemin)
{
    EtatQuestionnaire e;
    struct stat etat
    {
    };
    if (chemin.isEmpty() || ::stat(QFile::encodeName(chemin).constData(), &etat) != 0)
        return e;
    e.device = quint64(etat.st_dev);
    e.inode = quint64(etat.st_ino);
    e.taille = qint64(etat.st_size);
    // Seconds and nanoseconds go into one number: 2 s and 5 ns give 2000000005.
    e.modification = qint64(etat.st_mtim.tv_sec) * 1000000000 + etat.st_mtim.tv_nsec;
    e.changement = qint64(etat.st_ctim.tv_sec) * 1000000000 + etat.st_ctim.tv_nsec;
    return e;
}

} // namespace

struct TLecteurDonnees::Paire
{
    QString cle;
    TvultarParam param;
    // Declared after param, so destroyed before it: the constructor hands it param's address. That
    // address stays good while the pair changes hands, because only the unique_ptr moves.
    TvultarSaisie saisie;
    bool lu = false;
    // The files it was read from, as they were then; without a settings
    // file, the names one made since would most likely bear.
    QString nom, fichierP, fichierStx;
    EtatQuestionnaire etatP, etatStx;

    bool AJour() const
    {
        if (EtatDe(fichierP) != etatP)
            return false;
        if (!fichierStx.isEmpty())
            return EtatDe(fichierStx) == etatStx;
        // The pair was read without settings, so a settings file that has appeared since makes it
        // out of date.
        for (const char* extension : {".Stx", ".STX", ".stx"})
            if (EtatDe(ToNativePath(nom) + QLatin1String(extension)).taille >= 0)
                return false;
        return true;
    }
};

namespace {

// The pairs no reader uses now, by questionnaire and code; a few of each.
constexpr qsizetype kPairesGardees = 4;
QMutex gPairesVerrou;
std::map<QString, std::vector<std::unique_ptr<TLecteurDonnees::Paire>>>& Paires()
{
    static std::map<QString, std::vector<std::unique_ptr<TLecteurDonnees::Paire>>> paires;
    return paires;
}

} // namespace

TLecteurDonnees::TLecteurDonnees(const QString& Questionnaire, const QString& Extension)
{
    const QString cle = Questionnaire + QLatin1Char('|') + Extension;
    {
        QMutexLocker garde(&gPairesVerrou);
        auto it = Paires().find(cle);
        while (it != Paires().end() && !it->second.empty()) {
            // Taken out before it is checked: a pair out of date is destroyed at the end of this
            // turn, and the loop tries the next.
            std::unique_ptr<Paire> p = std::move(it->second.back());
            it->second.pop_back();
            if (p->AJour()) {
                FPaire = std::move(p);
                break;
            }
        }
    }
    if (FPaire)
        return;
    FPaire = std::make_unique<Paire>();
    Paire& p = *FPaire;
    p.cle = cle;
    p.nom = Questionnaire;
    p.fichierP = FichiersAnnexes::Trouver(Questionnaire, QStringLiteral(".P"));
    p.fichierStx = FichiersAnnexes::Trouver(Questionnaire, QStringLiteral(".Stx"));
    // Noted before the reading: a file changed meanwhile then makes the pair look out of date,
    // where a later note would pass old content as current.
    p.etatP = EtatDe(p.fichierP);
    p.etatStx = EtatDe(p.fichierStx);
    try {
        p.param.SetNom(Questionnaire);
        // Its settings items say which questions tie a level below.
        p.param.SetGereStx(true);
        p.param.SetFichierStx(true);
        p.param.SetEstOuvert(true);
        p.lu = p.param.EstOuvert();
    } catch (const Exception&) {
        p.lu = false;
    }
    p.saisie.SetParam(&p.param);
    p.saisie.SetExtension(Extension);
}

TLecteurDonnees::~TLecteurDonnees()
{
    if (!FPaire)
        return;
    // An exception must not leave a destructor; a pair whose data file fails to close is dropped,
    // not kept.
    try {
        FPaire->saisie.SetOuvert(false);
    } catch (const Exception&) {
        return;
    }
    // A failed reading is not kept, so the next reader tries the files again.
    if (!FPaire->lu)
        return;
    QMutexLocker garde(&gPairesVerrou);
    auto& libres = Paires()[FPaire->cle];
    // With four already kept, the pair stays in FPaire and is destroyed with the reader.
    if (libres.size() < size_t(kPairesGardees))
        libres.push_back(std::move(FPaire));
}

TLecteurDonnees::TLecteurDonnees(TLecteurDonnees&&) noexcept = default;
// The pair this reader held is destroyed here, without going back to the map.
TLecteurDonnees& TLecteurDonnees::operator=(TLecteurDonnees&&) noexcept = default;

TvultarParam* TLecteurDonnees::Param() const
{
    return FPaire && FPaire->lu ? &FPaire->param : nullptr;
}

bool TLecteurDonnees::Ouvre()
{
    if (!FPaire || !FPaire->lu)
        return false;
    TvultarSaisie& s = FPaire->saisie;
    if (s.Ouvert())
        return true;
    // A level nobody entered yet has no data file: nothing stored there.
    if (!FileExists(s.NomComplet()))
        return false;
    s.SetReadOnly(true);
    s.SetOuvert(true);
    if (!s.Ouvert())
        throw Exception(QStringLiteral("Fichier de données inaccessible : %1").arg(s.NomComplet()));
    return true;
}

TvultarSaisie& TLecteurDonnees::Saisie() const
{
    // No check here: a reader that has been moved from has no pair to give.
    return FPaire->saisie;
}
