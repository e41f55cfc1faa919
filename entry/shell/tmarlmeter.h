#pragma once
#include <QProgressBar>

// A progress meter counting towards a maximum and showing the percentage,
// truncated (2 of 3 shows 66 %, never 67 %).
class TMarlMeter : public QProgressBar
{
    Q_OBJECT

public:
    explicit TMarlMeter(QWidget* parent = nullptr);

    qint32 LAValeurMax() const { return FLAValeurMax; }
    // Ignored at or below 0 and when unchanged; a maximum below the value
    // pulls the value down to it.
    void SetLAValeurMax(qint32 v);
    qint32 LAValeur() const { return FLAValeur; }
    // Held at the maximum.
    void SetLAValeur(qint32 v);
    // The percentage shown.
    qint32 Pourcentage() const { return value(); }
    // How many times the meter was repainted at once.
    qint32 NbRedessins() const { return FNbRedessins; }

private:
    void AfficherPourcentage(qint32 p);

    qint32 FLAValeurMax = 100;
    qint32 FLAValeur = 33;
    qint32 FNbRedessins = 0;
};
