#include "survey/model/majreferences.h"

#include "survey/model/tinfoobjetdv.h"

namespace {

bool EstChiffre(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The number of one reference after the change; false when it stays.
bool NouveauNumero(qint64 n, const TInfoObjetDV& IODV, qint64& m)
{
    const TTMajQuestionnaire kind = IODV.TypeModif();
    if (n <= IODV.ModifApartirDe() ||
        (kind != TTMajQuestionnaire::ttmInsert && kind != TTMajQuestionnaire::ttmDelete))
        return false;
    m = n + IODV.ModifNbDecalage();
    return m >= 1 && m <= IODV.NbQuest();
}

// Renumbers the digits that start at `p` (0-based); `p` ends on the last
// digit of the new number, or stays where it was when nothing changed.
void MajNumeroReference(QString& texte, qsizetype& p, const TInfoObjetDV& IODV)
{
    qsizetype fin = p;
    while (fin < texte.size() && EstChiffre(texte.at(fin)))
        ++fin;
    bool ok = false;
    // A run too long for a question number is left as written.
    const qint64 n = texte.mid(p, fin - p).toLongLong(&ok);
    qint64 m = 0;
    if (!ok || fin - p > 10 || !NouveauNumero(n, IODV, m))
        return;
    const QString nouveau = QString::number(m);
    texte.replace(p, fin - p, nouveau);
    p += nouveau.size() - 1;
}

} // namespace

QString MajReferencesPrefixees(const QString& Texte, const TInfoObjetDV& IODV, const QString& Prefixes)
{
    QString texte = Texte;
    for (qsizetype p = 0; p < texte.size(); ++p) {
        if (Prefixes.contains(texte.at(p)) && p + 1 < texte.size() && EstChiffre(texte.at(p + 1))) {
            ++p;
            MajNumeroReference(texte, p, IODV);
        }
    }
    return texte;
}

QString MajReferencesCrochets(const QString& Texte, const TInfoObjetDV& IODV, const QString& Prefixes)
{
    return MajReferencesDansTexte(QStringLiteral("["), QStringLiteral("]"), Texte, Prefixes, IODV);
}

// Groups are taken one after the other by position, so a rewritten group is
// never searched again and markers already in the text stay as they are.
QString MajReferencesDansTexte(const QString& Debut, const QString& Fin, const QString& Texte,
                               const QString& Prefixes, const TInfoObjetDV& IODV)
{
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
        depart = b + (apres.size() - avant.size()) + Fin.size();
    }
    return texte;
}
