// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// The clock face on a screen of device pixel ratio 2: drawn at full
// resolution, with the same colours at the same places as at ratio 1.
#include "app/core/App.h"
#include "countdown/ClockFace.h"
#include "countdown/WinTavimo.h"
#include "tests/support/FakeSoundLoader.h"
#include "tests/support/FakeTickClock.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// In face coordinates at 264 x 264: the middle of each quarter of the wedge's
// circle, all on the disc; a point of the disc outside the wedge's circle.
const QList<QPoint> kQuarters{{160, 104}, {160, 160}, {104, 160}, {104, 104}};
constexpr QPoint kDiscOnly{35, 35};

// Blocks of 2 x 2 device pixels whose pixels differ: none in a picture drawn
// at ratio 1 and then doubled.
int mixedBlocks(const QImage &image)
{
    int mixed = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb first = image.pixel(x, y);
            if (image.pixel(x + 1, y) != first || image.pixel(x, y + 1) != first ||
                image.pixel(x + 1, y + 1) != first)
                ++mixed;
        }
    return mixed;
}

} // namespace

class TestClockFaceHiDpi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

    void countIsDrawnAtFullResolution()
    {
        FakeTickClock clock;
        Seam<TickClock>::Override useClock(clock);
        FakeSoundLoader loader;
        Seam<SoundLoader>::Override useLoader(loader);
        App app;
        app.CurrentMinutes = 0;
        app.CurrentSeconds = 4;
        app.CurrentTicker = app.CurrentWarning = app.CurrentBuzzer = QStringLiteral("None");
        const QPointer<WinTavimo> window = WinTavimo::instance();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->StartButton->click();
        clock.advance(61); // the second step: a quarter

        const QImage face = window->TavimoClock->image();
        QCOMPARE(face.devicePixelRatio(), 2.0);
        QCOMPARE(face.size(), QSize(528, 528));
        const QRgb disc = face.pixel(kDiscOnly * 2);
        const QRgb wedge = face.pixel(kQuarters.first() * 2);
        QCOMPARE(qAlpha(disc), 255);
        QCOMPARE(qAlpha(wedge), 255);
        QVERIFY(wedge != disc);
        for (const QPoint &point : kQuarters.mid(1))
            QCOMPARE(face.pixel(point * 2), disc);

        // On screen the edges are smoothed at device pixels, not doubled.
        QTRY_VERIFY(mixedBlocks(window->TavimoClock->grab().toImage()) > 100);
        delete window;
    }
};

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    TestClockFaceHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_clockfacehidpi.moc"
