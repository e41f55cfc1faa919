// A question shown again is laid out as it was the first time: its answer
// field does not move because a question with a long text (whose memo is
// placed after the presentation's own rule) was shown in between.
#include "fenetresfixture.h"

#include "entry/shell/tfoprinc.h"
#include "platform/winpath.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>

namespace {

class MemePlace : public FenetresTest, public ::testing::WithParamInterface<bool>
{
protected:
    TFoPrinc f;
};

} // namespace

TEST_P(MemePlace, EveryQuestionShownAgainKeepsItsFieldWhereItWas)
{
    const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
    ASSERT_TRUE(f.Execute(nullptr, ChangeFileExt(p, QStringLiteral(".S001")), 0, false, 0));
    GetParam() ? f.Graphique1Execute() : f.Classique1Execute();
    f.resize(1024, 768);
    QApplication::processEvents();
    // The field each question shows, where it stands in the window.
    const auto place = [&](qint32 q) {
        f.SetQuestion(q);
        f.AfficheQ();
        QWidget* champ = QApplication::focusWidget();
        if (champ == nullptr || !(qobject_cast<QLineEdit*>(champ) || qobject_cast<QPlainTextEdit*>(champ)))
            return QRect();
        return QRect(champ->mapTo(&f, QPoint(0, 0)), champ->size());
    };
    QList<QRect> premieres;
    for (qint32 q = 1; q <= 12; ++q)
        premieres << place(q);
    for (int tour = 0; tour < 2; ++tour)
        for (qint32 q = 1; q <= 12; ++q) {
            SCOPED_TRACE(q);
            const QRect r = place(q);
            EXPECT_EQ(r.topLeft(), premieres[q - 1].topLeft())
                << "(" << r.x() << ", " << r.y() << ") instead of (" << premieres[q - 1].x() << ", "
                << premieres[q - 1].y() << ")";
            EXPECT_EQ(r.height(), premieres[q - 1].height());
        }
}

INSTANTIATE_TEST_SUITE_P(LesDeuxAffichages, MemePlace, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? std::string("Graphique") : std::string("Classique");
                         });
