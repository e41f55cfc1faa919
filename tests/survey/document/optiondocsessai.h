#pragma once
// Stand-ins for the option documents of higher libraries, registered by name
// as those libraries will register theirs. The data-entry and "TORVELIN"
// classes stay unregistered in this binary: their records take the paths of
// unknown classes.
#include "base/tcstmlmsglangues.h"
#include "survey/document/classesoptiondoc.h"
#include "survey/document/ioptiondocmessages.h"
#include "survey/document/registersurveydocument.h"
#include "survey/document/toptiondoccustom.h"

class TOptionDocOMR : public TOptionDocCustom
{
public:
    DECLARE_CLASS_NAME(TOptionDocOMR, TOptionDocCustom)
    using TOptionDocCustom::TOptionDocCustom;
};

// Keeps the message handler the document hands it.
class TOptionDocKordane : public TOptionDocCustom, public IOptionDocMessages
{
public:
    DECLARE_CLASS_NAME(TOptionDocKordane, TOptionDocCustom)
    using TOptionDocCustom::TOptionDocCustom;
    void SetOnMessages(const TNotifyEventMessages& Handler) override { FOnMessages = Handler; }
    TCstmLMSGLangues* Messages() override { return &FMessages; }
    TNotifyEventMessages FOnMessages;
    TCstmLMSGLangues FMessages;
};

inline void RegisterOptionDocsEssai()
{
    RegisterSurveyDocumentClasses();
    RegisterOptionDoc<TOptionDocOMR>();
    RegisterOptionDoc<TOptionDocKordane>();
}
