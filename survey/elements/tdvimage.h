#pragma once
// An image file shown on the page, or as a row or cell of a table.
#include "survey/document/ifichierselement.h"
#include "survey/model/tobjetdv.h"

class TDVDebTabImage;

class TDVImage : public TObjetDV, public IFichierImageElement
{
public:
    DECLARE_CLASS_NAME(TDVImage, TObjetDV)
    using TObjetDV::TObjetDV;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    void CopierFichierAttache(const QString& Path, TCopiesRessources& Copies) override;
    int ChangeLangueReference(qint32 LangueID) override;
    void SetPropertiesFromXMLTag(T_TagParser& Tp, int Index) override;
    void setFieldInfo() override;
    void CreePropAppli() override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    bool IsUseCAMI() const override { return true; }
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
    void GetReponseHtml(TObject* Sender, TStringList& TSL, bool WithLabel, bool WithTR) override;
    void GenTableau(TObject* Sender, TStringList& TSL, bool WithLabel, bool WithTR) override;
    // The image on the page, as a row of a table of questions, or as one
    // cell of the image table that places it.
    void GetHTMLImage(TObject* Sender, TStringList& TSL, bool Tableau, const TDVDebTabImage* LeDebTabImage);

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
