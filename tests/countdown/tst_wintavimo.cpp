// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "app/core/App.h"
#include "countdown/ClockFace.h"
#include "countdown/WinTavimo.h"
#include "tests/support/MainLoop.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// Checks the main countdown window: its texts and defaults, the shared instance, where the
// controls sit at three content sizes, the minimum size, the Return key and what closing does.
// QtTest runs init before each test function and cleanup after it, so every test starts from a new
// App and a new window.
class TestWinTavimo : public QObject
{
    Q_OBJECT

private:
    // Parented to the test object; created in init and deleted in cleanup, after the window it was
    // made for.
    App *app_ = nullptr;
    // A QPointer turns null once the window is deleted elsewhere. That lets
    // closingTheWindowEndsTheProgramWithStatusZero see the window go, and makes the delete in
    // cleanup do nothing in that case.
    QPointer<WinTavimo> window_;

    // Sizes the whole window so that its central widget ends up at `size`. For example, a 303x400
    // window around a 303x370 central widget gives an extra of 0x30, so asking for 220x280 resizes
    // the window to 220x310. QTRY_COMPARE polls because the new size can arrive through later
    // events.
    void resizeContent(QSize size)
    {
        const QSize extra = window_->size() - window_->centralWidget()->size();
        window_->resize(size + extra);
        QTRY_COMPARE(window_->centralWidget()->size(), size);
    }

private slots:
    void init()
    {
        app_ = new App(this);
        window_ = WinTavimo::instance();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
    }
    void cleanup()
    {
        // Discard the window without running its close handler, which would
        // end the test program's event loop.
        delete window_;
        delete app_;
    }

    void windowAsDesigned()
    {
        QCOMPARE(window_->windowTitle(), QStringLiteral("Tavimo X"));
        QCOMPARE(window_->centralWidget()->size(), WinTavimo::kDesignSize);
        QCOMPARE(window_->centralWidget()->minimumSize(), QSize(220, 280));
        QVERIFY(window_->isVisible());
        QCOMPARE(window_->StartButton->text(), QStringLiteral("Start"));
        QVERIFY(window_->StartButton->isDefault());
        QCOMPARE(window_->StartButton->toolTip(), QStringLiteral("Begin (or pause) the timer."));
        QCOMPARE(window_->Reset->text(), QStringLiteral("Reset"));
        QVERIFY(!window_->Reset->isDefault());
        QCOMPARE(window_->Reset->toolTip(), QStringLiteral("Reset the timer to zero."));
        QCOMPARE(window_->SecondsLeft->text(), QString());
        QCOMPARE(window_->SecondsLeft->alignment(), Qt::AlignCenter);
        QCOMPARE(window_->SecondsLeft->toolTip(), QStringLiteral("Time left."));
        QCOMPARE(window_->TavimoClock->focusPolicy(), Qt::NoFocus);
    }

    // While the window exists, instance() hands back that same window rather than building
    // another.
    void sharedInstance() { QCOMPARE(WinTavimo::instance(), window_); }

    // The well, clock and seconds label grow with the content, and both 80x20 buttons keep to the
    // bottom right. Start's x is the width less 99 (303 gives 204, 500 gives 401, 220 gives 121),
    // and its y is the height less 40. Reset sits 95 to its left. The well is the width less 26 by
    // the height less 93; 303x370 gives 277x277.
    void controlsFollowTheirAnchors_data()
    {
        QTest::addColumn<QSize>("content");
        QTest::addColumn<QRect>("well");
        QTest::addColumn<QRect>("clock");
        QTest::addColumn<QRect>("secondsLeft");
        QTest::addColumn<QRect>("start");
        QTest::addColumn<QRect>("reset");
        QTest::newRow("design size")
            << QSize(303, 370) << QRect(14, 8, 277, 277) << QRect(20, 14, 264, 264)
            << QRect(14, 298, 270, 20) << QRect(204, 330, 80, 20) << QRect(109, 330, 80, 20);
        QTest::newRow("minimum size")
            << QSize(220, 280) << QRect(14, 8, 194, 187) << QRect(20, 14, 181, 174)
            << QRect(14, 208, 187, 20) << QRect(121, 240, 80, 20) << QRect(26, 240, 80, 20);
        QTest::newRow("larger") << QSize(500, 600) << QRect(14, 8, 474, 507)
                                << QRect(20, 14, 461, 494) << QRect(14, 528, 467, 20)
                                << QRect(401, 560, 80, 20) << QRect(306, 560, 80, 20);
    }
    void controlsFollowTheirAnchors()
    {
        QFETCH(QSize, content);
        resizeContent(content);
        QTEST(window_->ImageWell1->geometry(), "well");
        QTEST(window_->TavimoClock->geometry(), "clock");
        QTEST(window_->SecondsLeft->geometry(), "secondsLeft");
        QTEST(window_->StartButton->geometry(), "start");
        QTEST(window_->Reset->geometry(), "reset");
    }

    // The window is asked for less than its minimum, and the content stops at 220x280, the minimum
    // that windowAsDesigned checks.
    void cannotShrinkBelowTheMinimum()
    {
        const QSize extra = window_->size() - window_->centralWidget()->size();
        window_->resize(QSize(100, 100) + extra);
        QTRY_COMPARE(window_->centralWidget()->size(), QSize(220, 280));
    }

    // The key press only reaches the window once it is active, so the test waits for that first.
    // The spy counts the clicks of the default StartButton.
    void returnPressesTheStartButton()
    {
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_));
        QSignalSpy clicked(window_->StartButton, &QPushButton::clicked);
        QTest::keyClick(window_, Qt::Key_Return);
        QTRY_COMPARE(clicked.count(), 1);
    }

    // The window's close handler ends the event loop (see cleanup), so the close is made inside
    // the loop that runMainLoop runs. The status it returns is compared with zero.
    void closingTheWindowEndsTheProgramWithStatusZero()
    {
        QCOMPARE(runMainLoop([this] { window_->close(); }), 0);
        // Closing discards the window; the next request builds a new one.
        QTRY_VERIFY(window_.isNull());
    }
};

QTEST_MAIN(TestWinTavimo)
#include "tst_wintavimo.moc"
