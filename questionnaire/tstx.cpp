/*
 * Gives each operation a neutral default: nothing is read, written, copied or described.
 */
#include "questionnaire/tstx.h"

TStx::TStx(qint32 numReponse) : NumReponse(numReponse) {}

void TStx::Charger(TStringList&) {}

void TStx::Sauver(TStringList&, int) const {}

bool TStx::Assign(const TStx&)
{
    return true;
}

QString TStx::AsText() const
{
    return QString();
}
