// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <utility>

// A folder of the test's own, made the system's temporary folder
// (QDir::tempPath(): TMPDIR on Unix, TMP and TEMP on Windows) while the object
// lives; the variables are restored with it, also when a check fails early.
class TemporaryTempFolder : public QTemporaryDir
{
public:
    TemporaryTempFolder()
    {
        for (auto &[name, saved] : saved_) {
            saved = qgetenv(name);
            qputenv(name, QFile::encodeName(QDir::toNativeSeparators(path())));
        }
    }
    ~TemporaryTempFolder()
    {
        for (const auto &[name, saved] : saved_) {
            if (saved.isNull())
                qunsetenv(name);
            else
                qputenv(name, saved);
        }
    }
    TemporaryTempFolder(const TemporaryTempFolder &) = delete;
    TemporaryTempFolder &operator=(const TemporaryTempFolder &) = delete;

private:
    std::array<std::pair<const char *, QByteArray>, 3> saved_{
        {{"TMPDIR", {}}, {"TMP", {}}, {"TEMP", {}}}};
};
