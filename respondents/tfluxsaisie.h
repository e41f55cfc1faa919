#pragma once
#include "platform/entreessorties.h"
#include "platform/tfilestream.h"

#include <memory>
#include <QByteArray>
#include <QList>
#include <QPair>

// The open data file as the data file component sees it: a stream over the
// file plus the flush that makes a written respondent durable. Every byte the
// component reads or writes goes through this object, so tests put a
// subclass in its place (TvultarSaisie::SetFabriqueFlux) to make writes or
// flushes fail the way a full or failing disk does.
class TFluxSaisie : public TStream
{
public:
    explicit TFluxSaisie(std::unique_ptr<TFileStream> fichier);
    ~TFluxSaisie() override;
    // Its reason for the waits refers to it: it stays where it was made.
    TFluxSaisie(const TFluxSaisie&) = delete;
    TFluxSaisie& operator=(const TFluxSaisie&) = delete;

    qint64 Read(void* buffer, qint64 count) override;
    qint64 Write(const void* buffer, qint64 count) override;
    qint64 Seek(qint64 offset, TSeekOrigin origin) override;
    qint64 Size() const override;
    void SetSize(qint64 newSize) override;

    // Pushes written bytes to the disk (fsync); raises EWriteError on failure.
    virtual void FlushToDisk();

    TFileStream& Fichier() { return *FFichier; }

    // What a reader that may not mend the file sees instead of the torn
    // record its journal proves: the file as `taille` bytes long, with each
    // record of `fiches` at its byte position, in order. Served only while
    // the file keeps the size `tailleDisque` and, at each place of
    // `trouves`, the bytes found there when the proof was read: once a
    // writer has mended or changed it, the file is read as it is.
    void SetVue(qint64 tailleDisque, qint64 taille, const QList<QPair<qint64, QByteArray>>& fiches,
                const QList<QPair<qint64, QByteArray>>& trouves);

    // What a reader sees instead of the records a move left half done (see
    // TMouvementCles::VueLecteur): at each byte position, the record `vue`
    // while the file (as the view above shows it) holds `trouvee` there;
    // once a writer has changed a record, it is read as it is.
    struct FicheRemplacee
    {
        qint64 position = 0;
        QByteArray trouvee;
        QByteArray vue;
    };
    void SetVueCles(QList<FicheRemplacee> fiches) { FVueCles = std::move(fiches); }
    // The reader was given records to see that the file does not hold.
    bool AVue() const { return FVueDisque >= 0 || !FVueCles.isEmpty(); }

    // The words that tell the operator which respondents another opening
    // holds and how (see EntreesSorties::VerrouPlage), shown while the wait
    // lasts; a read or a size the lock stops past the wait raises Exception
    // with them.
    void SetRaisonConflit(EntreesSorties::VerrouPlage::TRaison raison) { FRaison = std::move(raison); }

    // Holds the writers' lock of bytes [debut, debut + taille) until
    // `Libere`: a store takes it before anything of it is written (journal
    // entry, record, put-back), so that a reader holding those bytes past
    // the wait refuses the store before it starts. Writes inside it take no
    // lock of their own. False, holding nothing, when another opening held
    // them past the wait (`conflit` says how).
    bool Reserve(qint64 debut, qint64 taille, EntreesSorties::TConflitVerrou& conflit);
    void Libere();
    // Bytes [debut, debut + taille) lie inside what `Reserve` holds.
    bool Reservee(qint64 debut, qint64 taille) const { return DansReserve(debut, taille); }
    // Reads bytes of the reservation straight from the file, with no lock
    // of its own: a reader's lock taken by this very opening over them
    // would turn the writers' lock it holds into a reader's, then give it
    // up. The read stops at the reservation's end; returns the count read.
    qint64 LitReserve(qint64 position, void* buffer, qint64 count);

private:
    // Read without the records of SetVueCles laid over.
    qint64 LitSansVueCles(char* octets, qint64 count);
    // The view still applies (see SetVue); dropped for good once it does not.
    bool VueValide() const;
    // The operator's words for a lock another opening holds, and what the
    // wait shows meanwhile.
    QString TexteRaison(const EntreesSorties::TConflitVerrou& conflit) const;
    const EntreesSorties::VerrouPlage::TRaison& RaisonAttente() const { return FAttente; }
    // Raises the operator's words for a lock held past the wait.
    [[noreturn]] void Refuse(const EntreesSorties::TConflitVerrou& conflit) const;
    bool DansReserve(qint64 debut, qint64 taille) const;

    mutable qint64 FVueDisque = -1;
    qint64 FVueTaille = -1;
    QList<QPair<qint64, QByteArray>> FVueFiches;
    QList<QPair<qint64, QByteArray>> FVueTrouves;
    QList<FicheRemplacee> FVueCles;

    EntreesSorties::VerrouPlage::TRaison FRaison;
    // Made once: every read hands it to its lock, which calls it only when
    // another opening stands in the way.
    EntreesSorties::VerrouPlage::TRaison FAttente;
    std::unique_ptr<EntreesSorties::VerrouPlage> FReserve;
    qint64 FReserveDebut = 0;
    qint64 FReserveTaille = 0;

    std::unique_ptr<TFileStream> FFichier; // holds the advisory lock, if any
};
