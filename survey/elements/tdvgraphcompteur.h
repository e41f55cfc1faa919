#pragma once
// A gauge drawn by the serving component from a value between a minimum and
// a maximum, each a constant or the answer to a question of the document.
#include "platform/tmemorystream.h"
#include "survey/model/tobjetdv.h"

class TDVGraphCompteur : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVGraphCompteur, TObjetDV)
    using TObjetDV::TObjetDV;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    void Actualise(TInfoObjetDV& IODV) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;

    // The referenced element's index when there is one, else the stored one.
    qint32 ValueQuest_Idx();
    qint32 MaxValueQuest_Idx();
    qint32 MinValueQuest_Idx();

    qint32 Hauteur = 300;
    qint32 Largeur = 300;
    TObjetDV* MinValueQuestObj = nullptr; // not owned
    TObjetDV* ValueQuestObj = nullptr;
    TObjetDV* MaxValueQuestObj = nullptr;
    bool UseMinValueQuest = false;
    double MinValue = 0.0;
    bool UseValueQuest = false;
    bool UseMaxValueQuest = false;
    double Value = 0.0;
    double MaxValue = 100.0;
    TMemoryStream FluxCompteurGraphique; // the picture, opaque

private:
    qint32 FValueQuest_Idx = -1;
    qint32 FMaxValueQuest_Idx = -1;
    qint32 FMinValueQuest_Idx = -1;
};
