/*
 * Draws one touch box and reports touches through callbacks its owner sets. The pictures sit in
 * one static store, which has to be filled before SetChecked or SetAppuye, as these copy the
 * current picture into the label; a later change to the store shows at the next call.
 */
#include "entry/touch/tcoche.h"

#include "entry/touch/touchesclavier.h"

#include "platform/tcolor.h"

#include <QMouseEvent>
#include <QPainter>

TCoche::TImagesPartagees& TCoche::Images()
{
    static TImagesPartagees images;
    return images;
}

TCoche::TCoche(QWidget* parent) : QLabel(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

// The size comes from the checked picture in both states, so toggling does not change the box's
// footprint.
void TCoche::SetChecked(bool v)
{
    FChecked = v;
    setPixmap(v ? Images().Coche : Images().DeCoche);
    resize(Images().Coche.size());
}

// numRep, Police and EcartTexte must be set before this call, which draws the label with them. It
// draws on a copy, so the shared picture stays blank.
void TCoche::SetAppuye(bool v)
{
    FAppuye = v;
    QPixmap image = v ? Images().TexteDown : Images().Texte;
    if (image.isNull()) {
        // A model without key pictures still gets keys a finger can find.
        image = QPixmap(48, 48);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(v ? QColor(170, 170, 170) : QColor(235, 235, 235));
        p.drawRoundedRect(QRectF(image.rect()).adjusted(1.5, 1.5, -1.5, -1.5), 6, 6);
    }
    DessineTexteCoche(numRep, image, Police, EcartTexte);
    setPixmap(image);
    resize(image.size());
}

void TCoche::DessineTexteCoche(qint32 code, QPixmap& image, const TFont& police, QPoint ecart)
{
    QString texte;
    TFont f = police;
    if (code >= 1) {
        texte = QString(QChar(code));
    } else if (code == tcsEspace || code == tcsSuppr || code == tcsMajuscule) {
        texte = code == tcsEspace  ? QStringLiteral("Esp")
                : code == tcsSuppr ? QStringLiteral("Supp")
                                   : QStringLiteral("Maj");
        f.SetSize(police.Size() / 2);
    }
    if (texte.isEmpty() || image.isNull())
        return;
    QPainter p(&image);
    p.setFont(f.ToQFont());
    p.setPen(ToQColor(f.Color()));
    p.drawText(image.rect().translated(ecart), Qt::AlignCenter, texte);
}

void TCoche::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    FPresse = true;
    if (OnMouseDown)
        OnMouseDown(this);
}

// OnMouseUp runs even when the touch ends outside, so a key can rise again; OnClick follows only
// for a release inside the box.
void TCoche::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !FPresse)
        return;
    FPresse = false;
    if (OnMouseUp)
        OnMouseUp(this);
    if (rect().contains(e->position().toPoint()) && OnClick)
        OnClick(this);
}
