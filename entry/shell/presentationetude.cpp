/*
 * Reads a study's title size, margins and answer-field positions from its ini file, with a default
 * for each key, and caps the title height by the splitter's.
 */
#include "entry/shell/presentationetude.h"

#include "platform/tinifile.h"

#include <cmath>

// Rounding to even, as the stored sizes were computed.

TPresentationEtude TPresentationEtude::Lit(const QString& fichierPrs, bool fidev)
{
    TPresentationEtude p;
    const TIniFile ini(fichierPrs, TIniFile::Compagnon);
    const QString s = QStringLiteral("PRE");
    p.Numerique = ini.ReadBool(s, QStringLiteral("ORD1"), true);
    p.TailleTitre = ini.ReadInteger(s, QStringLiteral("TAILLE"), 180);
    // The enlargement applies to the default as well: 180 becomes 270, while 183 gives 274.5,
    // rounded to the even 274.
    if (fidev)
        p.TailleTitre = qint32(std::nearbyint(p.TailleTitre * 1.5));
    p.Titre =
        QMargins(ini.ReadInteger(s, QStringLiteral("G1"), 15), ini.ReadInteger(s, QStringLiteral("H1"), 30),
                 ini.ReadInteger(s, QStringLiteral("D1"), 30), ini.ReadInteger(s, QStringLiteral("B1"), 30));
    p.Ha = ini.ReadInteger(s, QStringLiteral("H2"), 30);
    p.B2 = ini.ReadInteger(s, QStringLiteral("B2"), 30);
    p.Ga = ini.ReadInteger(s, QStringLiteral("G2"), 15);
    p.D2 = ini.ReadInteger(s, QStringLiteral("D2"), 30);
    p.InterLigne = ini.ReadInteger(s, QStringLiteral("HG"), 6);
    return p;
}

qint32 TPresentationEtude::TailleTitreLimitee(qint32 demandee, qint32 hauteurSplitter)
{
    // With 180 asked and a splitter of 500, 500 < 540, so the title gets 166.67 rounded to 167.
    if (hauteurSplitter < 3 * demandee)
        return qint32(std::nearbyint(hauteurSplitter / 3.0));
    return demandee;
}
