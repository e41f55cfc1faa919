/*
 * Registers a callback that looks up the printer at each call, giving its surface only while it
 * prints.
 */
#include "entry/screens/imprimantepapier.h"

#include "entry/screens/tmarlprinter.h"
#include "paper/layout/tleadtools.h"

void InstalleImprimantePapier()
{
    SetCanvasImprimanteCourante([]() -> TCanvas* {
        TMarlPrinter& imprimante = ImprimanteCourante();
        return imprimante.Printing() ? &imprimante.Canvas().Surface() : nullptr;
    });
}
