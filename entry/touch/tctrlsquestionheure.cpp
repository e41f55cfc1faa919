/*
 * Feeds each key of a time question to the shared date and time rule with ":" as separator, and
 * places its edit box.
 */
#include "entry/touch/tctrlsquestionheure.h"

#include "entry/touch/reglestactiles.h"
#include "entry/touch/tobjpcg.h"

#include <QLineEdit>

void TCtrlsQuestionHeure::OnNewChar(QObject*, QChar ch, TcharSpecial genre)
{
    AppliqueRegle([&](ReglesTactiles::TEtatEdit& e) {
        ReglesTactiles::SaisieDateHeure(e, ch, genre, QLatin1Char(':'));
    });
}

void TCtrlsQuestionHeure::Positionne()
{
    LeEdit->setMaxLength(32767);
    PositionneEdit(LePCG->TaApresTitreHeure);
}
