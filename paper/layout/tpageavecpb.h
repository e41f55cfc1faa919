#pragma once
#include "paper/layout/tbarremobile.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tlistrect.h"

#include <functional>
#include <memory>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>

class TCanvas;
class TListeObjFlottants;
class TPropAppliOMR;
class TMarlCanvas;
class TPanelPtbx;
class QMouseEvent;

// The page as the designer holds it: bound to its paint panel, converting
// between page units and panel pixels, carrying the margins, landmark
// distances and switches its drawings read, and answering the geometric
// questions the layout asks about its drawings.
// A question the layout could not draw, held by its element's set (none
// for an element without one) so that the refusal follows the element as
// it is now, and goes when the element is deleted.
struct TQuestionNonDessinee
{
    TPropAppliOMR* Jeu = nullptr;
    std::weak_ptr<const char> Vie;
    QString Refus;
    // Left off because the reader would have read nothing of it, rather
    // than because it could not be drawn at all.
    bool SansLecture = false;
};

class TPageAvecPb : public TCustomPage
{
public:
    DECLARE_CLASS_NAME(TPageAvecPb, TCustomPage)
    explicit TPageAvecPb(TPanelPtbx* TPB = nullptr, const QString& DossierProgramme = QString());
    ~TPageAvecPb() override;

    // Hooks the panel's paint and mouse events to this page (the page list
    // does it again for the page it works on, the panel being shared).
    virtual void AccrochePanneau();
    // Alive while the page is: a caller whose handlers may destroy the page
    // checks it before touching the page again.
    std::weak_ptr<const char> Vie() const { return FVie; }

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
    // How far right a back page's drawings move, in hundredths of a
    // millimetre: a box laid out in reader column c lands in the cell the
    // back grid draws for that column (first cell at the printable right
    // margin + 50), 308 with the default margins.
    qint32 DecalageVerso() const;

    // ---- geometry
    qint32 LargeurEffective() const;
    qint32 LongueurEffective() const;
    qint32 MargeGauchePDG() const;
    qint32 MargeBasPDG() const;
    qint32 LePlusBas() const;
    TCustomOMR* DessinLePlusBas() const;
    qint32 HauteurUtile() const;

    // ---- painting
    // The whole page on the panel, through one off-screen image of the
    // invalidated area, then the selection overlays.
    virtual void Paint(TCanvas& Canvas);
    void Repaint();
    // The mark-box grid: black and solid on the printer, grey corner dots
    // (or outlines with RectGrille) elsewhere.
    void DessineGrille(TMarlCanvas& Cv, qint32 Dpi, qint32 PlusY, qint32 PlusX);
    // Blue dotted margin lines across an area of Largeur x Hauteur pixels
    // whose origin is the clip rectangle's corner.
    void DessineMarges(TMarlCanvas& Cv, qint32 PPP, const TRect& Clip, qint32 Largeur, qint32 Hauteur);
    void DessineBarreMarge(TMarlCanvas& Cv, qint32 PPP, qint32 PlusX, qint32 PlusY);
    void InitBarresMarges();
    void MargesBarresVisible(bool Visible);
    bool BarreIsUneMarge(const TBarreMobile* BarreM) const;
    // The selection frame, handles and link frames, drawn on the panel over
    // the copied page.
    virtual void DessineSurcouches(TMarlCanvas& Cv);
    // A 6-pixel handle on each point of Tr asked for, bit i for handle i in
    // the order top-left, top, top-right, right, bottom-right, bottom,
    // bottom-left, left; with the canvas's current pen and brush.
    static void TracePoigneeRect(TMarlCanvas& Cv, const TRect& Tr, TSetRedimension ADessiner);

    // ---- printing at 600 dpi into the open job (TravailImpression)
    // The legacy clock column, on a job of its own.
    void Impression() override;
    // The drawings by depth, background ones included, nothing clipped and
    // the frame switches left alone.
    void DessineDessinsImpression(TMarlCanvas& Cv, qint32 Dpi, qint32 PlusX, qint32 PlusY);
    void ImpressionGrille();
    // The drawings alone on the left or right half of a landscape sheet;
    // refused as the page's own print is.
    void ImpressionLivret(bool ADroite, bool Detachable, qint32 NumPage);
    // Raises why the form the page belongs to cannot be read (all of its
    // pages when the page list holds it), so that it is not printed.
    void VerifieLisible() const;
    // Two 800-long strokes outside each corner of the page.
    void DessineTraitsCoupe(TMarlCanvas& Cv, qint32 Dpi, qint32 PlusY, qint32 PlusX);
    // The crosshair sheet: recto on odd printer pages, turned verso on even
    // ones; the page's rotation is back to 0 afterwards.
    void Imprime_Cal();
    void Imprime_Cal(TMarlCanvas& Cv, qint32 NumeroPageImprimante);
    // A centimetre ruler across the middle of the sheet.
    void ImprimePageCalibrage(qint32 DecalXEnCmm);
    void ImprimePageCalibrage(TMarlCanvas& Cv);
    // The two-page recto-verso sheet; it starts its second page itself.
    void ImprimePageCalibrageV3(bool RegleGauche);
    void ImprimeFaceCalibrageV3(TMarlCanvas& Cv, bool RegleGauche, bool Verso, const QString& Titre,
                                const QString& NomImprimante);

    // ---- clock tracks and identification marks (page units; Dpi is the
    // device's resolution, PlusX and PlusY device offsets)
    // Tracks are 1-based rows of the reader grid from the top margin.
    qint32 NbPistesHorloges() const;
    qint32 LenbMarque() const;
    // Top-left corner of box NumCase (1 nearest the clock band) of track
    // NumPiste.
    QPoint GiveCoordRectAUR(qint32 NumCase, qint32 NumPiste) const;
    // Left edge of the cell the reader reads for identification box Case
    // (1 nearest the clock band) of an unturned page: the side's own grid,
    // the one the drawings' boxes sit in.
    qint32 GaucheCaseMarque(qint32 Case) const;
    // The tracks holding a mark box, ascending, then always the last one.
    void DonnePistesUtiles(QList<qint32>& Pistes) const;
    qint32 ConvertAURYSiPasToutesLesPistes(qint32 AURY) const override;
    void DessineHorloges(TMarlCanvas& Cv, qint32 Dpi, qint32 PlusY, qint32 PlusX);
    void DessineHorlogesGrille(TMarlCanvas& Cv, qint32 Dpi, qint32 PlusY, qint32 PlusX);
    void DessineMarquesNumPage(TMarlCanvas& Cv, qint32 Dpi, qint32 PlusY, qint32 PlusX);
    void DessineMarquesNumIndiv(TMarlCanvas& Cv, qint32 Dpi, qint32 PlusY, qint32 PlusX);
    // Pages of the owning page list; 1 without one.
    qint32 NombreDePages() const;

    // ---- selection and direct manipulation (the owner drives the mouse)
    bool SelectionneEnXY(qint32 X, qint32 Y) override;
    bool SelectionneTexteA(qint32 X, qint32 Y);
    // False, changing nothing, for a drawing of another page.
    bool SelectionneDessin(TCustomOMR* Dessin, bool TracerSelRect);
    bool SelectionneDessin(TCustomOMR* Dessin) { return SelectionneDessin(Dessin, true); }
    void SelectionDuDessin(TCustomOMR* Dessin);
    // Selrect from the selection: its rectangle at ppp, or for a section
    // its width over its extent on this page.
    void CalculeSelRect();
    // The section's drawing in column 1 with the smallest top on this page,
    // an end standing on the start's page left out; the first on ties.
    TCustomOMR* TeteDeSection(const TCustomOMR* Section) const;
    bool DeplacementAutorise(qint32& X, qint32& Y, TCustomOMR* Dessin) override;
    TCustomOMR* EmplacementLibrePourPere(const TRect& Emplacement, const TCustomOMR* DessinAIgnorer) const;
    TCustomOMR* EmplacementLibrePourFils(const TRect& Emplacement, TCustomOMR* Pere,
                                         const TCustomOMR* DessinAIgnorer) const;
    void DemarrerPoseFlottant(TCustomOMR* Dessin);
    void FinPoseFlottant();
    void DemarrerLiaison(TCustomOMR* Dessin);
    void FinLiaison();
    void DemarrerMultiselection() { FEnTrainDeMultiSelectionner = true; }
    void ArreterMultiselection();
    void MultiSelection_Vider() { FTlMultiSelect.clear(); }
    void DonneMultiSelection(QList<TCustomOMR*>& tl) const { tl = FTlMultiSelect; }
    enum class TAlignement {
        msaLeft,
        msaRight,
        msaTop,
        msaBottom,
        msaCenterVert,
        msaCenterHoriz,
        msaRepartirHoriz,
        msaRepartirVerti
    };
    enum class TAjustement { mstLgMax, mstLgMin, mstHtMin, mstHtMax };
    void MultiSelection_Aligner(TAlignement Type);
    void MultiSelection_AjusterTaille(TAjustement Type);
    // Applies the frame dragged by the mouse; false when it moved less than
    // 1 mm both ways.
    bool ApresDeplaOuRedim(Qt::KeyboardModifiers Shift);
    TCustomOMR* MAJPosRelativeNextDessin(TCustomOMR* Dessin);
    void StopDeplacement();
    bool BorneDansMarges(qint32& X, qint32& Y, bool EnPixels) const;

    TRect Selrect{0, 0, 0, 0};
    QList<TCustomOMR*> FTlMultiSelect;
    // Drawings shown with handles as a group; no frame while it holds any.
    QList<TCustomOMR*> LiQuestSelect;
    bool FSectionSelect = false;
    bool FOldSectionSelect = false;
    TRect FRectPos{0, 0, 0, 0};
    bool FEnTrainDePoser = false;
    TCustomOMR* FObjetAPoser = nullptr;
    bool FEnTrainDeLier = false;
    TCustomOMR* FDessinALier = nullptr;
    TCustomOMR* FDessinPourLiaison = nullptr;
    bool FEnTrainDeMultiSelectionner = false;
    qint32 RedimEnCour = 0;
    qint32 DernX = 0;
    qint32 DernY = 0;
    bool FSourisPressee = false;
    // Cursor number of the placement under way (100 to 104 are the
    // application's own placing cursors, -1 the size-all one).
    qint32 CurseurPose = 0;
    // Asked before a drawing is resized; unassigned allows it.
    std::function<bool(TCustomOMR* Dessin)> OnCanResize;
    // The owner must redo the layout.
    std::function<void(TPageAvecPb* Sender, bool Detruire)> OnRefaitMEP;
    std::function<void(TPageAvecPb* Sender, TCustomOMR* Dessin)> OnFinLiaison;

    // The page list's background drawings; none outside a page list.
    const QList<TCustomOMR*>* LiObjFond() const;
    // Each background drawing painted as if it lay on this page, its own
    // parent given back afterwards.
    void DessineObjetsFond(TMarlCanvas& Cv, qint32 PPP, qint32 PlusX, qint32 PlusY);
    void DessineObjetsFond(TCanvas& Cv, qint32 PPP, qint32 PlusX, qint32 PlusY);
    // Takes the background drawings lying on this page off it, so that the
    // page never frees what the host owns.
    void RetireObjFond();

    // ---- services to the drawings
    // The legend as the page list translates it; unchanged without one.
    virtual QString TraduitLegende(const QString& Legende) const;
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
    TBarreMobile BarreMargeG;
    TBarreMobile BarreMargeD;
    TBarreMobile BarreMargeH;
    TBarreMobile BarreMargeB;
    // The bar the owner is dragging, not owned.
    TBarreMobile* BarreSelect = nullptr;
    bool FRectGrille = false;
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
    // The page list's floating drawings; none outside a page list.
    TListeObjFlottants* ListeFlottants() const override { return FListeFlottants; }
    void SetListeFlottants(TListeObjFlottants* Value) { FListeFlottants = Value; }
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
    // The questions the layout could not draw on this page: the form cannot
    // be read without them.
    QList<TQuestionNonDessinee> FQuestionsNonDessinees;
    bool FImpHorloge = true;
    qint32 FEcartRepereBordLarge = 800;
    qint32 FEcartRepereBordLong = 900;
    qint32 FLgReperes = 1000;
    bool FSelectionTypeBase = false;
    bool FCanRepaint = true;
    qint32 FDecalPrinterRecto = 0;
    qint32 FDecalPrinterVerso = 0;

protected:
    virtual void MouseDown(QMouseEvent*) {}
    virtual void MouseMove(QMouseEvent*) {}
    virtual void MouseUp(QMouseEvent*) {}
    void FondSansEchec(TMarlCanvas& Cv, qint32 PPP, qint32 PlusX, qint32 PlusY);

    TModeImpression FModeImpression = TModeImpression::tmiNormal;
    TListeObjFlottants* FListeFlottants = nullptr;
    qint32 FMargeGauche = 1005;
    qint32 FMargeDroite = 968;
    qint32 FMargeBas = 1700;
    TColor FColorRectAUR = 0;
    bool FPreRemplissageAsNum = true;
    qint32 FLeDecalageX = 0;
    QString FFichierImageDefaut;
    QString FDossierProgramme;
    bool FAfficherInvisible = false;
    std::shared_ptr<const char> FVie = std::make_shared<const char>('\0');
    // The panel the hooks were set on, to take them back on destruction.
    QPointer<TPanelPtbx> FPanneauAccroche;
};
