#pragma once
// The navigation script of frame-based templates: the outer page's buttons
// call functions that forward to the survey page shown in one frame.
#include <QString>

class TStringList;

// Appends the nine forwarding functions; each shows `message` while frame
// `noFrame` holds no survey form.
void GenScriptNavigationFrames(TStringList& liste, int noFrame, const QString& message);
// Inserts the functions in a SCRIPT element before the page's BODY tag and
// rewrites the page. False (page untouched) when the page is missing,
// `noFrame` is -1, the page already has the script or has no BODY tag.
bool InsereScriptNavigationFrames(const QString& fichier, int noFrame);
