#include "entry/options/calculsignale.h"

#include "platform/messagebox.h"
#include "questionnaire/formulesrefusees.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarparam.h"

namespace {

// Tells the refusal of question `Question`'s formula, when it is one not told yet.
void SignaleRefusCalcul(TvultarParam& Param, qint32 Question)
{
    auto* calcul = dynamic_cast<TvultarCalcul*>(Param.GetQuestion(Question));
    if (!calcul)
        return;
    if (const QString refus = calcul->RefusNouveau(); !refus.isEmpty())
        ShowMessageBox(MessageRefusCalcul(calcul->Formule(), Question, refus), SCaptionSaisie,
                       MB_ICONWARNING);
}

} // namespace

void CalculeEtSignale(TvultarParam& Param, qint32 Question, TMediaPlayer* MP)
{
    Param.Calcul(Question, MP);
    SignaleRefusCalcul(Param, Question);
}

void SignaleFormulesRefusees(TvultarParam& Param, const QStringList& Autres)
{
    const QStringList refus = FormulesRefusees(Param) + Autres;
    if (refus.isEmpty())
        return;
    ShowMessageBox(QStringLiteral("Des formules de l'étude ne sont pas lues :\r\n") +
                       refus.join(QStringLiteral("\r\n")),
                   SCaptionSaisie, MB_ICONWARNING);
}

void SignaleRefusCalculs(TvultarParam& Param)
{
    // Asked at every respondent's end: the computed questions kept for the
    // order as it stands, not every question looked at; each taken as any
    // reader takes it.
    const qint32 n = qMin(Param.NBChamps(), Param.NbQuestionsAffichage());
    // A copy: a message shown lets the window read the questionnaire again.
    const std::vector<qint32> calculs = Param.PositionsCalculs();
    for (qint32 q : calculs)
        if (q >= 1 && q <= n)
            SignaleRefusCalcul(Param, q);
}
