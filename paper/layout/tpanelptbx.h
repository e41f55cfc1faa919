#pragma once
// The focusable panel a design page is painted and edited on.
#include <functional>
#include <QColor>
#include <QWidget>

class TCanvas;
class QKeyEvent;
class QMouseEvent;

class TPanelPtbx : public QWidget
{
    Q_OBJECT
public:
    explicit TPanelPtbx(QWidget* AOwner = nullptr);

    // With WantTabs the panel keeps Tab and Shift+Tab for itself (the arrow
    // keys always reach it); without, Tab moves the focus on.
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool value) { FWantTabs = value; }
    // The brush colour the canvas gets before OnPaint.
    QColor Color() const { return FColor; }
    void SetColor(const QColor& value);

    // Called on each paint with a canvas carrying the panel's font and colour.
    std::function<void(TPanelPtbx* Sender, TCanvas& Canvas)> OnPaint;
    // Keys pressed while the panel has the focus.
    std::function<void(TPanelPtbx* Sender, QKeyEvent* Event)> OnKeyDown;
    std::function<void(TPanelPtbx* Sender, QKeyEvent* Event)> OnKeyUp;
    // Mouse presses, moves and releases, positions in panel pixels.
    std::function<void(TPanelPtbx* Sender, QMouseEvent* Event)> OnMouseDown;
    std::function<void(TPanelPtbx* Sender, QMouseEvent* Event)> OnMouseMove;
    std::function<void(TPanelPtbx* Sender, QMouseEvent* Event)> OnMouseUp;
    // Who set the hooks above: all pages of a list share one panel, and a
    // page going away clears them only while they are still its own.
    const void* Proprietaire = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // False when the click must be dropped because the focus could not be
    // taken.
    bool PrendFocusAuClic(QMouseEvent* event);

    bool FWantTabs = false;
    QColor FColor = Qt::white;
};
