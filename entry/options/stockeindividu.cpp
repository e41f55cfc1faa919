#include "entry/options/stockeindividu.h"

#include "entry/options/membresindividu.h"
#include "entry/options/tindividucorrige.h"
#include "respondents/tvultarsaisie.h"

qint32 StockeIndividu(TvultarSaisie& Saisie, qint32& Repris, TIndividuCorrige* Reprise)
{
    if (Repris > 0) {
        const qint32 n = Repris;
        // Only the correction that read it writes it over.
        TIndividuCorrige::ExigeLecture(Saisie.Param() != nullptr ? Reprise : nullptr, n);
        // Its sub-questionnaires' records follow a key the mode changed,
        // there as here.
        Reprise->Ecrit(*Saisie.Param(), Saisie, {}, true);
        Reprise->ApresStockage();
        Repris = 0;
        return n;
    }
    // A number under which records of a level below wait gives them to
    // the new record: the operator says so first.
    if (Saisie.Param())
        ConfirmeEnAttente(*Saisie.Param(), Saisie);
    Saisie.AjouterIndividuCourant();
    // The append may open and close the file: counted again.
    return Saisie.NombreIndividu();
}
