#pragma once
#include "base/tlistint.h"
#include "paper/layout/toptionsomr.h"
#include "platform/tclassregistry.h"
#include "platform/tcolor.h"
#include "platform/tfont.h"
#include "platform/tpersistent.h"
#include "platform/trect.h"

#include <deque>
#include <memory>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

class TCustomPage;
class TIniFile;
class TListRepDecodeScan;
class TMarlCanvas;
class TBarreMobile;
class TStream;

// Direction of a grid move.
enum class TDirection : quint8 { dHaut, dBas, dGauche, dDroite };

enum class TOMRAlignH : quint8 { taLeftJustify, taRightJustify, taCenter };
enum class TAlignV : quint8 { taTop, taMiddle, taBottom };
// Resize handles offered, one bit per handle; all eight by default.
using TSetRedimension = quint8;
constexpr TSetRedimension kToutesPoignees = 0xFF;

// A drawing's formatting kept aside while a re-layout rebuilds it.
struct TFormatage
{
    bool FVisible = true;
    qint32 FDecalage = 0;
    TOMRAlignH FAlignH = TOMRAlignH::taLeftJustify;
    TAlignV FAlignV = TAlignV::taTop;
    TFormeCoches FFormeCoche = TFormeCoches::fcRect;
    bool FUnePolice = false;
    qint32 FTaillePolice = 0;
    QString FNomPolice;
    TColor FColorPolice = 0;
    TFontStyles FStylePolice;
    qint32 FRot = 0;
    TColor FColorRectAUR = 0;
};

// Root of everything placed on a paper-form page. Built in two steps: the
// owned sub-objects (`InitObjets`), then the virtual `Init` through
// `CallInit`, so that a subclass's `Init` runs on a complete object; the
// factories (`TCustomOMR::CreeParNom`, `CreeOMR`) do both.
class TCustomOMR : public TPersistent
{
public:
    DECLARE_CLASS_NAME(TCustomOMR, TPersistent)
    TCustomOMR() = default;
    TCustomOMR(const TCustomOMR&) = delete;
    TCustomOMR& operator=(const TCustomOMR&) = delete;
    // Frees the fonts; tied floating drawings belong to the page's floating
    // list and are only unlinked here.
    ~TCustomOMR() override;

    // ---- construction
    virtual void InitObjets();
    void CallInit(TCustomPage* Page, const QStringList& Chaines);
    // What a class sets once after its first Init (a later Init, on a
    // rebuild, leaves it alone).
    virtual void FinCreation() {}
    virtual void Init(TCustomPage* Page, const QStringList& Chaines);
    void Reinit(const QStringList& Chaines);
    void Reinit();
    virtual void CopySource(const TCustomOMR& Source);
    virtual void DonneParametresInit(QStringList& Liste) const;

    // ---- geometry (hundredths of a millimetre)
    const TRect& VraiPlace() const { return FPlace; }
    virtual qint32 Gauche() const { return FPlace.Left; }
    virtual qint32 Haut() const { return FPlace.Top; }
    virtual qint32 Droite() const { return FPlace.Right; }
    virtual qint32 Bas() const { return FPlace.Bottom; }
    virtual qint32 Width() const { return FPlace.Right - FPlace.Left; }
    virtual qint32 Height() const { return FPlace.Bottom - FPlace.Top; }
    virtual void SetGauche(qint32 Value);
    virtual void SetHaut(qint32 Value);
    virtual void SetLeft(qint32 Value);
    virtual void SetTop(qint32 Value);
    virtual void SetDroite(qint32 Value);
    virtual void SetBas(qint32 Value);
    virtual void SetWidth(qint32 Value);
    virtual void SetHeight(qint32 Value);
    virtual void SetGaucheWithSender(qint32 Value, TCustomOMR* Sender);
    virtual void SetHautWithSender(qint32 Value, TCustomOMR* Sender);
    virtual void SetWidthWithSender(qint32 Value, TCustomOMR* Sender);
    virtual TRect Place(qint32 ppp) const;
    virtual TRect FplaceEnMilli(qint32 ppp) const;
    virtual void RedimHauteur(qint32 Hauteur, qint32 TypeRedim);
    virtual void RedimLargeur(qint32 Largeur, qint32 TypeRedim);
    virtual qint32 HautPDGToHautAUR(qint32 Value) const;
    qint32 GauchePDGToGaucheAUR(qint32 Value) const;
    virtual qint32 HautMouseToHautOK(qint32 Value) { return Value; }
    virtual qint32 GaucheMouseToGaucheOK(qint32 Value) { return Value; }
    virtual qint32 BasMouseToBasOK(qint32 Value) { return Value; }
    virtual qint32 DroiteMouseToDroiteOK(qint32 Value) { return Value; }
    virtual void SavePositionInit();
    virtual bool IsUnFilsAtXY(qint32 x, qint32 y) const;
    virtual bool Resize(qint32, qint32, void*) { return true; }

    // ---- painting and selection
    virtual void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY);
    virtual TCustomOMR* Selectionne(qint32, qint32, TCustomOMR*) { return this; }
    virtual TCustomOMR* SelectionneTexte(qint32, qint32) { return nullptr; }
    virtual TCustomOMR* SelectionneFils(qint32, qint32, TCustomOMR*) { return this; }
    virtual TCustomOMR* DessinAuPoint(qint32, qint32, TCustomOMR*) { return this; }
    virtual bool EstSel(const TCustomOMR* Sel) const { return Sel == this; }
    virtual TCustomOMR* Tabule(qint32 TabOrderActuel, bool Monte);
    virtual TCustomOMR* TabuleMoi(qint32, bool) { return this; }
    virtual TCustomOMR* SelectNivSup() { return Pere ? Pere : this; }
    virtual TCustomOMR* SelectNivInf(qint32) { return this; }
    virtual bool DeplaceDansLimites(TCustomOMR* Sender, TCustomOMR* ObjSrce, bool& VersPageDifferente,
                                    bool Calculer, qint32 Decal, TDirection Direction);

    // ---- reader files and hooks the drawing classes fill in
    virtual QString DonneAUR1() { return QString(); }
    virtual QString DonneMAX() { return QString(); }
    // ".SCA" lines (tenths of a millimetre from the landmarks).
    virtual void DonneSCA(QStringList&, qint32, qint32, qint32, qint32, bool) {}
    // The live mark boxes of the drawing and its children.
    virtual void DonneLesRectAUR(QList<TCustomOMR*>&) {}
    // The reader column of a mark box (1 is the rightmost of a front page,
    // a back page counts from 51); 0 for what is no box.
    virtual qint32 DonneAURX() const { return 0; }
    // The reader row (1-based) of a mark box; Convertir renumbers it over
    // the tracks in use when only those are printed.
    virtual qint32 DonneAURY(bool) const { return 0; }
    // The children of a container, in their fixed order; none here.
    virtual void DonneFils(QList<TCustomOMR*>&) const {}
    // The container's movable inner bars, not owned by the list.
    virtual QList<TBarreMobile*> GetListeBarre() const { return {}; }
    // The drawings of the neighbouring elements of the questionnaire, through
    // the element's paper-form set; none without a survey element.
    TCustomOMR* DessinQuestSaisiePrevious() const;
    TCustomOMR* DessinQuestSaisieNext() const;
    TCustomOMR* DessinQuestSaisieNextToutType() const;
    // The answer zones of a scanned page.
    virtual void GetListeRep(TListRepDecodeScan&) {}
    // Takes its texts from a translated list.
    virtual void Traduire(const QStringList&) {}
    virtual void MajValeurDefaut(const QString&) {}
    virtual bool IsTypeDeBase() const { return false; }
    virtual bool CanAgrandirBas() { return false; }
    // A container moving one of its children a row down or up inside it;
    // false when the child cannot go.
    virtual bool DeplaceBas(TCustomOMR*, TCustomOMR*) { return false; }
    virtual bool DeplaceHaut(TCustomOMR*, TCustomOMR*) { return false; }
    virtual TCustomOMR* AUnPeigne() { return nullptr; }
    virtual qint32 WidthMaxPourFils(TCustomOMR*) { return Width(); }
    virtual TCustomOMR* EmplacementLibrePourFils2(const TRect&, TCustomOMR*) { return nullptr; }
    virtual void ConstruitFils() {}
    virtual void TexteFilsModifie() {}
    virtual void ReinitV2() {}
    virtual void Refresh() {}
    virtual void CalculRect() {}
    virtual void CalculRectApresResizeFils() {}
    virtual void RecupPropFromPereOuObjSaisie(TCustomOMR*) {}
    virtual void MetLeTitre(const QString&) {}
    // One step of the page's automatic displacement; answers the drawing's
    // index on its page. Drawings that must change page are added to
    // LstItemVersPageDiff.
    virtual qint32 Deplacement(TCustomOMR* Sender, TCustomOMR* ObjSrce, TDirection Direction, qint32 Decal,
                               bool& Deplacer, bool& VersPageDifferente, bool Calculer,
                               QList<TCustomOMR*>* LstItemVersPageDiff);
    virtual QString TheText() const { return QString(); }
    // Edits the label of the survey element drawn, when there is one.
    virtual void SetTheText(const QString& Value);
    // The element's label, else the parent drawing's, else empty.
    virtual QString GetLibelle(TCustomOMR* Demandeur) const;
    // The element's number in its document; -1 without element.
    virtual qint32 NumQuestSaisie() const;
    virtual TFont* FontElemEnCours() { return nullptr; }
    virtual void SetFontElemEnCours(TFont*) {}

    // ---- first-generation layouts
    // One comma-separated record of an old layout file: the place in grid
    // steps, then the font (inline, or "@" and an entry of LesPolicesOMR1)
    // and the flags that go with it.
    virtual void LoadLeOMR1(const QString& s, const QStringList& LesPolicesOMR1);
    // The drawing's records in the old layout file (an ini file); the base
    // reads none.
    virtual void LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                              const QStringList& LesPolicesOMR1);

    // ---- formatting kept around a re-layout (a queue: first saved, first restored)
    virtual void SauvFormatage(std::deque<TFormatage>& Tsl);
    virtual void RestoreFormatage(std::deque<TFormatage>& Tsl);

    // ---- records
    // The class name stored in front of the body; a kept record answers the
    // name it was read with.
    virtual QString NomClasseEnregistree() const { return ClassName(); }
    void Savetostream(TStream& S);
    void LoadFromstream(TStream& S);
    virtual void Sauvegarde(TStream& S);
    virtual void Chargement(TStream& S);

    // ---- properties
    TCustomPage* Parent() const { return FParent; }
    virtual void SetParent(TCustomPage* Page) { FParent = Page; }
    qint32 NumPage() const { return FNumPage; }
    virtual void SetNumPage(qint32 Value) { FNumPage = Value; }
    virtual qint32 NumCol() const { return FNumCol; }
    virtual void SetNumCol(qint32 Value) { FNumCol = Value; }
    qint32 NumDansCol() const { return FNumDansCol; }
    void SetNumDansCol(qint32 Value) { FNumDansCol = Value; }
    bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool Value);
    virtual bool GrilleH() const { return FGrilleH; }
    virtual bool GrilleV() const { return FGrilleV; }
    virtual void SetGrilleH(bool Value);
    virtual void SetGrilleV(bool Value);
    bool CanDeplace() const { return FCanDeplace; }
    virtual void SetCanDeplace(bool Value);
    bool MustRefresh() const { return FMustRefresh; }
    virtual void SetMustRefresh(bool Value) { FMustRefresh = Value; }
    qint32 ArrierePlan() const { return FArrierePlan; }
    virtual void SetArrierePlan(qint32 Value) { FArrierePlan = Value; }
    qint32 DecalCol() const { return FDecalCol; }
    qint32 DecalQuest() const { return FDecalQuest; }
    qint32 DecalRep() const { return FDecalRep; }
    qint32 DecalRub() const { return FDecalRub; }
    virtual void SetDecalCol(qint32 Value) { FDecalCol = Value; }
    virtual void SetDecalQuest(qint32 Value) { FDecalQuest = Value; }
    virtual void SetDecalRep(qint32 Value) { FDecalRep = Value; }
    virtual void SetDecalRub(qint32 Value) { FDecalRub = Value; }
    TColor ColorRectAUR() const { return FColorRectAUR; }
    virtual void SetColorRectAUR(TColor Value) { FColorRectAUR = Value; }
    qint32 TabOrder() const { return FTabOrder; }
    virtual void SetTabOrder(qint32 Value) { FTabOrder = Value; }
    qint32 Level() const { return FLevel; }
    virtual void SetLevel(qint32 Value) { FLevel = Value; }
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool Value) { FVisible = Value; }
    // Left out of the painting by the drawing it belongs to, on screen and
    // on paper whatever the page shows of hidden drawings: a header or
    // legend over boxes that are no longer read. Never stored.
    bool Masque() const { return FMasque; }
    void SetMasque(bool Value) { FMasque = Value; }
    virtual qint32 decal() const { return Fdecal; }
    virtual void Setdecal(qint32 Value) { Fdecal = Value; }
    virtual TOMRAlignH AlignH() const { return FAlignH; }
    virtual void SetAlignH(TOMRAlignH Value) { FAlignH = Value; }
    virtual TAlignV AlignV() const { return FAlignV; }
    virtual void SetAlignV(TAlignV Value) { FAlignV = Value; }
    virtual qint32 Decalage() const { return FDecalage; }
    virtual void SetDecalage(qint32 Value) { FDecalage = Value; }
    virtual qint32 Rot() const { return FRot; }
    virtual void SetRot(qint32 Value) { FRot = Value; }
    bool Bloque() const { return FBloque; }
    virtual void SetBloque(bool Value) { FBloque = Value; }
    TFormeCoches FormeCoche() const { return FFormeCoche; }
    virtual void SetFormeCoche(TFormeCoches Value) { FFormeCoche = Value; }
    bool BloquerMef() const { return FBloquerMef; }
    virtual TCustomOMR* SetBloquerMef(bool Value);
    virtual TCustomOMR* QuestionMere() const { return FQuestionMere; }
    virtual void SetQuestionMere(TCustomOMR* Value) { FQuestionMere = Value; }
    TObject* ObjSaisie() const { return FObjSaisie; }
    virtual void SetObjSaisie(TObject* Value) { FObjSaisie = Value; }
    TCustomOMR* Section() const { return FSection; }
    virtual void SetSection(TCustomOMR* Value) { FSection = Value; }
    // What the page asks of a section start, which lives in a library above
    // this one: the edges of a column (1-based) and the section's first
    // end. A drawing that opens no section has no columns of its own.
    virtual qint32 NbCol() const { return 1; }
    virtual qint32 GetGaucheUneCol(qint32) const { return Gauche(); }
    virtual qint32 GetDroiteUneCol(qint32) const { return Droite(); }
    virtual TCustomOMR* DessinFinSection() const { return nullptr; }
    // Every end drawing of a section start, one per page the section
    // reaches; none for a drawing that opens no section.
    virtual QList<TCustomOMR*> FinsSection() const { return {}; }
    // The section starts before and after this one in reading order;
    // none for a drawing that opens no section.
    virtual TCustomOMR* SectionSuivante() const { return nullptr; }
    virtual TCustomOMR* SectionPrecedente() const { return nullptr; }
    // A section start takes an end drawing made for it, at the back of its
    // ends or, EnPremier, as the end in use; other drawings ignore it.
    virtual void AjouteFinSection(TCustomOMR*, bool) {}
    // Shares the section's drawings on Page out over its columns once they
    // were generated; -1 for a drawing that opens no section.
    virtual qint32 RepartitSectionApresGenDessin(TCustomPage&, bool) { return -1; }
    bool CanBeRecouvert() const { return FCanBeRecouvert; }
    virtual void SetCanBeRecouvert(bool Value) { FCanBeRecouvert = Value; }
    bool CanMAJPosRelative() const { return FCanMAJPosRelative; }
    virtual void SetCanMAJPosRelative(bool Value) { FCanMAJPosRelative = Value; }
    QPoint PosRelative() const { return FPosRelative; }
    bool UsePosRelative() const { return FUsePosRelative; }
    virtual void SetUseEtPosRelative(bool Use, qint32 X, qint32 Y);
    qint32 VersionLut() const { return FVersionLut; }
    qint32 Version() const { return FVersion; }
    void SetVersion(qint32 Value) { FVersion = Value; }
    qint32 HautInit() const { return FHautInit; }
    qint32 GaucheInit() const { return FGaucheInit; }
    bool Modifier() const { return FModifier; }

    // Expires when the drawing is freed: who only refers to a drawing (a
    // property set) checks it before reaching the drawing.
    std::weak_ptr<const char> Vie() const
    {
        if (!FVie)
            FVie = std::make_shared<const char>('\0');
        return FVie;
    }

    TFont* PoliceQuestions() const { return FPoliceQuestions.get(); }
    TFont* PoliceReponses() const { return FPoliceReponses.get(); }
    TFont* PoliceColonnes() const { return FPoliceColonnes.get(); }
    TFont* PoliceRubriques() const { return FPoliceRubriques.get(); }
    TFont* PoliceTitreTab() const { return FPoliceTitreTab.get(); }

    // Public fields, as the drawing classes and the page reach them.
    bool FNoModifHeight = false;
    bool FDeFond = false;
    bool FCanBeSelect = true;
    TSetRedimension FCanRedim = kToutesPoignees;
    qint32 FMargeIntBas = 0;
    bool FRuptCol = false;
    bool FRedim = true;
    bool FWantTabOrder = true;
    bool FWantToBeInCalculRect = true;
    TRect FPlace{0, 0, 0, 0};
    TCustomOMR* Pere = nullptr;
    TColor ClFond = 0xFFFFFF;
    // Tied floating drawings: not owned here (see the destructor).
    QList<TCustomOMR*> FlottantsLies;
    TListInt IdxFlottantsLies;

protected:
    TCustomPage* FParent = nullptr;
    bool FTransparent = false;
    bool FModifier = true;
    bool FGrilleH = true;
    bool FGrilleV = true;
    qint32 FNumPage = -1;
    qint32 FHautInit = 0;
    qint32 FGaucheInit = 0;
    bool FCanDeplace = true;
    bool FMustRefresh = false;
    qint32 FArrierePlan = 0;
    qint32 FNumCol = -1;
    qint32 FNumDansCol = -1;
    qint32 FDecalRep = 0;
    qint32 FDecalQuest = 0;
    qint32 FDecalCol = 0;
    qint32 FDecalRub = 0;
    TColor FColorRectAUR = 0;
    qint32 FTabOrder = -1;
    qint32 FLevel = 0;
    TCustomOMR* FQuestionMere = nullptr;
    TObject* FObjSaisie = nullptr;
    bool FVisible = true;
    bool FMasque = false;
    qint32 Fdecal = 0;
    TOMRAlignH FAlignH = TOMRAlignH::taLeftJustify;
    TCustomOMR* FSection = nullptr;
    TAlignV FAlignV = TAlignV::taTop;
    qint32 FDecalage = 0;
    qint32 FRot = 0;
    bool FBloque = false;
    TFormeCoches FFormeCoche = TFormeCoches::fcCarre;
    bool FBloquerMef = false;
    qint32 FVersionLut = 100;
    qint32 FVersion = 100;
    QPoint FPosRelative{0, 0};
    bool FUsePosRelative = false;
    bool FCanBeRecouvert = true;
    bool FCanMAJPosRelative = true;
    std::unique_ptr<TFont> FPoliceQuestions, FPoliceReponses, FPoliceTitreTab, FPoliceColonnes,
        FPoliceRubriques;

private:
    mutable std::shared_ptr<const char> FVie;
};

// Adds no slot: the drawing starts a new layout column. Not stored.
class TCustomOMR_QOMB : public TCustomOMR
{
public:
    DECLARE_CLASS_NAME(TCustomOMR_QOMB, TCustomOMR)
    bool SautDeColonne() const { return FSautDeColonne; }
    void SetSautDeColonne(bool Value) { FSautDeColonne = Value; }
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void CopySource(const TCustomOMR& Source) override;

private:
    bool FSautDeColonne = false;
};

// A drawing whose class this program does not know, found in a page record:
// it keeps its place on the page (its base block is read) and the rest of
// its body, paints nothing and contributes nothing to the reader files, and
// is written back under its own name with the rest of the body unchanged.
class TOMR_EnregistrementConserve : public TCustomOMR
{
public:
    DECLARE_CLASS_NAME(TOMR_EnregistrementConserve, TCustomOMR)
    void SetNomClasse(const QString& Nom) { FNomClasse = Nom; }
    QString NomClasseEnregistree() const override { return FNomClasse; }
    void Paint(qint32, TMarlCanvas&, qint32, qint32) override {}
    void Sauvegarde(TStream& S) override;
    void Chargement(TStream& S) override;

private:
    QString FNomClasse;
    QByteArray FResteCorps;
};

// Builds a drawing of a registered class the two-step way: sub-objects, then
// `Init`(page, strings). Null for a name no paper-form unit registered.
std::unique_ptr<TCustomOMR> CreeOMRParNom(const QString& NomClasse, TCustomPage* Page,
                                          const QStringList& Chaines);
bool OMRClasseConnue(const QString& NomClasse);

template <class T> std::unique_ptr<T> CreeOMR(TCustomPage* Page, const QStringList& Chaines = {})
{
    auto dessin = std::make_unique<T>();
    dessin->InitObjets();
    dessin->CallInit(Page, Chaines);
    dessin->FinCreation();
    return dessin;
}

namespace omr_detail {
struct FabriqueOMR
{
    template <class T> static std::unique_ptr<TCustomOMR> Create() { return std::make_unique<T>(); }
};
using FamilleOMR = TClassFamily<TCustomOMR, FabriqueOMR>;
FamilleOMR& Famille();
} // namespace omr_detail

// Registers a drawing class for the page and property records.
template <class T> void RegisterOMR()
{
    omr_detail::Famille().Register<T>();
}

// The section of an old layout file that holds object num: "Lg" + num,
// "Ligne" + num in the version 0 files.
QString SectionOMR1(qint32 num, qint32 version);
// Drops -1 and repeated numbers of IdxFlottantsLies, first occurrence kept.
void DedoublonneFlottantsLies(TCustomOMR& Dessin);
// Reading order of a drawing's mark boxes, given as (column, row) pairs: the
// rows' lowest and highest; the columns run right to left on a recto page
// (first = highest) and left to right on a verso page. Nothing is written
// for an empty list.
void DonneExtremesAUR(const TCustomOMR& Dessin, const QList<QPoint>& ColLig, qint32& PremiereCol,
                      qint32& DerniereLig, qint32& PremiereLig, qint32& DerniereCol);
// The pen width to use on a canvas: never below one.
qint32 EpaisseurTraitMini(qint32 Largeur);
// True for the floating drawings (placed freely, tied or not).
bool EstFlottant(const TCustomOMR* Dessin);
// True for a section's start drawing, and for one of its end drawings (their
// classes live in a library above this one).
bool EstDebutSection(const TCustomOMR* Dessin);
bool EstFinSection(const TCustomOMR* Dessin);
