#pragma once
#include "platform/tobject.h"
#include "respondents/tvultarinfofichiers.h"

#include <QString>
#include <vector>

class TvultarParam;

// What a data file holds as its column cache.
class TVultarCustomOpen : public TObject
{
public:
    QString ClassName() const override { return QStringLiteral("TVultarCustomOpen"); }
};

// The column cache of the process: per data file, the answer cells of the
// questions already asked for, for every respondent already read, so that
// lists, look-ups and statistics that ask again read nothing from the file.
// Cached cells survive closing and are checked against the file's last-write
// time. Safe to use from several threads: one lock for the file list, one
// per file.
class TVultarOpen : public TVultarCustomOpen
{
public:
    QString ClassName() const override { return QStringLiteral("TVultarOpen"); }

    // The listed questions (1-based, file order) of respondent `Individu`
    // (1-based) of the data file `aFileName` into `Param`; the file gets an
    // item when it has none.
    bool LoadFromFile(const QString& aFileName, qint32 Individu, TvultarParam& Param,
                      const std::vector<qint32>& Questions);
    // Opens `aFileName` in a new item; false when the file already has one
    // or cannot be opened.
    bool LoadFromFile(const QString& aFileName);
    // The file may have been written: its last-write time is read again. A
    // file without an item is left alone (its first load reads the file).
    void CheckFile(const QString& aFileName);
    void CloseFile(const QString& aFileName);
    void CloseAllFiles();
    void Clear() { FFichiers.Clear(); }
    void Assign(TVultarOpen& Source);

    TVultarInfoFichiers& Fichiers() { return FFichiers; }

private:
    TVultarInfoFichiers FFichiers;
};

// The process-wide instance, made on first use and freed at exit.
TVultarOpen& GetVultarOpen();
