/*
 * Translates between locale identifiers, three-letter abbreviations and French display names by
 * searching one constant table. Each lookup scans the rows from the start and takes the first
 * match, so nothing is cached and no call has to come before another. An unknown input gives a
 * marker value instead of an error, and GetNomLangue relies on this when it chains the other
 * lookups.
 */
#include "base/langues.h"

namespace {

// One row of the table. Both Id and Ext serve as search keys, so each must stay unique: a second
// row with the same key would never be found through it.
struct TLocale
{
    qint32 Id;
    const char* Ext;     // Windows abbreviated language name
    const char16_t* Nom; // display name as a French system gives it
};

// In identifier order, as the system enumerates its locales.
constexpr TLocale Locales[] = {
    {1025, "ARA", u"Arabe (Arabie saoudite)"},
    {1026, "BGR", u"Bulgare"},
    {1027, "CAT", u"Catalan"},
    {1028, "CHT", u"Chinois (Taïwan)"},
    {1029, "CSY", u"Tchèque"},
    {1030, "DAN", u"Danois"},
    {1031, "DEU", u"Allemand (Allemagne)"},
    {1032, "ELL", u"Grec"},
    {1033, "ENU", u"Anglais (États-Unis)"},
    {1034, "ESP", u"Espagnol (Espagne, tri traditionnel)"},
    {1035, "FIN", u"Finnois"},
    {1036, "FRA", u"Français (France)"},
    {1037, "HEB", u"Hébreu"},
    {1038, "HUN", u"Hongrois"},
    {1039, "ISL", u"Islandais"},
    {1040, "ITA", u"Italien (Italie)"},
    {1041, "JPN", u"Japonais"},
    {1042, "KOR", u"Coréen"},
    {1043, "NLD", u"Néerlandais (Pays-Bas)"},
    {1044, "NOR", u"Norvégien (bokmål)"},
    {1045, "PLK", u"Polonais"},
    {1046, "PTB", u"Portugais (Brésil)"},
    {1048, "ROM", u"Roumain"},
    {1049, "RUS", u"Russe"},
    {1050, "HRV", u"Croate"},
    {1051, "SKY", u"Slovaque"},
    {1052, "SQI", u"Albanais"},
    {1053, "SVE", u"Suédois"},
    {1054, "THA", u"Thaï"},
    {1055, "TRK", u"Turc"},
    {1056, "URD", u"Ourdou"},
    {1057, "IND", u"Indonésien"},
    {1058, "UKR", u"Ukrainien"},
    {1059, "BEL", u"Biélorusse"},
    {1060, "SLV", u"Slovène"},
    {1061, "ETI", u"Estonien"},
    {1062, "LVI", u"Letton"},
    {1063, "LTH", u"Lituanien"},
    {1065, "FAR", u"Persan"},
    {1066, "VIT", u"Vietnamien"},
    {1069, "EUQ", u"Basque"},
    {1071, "MKI", u"Macédonien"},
    {1080, "FOS", u"Féroïen"},
    {1081, "HIN", u"Hindi"},
    {1086, "MSL", u"Malais (Malaisie)"},
    {1087, "KKZ", u"Kazakh"},
    {1110, "GLC", u"Galicien"},
    {2052, "CHS", u"Chinois (RPC)"},
    {2055, "DES", u"Allemand (Suisse)"},
    {2057, "ENG", u"Anglais (Royaume-Uni)"},
    {2058, "ESM", u"Espagnol (Mexique)"},
    {2060, "FRB", u"Français (Belgique)"},
    {2064, "ITS", u"Italien (Suisse)"},
    {2067, "NLB", u"Néerlandais (Belgique)"},
    {2070, "PTG", u"Portugais (Portugal)"},
    {2074, "SRL", u"Serbe (latin)"},
    {3076, "ZHH", u"Chinois (Hong Kong)"},
    {3079, "DEA", u"Allemand (Autriche)"},
    {3081, "ENA", u"Anglais (Australie)"},
    {3082, "ESN", u"Espagnol (Espagne, tri moderne)"},
    {3084, "FRC", u"Français (Canada)"},
    {3098, "SRB", u"Serbe (cyrillique)"},
    {4100, "ZHI", u"Chinois (Singapour)"},
    {4103, "DEL", u"Allemand (Luxembourg)"},
    {4105, "ENC", u"Anglais (Canada)"},
    {4108, "FRS", u"Français (Suisse)"},
    {5129, "ENZ", u"Anglais (Nouvelle-Zélande)"},
    {5132, "FRL", u"Français (Luxembourg)"},
    {6153, "ENI", u"Anglais (Irlande)"},
    {7177, "ENS", u"Anglais (Afrique du Sud)"},
    {11274, "ESS", u"Espagnol (Argentine)"},
};

// The pointer leads into the constant table and stays valid for the whole run; callers must test
// it for null. The scan does not depend on the rows being sorted.
const TLocale* FindLocale(qint32 id)
{
    for (const TLocale& l : Locales)
        if (l.Id == id)
            return &l;
    return nullptr;
}

} // namespace

// The abbreviation names a locale, not just a language: "ENU" gives 1033 and "ENG" 2057, while
// "eng" finds the same row as "ENG".
qint32 GetIDLangue(const QString& langueExt)
{
    for (const TLocale& l : Locales)
        if (langueExt.compare(QLatin1String(l.Ext), Qt::CaseInsensitive) == 0)
            return l.Id;
    // No row has this identifier, so passing it on to FindLocale gives null.
    return -1;
}

QString GetExtLangue(qint32 langueID)
{
    const TLocale* l = FindLocale(langueID);
    return l ? QString::fromLatin1(l->Ext) : QString();
}

QString GetNomLangue(qint32 langueID)
{
    // Works from the abbreviation: 1036 becomes "FRA" and gets the short "Français" in place of
    // the table's "Français (France)". Only that row and "ENG" are shortened; 3084 is still
    // "Français (Canada)".
    const QString ext = GetExtLangue(langueID);
    if (ext.compare(QLatin1String("FRA"), Qt::CaseInsensitive) == 0)
        return SLangueFrancais;
    if (ext.compare(QLatin1String("ENG"), Qt::CaseInsensitive) == 0)
        return SLangueAnglais;
    // Goes back from abbreviation to row. For an identifier outside the table, such as 9999, the
    // abbreviation is empty, GetIDLangue gives -1, no row is found and the result is "Inconnu".
    const TLocale* l = FindLocale(GetIDLangue(ext));
    return l ? QString::fromUtf16(l->Nom) : SLangueInconnue;
}
