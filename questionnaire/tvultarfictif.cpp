/*
 * Copies, saves and restores a variable in two binary layouts. Save and Load use a bare sequence
 * of fields with byte texts, where a short stream raises an error. SaveToStream and LoadFromStream
 * put a version number and Unicode texts in a record preceded by its size, where fields missing at
 * the end keep their defaults. In both layouts the answers come last, behind their count, and a
 * reader must take the fields in the exact order its writer puts them.
 */
#include "questionnaire/tvultarfictif.h"

#include "base/streamio.h"
#include "platform/ansicodec.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"

namespace {

// Every answer record takes at least its count word; a count beyond that
// cannot come from a saved variable.
void VerifieNombreReponses(TStream& flx, qint32 n, qint64 surplus = 0)
{
    // Bounds the count before a loop creates anything: 40 bytes left allow 10 records, or 1034
    // with a surplus of 1024.
    if (n < 0 || n > flx.Remaining() / 4 + surplus)
        throw EReadError(SReadError);
}

// The stream layout reads tolerantly: answer records missing at the end of a
// record are created empty, as long as they are few.
constexpr qint64 kSurplusTolere = 1024;

void EcritAnsi(TStream& flx, const QString& text)
{
    const QByteArray bytes = ToAnsi(text);
    // The prefix counts encoded bytes, not characters, because LitAnsi sizes its buffer from it.
    StreamWriteInt32(flx, static_cast<qint32>(bytes.size()));
    if (!bytes.isEmpty())
        flx.WriteBuffer(bytes.constData(), bytes.size());
}

QString LitAnsi(TStream& flx)
{
    if (flx.Remaining() < 4)
        throw EReadError(SReadError);
    const qint32 n = StreamReadInt32(flx);
    // Tested before the buffer is allocated, so a wrong length raises instead of reserving memory
    // for it.
    if (n < 0 || n > flx.Remaining())
        throw EReadError(SReadError);
    QByteArray bytes(n, '\0');
    flx.ReadBuffer(bytes.data(), n);
    return FromAnsi(bytes);
}

// The label text keeps its line breaks, the last one included.
void EcritUtf16Brut(TStream& flx, const QString& text)
{
    StreamWriteInt32(flx, static_cast<qint32>(text.size() * 2));
    for (const QChar c : text)
        StreamWriteInt16(flx, c.unicode());
}

QString LitUtf16Brut(TStream& flx)
{
    // The length is in bytes and is cut to what the stream still holds. A length of 7 with enough
    // bytes left gives 3 characters, then the odd byte is skipped so that the next field starts at
    // its place.
    const qint32 n = StreamReadInt32(flx);
    if (n < 1)
        return QString();
    const qint64 units = qMin<qint64>(n, flx.Remaining()) / 2;
    QString text(units, Qt::Uninitialized);
    for (qint64 i = 0; i < units; ++i)
        text[i] = QChar(StreamReadInt16(flx));
    if (n % 2 != 0 && !flx.AtEnd())
        StreamReadByte(flx);
    return text;
}

} // namespace

void TvultarFictif::Clear()
{
    NbrRep = 1;
    Sauver = true;
    Titre.clear();
    Reponse.Clear();
    Valeur.Clear();
}

void TvultarFictif::Assign(const TvultarFictif* source)
{
    // Without the self test, clearing `Valeur` below would empty the source as well.
    if (!source || source == this)
        return;
    NbrRep = source->NbrRep;
    encours = source->encours;
    Titre = source->Titre;
    Reponse.Assign(source->Reponse);
    Valeur.Clear();
    // Each answer is duplicated because a list takes its records as unique_ptr. The two version
    // fields are not copied.
    for (const auto& rep : source->Valeur) {
        auto copy = std::make_unique<TuneRepQuali>();
        copy->Nb = rep->Nb;
        copy->rep = rep->rep;
        Valeur.Add(std::move(copy));
    }
    Sauver = source->Sauver;
}

void TvultarFictif::Save(TStream& flx) const
{
    StreamWriteInt32(flx, NbrRep);
    EcritAnsi(flx, Titre);
    EcritAnsi(flx, Reponse.Text());
    StreamWriteInt32(flx, Valeur.Count());
    for (const auto& rep : Valeur)
        rep->Save(flx);
}

void TvultarFictif::Load(TStream& flx)
{
    // Fields are replaced as they are read, so an EReadError midway leaves the variable partly
    // loaded.
    Valeur.Clear();
    if (flx.Remaining() < 4)
        throw EReadError(SReadError);
    NbrRep = StreamReadInt32(flx);
    Titre = LitAnsi(flx);
    Reponse.SetText(LitAnsi(flx));
    if (flx.Remaining() < 4)
        throw EReadError(SReadError);
    const qint32 n = StreamReadInt32(flx);
    VerifieNombreReponses(flx, n);
    for (qint32 i = 0; i < n; ++i) {
        auto rep = std::make_unique<TuneRepQuali>();
        rep->Load(flx);
        Valeur.Add(std::move(rep));
    }
    encours = 0;
}

void TvultarFictif::SaveToStream(TStream& flx) const
{
    // Built in memory first, because the size has to be written before the content.
    TMemoryStream record;
    StreamWriteInt32(record, FVersion);
    StreamWriteInt32(record, NbrRep);
    StreamWriteUnicodeStr(record, Titre);
    EcritUtf16Brut(record, Reponse.Text());
    StreamWriteInt32(record, Valeur.Count());
    for (const auto& rep : Valeur)
        rep->SaveStream(record);
    StreamWriteInt32(flx, static_cast<qint32>(record.Size()));
    record.SaveToStream(flx);
}

void TvultarFictif::LoadFromStream(TStream& flx)
{
    if (flx.AtEnd())
        return;
    const qint32 size = StreamReadInt32(flx);
    if (size <= 0)
        return;
    // The record is taken whole, so the stream ends after it whatever is
    // understood of it; a record cut short keeps the defaults it lacks.
    const qint64 available = qMin<qint64>(size, flx.Remaining());
    if (available <= 0)
        return;
    TMemoryStream record;
    record.CopyFrom(flx, available);
    record.SetPosition(0);
    FVersionLu = StreamReadInt32(record);
    // With a version of zero or less the record is consumed but only `encours` changes.
    if (FVersionLu > 0) {
        Clear();
        if (!record.AtEnd())
            NbrRep = StreamReadInt32(record);
        if (!record.AtEnd())
            StreamReadUnicodeStr(record, Titre);
        if (!record.AtEnd())
            Reponse.SetText(LitUtf16Brut(record));
        if (!record.AtEnd()) {
            // An error raised from here on comes after `flx` has already moved past the record.
            const qint32 n = StreamReadInt32(record);
            VerifieNombreReponses(record, n, kSurplusTolere);
            for (qint32 i = 0; i < n; ++i) {
                auto rep = std::make_unique<TuneRepQuali>();
                rep->LoadStream(record);
                Valeur.Add(std::move(rep));
            }
        }
    }
    encours = 0;
}
