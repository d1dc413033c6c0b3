// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "Ed25519Verifier.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>

static_assert(Ed25519Verifier::kPublicKeySize == crypto_sign_PUBLICKEYBYTES);
static_assert(Ed25519Verifier::kSignatureSize == crypto_sign_BYTES);

struct Ed25519Verifier::Hash
{
    crypto_hash_sha512_state state{};
};

// Why this is pure Ed25519 verification (RFC 8032, 5.1.7)
//
// A signature is R ‖ S (32 bytes each), the key is A, the message M. RFC 8032
// accepts when R and A decode, S < L, and [S]B = R + [k]A with
// k = SHA-512(R ‖ A ‖ M) mod L. libsodium's crypto_sign_verify_detached
// checks S < L, refuses R and A of small order and a non-canonical A, then
// computes R' = [S]B − [k]A and accepts iff R' encoded equals the 32 bytes of R.
//
// This verifier does the same, in the same order of ideas:
// - k: SHA-512 is defined on the concatenated bytes, so hashing R, A and then
//   the message piece by piece (crypto_hash_sha512_init/update/final) gives
//   the same digest as hashing them at once; crypto_core_ed25519_scalar_reduce
//   takes it mod L as the one-shot call does.
// - S < L: reducing S ‖ 0³² mod L gives S back exactly when S < L.
// - R' = [S]B − [k]A from crypto_scalarmult_ed25519_base_noclamp,
//   crypto_scalarmult_ed25519_noclamp and crypto_core_ed25519_sub: the same
//   point as the one-shot double multiplication, in its canonical encoding, so
//   the byte comparison with R is the same comparison (a non-canonical R never
//   matches, in either).
// - R = the identity encoding is refused, as the one-shot call refuses every R
//   of small order. Any other small-order R cannot equal R', which lies in the
//   prime-order subgroup because A does.
//
// Where it is stricter than the one-shot call, only for degenerate input:
// - A must lie in the prime-order subgroup (isUsableKey, and the scalar
//   multiplication refuses other points). The one-shot call also takes a key
//   with a small-order component T and then accepts a signature whenever
//   [k]T happens to vanish. Every key made by Ed25519 key generation is [a]B,
//   in the subgroup, so no real key is refused; the built-in key is checked
//   once, when it is loaded.
// - S = 0 and k ≡ 0 (mod L) are refused, because the scalar multiplications
//   report an identity result as failure. An honest signer meets either with
//   probability about 2⁻²⁵², and nobody can aim for them without breaking SHA-512.
// Nothing here accepts what the one-shot call refuses.

namespace {

using Bytes32 = std::array<unsigned char, 32>;

const Bytes32 kIdentity = {1};

const unsigned char *bytes(QByteArrayView view)
{
    return reinterpret_cast<const unsigned char *>(view.data());
}

} // namespace

bool Ed25519Verifier::isUsableKey(QByteArrayView key)
{
    if (key.size() != kPublicKeySize || sodium_init() < 0)
        return false;
    // Canonical, on the curve, not of small order, in the prime-order subgroup.
    return crypto_core_ed25519_is_valid_point(bytes(key)) == 1;
}

Ed25519Verifier::Ed25519Verifier(QByteArrayView publicKey, QByteArrayView signature)
{
    if (!isUsableKey(publicKey) || signature.size() != kSignatureSize)
        return;
    std::memcpy(key_.data(), publicKey.data(), key_.size());
    std::memcpy(signature_.data(), signature.data(), signature_.size());
    wellFormed_ = true;
    hash_ = std::make_unique<Hash>();
    crypto_hash_sha512_init(&hash_->state);
    crypto_hash_sha512_update(&hash_->state, signature_.data(), 32); // R
    crypto_hash_sha512_update(&hash_->state, key_.data(), key_.size());
}

Ed25519Verifier::~Ed25519Verifier() = default;

void Ed25519Verifier::update(QByteArrayView piece)
{
    if (wellFormed_ && !finished_ && !piece.isEmpty())
        crypto_hash_sha512_update(&hash_->state, bytes(piece), static_cast<quint64>(piece.size()));
}

bool Ed25519Verifier::verify()
{
    if (!wellFormed_ || finished_)
        return false;
    finished_ = true;

    const unsigned char *const r = signature_.data();
    const unsigned char *const s = signature_.data() + 32;

    std::array<unsigned char, crypto_hash_sha512_BYTES> digest{};
    crypto_hash_sha512_final(&hash_->state, digest.data());
    Bytes32 k{};
    crypto_core_ed25519_scalar_reduce(k.data(), digest.data());

    // S < L: S ‖ 0³² reduced mod L is S itself only then.
    std::array<unsigned char, 64> wideS{};
    std::memcpy(wideS.data(), s, 32);
    Bytes32 reducedS{};
    crypto_core_ed25519_scalar_reduce(reducedS.data(), wideS.data());
    if (std::memcmp(reducedS.data(), s, 32) != 0)
        return false;

    if (std::memcmp(r, kIdentity.data(), kIdentity.size()) == 0)
        return false;

    // These fail on a zero scalar or an identity result: such cases are refused.
    Bytes32 sB{};
    if (crypto_scalarmult_ed25519_base_noclamp(sB.data(), s) != 0)
        return false;
    Bytes32 kA{};
    if (crypto_scalarmult_ed25519_noclamp(kA.data(), k.data(), key_.data()) != 0)
        return false;
    Bytes32 expectedR{};
    if (crypto_core_ed25519_sub(expectedR.data(), sB.data(), kA.data()) != 0)
        return false;
    // Both public values; a comparison in constant time is not needed, but costs nothing.
    return sodium_memcmp(expectedR.data(), r, 32) == 0;
}
