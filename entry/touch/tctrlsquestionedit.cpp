/*
 * Turns keypad touches into OnNewChar calls, which the question kinds answer by running their
 * entry rule through AppliqueRegle on the box's text and caret.
 */
#include "entry/touch/tctrlsquestionedit.h"

#include "entry/touch/reglestactiles.h"
#include "entry/touch/tcoche.h"
#include "entry/touch/touchesclavier.h"

#include <QLineEdit>

void TCtrlsQuestionEdit::SetValeur(const QString& v)
{
    LeEdit->setText(v);
}

void TCtrlsQuestionEdit::OnClickCoche(TCoche* c)
{
    if (c->numRep == tcsMajuscule) {
        // Every letter key changes case, its label with it.
        for (TCoche* t : LiCoche) {
            if (t->numRep < 1 || !QChar(t->numRep).isLetter())
                continue;
            const QChar l(t->numRep);
            // The key's own code is rewritten, 97 ("a") becoming 65 ("A"), so later touches type
            // the new case.
            t->numRep = (l.isUpper() ? l.toLower() : l.toUpper()).unicode();
            t->SetAppuye(t->Appuye());
        }
        return;
    }
    // A negative numRep is itself the TcharSpecial kind, passed with a space as character; from 0
    // up it is a character code.
    if (c->numRep < 0)
        OnNewChar(c, QLatin1Char(' '), TcharSpecial(c->numRep));
    else
        OnNewChar(c, QChar(c->numRep), tcsCaractere);
}

void TCtrlsQuestionEdit::addCoche(qint32 x, qint32 y, qint32 numRep)
{
    TCtrlsQuestion::addCoche(x, y, numRep);
    TCoche* c = LiCoche.back();
    if (FToucheParFormulaire)
        c->OnClick = OnClickCocheParent;
    else
        c->OnClick = [this](TCoche* t) { OnClickCoche(t); };
    c->OnMouseDown = OnMouseDownCocheParent;
    c->OnMouseUp = OnMouseUpCocheParent;
}

void TCtrlsQuestionEdit::AppliqueRegle(const std::function<void(ReglesTactiles::TEtatEdit&)>& regle)
{
    ReglesTactiles::TEtatEdit e{LeEdit->text(), qint32(LeEdit->cursorPosition())};
    regle(e);
    // Text first: setText moves the caret to the end, which would undo the rule's caret.
    LeEdit->setText(e.Texte);
    LeEdit->setCursorPosition(e.Curseur);
}
