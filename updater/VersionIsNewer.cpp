// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "VersionIsNewer.h"

namespace {

// Below 0 when number `x` is smaller than `y`, above when larger, both written
// without leading zeros: the shorter is the smaller, and of two as long the
// first digit that differs decides. No arithmetic, so no length overflows.
int compareNumbers(QByteArrayView x, QByteArrayView y)
{
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
}

} // namespace

VersionNumbers versionNumbers(QStringView version)
{
    VersionNumbers numbers;
    // Written in place, then cut to the digits kept: no growing on the way.
    numbers.digits.resize(version.size());
    char *digits = numbers.digits.data();
    qsizetype kept = 0;
    bool inNumber = false;
    bool significant = false; // past the leading zeros of the number
    for (const QChar c : version) {
        const char16_t unit = c.unicode();
        if (unit >= u'0' && unit <= u'9') {
            // Leading zeros do not count: "02" is 2, "00" is 0 (no digits).
            significant = significant || unit != u'0';
            if (significant)
                digits[kept++] = static_cast<char>(unit);
            inNumber = true;
        } else {
            if (inNumber)
                numbers.ends.append(kept);
            inNumber = false;
            significant = false;
        }
    }
    if (inNumber)
        numbers.ends.append(kept);
    numbers.digits.truncate(kept);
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
        const int order = compareNumbers(a.number(i), b.number(i));
        if (order != 0)
            return order < 0;
    }
    return a.size() < b.size();
}
