/*
 * Writes, as text, the field and table lines that tell an optical reader where a question's boxes
 * stand and how to code their marks. Box positions arrive as points, x a column and y a row. They
 * are cut into groups in list order, measured by BornesGroupeAUR, written out by LigneFieldXY and
 * followed by tables giving marks their codes. Outside numeric ranges, the rank of a box in its
 * list decides its code or figure, so callers must keep that order. An empty box list gives empty
 * text, except for the comb, which needs no boxes. The last functions word an element's type and a
 * branching target.
 */
#include "paper/layout/lignesaur.h"

#include "platform/exception.h"
#include "platform/regionalsettings.h"
#include "survey/questions/tdvcalcul.h"
#include "survey/questions/tdvdate.h"
#include "survey/questions/tdvheure.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvtexte.h"

#include <cmath>
#include <QStringList>

// A code is the character at the answer's rank from 0: rank 0 gives 1, rank 9 gives A, rank 35
// gives a and rank 60 gives z. There is no 0, and 61 answers is the limit. The calendar tables are
// cut from the start of this same string, so its order matters there too.
const QString kAlphabetCodesReponses =
    QStringLiteral("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

QChar CodeReponse(qint32 k, const QString& Question)
{
    // Rank 61 is already refused: with the characters used up, a further answer could not have a
    // code of its own.
    if (k < 0 || k >= kAlphabetCodesReponses.size())
        throw Exception(QStringLiteral("La question %1 a plus de %2 réponses : elles ne peuvent pas être "
                                       "codées pour le lecteur.")
                            .arg(Question)
                            .arg(kAlphabetCodesReponses.size()));
    return kAlphabetCodesReponses.at(k);
}

namespace {

const QString kSepLigneAUR = QStringLiteral("¤");
const QString kTableA = QStringLiteral("|TABLEA @,*¤");
const QString kChiffresAUR = QStringLiteral("0123456789");
const QString kLettresChiffresAUR = QStringLiteral("ABCDEFGHIJ");
const QString kCaracteresOptiques = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

// The first and last column and row of a group of boxes: the reader starts
// at the leftmost column, the highest number on a recto page.
struct BornesAUR
{
    // On a recto page premiereCol is the greater of the two columns, which is why NbCol takes the
    // absolute difference. Rows are kept in ascending order on both sides.
    qint32 premiereCol = 0;
    qint32 derniereCol = 0;
    qint32 premiereLig = 0;
    qint32 derniereLig = 0;
    qint32 NbCol() const { return qAbs(derniereCol - premiereCol) + 1; }
    qint32 NbLig() const { return derniereLig - premiereLig + 1; }
};

// The list must not be empty, since the bounds start from its first point; callers test for that
// beforehand. Points may come in any order.
BornesAUR BornesGroupeAUR(const QList<QPoint>& ColLig, bool Verso)
{
    qint32 colMin = ColLig.first().x(), colMax = colMin;
    qint32 ligMin = ColLig.first().y(), ligMax = ligMin;
    for (const QPoint& p : ColLig) {
        colMin = qMin(colMin, p.x());
        colMax = qMax(colMax, p.x());
        ligMin = qMin(ligMin, p.y());
        ligMax = qMax(ligMax, p.y());
    }
    // Columns 5 to 7 give a first column of 7 on a recto and 5 on a verso. Table positions are
    // then distances from that first column, so the same code serves both sides.
    return BornesAUR{Verso ? colMin : colMax, Verso ? colMax : colMin, ligMin, ligMax};
}

// The row goes before the column in the line, the reverse of a QPoint. Chained arg calls fill the
// lowest placeholder left, so these calls must stay in the order of the numbers in the text.
QString LigneFieldXY(qint32 Largeur, qint32 Lig, qint32 Col, qint32 a, qint32 b, const char* Direction,
                     const char* Ordre, qint32 c, qint32 d, qint32 e)
{
    return QStringLiteral("FIELDXY 0 %1 %2 %3 %4 %5 @ FF %6 %7 0 0 %8 %9 %10")
        .arg(Largeur)
        .arg(Lig)
        .arg(Col)
        .arg(a)
        .arg(b)
        .arg(QLatin1String(Direction), QLatin1String(Ordre))
        .arg(c)
        .arg(d)
        .arg(e);
}

// One line per group of the given sizes, boxes taken in list order; groups
// left without boxes give no line.
QString LignesParGroupes(const QList<QPoint>& ColLig, const QList<qint32>& Tailles, bool Verso,
                         const char* Direction, const char* Ordre)
{
    QString lignes;
    qsizetype k = 0;
    for (const qint32 taille : Tailles) {
        // QList::mid takes a length of -1 as the whole rest of the list, so a negative size is
        // brought to 0 first. When the boxes run out, the last group is just shorter.
        const QList<QPoint> groupe = ColLig.mid(k, qMax(0, taille));
        k += qMax(0, taille);
        if (groupe.isEmpty())
            continue;
        const BornesAUR b = BornesGroupeAUR(groupe, Verso);
        lignes +=
            LigneFieldXY(1, b.premiereLig, b.premiereCol, 1, 1, Direction, Ordre, 1, 0, 1) + kSepLigneAUR;
    }
    return lignes;
}

// A missing or non-digit character counts as 0, so texts of different lengths can be compared
// figure by figure.
qint32 ChiffreAUR(const QString& Texte, qsizetype i)
{
    return i < Texte.size() && Texte.at(i).isDigit() ? Texte.at(i).digitValue() : 0;
}

QString EntierAUR(double Valeur)
{
    // Rounds to the nearest integer before writing, so 249.6 gives 250. A negative value keeps its
    // minus sign, which then counts in the text's length.
    return QString::number(qint64(std::nearbyint(Valeur)));
}

// A value the reader sends back: its figures written A (0) to J (9).
QString LettresValeurAUR(double Valeur, qint32 Largeur, const QString& Question)
{
    // A sign or a decimal part has no letter to stand for it. NaN is refused too, as it differs
    // from its own floor. Up to 1e15 a double still holds integers exactly, so the conversion
    // below loses nothing.
    if (Valeur < 0 || Valeur != std::floor(Valeur) || Valeur > 1e15)
        throw Exception(
            QStringLiteral("La question %1 : la valeur %2 d'une tranche ne peut pas être codée pour "
                           "le lecteur.")
                .arg(Question, QString::number(Valeur)));
    // Zeros pad the value on the left so that all entries have the same width: 42 on 4 characters
    // becomes 0042, then AAEC. A longer value is not cut.
    QString chiffres = QString::number(qint64(Valeur)).rightJustified(Largeur, QLatin1Char('0'));
    for (QChar& c : chiffres)
        c = kLettresChiffresAUR.at(c.digitValue());
    return chiffres;
}

// One field read down its columns, taking up to n marks; box k of the list
// answers code k + 1 in the table it leaves in Table.
QString ChampVertical(const QList<QPoint>& ColLig, qint32 n, bool Verso, const QString& Question, QString& Table)
{
    const BornesAUR b = BornesGroupeAUR(ColLig, Verso);
    const qint32 nbLig = b.NbLig();
    // The table runs down the first column, then down the next; a place without a box keeps its
    // star. On a recto, boxes (7,3), (7,4) and (6,3) make 2 columns of 2 rows and the table 123*.
    Table = QString(qsizetype(b.NbCol()) * nbLig, QLatin1Char('*'));
    for (qsizetype k = 0; k < ColLig.size(); ++k) {
        const QPoint& p = ColLig.at(k);
        Table[qAbs(b.premiereCol - p.x()) * nbLig + (p.y() - b.premiereLig)] = CodeReponse(qint32(k), Question);
    }
    return LigneFieldXY(1, b.premiereLig, b.premiereCol, b.NbCol(), 1, "VER", "RIGHT", n, nbLig, 1);
}

} // namespace

// Writes a field line per group of NbParGroupe boxes and a single table for them all. Codes are
// placed by column distance alone, so a group is expected on one row, and the groups should share
// the same spacing. Rows that differ go through LignesAURRangees.
QString LignesAURHorizontales(const QList<QPoint>& ColLig, qint32 Groupes, qint32 NbParGroupe, bool Verso,
                              const QString& Question, const QList<qint32>& Marques)
{
    if (ColLig.isEmpty() || NbParGroupe <= 0)
        return QString();
    QString lignes;
    QList<QPoint> dernier;
    for (qint32 g = 0; g < Groupes; ++g) {
        const QList<QPoint> groupe = ColLig.mid(qsizetype(g) * NbParGroupe, NbParGroupe);
        if (groupe.isEmpty())
            continue;
        const BornesAUR b = BornesGroupeAUR(groupe, Verso);
        // A group without an entry in Marques, or with one below 1, takes one mark.
        lignes += LigneFieldXY(1, b.premiereLig, b.premiereCol, 1, 1, "HOR", "DOWN",
                               qMax(1, Marques.value(g, 1)), 0, 1) +
                  kSepLigneAUR;
        dernier = groupe;
    }
    if (dernier.isEmpty())
        return QString();
    // The shared table is built from the last group that has boxes, its codes starting again at 1.
    const BornesAUR b = BornesGroupeAUR(dernier, Verso);
    QString table(b.NbCol(), QLatin1Char('*'));
    for (qsizetype k = 0; k < dernier.size(); ++k)
        table[qAbs(b.premiereCol - dernier.at(k).x())] = CodeReponse(qint32(k), Question);
    return lignes + kTableA + table;
}

// Unlike LignesAURHorizontales, takes rows already separated, which may differ in length or
// spacing. An empty row gives neither field nor table, but still counts in the index into Marques.
QString LignesAURRangees(const QList<QList<QPoint>>& Rangees, const QList<qint32>& Marques, bool Verso,
                         const QString& Question)
{
    QString lignes;
    QStringList tables;
    for (qsizetype g = 0; g < Rangees.size(); ++g) {
        const QList<QPoint>& rangee = Rangees.at(g);
        if (rangee.isEmpty())
            continue;
        const BornesAUR b = BornesGroupeAUR(rangee, Verso);
        lignes += LigneFieldXY(1, b.premiereLig, b.premiereCol, 1, 1, "HOR", "DOWN",
                               qMax(1, Marques.value(g, 1)), 0, 1) +
                  kSepLigneAUR;
        QString table(b.NbCol(), QLatin1Char('*'));
        for (qsizetype k = 0; k < rangee.size(); ++k)
            table[qAbs(b.premiereCol - rangee.at(k).x())] = CodeReponse(qint32(k), Question);
        tables << table;
    }
    if (tables.isEmpty())
        return QString();
    // The program gives each field line the next table written after it,
    // or the only one.
    if (tables.count(tables.first()) == tables.size())
        return lignes + kTableA + tables.first();
    QString suite;
    for (const QString& t : std::as_const(tables))
        suite += kTableA + t;
    return lignes + suite;
}

// The parameter n changes meaning with the direction: the number of boxes in a group when
// horizontal, the number of marks accepted when vertical. Groupes matters only when horizontal.
QString LignesAURQuestion(const QList<QPoint>& ColLig, bool Horizontal, qint32 n, qint32 Groupes, bool Verso,
                          const QString& Question)
{
    if (ColLig.isEmpty())
        return QString();
    if (Horizontal)
        return LignesAURHorizontales(ColLig, Groupes, n, Verso, Question);
    QString table;
    return ChampVertical(ColLig, n, Verso, Question, table) + kTableA + table;
}

// Each non-empty column block gets its own table, with codes starting again at 1, even when the
// tables are alike. Fields and tables are gathered in step, so the order of the tables matches
// that of the fields.
QString LignesAURVerticales(const QList<QList<QPoint>>& Colonnes, const QList<qint32>& Marques, bool Verso,
                            const QString& Question)
{
    QString lignes, tables;
    for (qsizetype g = 0; g < Colonnes.size(); ++g) {
        if (Colonnes.at(g).isEmpty())
            continue;
        QString table;
        lignes += ChampVertical(Colonnes.at(g), qMax(1, Marques.value(g, 1)), Verso, Question, table) +
                  kSepLigneAUR;
        tables += kTableA + table;
    }
    return lignes.isEmpty() ? QString() : lignes + tables;
}

// Style 0 reads each figure along a row, 1 reads it down a column, 2 reads ranges of values and 3
// is the comb; another style gives empty text. The comb is handled before the empty-list test
// because it uses no box position.
QString LignesAURNumerique(const QList<QPoint>& ColLig, qint32 Style, bool Verso, bool DixCases, double Pas,
                           double Maximum, double Minimum, const QString& Question)
{
    if (Style == 3)
        return LigneAURPeigne();
    if (ColLig.isEmpty())
        return QString();
    const QString max = EntierAUR(Maximum);
    if (Style == 0 || Style == 1) {
        const qsizetype nbChiffres = Style == 0 ? qMax(max.size(), EntierAUR(Minimum).size()) : max.size();
        // The leading figure of the maximum needs only as many boxes as its
        // own value allows.
        const qint32 premierChiffre = ChiffreAUR(max, max.startsWith(QLatin1Char('-')) ? 1 : 0);
        // Group sizes, highest figure first. A maximum of 250 with no longer minimum gives 3, 10
        // and 10, so 23 boxes are expected; with style 1 and DixCases it gives 10, 10 and 10.
        QList<qint32> tailles;
        for (qsizetype puissance = nbChiffres - 1; puissance >= 0; --puissance) {
            const bool commeLeMax = !(Style == 1 && DixCases) && puissance + 1 == max.size();
            tailles.append(commeLeMax ? premierChiffre + 1 : 10);
        }
        // One table serves all the figures, so it reaches as far as the largest group: a single
        // figure up to 4 has 5 boxes and the table ABCDE.
        qint32 plusGrand = 0;
        for (const qint32 t : tailles)
            plusGrand = qMax(plusGrand, t);
        return LignesParGroupes(ColLig, tailles, Verso, Style == 0 ? "HOR" : "VER",
                                Style == 0 ? "DOWN" : "RIGHT") +
               kTableA + kLettresChiffresAUR.left(plusGrand);
    }
    if (Style != 2)
        return QString();
    const QString texteMax = QString::number(Maximum, 'g', 15);
    // This width goes into the field line, the table heading and the padding of each value; the
    // three must agree.
    const qint32 largeur = qint32(texteMax.size());
    const BornesAUR b = BornesGroupeAUR(ColLig, Verso);
    // The spacing of the columns is taken from the first two boxes. Columns 20, 18 and 16 give a
    // step of 2 and, with a span of 4, 3 columns.
    qint32 pasCol = ColLig.size() < 2 ? 1 : qAbs(ColLig.at(1).x() - ColLig.at(0).x());
    if (pasCol <= 0)
        pasCol = 1; // boxes stacked in one column
    const qint32 nbCol = qAbs(b.derniereCol - b.premiereCol) / pasCol + 1;
    const qint32 nbLig = b.NbLig();
    QString valeurs;
    // Values grow along the rows but are listed down the columns, the order in which the field is
    // read. From 0 to 50 by 10, on 3 columns and 2 rows, the list is 0, 30, 10, 40, 20, 50,
    // written AA, DA, BA, EA, CA, FA.
    for (qint32 c = 0; c < nbCol; ++c)
        for (qint32 r = 0; r < nbLig; ++r) {
            // The last range is labelled with the maximum: its box says so.
            const double v = qMin(Minimum + Pas * (c + double(nbCol) * r), Maximum);
            valeurs += LettresValeurAUR(v, largeur, Question) + QStringLiteral("\r\n");
        }
    return LigneFieldXY(largeur, b.premiereLig, b.premiereCol, nbCol, pasCol, "VER", "RIGHT", 1, nbLig, 1) +
           QStringLiteral("|TABLES @,%1,*,/¤").arg(largeur) + valeurs + QStringLiteral("/");
}

QString LigneAURPeigne()
{
    return QStringLiteral("WRITEC 0 \"&\"");
}

namespace {
// Boxes for each figure of a date: day tens 0 to 3, day units, month tens 0 or 1, month units,
// then four year figures. The 66 boxes must come in this order, each group starting at its 0.
const QList<qint32> kCasesDate{4, 10, 2, 10, 10, 10, 10, 10};
}

QString LignesAURDateHorizontale(const QList<QPoint>& ColLig, bool Verso)
{
    if (ColLig.isEmpty())
        return QString();
    return LignesParGroupes(ColLig, kCasesDate, Verso, "HOR", "RIGHT") + kTableA + kChiffresAUR;
}

QString LignesAURDateVerticale(const QList<QPoint>& ColLig, bool Verso)
{
    if (ColLig.isEmpty())
        return QString();
    return LignesParGroupes(ColLig, kCasesDate, Verso, "VER", "RIGHT") + kTableA + kChiffresAUR;
}

QString LignesAURDateCalendrier(const QList<QPoint>& ColLig, bool Verso, qint32 NbAnnees)
{
    if (ColLig.isEmpty())
        return QString();
    // The upper bound keeps one code per year. The lower one matters as well, since mid and left
    // take a negative length as everything.
    NbAnnees = qBound(0, NbAnnees, qint32(kAlphabetCodesReponses.size()));
    QString lignes = QStringLiteral("WRITEC 0 \"!!!\"") + kSepLigneAUR;
    qsizetype k = 0;
    // The list holds 31 days, then 12 months, then the years. Each code is a rank in its own
    // group, so day 31 reads V and month 12 reads C.
    for (const qint32 taille : {31, 12, NbAnnees}) {
        const QList<QPoint> groupe = ColLig.mid(k, taille);
        k += taille;
        if (groupe.isEmpty())
            continue;
        const BornesAUR b = BornesGroupeAUR(groupe, Verso);
        lignes +=
            LigneFieldXY(1, b.premiereLig, b.premiereCol, taille, 1, "VER", "RIGHT", 1, 1, 1) + kSepLigneAUR;
    }
    return lignes + kTableA + kAlphabetCodesReponses.left(31) + kTableA + kAlphabetCodesReponses.left(12) +
           kTableA + kAlphabetCodesReponses.left(NbAnnees);
}

// Gives the box counts of the four figures of a time. A figure is limited by the bounds only while
// the figures before it are the same in both; otherwise it gets 10 boxes. From 08:00 to 18:30
// gives 2, 10, 10, 10; from 14:20 to 14:25 gives 2, 5, 3, 6. Figures are taken by position, so
// hours need their leading zero.
QList<qint32> NbCasesHeure(const QString& Debut, const QString& Fin)
{
    auto chiffres = [](const QString& h) {
        QString s;
        for (const QChar c : h)
            if (c.isDigit())
                s += c;
        return s;
    };
    const QString d = chiffres(Debut), f = chiffres(Fin);
    auto plusGrand = [&](qsizetype i) { return qMax(ChiffreAUR(d, i), ChiffreAUR(f, i)) + 1; };
    const bool memeHeure = ChiffreAUR(d, 0) == ChiffreAUR(f, 0) && ChiffreAUR(d, 1) == ChiffreAUR(f, 1);
    const bool memesDizaines = memeHeure && ChiffreAUR(d, 2) == ChiffreAUR(f, 2);
    // Minute units follow the fourth figure, as the time drawing's boxes do.
    return {plusGrand(0), memeHeure ? plusGrand(1) : 10, memeHeure ? plusGrand(2) : 10,
            memesDizaines ? plusGrand(3) : 10};
}

QString LignesAURHeureVerticale(const QList<QPoint>& ColLig, const QString& Debut, const QString& Fin,
                                bool Verso)
{
    if (ColLig.isEmpty())
        return QString();
    return LignesParGroupes(ColLig, NbCasesHeure(Debut, Fin), Verso, "VER", "RIGHT") + kTableA + kChiffresAUR;
}

QString LignesAURHeureHorizontale(const QList<QPoint>& ColLig, const QString& Debut, const QString& Fin,
                                  bool Verso)
{
    if (ColLig.isEmpty())
        return QString();
    return LignesParGroupes(ColLig, NbCasesHeure(Debut, Fin), Verso, "HOR", "RIGHT") + kTableA + kChiffresAUR;
}

// Plage is a single character or two ends around a middle character that is not looked at: A-Z
// covers 26 characters. Case is ignored, and an end outside the figures and letters gives empty
// text.
QString LignesAURTexteOptique(const QList<QPoint>& ColLig, const QString& Plage, qint32 NbCaracteres)
{
    if (ColLig.isEmpty() || (Plage.size() != 1 && Plage.size() != 3))
        return QString();
    qsizetype premier = kCaracteresOptiques.indexOf(Plage.at(0).toUpper());
    qsizetype dernier = kCaracteresOptiques.indexOf(Plage.at(Plage.size() - 1).toUpper());
    if (premier < 0 || dernier < 0)
        return QString();
    // Ends given backwards are put in order, otherwise the count below would be zero or negative.
    if (premier > dernier)
        std::swap(premier, dernier);
    const qint32 nb = qint32(dernier - premier + 1);
    QString lignes;
    // One place per character when given (rows spaced apart), else the
    // characters take the rows below the first.
    for (qint32 i = 0; i < NbCaracteres; ++i) {
        const QPoint p =
            i < ColLig.size() ? ColLig.at(i) : QPoint(ColLig.first().x(), ColLig.first().y() + i);
        lignes += LigneFieldXY(1, p.y(), p.x(), 1, 1, "HOR", "DOWN", 1, nb, 1) + kSepLigneAUR;
    }
    return lignes + kTableA + kCaracteresOptiques.mid(premier, nb);
}

namespace {

// Bounds as the program's regional settings write them, two decimals.
QString ReelDescription(double v)
{
    return QString::number(v, 'f', 2).replace(QLatin1Char('.'), RegionalSettings::Current().DecimalSeparator);
}

} // namespace

// The first type that matches wins, so a class derived from one tested here must be tested before
// it. A null element fails each cast and gets the last text.
QString GetDescriptionTypeObjet(const TObject* Element)
{
    if (const auto* q = dynamic_cast<const TDVQuali*>(Element)) {
        // The answers the respondent may mark: as many as data entry takes.
        const qint32 n = q->NbReponsesQuali();
        QString s = n == 1 ? QStringLiteral("Type qualitatif unique")
                           : QStringLiteral("Type qualitatif multiple (%1 réponses)").arg(n);
        if (q->Enrichissable())
            s += QStringLiteral(" enrichissable");
        return s;
    }
    if (const auto* n = dynamic_cast<const TDVQuanti*>(Element))
        return QStringLiteral("Type numérique - Compris entre %1 et %2")
            .arg(ReelDescription(n->Min()), ReelDescription(n->Max()));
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
