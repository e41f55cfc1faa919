// The numbers that tie the records of a level below: checked by every store,
// under the writers' lock, against what the file holds then.
#include "respondents/tvultarsaisie.h"

#include "platform/entreessorties.h"
#include "platform/exception.h"
#include "platform/tfilestream.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/nomcourtfichier.h"
#include "respondents/tclesfichier.h"
#include "respondents/tfluxsaisie.h"

#include <algorithm>
#include <cstring>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

const QString SErreurLectureCles =
    QStringLiteral("Les numéros des individus du fichier %1 n'ont pas pu être lus");

// The data file beside `donnees` whose short name a key cell holds, by
// its own name (the operator never sees the short one); the short name
// when no file, or more than one, has it. Read only for a refusal.
QString NomFichierParent(const QString& donnees, const QString& nomCourt)
{
    const QString existant = ResolveExistingPath(donnees);
    const QFileInfo info(existant.isEmpty() ? ToNativePath(donnees) : existant);
    QStringList trouves;
    for (const QString& f : info.dir().entryList(QDir::Files))
        if (NomCourtFichier(f) == nomCourt)
            trouves << f;
    return trouves.size() == 1 ? trouves.front() : nomCourt;
}

} // namespace

TClesFichier& TvultarSaisie::Cles()
{
    if (!FCles)
        FCles = std::make_unique<TClesFichier>();
    if (FParam)
        FCles->Prepare(*FParam, FVersion >= 1);
    return *FCles;
}

std::vector<qint32> TvultarSaisie::QuestionsCles()
{
    if (!FParam || FUseTCPClient)
        return {};
    return Cles().Questions();
}

bool TvultarSaisie::LitFichesCles(qint32 n, qint32 nombre, char* octets)
{
    const qint64 t = FParam->TailleIndividu;
    const qint64 position = TailleEntete + qint64(n - 1) * t;
    const qint64 taille = qint64(nombre) * t;
    if (FVersion < 1 && FChargementMemoire) {
        if (position + taille > FFileMemory.Size())
            return false;
        std::memcpy(octets, FFileMemory.Memory() + position, size_t(taille));
        return true;
    }
    if (!FFichier)
        return false;
    if (!FReadOnly) {
        // The writers' lock this opening holds keeps every other writer out;
        // a reader's lock of its own over the record a store holds would
        // give that store's lock up.
        return EntreesSorties::LitA(FFichier->Fichier().Handle(), octets, taille, position) == taille;
    }
    try {
        FFichier->SetPosition(position);
        return FFichier->Read(octets, taille) == taille;
    } catch (const Exception&) {
        return false;
    }
}

void TvultarSaisie::IndexeCles()
{
    TClesFichier& cles = Cles();
    // An opening for entry, or the in-memory copy, is written by this
    // component alone: what its stores noted is what the file holds.
    const bool seul = !FReadOnly || (FVersion < 1 && FChargementMemoire);
    if (seul && cles.Indexe() && cles.NombreIndexe() == FNbIndividu)
        return;
    cles.Commence(FNbIndividu);
    const qint64 t = FParam->TailleIndividu;
    if (t <= 0)
        return;
    const qint32 parBloc = qint32(qBound<qint64>(1, OctetsParLecture / t, qint64(1) << 20));
    QByteArray bloc;
    for (qint32 n = 1; n <= FNbIndividu; n += parBloc) {
        const qint32 nombre = qMin(parBloc, FNbIndividu - n + 1);
        bloc.resize(qsizetype(nombre * t));
        if (!LitFichesCles(n, nombre, bloc.data())) {
            cles.Oublie();
            throw Exception(SErreurLectureCles.arg(QFileInfo(NomComplet()).fileName()));
        }
        for (qint32 i = 0; i < nombre; ++i)
            cles.Note(n + i, bloc.constData() + qint64(i) * t, t);
    }
    cles.Termine();
}

TDetenteurCle TvultarSaisie::Detenteur(size_t k, qint32 Cle, qint32 Place)
{
    TClesFichier& cles = Cles();
    TDetenteurCle d;
    d.Question = cles.QuestionAffichee(k);
    d.Cle = Cle;
    d.Place = Place;
    d.Fichier = QFileInfo(NomComplet()).fileName();
    d.Libre = cles.Libre(k, Cle);
    if (Place < 1)
        return d;
    const qint64 t = FParam->TailleIndividu;
    QByteArray fiche(qsizetype(t), '\0');
    if (LitFichesCles(Place, 1, fiche.data())) {
        d.Texte = cles.PremierTexte(fiche.constData(), t);
        d.Membre = cles.CleParent(fiche.constData(), t, d.FichierParent, d.CleParent);
        if (d.Membre)
            d.FichierParent = NomFichierParent(NomComplet(), d.FichierParent);
    }
    return d;
}

TDetenteurCle TvultarSaisie::DetenteurCle(qint32 Question, qint32 Cle, qint32 Sauf)
{
    TDetenteurCle d;
    if (!FOuvert || !FParam || FUseTCPClient)
        return d;
    const std::vector<qint32> questions = Cles().Questions();
    const auto k = size_t(std::find(questions.begin(), questions.end(), Question) - questions.begin());
    if (k >= questions.size())
        return d;
    IndexeCles();
    return Detenteur(k, Cle, FCles->Detenteur(k, Cle, Sauf));
}

QList<qint32> TvultarSaisie::ClesTenues(qint32 Question)
{
    if (!FOuvert || !FParam || FUseTCPClient)
        return {};
    const std::vector<qint32> questions = Cles().Questions();
    const auto k = size_t(std::find(questions.begin(), questions.end(), Question) - questions.begin());
    if (k >= questions.size())
        return {};
    IndexeCles();
    return FCles->Tenues(k);
}

void TvultarSaisie::VerifieCles(qint32 Place, const QByteArray& Fiche)
{
    if (!FParam || (FVersion < 1 && FUseTCPClient))
        return;
    TClesFichier& cles = Cles();
    if (cles.Questions().empty())
        return;
    IndexeCles();
    const qint64 t = FParam->TailleIndividu;
    for (size_t k = 0; k < cles.Questions().size(); ++k) {
        const qint32 v = cles.Valeur(k, Fiche.constData(), t);
        // A record written again with the number it holds changes nothing:
        // a number two records held before (a file of an earlier version)
        // stays theirs until the operator mends it.
        if (v <= 0 || (Place <= cles.NombreIndexe() && cles.ValeurA(k, Place) == v))
            continue;
        if (const qint32 autre = cles.Detenteur(k, v, Place); autre > 0)
            throw ECleDejaPrise(Detenteur(k, v, autre));
    }
}

void TvultarSaisie::NoteCles(qint32 Place, const QByteArray& Fiche)
{
    if (FCles && FCles->Indexe())
        FCles->Note(Place, Fiche.constData(), Fiche.size());
}
