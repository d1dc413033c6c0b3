// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QList>
#include <QString>

// One item of the appcast feed, as the feed gives it: a value, read once and
// judged later. Only items with an enclosure, a title and a date are items.
struct AppcastItem
{
    // One release-notes link of the item.
    struct NotesLink
    {
        QString language; // "xml:lang" as written; empty when it has none
        QString address;  // the element's text (a CDATA section is no text)
        QString sha256;   // the page's SHA-256 in the program's own attribute

        friend bool operator==(const NotesLink &, const NotesLink &) = default;
    };

    QString version;        // "sparkle:version"
    QList<NotesLink> notes; // in document order
    QString url;            // "urlWin32"
    qint32 length = 0;      // "lengthWin32", read as a number
    QString checksum;       // "MD5Win32"
    QString signature;      // "sparkle:edSignature"

    // The link the release notes are taken from for `language`: the first
    // without a language or in that one, else the first other one with an
    // address; null when there is none.
    const NotesLink *notesLinkFor(const QString &language) const
    {
        const NotesLink *fallback = nullptr;
        for (const NotesLink &link : notes) {
            if (link.language.isEmpty() || link.language == language)
                return &link;
            if (!fallback && !link.address.isEmpty())
                fallback = &link;
        }
        return fallback;
    }

    friend bool operator==(const AppcastItem &, const AppcastItem &) = default;
};
