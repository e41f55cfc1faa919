// Identity cards over the main window: built from their definitions on the
// demo study, shown on their trigger questions, closed to the quick-access
// list and used to correct answers.
#include "entry/shell/tfoprinc.h"
#include "entry/shell/tinfoquest.h"

#include "entry/options/tlafichesignaletique.h"
#include "fenetresfixture.h"

#include "platform/winpath.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// Each test opens a demo study in a real main window, then passes card definitions to Cree, which
// builds the cards and displays the current question again so that their triggers are applied.
// Cards keep the order of their definitions, so Fiche(0) is the first one given. From there the
// tests act on the window as an operator would, by clicks, keys and menu actions, and read the
// effect on the cards, the quick-access list and the stored answers. A change to a card's triggers
// or state made by hand needs another AfficheQ.
class Fiches : public FenetresTest
{
protected:
    void SetUp() override
    {
        FenetresTest::SetUp();
        const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
        // A fatal failure here makes the test framework skip the test body, so no test runs on a
        // window without its study.
        ASSERT_TRUE(f.Execute(nullptr, ChangeFileExt(p, QStringLiteral(".S001")), 0, false, 0));
    }
    // A card showing `questions`, on question 1, changing `modifiables`.
    static TLaFicheSignaletique Definition(const QString& titre, qint32 position,
                                           const QList<qint32>& questions,
                                           const QList<qint32>& modifiables = {})
    {
        TLaFicheSignaletique d;
        d.Titre = titre;
        d.Position = position;
        // Both lists grow in the same pass: the title at index i belongs to the question at index
        // i.
        for (qint32 q : questions) {
            d.QuestionAffiche.Add(q);
            d.LesTitreQuestion << QStringLiteral("Question %1").arg(q);
        }
        d.LesQuestionDeclenchant.Add(1);
        for (qint32 q : modifiables)
            d.LesQuestionModifiable.Add(q);
        return d;
    }
    void Cree(const QList<TLaFicheSignaletique>& definitions)
    {
        QList<const TLaFicheSignaletique*> d;
        // The loop variable must stay a reference: its address then points into the caller's list,
        // which outlives this call. A copy would leave dangling pointers.
        for (const TLaFicheSignaletique& x : definitions)
            d << &x;
        f.CreeFichesSignaletiques(d);
        f.AfficheQ();
    }
    // An index past the end gives null instead of an out-of-range access.
    TInfoQuest* Fiche(int i) { return f.FichesSignaletiques.value(i); }
    TFoPrinc f;
};

TEST_F(Fiches, HauteurBorneeEtDefilement)
{
    Cree({Definition(QStringLiteral("Sept"), 3, {1, 2, 3, 4, 5, 6, 7}),
          Definition(QStringLiteral("Huit"), 2, {1, 2, 3, 4, 5, 6, 7, 8})});
    ASSERT_TRUE(Fiche(0)->isVisible());
    EXPECT_EQ(Fiche(0)->height(), 240);
    EXPECT_EQ(Fiche(0)->windowTitle(), QStringLiteral("Sept"));
    EXPECT_TRUE(Fiche(0)->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(Fiche(1)->height(), 240);
    // The content of eight questions is 265 high in a card held at 240, so at least 25 pixels can
    // only be reached by scrolling.
    EXPECT_EQ(Fiche(1)->Contenu->height(), 265);
    EXPECT_GT(Fiche(1)->ScrollBox1->verticalScrollBar()->maximum(), 0);
    // The closed question is a combo, the others edits, in display order.
    EXPECT_NE(qobject_cast<TMonCombo*>(Fiche(0)->LesObjects[0]), nullptr);
    EXPECT_NE(qobject_cast<QLineEdit*>(Fiche(0)->LesObjects[1]), nullptr);
    EXPECT_EQ(Fiche(0)->LesTitres[1]->y(), 45);
}

TEST_F(Fiches, CartesEnHautAGaucheCoteACoteEtBarreDOutils)
{
    Cree({Definition(QStringLiteral("A"), 0, {2}), Definition(QStringLiteral("B"), 0, {3}),
          Definition(QStringLiteral("Ailleurs"), 0, {2})});
    // All three cards were triggered on question 1 by Cree; restricting this one to question 5
    // shows only after the next display.
    f.FichesSignaletiques[2]->QuestionsAutorises = {5};
    f.AfficheQ();
    ASSERT_TRUE(Fiche(0)->isVisible());
    ASSERT_TRUE(Fiche(1)->isVisible());
    EXPECT_FALSE(Fiche(2)->isVisible()); // not triggered by this question
    EXPECT_EQ(Fiche(1)->x(), Fiche(0)->x() + Fiche(0)->width());
    EXPECT_EQ(Fiche(1)->y(), Fiche(0)->y());
    EXPECT_EQ(f.ComboFiches->count(), 2);

    const int avant = Fiche(0)->y();
    const int barre = f.Panel9->height();
    // With a bar of zero height, the position checks below would pass without any card moving.
    ASSERT_GT(barre, 0);
    f.Action(QStringLiteral("BarreOutils1"))->trigger();
    EXPECT_TRUE(f.Panel9->isHidden());
    EXPECT_FALSE(f.Action(QStringLiteral("BarreOutils1"))->isChecked());
    // The cards follow the work area up: with a bar of 30, a card at y 130 ends at 100.
    EXPECT_EQ(Fiche(0)->y(), avant - barre);
    EXPECT_EQ(Fiche(1)->y(), avant - barre);
}

TEST_F(Fiches, FermerCacheEtLaListeRouvre)
{
    Cree({Definition(QStringLiteral("Identité"), 3, {1, 2})});
    ASSERT_TRUE(Fiche(0)->isVisible());
    EXPECT_EQ(f.Resum->text(), QStringLiteral(" Fiches d'accès rapide "));
    // The card refuses the close and hides instead, so the same object can be shown again from the
    // list.
    EXPECT_FALSE(Fiche(0)->close());
    EXPECT_FALSE(Fiche(0)->isVisible());
    EXPECT_TRUE(Fiche(0)->Icone());
    f.AfficheQ(); // the next display keeps it closed but listed
    EXPECT_FALSE(Fiche(0)->isVisible());
    ASSERT_EQ(f.ComboFiches->count(), 1);

    QTest::mouseClick(f.Resum, Qt::LeftButton);
    ASSERT_TRUE(f.PanelFiches->isVisible());
    QListWidgetItem* item = f.ComboFiches->item(0);
    EXPECT_EQ(item->text(), QStringLiteral("Identité"));
    // Item views take mouse events on their viewport, and the item's rectangle is in viewport
    // coordinates. The panel must be open first.
    QTest::mouseClick(f.ComboFiches->viewport(), Qt::LeftButton, {},
                      f.ComboFiches->visualItemRect(item).center());
    EXPECT_TRUE(Fiche(0)->isVisible());
    EXPECT_FALSE(Fiche(0)->Icone());
    EXPECT_FALSE(f.PanelFiches->isVisible());
}

TEST_F(Fiches, ValiderRendLesValeursAuxQuestions)
{
    // Set before the cards are displayed, so that they open on these values; question 1 stays
    // unanswered.
    f.Param()->GetQuestion(2)->SetString(QStringLiteral("40"));
    f.Param()->GetQuestion(4)->SetString(QStringLiteral("2"));
    Cree({Definition(QStringLiteral("Identité"), 1, {1, 2, 4}, {2})});
    TInfoQuest* fiche = Fiche(0);
    auto* sexe = qobject_cast<TMonCombo*>(fiche->LesObjects[0]);
    auto* age = qobject_cast<QLineEdit*>(fiche->LesObjects[1]);
    auto* enfants = qobject_cast<QLineEdit*>(fiche->LesObjects[2]);
    ASSERT_TRUE(sexe && age && enfants);
    EXPECT_EQ(age->text(), QStringLiteral("40"));
    EXPECT_FALSE(age->isEnabled());

    QTest::mouseClick(fiche->BtnModifier, Qt::LeftButton);
    EXPECT_TRUE(age->isEnabled());
    EXPECT_TRUE(fiche->BtnModifier->isHidden());
    EXPECT_FALSE(age->isReadOnly());
    EXPECT_TRUE(enfants->isReadOnly());
    age->setText(QStringLiteral("41"));
    // Typed keys respect read-only, whereas setText would bypass it; a field wrongly left open
    // would no longer hold 2.
    QTest::keyClicks(enfants, QStringLiteral("9"));
    // Changing the index in code does not emit activated, hence the explicit signal. The combo
    // returns to -1 because question 1 has no answer.
    sexe->setCurrentIndex(1);
    emit sexe->activated(1); // a read-only combo goes back to its value
    EXPECT_EQ(sexe->currentIndex(), -1);

    QTest::mouseClick(fiche->BtnValider, Qt::LeftButton);
    EXPECT_FALSE(age->isEnabled());
    EXPECT_FALSE(fiche->BtnModifier->isHidden());
    EXPECT_TRUE(fiche->BtnValider->isHidden());
    // Only question 2 was declared modifiable: it goes from 40 to 41, while question 4 keeps 2 and
    // question 1 stays empty.
    EXPECT_EQ(f.Param()->GetQuestion(2)->GetAsString(), QStringLiteral("41"));
    EXPECT_EQ(f.Param()->GetQuestion(4)->GetAsString(), QStringLiteral("2"));
    EXPECT_EQ(f.Param()->GetQuestion(1)->GetAsString(), QString());
}

} // namespace
