#pragma once
// Enumerations shared by several page elements.
#include <QtGlobal>

// Horizontal alignment of a text.
enum class TPosTxt : quint8 { tsLeft, tsCenter, tsRight };

// Presentation of choice questions; a table uses the two table views.
enum class TTypePresQuali : quint8 {
    tqListe,
    tqCocheNumGauche,
    tqCocheNumDroite,
    tqCocheNonNumGauche,
    tqCocheNonNumDroite,
    tqCocheNoPuceGauche,
    tqCocheNoPuceDroite,
    tqCurseur,
    tqImageMAP,
    tqCurseurSansBarre,
    tqCurseurSansImage,
    tqFlash,
    tqOrdonneeFlash,
    tqOrdonneeHTML,
    tqTabFlash,
    tqTabHTML,
    tqSelectRepByHTML
};
