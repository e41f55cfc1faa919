#pragma once
// The ordered pages of a paper form while it is designed: it makes each
// page, hands every page the settings they share, answers the pages'
// requests to move drawings to the previous or next page, cuts and pastes
// one drawing, duplicates floating drawings and keeps the page-list file.
#include "paper/layout/tclipboard_miseenpage.h"
#include "paper/layout/tcustompage.h"

#include <functional>
#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

class TCustomObjetFlottant;
class TListeObjFlottants;
class TPageAvecPb;
class TPanelPtbx;

class TGPageListConception;
using TOnNouvellePageListe = std::function<void(qint32 NumeroPage)>;
using TOnChangeDessinDePage = std::function<void(qint32 NumeroPage, TCustomOMR* Dessin)>;
using TOnDeletePage = std::function<void(TGPageListConception* Sender)>;
using TOnTabulation = std::function<void(TGPageListConception* Sender, qint32 NumPage)>;
using TOnAskColler = std::function<void(TGPageListConception* Sender, const QString& ErrMess, bool& Forcer)>;

class TGPageListConception : public TObject
{
public:
    DECLARE_CLASS_NAME(TGPageListConception, TObject)
    // Pages keep their printer calibration in DossierProgramme.
    explicit TGPageListConception(const QString& DossierProgramme = QString());
    TGPageListConception(const TGPageListConception&) = delete;
    TGPageListConception& operator=(const TGPageListConception&) = delete;
    ~TGPageListConception() override;

    void Init();
    // Frees every page; the cut drawing and the current page are forgotten.
    void Clear();

    // ---- pages
    // Appends a page with the shared settings (a design page bound to the
    // panel when there is one) and answers its index.
    qint32 AddPage(bool Rectangle, bool Marge, bool Grille);
    void AjouterPageDemandeParPage();
    void DeletePage(qint32 Idx);
    qint32 Count() const { return qint32(ListPage.size()); }
    TPageAvecPb* DonnePageIdx(qint32 Index) const;
    qint32 IndexOf(const TCustomPage* Page) const;
    qint32 NumPageOf(const TCustomPage* Page) const { return IndexOf(Page); }
    qint32 IndexOfPageFromDessin(const TCustomOMR* Dessin) const;
    qint32 SelectionneDessin(TCustomOMR* Dessin);
    void PermuttPages(qint32 First, qint32 Second);
    void MajAbsoluteIndex();
    // The current page; page 0 while none was chosen.
    TPageAvecPb* Page() const;
    void SetPage(TPageAvecPb* Value);
    qint32 ItemIndex() const;
    void SetItemIndex(qint32 Index);

    // ---- drawings
    // Takes the selected drawing of the current page off it, to be pasted.
    bool Couper();
    // Pastes the cut drawing on the current page at (X, Y), or where it was
    // when both are 0; OnAskColler may force a paste that does not fit.
    bool Coller(qint32 X, qint32 Y, QString& ErrMess);
    // A page's drawing goes to the previous page (Direction 1 or 3) or to
    // the next one, adding a page past either end.
    void ChangeDePage(TCustomPage* Sender, TCustomOMR* Dessin, qint32 Direction);
    // The drawings leave Sender for the top of the next page; what no
    // longer fits there goes on down.
    void RefouleVersPageSuivante(TCustomPage* Sender, const QList<TCustomOMR*>& ListeDessins);
    // Drawings left Sender: from the next page on, a drawing at the top of
    // a page goes to the bottom of the previous one when it fits there, and
    // what follows comes up; an emptied last page is deleted.
    void RemonteApresSuppression(TCustomPage* Sender);
    // A drawing at the top of Sender asked to go to the previous page: below
    // that page's lowest drawing when it fits, at its bottom when it is
    // empty; what stays on Sender comes up.
    void DeplaceVersPagePrecedente(TCustomPage* Sender, TCustomOMR* Dessin);
    // A drawing of a section leaves the bottom of Sender for the top of that
    // section on the next page, a page being added past the last one.
    void ExporteDessinSectionPageSuivante(TCustomPage* Sender, TCustomOMR* Dessin);
    // A drawing of a section goes up to the bottom of that section on the
    // previous page, when that page takes it; Sender then closes the gap.
    void ExporteDessinSectionPagePrecedente(TCustomPage* Sender, TCustomOMR* Dessin);
    // Sender's section goes on to the next page and PlaceDispo is free at its
    // bottom: the next page's first drawings of the section come over to
    // Sender, listed in tlDessins in order.
    // A single drawing opens its section again at the top of the next page
    // (added past the last one): a section start there in the way goes down,
    // and the section's end in use moves with it, made anew on that page.
    void NouvelleSectionPageSuivante(TCustomPage* Sender, const QList<TCustomOMR*>& LstDessins);
    void RameneDessinsEnHautDeSection(TCustomPage* Sender, TCustomOMR* LaSection, qint32 PlaceDispo,
                                      QList<TCustomOMR*>& tlDessins);
    // The panel's keys, for the current page.
    void KeyDown(int Key, Qt::KeyboardModifiers Shift);
    void KeyUp(int Key, Qt::KeyboardModifiers Shift);
    // Tabbing past a page's first or last drawing: with nothing selected it
    // goes on to the previous page's last or the next page's first drawing
    // in tab order; OnTabulation tells the page tabbing reached.
    void Tabulation(TCustomPage* Sender, bool HasBeenSelected, bool Monte);
    // Count copies of a floating drawing on its page, each one step further
    // down and right, added to the floating list; answers the last one.
    TCustomObjetFlottant* DupliquerFlottant(TCustomObjetFlottant* Flottant, qint32 Nombre,
                                            TListeObjFlottants* Liste, TCustomPage* PageEnCours);

    // The selected drawing's formatting into the clipboard, and back onto
    // another selected drawing: a question's four fonts go from item to
    // item, any other drawing takes the current element's font.
    void CopierMiseEnPage();
    void CollerMiseEnPage();
    TClipboard_MiseEnPage& Clipboard_MiseEnPage() { return FClipboard_MiseEnPage; }
    // The selected drawing's current font into the copy font, or back.
    void CopierPoliceElemEnCours(TCustomPage* Page);
    void CollerPoliceSurElemEnCours(TCustomPage* Page);
    TFont& PoliceCopieAttr() { return FPoliceCopieAttr; }

    // The legend in the survey document's language when the layout belongs
    // to a survey document; unchanged otherwise.
    QString TraduitLegende(const QString& Legende) const;

    // ---- merge fields
    void ClearFusionPanel();
    void LoadFusionPanel(const QStringList& Entetes, const QStringList& Valeurs);
    void GetFusionsTSL(QStringList& Entetes, QStringList& Valeurs) const;

    // ---- files
    void DonneSCA(QStringList& tslSCA, bool Numerote) const;
    // A list of one page without drawings writes nothing.
    void SaveToFile(const QString& NomFichier) const;
    // Rebuilds the pages from each drawing's page number.
    void LoadFromFile(const QString& NomFichier);

    // ---- shared page settings
    qint32 IncY() const { return FIncY; }
    void SetIncY(qint32 Value);
    bool RectoVerso() const { return FRectoVerso; }
    void SetRectoVerso(bool Value);
    qint32 PasDeGrilleFlottant() const { return FPasDeGrilleFlottant; }
    void SetPasDeGrilleFlottant(qint32 Value);
    void SetDecalageQuestions(qint32 Value);
    void SetDecalageReponses(qint32 Value);
    void SetDecalageColonnes(qint32 Value);
    void SetDecalageRubriques(qint32 Value);
    TColor ColorRectAUR() const { return FColorRectAUR; }
    void SetColorRectAUR(TColor Value);
    void SetDecalPrinterRecto(qint32 Value);
    void SetDecalPrinterVerso(qint32 Value);
    TFormeCoches FormeCoches() const { return FFormeCoches; }
    void SetFormeCoches(TFormeCoches Value);
    void SetLoadingFromOMR1(bool Value);
    void SetImpPaysage(bool Value);
    void SetPrintPistesHUtiles(bool Value);
    qint32 LargeurPage() const { return FLargeurPage; }
    void SetLargeurPage(qint32 Value);
    qint32 HauteurPage() const { return FHauteurPage; }
    void SetHauteurPage(qint32 Value);
    void SetAugDessinBase(bool Value);
    bool Bloque() const { return FBloque; }
    void SetBloque(bool Value);
    void SetEditerTraitsCoupe(bool Value);
    TModeImpression ModeImpression() const { return FModeImpression; }
    void SetModeImpression(TModeImpression Value);
    bool ModeMasque() const { return FModeMasque; }
    void SetModeMasque(bool Value);
    void NouveauDeplacement(bool Value);
    TPanelPtbx* WhereToDraw() const { return FWhereToDraw; }
    // The document's floating drawings, offered to every page (not owned).
    TListeObjFlottants* ListeFlottants() const { return FListeFlottants; }
    void SetListeFlottants(TListeObjFlottants* Value);
    // Background drawings every page shows (under its drawings, or over
    // them in mask mode), not owned: the host keeps them alive longer than
    // the pages.
    QList<TCustomOMR*>& LiObjFond() { return FLiObjFond; }
    const QList<TCustomOMR*>& LiObjFond() const { return FLiObjFond; }
    void SetWhereToDraw(TPanelPtbx* Value) { FWhereToDraw = Value; }

    TOnNouvellePageListe OnNouvellePage;
    // A drawing was resized on one of the pages.
    std::function<void(TCustomPage* Sender, TCustomOMR* Dessin)> OnFinResize;
    TOnChangeDessinDePage OnChangeDessinDePage;
    TOnDeletePage OnDeletePage;
    TOnAskColler OnAskColler;
    TOnTabulation OnTabulation;

    // The drawing that was cut, not owned.
    TCustomOMR* FClipBoard = nullptr;
    TObject* Questionnaire = nullptr;

private:
    // The top row of a page: the reader row of its top margin, never above it.
    static qint32 HautPremiereRangee(const TCustomPage& Page);
    static qint32 BasUtile(const TPageAvecPb& Page);
    void AppliqueReglages(TPageAvecPb& Page, qint32 Index);
    void MajAffNumPage();
    qint32 AjoutePageEtSignale();
    void AccrochePageCourante();
    void RelieEvenements(TPageAvecPb& Page);
    // The topmost drawing of Page stepped up, row by row, until it lies
    // within one IncY of the top margin or a step fails.
    static void RemonteLePlusHaut(TPageAvecPb& Page);

    QString FDossierProgramme;
    TClipboard_MiseEnPage FClipboard_MiseEnPage;
    TFont FPoliceCopieAttr{QStringLiteral("Arial"), 10};
    QList<TPageAvecPb*> ListPage;
    QList<TCustomOMR*> FLiObjFond;
    TListeObjFlottants* FListeFlottants = nullptr;
    TPageAvecPb* FPageSelected = nullptr;
    TPanelPtbx* FWhereToDraw = nullptr;
    QStringList FValeursPanel;
    QStringList FEntetePanel;
    bool FModeMasque = false;
    bool FNouveauDeplacement = true;
    qint32 FPasDeGrilleFlottant = 1;
    qint32 FDecalageReponses = 0;
    qint32 FDecalageColonnes = 0;
    qint32 FDecalageQuestions = 0;
    qint32 FDecalageRubriques = 0;
    TColor FColorRectAUR = 0;
    qint32 FIncY = 400;
    bool FRectoVerso = true;
    qint32 FDecalPrinterRecto = 0;
    qint32 FDecalPrinterVerso = 0;
    TFormeCoches FFormeCoches = TFormeCoches::fcRect;
    bool FLoadingFromOMR1 = false;
    bool FImpPaysage = false;
    bool FPrintPistesHUtiles = false;
    qint32 FLargeurPage = 21000;
    qint32 FHauteurPage = 29700;
    bool FAugDessinBase = false;
    bool FBloque = false;
    bool FEditerTraitsCoupe = false;
    TModeImpression FModeImpression = TModeImpression::tmiNormal;
};
