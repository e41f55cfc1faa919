#pragma once
#include "paper/drawings/tomr_gafils.h"

#include <QStringList>

// The letter grid of an open-text question: one row of mark boxes per
// character, one box per letter of its alphabet, each with its letter above
// it or inside it. The reader reads each row as one character.
class TOMR_GQTexteGroupeOptique : public TOMR_GAFils
{
public:
    DECLARE_CLASS_NAME(TOMR_GQTexteGroupeOptique, TOMR_GAFils)

    // Letters stand centred over the bottom of their boxes, whatever is asked.
    void SetAlignH(TOMRAlignH Value) override;
    void SetAlignV(TAlignV Value) override;
    void Sauvegarde(TStream& S) override;
    void Chargement(TStream& S) override;
    void ConstruitFils() override;
    // Strings: legend font (name, size, style, colour), characters,
    // alphanumeric flag, width, default, legends-in-boxes flag, range. A
    // character count or width that is not an integer is an error.
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void RecupPropFromPereOuObjSaisie(TCustomOMR* Sender) override;
    QString DonneAUR1() override;
    // Only the width, which rebuilds the grid; never narrower than a row of
    // the alphabet.
    bool Resize(qint32 NewWidth, qint32 NewHeight, void* Data) override;
    void LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                      const QStringList& LesPolicesOMR1) override;
    void DonneSCA(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere, qint32 PlusX, qint32 PlusY,
                  bool Paysage) override;
    void GetListeRep(TListRepDecodeScan& ListeRep) override;
    void MajValeurDefaut(const QString& NewValue) override;

    // A range of one sign, or "first?last" (any middle character) among
    // digits and capitals, either order; lower case taken as upper.
    static bool DecodePlage(const QString& Plage, QChar& Premier, QChar& Dernier, qint32& n);
    // The grid's letters: the range when valid, else the alphabet.
    QString Lettres() const;
    // Fills the boxes of the default's characters.
    void MarqueDefaut();

    QString RubPol1 = QStringLiteral("Arial"), RubPol2 = QStringLiteral("8"), RubPol3 = QStringLiteral("0"),
            RubPol4 = QStringLiteral("0");
    qint32 NbCara = 1;
    bool AlphaNum = false;
    qint32 Largeur = 0;
    QString Defaut;
    bool LegendInRectAUR = false;
    bool ForcerLargeur = false;
    QString Plage;
};
