/*
 * Runs typed keys through the text rule, sizes the box to its field and, when the box is selected,
 * directs the virtual keyboard to it.
 */
#include "entry/touch/tctrlsquestiontexte.h"

#include "entry/touch/reglestactiles.h"
#include "entry/touch/tclaviervirtuel.h"
#include "entry/touch/tobjpcg.h"
#include "questionnaire/tvultartexte.h"

#include <QFontMetrics>
#include <QLineEdit>

void TCtrlsQuestionTexte::OnNewChar(QObject*, QChar ch, TcharSpecial genre)
{
    const auto* q = dynamic_cast<const TvultarTexte*>(Tvq);
    AppliqueRegle([&](ReglesTactiles::TEtatEdit& e) {
        ReglesTactiles::SaisieTexte(e, ch, genre, q ? q->Champ : 32767);
    });
}

void TCtrlsQuestionTexte::Positionne()
{
    const auto* q = dynamic_cast<const TvultarTexte*>(Tvq);
    const qint32 limite = q ? q->Champ : 250;
    LeEdit->setMaxLength(qMax(1, limite));
    // Room for the field's length plus six wide letters: a field of 10 is measured as 16 "M".
    qint32 largeur = QFontMetrics(LeEdit->font()).horizontalAdvance(QString(limite + 6, QLatin1Char('M')));
    // Placed at its own width: beside the title only when it fits there.
    LeEdit->resize(largeur, LeEdit->height());
    PositionneEdit(LePCG->TaApresTitreTexte);
    // Measured after placing, since it depends on the box's final x: in a zone of 800, a box at
    // 300 keeps at most 500.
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
