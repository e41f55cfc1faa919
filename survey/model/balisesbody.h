#pragma once
// BODY tags of generated pages.
#include "platform/tcolor.h"

class TStringList;

// Appends a BODY tag whose only parameter is the background colour
// (BGCOLOR, six upper-case hexadecimal digits red, green, blue).
void GenBaliseBodyCouleur(TStringList& Lignes, TColor Couleur);
