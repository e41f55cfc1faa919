#include "entry/options/calculsignale.h"

#include "platform/messagebox.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarparam.h"

void CalculeEtSignale(TvultarParam& Param, qint32 Question, TMediaPlayer* MP)
{
    Param.Calcul(Question, MP);
    auto* calcul = dynamic_cast<TvultarCalcul*>(Param.GetQuestion(Question));
    if (!calcul)
        return;
    if (const QString refus = calcul->RefusNouveau(); !refus.isEmpty())
        ShowMessageBox(MessageRefusCalcul(calcul->Formule(), Question, refus), SCaptionSaisie,
                       MB_ICONWARNING);
}

void SignaleRefusCalculs(TvultarParam& Param)
{
    for (qint32 q = 1; q <= Param.NBChamps(); ++q) {
        auto* calcul = dynamic_cast<TvultarCalcul*>(Param.GetQuestion(q));
        if (!calcul)
            continue;
        if (const QString refus = calcul->RefusNouveau(); !refus.isEmpty())
            ShowMessageBox(MessageRefusCalcul(calcul->Formule(), q, refus), SCaptionSaisie, MB_ICONWARNING);
    }
}

QString MessageRefusCalcul(const QString& Formule, qint32 Question, const QString& Refus)
{
    return QStringLiteral("La formule \"%1\" de la question %2 n'est pas calculée : %3")
        .arg(Formule, QString::number(Question), Refus);
}
