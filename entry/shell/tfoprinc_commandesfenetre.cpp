// Help, about box, full screen and the printing of respondents from the
// main window's commands.
#include "entry/shell/tfoprinc.h"

#include "base/tlistint.h"
#include "entry/options/dossiersprogramme.h"
#include "entry/screens/tmarlprinter.h"
#include "entry/shell/tapropos7.h"
#include "entry/shell/tdiachxindiv.h"
#include "entry/shell/tdlgpatientez.h"
#include "entry/shell/tmarlmeter.h"
#include "entry/shell/tmarlovcsplitter.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "platform/shellopen.h"
#include "platform/tinifile.h"
#include "platform/winpath.h"
#include "respondents/tvultarsaisie.h"

#include <QAction>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSpinBox>
#include <QTextEdit>

void TFoPrinc::ConnecteCommandesFenetre()
{
    connect(Action(QStringLiteral("Aide2")), &QAction::triggered, this, Garde([this] { Aide2Click(); }));
    connect(Action(QStringLiteral("APropos2")), &QAction::triggered, this,
            Garde([this] { APropos2Click(); }));
    connect(Action(QStringLiteral("Plein1")), &QAction::triggered, this, Garde([this] { Plein1Click(); }));
    connect(Action(QStringLiteral("Imprimerlesindividus1")), &QAction::triggered, this,
            Garde([this] { Imprimerlesindividus1Click(); }));
    connect(Action(QStringLiteral("Imprimerlafichecourante1")), &QAction::triggered, this,
            Garde([this] { Imprimerlafichecourante1Click(); }));
    Mo_Titre->installEventFilter(this);
}

void TFoPrinc::Mo_TitreEnter()
{
    Panel3->setFocus();
}

void TFoPrinc::Aide2Click()
{
    const QString aide = GetDossierProgramme() + QStringLiteral("VultarFra5_5.chm");
    // The key must answer something, even where the help was not installed.
    if (!FileExists(aide)) {
        ShowMessageBox(QStringLiteral("Le fichier d'aide %1 est introuvable.").arg(ToNativePath(aide)),
                       SCaptionSaisie, MB_OK | MB_ICONINFORMATION);
        return;
    }
    ShellOpen::Open(aide, {});
}

void TFoPrinc::APropos2Click()
{
    TAPropos7 propos(this);
    propos.ExecuteModalKey(GetDossierProgramme() + QStringLiteral("SupportFRA.hlp"),
                           QStringLiteral("Saisie pour Vultar 7"));
}

void TFoPrinc::Plein1Click()
{
    QAction* plein = Action(QStringLiteral("Plein1"));
    // The action is checkable: the trigger has already inverted it.
    const bool entrer = plein->isChecked();
    setUpdatesEnabled(false);
    if (!entrer) {
        setWindowFlag(Qt::FramelessWindowHint, false);
        Panel1->show();
        // The border is back: at the full screen's size the bottom of the
        // window, its status line with it, would lie past the screen's edge.
        setWindowState(FEtatAvantPleinEcran & ~Qt::WindowFullScreen);
        if (!FGeometrieAvantPleinEcran.isEmpty() && !(FEtatAvantPleinEcran & Qt::WindowMaximized))
            setGeometry(FGeometrieAvantPleinEcran);
        show();
    } else {
        FEtatAvantPleinEcran = windowState();
        FGeometrieAvantPleinEcran = normalGeometry().isValid() ? normalGeometry() : geometry();
        OvcSplitterListe_Question->SetPosition(0);
        setWindowFlag(Qt::FramelessWindowHint, true);
        const QRect ecran = screen() != nullptr ? screen()->geometry() : QRect(0, 0, 1024, 768);
        const TIniFile pre(ChangeFileExt(FLeFichier, QStringLiteral(".PRE")), TIniFile::Compagnon);
        const QString mep = QStringLiteral("MEP");
        Panel1->hide();
        show();
        // Placed once shown: showing again after the change of border would
        // resize the window to its own liking.
        setGeometry(pre.ReadInteger(mep, QStringLiteral("PEX1"), 0),
                    pre.ReadInteger(mep, QStringLiteral("PEY1"), 0),
                    pre.ReadInteger(mep, QStringLiteral("PEX2"), ecran.width()),
                    pre.ReadInteger(mep, QStringLiteral("PEY2"), ecran.height()));
    }
    setUpdatesEnabled(true);
}

bool TFoPrinc::ImprimeFicheCommande(qint32 Individu)
{
    TListInt questions;
    for (qint32 q : ListeDesQuestionsImprimable)
        questions.Add(q);
    return ImprimeFicheReponses(FSaisie.get(), FLeFichier, QString(), &questions,
                                Action(QStringLiteral("ImprimeScore201"))->isChecked(),
                                Action(QStringLiteral("ImprimeScore1"))->isChecked(),
                                Action(QStringLiteral("ImprimeCorrige1"))->isChecked(), Individu);
}

void TFoPrinc::Imprimerlesindividus1Click()
{
    if (!FSaisie)
        return;
    qint32 nombre = 0;
    try {
        FSaisie->SetOuvert(true);
        nombre = FSaisie->NbIndividus();
    } catch (const Exception& e) {
        ShowMessageBox(e.Message(), QStringLiteral("Attention"), MB_OK | MB_ICONWARNING);
        return;
    }
    if (nombre <= 0) {
        FSaisie->SetOuvert(false);
        ShowMessageBox(QStringLiteral("Il n'y a pas d'individu enregistré"), QStringLiteral("Attention"),
                       MB_OK | MB_ICONWARNING);
        return;
    }
    // The data file closes again however the printing ends; a failure
    // (no printer, a refused job) reaches the command's guard after that.
    struct Referme
    {
        TvultarSaisie& Saisie;
        ~Referme()
        {
            try {
                Saisie.SetOuvert(false);
            } catch (...) {
            }
        }
    } referme{*FSaisie};
    TDiaChxIndiv choix(this);
    const bool choisi = choix.Execute(nombre);
    const qint32 premier = choix.Se1->value();
    const qint32 dernier = choix.Se2->value();
    if (!choisi || !TSPrintDialog(this).Execute())
        return;
    // One document for all of them: printed to a file, one file (not one
    // per respondent, numbered by print order), each sheet from a new page.
    const qint32 total = dernier - premier + 1;
    // More than one sheet: the wait window with its meter, kept painted,
    // and its button that stops the print between two sheets. It shows
    // once the first sheet has opened the document: the events it lets
    // through end the command's choice of a PDF file, which the document,
    // once open, no longer needs.
    std::unique_ptr<TDlgPatientez> patientez;
    if (total > 1) {
        patientez = std::make_unique<TDlgPatientez>(this);
        patientez->PermetArret();
        patientez->Label1->show();
    }
    qint32 imprimes = 0;
    bool echec = false;
    {
        TRecueilImpression recueil(ImprimanteCourante());
        for (qint32 n = premier; n <= dernier; ++n) {
            if (patientez && patientez->ArretDemande())
                break;
            // A sheet that fails says why; the next ones would fail the
            // same way, each with its own message.
            if (!ImprimeFicheCommande(n)) {
                echec = true;
                break;
            }
            ++imprimes;
            if (patientez) {
                if (imprimes == 1) {
                    patientez->setWindowTitle(QStringLiteral("Patientez..."));
                    patientez->Meter->SetLAValeurMax(total);
                    patientez->show();
                }
                patientez->SetCompte(imprimes, total);
                patientez->Progresse(imprimes);
            }
        }
        // The sheets printed end the document whole, a print stopped too.
        recueil.Termine();
    }
    patientez.reset();
    // A failure was said by its own message.
    if (!echec)
        DitFinImpression(premier, dernier, imprimes);
}

void TFoPrinc::Imprimerlafichecourante1Click()
{
    bool ok = false;
    try {
        ok = TSPrinterSetupDialog(this).Execute();
    } catch (const Exception& e) {
        ShowMessageBox(e.Message(), QStringLiteral("Saisie pour Vultar 7"), MB_OK);
    }
    if (ok && ImprimeFicheCommande(FIndiv))
        DitFinImpression(qMax(0, FIndiv), qMax(0, FIndiv), 1);
}
