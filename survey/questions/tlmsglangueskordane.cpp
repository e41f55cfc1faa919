#include "survey/questions/tlmsglangueskordane.h"

#include "base/langues.h"
#include "platform/exception.h"
#include "platform/fichiercompagnon.h"
#include "survey/questions/textesmobile.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

void TLMsgLanguesKordane::Init()
{
    TCstmLMSGLangues::Init();
    if (Count() == 0 && FOnMessages)
        FOnMessages(this, this, -1);
}

void TLMsgLanguesKordane::LoadFromFile(const QString& FileName)
{
    // The bare name is taken the Windows way: a backslash separates folders too.
    QString nom = FileName;
    nom.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString base = QFileInfo(nom).completeBaseName();
    const qsizetype i = base.lastIndexOf(QLatin1Char('_'));
    LoadFromFile(FileName, i >= 0 ? base.mid(i + 1) : QStringLiteral("FRA"));
}

void TLMsgLanguesKordane::LoadFromFile(const QString& FileName, qint32 LangueID)
{
    LoadFromFile(FileName, GetExtLangue(LangueID));
}

void TLMsgLanguesKordane::LoadFromFile(const QString& FileName, const QString& LangueExt)
{
    if (FileName.isEmpty()) {
        Clear();
        return;
    }
    // Everything is read before the set is touched, so a bad file never
    // costs the messages already held.
    // The messages file is the operator's own (a link to it is followed),
    // but only a regular file is read, and never waited on.
    QByteArray octets;
    TEtatCompagnon etat;
    if (!LitFichierOrdinaire(FileName, octets, TLien::Suivi, &etat))
        throw Exception(SMessagesKordaneIllisible.arg(FileName).chopped(1) +
                        QStringLiteral(" : %1.").arg(RaisonRefusLecture(etat)));
    QDomDocument doc;
    QString erreur;
    if (!doc.setContent(octets, &erreur))
        throw Exception(SMessagesKordaneInvalide.arg(FileName, erreur));
    QStringList lignes;
    for (QDomNode n = doc.documentElement().firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (!n.isElement())
            continue;
        const QDomNodeList enfants = n.childNodes();
        QString texte;
        if (enfants.count() == 1 && enfants.at(0).isText())
            texte = enfants.at(0).nodeValue();
        else if (enfants.count() != 0)
            throw Exception(SMessagesKordaneCle.arg(n.nodeName(), FileName));
        lignes << QStringLiteral("%1=%2").arg(n.nodeName(), texte);
    }
    Clear();
    for (const QString& ligne : lignes)
        Add(LangueExt, ligne);
}

void TLMsgLanguesKordane::SaveToFile(const QString&) {}

void TLMsgLanguesKordane::VerifMessages()
{
    if (Count() == 0)
        return;
    TLMsgLanguesKordane defauts;
    defauts.Init();
    if (defauts.Count() == 0)
        return;
    const TMsgLangue* modele = defauts.GetMsgLangue(0);
    const int n = GetMsgLangue(0)->Count();
    if (n >= modele->Count())
        return;
    for (int l = 0; l < Count(); ++l)
        for (int i = n; i < modele->Count(); ++i)
            GetMsgLangue(l)->Add(modele->Strings(i));
}
