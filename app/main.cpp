// The data-entry program: builds the application and its forms, then lets
// start-up decide between the start dialog and a study named on the command
// line.
#include "base/exceptiontracking.h"
#include "base/languageswitch.h"
#include "base/logfile.h"
#include "entry/options/toptiondocvultar.h"
#include "entry/screens/imprimantepapier.h"
#include "entry/screens/tsaisierapide.h"
#include "entry/shell/demarrage.h"
#include "entry/shell/tdatamodule1.h"
#include "entry/shell/tfo_saisie.h"
#include "entry/shell/tfoprinc.h"
#include "paper/drawings/registerpaperdrawings.h"
#include "paper/layout/registerpaperlayout.h"
#include "platform/applicationcontrol.h"
#include "platform/tfont.h"
#include "respondents/tvultarobjinternecustom.h"
#include "survey/document/registersurveydocument.h"
#include "survey/elements/registreclassesdv.h"
#include "survey/elements/registreemetteurspages.h"
#include "survey/model/registersurveymodel.h"
#include "survey/questions/lecturescorequali.h"
#include "survey/questions/registrequestionsdv.h"

#include <QApplication>

namespace {

void JournaliseException(const TrackedException& exception)
{
    QString ligne = QStringLiteral("Exception %1 : %2").arg(exception.TypeName, exception.Message);
    for (const QString& appel : exception.Stack)
        ligne += QStringLiteral("\r\n    ") + appel;
    WriteLogLine(ligne);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The program ends through its own quit paths only (the main window's
    // closing, a study that cannot open): a box or screen closing while the
    // main window is hidden must not end it with the respondent being keyed.
    application.setQuitOnLastWindowClosed(false);
    QCoreApplication::setApplicationVersion(QStringLiteral(SAISIE_VERSION));

    RegisterObjInterneClasses();
    RegisterSurveyModelClasses();
    RegisterSurveyDocumentClasses();
    RegisterPaperLayoutClasses();
    RegisterPaperDrawingsClasses();
    InstalleImprimantePapier();
    RegisterEntryOptionsClasses();
    RegistreClassesObjetsDV();
    RegistreClassesQuestionsDV();
    RegistreClassesActionsDV();
    EnregistreEmetteursPages();
    EnregistreLecteurScoreQuali();
    RegisterFontSubstitutes();
    StartExceptionTracking(JournaliseException);
    SwitchLanguageByCode(QStringLiteral("ENG"));

    ApplicationControl& controle = ApplicationControl::Current();
    controle.SetHelpFile(QStringLiteral("Saisie.Hlp"));

    TFoPrinc principal;
    TDataModule1 module;
    controle.SetTitle(QStringLiteral("Saisie Vultar 7.0"));
    TFo_Saisie dialogue(&principal);
    TSaisieRapide rapide;

    int code = 0;
    if (!DemarreProgramme(principal, dialogue))
        code = 1;
    else if (!controle.Terminated())
        application.exec();
    StopExceptionTracking();
    return code;
}
