#pragma once
// The annotation texts a question drawing carries under itself (type,
// branching, score...): the property sets build them and hand them over to
// the drawing, which owns them from then on.
#include <QtGlobal>
#include <memory>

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
};
