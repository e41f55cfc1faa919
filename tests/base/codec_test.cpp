/*
 * Checks the byte codec, with its string and stream forms, against a reference written here from
 * Crypto++ primitives. The primitives are compared with published vectors first, since the
 * reference is only as good as they are; Reference then chains them and the codec must give the
 * same bytes. The remaining tests settle how keys are chosen, how Base64 is read and where streams
 * start and stop. The last one covers the field list, which does not use the reference.
 */
#include "base/tcodecmps.h"
#include "base/tlfieldmps.h"
#include "platform/ansicodec.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"

#include <crypto++/blowfish.h>
#include <crypto++/ripemd.h>

namespace {

QByteArray Ripemd256(const QByteArray& data)
{
    QByteArray digest(CryptoPP::RIPEMD256::DIGESTSIZE, '\0');
    CryptoPP::RIPEMD256().CalculateDigest(reinterpret_cast<quint8*>(digest.data()),
                                          reinterpret_cast<const quint8*>(data.constData()), data.size());
    return digest;
}

// Enciphers a single block with no chaining; block must hold 8 bytes, the Blowfish block size.
QByteArray BlowfishBloc(const QByteArray& key, const QByteArray& block)
{
    CryptoPP::BlowfishEncryption e(reinterpret_cast<const quint8*>(key.constData()), key.size());
    QByteArray out(8, '\0');
    e.ProcessBlock(reinterpret_cast<const quint8*>(block.constData()), reinterpret_cast<quint8*>(out.data()));
    return out;
}

// The result has the length of a, and b must be at least as long. The tail of a message relies on
// this: 3 bytes against an 8-byte block give 3 bytes.
QByteArray Xor(const QByteArray& a, const QByteArray& b)
{
    QByteArray r(a);
    for (qsizetype i = 0; i < r.size(); ++i)
        r[i] = static_cast<char>(r[i] ^ b[i]);
    return r;
}

// The chained mode written out from its definition, block by block, to
// check the codec against.
QByteArray Reference(const QByteArray& plain, const QString& keyText)
{
    // The key is the 32-byte digest of the ANSI form of the text, so key texts of any length give
    // a key of one size.
    const QByteArray k = Ripemd256(ToAnsi(keyText));
    // The start value is eight FF bytes, enciphered. It is not written to the output, which keeps
    // the length of the plain text.
    QByteArray f = BlowfishBloc(k, QByteArray(8, '\xFF'));
    QByteArray out;
    qsizetype i = 0;
    for (; i + 8 <= plain.size(); i += 8) {
        const QByteArray c = BlowfishBloc(k, Xor(plain.mid(i, 8), f));
        out += c;
        // The next mask combines the coded block with the previous mask, so it depends on all the
        // blocks before it.
        f = Xor(c, f);
    }
    // A tail is not padded: it is xored with the start of the enciphered mask. 23 bytes make two
    // blocks and a tail of 7.
    if (i < plain.size())
        out += Xor(plain.mid(i), BlowfishBloc(k, f));
    return out;
}

// Reproducible filler: 11, 48, 85 and so on. As 37 is odd, the values repeat only after 256 bytes,
// so neighbouring blocks differ.
QByteArray Texte(qsizetype n)
{
    QByteArray t(n, '\0');
    for (qsizetype i = 0; i < n; ++i)
        t[i] = static_cast<char>((i * 37 + 11) & 0xFF);
    return t;
}

} // namespace

TEST(Codec, PrimitivesMatchPublishedVectors)
{
    EXPECT_TRUE(BytesEqual(Hex("4EF997456198DD78"), BlowfishBloc(QByteArray(8, '\0'), QByteArray(8, '\0'))));
    EXPECT_TRUE(
        BytesEqual(Hex("51866FD5B85ECB8A"), BlowfishBloc(Hex("FFFFFFFFFFFFFFFF"), Hex("FFFFFFFFFFFFFFFF"))));
    struct Cas
    {
        const char* message;
        const char* digest;
    };
    const Cas cas[] = {
        {"", "02ba4c4e5f8ecd1877fc52d64d30e37a2d9774fb1e5d026380ae0168e3c5522d"},
        {"a", "f9333e45d857f5d90a91bab70a1eba0cfb1be4b0783c9acfcd883a9134692925"},
        {"abc", "afbd6e228b9d8cbbcef5ca2d03e6dba10ac0bc7dcbe4680e1e42d2e975459b65"},
        {"message digest", "87e971759a1ce47a514d5c914c392c9018c7c46bc14465554afcdf54a5070c0e"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.message);
        EXPECT_TRUE(BytesEqual(Hex(c.digest), Ripemd256(QByteArray(c.message))));
    }
}

TEST(Codec, KeyTextsHaveTheirFixedLengths)
{
    // The key comes from a digest of the whole text, so one character gained or lost would give a
    // different key.
    EXPECT_EQ(41, CodecCleDefaut().size());
    EXPECT_EQ(43, CodecCleReponsesCodees().size());
    EXPECT_EQ(15, CodecCleProtocole().size());
}

TEST(Codec, ModeFollowsItsDefinitionAndRoundTrips)
{
    TCodecMPS codec;
    // The accented letter also checks that the codec converts the key text to ANSI as Reference
    // does.
    codec.SetKeyWord(QStringLiteral("clé"));
    // Lengths below, on and just over a block boundary, then around 4096; 8195 is twice 4096 plus
    // 3, whole blocks with a tail.
    for (const qsizetype n : {0, 1, 7, 8, 9, 16, 23, 4096, 4097, 8195}) {
        SCOPED_TRACE(n);
        const QByteArray plain = Texte(n);
        const QByteArray coded = codec.CrypteOctets(plain);
        EXPECT_TRUE(BytesEqual(Reference(plain, QStringLiteral("clé")), coded));
        EXPECT_EQ(plain, codec.DecrypteOctets(coded));

        const QByteArray b64 = EncryptString(plain, QStringLiteral("clé"));
        EXPECT_EQ(coded.toBase64(), b64);
        EXPECT_EQ(plain, DecryptString(b64, QStringLiteral("clé")));
    }
}

TEST(Codec, ShortTextIsXoredWithTheEncipheredStartValue)
{
    const QByteArray k = Ripemd256(ToAnsi(CodecCleDefaut()));
    // Seven bytes hold no whole block, so only the tail rule applies: the start value is
    // enciphered a second time and its first 7 bytes are used. No key word is set, so the codec
    // must fall back on the default text.
    const QByteArray v = BlowfishBloc(k, QByteArray(8, '\xFF'));
    const QByteArray plain("Bonjour");
    EXPECT_TRUE(BytesEqual(Xor(plain, BlowfishBloc(k, v).left(7)), TCodecMPS().CrypteOctets(plain)));
}

TEST(Codec, StringsEdgeCases)
{
    EXPECT_TRUE(EncryptString(QByteArray()).isEmpty());
    EXPECT_TRUE(DecryptString(QByteArray()).isEmpty());

    const QByteArray plain("Mot de passe du questionnaire");
    const QByteArray once = EncryptString(plain);
    EXPECT_EQ(once, EncryptString(plain)); // fixed start value
    EXPECT_FALSE(once.contains('\n'));

    // Blank keys select the default key text; a leading blank is part of the key.
    EXPECT_EQ(once, EncryptString(plain, QStringLiteral("   ")));
    EXPECT_EQ(once, EncryptString(plain, CodecCleDefaut()));
    EXPECT_NE(EncryptString(plain, QStringLiteral("cle")), EncryptString(plain, QStringLiteral(" cle")));
    EXPECT_EQ(plain, DecryptString(EncryptString(plain, QStringLiteral(" cle")), QStringLiteral(" cle")));

    // Base64 broken over lines (and with blanks) decodes as the one-line form.
    QByteArray lignes;
    // The 29 bytes give 40 Base64 characters, cut here into four pieces of 10, so some breaks fall
    // inside a group of four.
    for (qsizetype i = 0; i < once.size(); i += 10)
        lignes += once.mid(i, 10) + "\r\n ";
    EXPECT_EQ(plain, DecryptString(lignes));

    // A wrong key gives wrong bytes of the right length, no error.
    const QByteArray faux = DecryptString(once, QStringLiteral("autre"));
    EXPECT_EQ(plain.size(), faux.size());
    EXPECT_NE(plain, faux);
}

TEST(Codec, StreamsFromPositionToEnd)
{
    for (const qsizetype n : {0, 7, 8, 9, 4097}) {
        SCOPED_TRACE(n);
        const QByteArray plain = Texte(n);
        // Six bytes stand before the data and two before the output, to show that coding starts at
        // the source's current position and leaves what precedes the target's position in place.
        TMemoryStream source(QByteArray("ENTETE") + plain);
        source.SetPosition(6);
        TMemoryStream coded(QByteArray("XY"));
        coded.SetPosition(2);
        EncryptStream(source, coded, CodecCleProtocole());
        EXPECT_EQ(0, coded.Position());
        EXPECT_EQ(2 + n, coded.Size());
        EXPECT_TRUE(BytesEqual(Reference(plain, CodecCleProtocole()), coded.Data().mid(2)));

        // Coding has rewound the target to 0, so the position must be set past the two leading
        // bytes before decoding.
        coded.SetPosition(2);
        TMemoryStream back;
        DecryptStream(coded, back, CodecCleProtocole());
        EXPECT_EQ(0, back.Position());
        EXPECT_TRUE(BytesEqual(plain, back.Data()));
    }
}

TEST(Codec, FieldListNamesAndDuplicates)
{
    TLFieldMPS champs;
    EXPECT_EQ(0, champs.Add(QStringLiteral("Nom"), QStringLiteral("Élise"), false));
    // The same name in another case is accepted by default and gets its own index; a lookup
    // ignores case and finds the first.
    EXPECT_EQ(1, champs.Add(QStringLiteral("NOM"), QString(), true));
    EXPECT_TRUE(champs.DateModif().isValid());
    EXPECT_EQ(0, champs.IndexOfFieldName(QStringLiteral("nom")));
    EXPECT_EQ(-1, champs.IndexOfFieldName(QStringLiteral("Prenom")));
    EXPECT_EQ(QByteArray("\xC9lise"), champs.Items(0)->Valeur());

    champs.SetAddSameFieldname(false);
    // With duplicates refused, Add answers -1 and the count stays at 2.
    EXPECT_EQ(-1, champs.Add(QStringLiteral("nom"), QStringLiteral("x"), false));
    EXPECT_EQ(2, champs.Count());
    champs.Delete(0);
    // Deleting index 0 moves the second field down; it is recognised by the true passed when it
    // was added.
    EXPECT_TRUE(champs.Items(0)->IsIdent());
}
