// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "FileLauncher.h"

#include <QDir>
#include <QTimer>

#include <windows.h>

#include <shellapi.h>

void FileLauncher::open(const QString &path, QObject *context, Done done)
{
    // The Windows shell opens the file by its type, as a double click would; a
    // program is started and comes to the front. Its answer is above 32 when
    // the file was opened, otherwise the error code (SE_ERR_NOASSOC, ERROR_FILE_NOT_FOUND...).
    const std::wstring file = QDir::toNativeSeparators(path).toStdWString();
    const auto answer = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // 0 is the shell's "out of memory or resources", not success.
    const int code = answer > 32 ? 0 : answer == 0 ? kCouldNotOpen : static_cast<int>(answer);
    QTimer::singleShot(0, context, [code, done = std::move(done)] { done(code); });
}
