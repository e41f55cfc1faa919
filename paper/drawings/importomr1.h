#pragma once
// Reading drawings back from the old layout files of the first paper-form
// generation: ini files with one section per object, "Lg" + number (and
// "Ligne" + number in version 0 files), one comma-separated line per part.
#include <QString>
#include <QStringList>

class TIniFile;
class TOMR_GAFils;
class TOMR_GTexte;

// The line of key Cle of object num (CleV0 in version 0 files); empty when
// missing.
QString LigneOMR1(const TIniFile& Fich, qint32 num, qint32 version, const QString& Cle, const QString& CleV0);
// A question drawing's own line ("O"), its title's ("O0"), then its answer
// zone's own import.
void ImporteQuestionOMR1(TOMR_GAFils& Question, qint32 num, const TIniFile& Fich, qint32 version,
                         const QStringList& LesPolicesOMR1);
// Old layouts printed the digits over the boxes two points smaller, centred
// and at the bottom of their row.
void LegendeOMR1(TOMR_GTexte& Legende);
