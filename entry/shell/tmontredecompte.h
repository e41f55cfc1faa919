#pragma once
#include <QLabel>

#include <functional>

// The clock of a question's countdown: minutes and seconds counted down by
// whole seconds, one step per tick of its owner's timer, and an alarm given
// once when the time left reaches the alarm time.
class TMontreDecompte : public QLabel
{
    Q_OBJECT

public:
    explicit TMontreDecompte(QWidget* parent = nullptr);

    // Time left, in milliseconds; setting it shows it.
    qint32 Temps() const { return FTemps; }
    void SetTemps(qint32 Value);
    // Alarm time in milliseconds; -1 for none.
    qint32 Alarme = -1;
    std::function<void()> OnAlarme;

    // One second less; the alarm, when due, is cleared before it is given.
    void MetAJour();

private:
    void Affiche();
    qint32 FTemps = 0;
};
