#include "respondents/tfluxsaisie.h"

#include "platform/entreessorties.h"
#include "platform/exception.h"

#include <cstring>
#include <optional>

TFluxSaisie::TFluxSaisie(std::unique_ptr<TFileStream> fichier) : FFichier(std::move(fichier))
{
    FPosition = FFichier->Position();
    FAttente = [this](const EntreesSorties::TConflitVerrou& conflit) -> QString {
        return TexteRaison(conflit) + QStringLiteral(", attente...");
    };
}

TFluxSaisie::~TFluxSaisie()
{
    // Before the file closes, which would let its number go to another file.
    Libere();
}

qint64 TFluxSaisie::Read(void* buffer, qint64 count)
{
    // A positioned read of the file itself: one system call, no read-ahead
    // kept in the process, so a record written by another program since the
    // last read is seen. Every write of the data file is flushed before the
    // component reads again, so nothing written here waits in a buffer. The
    // range is locked against writes of other openings for the read's
    // length, so that a record being written is read old or new, never
    // part of each.
    if (count <= 0)
        return 0;
    char* octets = static_cast<char*>(buffer);
    if (FVueCles.isEmpty())
        return LitSansVueCles(octets, count);
    // The records laid over that the read reaches are read whole with it,
    // under one lock, to know whether the file still holds what they
    // replace.
    const qint64 depart = FPosition;
    qint64 debut = depart;
    qint64 fin = depart + count;
    for (const FicheRemplacee& f : std::as_const(FVueCles))
        if (f.position < depart + count && f.position + f.trouvee.size() > depart) {
            debut = qMin(debut, f.position);
            fin = qMax(fin, f.position + qint64(f.trouvee.size()));
        }
    // The `lus` bytes read at `zone` from byte `origine` of the file, each
    // record they hold whole as it was found shown as it will be.
    const auto recouvre = [this](char* zone, qint64 origine, qint64 lus) {
        for (const FicheRemplacee& f : std::as_const(FVueCles))
            if (f.position >= origine && f.position + f.trouvee.size() <= origine + lus &&
                std::memcmp(zone + (f.position - origine), f.trouvee.constData(), size_t(f.trouvee.size())) ==
                    0)
                std::memcpy(zone + (f.position - origine), f.vue.constData(), size_t(f.vue.size()));
    };
    if (debut == depart && fin == depart + count) {
        const qint64 lus = LitSansVueCles(octets, count);
        recouvre(octets, depart, lus);
        return lus;
    }
    QByteArray tout(qsizetype(fin - debut), '\0');
    FPosition = debut;
    const qint64 lusTout = LitSansVueCles(tout.data(), tout.size());
    recouvre(tout.data(), debut, lusTout);
    const qint64 lus = qBound<qint64>(0, debut + lusTout - depart, count);
    if (lus > 0)
        std::memcpy(octets, tout.constData() + (depart - debut), size_t(lus));
    FPosition = depart + lus;
    return lus;
}

qint64 TFluxSaisie::LitSansVueCles(char* octets, qint64 count)
{
    if (FVueDisque < 0) {
        // Inside the range a store holds, its writers' lock already keeps
        // every other writer out; a reader's lock of this same opening would
        // turn it into a reader's, and its release would leave the range to
        // anyone while the store goes on.
        std::optional<EntreesSorties::VerrouPlage> verrou;
        if (!DansReserve(FPosition, count)) {
            verrou.emplace(FFichier->Handle(), false, FPosition, count, RaisonAttente());
            if (verrou->Occupe())
                Refuse(verrou->Conflit());
        }
        const qint64 lus = EntreesSorties::LitA(FFichier->Handle(), octets, count, FPosition);
        FPosition += lus;
        return lus;
    }
    // The view and the file it was judged on, checked and read as one (under
    // a store's own range, as above, without a lock that would undo it).
    std::optional<EntreesSorties::VerrouPlage> verrou;
    if (!FReserve) {
        verrou.emplace(FFichier->Handle(), false, 0, 0, RaisonAttente());
        if (verrou->Occupe())
            Refuse(verrou->Conflit());
    }
    qint64 lus = EntreesSorties::LitA(FFichier->Handle(), octets, count, FPosition);
    if (VueValide()) {
        // Bytes past the file's end come from the records laid over it.
        const qint64 voulus = qBound<qint64>(0, FVueTaille - FPosition, count);
        if (lus < voulus)
            std::memset(octets + qMax<qint64>(lus, 0), 0, size_t(voulus - qMax<qint64>(lus, 0)));
        lus = voulus;
        for (const auto& [position, fiche] : std::as_const(FVueFiches)) {
            const qint64 de = qMax(FPosition, position);
            const qint64 a = qMin(FPosition + lus, position + qint64(fiche.size()));
            for (qint64 i = de; i < a; ++i)
                octets[i - FPosition] = fiche[qsizetype(i - position)];
        }
    }
    FPosition += lus;
    return lus;
}

void TFluxSaisie::SetVue(qint64 tailleDisque, qint64 taille, const QList<QPair<qint64, QByteArray>>& fiches,
                         const QList<QPair<qint64, QByteArray>>& trouves)
{
    FVueDisque = tailleDisque;
    FVueTaille = taille;
    FVueFiches = fiches;
    FVueTrouves = trouves;
}

bool TFluxSaisie::VueValide() const
{
    if (FVueDisque < 0)
        return false;
    bool valide = FFichier->Size() == FVueDisque;
    QByteArray lu;
    for (qsizetype i = 0; valide && i < FVueTrouves.size(); ++i) {
        const auto& [position, octets] = FVueTrouves[i];
        lu.resize(octets.size());
        valide = EntreesSorties::LitA(FFichier->Handle(), lu.data(), lu.size(), position) == lu.size() &&
                 lu == octets;
    }
    if (!valide)
        FVueDisque = -1;
    return valide;
}

qint64 TFluxSaisie::Write(const void* buffer, qint64 count)
{
    // Reads leave the file's own position alone: it joins the stream's first.
    if (FFichier->Position() != FPosition)
        FFichier->Seek(FPosition, TSeekOrigin::soBeginning);
    std::unique_ptr<EntreesSorties::VerrouPlage> verrou;
    if (!DansReserve(FPosition, count)) {
        verrou = std::make_unique<EntreesSorties::VerrouPlage>(FFichier->Handle(), true, FPosition, count,
                                                               RaisonAttente());
        // Held by another opening past the wait: nothing is written.
        if (verrou->Occupe())
            return 0;
    }
    const qint64 n = FFichier->Write(buffer, count);
    FPosition = FFichier->Position();
    return n;
}

bool TFluxSaisie::Reserve(qint64 debut, qint64 taille, EntreesSorties::TConflitVerrou& conflit)
{
    Libere();
    auto verrou = std::make_unique<EntreesSorties::VerrouPlage>(FFichier->Handle(), true, debut, taille,
                                                                RaisonAttente());
    if (verrou->Occupe()) {
        conflit = verrou->Conflit();
        return false;
    }
    FReserve = std::move(verrou);
    FReserveDebut = debut;
    FReserveTaille = taille;
    return true;
}

void TFluxSaisie::Libere()
{
    FReserve.reset();
}

qint64 TFluxSaisie::LitReserve(qint64 position, void* buffer, qint64 count)
{
    if (!FReserve || count <= 0 || position < FReserveDebut || position >= FReserveDebut + FReserveTaille)
        return 0;
    const qint64 voulus = qMin(count, FReserveDebut + FReserveTaille - position);
    return EntreesSorties::LitA(FFichier->Handle(), static_cast<char*>(buffer), voulus, position);
}

bool TFluxSaisie::DansReserve(qint64 debut, qint64 taille) const
{
    return FReserve && debut >= FReserveDebut && debut + taille <= FReserveDebut + FReserveTaille;
}

QString TFluxSaisie::TexteRaison(const EntreesSorties::TConflitVerrou& conflit) const
{
    return FRaison ? FRaison(conflit) : EntreesSorties::TexteConflit(conflit);
}

void TFluxSaisie::Refuse(const EntreesSorties::TConflitVerrou& conflit) const
{
    throw Exception(TexteRaison(conflit));
}

qint64 TFluxSaisie::Seek(qint64 offset, TSeekOrigin origin)
{
    // Only the stream's position moves: reads say where they read, writes
    // move the file there when they come.
    qint64 cible = offset;
    if (origin == TSeekOrigin::soCurrent)
        cible = FPosition + offset;
    else if (origin == TSeekOrigin::soEnd)
        cible = Size() + offset;
    FPosition = cible < 0 ? 0 : cible;
    return FPosition;
}

qint64 TFluxSaisie::Size() const
{
    if (FVueDisque >= 0) {
        std::optional<EntreesSorties::VerrouPlage> verrou;
        if (!FReserve) {
            verrou.emplace(FFichier->Handle(), false, 0, 0, RaisonAttente());
            if (verrou->Occupe())
                Refuse(verrou->Conflit());
        }
        if (VueValide())
            return FVueTaille;
    }
    return FFichier->Size();
}

void TFluxSaisie::SetSize(qint64 newSize)
{
    if (FFichier->Position() != FPosition)
        FFichier->Seek(FPosition, TSeekOrigin::soBeginning);
    // A store undoing its append cuts the file back inside the range it
    // holds: a lock of the whole file, once released, would release that
    // range with it.
    const qint64 taille = FFichier->Size();
    const qint64 de = qMin(taille, newSize);
    std::optional<EntreesSorties::VerrouPlage> verrou;
    if (!(FReserve && de >= FReserveDebut && qMax(taille, newSize) <= FReserveDebut + FReserveTaille)) {
        verrou.emplace(FFichier->Handle(), true, 0, 0, RaisonAttente());
        if (verrou->Occupe())
            Refuse(verrou->Conflit());
    }
    FFichier->SetSize(newSize);
    FPosition = FFichier->Position();
}

void TFluxSaisie::FlushToDisk()
{
    // Every write reaches the descriptor in its own call (TFileStream::Write),
    // so nothing waits in a buffer of ours. The data and what reading them
    // back needs (an append's new size) are synced; the file's times are not
    // worth a flush of their own at every store.
    if (!EntreesSorties::SynchroniseDonnees(FFichier->Handle()))
        throw EWriteError(SWriteError);
}
