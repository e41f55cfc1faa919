/*
 * Builds the title editor's text from a copy of the question's lines, dropping at most the first;
 * later "@" lines stay.
 */
#include "entry/shell/textetitre.h"

namespace textetitre {

QString Compose(const QStringList& lignes)
{
    QStringList gardees = lignes;
    if (!gardees.isEmpty() &&
        (gardees[0].startsWith(QLatin1Char('@')) || gardees[0].startsWith(QLatin1Char('{'))) &&
        !EstRtf(gardees[0]))
        gardees.removeFirst();
    return gardees.join(QStringLiteral("\r\n"));
}

} // namespace textetitre
