/*
 * Tells the operator that sub-questionnaire members are not entered in the current mode.
 * SignaleUneFois takes its text from Avis, which walks the questions and names those
 * EstSsQuestionnaire recognises, then shows it unless the study is in a set that lasts for the
 * run.
 */
#include "entry/screens/membresfenetre.h"

#include "platform/messagebox.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarssquest.h"

#include <QFileInfo>
#include <QSet>
#include <QStringList>

namespace {

// The studies already told in this run, by questionnaire file.
QSet<QString>& EtudesAverties()
{
    static QSet<QString> etudes;
    return etudes;
}

} // namespace

namespace MembresFenetre {

bool EstSsQuestionnaire(const TVultarQuestion* Q)
{
    // A null Q gives false, since casting a null pointer yields null.
    return dynamic_cast<const TvultarSsQuest*>(Q) != nullptr;
}

QString TexteALaQuestion()
{
    return QStringLiteral("Ses membres se saisissent dans la fenêtre de saisie, pas dans ce mode.");
}

QString Avis(TvultarParam& Param)
{
    QStringList questions;
    for (qint32 q = 1; q <= Param.NBChamps(); ++q) {
        TVultarQuestion* question = Param.GetQuestion(q);
        if (!EstSsQuestionnaire(question))
            continue;
        // Only the first title line is used; when it is blank the entry is just "question 4".
        const QString titre =
            question->GetTitre().Count() > 0 ? question->GetTitre()[0].trimmed() : QString();
        questions << (titre.isEmpty() ? QStringLiteral("question %1").arg(q)
                                      : QStringLiteral("question %1 « %2 »").arg(q).arg(titre));
    }
    if (questions.isEmpty())
        return {};
    return QStringLiteral(
               "Les membres des sous-questionnaires (%1) ne se saisissent pas dans ce mode.\r\n"
               "Saisissez-les dans la fenêtre de saisie, à leur question, en corrigeant l'individu "
               "une fois enregistré.")
        .arg(questions.join(QStringLiteral(", ")));
}

void SignaleUneFois(TvultarParam& Param)
{
    const QString avis = Avis(Param);
    if (avis.isEmpty())
        return;
    // The absolute path in capitals gives one key for a file opened by a relative name or in
    // another letter case.
    const QString etude = QFileInfo(Param.GetNomFichier()).absoluteFilePath().toUpper();
    if (EtudesAverties().contains(etude))
        return;
    // Recorded before the box opens, so a call made while it is up stays silent.
    EtudesAverties().insert(etude);
    ShowMessageBox(avis, QStringLiteral("Saisie"), MB_OK | MB_ICONINFORMATION);
}

} // namespace MembresFenetre
