#pragma once
#include "platform/tcolor.h"
#include "platform/tfont.h"

#include <functional>
#include <QList>
#include <QString>
#include <QStringList>

// The colour and font dialogs. Windows ask through these functions, never
// open the dialogs themselves, so tests can script the choice.

// Starts on `couleur`; true on OK with `couleur` holding the choice,
// false (and `couleur` unchanged) when cancelled.
bool AskColor(TColor& couleur);
// Starts on `police` (colour included); true on OK with `police` holding
// the choice, false (and `police` unchanged) when cancelled.
bool AskFont(TFont& police);

// A list of `Elements` under the text `Texte`, none ticked at first, in a
// dialog titled `Titre` (the list "Liste", buttons OK and Annuler; Space
// ticks the current line, Enter is OK): true on OK with `Coches` holding
// the 0-based lines ticked, in order; false when cancelled.
bool AskCoches(const QString& Titre, const QString& Texte, const QStringList& Elements, QList<int>& Coches);

// --- Seam ---------------------------------------------------------------------

// A handler answers like the function it stands for.
using ColorDialogHandler = std::function<bool(TColor&)>;
using FontDialogHandler = std::function<bool(TFont&)>;
using CochesDialogHandler = std::function<bool(const QString& Titre, const QString& Texte,
                                               const QStringList& Elements, QList<int>& Coches)>;

// Install a handler and return the previous one; an empty handler restores
// the real dialog.
ColorDialogHandler SetColorDialogHandler(ColorDialogHandler handler);
FontDialogHandler SetFontDialogHandler(FontDialogHandler handler);
CochesDialogHandler SetCochesDialogHandler(CochesDialogHandler handler);
