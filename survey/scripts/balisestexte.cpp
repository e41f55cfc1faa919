#include "survey/scripts/balisestexte.h"

#include "platform/winpath.h"
#include "survey/model/idocumentdv.h"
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
        texte = RemplaceBalisePrefixe(BaliseREPQ, Fermant, texte, static_cast<int>(fermant + 1),
                                      static_cast<int>(ouvrant + 1), QStringLiteral("Q"));
    }
    return texte;
}

QString GetNomFichierFlashXml(const IDocumentDV& Document, const TObjetDV& Element)
{
    QString nom = ExtractFilePath(Document.Fichier()) + QStringLiteral("flash_") +
                  QString::number(Element.AbsoluteIndex());
    if (Document.Traduire())
        nom += u'_' + Document.LangueActive();
    return nom + QStringLiteral(".xml");
}
