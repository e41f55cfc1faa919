#include "survey/scripts/messagesjvs.h"

#include "base/tcstmlmsglangues.h"
#include "base/webtext.h"
#include "platform/tstringlist.h"

QString GetNomMessageCST(int Index)
{
    return QStringLiteral("CST_Mess_%1").arg(Index, 3, 10, QLatin1Char('0'));
}

// The lines stay Unicode text: the page writer encodes each page once, in
// UTF-8. Handing it UTF-8 bytes already spread one per character would have
// them encoded a second time ("é" read back as "Ã©").
void GenJvsMessagesLangue(TStringList& Lines, TCstmLMSGLangues& Messages)
{
    const TMsgLangue* active = Messages.Active();
    if (!active)
        return;
    for (int i = 0; i < active->Count(); ++i)
        Lines.Add(GetNomMessageCST(i) + QStringLiteral("=\"") + EchappeChaineJvs((*active)[i], true) +
                  QStringLiteral("\";"));
}
