#pragma once
// A section lays the elements that follow it out in side-by-side columns of
// a one-row table: each column break closes the current column and opens the
// next, the section end closes the table.
#include "platform/tcolor.h"
#include "survey/model/tobjetdv.h"

#include <memory>
#include <vector>

class TStringList;

// The width of one column of a section.
class TModifCol
{
public:
    void Assign(const TModifCol& Source) { *this = Source; }
    // Each field only while the stream has a byte left.
    void LoadFromStream(TStream& Flx);
    void SaveToStream(TStream& Flx) const;

    qint32 NumCol = 0;
    qint32 TailleCol = 0;
    bool UniteR = false; // TailleCol in pixels, else in percent
};

class TDVDebSection : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVDebSection, TObjetDV)
    using TObjetDV::TObjetDV;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    void ReInit() override;
    void Actualise(TInfoObjetDV& IODV) override;
    void CopierFichierAttache(const QString& Path, TCopiesRessources& Copies) override;
    void CreePropAppli() override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;

    // Position of the first column setting with that column number; -1.
    int IndexOfNoCol(qint32 NumCol) const;
    void ClearSpecif() { Specif.clear(); }

    qint32 NbCol = 1;
    qint32 TBordV = 0;
    bool CheckV = false;
    qint32 TLarge = 0;
    bool CheckLarge = false;
    bool UniteS = true; // TLarge in pixels, else in percent
    QString AdrsImg;
    bool CheckImg = false;
    TColor CouleurSect = 0xFFFFFF;
    bool UseCouleurDeFond = false;
    // The setting at position i applies to column i (0-based).
    std::vector<std::unique_ptr<TModifCol>> Specif;
    qint32 TailleSection = -1;
    bool IsTaillePcent = true;
    qint32 CellSpacing = -1;
    qint32 CellPadding = -1;
};

class TDVSautCol : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVSautCol, TObjetDV)
    using TObjetDV::TObjetDV;

    QString GetTypeObjet() const override;
    TObjetDV* GetContainer() const override;
    void Init(const QString& Fld) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
};

class TDVFinSection : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVFinSection, TObjetDV)
    using TObjetDV::TObjetDV;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    TObjetDV* GetContainer() const override;
    void Actualise(TInfoObjetDV& IODV) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
};

// The opening cell of a section column (Colonne 0-based, -1 for the
// section's default width).
void GenCelluleColonneSection(const TDVDebSection& Section, int Colonne, TStringList& Lignes);
