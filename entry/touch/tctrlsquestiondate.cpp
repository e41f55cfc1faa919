#include "entry/touch/tctrlsquestiondate.h"

#include "entry/touch/reglestactiles.h"
#include "entry/touch/tcoche.h"
#include "entry/touch/tobjpcg.h"

#include <QLineEdit>

QString TCtrlsQuestionDate::Valeur() const
{
    return TCtrlsQuestion::Valeur();
}

void TCtrlsQuestionDate::SetValeur(const QString& v)
{
    LeEdit->setText(v);
}

void TCtrlsQuestionDate::OnClickCoche(TCoche* c)
{
    // A keypad key: its character, or delete and space by their kinds.
    if (c->numRep < 0)
        OnNewChar(c, QLatin1Char(' '), TcharSpecial(c->numRep));
    else
        OnNewChar(c, QChar(c->numRep), tcsCaractere);
}

void TCtrlsQuestionDate::addCoche(qint32 x, qint32 y, qint32 numRep)
{
    TCtrlsQuestion::addCoche(x, y, numRep);
    TCoche* c = LiCoche.back();
    c->OnClick = OnClickCocheParent;
    c->OnMouseDown = OnMouseDownCocheParent;
    c->OnMouseUp = OnMouseUpCocheParent;
}

void TCtrlsQuestionDate::OnNewChar(QObject*, QChar ch, TcharSpecial genre)
{
    ReglesTactiles::TEtatEdit e{LeEdit->text(), qint32(LeEdit->cursorPosition())};
    ReglesTactiles::SaisieDateHeure(e, ch, genre, QLatin1Char('/'));
    LeEdit->setText(e.Texte);
    LeEdit->setCursorPosition(e.Curseur);
}

void TCtrlsQuestionDate::Positionne()
{
    LeEdit->setMaxLength(32767);
    PositionneEdit(LePCG->TaApresTitreDate);
}
