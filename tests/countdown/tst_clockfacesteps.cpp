// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// Each step of a count paints the wedge on a view of only the pixels it may
// change. At every device pixel ratio (the test runs at several), what the
// face shows after each step is what painting the whole wedge on the whole
// canvas, clipped to the area the face repaints, gives.
#include "ClockFace.h"
#include "Wedge.h"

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
    void initTestCase() { qInfo("device pixel ratio %g", qApp->devicePixelRatio()); }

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
