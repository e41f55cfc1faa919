#pragma once
#include "paper/drawings/tomr_gquestdebase.h"
#include "platform/tfont.h"

#include <memory>

class TOMR_GTexte;

// A theme's banner: a coloured band across the page holding the theme's
// title, its only child. It stands for the theme as a whole: clicks select
// the banner, never the title, and it adds nothing to the reader files.
class TOMR_GDebTheme : public TOMR_GQuestDeBase
{
public:
    DECLARE_CLASS_NAME(TOMR_GDebTheme, TOMR_GQuestDeBase)

    void InitObjets() override;
    // Strings: title (taken only with the width), width, font name, size,
    // style bits, colour, "1" to force the width, horizontal and vertical
    // alignment, "1" to span the page, band colour, top, left and bottom
    // margins.
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void ConstruitFils() override;
    void CalculRect() override;
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override;
    bool Resize(qint32 NewWidth, qint32 NewHeight, void* Data) override;
    void Refresh() override;
    QString DonneAUR1() override { return QString(); }
    bool IsTypeDeBase() const override { return true; }
    TCustomOMR* Selectionne(qint32, qint32, TCustomOMR*) override { return this; }
    void SetFontElemEnCours(TFont* F) override;
    void Traduire(const QStringList& tsl) override;
    void LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                      const QStringList& LesPolicesOMR1) override;

    TFont* LaPolice() const { return FLaPolice.get(); }
    void SetLaPolice(const TFont& Value);
    TColor CouleurFond() const { return FCouleurFond; }
    void SetCouleurFond(TColor Value) { FCouleurFond = Value; }
    TOMR_GTexte* Titre() const;

    QString Texte;
    bool EtalerSurLargeurPage = false;
    // Hundredths of a millimetre around the title inside the band.
    qint32 MargeThemeHaut = 150;
    qint32 MargeThemeGauche = 150;
    qint32 MargeThemeBas = 150;
    bool LigneSeparation = false;
    // 0: the page's usable width.
    qint32 Largeur = 0;
    bool ForcerLargeur = false;

private:
    std::unique_ptr<TFont> FLaPolice;
    TColor FCouleurFond = 0xF0CAA6;
    // The title stands at its margins inside the band.
    bool FTitreDansLaBande = false;
};
