#pragma once
// The time question: a time of day between two bounds, typed in a box, in a
// masked entry of two boxes or in three lists, or taken from the system clock
// by the page script or by the server.
#include "survey/model/tobjetdvbase.h"

class TDVHeure : public TObjetDVBase
{
public:
    DECLARE_CLASS_NAME(TDVHeure, TObjetDVBase)
    using TObjetDVBase::TObjetDVBase;

    void SaveStream(TStream& Flx) override;
    // A block that ends before the masked-entry flag turns the masked entry
    // off, although a new element has it on.
    void LoadStream(TStream& Flx) override;
    TStringList& GetInformations() override;
    QString GetTypeObjet() const override;
    TVultarQuestion* GetVultarQuestion() const override;
    bool SetVultarQuestion(TVultarQuestion* TVQ) override;
    void Init(const QString& Fld) override;
    // The two spin pictures of the model folder, unless the time is the
    // system's and shown.
    void GetFichierAttached(TStringList& TSL) override;
    void CopierFichierAttache(const QString& Path, TCopiesRessources& Copies) override;
    void SetPropertiesFromXMLTag(T_TagParser& Tp, int Index) override;
    void CreePropAppli() override;
    using TObjetDVBase::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    // A system or hidden time writes its field alone (the upper-cased
    // reference text decides here, the exact one in the answer input).
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
    void GenTableau(TObject* Sender, TStringList& TSL, bool WithLabel, bool WithTR) override;
    // Three lists always hold a time: no mandatory check for them.
    void GenObligatoire(TLDVPageHTML* PHtm, int IdxPHtm) override;
    bool IsObligatoire() const override;
    void SetIsObligatoire(bool Value) override { FObligatoire = Value; }

    qint32 Presentation() const { return FPresentation; }
    void SetPresentation(qint32 Value) { FPresentation = Value; }
    bool HeureDefaut() const { return FHeureDefaut; }
    void SetHeureDefaut(bool Value) { FHeureDefaut = Value; }
    bool IsHeureServeur() const { return FIsHeureServeur; }
    void SetIsHeureServeur(bool Value) { FIsHeureServeur = Value; }
    bool HeureSystem() const { return FHeureSystem; }
    void SetHeureSystem(bool Value) { FHeureSystem = Value; }
    bool NoActuHeureSystem() const { return FNoActuHeureSystem; }
    void SetNoActuHeureSystem(bool Value) { FNoActuHeureSystem = Value; }
    bool PresentMasque() const { return FPresentMasque; }
    void SetPresentMasque(bool Value) { FPresentMasque = Value; }
    // TDateTime values (fractions of a day); 0 means no default.
    double HeureDeb() const { return FHeureDeb; }
    void SetHeureDeb(double Value) { FHeureDeb = Value; }
    double HeureFin() const { return FHeureFin; }
    void SetHeureFin(double Value) { FHeureFin = Value; }
    double Defaut() const { return FDefaut; }
    void SetDefaut(double Value) { FDefaut = Value; }
    bool PresentCB() const { return FPresentCB; }
    void SetPresentCB(bool Value) { FPresentCB = Value; }
    qint32 FormatHeure() const { return FFormatHeure; }
    void SetFormatHeure(qint32 Value) { FFormatHeure = Value; }

protected:
    qint32 FPresentation = 0;
    bool FHeureDefaut = false;
    bool FIsHeureServeur = true;
    bool FHeureSystem = false;
    bool FNoActuHeureSystem = false;
    bool FPresentMasque = true;
    bool FObligatoire = false;
    double FHeureDeb = 0;
    double FHeureFin = 0;
    double FDefaut = 0;
    bool FPresentCB = false;
    qint32 FFormatHeure = 1;
};

// A time of day as a TDateTime fraction, read from "hh:mm:ss" or "hh:mm"
// with the time separator of the regional settings; false when the text is
// no time of day.
bool LitHeureDuJour(const QString& texte, double& heure);
// Seconds since midnight of a TDateTime value, milliseconds dropped.
qint32 SecondesDuJour(double heure);
