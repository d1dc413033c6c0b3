// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "VersionIsNewer.h"

#include <QList>

namespace {

// Whether number `x` is smaller than `y`, both written without leading zeros:
// the shorter is the smaller, and of two as long the first digit that differs
// decides. No arithmetic, so no length overflows.
bool isSmaller(const QByteArray &x, const QByteArray &y)
{
    if (x.size() != y.size())
        return x.size() < y.size();
    return x < y;
}

} // namespace

VersionNumbers versionNumbers(QStringView version)
{
    VersionNumbers numbers;
    QByteArray running;
    bool inNumber = false;
    for (const QChar c : version) {
        const char16_t unit = c.unicode();
        if (unit >= u'0' && unit <= u'9') {
            // Leading zeros do not count: "02" is 2, "00" is 0 (no digits).
            if (unit != u'0' || !running.isEmpty())
                running.append(static_cast<char>(unit));
            inNumber = true;
        } else {
            if (inNumber)
                numbers.append(running);
            running.clear();
            inNumber = false;
        }
    }
    if (inNumber)
        numbers.append(running);
    return numbers;
}

bool VersionIsNewer(QStringView first, QStringView second)
{
    return VersionIsNewer(versionNumbers(first), versionNumbers(second));
}

bool VersionIsNewer(const VersionNumbers &a, const VersionNumbers &b)
{
    // The shorter list counts as filled with zeros, and zero has no digits.
    const qsizetype length = qMax(a.size(), b.size());
    for (qsizetype i = 0; i < length; ++i) {
        const QByteArray x = a.value(i);
        const QByteArray y = b.value(i);
        if (isSmaller(x, y))
            return true;
        if (isSmaller(y, x))
            return false;
    }
    return a.size() < b.size();
}
