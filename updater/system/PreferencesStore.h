// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/common/Seam.h"

#include <QList>
#include <QSet>
#include <QString>

#include <utility>

// The user's own store of the program's named text values, written out at
// once and read afresh on every access:
//   macOS: the application's preference domain (CoreFoundation preferences);
//   Windows: the registry key HKEY_CURRENT_USER\Software\<regkeyname>;
//   Linux and other Unix: an INI file, iniFilePath().
// `regkeyname` is used on Windows only.
class PreferencesStore
{
public:
    virtual ~PreferencesStore() = default;

    virtual void save(const QString &regkeyname, const QString &name, const QString &value);
    // Writes the decimal `time` under `timeName` and `values` (name, text)
    // beside it, unless the store already holds a greater time there, which
    // another running copy of the program wrote meanwhile: a stored time never
    // moves back, and the values beside it stay those written with it. On
    // Unix the whole is one change of the file; the registry and the Mac's
    // preferences take each value alone. A store that replaces save() and
    // load() replaces this too (saveNewestOneByOne() serves).
    virtual void saveNewest(const QString &regkeyname, const QString &timeName, qint64 time,
                            const QList<std::pair<QString, QString>> &values);
    // Empty text for a value never written, and for one that is not text.
    virtual QString load(const QString &regkeyname, const QString &name);

    // $XDG_CONFIG_HOME/Orvane/Tavimo.conf (~/.config when XDG_CONFIG_HOME is
    // not set), looked up anew at each call.
    static QString iniFilePath();

    static PreferencesStore &system();
    static PreferencesStore &current() { return Seam<PreferencesStore>::current(); }

    // A stored time as saveNewest() compares it: a positive decimal number,
    // else 0.
    static qint64 timeOf(const QString &text);

protected:
    // saveNewest() of a store that writes each value alone.
    void saveNewestOneByOne(const QString &regkeyname, const QString &timeName, qint64 time,
                            const QList<std::pair<QString, QString>> &values);

private:
    // What the Unix store has said about its file on standard error, so that
    // each is said once for each path.
    QSet<QString> told_;
};
