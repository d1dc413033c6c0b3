// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/desktop/AppInfo.h"

// A program name and version chosen by the test.
class FakeAppInfo : public AppInfo
{
public:
    explicit FakeAppInfo(QString shortVersion = QStringLiteral("1.0"), int major = 1, int minor = 0,
                         QString name = QStringLiteral("Tavimo"));

    QString name() const override { return name_; }
    QString shortVersion() const override { return shortVersion_; }
    int majorVersion() const override { return major_; }
    int minorVersion() const override { return minor_; }

private:
    QString shortVersion_;
    int major_;
    int minor_;
    QString name_;
};
