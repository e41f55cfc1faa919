/*
 * Goes through a questionnaire's questions in display order and collects a message for each
 * formula that is refused, computed formulas and conditions alike. A refusal is a non-empty
 * reason, which is wrapped with the formula text and the question number; an empty list means that
 * nothing was refused.
 */
#include "questionnaire/formulesrefusees.h"

#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarparam.h"

QStringList FormulesRefusees(TvultarParam& Param)
{
    // The questions a formula names, as the tree bound to the questionnaire
    // takes them: «Vn» by screen, REPONDU by display position.
    const TQuestionExiste existe = [&Param](qint32 n, bool ecran) {
        return n >= 1 && n <= (ecran ? Param.NbVraiChamps() : Param.GetNBChamps());
    };
    QStringList refus;
    for (qint32 q = 1; q <= Param.NBChamps(); ++q) {
        TVultarQuestion* question = Param.GetQuestion(q);
        if (auto* calcul = dynamic_cast<TvultarCalcul*>(question))
            if (const QString r = RefusFormuleCalculee(calcul->Formule(), existe); !r.isEmpty())
                refus.append(MessageRefusCalcul(calcul->Formule(), q, r));
        if (TStxConditionnel* condition = question ? question->VoirConditionnel() : nullptr)
            if (const QString r = Param.RefusConditionnel(condition->Formule); !r.isEmpty())
                refus.append(MessageRefusConditionnel(condition->Formule, q, r));
    }
    return refus;
}

QString MessageRefusConditionnel(const QString& Formule, qint32 Question, const QString& Refus)
{
    // The three texts go in through one arg call, so a "%2" typed inside the formula stays as it
    // is; chained calls would put the question number there.
    return QStringLiteral("La condition \"%1\" de la question %2 n'est pas lue : %3 ; la question est posée")
        .arg(Formule, QString::number(Question), Refus);
}
