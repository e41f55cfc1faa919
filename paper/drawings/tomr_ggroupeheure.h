#pragma once
#include "paper/drawings/tomr_ggrillechiffres.h"

#include <QList>

// How a time question offers its answer on paper.
enum class TQuestHeureStyle : quint8 { qhsPeigne, qhsVertical, qhsHorizontal, qhsInconnu };

// The part of a time question the respondent marks: digit boxes for the
// hour and minute digits the range allows, or a comb to write the time in.
// It reads its settings from the time question it belongs to.
class TOMR_GGroupeHeure : public TOMR_GGrilleChiffres
{
public:
    // Stored under TOMR_GAFils: the shared grid base has no name of its own.
    DECLARE_CLASS_NAME(TOMR_GGroupeHeure, TOMR_GAFils)

    void ConstruitFils() override;
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override;
    QString DonneAUR1() override;
    bool Resize(qint32 NewWidth, qint32 NewHeight, void* Data) override;
    void DonneSCA(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere, qint32 PlusX, qint32 PlusY,
                  bool Paysage) override;
    void Traduire(const QStringList& tsl) override;
    void GetListeRep(TListRepDecodeScan& ListeRep) override;
    void LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                      const QStringList& LesPolicesOMR1) override;
    void SetDecalRub(qint32 Value) override;

    QString HeureDebut() const;
    QString HeureFin() const;
    QString HeureDefaut() const;
    TQuestHeureStyle Style() const;
    bool DessinerTrait() const;
    bool LegendInRectAUR() const;
    // Boxes of the hour tens, hour units, minute tens and minute units.
    QList<qint32> NbCases() const;
    // Why the boxes printed no longer read the question's times: bounds
    // changed since the layout give other boxes than those printed. Empty
    // when they read as printed.
    QString RefusBornes() const;

protected:
    void MarqueDefaut() override;

private:
    void ConstruitHorizontal();
};
