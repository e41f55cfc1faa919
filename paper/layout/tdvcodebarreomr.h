#pragma once
// The bar code printed on a paper form: a survey element whose value the
// form prints as a bar code and which the data file keeps as a text answer.
#include "survey/model/tobjetdvbase.h"

class TDVCodeBarreOMR : public TObjetDVBase
{
public:
    DECLARE_CLASS_NAME(TDVCodeBarreOMR, TObjetDVBase)
    using TObjetDVBase::TObjetDVBase;

    void Init(const QString& Fld) override;
    using TObjetDVBase::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    // After the inherited block, an Int32 length and the name, width, value
    // and compulsory flag, each read while bytes remain.
    void LoadStream(TStream& Flx) override;
    void SaveStream(TStream& Flx) override;
    TVultarQuestion* GetVultarQuestion() const override;
    void CreePropAppli() override;
    bool IsObligatoire() const override { return FObligatoire; }
    void SetIsObligatoire(bool Value) override { FObligatoire = Value; }

    const QString& Nom() const { return FNom; }
    // A new name becomes the element's text, its translations following.
    void SetNom(const QString& Value);
    qint32 NbCara() const { return FNbCara; }
    void SetNbCara(qint32 Value) { FNbCara = Value; }
    const QString& Valeur() const { return FValeur; }
    void SetValeur(const QString& Value) { FValeur = Value; }
    bool Obligatoire() const { return FObligatoire; }
    void SetObligatoire(bool Value) { FObligatoire = Value; }

    static QString Nom_Defaut() { return QString(); }
    static qint32 NbCara_Defaut() { return 13; }
    static QString Valeur_Defaut() { return QString(); }
    static bool Obligatoire_Defaut() { return false; }

private:
    bool FObligatoire = false;
    qint32 FNbCara = 13;
    QString FValeur;
    QString FNom;
};
