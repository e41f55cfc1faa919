#pragma once
// The hint shown when the mouse passes over an element: one call of the
// page's PopupHint function, written as the value of an onMouseOver
// attribute. Texts go through two layers: first a single-quoted script
// string, then the double-quoted HTML attribute that holds the script.
#include <QString>

// The attribute value, its double quotes included:
// "PopupHint('texte','zone')".
QString AttributPopupHint(const QString& texte, const QString& zone);
// The form with the popup settings: "PopupHint('texte','zone',reglages,'sep')";
// `reglagesJvs` is script text already and is only made safe for the
// attribute.
QString AttributPopupHint(const QString& texte, const QString& zone, const QString& reglagesJvs,
                          const QString& separateur);
// A text made safe inside a double-quoted HTML attribute.
QString EchappeAttributPopupHint(const QString& texte);
