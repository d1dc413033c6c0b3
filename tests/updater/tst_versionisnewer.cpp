// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "updater/VersionIsNewer.h"

#include <QTest>

class TestVersionIsNewer : public QObject
{
    Q_OBJECT

private slots:
    // Each row reads: VersionIsNewer(first, second) should give newer, true only when second is
    // the later version, so equal versions give false as in "equal".
    void ordersVersions_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("newer");
        QTest::newRow("minor up") << "1.2"
                                  << "1.3" << true;
        QTest::newRow("minor down") << "1.3"
                                    << "1.2" << false;
        QTest::newRow("equal") << "1.2"
                               << "1.2" << false;
        // An extra component makes a version newer even when it is zero: 1.2.0 beats 1.2, and the
        // next row checks the reverse.
        QTest::newRow("more numbers is newer") << "1.2"
                                               << "1.2.0" << true;
        QTest::newRow("fewer numbers is older") << "1.2.0"
                                                << "1.2" << false;
        // Runs compare by value, not as text: as text "10.0" sorts before "2.0", yet the row
        // expects 10 to beat 2.
        QTest::newRow("numbers, not text") << "2.0"
                                           << "10.0" << true;
        // Leading zeros are dropped, so 1.02 and 1.2 are equal and the answer is false.
        QTest::newRow("leading zeros") << "1.02"
                                       << "1.2" << false;
        // Letters start a new piece, and these three rows expect a beta suffix to rank above the
        // plain release it follows.
        QTest::newRow("beta number") << "1.2"
                                     << "1.2b3" << true;
        QTest::newRow("beta against release") << "1.2b3"
                                              << "1.2" << false;
        QTest::newRow("release not newer than its beta") << "1.0b2"
                                                         << "1.0" << false;
        // A leading letter alone is not expected to make "1.5" newer than "v1.5".
        QTest::newRow("letters separate") << "v1.5"
                                          << "1.5" << false;
        QTest::newRow("build numbers") << "1.5 (200)"
                                       << "1.5 (201)" << true;
        // An empty string is older than any version, even "0", and not newer than itself.
        QTest::newRow("empty against 1.0") << ""
                                           << "1.0" << true;
        QTest::newRow("empty against 0") << ""
                                         << "0" << true;
        QTest::newRow("both empty") << ""
                                    << "" << false;
        QTest::newRow("1.0 against empty") << "1.0"
                                           << "" << false;
        // An empty piece between two dots is not expected to make 1.2 newer than 1..2.
        QTest::newRow("double separator") << "1..2"
                                          << "1.2" << false;
        // A digit from another script is not read as a number, so the second version does not
        // count as newer.
        QTest::newRow("other scripts' digits separate") << "1"
                                                        << "1.\u0662" << false;
        // Digit runs of any length keep their value: date stamps, build
        // numbers past 32 and 64 bits.
        QTest::newRow("date stamps") << "201210251627"
                                     << "201211051041" << true;
        QTest::newRow("date stamps, older") << "201211051041"
                                            << "201210251627" << false;
        QTest::newRow("date stamps, equal") << "201211051041"
                                            << "201211051041" << false;
        QTest::newRow("just past 32 bits") << "2147483648"
                                           << "2147483647" << false;
        QTest::newRow("just past 32 bits, newer") << "2147483647"
                                                  << "2147483648" << true;
        QTest::newRow("20 digits, last one differs") << "99999999999999999998"
                                                     << "99999999999999999999" << true;
        QTest::newRow("20 digits, first one differs") << "29999999999999999999"
                                                      << "19999999999999999999" << false;
        // Once leading zeros are gone, a longer digit run is larger: 20 digits beat 19 nines,
        // whatever the width of any integer type.
        QTest::newRow("20 digits against 19") << "9999999999999999999"
                                              << "10000000000000000000" << true;
        QTest::newRow("past 64 bits, then a minor number") << "18446744073709551616.1"
                                                           << "18446744073709551616.2" << true;
        // 0000201212 is 201212, above 201211, so the first is newer and the answer is false; its
        // four zeros do not make the run longer.
        QTest::newRow("long run with leading zeros") << "0000201212"
                                                     << "201211" << false;
        QTest::newRow("long run with leading zeros, newer") << "201211"
                                                            << "0000201212" << true;
        QTest::newRow("leading zeros, same value") << "0000201211"
                                                   << "201211" << false;
        // Twenty zeros equal one zero, so the versions tie, yet the next row's extra ".0"
        // component still wins.
        QTest::newRow("many zeros are zero") << "1.00000000000000000000"
                                             << "1.0" << false;
        QTest::newRow("zeros against more numbers") << "1.00000000000000000000"
                                                    << "1.0.0" << true;
        QTest::newRow("long run filled with zeros")
            << "1.2"
            << "1.2.00000000000000000000000000000001" << true;
        // Different letters and punctuation around equal date runs are expected not to make the
        // second newer.
        QTest::newRow("separators around long runs") << "v201210251627-rc1"
                                                     << "201210251627 (1)" << false;
    }
    void ordersVersions()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        // QTEST compares the result with the row's "newer" column and names the row when they
        // differ.
        QTEST(VersionIsNewer(first, second), "newer");
    }
};

// The main made here creates no QApplication, so the comparison runs with no application object.
QTEST_APPLESS_MAIN(TestVersionIsNewer)
#include "tst_versionisnewer.moc"
