#pragma once
// The plain text of rich-text documents, for every place that shows or
// measures a rich-text label without a rich-text control.
#include <QString>

// True when the text is a rich-text document ("{\rtf").
bool EstRtf(const QString& texte);
// The text of a rich-text document: paragraphs become line breaks, escaped
// characters are decoded, control words, font and colour tables, pictures
// and other destinations are dropped. Any other text comes back unchanged.
QString TexteRtf(const QString& texte);
