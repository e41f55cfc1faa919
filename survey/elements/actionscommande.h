#pragma once
// The kinds of server action a command element carries. The deployed
// survey's server runs them; here they keep their settings, follow the
// document's changes, describe themselves and, for a few, write a fragment
// of the page (a download link's hidden field, a file input).
//
// A payload is either written directly or framed: an int32 size, then an
// inner block read on its own, whose unread rest is dropped.
#include "base/tobjectwithstream.h"
#include "base/tobjlangue.h"
#include "platform/tfont.h"
#include "survey/document/tlactformule.h"
#include "survey/document/tlactobjets.h"
#include "survey/document/tlactobjident.h"
#include "survey/document/tlactregrp.h"
#include "survey/document/tlinfo2base.h"
#include "survey/elements/tdv_action.h"
#include "survey/model/tparametremessagesmtp.h"

#include <memory>

class IDocumentDV;
class TObjetDV;

// The document of the command element that owns the action's list; null
// without list, owner or document.
IDocumentDV* DocumentAction(const TDV_Action& Action);

class TDV_ActInstallCGI : public TDV_Action
{
public:
    DECLARE_CLASS_NAME(TDV_ActInstallCGI, TDV_Action)
    using TDV_Action::TDV_Action;
    void SaveStream(TStream& Stream) override;
    void LoadStream(TStream& Stream) override;
    void Init() override;
    void Actualise(TInfoObjetDV& IAct) override;
    void Assign(const TPersistent& Source) override;
    QString Information() const override;

    QString RepertoireEnquete;
    qint32 EnquQuest = -1; // classic question number
};

class TDV_ActAdd2Base : public TDV_Action
{
public:
    DECLARE_CLASS_NAME(TDV_ActAdd2Base, TDV_Action)
    using TDV_Action::TDV_Action;
    void SaveStream(TStream& Stream) override;
    void LoadStream(TStream& Stream) override;
    void Init() override;
    void Actualise(TInfoObjetDV& IAct) override;
    void Assign(const TPersistent& Source) override;
    QString Information() const override;

    QString DataBaseName;
    QString TableName;
    TLInfo2Base Add2Base;
    QString CheminServeur;
    TLActObjIdent ListeChampsIdent;
    bool IsDernierIndividu = false;
};

class TDV_ActRecupFromBase : public TDV_ActAdd2Base
{
public:
    DECLARE_CLASS_NAME(TDV_ActRecupFromBase, TDV_ActAdd2Base)
    using TDV_ActAdd2Base::TDV_ActAdd2Base;
    void SaveStream(TStream& Stream) override;
    void LoadStream(TStream& Stream) override;
    void Init() override;
    void Assign(const TPersistent& Source) override;
    QString Information() const override;

    bool IsConcatenation = false;
    QString Separateur = QStringLiteral("/");
};

class TDV_ActExportExcel : public TDV_Action
{
public:
    DECLARE_CLASS_NAME(TDV_ActExportExcel, TDV_Action)
    explicit TDV_ActExportExcel(TLDV_Action* aParent);
    void SaveStream(TStream& Stream) override;
    void LoadStream(TStream& Stream) override;
    void Init() override;
    void Assign(const TPersistent& Source) override;
    QString Information() const override;
    // A hidden field that asks the server for the link to the file.
    void GetHTML(TStringList& Lines) override;
    void GetFichierAttached(TStringList& List) override;
    void ChangeLangueReference(qint32 LangueID) override;

    // "CMD_<command index>_<action index>"; empty outside a command.
    QString GetNameHTML() const;
    QString GetTitreLienHTML() const;
    // The link to a produced file at HRef.
    QString GetStrHTML(const QString& HRef) const;
    // The files as resolved by the document.
    QString GetModeleExcel() const;
    QString GetImageLien() const;

    QString ModeleExcel; // as stored
    TParametreMessageSMTP MessageSMTP;
    bool IsNomAleatoire = true;
    bool IsLienHTML = false;
    bool IsNomPredefinit = false;
    bool IsEnvoiMail = true;
    QString TitreLienHTML;
    QString ChampBase;
    bool IsImageLien = false;
    QString ImageLien; // as stored
    TFont Font;
    bool NePasEffacer = false;
};

class TDV_ActAffectation : public TDV_Action
{
public:
    DECLARE_CLASS_NAME(TDV_ActAffectation, TDV_Action)
    using TDV_Action::TDV_Action;
    void SaveStream(TStream& Stream) override;
    void LoadStream(TStream& Stream) override;
    void Init() override;
    void Actualise(TInfoObjetDV& IAct) override;
    void Assign(const TPersistent& Source) override;
    QString Information() const override;

    // The stored name, or nothing when it is blank.
    QString Nom() const;
    void SetNom(const QString& Value) { FNom = Value; }

    TLActFormule Formules;

private:
    QString FNom;
};

class TDV_ActRegroupe : public TDV_Action
{
public:
    DECLARE_CLASS_NAME(TDV_ActRegroupe, TDV_Action)
    using TDV_Action::TDV_Action;
    void SaveStream(TStream& Stream) override;
    void LoadStream(TStream& Stream) override;
    void Init() override;
    void Actualise(TInfoObjetDV& IAct) override;
    void Assign(const TPersistent& Source) override;
    QString Information() const override;

    // The stored name, else the 1-based position once the action has one.
    QString Nom() const;
    void SetNom(const QString& Value) { FNom = Value; }

    TLActRegrp Regroupements;

private:
    QString FNom;
};

class TDV_ActSavePageHTML : public TDV_Action
{
public:
    DECLARE_CLASS_NAME(TDV_ActSavePageHTML, TDV_Action)
    using TDV_Action::TDV_Action;
    void SaveStream(TStream& Stream) override;
    void LoadStream(TStream& Stream) override;
    void Init() override;
    void Actualise(TInfoObjetDV& IAct) override;
    void Assign(const TPersistent& Source) override;
    QString Information() const override;
    void GetFichierAttached(TStringList& List) override;
    void ChangeLangueReference(qint32 LangueID) override;

    // The three ways of naming the file exclude each other, and so do the
    // link and the display of the page: setting one on sets the others off.
    bool IsNomAleatoire() const { return FIsNomAleatoire; }
    void SetIsNomAleatoire(bool Value);
    bool IsNomPredefinit() const { return FIsNomPredefinit; }
    void SetIsNomPredefinit(bool Value);
    bool IsNomPredefinitQuest() const { return FIsNomPredefinitQuest; }
    void SetIsNomPredefinitQuest(bool Value);
    bool IsLienHTML() const { return FIsLienHTML; }
    void SetIsLienHTML(bool Value);
    bool IsAfficherPage() const { return FIsAfficherPage; }
    void SetIsAfficherPage(bool Value);
    QString GetImageLien() const;

    QString ChampBase;
    qint32 ChampQuest = -1;
    QString TitreLienHTML;
    bool IsImageLien = false;
    QString ImageLien; // as stored
    bool IsAffecterQuest = false;
    qint32 AffecterQuest = -1;
    bool IsPDF = false;

private:
    bool FIsNomAleatoire = true;
    bool FIsNomPredefinit = false;
    bool FIsNomPredefinitQuest = false;
    bool FIsLienHTML = false;
    bool FIsAfficherPage = true;
};

class TDV_ActSaveFlotPageHTMLenPDF : public TDV_Action
{
public:
    DECLARE_CLASS_NAME(TDV_ActSaveFlotPageHTMLenPDF, TDV_Action)
    using TDV_Action::TDV_Action;
    void SaveStream(TStream& Stream) override;
    void LoadStream(TStream& Stream) override;
    void Init() override;
    void Actualise(TInfoObjetDV& IAct) override;
    void Assign(const TPersistent& Source) override;
    QString Information() const override;

    bool IsNomAleatoire() const { return FIsNomAleatoire; }
    void SetIsNomAleatoire(bool Value);
    bool IsNomPredefinitQuest() const { return FIsNomPredefinitQuest; }
    void SetIsNomPredefinitQuest(bool Value);

    qint32 ChampQuest = -1;
    bool IsAffecterQuest = false;
    qint32 AffecterQuest = -1;
    bool IsPageStart = false;
    qint32 PageStart = -1;
    bool ExclurePageStart = false;

private:
    bool FIsNomAleatoire = false;
    bool FIsNomPredefinitQuest = false;
};

class TDV_ActAddIndividusFromFile : public TDV_Action
{
public:
    DECLARE_CLASS_NAME(TDV_ActAddIndividusFromFile, TDV_Action)
    using TDV_Action::TDV_Action;
    void SaveStream(TStream& Stream) override;
    void LoadStream(TStream& Stream) override;
    void Init() override;
    void Actualise(TInfoObjetDV& IAct) override;
    void Assign(const TPersistent& Source) override;
    QString Information() const override;
    // The label and a file input named after the action.
    void GetHTML(TStringList& Lines) override;
    void ListeObjLangue(TLObjLangue& Lst) override;

    // "CMD_<command index>_Act_<action index>".
    QString GetNameHTML() const;
    // In the active language when the document translates.
    QString Libelle() const;
    void SetLibelle(const QString& Value);
    const QString& LibelleStocke() const { return FLibelle; }

    TLInfo2Base Correspondance;
    TObjLangue TradLibelle;

private:
    QString FLibelle; // reference language
};

class TDV_ActSendMailIndividus : public TDV_Action
{
public:
    DECLARE_CLASS_NAME(TDV_ActSendMailIndividus, TDV_Action)
    explicit TDV_ActSendMailIndividus(TLDV_Action* aParent);
    void SaveStream(TStream& Stream) override;
    void LoadStream(TStream& Stream) override;
    void Init() override;
    void Assign(const TPersistent& Source) override;
    QString Information() const override;
    void ListeObjLangue(TLObjLangue& Lst) override;

    qint32 IndividusFromAction = -1;
    TParametreMessageSMTP MessageSMTP;
};

class TDV_ActAddIndividus2Base : public TDV_Action
{
public:
    DECLARE_CLASS_NAME(TDV_ActAddIndividus2Base, TDV_Action)
    using TDV_Action::TDV_Action;
    void SaveStream(TStream& Stream) override;
    void LoadStream(TStream& Stream) override;
    void Init() override;
    void Actualise(TInfoObjetDV& IAct) override;
    void Assign(const TPersistent& Source) override;
    QString Information() const override;

    qint32 IndividusFromAction = -1;
    qint32 ActionAdd2Base = -1; // absolute index of an element
    qint32 Commande = -1;
};

// What an hours calculation reads of a weekly planner: the date and time
// questions of its range, each possibly missing.
class IPlageHorairePlanning
{
public:
    virtual ~IPlageHorairePlanning() = default;
    virtual TObjetDV* HoraireDebDateObj() const = 0;
    virtual TObjetDV* HoraireFinDateObj() const = 0;
    virtual TObjetDV* HoraireDebHeureObj() const = 0;
    virtual TObjetDV* HoraireFinHeureObj() const = 0;
};

enum class TTypeCalculHoraire : quint8 { tchNone, tchPlageHoraire, tchNormal };

class TDV_ActCalculHoraire : public TDV_Action
{
public:
    DECLARE_CLASS_NAME(TDV_ActCalculHoraire, TDV_Action)
    using TDV_Action::TDV_Action;
    void SaveStream(TStream& Stream) override;
    void LoadStream(TStream& Stream) override;
    void Init() override;
    void Actualise(TInfoObjetDV& IAct) override;
    void Assign(const TPersistent& Source) override;
    QString Information() const override;
    // The elements found again from the stored indexes.
    void MajObjetsDV();

    TObjetDV* HoraireDebDateObj() const { return FHoraireDebDateObj; }
    TObjetDV* HoraireFinDateObj() const { return FHoraireFinDateObj; }
    TObjetDV* HoraireDebHeureObj() const { return FHoraireDebHeureObj; }
    TObjetDV* HoraireFinHeureObj() const { return FHoraireFinHeureObj; }
    // The four indexes of older payloads: start date, end date, start time,
    // end time. Read, used to find the elements, never written.
    qint32 IndexAncien(int i) const { return FIndexAncien[i]; }
    void SetIndexAncien(int i, qint32 Value) { FIndexAncien[i] = Value; }

    qint32 WeeklyPlannerIdx = -1;
    TObjetDV* WeeklyPlannerObj = nullptr;
    qint32 CalculDestinationIdx = -1;
    TObjetDV* CalculDestinationObj = nullptr;
    qint32 CalculCalcMoisIdx = -1;
    TObjetDV* CalculCalcMoisObj = nullptr;
    TTypeCalculHoraire TypeCalculConditionOk = TTypeCalculHoraire::tchPlageHoraire;
    TTypeCalculHoraire TypeCalculConditionNOk = TTypeCalculHoraire::tchPlageHoraire;
    QString ConditionCalcul;

private:
    qint32 FIndexAncien[4] = {-1, -1, -1, -1};
    TObjetDV* FHoraireDebDateObj = nullptr;
    TObjetDV* FHoraireFinDateObj = nullptr;
    TObjetDV* FHoraireDebHeureObj = nullptr;
    TObjetDV* FHoraireFinHeureObj = nullptr;
};

// One question of a recap file: an element and its stored index.
class TDV_ActionStructureRecapItem : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TDV_ActionStructureRecapItem"); }
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TDV_ActionStructureRecapItem& Source);
    // Refreshed from the element when there is one.
    qint32 QuestionIdx();
    qint32 QuestionIdxLu() const { return FQuestionIdx; }
    void SetQuestionIdx(qint32 Value) { FQuestionIdx = Value; }

    TObjetDV* Question = nullptr;

private:
    qint32 FQuestionIdx = -1;
};

class TDV_ActionStructureRecap : public TLActObjets<TDV_ActionStructureRecapItem>
{
public:
    QString ClassName() const override { return QStringLiteral("TDV_ActionStructureRecap"); }
    TDV_ActionStructureRecapItem* Add();
    using TLActObjets<TDV_ActionStructureRecapItem>::Add;
};

class TDV_ActSaveRecap : public TDV_Action
{
public:
    DECLARE_CLASS_NAME(TDV_ActSaveRecap, TDV_Action)
    using TDV_Action::TDV_Action;
    void SaveStream(TStream& Stream) override;
    void LoadStream(TStream& Stream) override;
    void Init() override;
    void Actualise(TInfoObjetDV& IAct) override;
    void Assign(const TPersistent& Source) override;
    QString Information() const override;

    bool IsNomAleatoire() const { return FIsNomAleatoire; }
    void SetIsNomAleatoire(bool Value);
    bool IsNomPredefinitQuest() const { return FIsNomPredefinitQuest; }
    void SetIsNomPredefinitQuest(bool Value);
    // Refreshed from their elements.
    qint32 ChampQuestIdx();
    qint32 AffecterQuestIdx();
    void SetChampQuestIdx(qint32 Value) { FChampQuestIdx = Value; }
    void SetAffecterQuestIdx(qint32 Value) { FAffecterQuestIdx = Value; }

    TObjetDV* ChampQuestObj = nullptr;
    bool IsAffecterQuest = false;
    TObjetDV* AffecterQuestObj = nullptr;
    TDV_ActionStructureRecap StructureRecap;

private:
    bool FIsNomAleatoire = true;
    bool FIsNomPredefinitQuest = false;
    qint32 FChampQuestIdx = -1;
    qint32 FAffecterQuestIdx = -1;
};

// Registers the kinds in the action family.
void RegistreActionsCommande();
