#pragma once
// A grid of the images that follow, a given number per row under a title,
// up to its end element.
#include "survey/model/tobjetdv.h"

class TDVDebTabImage : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVDebTabImage, TObjetDV)
    using TObjetDV::TObjetDV;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    // The title, the opening of the table and of its first row.
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    // Writes the whole grid up to the end element, whose index it answers.
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void Actualise(TInfoObjetDV& IODV) override;
    void setFieldInfo() override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;

    QString TitreTabImg() const { return Libelle(); }
    void SetTitreTabImg(const QString& Value);

    bool TailleTabImg = false; // 100% wide
    qint32 NbCol = 0;          // images per row
    TPlaceImageVerti EmpVerti = TPlaceImageVerti::tvTop;
    TPlaceImageHoriz EmpHoriz = TPlaceImageHoriz::thRight;
    TPlaceTxt PropTxt = TPlaceTxt::ttTop;
    bool Bordure = true;
    qint32 TailleBordure = 1;
    qint32 CellSpacing = 2; // written when 0 or more
    qint32 CellPadding = 1; // written when 0 or more

private:
    QString FTitreTabImg;
};

class TDVFinTabImage : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVFinTabImage, TObjetDV)
    using TObjetDV::TObjetDV;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    TObjetDV* GetContainer() const override;
    void Init(const QString& Fld) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    void Actualise(TInfoObjetDV& IODV) override;
};
