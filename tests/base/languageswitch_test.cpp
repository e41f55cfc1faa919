/*
 * Checks switching the interface language at run time through Qt translation catalogues placed
 * beside the program. The fixture opens a French window in a temporary folder; a test installs
 * catalogue copies under chosen names, switches, then reads the labels again. The window's classes
 * record the order in which they receive the language change. Catalogue, module path and Qt's
 * translations are state of the whole process, so they are put back after use.
 */
#include "base/languageswitch.h"
#include "platform/messagebox.h"
#include "platform/standardfolders.h"
#include "support/golden.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

namespace {

// lrelease writes the catalogue beside the test executable.
QString TestCatalogue()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(SAISIE_TEST_CATALOGUE));
}

// Two form classes, the second derived from the first, each setting its own
// texts again on a language change after its base class did.
class TFenetreBase : public QWidget
{
public:
    explicit TFenetreBase(QStringList* order) : FOrder(order)
    {
        FFichier = new QLabel(this);
        FFichier->setObjectName(QStringLiteral("LabelFichier"));
        RetranslateBase();
    }
    // Not owned: the list belongs to the test and must outlive the window, which appends to it on
    // a language change.
    QStringList* FOrder;

protected:
    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::LanguageChange) {
            FOrder->append(QStringLiteral("TFenetreBase"));
            RetranslateBase();
        }
    }

private:
    // The context text must match the one in the catalogue; otherwise translate returns the French
    // source text.
    void RetranslateBase() { FFichier->setText(QCoreApplication::translate("TFenetreBase", "Fichier")); }
    QLabel* FFichier;
};

class TFenetreSaisie : public TFenetreBase
{
public:
    explicit TFenetreSaisie(QStringList* order) : TFenetreBase(order)
    {
        FEnregistrer = new QLabel(this);
        FEnregistrer->setObjectName(QStringLiteral("LabelEnregistrer"));
        FQuitter = new QLabel(this);
        FQuitter->setObjectName(QStringLiteral("LabelQuitter"));
        RetranslateSaisie();
    }

protected:
    void changeEvent(QEvent* event) override
    {
        // The base class goes first: it sets its texts and records its name before this class
        // does, which is the order the tests check.
        TFenetreBase::changeEvent(event);
        if (event->type() == QEvent::LanguageChange) {
            FOrder->append(QStringLiteral("TFenetreSaisie"));
            RetranslateSaisie();
        }
    }

private:
    void RetranslateSaisie()
    {
        FEnregistrer->setText(QCoreApplication::translate("TFenetreSaisie", "Enregistrer"));
        // No translation in the catalogue: the design text stays.
        FQuitter->setText(QCoreApplication::translate("TFenetreSaisie", "Quitter"));
    }
    QLabel* FEnregistrer;
    QLabel* FQuitter;
};

class LanguageSwitch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Sends the standard folders into the temporary one, so that recorded choices do not touch
        // the user's own settings. The module path then supplies the base name "saisie" that the
        // catalogue files share.
        StandardFolders::SetRoot(folder.filePath(QStringLiteral("home")));
        StandardFolders::SetModulePath(folder.filePath(QStringLiteral("saisie")));
        window = std::make_unique<TFenetreSaisie>(&order);
        window->show();
    }
    void TearDown() override
    {
        // The window goes first, so that unloading the catalogue no longer reaches it. The
        // catalogue and the folders are reset afterwards, since the next test starts from French.
        window.reset();
        UnloadResourceModule();
        StandardFolders::Reset();
    }

    // Puts the test catalogue beside the program under `name`.
    void Install(const QString& name) const
    {
        // A failed assertion here leaves Install but not the calling test, which then goes on
        // without the catalogue.
        ASSERT_TRUE(QFile::copy(TestCatalogue(), folder.filePath(name)));
    }
    QString Text(const char* label) const
    {
        // The label must be the object name of an existing QLabel: findChild returns null for an
        // unknown name, and the result is used unchecked.
        return window->findChild<QLabel*>(QString::fromLatin1(label))->text();
    }

    QTemporaryDir folder;
    QStringList order;
    std::unique_ptr<TFenetreSaisie> window;
};

} // namespace

TEST(LanguageCodes, MapExactlyToTheirIdentifiers)
{
    // Codes match on exactly three capital letters. Other texts, such as "eng", "EN", "ENGL" or an
    // empty one, fall back to 1036, the identifier of French. The way back has no such fallback:
    // an unknown identifier gives an empty name.
    const struct
    {
        const char* Code;
        qint32 Lcid;
    } cases[] = {{"ENG", 2057}, {"ESP", 1034}, {"DEU", 1031}, {"ITA", 1040}, {"FRA", 1036},
                 {"eng", 1036}, {"", 1036},    {"EN", 1036},  {"ENGL", 1036}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        EXPECT_EQ(LanguageCodeToLCID(QString::fromLatin1(c.Code)), c.Lcid);
    }
    EXPECT_EQ(AbbreviatedLanguageName(2057), QStringLiteral("ENG"));
    EXPECT_EQ(AbbreviatedLanguageName(1036), QStringLiteral("FRA"));
    EXPECT_EQ(AbbreviatedLanguageName(9999), QString());
}

TEST_F(LanguageSwitch, TwoLetterCatalogueRetranslatesOpenWindowsAncestorsFirst)
{
    Install(QStringLiteral("saisie.EN"));
    EXPECT_EQ(Text("LabelFichier"), QStringLiteral("Fichier"));

    SwitchLanguageByCode(QStringLiteral("ENG"));
    ASSERT_NE(CurrentResourceModule(), nullptr);
    EXPECT_EQ(CurrentResourceFile(), folder.filePath(QStringLiteral("saisie.EN")));
    // Re-translated before the call returns, base class texts first.
    EXPECT_EQ(Text("LabelFichier"), QStringLiteral("File"));
    EXPECT_EQ(Text("LabelEnregistrer"), QStringLiteral("Save"));
    EXPECT_EQ(Text("LabelQuitter"), QStringLiteral("Quitter"));
    // The window may receive more than one language change during a switch, so at least two
    // entries are required and the first two compared.
    ASSERT_GE(order.size(), 2);
    EXPECT_EQ(order.mid(0, 2),
              (QStringList{QStringLiteral("TFenetreBase"), QStringLiteral("TFenetreSaisie")}));

    // A window opened afterwards comes up in English.
    QStringList otherOrder;
    TFenetreSaisie later(&otherOrder);
    EXPECT_EQ(later.findChild<QLabel*>(QStringLiteral("LabelEnregistrer"))->text(), QStringLiteral("Save"));
}

TEST_F(LanguageSwitch, UnknownCodesAndMissingCataloguesKeepTheLanguage)
{
    Install(QStringLiteral("saisie.EN"));
    // Two kinds of failure: "eng" and "XYZ" are not known codes, while "FRA" and "DEU" are known
    // but have no file here. The English catalogue present must not be picked up for them.
    for (const char* code : {"eng", "XYZ", "FRA", "DEU"}) {
        SCOPED_TRACE(code);
        SwitchLanguageByCode(QString::fromLatin1(code));
        EXPECT_EQ(CurrentResourceModule(), nullptr);
        EXPECT_EQ(Text("LabelFichier"), QStringLiteral("Fichier"));
    }
    // No language change reached the window, so a switch without effect does not make it set its
    // texts again.
    EXPECT_TRUE(order.isEmpty());

    // Once in English, "FRA" without a French catalogue changes nothing.
    SwitchLanguageByCode(QStringLiteral("ENG"));
    SwitchLanguageByCode(QStringLiteral("FRA"));
    EXPECT_EQ(Text("LabelFichier"), QStringLiteral("File"));
}

TEST_F(LanguageSwitch, ThreeLettersFirstAndASecondSwitchReplacesTheFirstCatalogue)
{
    Install(QStringLiteral("saisie.ENG"));
    Install(QStringLiteral("saisie.EN"));
    Install(QStringLiteral("saisie.DEU.qm"));

    // Both saisie.ENG and saisie.EN exist, and the three-letter name wins. The pointer is checked
    // before the next switch, which replaces this catalogue.
    const QTranslator* first = SwitchResourceModule(LCID_ENG);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CurrentResourceFile(), folder.filePath(QStringLiteral("saisie.ENG")));

    SwitchLanguageByCode(QStringLiteral("DEU"));
    EXPECT_EQ(CurrentResourceFile(), folder.filePath(QStringLiteral("saisie.DEU.qm")));
    // The file named DEU is a copy of the same English catalogue, so the label reads "File" there
    // too. What matters is the path, found with its .qm ending.
    EXPECT_EQ(Text("LabelFichier"), QStringLiteral("File"));

    // Only the catalogue in use is installed: dropping it gives French back.
    UnloadResourceModule();
    // A single call is enough after two switches. Had the first catalogue stayed installed, the
    // label would still read "File".
    EXPECT_EQ(Text("LabelFichier"), QStringLiteral("Fichier"));
    EXPECT_EQ(QCoreApplication::translate("TFenetreBase", "Fichier"), QStringLiteral("Fichier"));
}

TEST_F(LanguageSwitch, ProgramWithAnExtensionAndDotsInFolders)
{
    // The folder name contains a dot of its own. The language code must replace the .exe of the
    // file name and not the text after the dot in "v7.1".
    QTemporaryDir dotted(folder.filePath(QStringLiteral("v7.1-XXXXXX")));
    StandardFolders::SetModulePath(dotted.filePath(QStringLiteral("Saisie.exe")));
    ASSERT_TRUE(
        QFile::copy(TestCatalogue(), dotted.filePath(QStringLiteral("Saisie.ENG"))));
    SwitchLanguageByCode(QStringLiteral("ENG"));
    EXPECT_EQ(CurrentResourceFile(), dotted.filePath(QStringLiteral("Saisie.ENG")));
}

TEST_F(LanguageSwitch, MessageBoxButtonsFollowTheLanguage)
{
    Install(QStringLiteral("saisie.EN"));
    SwitchLanguageByCode(QStringLiteral("ENG"));
    QStringList buttons;
    // Must be set up before ShowMessageBox, which does not return until the box is closed; the
    // timer fires inside the box's own event loop and answers it from there.
    QTimer::singleShot(0, [&buttons] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        QPushButton* no = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            buttons.append(button->text());
            if (button->text() == QStringLiteral("&No"))
                no = qobject_cast<QPushButton*>(button);
        }
        if (no != nullptr)
            QTest::mouseClick(no, Qt::LeftButton);
        else
            box->done(0);
    });
    EXPECT_EQ(ShowMessageBox(QStringLiteral("?"), MB_YESNO), IDNO);
    // The order of the buttons depends on the platform's style, so they are compared sorted. The &
    // marks the shortcut letter and belongs to the text.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("&No"), QStringLiteral("&Yes")}));
}

TEST_F(LanguageSwitch, QtsOwnTextsFollowTheInterfaceLanguage)
{
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qt_fr.qm")))
        GTEST_SKIP() << "qt6-translations-l10n is installed by scripts/setup.sh";
    // Asks for one of Qt's own texts, which the program's catalogue does not supply, to tell which
    // language Qt itself is using.
    const auto annuler = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    // No catalogue for the language asked: the French design, Qt in French.
    SwitchLanguageByCode(QStringLiteral("ENG"));
    // Qt follows the language in effect and not the one requested: the switch found no catalogue,
    // so the interface and Qt both stay French.
    EXPECT_EQ(CurrentResourceModule(), nullptr);
    EXPECT_EQ(annuler(), QStringLiteral("Annuler"));
    // English from a catalogue: Qt's English.
    Install(QStringLiteral("saisie.EN"));
    SwitchLanguageByCode(QStringLiteral("ENG"));
    EXPECT_EQ(annuler(), QStringLiteral("Cancel"));
    UnloadResourceModule();
    EXPECT_EQ(annuler(), QStringLiteral("Annuler"));
    // A folder without Qt's catalogues leaves Qt in English.
    EXPECT_EQ(InstallQtTranslations(folder.path()), nullptr);
    EXPECT_EQ(annuler(), QStringLiteral("Cancel"));
    // Puts Qt's translations back, since they are shared with the tests that run later in the same
    // process.
    InstallQtTranslations();
}

TEST_F(LanguageSwitch, RecordedChoiceIsKeptPerProgramAndAppliedAtStart)
{
    Install(QStringLiteral("saisie.EN"));
    // The choice is recorded under the program's path, so the two programs below keep different
    // languages side by side.
    const QString program = StandardFolders::ModulePath();
    EXPECT_EQ(ReadLocaleOverride(program), QString());
    LoadSavedLanguage(); // nothing recorded: French stays
    EXPECT_EQ(CurrentResourceModule(), nullptr);

    SaveLocaleOverride(program, QStringLiteral("ENG"));
    SaveLocaleOverride(QStringLiteral("/autre/programme"), QStringLiteral("DEU"));
    EXPECT_EQ(ReadLocaleOverride(program), QStringLiteral("ENG"));
    EXPECT_EQ(ReadLocaleOverride(QStringLiteral("/autre/programme")), QStringLiteral("DEU"));
    EXPECT_EQ(CurrentResourceModule(), nullptr); // recording does not switch

    // Applies the recorded code to windows already open, just as a direct switch would.
    LoadSavedLanguage();
    EXPECT_EQ(Text("LabelFichier"), QStringLiteral("File"));
}
