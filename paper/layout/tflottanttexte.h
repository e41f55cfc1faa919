#pragma once
#include "paper/layout/tflottants.h"

#include <memory>

// A framed text placed freely. The text itself is a text drawing held inside
// (created by name, so that the layout library does not depend on the
// drawings library), which lays it out and paints it; this drawing keeps the
// frame and the background and keeps the inner drawing in step when moved or
// resized.
class TFlottantTexte : public TCustomObjetFlottant
{
public:
    DECLARE_CLASS_NAME(TFlottantTexte, TCustomObjetFlottant)
    ~TFlottantTexte() override;

    void InitObjets() override;
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void CopySource(const TCustomOMR& Source) override;
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override;
    TTypeDessinFlottant TypeDessin() const override { return TTypeDessinFlottant::ttfTexte; }
    void SetParent(TCustomPage* Page) override;

    void SetGauche(qint32 Value) override;
    void SetHaut(qint32 Value) override;
    void SetLeft(qint32 Value) override;
    void SetTop(qint32 Value) override;
    void SetDroite(qint32 Value) override;
    void SetBas(qint32 Value) override;
    void SetWidth(qint32 Value) override;
    void SetHeight(qint32 Value) override;
    TOMRAlignH AlignH() const override;
    void SetAlignH(TOMRAlignH Value) override;
    TAlignV AlignV() const override;
    void SetAlignV(TAlignV Value) override;
    qint32 Decalage() const override;
    void SetDecalage(qint32 Value) override;
    qint32 Rot() const override;
    void SetRot(qint32 Value) override;
    // The inner drawing's rectangle becomes this one's.
    void CalculRect() override;
    // Rebuilds the inner drawing and gives it back its size.
    void Maj();

    TCustomOMR* DessinTexte() const { return FDessinTexte.get(); }
    QString Texte() const;
    void SetTexte(const QString& Value);
    // The inner drawing's font; null while no text drawing class is known.
    TFont* Police() const;

    TColor CouleurContour() const { return FCouleurContour; }
    void SetCouleurContour(TColor Value);
    TColor CouleurFond() const { return FCouleurFond; }
    void SetCouleurFond(TColor Value);
    TBrushStyle MotifFond() const { return FMotifFond; }
    void SetMotifFond(TBrushStyle Value);
    qint32 EpaisseurContour() const { return FEpaisseurContour; }
    void SetEpaisseurContour(qint32 Value);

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

    // The merged text of the last mail merge; empty when not merged.
    QString TexteFusion;

protected:
    void SaveChampsFlottant(TStream& S) override;
    void LoadChampsFlottant(TStream& S) override;
    void LoadSectionOMR1(const TIniFile& Fich, const QString& Section, qint32 version,
                         const QStringList& LesPolicesOMR1) override;

private:
    std::unique_ptr<TCustomOMR> FDessinTexte;
    TColor FCouleurContour = 0xFFFFFF;
    TColor FCouleurFond = 0xFFFFFF;
    TBrushStyle FMotifFond = TBrushStyle::bsClear;
    qint32 FEpaisseurContour = 1;
};
