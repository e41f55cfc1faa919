/*
 * Feeds each key of a date question to the shared date and time rule with "/" as separator, and
 * places its edit box.
 */
#include "entry/touch/tctrlsquestiondate.h"

#include "entry/touch/reglestactiles.h"
#include "entry/touch/tobjpcg.h"

#include <QLineEdit>

void TCtrlsQuestionDate::OnNewChar(QObject*, QChar ch, TcharSpecial genre)
{
    AppliqueRegle([&](ReglesTactiles::TEtatEdit& e) {
        ReglesTactiles::SaisieDateHeure(e, ch, genre, QLatin1Char('/'));
    });
}

void TCtrlsQuestionDate::Positionne()
{
    LeEdit->setMaxLength(32767);
    PositionneEdit(LePCG->TaApresTitreDate);
}
