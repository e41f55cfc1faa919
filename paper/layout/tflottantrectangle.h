#pragma once
#include "paper/layout/tflottants.h"

// A free rectangle: contour and fill of its own.
class TFlottantRectangle : public TCustomObjetFlottant
{
public:
    DECLARE_CLASS_NAME(TFlottantRectangle, TCustomObjetFlottant)
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void CopySource(const TCustomOMR& Source) override;
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override;
    TTypeDessinFlottant TypeDessin() const override { return TTypeDessinFlottant::ttfRectangle; }

    TColor CouleurContour() const { return FCouleurContour; }
    void SetCouleurContour(TColor Value);
    TColor CouleurFond() const { return FCouleurFond; }
    void SetCouleurFond(TColor Value);
    TBrushStyle MotifFond() const { return FMotifFond; }
    void SetMotifFond(TBrushStyle Value);
    // Tenths of a millimetre.
    qint32 EpaisseurContour() const { return FEpaisseurContour; }
    void SetEpaisseurContour(qint32 Value);
    TPenStyle TypeContour() const { return FTypeContour; }
    void SetTypeContour(TPenStyle Value) { FTypeContour = Value; }

    void SetColorLineOMR1(TColor Value) override { SetCouleurContour(Value); }
    void SetMotifFondOMR1(TBrushStyle Value) override { SetMotifFond(Value); }
    void SetCouleurFondOMR1(TColor Value) override { SetCouleurFond(Value); }
    void SetEpaisseurLigneOMR1(qint32 Value) override { SetEpaisseurContour(Value); }
    TColor GetCstmCouleurArrPlan() const override { return FCouleurFond; }
    TColor GetCstmCouleurLigne() const override { return FCouleurContour; }
    qint32 GetCstmEpaisseurLigne() const override { return FEpaisseurContour; }
    TBrushStyle GetCstmMotifArrPplan() const override { return FMotifFond; }
    void SetCstmCouleurArrPlan(TColor Value) override { SetCouleurFond(Value); }
    void SetCstmCouleurLigne(TColor Value) override { SetCouleurContour(Value); }
    void SetCstmEpaisseurLigne(qint32 Value) override { SetEpaisseurContour(Value); }
    void SetCstmMotifArrPplan(TBrushStyle Value) override { SetMotifFond(Value); }

protected:
    void SaveChampsFlottant(TStream& S) override;
    void LoadChampsFlottant(TStream& S) override;
    // Pen and brush of the contour and fill, filtered by the print mode.
    void PrepareContour(TMarlCanvas& Cv, qint32 PPP, TPenStyle Style) const;

    TColor FCouleurContour = 0;
    TColor FCouleurFond = 0xFFFFFF;
    TBrushStyle FMotifFond = TBrushStyle::bsSolid;
    qint32 FEpaisseurContour = 1;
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
