/*
 * Resolves question markers in a working copy of the text, in up to three passes: answer field
 * names first, then plain labels, then labels for script strings. Each pass looks for an opening
 * marker and the next closing bracket and splices its result in place. The label passes read from
 * the document's questions, so without a document their markers stay in the text.
 */
#include "survey/scripts/balisestexte.h"

#include "base/numberfunctions.h"
#include "base/webtext.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tobjetdv.h"

namespace {

const QString BaliseREPQ = QStringLiteral("[REPQ");
const QString Fermant = QStringLiteral("]");

} // namespace

QString RemplaceBalisePrefixe(const QString& Prefixe, const QString& Fermant, const QString& Texte,
                              int PositionFermant, int PositionOuvrant, const QString& Remplacement)
{
    QString texte = Texte;
    // The closing one comes after the opening one: removing it first leaves
    // the opening position valid.
    texte.remove(PositionFermant - 1, Fermant.size());
    texte.replace(PositionOuvrant - 1, Prefixe.size(), Remplacement);
    return texte;
}

QString ConvertitBalisesREPQ(const QString& Texte)
{
    QString texte = Texte;
    for (;;) {
        const qsizetype ouvrant = texte.indexOf(BaliseREPQ);
        if (ouvrant < 0)
            break;
        const qsizetype fermant = texte.indexOf(Fermant, ouvrant + BaliseREPQ.size());
        if (fermant < 0)
            break;
        // For "[REPQ12]" the finds at 0 and 7 become positions 1 and 8, and the result is "Q12".
        // Each round shortens the text by five characters, so the loop ends.
        texte = RemplaceBalisePrefixe(BaliseREPQ, Fermant, texte, static_cast<int>(fermant + 1),
                                      static_cast<int>(ouvrant + 1), QStringLiteral("Q"));
    }
    return texte;
}

QString RemplaceBalisesREPL(const QString& Texte, const TLDVNode& Document, bool PourScript)
{
    const QString ouvrant = PourScript ? QStringLiteral("[JVSREPL") : QStringLiteral("[REPL");
    QString texte = Texte;
    qsizetype depart = 0;
    for (;;) {
        const qsizetype a = texte.indexOf(ouvrant, depart);
        if (a < 0)
            break;
        const qsizetype b = texte.indexOf(Fermant, a + ouvrant.size());
        if (b < 0)
            break;
        QString libelle;
        qint32 numero = 0;
        // In "[REPL3]" a is 0 and b is 6, which leaves "3" to be read as the question number.
        if (LitEntier(texte.mid(a + ouvrant.size(), b - a - ouvrant.size()), numero)) {
            if (const TObjetDV* question = Document.GetObjetDV(Document.IndexOfQuest(numero))) {
                libelle = question->Libelle();
                if (PourScript)
                    libelle = EchappeChaineJvs(libelle, true);
            }
        }
        texte.replace(a, b - a + Fermant.size(), libelle);
        depart = a + libelle.size();
    }
    return texte;
}

QString RemplaceBalisesTexte(const QString& Texte, const TLDVNode* Document)
{
    QString texte = ConvertitBalisesREPQ(Texte);
    if (Document) {
        texte = RemplaceBalisesREPL(texte, *Document, false);
        // The script marker has "JVS" right after its bracket, so the plain pass above does not
        // match it.
        texte = RemplaceBalisesREPL(texte, *Document, true);
    }
    return texte;
}
