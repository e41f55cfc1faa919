/*
 * Flattens the quota groups into text, converts the whole to bytes once, then writes them beside
 * the document. Groups and combinations keep their list order.
 */
#include "survey/document/fichierquotas.h"

#include "platform/ansicodec.h"
#include "platform/fichiercompagnon.h"
#include "platform/winpath.h"
#include "survey/document/tcombinaison.h"
#include "survey/document/tgroupequota.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tlistequota.h"

QByteArray ContenuFichierQuotas(const TListeQuota& Quotas)
{
    QString texte;
    const QString finLigne = QStringLiteral("\r\n");
    // This character ends each pair, so the quantity follows the last one directly.
    const QChar separateur(0x00A4);
    for (int g = 0; g < Quotas.Count(); ++g) {
        const TGroupeQuota* groupe = Quotas.GetItem(g);
        texte += groupe->Titre + finLigne;
        const TListeCombinaison& combinaisons = groupe->LesCombinaisons();
        for (int c = 0; c < combinaisons.Count(); ++c) {
            const TCombinaison* combinaison = combinaisons.GetItem(c);
            for (int k = 0; k < combinaison->Count(); ++k) {
                const TLesCouples* couple = combinaison->GetItem(k);
                texte += QStringLiteral("Q%1R%2").arg(couple->Question).arg(couple->Reponse) + separateur;
            }
            // A combination without pairs gives a line holding just its quantity.
            texte += QString::number(combinaison->Quantite) + finLigne;
        }
    }
    return ToAnsi(texte);
}

void SauveFichierQuotas(TLDVNode& Document)
{
    // Only the extension changes: a document named etude.abc gives etude.qdq in the same folder.
    EcritCompagnon(ChangeFileExt(Document.Fichier(), QStringLiteral(".qdq")),
                   ContenuFichierQuotas(Document.ListeQuota()));
}
