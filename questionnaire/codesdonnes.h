#pragma once

#include "questionnaire/tableauademande.h"

#include <QtGlobal>

// The answer codes a closed question holds: 256 byte slots, zero until one
// is written.
using TCodesDonnes = TTableauALaDemande<quint8, 256>;
