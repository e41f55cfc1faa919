#pragma once
#include "paper/drawings/tomr_gquestion.h" // TOMR_PositionLibelle
#include "paper/layout/tpropappliomrbase.h"

// The paper-form set of an open-text question: how its answer is written
// (letter grid, comb, rectangle, dotted line), the grid's alphabet, and the
// open-text drawing it builds.
class TPropAppliOMRTexte : public TPropAppliOMRBase
{
public:
    DECLARE_CLASS_NAME(TPropAppliOMRTexte, TPropAppliOMRBase)
    explicit TPropAppliOMRTexte(TPropObj* AParent) : TPropAppliOMRBase(AParent) {}

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TPropAppli& Source) override;
    using TPropAppli::Assign;
    TOMR_GCustom* ConstruitDessin(TCustomPage* Page, qint32 LgMax) override;
    QStringList ConstruitChaineInitDessin(qint32 LgMax) override;

    bool AlphaNum = false;
    // The drawing's writing style, 0 to 3.
    qint32 Presentation = 3;
    TOMR_PositionLibelle PositionLibelle = TOMR_PositionLibelle::plGauche;
    QString Plage;
    bool NbLigneAutomatique = true;
    qint32 NombreLigneAffiche = 1;
};
