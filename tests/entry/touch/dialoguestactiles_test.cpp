// The small forms around touch entry: home screen, picture question, direct
// page access, models folder.
#include "entry/shell/pilotemodal.h"
#include "etudetactile.h"

#include "base/tlistint.h"
#include "entry/touch/tdlgchxpage.h"
#include "entry/touch/tfrm_personnaliser.h"
#include "entry/touch/tfrm_tactile_accueil.h"
#include "entry/touch/tstdlgdebut.h"
#include "platform/standardfolders.h"
#include "survey/model/tobjetdv.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTemporaryDir>

namespace {

// Sends one left-button event straight to `w` at `p`, in the widget's own coordinates. Press and
// release are separate calls, so a test can put them at different points, which a single
// mouseClick cannot do.
void Touche(QWidget* w, QPoint p, QEvent::Type t)
{
    // The buttons argument is the state after the event, so a release reports no button held while
    // a press reports the left one.
    QMouseEvent e(t, p, w->mapToGlobal(p), Qt::LeftButton,
                  t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(DialoguesTactiles, TheHomePictureIsFoundBesideTheProgramAndATouchCloses)
{
    QTemporaryDir tmp;
    StandardFolders::SetModulePath(tmp.filePath(QStringLiteral("Saisie")));
    QImage(40, 30, QImage::Format_RGB32).save(tmp.filePath(QStringLiteral("accueil.png")));
    TFrm_Tactile_Accueil accueil;
    // This folder does not exist, so the 40 x 30 size checked next can come only from the file of
    // the same name beside the module path.
    accueil.SetnomImage(QStringLiteral("/nulle/part/accueil.png"));
    EXPECT_EQ(accueil.Image1->pixmap().size(), QSize(40, 30));
    accueil.SetLeFont(clRed);
    EXPECT_EQ(accueil.palette().color(QPalette::Window), QColor(Qt::red));
    PiloteModal pilote;
    // Queued before Execute, which returns only once the touch has closed the dialog.
    pilote.Puis([&](QDialog&) { QTest::mouseClick(accueil.PBox, Qt::LeftButton); });
    accueil.Execute(accueil.nomImage());
    EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("Frm_Tactile_Accueil")});
    EXPECT_EQ(accueil.result(), QDialog::Accepted);
    // The module path is static state; left in place, it would point later tests at a deleted
    // temporary folder.
    StandardFolders::Reset();
}

TEST(DialoguesTactiles, APictureQuestionAnswersOnlyInsideOneZone)
{
    QTemporaryDir tmp;
    const QString image = tmp.filePath(QStringLiteral("q.png"));
    QImage(100, 50, QImage::Format_RGB32).save(image);
    // Yes covers x 0 to 19 and no covers x 50 to 69, both over y 0 to 19. So (5,5) and (6,6) are
    // in yes, (55,5) and (56,5) in no.
    const QRect oui(0, 0, 20, 20), non(50, 0, 20, 20);
    PiloteModal pilote;
    pilote.Puis([&](QDialog& d) {
        auto* fond = d.findChild<QLabel*>(QStringLiteral("fond"));
        Touche(fond, QPoint(5, 5), QEvent::MouseButtonPress);
        Touche(fond, QPoint(55, 5), QEvent::MouseButtonRelease); // yes pressed, released in no
        EXPECT_TRUE(d.isVisible());
        // The two points differ but share a zone, and that is enough for an answer.
        Touche(fond, QPoint(5, 5), QEvent::MouseButtonPress);
        Touche(fond, QPoint(6, 6), QEvent::MouseButtonRelease);
    });
    EXPECT_TRUE(ConfirmeParImage(QCursor(), image, oui, QPixmap(300, 200), non));
    pilote.Puis([&](QDialog& d) {
        auto* fond = d.findChild<QLabel*>(QStringLiteral("fond"));
        Touche(fond, QPoint(55, 5), QEvent::MouseButtonPress);
        Touche(fond, QPoint(56, 5), QEvent::MouseButtonRelease);
    });
    EXPECT_FALSE(ConfirmeParImage(QCursor(), image, oui, QPixmap(300, 200), non));
    pilote.Puis([&](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_FALSE(MontreImage(QCursor(), image, oui, QPixmap()));
}

TEST(DialoguesTactiles, DirectAccessListsThePagesAfterTheirBreaks)
{
    etudetactile::EnregistreClasses();
    QTemporaryDir tmp;
    TLDVNode doc;
    // Ecrit returns the study's name without extension, so the survey document's ".p" is added
    // here.
    ASSERT_TRUE(doc.LoadVultar(etudetactile::Ecrit(tmp.path()) + QStringLiteral(".p")));
    TListInt pages;
    // A break at -1 stands before the first object and gives no row; OK on the empty list then
    // returns -1, as Cancel does.
    pages.Add(-1);
    TDlgChxPage dlg;
    PiloteModal pilote;
    pilote.Puis(PiloteModal::Clique("OKBtn"));
    EXPECT_EQ(dlg.execute(doc, pages), -1);
    EXPECT_EQ(dlg.LBQuest->count(), 0);

    pages.Add(1);
    pages.Add(doc.Count() - 1); // nothing after it
    pilote.Puis([](QDialog& d) {
        auto& c = static_cast<TDlgChxPage&>(d);
        c.LBQuest->setCurrentRow(0);
        c.OKBtn->click();
    });
    // Of the breaks -1, 1 and Count() - 1, only 1 gives a row: its page starts at object 2, whose
    // label is shown.
    EXPECT_EQ(dlg.execute(doc, pages), 2);
    ASSERT_EQ(dlg.LBQuest->count(), 1);
    EXPECT_EQ(dlg.LBQuest->item(0)->text(), QStringLiteral("2 - ") + doc.GetObjetDV(2)->Libelle());
    pilote.Puis(PiloteModal::Clique("CancelBtn"));
    EXPECT_EQ(dlg.execute(doc, pages), -1);
}

TEST(DialoguesTactiles, BrowsingCancelledKeepsTheFolderAndConfirms)
{
    Tfrm_Personnaliser dlg;
    dlg.RepEdit->setText(QStringLiteral("/modeles/"));
    PiloteModal pilote;
    // The browser opens from the button's click, after the step returns.
    pilote.Puis([&](QDialog&) { QTimer::singleShot(0, dlg.Button1, &QPushButton::click); })
        .Puis([](QDialog& d) { d.reject(); });
    // No step presses OK on the form: it closes with success by itself once the browser is
    // dismissed, and the folder text is untouched.
    EXPECT_TRUE(dlg.Execute());
    EXPECT_EQ(pilote.Vus.size(), 2);
    EXPECT_EQ(dlg.RepEdit->text(), QStringLiteral("/modeles/"));
}
