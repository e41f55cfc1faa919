#pragma once
#include "platform/tcolor.h"
#include "platform/tfont.h"

#include <functional>

// The colour and font dialogs. Windows ask through these functions, never
// open the dialogs themselves, so tests can script the choice.

// Starts on `couleur`; true on OK with `couleur` holding the choice,
// false (and `couleur` unchanged) when cancelled.
bool AskColor(TColor& couleur);
// Starts on `police` (colour included); true on OK with `police` holding
// the choice, false (and `police` unchanged) when cancelled.
bool AskFont(TFont& police);

// --- Seam ---------------------------------------------------------------------

// A handler answers like the function it stands for.
using ColorDialogHandler = std::function<bool(TColor&)>;
using FontDialogHandler = std::function<bool(TFont&)>;

// Install a handler and return the previous one; an empty handler restores
// the real dialog.
ColorDialogHandler SetColorDialogHandler(ColorDialogHandler handler);
FontDialogHandler SetFontDialogHandler(FontDialogHandler handler);
