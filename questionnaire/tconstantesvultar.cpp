#include "questionnaire/tconstantesvultar.h"

namespace {

const QString kDebutReference = QStringLiteral("[§");
const QChar kMarque = QChar(0x00A7); // §

} // namespace

QString RemplaceConstantes(const QString& texte, const TConstantesVultar& constantes, bool multiple)
{
    if (!multiple) {
        const int i = constantes.IndexOfName(texte.mid(1));
        return i >= 0 ? constantes.ValueFromIndex(i) : texte;
    }

    QString t = texte;
    // 0-based positions; -1 when not found.
    qsizetype b = t.indexOf(kDebutReference);
    qsizetype c = t.indexOf(u']');
    int remplacements = 0;
    // A "]" before the first reference ends the search at once; stored
    // texts are written for that rule.
    while (b >= 0 && c > b && remplacements < kMaxRemplacementsConstantes) {
        const QString n = t.mid(b + 1, c - b - 1);
        QString r = n;
        if (!n.isEmpty() && n.at(0) == kMarque) {
            const int i = constantes.IndexOfName(n.mid(1));
            if (i >= 0)
                r = constantes.ValueFromIndex(i);
        }
        t.replace(b, c - b + 1, r);
        ++remplacements;
        b = t.indexOf(kDebutReference, b + 1);
        c = b >= 0 ? t.indexOf(u']', b) : -1;
    }
    return t;
}
