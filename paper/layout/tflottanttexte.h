#pragma once
#include "paper/layout/tflottants.h"

#include <memory>

// A framed text placed freely. The text itself is a text drawing held inside
// (created by name, so that the layout library does not depend on the
// drawings library), which lays it out and paints it; this drawing keeps the
// frame and the background and keeps the inner drawing in step when moved or
// resized.
class TFlottantTexte : public TCustomFlottantContour
{
public:
    DECLARE_CLASS_NAME(TFlottantTexte, TCustomObjetFlottant)
    TFlottantTexte() : TCustomFlottantContour(0xFFFFFF, TBrushStyle::bsClear) {}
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

    // The merged text of the last mail merge; empty when not merged.
    QString TexteFusion;

protected:
    void SaveChampsFlottant(TStream& S) override;
    void LoadChampsFlottant(TStream& S) override;
    void LoadSectionOMR1(const TIniFile& Fich, const QString& Section, qint32 version,
                         const QStringList& LesPolicesOMR1) override;

private:
    std::unique_ptr<TCustomOMR> FDessinTexte;
};
