#pragma once
#include "paper/layout/tomr_gcustom.h"

#include <memory>
#include <QList>

class TOMR_GFinSection2;

// Opens a section: the drawings that follow it are laid out in NbCol equal
// columns, possibly over several pages, with one end drawing on each page
// the section reaches. Paints nothing: it only carries the columns.
//
// Ends are owned by the page they stand on; an end on no page (just read
// from the start's record) is owned by the start.
class TOMR_GSection2 : public TOMR_GCustom
{
public:
    DECLARE_CLASS_NAME(TOMR_GSection2, TOMR_GCustom)
    ~TOMR_GSection2() override;

    // String 0: the column count; empty or not a number gives 1.
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void DonneParametresInit(QStringList& Liste) const override;
    void ConstruitFils() override;
    void Sauvegarde(TStream& S) override;
    void Chargement(TStream& S) override;
    void Paint(qint32, TMarlCanvas&, qint32, qint32) override {}
    bool Resize(qint32, qint32, void*) override { return false; }
    bool IsTypeDeBase() const override { return true; }
    TCustomOMR* Selectionne(qint32, qint32, TCustomOMR*) override { return this; }
    void LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                      const QStringList& LesPolicesOMR1) override;

    // ---- columns (hundredths of a millimetre)
    // The usable width in whole IncX steps, shared out over NbCol.
    qint32 GelLgUneCol() const;
    // NumCol is 1-based.
    qint32 GetGaucheUneCol(qint32 NumCol) const override;
    qint32 GetDroiteUneCol(qint32 NumCol) const override;
    qint32 GetLgMaxUnDessin() const;

    // ---- ends
    TOMR_GFinSection2* LaFinSection() const;
    TCustomOMR* DessinFinSection() const override;
    qint32 RepartitSectionApresGenDessin(TCustomPage& Page, bool RemiseEnFormeAutoSection) override;
    TOMR_GFinSection2* RechercheFinSection(qint32 NoPage) const;
    // Pages in list order, then tops, then list order on each page.
    TCustomOMR* SectionSuivante() const override;
    TCustomOMR* SectionPrecedente() const override;
    // Ties End to this start and appends it.
    void AjouteFin(TOMR_GFinSection2* Fin);
    void AjouteFinSection(TCustomOMR* Fin, bool EnPremier) override;
    // Drops End from the list without freeing it.
    void RetireFin(TCustomOMR* Fin);
    QList<TCustomOMR*> FinsSection() const override { return FFinsSection; }

    qint32 NbCol() const override { return FNbCol; }
    void SetNbCol(qint32 Value) { FNbCol = qMax(1, Value); }

private:
    // The left edge of column 1 and the right limit of the last one.
    qint32 GaucheUtile() const;
    qint32 DroiteUtile() const;

    qint32 FNbCol = 1;
    // Ends in record order; an end record of a class this program does not
    // know stays here as a kept record, so that the next save writes it back.
    QList<TCustomOMR*> FFinsSection;
};

// Closes a section on one page. Paints nothing.
class TOMR_GFinSection2 : public TOMR_GCustom
{
public:
    DECLARE_CLASS_NAME(TOMR_GFinSection2, TOMR_GCustom)
    ~TOMR_GFinSection2() override;

    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void ConstruitFils() override;
    void Paint(qint32, TMarlCanvas&, qint32, qint32) override {}
    bool IsTypeDeBase() const override { return true; }
    qint32 NumQuestSaisie() const override { return -1; }

    TOMR_GSection2* DebSection() const;
    void SetDebSection(TOMR_GSection2* Value);

private:
    TOMR_GSection2* FDebSection = nullptr;
    // The start may go first (its page freed before this one's).
    std::weak_ptr<const char> FVieDebSection;
};
