// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// What a step of a count repaints: the slice the new wedge adds and the
// seconds text, without a layout pass.
#include "app/core/App.h"
#include "countdown/ClockFace.h"
#include "countdown/Wedge.h"
#include "countdown/WinTavimo.h"
#include "tests/support/FakeSoundLoader.h"
#include "tests/support/FakeTickClock.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace {

// Notes every paint of the window's widgets, as a region of the window, and
// every layout request of any object.
class Recorder : public QObject
{
public:
    explicit Recorder(QWidget *window) : window_(window) { qApp->installEventFilter(this); }
    ~Recorder() override { qApp->removeEventFilter(this); }
    Q_DISABLE_COPY_MOVE(Recorder)

    void reset()
    {
        painted.clear();
        layoutRequests = 0;
    }
    QRegion paintedIn(const QWidget *widget) const { return painted.value(widget); }
    QRegion allPainted() const
    {
        QRegion all;
        for (const QRegion &region : painted)
            all += region;
        return all;
    }

    QHash<const QWidget *, QRegion> painted; // in window coordinates
    int layoutRequests = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++layoutRequests;
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget == window_ || window_->isAncestorOf(widget)) {
                const QPoint offset = widget->mapTo(window_, QPoint());
                painted[widget] += static_cast<QPaintEvent *>(event)->region().translated(offset);
            }
        }
        return false;
    }

private:
    QWidget *window_;
};

// A point of the face's 264 x 264 ellipse at `degrees` clockwise from three
// o'clock, `fraction` of the way out from the centre.
QPoint onFace(double degrees, double fraction)
{
    const double radians = degrees / Wedge::kDegreesPerRadian;
    return QPoint(qRound(132 + fraction * 132 * std::cos(radians)),
                  qRound(132 + fraction * 132 * std::sin(radians)));
}

} // namespace

class TestCountdownRepaint : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FakeTickClock> clock_;
    std::unique_ptr<Seam<TickClock>::Override> useClock_;
    FakeSoundLoader loader_;
    std::unique_ptr<Seam<SoundLoader>::Override> useLoader_;
    std::unique_ptr<App> app_;
    QPointer<WinTavimo> window_;

    // Runs the count to `tick` ticks after it started and waits until the
    // face has been painted.
    void stepTo(Recorder &recorder, qint32 origin, qint32 tick)
    {
        settle(recorder);
        clock_->advance(TickClock::ticksBetween(clock_->ticks(), origin + tick));
        QTRY_VERIFY(!recorder.paintedIn(window_->TavimoClock).isEmpty());
    }

    // Lets the window finish painting what is pending: until a pass of the
    // event loop paints nothing more.
    static void settle(Recorder &recorder)
    {
        for (int pass = 0; pass < 50; ++pass) {
            recorder.reset();
            QTest::qWait(100);
            if (recorder.painted.isEmpty() && recorder.layoutRequests == 0)
                return;
        }
    }

private slots:
    void init()
    {
        clock_ = std::make_unique<FakeTickClock>();
        useClock_ = std::make_unique<Seam<TickClock>::Override>(*clock_);
        useLoader_ = std::make_unique<Seam<SoundLoader>::Override>(loader_);
        app_ = std::make_unique<App>();
        app_->CurrentTicker = app_->CurrentWarning = app_->CurrentBuzzer = QStringLiteral("None");
        window_ = WinTavimo::instance();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
    }
    void cleanup()
    {
        delete window_;
        app_.reset();
        useLoader_.reset();
        useClock_.reset();
        clock_.reset();
    }

    // Steps 2 and 3 of a one-minute count add slices of 6 degrees at twelve
    // o'clock: only they and the seconds text are painted.
    void stepRepaintsTheNewSliceAndTheText_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("second step") << 1;
        QTest::newRow("third step") << 2;
        QTest::newRow("sixteenth step, past three o'clock") << 15;
    }
    void stepRepaintsTheNewSliceAndTheText()
    {
        QFETCH(int, step);
        Recorder recorder(window_);
        const qint32 origin = clock_->ticks();
        window_->StartButton->click();
        stepTo(recorder, origin, (step - 1) * 61);
        stepTo(recorder, origin, step * 61);

        QCOMPARE(recorder.layoutRequests, 0);
        ClockFace *face = window_->TavimoClock;
        const QPoint faceOffset = face->mapTo(window_, QPoint());
        const QRegion facePainted = recorder.paintedIn(face).translated(-faceOffset);
        // The middle of the new slice, well inside the ellipse, is painted;
        // points of the face far from it are not.
        const double from = -90 + 6 * (step - 1);
        QVERIFY(facePainted.contains(onFace(from + 3, 0.6)));
        for (const double degrees : {from + 90, from + 180, from + 270})
            QVERIFY2(!facePainted.contains(onFace(degrees, 0.6)),
                     qPrintable(QString::number(degrees)));
        QVERIFY(facePainted.boundingRect().width() * facePainted.boundingRect().height() <
                face->width() * face->height() / 4);

        // Beyond the slice only the seconds text; the buttons not at all.
        const QRegion text = window_->SecondsLeft->geometry().translated(
            window_->SecondsLeft->parentWidget()->mapTo(window_, QPoint()));
        QVERIFY(!recorder.paintedIn(window_->SecondsLeft).isEmpty());
        QCOMPARE(recorder.allPainted() - text - recorder.paintedIn(face), QRegion());
        QVERIFY(recorder.paintedIn(window_->StartButton).isEmpty());
        QVERIFY(recorder.paintedIn(window_->Reset).isEmpty());
    }

    // The first step clears the face and draws the disc: it may repaint all
    // of it, and the face shows the disc.
    void firstStepRepaintsTheFace()
    {
        Recorder recorder(window_);
        window_->StartButton->click();
        clock_->runDue();
        QTRY_VERIFY(recorder.paintedIn(window_->TavimoClock)
                        .contains(window_->TavimoClock->geometry().translated(
                            window_->TavimoClock->parentWidget()->mapTo(window_, QPoint()))));
        QCOMPARE(qAlpha(window_->TavimoClock->image().pixel(100, 100)), 255);
    }

    // A resize lays the window out again and repaints the face whole.
    void resizeRepaintsTheWholeFace()
    {
        Recorder recorder(window_);
        window_->StartButton->click();
        clock_->runDue();
        QTRY_VERIFY(!recorder.paintedIn(window_->TavimoClock).isEmpty());
        recorder.reset();
        window_->resize(window_->size() + QSize(40, 40));
        QTRY_COMPARE(window_->TavimoClock->size(), QSize(304, 304));
        const QRect faceRect = window_->TavimoClock->geometry().translated(
            window_->TavimoClock->parentWidget()->mapTo(window_, QPoint()));
        QTRY_VERIFY(recorder.paintedIn(window_->TavimoClock).contains(faceRect));
    }
};

QTEST_MAIN(TestCountdownRepaint)
#include "tst_countdownrepaint.moc"
