#pragma once
#include "paper/drawings/tomr_ggrillechiffres.h"

#include <QList>

class TOMR_GRectAUR;

// How a date question offers its answer on paper.
enum class TQuestDateStyle : quint8 {
    qdsCalendrier,
    qdsHorizontal,
    qdsVertical,
    qdsPeigne,
    qdsCases,
    qdsHorizCompact,
    qdsInconnu
};

// The part of a date question the respondent marks: digit boxes for day,
// month and year (in columns or rows), one box per day, month and year of
// the range, or a comb to write the date in. It reads its settings from
// the date question it belongs to; alone it takes fixed defaults.
class TOMR_GGroupeDate : public TOMR_GGrilleChiffres
{
public:
    // Stored under TOMR_GAFils: the shared grid base has no name of its own.
    DECLARE_CLASS_NAME(TOMR_GGroupeDate, TOMR_GAFils)

    void ConstruitFils() override;
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override;
    QString DonneAUR1() override;
    bool Resize(qint32 NewWidth, qint32 NewHeight, void* Data) override;
    QString GetLibelle(TCustomOMR* Demandeur) const override;
    void DonneSCA(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere, qint32 PlusX, qint32 PlusY,
                  bool Paysage) override;
    void Traduire(const QStringList& tsl) override;
    void GetListeRep(TListRepDecodeScan& ListeRep) override;
    void LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                      const QStringList& LesPolicesOMR1) override;
    void SetDecalRub(qint32 Value) override;

    QString DateDebut() const;
    QString DateDeFin() const;
    QString DateDefaut() const;
    TQuestDateStyle DateStyle() const;
    bool DessinerTrait() const;
    bool LegendInRectAUR() const;
    // Years of the range, from its first year up.
    qint32 NbAnnees() const;

    // ---- calendar style: one closed question each for days, months and
    // years
    // The height of "Année" in the grid font, in whole rows.
    qint32 HauteurLibelleCalendrier() const;
    // Columns of the day question (1 to 4) and days per column.
    qint32 NbColonnesJours() const;
    qint32 NbJoursParColonne() const;
    class TOMR_GQuestion* QuestionCalendrier(qint32 i) const;

    bool FIsFromOMR1 = false;

protected:
    void MarqueDefaut() override;

private:
    void ConstruitHorizontal();
    void ConstruitCompact();
    QString NomQuestion() const;
    // The reader codes one answer per year with one character: the compact
    // and calendar styles draw no boxes for a range it cannot code, and
    // their reader description raises the question's message.
    bool AnneesLisibles() const;
    void ControleAnneesLisibles() const;
    void ConstruitCalendrier();
    void MarqueDefautCalendrier();
    void PeintCadreCalendrier(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY);
    QString DonneAURCalendrier();
    void DonneSCACalendrier(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere, qint32 PlusX,
                            qint32 PlusY, bool Paysage);
    void ListeRepCalendrier(TListRepDecodeScan& ListeRep, qint32 Avant);
};
