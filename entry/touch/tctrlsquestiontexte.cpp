#include "entry/touch/tctrlsquestiontexte.h"

#include "entry/touch/reglestactiles.h"
#include "entry/touch/tclaviervirtuel.h"
#include "entry/touch/tcoche.h"
#include "entry/touch/tobjpcg.h"
#include "questionnaire/tvultartexte.h"

#include <QFontMetrics>
#include <QLineEdit>

QString TCtrlsQuestionTexte::Valeur() const
{
    return TCtrlsQuestion::Valeur();
}

void TCtrlsQuestionTexte::SetValeur(const QString& v)
{
    LeEdit->setText(v);
}

void TCtrlsQuestionTexte::OnClickCoche(TCoche* c)
{
    // A keypad key: its character, or delete and space by their kinds.
    if (c->numRep < 0)
        OnNewChar(c, QLatin1Char(' '), TcharSpecial(c->numRep));
    else
        OnNewChar(c, QChar(c->numRep), tcsCaractere);
}

void TCtrlsQuestionTexte::addCoche(qint32 x, qint32 y, qint32 numRep)
{
    TCtrlsQuestion::addCoche(x, y, numRep);
    TCoche* c = LiCoche.back();
    c->OnClick = [this](TCoche* t) { OnClickCoche(t); };
    c->OnMouseDown = OnMouseDownCocheParent;
    c->OnMouseUp = OnMouseUpCocheParent;
}

void TCtrlsQuestionTexte::OnNewChar(QObject*, QChar ch, TcharSpecial genre)
{
    const auto* q = dynamic_cast<const TvultarTexte*>(Tvq);
    ReglesTactiles::TEtatEdit e{LeEdit->text(), qint32(LeEdit->cursorPosition())};
    ReglesTactiles::SaisieTexte(e, ch, genre, q ? q->Champ : 32767);
    LeEdit->setText(e.Texte);
    LeEdit->setCursorPosition(e.Curseur);
}

void TCtrlsQuestionTexte::Positionne()
{
    PositionneEdit(LePCG->TaApresTitreTexte);
    const auto* q = dynamic_cast<const TvultarTexte*>(Tvq);
    const qint32 limite = q ? q->Champ : 250;
    LeEdit->setMaxLength(qMax(1, limite));
    qint32 largeur = QFontMetrics(LeEdit->font()).horizontalAdvance(QString(limite + 6, QLatin1Char('M')));
    const qint32 place = LargeurZone() - LeEdit->x();
    if (largeur > place)
        largeur = place;
    LeEdit->resize(largeur, LeEdit->height());
}

void TCtrlsQuestionTexte::OnSelectEdit()
{
    if (!clavier)
        return;
    clavier->SetOnNewChar([this](QObject* s, QChar ch, TcharSpecial g) { OnNewChar(s, ch, g); }, LeEdit);
    clavier->FEdit = LeEdit;
    clavier->bLettres = true;
}
