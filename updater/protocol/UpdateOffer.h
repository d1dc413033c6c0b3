// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QString>

// A version offered to the user and what its download must be: a value that
// a running download keeps unchanged to its end.
struct UpdateOffer
{
    QString version;
    QString notes;       // the release notes' address for the user's language
    QString notesDigest; // their SHA-256 as the feed gives it
    QString url;         // the installer's address
    qint32 length = 0;   // its size in bytes
    QString checksum;    // its MD5
    QString signature;   // its Ed25519 signature (with a signing key built in)

    friend bool operator==(const UpdateOffer &, const UpdateOffer &) = default;
};
