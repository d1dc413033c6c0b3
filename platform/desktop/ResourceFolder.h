// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/common/Seam.h"

#include <QString>
#include <QStringList>

// The folder that holds the sounds and the picture: beside the executable in
// the build tree, or where `cmake --install` put it.
class ResourceFolder
{
public:
    virtual ~ResourceFolder() = default;

    // The folder's absolute path, or an empty string when there is none.
    virtual QString path() const;

    // The folder that holds the resources folder and the program's other data
    // (its translations): share/tavimo when installed, bin/ in the build tree.
    // Empty when there is no resources folder.
    QString dataFolder() const;

    // The path of `name` in the folder, or an empty string when there is no folder.
    QString filePath(const QString &name) const;

    // The one rule by which the program finds its files, the resources, the
    // translations and the icon alike: `relative` is taken from the
    // executable's folder, so the build tree (files beside the executable)
    // and an installed tree (a path of the build, e.g. ../share/tavimo/...)
    // answer the same way.
    static QString besideExecutable(const QString &relative);
    // Of `candidates`, taken from the executable's folder, those that are
    // folders, in order, as canonical paths.
    static QStringList foldersBesideExecutable(const QStringList &candidates);

    static ResourceFolder &system();
    static ResourceFolder &current() { return Seam<ResourceFolder>::current(); }
};
