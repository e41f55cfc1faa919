#pragma once
#include "paper/drawings/tomr_gquestdebase.h"
#include "platform/tfont.h"

class TOMR_GTexte;

// A formatted text item of the survey shown on paper through one text
// drawing (child 0); optionally spread to the right margin. The reader
// ignores it.
class TOMR_GInsertTexte : public TOMR_GQuestDeBase
{
public:
    DECLARE_CLASS_NAME(TOMR_GInsertTexte, TOMR_GQuestDeBase)

    void SetFontElemEnCours(TFont* F) override;
    void SetAlignH(TOMRAlignH Value) override;
    void SetAlignV(TAlignV Value) override;
    void ConstruitFils() override;
    // Strings: text, width, font (name, size, style, colour), "1" to force
    // the width, horizontal and vertical alignments, "1" to spread to the
    // right margin. Integers must be integers.
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void Refresh() override;
    TCustomOMR* Selectionne(qint32, qint32, TCustomOMR*) override { return this; }
    QString DonneAUR1() override { return QString(); }
    bool IsTypeDeBase() const override { return true; }
    // The width first, the height only when the width did not change.
    bool Resize(qint32 NewWidth, qint32 NewHeight, void* Data) override;
    void LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                      const QStringList& LesPolicesOMR1) override;
    // The printed text changes without a new layout.
    void Traduire(const QStringList& tsl) override;

    TOMR_GTexte* LeTexte() const;
    const QString& Texte() const { return FTexte; }
    void SetTexte(const QString& Value) { FTexte = Value; }
    const TFont& LaPolice() const { return FLaPolice; }
    void SetLaPolice(const TFont& Value);
    bool EtalerSurLargeurPage() const { return FEtalerSurLargeurPage; }
    void SetEtalerSurLargeurPage(bool Value) { FEtalerSurLargeurPage = Value; }

    qint32 Largeur = 0;
    bool ForcerLargeur = false;

private:
    qint32 LargeurEffectivePage() const;

    QString FTexte;
    TFont FLaPolice;
    bool FEtalerSurLargeurPage = false;
};
