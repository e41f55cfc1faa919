#pragma once
#include <memory>
#include <QPixmap>
#include <QWidget>

// A picture drawn on a custom layout screen, at its size or stretched over
// the frame. The frame owns its picture, empty until its user fills it.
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
