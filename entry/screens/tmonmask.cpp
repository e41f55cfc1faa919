#include "entry/screens/tmonmask.h"

#include "entry/options/masquesaisie.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {
const QColor kiloVert(128, 255, 128);
const QColor kiloRouge(255, 128, 128);
const QColor kiloHistoVert(170, 221, 170);
const QColor kiloHistoRouge(221, 170, 170);
} // namespace

TMonMask::TMonMask(QWidget* parent) : TMaskEdit(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    setFixedHeight(21);
    setFrame(false);
    QFont f(QStringLiteral("SimSun"));
    f.setPointSize(10);
    setFont(f);
    Couleur(kiloVert);
}

void TMonMask::MontreValeur(const QString& Valeur)
{
    const QString entier = Valeur.trimmed();
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect zone = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins marges = textMargins();
    // The edit keeps a few pixels of its own on each side of its text.
    const int place = zone.width() - marges.left() - marges.right() - 4;
    const QFontMetrics mesure(font());
    if (mesure.horizontalAdvance(entier) <= place) {
        SetTexte(entier);
        setToolTip(QString());
    } else {
        SetTexte(mesure.elidedText(entier, Qt::ElideRight, place));
        setToolTip(entier);
    }
    setCursorPosition(0);
}

void TMonMask::SetMasqueKilo(const QString& Masque, qint32 L)
{
    Longueur = L;
    const QString corps = Masque.section(u';', 0, 0);
    FTexteLibre = !corps.isEmpty() && corps.count(u'c') == corps.size();
    // The length holds for every text the field is given afterwards: set
    // only once, it was dropped by the next text and the field took any
    // length, cut silently when stored.
    SetLongueurSansMasque(FTexteLibre ? qMax(1, L) : 32767);
    if (FTexteLibre || corps.trimmed().isEmpty()) {
        SetEditMask(QString());
    } else {
        SetEditMask(Masque);
    }
}

QString TMonMask::LeTexte() const
{
    QString t = Texte();
    t.replace(u'_', u' ');
    return t;
}

void TMonMask::Couleur(const QColor& c)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Window, c);
    setPalette(p);
}

bool TMonMask::NonConcerne() const
{
    const QColor c = palette().color(QPalette::Base);
    return c == kiloRouge || c == kiloHistoRouge;
}

void TMonMask::SetNonConcerne(bool Value)
{
    setEnabled(!Value);
    Couleur(Value ? kiloRouge : kiloVert);
}

void TMonMask::Desactive(bool Ancien)
{
    Couleur(NonConcerne() ? kiloHistoRouge : kiloHistoVert);
    FDesactive = true;
    setReadOnly(true);
    if (Ancien)
        Old = true;
}

void TMonMask::Reactive()
{
    const bool nc = NonConcerne();
    FDesactive = false;
    setReadOnly(false);
    Couleur(nc ? kiloRouge : kiloVert);
}

void TMonMask::focusInEvent(QFocusEvent* event)
{
    TMaskEdit::focusInEvent(event);
    emit Entree(this);
}

void TMonMask::keyPressEvent(QKeyEvent* event)
{
    // A refused field is left selected: what the operator types then
    // replaces it, as the masked edit does for any selection.
    TMaskEdit::keyPressEvent(event);
}

void TMonMask::mousePressEvent(QMouseEvent* event)
{
    TMaskEdit::mousePressEvent(event);
    emit Clic(this);
}

void TMonMask::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (FDesactive) {
        emit DoubleClic(this);
        return;
    }
    TMaskEdit::mouseDoubleClickEvent(event);
}

void TMonMask::contextMenuEvent(QContextMenuEvent* event)
{
    if (QualiEnrichissable && PopupEnrichi && !FDesactive)
        PopupEnrichi->exec(event->globalPos());
    else
        TMaskEdit::contextMenuEvent(event);
}
