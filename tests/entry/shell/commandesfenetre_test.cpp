// Help, about box, full screen and printing respondents from the main
// window's commands, on the demo study.
#include "fenetresfixture.h"
#include "imprimanteinstallee.h"
#include "pilotemodal.h"
#include "support/compagnons.h"
#include "support/outilsexternes.h"

#include "entry/shell/tfoprinc.h"
#include "entry/shell/tmarlmeter.h"
#include "platform/filedialog.h"
#include "platform/shellopen.h"
#include "platform/tinifile.h"
#include "survey/model/tvultarmultimedia.h"

#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace {

class CommandesFenetre : public FenetresTest
{
protected:
    void Ouvre(int individus)
    {
        const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
        nom = ChangeFileExt(p, QString());
        if (individus > 0)
            etudedemo::StockeIndividus(nom, individus);
        // Both print commands enabled.
        TIniFile(ChangeFileExt(p, QStringLiteral(".pre")))
            .WriteInteger(QStringLiteral("SAI"), QStringLiteral("IMP2"), 6);
        ASSERT_TRUE(f.Execute(nullptr, ChangeFileExt(p, QStringLiteral(".S001")), 0, false, 0));
    }
    QString nom;
    TFoPrinc f;
};

TEST_F(CommandesFenetre, HelpKeyOpensTheHelpFileAndAboutShowsTheProgramsBox)
{
    Ouvre(0);
    QStringList ouverts;
    ShellOpen::SetHandler([&](const QString& cible, const QString&) {
        ouverts << cible;
        return true;
    });
    EXPECT_EQ(f.Action(QStringLiteral("Aide2"))->shortcut(), QKeySequence(Qt::Key_F1));
    // Without the help file the key says so.
    f.Action(QStringLiteral("Aide2"))->trigger();
    EXPECT_TRUE(ouverts.isEmpty());
    ASSERT_EQ(boites.Texts().size(), 1);
    EXPECT_TRUE(boites.Texts()[0].startsWith(QStringLiteral("Le fichier d'aide "))) << boites.Texts()[0].toStdString();
    Ecrit(Programme() + QStringLiteral("VultarFra5_5.chm"));
    f.Action(QStringLiteral("Aide2"))->trigger();

    PiloteModal pilote;
    QString titre;
    pilote.Puis([&](QDialog& d) {
        titre = d.findChild<QLabel*>(QStringLiteral("Label1"))->text();
        // The support button opens the program's support help.
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("ImgSup")), Qt::LeftButton);
        PiloteModal::Clique("ImgOk")(d);
    });
    f.Action(QStringLiteral("APropos2"))->trigger();
    ShellOpen::SetHandler({});
    EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("APropos7")});
    EXPECT_EQ(titre, QStringLiteral("Saisie pour Vultar 7"));
    EXPECT_EQ(ouverts, (QStringList{Programme() + QStringLiteral("VultarFra5_5.chm"),
                                    Programme() + QStringLiteral("SupportFRA.hlp")}));
}

TEST_F(CommandesFenetre, FullScreenTakesTheStudysPlaceAndTwiceRestoresTheBorder)
{
    Ouvre(0);
    TIniFile pre(nom + QStringLiteral(".PRE"));
    pre.WriteInteger(QStringLiteral("MEP"), QStringLiteral("PEX1"), 10);
    pre.WriteInteger(QStringLiteral("MEP"), QStringLiteral("PEY1"), 20);
    pre.WriteInteger(QStringLiteral("MEP"), QStringLiteral("PEX2"), 640);
    pre.WriteInteger(QStringLiteral("MEP"), QStringLiteral("PEY2"), 480);
    QAction* plein = f.Action(QStringLiteral("Plein1"));
    ASSERT_FALSE(f.CommandeVisible(QStringLiteral("Plein1")));
    // The command has no button: its key still works.
    QApplication::setActiveWindow(&f);
    QTest::keyClick(f.Edit1, Qt::Key_F12);
    EXPECT_TRUE(f.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(f.geometry().topLeft(), QPoint(10, 20));
    EXPECT_EQ(f.geometry().height(), 480);
    EXPECT_EQ(f.geometry().width(), 640);
    EXPECT_TRUE(plein->isChecked());
    EXPECT_TRUE(f.Panel1->isHidden());
    QApplication::setActiveWindow(&f);
    QTest::keyClick(f.Edit1, Qt::Key_F12);
    EXPECT_FALSE(f.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(plein->isChecked());
    EXPECT_FALSE(f.Panel1->isHidden());

    // Without a "MEP" section the window covers the screen.
    ASSERT_TRUE(QFile::remove(ResolveExistingPath(nom + QStringLiteral(".PRE"))));
    QApplication::setActiveWindow(&f);
    QTest::keyClick(f.Edit1, Qt::Key_F12);
    EXPECT_EQ(f.geometry(), f.screen()->geometry());
}

// "800x600" and "640x480" give the window exactly that size, in both
// displays and whatever the status texts say: a long entry hint must not
// widen the window past a small screen's edge.
TEST_F(CommandesFenetre, WindowSizesAreExactWhateverTheStatusLineSays)
{
    Ouvre(0);
    f.show();
    const QString longue = QStringLiteral("Cocher une ou plusieurs cases, puis valider avec Entrée ou passer "
                                          "à la question suivante avec la flèche (255 caractères au plus)");
    for (const bool graphique : {false, true}) {
        if (graphique)
            f.Graphique1Execute();
        else
            f.Classique1Execute();
        for (const QString& texte : {QString(), longue, QString(longue + longue)}) {
            f.PaBasDroite->setText(texte);
            f.PaBasGauche->setText(texte);
            for (const auto& [commande, taille] :
                 {std::pair{"Zoom8001", QSize(800, 600)}, std::pair{"Zoom6401", QSize(640, 480)}}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                                 .arg(QString::fromLatin1(commande))
                                 .arg(graphique)
                                 .arg(texte.size())
                                 .toStdString());
                f.Action(QString::fromLatin1(commande))->trigger();
                QCoreApplication::processEvents();
                EXPECT_EQ(f.size(), taille) << f.width() << "x" << f.height();
                // The bottom bar lies inside the window.
                const QRect bas(f.Panel1->mapTo(&f, QPoint(0, 0)), f.Panel1->size());
                EXPECT_TRUE(f.rect().contains(bas)) << bas.right() << "," << bas.bottom();
            }
        }
    }
}

// Leaving full screen gives the window back as it was before: at the full
// screen's size with its border back, its bottom and the status line in it
// would lie past the screen's edge.
TEST_F(CommandesFenetre, FullScreenTwiceGivesTheWindowBackWithItsStatusLineOnScreen)
{
    Ouvre(0);
    f.show();
    f.Action(QStringLiteral("Zoom6401"))->trigger();
    f.move(30, 40);
    const QRect avant = f.geometry();
    for (int tour = 0; tour < 2; ++tour) {
        SCOPED_TRACE(tour);
        QApplication::setActiveWindow(&f);
        QTest::keyClick(f.Edit1, Qt::Key_F12);
        EXPECT_EQ(f.geometry(), f.screen()->geometry());
        QApplication::setActiveWindow(&f);
        QTest::keyClick(f.Edit1, Qt::Key_F12);
        EXPECT_FALSE(f.Panel1->isHidden());
        EXPECT_EQ(f.geometry(), avant);
        EXPECT_TRUE(f.screen()->availableGeometry().contains(f.frameGeometry()));
        const QRect ligne(f.statusBar()->mapToGlobal(QPoint(0, 0)), f.statusBar()->size());
        EXPECT_TRUE(f.screen()->availableGeometry().contains(ligne));
    }
}

// The ribbon answers the keyboard as the desktop's menus do: Alt and a
// tab's letter opens the tab on its first command, Tab goes on to the next,
// Space runs it, Escape goes back to the answer; Alt+F opens the
// application menu.
TEST_F(CommandesFenetre, TheRibbonAndItsCommandsAreReachedFromTheKeyboard)
{
    Ouvre(0);
    f.resize(1600, 900); // every button on its bar, none in an overflow menu
    f.show();
    QApplication::setActiveWindow(&f);
    QWidget* reponse = QApplication::focusWidget();
    ASSERT_NE(reponse, nullptr);
    ASSERT_FALSE(f.dxRibbon->isAncestorOf(reponse));
    // A command's button, or a drop-down's (the keyboards, the zooms).
    const auto commande = [] {
        auto* b = qobject_cast<QToolButton*>(QApplication::focusWidget());
        if (b == nullptr)
            return QString();
        return b->defaultAction() != nullptr ? b->defaultAction()->text() : b->text();
    };

    QTest::keyClick(reponse, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(f.dxRibbon->currentIndex(), 1);
    EXPECT_EQ(commande(), QStringLiteral("&Graphique"));
    QStringList parcours;
    for (int i = 0; i < 20 && commande() != QStringLiteral("Zoom"); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        parcours << commande();
    }
    ASSERT_EQ(commande(), QStringLiteral("Zoom")) << parcours.join(u'|').toStdString();
    // Hidden commands are no stops.
    EXPECT_FALSE(parcours.contains(QStringLiteral("Tactile")));
    EXPECT_FALSE(parcours.contains(QString()));
    EXPECT_TRUE(parcours.contains(QStringLiteral("Clavier")));
    {
        // Space opens the drop-down; its arrows and Enter choose.
        QTimer choix;
        choix.setInterval(0);
        QObject::connect(&choix, &QTimer::timeout, [&] {
            auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (m == nullptr)
                return;
            choix.stop();
            for (QAction* a : m->actions())
                if (a->text() == QStringLiteral("800x600"))
                    m->setActiveAction(a);
            QTest::keyClick(m, Qt::Key_Return);
        });
        choix.start();
        QSignalSpy zoom(f.Action(QStringLiteral("Zoom8001")), &QAction::triggered);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(zoom.count(), 1);
    }
    // The menu closed, the desktop gives the focus back to its button (the
    // offscreen platform leaves no window active).
    QApplication::setActiveWindow(&f);
    f.findChild<QToolButton*>(QStringLiteral("MenuZoom"))->setFocus(Qt::PopupFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), reponse);

    for (const auto& [lettre, onglet] : {std::pair{Qt::Key_C, 0}, std::pair{Qt::Key_O, 3}}) {
        QTest::keyClick(reponse, lettre, Qt::AltModifier);
        EXPECT_EQ(f.dxRibbon->currentIndex(), onglet);
        EXPECT_FALSE(commande().isEmpty());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(QApplication::focusWidget(), reponse);
    }

    QString menu;
    QTimer observe;
    observe.setInterval(0);
    QObject::connect(&observe, &QTimer::timeout, [&] {
        if (QWidget* p = QApplication::activePopupWidget()) {
            menu = p->objectName();
            p->close();
        }
    });
    observe.start();
    // The menu runs its own loop, in which the observer closes it.
    QTest::keyClick(reponse, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(menu, QStringLiteral("MenuApplication"));
}

TEST_F(CommandesFenetre, TheTitleHandsItsFocusToTheAnswerArea)
{
    Ouvre(0);
    QApplication::setActiveWindow(&f);
    f.Mo_Titre->setFocus();
    EXPECT_FALSE(f.Mo_Titre->hasFocus());
    EXPECT_TRUE(f.Panel3->hasFocus());
}

// The keys of the window's commands, pressed on the window: each reaches
// its seam or its dialog.
TEST_F(FenetresTest, CommandKeysReachTheirSeamsAndDialogs)
{
    const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
    Ecrit(ChangeFileExt(p, QStringLiteral(".fge")), QByteArray()); // the document made from the questionnaire
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, ChangeFileExt(p, QStringLiteral(".S001")), 0, false, 0));
    f.Classique1Execute();
    ASSERT_NE(f.eMultimedia, nullptr);
    f.eMultimedia->SetLienWeb(QStringLiteral("https://exemple.fr/aide"));
    f.AfficheLienWeb();
    QStringList ouverts;
    ShellOpen::SetHandler([&](const QString& cible, const QString&) {
        ouverts << cible;
        return true;
    });
    Ecrit(Programme() + QStringLiteral("VultarFra5_5.chm"));
    struct Cas
    {
        const char* nom;
        QKeySequence touche;
        const char* ouvert;   // what the URL seam was asked to open
        const char* dialogue; // the dialog shown
    } const cas[] = {
        {"F1", Qt::Key_F1, "VultarFra5_5.chm", ""},
        {"F8", Qt::Key_F8, "https://exemple.fr/aide", ""},
        {"F10", Qt::Key_F10, "", "Sa_RapportFrm"},
        {"Ctrl+F", QKeySequence(Qt::CTRL | Qt::Key_F), "", "DlgFindMod"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ouverts.clear();
        PiloteModal pilote;
        pilote.Puis([](QDialog& d) { d.reject(); });
        QApplication::setActiveWindow(&f);
        QTest::keySequence(&f, c.touche);
        EXPECT_EQ(pilote.Vus, *c.dialogue ? QStringList{QString::fromLatin1(c.dialogue)} : QStringList{});
        if (*c.ouvert) {
            ASSERT_EQ(ouverts.size(), 1);
            EXPECT_TRUE(ouverts[0].endsWith(QString::fromLatin1(c.ouvert)));
        } else {
            EXPECT_TRUE(ouverts.isEmpty());
        }
    }
    ShellOpen::SetHandler({});
}

// Both side buttons quit as "&Quitter" does: the window asks, then closes.
TEST_F(CommandesFenetre, TheQuitButtonsCloseTheWindow)
{
    Ouvre(0);
    f.show();
    boites.Answer(IDCANCEL).Answer(IDYES);
    QTest::mouseClick(f.ImageQuit, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.ImageQuit->toolTip(), QStringLiteral("Quitter"));
    EXPECT_EQ(f.SpeedButton2->toolTip(), QStringLiteral("Quitter la saisie"));
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(boites.Texts(), (QStringList{QStringLiteral("Voulez-vous quitter la saisie ?"),
                                           QStringLiteral("Voulez-vous quitter la saisie ?")}));
}

TEST_F(CommandesFenetre, PrintingRespondentsWarnsOnAnEmptyFile)
{
    Ouvre(0);
    f.Action(QStringLiteral("Imprimerlesindividus1"))->trigger();
    ASSERT_EQ(boites.Log().size(), 1);
    EXPECT_EQ(boites.Log()[0].Text, QStringLiteral("Il n'y a pas d'individu enregistré"));
    EXPECT_EQ(boites.Log()[0].Caption, QStringLiteral("Attention"));
}

TEST_F(CommandesFenetre, PrintingRespondentsThreeToFivePrintsThreeSheetsInOrder)
{
    Ouvre(5);
    ImprimanteInstallee imprimante;
    qint32 dialogues = 0;
    imprimante.Essai->Reponse = [&](TDemandeDialogueImpression&) { return ++dialogues > 0; };
    PiloteModal pilote;
    pilote.Puis([](QDialog& d) {
        d.findChild<QSpinBox*>(QStringLiteral("Se2"))->setValue(5);
        d.findChild<QSpinBox*>(QStringLiteral("Se1"))->setValue(3);
        PiloteModal::Clique("OKBtn")(d);
    });
    f.Action(QStringLiteral("Imprimerlesindividus1"))->trigger();
    EXPECT_EQ(pilote.Restantes(), 0);
    EXPECT_EQ(dialogues, 1);
    // One document: one job, a page per respondent's sheet, each sheet's
    // pages numbered from 1.
    EXPECT_EQ(imprimante.Journal.count(QStringLiteral("Termine")), 1);
    ASSERT_EQ(imprimante.Essai->Documents.size(), 1);
    EXPECT_EQ(ImprimanteEssai::Pages(imprimante.Pdf()), 3);
    EXPECT_EQ(imprimante.Essai->PagesDe(QStringLiteral("Page : 1")), (QList<qint32>{1, 1, 1}));
    QStringList titres;
    for (const QString& t : imprimante.Textes())
        if (t.startsWith(QStringLiteral("Réponses de l'individu")))
            titres << t;
    EXPECT_EQ(titres, (QStringList{QStringLiteral("Réponses de l'individu 3"),
                                   QStringLiteral("Réponses de l'individu 4"),
                                   QStringLiteral("Réponses de l'individu 5")}));
    // The print ends with a word: done, which respondents, the file written.
    EXPECT_EQ(boites.Texts(),
              QStringList{QStringLiteral("Impression terminée : les individus 3 à 5 (3 fiches) "
                                         "sont imprimés, en un seul document dans le fichier « "
                                         "%1 ».")
                              .arg(QDir::toNativeSeparators(imprimante.Pdf()))});
}

// The current record's sheet ends with its word too.
TEST_F(CommandesFenetre, PrintingTheCurrentRecordSaysWhereItWent)
{
    Ouvre(2);
    ImprimanteInstallee imprimante;
    imprimante.Essai->Reponse = [](TDemandeDialogueImpression&) { return true; };
    f.Action(QStringLiteral("Imprimerlafichecourante1"))->trigger();
    EXPECT_EQ(imprimante.Journal.count(QStringLiteral("Termine")), 1);
    EXPECT_EQ(ImprimanteEssai::Pages(imprimante.Pdf()), 1);
    EXPECT_EQ(boites.Texts(),
              QStringList{QStringLiteral("Impression terminée : la fiche de l'individu en cours "
                                         "de saisie est imprimée dans le fichier « %1 ».")
                              .arg(QDir::toNativeSeparators(imprimante.Pdf()))});
}

// A long print shows the wait window with its meter, repaints, and stops
// on request between two sheets: what was printed is one whole document,
// and the operator is told how far it went. The PDF is read by poppler's
// own tools.
namespace {

// What the wait window shows the operator at one of its steps.
struct VuPatientez
{
    QString titre, impression, compte;
    bool modal = false;
    qint32 maximum = 0;
    qint32 valeur = 0;
};

VuPatientez Regarde(QDialog& d)
{
    EXPECT_EQ(d.objectName(), QStringLiteral("DlgPatientez"));
    VuPatientez vu;
    auto* meter = d.findChild<TMarlMeter*>(QStringLiteral("Meter"));
    auto* impression = d.findChild<QLabel*>(QStringLiteral("Label1"));
    auto* compte = d.findChild<QLabel*>(QStringLiteral("LCompte"));
    if (meter == nullptr || impression == nullptr || compte == nullptr)
        return vu;
    vu.titre = d.windowTitle();
    vu.impression = impression->isVisible() ? impression->text() : QString();
    vu.compte = compte->text();
    vu.modal = d.isModal();
    vu.maximum = meter->LAValeurMax();
    vu.valeur = meter->LAValeur();
    return vu;
}

} // namespace

TEST_F(CommandesFenetre, PrintingFiveHundredRespondentsShowsItsMeterAndStopsOnRequest)
{
    Ouvre(500);
    ImprimanteInstallee imprimante;
    imprimante.Essai->Reponse = [](TDemandeDialogueImpression&) { return true; };
    PiloteModal pilote;
    pilote.Puis([](QDialog& d) {
        EXPECT_EQ(d.findChild<QSpinBox*>(QStringLiteral("Se2"))->value(), 500);
        PiloteModal::Clique("OKBtn")(d);
    });
    // The wait window, seen at each step of the print; its button pressed
    // once a few sheets are out.
    QList<VuPatientez> vus;
    for (int i = 0; i < 20; ++i)
        pilote.PuisPatientez([&](QDialog& d) {
            vus << Regarde(d);
            if (vus.last().valeur >= 3 && d.findChild<QPushButton*>(QStringLiteral("BtnArret"))->isEnabled())
                PiloteModal::Clique("BtnArret")(d);
        });
    f.Action(QStringLiteral("Imprimerlesindividus1"))->trigger();
    ASSERT_GE(vus.size(), 2) << "no wait window, or not repainted as the print goes";
    const VuPatientez& vu = vus.last();
    EXPECT_EQ(vu.titre, QStringLiteral("Patientez..."));
    EXPECT_EQ(vu.impression, QStringLiteral("Impression en cours"));
    EXPECT_TRUE(vu.modal);
    EXPECT_EQ(vu.maximum, 500);
    const qint32 k = vu.valeur;
    ASSERT_GE(k, 3);
    ASSERT_LT(k, 500);
    EXPECT_EQ(vu.compte, QStringLiteral("Individu %1 sur 500").arg(k));
    EXPECT_LT(vus.first().valeur, k);
    // Told where it stopped; the window is gone.
    ASSERT_EQ(boites.Texts().size(), 1) << boites.Texts().join(u'|').toStdString();
    EXPECT_EQ(
        boites.Texts().first(),
        QStringLiteral("Impression arrêtée : les individus 1 à %1 (%1 sur 500) sont imprimés, en un seul "
                       "document dans le fichier « %2 » ; les suivants ne le sont pas.")
            .arg(k)
            .arg(QDir::toNativeSeparators(imprimante.Pdf())));
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QStringLiteral("DlgPatientez")) {
            EXPECT_FALSE(w->isVisible());
        }
    }
    // One document, ended as a whole, with the k sheets in order.
    EXPECT_EQ(imprimante.Journal.count(QStringLiteral("Termine")), 1);
    SKIP_SANS_OUTIL("pdfinfo");
    SKIP_SANS_OUTIL("pdftotext");
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {imprimante.Pdf()});
    ASSERT_TRUE(info.waitForFinished(60000));
    ASSERT_EQ(info.exitCode(), 0) << info.readAllStandardError().toStdString();
    const QString infos = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(infos);
    ASSERT_TRUE(pages.hasMatch()) << infos.toStdString();
    EXPECT_EQ(pages.captured(1).toInt(), k);
    const QString texte = ImprimanteEssai::TextePdf(imprimante.Pdf());
    QList<qint32> titres, attendus;
    for (const QRegularExpressionMatch& m :
         QRegularExpression(QStringLiteral("Réponses de l'individu (\\d+)\\b")).globalMatch(texte))
        titres << m.captured(1).toInt();
    for (qint32 n = 1; n <= k; ++n)
        attendus << n;
    EXPECT_EQ(titres, attendus);
    EXPECT_EQ(texte.count(QStringLiteral("Page : 1")), k);
}

// Escape on the wait window stops the print too, at the first sheet: that
// sheet is the whole document.
TEST_F(CommandesFenetre, EscapeOnTheWaitWindowStopsThePrint)
{
    Ouvre(5);
    ImprimanteInstallee imprimante;
    imprimante.Essai->Reponse = [](TDemandeDialogueImpression&) { return true; };
    PiloteModal pilote;
    pilote.Puis(PiloteModal::Clique("OKBtn")).PuisPatientez([](QDialog& d) {
        EXPECT_EQ(Regarde(d).valeur, 1);
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible()); // closed by the print, once stopped
    });
    f.Action(QStringLiteral("Imprimerlesindividus1"))->trigger();
    EXPECT_EQ(pilote.Restantes(), 0);
    EXPECT_EQ(boites.Texts(),
              QStringList{QStringLiteral("Impression arrêtée : les individus 1 à 1 (1 sur 5) sont "
                                         "imprimés, en un seul document dans le fichier « %1 » ; "
                                         "les suivants ne le sont pas.")
                              .arg(QDir::toNativeSeparators(imprimante.Pdf()))});
    EXPECT_EQ(imprimante.Journal.count(QStringLiteral("Termine")), 1);
    EXPECT_EQ(ImprimanteEssai::Pages(imprimante.Pdf()), 1);
    EXPECT_EQ(imprimante.Essai->PagesDe(QStringLiteral("Page : 1")), QList<qint32>{1});
}

// A machine without any printer: the print commands report it in the
// message box and the window stays with the respondent being entered.
TEST_F(CommandesFenetre, PrintingWithoutAnyPrinterIsReportedAndTheRespondentStays)
{
    Ouvre(2);
    auto* sansImprimante = new ImprimanteEssai(Chemin(QStringLiteral("fiche.pdf")), {}, QString(), nullptr);
    TPrinterBackend::SetFabrique([sansImprimante] { return std::unique_ptr<TPrinterBackend>(sansImprimante); });
    LibereImprimanteCourante();
    ImprimanteCourante();
    TPrinterBackend::SetFabrique({});
    const qint32 question = f.Question();

    PiloteModal pilote;
    pilote.Puis(PiloteModal::Clique("OKBtn"));
    f.Action(QStringLiteral("Imprimerlesindividus1"))->trigger();
    f.Action(QStringLiteral("Imprimerlafichecourante1"))->trigger();
    LibereImprimanteCourante();

    EXPECT_EQ(pilote.Restantes(), 0);
    QStringList textes = boites.Texts();
    textes.removeDuplicates();
    EXPECT_EQ(textes, QStringList{SAucuneImprimanteDefaut});
    EXPECT_EQ(boites.Texts().size(), 2);
    EXPECT_EQ(f.Question(), question);
    EXPECT_TRUE(f.isVisible());
}

// The system's printing on a machine without any printer: "Imprimer les
// individus" asks for a PDF file and prints every respondent's sheet there,
// one document, each sheet from a new page numbered from 1.
TEST_F(CommandesFenetre, PrintingRespondentsWithoutAnyPrinterWritesPdfFiles)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    Ouvre(2);
    LibereImprimanteCourante();
    const QString pdf = Chemin(QStringLiteral("individus.pdf"));
    dialogues.Answer(pdf);
    PiloteModal pilote;
    pilote.Puis([](QDialog& d) {
        d.findChild<QSpinBox*>(QStringLiteral("Se2"))->setValue(2);
        d.findChild<QSpinBox*>(QStringLiteral("Se1"))->setValue(1);
        PiloteModal::Clique("OKBtn")(d);
    });
    f.Action(QStringLiteral("Imprimerlesindividus1"))->trigger();
    LibereImprimanteCourante();
    EXPECT_EQ(pilote.Restantes(), 0);
    EXPECT_EQ(boites.Texts(),
              QStringList{QStringLiteral("Impression terminée : les individus 1 à 2 (2 fiches) "
                                         "sont imprimés, en un seul document dans le fichier « "
                                         "%1 ».")
                              .arg(QDir::toNativeSeparators(pdf))});
    EXPECT_EQ(ImprimanteEssai::Pages(pdf), 2);
    EXPECT_FALSE(QFileInfo::exists(Chemin(QStringLiteral("individus-2.pdf"))));
    // Read back from the file: each sheet's title and first page number.
    SKIP_SANS_OUTIL("pdftotext");
    const QString texte = ImprimanteEssai::TextePdf(pdf);
    EXPECT_EQ(texte.count(QStringLiteral("Page : 1")), 2) << texte.toStdString();
    EXPECT_LT(texte.indexOf(QStringLiteral("Réponses de l'individu 1")),
              texte.indexOf(QStringLiteral("Réponses de l'individu 2")));
}

// The print dialog of a machine without any printer, driven by keys as a
// newcomer does, from a program started in the folder that holds the
// study's folder: a name typed without an extension is written as a PDF
// named with ".pdf" in the study's folder, the study folder's own name
// included, and the ending message names that file.
TEST_F(CommandesFenetre, APdfNamedWithoutExtensionIsWrittenAsPdfAndNamedSo)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    Ouvre(2);
    LibereImprimanteCourante();
    const FileDialogHandler scripte = SetFileDialogHandler({});
    const QString departAvant = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Chemin(QString())));
    ASSERT_TRUE(QFileInfo(QStringLiteral("etude")).isDir());
    for (const QString& tape : {QStringLiteral("fiches"), QStringLiteral("etude")}) {
        SCOPED_TRACE(tape.toStdString());
        const QString pdf = Chemin(QStringLiteral("etude/") + tape + QStringLiteral(".pdf"));
        const qsizetype dits = boites.Texts().size();
        PiloteModal pilote;
        pilote.Puis([&](QDialog& d) {
            auto* nom = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(nom, nullptr);
            nom->setFocus();
            QTest::keyClicks(nom, tape);
            // The names the typing offers are closed, as Escape closes them.
            if (QCompleter* c = nom->completer(); c != nullptr && c->popup()->isVisible())
                QTest::keyClick(c->popup(), Qt::Key_Escape);
            QTest::keyClick(nom, Qt::Key_Return);
        });
        f.Action(QStringLiteral("Imprimerlafichecourante1"))->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(pilote.Restantes(), 0);
        EXPECT_EQ(ImprimanteEssai::Pages(pdf), 1);
        EXPECT_FALSE(QFileInfo(Chemin(QStringLiteral("etude/") + tape)).isFile());
        EXPECT_EQ(boites.Texts().mid(dits).join(u'|').toStdString(),
                  QStringLiteral("Impression terminée : la fiche de l'individu en cours de saisie est "
                                 "imprimée dans le fichier « %1 ».")
                      .arg(QDir::toNativeSeparators(pdf))
                      .toStdString());
    }
    QDir::setCurrent(departAvant);
    SetFileDialogHandler(scripte);
    LibereImprimanteCourante();
}

// Printing the respondents into a PDF on a machine without any printer,
// where a name in the study's folder is a link to the study's data file (as
// an archive or a careless copy may leave one): the name is refused when
// chosen, saying where it leads, and nothing is printed. On a full disk the
// print is told as failed with its reason, nothing is left under the name
// and no ending message names it. The data file stays byte for byte.
TEST_F(CommandesFenetre, APrintIntoALinkToTheDataFileOrOnAFullDiskWritesNothingAndSaysSo)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    Ouvre(2);
    LibereImprimanteCourante();
    const QString donnees = nom + QStringLiteral(".S001");
    QFile lu(donnees);
    ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
    const QByteArray avant = lu.readAll();
    lu.close();
    ASSERT_FALSE(avant.isEmpty());
    const auto choisitTous = [](QDialog& d) {
        d.findChild<QSpinBox*>(QStringLiteral("Se2"))->setValue(2);
        d.findChild<QSpinBox*>(QStringLiteral("Se1"))->setValue(1);
        PiloteModal::Clique("OKBtn")(d);
    };
    const auto contenu = [&] {
        QFile f(donnees);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    const QString lien = QFileInfo(donnees).absolutePath() + QStringLiteral("/lien.pdf");
    ASSERT_TRUE(FaitLienSymbolique(QFileInfo(donnees).fileName(), lien));
    dialogues.Answer(lien);
    {
        PiloteModal pilote;
        pilote.Puis(choisitTous);
        f.Action(QStringLiteral("Imprimerlesindividus1"))->trigger();
        EXPECT_EQ(pilote.Restantes(), 0);
    }
    EXPECT_EQ(boites.Texts(),
              QStringList{QStringLiteral("Le fichier lien.pdf n'est pas remplacé : c'est un lien "
                                         "symbolique vers %1, qui n'est pas touché. Choisissez un "
                                         "autre nom de fichier PDF.")
                              .arg(QFileInfo(donnees).fileName())});
    EXPECT_EQ(NatureNom(lien), QStringLiteral("lien -> ") + QFileInfo(donnees).fileName());
    EXPECT_EQ(contenu(), avant);
    QCoreApplication::processEvents();

    PetitDisque plein;
    if (!plein.Pret())
        GTEST_SKIP() << qPrintable(plein.Raison());
    plein.Remplit();
    const QString pdf = plein.Chemin(QStringLiteral("individus.pdf"));
    const qsizetype dits = boites.Texts().size();
    dialogues.Answer(pdf);
    {
        PiloteModal pilote;
        pilote.Puis(choisitTous);
        f.Action(QStringLiteral("Imprimerlesindividus1"))->trigger();
        EXPECT_EQ(pilote.Restantes(), 0);
    }
    const QStringList fin = boites.Texts().mid(dits);
    ASSERT_EQ(fin.size(), 1) << fin.join(u'|').toStdString();
    EXPECT_EQ(fin[0],
              QStringLiteral("Impossible d'imprimer dans le fichier %1 : le document n'a pas pu être écrit "
                             "en entier (Aucun espace disponible sur le périphérique)")
                  .arg(QDir::toNativeSeparators(pdf)));
    EXPECT_EQ(NatureNom(pdf), QStringLiteral("absent"));
    EXPECT_EQ(QDir(QFileInfo(pdf).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("remplissage")});
    EXPECT_EQ(contenu(), avant);
    LibereImprimanteCourante();
}

} // namespace
