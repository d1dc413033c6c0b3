// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// Writes one text value into an INI file of the kind QSettings reads, and
// leaves every other byte of the file as it was: lines QSettings could not
// read, values of other kinds, other sections, comments, blank lines and line
// ends. QSettings itself would write back only what it understood, adding
// what it had read as invalid (say "@Invalid()").
class IniFile
{
public:
    // `content` with `key` of the [General] section (or of the lines before
    // any section, which QSettings counts as [General] too) set to `value`,
    // escaped as QSettings escapes text. The line QSettings reads the key from
    // (the last one) is replaced; when there is none, the line is added at the
    // end of the first [General] section, or a [General] section is added at
    // the end. `key` must be a plain name (letters, digits, '_', '-', '.').
    static QByteArray withValue(const QByteArray &content, const QString &key,
                                const QString &value);

    // The text as a value in QSettings's INI form.
    static QByteArray escaped(const QString &value);

    // What QSettings reads under `key` of the [General] section from a file
    // holding `content`; an invalid value when there is none. Read from a
    // copy in memory: the settings file itself is only ever opened by the
    // caller, who knows what kind of file it is.
    static QVariant valueIn(const QByteArray &content, const QString &key);

    // Whether `written`, a file as withValue() made it, gives `value` back
    // under `key` through QSettings and stays as it is when written again.
    static bool readsBack(const QByteArray &written, const QString &key, const QString &value);
};
