#pragma once
// The class from which every concrete element of a survey document derives:
// child elements, an external data file, bullets, a conditional display of
// the classic question, assessment texts, fill-in from a look-up file,
// answer controls, per-application property sets, HTML layout settings, a
// stable identifier and the tie with the classic question it represents.
#include "base/tobjlangue.h"
#include "platform/tcolor.h"
#include "platform/tguid.h"
#include "platform/tobjectlist.h"
#include "survey/model/imodeutilisation.h"
#include "survey/model/tcstmobjetdv.h"
#include "survey/model/tdvhtmlproperties.h"
#include "survey/model/tlstcontrolpartype.h"
#include "survey/model/tpropinformationquestion.h"
#include "survey/model/tpropobj.h"
#include "survey/model/tstylequest.h"

class TFont;
class TLFieldMPS;
class TList2Int;
class TObjTableauHTML;

class TObjetDV : public TCstmObjetDV, public IModeUtilisation
{
public:
    DECLARE_CLASS_NAME(TObjetDV, TCstmObjetDV)
    explicit TObjetDV(TObject* AOwner);
    ~TObjetDV() override;

    // ---- overrides of the base operations -----------------------------------
    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    double GetTotal() const override;
    double GetScore() const override;
    void SetOwner(TObject* Value) override;
    TStringList& GetInformations() override;
    TLObjLangue* GetListeObjLangue() override;
    void LoadFromStream(TStream& Flx) override;
    bool SetVultarQuestion(TVultarQuestion* TVQ) override;
    void Init(const QString& Fld) override;
    void GetFichierAttached(TStringList& TSL) override;
    void Actualise(TInfoObjetDV& IODV) override;
    void ReInit() override;
    void CopierFichierAttache(const QString& Path, TCopiesRessources& Copies) override;
    int ChangeLangueReference(qint32 LangueID) override;
    void SetPropertiesFromXMLTag(T_TagParser& Tp, int Index) override;

    // ---- operations added by this class, in the family's order ---------------
    // Writes the children as the answers of a classic question: at most 250,
    // blank labels left out.
    virtual void GenereReponsesVultar(TVultarQuestion* TVQ);
    // Creates the property sets the class always carries; none here.
    virtual void CreePropAppli() {}
    virtual void GetIdZoneReponse(QString& S) const;
    virtual void GetHTMLZoneReponse(const QString& S, QString& Res) const;
    virtual void GetNomObjetJvs(QString& S) const;
    virtual bool GetAffichageConditionnel() const;
    virtual TPlaceTxt GetVAlignLibelle() const;
    // The element's own inactivity, or in the execution and deployment modes
    // the inactivity of its table, sub-questionnaire or theme.
    virtual bool GetInactif();
    virtual bool GetUseToInactifModExecution() const;
    virtual QString GetZoneIdx() const;
    virtual QString GetZoneTableIdx() const;
    // Appends a child, makes this element its parent; its position.
    virtual int AddChild(std::unique_ptr<TObjetDV> LeObjetDV);
    // The base-level copy stays reachable: through it only the base fields
    // are copied. Classes that override the copy below write
    // `using TObjetDV::CopySource;`.
    using TCstmObjetDV::CopySource;
    virtual void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie);
    using TCstmObjetDV::Assign;
    virtual void Assign(const TObjetDV& Source, TSetTypeCopie TypeCopie) { CopySource(Source, TypeCopie); }
    // Applies the style file: the title font and line count to this element,
    // the answer font and style sheet to its children. False (styles marked
    // not applied) without a style file.
    virtual bool InitStyle();
    // Remembers the page list and page index being generated.
    virtual void GenObligatoire(TLDVPageHTML* PHtm, int IdxPHtm);
    virtual QString GetJvsfonctionConvert(const QString& Chaine) const;
    // The page form's field that a plain answer control reads for this
    // question: "Q%d" with the question number; a closed question names
    // the box of the control's source value.
    virtual QString GetNomChampJvsControle(const TVariant& ValSrce) const;
    // The element's plain answer controls as a script array of ObjCtrlGen;
    // empty when there is none, when one is a formula, or without document.
    QString GetJvsInitControles() const;
    // Writes one check function per formula control into the current page's
    // script and answers their calls ("f1();f2()"); empty when no control is
    // a formula.
    QString GetJvsCtrlRepFormule();
    // The opening "<DIV ...>" of the element's zone with its first
    // visibility and the attributes the current usage mode needs.
    virtual void GetStyleAffichageInitial(QString& S);
    // The online-preview mouse handlers, as attributes or as name=value
    // pairs; an inactive element is marked hidden.
    virtual QString GetCodeHTMLApercuEnLigne();
    virtual void GetCodeHTMLApercuEnLigne(TStringList& TS);
    // Plain answer controls need the page's generic check and its load-time
    // initialisation, and one global per element.
    virtual void GetVariableGlobale(TLDVPageHTML* PHtm) const;
    // The label as HTML, in a span with the element's id and classes when
    // `UseIdSpan` is set.
    QString GetTextHTML() override;
    // The label block of a question as a layout table, appended to TS, with
    // the hidden condition field of a conditionally shown question.
    void GetHTMLLibelle(TObject* Sender, TStringList& TS);
    // The element as one row of an HTML table; nothing at this level.
    virtual void GetCelluleTableau(TObject* Sender, TObjTableauHTML& ObjTableau, int& ACol, int& ARow);
    virtual void GetConditionCacherCelluleTableau(TObjTableauHTML& ObjTableau, int& ACol, int& ARow);
    virtual bool GetColonneTableau(TObject* Sender, TObjTableauHTML& ObjTableau, int& ACol, int& ARow);
    virtual int GetNbCol() const;
    virtual void SetTLDVPageHTML(TLDVPageHTML* PHtm, int IdxPHtm);
    virtual void getTLDVPageHTML(TLDVPageHTML*& PHtm, int& IdxPHtm) const;
    virtual void GetTextJvsExtarVerifQn(TStringList& TSLJvs, bool EtatDisabled);
    // ---- what the document's page generation asks of higher element classes ----
    // A summary repeated on every page.
    virtual bool IsRepeterSurPages() const { return false; }
    // A theme behind a password: the pages deployed one by one start a new
    // page after it.
    virtual bool UsePassWordPage() const { return false; }
    // The zone name of the layer the element lies in (a layer start answers
    // its own); empty outside any layer.
    virtual QString GetNomZoneCalque() const;
    // Summaries, frames and theme choices receive the (question count,
    // duration) pairs per theme before they write themselves.
    virtual void SetQuestionsParTheme(const TList2Int& TLI) { Q_UNUSED(TLI); }
    // The page a repeated summary or a progress bar is written into
    // (1-based).
    virtual void SetPageEnCoursGeneration(int Page) { Q_UNUSED(Page); }
    virtual bool IsUseCAMI() const;
    // The fields the element gives a database; none at this level.
    virtual void GetListChampsBase(TLFieldMPS& Fields);
    virtual QString GetChampIdentification() const;

    // ---- children -------------------------------------------------------------
    int Count() const { return FFils.Count(); }
    TObjetDV* Fils(int i) const { return FFils.Items(i); }
    TObjetDV* Parent() const { return FParent; }
    void SetParent(TObjetDV* Value) { FParent = Value; }
    qint32 IdxChild() const { return FIdxChild; }
    // Frees every child; an error while freeing one is ignored.
    void Clear();
    void InsertChild(int Index, std::unique_ptr<TObjetDV> LeObjetDV);
    void MoveChild(int Srce, int Dest);
    // Takes the child out of the list without freeing it or renumbering the
    // others; the caller gets it.
    std::unique_ptr<TObjetDV> Delete(int Item);
    int IndexOf(const TObjetDV* ObjetDV) const { return FFils.IndexOf(ObjetDV); }
    TObjetDV* LastChild() const { return FFils.Count() > 0 ? FFils.Last() : nullptr; }

    // A new text marks the document modified and announces the change; the
    // field name is not touched.
    void MajTexte(const QString& Chaine);

    // The element factory of the family: the record at the stream's position
    // as a new element; null at the end of the stream, for an empty class
    // name, or when reading fails. A name the registry does not know gives a
    // placeholder that writes its record back unchanged.
    static std::unique_ptr<TObjetDV> CreateODVFromStream(TObject* AOwner, TStream& Flx);

    // ---- score extremes over the children without blank score ------------------
    double ScoreMax() const;
    double ScoreMin() const;
    int FilsScoreMax() const; // position of the child, -1 without one
    int FilsScoreMin() const;

    // ---- mode predicates (all false without a document) ------------------------
    bool IsModDeploiement() const;
    bool IsModApercuHTML() const override;
    bool IsModApercuEditionHTML() const;
    bool IsModApercuEnLigneHTML() const;
    bool IsModImpressionPapier() const;
    bool IsModApercuImpressionPapier() const;
    bool IsModImpressionHTML() const;
    bool IsModExecution() const;
    bool IsModApercuQuestion() const;
    bool IsModApercuDeploiement() const;
    bool IsModApercuPage() const;
    bool IsModApercuElement() const;
    bool IsModEditionHTML() const;
    bool IsModCAMI() const;
    bool IsModInactif();
    bool IsModStatic() const;

    // ---- files, as stored and resolved through the document ---------------------
    QString FichierDonnee() const;
    QString PuceQuestion() const;
    QString PuceReponse() const;
    QString PuceTableau() const;
    QString BackgroundImage() const;
    QString PuceAudio() const;
    void SetFichierDonnee(const QString& Value) { FFichierDonnee = Value; }
    void SetPuceQuestion(const QString& Value) { FPuceQuestion = Value; }
    void SetPuceReponse(const QString& Value) { FPuceReponse = Value; }
    void SetPuceTableau(const QString& Value) { FPuceTableau = Value; }
    void SetBackgroundImage(const QString& Value) { FBackgroundImage = Value; }
    void SetPuceAudio(const QString& Value) { FPuceAudio = Value; }

    // ---- properties with behaviour ---------------------------------------------
    // Made on first use.
    TGUID ObjetID();
    void SetObjetID(const TGUID& Value) { FObjetID = Value; }
    TObjetDV* ODVOriginal() const { return FODVOriginal; }
    void SetODVOriginal(TObjetDV* Value) { FODVOriginal = Value; }
    // The original's absolute index, kept as the stored index.
    qint32 ODVOriginalIdx();
    qint32 ODVOriginalIdxLu() const { return FODVOriginalIdx; }
    // Translated through the document's messages and languages.
    QString InformationQuestion() const;
    void SetInformationQuestion(const QString& Value) { FInformationQuestion = Value; }
    bool AffichageConditionnel() const { return GetAffichageConditionnel(); }
    TPlaceTxt VAlignLibelle() const { return GetVAlignLibelle(); }
    void SetVAlignLibelle(TPlaceTxt Value) { FVAlignLibelle = Value; }
    bool Inactif() { return GetInactif(); }
    void SetInactif(bool Value) { FInactif = Value; }
    bool UseToInactifModExecution() const { return GetUseToInactifModExecution(); }
    TFont* PoliceQuestions() const { return Font.get(); }

    // ---- plain properties ------------------------------------------------------
    qint32 StatutElement() const { return FStatutElement; }
    void SetStatutElement(qint32 Value) { FStatutElement = Value; }
    TObject* UserData() const { return FUserData; }
    void SetUserData(TObject* Value) { FUserData = Value; }
    qint32 EcartXLibelleReponse() const { return FEcartXLibelleReponse; }
    void SetEcartXLibelleReponse(qint32 Value) { FEcartXLibelleReponse = Value; }
    TTypeUniteEcartY UniteEcartYApresLibelle() const { return FUniteEcartYApresLibelle; }
    void SetUniteEcartYApresLibelle(TTypeUniteEcartY Value) { FUniteEcartYApresLibelle = Value; }
    qint32 EcartYApresLibelle() const { return FEcartYApresLibelle; }
    void SetEcartYApresLibelle(qint32 Value) { FEcartYApresLibelle = Value; }
    bool UseCouleurEnteteHTML() const { return FUseCouleurEnteteHTML; }
    void SetUseCouleurEnteteHTML(bool Value) { FUseCouleurEnteteHTML = Value; }
    TColor CouleurEnteteHTML() const { return FCouleurEnteteHTML; }
    void SetCouleurEnteteHTML(TColor Value) { FCouleurEnteteHTML = Value; }
    qint32 TailleSepImgLib() const { return FTailleSepImgLib; }
    void SetTailleSepImgLib(qint32 Value) { FTailleSepImgLib = Value; }
    bool VisibleLibelle() const { return FVisibleLibelle; }
    void SetVisibleLibelle(bool Value) { FVisibleLibelle = Value; }
    bool VisibleRecapSaisie() const { return FVisibleRecapSaisie; }
    void SetVisibleRecapSaisie(bool Value) { FVisibleRecapSaisie = Value; }
    qint32 NoPageSMEP() const { return FNoPageSMEP; }
    void SetNoPageSMEP(qint32 Value) { FNoPageSMEP = Value; }
    qint32 Branchement() const { return FBranchement; }
    void SetBranchement(qint32 Value) { FBranchement = Value; }
    const QString& ConstatQR() const { return FConstatQR; }
    void SetConstatQR(const QString& Value) { FConstatQR = Value; }
    const QString& ObservationQR() const { return FObservationQR; }
    void SetObservationQR(const QString& Value) { FObservationQR = Value; }
    qint32 NiveauQR() const { return FNiveauQR; }
    void SetNiveauQR(qint32 Value) { FNiveauQR = Value; }
    const QString& ConstatNR() const { return FConstatNR; }
    void SetConstatNR(const QString& Value) { FConstatNR = Value; }
    const QString& ObservationNR() const { return FObservationNR; }
    void SetObservationNR(const QString& Value) { FObservationNR = Value; }
    qint32 NiveauNR() const { return FNiveauNR; }
    void SetNiveauNR(qint32 Value) { FNiveauNR = Value; }
    bool UsePuceReponse() const { return FUsePuceReponse; }
    void SetUsePuceReponse(bool Value) { FUsePuceReponse = Value; }
    bool UsePuceQuestion() const { return FUsePuceQuestion; }
    void SetUsePuceQuestion(bool Value) { FUsePuceQuestion = Value; }
    const QString& ProfilQuestion() const { return FProfilQuestion; }
    void SetProfilQuestion(const QString& Value) { FProfilQuestion = Value; }
    bool UsePuceTableau() const { return FUsePuceTableau; }
    void SetUsePuceTableau(bool Value) { FUsePuceTableau = Value; }
    TPlaceImageVerti AlignPuceQuest() const { return FAlignPuceQuest; }
    void SetAlignPuceQuest(TPlaceImageVerti Value) { FAlignPuceQuest = Value; }
    bool Disabled() const { return FDisabled; }
    void SetDisabled(bool Value) { FDisabled = Value; }
    const QString& FichierRemplissage() const { return FFichierRemplissage; }
    void SetFichierRemplissage(const QString& Value) { FFichierRemplissage = Value; }
    qint32 QuestionIndex() const { return FQuestionIndex; }
    void SetQuestionIndex(qint32 Value) { FQuestionIndex = Value; }
    qint32 ColonneRemplissage() const { return FColonneRemplissage; }
    void SetColonneRemplissage(qint32 Value) { FColonneRemplissage = Value; }
    qint32 IndexRemplissage() const { return FIndexRemplissage; }
    void SetIndexRemplissage(qint32 Value) { FIndexRemplissage = Value; }
    bool ModificationRemplissage() const { return FModificationRemplissage; }
    void SetModificationRemplissage(bool Value) { FModificationRemplissage = Value; }
    const QString& ImageCorrection() const { return FImageCorrection; }
    void SetImageCorrection(const QString& Value) { FImageCorrection = Value; }
    qint32 SuiteSiNotConditionnel() const { return FSuiteAffConditionnel; }
    void SetSuiteSiNotConditionnel(qint32 Value) { FSuiteAffConditionnel = Value; }
    const QString& FormuleAffConditionnel() const { return FFormuleAffConditionnel; }
    void SetFormuleAffConditionnel(const QString& Value) { FFormuleAffConditionnel = Value; }
    const QString& ValeurSiNotConditionnel() const { return FValeurAffConditionnel; }
    void SetValeurSiNotConditionnel(const QString& Value) { FValeurAffConditionnel = Value; }
    bool Position() const { return FPosition; }
    void SetPosition(bool Value) { FPosition = Value; }
    qint32 NoIndividu() const { return FNoIndividu; }
    void SetNoIndividu(qint32 Value) { FNoIndividu = Value; }
    void SetAffichageConditionnel(bool Value) { FAffichageConditionnel = Value; }
    const QString& FichierSTyle() const { return FFichierSTyle; }
    void SetFichierSTyle(const QString& Value) { FFichierSTyle = Value; }
    bool UseFichierDonnee() const { return FUseFichierDonnee; }
    void SetUseFichierDonnee(bool Value) { FUseFichierDonnee = Value; }
    qint32 NoQuestFichierDonnee() const { return FNoQuestFichierDonnee; }
    void SetNoQuestFichierDonnee(qint32 Value) { FNoQuestFichierDonnee = Value; }
    bool VisibleImpression() const { return FVisibleImpression; }
    void SetVisibleImpression(bool Value) { FVisibleImpression = Value; }
    bool VisibleSaisie() const { return FVisibleSaisie; }
    void SetVisibleSaisie(bool Value) { FVisibleSaisie = Value; }
    TObjLangue& TradInformationQuestion() { return FTradInformationQuestion; }
    const TObjLangue& TradInformationQuestion() const { return FTradInformationQuestion; }
    TLstControlParType& Controles() { return *FControles; }
    const TLstControlParType& Controles() const { return *FControles; }
    // The question's links and its style are made on first use, in their
    // default state: most elements never have either, and a conversion
    // makes thousands of elements.
    TPropInformationQuestion& PropInformationQuestion();
    const TPropInformationQuestion& PropInformationQuestion() const;
    TDVHTMLProperties& HTMLProperties() { return *FHTMLProperties; }
    const TDVHTMLProperties& HTMLProperties() const { return *FHTMLProperties; }
    TStyleQuest& StyleQuest();
    const TStyleQuest& StyleQuest() const;
    // The per-application property sets.
    TPropObj& Propriete() { return *FPropriete; }
    const TPropObj& Propriete() const { return *FPropriete; }
    // The sets of the paper-form layout and of "IA", made on demand; null
    // while their classes are not registered.
    TPropAppli* PropAppliOMR() { return FPropriete->GetPropAppli(QStringLiteral("OMR")); }
    TPropAppli* PropAppliIA() { return FPropriete->GetPropAppli(QStringLiteral("IA")); }

    qint32 VerifCount = 0; // child count read from the last stored block
    bool CanUseModApercuEnLigne = true;
    bool StyleAppliquer = false;
    bool UseIdSpan = true;
    std::unique_ptr<TFont> FontNum; // font of the question number

protected:
    void AfterCreate() override;

    TGUID FObjetID;
    qint32 FStatutElement = 0;
    QString FPuceAudio;
    TObjetDV* FODVOriginal = nullptr;
    qint32 FODVOriginalIdx = -1;
    QString FBackgroundImage;
    TObject* FUserData = nullptr; // never owned
    bool FInactif = false;
    qint32 FEcartXLibelleReponse = -1; // pixels; -1: document default
    TTypeUniteEcartY FUniteEcartYApresLibelle = TTypeUniteEcartY::tuePixel;
    qint32 FEcartYApresLibelle = -1; // -1: document default
    std::unique_ptr<TDVHTMLProperties> FHTMLProperties;
    bool FUseCouleurEnteteHTML = false;
    TColor FCouleurEnteteHTML = clWhite;
    qint32 FTailleSepImgLib = 2; // pixels
    bool FVisibleLibelle = true;
    // Null until first asked (`PropInformationQuestion`).
    mutable std::unique_ptr<TPropInformationQuestion> FPropInformationQuestion;
    bool FVisibleRecapSaisie = true;
    qint32 FNoPageSMEP = -1;
    qint32 FBranchement = 0; // question to jump to, 0 for none
    QString FConstatQR;
    QString FObservationQR;
    qint32 FNiveauQR = 1;
    QString FConstatNR;
    QString FObservationNR;
    qint32 FNiveauNR = 1;
    QString FInformationQuestion; // reference language
    QString FPuceReponse;
    QString FPuceQuestion;
    bool FUsePuceReponse = false;
    bool FUsePuceQuestion = false;
    QString FProfilQuestion;
    bool FUsePuceTableau = false;
    QString FPuceTableau;
    TPlaceImageVerti FAlignPuceQuest = TPlaceImageVerti::tvCenter;
    bool FDisabled = false;
    qint32 FIdxChild = -1;
    TPlaceTxt FVAlignLibelle = TPlaceTxt::ttCenter;
    QString FFichierRemplissage;
    qint32 FQuestionIndex = 0;
    qint32 FColonneRemplissage = 0;
    qint32 FIndexRemplissage = 0;
    bool FModificationRemplissage = false;
    QString FImageCorrection;
    QString _FCorrection;
    qint32 FSuiteAffConditionnel = -1; // -1: none
    QString FFormuleAffConditionnel;
    QString FValeurAffConditionnel;
    std::unique_ptr<TPropObj> FPropriete;
    std::unique_ptr<TLstControlParType> FControles;
    bool FPosition = false; // false: the label stands above the answers
    TObjetDV* FParent = nullptr;
    qint32 FNoIndividu = -1;
    bool FAffichageConditionnel = false;
    QString FFichierSTyle;
    // Null until first asked (`StyleQuest`).
    mutable std::unique_ptr<TStyleQuest> FStyleQuest;
    bool FUseFichierDonnee = false;
    qint32 FNoQuestFichierDonnee = -1;
    QString FFichierDonnee;
    TObjectList<TObjetDV> FFils;
    bool FVisibleImpression = true;
    bool FVisibleSaisie = true;
    TObjLangue FTradInformationQuestion;

private:
    void LoadStreamAncien(TStream& Flx, double version);
    // Reads `nombre` child records; stops at the end of the stream.
    void LitEnfants(TStream& Flx, qint32 nombre);
    // The children follow the classic question's answers: updated in place,
    // made as new answers beyond them.
    void SetReponsesVultar(TVultarQuestion& TVQ);
    void CopieScoresEnfants(const TObjetDV& Source);
    int PositionScoreExtreme(bool plusGrand) const;
};
