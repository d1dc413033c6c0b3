// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <memory>

// Checks a pure Ed25519 signature (RFC 8032) over a message that arrives in
// pieces, so that a large installer is never held whole in memory. libsodium's
// own verification takes the whole message at once; this one is composed of
// libsodium's primitives (see Ed25519Verifier.cpp for why it is the same check).
// A verifier is used once: update() with each piece in order, then verify().
class Ed25519Verifier
{
public:
    // Ed25519's sizes (libsodium's crypto_sign_PUBLICKEYBYTES and
    // crypto_sign_BYTES), written out so that libsodium stays inside the .cpp.
    static constexpr qsizetype kPublicKeySize = 32;
    static constexpr qsizetype kSignatureSize = 64;

    // Whether `key` can verify at all: 32 bytes, the canonical encoding of a
    // point of the curve's prime-order subgroup other than the identity.
    static bool isUsableKey(QByteArrayView key);

    // A verifier of `signature` (64 bytes: R, then S) under `publicKey`. With a
    // key that is not usable or a signature of the wrong size, every message
    // is refused and nothing is hashed.
    Ed25519Verifier(QByteArrayView publicKey, QByteArrayView signature);
    ~Ed25519Verifier();
    Q_DISABLE_COPY_MOVE(Ed25519Verifier)

    void update(QByteArrayView piece);
    // Whether the signature holds for every byte given to update(). Once only.
    bool verify();

private:
    std::array<unsigned char, kPublicKeySize> key_{};
    std::array<unsigned char, kSignatureSize> signature_{};
    // libsodium's SHA-512 state; only while the signature is well formed.
    struct Hash;
    std::unique_ptr<Hash> hash_;
    bool wellFormed_ = false;
    bool finished_ = false;
};
