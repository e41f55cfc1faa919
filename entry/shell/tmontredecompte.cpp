/*
 * Shows the time left as two-digit minutes and seconds: 125000 ms gives "02:05". Time below zero
 * shows as 00:00.
 */
#include "entry/shell/tmontredecompte.h"

TMontreDecompte::TMontreDecompte(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    Affiche();
}

void TMontreDecompte::SetTemps(qint32 Value)
{
    FTemps = Value;
    Affiche();
}

void TMontreDecompte::MetAJour()
{
    FTemps -= 1000;
    Affiche();
    if (Alarme >= 0 && FTemps <= Alarme) {
        // Cleared before the call so that OnAlarme can set a new alarm time without losing it.
        Alarme = -1;
        if (OnAlarme)
            OnAlarme();
    }
}

void TMontreDecompte::Affiche()
{
    const qint32 t = qMax(FTemps, 0);
    setText(QStringLiteral("%1:%2")
                .arg((t / 60000) % 60, 2, 10, QLatin1Char('0'))
                .arg((t / 1000) % 60, 2, 10, QLatin1Char('0')));
}
