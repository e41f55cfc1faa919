#pragma once
// The paper-form property set every survey element carries ("OMR"): its
// paper-only presentation, the drawing built for it on a page, and that
// drawing's last saved record, kept in the survey document so that a
// document saved without its layout being rebuilt loses nothing.
#include "paper/layout/tcustomomr.h"
#include "platform/tcanvas.h"
#include "platform/tfont.h"
#include "platform/tmemorystream.h"
#include "survey/model/tpropappli.h"

#include <memory>
#include <QPoint>
#include <QStringList>

class TCustomPage;
class TObjetDV;
class TOMR_GCustom;
class TOptionDocOMR;

class TPropAppliOMR : public TPropAppli
{
public:
    DECLARE_CLASS_NAME(TPropAppliOMR, TPropAppli)
    explicit TPropAppliOMR(TPropObj* AParent);

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TPropAppli& Source) override;
    using TPropAppli::Assign;

    // The element's drawing for the page: built fresh, or from the stored
    // record once when automatic layout is off. None for an element kept
    // off the paper form (HorsFormulaire).
    virtual TOMR_GCustom* GetDessin(TCustomPage* Page, qint32 LgMax);
    // The element is kept off the paper form: its label begins with "~".
    bool HorsFormulaire();
    virtual TOMR_GCustom* ConstruitDessin(TCustomPage* Page, qint32 LgMax);
    virtual QStringList ConstruitChaineInitDessin(qint32 LgMax);
    // Name, size, style and colour of the question, answer and column fonts.
    virtual void AjoutePolice(QStringList& Liste);
    virtual void MajValeurDefautDessin() { ValeurDefautModified = false; }
    virtual void TraduireItem();
    // Forgets the drawing (its page owns it).
    void ClearDessin();
    void EffaceDessinMemoire();

    // The drawing while it exists; the page that holds it frees it.
    TOMR_GCustom* ObjetDessin() const;
    // Expires with this set, so with its element: what is held about the
    // element elsewhere (a question the layout left off) goes with it.
    std::weak_ptr<const char> Vie() const { return FVie.Jeton; }
    void SetObjetDessin(TOMR_GCustom* Dessin);
    TObjetDV* ObjetDV();
    // The drawing of the nearest element after (before) this one in
    // document order whose set is of this set's class (of any paper-form
    // class for DessinNextToutType) and holds a drawing; none without
    // element, document or such element.
    TOMR_GCustom* DessinNext() { return DessinVoisin(1, false); }
    TOMR_GCustom* DessinPrevious() { return DessinVoisin(-1, false); }
    TOMR_GCustom* DessinNextToutType() { return DessinVoisin(1, true); }
    // The element's own font; none without element.
    TFont* PoliceQuestions();
    TFont& PoliceColonnes() { return FPoliceColonnes; }
    TFont& PoliceReponses() { return FPoliceReponses; }
    TFont& PoliceRubriques() { return FPoliceRubriques; }
    void SetPoliceRubriques(const TFont& Police);
    // The stored drawing record (empty when none waits).
    QByteArray DessinMemoire() const;
    // The document's paper-form options (the data-entry ones when present).
    TOptionDocOMR* OptionsDocument();
    // The option document laying the drawing out on Page: the one linked to
    // the page's list, else OptionsDocument().
    TOptionDocOMR* OptionsMiseEnPage(const TCustomPage* Page);

    QString NomModele;
    TColor CouleurContour = 0;
    TPenStyle StyleContour = TPenStyle::psSolid;
    TColor CoulFondQuest = 0xFFFFFF;
    TColor CoulFondReps = 0xFFFFFF;
    bool UseCoulFondQuest = true, UsePoliceQuestions = true, UseCouleurContour = true,
         UsePoliceReponses = true, UseStyleContour = true, UseCoulFondReps = true, UseCoulFQuestStyle = true,
         UseCoulFRepStyle = true;
    TBrushStyle CoulFQuestStyle = TBrushStyle::bsSolid;
    TBrushStyle CoulFRepStyle = TBrushStyle::bsSolid;
    bool UsePosRelative = false;
    QPoint PosRelative{0, 0};
    qint32 MargeDroite = 300;
    qint32 MargeGauche = 300;
    bool NodeTVisible = false;
    qint32 LargeurTitre = -1;
    bool UsePoliceColonnes = true;
    bool VisibleMEP = true;
    QString LibellePublipostage;
    bool Detourage = false;
    bool Transparent = false;
    bool ValeurDefautModified = false;
    bool ChangerPositionDessin = false;

protected:
    // A level of the block: its length (read while bytes remain), then
    // exactly that many bytes; false for an absent or empty level. A length
    // past the bytes left is a read error.
    static bool LitNiveau(TStream& Bloc, TMemoryStream& Niveau);
    static void FermeNiveau(TStream& Bloc, const TMemoryStream& Niveau);

    TOMR_GCustom* DessinVoisin(int Sens, bool ToutType);
    // The drawing built now for Page will take the stored record: none
    // exists yet, one waits, and automatic layout is off.
    bool EnregistrementAAppliquer(const TCustomPage* Page);

    TObjetDV* FObjetDV = nullptr;
    TOMR_GCustom* FObjetDessin = nullptr;
    std::weak_ptr<const char> FVieDessin;
    // A copy of a set is another set: it does not share the original's
    // life.
    struct TVie
    {
        std::shared_ptr<const char> Jeton = std::make_shared<const char>('\0');
        TVie() = default;
        TVie(const TVie&) : TVie() {}
        TVie& operator=(const TVie&) { return *this; }
    } FVie;
    std::unique_ptr<TMemoryStream> FObjetDessinMemoire;
    TFont FPoliceColonnes, FPoliceReponses, FPoliceRubriques;
};
