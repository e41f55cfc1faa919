#pragma once
// What the program sets up before its first window (the classes its files
// name, the printer of paper forms, font substitutes, the interface
// language) and its windows, in the order it makes them. The program and the
// speed bench both start through these, so that the bench times the program
// as it is built.
#include "base/languageswitch.h"
#include "entry/options/toptiondocvultar.h"
#include "entry/screens/imprimantepapier.h"
#include "entry/screens/tsaisierapide.h"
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

#include <QString>

inline void PrepareProgramme()
{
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
    SwitchLanguageByCode(QStringLiteral("ENG"));
}

// The main window, the data module, the start dialog and the quick-entry
// screen; the application's help file and title are set between them as the
// windows expect.
struct FenetresProgramme
{
    bool FAide = (ApplicationControl::Current().SetHelpFile(QStringLiteral("Saisie.Hlp")), true);
    TFoPrinc Principal;
    TDataModule1 Module;
    bool FTitre = (ApplicationControl::Current().SetTitle(QStringLiteral("Saisie Vultar 7.0")), true);
    TFo_Saisie Dialogue{&Principal};
    TSaisieRapide Rapide;
};
