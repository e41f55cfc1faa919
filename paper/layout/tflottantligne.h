#pragma once
#include "paper/layout/tflottants.h"

// A straight line through the centre of its rectangle at an angle, clipped
// to the rectangle.
class TFlottantLigne : public TCustomObjetFlottant
{
public:
    DECLARE_CLASS_NAME(TFlottantLigne, TCustomObjetFlottant)
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void CopySource(const TCustomOMR& Source) override;
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override;
    TTypeDessinFlottant TypeDessin() const override { return TTypeDessinFlottant::ttfLigne; }
    // The older format stored the two end points: they become a rectangle
    // and an angle.
    void LoadLeOMR1(const QString& s, const QStringList& LesPolicesOMR1) override;

    TColor Couleur() const { return FCouleur; }
    void SetCouleur(TColor Value);
    // Degrees. A new 0 makes the line 500 high, a new 90 makes it 500 wide.
    qint32 Orientation() const { return FOrientation; }
    void SetOrientation(qint32 Value);
    // Tenths of a millimetre.
    qint32 Epaisseur() const { return FEpaisseur; }
    void SetEpaisseur(qint32 Value);

    void SetColorLineOMR1(TColor Value) override { SetCouleur(Value); }
    void SetEpaisseurLigneOMR1(qint32 Value) override { SetEpaisseur(Value); }
    TColor GetCstmCouleurLigne() const override { return FCouleur; }
    qint32 GetCstmEpaisseurLigne() const override { return FEpaisseur; }
    void SetCstmCouleurLigne(TColor Value) override { SetCouleur(Value); }
    void SetCstmEpaisseurLigne(qint32 Value) override { SetEpaisseur(Value); }

protected:
    void SaveChampsFlottant(TStream& S) override;
    void LoadChampsFlottant(TStream& S) override;
    // The line's pen and brush, filtered by the print mode.
    void PrepareTrait(TMarlCanvas& Cv, qint32 PPP, bool FiltreBrosse) const;

    TColor FCouleur = 0;
    qint32 FOrientation = 180;
    qint32 FEpaisseur = 1;
};

// A line with a head at one end, or both.
class TFlottantFleche : public TFlottantLigne
{
public:
    DECLARE_CLASS_NAME(TFlottantFleche, TFlottantLigne)
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void CopySource(const TCustomOMR& Source) override;
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override;
    TTypeDessinFlottant TypeDessin() const override { return TTypeDessinFlottant::ttfFleche; }
    void LoadLeOMR1(const QString& s, const QStringList& LesPolicesOMR1) override;

    bool DoubleSens() const { return FDoubleSens; }
    void SetDoubleSens(bool Value) { FDoubleSens = Value; }
    // Head kind 0 to 4, as DessineFleche draws them.
    quint8 TypeFleche() const { return FTypeFleche; }
    void SetTypeFleche(quint8 Value) { FTypeFleche = Value; }

protected:
    void SaveChampsFlottant(TStream& S) override;
    void LoadChampsFlottant(TStream& S) override;

    bool FDoubleSens = false;
    quint8 FTypeFleche = 0;
};
