// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QFile>
#include <QTemporaryDir>

// A config folder of the test's own, made the place where stored values live
// (XDG_CONFIG_HOME). The folder is removed with the object; XDG_CONFIG_HOME is
// not restored and still names it until the next one is made.
class TemporaryConfigHome : public QTemporaryDir
{
public:
    TemporaryConfigHome() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(path())); }
};
