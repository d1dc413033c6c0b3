// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QStringView>

// True when `second` is a newer version than `first`. A version is read as
// the list of its runs of ASCII digits; everything else only separates them.
bool VersionIsNewer(QStringView first, QStringView second);
