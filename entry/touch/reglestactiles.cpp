/*
 * Holds the rules of touch entry as functions on plain values: what a key does to the text being
 * typed, where answers go in a grid, and how small lists and display formulas are read. The typing
 * functions change a TEtatEdit in place, and the date, text and numeric ones build on SaisieBase,
 * adding their own filter or undoing its result. A refused key raises no error; it just leaves the
 * text as it was.
 */
#include "entry/touch/reglestactiles.h"

#include <cmath>
#include <QList>
#include <QStringList>

namespace {

bool Controle(QChar ch)
{
    // The keypad's own codes "\x01" to "\x03" fall in this range, so they can't end up in the text
    // as characters.
    return ch.unicode() < 0x20 || ch.unicode() == 0x7F;
}

bool LitNombre(const QString& texte, double& v)
{
    bool ok = false;
    v = QString(texte).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    return ok;
}

} // namespace

namespace ReglesTactiles {

void SaisieBase(TEtatEdit& e, QChar ch, TcharSpecial genre)
{
    // The insertions and removals below rely on a cursor between 0 and the text's length.
    e.Curseur = qBound(0, e.Curseur, qint32(e.Texte.size()));
    switch (genre) {
    case tcsCaractere:
        if (Controle(ch))
            return;
        e.Texte.insert(e.Curseur, ch);
        ++e.Curseur;
        break;
    case tcsSuppr:
    case tcsSuppr2:
        if (e.Curseur > 0) {
            e.Texte.remove(e.Curseur - 1, 1);
            --e.Curseur;
        }
        break;
    case tcsEspace:
        // The space goes to the end wherever the cursor stands, and the cursor follows it there.
        e.Texte += QLatin1Char(' ');
        e.Curseur = qint32(e.Texte.size());
        break;
    default:
        break;
    }
}

void SaisieDateHeure(TEtatEdit& e, QChar ch, TcharSpecial genre, QChar separateur)
{
    // Only typed characters are filtered; the delete and space kinds pass straight to SaisieBase.
    if (genre == tcsCaractere && ch != separateur && !(ch >= QLatin1Char('0') && ch <= QLatin1Char('9')))
        return;
    SaisieBase(e, ch, genre);
}

void SaisieTexte(TEtatEdit& e, QChar ch, TcharSpecial genre, qint32 champ)
{
    // The whole state is saved, so a character too many takes back the cursor move as well as the
    // text.
    const TEtatEdit avant = e;
    SaisieBase(e, ch, genre);
    if (genre == tcsCaractere && e.Texte.size() > champ)
        e = avant;
}

void SaisieNumerique(TEtatEdit& e, QChar ch, TcharSpecial genre, qint32 decimal, double min, double max)
{
    if (genre != tcsCaractere) {
        SaisieBase(e, ch, genre);
        return;
    }
    const TEtatEdit avant = e;
    e.Curseur = qBound(0, e.Curseur, qint32(e.Texte.size()));
    qsizetype sep = e.Texte.indexOf(QLatin1Char(','));
    if (sep < 0)
        sep = e.Texte.indexOf(QLatin1Char('.'));
    const bool negatif = e.Texte.startsWith(QLatin1Char('-'));
    if (ch == QLatin1Char('+')) {
        if (negatif)
            e.Texte.remove(0, 1);
    } else if (ch == QLatin1Char(',') || ch == QLatin1Char('.')) {
        // Either key writes a point, and a second separator is ignored.
        if (sep < 0)
            e.Texte.insert(e.Curseur, QLatin1Char('.'));
    } else if (ch == QLatin1Char('-')) {
        if (e.Texte.isEmpty())
            e.Texte = QStringLiteral("-");
        else if (negatif)
            e.Texte.remove(0, 1);
        else
            e.Texte.prepend(QLatin1Char('-'));
    } else if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
        // With decimal at 2, "12.5" has 4 - 2 - 1 = 1 digit after the point and takes another;
        // "12.55" has 2 and refuses it.
        if (sep < 0 || e.Texte.size() - sep - 1 < decimal)
            e.Texte.insert(e.Curseur, ch);
    }
    // A first key is not checked, since a lone "-" has to be accepted before it reads as a number.
    if (!avant.Texte.isEmpty()) {
        double vAvant = 0;
        double vApres = 0;
        const bool lisible = LitNombre(e.Texte, vApres);
        const bool avantLisible = LitNombre(avant.Texte, vAvant);
        // The upper bound applies only when the old value lay strictly inside the range. With 0
        // and 100, typing 5 after "50" would give 505, so "50" comes back.
        if (!lisible || (avantLisible && min < vAvant && vAvant < max && vApres > max))
            e.Texte = avant.Texte;
    }
    e.Curseur = qint32(e.Texte.size());
}

qint32 NbColonnes(bool horizontal, qint32 nbReponses, qint32 nbrColonne)
{
    const qint32 a = horizontal ? nbReponses : nbrColonne;
    // Never below 1, so the result can serve as a divisor.
    return a < 1 ? 1 : a;
}

TCase PlaceReponse(qint32 disposition, bool sensGaucheDroite, qint32 i, qint32 n, qint32 a)
{
    a = qMax(1, a);
    TCase c;
    if (disposition == 1) {
        // Columns start at 1 here and at 0 in the other layouts. With 3 columns, answer 4 goes to
        // column 2, row 1.
        c.Colonne = i % a + 1;
        c.Ligne = i / a;
    } else if (sensGaucheDroite) {
        c.Colonne = i % a;
        c.Ligne = i / a;
    } else {
        // Rounded up so that every answer fits: 7 answers in 3 columns make 3 rows, and answer 4
        // goes to column 1, row 1.
        const qint32 f = (n + a - 1) / a; // rows per column
        c.Colonne = i / qMax(1, f);
        c.Ligne = i % qMax(1, f);
    }
    return c;
}

TColonnesTableau ColonnesTableau(qint32 largeurParent, qint32 pourCent, qint32 posHori, qint32 margeG,
                                 qint32 margeD, qint32 n)
{
    TColonnesTableau t;
    const qint32 tab = qint32(std::lround(double(pourCent) * largeurParent / 100.0));
    // For 60% of 1000, margins of 10 and 4 columns, tab is 600 and each column (600 - 20) / 4 =
    // 145. The first then starts at 400 for positions 0 and 1, otherwise at 1000 - 580 = 420.
    t.Largeur = n > 0 ? (tab - margeG - margeD) / n : 0;
    t.Premiere = posHori == 0 || posHori == 1 ? largeurParent - tab : largeurParent - n * t.Largeur;
    return t;
}

QList<qint32> ListeEntiers(const QString& texte)
{
    QList<qint32> l;
    for (const QString& s : texte.split(QLatin1Char(','))) {
        bool ok = false;
        const qint32 v = s.trimmed().toInt(&ok);
        // Parts that are not integers are skipped: "3, x,5" gives 3 and 5, and an empty text gives
        // an empty list.
        if (ok)
            l << v;
    }
    return l;
}

bool FormuleAffichage(const QString& formule, qint32& question, qint32& reponse)
{
    // Four characters is the shortest form, as in "Q3M2", which gives question 3 and answer 2. The
    // Q may be in lower case, the M may not.
    if (formule.size() < 4 || formule.at(0).toUpper() != QLatin1Char('Q'))
        return false;
    const qsizetype m = formule.indexOf(QLatin1Char('M'), 1);
    if (m < 0)
        return false;
    bool ok1 = false;
    bool ok2 = false;
    // Both outputs are written even when one part fails: "Q3Mx" leaves 3 and 0 and returns false,
    // so they count only on true.
    question = formule.mid(1, m - 1).toInt(&ok1);
    reponse = formule.mid(m + 1).toInt(&ok2);
    return ok1 && ok2;
}

} // namespace ReglesTactiles
