/*
 * Scales the font sizes written in rich-text lines and turns such lines into plain text, either by
 * joining them or by passing them through a QTextEdit.
 */
#include "paper/layout/texteriche.h"

#include "base/textertf.h"

#include <cmath>
#include <QTextEdit>

namespace {
const QString kFinLigneRtf = QStringLiteral("\r\n");
}

void RTFAdapteTaillePolice(QStringList& Lignes, double Facteur)
{
    for (QString& ligne : Lignes) {
        if (!ligne.contains(QStringLiteral("fs")))
            continue;
        QString sortie;
        qsizetype i = 0;
        while (i < ligne.size()) {
            const qsizetype p = ligne.indexOf(QStringLiteral("fs"), i);
            if (p < 0) {
                sortie += ligne.mid(i);
                break;
            }
            qsizetype fin = p + 2;
            while (fin < ligne.size() && ligne.at(fin).isDigit() && ligne.at(fin).unicode() < 128)
                ++fin;
            sortie += ligne.mid(i, p + 2 - i);
            // An "fs" with no digit after it, as in "offset", is copied unchanged. With a factor
            // of 1.5, "fs24" becomes "fs36".
            if (fin > p + 2) {
                const double n = ligne.mid(p + 2, fin - p - 2).toDouble();
                sortie += QString::number(qint64(std::nearbyint(n * Facteur)));
            }
            i = fin;
        }
        ligne = sortie;
    }
}

QString RTFVersTexte(const QStringList& Lignes, QTextEdit* RichEdit, bool GardeLignes)
{
    if (RichEdit == nullptr) {
        QString s;
        for (const QString& l : Lignes)
            s += l + kFinLigneRtf;
        return s;
    }
    RichEdit->setLineWrapMode(QTextEdit::NoWrap);
    RichEdit->setPlainText(TexteRtf(Lignes.join(kFinLigneRtf)));
    // The control's previous content is lost. An empty text still splits into one empty line, so
    // the result then holds one line break or one blank, not nothing.
    const QStringList affichees = RichEdit->toPlainText().split(QLatin1Char('\n'));
    QString s;
    for (const QString& l : affichees)
        s += l + (GardeLignes ? kFinLigneRtf : QStringLiteral(" "));
    return s;
}
