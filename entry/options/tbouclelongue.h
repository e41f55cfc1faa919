#pragma once
#include <QElapsedTimer>
#include <QtGlobal>

// Whatever shows the wait window of long loops. The windows sit above the
// libraries that hold those loops: they take part by installing one.
class TAfficheurAttente
{
public:
    virtual ~TAfficheurAttente() = default;
    // A loop of `Total` steps becomes visible; a loop inside another one
    // stacks on it and gives it back its meter when it ends.
    virtual void Montre(qint32 Total) = 0;
    virtual void Progresse(qint32 Fait) = 0;
    virtual void Cache() = 0;
};

// A loop over the stored respondents on the interface thread. A data file
// may hold tens of thousands of them, and the window would freeze unpainted
// for as long as the loop runs: the loop says how far it is, and once it has
// run for `DelaiAffichage` the installed `TAfficheurAttente` shows the wait
// window with its meter and keeps it painted. Short loops show nothing, and
// with nothing installed (model tests, batch work) loops run as they are.
class TBoucleLongue
{
public:
    explicit TBoucleLongue(qint32 Total);
    ~TBoucleLongue();
    TBoucleLongue(const TBoucleLongue&) = delete;
    TBoucleLongue& operator=(const TBoucleLongue&) = delete;

    // Step `Fait` (1-based) reached.
    void Avance(qint32 Fait)
    {
        if (FMontree || FDebut.elapsed() >= DelaiAffichage)
            Signale(Fait);
    }

    // The last one installed and not yet removed shows the loops that
    // start; windows may go in any order.
    static void Installe(TAfficheurAttente* a);
    static void Retire(TAfficheurAttente* a);
    static TAfficheurAttente* Afficheur();

    // Milliseconds a loop runs unseen before its wait window shows.
    static constexpr qint64 DelaiAffichage = 300;

private:
    void Signale(qint32 Fait);

    qint32 FTotal;
    QElapsedTimer FDebut;
    // The one that shows this loop, once it does.
    TAfficheurAttente* FMontree = nullptr;
};
