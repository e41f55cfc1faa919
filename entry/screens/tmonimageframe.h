#pragma once
#include <memory>
#include <QPixmap>
#include <QString>
#include <QWidget>

// A picture drawn on a custom layout screen: at its size at the top-left
// corner for a position of 4 or less, otherwise over the whole host. The
// frame owns its picture, empty until its user fills it.
class TMonImageFrame : public QWidget
{
    Q_OBJECT

public:
    explicit TMonImageFrame(QWidget* parent = nullptr);

    std::unique_ptr<QPixmap> Picture;
    qint32 Position = 0;
    bool Stretch = false;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Paints frame B's picture with `p` (B's own painter).
void PeintImageComposant(TMonImageFrame& B, class QPainter& p);
