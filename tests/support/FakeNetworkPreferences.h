// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "updater/network/NetworkPreferences.h"

#include <QHash>

// Network configuration preferences laid out by a test: top-level values by
// key, and the dictionaries that paths lead to.
class FakeNetworkPreferences : public NetworkPreferences
{
public:
    PreferenceValue value(const QString &key) const override { return values.value(key); }
    PreferenceValue pathValue(const QString &path) const override { return paths.value(path); }

    QHash<QString, PreferenceValue> values;
    QHash<QString, PreferenceValue> paths;
};
