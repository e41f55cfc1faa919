#pragma once
#include "platform/exception.h"

#include <QString>

class TStringList;

SAISIE_DECLARE_EXCEPTION(ERegistryException, Exception)

// The registry roots the program names.
enum TRootKey { HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS };

// The few registry values the program keeps (last study folder, data-server
// address, interface language, resource folders), stored in an ini file of
// the user's configuration folder instead of the Windows registry: one
// section per key, named by its root and path (for instance
// "HKEY_LOCAL_MACHINE\SOFTWARE\Marlow Field\Vultar 7"), keys and value names
// compared without case.
// Values are texts; integers are written in decimal.
class TRegistry
{
public:
    TRegistry() = default;
    explicit TRegistry(TRootKey root) : FRootKey(root) {}

    TRootKey RootKey() const { return FRootKey; }
    void SetRootKey(TRootKey root);

    // Opens `key` relative to the current key, or from the root when it starts
    // with "\". Without `canCreate` the key must exist (hold a value or a sub
    // key). True when the key is now current.
    bool OpenKey(const QString& key, bool canCreate);
    bool OpenKeyReadOnly(const QString& key);
    void CloseKey();
    const QString& CurrentPath() const { return FCurrentPath; }

    bool KeyExists(const QString& key) const;
    bool ValueExists(const QString& name) const;
    // An empty text for a missing value.
    QString ReadString(const QString& name) const;
    // ERegistryException for a missing value or one that is not an integer.
    qint32 ReadInteger(const QString& name) const;
    bool ReadBool(const QString& name) const; // ReadInteger != 0
    // ERegistryException when no key is open or it was opened read-only.
    void WriteString(const QString& name, const QString& value);
    void WriteInteger(const QString& name, qint32 value);
    void WriteBool(const QString& name, bool value);
    bool DeleteValue(const QString& name);
    // Deletes the key, its values and its sub keys.
    bool DeleteKey(const QString& key);
    void GetValueNames(TStringList& names) const;
    void GetKeyNames(TStringList& names) const;

    // The ini file holding every key: "Marlow-Field/registre.ini" in the
    // configuration folder of StandardFolders.
    static QString StoreFileName();

private:
    QString SectionOf(const QString& path) const;
    QString ResolveKey(const QString& key) const;
    void CheckWritable() const;

    TRootKey FRootKey = HKEY_CURRENT_USER;
    QString FCurrentPath; // without leading or trailing "\"
    bool FOpen = false;
    bool FReadOnly = false;
};
