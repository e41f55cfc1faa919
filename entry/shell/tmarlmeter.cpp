/*
 * Turns a value and its maximum into a whole percentage and repaints at once; SetLAValeur skips
 * the repaint when the percentage stays the same.
 */
#include "entry/shell/tmarlmeter.h"

namespace {

qint32 PourcentageMeter(qint32 valeur, qint32 maximum)
{
    return qint32(double(valeur) / double(maximum) * 100.0);
}

} // namespace

TMarlMeter::TMarlMeter(QWidget* parent) : QProgressBar(parent)
{
    setRange(0, 100);
    setFormat(QStringLiteral("%p%"));
    setValue(PourcentageMeter(FLAValeur, FLAValeurMax));
}

void TMarlMeter::AfficherPourcentage(qint32 p)
{
    setValue(p);
    repaint();
    ++FNbRedessins;
}

void TMarlMeter::SetLAValeurMax(qint32 v)
{
    if (v == FLAValeurMax || v <= 0)
        return;
    FLAValeurMax = v;
    // The new maximum is already stored, so SetLAValeur can clamp against it: value 33 with a
    // maximum lowered to 20 becomes 20, shown as 100 %.
    if (v < FLAValeur)
        SetLAValeur(v);
    else
        AfficherPourcentage(PourcentageMeter(FLAValeur, v));
}

void TMarlMeter::SetLAValeur(qint32 v)
{
    if (v == FLAValeur)
        return;
    FLAValeur = qMin(v, FLAValeurMax);
    const qint32 p = PourcentageMeter(FLAValeur, FLAValeurMax);
    if (p == value())
        return;
    setTextVisible(p != 0);
    AfficherPourcentage(p);
}
