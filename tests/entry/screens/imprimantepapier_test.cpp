/*
 * Checks when a canvas counts as the current printer's. A test backend writing a PDF file is
 * installed as the current printer, and the current-printer canvas must be null before BeginDoc
 * and after EndDoc. In between, a canvas built on the printer's own surface must be recognised, so
 * that a picture drawn on it skips the temporary bitmap counted by Draw.
 */
#include "entry/screens/imprimantepapier.h"
#include "imprimanteessai.h"
#include "paper/layout/tleadtools.h"
#include "paper/layout/tmarlcanvas.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QTemporaryDir>

namespace {

// Counts the pictures that pass through a temporary bitmap.
class TCanvasPapierEssai : public TMarlCanvas
{
public:
    using TMarlCanvas::TMarlCanvas;
    int Bitmaps = 0;
    void Draw(int, int, const QImage&) override { ++Bitmaps; }
};

} // namespace

TEST(ImprimantePapier, LesDessinsReconnaissentLImprimantePendantUnTravail)
{
    QTemporaryDir tmp;
    auto* backend = new ImprimanteEssai(tmp.filePath(QStringLiteral("job.pdf")), {QStringLiteral("P")},
                                        QStringLiteral("P"), nullptr);
    // The lambda wraps the same raw pointer at each call, so it may run once only: hence the
    // factory is emptied right after ImprimanteCourante().
    TPrinterBackend::SetFabrique([backend] { return std::unique_ptr<TPrinterBackend>(backend); });
    LibereImprimanteCourante();
    TMarlPrinter& p = ImprimanteCourante();
    TPrinterBackend::SetFabrique({});
    InstalleImprimantePapier();
    EXPECT_EQ(CanvasImprimanteCourante(), nullptr);

    const QString image = tmp.filePath(QStringLiteral("i.png"));
    QImage petite(10, 5, QImage::Format_RGB32);
    petite.fill(Qt::black);
    ASSERT_TRUE(petite.save(image));

    p.BeginDoc();
    TCanvasPapierEssai imprimante(&p.Canvas().Surface());
    EXPECT_TRUE(imprimante.IsSameCanvas(CanvasImprimanteCourante()));
    DessineImageDansRect(imprimante, TRect{0, 0, 100, 100}, image, false, true);
    EXPECT_EQ(imprimante.Bitmaps, 0); // painted straight on the printer
    p.EndDoc();
    EXPECT_EQ(CanvasImprimanteCourante(), nullptr);

    SetCanvasImprimanteCourante(nullptr);
    LibereImprimanteCourante();
}
