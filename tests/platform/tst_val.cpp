// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "platform/common/Val.h"

#include <QTest>

#include <cmath>
#include <limits>

// The rows pin down Val as reading the longest decimal number at the start of the text, and
// TruncateToInt32 as truncating toward zero and clamping to the qint32 range.
class TestVal : public QObject
{
    Q_OBJECT

private slots:
    void readsTheNumberAtTheStart_data()
    {
        constexpr double inf = std::numeric_limits<double>::infinity();
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::newRow("whole") << QStringLiteral("42") << 42.0;
        QTest::newRow("leading zero") << QStringLiteral("01") << 1.0;
        QTest::newRow("point zero") << QStringLiteral("1.0") << 1.0;
        QTest::newRow("fraction") << QStringLiteral("1.5") << 1.5;
        QTest::newRow("no integer part") << QStringLiteral(".5") << 0.5;
        QTest::newRow("trailing point") << QStringLiteral("7.") << 7.0;
        QTest::newRow("letters after") << QStringLiteral("1abc") << 1.0;
        // Reading stops at the second point, so 1.2 is what has been read.
        QTest::newRow("second point ends it") << QStringLiteral("1.2.3") << 1.2;
        QTest::newRow("letters only") << QStringLiteral("abc") << 0.0;
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("point only") << QStringLiteral(".") << 0.0;
        QTest::newRow("sign only") << QStringLiteral("-") << 0.0;
        QTest::newRow("minus") << QStringLiteral("-3") << -3.0;
        QTest::newRow("plus") << QStringLiteral("+3") << 3.0;
        // One sign at most: the second one leaves no digits after the sign, so the result is 0.
        QTest::newRow("two signs") << QStringLiteral("--3") << 0.0;
        QTest::newRow("leading blanks") << QStringLiteral(" \t 12") << 12.0;
        // A blank may come before the sign but not between the sign and the digits.
        QTest::newRow("blank after sign") << QStringLiteral("- 3") << 0.0;
        QTest::newRow("inner blank ends it") << QStringLiteral("1 2") << 1.0;
        QTest::newRow("exponent") << QStringLiteral("1e3") << 1000.0;
        QTest::newRow("exponent with sign") << QStringLiteral("25E-1") << 2.5;
        // An e with no digits after it is dropped, and the number before it stands.
        QTest::newRow("bare e") << QStringLiteral("2e") << 2.0;
        QTest::newRow("e and sign only") << QStringLiteral("2e+x") << 2.0;
        // Out-of-range results become an infinity of the right sign rather than an error.
        QTest::newRow("overflow") << QStringLiteral("1e400") << inf;
        QTest::newRow("negative overflow") << QStringLiteral("-1e400") << -inf;
        QTest::newRow("huge exponent") << QStringLiteral("0.001e99999999999999999999") << inf;
        QTest::newRow("underflow") << QStringLiteral("1e-400") << 0.0;
        // 0.000001e310 is 1e304, within a double's range, though 1e310 on its own is not; the
        // value has to be worked out as a whole.
        QTest::newRow("many zeros then overflow") << QStringLiteral("0.000001e310") << 1e304;
        // Reading stops at the x, leaving only the 0.
        QTest::newRow("hexadecimal is not read") << QStringLiteral("0x1A") << 0.0;
        QTest::newRow("infinity is not a number") << QStringLiteral("inf") << 0.0;
        QTest::newRow("comma is not a point") << QStringLiteral("1,5") << 1.0;
        // Only ASCII digits count.
        QTest::newRow("non-ASCII digits") << QStringLiteral("\uFF13") << 0.0;
    }
    void readsTheNumberAtTheStart()
    {
        QFETCH(QString, text);
        QFETCH(double, number);
        QCOMPARE(Val(text), number);
    }

    void truncatesAndClampsTo32Bits_data()
    {
        constexpr double inf = std::numeric_limits<double>::infinity();
        constexpr qint32 max = std::numeric_limits<qint32>::max();
        constexpr qint32 min = std::numeric_limits<qint32>::min();
        QTest::addColumn<double>("value");
        QTest::addColumn<qint32>("integer");
        QTest::newRow("whole") << 5.0 << 5;
        QTest::newRow("fraction") << 1.99 << 1;
        QTest::newRow("negative fraction") << -2.9 << -2;
        QTest::newRow("largest") << 2147483647.0 << max;
        // Truncated first, 2147483647.5 becomes 2147483647, which is the maximum itself.
        QTest::newRow("just above") << 2147483647.5 << max;
        QTest::newRow("far above") << 3e9 << max;
        QTest::newRow("smallest") << -2147483648.0 << min;
        QTest::newRow("just below smallest") << -2147483648.7 << min;
        QTest::newRow("far below") << -3e9 << min;
        // Infinities clamp to the matching end of the range, and NaN gives 0.
        QTest::newRow("infinity") << inf << max;
        QTest::newRow("minus infinity") << -inf << min;
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 0;
    }
    void truncatesAndClampsTo32Bits()
    {
        QFETCH(double, value);
        QFETCH(qint32, integer);
        QCOMPARE(TruncateToInt32(value), integer);
    }
};

// Both functions are plain computations, so the test needs no application object.
QTEST_APPLESS_MAIN(TestVal)
#include "tst_val.moc"
