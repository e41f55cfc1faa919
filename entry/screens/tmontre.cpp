/*
 * Draws a two-pair digital clock from pictures prepared once in the constructor. Each call to
 * MetAJour advances the count by the time elapsed since `ref`, splits it into two numbers and
 * draws into FFace the pairs that differ from AA and BB, the values last drawn. It then tests the
 * alarm, flips the colon and asks for a repaint, which only copies FFace.
 */
#include "entry/screens/tmontre.h"

#include "platform/clock.h"

#include <QPainter>

namespace {

constexpr int kMontreLargeur = 89;
constexpr int kMontreHauteur = 33;
constexpr int kChiffreLargeur = 19;
constexpr int kPointsLargeur = 5;
const QColor kMontreFond(0, 0, 0);
const QColor kMontreAllume(255, 40, 40);
const QColor kMontreEteint(70, 0, 0);

// Seven segments a to g of each digit, as in a pocket clock.
constexpr quint8 kMontreSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

QPixmap MontreChiffre(int chiffre)
{
    QPixmap image(kChiffreLargeur, kMontreHauteur);
    image.fill(kMontreFond);
    QPainter p(&image);
    // Rectangle number s is lit by bit s of the digit's mask, so this order and the mask table
    // must change together.
    const QRect segments[7] = {{4, 3, 11, 3},  {15, 5, 3, 11}, {15, 18, 3, 11}, {4, 28, 11, 3},
                               {1, 18, 3, 11}, {1, 5, 3, 11},  {4, 15, 11, 3}};
    for (int s = 0; s < 7; ++s)
        p.fillRect(segments[s], (kMontreSegments[chiffre] >> s) & 1 ? kMontreAllume : kMontreEteint);
    return image;
}

QPixmap MontrePoints(bool allume)
{
    QPixmap image(kPointsLargeur, kMontreHauteur);
    image.fill(kMontreFond);
    QPainter p(&image);
    const QColor c = allume ? kMontreAllume : kMontreEteint;
    p.fillRect(QRect(1, 10, 3, 3), c);
    p.fillRect(QRect(1, 20, 3, 3), c);
    return image;
}

} // namespace

Tmontre::Tmontre(QWidget* parent) : QWidget(parent)
{
    ImageUn = QPixmap(kMontreLargeur, kMontreHauteur);
    ImageUn.fill(kMontreFond);
    for (int i = 0; i < 10; ++i)
        Unite[i] = MontreChiffre(i);
    ImagePtOn = MontrePoints(true);
    ImagePtOff = MontrePoints(false);
    FFace = ImageUn.copy();
    setFixedSize(ImageUn.size());
    // Without a starting reference, the first counted step would add the whole time since the
    // epoch.
    ref = TickMontre();
}

qint64 Tmontre::TickMontre()
{
    return Clock::Current().Now().toMSecsSinceEpoch();
}

void Tmontre::Settemps(qint32 Value)
{
    // -1 matches no drawn value, so both pairs are redrawn even if the new time shows the same
    // digits.
    AA = BB = -1;
    FTemps = Value;
    ref = TickMontre();
    MetAJour();
}

void Tmontre::DessinePaire(qint32 valeur, qint32 x)
{
    QPainter p(&FFace);
    p.drawPixmap(x, 0, Unite[(valeur / 10) % 10]);
    // With pairs at 2 and 48, the digits cover 2-20, 22-40, 48-66 and 68-86, which leaves 42-46
    // for the colon.
    p.drawPixmap(x + 20, 0, Unite[valeur % 10]);
}

void Tmontre::MetAJour()
{
    qint32 a = 0;
    qint32 b = 0;
    if (FtypeHeure == LeTypeHeure::Horraire) {
        const QTime maintenant = Clock::Current().Now().time();
        a = maintenant.hour();
        b = maintenant.minute();
    } else {
        // A disabled clock keeps its reference: the span it was disabled
        // is counted at the next enabled step.
        if (isEnabled()) {
            const qint64 maintenant = TickMontre();
            if (Fsens == LeSens::Normal)
                FTemps += qint32(maintenant - ref);
            else
                FTemps -= qint32(maintenant - ref);
            // Moving the reference along with the count makes each millisecond count once, however
            // irregular the calls.
            ref = maintenant;
        }
        const qint32 t = FTemps;
        switch (FtypeHeure) {
        case LeTypeHeure::MinSec:
            // Both parts wrap: 3725000 ms is 62 min 5 s and gives 2 and 5, shown as "02:05".
            a = (t / 60000) % 60;
            b = (t / 1000) % 60;
            break;
        case LeTypeHeure::SecCent:
            a = (t / 1000) % 60;
            b = (t / 10) % 100;
            break;
        default:
            a = (t / 3600000) % 60;
            b = (t / 60000) % 60;
            break;
        }
    }
    if (a >= 0 && a != AA) {
        DessinePaire(a, 2);
        AA = a;
    }
    // A negative part, as when counting down past zero, is not drawn: the pair keeps its last
    // digits.
    if (b >= 0 && b != BB) {
        DessinePaire(b, 48);
        BB = b;
    }
    if (FAlarme >= 0 &&
        ((Fsens == LeSens::Normal && FTemps >= FAlarme) || (Fsens == LeSens::Inverse && FTemps <= FAlarme))) {
        // Cleared first: the handler may set the next alarm.
        FAlarme = -1;
        if (OnAlarme)
            OnAlarme(this);
    }
    {
        QPainter p(&FFace);
        p.drawPixmap(42, 0, FPtVisible ? ImagePtOff : ImagePtOn);
    }
    // Flipped after drawing, so between updates true means the lit colon is on the face.
    FPtVisible = !FPtVisible;
    update();
}

void Tmontre::Paint()
{
    FFace = ImageUn.copy();
    // The fresh face has no digits, so the remembered values must be forgotten too.
    AA = BB = -1;
    MetAJour();
}

QString Tmontre::Affichage() const
{
    auto paire = [](qint32 v) {
        return v < 0 ? QStringLiteral("--") : QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
    };
    return paire(AA) + QLatin1Char(':') + paire(BB);
}

void Tmontre::paintEvent(QPaintEvent*)
{
    // Painting only copies the face: counting belongs to the owner's
    // updates, so a repaint never moves the time nor blinks the colon.
    QPainter p(this);
    p.drawPixmap(0, 0, FFace);
}
