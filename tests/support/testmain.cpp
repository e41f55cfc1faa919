#include "platform/shellopen.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace {

// A modal dialog that no test drives would wait for a click for ever and
// hang the whole test program. A dialog still open at two checks in a row
// (a test's scripted driver answers within one turn of the event loop) is
// reported as a failure of the running test and closed.
class GardeDialoguesModaux : public QObject
{
public:
    GardeDialoguesModaux()
    {
        FMinuterie.setInterval(2000);
        QObject::connect(&FMinuterie, &QTimer::timeout, this, [this] { Verifie(); });
        FMinuterie.start();
    }

private:
    void Verifie()
    {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (d == nullptr || d != FDernier) {
            FDernier = d;
            return;
        }
        ADD_FAILURE() << "modal dialog \"" << d->objectName().toStdString() << "\" (" << d->windowTitle().toStdString()
                      << ") left open with nothing to answer it";
        FDernier = nullptr;
        d->reject();
    }

    QTimer FMinuterie;
    QPointer<QDialog> FDernier;
};

// A test that reaches a launch of the desktop's opener (a findings report
// after a store, a help file) without scripting it would start a browser on
// the machine running the tests: each test starts with the opener refusing
// quietly, and scripts it when it checks the launch.
class OuvreurRefuse : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override
    {
        ShellOpen::SetHandler([](const QString&, const QString&) { return false; });
    }
};

// A program run in pieces (ctest's entries of one program, each running
// every n-th test) reads its piece from the environment, and the copies of
// itself it starts (another station, a child stopped while holding a lock)
// would inherit it and run a piece of their own filter: nothing at all. Once
// this piece's tests are chosen, the environment forgets the piece.
class MorceauDuSeulParent : public ::testing::EmptyTestEventListener
{
    void OnTestProgramStart(const ::testing::UnitTest&) override
    {
        qunsetenv("GTEST_TOTAL_SHARDS");
        qunsetenv("GTEST_SHARD_INDEX");
        qunsetenv("GTEST_SHARD_STATUS_FILE");
    }
};

} // namespace

// Every test executable gets a QApplication on the offscreen platform so that
// fonts, images and painting behave as they do in the program.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new OuvreurRefuse);
    ::testing::UnitTest::GetInstance()->listeners().Append(new MorceauDuSeulParent);
    GardeDialoguesModaux garde;
    return RUN_ALL_TESTS();
}
