#pragma once
// Elements that carry work for the deployed survey's server rather than
// content for the respondent: the command with its ordered actions, and the
// mail sent when its page is validated.
#include "survey/elements/tldv_action.h"
#include "survey/model/tobjetdv.h"
#include "survey/model/tparametremessagesmtp.h"

#include <memory>

class TDVCommand : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVCommand, TObjetDV)
    explicit TDVCommand(TObject* AOwner);
    ~TDVCommand() override;

    void Init(const QString& Fld) override;
    QString GetTypeObjet() const override;
    // The element's data, then the action stream to the end of the block.
    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    void Actualise(TInfoObjetDV& IODV) override;
    int ChangeLangueReference(qint32 LangueID) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    void GetFichierAttached(TStringList& TSL) override;
    TLObjLangue* GetListeObjLangue() override;
    // Each action writes its fragment into the body of the page.
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;

    TLDV_Action& LstActions() { return *FLstActions; }
    const TLDV_Action& LstActions() const { return *FLstActions; }

private:
    std::unique_ptr<TLDV_Action> FLstActions;
};

class TDVSendMail : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVSendMail, TObjetDV)
    explicit TDVSendMail(TObject* AOwner);
    ~TDVSendMail() override;

    void Init(const QString& Fld) override;
    QString GetTypeObjet() const override;
    // The mail's own layout, not the object record the actions use for the
    // same settings; the subject and acknowledgement are written as stored.
    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    void Actualise(TInfoObjetDV& IODV) override;
    using TObjetDV::CopySource;
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override;
    void GetFichierAttached(TStringList& TSL) override;
    TLObjLangue* GetListeObjLangue() override;

    TParametreMessageSMTP& MessageSMTP() { return *FMessageSMTP; }
    const TParametreMessageSMTP& MessageSMTP() const { return *FMessageSMTP; }
    bool EnvoiMessageAlaValidationPage = true;

private:
    std::unique_ptr<TParametreMessageSMTP> FMessageSMTP;
};
