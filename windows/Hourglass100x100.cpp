// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "Hourglass100x100.h"

#include "platform/desktop/ResourceFolder.h"

#include <array>

namespace {

constexpr int kPoints = 100;

struct Variant
{
    qreal ratio;
    const char *fileName;
};

// The picture itself first, then its finer variants, finest last;
// tools/make-hourglass.sh draws the variants.
constexpr std::array kVariants{Variant{1.0, "Hourglass100x100.png"},
                               Variant{1.5, "Hourglass100x100@1.5x.png"},
                               Variant{2.0, "Hourglass100x100@2x.png"}};

// Read at the first use and kept once obtained.
QImage variant(std::size_t index)
{
    // QImages, unlike QPixmaps, may outlive the application object.
    static std::array<QImage, kVariants.size()> pics;
    QImage &pic = pics.at(index);
    if (pic.isNull()) {
        const QString file =
            ResourceFolder::current().filePath(QString::fromLatin1(kVariants.at(index).fileName));
        if (!file.isEmpty())
            pic = QImage(file);
    }
    return pic;
}

} // namespace

QImage Hourglass100x100()
{
    return variant(0);
}

QImage Hourglass100x100(qreal devicePixelRatio)
{
    if (devicePixelRatio <= 1.0)
        return Hourglass100x100();
    // The coarsest variant at least as fine as the screen; the finest one
    // when the screen is finer still.
    QImage source;
    qreal sourceRatio = 1.0;
    for (std::size_t index = 1; index < kVariants.size(); ++index) {
        const QImage pic = variant(index);
        if (pic.isNull())
            continue;
        source = pic;
        sourceRatio = kVariants.at(index).ratio;
        if (sourceRatio >= devicePixelRatio)
            break;
    }
    if (source.isNull())
        return Hourglass100x100();
    const int side = qRound(kPoints * devicePixelRatio);
    QImage shown = qFuzzyCompare(sourceRatio, devicePixelRatio) && source.width() == side
                       ? source
                       : source.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    shown.setDevicePixelRatio(devicePixelRatio);
    return shown;
}
