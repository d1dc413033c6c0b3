// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/common/Seam.h"

#include <QString>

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
    // Empty text for a value never written, and for one that is not text.
    virtual QString load(const QString &regkeyname, const QString &name);

    // $XDG_CONFIG_HOME/Orvane/Tavimo.conf (~/.config when XDG_CONFIG_HOME is
    // not set), looked up anew at each call.
    static QString iniFilePath();

    static PreferencesStore &system();
    static PreferencesStore &current() { return Seam<PreferencesStore>::current(); }
};
