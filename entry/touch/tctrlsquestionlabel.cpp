/*
 * Lays out a table's header: the numbered title, or none without DebTableau, then the answer
 * labels centred on the columns that ColonnesTableau computes, and last their common bottom
 * alignment.
 */
#include "entry/touch/tctrlsquestionlabel.h"

#include "entry/touch/reglestactiles.h"
#include "entry/touch/tobjpcg.h"
#include "survey/elements/tdvdebtableau.h"

#include <cmath>
#include <QLabel>

void TCtrlsQuestionLabel::Positionne()
{
    if (DebTableau) {
        Titre->show();
        if (OnGetNumeroQuestion)
            numQuestAffInt = OnGetNumeroQuestion(this, numQuestAffStr);
        QString texte = numQuestAffStr + DebTableau->TitreTab();
        while (!texte.isEmpty() && texte.back().isSpace())
            texte.chop(1);
        Titre->setText(texte);
        AjusteLargeurLabel(Titre, LargeurZone());
    } else {
        Titre->setText(QString());
        Titre->hide();
        Titre->setWordWrap(false);
        // The hidden title's height still counts in the labels' top below, so it is cut to one
        // pixel.
        Titre->resize(1, 1);
    }
    const qint32 n = qint32(LiRep.size());
    const ReglesTactiles::TColonnesTableau t = ReglesTactiles::ColonnesTableau(
        Parent->width(), LePCG->TaPourCentTab, LePCG->TaPosHoriTab, margeHG.x(), margeBD.x(), n);
    for (qint32 i = 0; i < n; ++i) {
        QWidget* w = LiRep[i];
        if (auto* l = qobject_cast<QLabel*>(w); l && l->pixmap().isNull()) {
            l->setAlignment(Qt::AlignCenter);
            if (l->width() > t.Largeur)
                AjusteLargeurLabel(l, t.Largeur);
        }
        // Premiere + Largeur * i is the column's centre: with 100, 80 and i = 2, a label 51 wide
        // starts at 260 - 26 = 234.
        w->move(t.Premiere + t.Largeur * i - qint32(std::lround(w->width() / 2.0)),
                Titre->height() + Origine.y() + LePCG->TaApresTitreQuali);
        w->show();
    }
    AligneBasControles(LiRep);
}
