#pragma once
#include "paper/layout/tomr_gcustom.h"
#include "platform/tfont.h"

#include <QStringList>

// One text of the paper form (a title, an answer label, a legend, an
// annotation) in one font: as wide as the columns it needs, as high as the
// rows its wrapped lines take, painted line by line.
class TOMR_GTexte : public TOMR_GCustom
{
public:
    DECLARE_CLASS_NAME(TOMR_GTexte, TOMR_GCustom)

    void InitObjets() override;
    // Strings: text, LargeurMax, font name, size, style bits, colour,
    // "1" to force the width.
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void DonneParametresInit(QStringList& Liste) const override;
    void ConstruitFils() override;
    void CopySource(const TCustomOMR& Source) override;
    void Sauvegarde(TStream& S) override;
    void Chargement(TStream& S) override;
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override;

    void SetWidth(qint32 Value) override;
    void SetTransparent(bool Value) override;
    bool IsTypeDeBase() const override { return IsInsertTexte; }
    TCustomOMR* SelectionneTexte(qint32, qint32) override { return this; }
    TFont* FontElemEnCours() override { return &Police; }
    void SetFontElemEnCours(TFont* F) override;
    QString TheText() const override { return Texte(); }
    void SetTheText(const QString& Value) override;
    void MetLeTitre(const QString& S) override;
    // The width change first; the height change only when it did not apply.
    // A question's title resized on the page moves the answers by the rows
    // it gained or lost.
    bool Resize(qint32 NewWidth, qint32 NewHeight, void* Data) override;
    // Rebuilt from its text and font: at the width it needs (Maj), at its
    // parent's width, at its own width, or measured again and given its
    // width back (MajTableau); place, alignment and offset kept, the parent
    // grown when the text now passes it.
    void Maj();
    void MajAvecWidthMaxDuPere();
    void MajEnGardantWidth();
    void MajTableau();
    // 1 when the text fits its width, else its lines at one row each.
    qint32 NbLignes() const;

    // After a text change: a text that outgrew its rows takes the room its
    // parent leaves it on the right.
    void ElargitVersPere();
    void Traduire(const QStringList& tsl) override;
    qint32 decal() const override { return Decalage(); }
    void Setdecal(qint32 Value) override;

    // The text, with its merge codes expanded when it has some to expand.
    QString Texte() const;
    void SetTexte(const QString& Value);
    void SetPolice(const TFont& Value);
    // The width a fresh text takes: the columns its widest paragraph needs
    // plus one, capped by LargeurMax or the page's usable width; -1 without
    // page.
    qint32 CalculWidthInit() const;
    // Rows taken by the wrapped lines; 0 without page.
    qint32 CalculHeight2();
    qint32 FixeLargeur(qint32 Value) const;
    QStringList DecoupeEnLignes() const;
    void CoupeLigneALargeur(QString Paragraphe, qint32 Largeur, QStringList& Lignes) const;
    qint32 NbLignesAuPaint() const { return qint32(DecoupeEnLignes().size()); }
    bool IsPaintMultiligne() const { return NbLignesAuPaint() > 1; }
    const QStringList& LesLignes() const { return FLesLignes; }

    bool UseLesLignes = true;
    TFont Police;
    bool aTraiter = false;
    qint32 BonusPaintX = 0;
    // Kept clear inside the width when the lines wrap; they are still
    // aligned within the whole width.
    qint32 RetraitCoupure = 0;
    qint32 DecalageX = 0;
    qint32 DepX = 0;
    qint32 DepY = 0;
    bool IsInsertTexte = false;
    qint32 LargeurMax = 0;
    bool ForcerLargeur = false;
    bool IsLegende = false;
    // The box a centred answer label stands over or under (its answer's).
    TCustomOMR* CaseSousLibelle = nullptr;

private:
    void Reconstruit(qint32 Largeur);

    QString FTexte;
    QStringList FLesLignes;
};

// The column count rule of a text's width: the columns w needs, one more
// when it lies within half a column of their end and M leaves room, then
// one more for breathing space, capped by M.
qint32 LargeurTexteEnColonnes(qint32 w, qint32 IncX, qint32 M);
