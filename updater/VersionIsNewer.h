// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QStringView>

// A version read as the list of its runs of ASCII digits; everything else
// only separates them. Each number is kept as its digits without leading
// zeros (zero has none), so that a run of any length, a date stamp such as
// 201212051041 among them, keeps its value.
struct VersionNumbers
{
    QByteArray digits;     // every number's digits, one after the other
    QList<qsizetype> ends; // where each number ends in `digits`

    qsizetype size() const { return ends.size(); }
    // The digits of number `i`; empty for zero, and past the last number.
    QByteArrayView number(qsizetype i) const
    {
        if (i >= ends.size())
            return {};
        const qsizetype start = i == 0 ? 0 : ends.at(i - 1);
        return QByteArrayView(digits).sliced(start, ends.at(i) - start);
    }
};
VersionNumbers versionNumbers(QStringView version);

// True when `second` is a newer version than `first`.
bool VersionIsNewer(QStringView first, QStringView second);
// The same for versions already read, so that a version compared with many
// others (the running one, the one last offered) is read once.
bool VersionIsNewer(const VersionNumbers &first, const VersionNumbers &second);
