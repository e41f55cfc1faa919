#pragma once
#include "paper/layout/tpageavecpb.h"

#include <functional>
#include <QFlags>
#include <Qt>

// The page a page list creates: the design page with the settings its
// answer drawings read and the geometric questions of the layout.
class TPageAvecPbOMR : public TPageAvecPb
{
public:
    DECLARE_CLASS_NAME(TPageAvecPbOMR, TPageAvecPb)
    explicit TPageAvecPbOMR(TPanelPtbx* TPB = nullptr, const QString& DossierProgramme = QString());

    // One page into the job under way, shifted by the printer's calibration:
    // drawings, clock band, page and respondent marks, cut marks.
    void Impression() override;

    // Among the other drawings whose top is not above Dessin's bottom and
    // whose left is left of its right, the highest; the earliest on ties.
    TCustomOMR* DessinEnDessous(const TCustomOMR* Dessin) const;
    // The drawing cannot fit between the first reader row and the bottom
    // margin.
    bool IsDessinTropGrd(const TCustomOMR* Dessin) const;
    // The lowest drawing, section ends left out from the second drawing on.
    TCustomOMR* EnfantLePlusBasHorsSection() const;

    // ---- keyboard (the page list hooks the shared panel's keys to the
    // page it works on)
    void AccrocheClavier();
    // Arrows move the selection (Shift alone resizes it), Tab and Escape
    // move the selection along the tab order and the nesting. A key arriving
    // while one is handled is ignored.
    void KeyDown(int Key, Qt::KeyboardModifiers Shift);
    void KeyUp(int Key, Qt::KeyboardModifiers Shift);
    void TabuleSelection(Qt::KeyboardModifiers Shift);
    // Tab orders of -1 take no part; an empty page answers -1.
    qint32 TabOrderMin() const override;
    TCustomOMR* DessinTabOrderSuivant(qint32 T) const override;
    TCustomOMR* DessinTabOrderPrecedent(qint32 T) const override;
    void EchappeSelection(Qt::KeyboardModifiers Shift);

    // One move step of a drawing outside sections, by every rule of the
    // page: a row or 1 mm vertically, a column sideways, within the margins
    // and the containers; false when the drawing cannot go. The drawing's
    // page may be rebuilt by the owner during the step: the call then
    // returns without touching it.
    bool Deplacement2(TCustomOMR* Dessin, TDirection Direction, bool PrevenirInterface = true);
    bool RedimClavier(TCustomOMR* Dessin, TDirection Direction);
    // A child asks its container for one more step of height: 100 when a
    // drawing follows the container, IncY otherwise; nothing around moves.
    // Callers count the growth only when it is exactly IncY.
    bool RedimClavierBas(TCustomOMR* Dessin);
    // One keyboard step of a floating drawing; always succeeds.
    bool DeplaceFlottant(TCustomOMR* Dessin, TDirection Direction);
    // Room from the drawing's left edge or top: its column and its section's
    // end on this page bound a section member; never negative.
    qint32 GetLgMaxDuDessin(const TCustomOMR* Dessin) const override;
    qint32 GetHtMaxDuDessin(const TCustomOMR* Dessin) const override;
    // Floating drawings left out; at equal tops the later drawing wins, but
    // a section start keeps its place.
    TCustomOMR* EnfantLePlusHaut() const override;
    // A sideways step of a section's start, end or member by one column
    // pitch: a start takes its members along, an end never moves, and a
    // member stays within its column.
    bool SectionV3_DeplaceGauche(TCustomOMR* Dessin);
    bool SectionV3_DeplaceDroite(TCustomOMR* Dessin);
    // ---- sections across pages
    // The neighbours in the page list; none at either end or outside a list.
    TPageAvecPbOMR* GetNextSibling() const;
    TPageAvecPbOMR* GetPreviousSibling() const;
    // Where the section runs on this page: from its start, or the first
    // row, down to its end, or the page's bottom margin.
    qint32 SectionV3_Haut(const TCustomOMR* Section) const;
    qint32 SectionV3_Bas(const TCustomOMR* Section) const;
    // The member of a column reaching lowest, the start and an end standing
    // on the start's page left out.
    TCustomOMR* SectionV3_LePlusBasDeColonne(const TCustomOMR* Section, qint32 NumCol) const;
    // The column distribution after generation, done by the section start.
    qint32 OptimiseSectionV3ApresGenDessin(TCustomOMR* Section, qint32 NumPageDeLaSection,
                                           bool RemiseEnFormeAutoSection) override;
    // Both repack the section on this page from column 1, pulling it up.
    void OptimiseSecionV3ApresExportPagePrevious(TCustomOMR* Section) override;
    void OptimiseSectionV3ApresImportFormNextPage(TCustomOMR* Section) override;
    // Closes the gaps of the section's columns on this page from column
    // FirstCol: later columns' heads come up into earlier columns, the end
    // comes up to the lowest member, or, when the section goes on, the owner
    // is asked for drawings of the next page to fill the room left.
    void SectionV3_Tasse(TCustomOMR* Section, bool Remonter, qint32 FirstCol);
    // Places Dessin under the last column's lowest member, or atop an empty
    // last column, when it fits; the caller carries it onto the page.
    void SectionV3ImportDessinAtBottom(TCustomOMR* Dessin, bool& Reussi) override;
    // Column 1's members from the top while their heights fit in PlaceDispo;
    // the end goes with the last of them.
    void SectionV3ExportDessinsAtTop(TCustomOMR* Section, qint32 PlaceDispo,
                                     QList<TCustomOMR*>& tlDessins) override;
    // Members of Section on this page and the following ones up to
    // NumPageFin leave the section.
    void SectionV3_RemoveLiensSection(TCustomOMR* Section, qint32 NumPageFin) override;
    // Locks or frees the section's drawings on this page and on every page
    // before it, where the section began.
    void BloquerTousLesDessinsDansSection(const TCustomOMR* Section, bool Bloquer);
    // Rebuilds the drawing from Chaines and lets the drawing below follow its
    // change of height by whole rows; the lock flag survives.
    void FormeInitialeUnDessin(TCustomOMR* Dessin, const QStringList& Chaines);
    bool PeutRedimClavier(const TCustomOMR* Dessin, TDirection Direction) const;
    // Applies a resized rectangle given in panel pixels.
    bool AppliqueRedim(TCustomOMR* Dessin, const TRect& Rect, Qt::KeyboardModifiers Shift);
    bool ApresDeplaOuRedimClavier(Qt::KeyboardModifiers Shift, const TRect& OldPos, qint32 OldPage,
                                  TCustomOMR* Dessin);
    // Moves the drawing and, planned first, what stands in its way.
    bool DeplacementAuto(TCustomOMR* Sender, TDirection Direction, bool PrevenirInterface, qint32 PasDecal,
                         const QList<TCustomOMR*>* ItemsAnePasDeplacer);
    bool CalculEtDeplaceAuto(TCustomOMR* Sender, TDirection Direction, qint32 PasDecal, qint32 BorneInf,
                             qint32 BorneSup, qint32 Cmpt, TCustomOMR* ObjSrce, bool IsCalcul,
                             QList<TCustomOMR*>& LstItemVersPageDiff,
                             const QList<TCustomOMR*>* ItemsAnePasDeplacer);
    // Drawings that must change page are collected and left to the owner.
    bool DeplacementAutoObjetDansPageDifferente(TCustomOMR* Sender, bool NextPage,
                                                const QList<TCustomOMR*>& Liste);
    // Room at the top of this page for a drawing arriving from another one:
    // what still fits moves down, the rest goes on to the owner.
    void MajApresChangementPage(TCustomOMR* Dessin);
    TPageAvecPb* DemandeAjoutPage();

    // Asked before a drawing moves; unassigned allows it.
    std::function<bool(TCustomOMR* Dessin)> OnCanDeplace;
    std::function<void(TPageAvecPbOMR* Sender, TCustomOMR* Dessin, TDirection Direction, bool Reussi)>
        OnFinDeplacement;
    // A drawing at the top of the page asks to go to the previous page.
    std::function<void(TPageAvecPbOMR* Sender, TCustomOMR* Dessin)> OnMovePreviousPage;
    std::function<void(TPageAvecPbOMR* Sender, TCustomOMR* Dessin)> OnFinResize;
    std::function<void(TPageAvecPbOMR* Sender, TCustomOMR* Dessin, qint32 Direction)> OwnerOnChangePage;
    // Drawings left the page: the owner pulls the following pages up.
    std::function<void(TPageAvecPbOMR* Sender)> OnOwnerMonteDessins;
    // The drawings no longer fit: the owner pushes them to the next page.
    std::function<void(TPageAvecPbOMR* Sender, const QList<TCustomOMR*>& Dessins)> OnOwnerDescendDessins;
    // The section goes on past this page and PlaceDispo is free at its
    // bottom: the owner brings drawings of the next page over into this one
    // and lists them, in order.
    std::function<void(TPageAvecPbOMR* Sender, TCustomOMR* LaSection, qint32 PlaceDispo,
                       QList<TCustomOMR*>& tlDessins)>
        OnOwnerRequestDessinsAtTopSection;
    std::function<void(TPageAvecPbOMR* Sender, bool HasBeenSelected, bool Monte)> OnTabulation;
    // Mouse and keys as the page saw them, positions in panel pixels.
    std::function<void(TPageAvecPbOMR* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                       int Y)>
        OnMouseDownOMRInterf;
    std::function<void(TPageAvecPbOMR* Sender, Qt::KeyboardModifiers Shift, int X, int Y)>
        OnMouseMoveOMRInterf;
    std::function<void(TPageAvecPbOMR* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                       int Y)>
        OnMouseUpOMRInterf;
    std::function<void(TPageAvecPbOMR* Sender, int Key, Qt::KeyboardModifiers Shift)> OnKeyDownOMRInterf;
    std::function<void(TPageAvecPbOMR* Sender, int Key, Qt::KeyboardModifiers Shift)> OnKeyUpOMRInterf;

    // ---- sections passing drawings between pages
    // Makes room at the top of column 1 for a drawing arriving from the
    // previous page and places it there; a page without the section keeps
    // its drawings.
    void SectionV3ImportDessinAtTop(TCustomOMR* Dessin) override;
    // The end goes up one row, the lowest member stepping up first when it
    // reaches into that row; what follows the end comes up behind it.
    bool SectionV3_DeplaceHautFin(TCustomOMR* Section);
    // One row up for a start, a member or the end of a section: the drawing
    // above in the column goes first, the column
    // follows; from the section's top a member goes to the previous column,
    // or from column 1 to the previous page.
    bool SectionV3_DeplaceHaut(TCustomOMR* Dessin);
    // One keyboard step of a section's start, end or member, each direction
    // by its own section rule.
    bool SectionV3_Deplacement(TCustomOMR* Dessin, TDirection Direction);
    // From the last column back to FirstCol + 1, the previous column's
    // lowest member moves to the top of the column when there is room;
    // the end then comes up to the lowest member.
    void SectionV3_DecaleVersColonneSuivante(TCustomOMR* Section, qint32 FirstCol);
    // Dessin leaves its column: the later columns make room, then it goes to
    // the next page (through the owner) or to the top of the next column.
    void SectionV3_ExporteDessin(TCustomOMR* Dessin, bool ToNextPage);
    // The drawing with the smallest top not above Dessin's, floating ones
    // left out; at equal tops a section start wins.
    TCustomOMR* DessinSuivantEnDessous(const TCustomOMR* Dessin) const;
    // The member of Section reaching lowest on this page, start and end
    // left out.
    TCustomOMR* SectionV3LePlusBas(const TCustomOMR* Section) const;
    // The members of a column from the top, the start and an end standing
    // on this page left out.
    QList<TCustomOMR*> SectionV3_DessinsDeColonne(const TCustomOMR* Section, qint32 NumCol) const;
    // A member must go on at the top of its section on the next page.
    std::function<void(TPageAvecPbOMR* Sender, TCustomOMR* Dessin)> OnExportDessinInSectionToNextPage;
    // A member of column 1 is pushed above the section's top on this page.
    std::function<void(TPageAvecPbOMR* Sender, TCustomOMR* Dessin)> OnExportDessinInSectionToPreviousPage;
    // The listed drawings need their section opened on the next page.
    std::function<void(TPageAvecPbOMR* Sender, const QList<TCustomOMR*>& LstDessins)>
        OnMustCreerNewSectionOnPageNext;

    bool FNePasDeplacer = false;
    Qt::KeyboardModifiers EtatShift;
    bool DansKeyDown = false;

    TPanelPtbx* PbAvecClavier = nullptr;
    bool FEditerTraitsCoupe = false;
    // Horizontal gap between a mark box and its label.
    qint32 FEspacementEntreCaseEtTexte = 0;
    double FFacteurMultiplicateurImage = 1.0;
    bool NouveauDeplacement = false;
    bool FEnCoursDeDeplacement = false;
    bool FEnTrainDeRedim = false;

    // ---- moving sections and the drawings inside them
    // The member of a column with the smallest top, an end standing on the
    // start's page left out; the first of the columns that has one; the
    // lowest of the last column that has one.
    TCustomOMR* DessinDeSectionLePlusHaut(const TCustomOMR* Section, qint32 NumCol) const;
    TCustomOMR* PremierDessinDeSection(const TCustomOMR* Section) const;
    TCustomOMR* DernierDessinDeSection(const TCustomOMR* Section) const;
    // From the start, or the first row, down to the end, or the last row.
    void BornesVerticalesSection(const TCustomOMR* Section, qint32& Haut, qint32& Bas) const;
    // One row down for a section's start, end or member, pushing what stands
    // below; Marqueur is "debut_section" while a start pushes its columns.
    // Throws when a drawing to carry to another page is not on its page.
    bool DeplaceBasInSectionV3(TCustomOMR* Dessin, const QString& Marqueur = QString());
    void DeplaceBasInSectionV3_DebutSectionV2(TCustomOMR* Section);
    // One row up for a start, onto the previous page from the first row,
    // the end and the next section following when nothing is left behind.
    bool DeplaceHautInSectionV3_DebutSectionV2(TCustomOMR* Section);
    // To the top of the next column, pushing that column down first.
    bool DescendDessinDansColonneSuivante(TCustomOMR* Dessin);
    // The commands moving a whole section to a neighbour page; a refusal
    // says why in ErrMess.
    bool Section_PasserALaPageSuivante(TCustomOMR* Section, QString& ErrMess);
    bool Section_PasserALaPagePrecedente(TCustomOMR* Section, QString& ErrMess);
    // The same for the user: a refusal is shown in a message box.
    bool PasserSectionALaPageSuivante(TCustomOMR* Section);
    bool PasserSectionALaPagePrecedente(TCustomOMR* Section);
    bool FEnDeplacementBasDebSection = false;

protected:
    void MouseDown(QMouseEvent* Event) override;
    void MouseMove(QMouseEvent* Event) override;
    void MouseUp(QMouseEvent* Event) override;

private:
    bool DeplacementPas(TCustomOMR* Dessin, TDirection Direction);
    // The top of the last reading row above the bottom margin.
    qint32 DerniereLigne() const;
    // The start and every drawing of its section on this page, sideways.
    void DecaleSection(TCustomOMR* Debut, qint32 Decal);
    // The floating drawings' step: 10 without snapping.
    qint32 PasFlottant() const;
    bool MonteDUnPas(TCustomOMR* Dessin);
    bool DescendDUnPas(TCustomOMR* Dessin);
    bool DecaleADroite(TCustomOMR* Dessin);
    bool DecaleAGauche(TCustomOMR* Dessin);

    // The start, the members and the end standing on this page.
    QList<TCustomOMR*> DessinsDeLaSectionIci(const TCustomOMR* Section) const;
    qint32 PremiereLigne() const;
    // Carries the drawings to Page in order, the first one whose page is not
    // this one raising Message with nothing carried.
    void TransfereDessins(const QList<TCustomOMR*>& Dessins, TPageAvecPbOMR* Page, const QString& Message);
};
