/*
 * Cuts a formula once, in the constructor, into pieces that cover it end to end, each with its
 * kind, its bounds and its parenthesis depth. The other methods query those pieces to search, to
 * check parentheses or to split the formula, and change nothing in the object. A quoted text is a
 * single piece, so operators and parentheses inside it do not count. Positions are 0-based, piece
 * ends are exclusive, and -1 means not found.
 */
#include "questionnaire/tlectureformule.h"

#include <algorithm>

namespace {

bool EstComparateurLecture(QChar c)
{
    return c == u'<' || c == u'=' || c == u'>';
}

bool EstChiffreLecture(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Whether the "+" or "-" at `i` is the sign of a number's exponent
// («1E-13», «2,5E+3»): the number reads it whole (ChaineVersReel), so it is
// no place to cut.
bool SigneExposantLecture(const QString& t, qsizetype i)
{
    if (i < 2 || i + 1 >= t.size() || (t[i - 1] != u'E' && t[i - 1] != u'e') || !EstChiffreLecture(t[i + 1]))
        return false;
    // Steps back from the E over the mantissa: in "2,5E+3" the sign is at 4 and debut goes from 3
    // to 0.
    qsizetype debut = i - 1;
    while (debut > 0 && (EstChiffreLecture(t[debut - 1]) || t[debut - 1] == u'.' || t[debut - 1] == u','))
        --debut;
    // In "V2E+1" the V before the digit makes V2E a name, so the plus stays an operator.
    if (debut > 0) {
        const QChar avant = t[debut - 1];
        if (avant.isLetterOrNumber() || avant == u'$' || avant == u'@' || avant == u'_')
            return false;
    }
    // The mantissa: digits with one decimal separator at most, one digit
    // at least.
    const QStringView mantisse = QStringView(t).mid(debut, i - 1 - debut);
    int separateurs = 0;
    int chiffres = 0;
    for (QChar c : mantisse) {
        if (EstChiffreLecture(c))
            ++chiffres;
        else
            ++separateurs;
    }
    return chiffres > 0 && separateurs <= 1;
}

bool EstDansMotLecture(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
        return true;
    // A point belongs to a word but a comma does not: "2.5" is one piece, "2,5" is three.
    if (u < 128)
        return u == u'@' || u == u'_' || u == u'.';
    return c.isLetterOrNumber();
}

} // namespace

// The constructor tests the same two marks itself, so both places must change together.
bool EstGuillemetFormule(QChar c)
{
    return c == u'"' || c == QChar(0x00A4);
}

TLectureFormule::TLectureFormule(const QString& texte) : FTexte(texte), FPieceDe(size_t(texte.size()), 0)
{
    // Raw pointers: formulas are read again and again, unoptimised builds
    // included.
    const QChar* t = FTexte.constData();
    qint32* pieceDe = FPieceDe.data();
    const qsizetype n = FTexte.size();
    FPieces.reserve(size_t(n / 2 + 1));
    int profondeur = 0;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = t[i];
        const char16_t u = c.unicode();
        // The depth is noted before the piece changes it: the three pieces of "(A)" get 0, 1 and
        // 1. A closing parenthesis therefore carries the inner depth, which ProfondeurA relies on.
        Piece p{Genre::Autre, i, i + 1, profondeur};
        if (u == u'"' || u == 0x00A4) {
            p.genre = Genre::Texte;
            // Runs to the end unless the same mark closes it; the other quote mark inside is an
            // ordinary character.
            p.fin = n;
            FTexteOuvert = true;
            for (qsizetype k = i + 1; k < n; ++k)
                if (t[k] == c) {
                    p.fin = k + 1;
                    FTexteOuvert = false;
                    break;
                }
        } else if (u <= 32) {
            p.genre = Genre::Blanc;
            while (p.fin < n && t[p.fin].unicode() <= 32)
                ++p.fin;
        } else if (u == u'(') {
            p.genre = Genre::Ouvrante;
            ++profondeur;
        } else if (u == u')') {
            p.genre = Genre::Fermante;
            // An unmatched ")" takes the depth below 0, so what follows it is no longer at level 0
            // for the searches.
            --profondeur;
        } else if (u == u'+' || u == u'-' || u == u'*' || u == u'/' || u == u'^') {
            p.genre = Genre::Signe;
        } else if (u == u'<' || u == u'=' || u == u'>') {
            p.genre = Genre::Comparateur;
        } else if (u == u';' || u == u',' || u == u':') {
            p.genre = Genre::Separateur;
        } else if (EstDansMotLecture(c)) {
            // The first character alone decides: "2V" is a number, "V2" a name.
            p.genre = u >= u'0' && u <= u'9' ? Genre::Nombre : Genre::Nom;
            while (p.fin < n && EstDansMotLecture(t[p.fin]))
                ++p.fin;
        }
        const auto indice = qint32(FPieces.size());
        for (qsizetype k = i; k < p.fin; ++k)
            pieceDe[k] = indice;
        FPieces.push_back(p);
        // A piece holds at least one character, so the loop always advances.
        i = p.fin;
    }
}

bool TLectureFormule::DansTexte(qsizetype i) const
{
    // The quote marks themselves count as inside the text.
    return i >= 0 && i < FTexte.size() && PieceDe(i).genre == Genre::Texte;
}

int TLectureFormule::ProfondeurA(qsizetype i) const
{
    if (i < 0 || FPieces.empty())
        return 0;
    if (i < FTexte.size())
        return PieceDe(i).profondeur;
    // Past the end, the depth is the one left after the last piece: "(V1" gives 1, "(V1)" gives 1
    // - 1 = 0.
    const Piece& d = FPieces.back();
    return d.profondeur + (d.genre == Genre::Ouvrante ? 1 : d.genre == Genre::Fermante ? -1 : 0);
}

bool TLectureFormule::AvecTextes() const
{
    return std::any_of(FPieces.begin(), FPieces.end(),
                       [](const Piece& p) { return p.genre == Genre::Texte; });
}

// Fails as soon as the count drops below 0, so ")(" is refused although it has one of each.
bool TLectureFormule::ParenthesesAssorties() const
{
    int profondeur = 0;
    for (const Piece& p : FPieces) {
        if (p.genre == Genre::Ouvrante)
            ++profondeur;
        else if (p.genre == Genre::Fermante && --profondeur < 0)
            return false;
    }
    return profondeur == 0;
}

// An unmatched ")" is ignored rather than counted below 0, so ")(" still reaches depth 1.
int TLectureFormule::ProfondeurMax() const
{
    int profondeur = 0;
    int plusProfonde = 0;
    for (const Piece& p : FPieces) {
        if (p.genre == Genre::Ouvrante)
            plusProfonde = std::max(plusProfonde, ++profondeur);
        else if (p.genre == Genre::Fermante && profondeur > 0)
            --profondeur;
    }
    return plusProfonde;
}

qsizetype TLectureFormule::Cherche(QStringView motif, qsizetype debut) const
{
    if (motif.isEmpty())
        return -1;
    // A match that touches quoted text is passed over, and the search resumes one character later
    // so that overlapping matches are seen.
    for (qsizetype p = FTexte.indexOf(motif, std::max<qsizetype>(debut, 0)); p >= 0;
         p = FTexte.indexOf(motif, p + 1)) {
        bool libre = true;
        for (qsizetype k = p; k < p + motif.size() && libre; ++k)
            libre = !DansTexte(k);
        if (libre)
            return p;
    }
    return -1;
}

qsizetype TLectureFormule::ChercheAuNiveau(QStringView parmi, qsizetype debut) const
{
    for (qsizetype i = std::max<qsizetype>(debut, 0); i < FTexte.size(); ++i) {
        const Piece& p = PieceDe(i);
        if (p.genre == Genre::Texte) {
            // One short of the end, because the loop's own step then lands on the next piece.
            i = p.fin - 1;
            continue;
        }
        // An outermost "(" has depth 0 itself, so parentheses are excluded by kind, even when
        // `parmi` holds them.
        if (p.profondeur == 0 && parmi.contains(FTexte[i]) && p.genre != Genre::Ouvrante &&
            p.genre != Genre::Fermante)
            return i;
    }
    return -1;
}

qsizetype TLectureFormule::ChercheDernierAuNiveau(QStringView parmi) const
{
    // Pieces are read in order and each match replaces the one before, which leaves the last.
    qsizetype dernier = -1;
    for (const Piece& p : FPieces) {
        if (p.genre == Genre::Texte || p.genre == Genre::Ouvrante || p.genre == Genre::Fermante ||
            p.profondeur != 0)
            continue;
        for (qsizetype i = p.debut; i < p.fin; ++i)
            if (parmi.contains(FTexte[i]))
                dernier = i;
    }
    return dernier;
}

qsizetype TLectureFormule::Fermeture(qsizetype ouvrante) const
{
    // Counting starts at `ouvrante`, the position of a "(": in "A(B(C)D)", starting from 1 gives
    // 7. An unclosed one gives -1.
    int profondeur = 0;
    for (qsizetype i = std::max<qsizetype>(ouvrante, 0); i < FTexte.size(); ++i) {
        const Piece& p = PieceDe(i);
        if (p.genre == Genre::Ouvrante)
            ++profondeur;
        else if (p.genre == Genre::Fermante && --profondeur == 0)
            return i;
        i = p.fin - 1;
    }
    return -1;
}

QStringList TLectureFormule::CoupeArguments(QChar separateur) const
{
    // At least one part comes back: an empty formula gives one empty string, and "A;;B" gives "A",
    // "" and "B". Only the characters the constructor classes as separators can cut.
    QStringList parties;
    qsizetype debut = 0;
    for (const Piece& p : FPieces) {
        if (p.genre != Genre::Separateur || p.profondeur != 0 || FTexte[p.debut] != separateur)
            continue;
        parties.append(FTexte.mid(debut, p.debut - debut));
        debut = p.fin;
    }
    parties.append(FTexte.mid(debut));
    return parties;
}

QString TLectureFormule::SansBlancs() const
{
    QString resultat;
    resultat.reserve(FTexte.size());
    for (const Piece& p : FPieces) {
        const QStringView v = Vue(p);
        if (p.genre != Genre::Blanc) {
            resultat += v;
            continue;
        }
        // A blank piece can also hold tabs and line ends; these stay, and only spaces go.
        for (QChar c : v)
            if (c != u' ')
                resultat += c;
    }
    return resultat;
}

bool TLectureFormule::CoupeSurOperateur(QStringView op, QString& gauche, QString& droite) const
{
    if (op.isEmpty())
        return false;
    const QChar* t = FTexte.constData();
    // Keeps one character at least to the right of the operator, so "V1+" is not cut, and keeps
    // the comparison below within the text. The left side may be empty: "-1" gives "" and "1".
    const qsizetype dernierDebut = FTexte.size() - op.size(); // exclusive
    // A sign right after another operator belongs to its operand: "V2*-1"
    // is V2 times -1 and "V6--1" is V6 minus -1, not a cut before the sign.
    const bool signe = op == u"-" || op == u"+";
    // The last match wins, which groups from the left: "V1-V2-V3" is cut into "V1-V2" and "V3".
    qsizetype trouve = -1;
    QChar precedent; // the last non-blank character before the piece
    for (const Piece& p : FPieces) {
        if (p.genre != Genre::Texte && p.profondeur == 0) {
            for (qsizetype i = p.debut; i < p.fin && i < dernierDebut; ++i) {
                if (t[i] != op[0] || QStringView(t + i, op.size()) != op)
                    continue;
                if (signe && !precedent.isNull() && QStringView(u"+-*/^").contains(precedent))
                    continue;
                if (signe && SigneExposantLecture(FTexte, i))
                    continue;
                bool libre = true;
                for (qsizetype k = i + 1; k < i + op.size() && libre; ++k)
                    libre = !DansTexte(k);
                if (libre)
                    trouve = i;
            }
        }
        // Nested and quoted pieces count here too: in "(V1*V2)-V3" the sign follows ")", not the
        // star, so it cuts.
        for (qsizetype i = p.debut; i < p.fin; ++i)
            if (!t[i].isSpace())
                precedent = t[i];
    }
    // Without a cut, `gauche` and `droite` keep what they held.
    if (trouve < 0)
        return false;
    gauche = FTexte.left(trouve);
    droite = FTexte.mid(trouve + op.size());
    return true;
}

void TLectureFormule::CoupeComparaison(QString& gauche, QString& signe, QString& droite) const
{
    // Without a comparator at level 0, the whole formula goes to `gauche` and the other two are
    // empty.
    qsizetype i = ChercheAuNiveau(u"<=>");
    if (i < 0)
        i = FTexte.size();
    qsizetype j = i;
    // Takes the whole run of comparators: in "V1>=3", i is 2 and j stops at 4, giving "V1", ">="
    // and "3".
    while (j < FTexte.size() && EstComparateurLecture(FTexte[j]))
        ++j;
    gauche = FTexte.left(i);
    signe = FTexte.mid(i, j - i);
    droite = FTexte.mid(j);
}

bool TLectureFormule::EstTexteSeul() const
{
    // A blank outside the quotes is a piece of its own, so it makes this false.
    return FPieces.size() == 1 && FPieces.front().genre == Genre::Texte && !FTexteOuvert;
}
