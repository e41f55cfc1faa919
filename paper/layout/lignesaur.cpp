#include "paper/layout/lignesaur.h"

#include "platform/exception.h"
#include "platform/regionalsettings.h"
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
    const QStringList champs{
        QStringLiteral("FIELDXY 0 1"), QString::number(ligMin), QString::number(debut),
        QString::number(nbCol),        QStringLiteral("1"),     QStringLiteral("@"),
        QStringLiteral("FF"),          QStringLiteral("VER"),   QStringLiteral("RIGHT"),
        QStringLiteral("0"),           QStringLiteral("0"),     QString::number(NbRepMax),
        QString::number(nbLig),        QStringLiteral("1")};
    QString table(qsizetype(nbCol) * nbLig, QLatin1Char('*'));
    for (qsizetype k = 0; k < ColLig.size(); ++k) {
        const QPoint& p = ColLig.at(k);
        const qint32 i = qAbs(debut - p.x()) * nbLig + (p.y() - ligMin);
        table[i] = CodeReponse(qint32(k), Question);
    }
    return champs.join(QLatin1Char(' ')) + QStringLiteral("|TABLEA @,*¤") + table;
}

namespace {
// The texts of the type descriptions, worded for the program's language.
const QString kTypeQualiUnique = QStringLiteral("Type qualitatif unique");
const QString kTypeQualiMultiple = QStringLiteral("Type qualitatif multiple (%1 réponses)");
const QString kTypeEnrichissable = QStringLiteral("enrichissable");
const QString kTypeNumerique = QStringLiteral("Type numérique - Compris entre %1 et %2");
const QString kTypeTexte = QStringLiteral("Type texte de %1 caractère(s)");
const QString kTypeDate = QStringLiteral("Type date");
const QString kTypeHeure = QStringLiteral("Type heure");
const QString kTypeCalcul = QStringLiteral("Type calcul");
const QString kTypeFormule = QStringLiteral(" - Formule : ");
const QString kTypeNonReconnu = QStringLiteral("Type non reconnu dans ce module");

QString ReelDescription(double v)
{
    QString s = QString::number(v, 'f', 2);
    s.replace(QLatin1Char('.'), RegionalSettings::Current().DecimalSeparator);
    return s;
}
} // namespace

QString GetDescriptionTypeObjet(const TObject* Element)
{
    if (const auto* q = dynamic_cast<const TDVQuali*>(Element)) {
        QString s = q->NbReponses() == 1 ? kTypeQualiUnique : kTypeQualiMultiple.arg(q->NbReponses());
        if (q->Enrichissable())
            s += QLatin1Char(' ') + kTypeEnrichissable;
        return s;
    }
    if (const auto* n = dynamic_cast<const TDVQuanti*>(Element))
        return kTypeNumerique.arg(ReelDescription(n->Min()), ReelDescription(n->Max()));
    if (const auto* c = dynamic_cast<const TDVCalcul*>(Element))
        return kTypeCalcul + kTypeFormule + c->Formule();
    if (const auto* t = dynamic_cast<const TDVTexte*>(Element))
        return kTypeTexte.arg(t->NbCaracteres());
    if (dynamic_cast<const TDVDate*>(Element) != nullptr)
        return kTypeDate;
    if (dynamic_cast<const TDVHeure*>(Element) != nullptr)
        return kTypeHeure;
    return kTypeNonReconnu;
}

QString TexteCibleBranchement(const TObject* Document, qint32 Cible)
{
    Q_UNUSED(Document);
    return QString::number(Cible);
}
