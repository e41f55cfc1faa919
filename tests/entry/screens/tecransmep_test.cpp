#include "entry/screens/tecransmep.h"
#include "tests/entry/options/etudeessai.h"

#include "entry/options/tsaisiemepvultar.h"
#include "entry/screens/tmonimageframe.h"
#include "platform/scripteddialogs.h"
#include "questionnaire/tstxdate.h"
#include "questionnaire/tstxqtexte.h"
#include "questionnaire/tstxquali.h"
#include "questionnaire/tstxquanti.h"
#include "tests/entry/shell/pilotemodal.h"
#include "tests/support/compagnons.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Q1 text, Q2 closed with 2 answers among A, B, C (three check boxes),
// Q3 obligatory text, Q4 text, Q5 closed (combo box), Q6 a number from 0 to
// 99 that may go out of its limits, Q7 a date.
class EcranSMEP : public ::testing::Test
{
protected:
    void SetUp() override
    {
        param.AjouteVraiChamps(etudeessai::Texte(QStringLiteral("Nom"), 20));
        param.AjouteVraiChamps(etudeessai::Ferme(
            QStringLiteral("Choix"), 2, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
        auto obligatoire = etudeessai::Texte(QStringLiteral("Ville"), 20);
        auto reglages = std::make_unique<TStxQTexte>();
        reglages->Obligatoire = true;
        obligatoire->AjouteStx(0, std::move(reglages));
        param.AjouteVraiChamps(std::move(obligatoire));
        param.AjouteVraiChamps(etudeessai::Texte(QStringLiteral("Rue"), 20));
        param.AjouteVraiChamps(
            etudeessai::Ferme(QStringLiteral("Oui ?"), 1, {QStringLiteral("Oui"), QStringLiteral("Non")}));
        auto poids = etudeessai::Nombre(QStringLiteral("Poids"), 0, 99, 0);
        auto horsLimites = std::make_unique<TStxQuanti>();
        horsLimites->HorsLim = true;
        poids->AjouteStx(0, std::move(horsLimites));
        param.AjouteVraiChamps(std::move(poids));
        param.AjouteVraiChamps(etudeessai::Date(QStringLiteral("Né le")));
        param.CreerBuffer();
        mep.ListeSMEP = QStringList{"[PAGE1]",
                                    "NBCOMPOSANTS=7",
                                    "0OBJ=4",
                                    "0QUEST=1 - Nom",
                                    "0X=5",
                                    "1OBJ=19",
                                    "1QUEST=2 - Choix",
                                    "1Titre=A",
                                    "2OBJ=19",
                                    "2QUEST=2 - Choix",
                                    "2Titre=B",
                                    "3OBJ=19",
                                    "3QUEST=2 - Choix",
                                    "3Titre=C",
                                    "4OBJ=4",
                                    "4QUEST=3 - Ville",
                                    "5OBJ=3",
                                    "5Texte=Titre",
                                    "6OBJ=1",
                                    "6LA=0",
                                    "[PAGE2]",
                                    "0OBJ=4",
                                    "0QUEST=1 - Nom",
                                    "[PAGE3]",
                                    "NBCOMPOSANTS=2",
                                    "0OBJ=4",
                                    "0QUEST=4 - Rue",
                                    "1OBJ=15",
                                    "1QUEST=5 - Oui ?",
                                    "[PAGE4]",
                                    "NBCOMPOSANTS=2",
                                    "0OBJ=4",
                                    "0QUEST=6 - Poids",
                                    "1OBJ=4",
                                    "1QUEST=4 - Rue",
                                    "1Y=40",
                                    "[PAGE5]",
                                    "NBCOMPOSANTS=2",
                                    "0OBJ=4",
                                    "0QUEST=7 - Né le",
                                    "1OBJ=4",
                                    "1QUEST=1 - Nom",
                                    "1Y=40"};
        hote.resize(400, 300);
        hote.show();
    }
    template <typename T> T* Controle(const char* nom)
    {
        return hote.findChild<T*>(QString::fromLatin1(nom));
    }

    // The offscreen window is never active: the focus moves within the
    // host and the edit is told it lost it, as a click elsewhere would.
    static void Quitte(QLineEdit* edit, QWidget* vers)
    {
        vers->setFocus();
        QFocusEvent sortie(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(edit, &sortie);
    }

    // On the box itself: the caption is shorter than the control.
    void Coche(const char* nom)
    {
        QCheckBox* c = Controle<QCheckBox>(nom);
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
    }

    TvultarParam param;
    TSaisieMEPVultar mep;
    QWidget hote;
};

// The screen's settings are read where they are: a temporary folder that
// takes no file (a full disk, a read-only one) neither empties the screen
// nor gets a file.
TEST_F(EcranSMEP, BuildsTheScreenWhereNoTemporaryFileCanBeWritten)
{
    const PetitDisque plein(64);
    const PetitDisque lectureSeule(64, true);
    if (!plein.Pret() || !lectureSeule.Pret())
        GTEST_SKIP() << qPrintable(plein.Raison());
    plein.Remplit();
    const QByteArray avant = qgetenv("TMPDIR");
    for (const PetitDisque* disque : {&plein, &lectureSeule}) {
        SCOPED_TRACE(disque == &plein ? "full disk" : "read-only disk");
        const QString dossier = disque->Chemin(QString());
        const QStringList fichiers = QDir(dossier).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        qputenv("TMPDIR", QFile::encodeName(dossier));
        for (QWidget* w : hote.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            delete w;
        TEcranSMEP ecran(hote, param);
        ecran.AfficherSMEP(mep, 1);
        EXPECT_NE(Controle<QLineEdit>("Ed1"), nullptr);
        EXPECT_EQ(hote.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 7);
        EXPECT_EQ(QDir(dossier).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), fichiers);
    }
    if (avant.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", avant);
}

TEST_F(EcranSMEP, BuildsTheScreenFromItsLines)
{
    TEcranSMEP ecran(hote, param);
    ecran.AfficherSMEP(mep, 1);
    ASSERT_NE(Controle<QLineEdit>("Ed1"), nullptr);
    EXPECT_EQ(Controle<QLineEdit>("Ed1")->x(), 5);
    EXPECT_EQ(Controle<QLineEdit>("Ed1")->maxLength(), 20);
    // Built from the highest number down: the first child made is the last.
    const auto enfants = hote.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(enfants.size(), 7);
    EXPECT_EQ(enfants.last()->objectName(), QStringLiteral("Ed1"));
    ASSERT_NE(dynamic_cast<TMonPaintBox*>(enfants.first()), nullptr);
    EXPECT_FALSE(dynamic_cast<TMonPaintBox*>(enfants.first())->Pa);
    for (const char* nom : {"Ck1k2", "Ck2k2", "Ck3k2", "Ed3"})
        EXPECT_NE(hote.findChild<QWidget*>(QString::fromLatin1(nom)), nullptr) << nom;

    // No count or no section: an empty host.
    for (qint32 page : {2, 9}) {
        QWidget autre;
        TEcranSMEP e(autre, param);
        e.AfficherSMEP(mep, page);
        EXPECT_TRUE(autre.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty()) << page;
    }
}

TEST_F(EcranSMEP, CheckBoxesKeepTheMaximumAndStoreTheirLabels)
{
    ScriptedMessageBoxes boites;
    TEcranSMEP ecran(hote, param);
    ecran.AfficherSMEP(mep, 1);
    Coche("Ck1k2");
    Coche("Ck2k2");
    Coche("Ck3k2");
    EXPECT_EQ(boites.Texts(), QStringList{QStringLiteral("Le nombre maximum de réponses est 2")});
    EXPECT_EQ(boites.Log().at(0).Caption, QStringLiteral("Saisie pour Vultar 7"));
    EXPECT_FALSE(Controle<QCheckBox>("Ck3k2")->isChecked());

    // The obligatory town is missing: the screen stays.
    EXPECT_FALSE(ecran.SauverEtLibererSMEP());
    EXPECT_EQ(boites.Texts().last(),
              QStringLiteral("Vous devez obligatoirement donner une réponse à cette question"));
    EXPECT_NE(Controle<QLineEdit>("Ed3"), nullptr);

    QTest::keyClicks(Controle<QLineEdit>("Ed3"), QStringLiteral("Brest"));
    EXPECT_TRUE(ecran.SauverEtLibererSMEP());
    EXPECT_EQ(param.GetQuestion(2)->regroupe, 15);
    auto* choix = dynamic_cast<TvultarQuali*>(param.GetQuestion(2));
    EXPECT_EQ(choix->LeNbRep, 2);
    EXPECT_EQ(choix->GetAsString(), QStringLiteral("/ A / B /"));
    EXPECT_EQ(param.GetQuestion(3)->GetAsString(), QStringLiteral("Brest"));
    // Removed controls wait, detached, for two screens.
    EXPECT_EQ(Controle<QLineEdit>("Ed3"), nullptr);
    EXPECT_EQ(ecran.SMEPobjOld.size(), 7u);
}

TEST_F(EcranSMEP, EnterMovesToTheNextQuestionsControl)
{
    TEcranSMEP ecran(hote, param);
    int suivantes = 0;
    ecran.OnQuestionSuivante = [&] { ++suivantes; };
    ecran.AfficherSMEP(mep, 1);
    // Ed1 → a check box of question 2.
    Controle<QLineEdit>("Ed1")->setFocus();
    QTest::keyClick(Controle<QLineEdit>("Ed1"), Qt::Key_Return);
    EXPECT_EQ(hote.focusWidget(), Controle<QCheckBox>("Ck1k2"));
    // Ck…k2 → Ed3, then nothing for question 4: the next question.
    QTest::keyClick(Controle<QCheckBox>("Ck1k2"), Qt::Key_Return);
    EXPECT_EQ(hote.focusWidget(), Controle<QLineEdit>("Ed3"));
    QTest::keyClick(Controle<QLineEdit>("Ed3"), Qt::Key_Return);
    EXPECT_EQ(suivantes, 1);

    QTest::keyClicks(Controle<QLineEdit>("Ed3"), QStringLiteral("Brest"));
    ecran.AfficherSMEP(mep, 3);
    // Ed4 → the combo box of question 5 before anything else.
    QTest::keyClick(Controle<QLineEdit>("Ed4"), Qt::Key_Return);
    EXPECT_EQ(hote.focusWidget(), Controle<QComboBox>("Cb5"));
    EXPECT_EQ(Controle<QComboBox>("Cb5")->itemText(0), QStringLiteral(" "));
}

} // namespace

namespace {

// The line of a paint box runs from corner to corner, in the direction `Pa`
// gives, and shows black over a white page.
TEST(TMonPaintBox, DrawsItsDiagonal)
{
    for (const bool pa : {true, false}) {
        SCOPED_TRACE(pa);
        QWidget page;
        page.resize(40, 20);
        TMonPaintBox boite(&page);
        boite.setGeometry(0, 0, 40, 20);
        boite.Pa = pa;
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        boite.render(&image);
        const auto noir = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
        EXPECT_EQ(noir(0, 0), pa);
        EXPECT_EQ(noir(39, 19), pa);
        EXPECT_EQ(noir(39, 0), !pa);
        EXPECT_EQ(noir(0, 19), !pa);
        EXPECT_FALSE(noir(20, 2));
    }
}

// Leaving the edit of a number that may go out of its limits asks; a value
// confirmed there is the one the screen stores, a refused one keeps the
// screen.
TEST_F(EcranSMEP, AnOutOfLimitValueConfirmedOnLeavingItsEditIsStored)
{
    const QString question = QStringLiteral("Attention, Valeur hors limite. Voulez-vous continuer ?");
    for (const qint32 reponse : {IDYES, IDNO}) {
        SCOPED_TRACE(reponse);
        ScriptedMessageBoxes boites;
        boites.Answer(reponse);
        TEcranSMEP ecran(hote, param);
        ecran.AfficherSMEP(mep, 4);
        QLineEdit* ed6 = Controle<QLineEdit>("Ed6");
        ed6->setFocus();
        QTest::keyClicks(ed6, QStringLiteral("150"));
        Quitte(ed6, Controle<QLineEdit>("Ed4"));
        ASSERT_FALSE(boites.Texts().isEmpty());
        EXPECT_EQ(boites.Texts().first(), question);
        if (reponse == IDYES) {
            EXPECT_TRUE(ecran.SauverEtLibererSMEP());
            EXPECT_EQ(boites.Texts().size(), 1);
            EXPECT_DOUBLE_EQ(param.GetQuestion(6)->GetAsreal(), 150);
        } else {
            EXPECT_EQ(hote.focusWidget(), ed6);
            QApplication::processEvents(); // the focus-out handled to its end
            // The whole refused value selected: typing replaces it.
            EXPECT_FALSE(ed6->text().isEmpty());
            EXPECT_EQ(ed6->selectedText(), ed6->text());
            EXPECT_FALSE(ecran.SauverEtLibererSMEP());
            EXPECT_NE(Controle<QLineEdit>("Ed6"), nullptr);
        }
        ecran.SauverEtLibererSMEP();
    }
}

// Leaving the empty edit of an obligatory question says so and keeps the
// focus there; the window losing the focus does not.
TEST_F(EcranSMEP, LeavingAnEmptyObligatoryEditKeepsTheFocus)
{
    ScriptedMessageBoxes boites;
    TEcranSMEP ecran(hote, param);
    ecran.AfficherSMEP(mep, 1);
    QLineEdit* ed3 = Controle<QLineEdit>("Ed3");
    ed3->setFocus();
    Quitte(ed3, Controle<QLineEdit>("Ed1"));
    EXPECT_EQ(boites.Texts(),
              QStringList{QStringLiteral("Vous devez obligatoirement donner une réponse à cette question")});
    EXPECT_EQ(hote.focusWidget(), ed3);
    QFocusEvent fenetre(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(ed3, &fenetre);
    EXPECT_EQ(boites.Texts().size(), 1);
}

} // namespace

// Pictures: a file that is not found builds nothing; a picture keeps its
// own size unless stretched; a frame covers its host whatever its bounds.
TEST_F(EcranSMEP, PicturesAreBuiltFromTheirFiles)
{
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("logo.png"));
    QPixmap image(8, 6);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(fichier));
    const QString absent = dossier.filePath(QStringLiteral("absent.png"));
    mep.ListeSMEP << "[PAGE6]"
                  << "NBCOMPOSANTS=5"
                  << "0OBJ=6"
                  << "0CHEMIN=" + fichier << "0STRETCH=0"
                  << "0X=3"
                  << "0L=50"
                  << "1OBJ=6"
                  << "1CHEMIN=" + fichier << "1X=3"
                  << "1L=50"
                  << "1H=40"
                  << "2OBJ=7"
                  << "2CHEMIN=" + fichier << "2Pos=5"
                  << "2STRETCH=0"
                  << "2X=30"
                  << "3OBJ=6"
                  << "3CHEMIN=" + absent << "4OBJ=7"
                  << "4CHEMIN=" + absent;
    TEcranSMEP ecran(hote, param);
    ecran.AfficherSMEP(mep, 6);
    const auto images = hote.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    const auto cadres = hote.findChildren<TMonImageFrame*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(images.size(), 2);
    ASSERT_EQ(cadres.size(), 1);
    // Built from the highest number down: component 1 first.
    EXPECT_EQ(images[0]->geometry(), QRect(3, 10, 50, 40));
    EXPECT_TRUE(images[0]->hasScaledContents());
    EXPECT_EQ(images[1]->geometry(), QRect(3, 10, 8, 6));
    EXPECT_FALSE(images[1]->hasScaledContents());
    EXPECT_EQ(cadres[0]->geometry(), hote.rect());
    EXPECT_EQ(cadres[0]->Position, 5);
    EXPECT_FALSE(cadres[0]->Stretch);
    ASSERT_TRUE(cadres[0]->Picture);
    EXPECT_EQ(cadres[0]->Picture->size(), QSize(8, 6));
    // Decorations stay out of the store and go with the screen.
    EXPECT_TRUE(ecran.SauverEtLibererSMEP());
    EXPECT_TRUE(hote.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
}

// A two-pixel picture, red then blue, in a 40 x 20 host: at its size in the
// corner up to position 4, over the host above it, stretched or not. The
// unstretched one goes through a bitmap copy made in memory: nothing is
// written in the shared temporary folder, where a link put under the name
// of an old copy leads to a file that stays as it was.
TEST(TMonImageFrame, PaintsByPositionAndStretch)
{
    struct Cas
    {
        qint32 position;
        bool etire;
        bool couvre;
    };
    for (const Cas c : {Cas{4, true, false}, Cas{5, true, true}, Cas{5, false, true}}) {
        SCOPED_TRACE(c.position * 10 + c.etire);
        QWidget hote;
        hote.resize(40, 20);
        TMonImageFrame cadre(&hote);
        cadre.setObjectName(QStringLiteral("ImEssai%1").arg(c.etire));
        cadre.setGeometry(hote.rect());
        cadre.Position = c.position;
        cadre.Stretch = c.etire;
        QImage deux(2, 1, QImage::Format_RGB32);
        deux.setPixel(0, 0, qRgb(255, 0, 0));
        deux.setPixel(1, 0, qRgb(0, 0, 255));
        cadre.Picture = std::make_unique<QPixmap>(QPixmap::fromImage(deux));
        QTemporaryDir ailleurs;
        const QString autre = ailleurs.filePath(QStringLiteral("AUTRE.S001"));
        {
            QFile f(autre);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("les individus d'une autre étude");
        }
        const QString fichier = QDir::temp().filePath(cadre.objectName() + QStringLiteral("__.bmp"));
        QFile::remove(fichier);
        ASSERT_TRUE(QFile::link(autre, fichier));
        QImage rendu(40, 20, QImage::Format_RGB32);
        rendu.fill(Qt::white);
        cadre.render(&rendu, {}, {}, QWidget::DrawChildren);
        if (c.couvre) {
            EXPECT_EQ(rendu.pixel(5, 10), qRgb(255, 0, 0));
            EXPECT_EQ(rendu.pixel(35, 10), qRgb(0, 0, 255));
        } else {
            EXPECT_EQ(rendu.pixel(0, 0), qRgb(255, 0, 0));
            EXPECT_EQ(rendu.pixel(1, 0), qRgb(0, 0, 255));
            EXPECT_EQ(rendu.pixel(5, 10), qRgb(255, 255, 255));
        }
        EXPECT_EQ(QFileInfo(fichier).symLinkTarget(), autre);
        QFile lu(autre);
        ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
        EXPECT_EQ(lu.readAll(), QByteArray("les individus d'une autre étude"));
        QFile::remove(fichier);
    }
}

// A double click in a date question's edit opens the date editor and takes
// its date; a free-text date and other questions have none.
TEST_F(EcranSMEP, DoubleClickInADateEditOpensTheDateEditor)
{
    TEcranSMEP ecran(hote, param);
    ecran.AfficherSMEP(mep, 5);
    QLineEdit* ed7 = Controle<QLineEdit>("Ed7");
    ASSERT_NE(ed7, nullptr);
    {
        PiloteModal pilote;
        pilote.Puis([](QDialog& d) {
            d.findChild<QCalendarWidget*>(QStringLiteral("Cal"))->setSelectedDate(QDate(2026, 7, 14));
            PiloteModal::Clique("Button1")(d);
        });
        QTest::mouseDClick(ed7, Qt::LeftButton);
        EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("frm_Saisie_Date")});
        EXPECT_EQ(ed7->text(), QStringLiteral("14/7/2026"));
    }
    auto libre = std::make_unique<TStxDate>();
    libre->Presentation = 2;
    param.GetQuestion(7)->AjouteStx(0, std::move(libre));
    for (const char* nom : {"Ed7", "Ed1"}) {
        PiloteModal pilote;
        QTest::mouseDClick(Controle<QLineEdit>(nom), Qt::LeftButton);
        EXPECT_TRUE(pilote.Vus.isEmpty()) << nom;
    }
    EXPECT_EQ(ed7->text(), QStringLiteral("14/7/2026"));
    ecran.SauverEtLibererSMEP();
}
