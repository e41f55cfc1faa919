#pragma once
#include "paper/layout/iannexesdessin.h"
#include "paper/layout/tbarremobile.h"
#include "paper/layout/tomr_gcustom.h"

#include <array>
#include <memory>
#include <QList>
#include <QPair>

class TOMR_GTexte;

// A drawing made of child drawings it owns, stores inside its own record,
// moves with itself and wraps its rectangle around. It also carries up to
// ten annotation texts shown with a question; they are painted and moved
// with it but never stored nor counted among its children.
class TOMR_GAFils : public TOMR_GCustom, public IAnnexesDessin
{
public:
    DECLARE_CLASS_NAME(TOMR_GAFils, TOMR_GCustom)
    ~TOMR_GAFils() override;

    void InitObjets() override;
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void Sauvegarde(TStream& S) override;
    void Chargement(TStream& S) override;
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override;
    void CalculRect() override;
    void CalculRectApresResizeFils() override { CalculRect(); }
    // Only a first-generation text title is retitled here; the question
    // drawings retitle their own kind of title.
    void MetLeTitre(const QString& S) override;

    // ---- children
    qint32 AddFils(TCustomOMR* Fils);
    bool DeleteFils(qint32 Index);
    qint32 IndexOf(const TCustomOMR* Fils) const
    {
        return qint32(FFils.indexOf(const_cast<TCustomOMR*>(Fils)));
    }
    qint32 FilsCount() const { return qint32(FFils.size()); }
    void DonneFils(QList<TCustomOMR*>& Fils) const override { Fils = FFils; }
    TCustomOMR* GetFils(qint32 Index) const { return FFils.at(Index); }
    TCustomOMR* FilsEnDessous(const TCustomOMR* Dessin) const;
    TCustomOMR* FilsAvecDroiteMax(const TCustomOMR* Exception) const;
    TCustomOMR* FilsAvecBasMax(const TCustomOMR* Exception) const;
    TCustomOMR* FilsLePLusBas() const;
    qint32 IndexPremiereCase() const;
    qint32 ProchainTabOrderFils() const;
    qint32 TabOrderMaxFils() const;
    static TCustomOMR* DessinLePlusBas(const QList<TCustomOMR*>& Liste);
    virtual qint32 MaxEnfant(qint32 Extremite) const;
    virtual qint32 MinEnfant(qint32 Extremite) const;
    virtual qint32 GetLargeurTitreDefaut() const { return Width() / 2 - MargeInterieur() / 2; }
    TCustomOMR* FilsDeTabOrder(qint32 n) const;
    qint32 TabOrderMinFils() const;

    // Rebuilds the children from the container's fields, keeping its place,
    // its descendants' formats and its size when it may not shrink.
    void ReinitV2() override;

    // ---- layout of the children
    // Children (legends aside) below Dessin that overlap it horizontally.
    virtual void CollecteFilsDessous(const TCustomOMR* Dessin, QList<TCustomOMR*>& Liste) const;
    virtual bool DescendAvecListe(TCustomOMR* Dessin, const QList<TCustomOMR*>& Liste);
    virtual bool MonteAvecListe(TCustomOMR* Dessin, const QList<TCustomOMR*>& Liste);
    // The child found in the strip one step beside LeFils; none when free.
    TCustomOMR* EmplacementLibrePourFils3(TCustomOMR* LeFils, TDirection Direction);
    qint32 WidthMaxPourFils(TCustomOMR* Dessin) override;
    // Whether the container may take one more row: room on the page, in
    // its parent, or a drawing below that the page can push down.
    bool CanAgrandirBas() override;
    bool DeplaceBas(TCustomOMR* Dessin, TCustomOMR* Sender) override;
    bool DeplaceHaut(TCustomOMR* Dessin, TCustomOMR* Sender) override;
    TCustomOMR* TabuleMoi(qint32 TabOrderActuel, bool Monte) override;
    // Puts the title bar at the right edge of a title standing on the left.
    void MAJDesBarres();
    // The question's title stands left of its answers.
    virtual bool TitreAGauche() const { return false; }

    // ---- annotation texts
    void MetAnnexe(TAnnexeDessin Quoi, std::unique_ptr<TCustomOMR> Texte) override;
    TCustomOMR* Annexe(TAnnexeDessin Quoi) const override;
    // Appends the existing annotations to the children (in their fixed
    // order) and answers how many; RetireFilsSupplementaire takes them out.
    qint32 AjouteFilsSupplementaire();
    qint32 RetireFilsSupplementaire();
    // The existing annotations but the automatic-fill one.
    void GetListFilsSupplementaire(QList<TCustomOMR*>* Liste) const;
    void TraduireBranchementEnFils(const QString& AllerFin, const QString& AllerQuest) override;

    // ---- what passes down to the children
    void SetParent(TCustomPage* Page) override;
    void SetNumPage(qint32 Value) override;
    void SetTransparent(bool Value) override;
    void SetMustRefresh(bool Value) override;
    void SetArrierePlan(qint32 Value) override;
    void SetColorRectAUR(TColor Value) override;
    void SetTabOrder(qint32 Value) override;
    TFont* FontElemEnCours() override;
    void SetFontElemEnCours(TFont* F) override;
    void SetQuestionMere(TCustomOMR* Value) override;
    void SetVisible(bool Value) override;
    void SetSection(TCustomOMR* Value) override;
    void SetNumCol(qint32 Value) override;
    void SetAlignH(TOMRAlignH Value) override;
    void SetAlignV(TAlignV Value) override;
    void SetDecalage(qint32 Value) override;
    void SetRot(qint32 Value) override;
    void SetBloque(bool Value) override;
    void SetFormeCoche(TFormeCoches Value) override;
    void SetColorBackGround(TColor Value) override;
    void SetGauche(qint32 Value) override;
    void SetHaut(qint32 Value) override;
    bool GrilleH() const override;
    bool GrilleV() const override;
    void SauvFormatage(std::deque<TFormatage>& Tsl) override;
    void RestoreFormatage(std::deque<TFormatage>& Tsl) override;
    void SavePositionInit() override;
    void SauvPosFlottants() override;
    void PlacePosFlottants() override;
    void ChargeFlottants(TListeObjFlottants& ListeFlottants) override;
    void SauvPosFlottantsPourReinit(TListSauvFlottantsLies& lst) override;
    void RestorePosFlottantsPourReinit(TListSauvFlottantsLies& lst) override;
    qint32 IndexDuFils(const TCustomOMR* Fils) const override { return IndexOf(Fils); }

    // ---- reader files, hit tests
    void DonneLesRectAUR(QList<TCustomOMR*>& tl) override;
    void GetListeRep(TListRepDecodeScan& ListeRep) override;
    TCustomOMR* AUnPeigne() override;
    TCustomOMR* Selectionne(qint32 X, qint32 Y, TCustomOMR* Sel) override;
    TCustomOMR* SelectionneFils(qint32 X, qint32 Y, TCustomOMR* Sel) override
    {
        return Selectionne(X, Y, Sel);
    }
    TCustomOMR* SelectionneTexte(qint32 X, qint32 Y) override;
    bool EstSel(const TCustomOMR* Sel) const override;
    TCustomOMR* SelectNivInf(qint32) override { return FFils.isEmpty() ? this : FFils.first(); }
    bool IsUnFilsAtXY(qint32 x, qint32 y) const override;
    TCustomOMR* EmplacementLibrePourFils2(const TRect& Emplacement, TCustomOMR* Exception) override;

    qint32 MargeInterieur() const { return FMargeInterieur; }
    void SetMargeInterieur(qint32 Value);
    bool InfoTxt() const { return FInfoTxt; }
    void SetInfoTxt(bool Value);
    bool UseLignesTexte() const { return FUseLignesTexte; }
    void SetUseLignesTexte(bool Value);
    TBarreMobile* BarreTitreQuest() const { return FBarreTitreQuest.get(); }
    QList<TBarreMobile*> GetListeBarre() const override
    {
        return FBarreTitreQuest ? QList<TBarreMobile*>{FBarreTitreQuest.get()} : QList<TBarreMobile*>{};
    }

    QString TexteAvant, TexteApres;

protected:
    // Whether the point (X, Y) lies in the drawing's rectangle on the page.
    static bool SousLePoint(const TCustomOMR* Dessin, qint32 X, qint32 Y);
    // Frees every child (not the annotations) and empties the list.
    void LibereFils();
    // Runs Action on every child, with the annotations for the duration.
    template <class F> void AvecAnnexes(F Action)
    {
        AjouteFilsSupplementaire();
        try {
            for (TCustomOMR* f : QList<TCustomOMR*>(FFils))
                Action(f);
        } catch (...) {
            RetireFilsSupplementaire();
            throw;
        }
        RetireFilsSupplementaire();
    }
    void SauvPosFlottantsInit();
    void RestorePosFlottantsInit();
    void DeplaceFils(qint32 Value, bool Horizontal);

    QList<TCustomOMR*> FFils;
    std::array<std::unique_ptr<TCustomOMR>, 10> FAnnexes;
    qint32 FMargeInterieur = 0;
    bool FInfoTxt = false;
    bool FUseLignesTexte = true;
    std::unique_ptr<TBarreMobile> FBarreTitreQuest;
    QList<QPair<qint32, qint32>> FPosFlottantsInit;
};
