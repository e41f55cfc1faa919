#pragma once
#include <QtGlobal>

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

// A seekable byte stream with 64-bit size and position. `Read` and `Write`
// move what they can and return the count; `ReadBuffer` and `WriteBuffer`
// require the whole count and raise EReadError / EWriteError otherwise.
class TStream
{
public:
    virtual ~TStream() = default;

    virtual qint64 Read(void* buffer, qint64 count) = 0;
    virtual qint64 Write(const void* buffer, qint64 count) = 0;
    virtual qint64 Seek(qint64 offset, TSeekOrigin origin) = 0;
    virtual qint64 Size() const = 0;
    virtual void SetSize(qint64 newSize) = 0;

    qint64 Position() const { return FPosition; }
    void SetPosition(qint64 pos) { Seek(pos, TSeekOrigin::soBeginning); }
    // Bytes between the position and the end; never negative.
    qint64 Remaining() const;
    bool AtEnd() const { return FPosition >= Size(); }

    void ReadBuffer(void* buffer, qint64 count);
    void WriteBuffer(const void* buffer, qint64 count);

    // Copies `count` bytes from the source's position; a count of 0 copies the
    // whole source from its start. Raises EReadError when the source runs short.
    qint64 CopyFrom(TStream& source, qint64 count);

protected:
    qint64 FPosition = 0;
};
