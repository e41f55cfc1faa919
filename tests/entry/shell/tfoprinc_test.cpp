// The main window on real studies: its components and commands, opening a
// study, the question list, the layout and the questions of its closing.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "base/tobjlangue.h"
#include "entry/options/dossiersprogramme.h"
#include "entry/options/pointreprise.h"
#include "entry/screens/tmaskedit.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tfoprinc.h"
#include "entry/shell/tmarlcxcombobox.h"
#include "entry/shell/tmarlovcsplitter.h"
#include "platform/tinifile.h"
#include "questionnaire/tconstantesvultar.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquestion.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/model/tobjetdv.h"

#include <functional>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Each test drives a TFoPrinc through its public members on a study copied into the fixture's
// temporary folder, then reads back the widgets, the recorded message boxes and the recorded
// requests to the application. Etude gives the path of the study's data file, Execute opens it,
// and the tests then move through it with SetQuestion, actions, key presses or NumeroterQuestions.
// Modal dialogs and message boxes need their answers queued before the call that shows them, since
// that call does not return until it is answered. Several tests reread the files with separate
// TvultarParam or TLDVNode objects, so that the window's own memory is not its own witness.
const QString SQuitter = QStringLiteral("Voulez-vous quitter la saisie ?");
const QString SSansSauver = QStringLiteral("Sortie sans sauvegarder l'individu ?");
const QString SReprise = QStringLiteral(
    "Attention vous allez perdre les informations pour la reprise de questionnaire. Voulez-vous continuer ?");

// One window is built with each test and destroyed before the members of the base fixture, as C++
// destroys derived members first, so the base's recorders are still there while the window goes.
// Tests that need a second study, a clean state or the destructor itself declare their own
// TFoPrinc.
class FenetrePrincipale : public FenetresTest
{
protected:
    // The demo study in <tmp>/etude, changed by `modifie` before it is
    // saved again; its data file.
    QString Etude(const std::function<void(TvultarParam&)>& modifie = {})
    {
        // The path returned is used for its base name: the same name without extension identifies
        // the study to TvultarParam, and with ".S001" it becomes the data file that Execute
        // expects.
        const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
        if (modifie) {
            TvultarParam param;
            // The name goes in before the opening, because SetEstOuvert(true) reads the
            // questionnaire found under it, and `modifie` needs the questions already loaded.
            param.SetNom(ChangeFileExt(p, QString()));
            param.SetEstOuvert(true);
            modifie(param);
            // Saved under the same name, so the window reads the changed questionnaire from disk.
            // `param` ends with this block, before a window opens the study.
            param.sauvegarde(etudedemo::Version);
        }
        return ChangeFileExt(p, QStringLiteral(".S001"));
    }
    // Reads the title of the classic layout as plain text, so formatting plays no part in the
    // comparisons. The graphic layout shows its title in RichEditTitre instead.
    QString Titre() const { return fenetre.Mo_Titre->toPlainText(); }
    TFoPrinc fenetre;
};

TEST_F(FenetrePrincipale, ComposantsEtCommandesNommes)
{
    // These are object names, not C++ members: findChild searches the whole tree of children by
    // objectName, so renaming a component breaks the lookup even where the member keeps its name.
    // The check is an EXPECT, so one run reports each name not found.
    const char* composants[] = {"PC",
                                "Nb",
                                "Nb2",
                                "VST",
                                "OvcSplitterListe_Question",
                                "OvcSplitter2",
                                "Mo_Titre",
                                "RichEditTitre",
                                "Edit1",
                                "Memo1",
                                "MaskEdit1",
                                "Edit2",
                                "SaisieQuali",
                                "SaisieQuali2",
                                "SaisieTableau1",
                                "SaisieTableau2",
                                "PanelPause",
                                "PanelModele",
                                "PanelConstat",
                                "PLangues",
                                "CbLangues",
                                "cbModelePCG",
                                "PaQuest2",
                                "Panel11",
                                "PaBtnArb",
                                "sb_AfficherMasquerListe",
                                "SBExportText",
                                "PanelNouvelleInterface",
                                "Panel3",
                                "PanelInfo",
                                "LabelInfo",
                                "ImPrem",
                                "ImFinOn",
                                "PaQuest2x",
                                "Timer1",
                                "TimerCati",
                                "dxRibbon"};
    for (const char* nom : composants)
        EXPECT_NE(fenetre.findChild<QObject*>(QString::fromLatin1(nom)), nullptr) << nom;
    // The Page constants serve as indexes into the stacked widgets. Checking the name found at an
    // index ties the constant to the page, so inserting or moving a page without its constant
    // shows up here.
    EXPECT_EQ(fenetre.PC->count(), 4);
    EXPECT_EQ(fenetre.PC->widget(TFoPrinc::PageTransition)->objectName(),
              QStringLiteral("TabSheetTransition"));
    EXPECT_EQ(fenetre.Nb->count(), 10);
    EXPECT_EQ(fenetre.Nb2->widget(TFoPrinc::PageTableau)->windowTitle(), QStringLiteral("Tableau Quali"));
    EXPECT_EQ(fenetre.windowTitle(), QStringLiteral("Saisie pour Vultar 7"));
    EXPECT_TRUE(fenetre.PanelNouvelleInterface->isHidden());

    // Commands are found by name and not by caption: "Rapport" and "ActRapport2" share one caption
    // and differ by their key. An empty `{}` is an empty key sequence, so those rows also require
    // that the command has no shortcut.
    const struct
    {
        const char* nom;
        const char* legende;
        QKeySequence raccourci;
    } commandes[] = {
        {"Orthographe", "Orthographe", Qt::Key_F7},
        {"ActModEnrichissement", "Modification de l'enrichissement", Qt::Key_F11},
        {"ActFindModal", "Recherche de modalité", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"Rapport", "Rapport", Qt::Key_F10},
        {"ActRapport2", "Rapport", {}},
        {"ActExportText", "Exporter en texte", {}},
        {"ActRAZ", "Remise à zéro", {}},
        {"ActLangues", "Langues", {}},
        {"ImprimeRapport1", "Imprimer &Rapport", {}},
        {"Plein1", "Plein écran", Qt::Key_F12},
        {"Quitter1", "&Quitter", {}},
    };
    for (const auto& c : commandes) {
        SCOPED_TRACE(c.nom);
        QAction* a = fenetre.Action(QString::fromLatin1(c.nom));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromUtf8(c.legende));
        EXPECT_EQ(a->shortcut(), c.raccourci);
    }
    EXPECT_TRUE(fenetre.Action(QStringLiteral("ImprimeRapport1"))->isChecked());
    // The "&" marks each tab's letter for Alt.
    const QStringList onglets = {QStringLiteral("&Correction"), QStringLiteral("&Affichage"),
                                 QStringLiteral("Co&mmunication"), QStringLiteral("&Options")};
    // Tab 2 has its caption checked here and is then required to be hidden. It still holds its
    // index, so "&Options" stays at 3 whether the tab shows or not.
    for (int i = 0; i < onglets.size(); ++i)
        EXPECT_EQ(fenetre.dxRibbon->tabText(i), onglets[i]);
    EXPECT_FALSE(fenetre.dxRibbon->isTabVisible(2));

    EXPECT_FALSE(fenetre.CommandeVisible(QStringLiteral("Plein1")));
    EXPECT_FALSE(fenetre.CommandeVisible(QStringLiteral("Tactile1")));
    EXPECT_TRUE(fenetre.CommandeVisible(QStringLiteral("Correctiontableur1")));
    // A command without a button still answers its key.
    fenetre.show();
    // Qt matches a window's shortcuts against the active window, so the window is shown and
    // activated before F12 is sent. The key goes to Edit1, a field inside the window, as it would
    // while the operator types.
    QApplication::setActiveWindow(&fenetre);
    QSignalSpy plein(fenetre.Action(QStringLiteral("Plein1")), &QAction::triggered);
    QTest::keyClick(fenetre.Edit1, Qt::Key_F12);
    EXPECT_EQ(plein.count(), 1);
    fenetre.hide();
}

TEST_F(FenetrePrincipale, LesCommandesCacheesNOntNiBoutonNiEntreeDeDebordement)
{
    const QStringList cachees = {QStringLiteral("Tactile"), QStringLiteral("Mise en page tactile"),
                                 QStringLiteral("Assistant Audio"), QStringLiteral("Langues"),
                                 QStringLiteral("Plein écran")};
    fenetre.resize(400, 300); // the bars overflow into their "»" menus
    fenetre.show();
    for (int onglet = 0; onglet < fenetre.dxRibbon->count(); ++onglet) {
        // Widgets on a tab that is not selected are not visible, so each tab is brought forward
        // before its bars are examined. Otherwise the isVisible test on the buttons below would
        // pass without having looked at anything.
        fenetre.dxRibbon->setCurrentIndex(onglet);
        for (QToolBar* barre : fenetre.dxRibbon->widget(onglet)->findChildren<QToolBar*>()) {
            SCOPED_TRACE(barre->windowTitle().toStdString());
            QStringList montrees; // on the bar, or offered by its overflow menu
            // QAction::isVisible is the action's own flag and does not depend on the room left on
            // the bar. It therefore also covers the entries pushed into the overflow menu at this
            // narrow width.
            for (QAction* a : barre->actions())
                if (a->isVisible())
                    montrees << a->text();
            for (const QString& nom : cachees)
                EXPECT_FALSE(montrees.contains(nom)) << nom.toStdString();
            // The second look is at the buttons really on screen. Those without a default action,
            // such as the overflow button of the bar, carry no command and are skipped before the
            // pointer is used.
            for (QToolButton* b : barre->findChildren<QToolButton*>()) {
                if (b->defaultAction() != nullptr && b->isVisible()) {
                    EXPECT_FALSE(cachees.contains(b->defaultAction()->text()))
                        << b->defaultAction()->text().toStdString();
                }
            }
        }
    }
    // The mode buttons drive the commands; hidden, the touch mode keeps no
    // way in but the study's options.
    QToolBar* modes = nullptr;
    for (QToolBar* barre : fenetre.dxRibbon->findChildren<QToolBar*>())
        if (barre->windowTitle() == QStringLiteral("Mode d'affichage"))
            modes = barre;
    ASSERT_NE(modes, nullptr);
    // The spy listens to the command Graphique1 while the trigger below goes to the bar's action,
    // found by its caption. A count of exactly 1 rules out both a button linked to nothing and two
    // actions that keep triggering each other. The loop after it checks the way back: the bar's
    // action takes the checked state of the command.
    QSignalSpy graphique(fenetre.Action(QStringLiteral("Graphique1")), &QAction::triggered);
    for (QAction* a : modes->actions())
        if (a->text() == QStringLiteral("&Graphique"))
            a->trigger();
    EXPECT_EQ(graphique.count(), 1);
    EXPECT_TRUE(fenetre.Action(QStringLiteral("Graphique1"))->isChecked());
    for (QAction* a : modes->actions()) {
        if (a->text() == QStringLiteral("&Graphique")) {
            EXPECT_TRUE(a->isChecked());
        }
    }
    fenetre.hide();
}

TEST_F(FenetrePrincipale, OuvreLEtudeEtMontreSaPremiereQuestion)
{
    const QString donnees = Etude();
    Ecrit(ChangeFileExt(donnees, QStringLiteral(".fge")), QByteArray()); // empty: the ".P" is used
    QWidget depart;
    depart.show();
    // The arguments are the window to hide, the data file, a respondent's number, whether to
    // correct that respondent, and the modal choice. With 0, false and 0 a new entry begins and
    // the call returns at once, which lets the test go on with the window open.
    ASSERT_TRUE(fenetre.Execute(&depart, donnees, 0, false, 0));
    EXPECT_TRUE(fenetre.FichierFGE());
    // The empty document file gave way to the classic questionnaire.
    EXPECT_GT(fenetre.LaListeDeNode()->Count(), 12);
    for (qint32 n : {1, 8, 12})
        EXPECT_GE(fenetre.IndexObjetDocument(n), 0) << n;
    EXPECT_TRUE(fenetre.isVisible());
    EXPECT_FALSE(depart.isVisible());
    EXPECT_EQ(fenetre.Ancetre(), &depart);
    EXPECT_EQ(fenetre.windowTitle(), QStringLiteral("Saisie du fichier : ") + donnees);
    EXPECT_EQ(fenetre.Question(), 1);
    EXPECT_EQ(Titre(), QStringLiteral("Vous êtes :"));
    // Numbered by screen until the study's options say otherwise; the
    // computed question has no screen of its own without its document.
    EXPECT_EQ(fenetre.PaQuest2->text(), QStringLiteral("Ecran 1 / 11"));
    EXPECT_FALSE(fenetre.PLangues->isVisible());
    EXPECT_FALSE(fenetre.Correction());
    EXPECT_FALSE(application.Terminated());
    // The empty document is told, never dropped in silence.
    ASSERT_EQ(boites.Log().size(), 1);
    EXPECT_EQ(boites.Log()[0].Text,
              QStringLiteral("Le document de l'étude %1 ne peut pas être lu : le fichier est vide.\r\n"
                             "L'étude s'ouvre avec le document fait de son questionnaire %2 : les options, "
                             "les langues et les parcours propres à son document ne s'appliquent pas.")
                  .arg(ChangeFileExt(donnees, QStringLiteral(".fge")),
                       ChangeFileExt(donnees, QStringLiteral(".P"))));
    EXPECT_EQ(boites.Log()[0].Flags, quint16(MB_OK | MB_ICONWARNING));

    // The question list: one node per question but the computed one.
    ASSERT_EQ(fenetre.VST->topLevelItemCount(), 11);
    EXPECT_EQ(fenetre.VST->topLevelItem(0)->text(0), QStringLiteral("1 - Vous êtes : "));
    EXPECT_EQ(fenetre.VST->topLevelItem(7)->text(0),
              QStringLiteral("8 - Quelle est votre date de naissance ? "));

    // Numbering by question also counts the computed question, so the total goes from 11 to 12.
    // The date of birth stays on the line at index 7 but is question 9, the computed one coming
    // before it, hence "8 - " becomes "9 - ".
    fenetre.NumParEcran = false;
    fenetre.NumeroterQuestions();
    EXPECT_EQ(fenetre.PaQuest2->text(), QStringLiteral("Question 1 / 12"));
    EXPECT_EQ(fenetre.VST->topLevelItem(7)->text(0),
              QStringLiteral("9 - Quelle est votre date de naissance ? "));
}

// Numbering again before each respondent: the same questions give the same
// list, put back as new; a changed question is shown changed.
TEST_F(FenetrePrincipale, LaNumerotationSuitLesQuestions)
{
    ASSERT_TRUE(fenetre.Execute(nullptr, Etude(), 0, false, 0));
    QTreeWidget* arbre = fenetre.VST;
    ASSERT_EQ(arbre->topLevelItemCount(), 11);
    // A current line is chosen so that its loss can be seen: renumbering must leave no selection
    // from the previous respondent, even though the questions are the same.
    arbre->setCurrentItem(arbre->topLevelItem(3));
    fenetre.NumeroterQuestions();
    ASSERT_EQ(arbre->topLevelItemCount(), 11);
    EXPECT_EQ(arbre->currentItem(), nullptr);
    EXPECT_EQ(arbre->topLevelItem(0)->text(0), QStringLiteral("1 - Vous êtes : "));
    EXPECT_EQ(fenetre.PaQuest2->text(), QStringLiteral("Ecran 1 / 11"));

    // GetQuestion gives the question the window itself holds, so the title is changed in place and
    // nothing announces it. The next numbering has to find the change by itself.
    TVultarQuestion* q = fenetre.Param()->GetQuestion(1);
    q->FTitre.Clear();
    q->FTitre.Add(QStringLiteral("Nouveau titre"));
    fenetre.NumeroterQuestions();
    ASSERT_EQ(arbre->topLevelItemCount(), 11);
    EXPECT_EQ(arbre->topLevelItem(0)->text(0), QStringLiteral("1 - Nouveau titre "));
}

// Between respondents the list is put back as it is while its questions
// keep their texts; a text changed in place since, whatever its road (a
// line given anew, the short titles, a theme, a constant the title names),
// is seen, and a line given anew with the same text changes nothing.
TEST_F(FenetrePrincipale, EntreDeuxIndividusLaListeVoitCeQuiAChangeSurPlace)
{
    ASSERT_TRUE(fenetre.Execute(nullptr, Etude(), 0, false, 0));
    QTreeWidget* arbre = fenetre.VST;
    ASSERT_EQ(arbre->topLevelItemCount(), 11);
    TvultarParam& param = *fenetre.Param();
    TVultarQuestion* q = param.GetQuestion(1);
    // The rows run in order on the same window and each starts from what the row before left. The
    // line added in the fourth row, for instance, comes back in "back to the long ones", two rows
    // later, so rows cannot be moved or dropped alone.
    const struct
    {
        const char* nom;
        std::function<void()> change;
        QString premiere; // the first line of the list after it
        bool refaite;     // the list made anew
    } cas[] = {
        {"nothing changed", [] {}, QStringLiteral("1 - Vous êtes : "), false},
        {"the same line given anew",
         [&] {
             // Joined at run time, the text equals the line it replaces but lies in a buffer of
             // its own. A comparison by address would take it for a change and make the list anew
             // for nothing.
             QString ligne = QStringLiteral("Vous êtes");
             ligne += QStringLiteral(" :");
             q->FTitre.Put(0, ligne);
         },
         QStringLiteral("1 - Vous êtes : "), false},
        {"a line given anew", [&] { q->FTitre.Put(0, QStringLiteral("Votre sexe")); },
         QStringLiteral("1 - Votre sexe "), true},
        {"a line added", [&] { q->FTitre.Add(QStringLiteral("(une réponse)")); },
         QStringLiteral("1 - Votre sexe (une réponse) "), true},
        {"the short titles",
         [&] {
             // The following row clears LibCourt alone, and the long title returns although ftitc
             // still holds "Sexe": the flag decides which title the list shows, and changing it
             // must count as a change of text.
             q->ftitc.SetText(QStringLiteral("Sexe"));
             q->LibCourt = true;
         },
         QStringLiteral("1 - Sexe "), true},
        {"back to the long ones", [&] { q->LibCourt = false; },
         QStringLiteral("1 - Votre sexe (une réponse) "), true},
        {"a theme opened",
         [&] {
             // With TypeTheme at 1 the question opens a theme, so the first top-level line becomes
             // the heading "Vous" and the questions move under it. That is why the loop asserts a
             // non-empty list and not a fixed count of lines.
             q->TypeTheme = 1;
             q->FTheme.SetText(QStringLiteral("Vous"));
         },
         QStringLiteral("Vous"), true},
        {"a constant named by the title",
         [&] {
             q->TypeTheme = 0;
             q->FTheme.Clear();
             // The title stored is "Bonjour [§NOM]" and the line shown is "Bonjour Paul". In the
             // last row the stored title does not change at all, only the constant's value, so the
             // list must be compared by the interpreted text to become "Bonjour Jean".
             q->FTitre.SetText(QStringLiteral("Bonjour [§NOM]"));
             param.GetConstantes().SetValue(QStringLiteral("NOM"), QStringLiteral("Paul"));
             param.SetInterpreterConstantes(true);
         },
         QStringLiteral("1 - Bonjour Paul "), true},
        {"the same constant", [] {}, QStringLiteral("1 - Bonjour Paul "), false},
        {"the constant's value changed",
         [&] { param.GetConstantes().SetValue(QStringLiteral("NOM"), QStringLiteral("Jean")); },
         QStringLiteral("1 - Bonjour Jean "), true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        c.change();
        const QTreeWidgetItem* avant = arbre->topLevelItem(0);
        fenetre.NumeroterQuestions(true);
        ASSERT_GT(arbre->topLevelItemCount(), 0);
        EXPECT_EQ(arbre->topLevelItem(0)->text(0), c.premiere);
        // Keeping the list is proved by the address of its first item. The opposite is not
        // asserted by address, since a new item may be allocated where the old one was; there the
        // new text is the evidence.
        if (!c.refaite)
            EXPECT_EQ(arbre->topLevelItem(0), avant);
    }
}

// The question list opens folded away; whenever it is opened it shows its
// lines whole, also those of a numbering made while it was folded, and a
// numbering made while it is open fits them at once.
TEST_F(FenetrePrincipale, LaListeOuverteMontreSesLignesEntieres)
{
    ASSERT_TRUE(fenetre.Execute(nullptr, Etude(), 0, false, 0));
    QTreeWidget* arbre = fenetre.VST;
    // Position 0 is the folded list. The test relies on it, because the first long title must be
    // numbered while the list cannot be seen.
    ASSERT_EQ(fenetre.OvcSplitterListe_Question->Position(), 0);
    auto titre = [&](const QString& texte) {
        TVultarQuestion* q = fenetre.Param()->GetQuestion(1);
        q->FTitre.Clear();
        q->FTitre.Add(texte);
        fenetre.NumeroterQuestions();
    };
    // Pending events are run first so that a layout put off by Qt is done before the measure. The
    // cast is needed because sizeHintForColumn is public in QAbstractItemView but protected in
    // QTreeView, and the virtual call still reaches the tree's own version.
    auto entieres = [&] {
        QCoreApplication::processEvents();
        return arbre->columnWidth(0) >= static_cast<QAbstractItemView*>(arbre)->sizeHintForColumn(0);
    };
    titre(QStringLiteral("Une question dont le titre est bien plus long que la liste n'est large"));
    fenetre.Sb_AfficheListeQClick();
    ASSERT_GT(fenetre.OvcSplitterListe_Question->Position(), 10);
    EXPECT_TRUE(entieres());
    // This title is longer than the first one, so a column still fitted to the first would be too
    // narrow. No click comes between, so the numbering alone has to widen it.
    titre(QStringLiteral(
        "Un titre plus long encore, que la liste ouverte doit montrer entier, sans le couper"));
    EXPECT_TRUE(entieres());
}

// The document number of the question shown is asked several times a step:
// asking it of every question costs one walk of the questionnaire, not one
// per question, so a step at the end of a long study costs what one at its
// start does.
TEST_F(FenetrePrincipale, LesNumerosDuDocumentDeToutesLesQuestionsCoutentUnParcours)
{
    ASSERT_TRUE(fenetre.Execute(nullptr, Etude(), 0, false, 0));
    TvultarParam& p = *fenetre.Param();
    const qint32 nombre = p.NBChamps();
    // With very few questions, one walk per question would be hard to tell from one walk in all.
    ASSERT_GT(nombre, 5);
    // The counter is compared with its value after the opening, whose own walks do not matter
    // here. For twelve questions the loop makes 3 x 12 x 2 = 72 calls. The difference may be 1, or
    // 0 when the numbers were already known, but a walk for each question would give at least 12.
    const qint64 avant = p.CalculsNosDocument();
    for (int passe = 0; passe < 3; ++passe)
        for (qint32 q = 1; q <= nombre; ++q) {
            EXPECT_EQ(fenetre.NoQuestionDocument(q), q) << q; // no "{LINK}" in the demo study
            EXPECT_GE(fenetre.IndexObjetDocument(q), 0) << q;
        }
    EXPECT_LE(p.CalculsNosDocument() - avant, 1);
}

// A study without a document of its own: the window's questionnaire is
// read once and the document made from it is the one its file gives (read
// here apart), while the questionnaire keeps the numbers its file gives its
// questions.
TEST_F(FenetrePrincipale, SansDocumentLeDocumentEstCeluiDuQuestionnaire)
{
    const QString donnees = Etude();
    ASSERT_TRUE(fenetre.Execute(nullptr, donnees, 0, false, 0));
    EXPECT_FALSE(fenetre.FichierFGE());
    // Turns each node into one line holding its class, label, parent, question number and
    // visibility during entry. Two documents can then be compared by content and order, although
    // their objects lie at different addresses.
    const auto contenu = [](const TLDVNode& d) {
        QStringList lignes;
        for (int i = 0; i < d.Count(); ++i) {
            const TObjetDV* e = d.GetObjetDV(i);
            lignes << QStringLiteral("%1|%2|%3|%4|%5")
                          .arg(e->ClassName(), e->Libelle())
                          .arg(d.GetNode(i)->Pere())
                          .arg(e->NoVulQuestion())
                          .arg(e->VisibleSaisie());
        }
        return lignes;
    };
    const QString questionnaire = ChangeFileExt(donnees, QStringLiteral(".P"));
    TLDVNode apart;
    ASSERT_TRUE(apart.LoadVultar(questionnaire));
    EXPECT_EQ(contenu(*fenetre.LaListeDeNode()), contenu(apart));

    // A second reading of the same questionnaire, without a window, gives the numbers the file
    // itself holds. The counts are asserted equal before the loop, which indexes both
    // questionnaires by the count of this one.
    TvultarParam lu;
    lu.SetNom(ChangeFileExt(donnees, QString()));
    lu.SetEstOuvert(true);
    ASSERT_EQ(fenetre.Param()->NbQuestionsFichier(), lu.NbQuestionsFichier());
    for (qint32 i = 0; i < lu.NbQuestionsFichier(); ++i) {
        // Requires a real number first: two questionnaires left with zeros would otherwise compare
        // equal and prove nothing.
        EXPECT_GT(lu.QuestionFichierLue(i)->NumeroUnique, 0) << i;
        EXPECT_EQ(fenetre.Param()->QuestionFichierLue(i)->NumeroUnique,
                  lu.QuestionFichierLue(i)->NumeroUnique)
            << i;
    }
    EXPECT_EQ(Titre(), QStringLiteral("Vous êtes :"));
    // Having no document file at all is an ordinary case and is not announced, unlike the empty
    // ".fge" of OuvreLEtudeEtMontreSaPremiereQuestion, which brings a warning.
    EXPECT_TRUE(boites.Log().isEmpty());
}

// A questionnaire that cannot be read, now read before the document is
// made: the operator is told as before, by the document's step, and the
// read's failure still ends the opening after that step.
TEST_F(FenetrePrincipale, UnQuestionnaireIllibleEstSignaleParLEtapeDuDocument)
{
    struct Cas
    {
        const char* nom;
        // Receives the bytes of the intact file and returns the damaged ones. The two shortened
        // cases thus begin with genuine content, while the garbage case has none.
        std::function<QByteArray(const QByteArray&)> octets;
    };
    const Cas cas[] = {
        {"garbage", [](const QByteArray&) { return QByteArray(300, '\x7f'); }},
        {"cut in half", [](const QByteArray& a) { return a.left(a.size() / 2); }},
        {"header only", [](const QByteArray& a) { return a.left(40); }},
    };
    const QString erreur = QStringLiteral("Erreur lors du chargement du fichier .P");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The message log belongs to the fixture and grows from one case to the next, so the new
        // messages are counted from here. The application recorder is cleared instead, or the
        // Terminated of one case would answer for the next.
        const qsizetype avant = boites.Log().size();
        application.Clear();
        const QString donnees = Etude();
        const QString p = ChangeFileExt(donnees, QStringLiteral(".P"));
        ASSERT_TRUE(QFileInfo::exists(p));
        Ecrit(p, c.octets(Lit(p)));
        TFoPrinc autre;
        QString leve;
        // The failure has three effects checked together: one message box, a request to terminate,
        // and an exception carrying the same error text. Catching it here lets the text be
        // compared and the remaining cases run.
        try {
            autre.Execute(nullptr, donnees, 0, false, 0);
        } catch (const std::exception& e) {
            leve = QString::fromUtf8(e.what());
        }
        EXPECT_EQ(leve, erreur);
        EXPECT_TRUE(application.Terminated());
        ASSERT_EQ(boites.Log().size() - avant, 1);
        EXPECT_EQ(boites.Log().last().Text,
                  QStringLiteral("L'étude du fichier de saisie %1 ne peut pas être ouverte : %2")
                      .arg(donnees, erreur));
        EXPECT_FALSE(autre.isVisible());
    }
}

TEST_F(FenetrePrincipale, EtudesQuiNeSOuvrentPas)
{
    {
        SCOPED_TRACE("sans question");
        // ClearLesChamps leaves the questions to whoever holds them: free them.
        const QString donnees = Etude([](TvultarParam& p) {
            // Removal goes from the last question to the first, so the shrinking list does not
            // shift the questions still to be removed, and n stays within it.
            for (qint32 n = p.NBChamps(); n >= 1; --n)
                p.SupprimeVraiChamps(p.GetQuestion(n));
        });
        // The recorder throws HaltRequested where a running program would stop, so the code after
        // the halt is not executed and the test process lives on. The request itself is counted
        // below.
        EXPECT_THROW(fenetre.Execute(nullptr, donnees, 0, false, 0),
                     RecordingApplicationControl::HaltRequested);
        ASSERT_EQ(boites.Log().size(), 1);
        EXPECT_EQ(boites.Log()[0],
                  (MessageBoxRequest{QStringLiteral("Ce fichier ne contient pas de questions. "
                                                    "Impossible de saisir"),
                                     SCaptionSaisie, MB_OK}));
        EXPECT_EQ(application.Count(RecordingApplicationControl::TRequest::Halt), 1);
    }
    {
        SCOPED_TRACE("fichier de données abîmé");
        application.Clear();
        const QString donnees = Etude();
        // Here the questionnaire is intact and the data file alone is damaged. This failure comes
        // back as false with a request to terminate, not as a halt or an exception, so the caller
        // has to look at the result of Execute.
        Ecrit(donnees, QByteArray(300, '\x7f'));
        TFoPrinc autre;
        EXPECT_FALSE(autre.Execute(nullptr, donnees, 0, false, 0));
        EXPECT_TRUE(application.Terminated());
        EXPECT_FALSE(autre.isVisible());
    }
}

TEST_F(FenetrePrincipale, MotDePasseDeLEtude)
{
    // The password stored is "été" and "ETE" is accepted for it, so neither case nor accents count
    // in the comparison. "hiver" differs by its letters and is refused.
    const QString donnees = Etude([](TvultarParam& p) {
        p.PasseS = true;
        p.MotPasse = QStringLiteral("été");
    });
    const struct
    {
        const char* tape;
        bool ouvre;
    } cas[] = {{"ETE", true}, {"hiver", false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tape);
        application.Clear();
        ScriptedMessageBoxes reponses;
        PiloteModal pilote;
        // The typing is queued before Execute because Execute does not return while the password
        // dialog is open. `Vus` then shows that the dialog came up once: a wrong password is not
        // asked for again, the program ends.
        pilote.Puis(PiloteModal::Tape("Edit1", QString::fromLatin1(c.tape)));
        TFoPrinc f;
        EXPECT_EQ(f.Execute(nullptr, donnees, 0, false, 0), c.ouvre);
        EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("MotDePasse")});
        EXPECT_EQ(application.Terminated(), !c.ouvre);
        EXPECT_EQ(reponses.Texts(),
                  c.ouvre
                      ? QStringList()
                      : QStringList{QStringLiteral("Mot de passe non valide. L'application vas s'arrêter.")});
    }
}

TEST_F(FenetrePrincipale, LeDernierIndividuSOuvreEnCorrection)
{
    const QString donnees = Etude();
    {
        TvultarParam p;
        // Declared after `p`, to which it keeps a pointer, so it is destroyed first. The block
        // closes both before the window opens the same files.
        TvultarSaisie s;
        p.SetNom(ChangeFileExt(donnees, QString()));
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(etudedemo::CodeDonnees);
        s.SetReadOnly(false);
        s.SetOuvert(true);
        p.GetQuestion(1)->SetString(QStringLiteral("Une femme"));
        ASSERT_EQ(p.GetQuestion(1)->GetAsString(), QStringLiteral("Une femme"));
        // With -1 the current answers are stored as a new respondent, so the file, empty until
        // now, holds one.
        s.Enregistrer(-1);
        ASSERT_EQ(s.NombreIndividu(), 1);
    }
    // Respondent 1 and true reopen the stored entry in correction. The answer read at the end
    // comes from the data file, since this window was given nothing but the path and the number.
    ASSERT_TRUE(fenetre.Execute(nullptr, donnees, 1, true, 0));
    EXPECT_TRUE(fenetre.Correction());
    EXPECT_EQ(fenetre.Indiv(), 1);
    EXPECT_TRUE(fenetre.QuitterMtn());
    EXPECT_EQ(fenetre.ListeIC, QList<qint32>{1});
    EXPECT_EQ(fenetre.Param()->GetQuestion(1)->GetAsString(), QStringLiteral("Une femme"));
}

TEST_F(FenetrePrincipale, QuestionsDeLaFermeture)
{
    // A stored respondent taken up where its entry stopped.
    const auto reprise = [this](TFoPrinc& f) {
        const QString donnees = Etude();
        etudedemo::StockeIndividus(ChangeFileExt(donnees, QString()), 1);
        ASSERT_TRUE(TPointReprise::EcritPre(donnees, -1, 1));
        PiloteModal pilote;
        pilote.Puis(PiloteModal::Clique("Btn1"));
        ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
        ASSERT_EQ(f.IndiReprise(), 1);
        f.SetQuestion(3);
    };
    // The question asked follows the state of the entry. Option setting, random generation, direct
    // exit and a window with no study close without a word; question 1 asks SQuitter, a later one
    // or a single questionnaire asks SSansSauver, and a resumed respondent asks SReprise.
    // `reponses` holds the button pressed and `ferme` whether the window must then be gone.
    const struct
    {
        const char* cas;
        std::function<void(TFoPrinc&)> prepare;
        QList<qint32> reponses;
        QStringList questions;
        bool ferme;
    } cas[] = {
        {"options seules", [](TFoPrinc& f) { f.SetDansParametrage(true); }, {}, {}, true},
        {"génération aléatoire", [](TFoPrinc& f) { f.SetGeneAlea(-1); }, {}, {}, true},
        {"sortie directe", [](TFoPrinc& f) { f.SortieDirecte = true; }, {}, {}, true},
        {"question 1, annuler", [](TFoPrinc& f) { f.SetQuestion(1); }, {IDCANCEL}, {SQuitter}, false},
        {"question 1, oui", [](TFoPrinc& f) { f.SetQuestion(1); }, {IDYES}, {SQuitter}, true},
        {"questionnaire unique",
         [](TFoPrinc& f) {
             f.SetQuestion(1 + 2);
             f.Questionnaireunique = true;
         },
         {IDNO},
         {SSansSauver},
         false},
        {"aucune étude ouverte", [](TFoPrinc&) {}, {}, {}, true},
        {"individu en cours", [](TFoPrinc& f) { f.SetQuestion(3); }, {IDYES}, {SSansSauver}, true},
        {"reprise, non", reprise, {IDNO}, {SReprise}, false},
        {"reprise, oui", reprise, {IDYES}, {SReprise}, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        application.Clear();
        ScriptedMessageBoxes reponses;
        for (qint32 r : c.reponses)
            reponses.Answer(r);
        // A new window for each row, as several rows set a mode that would change the closing of
        // the next one.
        TFoPrinc f;
        c.prepare(f);
        f.show();
        f.close();
        EXPECT_EQ(reponses.Texts(), c.questions);
        for (const MessageBoxRequest& r : reponses.Log())
            EXPECT_EQ(r.Caption, SCaptionSaisie);
        // A refused close leaves the window visible and the application running. An accepted one
        // does both things at once, hides the window and asks the application to terminate.
        EXPECT_EQ(f.isVisible(), !c.ferme);
        EXPECT_EQ(application.Terminated(), c.ferme);
        // Both conditions together select the row "reprise, oui": once the operator accepts the
        // loss, the window forgets the resumed respondent, which -1 stands for.
        if (c.ferme && QString::fromUtf8(c.cas).startsWith(QStringLiteral("reprise"))) {
            EXPECT_EQ(f.IndiReprise(), -1);
        }
    }
}

TEST_F(FenetrePrincipale, LaFermetureEffaceLesFichiersDeSimulation)
{
    const QString donnees = Etude();
    const QString nom = ChangeFileExt(donnees, QString());
    for (const char* ext : {".sim", ".sDim", ".e2"})
        Ecrit(nom + QString::fromLatin1(ext));
    ASSERT_TRUE(fenetre.Execute(nullptr, donnees, 0, false, 0));
    // A value is stored beforehand so that its clearing can be seen. When it is read back after
    // the closing the default is "?", so an empty result means that the key is still there with
    // nothing in it, not that it was removed.
    TIniFile(GetFichierIniAppliCree())
        .WriteString(QStringLiteral("DEFAULT"), QStringLiteral("NBPRES"), QStringLiteral("C:\\pres\\a.pse"));
    // The window is on question 1, so the closing asks whether to quit the entry and needs this
    // answer to go through.
    boites.Answer(IDYES);
    fenetre.close();
    EXPECT_FALSE(QFile::exists(nom + QStringLiteral(".sim")));
    EXPECT_FALSE(QFile::exists(nom + QStringLiteral(".sDim")));
    EXPECT_TRUE(QFile::exists(nom + QStringLiteral(".e2"))); // the study has a data file
    EXPECT_EQ(TIniFile(GetFichierIniAppliCree())
                  .ReadString(QStringLiteral("DEFAULT"), QStringLiteral("NBPRES"), QStringLiteral("?")),
              QString());

    // Without data files the ".e2" goes too.
    QFile::remove(donnees);
    Ecrit(nom + QStringLiteral(".sim"));
    TFoPrinc autre;
    // In this mode the window closes without a question, so no answer has to be queued.
    autre.SetDansParametrage(true);
    ASSERT_TRUE(autre.Execute(nullptr, donnees, 0, false, 0)); // makes the data file again
    // Opening the study made the data file again, so it has to be removed a second time, after
    // Execute and before the closing that looks for it.
    QFile::remove(donnees);
    autre.close();
    EXPECT_FALSE(QFile::exists(nom + QStringLiteral(".e2")));
}

TEST_F(FenetrePrincipale, PresentationDeLEtude)
{
    const QString donnees = Etude();
    ASSERT_TRUE(fenetre.Execute(nullptr, donnees, 0, false, 0));
    // No presentation file: the defaults.
    EXPECT_EQ(fenetre.Edit1->pos(), QPoint(15, 30));
    EXPECT_TRUE(fenetre.FNumerique);
    EXPECT_EQ(fenetre.Edit1->maxLength(), 30);

    // "FIDEV" asks for 270 pixels of title, held to a third of the splitter.
    Ecrit(GetFichierIniProgramme(), "[DEFAULT]\r\nFIDEV=1\r\n");
    Ecrit(ChangeFileExt(donnees, QStringLiteral(".prs")), "[PRE]\r\nTAILLE=180\r\nORD1=0\r\nG2=40\r\n");
    // Applies the presentation again on the window already open, so both files must be written
    // before this call.
    fenetre.AppliquePresentation();
    const qint32 hauteur = fenetre.OvcSplitter2->height();
    // The limit is where a third of the height reaches 270, that is 3 x 270 = 810. A splitter 600
    // pixels high gives 200 pixels of title, one of 810 or more gives the full 270. The height is
    // read from the window because it depends on the screen and style of the machine.
    EXPECT_EQ(fenetre.TailleOvcSplit2, hauteur < 810 ? qRound(hauteur / 3.0) : 270);
    EXPECT_FALSE(fenetre.FNumerique);
    EXPECT_EQ(fenetre.Edit1->x(), 40);
}

TEST_F(FenetrePrincipale, ListeDesQuestionsEtTitres)
{
    const QString donnees = Etude([](TvultarParam& p) {
        // QuestionFichier counts from 0 and GetQuestion from 1, so index 2 is question 3 and index
        // 4 is question 5.
        TVultarQuestion* q3 = p.QuestionFichier(2);
        q3->TypeTheme = 1;
        q3->FTheme.Add(QStringLiteral("Famille"));
        TVultarQuestion* q5 = p.QuestionFichier(4);
        q5->FTitre.Insert(0, QStringLiteral("{SI Q1=1}"));
    });
    ASSERT_TRUE(fenetre.Execute(nullptr, donnees, 0, false, 0));
    ASSERT_EQ(fenetre.VST->topLevelItemCount(), 3); // Q1, Q2, then the theme holding the rest
    QTreeWidgetItem* theme = fenetre.VST->topLevelItem(2);
    EXPECT_EQ(theme->text(0), QStringLiteral("Famille"));

    // Double-clicking the heading shows the first question under it, once
    // the question shown is left as any move leaves it: its obligatory
    // answer missing, the jump is refused with the validation's message.
    fenetre.Sb_AfficheListeQClick();
    EXPECT_GT(fenetre.OvcSplitterListe_Question->Position(), 10);
    EXPECT_TRUE(fenetre.Action(QStringLiteral("Arborescence1"))->isChecked());
    fenetre.VST->setCurrentItem(theme);
    fenetre.VSTDblClick();
    EXPECT_EQ(fenetre.Question(), 1);
    EXPECT_EQ(boites.Log().size(), 1);
    // One key is enough to answer question 1 and move on to question 2. With the obligatory answer
    // given, the same double click on the heading now goes through.
    QTest::keyClicks(fenetre.SaisieQuali, QStringLiteral("1"));
    ASSERT_EQ(fenetre.Question(), 2);
    fenetre.VST->setCurrentItem(theme);
    fenetre.VSTDblClick();
    EXPECT_EQ(fenetre.Question(), 3);
    EXPECT_EQ(Titre(), QStringLiteral("Avez-vous des enfants ?"));
    EXPECT_TRUE(fenetre.ListQ.contains(3));

    // A formula line opening the title is not shown.
    fenetre.VST->setCurrentItem(theme->child(2));
    fenetre.VSTDblClick();
    EXPECT_EQ(fenetre.Question(), 5);
    EXPECT_EQ(Titre(), QStringLiteral("Quels moyens de transport utilisez-vous au quotidien ?\n"
                                      "(plusieurs réponses possibles)"));
}

// The list is put back closed before each respondent, whether a branch was
// opened by the operator, by a jump, or not at all since the last one.
TEST_F(FenetrePrincipale, LaListeRevientFermeeAChaqueIndividu)
{
    const QString donnees = Etude([](TvultarParam& p) {
        // Themes open at questions 3 and 6. The top level then holds questions 1 and 2 followed by
        // the two headings, four lines in all, with the branches at indexes 2 and 3.
        for (int i : {2, 5}) {
            TVultarQuestion* q = p.QuestionFichier(i);
            q->TypeTheme = 1;
            q->FTheme.Add(QStringLiteral("Thème %1").arg(i));
        }
    });
    ASSERT_TRUE(fenetre.Execute(nullptr, donnees, 0, false, 0));
    // Counts the open branches among the top-level lines. The items are looked up again on each
    // call, so the count holds even if the numbering has replaced them.
    auto ouvertes = [&] {
        int n = 0;
        for (int k = 0; k < fenetre.VST->topLevelItemCount(); ++k)
            n += fenetre.VST->topLevelItem(k)->isExpanded() ? 1 : 0;
        return n;
    };
    ASSERT_EQ(fenetre.VST->topLevelItemCount(), 4);
    // The cases share one window and run in order. `ouvertesAvant` checks the starting point as
    // much as the action: the third row finds 0 because the numbering closed the branch opened in
    // the second.
    const struct
    {
        const char* nom;
        std::function<void()> ouvre;
        int ouvertesAvant;
    } cas[] = {
        {"nothing opened", [] {}, 0},
        {"one branch opened", [&] { fenetre.VST->topLevelItem(2)->setExpanded(true); }, 1},
        {"nothing opened after", [] {}, 0},
        {"two opened, one closed by hand",
         [&] {
             fenetre.VST->topLevelItem(2)->setExpanded(true);
             fenetre.VST->topLevelItem(3)->setExpanded(true);
             fenetre.VST->topLevelItem(2)->setExpanded(false);
         },
         1},
        {"a branch opened whole by its key",
         [&] {
             // The asterisk acts on the current item of a tree view, which opens with what lies
             // under it, so the heading is made current first.
             fenetre.VST->setCurrentItem(fenetre.VST->topLevelItem(3));
             QTest::keyClick(fenetre.VST, Qt::Key_Asterisk);
         },
         1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        c.ouvre();
        EXPECT_EQ(ouvertes(), c.ouvertesAvant);
        // With true the call may keep the items of the last respondent, and an item kept also
        // keeps its open state. The closing therefore has to happen whether or not the list is
        // made anew.
        fenetre.NumeroterQuestions(true);
        EXPECT_EQ(ouvertes(), 0);
        EXPECT_EQ(fenetre.VST->topLevelItemCount(), 4);
    }
}

TEST_F(FenetrePrincipale, BlocsEnGrilleJuxtaposes)
{
    // Questions 9-10 and 11-12 form two grid blocks; the second one's start
    // element in the document puts it beside the first.
    const QString donnees = Etude([](TvultarParam& p) {
        // Each row gives an index from 0, a table type and a title. Type 1 opens a block and
        // carries its title, type 2 goes on with the block already open: indexes 8 and 9 are
        // questions 9 and 10, indexes 10 and 11 are questions 11 and 12.
        for (const auto& [indice, type, titre] : {std::tuple{8, 1, "Bloc A"}, std::tuple{9, 2, ""},
                                                  std::tuple{10, 1, "Bloc B"}, std::tuple{11, 2, ""}}) {
            TVultarQuestion* q = p.QuestionFichier(indice);
            q->TypeTableau = static_cast<quint8>(type);
            if (type == 1)
                q->FTableau.Add(QString::fromUtf8(titre));
        }
    });
    {
        TFoPrinc separes;
        ASSERT_TRUE(separes.Execute(nullptr, donnees, 0, false, 0));
        ASSERT_TRUE(separes.NumParEcran);
        // Without blocks there are 11 screens. Each block puts two questions on one screen, which
        // leaves 11 - 2 = 9, and the second block has the last of them. NumerosDesQuestions is
        // indexed from 0, so 10 is question 11.
        EXPECT_EQ(separes.PaQuest2->text(), QStringLiteral("Ecran 1 / 9"));
        EXPECT_EQ(separes.NumerosDesQuestions.value(10), QStringLiteral("Ecran 9 / 9"));
    }
    {
        TLDVNode document;
        ASSERT_TRUE(document.LoadVultar(ChangeFileExt(donnees, QStringLiteral(".P"))));
        QList<TDVDebTableau*> debuts;
        // The cast picks out the elements that start a block. They come in document order, so the
        // second one found belongs to "Bloc B", and it is the one to receive the side-by-side
        // setting.
        for (int i = 0; i < document.Count(); ++i)
            if (auto* debut = dynamic_cast<TDVDebTableau*>(document.GetObjetDV(i)))
                debuts << debut;
        ASSERT_EQ(debuts.size(), 2);
        debuts[1]->JuxtapositionTableaux = true;
        // Saved as ".fge" next to the questionnaire, the changed document is what the next Execute
        // loads. The window tested before it had no such file and kept the blocks apart.
        ASSERT_TRUE(document.SaveToFile(ChangeFileExt(donnees, QStringLiteral(".fge")), false, false,
                                        ExtractFilePath(donnees)));
    }
    ASSERT_TRUE(fenetre.Execute(nullptr, donnees, 0, false, 0));
    // Side by side, the two blocks share one screen: 9 - 1 = 8, and the four questions bear the
    // same number.
    EXPECT_EQ(fenetre.PaQuest2->text(), QStringLiteral("Ecran 1 / 8"));
    for (int k : {9, 10, 11, 12})
        EXPECT_EQ(fenetre.NumerosDesQuestions.value(k - 1), QStringLiteral("Ecran 8 / 8")) << k;

    // Double-clicking the second block's heading in the list starts at the
    // first block (the first question, obligatory, answered before).
    QTest::keyClicks(fenetre.SaisieQuali, QStringLiteral("1"));
    ASSERT_EQ(fenetre.Question(), 2);
    fenetre.Sb_AfficheListeQClick();
    // The search goes down into the branches and accepts a text that merely contains the title, as
    // a line of the list can hold more than the title alone.
    QList<QTreeWidgetItem*> blocB =
        fenetre.VST->findItems(QStringLiteral("Bloc B"), Qt::MatchContains | Qt::MatchRecursive);
    ASSERT_EQ(blocB.size(), 1);
    fenetre.VST->setCurrentItem(blocB[0]);
    fenetre.VSTDblClick();
    EXPECT_EQ(fenetre.Question(), 9);
    EXPECT_EQ(fenetre.PaQuest2->text(), QStringLiteral("Ecran 8 / 8"));
}

TEST_F(FenetrePrincipale, LanguesDuDocument)
{
    // A study without languages has no language panel.
    {
        TFoPrinc simple;
        ASSERT_TRUE(simple.Execute(nullptr, Etude(), 0, false, 0));
        EXPECT_EQ(simple.LaListeDeNode()->Langues().Count(), 0);
        EXPECT_TRUE(simple.PLangues->isHidden());
        EXPECT_EQ(simple.CbLangues->count(), 0);
    }

    // The same study whose document holds three languages, the reference
    // (French) second.
    const QString donnees = Etude();
    {
        TLDVNode document;
        ASSERT_TRUE(document.LoadVultar(ChangeFileExt(donnees, QStringLiteral(".P"))));
        // The order of these calls is the order of the combo and of the menu items: 0 is English,
        // 1 French, 2 German. The indexes used further down rest on it.
        for (const char* code : {"ENG", "FRA", "DEU"})
            document.AddLangue(QString::fromLatin1(code));
        ASSERT_TRUE(document.SaveToFile(ChangeFileExt(donnees, QStringLiteral(".fge")), false, false,
                                        ExtractFilePath(donnees)));
    }
    ASSERT_TRUE(fenetre.Execute(nullptr, donnees, 0, false, 0));
    ASSERT_EQ(fenetre.LaListeDeNode()->Langues().Count(), 3);
    EXPECT_FALSE(fenetre.PLangues->isHidden());
    ASSERT_EQ(fenetre.CbLangues->count(), 3);
    EXPECT_EQ(fenetre.CbLangues->itemText(0), QStringLiteral("Anglais"));
    EXPECT_EQ(fenetre.CbLangues->currentText(), QStringLiteral("Français"));
    EXPECT_TRUE(fenetre.lesItemsLng[1]->isChecked());
    EXPECT_EQ(fenetre.LaListeDeNode()->LangueActive(), QStringLiteral("FRA"));
    EXPECT_EQ(fenetre.Action(QStringLiteral("ActLangues"))->menu()->actions().size(), 3);
    EXPECT_FALSE(fenetre.CommandeVisible(QStringLiteral("ActLangues")));
    EXPECT_EQ(Titre(), QStringLiteral("Vous êtes :"));

    // The language already ticked does not redisplay the question; another
    // one becomes the document's active language and redisplays it (German
    // has no translation yet: an empty title).
    fenetre.Mo_Titre->setPlainText(QStringLiteral("marque"));
    fenetre.lesItemsLng[1]->trigger();
    EXPECT_EQ(Titre(), QStringLiteral("marque"));
    EXPECT_TRUE(fenetre.lesItemsLng[1]->isChecked());
    fenetre.lesItemsLng[2]->trigger();
    EXPECT_NE(Titre(), QStringLiteral("marque"));
    EXPECT_FALSE(fenetre.lesItemsLng[1]->isChecked());
    EXPECT_EQ(fenetre.LaListeDeNode()->LangueActive(), QStringLiteral("DEU"));
    EXPECT_TRUE(fenetre.LaListeDeNode()->Traduire());
    // Set from code, the combo applies nothing; the operator's choice does.
    fenetre.CbLangues->SetItemIndex(1);
    EXPECT_TRUE(fenetre.lesItemsLng[2]->isChecked());
    fenetre.CbLangues->setCurrentIndex(2);
    EXPECT_TRUE(fenetre.lesItemsLng[2]->isChecked());
    fenetre.CbLangues->setCurrentIndex(1);
    // QComboBox emits this signal for a choice made by the user and not for setCurrentIndex, so it
    // is sent by hand to stand for the operator. The language changes here, whereas moving the
    // combo above left German ticked.
    emit fenetre.CbLangues->activated(1);
    EXPECT_EQ(Titre(), QStringLiteral("Vous êtes :"));
    EXPECT_TRUE(fenetre.lesItemsLng[1]->isChecked());
    EXPECT_FALSE(fenetre.lesItemsLng[2]->isChecked());

    // A reference beyond the combo selects its first entry.
    TFoPrinc autre;
    // This window has opened no study: one language is offered and the reference given is index 4,
    // outside the list. Index 0 must be chosen so that the combo does not stay without a
    // selection.
    autre.OuvreLangues({QStringLiteral("Français")}, {QStringLiteral("FRA")}, 4);
    EXPECT_EQ(autre.CbLangues->currentIndex(), 0);
}

} // namespace

namespace {

TEST_F(FenetrePrincipale, SurlignageDesFlechesDeNavigation)
{
    fenetre.show();
    const QList<QLabel*> simples = {fenetre.ImPrem, fenetre.ImPrec, fenetre.ImSuiv, fenetre.ImFin};
    const QList<QLabel*> surlignees = {fenetre.ImPremOn, fenetre.ImPrecOn, fenetre.ImSuivOn, fenetre.ImFinOn};
    // Sends a mouse move straight to the widget, without moving the real pointer. The event is
    // handled before sendEvent returns, so the result can be checked at once, and it also reaches
    // a widget that is hidden.
    const auto survole = [&](QWidget* w) {
        QMouseEvent e(QEvent::MouseMove, QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Even turns use the plain picture and odd ones its highlighted twin, since once an arrow
        // is lit the twin lies under the mouse. Both must leave that arrow lit, and the inner loop
        // also checks that the one lit on the turn before has gone out.
        survole(i % 2 ? surlignees[i] : simples[i]); // the picture or its twin
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(surlignees[j]->isVisible(), i == j) << j;
            EXPECT_EQ(simples[j]->isVisible(), i != j) << j;
        }
    }
    // Moving over the panel around the arrows puts the four plain pictures back, as no arrow is
    // under the mouse any more.
    survole(fenetre.PaQuest2x);
    for (int j = 0; j < 4; ++j)
        EXPECT_TRUE(simples[j]->isVisible() && !surlignees[j]->isVisible()) << j;

    // Nothing changes while the transition page shows.
    fenetre.PC->setCurrentIndex(TFoPrinc::PageTransition);
    survole(fenetre.ImFin);
    EXPECT_FALSE(fenetre.ImFinOn->isVisible());
}

} // namespace

namespace {

TEST_F(FenetrePrincipale, TexteDInformationPersistant)
{
    ASSERT_TRUE(fenetre.Execute(nullptr, Etude(), 0, false, 0));
    TvultarParam& p = *fenetre.Param();
    p.GetQuestion(1)->SetString(QStringLiteral("Une femme"));
    // Two places are set for one question: the mark in the questionnaire and the text in the
    // element of the document. IndexObjetDocument makes the link between the question's number and
    // that element.
    const auto info = [&](qint32 q, const QString& texte) {
        p.GetQuestion(q)->SetInfSt(QStringLiteral("i"));
        fenetre.LaListeDeNode()->GetObjetDV(fenetre.IndexObjetDocument(q))->SetInformationQuestion(texte);
    };
    // "#1" is replaced by the answer to question 1, which gives "Rappel : Une femme", and the
    // leading "¤" is not shown. In the other text "#7" names a question without an answer, so
    // nothing stands in its place and "Plus tard : ." remains.
    info(2, QStringLiteral("¤Rappel : #1"));
    info(4, QStringLiteral("Plus tard : #7."));
    const struct
    {
        qint32 question;
        const char* texte;
        bool visible;
    } etapes[] = {
        {2, "Rappel : Une femme", true},
        {3, "Rappel : Une femme", true}, // kept: the text began with "¤"
        {4, "Plus tard : .", true},      // its own text replaces it
        {5, nullptr, false},             // not kept
    };
    for (const auto& e : etapes) {
        SCOPED_TRACE(e.question);
        fenetre.SetQuestion(e.question);
        fenetre.AfficheQ();
        // The last step has no text to compare: the panel must simply be hidden, whatever its
        // label still holds.
        if (e.texte != nullptr) {
            EXPECT_EQ(fenetre.LabelInfo->text(), QString::fromUtf8(e.texte));
        }
        EXPECT_EQ(fenetre.PanelInfo->isVisible(), e.visible);
    }
}

} // namespace

namespace {

TEST_F(FenetrePrincipale, CorrectionDUneReponseAjoutee)
{
    const QString donnees =
        Etude([](TvultarParam& p) { dynamic_cast<TvultarQuali*>(p.QuestionFichier(0))->Enrichie = true; });
    {
        // The added answer goes to the study's file of added answers only.
        TvultarParam p;
        p.SetNom(ChangeFileExt(donnees, QString()));
        p.SetEstOuvert(true);
        // The answer is added and saved before the window opens the study, so the window has to
        // read it from the file. There it takes index 2, after the two answers of the
        // questionnaire, which is what DebutEnr marks.
        p.GetQuestion(1)->AjouteEnrichissement(QStringLiteral("Autre chose"));
        p.SauverEnrichissement();
    }
    ASSERT_TRUE(fenetre.Execute(nullptr, donnees, 0, false, 0));
    auto* q = dynamic_cast<TvultarQuali*>(fenetre.Param()->GetQuestion(1));
    ASSERT_NE(q, nullptr);
    ASSERT_EQ(q->Getreponses().Count(), 3);
    ASSERT_EQ(q->DebutEnr, 2);
    const qint32 lignes = 4; // two answers, the added one, the row to add more
    // `ligne` is a row of the answer list, from 0. Row 1 lies before DebutEnr, which is 2, so it
    // is no added answer and the call returns an empty text. Row 2 can be renamed, unless the new
    // label is one the question already has: that brings one message and leaves "Autre chose".
    const struct
    {
        const char* tape;
        qint32 ligne;
        const char* renomme;
        const char* libelle;
        bool refus;
    } cas[] = {
        {"Un homme", 2, "", "Autre chose", true}, // already a label
        {"Autre", 1, "", "Autre chose", false},   // not an added answer: no dialog
        {"Autre", 2, "Autre", "Autre", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tape);
        ScriptedMessageBoxes reponses;
        PiloteModal pilote;
        QString titre;
        // The title is taken before the typing, while the dialog is still open. It stays empty
        // where no dialog appears, which is why it is checked for row 2 and not for row 1.
        pilote.Puis([&](QDialog& d) {
            titre = d.windowTitle();
            PiloteModal::Tape("Edit1", QString::fromUtf8(c.tape))(d);
        });
        EXPECT_EQ(fenetre.CorrigeEnrichissement(c.ligne, lignes), QString::fromUtf8(c.renomme));
        EXPECT_EQ(q->Getreponses()[2], QString::fromUtf8(c.libelle));
        EXPECT_EQ(reponses.Log().size(), c.refus ? 1 : 0);
        if (c.ligne == 2) {
            EXPECT_EQ(titre, QStringLiteral("Correction de la modalité enrichie"));
        }
    }
    // The study's file of added answers holds the new label.
    TvultarParam relu;
    relu.SetNom(ChangeFileExt(donnees, QString()));
    relu.SetEstOuvert(true);
    ASSERT_EQ(relu.GetQuestion(1)->Getreponses().Count(), 3);
    EXPECT_EQ(relu.GetQuestion(1)->Getreponses()[2], QStringLiteral("Autre"));

    // F11 renames the added answer on the answer list's current row, which
    // shows the new label.
    fenetre.show();
    QApplication::setActiveWindow(&fenetre);
    TSaisieQuali* grille = fenetre.SaisieQuali;
    ASSERT_EQ(grille->RowCount(), lignes);
    grille->SetRow(2);
    PiloteModal pilote;
    pilote.Puis(PiloteModal::Tape("Edit1", QStringLiteral("Divers")));
    QTest::keyClick(grille, Qt::Key_F11);
    // No step left in the pilot means that the key really opened the dialog. The two checks after
    // it look at both copies of the label, the one in the question and the one shown by the list.
    EXPECT_EQ(pilote.Restantes(), 0);
    EXPECT_EQ(q->Getreponses()[2], QStringLiteral("Divers"));
    EXPECT_EQ(grille->LesReponses().value(2), QStringLiteral("Divers"));
}

} // namespace

namespace {

TEST_F(FenetrePrincipale, AffichageModalEtPremiereActivation)
{
    QWidget depart;
    depart.show();
    boites.Answer(IDYES); // "Voulez-vous quitter la saisie ?"
    bool activee = false, departCache = false, ficheVisible = false;
    // Runs inside the window's own loop: activation, then closing ends it.
    QTimer::singleShot(0, &fenetre, [&] {
        QApplication::setActiveWindow(&fenetre);
        activee = fenetre.AutoActivate;
        departCache = !depart.isVisible();
        ficheVisible = fenetre.CommandeVisible(QStringLiteral("ImprimerLaFicheSaisie1"));
        fenetre.close();
    });
    EXPECT_TRUE(fenetre.Execute(&depart, Etude(), 0, false, 1));
    EXPECT_TRUE(activee);
    EXPECT_TRUE(departCache);
    EXPECT_TRUE(ficheVisible);
    EXPECT_TRUE(fenetre.PanelPause->isHidden());
    EXPECT_EQ(boites.Texts(), QStringList{SQuitter});
    EXPECT_FALSE(fenetre.isVisible());
}

} // namespace

namespace {

TEST_F(FenetrePrincipale, LaDestructionEffaceLesFichiersLies)
{
    const QString lie = Chemin(QStringLiteral("lie.tmp"));
    Ecrit(lie);
    QString html;
    {
        // The window lives in this block alone, so that its destructor runs before the checks. The
        // name of its temporary page is copied out first, as it goes away with the window.
        TFoPrinc f;
        f.LesFichiersLiees << lie;
        html = f.leFichierHTMLTemp;
        EXPECT_TRUE(html.endsWith(QStringLiteral(".html")));
        Ecrit(html);
    }
    EXPECT_FALSE(QFile::exists(lie));
    EXPECT_FALSE(QFile::exists(html));
}

} // namespace

namespace {

TEST_F(FenetrePrincipale, BasculeEntreLesDeuxPresentations)
{
    ASSERT_TRUE(fenetre.Execute(nullptr, Etude(), 0, false, 0));
    EXPECT_TRUE(fenetre.OvcSplitter2->isVisible());
    EXPECT_FALSE(fenetre.PanelNouvelleInterface->isVisible());
    QTest::keyClicks(fenetre.Edit1, QStringLiteral("12"));

    // The text typed in one layout must follow the operator into the other: "12" goes from Edit1
    // to Edit2 here, and "34" comes back from Edit2 to Edit1 below. The checked states of the two
    // commands must exclude each other in both directions.
    fenetre.Action(QStringLiteral("Graphique1"))->trigger();
    EXPECT_TRUE(fenetre.NouvelAffichage);
    EXPECT_FALSE(fenetre.OvcSplitter2->isVisible());
    EXPECT_TRUE(fenetre.PanelNouvelleInterface->isVisible());
    EXPECT_FALSE(fenetre.Action(QStringLiteral("Classique1"))->isChecked());
    EXPECT_EQ(fenetre.RichEditTitre->toPlainText(), QStringLiteral("Vous êtes :"));
    EXPECT_EQ(fenetre.Edit2->text(), QStringLiteral("12"));
    EXPECT_FALSE(fenetre.PanelModele->isVisible()); // the model may not be changed

    fenetre.Edit2->setText(QStringLiteral("34"));
    fenetre.Action(QStringLiteral("Classique1"))->trigger();
    EXPECT_FALSE(fenetre.NouvelAffichage);
    EXPECT_TRUE(fenetre.OvcSplitter2->isVisible());
    EXPECT_TRUE(fenetre.Action(QStringLiteral("Classique1"))->isChecked());
    EXPECT_FALSE(fenetre.Action(QStringLiteral("Graphique1"))->isChecked());
    EXPECT_EQ(fenetre.Edit1->text(), QStringLiteral("34"));
}

} // namespace

namespace {

TEST_F(FenetrePrincipale, LargeurDesTextesLiesEtRemiseAZero)
{
    // Q12 continues Q11: their widths add up in the status panel.
    ASSERT_TRUE(fenetre.Execute(nullptr, Etude([](TvultarParam& p) {
                                    p.QuestionFichier(11)->FTitre.Insert(0, QStringLiteral("{LINK}"));
                                }),
                                0, false, 0));
    // The number before "car." is replaced by the total for the linked questions, whatever stood
    // there: 255 and 254 both become 240. What follows, such as ", 255", is kept, and a text
    // without a width is left as it is.
    const struct
    {
        const char* avant;
        const char* apres;
    } cas[] = {
        {"Texte 255 car., 255", "Texte 240 car., 255"},
        {"Texte 254 car.", "Texte 240 car."},
        {"Texte libre", "Texte libre"},
    };
    fenetre.SetQuestion(11);
    for (const auto& c : cas) {
        fenetre.PaBasDroite->setText(QString::fromLatin1(c.avant));
        fenetre.AfficherRTexte();
        EXPECT_EQ(fenetre.PaBasDroite->text(), QString::fromLatin1(c.apres)) << c.avant;
    }

    // The reset clears every answer and starts again at question 1.
    fenetre.Param()->GetQuestion(11)->SetString(QStringLiteral("Lyon"));
    fenetre.Action(QStringLiteral("ActRAZ"))->trigger();
    EXPECT_EQ(fenetre.Question(), 1);
    EXPECT_EQ(fenetre.Param()->GetQuestion(11)->GetAsString(), QString());
    EXPECT_EQ(Titre(), QStringLiteral("Vous êtes :"));

    fenetre.SignaleBoucle(7);
    // A single message in the log also means that the reset just before asked nothing.
    ASSERT_EQ(boites.Log().size(), 1);
    EXPECT_EQ(boites.Log()[0].Text,
              QStringLiteral("Incohérence dans le fichier de saisie. Une boucle existe pour "
                             "l'individu 7. Veuillez corriger cet individu manuellement"));
}

} // namespace

// Changing layout carries the classic field's text over to the masked field
// of the new layout: it used to write the unmasked field's empty text there,
// leaving a time field of no places at all, which every later key indexes.
TEST_F(FenetrePrincipale, ChangingLayoutKeepsTheMaskedFieldsPlaces)
{
    fenetre.MaskEdit2->SetEditMask(QStringLiteral("00:00:00;1; "));
    fenetre.MaskEdit2->SetTexte(QStringLiteral("10:30:00"));
    fenetre.Graphique1Execute();
    // The classic field holds no time yet, so the text itself is not compared. What counts is that
    // the eight places of "00:00:00" are still there.
    EXPECT_EQ(fenetre.MaskEdit2->text().size(), 8) << fenetre.MaskEdit2->text().toStdString();
    fenetre.MaskEdit2->SetTexte(QStringLiteral("10:30:00"));
    // A full round trip: the time must pass into the classic layout and come back unchanged, so a
    // loss in either direction shows in the last check.
    fenetre.Classique1Execute();
    fenetre.Graphique1Execute();
    EXPECT_EQ(fenetre.MaskEdit2->text(), QStringLiteral("10:30:00"));
}
