#pragma once
// Lets the paper-form drawings recognise the printer's canvas while a job
// runs (they sit below the printer and cannot ask it themselves).
void InstalleImprimantePapier();
