// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/common/Seam.h"

#include <QByteArray>

// The maker's Ed25519 public key that every installer must be signed with,
// given as the base64 of its 32 bytes (the build value
// TAVIMO_UPDATE_PUBLIC_KEY). Without one, installers are checked by their
// length and MD5 only. A key that is given but unusable (bad base64, wrong
// size, not a valid point) still requires a signature, so that every
// installer is then refused: a mistake in the build never turns the check off.
class UpdateSigningKey
{
public:
    explicit UpdateSigningKey(const QByteArray &base64);

    // Whether installers must carry a signature.
    bool isRequired() const { return required_; }
    // The 32 bytes of a usable key; empty when there is none.
    QByteArray publicKey() const { return publicKey_; }

    // The key built into the program, decoded and checked once.
    static UpdateSigningKey &system();
    static UpdateSigningKey &current() { return Seam<UpdateSigningKey>::current(); }

private:
    bool required_ = false;
    QByteArray publicKey_;
};
