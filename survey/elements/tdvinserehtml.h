#pragma once
// The body of an HTML file of the author's, inserted into the page with its
// scripts and styles.
#include "survey/model/tobjetdv.h"

class TDVInsereHTML : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVInsereHTML, TObjetDV)
    using TObjetDV::TObjetDV;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    void Actualise(TInfoObjetDV& IODV) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void GetFichierAttached(TStringList& TSL) override;
    int ChangeLangueReference(qint32 LangueID) override;
    void SetPropertiesFromXMLTag(T_TagParser& Tp, int Index) override;
    void setFieldInfo() override;
    bool IsUseCAMI() const override { return true; }
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;

    // Resolved through the document; setting it also names the element.
    QString Fichier() const;
    void SetFichier(const QString& Value);
    const QString& FichierStocke() const { return FFichier; }

private:
    QString FFichier;
};
