#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// A formula's text read once into pieces: quoted texts, numbers, names,
// signs, comparison signs, separators, parentheses, blanks. Every reader of
// a formula (the expression tree, its refusals, the function library, the
// formula object, the page's translation, the condition lines, the title
// formulas) splits, searches and refuses on these pieces, so that what stands
// between quotes is text: never a sign, a separator, a parenthesis or a
// keyword, whatever it holds.
//
// A quoted text runs from a double quote or a "¤" to the next character of
// the same kind; the other kind stands inside it as text. One that is not
// closed runs to the end of the formula and is a slip (`TexteOuvert`).
//
// Positions are 0-based indexes into `Texte`. Depths count the parentheses
// outside quoted texts that opened before a place and are not closed there
// (a closing one too many makes it negative, as the tree always counted).
class TLectureFormule
{
public:
    enum class Genre : quint8 {
        Texte,       // "..." or ¤...¤, delimiters included
        Nombre,      // a run of letters and digits starting with a digit
        Nom,         // a run of letters, digits, "@", "_" and "." starting otherwise
        Signe,       // + - * / ^
        Comparateur, // < = >
        Separateur,  // ; , :
        Ouvrante,    // (
        Fermante,    // )
        Blanc,       // characters up to the space, line breaks included
        Autre,       // anything else, one character each ("!", "&", "{", ...)
    };
    struct Piece
    {
        Genre genre;
        qsizetype debut;
        qsizetype fin;  // exclusive
        int profondeur; // of the parentheses open before the piece
    };

    explicit TLectureFormule(const QString& texte);

    const QString& Texte() const { return FTexte; }
    const std::vector<Piece>& Pieces() const { return FPieces; }
    QStringView Vue(const Piece& p) const { return QStringView(FTexte).mid(p.debut, p.fin - p.debut); }
    // A quoted text that is not closed before the end.
    bool TexteOuvert() const { return FTexteOuvert; }
    // Whether the character at `i` belongs to a quoted text.
    bool DansTexte(qsizetype i) const;
    // Parentheses opened before `i` and not closed there, outside quoted texts.
    int ProfondeurA(qsizetype i) const;

    // Whether the text holds a quoted text at all.
    bool AvecTextes() const;
    // Parentheses outside quoted texts: every ")" closes an earlier "(" and
    // every "(" is closed.
    bool ParenthesesAssorties() const;
    // How deep they nest.
    int ProfondeurMax() const;

    // The first place at or after `debut` where `motif` stands whole outside
    // quoted texts; -1 when none.
    qsizetype Cherche(QStringView motif, qsizetype debut = 0) const;
    // The first character of `parmi` outside quoted texts and parentheses at
    // or after `debut`; -1 when none.
    qsizetype ChercheAuNiveau(QStringView parmi, qsizetype debut = 0) const;
    // The last one; -1 when none.
    qsizetype ChercheDernierAuNiveau(QStringView parmi) const;
    // The ")" that closes the "(" at `ouvrante`, outside quoted texts; -1 when
    // it never closes.
    qsizetype Fermeture(qsizetype ouvrante) const;
    // The pieces of text between the `separateur`s that stand outside quoted
    // texts and parentheses, every one kept, the last one too (empty or not).
    QStringList CoupeArguments(QChar separateur) const;
    // The text without the blanks (spaces) that stand outside quoted texts.
    QString SansBlancs() const;

    // The operator `op` at its last place outside quoted texts and
    // parentheses, among the places that leave at least one character after
    // it; a "+" or "-" that follows another operator belongs to its operand
    // and is no place. False when there is none.
    bool CoupeSurOperateur(QStringView op, QString& gauche, QString& droite) const;
    // Cut at the first comparison sign outside quoted texts and
    // parentheses: the left text, the run of signs, the right text.
    void CoupeComparaison(QString& gauche, QString& signe, QString& droite) const;

    // The text is one quoted text, closed on its last character.
    bool EstTexteSeul() const;

private:
    QString FTexte;
    std::vector<Piece> FPieces;
    bool FTexteOuvert = false;
    // Per character: the piece that holds it.
    std::vector<qint32> FPieceDe;

    const Piece& PieceDe(qsizetype i) const { return FPieces.data()[FPieceDe.data()[i]]; }
};

// Whether `c` opens (and closes) a quoted text of the formula language.
bool EstGuillemetFormule(QChar c);
