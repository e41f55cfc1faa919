#pragma once
// The actions of navigation and command buttons, and what each action is
// called on a page: its default caption, the HTML name of its button and
// the token that stands for it in an HTML page template.
#include <QString>
#include <QtGlobal>

// Stored as a byte in memory and an int32 in records.
enum class TTActBarreNavig : quint8 {
    tbnNone = 0,
    tbnAbandonner = 1,
    tbnEffacer = 2,
    tbnPrecedent = 3,
    tbnRecalculer = 4,
    tbnSommaire = 5,
    tbnSuivant = 6,
    tbnSuspendre = 7,
    tbnValider = 8,
    tbnAllerA = 9,
    tabSuivant = 10,
    tabPrecedent = 11,
    tabRecalculer = 12,
    tabAnnuler = 13,
    tabEnvoyer = 14,
    tbnSaveNumPageDans = 15,
    tbnPersonnaliser = 16,
    tbnImprime = 17,
    tbnImprimePDF = 18,
    tbnAllerA_A = 19,
    tbnCloseWindow = 20,
};

// Codes above tbnCloseWindow give empty texts from all three.
// "Suivant", "Précédent"... ; a single blank for tbnNone.
QString GetCaptionBoutonDV(TTActBarreNavig Action);
// "SENDBTN", "PRIORBTN"... ; empty for tbnNone.
QString GetNomBoutonDV(TTActBarreNavig Action);
// "[NEXT]", "[PRIOR]"... ; empty for the actions templates do not name.
QString GetBaliseBoutonDV(TTActBarreNavig Action);
