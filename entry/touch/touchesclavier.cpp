#include "entry/touch/touchesclavier.h"

namespace {

struct TToucheDouble
{
    const char* zone;
    char normal;
    char maj;
};

// The digit row: shifted outside digits mode, the symbol above the digit.
const TToucheDouble ToucheChiffres[] = {
    {"Touche_1Excl", '1', '!'},    {"Touche_2at", '2', '@'},      {"Touche_3Diese", '3', '#'},
    {"Touche_4Dollar", '4', '$'},  {"Touche_5pour100", '5', '%'}, {"Touche_6circ", '6', '^'},
    {"Touche_7et", '7', '&'},      {"Touche_8etoile", '8', '*'},  {"Touche_9ParOuv", '9', '('},
    {"Touche_0ParFerm", '0', ')'}, {"Touche_moins", '-', '_'},
};

const TToucheDouble ToucheSimples[] = {
    {"Touche_CrochetOuvr", '[', '['}, {"Touche_CrochetFerm", ']', ']'}, {"Touche_Apostrophe", '\'', '\''},
    {"Touche_Virgule", ',', ','},     {"Touche_Point", '.', '.'},       {"Touche_slash", '/', '/'},
    {"Touche_slashbis", '/', '/'},    {"Touche_espace", ' ', ' '},
};

TToucheClavier Car(QChar c)
{
    TToucheClavier t;
    t.Action = TToucheClavier::Caractere;
    t.Car = c;
    return t;
}

} // namespace

namespace ReglesClavierVirtuel {

TToucheClavier Touche(const QString& zone, bool maj, bool chiffres, bool date)
{
    const QString lettre = QStringLiteral("PaintBox");
    if (zone.startsWith(lettre) && zone.size() == lettre.size() + 1) {
        QChar c = zone.back();
        if (c == QLatin1Char('8'))
            c = QLatin1Char('i');
        else if (c == QLatin1Char('9'))
            c = QLatin1Char('o');
        if (c.isLetter()) {
            c = c.toLower();
            return Car(maj && !chiffres ? c.toUpper() : c);
        }
    }
    for (const TToucheDouble& t : ToucheChiffres)
        if (zone == QLatin1String(t.zone))
            return Car(QLatin1Char(maj && !chiffres ? t.maj : t.normal));
    for (const TToucheDouble& t : ToucheSimples)
        if (zone == QLatin1String(t.zone))
            return Car(QLatin1Char(t.normal));
    if (zone == QLatin1String("Touche_egalePlus"))
        return Car(QLatin1Char(maj || chiffres ? '+' : '='));
    if (zone == QLatin1String("Touche_BackQuoteTilde"))
        return Car(QLatin1Char(maj ? '~' : '`'));
    if (zone == QLatin1String("Touche_Pointvirg2Points"))
        return Car(QLatin1Char(!maj && !date ? ';' : ':'));
    if (zone == QLatin1String("Touche_suppr")) {
        TToucheClavier t = Car(QLatin1Char(' '));
        t.Genre = tcsSuppr;
        return t;
    }
    TToucheClavier t;
    if (zone == QLatin1String("PaintBoxEnter"))
        t.Action = TToucheClavier::Entree;
    else if (zone == QLatin1String("PaintBoxCapsLock") || zone == QLatin1String("ToucheShift1") ||
             zone == QLatin1String("ToucheShift2"))
        t.Action = TToucheClavier::Majuscule;
    return t;
}

} // namespace ReglesClavierVirtuel
