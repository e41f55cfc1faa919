/*
 * Shows a transition screen's picture centred and forwards touches on it to the parent's click
 * handler.
 */
#include "entry/touch/tctrlsquestiontransition.h"

#include "entry/touch/habillagetactile.h"
#include "entry/touch/tcoche.h"
#include "platform/imagefichier.h"

#include <QPixmap>

void TCtrlsQuestionTransition::addCoche(qint32 x, qint32 y, qint32 numRep)
{
    TCtrlsQuestion::addCoche(x, y, numRep);
    LiCoche.back()->OnClick = OnClickCocheParent;
}

void TCtrlsQuestionTransition::AjouteImage(const QString& fichier)
{
    auto* image = new TCoche(Parent);
    image->setObjectName(QStringLiteral("ImageTransition"));
    image->setPixmap(QPixmap::fromImage(LitImage(fichier)));
    image->adjustSize();
    image->hide();
    // The picture carries the question's number as a box does, so a shared click handler can tell
    // its question.
    image->numQuest = question;
    LiRep << image;
}

void TCtrlsQuestionTransition::Positionne()
{
    using HabillageTactile::Moitie;
    Titre->hide();
    for (QWidget* w : LiRep) {
        // The cast is unchecked: LiRep must hold TCoche widgets here, as AjouteImage adds.
        auto* image = static_cast<TCoche*>(w);
        image->OnClick = OnClickCocheParent;
        QWidget* pere = Parent->parentWidget();
        QWidget* cadre = pere ? pere->parentWidget() : nullptr;
        // Centred on the visible width right of pere when a grandparent exists, else on Parent's
        // own width.
        const qint32 largeur = cadre ? cadre->width() - pere->x() : Parent->width();
        image->move(Moitie(largeur - image->width()), Moitie(Parent->height() - image->height()));
        image->show();
    }
}
