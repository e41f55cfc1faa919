/*
 * Encrypts and decrypts byte arrays and streams with Blowfish, chaining each block to the ones
 * before it. Each operation builds a fresh TChaine from the codec's key text, so the codec holds
 * nothing but that text between calls. Within an operation, whole blocks go through Blocs in data
 * order and the remaining bytes, if any, go last through Queue. Base64 wraps only the byte-array
 * forms of Crypte and Decrypte. The free functions at the end pick the key text and hand over to a
 * temporary codec.
 */
#include "base/tcodecmps.h"

#include "platform/ansicodec.h"
#include "platform/tstream.h"

#include <crypto++/blowfish.h>
#include <crypto++/ripemd.h>

#include <array>
#include <cstring>

namespace {

// Blowfish works on 64-bit blocks, and the chaining register has the same width.
constexpr int kBloc = 8;
// Streams move through memory in chunks of this size; a multiple of the
// block, so chunking never creates a tail before the end of the data.
constexpr qint64 kMorceau = 4096;

using TBloc = std::array<quint8, kBloc>;

// One operation's cipher state: the key schedule and the chaining register.
class TChaine
{
public:
    explicit TChaine(const QString& keyText)
    {
        // The bytes hashed are those of the ANSI form, so the conversion used here is part of the
        // key: another encoding could give another digest.
        const QByteArray key = ToAnsi(keyText);
        std::array<quint8, CryptoPP::RIPEMD256::DIGESTSIZE> digest{};
        CryptoPP::RIPEMD256().CalculateDigest(digest.data(), reinterpret_cast<const quint8*>(key.constData()),
                                              static_cast<size_t>(key.size()));
        FEnc.SetKey(digest.data(), digest.size());
        FDec.SetKey(digest.data(), digest.size());
        TBloc ff;
        ff.fill(0xFF);
        // The register needs the key schedule, so this comes after SetKey. Both directions start
        // from this same value.
        FEnc.ProcessBlock(ff.data(), FRegistre.data());
    }

    // Whole blocks of `data` in place; returns the number of bytes done.
    qint64 Blocs(quint8* data, qint64 count, bool chiffre)
    {
        qint64 done = 0;
        // With 20 bytes, two blocks are done and 16 is returned; the caller deals with the other
        // 4.
        for (; done + kBloc <= count; done += kBloc) {
            quint8* p = data + done;
            TBloc entree;
            // The block is overwritten in place, and decryption still needs its coded bytes
            // afterwards to advance the register.
            std::memcpy(entree.data(), p, kBloc);
            if (chiffre) {
                TBloc x;
                for (int i = 0; i < kBloc; ++i)
                    x[i] = entree[i] ^ FRegistre[i];
                FEnc.ProcessBlock(x.data(), p);
                // Both directions fold the coded block into the register, here from p after
                // encryption and below from the saved input. That keeps the two registers in step.
                for (int i = 0; i < kBloc; ++i)
                    FRegistre[i] ^= p[i];
            } else {
                FDec.ProcessBlock(entree.data(), p);
                for (int i = 0; i < kBloc; ++i) {
                    p[i] ^= FRegistre[i];
                    FRegistre[i] ^= entree[i];
                }
            }
        }
        return done;
    }

    // The last bytes short of a block, the same both ways: XOR with the
    // encryption of the register.
    void Queue(quint8* data, qint64 count)
    {
        // Decryption also uses FEnc here, since the same XOR applied twice restores the data. The
        // count must be below kBloc, and the register is not advanced, so nothing may follow this
        // call in the operation.
        TBloc b;
        FEnc.ProcessBlock(FRegistre.data(), b.data());
        for (qint64 i = 0; i < count; ++i)
            data[i] ^= b[static_cast<size_t>(i)];
    }

    void Tout(QByteArray& data, bool chiffre)
    {
        // The non-const data() detaches the array from any copy sharing its bytes, so the caller's
        // input stays unchanged.
        auto* p = reinterpret_cast<quint8*>(data.data());
        const qint64 done = Blocs(p, data.size(), chiffre);
        if (done < data.size())
            Queue(p + done, data.size() - done);
    }

private:
    CryptoPP::BlowfishEncryption FEnc;
    CryptoPP::BlowfishDecryption FDec;
    TBloc FRegistre{};
};

QByteArray FiltreBase64(const QByteArray& text)
{
    QByteArray kept;
    kept.reserve(text.size());
    for (const char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
            c == '/' || c == '=')
            kept.append(c);
    }
    return kept;
}

// Also true for an empty text. A no-break space (code 160) counts as visible.
bool EstBlanc(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() > 32)
            return false;
    return true;
}

// Blank key texts are stopped here because SetKeyWord refuses only an empty one: three spaces
// given to SetKeyWord become the key text, but given here they select the default.
TCodecMPS CodecPour(const QString& keyText)
{
    TCodecMPS codec;
    if (!EstBlanc(keyText))
        codec.SetKeyWord(keyText);
    return codec;
}

} // namespace

QString CodecCleDefaut()
{
    return QStringLiteral("Saisie pour Vultar 7 - cle de chiffrement");
}

QString CodecCleReponsesCodees()
{
    return QStringLiteral("Saisie pour Vultar 7 - reponses codees, cle");
}

QString CodecCleProtocole()
{
    return QStringLiteral("VultarTCP-Cle15");
}

TCodecMPS::TCodecMPS() : FKeyWord(CodecCleDefaut()) {}

// Together with the constructor, this keeps FKeyWord from ever being empty.
void TCodecMPS::SetKeyWord(const QString& value)
{
    if (!value.isEmpty())
        FKeyWord = value;
}

QByteArray TCodecMPS::CrypteOctets(const QByteArray& plain) const
{
    QByteArray data = plain;
    TChaine(FKeyWord).Tout(data, true);
    return data;
}

QByteArray TCodecMPS::DecrypteOctets(const QByteArray& coded) const
{
    QByteArray data = coded;
    TChaine(FKeyWord).Tout(data, false);
    return data;
}

QByteArray TCodecMPS::Crypte(const QByteArray& plain) const
{
    if (plain.isEmpty())
        return {};
    return CrypteOctets(plain).toBase64();
}

QByteArray TCodecMPS::Decrypte(const QByteArray& base64) const
{
    const QByteArray coded = QByteArray::fromBase64(FiltreBase64(base64));
    if (coded.isEmpty())
        return {};
    return DecrypteOctets(coded);
}

void TCodecMPS::Crypte(TStream& source, TStream& dest) const
{
    Traite(source, dest, true);
}

void TCodecMPS::Decrypte(TStream& source, TStream& dest) const
{
    Traite(source, dest, false);
}

void TCodecMPS::Traite(TStream& source, TStream& dest, bool chiffre) const
{
    // One chain serves the whole stream. A new one per chunk would restart the register, and the
    // result would differ from CrypteOctets on the same bytes.
    TChaine chaine(FKeyWord);
    // At most 7 bytes wait from the previous pass, so a full read ends at 4103 and fits in 4104.
    QByteArray buffer(kMorceau + kBloc, Qt::Uninitialized);
    auto* p = reinterpret_cast<quint8*>(buffer.data());
    // A stream may hand back less than asked; bytes short of a block wait for
    // the next read so that only the very end can form a tail.
    qint64 enAttente = 0;
    for (;;) {
        // If a first read gives 10 bytes, 8 are processed and written and 2 move to the front; a
        // next read of 4096 lands behind them, making 4098, of which 4096 are processed.
        const qint64 lus = source.Read(p + enAttente, kMorceau);
        const qint64 total = enAttente + lus;
        const qint64 faits = chaine.Blocs(p, total, chiffre);
        dest.WriteBuffer(p, faits);
        enAttente = total - faits;
        std::memmove(p, p + faits, static_cast<size_t>(enAttente));
        if (lus <= 0)
            break;
    }
    if (enAttente > 0) {
        chaine.Queue(p, enAttente);
        dest.WriteBuffer(p, enAttente);
    }
    dest.SetPosition(0);
}

QByteArray EncryptString(const QByteArray& plain, const QString& keyText)
{
    return CodecPour(keyText).Crypte(plain);
}

QByteArray DecryptString(const QByteArray& base64, const QString& keyText)
{
    return CodecPour(keyText).Decrypte(base64);
}

void EncryptStream(TStream& source, TStream& dest, const QString& keyText)
{
    CodecPour(keyText).Crypte(source, dest);
}

void DecryptStream(TStream& source, TStream& dest, const QString& keyText)
{
    CodecPour(keyText).Decrypte(source, dest);
}
