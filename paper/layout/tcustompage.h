#pragma once
#include "paper/layout/tcustomomr.h"

#include <memory>
#include <QList>
#include <QStringList>
#include <vector>

class TConfigImprimante;
class TListeObjFlottants;
class TStream;

// Colour-separated printing: everything, only the pure red the mark reader
// does not see, or everything but that red.
enum class TModeImpression : quint8 { tmiNormal, tmiRougeSeulement, tmiSansRouge };

// A sheet of the paper questionnaire: its drawings (index 0 in front), the
// sheet size and margins, the reader grid's pitch and box sizes, and the
// offsets handed to its drawings. The page owns every drawing of its list
// except the floating ones, which belong to the document's floating list
// (but for those read from the page's own record).
class TCustomPage : public TPersistent
{
public:
    DECLARE_CLASS_NAME(TCustomPage, TPersistent)
    // The printer calibration is kept in `DossierProgramme`.
    explicit TCustomPage(const QString& DossierProgramme = QString());
    TCustomPage(const TCustomPage&) = delete;
    TCustomPage& operator=(const TCustomPage&) = delete;
    ~TCustomPage() override;
    // Whether the page still exists: drawings outlive the page they name
    // when a list other than the page holds them (the floating drawings).
    static bool EstVivante(const TCustomPage* Page);

    // ---- drawings
    qint32 EnfantCount() const { return qint32(FEnfants.size()); }
    TCustomOMR* GetEnfant(qint32 I) const { return FEnfants.at(I); }
    qint32 IndexOf(const TCustomOMR* Dessin) const;
    virtual qint32 AjouteEnfant(TCustomOMR* TOmr);
    virtual void InsertEnfant(qint32 Index, TCustomOMR* TOmr);
    void ClearEnfant();
    void DeleteEnfant(qint32 Numero);
    void DeleteCetEnfant(TCustomOMR* Cst);
    void DetruitEnfant(qint32 Numero);
    void MettreAuPremierPlan(TCustomOMR* Cst);
    virtual void MoveEnfants(qint32 avant, qint32 apres);
    void NextPlan(bool First);
    void PrevPlan(bool Last);
    virtual TCustomOMR* EnfantLePlusHaut() const;
    virtual TCustomOMR* EnfantLePlusBas() const;
    bool IsEmpty(const TRect& Zone, const TCustomOMR* Exclusion) const;
    TCustomOMR* EmplacementLibre(const TRect& Emplacement, const TCustomOMR* Exclusion) const;
    TCustomOMR* EmplacementLibre(const TRect& Emplacement, const QList<TCustomOMR*>& TlExclusion) const;
    qint32 GetHautPourInsertionDessin() const;

    // ---- selection and tab order
    TCustomOMR* Sel() const { return Fsel; }
    void SetSel(TCustomOMR* Value) { Fsel = Value; }
    virtual bool SelectionneEnXY(qint32 X, qint32 Y);
    virtual bool DeplacementAutorise(qint32&, qint32&, TCustomOMR*) { return true; }
    virtual TCustomOMR* DessinTabOrderSuivant(qint32 T) const;
    virtual TCustomOMR* DessinTabOrderPrecedent(qint32 T) const;
    virtual qint32 TabOrderMax() const;
    virtual qint32 TabOrderMin() const;
    TCustomOMR* GetDessinFirstTabOrder() const;
    TCustomOMR* GetDessinLastTabOrder() const;
    qint32 ProchainTabOrderFlottant() const;

    // ---- reader grid
    virtual qint32 IncX() const { return 1; }
    virtual qint32 GaucheMini() const { return 0; }
    virtual qint32 HautMini() const { return 0; }
    virtual qint32 BasDePage() const { return 0; }
    virtual qint32 NbMarque() const { return 40; }
    qint32 HautPDGToHautAUR(qint32 Value) const;
    qint32 HautPDGToHautAUR(qint32 Value, const TCustomOMR*) const { return HautPDGToHautAUR(Value); }
    qint32 GauchePDGToGaucheAUR(qint32 Value) const;
    qint32 MargeHautPDG() const { return HautPDGToHautAUR(FMargeHaut); }
    qint32 GetLeHeightRectAURSuivantFormeCoche() const;
    qint32 EcartHautRectAUR() const;
    // The 1-based place of a track among those printed; unchanged here.
    virtual qint32 ConvertAURYSiPasToutesLesPistes(qint32 AURY) const { return AURY; }
    void GiveNumCasesDuNumPage(QList<qint32>& NumCases) const;
    void GiveNumCasesDuNumIndiv(QList<qint32>& NumCases) const;
    virtual qint32 GetLgMaxDuDessin(const TCustomOMR*) const { return FTailleHorizontalReel; }
    virtual qint32 GetHtMaxDuDessin(const TCustomOMR* Dessin) const;
    virtual bool GetTexteForPubli(const QString& champ, QString& valeur) const;
    // The smallest classic question number (above 0) of the page's
    // drawings, a table standing for the first answer-bearing element after
    // its start; 0 when none.
    qint32 NumVultarFirst() const;
    // The largest classic question number of the question drawings; 0.
    qint32 NumVultarLast() const;
    virtual void Impression() {}
    // Sections flowing across pages: a page that holds sections moves
    // drawings between its columns and its neighbours; a plain page holds
    // none, so it lays nothing out (-1), takes nothing in and gives nothing.
    virtual qint32 OptimiseSectionV3ApresGenDessin(TCustomOMR* Section, qint32 NumPageDeLaSection,
                                                   bool RemiseEnFormeAutoSection);
    virtual void SectionV3ImportDessinAtTop(TCustomOMR* Dessin);
    virtual void SectionV3ImportDessinAtBottom(TCustomOMR* Dessin, bool& Reussi);
    virtual void OptimiseSecionV3ApresExportPagePrevious(TCustomOMR* Section);
    virtual void SectionV3ExportDessinsAtTop(TCustomOMR* Section, qint32 PlaceDispo,
                                             QList<TCustomOMR*>& tlDessins);
    virtual void OptimiseSectionV3ApresImportFormNextPage(TCustomOMR* Section);
    virtual void SectionV3_RemoveLiensSection(TCustomOMR* Section, qint32 NumPageFin);
    // What the drawings print; a page that prints in colour separation says so.
    virtual TModeImpression ModeImpression() const { return TModeImpression::tmiNormal; }
    // The document's floating drawings, for a page that shows them.
    virtual TListeObjFlottants* ListeFlottants() const { return nullptr; }
    // Pixels per inch of the panel showing the page: the nominal screen
    // resolution for a page shown nowhere.
    virtual qint32 ResolutionAffichage() const { return 96; }

    // ---- records
    void Sauvegarde(TStream& Ts);
    void Restore(TStream& Ts);
    qint32 LoadEnfant(TStream& Ts);

    // ---- properties
    qint32 AbsoluteIndex() const { return FAbsoluteIndex; }
    void SetAbsoluteIndex(qint32 Value) { FAbsoluteIndex = Value; }
    qint32 MargeHaut() const { return FMargeHaut; }
    void SetMargeHaut(qint32 Value) { FMargeHaut = Value; }
    qint32 MargeDroiteIMP() const { return FMargeDroiteIMP; }
    void SetMargeDroiteIMP(qint32 Value) { FMargeDroiteIMP = Value; }
    qint32 IncY() const { return FincY; }
    void SetIncY(qint32 Value) { FincY = Value; }
    qint32 DecalageQuestions() const { return FDecalageQuestions; }
    qint32 DecalageReponses() const { return FDecalageReponses; }
    qint32 DecalageColonnes() const { return FDecalageColonnes; }
    qint32 DecalageRubriques() const { return FDecalageRubriques; }
    void SetDecalageQuestions(qint32 Value);
    void SetDecalageReponses(qint32 Value);
    void SetDecalageColonnes(qint32 Value);
    void SetDecalageRubriques(qint32 Value);
    TFormeCoches FormeCoches() const { return FFormeCoches; }
    void SetFormeCoches(TFormeCoches Value);
    bool LoadingFromOMR1() const { return FLoadingFromOMR1; }
    void SetLoadingFromOMR1(bool Value) { FLoadingFromOMR1 = Value; }
    qint32 TailleHorizontalReel() const { return FTailleHorizontalReel; }
    qint32 TailleVerticalReel() const { return FTailleVerticalReel; }
    void SetTailleHorizontalReel(qint32 Value) { FTailleHorizontalReel = Value; }
    void SetTailleVerticalReel(qint32 Value) { FTailleVerticalReel = Value; }
    bool ImpPaysage() const { return FImpPaysage; }
    void SetImpPaysage(bool Value);
    qint32 WidthRectAUR() const { return FWidthRectAUR; }
    void SetWidthRectAUR(qint32 Value) { FWidthRectAUR = Value; }
    qint32 HeightRectAUR() const { return FHeightRectAUR; }
    void SetHeightRectAUR(qint32 Value) { FHeightRectAUR = Value; }
    bool RespectDistanceOMR() const { return FRespectDistanceOMR; }
    void SetRespectDistanceOMR(bool Value) { FRespectDistanceOMR = Value; }
    TConfigImprimante* ConfigImpression() const { return FConfigImprimante.get(); }
    // Loads the calibration of the printer the page is about to print on.
    void ConfigureImpression(const QString& NomImprimante);
    QStringList& ValeursPanel() { return FValeursPanel; }
    QStringList& EntetePanel() { return FEntetePanel; }

    bool recto = true;
    quint8 rotation = 0;
    qint32 NumIndiv = 0;
    bool AffRapide = false;
    bool PageEnCoursDeSuppression = false;
    QString NomPage;
    QString FtexteCoche = QStringLiteral(" ");
    bool FForceTailleCoche = false;
    qint32 FDetourageAUR = 100;
    qint32 FWidthPisteH = 850;
    bool FBloquee = false;
    bool FAugDessinDeBase = true;
    bool FPrintPistesHUtiles = false;
    TObject* FOwner = nullptr;
    TFont FPoliceCoche;

protected:
    // Frees a drawing the page owns (floating drawings are not its own).
    void LibereEnfant(TCustomOMR* Dessin);
    TCustomOMR* LitEnregistrement(TStream& Ts, bool ConserveInconnu);

    TCustomOMR* Fsel = nullptr;
    QList<TCustomOMR*> FEnfants;
    qint32 FAbsoluteIndex = -1;
    qint32 FMargeHaut = 1000;
    qint32 FMargeDroiteIMP = 1335;
    qint32 FincY = 400;
    qint32 FDecalageReponses = 0;
    qint32 FDecalageColonnes = 0;
    qint32 FDecalageQuestions = 0;
    qint32 FDecalageRubriques = 0;
    TFormeCoches FFormeCoches = TFormeCoches::fcRect;
    bool FLoadingFromOMR1 = false;
    qint32 FTailleHorizontalReel = 21000;
    qint32 FTailleVerticalReel = 29700;
    bool FImpPaysage = false;
    qint32 FWidthRectAUR = 300;
    qint32 FHeightRectAUR = 150;
    bool FRespectDistanceOMR = false;
    QStringList FValeursPanel;
    QStringList FEntetePanel;
    std::unique_ptr<TConfigImprimante> FConfigImprimante;
    // Floating drawings read from this page's own record: no floating list
    // took them, so the page frees them with its other drawings.
    std::vector<std::unique_ptr<TCustomOMR>> FFlottantsLus;
};

// Registers the drawing base classes by name, in record order.
void RegisterPaperOMRClasses();
