/*
 * Sorts items it never sees, through callbacks that take indexes. `Tri` makes shrinking passes
 * with a moving anchor, while `Tri2` and `TriExt` only adapt their callbacks and hand the range to
 * the recursive `TriRapide`. The owner remembers one pivot at a time, so a partition has to finish
 * before the next pivot is taken.
 */
#include "base/ttribulleopt.h"

#include <vector>

namespace {

// The quicksort shared by `Tri2` and `TriExt`. The pivot is remembered by
// value through `fixe`, so exchanges during a partition do not move it.
template <class Fixe, class Avant, class Apres, class Echange>
void TriRapide(qint32 Lo, qint32 Hi, const Fixe& fixe, const Avant& avant, const Apres& apres,
               const Echange& echange)
{
    qint32 I = 0;
    do {
        // Unsigned halving, so that very large bounds cannot overflow.
        fixe(static_cast<qint32>((static_cast<quint32>(Lo) + static_cast<quint32>(Hi)) >> 1));
        I = Lo;
        qint32 J = Hi;
        do {
            // Nothing bounds these two scans: both tests must answer false for the pivot itself,
            // or the index leaves the range.
            while (avant(I))
                ++I;
            while (apres(J))
                --J;
            if (I <= J) {
                echange(I, J);
                ++I;
                --J;
            }
        } while (I <= J);
        // The recursion replaces the remembered pivot; the right part, left to the loop, takes its
        // own on the next turn.
        if (Lo < J)
            TriRapide(Lo, J, fixe, avant, apres, echange);
        Lo = I;
    } while (I < Hi);
}

} // namespace

void TTriBulleOpt::Tri(qint32 Nombre)
{
    TTriGenerique::Tri(Nombre);
    std::vector<qint32> notes; // positions found equal to the anchor
    qint32 U = Nombre;
    bool echange = false;
    do {
        echange = false;
        notes.clear();
        --U;
        qint32 A = 0;
        qint32 I = 1;
        qint32 Last = -1;
        while (A <= U) {
            // Past the range, -1 stands for a larger item, so the last anchor is placed too: 3,1,2
            // becomes 2,1,3.
            const qint32 R = I <= U ? OnCompare(this, A, I) : -1;
            if (R == 1) {
                Last = I;
                ++I;
            } else if (R == 0) {
                if (Favecliste)
                    notes.push_back(I);
                ++I;
            } else if (R == -1) {
                if (Last != -1) {
                    OnExchange(this, A, Last);
                    if (Favecliste) {
                        // Brings noted items next to the anchor: 3,3,1,2 becomes 2,3,1,3 by the
                        // first exchange, then 2,1,3,3.
                        for (const qint32 P : notes) {
                            --Last;
                            if (P < Last)
                                OnExchange(this, P, Last);
                        }
                        notes.clear();
                    }
                    echange = true;
                }
                A = I;
                I = A + 1;
                Last = -1;
            } else {
                // Only -1, 0 and 1 are answers; anything else would stall the pass.
                break;
            }
        }
    } while (echange);
}

void TTriBulleOpt::Tri2(qint32 Nombre)
{
    if (!OnSup || !OnInf || !OnFixe || !OnExchange)
        ErreurProprietes();
    // An empty range has no pivot to take.
    if (Nombre < 1)
        return;
    // Descending order needs no other algorithm: the two tests just trade places.
    TTestEvent avant = FInverse ? OnSup : OnInf;
    TTestEvent apres = FInverse ? OnInf : OnSup;
    TriRapide(
        0, Nombre - 1, [this](qint32 X) { OnFixe(this, X); }, [&](qint32 X) { return avant(this, X); },
        [&](qint32 X) { return apres(this, X); }, [this](qint32 X, qint32 Y) { OnExchange(this, X, Y); });
}

void TTriBulleOpt::TriExt(TObject* Qui, qint32 Nombre, const TTriFixe& tf, const TTriTest& Ts,
                          const TTriTest& Ti, const TTriEchange& Tx)
{
    if (Nombre <= 1)
        return;
    TriRapide(
        0, Nombre - 1, [&](qint32 X) { tf(Qui, X); }, [&](qint32 X) { return Ti(Qui, X); },
        [&](qint32 X) { return Ts(Qui, X); }, [&](qint32 X, qint32 Y) { Tx(Qui, X, Y); });
}
