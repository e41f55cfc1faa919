#pragma once
#include "paper/drawings/grillesdessin.h"
#include "paper/layout/tomr_gcustom.h"

// A comb: one handwriting cell per character, in as many rows as the width
// needs, or a dotted writing line. The reader keeps its picture (".SCA"
// text zone) instead of reading marks. Open text, "other" answers and the
// comb styles of figures, dates and times write into one.
class TOMR_GPeigne : public TOMR_GCustom, public IPeigneGrille
{
public:
    DECLARE_CLASS_NAME(TOMR_GPeigne, TOMR_GCustom)

    void SetGauche(qint32 Value) override;
    void SetHaut(qint32 Value) override;
    void Sauvegarde(TStream& S) override;
    void Chargement(TStream& S) override;
    // Sizes the comb: its cells in whole-cell rows within the width it has.
    void ConstruitFils() override;
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override;
    // Strings: the number of cells, the width available (0: up to the right
    // margin).
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    // The width first, the height only when the width did not change.
    bool Resize(qint32 NewWidth, qint32 NewHeight, void* Data) override;
    void LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                      const QStringList& LesPolicesOMR1) override;
    void DonneSCA(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere, qint32 PlusX, qint32 PlusY,
                  bool Paysage) override;
    TCustomOMR* AUnPeigne() override { return this; }

    // A container whose first child is a comb changes its height or width
    // and the comb's by the same amount.
    static bool RedimHauteurAvecPeigne(TCustomOMR& Conteneur, qint32 a);
    static bool RedimLargeurAvecPeigne(TCustomOMR& Conteneur, qint32 a);

    qint32 NbCara() const { return FNbCara; }
    void SetNbCara(qint32 Value) { FNbCara = Value; }
    QString Legende() const override { return FLegende; }
    void SetLegende(const QString& Value) override { FLegende = Value; }
    bool PresentationLigne() const { return FPresentationLigne; }
    void SetPresentationLigne(bool Value) { FPresentationLigne = Value; }
    TPenStyle PenStyle() const { return FPenStyle; }
    void SetPenStyle(TPenStyle Value) { FPenStyle = Value; }
    bool UseHtCara() const { return FUseHtCara; }
    void SetUseHtCara(bool Value) { FUseHtCara = Value; }

    qint32 LargMax = 0;
    qint32 LgCara = 600;
    qint32 HtCara = 800;
    TColor Color = 0;
    qint32 Epaisseur = 1;

private:
    qint32 FNbCara = 0;
    QString FLegende;
    bool FPresentationLigne = false;
    TPenStyle FPenStyle = TPenStyle::psSolid;
    bool FUseHtCara = true;
};
