// The answer search: each search starts after the previous match.
#include "entry/screens/tdlgfindmod.h"

#include "platform/messagebox.h"
#include "tests/entry/shell/pilotemodal.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QListWidget>

// Checks the static search against a table of options and start positions, then drives the modal
// dialog over a real list, recording the selected row after each click and the message boxes
// raised.
TEST(DlgFindMod, CherchePartielOuEntierAvecOuSansCasse)
{
    const QStringList e = {QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("c"),
                           QStringLiteral("bb")};
    struct Cas
    {
        const char* texte;
        bool casse;
        bool entier;
        // Zero-based. A start equal to the list's size, 4 here, is accepted and gives -1, like any
        // search without a match.
        qint32 debut;
        qint32 attendu;
    } cas[] = {
        {"b", false, false, 0, 1}, {"b", false, false, 2, 3}, {"b", false, false, 4, -1},
        {"b", true, false, 0, 3},  {"b", false, true, 2, -1}, {"BB", false, true, 0, 3},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(TDlgFindMod::Cherche(e, QString::fromLatin1(c.texte), c.casse, c.entier, c.debut),
                  c.attendu);
    }
}

TEST(DlgFindMod, RecherchesSuccessivesDansUneListe)
{
    QListWidget lb;
    lb.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("bb")});
    QStringList messages;
    // The handler captures messages by reference, so the previous one must be put back before this
    // test ends.
    const MessageBoxHandler avant = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        messages << r.Caption + u'|' + r.Text;
        return IDOK;
    });
    QList<int> selections;
    PiloteModal pilote;
    // Queued before Execute, which blocks until the dialog closes.
    pilote.Puis([&](QDialog& d) {
        auto& dlg = static_cast<TDlgFindMod&>(d);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Recherche de modalités"));
        dlg.Edit1->setText(QStringLiteral("b"));
        for (int i = 0; i < 3; ++i) {
            dlg.Button1->click();
            selections << lb.currentRow();
        }
        dlg.Button2->click();
    });
    TDlgFindMod dlg;
    EXPECT_TRUE(dlg.Execute(&lb));
    SetMessageBoxHandler(avant);
    // The third click finds nothing after row 3: the selection stays there instead of wrapping to
    // 1, and the single message appears.
    EXPECT_EQ(selections, (QList<int>{1, 3, 3}));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Saisie pour Vultar 7|La réponse n'a pas été trouvée.")});
}
