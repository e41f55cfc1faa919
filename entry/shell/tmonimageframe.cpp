/*
 * Paints the picture, if set and not null, from the top-left corner or over the whole frame.
 */
#include "entry/shell/tmonimageframe.h"

#include <QPainter>

TMonImageFrame::TMonImageFrame(QWidget* parent) : QWidget(parent) {}

void TMonImageFrame::paintEvent(QPaintEvent*)
{
    if (!Picture || Picture->isNull())
        return;
    QPainter p(this);
    if (Stretch)
        p.drawPixmap(rect(), *Picture);
    else
        p.drawPixmap(0, 0, *Picture);
}
