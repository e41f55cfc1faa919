#pragma once
// The settings a survey document carries for the mobile interviewing
// application, under the identifier "KORDANE", with the application's texts
// beside them. This program stores, copies and reloads them and keeps the
// texts' languages in step with the document; it never acts on them.
#include "survey/document/ioptiondocmessages.h"
#include "survey/document/tdvobjident.h"
#include "survey/document/toptiondocgen.h"
#include "survey/questions/tlmsglangueskordane.h"

enum class TTypeKordaneIdent : quint8 {
    tmiSaisieUniquePourUn = 0,
    tmiSaisieMultiplePourUn = 1,
    tmiSaisieMultiplePourTous = 2,
};

class TOptionDocKordane : public TOptionDocGen, public IOptionDocMessages
{
public:
    DECLARE_CLASS_NAME(TOptionDocKordane, TOptionDocGen)
    // The identification list and the message set are members, so they
    // exist before `New` runs `Init`, which uses them.
    explicit TOptionDocKordane(TMFParametres* AParent);

    // After the identifier's sub-block: int32 size, then the settings.
    void LoadStream(TStream& Flx) override;
    void SaveStream(TStream& Flx) override;
    // The message set is left alone: its texts outlive a reset.
    void Init() override;
    // Every setting, the identification list and an own copy of the message
    // set; the identifier stays.
    void Assign(const TOptionDocGen& Source) override;
    using TOptionDocGen::Assign;

    // The document's link to the message set.
    void SetOnMessages(const TNotifyEventMessages& Handler) override { FMessages.SetOnMessages(Handler); }
    TCstmLMSGLangues* Messages() override { return &FMessages; }
    const TNotifyEventMessages& OnMessages() const { return FMessages.OnMessages(); }

    TLMsgLanguesKordane& MessagesKordane() { return FMessages; }
    // Kept in memory only: never stored.
    TDVObjIdent& ChampsIdent() { return FChampsIdent; }

    bool ShowQuitterSaisie = false;
    bool ViewByRubrique = true;
    QString CodeSurvey;
    bool UseTimerFinDeSaisie = false;
    qint32 TimerFinDeSaisie = 0;
    bool UseBoutonRetourAccueil = true;
    bool SynchroAuto = false;
    bool AutoSubmit = false;
    qint32 NoPagePWD = 1;
    bool GestionParMotDePasse = false;
    TTypeKordaneIdent TypeIdentification = TTypeKordaneIdent::tmiSaisieUniquePourUn;
    qint32 Zoom = 100;

private:
    TLMsgLanguesKordane FMessages;
    TDVObjIdent FChampsIdent;
};
