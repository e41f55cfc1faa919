#pragma once
#include <QString>

// The running program, system folders, time stamps and the desktop's
// associated programs.

// Shell folder numbers the program asks for.
enum : int {
    CSIDL_PERSONAL = 5,
    CSIDL_APPDATA = 26,
    CSIDL_LOCAL_APPDATA = 28,
    CSIDL_COMMON_APPDATA = 35,
    CSIDL_COMMON_DOCUMENTS = 46,
};

// The folder of a shell folder number; empty when this system has none.
QString GetDossierSpecial(int dossier);
// The documents folder shared by all users; failing that, the "Common
// Documents" value of the shell-folder registry key, environment variables
// (%NAME%) expanded.
QString GetDossierDocumentsCommuns();
QString GetDossierAppData(); // the user's roaming application data
// Full path of the running program, without a leading "\\?\".
QString GetNomModule();

struct TMarlInfoFileVersion
{
    qint32 VersionMajor = 0;
    qint32 VersionMinor = 0;
    qint32 BuildMajor = 0;
    qint32 BuildMinor = 0;
};
// The product version of a file. Files of this platform carry no version
// resource: the running program reports the application version
// ("major.minor.build.build"), any other file zeros.
TMarlInfoFileVersion GetVersionFichier(const QString& fileName);

// The current date and time (from the clock seam) as 18 upper-case
// hexadecimal digits: year (4), month, day, hour, minute, second (2 each),
// millisecond (4). 2014-10-24 09:05:03.007 gives "07DE0A180905030007".
QString GetIdentifiantHorodate();

// Opens a file or address with its associated program; true when the
// desktop accepted the request.
bool ExecuteFichier(const QString& fichier, const QString& parametres);

// Records `codeLangue` as this user's interface language under the value
// `nomValeur` (the program path) and, with `changerMaintenant`, switches the
// interface to it at once. Always true.
bool ChangeLangueInterface(const QString& nomValeur, const QString& codeLangue, bool changerMaintenant);
