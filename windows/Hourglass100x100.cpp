// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "Hourglass100x100.h"

#include "ResourceFolder.h"

QImage Hourglass100x100()
{
    // A QImage, unlike a QPixmap, may outlive the application object.
    static QImage pic;
    if (!pic.isNull())
        return pic;
    const QString file = ResourceFolder::current().filePath(QStringLiteral("Hourglass100x100.png"));
    if (!file.isEmpty())
        pic = QImage(file);
    return pic;
}
