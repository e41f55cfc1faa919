#include "entry/touch/tctrlsquestionquanti.h"

#include "entry/touch/reglestactiles.h"
#include "entry/touch/tcoche.h"
#include "entry/touch/tobjpcg.h"
#include "questionnaire/tvultarquanti.h"

#include <QLineEdit>

QString TCtrlsQuestionQuanti::Valeur() const
{
    return TCtrlsQuestion::Valeur();
}

void TCtrlsQuestionQuanti::SetValeur(const QString& v)
{
    LeEdit->setText(v);
}

void TCtrlsQuestionQuanti::OnClickCoche(TCoche* c)
{
    // A keypad key: its character, or delete and space by their kinds.
    if (c->numRep < 0)
        OnNewChar(c, QLatin1Char(' '), TcharSpecial(c->numRep));
    else
        OnNewChar(c, QChar(c->numRep), tcsCaractere);
}

void TCtrlsQuestionQuanti::addCoche(qint32 x, qint32 y, qint32 numRep)
{
    TCtrlsQuestion::addCoche(x, y, numRep);
    TCoche* c = LiCoche.back();
    c->OnClick = [this](TCoche* t) { OnClickCoche(t); };
    c->OnMouseDown = OnMouseDownCocheParent;
    c->OnMouseUp = OnMouseUpCocheParent;
}

void TCtrlsQuestionQuanti::OnNewChar(QObject*, QChar ch, TcharSpecial genre)
{
    const auto* q = dynamic_cast<const TvultarQuanti*>(Tvq);
    ReglesTactiles::TEtatEdit e{LeEdit->text(), qint32(LeEdit->cursorPosition())};
    ReglesTactiles::SaisieNumerique(e, ch, genre, q ? q->Decimal : 0, q ? q->Min : -1e300,
                                    q ? q->max : 1e300);
    LeEdit->setText(e.Texte);
    LeEdit->setCursorPosition(e.Curseur);
}

void TCtrlsQuestionQuanti::Positionne()
{
    PositionneEdit(LePCG->TaApresTitreQuanti);
}
