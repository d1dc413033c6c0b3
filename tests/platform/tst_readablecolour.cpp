// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "platform/widgets/ReadableColour.h"

#include <QColor>
#include <QTest>

class TestReadableColour : public QObject
{
    Q_OBJECT

private slots:
    void contrastFormula()
    {
        QCOMPARE(ReadableColour::contrast(Qt::black, Qt::white), 21.0);
        QCOMPARE(ReadableColour::contrast(Qt::white, Qt::white), 1.0);
        // The WCAG example: #777 on white is just short of AA.
        QVERIFY(ReadableColour::contrast(QColor(0x77, 0x77, 0x77), Qt::white) < 4.5);
        QVERIFY(ReadableColour::contrast(QColor(0x76, 0x76, 0x76), Qt::white) >= 4.5);
    }
};

QTEST_GUILESS_MAIN(TestReadableColour)
#include "tst_readablecolour.moc"
