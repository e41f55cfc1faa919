#pragma once
#include "paper/layout/tomr_gcustom.h"

#include <QString>

// The survey's bar-code value printed as an EAN-8 or EAN-13 symbol, turned
// a quarter turn: the bars run across the drawing's width, the symbol reads
// from the bottom upwards and its digits stand along the right edge.
class TOMR_GCodeBarre : public TOMR_GCustom
{
public:
    DECLARE_CLASS_NAME(TOMR_GCodeBarre, TOMR_GCustom)

    // String 0: the data digits (7 or 12; the check digit is computed).
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void ConstruitFils() override;
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override;
    // The value comes from the element alone, never from a parent.
    void RecupPropFromPereOuObjSaisie(TCustomOMR*) override {}
    QString DonneAUR1() override;
    bool IsTypeDeBase() const override { return true; }
    bool Resize(qint32 NewWidth, qint32 NewHeight, void* Data) override;
    void LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                      const QStringList& LesPolicesOMR1) override;

    // Not stored: a drawing read back from a page record has none until its
    // element builds it again.
    QString Valeur;
};

// Every character is a decimal digit (true for an empty text).
bool EstChiffres(const QString& Texte);
// The check digit of the data digits: weights 3 and 1 from the rightmost.
QChar CleControleEAN(const QString& Chiffres);
// One '1' or '0' per module of the symbol of S (data digits followed by
// their check digit): 67 modules for 8 characters, 95 for 13; empty for any
// other text or a text that is not all digits.
QString MotifBarresEAN(const QString& S);
// Draws the symbol of Valeur in the drawing's rectangle; nothing for a value
// that is not 7 or 12 digits.
void DessineCodeBarreEAN(const TCustomOMR& Dessin, const QString& Valeur, TMarlCanvas& CV, qint32 PPP,
                         qint32 PlusX, qint32 PlusY);
