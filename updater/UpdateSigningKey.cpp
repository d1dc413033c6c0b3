// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "UpdateSigningKey.h"

#include "Ed25519Verifier.h"
#include "platform/common/BuildConfig.h"

#include <QtDebug>

UpdateSigningKey::UpdateSigningKey(const QByteArray &base64) : required_(!base64.isEmpty())
{
    if (!required_)
        return;
    const auto decoded =
        QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (decoded && Ed25519Verifier::isUsableKey(*decoded))
        publicKey_ = *decoded;
    else
        qWarning("The update signing key is not a usable Ed25519 public key: every update "
                 "will be refused");
}

UpdateSigningKey &UpdateSigningKey::system()
{
    static UpdateSigningKey key{QByteArray(BuildConfig::kUpdatePublicKey)};
    return key;
}
