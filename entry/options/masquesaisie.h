#pragma once
#include <QList>
#include <QString>

// An edit mask in the studies' own syntax, "mask;1;_": in the mask "0" is a
// required digit, "9" an optional digit, "\" makes the next character a
// literal, anything else is a literal; the second part "1" keeps the
// literals in the stored text ("0" drops them); the character after the
// second ";" shows the empty places (a blank when none is given).
class TMasqueSaisie
{
public:
    TMasqueSaisie() = default;
    explicit TMasqueSaisie(const QString& EditMask);

    bool EstVide() const { return FPlaces.isEmpty(); }
    qint32 Longueur() const { return qint32(FPlaces.size()); }
    QChar Blanc() const { return FBlanc; }
    bool StockeLitteraux() const { return FStockeLitteraux; }
    // True when place i takes a digit.
    bool EstChiffre(qint32 i) const;
    // What the field shows for a stored text.
    QString Affiche(const QString& Texte) const;
    // The stored text of what the field shows: empty places become blanks.
    QString Texte(const QString& Affichage) const;
    // Every required digit is typed.
    bool Complet(const QString& Affichage) const;

private:
    enum Genre : char { Litteral, Requis, Optionnel };
    QString FPlaces;         // the literal, or a blank, at each place
    QList<Genre> FGenres;    // what each place takes
    bool FStockeLitteraux = true;
    QChar FBlanc = u' ';
};
