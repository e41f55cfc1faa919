/*
 * Leaves the window for another entry screen and takes back its outcome: the question it stopped
 * on, the first respondent stored and the one taken up again. The window stays hidden meanwhile.
 * RetourDUnAutreMode then settles from these whether the current question is simply displayed
 * again. A second command opens a dialogue on whichever answer list the display uses.
 */
#include "entry/shell/tfoprinc.h"

#include "entry/screens/tdlgfindmod.h"
#include "entry/screens/tsaisiekilometrique.h"
#include "entry/shell/tapropos7.h"
#include "platform/messagebox.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquestion.h"
#include "respondents/tvultarsaisie.h"

#include <QAction>
#include <QLabel>

void TFoPrinc::ConnecteKilometrique()
{
    connect(Action(QStringLiteral("Kilometrique1")), &QAction::triggered, this,
            Garde(&TFoPrinc::Kilometrique1Execute));
    connect(Action(QStringLiteral("ActFindModal")), &QAction::triggered, this,
            Garde(&TFoPrinc::ActFindModalExecute));
}

void TFoPrinc::Kilometrique1Execute()
{
    if (!AutreModePermis())
        return;
    qint32 q = 0;
    qint32 premier = 0;
    qint32 reprise = -1;
    {
        // The block sets the order of the return: the window is shown again, then the screen is
        // destroyed, and only then is a question displayed.
        TSaisieKilometrique ecran(this);
        ecran.SetIndividuRepris(IndividuReprisPourAutreMode(), ReprisePourAutreMode());
        ecran.OnAPropos = [&ecran](const QString& aide, const QString& titre) {
            TAPropos7 propos(&ecran);
            propos.ExecuteModalKey(aide, titre);
        };
        hide();
        // The window comes back whatever the screen raised.
        struct TReaffiche
        {
            TFoPrinc* f;
            ~TReaffiche() { f->show(); }
        } reaffiche{this};
        try {
            q = ecran.Execute(FSaisie.get(), FQuestion, NbLgnHistoKilo, BipSurErreur);
        } catch (const std::exception& e) {
            ShowMessageBox(QString::fromUtf8(e.what()), QStringLiteral("Saisie"), MB_OK | MB_ICONERROR);
        }
        // Read after the catch, so respondents stored before a failure still count.
        premier = ecran.PremierEnregistre();
        reprise = ecran.IndividuRepris();
    }
    // After a failure q is still 0, and the window keeps its own question.
    if (q >= 1 && q <= FParam->NBChamps())
        FQuestion = q;
    // The row left being keyed stays with its answers, and the window goes
    // on with it; after a store it is a respondent of its own once it
    // holds an answer.
    bool entame = false;
    for (qint32 i = 1; i <= FParam->NBChamps() && !entame; ++i)
        entame = FParam->GetQuestion(i)->Repondu;
    if (!RetourDUnAutreMode(premier, entame, reprise))
        AfficheQ();
}

void TFoPrinc::ActFindModalExecute()
{
    if (!dynamic_cast<TvultarQuali*>(FParam->GetQuestionLien(FQuestion)))
        return;
    TDlgFindMod dlg(this);
    dlg.Execute(Action(QStringLiteral("Classique1"))->isChecked() ? SaisieQuali : SaisieQuali2);
}
