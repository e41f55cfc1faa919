#pragma once
// A large ribbon button that hands its mouse events on to the owner after
// doing its own handling (the window drags and pops menus from them).
#include <functional>
#include <QToolButton>

class QMouseEvent;

class TMarldxBarLargeButton : public QToolButton
{
public:
    using TMouseEvent = std::function<void(QWidget* sender, Qt::MouseButton button,
                                           Qt::KeyboardModifiers shift, int x, int y)>;
    using TMouseMoveEvent = std::function<void(QWidget* sender, Qt::KeyboardModifiers shift, int x, int y)>;

    explicit TMarldxBarLargeButton(QWidget* parent = nullptr);

    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};
