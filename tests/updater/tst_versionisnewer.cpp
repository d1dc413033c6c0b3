// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "updater/VersionIsNewer.h"

#include <QTest>

class TestVersionIsNewer : public QObject
{
    Q_OBJECT

private slots:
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
        QTest::newRow("more numbers is newer") << "1.2"
                                               << "1.2.0" << true;
        QTest::newRow("fewer numbers is older") << "1.2.0"
                                                << "1.2" << false;
        QTest::newRow("numbers, not text") << "2.0"
                                           << "10.0" << true;
        QTest::newRow("leading zeros") << "1.02"
                                       << "1.2" << false;
        QTest::newRow("beta number") << "1.2"
                                     << "1.2b3" << true;
        QTest::newRow("beta against release") << "1.2b3"
                                              << "1.2" << false;
        QTest::newRow("release not newer than its beta") << "1.0b2"
                                                         << "1.0" << false;
        QTest::newRow("letters separate") << "v1.5"
                                          << "1.5" << false;
        QTest::newRow("build numbers") << "1.5 (200)"
                                       << "1.5 (201)" << true;
        QTest::newRow("empty against 1.0") << ""
                                           << "1.0" << true;
        QTest::newRow("empty against 0") << ""
                                         << "0" << true;
        QTest::newRow("both empty") << ""
                                    << "" << false;
        QTest::newRow("1.0 against empty") << "1.0"
                                           << "" << false;
        QTest::newRow("double separator") << "1..2"
                                          << "1.2" << false;
        QTest::newRow("other scripts' digits separate") << "1"
                                                        << "1.\u0662" << false;
        QTest::newRow("saturates, no overflow") << "99999999999999999999"
                                                << "2147483647" << false;
        QTest::newRow("saturated equals the largest") << "2147483647.1"
                                                      << "99999999999999999999.2" << true;
        QTest::newRow("just past 32 bits") << "2147483648"
                                           << "2147483646" << false;
    }
    void ordersVersions()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QTEST(VersionIsNewer(first, second), "newer");
    }
};

QTEST_APPLESS_MAIN(TestVersionIsNewer)
#include "tst_versionisnewer.moc"
