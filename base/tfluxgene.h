#pragma once
// A file stream with typed little-endian readers and writers, through which
// the survey document and several paper-form files are written. Texts are in
// the ANSI code page. Creating a file keeps the previous one as a backup
// whose extension is ".~" followed by the old extension (ENQ.DVS gives
// ENQ.~DVS).
//
// A created file is never written in place: the stream writes a temporary
// file beside it, and `Valide` puts it under its name (after keeping the old
// file as the backup). A stream destroyed without `Valide` leaves the file
// and its backup as they were.
#include "platform/tfilestream.h"
#include "platform/trect.h"

#include <memory>
#include <QByteArray>
#include <QString>
#include <vector>

class TStringList;
class TStringListInt;
class TListInt;
class TList2Int;
class TListReel;
class THideString;
class TSauvegardeAtomique;

class TFluxGene : public TFileStream
{
public:
    // With `creer`, the stream starts empty on a temporary file that
    // `Valide` makes the file (raises EFCreateError when it cannot be made).
    // Without, the existing file is opened for reading and writing; raises
    // EFOpenError when it cannot be.
    TFluxGene(const QString& fichier, bool creer);
    ~TFluxGene() override;

    // Ends a created file: what was written becomes the file, whole, and the
    // previous file (when there was one) its backup. Raises EWriteError with
    // the system's reason, leaving the file and its backup as they were.
    // Nothing to do for a stream opened without `creer`.
    void Valide();

    // A created file's write that does not get whole to the disk (a full
    // disk) raises EWriteError naming the file and why; the file under its
    // name is then as it was.
    qint64 Write(const void* buffer, qint64 count) override;

    static QString NomSauvegarde(const QString& fichier);

    QString Fichier;
    // Kept for the owning format, which reads it from the file.
    double Version = 0.0;

    // Readers at the end of the file answer as noted; "raises" ones raise
    // EReadError there.
    void WriteInteger(qint32 value);
    qint32 ReadInteger(); // 0 at the end
    void WriteLongint(qint32 value) { WriteInteger(value); }
    qint32 ReadLongint() { return ReadInteger(); }
    void WriteSmallInt(qint16 value);
    qint16 ReadSmallInt(); // raises
    void WriteDouble(double value);
    double ReadDouble(); // 0.0 at the end
    void WriteByte(quint8 value);
    quint8 ReadByte(); // 0 at the end
    // The low 8 bits of the character code; the reader sets only the low
    // byte of its target.
    void WriteChar(QChar value);
    void ReadChar(QChar& value); // raises
    void WriteBoolean(bool value);
    bool ReadBoolean(); // true at the end
    void WriteRect(const TRect& rect);
    void ReadRect(TRect& rect); // raises

    // Short string: one length byte, then at most 255 bytes.
    void WriteString(const QByteArray& value);
    void WriteString(const QString& value);
    QByteArray ReadString();
    // int32 byte count, then the bytes.
    void WriteLongString(const QByteArray& value);
    void WriteLongString(const QString& value);
    QByteArray ReadLongString();
    QString ReadStringFromShortString();
    QString ReadStringFromAnsiString();

    // Lists: an int32 count, then the items. Readers clear their target and
    // read nothing more for a count of 0 or below; a count the rest of the
    // file cannot hold raises EReadError.
    void WriteTString(const TStringList& list);
    void ReadTString(TStringList& list);
    // Lines with an integer attached as a `TunEntier` object (0 when none);
    // the reader makes the list own the objects it attaches.
    void WriteTSetLi2(const TStringList& list);
    void ReadTSetli2(TStringList& list);
    void WriteTSetLi(const TStringListInt& list);
    void ReadTSetli(TStringListInt& list);
    // Each pair as 4 bytes: the low byte of each value (read back signed),
    // then two bytes that carry nothing.
    void WriteTL2int(const TList2Int& list);
    void ReadTl2int(TList2Int& list);
    void WriteTLi2(const std::vector<qint32>& list);
    void ReadTli2(std::vector<qint32>& list);
    void WriteTLi(const TListInt& list);
    void ReadTli(TListInt& list);
    void WriteTLR(const TListReel& list);
    void ReadTlR(TListReel& list);
    void ReadTliDsTlr(TListReel& list);
    // Every line (hidden ones too); the reader marks every line visible.
    void WriteHideString(const THideString& list);
    void ReadHideString(THideString& list);
    // The visibility list in the `WriteTLi` layout.
    void WriteHidenString(const THideString& list);
    void ReadHidenString(THideString& list);

private:
    TFluxGene(const QString& fichier, std::unique_ptr<TSauvegardeAtomique> sauvegarde);
    qint32 ReadCount(qint64 minItemSize);

    std::unique_ptr<TSauvegardeAtomique> FSauvegarde; // while a created file is written
};
