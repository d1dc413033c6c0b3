// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "SigningKeyPair.h"

#include <QByteArray>

// `feed` signed by `key` at `time` (seconds since 1970) as tools/sign-update
// sign-feed signs it: a comment after the root element with the time and the
// Ed25519 signature of every byte before " ed25519=".
inline QByteArray signedFeed(const QByteArray &feed, qint64 time, const SigningKeyPair &key)
{
    const QByteArray head = feed + "<!-- tavimo-feed-signature time=" + QByteArray::number(time);
    return head + " ed25519=" + key.sign(head).toBase64() + " -->\n";
}
