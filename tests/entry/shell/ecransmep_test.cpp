// A custom layout screen on the main window: shown in place of a question's
// answers, stored before the loop moves on, in both presentations.
#include "fenetresfixture.h"

#include "entry/options/toptiondocvultar.h"
#include "entry/screens/tecransmep.h"
#include "entry/screens/tmonimageframe.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tfoprinc.h"
#include "questionnaire/tstxquali.h"
#include "questionnaire/tstxquanti.h"
#include "questionnaire/tstxquestionp.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "survey/document/tldvnode.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

namespace {

class EcranSMEPFenetre : public FenetresTest, public ::testing::WithParamInterface<bool>
{
protected:
    // Questions 2 (age, obligatory here) and 3 (children, Oui/Non) share
    // screen 1: the age's edit and the children's combo box. Question 4
    // (how many children) is obligatory.
    void Ouvre(const QStringList& autres = {})
    {
        RegisterEntryOptionsClasses();
        const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
        {
            TvultarParam param;
            param.SetNom(ChangeFileExt(p, QString()));
            param.SetEstOuvert(true);
            auto age = std::make_unique<TStxQuanti>();
            age->Obligatoire = true;
            age->NoPage = 1;
            param.GetQuestion(2)->AjouteStx(0, std::move(age));
            auto enfants = std::make_unique<TStxQuali>();
            enfants->NoPage = 1;
            param.GetQuestion(3)->AjouteStx(0, std::move(enfants));
            // Checked too early, against the widgets under the screen, the
            // next question would be refused before it is even shown.
            auto nombre = std::make_unique<TStxQuanti>();
            nombre->Obligatoire = true;
            param.GetQuestion(4)->AjouteStx(0, std::move(nombre));
            param.sauvegarde(etudedemo::Version);
        }
        ASSERT_TRUE(f.Execute(nullptr, ChangeFileExt(p, QStringLiteral(".S001")), 0, false, 0));
        if (GetParam())
            f.Graphique1Execute();
        else
            f.Classique1Execute();
        QApplication::setActiveWindow(&f);
        auto* o = dynamic_cast<TOptionDocVultar*>(f.LaListeDeNode()->ParametresVultar());
        ASSERT_NE(o, nullptr);
        o->SMEPVultar.ListeSMEP =
            QStringList{"[PAGE1]", "NBCOMPOSANTS=2", "0OBJ=4",  "0QUEST=2 - Quel est votre âge ?",
                        "0X=5",    "0Y=5",           "1OBJ=15", "1QUEST=3 - Avez-vous des enfants ?",
                        "1X=5",    "1Y=40"};
        for (const QString& ligne : autres) {
            // A count of their own replaces the screen's.
            if (ligne.startsWith(QStringLiteral("NBCOMPOSANTS=")))
                o->SMEPVultar.ListeSMEP.removeAll(QStringLiteral("NBCOMPOSANTS=2"));
            o->SMEPVultar.ListeSMEP << ligne;
        }
        // Question 1 leads to the screen.
        QTest::keyClicks(GetParam() ? f.SaisieQuali2 : f.SaisieQuali, QStringLiteral("2"));
    }
    template <typename T> T* Controle(const char* nom)
    {
        QWidget* hote = f.PanneauSMEP();
        return hote != nullptr ? hote->findChild<T*>(QString::fromLatin1(nom)) : nullptr;
    }
    // Types the age and picks the children's answer, then Enter through
    // both controls: past the last one the window moves on.
    void Remplit(const QString& age, const QString& enfants)
    {
        Controle<QLineEdit>("Ed2")->setFocus();
        Controle<QLineEdit>("Ed2")->setText(age);
        QTest::keyClick(Controle<QLineEdit>("Ed2"), Qt::Key_Return);
        QComboBox* cb = Controle<QComboBox>("Cb3");
        cb->setCurrentIndex(cb->findText(enfants));
        QTest::keyClick(cb, Qt::Key_Return);
    }
    TVultarQuestion* Q(qint32 n) { return f.Param()->GetQuestion(n); }

    TFoPrinc f;
};

TEST_P(EcranSMEPFenetre, TheScreenTakesThePlaceOfTheAnswersOfItsQuestions)
{
    Ouvre();
    ASSERT_EQ(f.Question(), 2);
    EXPECT_TRUE(f.isSMEP);
    ASSERT_NE(Controle<QLineEdit>("Ed2"), nullptr);
    ASSERT_NE(Controle<QComboBox>("Cb3"), nullptr);
    EXPECT_TRUE(Controle<QLineEdit>("Ed2")->isVisible());
    if (GetParam()) {
        EXPECT_EQ(f.PanneauSMEP(), f.PanelPere);
        EXPECT_EQ(f.PC->currentIndex(), TFoPrinc::PageSaisie);
        EXPECT_FALSE(f.PanelReponses->isVisible());
    } else {
        EXPECT_EQ(f.PC->currentIndex(), TFoPrinc::PageNouvelleSaisie);
        // The first control built takes the focus: the highest number.
        EXPECT_EQ(QApplication::focusWidget(), Controle<QComboBox>("Cb3"));
    }
}

// A missing obligatory answer or a refused one keeps the screen and the
// question.
TEST_P(EcranSMEPFenetre, ARefusedOrMissingAnswerKeepsTheScreenAndTheLoop)
{
    Ouvre();
    ASSERT_EQ(f.Question(), 2);
    struct Cas
    {
        QString age;
        QString message; // empty: the question's own refusal text
    };
    const Cas cas[] = {
        {QString(), QStringLiteral("Vous devez obligatoirement donner une réponse à cette question")},
        {QStringLiteral("5"), QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.age.toStdString());
        const qsizetype avant = boites.Texts().size();
        Remplit(c.age, QStringLiteral("Oui"));
        // Once on leaving the edit, once more when the screen is stored.
        ASSERT_EQ(boites.Texts().size(), avant + 2);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(boites.Texts().last(), c.message);
        }
        EXPECT_EQ(f.Question(), 2);
        EXPECT_TRUE(f.isSMEP);
        ASSERT_NE(Controle<QLineEdit>("Ed2"), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), Controle<QLineEdit>("Ed2"));
    }
}

// Past the screen the loop goes to the first question not on it, without
// routing again (the graphic page would otherwise pass question 4) and
// without checking that question against the answer widgets left under the
// screen.
TEST_P(EcranSMEPFenetre, AnAcceptedScreenIsStoredAndTheLoopGoesToTheQuestionAfterIt)
{
    Ouvre();
    ASSERT_EQ(f.Question(), 2);
    Remplit(QStringLiteral("30"), QStringLiteral("Oui"));
    EXPECT_TRUE(boites.Texts().isEmpty()) << boites.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.Question(), 4);
    EXPECT_FALSE(f.isSMEP);
    EXPECT_DOUBLE_EQ(Q(2)->GetAsreal(), 30);
    EXPECT_EQ(Q(3)->GetAsInteger(), 1);
    EXPECT_FALSE(Q(4)->Repondu);
    EXPECT_EQ(f.PC->currentIndex(), TFoPrinc::PageSaisie);
    EXPECT_EQ(Controle<QLineEdit>("Ed2"), nullptr);
    if (GetParam()) {
        EXPECT_TRUE(f.PanelReponses->isVisible());
    }

    // Back onto the screen: it is built again with the stored answers.
    f.QuestPrec(true);
    ASSERT_EQ(f.Question(), 2);
    EXPECT_TRUE(f.isSMEP);
    ASSERT_NE(Controle<QLineEdit>("Ed2"), nullptr);
    EXPECT_EQ(Controle<QLineEdit>("Ed2")->text().trimmed(), QStringLiteral("30"));
    EXPECT_EQ(Controle<QComboBox>("Cb3")->currentText(), QStringLiteral("Oui"));
}

// The screen's pictures and picture frames, found beside the study by name,
// show with the screen on the window and go with it.
TEST_P(EcranSMEPFenetre, PicturesOfTheScreenShowOnTheWindow)
{
    QImage dessin(8, 6, QImage::Format_RGB32);
    dessin.fill(Qt::red);
    ASSERT_TRUE(QDir().mkpath(Chemin(QStringLiteral("etude"))));
    ASSERT_TRUE(dessin.save(Chemin(QStringLiteral("etude/logo.png"))));
    Ouvre({"NBCOMPOSANTS=4", "2OBJ=6", "2CHEMIN=C:\\ailleurs\\logo.png", "2STRETCH=0", "2X=60", "2Y=5",
           "3OBJ=7", "3CHEMIN=logo.png", "3Pos=5", "3STRETCH=0"});
    ASSERT_EQ(f.Question(), 2);
    ASSERT_TRUE(f.isSMEP);
    QWidget* hote = f.PanneauSMEP();
    QLabel* image = nullptr;
    for (QLabel* l : hote->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (!l->pixmap().isNull())
            image = l;
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->isVisible());
    EXPECT_EQ(image->pixmap().size(), QSize(8, 6));
    auto* cadre = hote->findChild<TMonImageFrame*>(QStringLiteral("Im3"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(cadre, nullptr);
    EXPECT_TRUE(cadre->isVisible());
    EXPECT_EQ(cadre->geometry(), hote->rect());
    ASSERT_TRUE(cadre->Picture);
    EXPECT_EQ(cadre->Picture->size(), QSize(8, 6));
    // Unstretched above position 4, the picture is scaled to the whole host
    // through the frame's bitmap file, which does not stay.
    const QImage rendu = cadre->grab().toImage();
    qint32 rouges = 0;
    for (int y = 0; y < rendu.height(); ++y)
        for (int x = 0; x < rendu.width(); ++x)
            rouges += rendu.pixelColor(x, y) == QColor(Qt::red);
    EXPECT_EQ(rouges, rendu.width() * rendu.height());
    EXPECT_FALSE(QFile::exists(QDir::temp().filePath(cadre->objectName() + QStringLiteral("__.bmp"))));
    QPointer<TMonImageFrame> suivi(cadre);
    Remplit(QStringLiteral("40"), QStringLiteral("Oui"));
    ASSERT_EQ(f.Question(), 4);
    EXPECT_FALSE(f.isSMEP);
    EXPECT_TRUE(suivi.isNull() || !suivi->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Presentations, EcranSMEPFenetre, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "Graphique" : "Classique");
                         });

} // namespace
