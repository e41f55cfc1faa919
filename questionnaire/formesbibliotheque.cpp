/*
 * Turns the key text of a formula leaf into the form that reads it, and answers whether a name
 * belongs to the formula language. Both questions rest on one table, built at first use and kept
 * unchanged until the program ends. A key is tried against the entries from top to bottom, so the
 * place of an entry is part of its meaning. The set of known names is drawn from the same table,
 * to which it adds the operators and functions listed here and those of the text formula object.
 */
#include "questionnaire/formesbibliotheque.h"

#include "questionnaire/ressourcesformule.h"
#include "questionnaire/tvultarformule.h"

#include <QSet>

#include <initializer_list>

namespace {

// The texts are read as Latin-1, one byte to a character, so a literal given here must stay in
// that range.
QStringList ListeBibliotheque(std::initializer_list<const char*> textes)
{
    QStringList l;
    for (const char* t : textes)
        l.append(QString::fromLatin1(t));
    return l;
}

// One pattern that matches is enough. Case and accents are not folded here: the caller must give a
// text already in key form, or «moyenne(V1)» would match nothing.
bool LitCle(const EntreeBibliotheque& e, const QString& cle)
{
    for (const QString& motif : e.motifs) {
        switch (e.lecture) {
        case EntreeBibliotheque::Lecture::Commence:
            if (cle.startsWith(motif))
                return true;
            break;
        case EntreeBibliotheque::Lecture::Est:
            if (cle == motif)
                return true;
            break;
        case EntreeBibliotheque::Lecture::Contient:
            if (cle.contains(motif))
                return true;
            break;
        }
    }
    return false;
}

} // namespace

const std::vector<EntreeBibliotheque>& TableBibliotheque()
{
    using F = FormeBibliotheque;
    using L = EntreeBibliotheque::Lecture;
    using A = EntreeBibliotheque::Appel;
    // Built once, by the first caller. FormeDeCle hands out pointers to its entries, so the table
    // must stay constant.
    static const std::vector<EntreeBibliotheque> table = [] {
        const auto l = [](std::initializer_list<const char*> t) { return ListeBibliotheque(t); };
        // Long patterns stand before the short ones that would swallow them. SCOREMAX, SOMME and
        // SECONDES come before "S", and VIDE and VRAI before "V": with "V" first, «VRAI» would be
        // taken for a question number. A new entry must be placed with the same care, above all
        // one read by its start or by its content.
        std::vector<EntreeBibliotheque> t = {
            {F::Cnum, L::Commence, l({"CNUM"}), l({"CNUM"}), A::Avec},
            {F::Frac, L::Commence, l({"FRAC", "DEC"}), l({"FRAC", "DEC"}), A::Avec},
            {F::Ent, L::Commence, l({"INT", "ENT"}), l({"INT", "ENT"}), A::Avec},
            {F::Superieur, L::Commence, l({"SUPERIEUR", "HIGHER"}), l({"SUPERIEUR", "HIGHER"}), A::Avec},
            {F::Alea, L::Commence, l({"ALEA", "RAND"}), l({"ALEA", "RAND"}), A::Avec},
            {F::Inferieur, L::Commence, l({"INFERIEUR", "LOWER"}), l({"INFERIEUR", "LOWER", "LOWERCASE"}),
             A::Avec},
            {F::Moyenne, L::Commence, l({"MOYENNE", "@MOYENNE", "MEAN", "@MEAN"}),
             l({"MOYENNE", "@MOYENNE", "MEAN", "@MEAN"}), A::Avec},
            {F::Somme, L::Commence, l({"SOMME", "@SOMME", "SUM", "@SUM"}),
             l({"SOMME", "@SOMME", "SUM", "@SUM"}), A::Avec},
            {F::Repondu, L::Commence, l({"REPONDU", "ANSWERED"}), l({"REPONDU", "ANSWERED"}), A::Avec},
            {F::Min, L::Commence, l({"MIN", "@MIN"}), l({"MIN", "@MIN", "MINUSCULE"}), A::Avec},
            {F::ScoreMax, L::Commence, l({"SCOREMAX"}), l({"SCOREMAX"}), A::Avec},
            {F::Max, L::Commence, l({"MAX", "@MAX"}), l({"MAX", "@MAX"}), A::Avec},
            {F::Casse, L::Commence, l({"MAJUSCULE", "UPPERCASE", "MINUSCULE", "LOWERCASE"}),
             l({"MAJUSCULE", "UPPERCASE"}), A::Avec},
            {F::NbCar, L::Commence, l({"NBCAR", "NBCHAR"}), l({"NBCAR", "NBCHAR"}), A::Avec},
            {F::Quantieme, L::Commence, l({"QUANTIEME", "MDAY"}), l({"QUANTIEME", "MDAY"}), A::Avec},
            {F::Esperluette, L::Commence, l({"&"}), {}, A::Libre},
            {F::Heure, L::Est, l({"@HEURE", "@HOUR"}), l({"@HEURE", "@HOUR"}), A::Sans},
            {F::Date, L::Contient, {RessourcesFormule::Date()}, {RessourcesFormule::Date()}, A::Libre},
            {F::Vide, L::Contient, l({"VIDE", "EMPTY"}), l({"VIDE", "@VIDE", "EMPTY", "@EMPTY"}), A::Avec},
            {F::Secondes, L::Est, l({"SECONDES", "SECONDS"}), l({"SECONDES", "SECONDS"}), A::Sans},
            {F::Jour,
             L::Est,
             {RessourcesFormule::Jour(), QStringLiteral("D")},
             {RessourcesFormule::Jour(), QStringLiteral("D")},
             A::Sans},
            {F::Mois, L::Est, {RessourcesFormule::Mois()}, {RessourcesFormule::Mois()}, A::Sans},
            {F::NonRepondu,
             L::Commence,
             {RessourcesFormule::NonRepondu()},
             {RessourcesFormule::NonRepondu()},
             A::Sans},
            {F::Annee,
             L::Est,
             {RessourcesFormule::Annee(), QStringLiteral("Y")},
             {RessourcesFormule::Annee(), QStringLiteral("Y")},
             A::Sans},
            // The keywords of truth, in both languages, worth 1 and 0 as
            // the page's translation reads them.
            {F::Vrai, L::Est, l({"VRAI", "TRUE"}), l({"VRAI", "TRUE"}), A::Sans},
            {F::Faux, L::Est, l({"FAUX", "FALSE"}), l({"FAUX", "FALSE"}), A::Sans},
            {F::Variable, L::Commence, l({"V"}), {}, A::Sans},
            {F::Score, L::Commence, l({"S"}), {}, A::Sans},
        };
        return t;
    }();
    return table;
}

// The pointer leads into the static table: it stays valid and must not be deleted.
const EntreeBibliotheque* FormeDeCle(const QString& cle)
{
    for (const EntreeBibliotheque& e : TableBibliotheque())
        if (LitCle(e, cle))
            return &e;
    return nullptr;
}

// SCOREMAX takes a list too but is left out, because its items name questions and are not
// evaluated as formulas.
bool FormeListe(FormeBibliotheque forme)
{
    switch (forme) {
    case FormeBibliotheque::Superieur:
    case FormeBibliotheque::Inferieur:
    case FormeBibliotheque::Moyenne:
    case FormeBibliotheque::Somme:
    case FormeBibliotheque::Min:
    case FormeBibliotheque::Max:
        return true;
    default:
        return false;
    }
}

// «MOYENNE(V1;V2)» gives «MOYENNE»; a key without a parenthesis, such as «V12», comes back whole.
QString NomDeCle(const QString& cle)
{
    const qsizetype ouvrante = cle.indexOf(u'(');
    return ouvrante < 0 ? cle : cle.left(ouvrante);
}

// The name must be complete and without its parenthesis, as NomDeCle gives it. The entries of "V",
// "S" and "&" have no names and so add nothing to the set: a caller has to recognise «V12» by
// other means.
bool NomFormuleConnu(const QString& nom)
{
    static const QSet<QString> noms = [] {
        QStringList tous =
            ListeBibliotheque({"ABS", "SQR", "SQRT", "LOG", "LN",  "EXP", "SIN", "COS", "TAN", "MOD",
                               "DIV", "SI",  "IF",   "ET",  "AND", "OU",  "OR",  "NON", "NOT", "PI"});
        for (const EntreeBibliotheque& e : TableBibliotheque())
            tous += e.noms;
        tous += TVultarFormule::NomsFonctions();
        QSet<QString> n;
        // A name already written with "@" is inserted as it is, so «@SUM» never becomes «@@SUM».
        for (const QString& m : tous) {
            n.insert(m);
            n.insert(m.startsWith(u'@') ? m : u'@' + m);
        }
        return n;
    }();
    return noms.contains(nom);
}
