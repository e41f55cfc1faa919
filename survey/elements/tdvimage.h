#pragma once
// An image file shown on the page, or as a row or cell of a table.
#include "survey/document/ifichierselement.h"
#include "survey/model/tobjetdv.h"

class TDVImage : public TObjetDV, public IFichierImageElement
{
public:
    DECLARE_CLASS_NAME(TDVImage, TObjetDV)
    using TObjetDV::TObjetDV;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    void ChangePath(const QString& Rep, bool IsCopyFile) override;
    void CopierFichierAttache(const QString& Path) override;
    int ChangeLangueReference(qint32 LangueID) override;
    void SetPropertiesFromXMLTag(T_TagParser& Tp, int Index) override;
    void setFieldInfo() override;
    void CreePropAppli() override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    bool IsUseCAMI() const override { return true; }

    // Resolved through the document; setting it also names the element.
    QString Fichier() const;
    void SetFichier(const QString& Value);
    QString FichierImageElement() const override { return FFichier; }

    QString Href;
    TPlaceImageHoriz PosImg = TPlaceImageHoriz::thLeft;
    QString Remarq; // the ALT text

private:
    QString FFichier;
};
