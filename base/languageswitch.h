#pragma once
#include <QString>
#include <QtGlobal>

class QTranslator;

// Interface language. The windows are designed in French; other languages
// come from translation catalogues beside the program, named after it: the
// program file name without its extension, ".", then the three-letter code
// (saisie.ENG), or failing that its first two letters (saisie.EN); a ".qm"
// suffix is accepted after either name. At most one catalogue is in use.
//
// Windows re-translate themselves on QEvent::LanguageChange: a form class
// overrides changeEvent, calls its base class's changeEvent first and then
// sets its own texts again (retranslateUi), so ancestor texts come first and
// a class without translations keeps its design texts.

// Windows locale identifiers of the languages the program knows.
constexpr qint32 LCID_ENG = 2057; // English (United Kingdom)
constexpr qint32 LCID_ESP = 1034; // Spanish
constexpr qint32 LCID_DEU = 1031; // German
constexpr qint32 LCID_ITA = 1040; // Italian
constexpr qint32 LCID_FRA = 1036; // French

// "ENG", "ESP", "DEU", "ITA" map to their identifiers (exact, case counts);
// anything else, "FRA" included, is French.
qint32 LanguageCodeToLCID(const QString& code);
// The three-letter abbreviation of a language identifier ("ENG"); empty for
// one the program cannot name.
QString AbbreviatedLanguageName(qint32 lcid);

// Loads the catalogue of `lcid` and makes it the one in use, replacing any
// earlier one, then returns it; nullptr (and nothing changed) when neither
// catalogue name exists or loads.
const QTranslator* SwitchResourceModule(qint32 lcid);
// Qt's own texts (file and print dialogs, standard buttons) in the language
// of the catalogue in use, French without one, from Qt's catalogues in
// `folder` (empty: where Qt keeps them); replaces the earlier ones. Returns
// them, or nullptr for English or when the system has none.
const QTranslator* InstallQtTranslations(const QString& folder = {});
// Drops the catalogue in use, back to the French design texts, and
// re-translates the open windows.
void UnloadResourceModule();
// The catalogue in use (nullptr: the French design texts) and its file.
const QTranslator* CurrentResourceModule();
QString CurrentResourceFile();

// Sends QEvent::LanguageChange to every open window, in the order the
// application lists them, and returns when all have re-translated.
void ReloadOpenForms();

// Switches to the language of `code` and re-translates the open windows when
// a catalogue was loaded. A missing catalogue changes nothing, silently.
void SwitchLanguageByCode(const QString& code);

// The per-user language choice: a value of the registry store named by the
// program's full path whose data is the language code. A store that cannot
// be written leaves the choice unrecorded, silently.
void SaveLocaleOverride(const QString& name, const QString& value);
// The recorded choice; empty when none.
QString ReadLocaleOverride(const QString& name);
// Switches to the language recorded for this program, if any (start-up).
void LoadSavedLanguage();

// Key (under HKEY_CURRENT_USER) of the per-user language choices.
inline const QString SLocaleOverrideKey = QStringLiteral("Software\\Marlow Field\\Locales");
