#pragma once
// Rich-text labels of paper-form drawings: their font sizes scaled, their
// plain text for measuring.
#include <QString>
#include <QStringList>

class QTextEdit;

// Every "\fs" size n becomes n × Facteur rounded, in place; the rest of
// each line stays character for character.
void RTFAdapteTaillePolice(QStringList& Lignes, double Facteur);
// The plain text of the rich-text lines. Without a control, the lines as
// they are, each followed by a line break. With one, the text the control
// shows unwrapped: kept as lines (each followed by a line break) with
// GardeLignes, else each line followed by one blank.
QString RTFVersTexte(const QStringList& Lignes, QTextEdit* RichEdit, bool GardeLignes);
