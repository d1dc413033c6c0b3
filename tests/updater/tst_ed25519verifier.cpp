// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// The streamed Ed25519 check against libsodium's one-shot verification: RFC
// 8032's test vectors, random keys, messages and signatures with and without
// tampering, fed in random pieces; the degenerate inputs where the streamed
// check is stricter; the built-in key's decoding; and tools/sign-update.
#include "tests/support/SigningKeyPair.h"
#include "updater/Ed25519Verifier.h"
#include "updater/FeedSignature.h"
#include "updater/UpdateSigningKey.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sodium.h>

namespace {

// Turns a hex literal into bytes, two digits per byte: "72" gives the one byte 0x72, and a
// 64-digit string gives the 32 bytes of a key.
QByteArray fromHex(const char *hex)
{
    return QByteArray::fromHex(QByteArray(hex));
}

// Views the array's own storage as the unsigned bytes libsodium takes. It is called afresh at each
// use, so the pointer is never held past a change to the array.
const unsigned char *bytes(const QByteArray &array)
{
    return reinterpret_cast<const unsigned char *>(array.constData());
}

// The message given to the streamed check in pieces of random sizes, empty ones among them.
bool streamedVerify(const QByteArray &key, const QByteArray &signature, const QByteArray &message,
                    QRandomGenerator &random)
{
    // Piece sizes are drawn from 0 to 699 and capped at what is left, so zero-length pieces reach
    // update() too. For example, 1000 bytes with draws 650, 0 and 500 are fed as pieces of 650, 0
    // and 350. An empty message never enters the loop, so verify() runs with no update at all.
    // Each call advances `random`, so the pieces of later calls depend on the calls before them.
    Ed25519Verifier verifier(key, signature);
    qsizetype offset = 0;
    while (offset < message.size()) {
        const qsizetype piece = qMin<qsizetype>(random.bounded(0, 700), message.size() - offset);
        verifier.update(QByteArrayView(message).sliced(offset, piece));
        offset += piece;
    }
    return verifier.verify();
}

bool oneShotVerify(const QByteArray &key, const QByteArray &signature, const QByteArray &message)
{
    // libsodium reads a fixed 64 bytes of signature and 32 of key from the pointers it is given,
    // so wrong lengths are refused here before any call.
    if (key.size() != crypto_sign_PUBLICKEYBYTES || signature.size() != crypto_sign_BYTES)
        return false;
    return crypto_sign_verify_detached(bytes(signature), bytes(message),
                                       static_cast<unsigned long long>(message.size()),
                                       bytes(key)) == 0;
}

// A key pair whose seed comes from `random`: the same pairs on every run.
SigningKeyPair keyPairFrom(QRandomGenerator &random)
{
    // Every byte is overwritten below, so the array needs no zeroing: 32 seed bytes are 8 quint32
    // words from the generator.
    QByteArray seed(crypto_sign_SEEDBYTES, Qt::Uninitialized);
    random.fillRange(reinterpret_cast<quint32 *>(seed.data()), seed.size() / 4);
    return SigningKeyPair(seed);
}

// The group order L, little-endian.
const QByteArray kGroupOrder =
    fromHex("edd3f55c1a631258d69cf7a2def9de1400000000000000000000000000000010");

// S + L in place of S: the same point equation, refused only by the S < L rule.
QByteArray withSPlusL(QByteArray signature)
{
    // Adds L to the S half (bytes 32 to 63) one byte at a time from the least significant end,
    // carrying upward. For example, 0xff + 0x02 stores 0x01 and carries 1. A carry out of the last
    // byte is dropped, so the sum wraps at 2^256. The signature is taken by value, so the caller's
    // copy stays as it was.
    unsigned carry = 0;
    for (int i = 0; i < 32; ++i) {
        carry += static_cast<unsigned char>(signature[32 + i]) +
                 static_cast<unsigned char>(kGroupOrder[i]);
        signature[32 + i] = char(carry & 0xff);
        carry >>= 8;
    }
    return signature;
}

// The result always differs from the input by exactly one bit. An empty input has no bit to flip,
// so it becomes the one byte "x", which still differs from it.
QByteArray flipBit(QByteArray data, QRandomGenerator &random)
{
    if (data.isEmpty())
        return QByteArray(1, 'x');
    // bounded(size) picks an index from 0 to size - 1, and 1 << bounded(8) picks a mask from 1 to
    // 128.
    data[random.bounded(data.size())] ^= char(1 << random.bounded(8));
    return data;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data supplies the rows for the slot
// of the same name, which reads them with QFETCH or QTEST.
class TestEd25519Verifier : public QObject
{
    Q_OBJECT

private slots:
    // sodium_init() returns 0 or 1 on success and -1 on failure; every later slot calls libsodium,
    // so it runs first, once.
    void initTestCase() { QVERIFY(sodium_init() >= 0); }

    // RFC 8032, section 7.1.
    void rfcTestVectors_data()
    {
        // Each row holds a 32-byte secret key, its 32-byte public key, a message and the 64-byte
        // signature. The hex is checked against libsodium in rfcTestVectors, so a typing error
        // fails there.
        QTest::addColumn<QByteArray>("secretKey");
        QTest::addColumn<QByteArray>("publicKey");
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("signature");

        QTest::newRow("TEST 1")
            << fromHex("9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60")
            << fromHex("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a")
            << QByteArray()
            << fromHex("e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e06522490155"
                       "5fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe24655141438e7a100b");
        QTest::newRow("TEST 2")
            << fromHex("4ccd089b28ff96da9db6c346ec114e0f5b8a319f35aba624da8cf6ed4fb8a6fb")
            << fromHex("3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c")
            << fromHex("72")
            << fromHex("92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da"
                       "085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aeeb00d291612bb0c00");
        QTest::newRow("TEST 3")
            << fromHex("c5aa8df43f9f837bedb7442f31dcb7b166d38535076f094b85ce3a2e0b4458f7")
            << fromHex("fc51cd8e6218a1a38da47ed00230f0580816ed13ba3303ac5deb911548908025")
            << fromHex("af82")
            << fromHex("6291d657deec24024827e69c3abe01a30ce548a284743a445e3680d7db5ac3ac"
                       "18ff9b538d16f290ae67f760984dc6594a7c15e9716ed28dc027beceea1ec40a");
        QTest::newRow("TEST 1024")
            << fromHex("f5e5767cf153319517630f226876b86c8160cc583bc013744c6bf255f5cc0ee5")
            << fromHex("278117fc144c72340f67d0f2316e8386ceffbf2b2428c9c51fef7c597f1d426e")
            << fromHex("08b8b2b733424243760fe426a4b54908632110a66c2f6591eabd3345e3e4eb98"
                       "fa6e264bf09efe12ee50f8f54e9f77b1e355f6c50544e23fb1433ddf73be84d8"
                       "79de7c0046dc4996d9e773f4bc9efe5738829adb26c81b37c93a1b270b20329d"
                       "658675fc6ea534e0810a4432826bf58c941efb65d57a338bbd2e26640f89ffbc"
                       "1a858efcb8550ee3a5e1998bd177e93a7363c344fe6b199ee5d02e82d522c4fe"
                       "ba15452f80288a821a579116ec6dad2b3b310da903401aa62100ab5d1a36553e"
                       "06203b33890cc9b832f79ef80560ccb9a39ce767967ed628c6ad573cb116dbef"
                       "efd75499da96bd68a8a97b928a8bbc103b6621fcde2beca1231d206be6cd9ec7"
                       "aff6f6c94fcd7204ed3455c68c83f4a41da4af2b74ef5c53f1d8ac70bdcb7ed1"
                       "85ce81bd84359d44254d95629e9855a94a7c1958d1f8ada5d0532ed8a5aa3fb2"
                       "d17ba70eb6248e594e1a2297acbbb39d502f1a8c6eb6f1ce22b3de1a1f40cc24"
                       "554119a831a9aad6079cad88425de6bde1a9187ebb6092cf67bf2b13fd65f270"
                       "88d78b7e883c8759d2c4f5c65adb7553878ad575f9fad878e80a0c9ba63bcbcc"
                       "2732e69485bbc9c90bfbd62481d9089beccf80cfe2df16a2cf65bd92dd597b07"
                       "07e0917af48bbb75fed413d238f5555a7a569d80c3414a8d0859dc65a46128ba"
                       "b27af87a71314f318c782b23ebfe808b82b0ce26401d2e22f04d83d1255dc51a"
                       "ddd3b75a2b1ae0784504df543af8969be3ea7082ff7fc9888c144da2af58429e"
                       "c96031dbcad3dad9af0dcbaaaf268cb8fcffead94f3c7ca495e056a9b47acdb7"
                       "51fb73e666c6c655ade8297297d07ad1ba5e43f1bca32301651339e22904cc8c"
                       "42f58c30c04aafdb038dda0847dd988dcda6f3bfd15c4b4c4525004aa06eeff8"
                       "ca61783aacec57fb3d1f92b0fe2fd1a85f6724517b65e614ad6808d6f6ee34df"
                       "f7310fdc82aebfd904b01e1dc54b2927094b2db68d6f903b68401adebf5a7e08"
                       "d78ff4ef5d63653a65040cf9bfd4aca7984a74d37145986780fc0b16ac451649"
                       "de6188a7dbdf191f64b5fc5e2ab47b57f7f7276cd419c17a3ca8e1b939ae49e4"
                       "88acba6b965610b5480109c8b17b80e1b7b750dfc7598d5d5011fd2dcc5600a3"
                       "2ef5b52a1ecc820e308aa342721aac0943bf6686b64b2579376504ccc493d97e"
                       "6aed3fb0f9cd71a43dd497f01f17c0e2cb3797aa2a2f256656168e6c496afc5f"
                       "b93246f6b1116398a346f1a641f3b041e989f7914f90cc2c7fff357876e506b5"
                       "0d334ba77c225bc307ba537152f3f1610e4eafe595f6d9d90d11faa933a15ef1"
                       "369546868a7f3a45a96768d40fd9d03412c091c6315cf4fde7cb68606937380d"
                       "b2eaaa707b4c4185c32eddcdd306705e4dc1ffc872eeee475a64dfac86aba41c"
                       "0618983f8741c5ef68d3a101e8a3b8cac60c905c15fc910840b94c00a0b9d0")
            << fromHex("0aab4c900501b3e24d7cdf4663326a3a87df5e4843b2cbdb67cbf6e460fec350"
                       "aa5371b1508f9f4528ecea23c436d94b5e8fcd4f681e30a6ac00a9704a188a03");
        QTest::newRow("TEST SHA(abc)")
            << fromHex("833fe62409237b9d62ec77587520911e9a759cec1d19755b7da901b96dca3d42")
            << fromHex("ec172b93ad5e563bf4932c70e1245034c35467ef2efd4d64ebf819683467e2bf")
            << fromHex("ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
                       "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f")
            << fromHex("dc2a4459e7369633a52b1bf277839a00201009a3efbf3ecb69bea2186c26b589"
                       "09351fc9ac90b3ecfdfbc7c66431e0303dca179c138ac17ad9bef1177331a704");
    }
    void rfcTestVectors()
    {
        QFETCH(QByteArray, secretKey);
        QFETCH(QByteArray, publicKey);
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, signature);
        // Lengths are checked before anything else, so a mistyped literal fails here plainly
        // rather than as a wrong verdict.
        QCOMPARE(secretKey.size(), 32);
        QCOMPARE(publicKey.size(), 32);
        QCOMPARE(signature.size(), 64);

        // The vectors as typed are the library's: the same key and the same signature.
        const SigningKeyPair pair(secretKey);
        QCOMPARE(pair.publicKey.toHex(), publicKey.toHex());
        QCOMPARE(pair.sign(message).toHex(), signature.toHex());
        QVERIFY(oneShotVerify(publicKey, signature, message));

        QVERIFY(Ed25519Verifier::isUsableKey(publicKey));
        // A fixed seed makes the piece sizes the same on every run, so a failure can be
        // reproduced. The 20 runs each draw new sizes from the same generator.
        QRandomGenerator random(1);
        for (int run = 0; run < 20; ++run)
            QVERIFY(streamedVerify(publicKey, signature, message, random));
        // Whole, in one piece, and with nothing at all for the empty message.
        Ed25519Verifier whole(publicKey, signature);
        whole.update(message);
        QVERIFY(whole.verify());
        QVERIFY(!whole.verify()); // once only

        // For the empty message of TEST 1, flipBit gives "x", so `changed` still differs from
        // `message`.
        const QByteArray changed = flipBit(message, random);
        QVERIFY(!oneShotVerify(publicKey, signature, changed));
        QVERIFY(!streamedVerify(publicKey, signature, changed, random));
        QVERIFY(!streamedVerify(publicKey, withSPlusL(signature), message, random));
        // A 63-byte signature and a 31-byte key must be refused by the constructor's checks, not
        // read past their ends.
        QVERIFY(!streamedVerify(publicKey, signature.left(63), message, random));
        QVERIFY(!streamedVerify(publicKey.left(31), signature, message, random));
    }

    // Random keys, messages and signatures, untouched or tampered with in one
    // way: the streamed check answers as the one-shot one, every time.
    void agreesWithTheOneShotCheck()
    {
        // The seed fixes all 600 cases; the run, tamper kind and length in the failure text
        // identify the one that differed.
        QRandomGenerator random(20261217);
        // Count is the number of kinds, and run % Count cycles through them: run 0 is None, run 8
        // is Longer, run 9 is None again. 600 = 66 × 9 + 6, so None through SPlusL get 67 runs
        // each and the last three kinds get 66.
        enum Tamper { None, Message, R, S, Key, SPlusL, OtherKey, Truncated, Longer, Count };
        int accepted = 0;
        int refused = 0;
        for (int run = 0; run < 600; ++run) {
            const SigningKeyPair pair = keyPairFrom(random);
            // Message lengths run from 0 to 4999, and the bytes are drawn one at a time.
            QByteArray message(random.bounded(0, 5000), Qt::Uninitialized);
            for (char &byte : message)
                byte = char(random.bounded(256));
            QByteArray signature = pair.sign(message);
            QByteArray key = pair.publicKey;
            const auto tamper = Tamper(run % Count);
            switch (tamper) {
            case None:
                break;
            case Message:
                message = flipBit(message, random);
                break;
            case R:
                // The flip stays within the R half or the S half, and the two halves are joined
                // again, so the signature keeps its 64 bytes.
                signature = flipBit(signature.left(32), random) + signature.mid(32);
                break;
            case S:
                signature = signature.left(32) + flipBit(signature.mid(32), random);
                break;
            case Key:
                key = flipBit(key, random);
                break;
            case SPlusL:
                signature = withSPlusL(signature);
                break;
            case OtherKey:
                key = keyPairFrom(random).publicKey;
                break;
            case Truncated:
                message.chop(1);
                break;
            case Longer:
                message += char(random.bounded(256));
                break;
            // Never reached, since run % Count is below Count; it is listed so that the switch
            // names every enumerator.
            case Count:
                break;
            }
            const bool oneShot = oneShotVerify(key, signature, message);
            const bool streamed = streamedVerify(key, signature, message, random);
            QVERIFY2(oneShot == streamed, qPrintable(QStringLiteral("run %1, tamper %2, %3 bytes")
                                                         .arg(run)
                                                         .arg(int(tamper))
                                                         .arg(message.size())));
            // Agreement alone would pass two checks that refuse everything, so each untouched case
            // must also be accepted and each tampered one refused.
            QCOMPARE(streamed, tamper == None);
            streamed ? ++accepted : ++refused;
        }
        // Guards against a run in which every verdict went the same way.
        QVERIFY(accepted > 0 && refused > 0);
    }

    // Inputs no signer makes. Both checks refuse them, except where the
    // streamed check is documented to be stricter.
    void degenerateInput_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<bool>("oneShot");

        QRandomGenerator random(7);
        const SigningKeyPair pair = keyPairFrom(random);
        // Each row joins a 32-byte R and a 32-byte S into the signature; these two values serve as
        // R, as S or as the key.
        const QByteArray identity = fromHex("01") + QByteArray(31, '\0');
        const QByteArray zero(32, '\0');
        // A real signature over "message": rows reuse its R or S half so that only one part is
        // degenerate.
        const QByteArray good = pair.sign("message");

        QTest::newRow("R the identity, S zero") << pair.publicKey << identity + zero << false;
        QTest::newRow("R the identity, S of a real signature")
            << pair.publicKey << identity + good.mid(32) << false;
        // S equal to L is the smallest S that the S < L rule refuses.
        QTest::newRow("S = L") << pair.publicKey << good.left(32) + kGroupOrder << false;
        QTest::newRow("S + L") << pair.publicKey << withSPlusL(good) << false;
        QTest::newRow("S all ones")
            << pair.publicKey << good.left(32) + QByteArray(32, '\xff') << false;
        // Permissive implementations accept this over any message: A and R
        // the identity, S = 0. libsodium refuses small-order keys.
        QTest::newRow("identity key and signature") << identity << identity + zero << false;
        QTest::newRow("key of order 4 (y = 0)") << zero << identity + zero << false;
        QTest::newRow("key not canonical (y = p)")
            << fromHex("edffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f") << good
            << false;
        QTest::newRow("key not on the curve (y = 2)")
            << fromHex("02") + QByteArray(31, '\0') << good << false;
        QTest::newRow("all zero") << zero << QByteArray(64, '\0') << false;
    }
    void degenerateInput()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, signature);
        QRandomGenerator random(3);
        const QByteArray message = "message";
        // QTEST compares the verdict with the row's oneShot column. Every row holds false, so
        // libsodium must refuse each row as well.
        QTEST(oneShotVerify(key, signature, message), "oneShot");
        // The streamed check must refuse every row, whatever the column says.
        QVERIFY(!streamedVerify(key, signature, message, random));
    }

    // The one documented difference that a signer could meet: a key with a
    // small-order part (A + T, T of order 4). libsodium accepts a signature
    // under it whenever [k]T vanishes; this check refuses the key itself.
    void refusesAKeyWithASmallOrderPart()
    {
        // `a` is a random reduced scalar and A = [a]B, computed without clamping. `mixed` is A
        // plus a point of order 4, and both calls return 0 only on valid input.
        std::array<unsigned char, 32> a{}, A{}, mixed{};
        crypto_core_ed25519_scalar_random(a.data());
        QCOMPARE(crypto_scalarmult_ed25519_base_noclamp(A.data(), a.data()), 0);
        const QByteArray orderFour(32, '\0'); // y = 0: a point of order 4
        QCOMPARE(crypto_core_ed25519_add(mixed.data(), A.data(), bytes(orderFour)), 0);
        const QByteArray key(reinterpret_cast<const char *>(mixed.data()), 32);
        // The key is refused on its own, before any signature is seen.
        QVERIFY(!Ed25519Verifier::isUsableKey(key));

        // Signed by hand (libsodium's scalar and point operations) until k is
        // a multiple of 4, where the small-order part drops out.
        const QByteArray message = "an installer";
        QByteArray signature;
        // Each try draws a new nonce r, R = [r]B and k = SHA-512(R || key || message) reduced mod
        // L. Only a k that is a multiple of 4 is kept, since then [k]T is the identity and S = r +
        // k·a satisfies libsodium's equation. About one try in four qualifies, so 200 tries that
        // all fail are very unlikely.
        for (int attempt = 0; attempt < 200 && signature.isEmpty(); ++attempt) {
            std::array<unsigned char, 32> r{}, R{}, k{}, ka{}, S{};
            std::array<unsigned char, 64> digest{};
            crypto_core_ed25519_scalar_random(r.data());
            QCOMPARE(crypto_scalarmult_ed25519_base_noclamp(R.data(), r.data()), 0);
            crypto_hash_sha512_state hash;
            crypto_hash_sha512_init(&hash);
            crypto_hash_sha512_update(&hash, R.data(), 32);
            crypto_hash_sha512_update(&hash, mixed.data(), 32);
            crypto_hash_sha512_update(&hash, bytes(message), message.size());
            crypto_hash_sha512_final(&hash, digest.data());
            crypto_core_ed25519_scalar_reduce(k.data(), digest.data());
            // The scalar is little-endian and 256 is a multiple of 4, so the low byte alone tells
            // whether k is a multiple of 4.
            if (k[0] % 4 != 0)
                continue;
            crypto_core_ed25519_scalar_mul(ka.data(), k.data(), a.data());
            crypto_core_ed25519_scalar_add(S.data(), r.data(), ka.data());
            signature = QByteArray(reinterpret_cast<const char *>(R.data()), 32) +
                        QByteArray(reinterpret_cast<const char *>(S.data()), 32);
        }
        QVERIFY(!signature.isEmpty());
        // libsodium's acceptance shows the case is real for this key; the streamed check must
        // still refuse it.
        QVERIFY(oneShotVerify(key, signature, message));
        QRandomGenerator random(5);
        QVERIFY(!streamedVerify(key, signature, message, random));
    }

    void decodesTheBuiltInKey_data()
    {
        QTest::addColumn<QByteArray>("base64");
        QTest::addColumn<bool>("required");
        QTest::addColumn<bool>("usable");

        QRandomGenerator random(11);
        const QByteArray key = keyPairFrom(random).publicKey;
        // No text means no key is required. Every other row requires a key, and only a decodable
        // 32-byte point on the curve is usable.
        QTest::newRow("none") << QByteArray() << false << false;
        QTest::newRow("a key") << key.toBase64() << true << true;
        QTest::newRow("not base64") << QByteArray("not a key at all!") << true << false;
        QTest::newRow("31 bytes") << key.left(31).toBase64() << true << false;
        QTest::newRow("33 bytes") << (key + 'x').toBase64() << true << false;
        QTest::newRow("small order") << QByteArray(32, '\0').toBase64() << true << false;
        QTest::newRow("not on the curve")
            << (fromHex("02") + QByteArray(31, '\0')).toBase64() << true << false;
    }
    void decodesTheBuiltInKey()
    {
        QFETCH(QByteArray, base64);
        QFETCH(bool, required);
        QFETCH(bool, usable);
        // Each row that requires a key but has no usable one must emit exactly this warning. Qt
        // Test fails when an ignored message never arrives, so the expectation is set before the
        // constructor runs.
        if (required && !usable)
            QTest::ignoreMessage(QtWarningMsg, "The update signing key is not a usable Ed25519 "
                                               "public key: every update will be refused");
        const UpdateSigningKey key(base64);
        QCOMPARE(key.isRequired(), required);
        // A usable key is kept as its decoded bytes; any other gives an empty key.
        if (usable)
            QCOMPARE(key.publicKey(), QByteArray::fromBase64(base64));
        else
            QVERIFY(key.publicKey().isEmpty());
    }

    // The maker's tool: a key pair, its public key for the build, and the
    // feed attribute of a file, which this check accepts.
    void signUpdateToolSignsWhatIsChecked()
    {
        // Where no openssl is on PATH, the test is skipped rather than failed.
        if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
            QSKIP("openssl is not installed");
        QTemporaryDir scratch;
        const QString privateKey = scratch.filePath(QStringLiteral("tavimo-update.pem"));
        // Runs the tool under bash and waits up to 60 seconds. A timeout or a crash returns -1,
        // which no comparison with 0 matches. The output is trimmed, so a final line feed never
        // reaches the key or the attribute.
        const auto run = [](const QStringList &arguments, QByteArray *out) {
            QProcess tool;
            tool.start(QStringLiteral("bash"),
                       QStringList{QStringLiteral(TAVIMO_SIGN_UPDATE)} + arguments);
            if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit)
                return -1;
            *out = tool.readAllStandardOutput().trimmed();
            return tool.exitCode();
        };
        QByteArray publicKey;
        // keygen prints the public key in base64, which is used here as a build's built-in key
        // would be.
        QCOMPARE(run({QStringLiteral("keygen"), privateKey}, &publicKey), 0);
        const UpdateSigningKey key(publicKey);
        QVERIFY2(!key.publicKey().isEmpty(), publicKey.constData());
        // The private key file must be unreadable by the group and by others.
        QCOMPARE(QFile(privateKey).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
        QByteArray again;
        QCOMPARE(run({QStringLiteral("public-key"), privateKey}, &again), 0);
        QCOMPARE(again, publicKey);
        // Never over an existing key.
        QVERIFY(run({QStringLiteral("keygen"), privateKey}, &again) != 0);

        // 100000 bytes, filled as 25000 words from seed 9, so the installer is the same on every
        // run.
        QByteArray installer(100000, Qt::Uninitialized);
        QRandomGenerator(9).fillRange(reinterpret_cast<quint32 *>(installer.data()),
                                      installer.size() / 4);
        const QString file = scratch.filePath(QStringLiteral("Tavimo-setup.exe"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(installer);
        out.close();

        QByteArray attribute;
        QCOMPARE(run({QStringLiteral("sign"), privateKey, file}, &attribute), 0);
        // The whole trimmed output must be that one attribute, with only base64 characters inside
        // its quotes.
        const QRegularExpression form(
            QStringLiteral("^sparkle:edSignature=\"([A-Za-z0-9+/=]+)\"$"));
        const QRegularExpressionMatch match = form.match(QString::fromLatin1(attribute));
        QVERIFY2(match.hasMatch(), attribute.constData());
        const QByteArray signature = QByteArray::fromBase64(match.captured(1).toLatin1());
        QRandomGenerator random(13);
        QVERIFY(streamedVerify(key.publicKey(), signature, installer, random));
        QVERIFY(oneShotVerify(key.publicKey(), signature, installer));
        // One bit flipped after signing must make the same signature fail.
        installer[500] ^= 1;
        QVERIFY(!streamedVerify(key.publicKey(), signature, installer, random));
    }

    // sign-feed signs a feed in place, with the time of signing or one given, in the form
    // the feed reader checks; signing it again replaces the signature.
    void signUpdateToolSignsFeeds_data()
    {
        QTest::addColumn<QByteArray>("feed");
        QTest::newRow("ends in a line feed")
            << QByteArray("<?xml version=\"1.0\"?>\n<rss><channel><item><title>1.1</title>"
                          "</item></channel></rss>\n");
        QTest::newRow("no line feed at the end") << QByteArray("<rss><channel/></rss>");
        QTest::newRow("a comment of its own at the end")
            << QByteArray("<rss><channel/></rss>\n<!-- built by hand -->\n");
    }
    void signUpdateToolSignsFeeds()
    {
        QFETCH(QByteArray, feed);
        if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
            QSKIP("openssl is not installed");
        QTemporaryDir scratch;
        const QString privateKey = scratch.filePath(QStringLiteral("tavimo-update.pem"));
        const auto run = [](const QStringList &arguments, QByteArray *out) {
            QProcess tool;
            tool.start(QStringLiteral("bash"),
                       QStringList{QStringLiteral(TAVIMO_SIGN_UPDATE)} + arguments);
            if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit)
                return -1;
            *out = tool.readAllStandardOutput().trimmed();
            return tool.exitCode();
        };
        QByteArray publicKey;
        QCOMPARE(run({QStringLiteral("keygen"), privateKey}, &publicKey), 0);
        const UpdateSigningKey key(publicKey);
        QVERIFY(!key.publicKey().isEmpty());
        const QString file = scratch.filePath(QStringLiteral("appcast.xml"));
        // Both helpers reopen the file on each call. read() gives an empty array when the file
        // cannot be opened, so the comparisons after it fail.
        const auto write = [&](const QByteArray &bytes) {
            QFile out(file);
            return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
        };
        const auto read = [&] {
            QFile in(file);
            return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        };
        QVERIFY(write(feed));
        QByteArray output;
        // The two clock readings bracket the signing, and the signature's time in whole seconds
        // must fall between them.
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        QCOMPARE(run({QStringLiteral("sign-feed"), privateKey, file}, &output), 0);
        const qint64 after = QDateTime::currentSecsSinceEpoch();
        const QByteArray first = read();
        const std::optional<FeedSignature> signature = FeedSignature::find(first);
        QVERIFY2(signature, first.constData());
        QVERIFY(signature->holds(first, key.publicKey()));
        QVERIFY(signature->time() >= before && signature->time() <= after);
        // The feed's bytes stay as they were, a line feed added where none ended it.
        const QByteArray kept = first.left(first.indexOf("<!-- tavimo-feed-signature"));
        QCOMPARE(kept, feed.endsWith('\n') ? feed : feed + '\n');
        QVERIFY(first.endsWith(" -->\n"));

        // Again, over the signed feed: one signature, the new one.
        QCOMPARE(run({QStringLiteral("sign-feed"), privateKey, file}, &output), 0);
        const QByteArray second = read();
        // After signing twice, the marker appears once, so the old signature was replaced rather
        // than added to.
        QCOMPARE(second.count("tavimo-feed-signature"), 1);
        const std::optional<FeedSignature> again = FeedSignature::find(second);
        QVERIFY(again && again->holds(second, key.publicKey()));
        QCOMPARE(second.left(second.indexOf("<!-- tavimo-feed-signature")), kept);

        // At a time given: after one signed on a clock that ran ahead.
        const QString later = QString::number(signature->time() + 86400);
        QCOMPARE(run({QStringLiteral("sign-feed"), privateKey, file, later}, &output), 0);
        const QByteArray third = read();
        const std::optional<FeedSignature> given = FeedSignature::find(third);
        QVERIFY(given && given->holds(third, key.publicKey()));
        QCOMPARE(QString::number(given->time()), later);
        QCOMPARE(third.left(third.indexOf("<!-- tavimo-feed-signature")), kept);
        // Not a time: refused, the feed left as it was.
        QVERIFY(run({QStringLiteral("sign-feed"), privateKey, file, QStringLiteral("0123")},
                    &output) != 0);
        // The refused call must leave the file byte for byte as the third signing wrote it.
        QCOMPARE(read(), third);

        // Whatever changes after signing breaks it.
        QByteArray changed = second;
        // Every "channel" in the signed text becomes "chanel". The signature is still found, but
        // it must no longer hold.
        changed.replace("channel", "chanel");
        QVERIFY(!FeedSignature::find(changed)->holds(changed, key.publicKey()));
    }
};

// A test class with Q_OBJECT that is defined in a .cpp file needs its moc output included below.
// The macro gives a main() without a GUI.
QTEST_GUILESS_MAIN(TestEd25519Verifier)
#include "tst_ed25519verifier.moc"
