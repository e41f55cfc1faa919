#pragma once
#include "paper/layout/tcustompage.h"
#include "paper/layout/tlistrect.h"

#include <QPoint>
#include <QString>
#include <QStringList>

class TMarlCanvas;
class TPanelPtbx;

// The page as the designer holds it: bound to its paint panel, converting
// between page units and panel pixels, carrying the margins, landmark
// distances and switches its drawings read, and answering the geometric
// questions the layout asks about its drawings.
class TPageAvecPb : public TCustomPage
{
public:
    DECLARE_CLASS_NAME(TPageAvecPb, TCustomPage)
    explicit TPageAvecPb(TPanelPtbx* TPB = nullptr, const QString& DossierProgramme = QString());

    // ---- grid constants
    qint32 IncX() const override { return FLeDecalageX > 0 ? FLeDecalageX : 508; }
    qint32 GaucheMini() const override { return recto ? 1005 : 968; }
    qint32 HautMini() const override { return 1000; }
    qint32 BasDePage() const override { return 1500; }
    qint32 NbMarque() const override { return 37; }

    // ---- conversions between page units and panel pixels
    // Pixels per inch of paper on the panel, never below 1. Without a panel
    // the page is seen at 96 (a 794-pixel panel on an A4 width).
    qint32 ppp() const;
    qint32 ResolutionAffichage() const override { return ppp(); }
    qint32 PbCoordToPixelCoord(qint32 Value) const;
    qint32 PixelCoordToPbCoord(qint32 Value) const;
    TRect PbCoordToPixelCoordRect(const TRect& R) const;
    TRect PixelCoordToPbCoordRect(const TRect& R) const;
    static qint32 PageCoordToAffCoord(qint32 Value, qint32 PPP);
    qint32 PixelToSelection(qint32 Value) const;
    void CoordThFlottToCoordPDGFlott(QPoint& Pos) const;
    void MajXVerso(qint32& X) const;

    // ---- geometry
    qint32 LargeurEffective() const;
    qint32 LongueurEffective() const;
    qint32 MargeGauchePDG() const;
    qint32 MargeBasPDG() const;
    qint32 LePlusBas() const;
    TCustomOMR* DessinLePlusBas() const;
    qint32 HauteurUtile() const;

    // ---- services to the drawings
    // The legend as the page list translates it; unchanged without one.
    virtual QString TraduitLegende(const QString& Legende) const { return Legende; }
    // Every drawing's reader-file lines, in list order, relative to the
    // landmarks (tenths of a millimetre).
    void DonneSCA(QStringList& tslSCA, qint32 PlusX, qint32 PlusY, bool Paysage);
    // The value of a mail-merge code: "@name" looked up in FValeursFusion
    // (the code itself when absent); a code without "@" upper-cased.
    QString DonneValeurFusion(const QString& Code) const;
    // The drawing the element's paper-form set builds for this page.
    TCustomOMR* DessinDeObjSaisie(TObject* Element);
    // The stored file when it exists, else "rectaur.bmp" in the program
    // folder, else the models' copy, else empty.
    QString FichierImageDefaut() const;
    void SetFichierImageDefaut(const QString& Value) { FFichierImageDefaut = Value; }

    // The drawings by depth (layer 4 first, 0 last; within a layer from the
    // end of the list), those outside `Clip` skipped on an unrotated page.
    // Frames show only for base-type drawings while AffCadreDessin is on;
    // the drawings' own frame switches are given back after each paint.
    void DessineDessins(TMarlCanvas& Cv, qint32 PPP, qint32 PlusX, qint32 PlusY, const TRect& Clip);

    // ---- properties
    TPanelPtbx* Pb = nullptr;
    TModeImpression ModeImpression() const override { return FModeImpression; }
    void SetModeImpression(TModeImpression Value) { FModeImpression = Value; }
    qint32 MargeGauche() const { return FMargeGauche; }
    void SetMargeGauche(qint32 Value) { FMargeGauche = Value; }
    qint32 MargeDroite() const { return FMargeDroite; }
    void SetMargeDroite(qint32 Value) { FMargeDroite = Value; }
    qint32 MargeBas() const { return FMargeBas; }
    void SetMargeBas(qint32 Value) { FMargeBas = Value; }
    TColor ColorRectAUR() const { return FColorRectAUR; }
    void SetColorRectAUR(TColor Value);
    qint32 LeDecalageX() const { return FLeDecalageX; }
    void SetLeDecalageX(qint32 Value) { FLeDecalageX = Value; }
    bool PreRemplissageAsNum() const { return FPreRemplissageAsNum; }
    void SetPreRemplissageAsNum(bool Value) { FPreRemplissageAsNum = Value; }
    bool AfficherInvisible() const { return FAfficherInvisible; }
    void SetAfficherInvisible(bool Value) { FAfficherInvisible = Value; }

    TListRect LiColonnes;
    QStringList FValeursFusion;
    qint32 FHtDetourScan = 1000;
    qint32 FLgDetourScan = 6000;
    bool FModeMasque = false;
    bool FAffGrille = false;
    bool FAffMarge = false;
    bool FAffHorloges = false;
    bool FAffCadreDessin = false;
    qint32 FGaucheMinimum = 900;
    qint32 FDroiteMaximum = 0;
    qint32 FHautMinimum = 800;
    qint32 FBasMinimum = 28500;
    qint32 FDecalage = 125;
    qint32 FPasDeGrilleFlottant = 1;
    bool FAffNumPage = false;
    bool FImpHorloge = true;
    qint32 FEcartRepereBordLarge = 800;
    qint32 FEcartRepereBordLong = 900;
    qint32 FLgReperes = 1000;
    bool FSelectionTypeBase = false;
    bool FCanRepaint = true;
    qint32 FDecalPrinterRecto = 0;
    qint32 FDecalPrinterVerso = 0;

protected:
    TModeImpression FModeImpression = TModeImpression::tmiNormal;
    qint32 FMargeGauche = 1005;
    qint32 FMargeDroite = 968;
    qint32 FMargeBas = 1700;
    TColor FColorRectAUR = 0;
    bool FPreRemplissageAsNum = true;
    qint32 FLeDecalageX = 0;
    QString FFichierImageDefaut;
    QString FDossierProgramme;
    bool FAfficherInvisible = false;
};
