#pragma once
#include "base/tlistreel.h"
#include "platform/tguid.h"
#include "platform/tobject.h"
#include "platform/tobjectlist.h"
#include "platform/tstringlist.h"
#include "questionnaire/questiontypes.h"
#include "questionnaire/tdekdiv.h"
#include "questionnaire/tstx.h"

#include <functional>
#include <QString>
#include <vector>

class IQuestionOwner;
class TGrosArray;
class TVultarMetaDataObject;
class TVultarMetaDataObjectList;
class TRD_DV_LTag;
class TStxAffCond;
class TStxBitmap;
class TStxCalcule;
class TStxConditionnel;
class TStxCorrige;
class TStxDate;
class TStxExe;
class TStxHeure;
class TStxQTexte;
class TStxQuali;
class TStxQuanti;
class TStxQuestion;
class TStxQuestionP;
class TStxSon;
class TStxSSQuest;
class TStxTexte;
class TStxTransition;
class TStxVideo;
class TGrosEcrivain;
class TGrosLecteur;
class TStream;

// Formula evaluator handed down by the questionnaire: formula text in, value out.
using TOnFormule = std::function<void(const QString& form, double& res)>;

// Ancestor of every question of a classic questionnaire: its definition
// (texts, paths, scores, findings), its current answer (the status byte and
// the three flags here, the typed value in each subclass) and the rules
// turning that answer into texts, numbers, scores and the next question.
//
// Construction: the C++ constructor is the empty construction used before a
// stream read; make questions with `New<T>()` or the factory of
// questionfactory.h. Old-layout questions are then filled by `Create`.
class TVultarQuestion : public TObject
{
public:
    static constexpr double ScoreVierge = -2147483647.0;

    TVultarQuestion();
    TVultarQuestion(const TVultarQuestion&) = delete;
    TVultarQuestion& operator=(const TVultarQuestion&) = delete;
    ~TVultarQuestion() override;
    QString ClassName() const override { return QStringLiteral("TVultarQuestion"); }

    // Builds the question from an old-layout definition record held at the
    // start of `PGa` (content in tvultarquestion_enreg.cpp).
    void Create(quint8 LeTypeDeQuestion, quint8 Version, const TGrosArray* PGa, IQuestionOwner* aOwner);

    // ---- virtual operations -------------------------------------------------
    virtual void EcrireDefinition(TStream& Flx);
    virtual void LireDefinition(TStream& Flx);
    virtual void OperationVide() {}
    virtual quint32 GetTailleQuestion();
    virtual void Setnc(bool Value);
    virtual void AssignType(const TVultarQuestion* source);
    virtual void SetNSP(bool Value);
    virtual QString Information() { return QString(); }
    virtual QString Information2() { return QString(); }
    virtual bool MetReponse(QString& S);
    virtual QString GetAsString() { return QString(); }
    // Whether `GetAsString()` is empty; a kind that knows it from its answer
    // says so without making the text, as the end of a respondent asks it of
    // every question on the route.
    virtual bool TexteVide() { return GetAsString().isEmpty(); }
    virtual void SetString(const QString& Value);
    virtual qint32 GetAsInteger() { return 0; }
    virtual double GetAsreal() { return 0.0; }
    virtual TRepQuali GetAsQuali() { return TRepQuali(); }
    virtual double GetScore() { return 0.0; }
    virtual double GetScoreMax();
    virtual double GetScoreMin();
    virtual void Dedoublonnage() {}
    virtual qint32 QSuivante(qint32 Actu);
    virtual bool ReponduRep(qint32 i);
    virtual void Init() {}
    virtual void SaveToStream(TStream& Flx);
    // The caller has read the type code already.
    virtual void LoadFromStream(TStream& Flx);
    virtual void LoadRecordStream(TStream& Flx);
    virtual void SaveRecordStream(TStream& Flx);
    virtual void AssignRep(const TVultarQuestion* source, bool AllData);
    virtual void SaveEnrichissement(TStream& Flx);
    virtual void LoadEnrichissement(TStream& Flx);
    virtual QString Letitre() { return QString(); }
    virtual bool GetNSP() const { return FNSP; }
    virtual bool VerifierRep(const QString& s1, qint32 i, const QString& s);
    virtual void RazData();
    virtual void LecturePropriete();

    // ---- the design's message-numbered operations, plain virtuals here ------
    virtual QString GetEditText() { return QString(); }
    virtual bool Erreur() { return false; }
    virtual void LeRemplissage(quint8 Version, const TGrosArray* PGa);
    // Returns the 1-based position after the last byte written.
    virtual qint32 LaSauvegarde(quint8 Version, TGrosArray& PGa);
    virtual void SetEditText(const QString& Value);
    virtual void VarRemplit(TGrosLecteur& r, quint8 Version);
    virtual void VarRemplit2(TGrosLecteur& r, quint8 Version);
    virtual void VarRemplitFin() {}
    virtual void VarRecup(TGrosEcrivain& w, quint8 Version);
    virtual void VarRecup2(TGrosEcrivain& w, quint8 Version);
    // `pos` is 1-based and advances by the cell width.
    virtual void Recup(qint64& pos, const TGrosArray& Pga, qint32 Version);
    virtual void Met(qint64& pos, TGrosArray& Pga);
    virtual void Assign(const TVultarQuestion* source);
    virtual void enrichissement(qint32 Version, const TGrosArray* pc);
    virtual QString Affichage() { return GetAsString(); }

    // Read errors inside a definition block; does nothing in every class.
    virtual void SignaleErreur(const QString& message);

    // ---- answer state -------------------------------------------------------
    // Inline: column reads set it for every respondent of a pass.
    void SetTypeRep(quint8 a)
    {
        TypeRep = a;
        FNSP = a == StatutRep::SansReponse;
        Fnc = a == StatutRep::NonConcerne;
        Repondu = !FNSP && !Fnc;
    }
    bool Nc() const { return Fnc; }
    bool NSP() const { return GetNSP(); }
    // New record layout: owner version above 22, or without owner a
    // definition read above version 3.
    bool NouvelleStructure() const;

    // ---- identity, owner, texts (texts in tvultarquestion_textes.cpp) -------
    IQuestionOwner* Owner() const { return FOwner; }
    void SetOwner(IQuestionOwner* owner) { FOwner = owner; }
    TGUID GetIdQuestion();
    void SetIdQuestion(const TGUID& id) { FIDQuestion = id; }
    // The identifier as the file gave it, before GetIdQuestion makes one
    // for a question without (D1 of 0).
    const TGUID& IdQuestionLu() const { return FIDQuestion; }

    bool UseConstantes() const;
    QString InterpreteConstantes(const QString& text) const;
    // The long or short title lines (`LibCourt`), with constants replaced in a
    // copy when they apply; the stored lines never change. The reference
    // stays valid until the next call.
    const TStringList& GetTitre();
    const TStringList& Getreponses();
    const TStringList& gettableau() const { return FTableau; }
    const TStringList& gettheme() const { return FTheme; }
    QString GetInfSt() const;
    void SetInfSt(const QString& Value) { FInfSt = Value; }
    QString GetCorrection() const;
    void SetCorrection(const QString& Value);
    // Applies the "[n]" prefix of a first title line to `NumeroUnique`.
    void AppliquePrefixeNumero();

    // ---- languages ----------------------------------------------------------
    QStringList TrouverLesTextes() const;
    void ChargerLesLangues(const TObjectList<TStringList>& TL);
    void ArreterLesLangues();
    qint32 LangueCourante() const { return FLangueCourante; }
    void SetLangueCourante(qint32 Value);

    // ---- syntax items (null when the question has none of the kind) ---------
    TStxQuestionP* VoirQuestion() const;
    TStxQuali* VoirQuali() const;
    TStxQuanti* VoirQuanti() const;
    TStxQTexte* VoirQTexte() const;
    TStxDate* VoirDate() const;
    TStxHeure* VoirHeure() const;
    TStxConditionnel* VoirConditionnel() const;
    TStxCorrige* VoirCorrige() const;
    TStxSSQuest* VoirSsQuest() const;
    TStxTransition* VoirTransition() const;
    TStxCalcule* VoirCalcul() const; // the last one
    // Items of answer j (1-based; 0 for the question).
    TStxTexte* VoirTexte(qint32 j) const;
    TStxAffCond* VoirAffCond(qint32 j) const;
    TStxBitmap* VoirImage(qint32 j) const;
    TStxVideo* VoirVideo(qint32 j) const;
    TStxSon* VoirSon(qint32 j) const;
    TStxExe* VoirExecutable(qint32 j) const;
    TStxQuestion* VoirQuestionnaire(qint32 j) const;
    // Attaches an item to answer j; entry settings replace those of the same
    // answer instead of being added.
    void AjouteStx(qint32 j, std::unique_ptr<TStx> Stx);

    // ---- scores, labels, paths ----------------------------------------------
    double Score(qint32 x) const; // x 1-based
    bool IsScoreVierge(qint32 NoRep) const;
    void SetScoreVierge(qint32 NoRep);
    void SetLesScore(qint32 x, double Value);
    qint32 NbReponses() { return Getreponses().Count(); }
    qint32 GetNbRepSansEnrichi() const { return FReponses.Count() - LesEnrichi.Count(); }
    bool QualiUnique() const;
    void AjouteEnrichissement(const QString& S);
    bool ModifierEnrichissement(const QString& old, const QString& nouveau);
    bool egal(TVultarQuestion* other);
    // Lowest and highest targets of every path (65535 and 0 without paths).
    void BornesChemins(quint16& mini, quint16& maxi) const;

    // ---- metadata (created empty on first read) -----------------------------
    TVultarMetaDataObject* QuestionData();
    // Null frees the object; otherwise its definition is copied.
    void SetQuestionData(const TVultarMetaDataObject* value);
    TVultarMetaDataObjectList* ReponsesData();
    // Null frees the list; otherwise its objects are copied.
    void SetReponsesData(const TVultarMetaDataObjectList* value);
    // Present means holding a definition or data, not merely created.
    bool IsMetaDataQuestionExists() const;
    bool IsMetaDataReponseExists() const;
    bool IsMetaDataExists() const { return IsMetaDataQuestionExists() || IsMetaDataReponseExists(); }
    // Whether metadata objects are attached at all, even empty ones.
    bool AMetaDonnees() const { return FQuestionData || FReponsesData; }

    // ---- tag categories (created empty on first read) -----------------------
    TRD_DV_LTag* Tags();
    // Null frees the list; otherwise a deep copy of the value.
    void SetTags(const TRD_DV_LTag* value);
    bool IsTagsExists() const;

    // ---- properties ---------------------------------------------------------
    qint32 NoVulQuestion() const { return FNoVulQuestion; }
    void SetNoVulQuestion(qint32 v) { FNoVulQuestion = v; }
    quint32 TailleQuestionLu() const { return FTailleQuestionLu; }
    qint64 PosQuestion() const { return FPosQuestion; }
    void SetPosQuestion(qint64 v) { FPosQuestion = v; }
    bool IsVultarFictif() const { return FIsVultarFictif; }
    qint32 Statut() const { return FStatut; }
    void SetStatut(qint32 v) { FStatut = v; }
    qint32 PosBuffer() const { return FPosBuffer; }
    void SetPosBuffer(qint32 v) { FPosBuffer = v; }
    double DateLectBuffer() const { return FDateLectBuffer; }
    qint32 VersQLu() const { return FVersQLu; }
    qint32 VersionQ() const { return FVersionQ; }
    void SetVersionQ(qint32 v) { FVersionQ = v; }
    bool EnChargement() const { return FEnChargement; }
    bool Y2K() const { return true; }
    const TOnFormule& OnFormule() const { return FOnFormule; }
    void SetOnFormule(TOnFormule f)
    {
        FOnFormule = std::move(f);
        FFormuleLieeA = nullptr;
    }
    // The handler a questionnaire binds, with the questionnaire it names:
    // records read by the million bind every question they reach, and ask
    // this instead of the handler's type. Any other handler set clears it.
    void LieFormule(const void* questionnaire, TOnFormule f)
    {
        FOnFormule = std::move(f);
        FFormuleLieeA = questionnaire;
    }
    const void* FormuleLieeA() const { return FFormuleLieeA; }
    quint32 TailleQuestion() { return GetTailleQuestion(); }
    void SetTailleQuestion(quint32 v) { fTailleQuestion = v; }

    // ---- public fields of the design ----------------------------------------
    QString Dek1, Dek2;
    quint8 Dekn1 = 0;
    QString Dek3, Dek4;
    quint8 Dekn2 = 0;
    TStringList LesEnrichi;
    TStringList frepc;                           // short answer labels
    TStringList ftitc;                           // short title lines
    TStringList* Rep2 = nullptr;                 // not owned: the question's own label list
    std::vector<TDekdiv> dekDiv;                 // item j: answer j+1
    std::vector<std::vector<Tchemine>> ChemineR; // item j: paths of answer j+1
    std::vector<Tchemine> ChemineQ;
    qint32 NumeroL2 = -1;
    qint32 NumGr = -1;
    qint32 lookUpFrom = 0;
    qint32 LookUpTo = 0;
    QString LookUpTable;
    quint8 TypeQuestion = 0;
    quint8 TypeTableau = 0;
    quint8 TypeTheme = 0;
    quint32 fTailleQuestion = 0;
    quint16 CorTaille = 0;
    TStringList FReponses;
    TStringList FTitre;
    TStringList FenAide;
    TStringList FTableau;
    TStringList FTheme;
    QString Image;
    QString QueScore;
    QString ImageLocal;
    TListReel FLesScores; // item j: score of answer j+1
    quint8 TypeRep = 0;
    qint32 DebutEnr = 0;
    qint32 LeNbDeRep = 1;
    bool CanModified = true;
    bool LibCourt = false;
    bool FNSP = false;
    bool Fnc = false;
    bool Repondu = false;
    qint32 regroupe = 0;
    QString Leformat = QStringLiteral("%8.2f");
    bool Condition = false;
    TStringList TitreRich;
    TObjectList<TStringList> LesLangues;
    TStringList ListTmp;
    bool UniquementTraduit = false;
    qint32 LAMemoire = 0;
    qint32 NumeroUnique = -1;
    TObjectList<TStx> LiStx;

protected:
    // Tolerant positioning at a block end: the end of the stream when the
    // block claims more bytes than remain.
    static void PositionneFinBloc(TStream& Flx, qint64 fin);
    // Writes an int32 0 sub-block: classes without fields of their own.
    static void EcrireBlocVide(TStream& Flx);
    // Reads a sub-block length and moves past it.
    static void SauterBloc(TStream& Flx);
    // Runs `lecture` and reports a project exception through SignaleErreur
    // as "Exception (%s) : %s"; other exceptions pass on.
    void LectureTolerante(const std::function<void()>& lecture);
    // A class level's block of a definition: int32 size, then `lecture`
    // run tolerantly; the stream then stands at the block's end whatever
    // `lecture` took (nothing read when the size is zero or below).
    void LireBlocClasse(TStream& Flx, const std::function<void()>& lecture);
    // Parts of `Assign` that copy owned objects.
    void AssignStx(const TVultarQuestion* source);
    void AssignTags(const TVultarQuestion* source);
    // Items 24 to 26 of the definition block: metadata and tags.
    void EcrireMetaEtTags(TStream& b);
    void LireMetaEtTags(TStream& Flx, qint64 fin);
    // Syntax items come from the syntax text after a definition is read.
    void ViderStx();

    qint32 FNoVulQuestion = 0;
    quint32 FTailleQuestionLu = 0;
    qint64 FPosQuestion = 0;
    bool FIsVultarFictif = false;
    qint32 FStatut = 0;
    QString FInfSt;
    QString FCorrection;
    IQuestionOwner* FOwner = nullptr;
    double FDateLectBuffer = 0.0;
    qint32 FPosBuffer = 0;
    qint32 FVersQLu = 4;
    qint32 FVersionQ = 4;
    TStringList FTitreTampon;    // holds the copy returned by GetTitre
    TStringList FReponsesTampon; // holds the copy returned by Getreponses
    bool FEnChargement = false;
    TGUID FIDQuestion;
    TOnFormule FOnFormule;
    const void* FFormuleLieeA = nullptr;
    std::unique_ptr<TVultarMetaDataObject> FQuestionData;
    std::unique_ptr<TVultarMetaDataObjectList> FReponsesData;
    std::unique_ptr<TRD_DV_LTag> FLTags;
    qint32 FLangueCourante = 0;
};
