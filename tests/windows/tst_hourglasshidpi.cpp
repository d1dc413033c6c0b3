// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// The About window's picture at the screen's device pixel ratio (run at 1, and
// with QT_SCALE_FACTOR at 1.5 and 2): shown at 100 x 100 points made of as many
// device pixels, drawn for that ratio rather than scaled up.
#include "platform/desktop/ResourceFolder.h"
#include "windows/Hourglass100x100.h"
#include "windows/WinAbout.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTest>

namespace {

// How sharp a picture is: the sum of the squared differences between
// neighbouring device pixels, over the three channels. An edge that takes one
// pixel counts twice as much as the same edge smeared over two.
double edgeEnergy(const QImage &image)
{
    double energy = 0;
    const auto step = [](QRgb a, QRgb b) {
        const double red = qRed(a) - qRed(b), green = qGreen(a) - qGreen(b),
                     blue = qBlue(a) - qBlue(b);
        return red * red + green * green + blue * blue;
    };
    for (int y = 0; y + 1 < image.height(); ++y)
        for (int x = 0; x + 1 < image.width(); ++x) {
            energy += step(image.pixel(x, y), image.pixel(x + 1, y));
            energy += step(image.pixel(x, y), image.pixel(x, y + 1));
        }
    return energy;
}

} // namespace

class TestHourglassHiDpi : public QObject
{
    Q_OBJECT

private slots:
    void shownAtDevicePixels()
    {
        const qreal ratio = qApp->devicePixelRatio();
        qInfo("device pixel ratio %g", ratio);
        const int side = qRound(100 * ratio);

        WinAbout *about = WinAbout::instance();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        const QPixmap pixmap = about->Canvas1->pixmap();
        QCOMPARE(pixmap.size(), QSize(side, side));
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(100, 100));

        // What the screen gets is the drawing made for its ratio, pixel for
        // pixel, cut off at the 69-point-wide area.
        const QString file = ratio == 1.0 ? QStringLiteral("Hourglass100x100.png")
                                          : QStringLiteral("Hourglass100x100@%1x.png").arg(ratio);
        const QImage drawn(ResourceFolder::current().filePath(file));
        QCOMPARE(drawn.size(), QSize(side, side));
        const QImage shown = about->Canvas1->grab().toImage();
        QCOMPARE(shown.size(), QSize(qRound(69 * ratio), side));
        QImage expected(shown.size(), QImage::Format_ARGB32_Premultiplied);
        expected.setDevicePixelRatio(ratio);
        expected.fill(about->palette().color(QPalette::Window));
        {
            QPainter painter(&expected);
            QImage unscaled = drawn;
            unscaled.setDevicePixelRatio(ratio);
            painter.drawImage(0, 0, unscaled);
        }
        const QImage shownRgb = shown.convertToFormat(QImage::Format_RGB32);
        const QImage expectedRgb = expected.convertToFormat(QImage::Format_RGB32);
        int differing = 0;
        for (int y = 0; y < shownRgb.height(); ++y)
            for (int x = 0; x < shownRgb.width(); ++x)
                differing += shownRgb.pixel(x, y) != expectedRgb.pixel(x, y);
        QCOMPARE(differing, 0);

        if (ratio > 1.0) {
            // Edges a device pixel wide, where the 100 x 100 picture scaled
            // up, as it was shown before, smears each over more.
            QLabel before;
            before.setPixmap(QPixmap::fromImage(Hourglass100x100()));
            before.setFixedSize(69, 100);
            const double now = edgeEnergy(shownRgb);
            const double then =
                edgeEnergy(before.grab().toImage().convertToFormat(QImage::Format_RGB32));
            qInfo("edge energy: %.0f drawn for the ratio, %.0f scaled up (%.2f:1)", now, then,
                  now / then);
            QVERIFY(now > 1.3 * then);
        }

        // Told that it is on another screen, the window draws the picture
        // again for that screen's ratio.
        about->Canvas1->setPixmap(QPixmap());
        QEvent moved(QEvent::ScreenChangeInternal);
        QCoreApplication::sendEvent(about, &moved);
        QCOMPARE(about->Canvas1->pixmap().size(), QSize(side, side));
        QCOMPARE(about->Canvas1->pixmap().devicePixelRatio(), ratio);
        delete about;
    }
};

QTEST_MAIN(TestHourglassHiDpi)
#include "tst_hourglasshidpi.moc"
