#pragma once
// The text a question title shows in the title editor, and the plain text
// of rich-text titles (the editor shows text only, never control words).
#include "base/textertf.h"

#include <QString>
#include <QStringList>

namespace textetitre {

using ::EstRtf;
using ::TexteRtf;

// The lines joined by carriage return and line feed; a first line holding a
// command ("@") or a formula ("{") is left out. A rich-text document also
// begins with "{" but is text: it is kept.
QString Compose(const QStringList& lignes);

} // namespace textetitre
