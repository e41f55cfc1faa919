/*
 * Finds question numbers written after a prefix character and rewrites them, collects them or
 * replaces them with names. Rewriting goes through NouveauNumero, which asks the renumbering
 * carried by the change notice for the new number, passing the notice's sub-questionnaire. The
 * routines for delimited groups cut out the inside of each group and hand it to the matching
 * prefixed routine; the bracket versions only fix the delimiters. Internal helpers count positions
 * from 0, while the public positions count from 1.
 */
#include "survey/model/majreferences.h"

#include "survey/model/renumerotationquestions.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjinfostructuredv.h"

#include <limits>

namespace {

// Accepts ASCII digits only: QChar::isDigit would also take digits of other scripts, which the
// subtraction in ValeurChiffres cannot read.
bool EstChiffre(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// End (0-based, exclusive) of the run of digits that starts at `p`.
qsizetype FinChiffres(const QString& texte, qsizetype p)
{
    while (p < texte.size() && EstChiffre(texte.at(p)))
        ++p;
    return p;
}

// The value of a run of digits; false when it does not fit an int32.
bool ValeurChiffres(QStringView chiffres, qint32& valeur)
{
    qint64 n = 0;
    for (QChar c : chiffres) {
        n = n * 10 + (c.unicode() - u'0');
        // Checked after each digit, so the 64-bit sum cannot overflow however long the run is.
        if (n > std::numeric_limits<qint32>::max())
            return false;
    }
    valeur = static_cast<qint32>(n);
    // An empty run leaves 0 in valeur but still answers false.
    return !chiffres.isEmpty();
}

// The number after the change; false when it stays.
bool NouveauNumero(qint32 n, const TInfoObjetDV& IODV, qint32& m)
{
    // Without a renumbering, m is not written; callers use it only when the answer is true.
    const TRenumerotationQuestions* renumerotation = IODV.Renumerotation();
    if (!renumerotation)
        return false;
    m = renumerotation->Numero(IODV.ObjInfoStructureDV().SousQuestionnaire(), n);
    return m != n;
}

// Renumbers the digits that start at the 0-based `p`; `p` ends on the last
// digit of the new number, or stays where it was when nothing changed.
void RenumeroteA(QString& texte, qsizetype& p, const TInfoObjetDV& IODV)
{
    const qsizetype fin = FinChiffres(texte, p);
    qint32 n = 0;
    qint32 m = 0;
    if (!ValeurChiffres(QStringView(texte).mid(p, fin - p), n) || !NouveauNumero(n, IODV, m))
        return;
    const QString nouveau = QString::number(m);
    texte.replace(p, fin - p, nouveau);
    // When "Q9" becomes "Q12", p goes from 1 to 2, so the caller's next step lands just after the
    // new number and does not renumber it again.
    p += nouveau.size() - 1;
}

// Expects p inside the text. A prefix character that ends the text starts no reference; the size
// test keeps the read of the next character in range.
bool DebutReference(const QString& texte, qsizetype p, const QString& prefixes)
{
    return prefixes.contains(texte.at(p)) && p + 1 < texte.size() && EstChiffre(texte.at(p + 1));
}

} // namespace

void MajNumeroQuestion(qint32& NoQuestion, const TInfoObjetDV& IODV)
{
    qint32 m = 0;
    if (NouveauNumero(NoQuestion, IODV, m))
        NoQuestion = m;
}

void MajNumeroReference(QString& Texte, int& Position, const TInfoObjetDV& IODV)
{
    if (Position < 1 || Position > Texte.size())
        return;
    qsizetype p = Position - 1;
    RenumeroteA(Texte, p, IODV);
    // Back to 1-based: with "Q9" renumbered to "Q12", Position moves from 2 to 3.
    Position = static_cast<int>(p + 1);
}

QString MajReferencesPrefixees(const QString& Texte, const TInfoObjetDV& IODV, const QString& Prefixes)
{
    QString texte = Texte;
    for (qsizetype p = 0; p < texte.size(); ++p) {
        if (DebutReference(texte, p, Prefixes)) {
            ++p;
            RenumeroteA(texte, p, IODV);
        }
    }
    return texte;
}

QString MajReferencesCrochets(const QString& Texte, const TInfoObjetDV& IODV, const QString& Prefixes)
{
    return MajReferencesDansTexte(QStringLiteral("["), QStringLiteral("]"), Texte, Prefixes, IODV);
}

QString MajReferencesDansTexte(const QString& Debut, const QString& Fin, const QString& Texte,
                               const QString& Prefixes, const TInfoObjetDV& IODV)
{
    // With both delimiters empty, the search would match at depart each time and the loop would
    // not end.
    if (Debut.isEmpty() || Fin.isEmpty())
        return Texte;
    QString texte = Texte;
    qsizetype depart = 0;
    for (;;) {
        const qsizetype a = texte.indexOf(Debut, depart);
        if (a < 0)
            break;
        const qsizetype interieur = a + Debut.size();
        const qsizetype b = texte.indexOf(Fin, interieur);
        if (b < 0)
            break;
        const QString avant = texte.mid(interieur, b - interieur);
        const QString apres = MajReferencesPrefixees(avant, IODV, Prefixes);
        if (apres != avant)
            texte.replace(interieur, avant.size(), apres);
        // b was found before the replacement, so the change in length is added. When "[Q9]"
        // becomes "[Q12]", b is 3 and depart is 3 + 1 + 1 = 5, just after the closing bracket.
        depart = b + (apres.size() - avant.size()) + Fin.size();
    }
    return texte;
}

qint32 LitNombreEnPosition(const QString& Texte, int& Position)
{
    if (Position < 1 || Position > Texte.size() || !EstChiffre(Texte.at(Position - 1)))
        return -1;
    const qsizetype debut = Position - 1;
    const qsizetype fin = FinChiffres(Texte, debut);
    // Moved before the value is checked, so a run too long for an int32 is passed over too and a
    // scanning caller keeps advancing.
    Position = static_cast<int>(fin + 1);
    qint32 n = 0;
    return ValeurChiffres(QStringView(Texte).mid(debut, fin - debut), n) ? n : -1;
}

QList<qint32> GetReferencesPrefixees(const QString& Texte, const QString& Prefixes)
{
    QList<qint32> numeros;
    int p = 1;
    while (p <= Texte.size()) {
        if (DebutReference(Texte, p - 1, Prefixes)) {
            // DebutReference took the 0-based p - 1; after this step p is the 1-based position of
            // the first digit, as LitNombreEnPosition expects.
            ++p;
            const qint32 n = LitNombreEnPosition(Texte, p);
            // A run too long for a question number refers to none.
            if (n >= 0)
                numeros.append(n);
        } else {
            ++p;
        }
    }
    return numeros;
}

QString NommeReferencesPrefixees(const QString& Texte, const QString& Prefixes,
                                 const std::function<QString(qint32)>& Nom)
{
    QString nomme;
    nomme.reserve(Texte.size());
    for (qsizetype p = 0; p < Texte.size();) {
        if (!DebutReference(Texte, p, Prefixes)) {
            nomme += Texte.at(p++);
            continue;
        }
        nomme += Texte.at(p++);
        const qsizetype fin = FinChiffres(Texte, p);
        qint32 n = 0;
        nomme += ValeurChiffres(QStringView(Texte).mid(p, fin - p), n) ? Nom(n) : Texte.mid(p, fin - p);
        // Skips the digits in the source text, so what Nom returned is not itself searched for
        // references.
        p = fin;
    }
    return nomme;
}

QList<qint32> GetReferencesDelimitees(const QString& Debut, const QString& Fin, const QString& Texte,
                                      const QString& Prefixes)
{
    QList<qint32> numeros;
    if (Debut.isEmpty() || Fin.isEmpty())
        return numeros;
    qsizetype a = Texte.indexOf(Debut);
    while (a >= 0) {
        const qsizetype interieur = a + Debut.size();
        const qsizetype b = Texte.indexOf(Fin, interieur);
        if (b < 0)
            break;
        numeros.append(GetReferencesPrefixees(Texte.mid(interieur, b - interieur), Prefixes));
        a = Texte.indexOf(Debut, b);
    }
    return numeros;
}

QList<qint32> GetReferencesCrochets(const QString& Texte, const QString& Prefixes)
{
    return GetReferencesDelimitees(QStringLiteral("["), QStringLiteral("]"), Texte, Prefixes);
}
