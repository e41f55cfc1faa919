#pragma once
#include "paper/layout/tomr_gcustom.h"
#include "platform/tobjectlist.h"

#include <memory>
#include <QByteArray>
#include <QList>
#include <QStringList>

class TIniFile;

enum class TTypeDessinFlottant : quint8 {
    ttfIndefini,
    ttfRectangle,
    ttfCercle,
    ttfLigne,
    ttfFleche,
    ttfImage,
    ttfTexte
};

// The colour the mark reader does not see.
constexpr TColor kRougeLecteur = 0x0000FF;

// A drawing placed freely on a page (picture, text, shape, line), possibly
// tied to another drawing so that it follows it. The floating list of the
// document owns it; the page and the tied drawing only refer to it.
class TCustomObjetFlottant : public TOMR_GCustom
{
public:
    DECLARE_CLASS_NAME(TCustomObjetFlottant, TOMR_GCustom)
    // A floating drawing freed while tied leaves no dangling entry in its
    // drawing's list.
    ~TCustomObjetFlottant() override;

    void FinCreation() override;
    bool IsTypeDeBase() const override { return true; }
    void CopySource(const TCustomOMR& Source) override;
    // Carry the drawings tied to this one; a drawing that may not move keeps
    // its place, and so do they.
    void SetGauche(qint32 Value) override;
    void SetHaut(qint32 Value) override;

    qint32 AbsoluteIndex() const { return FAbsoluteIndex; }
    void SetAbsoluteIndex(qint32 Value);
    qint32 TabOrderFlott() const { return FTabOrderFlott; }
    void SetTabOrderFlott(qint32 Value) { FTabOrderFlott = Value; }
    bool AppliquerSurTouteLesPages() const { return FOnAllPage; }
    void SetAppliquerSurTouteLesPages(bool Value) { FOnAllPage = Value; }
    qint32 AUnModele() const { return FModele; }
    void SetAUnModele(qint32 Value) { FModele = Value; }

    // Write side of the older format's appearance values.
    virtual void SetColorLineOMR1(TColor) {}
    virtual void SetMotifFondOMR1(TBrushStyle) {}
    virtual void SetCouleurFondOMR1(TColor) {}
    virtual void SetEpaisseurLigneOMR1(qint32) {}
    // One appearance interface for the property editors, whatever the kind.
    virtual TColor GetCstmCouleurArrPlan() const { return 0; }
    virtual TColor GetCstmCouleurLigne() const { return 0; }
    virtual qint32 GetCstmEpaisseurLigne() const { return 1; }
    virtual TBrushStyle GetCstmMotifArrPplan() const { return TBrushStyle::bsSolid; }
    virtual void SetCstmCouleurArrPlan(TColor) {}
    virtual void SetCstmCouleurLigne(TColor) {}
    virtual void SetCstmEpaisseurLigne(qint32) {}
    virtual void SetCstmMotifArrPplan(TBrushStyle) {}

    // The body of a record of the floating list (no class name, no length):
    // the drawing block, the number, then the class's fields, each read only
    // while bytes remain.
    virtual void SaveToStream(TStream& S);
    virtual void LoadFromStream(TStream& S);

    // Position in Dessin's tied list, or -1 when it already stood there.
    virtual qint32 LierAvecDessin(TCustomOMR* Dessin);
    virtual void Delier();
    virtual TTypeDessinFlottant TypeDessin() const { return TTypeDessinFlottant::ttfIndefini; }

    // Older paper-form files: the object line of section "Gr"/"Graph" + num.
    void LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                      const QStringList& LesPolicesOMR1) override;
    void LoadLeOMR1(const QString& s, const QStringList& LesPolicesOMR1) override;

    TCustomOMR* DessinLie = nullptr;

protected:
    // Reads the fields that follow the drawing block.
    virtual void LoadChampsFlottant(TStream&) {}
    virtual void SaveChampsFlottant(TStream&) {}
    // The line read by LoadFromOMR1, for the classes that read more keys of
    // the same section.
    virtual void LoadSectionOMR1(const TIniFile&, const QString&, qint32, const QStringList&) {}

    // The drawing's device rectangle, mirrored on a page turned half a turn,
    // shifted by (PlusX, PlusY).
    TRect RectPeinture(qint32 PPP, qint32 PlusX, qint32 PlusY) const;
    // Colour-separated printing: a pen or brush of a colour the page's print
    // mode leaves out becomes clear.
    void FiltreModeImpression(TMarlCanvas& CV, bool Crayon, bool Brosse) const;

    qint32 FAbsoluteIndex = -1;
    qint32 FTabOrderFlott = -1;
    bool FOnAllPage = false;
    qint32 FModele = -1;
};

// The contour and the fill of the floating drawings that have both (the free
// rectangle and the framed text), reached by the older format's setters and
// the property editors' accessors. No stored class carries this name: each
// descendant keeps its own name, parent and record layout.
class TCustomFlottantContour : public TCustomObjetFlottant
{
public:
    TColor CouleurContour() const { return FCouleurContour; }
    void SetCouleurContour(TColor Value);
    TColor CouleurFond() const { return FCouleurFond; }
    void SetCouleurFond(TColor Value);
    TBrushStyle MotifFond() const { return FMotifFond; }
    void SetMotifFond(TBrushStyle Value);
    // Tenths of a millimetre.
    qint32 EpaisseurContour() const { return FEpaisseurContour; }
    void SetEpaisseurContour(qint32 Value);

    void SetColorLineOMR1(TColor Value) override { SetCouleurContour(Value); }
    void SetMotifFondOMR1(TBrushStyle Value) override { SetMotifFond(Value); }
    void SetCouleurFondOMR1(TColor Value) override { SetCouleurFond(Value); }
    void SetEpaisseurLigneOMR1(qint32 Value) override { SetEpaisseurContour(Value); }
    TColor GetCstmCouleurArrPlan() const override { return FCouleurFond; }
    TColor GetCstmCouleurLigne() const override { return FCouleurContour; }
    qint32 GetCstmEpaisseurLigne() const override { return FEpaisseurContour; }
    TBrushStyle GetCstmMotifArrPplan() const override { return FMotifFond; }
    void SetCstmCouleurArrPlan(TColor Value) override { SetCouleurFond(Value); }
    void SetCstmCouleurLigne(TColor Value) override { SetCouleurContour(Value); }
    void SetCstmEpaisseurLigne(qint32 Value) override { SetEpaisseurContour(Value); }
    void SetCstmMotifArrPplan(TBrushStyle Value) override { SetMotifFond(Value); }

protected:
    TCustomFlottantContour(TColor CouleurContour, TBrushStyle MotifFond)
        : FCouleurContour(CouleurContour), FMotifFond(MotifFond)
    {
    }
    // Through the setters, so that a change is repainted.
    void CopieContour(const TCustomFlottantContour& Source);

    TColor FCouleurContour;
    TColor FCouleurFond = 0xFFFFFF;
    TBrushStyle FMotifFond;
    qint32 FEpaisseurContour = 1;
};

// The document's floating drawings, numbered by absolute index. The list owns
// them: a page shows them and a drawing ties them, neither frees them.
class TListeObjFlottants
{
public:
    TListeObjFlottants() = default;
    TListeObjFlottants(const TListeObjFlottants&) = delete;
    TListeObjFlottants& operator=(const TListeObjFlottants&) = delete;
    ~TListeObjFlottants();

    // Appends and numbers the drawing one past the largest number; answers
    // its position.
    qint32 Add(std::unique_ptr<TCustomObjetFlottant> DessinFlottant);
    // Unties the drawing, takes it out of the list and hands it back; the
    // others are renumbered.
    std::unique_ptr<TCustomObjetFlottant> Delete(qint32 Item);
    qint32 IndexOf(const TCustomObjetFlottant* DessinFlottant) const;
    TCustomObjetFlottant* GetItem(qint32 I) const { return FItems.Items(I); }
    // Replaces the drawing at I and hands back the one it held.
    std::unique_ptr<TCustomObjetFlottant> SetItem(qint32 I, std::unique_ptr<TCustomObjetFlottant> Dessin);
    qint32 Count() const { return FItems.Count(); }
    // Frees every drawing, taking each off the page showing it first.
    void Clear();
    // Number i for position i.
    void MajAbsoluteIndex();
    qint32 IdxItemFromAbsoluteIndex(qint32 LeAbsIdx) const;
    void Move(qint32 CurIndex, qint32 NewIndex);

    // Int32 length, then one record (class name, body) per drawing.
    void SaveToStream(TStream& Flx);
    // The drawings are left without page; the owner places them.
    void LoadFromStream(TStream& Flx);
    // The drawings are built on UnePage and keep it; their ties to one
    // another are restored.
    void LeChargement(TStream& Flx, TCustomPage* UnePage);
    // Ties of floating drawings to floating drawings, the stored numbers
    // being list positions.
    void LoadLiaisons();
    void ToutDelier();
    // Fills TexteFusion of every text drawing from one record of the merge
    // data (headings and values, line for line).
    void LoadFusionPanel(const QStringList& tsl_entete, const QStringList& tsl_valeurs);

    bool Modified = false;
    // What follows a record of a class this program does not know: records
    // carry no length, so it is kept whole and written back after the others.
    const QByteArray& ResteNonLu() const { return FResteNonLu; }

private:
    void Charge(TStream& Flx, TCustomPage* UnePage);

    TObjectList<TCustomObjetFlottant> FItems;
    QByteArray FResteNonLu;
};

// Tied floating drawings of one drawing, kept across a rebuild.
struct TSauvFlottantLies
{
    qint32 NumFils = -1;
    qint32 Level = 0;
    TListInt IdxFlottantsLies;
    TListInt SauvPositionsX;
    TListInt SauvPositionsY;
};

// First in, first out.
class TListSauvFlottantsLies
{
public:
    qint32 Add(qint32 Level, qint32 NumFils, const TListInt& LesIdxFlottantsLies,
               const TListInt& LesSauvPositionsX, const TListInt& LesSauvPositionsY);
    void Delete(qint32 Index);
    TSauvFlottantLies& GetItem(qint32 I) { return FItems[I]; }
    qint32 Count() const { return qint32(FItems.size()); }

private:
    QList<TSauvFlottantLies> FItems;
};

// Texte with every occurrence of Cherche replaced by Remplace, compared
// without case or accents; the search goes on after each replacement, so a
// replacement holding the searched text ends.
QString RemplaceSansCasseNiAccent(const QString& Texte, const QString& Cherche, const QString& Remplace);

// The six floating classes, by name, for the records.
void RegisterPaperFlottantClasses();
