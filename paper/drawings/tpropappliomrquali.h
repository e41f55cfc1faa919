#pragma once
#include "paper/drawings/tomr_gquestion.h"
#include "paper/layout/tpropappliomrbase.h"

// The paper-form set of a closed question: its answers' arrangement, default
// answer and captions, and the closed-question drawing it builds.
class TPropAppliOMRQuali : public TPropAppliOMRBase
{
public:
    DECLARE_CLASS_NAME(TPropAppliOMRQuali, TPropAppliOMRBase)
    explicit TPropAppliOMRQuali(TPropObj* AParent) : TPropAppliOMRBase(AParent) {}

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TPropAppli& Source) override;
    using TPropAppli::Assign;
    TOMR_GCustom* ConstruitDessin(TCustomPage* Page, qint32 LgMax) override;
    QStringList ConstruitChaineInitDessin(qint32 LgMax) override;
    // The label of the question and of each of its answers to the drawing.
    virtual void TraduireItemQuali();

    // The answer texts as printed: score, branching caption, number.
    // Without Renvois, the branching caption is left off: the question it
    // names may be renumbered without the answer changing.
    QStringList GetReponsesTraduites(bool Renvois = true);

    bool SensColGaucheDroite() const { return FSensColGaucheDroite; }
    void SetSensColGaucheDroite(bool Value);
    bool Ordonnee() const { return FOrdonnee; }
    void SetOrdonnee(bool Value);
    qint32 DispositionReponses() const { return FDispositionReponses; }
    void SetDispositionReponses(qint32 Value);
    qint32 AlignementDesColonnes() const { return FAlignementCol; }
    void SetAlignementDesColonnes(qint32 Value);
    qint32 NombreDeColonnes() const { return FNbCol; }
    void SetNombreDeColonnes(qint32 Value);
    const QString& Defaut() const { return FDefaut; }
    void SetDefaut(const QString& Value);
    TOMR_PositionLibelle PositionLibelle() const { return FPositionLibelle; }
    void SetPositionLibelle(TOMR_PositionLibelle Value);

    bool Horizontal = false;
    QString TitreEnrichissement;
    bool NumeroteReponse = false;
    QString TitreAllerA;
    QString TitreAllerFin;
    TColor CouleurTitre = 0;
    TColor Couleurreponse = 0;

private:
    bool FSensColGaucheDroite = true;
    bool FOrdonnee = false;
    qint32 FDispositionReponses = 2;
    qint32 FAlignementCol = 1;
    qint32 FNbCol = 1;
    QString FDefaut;
    TOMR_PositionLibelle FPositionLibelle = TOMR_PositionLibelle::plHaut;
};
