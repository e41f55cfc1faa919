#pragma once
// A timed block of a mobile survey: the device times the elements between
// the block and its end, laid out in columns split by column breaks. Here the
// block is stored, copied and walked; nothing is timed.
#include "survey/model/tobjetdv.h"

enum class TDVChronoNavigation : quint8 { tcnDesactive = 0, tcnActiveRetour = 1, tcnActive = 2 };
enum class TTypeNavigationChrono : quint8 { tncNone = 0, tncScrollBarH = 1, tncArrow = 2 };

class TDVChrono : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVChrono, TObjetDV)
    using TObjetDV::TObjetDV;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    using TObjetDV::CopySource;
    // From another timed block whatever the copy kind; the display elements
    // are the source's own.
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    // Opens the block in the walk and keeps the display references in step
    // with the document.
    void Actualise(TInfoObjetDV& IODV) override;
    void setFieldInfo() override;

    // The enumeration's name, or the stored number when it names none.
    QString StringNavigation() const;
    QString StringTypeNavigation() const;

    bool UseValidation = false;
    bool Independant = false;
    TDVChronoNavigation Navigation = TDVChronoNavigation::tcnActiveRetour;
    qint32 NbColonnesAffichage = 3;
    TTypeNavigationChrono TypeNavigation = TTypeNavigationChrono::tncArrow;
    // Elements that show the start time, the end time and the elapsed time;
    // not owned.
    TObjetDV* AffichageDebutHeure = nullptr;
    TObjetDV* AffichageFinHeure = nullptr;
    TObjetDV* AffichageDuree = nullptr;
    // Recomputed from the references (-1 for none).
    qint32 AffichageDebutHeureIdx();
    qint32 AffichageFinHeureIdx();
    qint32 AffichageDureeIdx();

private:
    // The stored indexes, until the document's load resolves them.
    qint32 FAffichageDebutHeureIdx = -1;
    qint32 FAffichageFinHeureIdx = -1;
    qint32 FAffichageDureeIdx = -1;
};

// A column break inside a timed block.
class TDVSautChrono : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVSautChrono, TObjetDV)
    using TObjetDV::TObjetDV;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    // The enclosing timed block, none outside one.
    TObjetDV* GetContainer() const override;
};

// The end of a timed block.
class TDVFinChrono : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVFinChrono, TObjetDV)
    using TObjetDV::TObjetDV;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    TObjetDV* GetContainer() const override;
    // Closes the open block, recording itself as its end.
    void Actualise(TInfoObjetDV& IODV) override;
};
