/*
 * Loads the interface language's catalogue, installs it in the application together with Qt's own
 * texts, and has the open windows translate themselves again. All functions share the single state
 * held by Module. A switch by code turns the code into a locale identifier, finds and installs the
 * catalogue, refreshes Qt's texts to match, and only then notifies the windows. The user's choice
 * is kept in the registry and goes through the same path when it is loaded.
 */
#include "base/languageswitch.h"

#include "platform/standardfolders.h"
#include "platform/tregistry.h"

#include <memory>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <QWidget>

namespace {

// Owns both translators. Installing one in the application does not hand over ownership, so these
// pointers must keep it alive for as long as it is in use.
struct ResourceModule
{
    std::unique_ptr<QTranslator> Translator;
    QString File;
    qint32 Lcid = LCID_FRA; // the language of Translator; French without one
    std::unique_ptr<QTranslator> QtTranslator;
};

ResourceModule& Module()
{
    // Built on first use, so no initialisation order between source files matters.
    static ResourceModule module;
    return module;
}

QString QtLanguageName(qint32 lcid)
{
    switch (lcid) {
    case LCID_ENG:
        return QStringLiteral("en");
    case LCID_ESP:
        return QStringLiteral("es");
    case LCID_DEU:
        return QStringLiteral("de");
    case LCID_ITA:
        return QStringLiteral("it");
    default:
        return QStringLiteral("fr");
    }
}

// The catalogue name for `abbreviation`: the program's file name with its
// extension replaced (saisie.exe -> saisie.ENG) or, as Linux programs have
// none, extended (saisie -> saisie.ENG). Only the file name is looked at, so
// a dot in a folder name does not count.
QString CatalogueName(const QString& programPath, const QString& abbreviation)
{
    const QFileInfo info(programPath);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot in first position is part of the name, not the start of an extension: ".saisie" stays
    // whole.
    const QString base = dot > 0 ? name.left(dot) : name;
    return info.path() + QLatin1Char('/') + base + QLatin1Char('.') + abbreviation;
}

std::unique_ptr<QTranslator> LoadCatalogue(const QString& name, QString& file)
{
    for (const QString& candidate : QStringList{name, name + QStringLiteral(".qm")}) {
        // QTranslator's load tries shortened names by itself when the given one is missing.
        // Testing for the file first keeps the search to the two names listed here.
        if (!QFileInfo(candidate).isFile())
            continue;
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(candidate)) {
            // Set only on success, so after a failed load the caller's name is untouched. A file
            // that exists but does not load lets the next candidate be tried.
            file = candidate;
            return translator;
        }
    }
    return nullptr;
}

} // namespace

qint32 LanguageCodeToLCID(const QString& code)
{
    if (code == QStringLiteral("ENG"))
        return LCID_ENG;
    if (code == QStringLiteral("ESP"))
        return LCID_ESP;
    if (code == QStringLiteral("DEU"))
        return LCID_DEU;
    if (code == QStringLiteral("ITA"))
        return LCID_ITA;
    return LCID_FRA;
}

// Not a full inverse of LanguageCodeToLCID: an identifier outside the five gives an empty text
// instead of French, and SwitchResourceModule then gives up before looking for a file.
QString AbbreviatedLanguageName(qint32 lcid)
{
    switch (lcid) {
    case LCID_ENG:
        return QStringLiteral("ENG");
    case LCID_ESP:
        return QStringLiteral("ESP");
    case LCID_DEU:
        return QStringLiteral("DEU");
    case LCID_ITA:
        return QStringLiteral("ITA");
    case LCID_FRA:
        return QStringLiteral("FRA");
    default:
        return QString();
    }
}

const QTranslator* SwitchResourceModule(qint32 lcid)
{
    const QString programPath = StandardFolders::ModulePath();
    const QString abbreviation = AbbreviatedLanguageName(lcid);
    if (programPath.isEmpty() || abbreviation.isEmpty())
        return nullptr;

    // Everything that can fail happens on local variables, before the shared state is touched;
    // that is what leaves the earlier catalogue in use after a failure.
    QString file;
    std::unique_ptr<QTranslator> translator = LoadCatalogue(CatalogueName(programPath, abbreviation), file);
    if (!translator)
        translator = LoadCatalogue(CatalogueName(programPath, abbreviation.left(2)), file);
    if (!translator)
        return nullptr;

    ResourceModule& module = Module();
    // The old translator is taken out of the application before the assignment below destroys it.
    if (module.Translator)
        QCoreApplication::removeTranslator(module.Translator.get());
    module.Translator = std::move(translator);
    module.File = file;
    module.Lcid = lcid;
    QCoreApplication::installTranslator(module.Translator.get());
    // Must come after Translator and Lcid are set, since it chooses Qt's language from them.
    InstallQtTranslations();
    return module.Translator.get();
}

const QTranslator* InstallQtTranslations(const QString& folder)
{
    ResourceModule& module = Module();
    // The earlier texts go first, whatever follows, so English or a missing catalogue leaves none
    // installed.
    if (module.QtTranslator) {
        QCoreApplication::removeTranslator(module.QtTranslator.get());
        module.QtTranslator.reset();
    }
    const QString langue = QtLanguageName(module.Translator ? module.Lcid : LCID_FRA);
    // Qt speaks English by itself.
    if (langue == QStringLiteral("en"))
        return nullptr;
    const QString dossier = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto translator = std::make_unique<QTranslator>();
    // For French this looks for "qt_fr", then for "qtbase_fr".
    if (!translator->load(QStringLiteral("qt_") + langue, dossier) &&
        !translator->load(QStringLiteral("qtbase_") + langue, dossier))
        return nullptr;
    module.QtTranslator = std::move(translator);
    QCoreApplication::installTranslator(module.QtTranslator.get());
    return module.QtTranslator.get();
}

void UnloadResourceModule()
{
    ResourceModule& module = Module();
    if (!module.Translator)
        return;
    QCoreApplication::removeTranslator(module.Translator.get());
    // Cleared before InstallQtTranslations, which falls back to French when there is no catalogue.
    // The windows come last, so that they find all the new texts in place.
    module.Translator.reset();
    module.File.clear();
    module.Lcid = LCID_FRA;
    InstallQtTranslations();
    ReloadOpenForms();
}

const QTranslator* CurrentResourceModule()
{
    // The pointer stays owned by Module and is valid only until the next successful switch or
    // unload.
    return Module().Translator.get();
}

QString CurrentResourceFile()
{
    return Module().File;
}

void ReloadOpenForms()
{
    // Widgets exist only under a QApplication; with a plain QCoreApplication, or none at all,
    // there is nothing to notify.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    // A window may close while another re-translates; guard each one.
    QList<QPointer<QWidget>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        windows.append(widget);
    for (const QPointer<QWidget>& window : windows) {
        if (window.isNull())
            continue;
        // sendEvent delivers before it returns, so an event on the stack is enough.
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(window.data(), &change);
    }
}

void SwitchLanguageByCode(const QString& code)
{
    if (SwitchResourceModule(LanguageCodeToLCID(code)) != nullptr)
        ReloadOpenForms();
    else if (!Module().QtTranslator)
        InstallQtTranslations(); // the French design texts: Qt's in French too
}

void SaveLocaleOverride(const QString& name, const QString& value)
{
    try {
        TRegistry registry(HKEY_CURRENT_USER);
        // The key is created when missing. LoadSavedLanguage looks the value up under
        // StandardFolders::ModulePath(), so a choice meant for start-up must be saved under that
        // same name.
        if (registry.OpenKey(SLocaleOverrideKey, true))
            registry.WriteString(name, value);
    } catch (const Exception&) {
        // An unwritable store leaves the choice for this session only.
    }
}

QString ReadLocaleOverride(const QString& name)
{
    try {
        TRegistry registry(HKEY_CURRENT_USER);
        if (registry.OpenKeyReadOnly(SLocaleOverrideKey))
            return registry.ReadString(name);
    } catch (const Exception&) {
    }
    return QString();
}

void LoadSavedLanguage()
{
    // Call it once the application object exists, as Qt installs translators only then.
    const QString code = ReadLocaleOverride(StandardFolders::ModulePath());
    if (!code.isEmpty())
        SwitchLanguageByCode(code);
}
