// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// The streamed Ed25519 check against libsodium's one-shot verification. The
// input is either a key, a signature and a message as they are, or a seed for
// a real key pair whose signature is then changed where the input says (so
// that accepted signatures are reached too). The message goes to the streamed
// check in pieces whose sizes the input chooses. Streamed acceptance must
// imply one-shot acceptance; the two differ only where the streamed check is
// documented to be stricter: a key outside the prime-order subgroup, S = 0,
// or k = SHA-512(R ‖ A ‖ M) mod L = 0.
#include "tests/support/SigningKeyPair.h"
#include "updater/Ed25519Verifier.h"

#include <QByteArray>

#include <sodium.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const unsigned char *bytes(const QByteArray &array)
{
    return reinterpret_cast<const unsigned char *>(array.constData());
}

bool isZero(const unsigned char *data, size_t size)
{
    return sodium_is_zero(data, size) == 1;
}

bool reducedHashIsZero(const QByteArray &key, const QByteArray &signature,
                       const QByteArray &message)
{
    crypto_hash_sha512_state hash;
    crypto_hash_sha512_init(&hash);
    crypto_hash_sha512_update(&hash, bytes(signature), 32);
    crypto_hash_sha512_update(&hash, bytes(key), 32);
    crypto_hash_sha512_update(&hash, bytes(message), static_cast<quint64>(message.size()));
    unsigned char digest[64];
    crypto_hash_sha512_final(&hash, digest);
    unsigned char k[32];
    crypto_core_ed25519_scalar_reduce(k, digest);
    return isZero(k, sizeof k);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ready = sodium_init() >= 0;
    if (!ready || size < 1 + 32 + 64 + 1)
        return 0;
    const auto take = [&](size_t count) {
        QByteArray part(reinterpret_cast<const char *>(data), static_cast<qsizetype>(count));
        data += count;
        size -= count;
        return part;
    };
    const unsigned mode = data[0];
    take(1);
    QByteArray key = take(32);
    QByteArray signature = take(64);
    const unsigned pieceSeed = data[0] | 1u;
    take(1);
    const QByteArray message = take(size);

    if (mode & 1) {
        // `key` is the seed of a real pair; `signature` says what to change:
        // its first byte which byte of key ‖ signature (none past 96), its
        // second the bits to flip there.
        const SigningKeyPair pair(key);
        const unsigned where = static_cast<unsigned char>(signature[0]);
        const char flip = signature[1];
        key = pair.publicKey;
        signature = pair.sign(message);
        if (where < 32)
            key[where] = char(key[where] ^ flip);
        else if (where < 96)
            signature[where - 32] = char(signature[where - 32] ^ flip);
    }

    const bool oneShot = crypto_sign_verify_detached(
                             bytes(signature), bytes(message),
                             static_cast<unsigned long long>(message.size()), bytes(key)) == 0;

    Ed25519Verifier verifier(key, signature);
    unsigned state = pieceSeed;
    for (qsizetype offset = 0; offset < message.size();) {
        state = state * 1103515245u + 12345u;
        const qsizetype piece = qMin<qsizetype>((state >> 16) % 300, message.size() - offset);
        verifier.update(QByteArrayView(message).sliced(offset, piece));
        offset += piece;
    }
    const bool streamed = verifier.verify();

    if (streamed && !oneShot)
        std::abort();
    if (oneShot && !streamed) {
        const bool documented = !Ed25519Verifier::isUsableKey(key) ||
                                isZero(bytes(signature) + 32, 32) ||
                                reducedHashIsZero(key, signature, message);
        if (!documented)
            std::abort();
    }
    return 0;
}
