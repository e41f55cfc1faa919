#include "entry/options/stockeindividu.h"

#include "entry/options/membresindividu.h"
#include "respondents/tvultarsaisie.h"

qint32 StockeIndividu(TvultarSaisie& Saisie, qint32& Repris)
{
    if (Repris > 0) {
        const qint32 n = Repris;
        // Its sub-questionnaires' records follow a key the mode changed.
        if (Saisie.Param())
            TMembresIndividu().Stocke(*Saisie.Param(), Saisie, n, [&] { Saisie.ModifierIndividu(n); });
        else
            Saisie.ModifierIndividu(n);
        Repris = 0;
        return n;
    }
    Saisie.AjouterIndividuCourant();
    // The append may open and close the file: counted again.
    return Saisie.NombreIndividu();
}
