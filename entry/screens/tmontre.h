#pragma once
#include <functional>
#include <QPixmap>
#include <QWidget>

// A digital clock of two digit pairs and a blinking colon, counting up or
// down in milliseconds with a one-shot alarm. It has no timer: its owner
// calls MetAJour (typically once a second) and the time comes from the clock
// seam, so a fixed clock drives it step by step.
class Tmontre : public QWidget
{
    Q_OBJECT

public:
    enum class LeSens { Normal, Inverse };
    enum class LeTypeHeure { SecCent, MinSec, HeuMin, Horraire };

    explicit Tmontre(QWidget* parent = nullptr);

    // Counted time in milliseconds as last updated; writing it restarts the
    // count from now.
    qint32 temps() const { return FTemps; }
    void Settemps(qint32 Value);
    LeSens Sens() const { return Fsens; }
    void SetSens(LeSens Value) { Fsens = Value; }
    LeTypeHeure TypeHeure() const { return FtypeHeure; }
    void SetTypeHeure(LeTypeHeure Value) { FtypeHeure = Value; }
    // Alarm time in milliseconds, -1 for none; takes effect at the next update.
    qint32 Alarme() const { return FAlarme; }
    void SetAlarme(qint32 Value) { FAlarme = Value; }
    std::function<void(Tmontre*)> OnAlarme;

    // One counting step, redraw of the pairs that changed, alarm, colon.
    void MetAJour();
    // Redraws the face and both pairs, then updates.
    void Paint();

    // What the face shows, "01:30"; a pair not drawn yet shows "--".
    QString Affichage() const;
    bool PtVisible() const { return FPtVisible; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static qint64 TickMontre();
    void DessinePaire(qint32 valeur, qint32 x);

    qint32 FTemps = 0;
    LeSens Fsens = LeSens::Normal;
    LeTypeHeure FtypeHeure = LeTypeHeure::Horraire;
    qint32 FAlarme = -1;
    qint64 ref = 0;
    qint32 AA = -1;
    qint32 BB = -1;
    bool FPtVisible = false;
    QPixmap ImageUn;
    QPixmap ImagePtOn;
    QPixmap ImagePtOff;
    QPixmap Unite[10];
    // What the control shows; the pictures are drawn into it and it is
    // copied on screen at each paint.
    QPixmap FFace;
};
