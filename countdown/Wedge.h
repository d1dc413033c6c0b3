// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QColor>

class ClockFace;

// The wedge of the clock face: a sector of the face's own ellipse that starts at
// twelve o'clock and grows clockwise with the elapsed part of a count.
class Wedge
{
public:
    static constexpr double kDegreesPerRadian = 57.2958;
    static constexpr double kStartAngle = -90 / kDegreesPerRadian;

    explicit Wedge(const QColor &fill) : fill_(fill) {}

    // Radians swept when `secondsLeft` of `length` are left: nothing at the
    // start, the whole ellipse at zero. A count of length zero has a single
    // step, which shows the complete wedge.
    static double sweep(qint64 secondsLeft, qint64 length);

    // Draws the wedge over what the face shows, at the face's current size.
    void draw(ClockFace &face, qint64 secondsLeft, qint64 length) const;

private:
    QColor fill_;
};
