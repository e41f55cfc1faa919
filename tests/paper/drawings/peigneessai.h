#pragma once
// A comb for the grids' comb styles while no comb class is registered: a
// row of 6 mm cells, 8 mm high, keeping its pre-printed characters.
#include "paper/drawings/grillesdessin.h"
#include "paper/drawings/pagedessin.h"
#include "paper/layout/tomr_gcustom.h"

namespace {

class TOMR_GPeigne : public TOMR_GCustom, public IPeigneGrille
{
public:
    DECLARE_CLASS_NAME(TOMR_GPeigne, TOMR_GCustom)
    void Init(TCustomPage* Page, const QStringList& Chaines) override
    {
        TOMR_GCustom::Init(Page, Chaines);
        const qint32 n = Chaines.value(0).toInt();
        FPlace.Left = PremiereColonnePage(Page);
        FPlace.Top = PremiereLignePage(Page);
        FPlace.Right = FPlace.Left + 600 * n;
        FPlace.Bottom = FPlace.Top + 800;
    }
    QString Legende() const override { return FLegende; }
    void SetLegende(const QString& Value) override { FLegende = Value; }
    void DonneSCA(QStringList& tslSCA, qint32, qint32, qint32, qint32, bool) override
    {
        tslSCA << QStringLiteral("@TEXTE") << QStringLiteral("peigne") << QStringLiteral("@END");
    }

private:
    QString FLegende;
};

inline void EnregistrePeigneEssai()
{
    if (!OMRClasseConnue(QStringLiteral("TOMR_GPeigne")))
        RegisterOMR<TOMR_GPeigne>();
}

} // namespace
