#include "entry/options/stockeindividu.h"

#include "respondents/tvultarsaisie.h"

qint32 StockeIndividu(TvultarSaisie& Saisie, qint32& Repris)
{
    if (Repris > 0) {
        const qint32 n = Repris;
        Saisie.ModifierIndividu(n);
        Repris = 0;
        return n;
    }
    Saisie.AjouterIndividuCourant();
    // The append may open and close the file: counted again.
    return Saisie.NombreIndividu();
}
