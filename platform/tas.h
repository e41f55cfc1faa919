#pragma once
// The program's heap at start-up.

// Backs the heap the program grows from with huge pages where the system
// grants them on request, and keeps what is freed for later allocations.
// Opening a study touches tens of megabytes of small objects; on virtual
// machines each first touch of a 4 KiB page costs more than the work done
// in it. Call once, first thing in main: memory already allocated is left
// as it is. Without huge pages on request it only sets the growth step.
void PrepareTas();
