// A study whose document carries the entry options: the window applies them
// when it opens the study.
#include "entry/options/pointreprise.h"
#include "entry/shell/fenetresfixture.h"
#include "entry/shell/pilotemodal.h"

#include "entry/options/toptiondocvultar.h"
#include "entry/shell/tfoprinc.h"
#include "entry/shell/tinfopopup.h"
#include "entry/touch/scenariotactile.h"
#include "entry/touch/tctrlsquestion.h"
#include "entry/touch/tfrm_saisietactile.h"
#include "entry/touch/tfrm_tactile_accueil.h"
#include "entry/shell/tmarlovcsplitter.h"
#include "paper/layout/registerpaperlayout.h"
#include "platform/tfilestream.h"
#include "platform/tinifile.h"
#include "platform/tmemorystream.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/registreclassesdv.h"

#include <functional>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

namespace {

class OptionsDocument : public FenetresTest
{
protected:
    void SetUp() override
    {
        FenetresTest::SetUp();
        RegistreClassesObjetsDV();
        RegisterPaperLayoutClasses();
        RegisterEntryOptionsClasses();
    }
    // Opens the demo study whose document file carries the options as
    // `modifie` leaves them; `pre` keys go to its ".pre" file, which the
    // document's options win over.
    void Ouvre(const std::function<void(TOptionDocVultar&)>& modifie, const QString& pre = {},
               bool ouverte = true)
    {
        const QString donnees =
            ChangeFileExt(EtudeReelle(Chemin(QStringLiteral("etude"))), QStringLiteral(".S001"));
        etudedemo::StockeIndividus(ChangeFileExt(donnees, QString()), Stockes);
        {
            TLDVNode doc;
            ASSERT_TRUE(doc.LoadVultar(ChangeFileExt(donnees, QStringLiteral(".P"))));
            auto* o = dynamic_cast<TOptionDocVultar*>(doc.ParametresVultar());
            ASSERT_NE(o, nullptr);
            if (modifie)
                modifie(*o);
            TMemoryStream flux;
            ASSERT_TRUE(doc.SaveToStream(flux));
            TFileStream::SaveBytesToFile(ChangeFileExt(donnees, QStringLiteral(".fge")), flux.Data());
        }
        if (!pre.isEmpty())
            TIniFile(ChangeFileExt(donnees, QStringLiteral(".pre")))
                .WriteString(QStringLiteral("SAI"), pre, QStringLiteral("0"));
        fenetre.resize(1000, 700);
        ASSERT_EQ(fenetre.Execute(nullptr, donnees, 0, false, 0), ouverte);
        ASSERT_TRUE(fenetre.FichierFGE());
    }
    bool Coche(const char* nom) const { return fenetre.Action(QString::fromLatin1(nom))->isChecked(); }
    bool Actif(const char* nom) const { return fenetre.Action(QString::fromLatin1(nom))->isEnabled(); }
    // Respondents in the data file when Ouvre opens the study.
    int Stockes = 0;
    TFoPrinc fenetre;
};

// From a fresh install: a study whose document asks for touch entry, no
// model chosen nor made, the program's folder as the build leaves it. The
// study opens on the home screen with its picture, a touch starts the first
// page, and the program's folder is left as it was.
TEST_F(OptionsDocument, ADocumentAskingForTouchEntryOpensWithWhatShips)
{
    const QString programme = QDir(QStringLiteral(SAISIE_DOSSIER_PROGRAMME)).absolutePath();
    StandardFolders::SetModulePath(QDir(programme).filePath(QStringLiteral("Saisie")));
    const QStringList livres = QDir(programme).entryList(QDir::Files, QDir::Name);
    // The touch screen writes its load log in the current folder.
    const QString courant = QDir::currentPath();
    QDir::setCurrent(Chemin(QString()));

    TFrm_SaisieTactile* form = nullptr;
    scenariotactile::Scenario sc(form);
    sc.Puis([&] {
          form = qobject_cast<TFrm_SaisieTactile*>(QApplication::activeModalWidget()->parentWidget());
          ASSERT_NE(form, nullptr);
          ASSERT_TRUE(form->accueil->isVisible());
          // The whole screen, whether a window manager maximises it or not.
          const QRect ecran = form->accueil->screen()->geometry();
          EXPECT_EQ(form->accueil->size(), ecran.size());
          EXPECT_EQ(form->size(), ecran.size());
          EXPECT_EQ(QFileInfo(form->accueil->nomImage()).fileName(), QStringLiteral("Accueil.png"));
          EXPECT_FALSE(form->accueil->Image1->pixmap().isNull());
          QTest::mouseClick(form->accueil->PBox, Qt::LeftButton);
      }).Puis([&] {
        ASSERT_FALSE(form->LiQuest.empty());
        EXPECT_FALSE(form->LiQuest.at(0)->Titre->text().isEmpty());
        boites.Answer(IDYES);
        QTest::keyClick(form, Qt::Key_Escape);
    });
    Ouvre([](TOptionDocVultar& o) { o.TypeDeSaisie = 4; }, {}, false);
    QDir::setCurrent(courant);
    EXPECT_EQ(sc.Restantes(), 0);
    EXPECT_EQ(boites.Texts(), QStringList{QStringLiteral("Voulez-vous quitter la saisie ?")});
    EXPECT_EQ(QDir(programme).entryList(QDir::Files, QDir::Name), livres);
}

TEST_F(OptionsDocument, DefaultsOpenTheGraphicPresentation)
{
    Ouvre({}, QStringLiteral("ARBO")); // the ".pre" file is not read
    EXPECT_TRUE(Coche("Graphique1"));
    EXPECT_FALSE(Coche("Classique1"));
    EXPECT_TRUE(fenetre.NouvelAffichage);
    EXPECT_TRUE(fenetre.VST->isVisibleTo(&fenetre));
    EXPECT_FALSE(fenetre.Panel11->isVisibleTo(&fenetre)); // no closing text
    EXPECT_TRUE(Coche("Aucun1"));
    EXPECT_FALSE(Coche("ImprimeRapport1"));
    EXPECT_TRUE(Actif("Recalculer1"));
    EXPECT_TRUE(fenetre.VisuFiche);
    EXPECT_EQ(fenetre.CouleurFd2, QColor(192, 192, 192));
    EXPECT_EQ(fenetre.InfoPopup, nullptr);
}

TEST_F(OptionsDocument, EntryModeCommandsAndTexts)
{
    // Touch entry without a layout model says so and ends the run.
    Ouvre(
        [](TOptionDocVultar& o) {
        o.TypeDeSaisie = 4;
        o.OptionImpRapport = true;
        o.OptionImpFicheSaisie = true;
        o.OptionRecalculer = false;
        o.OptionCorrecIndividus = false;
        o.RetourMailTitre = QStringLiteral("Merci de votre aide");
        o.RetourMailTitreEnvoi = QStringLiteral("Envoi");
        o.ColorPostIt = 0x0000FF;
        o.ClavierVirtuel = true;
        o.TypeETexte = TTypeExport::TeManuel;
        o.IndividuRepris = 2;
        o.QuestionRepris = 5;
        },
        {}, false);
    EXPECT_TRUE(fenetre.SortieDirecte);
    // The message names the model asked for and where it was looked for.
    EXPECT_EQ(boites.Texts().value(0),
              QStringLiteral("Le fichier de mise en page est introuvable. Impossible de continuer.\r\n"
                             "Modèle demandé : aucun\r\nCherché dans :\r\n    ") +
                  QDir::toNativeSeparators(Programme() + QStringLiteral("*.pcg")));
    // The touch run over, only the display in force stays pressed.
    for (const char* mode : {"Graphique1", "Rapide1", "Kilometrique1", "Tactile1"})
        EXPECT_FALSE(Coche(mode)) << mode;
    EXPECT_TRUE(Coche("Classique1"));
    EXPECT_TRUE(Coche("ImprimeRapport1"));
    EXPECT_TRUE(fenetre.CommandeVisible(QStringLiteral("Rapport")));
    EXPECT_TRUE(fenetre.CommandeVisible(QStringLiteral("Imprimerlafichecourante1")));
    EXPECT_TRUE(Coche("ImprimerLaFicheSaisie1"));
    EXPECT_TRUE(fenetre.CommandeVisible(QStringLiteral("Imprimerlesindividus1")));
    EXPECT_FALSE(Actif("Recalculer1"));
    EXPECT_FALSE(Actif("Corrigerunindividus1"));
    EXPECT_FALSE(Actif("Correctiontableur1"));
    EXPECT_TRUE(fenetre.Panel11->isVisibleTo(&fenetre));
    EXPECT_EQ(fenetre.Panel11->text(), QStringLiteral("Merci de votre aide"));
    EXPECT_EQ(fenetre.EDBAS, QStringLiteral("Envoi"));
    EXPECT_EQ(fenetre.Panel10->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_TRUE(Coche("Azerty1"));
    EXPECT_FALSE(Coche("Aucun1"));
    EXPECT_TRUE(fenetre.SBExportText->isVisibleTo(&fenetre));
    // The empty data file holds no respondent 2: nothing to take up.
    EXPECT_EQ(fenetre.IndiReprise(), -1);
    EXPECT_EQ(fenetre.QuestionAReprendre(), 5);
}

TEST_F(OptionsDocument, EachEntryModeOfTheOptionsOpensItsScreen)
{
    const struct
    {
        qint32 type;
        const char* ecran;
    } cas[] = {{2, "SaisieRapide"}, {3, "SaisieKilometrique"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ecran);
        TFoPrinc f;
        bool cachee = false;
        PiloteModal pilote;
        pilote.Puis([&](QDialog& d) {
            cachee = !f.isVisible();
            d.reject();
        });
        {
            const QString donnees =
                ChangeFileExt(EtudeReelle(Chemin(QStringLiteral("etude"))), QStringLiteral(".S001"));
            TLDVNode doc;
            ASSERT_TRUE(doc.LoadVultar(ChangeFileExt(donnees, QStringLiteral(".P"))));
            dynamic_cast<TOptionDocVultar*>(doc.ParametresVultar())->TypeDeSaisie = c.type;
            TMemoryStream flux;
            ASSERT_TRUE(doc.SaveToStream(flux));
            TFileStream::SaveBytesToFile(ChangeFileExt(donnees, QStringLiteral(".fge")), flux.Data());
            ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
        }
        EXPECT_EQ(pilote.Vus, QStringList{QString::fromLatin1(c.ecran)});
        EXPECT_TRUE(cachee);
        // The window takes over in the graphic display, the one pressed.
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.Action(QStringLiteral("Graphique1"))->isChecked());
        EXPECT_TRUE(f.NouvelAffichage) << "pressed, but the classic display is in force";
        EXPECT_TRUE(f.PanelNouvelleInterface->isVisibleTo(&f));
        for (const char* mode : {"Classique1", "Rapide1", "Kilometrique1", "Tactile1"})
            EXPECT_FALSE(f.Action(QString::fromLatin1(mode))->isChecked()) << mode;
        EXPECT_EQ(f.Question(), 1);
        f.SortieDirecte = true;
    }
}

TEST_F(OptionsDocument, TheTouchModeOfTheOptionsTakesTheRunAndClosesTheWindow)
{
    scenariotactile::EcritModele(Programme());
    PiloteModal pilote;
    pilote
        .Puis([](QDialog& d) {
            if (auto* accueil = qobject_cast<TFrm_Tactile_Accueil*>(&d))
                QTest::mouseClick(accueil->PBox, Qt::LeftButton);
        })
        .Puis([this](QDialog& d) {
            boites.Answer(IDYES);
            QTest::keyClick(&d, Qt::Key_Escape);
        });
    const QString dossierCourant = QDir::currentPath();
    QDir::setCurrent(Chemin(QString())); // the touch screen's load log
    Ouvre([](TOptionDocVultar& o) { o.TypeDeSaisie = 4; }, {}, false);
    QDir::setCurrent(dossierCourant);
    EXPECT_EQ(pilote.Vus, (QStringList{QStringLiteral("Frm_Tactile_Accueil"), QStringLiteral("Frm_SaisieTactile")}));
    EXPECT_TRUE(fenetre.SortieDirecte);
    EXPECT_FALSE(fenetre.isVisible());
}

TEST_F(OptionsDocument, TheResumePointOfTheOptionsStopsAtItsQuestion)
{
    Stockes = 2;
    PiloteModal pilote;
    pilote.Puis(PiloteModal::Clique("Btn1")); // "Poursuivre là où vous vous êtes arrêtés"
    Ouvre([](TOptionDocVultar& o) {
        o.IndividuRepris = 2;
        o.QuestionRepris = 5;
        o.FichierRepris = QStringLiteral("2;5;DEMO.S001");
    });
    EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("Poursuite")});
    EXPECT_EQ(fenetre.IndiReprise(), 2);
    EXPECT_EQ(fenetre.Question(), 5);
    EXPECT_EQ(fenetre.Param()->GetQuestion(2)->GetAsInteger(), 22);
}

// The resume point comes from the document's options when they carry one,
// else from the ".pre" file; it is offered, and once its respondent is
// stored, or its resume refused, it is cleared where it was read, and only
// there: the next opening offers nothing.
TEST_F(OptionsDocument, TheResumePointIsOfferedOnceAndClearedWhereItWasRead)
{
    struct Cas
    {
        const char* nom;
        qint32 individuDocument; // the document's point, -1 for none
        bool pre;                // a point in the ".pre" file too
        const char* bouton;      // "Poursuivre" or "Recommencer depuis le début"
        qint32 individu;         // the respondent offered
    };
    const Cas cas[] = {{"document, stored", 2, false, "Btn1", 2},
                       {"document, refused", 2, false, "Btn2", 2},
                       {"document and .pre, stored", 2, true, "Btn1", 2},
                       {".pre, stored", -1, true, "Btn1", 1},
                       {".pre, refused", -1, true, "Btn2", 1}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString dossier = Chemin(QString::fromLatin1(c.nom));
        const QString donnees = ChangeFileExt(EtudeReelle(dossier), QStringLiteral(".S001"));
        etudedemo::StockeIndividus(ChangeFileExt(donnees, QString()), 2);
        const QString fge = ChangeFileExt(donnees, QStringLiteral(".fge"));
        const QString pre = ChangeFileExt(donnees, QStringLiteral(".pre"));
        {
            TLDVNode doc;
            ASSERT_TRUE(doc.LoadVultar(ChangeFileExt(donnees, QStringLiteral(".P"))));
            auto* o = dynamic_cast<TOptionDocVultar*>(doc.ParametresVultar());
            ASSERT_NE(o, nullptr);
            o->IndividuRepris = c.individuDocument;
            o->QuestionRepris = c.individuDocument > 0 ? 5 : -1;
            if (c.individuDocument > 0)
                o->FichierRepris = QStringLiteral("2;5;DEMO.S001");
            TMemoryStream flux;
            ASSERT_TRUE(doc.SaveToStream(flux));
            TFileStream::SaveBytesToFile(fge, flux.Data());
        }
        if (c.pre) {
            ASSERT_TRUE(TPointReprise::EcritPre(ChangeFileExt(pre, QStringLiteral(".S001")), 3, 1));
        }
        const QByteArray preAvant = Lit(pre);
        const QByteArray fgeAvant = Lit(fge);
        const auto pointDocument = [&] {
            TLDVNode doc;
            if (!doc.LoadFromFile(fge, false, true))
                return -99;
            auto* o = dynamic_cast<TOptionDocVultar*>(doc.ParametresVultar());
            return o ? o->IndividuRepris : -98;
        };
        const auto pointPre = [&] {
            return TIniFile(pre).ReadInteger(QStringLiteral("SAI"), QStringLiteral("INDIV"), -99);
        };
        {
            PiloteModal pilote;
            pilote.Puis(PiloteModal::Clique(c.bouton));
            TFoPrinc f;
            ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
            ASSERT_TRUE(f.FichierFGE());
            EXPECT_EQ(pilote.Vus.join(u',').toStdString(), "Poursuite");
            if (QString::fromLatin1(c.bouton) == QStringLiteral("Btn1")) {
                EXPECT_EQ(f.IndiReprise(), c.individu);
                f.VisuFiche = false;
                boites.Answer(IDYES);
                f.FinIndividu();
            } else {
                EXPECT_EQ(f.IndiReprise(), -1);
            }
            EXPECT_EQ(f.IndiReprise(), -1);
            f.SortieDirecte = true;
        }
        // Cleared where it was read; the other source as it was.
        if (c.individuDocument > 0) {
            EXPECT_EQ(pointDocument(), -1);
            EXPECT_TRUE(Lit(pre) == preAvant);
            // Nothing else of the document changes: the data file the
            // point named goes (its text and its length word), and besides
            // the bytes of the two numbers, which the document holds twice,
            // only the lengths of the blocks that held the name.
            const QByteArray nom("2;5;DEMO.S001");
            const QByteArray fgeApres = Lit(fge);
            const qsizetype ou = fgeAvant.indexOf(nom);
            ASSERT_GE(ou, 4);
            ASSERT_EQ(fgeApres.size(), fgeAvant.size() - nom.size() - 4);
            EXPECT_EQ(fgeApres.indexOf(nom), -1);
            const QByteArray sansNom = fgeAvant.left(ou - 4) + fgeAvant.mid(ou + nom.size());
            int ecarts = 0;
            for (qsizetype i = 0; i < sansNom.size(); ++i)
                ecarts += sansNom[i] != fgeApres[i];
            EXPECT_GT(ecarts, 0);
            EXPECT_LE(ecarts, 24);
        } else {
            EXPECT_EQ(pointPre(), -1);
            EXPECT_EQ(pointDocument(), -1);
        }
        // Offered once: the next opening offers the ".pre" point only when
        // the document's was the one taken.
        const bool encore = c.individuDocument > 0 && c.pre;
        {
            PiloteModal pilote;
            pilote.Puis(PiloteModal::Clique("Btn2"));
            TFoPrinc f;
            ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
            EXPECT_EQ(pilote.Vus.join(u',').toStdString(), encore ? "Poursuite" : "");
            f.SortieDirecte = true;
        }
    }
}

// A document whose point cannot be cleared (its file damaged after it was
// read) keeps it; the ".pre" file notes it as dealt with, so that it no
// longer stands before the ".pre" point: an interruption stores the answers
// and the new point, which the next opening offers. A refused resume says,
// when it is refused, that the document could not be cleared. The document
// is left as it is. Its point is an older program's: it names no data file
// and is taken up once the operator says so.
TEST_F(OptionsDocument, AnInterruptionStoresItsPointWhenTheDocumentKeepsItsOwn)
{
    struct Cas
    {
        const char* nom;
        const char* bouton;
        qint32 individu; // the respondent interrupted
    };
    const QString note = QStringLiteral("Le point de reprise de l'individu 2 n'a pas pu être effacé du document "
                                        "DEMO.fge : il est noté comme traité dans DEMO.pre et ne sera plus proposé.");
    for (const Cas& c : {Cas{"resumed", "Btn1", 2}, Cas{"refused", "Btn2", 3}}) {
        SCOPED_TRACE(c.nom);
        const QString donnees =
            ChangeFileExt(EtudeReelle(Chemin(QString::fromLatin1(c.nom))), QStringLiteral(".S001"));
        etudedemo::StockeIndividus(ChangeFileExt(donnees, QString()), 2);
        const QString fge = ChangeFileExt(donnees, QStringLiteral(".fge"));
        {
            TLDVNode doc;
            ASSERT_TRUE(doc.LoadVultar(ChangeFileExt(donnees, QStringLiteral(".P"))));
            auto* o = dynamic_cast<TOptionDocVultar*>(doc.ParametresVultar());
            ASSERT_NE(o, nullptr);
            o->IndividuRepris = 2;
            o->QuestionRepris = 5;
            TMemoryStream flux;
            ASSERT_TRUE(doc.SaveToStream(flux));
            TFileStream::SaveBytesToFile(fge, flux.Data());
        }
        const auto abime = [&fge] { TFileStream::SaveBytesToFile(fge, Lit(fge).left(40)); };
        PiloteModal pilote;
        pilote.Puis([&](QDialog& d) {
            abime();
            PiloteModal::Clique(c.bouton)(d);
        });
        const qsizetype dits = boites.Texts().size();
        boites.Answer(IDYES); // the older program's point taken up here
        const QByteArray fgeAbime = [&] {
            TFoPrinc f;
            EXPECT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
            EXPECT_EQ(pilote.Vus.join(u',').toStdString(), "Poursuite");
            const QByteArray abime = Lit(fge);
            QApplication::setActiveWindow(&f);
            const QStringList ouverture = boites.Texts().mid(dits + 1);
            EXPECT_EQ(ouverture, c.bouton == std::string("Btn2") ? QStringList{note} : QStringList())
                << ouverture.join(u'\n').toStdString();
            const qsizetype avant = boites.Texts().size();
            boites.Answer(IDYES);
            f.sb_SaisieArretClick();
            EXPECT_EQ(boites.Texts().mid(avant),
                      QStringList{QStringLiteral("Interrompre la saisie à cet endroit pour continuer plus tard ?")});
            EXPECT_EQ(application.Count(RecordingApplicationControl::TRequest::Terminate), 1);
            f.SortieDirecte = true;
            return abime;
        }();
        application.Clear();
        const TIniFile pre(ChangeFileExt(donnees, QStringLiteral(".pre")));
        EXPECT_EQ(pre.ReadInteger(QStringLiteral("SAI"), QStringLiteral("INDIV"), -99), c.individu);
        EXPECT_EQ(pre.ReadString(QStringLiteral("SAI"), QStringLiteral("REPFAITE"), QString()).toStdString(),
                  "2;5;");
        EXPECT_TRUE(Lit(fge) == fgeAbime);
        // The next opening offers the point of the interruption.
        pilote.Vus.clear();
        QString texte;
        pilote.Puis([&texte](QDialog& d) {
            texte = d.findChild<QLabel*>(QStringLiteral("LabelTexte"))->text();
            PiloteModal::Clique("Btn2")(d);
        });
        TFoPrinc f;
        ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
        EXPECT_EQ(pilote.Vus.join(u',').toStdString(), "Poursuite");
        EXPECT_TRUE(texte.endsWith(QStringLiteral("Individu %1 du fichier DEMO.S001.").arg(c.individu)))
            << texte.toStdString();
        f.SortieDirecte = true;
    }
}

TEST_F(OptionsDocument, HiddenTreeClosesItsSplitter)
{
    Ouvre([](TOptionDocVultar& o) {
        o.ArborescenceVisible = false;
        o.RetourMailTitre = QStringLiteral("   ");
    });
    EXPECT_FALSE(fenetre.VST->isVisibleTo(&fenetre));
    EXPECT_EQ(fenetre.OvcSplitterListe_Question->Position(), 0);
    EXPECT_EQ(fenetre.OvcSplitterListe_Question->handleWidth(), 0);
    EXPECT_FALSE(fenetre.sb_AfficherMasquerListe->isEnabled());
    EXPECT_FALSE(fenetre.PaBtnArb->isVisibleTo(&fenetre));
    EXPECT_FALSE(fenetre.Panel11->isVisibleTo(&fenetre));
}

TEST_F(OptionsDocument, NoPrintingHidesThePrintCommands)
{
    Ouvre([](TOptionDocVultar& o) { o.OptionImpressions = false; });
    EXPECT_FALSE(fenetre.CommandeVisible(QStringLiteral("Imprimerlesindividus1")));
    EXPECT_FALSE(fenetre.CommandeVisible(QStringLiteral("ImprimerLaFicheSaisie1")));
    EXPECT_FALSE(fenetre.CommandeVisible(QStringLiteral("Imprimerlafichecourante1")));
    QMenu* imprimer = nullptr;
    for (QMenu* m : fenetre.findChildren<QMenu*>())
        if (m->title() == QStringLiteral("Imprimer"))
            imprimer = m;
    ASSERT_NE(imprimer, nullptr);
    EXPECT_FALSE(imprimer->menuAction()->isVisible());
}

TEST_F(OptionsDocument, HelpTextWindowAnchoredAtItsCorner)
{
    Ouvre([](TOptionDocVultar& o) {
        o.FenetreInformation = true;
        o.PositionInformation = 3;
        o.InformationOnTop = true;
    });
    ASSERT_NE(fenetre.InfoPopup, nullptr);
    EXPECT_TRUE(fenetre.InfoDansFenetre);
    EXPECT_TRUE(fenetre.InfoTjrsVisible);
    EXPECT_EQ(fenetre.InfoPopup->windowTitle(), QStringLiteral("Indication"));
    EXPECT_EQ(fenetre.InfoPopup->Ancre, 3);
    const QWidget* barre = fenetre.findChild<QWidget*>(QStringLiteral("Panel1"));
    ASSERT_NE(barre, nullptr);
    EXPECT_EQ(fenetre.InfoPopup->BaseV, fenetre.width() - 15);
    EXPECT_EQ(fenetre.InfoPopup->BaseH, fenetre.height() - barre->height() - 15);

    // Its bottom-right corner sits on the anchor once shown.
    fenetre.InfoPopup->Affiche(QStringLiteral("Une aide\nsur deux lignes"));
    const QPoint coin = fenetre.mapFromGlobal(fenetre.InfoPopup->pos()) +
                        QPoint(fenetre.InfoPopup->width(), fenetre.InfoPopup->height());
    EXPECT_EQ(coin, QPoint(fenetre.InfoPopup->BaseV, fenetre.InfoPopup->BaseH));
    fenetre.InfoPopup->close();
    EXPECT_FALSE(fenetre.InfoPopup->isVisible());
    EXPECT_NE(fenetre.InfoPopup, nullptr);
}

// Top corners take the top line, bottom ones the bottom line; left corners sit
// 12 pixels in, right ones 15 short of the width; an unknown corner keeps the
// point it had.
TEST(HelpTextWindow, AnchorPointOfEachCorner)
{
    TInfoPopup popup(nullptr);
    const struct {
        qint32 ancre;
        qint32 baseH;
        qint32 baseV;
    } cas[] = {{0, 100, 12}, {1, 100, 785}, {2, 500, 12}, {3, 500, 785}, {4, -1, -2}, {-1, -1, -2}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ancre);
        popup.BaseH = -1;
        popup.BaseV = -2;
        popup.Ancre = c.ancre;
        popup.PlaceBase(100, 500, 800);
        EXPECT_EQ(popup.BaseH, c.baseH);
        EXPECT_EQ(popup.BaseV, c.baseV);
    }
}

TEST_F(OptionsDocument, NumberingByQuestionOrByScreen)
{
    // By screen unless the study says otherwise; the counter can be hidden.
    const struct {
        bool parEcran, affiche;
        const char* texte;
    } cas[] = {{true, true, "Ecran 1 / 11"}, {false, true, "Question 1 / 12"}, {false, false, "Question 1 / 12"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        Ouvre([&c](TOptionDocVultar& o) {
            o.AfficherNumeroDansTableau = c.parEcran;
            o.AfficherNoQuestion = c.affiche;
        });
        EXPECT_EQ(fenetre.NumParEcran, c.parEcran);
        EXPECT_EQ(fenetre.PaQuest2->text(), QString::fromUtf8(c.texte));
        EXPECT_EQ(fenetre.PaQuest2->isVisibleTo(&fenetre), c.affiche);
    }
}

} // namespace
