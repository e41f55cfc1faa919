#pragma once
// The text a question title shows in the title editor, and the plain text
// of rich-text titles (the editor shows text only, never control words).
#include <QString>
#include <QStringList>

namespace textetitre {

// True when the text is a rich-text document ("{\rtf").
bool EstRtf(const QString& texte);
// The lines joined by carriage return and line feed; a first line holding a
// command ("@") or a formula ("{") is left out. A rich-text document also
// begins with "{" but is text: it is kept.
QString Compose(const QStringList& lignes);
// The text of a rich-text document: paragraphs become line breaks, escaped
// characters are decoded, control words, font and colour tables, pictures
// and other destinations are dropped. Any other text comes back unchanged.
QString TexteRtf(const QString& texte);

} // namespace textetitre
