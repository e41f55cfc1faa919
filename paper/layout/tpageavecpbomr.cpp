#include "paper/layout/tpageavecpbomr.h"

TPageAvecPbOMR::TPageAvecPbOMR(TPanelPtbx* TPB, const QString& DossierProgramme)
    : TPageAvecPb(TPB, DossierProgramme), PbAvecClavier(TPB)
{
}

TCustomOMR* TPageAvecPbOMR::DessinEnDessous(const TCustomOMR* Dessin) const
{
    TCustomOMR* res = nullptr;
    for (TCustomOMR* d : FEnfants) {
        if (d == Dessin || d->Haut() < Dessin->Bas() || d->Gauche() >= Dessin->Droite())
            continue;
        if (res == nullptr || d->Haut() < res->Haut())
            res = d;
    }
    return res;
}

bool TPageAvecPbOMR::IsDessinTropGrd(const TCustomOMR* Dessin) const
{
    qint32 t = HautPDGToHautAUR(FMargeHaut);
    while (FincY > 0 && t < FMargeHaut)
        t += FincY;
    return FTailleVerticalReel - FMargeBas - t < Dessin->Height();
}
