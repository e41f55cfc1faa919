#pragma once
#include <functional>
#include <QSplitter>

// A two-section splitter whose first section is sized by its position (the
// width or height of that section, in pixels).
class TMarlOvcSplitter : public QSplitter
{
    Q_OBJECT

public:
    explicit TMarlOvcSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

    qint32 Position() const;
    void SetPosition(qint32 Value);
    // The handle's thickness.
    qint32 SplitterSize() const { return handleWidth(); }
    // The first section of a side-by-side splitter: hidden (position 0) when
    // `seuil` is below the position, else shown at `largeur`. Nothing for a
    // splitter whose sections are stacked.
    void GaucheVisibleInvisible(qint32 seuil, qint32 largeur);

    // The position as a share of the client width, kept by
    // `GaucheVisibleInvisible`.
    double PositionRelative() const { return FPositionRelative; }

    // Fired after the splitter has handled a change of its own size.
    std::function<void()> ApresResize;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Keeps the position when the splitter itself is resized.
    qint32 FPosition = 0;
    double FPositionRelative = 0.0;
};
