#pragma once
// The date question: typed in one of five layouts, picked from a calendar or
// from three lists, filled by the system or the server, initialised from
// another date question and compared with another date or a fixed value.
#include "survey/document/tdateparamavance.h"
#include "survey/model/tobjetdvbase.h"

#include <memory>

// Layouts of a date.
enum class TTypeFormatDate : quint8 {
    tdnone,
    tdAAAAMMJJ, // year/month/day
    tdMMJJAAAA, // month/day/year
    tdJJMMAAAA, // day/month/year
    tdJJMM,     // day/month
    tdMMAA,     // month/year
};

class TDVDate : public TObjetDVBase
{
public:
    DECLARE_CLASS_NAME(TDVDate, TObjetDVBase)
    explicit TDVDate(TObject* AOwner);
    ~TDVDate() override;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    TStringList& GetInformations() override;
    QString GetTypeObjet() const override;
    TVultarQuestion* GetVultarQuestion() const override;
    // A default text that cannot be read as a date leaves no default; the
    // bounds are taken all the same.
    bool SetVultarQuestion(TVultarQuestion* TVQ) override;
    void Init(const QString& Fld) override;
    // The calendar picture of the script folder, unless the date is the
    // system's and shown.
    void GetFichierAttached(TStringList& TSL) override;
    void CopierFichierAttache(const QString& Path, TCopiesRessources& Copies) override;
    void Actualise(TInfoObjetDV& IODV) override;
    void SetPropertiesFromXMLTag(T_TagParser& Tp, int Index) override;
    void CreePropAppli() override;
    using TObjetDVBase::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    // The page-script expression turning the answer text into a number.
    QString GetJvsfonctionConvert(const QString& Chaine) const override;
    // A hidden entry zone is cleared when the question is disabled.
    void GetTextJvsExtarVerifQn(TStringList& TSLJvs, bool EtatDisabled) override;
    // An automatic or hidden date writes its field alone; the upper-cased
    // reference text decides here, the exact one in the answer input.
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
    void GenTableau(TObject* Sender, TStringList& TSL, bool WithLabel, bool WithTR) override;
    // Three lists always hold a date: no mandatory check for them.
    void GenObligatoire(TLDVPageHTML* PHtm, int IdxPHtm) override;
    bool IsObligatoire() const override;
    void SetIsObligatoire(bool Value) override { FObligatoire = Value; }

    // The default as text in the layout's order ("yyyy/mm/dd", "mm/dd/yyyy",
    // "dd/mm/yyyy"); empty for the other layouts and without a default.
    QString AfficheDefaut() const;
    // A date in the same three orders, year first for the other layouts.
    QString GetDateFormater(double LaDate) const;
    // Id of the text span of an embedded calendar.
    QString GetZoneText() const;
    // The calendar script: the pop-up one of the script folder, else the
    // document's embedded one; its language variant when that file exists.
    QString GetFichierCalendrier() const;

    // TDateTime values; 0 means no default.
    double DateDeb() const { return FDateDeb; }
    void SetDateDeb(double Value) { FDateDeb = Value; }
    double DateFin() const { return FDateFin; }
    void SetDateFin(double Value) { FDateFin = Value; }
    double Defaut() const { return FDefaut; }
    void SetDefaut(double Value) { FDefaut = Value; }
    bool PresCB() const { return FPresCB; }
    void SetPresCB(bool Value) { FPresCB = Value; }
    TTypeFormatDate FormatDeDate() const { return FFormatDeDate; }
    void SetFormatDeDate(TTypeFormatDate Value) { FFormatDeDate = Value; }
    bool DateSystem() const { return FDateSystem; }
    void SetDateSystem(bool Value) { FDateSystem = Value; }
    bool DateDefaut() const { return FDateDefaut; }
    void SetDateDefaut(bool Value) { FDateDefaut = Value; }
    const QString& Ref() const { return FRef; }
    void SetRef(const QString& Value) { FRef = Value; }
    bool IsDateAutoServeur() const { return FIsDateAutoServeur; }
    void SetIsDateAutoServeur(bool Value) { FIsDateAutoServeur = Value; }
    bool NoActuDateSystem() const { return FNoActuDateSystem; }
    void SetNoActuDateSystem(bool Value) { FNoActuDateSystem = Value; }
    bool IsInitAutreDate() const { return FIsInitAutreDate; }
    void SetIsInitAutreDate(bool Value) { FIsInitAutreDate = Value; }
    // Classic question numbers.
    qint32 InitAutreDate() const { return FInitAutreDate; }
    void SetInitAutreDate(qint32 Value) { FInitAutreDate = Value; }
    qint32 NbJourAutreDate() const { return FNbJourAutreDate; }
    void SetNbJourAutreDate(qint32 Value) { FNbJourAutreDate = Value; }
    bool IsControlAutreDate() const { return FIsControlAutreDate; }
    void SetIsControlAutreDate(bool Value) { FIsControlAutreDate = Value; }
    TTypeOperateur ControlAutreDateOperateur() const { return FControlAutreDateOperateur; }
    void SetControlAutreDateOperateur(TTypeOperateur Value) { FControlAutreDateOperateur = Value; }
    qint32 ControlAutreDate() const { return FControlAutreDate; }
    void SetControlAutreDate(qint32 Value) { FControlAutreDate = Value; }
    const QString& ControlAutreDateMessage() const { return FControlAutreDateMessage; }
    void SetControlAutreDateMessage(const QString& Value) { FControlAutreDateMessage = Value; }
    bool IsControleAutreDateQuest() const { return FIsControleAutreDateQuest; }
    void SetIsControleAutreDateQuest(bool Value) { FIsControleAutreDateQuest = Value; }
    bool IsControleAutreDateValeur() const { return FIsControleAutreDateValeur; }
    void SetIsControleAutreDateValeur(bool Value) { FIsControleAutreDateValeur = Value; }
    const QString& ControleAutreDateValeur() const { return FControleAutreDateValeur; }
    void SetControleAutreDateValeur(const QString& Value) { FControleAutreDateValeur = Value; }
    bool IsControleAutreDateInterditSaisie() const { return FIsControleAutreDateInterditSaisie; }
    void SetIsControleAutreDateInterditSaisie(bool Value) { FIsControleAutreDateInterditSaisie = Value; }
    bool UseParamAvance() const { return FUseParamAvance; }
    void SetUseParamAvance(bool Value) { FUseParamAvance = Value; }
    TDateParamAvance& ParamAvance() { return *FParamAvance; }
    TDateParamAvance& DateDebParam() { return *FDateDebParam; }
    TDateParamAvance& DateFinParam() { return *FDateFinParam; }
    TDateParamAvance& DateInitParam() { return *FDateInitParam; }

protected:
    bool FIsInitAutreDate = false;
    qint32 FInitAutreDate = -1;
    qint32 FNbJourAutreDate = 0;
    bool FIsControlAutreDate = false;
    TTypeOperateur FControlAutreDateOperateur = TTypeOperateur::toEgal;
    qint32 FControlAutreDate = -1;
    QString FControlAutreDateMessage;
    bool FIsControleAutreDateQuest = true;
    bool FIsControleAutreDateValeur = false;
    QString FControleAutreDateValeur;
    bool FIsControleAutreDateInterditSaisie = true;
    bool FUseParamAvance = false;
    std::unique_ptr<TDateParamAvance> FParamAvance;
    std::unique_ptr<TDateParamAvance> FDateDebParam;
    std::unique_ptr<TDateParamAvance> FDateFinParam;
    std::unique_ptr<TDateParamAvance> FDateInitParam;
    bool FDateSystem = false;
    bool FDateDefaut = false;
    QString FRef = QStringLiteral("0000");
    bool FIsDateAutoServeur = true;
    bool FNoActuDateSystem = false;
    TTypeFormatDate FFormatDeDate = TTypeFormatDate::tdJJMMAAAA;
    bool FObligatoire = false;
    bool FPresCB = false;
    double FDefaut = 0;
    double FDateFin = 0;
    double FDateDeb = 0;

private:
    // The entry tag (text or hidden) and the calendar around it.
    QString ZoneSaisieDate(const QString& Nom, const QString& Defaut);
    // The classic default text read back into `FDefaut`; false when it is
    // not a date.
    bool LitDefautVultar(const QString& dateDef, qint32 presentation);
};
