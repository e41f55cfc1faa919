#pragma once
#include "paper/layout/tcustomomr.h"
#include "platform/tcanvas.h"

class TListeObjFlottants;
class TListSauvFlottantsLies;

// Common base of the question, answer, text and floating drawings: a frame,
// its own transparency, a background colour passed to the children, the
// width reserved for a title column on the left, and the snapping of mouse
// positions to the page grid.
class TOMR_GCustom : public TCustomOMR_QOMB
{
public:
    DECLARE_CLASS_NAME(TOMR_GCustom, TCustomOMR_QOMB)

    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void CopySource(const TCustomOMR& Source) override;
    void Sauvegarde(TStream& S) override;
    void Chargement(TStream& S) override;

    // Shadow, 3D faces and frame around the drawing; subclasses paint their
    // content over it.
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override;
    void DessineCadre(TMarlCanvas& CV, qint32 PPP, qint32 PlusX, qint32 PlusY);
    // A reader-file point (tenths of a millimetre) turned for a landscape
    // page of the drawing's page width.
    void PivotePaysageSCA(qint32& X, qint32& Y, qint32 PlusY, qint32 PlusX, qint32 GaucheRepere,
                          qint32 HautRepere) const;

    // Tied floating drawings keep their offsets from the drawing across a
    // move: record them before, put the drawings back after.
    virtual void SauvPosFlottants();
    virtual void PlacePosFlottants();
    // Around a rebuild: the ties and offsets go into Lst (parent first), and
    // come back in the same order.
    virtual void SauvPosFlottantsPourReinit(TListSauvFlottantsLies& Lst);
    virtual void RestorePosFlottantsPourReinit(TListSauvFlottantsLies& Lst);
    // After a load: ties the floating drawings the record names by number.
    virtual void ChargeFlottants(TListeObjFlottants& ListeFlottants);
    // Position of Fils among this drawing's children; -1 for a drawing
    // without children.
    virtual qint32 IndexDuFils(const TCustomOMR* Fils) const
    {
        Q_UNUSED(Fils);
        return -1;
    }

    // Decal grid steps in Direction, within ObjSrce's band or the page's
    // printable area; moves only when it fits and Calculer is false.
    bool DeplaceDansLimites(TCustomOMR* Sender, TCustomOMR* ObjSrce, bool& VersPageDifferente, bool Calculer,
                            qint32 Decal, TDirection Direction) override;
    qint32 Deplacement(TCustomOMR* Sender, TCustomOMR* ObjSrce, TDirection Direction, qint32 Decal,
                       bool& Deplacer, bool& VersPageDifferente, bool Calculer,
                       QList<TCustomOMR*>* LstItemVersPageDiff) override;
    TCustomOMR* SelectionneTexte(qint32, qint32) override;

    // Hooks of the containers and question drawings.
    virtual void SauvDecalagesPremierFils() {}
    virtual void RestoreDecalagesPremierFils() {}
    virtual void TexteFilsEdite(TOMR_GCustom*) {}

    // Text measured at the page view's resolution (the page's panel), in
    // page units; -1 for CalculHauteurUnTexte without page or font.
    static qint32 HauteurTexteSurPage(const TCustomOMR* Dessin, const QString& Texte, const TFont& Police);
    static qint32 LargeurTexteSurPage(const TCustomOMR* Dessin, const QString& Texte, const TFont& Police);
    qint32 CalculHauteurUnTexte(const QString& Texte, const TFont* Police) const;
    // Pixels per inch of paper of the page view; 96 without page.
    static qint32 PppVuePage(const TCustomOMR* Dessin);

    qint32 HautMouseToHautOK(qint32 Value) override;
    qint32 BasMouseToBasOK(qint32 Value) override;
    qint32 GaucheMouseToGaucheOK(qint32 Value) override;
    qint32 DroiteMouseToDroiteOK(qint32 Value) override;

    // The drawing's own transparency, read by the subclasses' painting; not
    // the record's transparency of the base (Transparent()).
    bool TransparentG() const { return FTransparentG; }
    void SetTransparentG(bool Value);
    bool ShowCadre() const { return FShowCadre; }
    void SetShowCadre(bool Value);
    TPenStyle StyleCadre() const { return FStyleCadre; }
    void SetStyleCadre(TPenStyle Value);
    // Device pixels; only 0 to 10 are taken, anything else is ignored.
    qint32 WidthCadre() const { return FWidthCadre; }
    void SetWidthCadre(qint32 Value);
    TColor ColorCadre() const { return FColorCadre; }
    void SetColorCadre(TColor Value);
    TColor ColorBackGround() const { return FColorBackGround; }
    // Also makes the drawing opaque.
    virtual void SetColorBackGround(TColor Value);
    qint32 LargeurObjGauche() const { return FLargeurObjGauche; }
    void SetLargeurObjGauche(qint32 Value);

    // Shadow and 3D effect: not stored, so a loaded drawing has neither.
    bool Effect3D = false;
    bool EffectOmbre = false;
    qint32 OmbreDecX = 0;
    qint32 OmbreDecY = 0;
    TColor OmbreColor = 0;
    qint32 Effect3DDecX = 0;
    qint32 Effect3DDecY = 0;
    TColor Effect3dColorHB = 0;
    TColor Effect3DColorGD = 0;
    bool ShowOmbreCadre = false;
    bool ShowTraitEffect3D = false;
    TBrushStyle Effect3DBrushStyleGD = TBrushStyle::bsSolid;
    TBrushStyle KindOmbre = TBrushStyle::bsSolid;
    TBrushStyle Effect3DBrushStyleHB = TBrushStyle::bsSolid;
    TBrushStyle KindBackGround = TBrushStyle::bsSolid;
    TColor ColorTraitEffect3D = 0;
    TColor ColorTraitOmbreCadre = 0;
    TPenStyle StyleTraitEffect3D = TPenStyle::psSolid;
    TPenStyle TraitOmbreCadreStyle = TPenStyle::psSolid;

    qint32 DecalX = 0;
    qint32 DecalY = 0;
    bool Detourage = false;
    bool FInitFinie = false;
    bool FEnDeplacement = false;
    QList<qint32> FPosFlottantsH;
    QList<qint32> FPosFlottantsV;

private:
    qint32 FLargeurObjGauche = -1;
    bool FTransparentG = true;
    bool FShowCadre = false;
    TPenStyle FStyleCadre = TPenStyle::psSolid;
    qint32 FWidthCadre = 1;
    TColor FColorCadre = 0;
    TColor FColorBackGround = 0xFFFFFF;
};
