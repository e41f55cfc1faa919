#pragma once
#include <QString>
#include <QStringList>

class TStringList;

// Text clean-up, comparison keys and small text routines. A "blank" is the
// space character U+0020 only: tabs and line breaks are never blanks here.

QString SupprimeBlancs(const QString& text);          // every blank removed
QString SupprimeRetours(const QString& text);         // every CR LF pair removed (lone CR or LF kept)
QString SupprimeBlancsEtRetours(const QString& text); // blanks, then CR LF pairs
QString SupprimeBlancsFin(const QString& text);       // trailing blanks
QString SupprimeBlancsBords(const QString& text);     // trailing, then leading blanks

// The key by which switches, keywords and names are compared: a-z upper-cased
// and the lower-case French accented letters folded to their bare capital.
// Upper-case accented letters and c cedilla are left alone ("Élève" gives
// "ÉLEVE"), as stored keys depend on it.
QString MajusculeSansAccent(const QString& text);

// A text that holds a byte of 0x81..0xA0 once put in the ANSI code page is
// taken to be an OEM (code page 850) text and converted; any other text comes
// back unchanged.
QString OemVersAnsi(const QString& text);

// The lines in order with no separator; with `trim` each line first loses the
// characters up to U+0020 at both ends. A null list gives an empty text.
QString ConcateneLignes(const QStringList* lines, bool trim);
QString ConcateneLignes(const TStringList* lines, bool trim);

// The value of the command-line switch "/name=value" (name compared through
// MajusculeSansAccent); the value comes back folded the same way. Empty when
// no parameter matches.
QString GetParametreLigneCommande(const QString& name);

// Splits at the last `separator` outside parentheses: "A+(B+C)" at '+' gives
// "A" and "(B+C)". False (left and right untouched) when there is none.
bool CoupeSurDernierSeparateur(QChar separator, const QString& text, QString& left, QString& right);

// Expands a formula's variable list: "V1;V3:V5;S2" gives "V1;V3;V4;V5;S2".
// A range reads the same questions either way round ("V5:V3" gives
// "V3;V4;V5"). Items are formulas ("2*V1;ABS(V4)" stays as it is); "," and
// ";" part them alike.
// A malformed list stops the expansion: the items so far come back, each
// preceded by ";".
QString DevelopperListeVariables(const QString& list);

// Debut + Sep + Fin. A blank Debut (after trimming) gives Fin unless
// garderDebutVide; a blank Fin leaves Debut alone unless garderFinVide.
QString ConcateneAvecSeparateur(const QString& debut, const QString& fin, const QString& separateur,
                                bool garderFinVide = false, bool garderDebutVide = false);

QString RemplaceSlashParAntiSlash(const QString& text); // every "/" becomes "\"

// Appends to `liste` the parts of `text` between separators, empty inner parts
// included; the part after the last separator only when it is not empty
// ("a;;b;" gives "a", "", "b").
void DecoupeChaine(const QString& text, QChar separateur, TStringList& liste);
// The lines, each trimmed, joined with single blanks.
QString JoindreLignes(const TStringList& lignes);
// Appends to `destination` each line of `source` it does not hold yet (by the
// destination's own comparison: without case for a plain list).
void AjouteLignesAbsentes(const TStringList& source, TStringList& destination);

// Every occurrence replaced from left to right, with case; an empty search
// changes nothing.
QString RemplaceTout(const QString& text, const QString& recherche, const QString& remplacement);
// Characters 1 to position - 1, the new part, then the characters from
// position + count (position is 1-based).
QString RemplacePartieWide(const QString& text, int position, int count, const QString& nouveau);
// Each of the 25 characters that cannot appear in generated names
// (\ / : * ? " < > | ' & % # ! [ ] + ` blank - . , ; ( )) replaced.
QString RemplaceCaracteresInterdits(const QString& text, QChar remplacement);
// The text after the first `ouvrant` up to its matching `fermant` (nested
// pairs kept): "(a(b)c)d" gives "a(b)c"; without a closing one, to the end.
QString ExtraitEntreDelimiteurs(const QString& text, QChar ouvrant, QChar fermant);
// UTF-8 bytes; bytes that are not valid UTF-8 are read as ANSI.
QString Utf8VersChaine(const QByteArray& bytes);
// A text file of a study, which the suite's tools write in the ANSI code
// page and later ones in UTF-8: as its byte-order mark says when it has
// one, else as UTF-8 when the bytes read as UTF-8, else as ANSI.
QString DecodeTexteEtude(const QByteArray& bytes);
// False beyond the end; otherwise whether the character at the 1-based
// position is a digit (EstEntier of it).
bool EstChiffreA(const QString& text, int position);

// Equality without regard to case, as names and keywords are compared.
inline bool SameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
