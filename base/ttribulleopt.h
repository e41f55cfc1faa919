#pragma once
#include "base/ttrigenerique.h"

// The sort component of the typed lists. `Tri` is a pass sort driven by a
// three-way comparison; `Tri2` and `TriExt` are a partition sort (quicksort)
// driven by a remembered pivot and two tests against it.
class TTriBulleOpt : public TTriGenerique
{
public:
    using TFixeEvent = std::function<void(TTriGenerique* Qui, qint32 X)>;
    using TTestEvent = std::function<bool(TTriGenerique* Qui, qint32 X)>;

    // Plain callbacks of `TriExt`; each receives the `Qui` given to it.
    using TTriFixe = std::function<void(TObject* Qui, qint32 X)>;
    using TTriTest = std::function<bool(TObject* Qui, qint32 X)>;
    using TTriEchange = std::function<void(TObject* Qui, qint32 X, qint32 Y)>;

    TTriBulleOpt() = default;
    QString ClassName() const override { return QStringLiteral("TTriBulleOpt"); }

    // Pass sort, ascending by `OnCompare`. Each pass carries the largest item
    // of the range to its end; passes run until one exchanges nothing. With
    // `AvecListe`, items found equal to the moving anchor travel with it.
    void Tri(qint32 Nombre) override;
    // Partition sort with `OnFixe`, `OnInf`, `OnSup` and `OnExchange`;
    // descending when `Inverse`. Raises "Impossible de trier sans les
    // propriétés" when one of them is missing.
    void Tri2(qint32 Nombre);
    // The partition sort with plain callbacks: tf remembers the pivot, Ts and
    // Ti test "after" and "before" it, Tx exchanges. Nothing when Nombre <= 1.
    void TriExt(TObject* Qui, qint32 Nombre, const TTriFixe& tf, const TTriTest& Ts, const TTriTest& Ti,
                const TTriEchange& Tx);

    bool Inverse() const { return FInverse; }
    void SetInverse(bool value) { FInverse = value; }
    bool AvecListe() const { return Favecliste; }
    void SetAvecListe(bool value) { Favecliste = value; }

    TFixeEvent OnFixe;
    TTestEvent OnInf;
    TTestEvent OnSup;

private:
    bool FInverse = false;
    bool Favecliste = false;
};
