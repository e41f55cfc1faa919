#pragma once
// The annotation texts a question drawing carries under itself (type,
// branching, score...): the property sets build them and hand them over to
// the drawing, which owns them from then on.
#include <memory>
#include <QString>
#include <QtGlobal>

class TCustomOMR;

enum class TAnnexeDessin : quint8 {
    Tranches,
    Info,
    Corrige,
    TypeQuest,
    RempliAuto,
    Branchement,
    Score,
    Condition,
    Rapport,
    NonRepondant
};

class IAnnexesDessin
{
public:
    virtual ~IAnnexesDessin() = default;
    virtual void MetAnnexe(TAnnexeDessin Quoi, std::unique_ptr<TCustomOMR> Texte) = 0;
    virtual TCustomOMR* Annexe(TAnnexeDessin Quoi) const = 0;
    // Gives the branching text its words once the drawing knows its element:
    // AllerFin for a jump to the end, else AllerQuest and the number of the
    // question jumped to.
    virtual void TraduireBranchementEnFils(const QString& AllerFin, const QString& AllerQuest) = 0;
};
