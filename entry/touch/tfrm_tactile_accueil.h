#pragma once
#include "platform/tcolor.h"

#include <functional>
#include <QDialog>
#include <QPixmap>

class QLabel;

// The home screen between two respondents: the model's picture, centred on
// its colour; the first touch anywhere closes it.
class TFrm_Tactile_Accueil : public QDialog
{
    Q_OBJECT

public:
    explicit TFrm_Tactile_Accueil(QWidget* parent = nullptr);

    const QString& nomImage() const { return FnomImage; }
    // The picture is the first that exists of the name, its file name in the
    // current folder and its file name beside the program.
    void SetnomImage(const QString& v);
    TColor LeFont() const { return FLeFont; }
    void SetLeFont(TColor v);
    // Kept from the model; the drawing does not depend on it.
    qint32 disposition() const { return Fdisposition; }
    void Setdisposition(qint32 v) { Fdisposition = v; }

    // Shows `image` modally (the entry form sets the properties and shows
    // the screen itself).
    void Execute(const QString& image);

    QLabel* Image1 = nullptr;
    QWidget* PBox = nullptr;
    bool NoPaint = true; // nothing drawn before the screen has its final size

    void PBoxPaint(QWidget& surface);

    // Escape on the screen: the entry form's quit question. Without it,
    // Escape closes the screen as a touch would.
    std::function<void()> OnEchap;
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString FnomImage;
    TColor FLeFont = 0;
    qint32 Fdisposition = 0;
    QPixmap FImage;
};
