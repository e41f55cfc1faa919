#pragma once
#include "platform/tstream.h"
#include <QByteArray>
#include <QFile>
#include <QString>

// A stream over a file. The share modes of the original are advisory on this
// platform; exclusive access, where a format needs it, is taken by the callers
// that own the file (see the data file and questionnaire classes).
class TFileStream : public TStream
{
public:
    enum Mode { fmCreate, fmOpenRead, fmOpenWrite, fmOpenReadWrite };

    // Raises EFOpenError ("Impossible d'ouvrir le fichier %s") or EFCreateError
    // ("Impossible de créer le fichier %s") when the file cannot be opened,
    // or is no regular file (a pipe, a device, a folder): the opening never
    // waits. Links are followed.
    TFileStream(const QString& fileName, Mode mode);
    ~TFileStream() override;

    qint64 Read(void* buffer, qint64 count) override;
    qint64 Write(const void* buffer, qint64 count) override;
    qint64 Seek(qint64 offset, TSeekOrigin origin) override;
    qint64 Size() const override;
    void SetSize(qint64 newSize) override;

    const QString& FileName() const { return FFileName; }
    // Pushes written bytes to the disk (fsync); raises EWriteError on failure.
    void FlushToDisk();
    int Handle() const;

    // How the name of a whole file written is taken.
    enum TNomEcrit {
        // As it is: the program derived it, or took it from a folder that
        // may come from anywhere. Absent or a regular file of that one name
        // is replaced; a link, a second name of a file, a pipe, a folder is
        // refused with what it is, and whatever it leads to is untouched
        // (see fichiercompagnon.h).
        NomTelQuel,
        // Followed to the file at the end of its links: the study's own
        // files the operator chose (its data file, its questionnaire, its
        // document) and the program's and the user's own settings, which
        // may live elsewhere on purpose.
        NomSuivi
    };

    // Replaces a whole file atomically (TSauvegardeAtomique): a failed save
    // leaves the previous file as it was. Raises EFCreateError or
    // EWriteError, whose text names the file and the reason.
    static void SaveBytesToFile(const QString& fileName, const QByteArray& bytes, TNomEcrit nom = NomTelQuel);

private:
    QString FFileName;
    QFile FFile;
};
