/*
 * Reads and writes the typed values of binary files on top of TFileStream. Lists are a count
 * followed by scalars or texts, so a change to one small writer alters the layout of the lists
 * built on it. Values carry no type marks, so they must be read in the order in which they were
 * written. For a created file the bytes go to the temporary file of FSauvegarde until Valide
 * commits it; a file opened without creation is changed in place.
 */
#include "base/tfluxgene.h"

#include "base/streamio.h"
#include "base/thidestring.h"
#include "base/tlist2int.h"
#include "base/tlistint.h"
#include "base/tlistreel.h"
#include "base/tstringlistint.h"
#include "platform/ansicodec.h"
#include "platform/exception.h"
#include "platform/sauvegardeatomique.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"

#include <cerrno>
#include <QFile>

namespace {

// The save that a created stream writes into, opened on its temporary file.
std::unique_ptr<TSauvegardeAtomique> OuvreSauvegarde(const QString& fichier)
{
    // A file already there is replaced under the path it was found at; otherwise the path is
    // worked out from the name given.
    const QString existing = ResolveExistingPath(fichier);
    const QString cible =
        existing.isEmpty() || !FileExists(existing) ? ResolvePathForWrite(fichier) : existing;
    auto sauvegarde = std::make_unique<TSauvegardeAtomique>(cible);
    // Files kept beside a document under names of the program's: the name
    // is taken as it is, never followed (see fichiercompagnon.h).
    sauvegarde->SetCompagnon(true);
    sauvegarde->SetSauvegarde(ResolvePathForWrite(TFluxGene::NomSauvegarde(cible)));
    if (!sauvegarde->open())
        throw EFCreateError(sauvegarde->errorString());
    return sauvegarde;
}

QString FichierExistant(const QString& fichier)
{
    const QString existing = ResolveExistingPath(fichier);
    return existing.isEmpty() ? fichier : existing;
}

QByteArray Cut255(QByteArray bytes)
{
    // The length has to fit the single byte that WriteString puts first: of 300 bytes, the first
    // 255 are kept.
    if (bytes.size() > 255)
        bytes.truncate(255);
    return bytes;
}

} // namespace

TFluxGene::TFluxGene(const QString& fichier, bool creer)
    : TFluxGene(fichier, creer ? OuvreSauvegarde(fichier) : nullptr)
{
}

// The base class is set up before the members, so NomTemporaire is read while the parameter still
// owns the save, which then moves to FSauvegarde.
TFluxGene::TFluxGene(const QString& fichier, std::unique_ptr<TSauvegardeAtomique> sauvegarde)
    : TFileStream(sauvegarde ? sauvegarde->NomTemporaire() : FichierExistant(fichier),
                  TFileStream::fmOpenReadWrite),
      Fichier(fichier), FSauvegarde(std::move(sauvegarde))
{
}

// Defined here because unique_ptr needs the complete type TSauvegardeAtomique to delete it, and
// the header only declares that class.
TFluxGene::~TFluxGene() = default;

void TFluxGene::Valide()
{
    if (!FSauvegarde)
        return;
    // The stream writes through a descriptor of its own; the save's sync
    // covers those bytes too (same file).
    std::unique_ptr<TSauvegardeAtomique> sauvegarde = std::move(FSauvegarde);
    // The save has already left FSauvegarde, so a further Valide does nothing, even after a failed
    // commit, and Write no longer raises on a short write.
    if (!sauvegarde->commit())
        throw EWriteError(sauvegarde->errorString());
}

qint64 TFluxGene::Write(const void* buffer, qint64 count)
{
    // Cleared so that an old error is not reported; a short write that sets no errno is given as a
    // full disk.
    errno = 0;
    const qint64 ecrits = TFileStream::Write(buffer, count);
    if (FSauvegarde && ecrits < count)
        throw EWriteError(QStringLiteral("Impossible d'enregistrer le fichier %1 (écriture : %2)")
                              .arg(Fichier, TexteErreurSysteme(errno != 0 ? errno : ENOSPC)));
    return ecrits;
}

QString TFluxGene::NomSauvegarde(const QString& fichier)
{
    const QString ext = ExtractFileExt(fichier);
    // The dot of the old extension is skipped; a name with no extension just gains ".~".
    return ChangeFileExt(fichier, QStringLiteral(".~") + ext.mid(1));
}

void TFluxGene::WriteInteger(qint32 value)
{
    StreamWriteInt32(*this, value);
}

qint32 TFluxGene::ReadInteger()
{
    return AtEnd() ? 0 : StreamReadInt32(*this);
}

void TFluxGene::WriteSmallInt(qint16 value)
{
    StreamWriteInt16(*this, static_cast<quint16>(value));
}

qint16 TFluxGene::ReadSmallInt()
{
    quint8 b[2];
    ReadBuffer(b, 2);
    // Low byte first: FE FF gives 0xFFFE, which the cast turns into -2.
    return static_cast<qint16>(b[0] | (b[1] << 8));
}

void TFluxGene::WriteDouble(double value)
{
    StreamWriteDouble(*this, value);
}

double TFluxGene::ReadDouble()
{
    return AtEnd() ? 0.0 : StreamReadDouble(*this);
}

void TFluxGene::WriteByte(quint8 value)
{
    StreamWriteByte(*this, value);
}

quint8 TFluxGene::ReadByte()
{
    return AtEnd() ? 0 : StreamReadByte(*this);
}

void TFluxGene::WriteChar(QChar value)
{
    WriteByte(static_cast<quint8>(value.unicode() & 0xFF));
}

void TFluxGene::ReadChar(QChar& value)
{
    quint8 b = 0;
    ReadBuffer(&b, 1);
    // The high byte stays the caller's: U+0141 and the byte 0x42 give U+0142. Pass a value below
    // 0x100 to get the byte alone.
    value = QChar(static_cast<char16_t>((value.unicode() & 0xFF00) | b));
}

void TFluxGene::WriteBoolean(bool value)
{
    WriteByte(value ? 1 : 0);
}

bool TFluxGene::ReadBoolean()
{
    return AtEnd() ? true : StreamReadByte(*this) != 0;
}

void TFluxGene::WriteRect(const TRect& rect)
{
    StreamWriteRect(*this, rect);
}

void TFluxGene::ReadRect(TRect& rect)
{
    // Checked before the first read, so a file that is too short leaves rect unchanged.
    if (Remaining() < 16)
        throw EReadError(SReadError);
    StreamReadRect(*this, rect);
}

void TFluxGene::WriteString(const QByteArray& value)
{
    const QByteArray bytes = Cut255(value);
    WriteByte(static_cast<quint8>(bytes.size()));
    WriteBuffer(bytes.constData(), bytes.size());
}

void TFluxGene::WriteString(const QString& value)
{
    WriteString(ToAnsi(value));
}

QByteArray TFluxGene::ReadString()
{
    if (AtEnd())
        return {};
    const qint64 n = qMin<qint64>(ReadByte(), Remaining());
    QByteArray bytes(n, Qt::Uninitialized);
    ReadBuffer(bytes.data(), n);
    return bytes;
}

void TFluxGene::WriteLongString(const QByteArray& value)
{
    WriteInteger(static_cast<qint32>(value.size()));
    WriteBuffer(value.constData(), value.size());
}

void TFluxGene::WriteLongString(const QString& value)
{
    WriteLongString(ToAnsi(value));
}

QByteArray TFluxGene::ReadLongString()
{
    const qint32 n = ReadInteger();
    if (n <= 0)
        return {};
    // Tested before the buffer is made, so a damaged length cannot ask for up to 2 GB of memory.
    if (n > Remaining())
        throw EReadError(SReadError);
    QByteArray bytes(n, Qt::Uninitialized);
    ReadBuffer(bytes.data(), n);
    return bytes;
}

QString TFluxGene::ReadStringFromShortString()
{
    return FromAnsi(ReadString());
}

QString TFluxGene::ReadStringFromAnsiString()
{
    return FromAnsi(ReadLongString());
}

qint32 TFluxGene::ReadCount(qint64 minItemSize)
{
    const qint32 n = ReadInteger();
    if (n <= 0)
        return 0;
    // minItemSize is the fewest bytes an item can take: a count of 1000 with 5 needs 5000 bytes
    // left. Without this test a damaged count could fill a list with the zeros ReadInteger gives
    // at the end. The product is in 64 bits, as a large count times 8 overflows 32.
    if (static_cast<qint64>(n) * minItemSize > Remaining())
        throw EReadError(SReadError);
    return n;
}

void TFluxGene::WriteTString(const TStringList& list)
{
    WriteInteger(list.Count());
    for (int i = 0; i < list.Count(); ++i)
        WriteString(list.Strings(i));
}

void TFluxGene::ReadTString(TStringList& list)
{
    list.Clear();
    const qint32 n = ReadCount(1);
    for (qint32 i = 0; i < n; ++i)
        list.Add(ReadStringFromShortString());
}

void TFluxGene::WriteTSetLi2(const TStringList& list)
{
    WriteInteger(list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        // The cast gives null for a line with no object or one of another type; the 0 written then
        // reads back as a TunEntier holding 0.
        const auto* value = dynamic_cast<const TunEntier*>(list.Objects(i));
        WriteInteger(value ? value->entier : 0);
        WriteString(list.Strings(i));
    }
}

void TFluxGene::ReadTSetli2(TStringList& list)
{
    list.Clear();
    // Four bytes of integer and the length byte of an empty text make 5.
    const qint32 n = ReadCount(5);
    if (n > 0)
        list.SetOwnsObjects(true);
    for (qint32 i = 0; i < n; ++i) {
        // Read in a statement of its own: the integer comes first in the file, and C++ does not
        // fix the order in which arguments are evaluated.
        const qint32 value = ReadInteger();
        list.AddObject(ReadStringFromShortString(), new TunEntier(value));
    }
}

void TFluxGene::WriteTSetLi(const TStringListInt& list)
{
    WriteInteger(list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        WriteInteger(list.GetEntier(i));
        WriteString(list.Strings(i));
    }
}

void TFluxGene::ReadTSetli(TStringListInt& list)
{
    list.Clear();
    const qint32 n = ReadCount(5);
    for (qint32 i = 0; i < n; ++i) {
        const qint32 value = ReadInteger();
        list.Add(ReadStringFromShortString(), value);
    }
}

void TFluxGene::WriteTL2int(const TList2Int& list)
{
    WriteInteger(list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        // Values from -128 to 127 survive; 200 is stored as 0xC8 and reads back as -56.
        const quint8 b[4] = {static_cast<quint8>(list.GetEntier1(i) & 0xFF),
                             static_cast<quint8>(list.GetEntier2(i) & 0xFF), 0, 0};
        WriteBuffer(b, 4);
    }
}

void TFluxGene::ReadTl2int(TList2Int& list)
{
    list.Clear();
    const qint32 n = ReadCount(4);
    for (qint32 i = 0; i < n; ++i) {
        quint8 b[4];
        ReadBuffer(b, 4);
        list.Add(static_cast<qint8>(b[0]), static_cast<qint8>(b[1]));
    }
}

void TFluxGene::WriteTLi2(const std::vector<qint32>& list)
{
    // The layout is that of WriteTLi, so ReadTli can read it too.
    WriteInteger(static_cast<qint32>(list.size()));
    for (qint32 v : list)
        WriteInteger(v);
}

void TFluxGene::ReadTli2(std::vector<qint32>& list)
{
    list.clear();
    const qint32 n = ReadCount(4);
    for (qint32 i = 0; i < n; ++i)
        list.push_back(ReadInteger());
}

void TFluxGene::WriteTLi(const TListInt& list)
{
    WriteInteger(list.Count());
    for (qint32 v : list)
        WriteInteger(v);
}

void TFluxGene::ReadTli(TListInt& list)
{
    list.Clear();
    const qint32 n = ReadCount(4);
    for (qint32 i = 0; i < n; ++i)
        list.Add(ReadInteger());
}

void TFluxGene::WriteTLR(const TListReel& list)
{
    WriteInteger(list.Count());
    for (int i = 0; i < list.Count(); ++i)
        WriteDouble(list.GetReel(i));
}

void TFluxGene::ReadTlR(TListReel& list)
{
    list.Clear();
    const qint32 n = ReadCount(8);
    for (qint32 i = 0; i < n; ++i)
        list.Add(ReadDouble());
}

void TFluxGene::ReadTliDsTlr(TListReel& list)
{
    list.Clear();
    // Items are the 4-byte integers of WriteTLi, not the 8-byte reals of ReadTlR; each goes into
    // the list of reals as it is read.
    const qint32 n = ReadCount(4);
    for (qint32 i = 0; i < n; ++i)
        list.Add(ReadInteger());
}

void TFluxGene::WriteHideString(const THideString& list)
{
    // The count and the loop must both use VraiNombre: a count that differed from the lines
    // written would shift every later read.
    WriteInteger(list.VraiNombre());
    for (int i = 0; i < list.VraiNombre(); ++i)
        WriteString(list.Strings(i));
}

void TFluxGene::ReadHideString(THideString& list)
{
    list.Clear();
    const qint32 n = ReadCount(1);
    for (qint32 i = 0; i < n; ++i)
        list.Add(ReadStringFromShortString());
}

void TFluxGene::WriteHidenString(const THideString& list)
{
    WriteTLi(list.TLI);
}

void TFluxGene::ReadHidenString(THideString& list)
{
    // Call it after ReadHideString, which marks every line visible and would undo what is read
    // here.
    ReadTli(list.TLI);
}
