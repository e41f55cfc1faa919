#pragma once
#include <QString>
#include <QStringList>

#include <vector>

// The forms of the formula function library, in the order the library tries
// them on a leaf's key text (CleFormule): the first one that reads the key
// gives the leaf's value. The library's dispatch, the refusal of the words it
// does not know and the page's translation all read this one table, so that
// a name the library reads is never refused, nor the other way round.
enum class FormeBibliotheque : quint8 {
    Cnum,
    Frac,
    Ent,
    Superieur,
    Alea,
    Inferieur,
    Moyenne,
    Somme,
    Repondu,
    Min,
    ScoreMax,
    Max,
    Casse,
    NbCar,
    Quantieme,
    Esperluette,
    Heure,
    Date,
    Vide,
    Secondes,
    Jour,
    Mois,
    NonRepondu,
    Annee,
    Vrai,
    Faux,
    Variable,
    Score,
};

struct EntreeBibliotheque
{
    // How the key is matched against the patterns: its start, the whole of
    // it, or anywhere in it.
    enum class Lecture : quint8 { Commence, Est, Contient };
    // Whether the name takes its arguments in parentheses.
    enum class Appel : quint8 { Sans, Avec, Libre };

    FormeBibliotheque forme;
    Lecture lecture;
    QStringList motifs;
    // The names (in key form: capitals, accents folded, no blanks) a leaf
    // read by this form may be written with. A name that starts with
    // another form's pattern is that form's: MINUSCULE is read by MIN,
    // LOWERCASE by LOWER. Empty for the forms a letter and a number name.
    QStringList noms;
    Appel appel;
};

const std::vector<EntreeBibliotheque>& TableBibliotheque();
// The form that reads a key text; null when none does (the leaf is worth 0).
const EntreeBibliotheque* FormeDeCle(const QString& cle);
// The forms whose argument is a list of items, each a formula: SUPERIEUR,
// INFERIEUR, MOYENNE, SOMME, MIN, MAX.
bool FormeListe(FormeBibliotheque forme);
// The name of a key text as the table lists it: up to its first "(".
QString NomDeCle(const QString& cle);
// Whether a name in key form is one of the formula language: the tree's own
// functions and conditions, the library's names, the formula object's text
// functions, each also with a leading "@".
bool NomFormuleConnu(const QString& nom);
