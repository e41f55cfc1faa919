#pragma once
#include <QString>

// The system folders the program uses, from QStandardPaths, behind a seam:
// tests point them at a temporary directory (SetRoot) or blank one out to
// play a system that has none (SetFolder with an empty text). Folders come
// without a final separator, as the system gives them.
class StandardFolders
{
public:
    enum Kind {
        Documents,       // the user's documents
        CommonDocuments, // documents shared by all users (the user's own on this platform)
        AppData,         // the user's roaming application data
        LocalAppData,    // the user's local application data
        CommonAppData,   // application data shared by all users
        Config,          // the user's configuration folder (home of the registry store)
        Temp,            // temporary files
    };

    static QString Folder(Kind kind);
    // Overrides one folder; an empty text means the system has none.
    static void SetFolder(Kind kind, const QString& folder);
    // Puts every folder under `root` (root/Documents, root/AppData ...).
    static void SetRoot(const QString& root);
    // Back to the system's folders and module path.
    static void Reset();

    // Full path of the running program and its folder.
    static QString ModulePath();
    static QString ProgramFolder();
    static void SetModulePath(const QString& path);
};
