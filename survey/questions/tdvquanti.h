#pragma once
// The numeric question: a number between two bounds with a fixed number of
// decimals, a unit, a read-only or auto-numbered entry, a list taken from a
// help file, and two slider presentations (an image slider and a graduated
// scale). Page elements ask it for its field length.
#include "base/tobjlangue.h"
#include "survey/model/iquestionaidesaisie.h"
#include "survey/model/iquestionquanti.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/questions/typesquestions.h"

#include <memory>

class TDVOptionsBarreDefilement;

// Presentation of a numeric question in the classic entry screens.
enum class TNTSTypeSaisieQuanti : quint8 { tsNormal, tsCursor1, tsCursor2, tsCursor3 };

class TDVQuanti : public TObjetDVBase, public IQuestionQuanti, public IQuestionAideSaisie
{
public:
    DECLARE_CLASS_NAME(TDVQuanti, TObjetDVBase)
    // ---- what the page scripts read ----------------------------------------------
    bool AideSaisieActive() const override { return FUseFichierAideSaisie; }
    qint32 NoQuestionLiee() const override { return FNoNodeLie; }
    qint32 NoChampAideSaisie() const override { return FNoDuChamp; }

    explicit TDVQuanti(TObject* AOwner);
    ~TDVQuanti() override;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    TStringList& GetInformations() override;
    QString GetTypeObjet() const override;
    TLObjLangue* GetListeObjLangue() override;
    TVultarQuestion* GetVultarQuestion() const override;
    bool SetVultarQuestion(TVultarQuestion* TVQ) override;
    void Init(const QString& Fld) override;
    void GetFichierAttached(TStringList& TSL) override;
    // The reference to the current respondent's question follows the
    // document; the block does not store it.
    void Actualise(TInfoObjetDV& IODV) override;
    void CopierFichierAttache(const QString& Path, TCopiesRessources& Copies) override;
    int ChangeLangueReference(qint32 LangueID) override;
    void SetPropertiesFromXMLTag(T_TagParser& Tp, int Index) override;
    void CreePropAppli() override;
    using TObjetDVBase::CopySource;
    // Only a copy of the notes alone leaves the own fields: a copy of the
    // tags copies them.
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    QString GetJvsfonctionConvert(const QString& Chaine) const override;
    // The data fields named "[@...]" in the database-field text.
    void GetListChampsBase(TLFieldMPS& Fields) override;
    bool IsObligatoire() const override;
    void SetIsObligatoire(bool Value) override { FObligatoire = Value; }
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    // The page is marked as using a slider when this question shows one.
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    // Hidden, slider, help-file list or entry box.
    void GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL) override;
    // Numbers stand right-aligned in their cell.
    void GenTableau(TObject* Sender, TStringList& TSL, bool WithLabel, bool WithTR) override;
    void GenObligatoire(TLDVPageHTML* PHtm, int IdxPHtm) override;

    // The graduated scale slider (its outer table), appended to TSL; its tick
    // class rule joins the page's styles while a page is generated.
    void GenHTMLEchelle(TStringList& TSL);
    // The style rule of the scale's tick cells, lines joined by CR LF.
    QString RegleCSSGraduation() const;
    // Pixel width of the value text of the scale: 25, or the width of as many
    // zeros as the longest value takes when there are decimals.
    int LargeurTexteValeur() const;

    // Characters of the entry field: the box width when set, else the
    // longer of the two bounds written out.
    int GetLengthMinMax() const;
    // The initial value of the page: the default with its decimals and a
    // decimal comma, else the database-field text, else nothing.
    QString ValDefHTML() const;

    // ---- properties with behaviour ---------------------------------------------
    // Resolved against the folder of the document's file.
    QString ImageBarreDefH() const;
    QString ImageCurseurDefH() const;
    // Resolved against the folder of the resolved bar picture.
    QString ImageBarreExtremite() const;
    QString ImageBarreGraduation() const;
    // In the document's active language when a translation exists.
    QString LibBarreDefilementMin() const;
    QString LibBarreDefilementMax() const;
    // Resolved as a document file.
    QString FichierAideSaisie() const;
    // The present index of the current respondent's question, -1 without.
    qint32 IdxQuestFichCourant();

    // ---- plain properties ----------------------------------------------------------
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    TAlignTxt Alignement() const { return FAlignement; }
    void SetAlignement(TAlignTxt Value) { FAlignement = Value; }
    double PasTranche() const { return FPasTranche; }
    void SetPasTranche(double Value) { FPasTranche = Value; }
    qint32 TailleZone() const { return FTailleZone; }
    void SetTailleZone(qint32 Value) { FTailleZone = Value; }
    bool AutoIncremental() const { return FAutoIncremental; }
    void SetAutoIncremental(bool Value) { FAutoIncremental = Value; }
    qint32 PasAutoIncremental() const { return FPasAutoIncremental; }
    void SetPasAutoIncremental(qint32 Value) { FPasAutoIncremental = Value; }
    qint32 DebAutoIncremental() const { return FDebAutoIncremental; }
    void SetDebAutoIncremental(qint32 Value) { FDebAutoIncremental = Value; }
    bool UseBarreDefilement() const override { return FUseBarreDefilement; }
    qint32 LongueurMinMax() const override { return GetLengthMinMax(); }
    void SetUseBarreDefilement(bool Value) { FUseBarreDefilement = Value; }
    void SetLibBarreDefilementMin(const QString& Value) { FLibBarreDefilementMin = Value; }
    void SetLibBarreDefilementMax(const QString& Value) { FLibBarreDefilementMax = Value; }
    void SetImageCurseurDefH(const QString& Value) { FImageCurseurDefH = Value; }
    void SetImageBarreDefH(const QString& Value) { FImageBarreDefH = Value; }
    bool HideValueBarreDefilement() const { return FHideValueBarreDefilement; }
    void SetHideValueBarreDefilement(bool Value) { FHideValueBarreDefilement = Value; }
    bool IsCurseurInverser() const { return FIsCurseurInverser; }
    void SetIsCurseurInverser(bool Value) { FIsCurseurInverser = Value; }
    bool IsCurseurCentrer() const { return FIsCurseurCentrer; }
    void SetIsCurseurCentrer(bool Value) { FIsCurseurCentrer = Value; }
    TObjLangue& TradLibMin() { return FTradLibMin; }
    TObjLangue& TradLibMax() { return FTradLibMax; }
    bool UseEchelle() const { return FUseEchelle; }
    void SetUseEchelle(bool Value) { FUseEchelle = Value; }
    double EchelleGraduation() const { return FEchelleGraduation; }
    void SetEchelleGraduation(double Value) { FEchelleGraduation = Value; }
    const QString& EchelleUnite() const { return FEchelleUnite; }
    void SetEchelleUnite(const QString& Value) { FEchelleUnite = Value; }
    double EchelleValue() const { return FEchelleValue; }
    void SetEchelleValue(double Value) { FEchelleValue = Value; }
    bool AfficheEchelleGraduation() const { return FAfficheEchelleGraduation; }
    void SetAfficheEchelleGraduation(bool Value) { FAfficheEchelleGraduation = Value; }
    bool IsBarreVertical() const { return FIsBarreVertical; }
    void SetIsBarreVertical(bool Value) { FIsBarreVertical = Value; }
    void SetImageBarreGraduation(const QString& Value) { FImageBarreGraduation = Value; }
    void SetImageBarreExtremite(const QString& Value) { FImageBarreExtremite = Value; }
    bool AfficheBarreGraduation() const { return FAfficheBarreGraduation; }
    void SetAfficheBarreGraduation(bool Value) { FAfficheBarreGraduation = Value; }
    bool IsValeurFichCourant() const { return FIsValeurFichCourant; }
    void SetIsValeurFichCourant(bool Value) { FIsValeurFichCourant = Value; }
    TObjetDV* QuestFichCourant() const { return FQuestFichCourant; }
    void SetQuestFichCourant(TObjetDV* Value) { FQuestFichCourant = Value; }
    TDVOptionsBarreDefilement& ParametresBarreDefilement() { return *FParametresBarreDefilement; }
    qint32 Jauge() const { return FJauge; }
    void SetJauge(qint32 Value) { FJauge = Value; }
    const QString& ChampBase() const { return FChampBase; }
    void SetChampBase(const QString& Value) { FChampBase = Value; }
    bool Horslimite() const { return FHorslimite; }
    void SetHorslimite(bool Value) { FHorslimite = Value; }
    TNTSTypeSaisieQuanti PresentationSaisie() const { return FPresentationSaisie; }
    void SetPresentationSaisie(TNTSTypeSaisieQuanti Value) { FPresentationSaisie = Value; }
    bool UseFichierAideSaisie() const { return FUseFichierAideSaisie; }
    void SetUseFichierAideSaisie(bool Value) { FUseFichierAideSaisie = Value; }
    // A classic question number (an element index in documents below 2.21).
    qint32 NoNodeLie() const { return FNoNodeLie; }
    void SetNoNodeLie(qint32 Value) { FNoNodeLie = Value; }
    qint32 NoDuChamp() const { return FNoDuChamp; }
    void SetNoDuChamp(qint32 Value) { FNoDuChamp = Value; }
    void SetFichierAideSaisie(const QString& Value) { FFichierAideSaisie = Value; }
    double Defaut() const { return FDefaut; }
    void SetDefaut(double Value) { FDefaut = Value; }
    double Min() const { return FMin; }
    void SetMin(double Value) { FMin = Value; }
    double Max() const { return FMax; }
    void SetMax(double Value) { FMax = Value; }
    const QString& Uni() const { return FUni; }
    void SetUni(const QString& Value) { FUni = Value; }
    qint32 Decimal() const { return FDecimal; }
    void SetDecimal(qint32 Value) { FDecimal = Value; }
    // Display width of the classic question (`NbrCar`); the element record
    // has no row for it, so it travels among the classic settings kept
    // behind the answer-bearing block.
    quint8 NbrCar() const;
    void SetNbrCar(quint8 Value);

protected:
    // The low or high end text of a slider, in its page markup.
    QString TexteExtremiteBarre(bool Haut) const;
    // The span that shows the slider's current value.
    QString TexteValeurBarre(const QString& Style) const;
    void GenHTMLBarreImage(TStringList& TSL);

    bool FReadOnly = false;
    TAlignTxt FAlignement = TAlignTxt::tatRight;
    double FPasTranche = 0; // never stored
    qint32 FTailleZone = 0; // characters; 0: computed
    bool FAutoIncremental = false;
    qint32 FPasAutoIncremental = 1;
    qint32 FDebAutoIncremental = 1;
    bool FUseBarreDefilement = false;
    QString FLibBarreDefilementMin; // reference language
    QString FLibBarreDefilementMax;
    QString FImageCurseurDefH; // as stored
    QString FImageBarreDefH;
    bool FHideValueBarreDefilement = false;
    bool FIsCurseurInverser = false;
    bool FIsCurseurCentrer = false;
    TObjLangue FTradLibMin;
    TObjLangue FTradLibMax;
    bool FUseEchelle = false;
    double FEchelleGraduation = 1.0; // in FEchelleUnite
    QString FEchelleUnite = QStringLiteral("cm");
    double FEchelleValue = 10.0;
    bool FAfficheEchelleGraduation = true;
    bool FIsBarreVertical = false;
    QString FImageBarreGraduation;
    QString FImageBarreExtremite;
    bool FAfficheBarreGraduation = true;
    bool FIsValeurFichCourant = false;     // never stored
    TObjetDV* FQuestFichCourant = nullptr; // never stored, not owned
    std::unique_ptr<TDVOptionsBarreDefilement> FParametresBarreDefilement;
    qint32 FJauge = -1;
    QString FChampBase;
    bool FHorslimite = false;
    TNTSTypeSaisieQuanti FPresentationSaisie = TNTSTypeSaisieQuanti::tsNormal;
    bool FUseFichierAideSaisie = false;
    qint32 FNoNodeLie = -1;
    qint32 FNoDuChamp = -1;
    QString FFichierAideSaisie; // as stored
    bool FObligatoire = false;
    double FDefaut = 0; // 0: no default
    double FMin = 0;
    double FMax = 99999999;
    QString FUni;
    qint32 FDecimal = 0;
    qint32 FIdxQuestFichCourant = -1;
};
