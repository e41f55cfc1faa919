// The study's entry options applied to the main window when a study opens.
#include "entry/options/textessaisie.h"
#include "entry/options/toptiondocvultar.h"
#include "entry/shell/tfoprinc.h"
#include "entry/shell/tinfopopup.h"
#include "entry/shell/tmarlcxcombobox.h"
#include "entry/shell/tmarlovcsplitter.h"

#include "base/fontfunctions.h"
#include "base/numberfunctions.h"
#include "base/streamio.h"
#include "platform/tinifile.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitterHandle>
#include <QStackedWidget>
#include <QTreeWidget>

namespace {

// Takes the result of an `Action(...)` lookup as it comes: a null pointer makes the call do
// nothing, so the callers can name a command without testing for it first.
void CocheOptionsEtude(QAction* Action, bool Valeur)
{
    if (Action)
        Action->setChecked(Valeur);
}

void ActiveOptionsEtude(QAction* Action, bool Valeur)
{
    if (Action)
        Action->setEnabled(Valeur);
}

// Starts from the widget's own palette and changes the one role, so its text and button colours
// stay as they were. The widget is used without a null test, so callers must pass one that exists.
void CouleurFondOptionsEtude(QWidget* W, const QColor& Couleur)
{
    QPalette p = W->palette();
    p.setColor(QPalette::Window, Couleur);
    W->setPalette(p);
    // Without this a child widget lets its parent show through, and the new Window colour would
    // not be seen.
    W->setAutoFillBackground(true);
}

} // namespace

// Takes the options from the study's document when it carries a `TOptionDocVultar`, and otherwise
// from the "SAI" section of the ".pre" file beside the study. `Execute` must have set `FLeFichier`
// first, and `ChargeDocument` must have set `FFichierFGE`, since both locate the sources read
// here. `Execute` then looks at which display mode is ticked to choose the screen it runs, so this
// call has to come before that choice.
void TFoPrinc::AppliqueOptionsEtude()
{
    const auto coche = [this](const char* nom, bool v) {
        CocheOptionsEtude(Action(QString::fromLatin1(nom)), v);
    };
    const auto active = [this](const char* nom, bool v) {
        ActiveOptionsEtude(Action(QString::fromLatin1(nom)), v);
    };
    const auto montre = [this](const char* nom, bool v) { SetCommandeVisible(QString::fromLatin1(nom), v); };
    // Keeps the colour in `CouleurPostIT` as well as painting the six widgets, so the member and
    // the screen agree.
    const auto posteIt = [this](const QColor& c) {
        CouleurPostIT = c;
        for (QWidget* w :
             {static_cast<QWidget*>(Label6), static_cast<QWidget*>(Label9), static_cast<QWidget*>(Label10),
              static_cast<QWidget*>(Panel10), static_cast<QWidget*>(Panel21), static_cast<QWidget*>(Panel22)})
            CouleurFondOptionsEtude(w, c);
    };
    // A title made only of blanks counts as empty once trimmed, and hides the banner rather than
    // leaving a bare strip.
    const auto banniere = [this](const QString& texte) {
        Panel11->setText(texte);
        Panel11->setVisible(!TrimCtl(texte).isEmpty());
    };
    // The menu is looked up by its exact title: a different wording, or an ampersand for a
    // shortcut, would leave this null and its visibility untouched further down. If several match,
    // the last one found is kept.
    QMenu* menuImprimer = nullptr;
    for (QMenu* m : findChildren<QMenu*>())
        if (m->title() == QStringLiteral("Imprimer"))
            menuImprimer = m;

    bool arbreVisible = true;
    TOptionDocVultar* o = nullptr;
    // The cast gives null for parameters of another type, so that case takes the ".pre" branches
    // just as a missing node list does.
    if (FLaListeDeNode)
        o = dynamic_cast<TOptionDocVultar*>(FLaListeDeNode->ParametresVultar());

    QList<const TLaFicheSignaletique*> fiches;
    for (int i = 0; o != nullptr && i < o->ListeFicheSignaletique.Count(); ++i)
        fiches << o->ListeFicheSignaletique.Items(i);
    // Called even without document options, then with an empty list.
    CreeFichesSignaletiques(fiches);
    if (o) {
        arbreVisible = o->ArborescenceVisible;
        VST->setVisible(arbreVisible);
        PaBtnArb->setVisible(arbreVisible);
        sb_AfficherMasquerListe->setEnabled(arbreVisible);
        // The question to resume at is known before the respondent is
        // resumed, so a resume run at once stops at the stored question.
        // The document's point when it carries one, else the ".pre" file's.
        FPointReprise.Lit(o, FFichierFGE ? ChangeFileExt(FLeFichier, QStringLiteral(".fge")) : QString(),
                          FLeFichier);
        SignaleRefusPre();
        QuestionReprise = FPointReprise.Question();
        // Both halves of the resume point are set here because `Execute` tests `FIndiReprise`
        // after this method returns: only -1, or a correction, lets it go to the first question.
        SetIndiReprise(FPointReprise.Individu());
        // All three are cleared before one is ticked, so a choice left from earlier cannot stay
        // beside the new one. With the virtual keyboard on, the language folder "FRA\" ticks
        // Azerty1 and any other folder ticks Qwerty1.
        for (const char* nom : {"Azerty1", "Qwerty1", "Aucun1"})
            coche(nom, false);
        if (!o->ClavierVirtuel)
            coche("Aucun1", true);
        else
            coche(SDossierLangue() == QStringLiteral("FRA\\") ? "Azerty1" : "Qwerty1", true);
        PossibiliteChangerModele = o->ModificationDuModele;
        PanelModele->setVisible(o->ModificationDuModele);
        montre("MiseEnPage1", o->ModificationDuModele);
        AppliqueModeleParDefaut(o->LeModeleParDefaut);
        PanelConstat->setVisible(o->AddConstatRapport);
        active("Plein1", o->PleinEcran);
        // Only the manual export needs its button. The automatic one, `TeAuto`, is run by
        // `FormClose` when the window closes.
        if (o->TypeETexte == TTypeExport::TeManuel)
            SBExportText->setVisible(true);
        // The order is that of the values of `TypeDeSaisie`: 0 gives Classique1, 3 gives
        // Kilometrique1, 4 gives Tactile1. Reordering the names would open studies in the wrong
        // mode.
        const char* modes[] = {"Classique1", "Graphique1", "Rapide1", "Kilometrique1", "Tactile1"};
        for (const char* nom : modes)
            coche(nom, false);
        // A value outside 0 to 4 would index past the array; it ticks nothing here.
        if (o->TypeDeSaisie >= 0 && o->TypeDeSaisie <= 4)
            coche(modes[o->TypeDeSaisie], true);
        BipSurErreur = o->BipperSurErreur;
        NbLgnHistoKilo = o->NbLigneHistorique;
        InfoDansFenetre = o->FenetreInformation;
        InfoTjrsVisible = o->InformationOnTop;
        PosInfo = o->PositionInformation;
        if (InfoDansFenetre) {
            // The popup is rebuilt, not reused, each time the options are applied; deleting a null
            // pointer does nothing, which covers the first time.
            delete InfoPopup;
            InfoPopup = new TInfoPopup(this);
            CouleurFondOptionsEtude(InfoPopup, PanelInfo->palette().color(QPalette::Window));
            InfoPopup->Ancre = PosInfo;
            // Only the top-left corner clears the tool bar here.
            const int hautPC = PC->mapTo(this, QPoint(0, 0)).y() + 32;
            // With `PC` starting at y = 80, `hautPC` is 112. Position 0 with a visible `Panel9` 30
            // high starts at 142, and the other positions start at 112. In a window 900 high with
            // `Panel1` at 40, the lower limit is 845.
            InfoPopup->PlaceBase(PosInfo == 0 ? hautPC + (Panel9->isVisible() ? Panel9->height() : 0)
                                              : hautPC,
                                 height() - Panel1->height() - 15, width());
        }
        cbModelePCG->setEnabled(o->OptionPresentationSaisie);
        // MiseEnPage1 depends on two options: `ModificationDuModele` decided above whether it is
        // shown, and this one decides whether it can be used.
        for (const char* nom : {"MiseEnPage1", "Personnaliser1", "Zoom6401", "Zoom8001", "Zoom10241"})
            active(nom, o->OptionPresentationSaisie);
        for (const char* nom : {"Corrigerunindividus1", "Corrigerungroupedequestionsundindividu1",
                                "Corrigerunquestion1", "Correctionconditionnelles1", "Correctiontableur1"})
            active(nom, o->OptionCorrecIndividus);
        montre("Imprimerlesindividus1", o->OptionImpressions);
        montre("ImprimerLaFicheSaisie1", o->OptionImpressions);
        montre("Imprimerlafichecourante1", o->OptionImpFicheSaisie);
        coche("ImprimerLaFicheSaisie1", o->OptionImpFicheSaisie);
        // The menu goes only when both print options are off, as either one still leaves it a
        // command to offer.
        if (menuImprimer)
            menuImprimer->menuAction()->setVisible(o->OptionImpFicheSaisie || o->OptionImpressions);
        active("GenerationAleatoire1", o->OptionGenerationAleatoire);
        active("Recalculer1", o->OptionRecalculer);
        active("Changerlefichierdedonnes1", o->OptionChangerFichierDonnees);
        active("Visualisationdesrponses1", o->OptionVisualisationReponses);
        active("VisualisationAvantImpression1", o->VisualisationAvantImpression);
        active("VisualisationFiche1", o->OptionVisualisationFicheCourante);
        VisuFiche = o->OptionVisualisationFicheCourante;
        banniere(o->RetourMailTitre);
        Questionnaireunique = o->QuestionnaireUnique;
        RetMail = o->RetourByMail;
        AdresseMail = o->RetourMailAdresse;
        // One document field fills both texts, whereas the ".pre" file has separate keys for them,
        // TXTAIDE and EDREP. The same holds for `EDTitre` and `EDBAS` below.
        TextAideMail = TxtRep = o->RetourMailAide;
        TitreBas = o->RetourMailTitreBas;
        TxtReview = o->RetourMailRevoir;
        ETP11 = o->RetourMailEtape11;
        ETP12 = o->RetourMailEtape12;
        ETP2 = o->RetourMailEtape2;
        ETP3 = o->RetourMailEtape3;
        EDTitre = EDBAS = o->RetourMailTitreEnvoi;
        NumParEcran = o->AfficherNumeroDansTableau;
        CouleurFd1 = ToQColor(o->ColorTheme1);
        CouleurFd2 = ToQColor(o->ColorTheme2);
        posteIt(ToQColor(o->ColorPostIt));
        Font1 = o->PoliceTheme1.ToQFont();
        Font2 = o->PoliceTheme2.ToQFont();
        AfficheNbQuest = o->AfficherNoQuestion;
    } else {
        const TIniFile pre(ChangeFileExt(FLeFichier, QStringLiteral(".pre")), TIniFile::Compagnon);
        const QString sai = QStringLiteral("SAI");
        // A missing key reads as an empty text, which for EDBAS also hides the banner.
        const auto texte = [&](const char* cle) {
            return pre.ReadString(sai, QString::fromLatin1(cle), QString());
        };
        // Without the key the tree stays visible. Only the tree itself is handled here; its button
        // and panel are dealt with in the common part below.
        arbreVisible = pre.ReadBool(sai, QStringLiteral("ARBO"), true);
        VST->setVisible(arbreVisible);
        EDBAS = texte("EDBAS");
        banniere(EDBAS);
        Questionnaireunique = pre.ReadBool(sai, QStringLiteral("QUNIQUE"), false);
        RetMail = pre.ReadBool(sai, QStringLiteral("RETMAIL"), false);
        AdresseMail = texte("ADRMAIL");
        TextAideMail = texte("TXTAIDE");
        TitreBas = texte("TITREBAS");
        TxtRep = texte("EDREP");
        TxtReview = texte("EDREVIEW");
        ETP11 = texte("ETP11");
        ETP12 = texte("ETP12");
        ETP2 = texte("ETP2");
        ETP3 = texte("ETP3");
        EDTitre = texte("EDTITRE");
        // Taken before the respondent is resumed, for the same reason as in
        // the document's options.
        FPointReprise.Lit(nullptr, QString(), FLeFichier);
        SignaleRefusPre();
        QuestionReprise = FPointReprise.Question();
        SetIndiReprise(FPointReprise.Individu());
        AfficheNbQuest = pre.ReadBool(sai, QStringLiteral("AFFQUEST"), true);
        CouleurFd1 = ToQColor(pre.ReadInteger(sai, QStringLiteral("CL1"), 16777215));
        CouleurFd2 = ToQColor(pre.ReadInteger(sai, QStringLiteral("CL2"), 16777215));
        posteIt(ToQColor(pre.ReadInteger(sai, QStringLiteral("CLPI"), 65535)));
        for (QFont* f : {&Font1, &Font2}) {
            TFont police;
            TexteVersPolice(
                police, pre.ReadString(sai, QStringLiteral("FT1"), QStringLiteral("0,MS Sans Serif,8,0")));
            *f = police.ToQFont();
        }
    }

    if (!AfficheNbQuest)
        PaQuest2->hide();
    // By now either branch has set `Questionnaireunique` and the resume point. Moved above them,
    // this call would run on values that are not yet this study's.
    ReprendreQuestionnaireUnique();
    // Hiding the tree is not enough: the pane is also closed, its handles are disabled and given
    // no width, and the button is disabled, so that the operator has no way to drag or switch an
    // empty pane open.
    if (!arbreVisible) {
        OvcSplitterListe_Question->SetPosition(0);
        for (int i = 0; i < OvcSplitterListe_Question->count(); ++i)
            OvcSplitterListe_Question->handle(i)->setEnabled(false);
        OvcSplitterListe_Question->setHandleWidth(0);
        sb_AfficherMasquerListe->setEnabled(false);
        PaBtnArb->hide();
    }

    if (o) {
        coche("ImprimeRapport1", o->OptionImpRapport);
        montre("ActRapport2", o->OptionImpRapport);
        montre("Rapport", o->OptionImpRapport);
        coche("ImprimeScore1", o->OptionScore);
        coche("ImprimeCorrige1", o->OptionImpCorrig);
        coche("ImprimeScore201", o->OptionImpScore20);
    } else {
        // Opened a second time because the first `pre` ended with its own branch, before the
        // resume ran.
        const TIniFile pre(ChangeFileExt(FLeFichier, QStringLiteral(".pre")), TIniFile::Compagnon);
        const QString sai = QStringLiteral("SAI");
        // One integer holds several yes/no options, each tested by its number with `BitActif`.
        // When the key is missing the value is 0, no bit is set, and the four boxes below are
        // unticked.
        const qint32 imp = pre.ReadInteger(sai, QStringLiteral("IMP"), 0);
        coche("ImprimeRapport1", BitActif(1, imp));
        coche("ImprimeScore1", BitActif(2, imp));
        coche("ImprimerLaFicheSaisie1", BitActif(3, imp));
        coche("ImprimeCorrige1", BitActif(4, imp));
        const qint32 imp2 = pre.ReadInteger(sai, QStringLiteral("IMP2"), 8);
        coche("ImprimeScore201", BitActif(1, imp2));
        // These two print commands are greyed out from the ".pre" file, while the document's
        // options hide them.
        active("Imprimerlesindividus1", BitActif(2, imp2));
        active("Imprimerlafichecourante1", BitActif(3, imp2));
        // Commands governed by this value and by OPTIONS2 are disabled when the key is missing,
        // since 0 has no bit set.
        const qint32 options = pre.ReadInteger(sai, QStringLiteral("OPTIONS"), 0);
        active("GenerationAleatoire1", BitActif(1, options));
        active("Recalculer1", BitActif(2, options));
        VisuFiche = BitActif(3, options);
        const qint32 options2 = pre.ReadInteger(sai, QStringLiteral("OPTIONS2"), 0);
        active("Changerlefichierdedonnes1", BitActif(3, options2));
        active("Visualisationdesrponses1", BitActif(4, options2));
    }
}
