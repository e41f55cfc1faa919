#pragma once
// Enumerations shared by display conditions, answer-control rules and page
// links. Stored as int32 or byte ordinals.
#include <QtGlobal>

// What happens to a destination element.
enum class TTypeAffichage : quint8 {
    taNone = 0,
    taAfficher = 1,
    taCacher = 2,
    taNoReponse = 3,
    taObligatoire = 4,
    taAutoriser = 5,
    taRepondu = 6,
};

// The comparison of a value with the answer of a question that is not a
// choice question (formula texts "=", ">", "<", ">=", "<=", "<>").
enum class TTypeOperateur : quint8 {
    toEgal = 0,
    toSuperieur = 1,
    toInferieur = 2,
    toSuperieurEgal = 3,
    toInferieurEgal = 4,
    toDifferent = 5,
};
