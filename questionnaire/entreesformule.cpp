#include "questionnaire/entreesformule.h"

#include "base/textfunctions.h"
#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/randomgenerator.h"
#include "platform/tdatetime.h"
#include "questionnaire/tvultarparam.h"

#include <algorithm>

namespace {

thread_local TReleveEntrees* gReleve = nullptr;

} // namespace

TReleveEntrees::TReleveEntrees() : FPrecedent(gReleve)
{
    gReleve = this;
}

TReleveEntrees::~TReleveEntrees()
{
    gReleve = FPrecedent;
}

TReleveEntrees::Suspension::Suspension() : FReleve(gReleve)
{
    gReleve = nullptr;
}

TReleveEntrees::Suspension::~Suspension()
{
    gReleve = FReleve;
}

bool TReleveEntrees::EnCours()
{
    return gReleve != nullptr;
}

void TReleveEntrees::NoteQuestion(const TVultarQuestion* Question)
{
    if (gReleve == nullptr || Question == nullptr)
        return;
    std::vector<const TVultarQuestion*>& v = gReleve->FQuestions;
    if (std::find(v.begin(), v.end(), Question) == v.end())
        v.push_back(Question);
}

void TReleveEntrees::NoteHorloge()
{
    if (gReleve != nullptr)
        gReleve->FHorloge = true;
}

bool TReleveEntrees::LectureDansLeTexte()
{
    if (gReleve == nullptr || gReleve->FBudget <= 0)
        return false;
    --gReleve->FBudget;
    return true;
}

QDateTime MomentFormule()
{
    TReleveEntrees::NoteHorloge();
    return CurrentDateTime();
}

QDate JourFormule()
{
    TReleveEntrees::NoteHorloge();
    return Today();
}

qint32 HasardFormule(qint32 Borne)
{
    TReleveEntrees::NoteHorloge();
    return TReleveEntrees::EnCours() ? 0 : Random(Borne);
}

QString FormuleEvaluee(const QString& Formule)
{
    QString formule = Formule;
    if (formule.startsWith(QLatin1String("H(")) || formule.startsWith(QLatin1String("D("))) {
        formule.remove(0, 2);
        formule.chop(1);
    }
    return formule;
}

bool FormuleSonore(const QString& Formule)
{
    return SupprimeBlancs(MajusculeSansAccent(Formule)).contains(QLatin1String("@SON("));
}

TEntreesFormule EntreesFormule(TvultarParam& Questionnaire, const QString& Formule)
{
    // A sound is played, no value computed.
    if (FormuleSonore(Formule))
        return {};
    TReleveEntrees releve;
    try {
        Questionnaire.CalculeFormule(Formule);
    } catch (const Exception&) {
        // Refused or failing: what was read up to there is what it reads,
        // and data entry keeps the value such a formula holds.
    }
    return {releve.Questions(), releve.Horloge()};
}
