#pragma once
#include "platform/tobject.h"

#include <QByteArray>
#include <QString>

class TStream;

// The key texts built into this installation. Data enciphered under one of
// them opens only where the same text is used, so they never change.
// Stored passwords (questionnaire file, survey document, text elements).
QString CodecCleDefaut();
// Answers of text questions stored coded.
QString CodecCleReponsesCodees();
// Lines and payloads of the data-server protocol.
QString CodecCleProtocole();

// The one symmetric codec: Blowfish keyed by the RIPEMD-256 digest of the key
// text (in the ANSI code page), in a chained feedback mode of its own whose
// register starts, for every operation, at the encryption of eight 0xFF
// bytes. Output length equals input length: no fill, no header, no
// authentication; a wrong key or damaged input gives wrong bytes, no error.
class TCodecMPS : public TObject
{
public:
    TCodecMPS();
    QString ClassName() const override { return QStringLiteral("TCodecMPS"); }

    const QString& KeyWord() const { return FKeyWord; }
    // An empty value leaves the key text as it was.
    void SetKeyWord(const QString& value);

    // Plain bytes in, base64 text (standard alphabet, "=" fill, one line) out.
    QByteArray Crypte(const QByteArray& plain) const;
    // Base64 text in (characters outside the alphabet and "=" are skipped),
    // plain bytes out.
    QByteArray Decrypte(const QByteArray& base64) const;
    // From the source's position to its end, written at the destination's
    // position; the destination is then put back at 0.
    void Crypte(TStream& source, TStream& dest) const;
    void Decrypte(TStream& source, TStream& dest) const;

    // The mode itself, without base64.
    QByteArray CrypteOctets(const QByteArray& plain) const;
    QByteArray DecrypteOctets(const QByteArray& coded) const;

private:
    void Traite(TStream& source, TStream& dest, bool chiffre) const;

    QString FKeyWord;
};

// Each call builds its own codec, so concurrent calls share no cipher state.
// A key text holding no character above a blank selects the default key text;
// any other key text is used as it is, leading and trailing blanks included.
QByteArray EncryptString(const QByteArray& plain, const QString& keyText = QString());
QByteArray DecryptString(const QByteArray& base64, const QString& keyText = QString());
void EncryptStream(TStream& source, TStream& dest, const QString& keyText = QString());
void DecryptStream(TStream& source, TStream& dest, const QString& keyText = QString());
