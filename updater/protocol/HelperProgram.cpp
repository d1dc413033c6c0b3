// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "HelperProgram.h"

#include <QCoreApplication>
#include <QDir>

// The name gets ".exe" only on Windows; the directory is the running program's own, not the
// current working directory.
QString HelperProgram::path() const
{
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("tavimo-update.exe");
#else
    const QString name = QStringLiteral("tavimo-update");
#endif
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

// A function-local static: built on the first call, and the same object for the rest of the run.
HelperProgram &HelperProgram::system()
{
    static HelperProgram program;
    return program;
}
