// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QImage>

// The program's picture, "Hourglass100x100.png" in the resources folder. It is
// read at the first use and kept once a picture was obtained; while reading
// yields nothing (no folder, no file, not a picture), every use tries again and
// returns a null image.
QImage Hourglass100x100();
