#pragma once
#include "paper/layout/tflottants.h"

// A free rectangle: contour and fill of its own.
class TFlottantRectangle : public TCustomFlottantContour
{
public:
    DECLARE_CLASS_NAME(TFlottantRectangle, TCustomObjetFlottant)
    TFlottantRectangle() : TCustomFlottantContour(0, TBrushStyle::bsSolid) {}
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void CopySource(const TCustomOMR& Source) override;
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override;
    TTypeDessinFlottant TypeDessin() const override { return TTypeDessinFlottant::ttfRectangle; }

    TPenStyle TypeContour() const { return FTypeContour; }
    void SetTypeContour(TPenStyle Value) { FTypeContour = Value; }

protected:
    void SaveChampsFlottant(TStream& S) override;
    void LoadChampsFlottant(TStream& S) override;
    // Pen and brush of the contour and fill, filtered by the print mode.
    void PrepareContour(TMarlCanvas& Cv, qint32 PPP, TPenStyle Style) const;

    TPenStyle FTypeContour = TPenStyle::psSolid;
};

// An ellipse inside the rectangle; it never shows the frame.
class TFlottantCercle : public TFlottantRectangle
{
public:
    DECLARE_CLASS_NAME(TFlottantCercle, TFlottantRectangle)
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override;
    TTypeDessinFlottant TypeDessin() const override { return TTypeDessinFlottant::ttfCercle; }

protected:
    void LoadChampsFlottant(TStream& S) override;
};
