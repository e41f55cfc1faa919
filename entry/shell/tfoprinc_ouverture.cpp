// Opening a study in the main window, its activation and painting, and the
// questions and clean-up of its closing.
#include "entry/shell/tfoprinc.h"

#include "base/tobjlangue.h"
#include "entry/options/calculsignale.h"
#include "entry/options/documentetude.h"
#include "entry/options/dossiersprogramme.h"
#include "entry/options/extensionsetude.h"
#include "entry/options/lignesssquestionnaire.h"
#include "entry/options/membresindividu.h"
#include "entry/options/questionssaisie.h"
#include "entry/options/toptiondocvultar.h"
#include "entry/screens/tmarlprinter.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tdlgpatientez.h"
#include "entry/shell/tmarlmeter.h"
#include "entry/shell/tmarlovcsplitter.h"
#include "entry/shell/tmotdepasse.h"
#include "platform/applicationcontrol.h"
#include "platform/messagebox.h"
#include "platform/tinifile.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/avancementconversion.h"
#include "survey/document/tldvnode.h"
#include "survey/questions/lecturescorequali.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <exception>

namespace {

// The opening's steps, as its wait window counts them, each in parts: the
// document made from the questionnaire moves the meter within its step.
constexpr qint32 EtapesOuverture = 4;
constexpr qint32 PartsEtape = 100;

const QString SPasDeQuestions =
    QStringLiteral("Ce fichier ne contient pas de questions. Impossible de saisir");
const QString SOuvertAilleurs =
    QStringLiteral("Impossible d'ouvrir le fichier Vultar, il doit être ouvert par une autre application.");
const QString SFichierRefuse =
    QStringLiteral("Le fichier de saisie %1 ne peut pas être ouvert pour la saisie : %2.");
const QString SEtudeRefusee = QStringLiteral("L'étude du fichier de saisie %1 ne peut pas être ouverte : %2");
const QString SIncoherenceRefusee =
    QStringLiteral("sa taille ne correspond pas à un nombre entier d'individus du questionnaire");
const QString SQuestionnaireRefuse = QStringLiteral("le questionnaire n'a pas pu être ouvert");

// Data files of the study plus its questionnaire: the files of its folder
// with its name and a data-file code or ".p" as extension.
int FichiersDeLEtude(const QString& nom)
{
    const QFileInfo info(ToNativePath(nom));
    const QString dossier = ResolveExistingPath(info.absolutePath());
    if (dossier.isEmpty())
        return 0;
    int n = 0;
    for (const QFileInfo& f : QDir(dossier).entryInfoList(QDir::Files)) {
        if (f.completeBaseName().compare(info.fileName(), Qt::CaseInsensitive) != 0)
            continue;
        if (f.suffix().compare(QStringLiteral("p"), Qt::CaseInsensitive) == 0 ||
            IsExtensionEtude(f.fileName()))
            ++n;
    }
    return n;
}

} // namespace

void TFoPrinc::LitIniProgramme()
{
    const TIniFile ini(GetFichierIniAppliCree());
    const QString s = QStringLiteral("DEFAULT");
    TypeModem = ini.ReadInteger(s, QStringLiteral("MODEM"), 0);
    Prefixe = ini.ReadString(s, QStringLiteral("PREFIXE"), QString()).left(255);
    InitCom = ini.ReadString(s, QStringLiteral("InitCom"), QStringLiteral("Baud=9600 parity=N data=8 stop=1"))
                  .left(255);
    AttCom = ini.ReadString(s, QStringLiteral("ATTEND"), QStringLiteral("VCON")).left(255);
    MODEDEBUG = ini.ReadBool(s, QStringLiteral("ModeDebug"), false);
    DroiteSaisieQuali = ini.ReadBool(s, QStringLiteral("Droite"), true);
    const QString presentation = ini.ReadString(s, QStringLiteral("NBPRES"), QString());
    LeRepertoirePresentation = presentation.isEmpty() ? GetRepertoireExe() : ExtractFilePath(presentation);
}

bool TFoPrinc::ChargeDocument(const QString& S)
{
    const QString fge = ChangeFileExt(S, QStringLiteral(".fge"));
    const QString p = ChangeFileExt(S, QStringLiteral(".P"));
    FFichierFGE = FileExists(fge);
    // A document there in any form is read or said: a folder or a link
    // leading nowhere in its place is no reason to open the study in
    // silence with another document.
    if (FFichierFGE || DocumentEtudePresent(fge)) {
        FLaListeDeNode->SetLoadAncienSousQuestionnaire(true);
        if (LitDocumentPropre(fge, p, true))
            return true;
    }
    // Without a document of its own the study's is made from its
    // questionnaire, which the window has just read; what that says is
    // said once per study (`SignaleConversion`).
    FLaListeDeNode->SetRetientMessageConversion(true);
    FLaListeDeNode->LoadVultar(p, FParam.get());
    return false;
}

bool TFoPrinc::LitDocumentPropre(const QString& Fge, const QString& Questionnaire, bool ChargerVultar)
{
    QString motif;
    if (LitDocumentEtude(*FLaListeDeNode, Fge, ChargerVultar, motif))
        return true;
    // Two stations of one study, one of them with a half-copied document,
    // would otherwise work with two documents without knowing it. Said
    // once for each file and reason: a sub-questionnaire's is read again
    // with each of its records.
    const QString cle = Fge + QLatin1Char('\n') + motif;
    if (!DocumentsIllisibles.contains(cle)) {
        DocumentsIllisibles.insert(cle);
        LeMessageParle(MessageDocumentIllisible(Fge, motif, Questionnaire), SCaptionSaisie,
                       MB_OK | MB_ICONWARNING);
    }
    return false;
}

void TFoPrinc::SignaleDocumentNonConforme()
{
    SignaleConversion();
    // Said once for each document: a sub-questionnaire's is opened again
    // with each of its records.
    const QString fichier = FParam->Nom();
    if (DocumentsSignales.contains(fichier))
        return;
    DocumentsSignales.insert(fichier);
    const QString texte =
        TLDVNode::TexteQuestionsSansMiseEnForme(FLaListeDeNode->QuestionsSansMiseEnForme(*FParam));
    if (!texte.isEmpty())
        LeMessageParle(texte, SCaptionSaisie, MB_OK | MB_ICONWARNING);
}

std::unique_ptr<TDlgPatientez> TFoPrinc::MontreAttenteOuverture(const QString& S, QWidget* Parent)
{
    auto attente = std::make_unique<TDlgPatientez>(Parent);
    attente->LSousTitre->setText(QStringLiteral("Ouverture de l'étude %1").arg(ExtractFileName(S)));
    attente->Execute(QStringLiteral("Ouverture de l'étude"), EtapesOuverture * PartsEtape);
    return attente;
}

void TFoPrinc::ReprendAttenteOuverture(std::unique_ptr<TDlgPatientez> Attente)
{
    FAttenteOuverture = std::move(Attente);
}

bool TFoPrinc::Execute(QWidget* Qui, const QString& S, qint32 Individu, bool QA, qint32 Affichage)
{
    ApplicationControl& application = ApplicationControl::Current();
    setWindowState(windowState() | Qt::WindowMaximized);
    if (!FDansParametrage)
        LitIniProgramme();
    CreeCorrecteur();

    Prem = true;
    // A large study takes seconds to read and number before the window can
    // show: the operator sees at once that it is being opened, and how far.
    std::unique_ptr<TDlgPatientez> ouverture = std::move(FAttenteOuverture);
    if (!ouverture && Affichage == 0 && !FDansParametrage)
        ouverture = MontreAttenteOuverture(S, this);
    // Each step is drawn as it is reached: the next one may take seconds.
    const auto etape = [&ouverture](qint32 faite) {
        if (!ouverture)
            return;
        ouverture->Progresse(faite * PartsEtape);
        ouverture->Meter->repaint();
    };
    // A box or the password asked for takes the place of the wait window.
    const auto finOuverture = [&ouverture] { ouverture.reset(); };

    // The questionnaire is read once, before the document, which is made
    // from it when the study has no document of its own. One that cannot
    // be read is refused where it always was, after the document's step.
    FSaisie->SetOuvert(false);
    FParam->SetEstOuvert(false);
    FParam->SetNom(ChangeFileExt(S, QString()));
    FParam->SetFichierStx(true);
    std::exception_ptr echecQuestionnaire;
    try {
        FParam->SetEstOuvert(true);
    } catch (...) {
        echecQuestionnaire = std::current_exception();
    }
    etape(1);
    bool documentPropre = false;
    try {
        // Made from a large questionnaire, the document takes seconds: the
        // wait window is kept painted and its meter moves meanwhile.
        const AvancementConversion suivi([&ouverture](qint32 fait, qint32 total) {
            if (ouverture && total > 0)
                ouverture->Progresse(PartsEtape +
                                     qint32(qint64(qBound(0, fait, total)) * PartsEtape / total));
        });
        documentPropre = ChargeDocument(S);
    } catch (const std::exception& e) {
        // Entry goes on to its end, but the message loop will stop: the
        // operator is told why first.
        finOuverture();
        ShowMessageBox(SEtudeRefusee.arg(S, QString::fromUtf8(e.what())), SCaptionSaisie,
                       MB_OK | MB_ICONERROR);
        application.Terminate();
    } catch (...) {
        finOuverture();
        ShowMessageBox(SEtudeRefusee.arg(S, QString()), SCaptionSaisie, MB_OK | MB_ICONERROR);
        application.Terminate();
    }
    etape(2);

    // Languages of the document; the "Langues" command itself stays hidden,
    // its languages reached through the combo.
    SetCommandeVisible(QStringLiteral("ActLangues"), false);
    const TObjLangue& langues = FLaListeDeNode->Langues();
    QStringList noms, codes;
    for (int i = 0; i < langues.Count(); ++i) {
        noms << langues.GetLangueName(i);
        codes << langues.GetLangueExt(i);
    }
    OuvreLangues(noms, codes, langues.IndexOfLangueExt(FLaListeDeNode->LangueReference()));

    // Questionnaire and data file.
    if (echecQuestionnaire)
        std::rethrow_exception(echecQuestionnaire);
    FSaisie->SetExtension(ExtractFileExt(S).mid(1));
    FSaisie->SetReadOnly(false);
    // Refused, the opening says why below, in one box.
    FSaisie->SetRefusDitParAppelant(true);
    FSaisie->SetOuvert(true);
    FSaisie->SetRefusDitParAppelant(false);
    if (!FParam->EstOuvert() || FSaisie->Incoherence() || !FSaisie->Ouvert()) {
        // The program ends here: never without saying why.
        const QString motif = FSaisie->Ouvert()                  ? SIncoherenceRefusee
                              : !FSaisie->MotifRefus().isEmpty() ? FSaisie->MotifRefus()
                                                                 : SQuestionnaireRefuse;
        FSaisie->SetOuvert(false);
        finOuverture();
        ShowMessageBox(SFichierRefuse.arg(S, motif), SCaptionSaisie, MB_OK | MB_ICONERROR);
        application.Terminate();
        return false;
    }
    const qint32 stockes = FSaisie->NbIndividus();
    OuvreRapports();

    FQuestion = -1;
    setWindowTitle(QStringLiteral("Saisie du fichier : %1").arg(S));
    ListQ.clear();
    ListQTheme.clear();
    ListeQC.clear();
    ListeIC.clear();
    FAncetre = Qui;
    if (Qui != nullptr)
        Qui->hide();
    TelEnCours.clear();
    Hdl = -1;
    FLeFichier = S;
    // Printed to a file, the study's sheets go beside it unless told.
    SetDossierImpression(QFileInfo(S).absolutePath());

    if (FParam->PasseS) {
        finOuverture();
        TMotDePasse motDePasse(this);
        if (motDePasse.Execute(FParam->MotPasse)) {
            FSaisie->SetOuvert(false);
            application.Terminate();
            return false;
        }
    }

    FSaisie->SetOuvert(false);
    FParam->SetGereStx(true);
    FSaisie->SetReadOnly(true);

    etape(3);
    if (FParam->NBChamps() == 0) {
        finOuverture();
        ShowMessageBox(SPasDeQuestions, SCaptionSaisie, MB_OK);
        application.Halt();
    }
    try {
        FParam->RAZTotal();
        LAfficheAlea.clear();
        FParam->MelangeQuestion();
        FQuitterMtn = false;
        PeutRedessiner = true;
    } catch (...) {
        finOuverture();
        ShowMessageBox(SOuvertAilleurs, SCaptionSaisie, MB_OK);
        application.Halt();
    }
    // The screens lead where the document shows them leading, in every
    // mode this window runs on its questionnaire.
    AppliqueSuitesTransitions(*FParam, *FLaListeDeNode);
    // Its own document's score modes score the questions as its pages do;
    // a study without one keeps the classic sum.
    if (documentPropre)
        AppliqueScoresDocument(*FParam, *FLaListeDeNode);
    SignaleDocumentNonConforme();
    // Formulas data entry will not read, told once, before any question:
    // every entry mode of this window runs on this questionnaire.
    SignaleFormulesRefusees(*FParam, FormulesTitreRefusees());

    // The numbers the study's key questions tie, read now, while the
    // opening is shown, rather than at the first number typed.
    PrepareNumeros(*FParam, FSaisie->Extension());
    // Each forward step's check asks whether the question left ties the
    // records of a level below: the questions that can are listed now, not
    // looked for among all of them at the first step.
    FParam->SousQuestionnaires();
    etape(4);
    finOuverture();
    if (Affichage == 0)
        setVisible(true);
    OvcSplitterListe_Question->SetPosition(0);
    Classique1Execute();
    AppliqueOptionsEtude();

    NumeroterQuestions();

    const bool corrige = Individu >= 1 && Individu <= stockes;
    if (corrige) {
        FQuitterMtn = QA;
        SetCorrection(true);
        ListeQC.clear();
        ListeIC.clear();
        FSaisie->SetOuvert(true);
        FSaisie->SetIndividu(Individu);
        FSaisie->SetOuvert(false);
        ListeIC << Individu;
        FIndiv = Individu;
        // Its notes come with it, and are written back when it is stored.
        PointeRapportsCorrection(Individu);
        ListeQuestionsACorriger();
    }
    // The first question to show; nothing shown yet, so nothing is read
    // from the answer widgets. A correction already under way and a resume
    // start elsewhere.
    if (corrige || (!FCorrection && FIndiReprise == -1)) {
        FQuestion = -1;
        ListQ.clear();
        // A new respondent's route is worked out now, with the opening,
        // rather than walked over every question at the first step: the
        // steps then keep it.
        if (!corrige)
            FParam->AppliqueRoute();
        PremQuest();
    }

    PeutRedessiner = true;
    if (Affichage == 0)
        show();
    Nb->setVisible(true);
    if (PC->currentIndex() == PageSaisie && (!NouvelAffichage || PanelNouvelleInterface->isVisible()))
        NbEnter();

    // The display mode the study's options ticked; the quick and keyed
    // modes run their screen once, then the graphic display takes over; the
    // touch mode takes the whole run.
    const auto coche = [this](const char* nom) { return Action(QString::fromLatin1(nom))->isChecked(); };
    if (coche("Graphique1")) {
        Graphique1Execute();
    } else if (coche("Classique1")) {
        Classique1Execute();
    } else if (coche("Kilometrique1") || coche("Rapide1")) {
        const bool kilometrique = coche("Kilometrique1");
        if (kilometrique)
            Kilometrique1Execute();
        else
            Rapide1Execute();
        for (const char* nom : {"Classique1", "Rapide1", "Kilometrique1", "Tactile1"})
            Action(QString::fromLatin1(nom))->setChecked(false);
        // Pressed alone, the button would show a display the window is not in.
        Graphique1Execute();
    } else if (coche("Tactile1")) {
        Tactile1Execute();
        SortieDirecte = true;
        close();
        return false;
    }

    // The answer grid's fonts are final now: their first drawing is paid
    // here, with the opening, not at the key that brings the first closed
    // question.
    (NouvelAffichage ? SaisieQuali2 : SaisieQuali)->PrepareDessin();

    FSaisie->SetOuvert(false);
    if (Affichage == 1) {
        hide();
        setWindowState(windowState() | Qt::WindowMaximized);
        setWindowModality(Qt::ApplicationModal);
        show();
        QEventLoop boucle;
        connect(this, &TFoPrinc::Ferme, &boucle, &QEventLoop::quit);
        boucle.exec();
    } else {
        setWindowState(windowState() | Qt::WindowMaximized);
        // Without a window manager the maximised state is only a wish.
        if (screen() != nullptr && width() < screen()->availableGeometry().width() / 2)
            setGeometry(screen()->availableGeometry());
        AppliquePresentation();
    }
    return true;
}

void TFoPrinc::FormActivate()
{
    if (!AutoActivate) {
        SetCommandeVisible(QStringLiteral("ImprimerLaFicheSaisie1"), true);
        PanelPause->hide();
        try {
            if (FAncetre != nullptr && FAncetre->isVisible())
                FAncetre->hide();
        } catch (...) {
        }
        Mo_Titre->update();
        AutoActivate = true;
    }
}

void TFoPrinc::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TFoPrinc::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    PC->setVisible(true);
}

void TFoPrinc::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    if (Prem) {
        Prem = false;
        // The focus moves once painting is over.
        QTimer::singleShot(0, this, [this] {
            if (PC->currentIndex() == PageSaisie)
                NbEnter();
        });
    }
    Mo_Titre->update();
    RichEditTitre->update();
}

bool TFoPrinc::FormCloseQuery()
{
    // The records typed for a respondent not stored are detached when it
    // is given up: every question of the closing says how many, before the
    // operator answers.
    const QStringList detaches = LignesSsQuest->ADetacher();
    const auto avecDetaches = [&detaches](const QString& texte) {
        return detaches.isEmpty()
                   ? texte
                   : texte + QStringLiteral("\r\n\r\n") + detaches.join(QStringLiteral("\r\n"));
    };
    const auto demande = [this, &avecDetaches](const QString& texte, quint16 boutons) {
        return LeMessageParle(avecDetaches(texte), SCaptionSaisie, boutons | MB_ICONQUESTION) == IDYES;
    };
    const QString sansSauver = QStringLiteral("Sortie sans sauvegarder l'individu ?");
    if (FDansParametrage) {
        setProperty("modalResult", 1);
        return true;
    }
    if (FGeneAlea < 0 || SortieDirecte)
        return true;
    if (FQuestion == 1)
        return demande(QStringLiteral("Voulez-vous quitter la saisie ?"), MB_YESNOCANCEL);
    if (Questionnaireunique)
        return demande(sansSauver, MB_YESNO);
    if (FIndiReprise <= 0) {
        if (FQuestion == 0 && !FParam->EstOuvert())
            return true;
        return demande(sansSauver, MB_YESNO);
    }
    if (LeMessageParle(avecDetaches(QStringLiteral("Attention vous allez perdre les informations pour la "
                                                   "reprise de questionnaire. Voulez-vous continuer ?")),
                       SCaptionSaisie, MB_YESNO) != IDYES)
        return false;
    // Lost for good: the next opening must not offer it again.
    SetIndiReprise(-1);
    return true;
}

void TFoPrinc::FormClose()
{
    try {
        ApplicationControl::Current().ProcessMessages();
        if (!FDansParametrage) {
            try {
                TIniFile(GetFichierIniAppliCree())
                    .WriteString(QStringLiteral("DEFAULT"), QStringLiteral("NBPRES"), QString());
            } catch (...) {
            }
        }
        if (FLaListeDeNode && FLaListeDeNode->Count() > 0) {
            auto* o = dynamic_cast<TOptionDocVultar*>(FLaListeDeNode->ParametresVultar());
            if (o != nullptr && o->TypeETexte == TTypeExport::TeAuto)
                ActExportTextExecute();
        }
        const QString nom = FParam->Nom();
        FParam->SetEstOuvert(false);
        if (nom.isEmpty())
            return;
        if (FileExists(nom + QStringLiteral(".sim")))
            SupprimeFichiersSimulation(nom);
    } catch (...) {
    }
}

void TFoPrinc::SupprimeFichiersSimulation(const QString& nom)
{
    const QString sim = nom + QStringLiteral(".sim");
    if (FileExists(sim))
        QFile::remove(ResolveExistingPath(sim));
    const QString sdim = nom + QStringLiteral(".sDim");
    if (FileExists(sdim))
        QFile::remove(ResolveExistingPath(sdim));
    const QString e2 = nom + QStringLiteral(".e2");
    if (FileExists(e2) && FichiersDeLEtude(nom) < 2)
        QFile::remove(ResolveExistingPath(e2));
}

void TFoPrinc::closeEvent(QCloseEvent* event)
{
    if (FDansFermeture || FFerme) {
        event->setAccepted(FFerme);
        return;
    }
    FDansFermeture = true;
    const bool ferme = FormCloseQuery();
    FDansFermeture = false;
    if (!ferme) {
        event->ignore();
        return;
    }
    FFerme = true;
    LaisseLignesSsQuest();
    FormClose();
    emit Ferme();
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        ApplicationControl::Current().Terminate();
}
