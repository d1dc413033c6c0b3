// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QByteArray>
#include <QString>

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

    // Sets `key` to `value` in the file at `path`, made with its folder if
    // missing. The file is replaced at once (a new file renamed over it, with
    // the old file's permissions), so a reader sees the old or the new one,
    // never half of it. An existing file that cannot be read or written is
    // left alone: false, and nothing is changed; so is one that would not
    // read `value` back through QSettings once written, or would change again
    // if written a second time.
    static bool setValue(const QString &path, const QString &key, const QString &value);

    // Whether `written`, the file as withValue() made it, gives `value` back
    // through QSettings (read from a file made for the purpose in `folder`)
    // and stays as it is when written again.
    static bool readsBack(const QByteArray &written, const QString &key, const QString &value,
                          const QString &folder);
};
