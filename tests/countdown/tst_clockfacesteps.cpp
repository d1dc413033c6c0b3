// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// The face paints each shape on a view of only the pixels it may change. At
// every device pixel ratio (the test runs at several), the disc is what one
// drawing of it gives, and what the face shows after each step of a count is
// what painting the whole wedge on the whole canvas, clipped to the area the
// face repaints, gives.
#include "countdown/ClockFace.h"
#include "countdown/Wedge.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTest>

namespace {

// The area of the face repainted since the last reset, in face coordinates.
class RepaintedArea : public QObject
{
public:
    explicit RepaintedArea(QWidget *face) : face_(face) { face->installEventFilter(this); }
    QRegion area;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == face_ && event->type() == QEvent::Paint)
            area += static_cast<QPaintEvent *>(event)->region();
        return false;
    }

private:
    QWidget *face_;
};

// The wedge as the count draws it on a face of `size`: from twelve o'clock,
// clockwise, over the ellipse that fills the face.
QPainterPath wedgePath(QSize size, qint64 secondsLeft, qint64 length)
{
    const QPoint centre(size.width() / 2, size.height() / 2);
    const QRectF bounds(centre.x() - size.width() / 2.0, centre.y() - size.height() / 2.0,
                        size.width(), size.height());
    QPainterPath path(bounds.center());
    path.arcTo(bounds, -Wedge::kStartAngle * Wedge::kDegreesPerRadian,
               -Wedge::sweep(secondsLeft, length) * Wedge::kDegreesPerRadian);
    path.closeSubpath();
    return path;
}

} // namespace

class TestClockFaceSteps : public QObject
{
    Q_OBJECT

private slots:
    // Each run paints at the ratio it was started for.
    void initTestCase()
    {
        QCOMPARE(qApp->devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
    }

    // The disc's faint outline is drawn in bands, each on a view of its own
    // rows; the pixels are those of one drawing on the whole canvas.
    void discIsDrawnAsInOneGo()
    {
        ClockFace face;
        face.resize(264, 264);
        const QColor fill(200, 30, 90);
        const QColor outline(20, 220, 40);
        face.drawEllipse({200, 200}, {100, 100}, fill, outline, 2, 2);

        const qreal ratio = face.devicePixelRatioF();
        QImage expected(QSize(264, 264) * ratio, QImage::Format_ARGB32_Premultiplied);
        expected.setDevicePixelRatio(ratio);
        expected.fill(Qt::transparent);
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(QRectF(0, 0, 200, 200));
        QColor faint = outline;
        faint.setAlphaF(0.02);
        painter.setPen(QPen(faint, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(0, 0, 200, 200));
        painter.end();
        QCOMPARE(face.image(), expected);
    }

    void stepPaintsTheWholeWedgeWhereItRepaints_data()
    {
        QTest::addColumn<qint64>("length");
        QTest::addColumn<QSize>("size");
        QTest::newRow("zero seconds") << qint64(0) << QSize(264, 264);
        QTest::newRow("one second") << qint64(1) << QSize(264, 264);
        QTest::newRow("seven seconds") << qint64(7) << QSize(264, 264);
        QTest::newRow("one minute") << qint64(60) << QSize(264, 264);
        QTest::newRow("97 seconds on an odd face") << qint64(97) << QSize(301, 237);
    }
    void stepPaintsTheWholeWedgeWhereItRepaints()
    {
        QFETCH(qint64, length);
        QFETCH(QSize, size);
        ClockFace face;
        face.resize(size);
        face.show();
        QVERIFY(QTest::qWaitForWindowExposed(&face));
        face.clear();
        face.drawEllipse({200, 200}, {100, 100}, QColor(200, 30, 90), QColor(20, 220, 40), 2, 2);
        QImage expected = face.image();
        const QColor fill(30, 140, 200);
        const Wedge wedge(fill);
        RepaintedArea repainted(&face);

        for (qint64 n = length; n >= 0; --n) {
            repainted.area = QRegion();
            wedge.draw(face, n, length);
            QTRY_VERIFY(!repainted.area.isEmpty());

            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setClipRegion(repainted.area);
            painter.fillPath(wedgePath(size, n, length), fill);
            painter.end();
            QVERIFY2(face.image() == expected, qPrintable(QStringLiteral("%1 left").arg(n)));
        }
    }
};

QTEST_MAIN(TestClockFaceSteps)
#include "tst_clockfacesteps.moc"
