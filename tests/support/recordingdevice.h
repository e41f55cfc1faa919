/*
 * Captures the text painted on it in place of producing pixels. A QPainter opened on the device
 * fetches the inner engine through paintEngine(), and each text item it draws becomes one entry of
 * the list that Texts and Lines read back, in drawing order. Pixmaps and polygons are discarded.
 * Entries pile up from one painter to the next until Clear is called.
 */
#pragma once
#include <memory>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QRectF>
#include <QString>

// A paint device that records the text drawn on it, with the baseline
// position in device units and the clip in force, so drawing code can be
// checked by geometry rather than pixels.
struct RecordedText
{
    QString Text;
    QPointF Baseline;
    QRectF Clip; // empty when no clip was set
    QString Family;
    // Stays -1 for a font sized in points, as QFont::pixelSize gives it.
    int PixelSize = 0;
};

class RecordingDevice : public QPaintDevice
{
public:
    explicit RecordingDevice(QSize size, int dpi = 96)
        : FSize(size), FDpi(dpi), FEngine(std::make_unique<Engine>(this))
    {
    }
    ~RecordingDevice() override = default;

    QPaintEngine* paintEngine() const override { return FEngine.get(); }
    const QList<RecordedText>& Texts() const { return FTexts; }
    QStringList Lines() const
    {
        QStringList lines;
        for (const RecordedText& t : FTexts)
            lines.append(t.Text);
        return lines;
    }
    void Clear() { FTexts.clear(); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return FSize.width();
        case PdmHeight:
            return FSize.height();
        case PdmWidthMM:
            // An inch is 25.4 mm, written 254/10 to stay in integers; the division truncates, so
            // 800 pixels at 96 dpi give 203200 / 960 = 211 mm.
            return FSize.width() * 254 / (FDpi * 10);
        case PdmHeightMM:
            return FSize.height() * 254 / (FDpi * 10);
        case PdmNumColors:
            return 1 << 24;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return FDpi;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // AllFeatures keeps QPainter from emulating transforms itself, so text positions reach the
        // engine unmapped.
        explicit Engine(RecordingDevice* device) : QPaintEngine(AllFeatures), FDevice(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        // Nothing is cached here: transform and clip are read from the painter when a text is
        // drawn.
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            RecordedText text;
            text.Text = item.text();
            // With a translation of (10, 20), a text drawn at (5, 5) is recorded at (15, 25).
            text.Baseline = painter()->transform().map(p);
            if (painter()->hasClipping())
                text.Clip = painter()->clipBoundingRect();
            text.Family = item.font().family();
            text.PixelSize = item.font().pixelSize();
            FDevice->FTexts.append(text);
        }
        Type type() const override { return User; }

    private:
        RecordingDevice* FDevice;
    };

    QSize FSize;
    int FDpi;
    std::unique_ptr<Engine> FEngine;
    QList<RecordedText> FTexts;
};
