#pragma once
// The base of every survey element that asks a question and so becomes one
// (or several) questions of the classic questionnaire: unit text, quiz
// scoring, short label, media, tags, the "function" settings, its own block
// of the element record, and the mapping of its settings onto a classic
// question. The concrete question classes come from a higher library.
#include "base/tlistint.h"
#include "base/tobjlangue.h"
#include "survey/model/tobjetdv.h"

#include <memory>
#include <QByteArray>
#include <QStringList>
#include <utility>
#include <vector>

class TDVMetaDataInterface;
class TDVRegleCalculScore;
class TRD_DV_LTag;
class TVultarMetaDataDefine;
class TVultarMultimedia;

class TObjetDVBase : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TObjetDVBase, TObjetDV)
    explicit TObjetDVBase(TObject* AOwner);
    ~TObjetDVBase() override;

    // ---- overrides ------------------------------------------------------------
    // Above version 2.3 the element record gains this level's block.
    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    // Without `ViewCommand`, a leading "{...}" command is not part of the
    // label.
    QString GetLibelle() const override;
    TLObjLangue* GetListeObjLangue() override;
    bool SetVultarQuestion(TVultarQuestion* TVQ) override;
    // The element's classic question, when it makes one, joins builder
    // Index with the element's index; answers that index.
    int GenereVultar(TLDVQuestVultar* LQuests, int& Index) override;
    void Init(const QString& Fld) override;
    void GetFichierAttached(TStringList& TSL) override;
    void Actualise(TInfoObjetDV& IODV) override;
    void CopierFichierAttache(const QString& Path, TCopiesRessources& Copies) override;
    void MajFFieldName() override;
    // An element that makes n classic questions takes n numbers.
    int MajDesElements(TInfoObjetDV& IODV) override;
    int ChangeLangueReference(qint32 LangueID) override;
    void SetPropertiesFromXMLTag(T_TagParser& Tp, int Index) override;
    int GetNbQuestions() const override;
    int AddChild(std::unique_ptr<TObjetDV> LeObjetDV) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    int GetNbCol() const override;
    // The element as one row of a table of questions: the label cell, then
    // the answer cell; ACol ends on the answer cell.
    void GetCelluleTableau(TObject* Sender, TObjTableauHTML& ObjTableau, int& ACol, int& ARow) override;
    // A row shown under the element's display condition: its hidden test
    // field above the table and its row hidden until the condition holds.
    void GetConditionCacherCelluleTableau(TObjTableauHTML& ObjTableau, int& ACol, int& ARow) override;
    bool IsUseCAMI() const override;

    // ---- operations added by this class, in the family's order -----------------
    virtual void SetViewCommand(bool Value);
    virtual bool GetIsMetaDataExists() const;
    virtual TDVMetaDataInterface* GetMetas();
    virtual void SetMetas(const TDVMetaDataInterface* Value);
    virtual bool GetIsMetasData() const;
    // The element's settings onto the classic question it is written as.
    virtual void SetPropertyODVToTVQ(TVultarQuestion* TVQ);
    // Whether the question type requires an answer. Each question class
    // answers for itself; the class stays instantiable so that a stored
    // element of this very class loads by name, and a call that reaches
    // this level raises the abstract-call error.
    virtual bool IsObligatoire() const;
    virtual void SetIsObligatoire(bool Value);
    // The element's metadata appended to a classic definition, when it has
    // some.
    virtual void AssignMetaDatasTo(TVultarMetaDataDefine& Define);

    // ---- classic settings without a row of the element record ---------------------
    // Settings of the classic question that the element has no field for
    // (its help window lines, a numeric question's display width) travel
    // with the element so that the classic file written back holds them
    // again. They are named entries kept behind the last field of this
    // level's block, where older readers stop; entries of names this
    // program does not use are written back as they were read.
    QByteArray ProprieteVultar(const QByteArray& Nom) const;
    bool IsProprieteVultar(const QByteArray& Nom) const;
    // An empty value removes the entry.
    void SetProprieteVultar(const QByteArray& Nom, const QByteArray& Valeur);
    // The help window lines of the classic question (`FenAide`).
    QStringList FenAide() const;
    void SetFenAide(const QStringList& Lignes);

    // ---- properties with behaviour ------------------------------------------------
    // Translated for the active language when the document translates.
    QString TexteUnite() const;
    void SetTexteUnite(const QString& Value) { FTexteUnite = Value; }
    QString LibelleCourt() const;
    void SetLibelleCourt(const QString& Value) { FLibelleCourt = Value; }
    // Resolved against the document.
    QString FichierScoresTexte() const;
    void SetFichierScoresTexte(const QString& Value) { FFichierScoresTexte = Value; }
    // Made on first use.
    TRD_DV_LTag& Tags();
    bool IsTagsExists() const { return FLTags != nullptr; }
    // The sound of the media plays as the element's audio bullet.
    bool IsPuceAudio() const;
    bool IsMetaDataExists() const { return GetIsMetaDataExists(); }
    bool IsMetasData() const { return GetIsMetasData(); }
    TDVMetaDataInterface* Metas() { return GetMetas(); }
    bool ViewCommand() const { return FViewCommand; }

    // ---- plain properties -----------------------------------------------------------
    bool UseTexteUnite() const { return FUseTexteUnite; }
    void SetUseTexteUnite(bool Value) { FUseTexteUnite = Value; }
    TTypeEmplacementTexte EmplacementTexteUnite() const { return FEmplacementTexteUnite; }
    void SetEmplacementTexteUnite(TTypeEmplacementTexte Value) { FEmplacementTexteUnite = Value; }
    bool UseFichierScoresTexte() const { return FUseFichierScoresTexte; }
    void SetUseFichierScoresTexte(bool Value) { FUseFichierScoresTexte = Value; }
    TDVRegleCalculScore& RegleCalculScore() { return *FRegleCalculScore; }
    const TDVRegleCalculScore& RegleCalculScore() const { return *FRegleCalculScore; }
    bool UseRegleCalculScoreParDefaut() const { return FUseRegleCalculScoreParDefaut; }
    void SetUseRegleCalculScoreParDefaut(bool Value) { FUseRegleCalculScoreParDefaut = Value; }
    bool IsFctFormule() const { return FIsFctFormule; }
    void SetIsFctFormule(bool Value) { FIsFctFormule = Value; }
    const QString& FctFormule() const { return FFctFormule; }
    void SetFctFormule(const QString& Value) { FFctFormule = Value; }
    bool SaisieAnytime() const { return FSaisieAnytime; }
    void SetSaisieAnytime(bool Value) { FSaisieAnytime = Value; }
    TObjLangue& TradLibelleCourt() { return FTradLibelleCourt; }
    const TObjLangue& TradLibelleCourt() const { return FTradLibelleCourt; }
    bool VoirHTML() const { return FVoirHTML; }
    void SetVoirHTML(bool Value) { FVoirHTML = Value; }
    TObjLangue& TradUnite() { return FTradUnite; }
    const TObjLangue& TradUnite() const { return FTradUnite; }
    const QString& ChampPublipostage() const { return fChampPublipostage; }
    void SetChampPublipostage(const QString& Value) { fChampPublipostage = Value; }
    bool ViewRepNonValide() const { return FViewRepNonValide; }
    void SetViewRepNonValide(bool Value) { FViewRepNonValide = Value; }
    bool StopOnQuestion() const { return FStopOnQuestion; }
    void SetStopOnQuestion(bool Value) { FStopOnQuestion = Value; }
    qint32 NbRepToAlea() const { return FNbRepToAlea; }
    void SetNbRepToAlea(qint32 Value) { FNbRepToAlea = Value; }
    bool FctExclude() const { return FFctExclude; }
    void SetFctExclude(bool Value) { FFctExclude = Value; }
    bool FctOnly() const { return FFctOnly; }
    void SetFctOnly(bool Value) { FFctOnly = Value; }
    bool FctConc() const { return FFctConc; }
    void SetFctConc(bool Value) { FFctConc = Value; }
    bool FctAlea() const { return FFctAlea; }
    void SetFctAlea(bool Value) { FFctAlea = Value; }
    // Each question as its classic number minus 1.
    TListInt& FctQuestions() { return *FFctQuestions; }
    const TListInt& FctQuestions() const { return *FFctQuestions; }
    TVultarMultimedia& VultarMultimedia() { return *FVultarMultimedia; }
    const TVultarMultimedia& VultarMultimedia() const { return *FVultarMultimedia; }
    // The table start met while the element was laid out as a table row;
    // never stored.
    TObjetDV* DebTabOwner() const { return FDebTabOwner; }

protected:
    bool FUseTexteUnite = false;
    QString FTexteUnite; // reference language
    TTypeEmplacementTexte FEmplacementTexteUnite = TTypeEmplacementTexte::tetApres;
    bool FUseFichierScoresTexte = false;
    std::unique_ptr<TDVRegleCalculScore> FRegleCalculScore;
    bool FUseRegleCalculScoreParDefaut = true;
    bool FIsFctFormule = false;
    QString FFctFormule;   // question references carry the prefix "Vv"
    QString FLibelleCourt; // reference language
    bool FSaisieAnytime = false;
    std::unique_ptr<TRD_DV_LTag> FLTags;
    TObjLangue FTradLibelleCourt;
    bool FVoirHTML = true;
    TObjLangue FTradUnite;
    TObjetDV* FDebTabOwner = nullptr;
    QString FFichierScoresTexte; // as stored
    QString fChampPublipostage;
    bool FViewRepNonValide = false;
    bool FViewCommand = true;
    bool FStopOnQuestion = false;
    qint32 FNbRepToAlea = 0;
    bool FFctExclude = false;
    bool FFctOnly = false;
    bool FFctConc = false;
    bool FFctAlea = false;
    std::unique_ptr<TListInt> FFctQuestions;
    std::unique_ptr<TVultarMultimedia> FVultarMultimedia;

private:
    void LitBloc(TStream& b);
    void LitProprietesVultar(TStream& b);
    void EcritProprietesVultar(TStream& b) const;

    // In the order read or first set; names are short strings of the file.
    std::vector<std::pair<QByteArray, QByteArray>> FProprietesVultar;
    // Bytes behind the last field that do not form entries: kept as read.
    QByteArray FResteBloc;
};
