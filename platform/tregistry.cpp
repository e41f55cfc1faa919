/*
 * Maps registry calls onto an ini file: root and current path form a section name, and value names
 * become its keys. OpenKey sets the current path that the value methods use, and CloseKey or a
 * change of root clears it. No ini object is kept between calls, so each operation opens the store
 * again and different TRegistry objects see one another's writes. Writes need a key opened without
 * read-only, while reading a text with no key open gives an empty one.
 */
#include "platform/tregistry.h"

#include "platform/standardfolders.h"
#include "platform/strtoint.h"
#include "platform/tinifile.h"
#include "platform/tstringlist.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString RootName(TRootKey root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER:
        return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_USERS:
        return QStringLiteral("HKEY_USERS");
    }
    return {};
}

// "a\\b\\" and "\\a\\\\b" both become "a\\b".
QString CleanPath(const QString& path)
{
    QStringList parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (QString& part : parts)
        part = part.trimmed();
    parts.removeAll(QString());
    return parts.join(QLatin1Char('\\'));
}

// The default value of a key has no name; "@" stands for it, as in
// registry export files.
QString ValueKey(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("@") : name;
}

} // namespace

QString TRegistry::StoreFileName()
{
    return StandardFolders::Folder(StandardFolders::Config) + QStringLiteral("/Marlow-Field/registre.ini");
}

void TRegistry::SetRootKey(TRootKey root)
{
    // The current path is relative to the root, so it cannot outlive a change of root.
    FRootKey = root;
    CloseKey();
}

QString TRegistry::SectionOf(const QString& path) const
{
    const QString clean = CleanPath(path);
    // An empty path names the root's own section; "A\B" under HKEY_USERS gives "HKEY_USERS\A\B".
    return clean.isEmpty() ? RootName(FRootKey) : RootName(FRootKey) + QLatin1Char('\\') + clean;
}

QString TRegistry::ResolveKey(const QString& key) const
{
    // With "A\B" current, "C" resolves to "A\B\C" and "\C" to "C".
    if (key.startsWith(QLatin1Char('\\')) || !FOpen || FCurrentPath.isEmpty())
        return CleanPath(key);
    return CleanPath(FCurrentPath + QLatin1Char('\\') + key);
}

bool TRegistry::KeyExists(const QString& key) const
{
    const QString section = SectionOf(ResolveKey(key));
    TIniFile store(StoreFileName());
    if (store.SectionExists(section))
        return true;
    // A key may exist only through its sub keys, having no section of its own. The trailing
    // backslash in the prefix keeps "A\Bc" from counting as a sub key of "A\B".
    TStringList sections;
    store.ReadSections(sections);
    const QString prefix = section + QLatin1Char('\\');
    for (int i = 0; i < sections.Count(); ++i)
        if (sections[i].startsWith(prefix, Qt::CaseInsensitive))
            return true;
    return false;
}

bool TRegistry::OpenKey(const QString& key, bool canCreate)
{
    const QString path = ResolveKey(key);
    // The path is already resolved; the leading backslash stops KeyExists from joining it to the
    // current key a second time. On failure the previously open key stays current.
    if (!canCreate && !KeyExists(QLatin1Char('\\') + path))
        return false;
    // Only the store's folder is created here; no section is written for the key.
    if (canCreate && !QDir().mkpath(QFileInfo(StoreFileName()).absolutePath()))
        return false;
    FCurrentPath = path;
    FOpen = true;
    FReadOnly = false;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString& key)
{
    if (!OpenKey(key, false))
        return false;
    // Set after OpenKey, which resets the flag to false.
    FReadOnly = true;
    return true;
}

void TRegistry::CloseKey()
{
    FCurrentPath.clear();
    FOpen = false;
    FReadOnly = false;
}

void TRegistry::CheckWritable() const
{
    if (!FOpen || FReadOnly)
        throw ERegistryException(
            QStringLiteral("Impossible d'écrire dans la clé de registre %1").arg(SectionOf(FCurrentPath)));
}

bool TRegistry::ValueExists(const QString& name) const
{
    return FOpen && TIniFile(StoreFileName()).ValueExists(SectionOf(FCurrentPath), ValueKey(name));
}

QString TRegistry::ReadString(const QString& name) const
{
    if (!FOpen)
        return {};
    return TIniFile(StoreFileName()).ReadString(SectionOf(FCurrentPath), ValueKey(name), QString());
}

qint32 TRegistry::ReadInteger(const QString& name) const
{
    qint32 value = 0;
    // A closed key, a missing value and a text that is not an integer all end in the same
    // exception.
    if (!ValueExists(name) || !TryStrToInt(ReadString(name), value))
        throw ERegistryException(QStringLiteral("Type de données incorrect pour '%1'").arg(name));
    return value;
}

bool TRegistry::ReadBool(const QString& name) const
{
    return ReadInteger(name) != 0;
}

void TRegistry::WriteString(const QString& name, const QString& value)
{
    CheckWritable();
    TIniFile(StoreFileName()).WriteString(SectionOf(FCurrentPath), ValueKey(name), value);
}

void TRegistry::WriteInteger(const QString& name, qint32 value)
{
    WriteString(name, QString::number(value));
}

void TRegistry::WriteBool(const QString& name, bool value)
{
    WriteInteger(name, value ? 1 : 0);
}

bool TRegistry::DeleteValue(const QString& name)
{
    // ValueExists is false when no key is open, so that case returns false too, and a read-only
    // key gives false rather than an exception.
    if (!ValueExists(name) || FReadOnly)
        return false;
    TIniFile(StoreFileName()).DeleteKey(SectionOf(FCurrentPath), ValueKey(name));
    return true;
}

bool TRegistry::DeleteKey(const QString& key)
{
    const QString section = SectionOf(ResolveKey(key));
    // An empty path would select the root's section and everything below it.
    if (CleanPath(ResolveKey(key)).isEmpty())
        return false; // never the whole root
    TIniFile store(StoreFileName());
    TStringList sections;
    // The names are copied out first, so erasing sections does not disturb the loop.
    store.ReadSections(sections);
    bool found = false;
    for (int i = 0; i < sections.Count(); ++i) {
        const QString& s = sections[i];
        if (s.compare(section, Qt::CaseInsensitive) == 0 ||
            s.startsWith(section + QLatin1Char('\\'), Qt::CaseInsensitive)) {
            store.EraseSection(s);
            found = true;
        }
    }
    return found;
}

void TRegistry::GetValueNames(TStringList& names) const
{
    names.Clear();
    if (!FOpen)
        return;
    TIniFile(StoreFileName()).ReadSection(SectionOf(FCurrentPath), names);
    // Turns the stored "@" back into the empty name that callers use for the default value.
    for (int i = 0; i < names.Count(); ++i)
        if (names[i] == QLatin1String("@"))
            names.Put(i, QString());
}

void TRegistry::GetKeyNames(TStringList& names) const
{
    names.Clear();
    TStringList sections;
    TIniFile(StoreFileName()).ReadSections(sections);
    // With no key open, the root's direct sub keys are listed.
    const QString prefix = SectionOf(FOpen ? FCurrentPath : QString()) + QLatin1Char('\\');
    for (int i = 0; i < sections.Count(); ++i) {
        if (!sections[i].startsWith(prefix, Qt::CaseInsensitive))
            continue;
        // Keeps only the next level: under "A", the section for "A\B\C" gives "B", even if "A\B"
        // has no section.
        const QString child = sections[i].mid(prefix.size()).section(QLatin1Char('\\'), 0, 0);
        bool known = false;
        // Several sections can share one child, so it is added once, in the spelling met first.
        for (int k = 0; k < names.Count() && !known; ++k)
            known = names[k].compare(child, Qt::CaseInsensitive) == 0;
        if (!known)
            names.Add(child);
    }
}
