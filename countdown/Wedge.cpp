// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "Wedge.h"

#include "ClockFace.h"

double Wedge::sweep(qint64 secondsLeft, qint64 length)
{
    if (length == 0)
        return 360 / kDegreesPerRadian;
    const double fraction = 360.0 * static_cast<double>(secondsLeft) / static_cast<double>(length);
    return (360 - fraction) / kDegreesPerRadian;
}

void Wedge::draw(ClockFace &face, qint64 secondsLeft, qint64 length) const
{
    const QSize size = face.size();
    face.drawSector(size, QPoint(size.width() / 2, size.height() / 2), fill_, kStartAngle,
                    sweep(secondsLeft, length));
}
