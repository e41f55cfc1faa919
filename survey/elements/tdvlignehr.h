/*
 * Declares the rule element, whose three public fields are all that it saves beyond its base
 * class. Their starting values are the ones Init sets.
 */
#pragma once
// A horizontal rule across part of the page.
#include "survey/model/tobjetdv.h"

// Saved as a byte, so the order is part of the file format: a value inserted before the others
// would move the rules of existing documents.
enum class TPosLigne : quint8 { tlLeft, tlCenter, tlRight };

class TDVLigneHR : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVLigneHR, TObjetDV)
    using TObjetDV::TObjetDV;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;

    qint32 Largeur = 100; // percent of the page
    qint32 Hauteur = 1;   // thickness
    TPosLigne PosLigne = TPosLigne::tlCenter;
};
