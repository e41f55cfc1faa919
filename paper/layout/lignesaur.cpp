#include "paper/layout/lignesaur.h"

#include "platform/exception.h"
#include "survey/questions/tdvcalcul.h"
#include "survey/questions/tdvdate.h"
#include "survey/questions/tdvheure.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvtexte.h"

#include <QStringList>

const QString kAlphabetCodesReponses =
    QStringLiteral("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

QChar CodeReponse(qint32 k, const QString& Question)
{
    if (k < 0 || k >= kAlphabetCodesReponses.size())
        throw Exception(QStringLiteral("La question %1 a plus de %2 réponses : elles ne peuvent pas être "
                                       "codées pour le lecteur.")
                            .arg(Question)
                            .arg(kAlphabetCodesReponses.size()));
    return kAlphabetCodesReponses.at(k);
}

QString LignesAURQuestion(const QList<QPoint>& ColLig, bool Horizontal, qint32 NbRepMax, qint32 NbRep,
                          bool Verso, const QString& Question)
{
    Q_UNUSED(NbRep);
    Q_UNUSED(Horizontal);
    if (ColLig.isEmpty())
        return QString();
    qint32 colMin = ColLig.first().x(), colMax = colMin;
    qint32 ligMin = ColLig.first().y(), ligMax = ligMin;
    for (const QPoint& p : ColLig) {
        colMin = qMin(colMin, p.x());
        colMax = qMax(colMax, p.x());
        ligMin = qMin(ligMin, p.y());
        ligMax = qMax(ligMax, p.y());
    }
    // The reader starts at the leftmost box column: the highest number on a
    // recto page (columns count from the right), the lowest on a verso one.
    const qint32 debut = Verso ? colMin : colMax;
    const qint32 fin = Verso ? colMax : colMin;
    const qint32 nbCol = qAbs(fin - debut) + 1;
    const qint32 nbLig = ligMax - ligMin + 1;
    const QStringList champs{QStringLiteral("FIELDXY 0 1"),
                             QString::number(ligMin),
                             QString::number(debut),
                             QString::number(nbCol),
                             QStringLiteral("1"),
                             QStringLiteral("@"),
                             QStringLiteral("FF"),
                             QStringLiteral("VER"),
                             QStringLiteral("RIGHT"),
                             QStringLiteral("0"),
                             QStringLiteral("0"),
                             QString::number(NbRepMax),
                             QString::number(nbLig),
                             QStringLiteral("1")};
    QString table(qsizetype(nbCol) * nbLig, QLatin1Char('*'));
    for (qsizetype k = 0; k < ColLig.size(); ++k) {
        const QPoint& p = ColLig.at(k);
        const qint32 i = qAbs(debut - p.x()) * nbLig + (p.y() - ligMin);
        table[i] = CodeReponse(qint32(k), Question);
    }
    return champs.join(QLatin1Char(' ')) + QStringLiteral("|TABLEA @,*¤") + table;
}

QString GetDescriptionTypeObjet(const TObject* Element)
{
    auto reel = [](double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); };
    if (const auto* q = dynamic_cast<const TDVQuali*>(Element)) {
        if (q->NbReponses() <= 1)
            return QStringLiteral("Type qualitatif unique");
        QString s = QStringLiteral("Type qualitatif multiple (%1 réponses)").arg(q->NbReponses());
        if (q->Enrichissable())
            s += QStringLiteral(" enrichissable");
        return s;
    }
    if (const auto* n = dynamic_cast<const TDVQuanti*>(Element))
        return QStringLiteral("Type numérique - Compris entre %1 et %2").arg(reel(n->Min()), reel(n->Max()));
    if (const auto* c = dynamic_cast<const TDVCalcul*>(Element))
        return QStringLiteral("Type calcul - Formule : ") + c->Formule();
    if (const auto* t = dynamic_cast<const TDVTexte*>(Element))
        return QStringLiteral("Type texte de %1 caractère(s)").arg(t->NbCaracteres());
    if (dynamic_cast<const TDVDate*>(Element) != nullptr)
        return QStringLiteral("Type date");
    if (dynamic_cast<const TDVHeure*>(Element) != nullptr)
        return QStringLiteral("Type heure");
    return QStringLiteral("Type non reconnu dans ce module");
}

QString TexteCibleBranchement(const TObject* Document, qint32 Cible)
{
    Q_UNUSED(Document);
    return QString::number(Cible);
}
