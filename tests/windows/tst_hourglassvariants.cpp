// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// Which drawing of the picture serves which device pixel ratio.
#include "tests/support/FixedResourceFolder.h"
#include "windows/Hourglass100x100.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

bool save(const QTemporaryDir &dir, const QString &name, int side, const QColor &colour)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return image.save(dir.filePath(name));
}

} // namespace

class TestHourglassVariants : public QObject
{
    Q_OBJECT

private slots:
    // One run, in this order: every picture is kept once it was read.
    void eachRatioGetsItsDrawing()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        FixedResourceFolder folder(dir.path());
        Seam<ResourceFolder>::Override useFolder(folder);
        const QColor plain(200, 0, 0), fine(0, 160, 0), finest(0, 0, 220);
        QVERIFY(save(dir, QStringLiteral("Hourglass100x100.png"), 100, plain));

        // No variant to hand: the picture itself, for the screen to scale.
        const QImage alone = Hourglass100x100(2.0);
        QCOMPARE(alone.size(), QSize(100, 100));
        QCOMPARE(alone.devicePixelRatio(), 1.0);
        QCOMPARE(alone.pixelColor(50, 50), plain);

        // Variants that appear later are still found.
        QVERIFY(save(dir, QStringLiteral("Hourglass100x100@1.5x.png"), 150, fine));
        QVERIFY(save(dir, QStringLiteral("Hourglass100x100@2x.png"), 200, finest));

        struct Case
        {
            qreal ratio;
            int side;
            QColor colour;
        };
        const Case cases[] = {
            {0.75, 100, plain},  {1.0, 100, plain},  {1.25, 125, fine},  {1.5, 150, fine},
            {1.75, 175, finest}, {2.0, 200, finest}, {3.0, 300, finest},
        };
        for (const Case &expected : cases) {
            const QImage shown = Hourglass100x100(expected.ratio);
            const QString row = QStringLiteral("ratio %1").arg(expected.ratio);
            QVERIFY2(shown.size() == QSize(expected.side, expected.side), qPrintable(row));
            // Always 100 x 100 points.
            const qreal ratio = std::max<qreal>(expected.ratio, 1.0);
            QVERIFY2(qFuzzyCompare(shown.devicePixelRatio(), ratio), qPrintable(row));
            QVERIFY2(shown.pixelColor(expected.side / 2, expected.side / 2) == expected.colour,
                     qPrintable(row));
        }

        // Read once: gone from the disk, still drawn.
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("Hourglass100x100@2x.png"))));
        QCOMPARE(Hourglass100x100(2.0).pixelColor(100, 100), finest);
    }
};

QTEST_MAIN(TestHourglassVariants)
#include "tst_hourglassvariants.moc"
