// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "FakeAppInfo.h"

#include <utility>

FakeAppInfo::FakeAppInfo(QString shortVersion, int major, int minor, QString name)
    : shortVersion_(std::move(shortVersion)), major_(major), minor_(minor), name_(std::move(name))
{}
