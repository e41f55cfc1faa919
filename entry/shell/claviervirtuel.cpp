/*
 * Applies the keys of the on-screen keyboards to a record of text, caret and selection, without
 * touching a widget. Typing, erasing and the sign key first bring the caret and selection back
 * inside the text, as these values come from outside. The caret keys set their own bounds and drop
 * the selection. ToucheDeuxCouches stands apart: it only turns a key name into the character that
 * can then be typed.
 */
#include "entry/shell/claviervirtuel.h"

#include <algorithm>
#include <utility>

namespace ClavierVirtuel {

QString AppliqueCasse(const QString& Texte, bool Minuscules)
{
    QString r = Texte;
    for (QChar& c : r) {
        const char16_t u = c.unicode();
        // The distance from the first letter is carried over to the other case: "C" is 2 after "A"
        // and becomes "c".
        if (Minuscules && u >= u'A' && u <= u'Z')
            c = QChar(char16_t(u - u'A' + u'a'));
        else if (!Minuscules && u >= u'a' && u <= u'z')
            c = QChar(char16_t(u - u'a' + u'A'));
    }
    return r;
}

namespace {
// The caret is settled first because the room left for the selection depends on it: in "abcd",
// caret 6 and selection 3 become 4 and 0.
void ClavierVirtuelBorne(TEtatSaisieClavier& e)
{
    e.Curseur = std::clamp<qint32>(e.Curseur, 0, qint32(e.Texte.size()));
    e.Selection = std::clamp<qint32>(e.Selection, 0, qint32(e.Texte.size()) - e.Curseur);
}
} // namespace

bool Insere(TEtatSaisieClavier& Etat, const QString& Texte, bool Minuscules)
{
    ClavierVirtuelBorne(Etat);
    // The selected part does not count, since it is about to be replaced: with a limit of 5, a
    // full text with 2 characters selected counts as 3 and accepts the key.
    if (Etat.Texte.size() - Etat.Selection >= Etat.MaxLength)
        return false;
    const QString t = AppliqueCasse(Texte, Minuscules);
    const qint32 s = Etat.Curseur;
    const qint32 l = Etat.Selection;
    Etat.Texte = Etat.Texte.left(s) + t + Etat.Texte.mid(s + l);
    if (l == 0) {
        Etat.Curseur = s + qint32(t.size());
        Etat.Selection = 0;
    } else {
        // After a replacement the caret stands behind the first new character and the others stay
        // selected; for a single character that means no selection.
        Etat.Curseur = s + 1;
        Etat.Selection = std::max<qint32>(0, qint32(t.size()) - 1);
    }
    return true;
}

void EffaceAvant(TEtatSaisieClavier& Etat)
{
    ClavierVirtuelBorne(Etat);
    // The selection is dropped, not erased: only the character before the caret goes.
    Etat.Selection = 0;
    if (Etat.Curseur == 0)
        return;
    Etat.Texte.remove(Etat.Curseur - 1, 1);
    --Etat.Curseur;
}

void EffaceApres(TEtatSaisieClavier& Etat)
{
    ClavierVirtuelBorne(Etat);
    Etat.Selection = 0;
    // At the end of the text there is nothing to remove and QString leaves it unchanged.
    Etat.Texte.remove(Etat.Curseur, 1);
}

void Debut(TEtatSaisieClavier& Etat)
{
    Etat.Curseur = 0;
    Etat.Selection = 0;
}

void Fin(TEtatSaisieClavier& Etat)
{
    Etat.Curseur = qint32(Etat.Texte.size());
    Etat.Selection = 0;
}

void Gauche(TEtatSaisieClavier& Etat)
{
    Etat.Curseur = std::max(0, Etat.Curseur - 1);
    Etat.Selection = 0;
}

void Droite(TEtatSaisieClavier& Etat)
{
    Etat.Curseur = std::min(qint32(Etat.Texte.size()), Etat.Curseur + 1);
    Etat.Selection = 0;
}

// Switches the sign and keeps the caret beside the same digit: "12" with caret 1 becomes "-12"
// with caret 2, and a second press restores both.
void Moins(TEtatSaisieClavier& Etat)
{
    ClavierVirtuelBorne(Etat);
    if (Etat.Texte.startsWith(QLatin1Char('-'))) {
        Etat.Texte.remove(0, 1);
        Etat.Curseur = std::max(0, Etat.Curseur - 1);
    } else {
        Etat.Texte.prepend(QLatin1Char('-'));
        ++Etat.Curseur;
    }
    Etat.Selection = 0;
}

// The comma goes to the end wherever the caret is, and an empty text becomes "0,". A second comma
// is ignored, though the caret still moves to the end.
void Virgule(TEtatSaisieClavier& Etat)
{
    if (!Etat.Texte.contains(QLatin1Char(',')))
        Etat.Texte += Etat.Texte.isEmpty() ? QStringLiteral("0,") : QStringLiteral(",");
    Fin(Etat);
}

void EffacerNum(TEtatSaisieClavier& Etat)
{
    ClavierVirtuelBorne(Etat);
    const qint32 s = Etat.Curseur;
    const qint32 l = Etat.Selection;
    // With the caret at the start the last character is erased and the caret goes to the end, even
    // when something is selected. Elsewhere a selection is erased whole, or else the character
    // before the caret.
    if (s == 0) {
        Etat.Texte.chop(1);
        Fin(Etat);
    } else if (l == 0) {
        Etat.Texte.remove(s - 1, 1);
        Etat.Curseur = s - 1;
    } else {
        Etat.Texte.remove(s, l);
        Etat.Selection = 0;
    }
}

QString ToucheDeuxCouches(const QString& Touche, bool Symboles)
{
    // Each row holds the key name with its first character, then the character of the symbol
    // layer; the name in the second pair is not read. "Touche_2at" gives "2" or "@". Some
    // characters are stored as UTF-8 bytes, hence fromUtf8 below.
    static const std::pair<const char*, const char*> Table[][2] = {
        {{"Touche_AtPoint", "."}, {"", "@"}},   {{"Touche_UnEt", "1"}, {"", "&"}},
        {{"Touche_2e", "2"}, {"", "\xc3\xa9"}}, {{"Touche_3guill", "3"}, {"", "\""}},
        {{"Touche_4apos", "4"}, {"", "'"}},     {{"Touche_5par", "5"}, {"", "("}},
        {{"Touche_6moins", "6"}, {"", "-"}},    {{"Touche_7e", "7"}, {"", "\xc3\xa8"}},
        {{"Touche_8_", "8"}, {"", "_"}},        {{"Touche_9cedille", "9"}, {"", "\xc3\xa7"}},
        {{"Touche_0a", "0"}, {"", "\xc3\xa0"}}, {{"Touche_etoilepar", "*"}, {"", ")"}},
        {{"Touche_plusegal", "+"}, {"", "="}},  {{"Touche_BackQuoteTilde", "`"}, {"", "~"}},
        {{"Touche_1Excl", "1"}, {"", "!"}},     {{"Touche_2at", "2"}, {"", "@"}},
        {{"Touche_3Diese", "3"}, {"", "#"}},    {{"Touche_4Dollar", "4"}, {"", "$"}},
        {{"Touche_5pour100", "5"}, {"", "%"}},  {{"Touche_6circ", "6"}, {"", "^"}},
        {{"Touche_7et", "7"}, {"", "&"}},       {{"Touche_8etoile", "8"}, {"", "*"}},
        {{"Touche_9ParOuv", "9"}, {"", "("}},   {{"Touche_0ParFerm", "0"}, {"", ")"}},
        {{"Touche_moins_", "-"}, {"", "_"}},
    };
    for (const auto& ligne : Table)
        if (Touche == QLatin1String(ligne[0].first))
            return QString::fromUtf8(Symboles ? ligne[1].second : ligne[0].second);
    return {};
}

} // namespace ClavierVirtuel
