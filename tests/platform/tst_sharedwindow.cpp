// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "platform/widgets/SharedWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QScreen>
#include <QTest>

namespace {

// A window that may refuse to close, as a window with unsaved work would.
class Window : public QWidget
{
public:
    // A fixed size gives a known frame whose centre can be compared with the screen's.
    Window() { setFixedSize(200, 100); }
    bool refuseClose = false;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (refuseClose)
            event->ignore();
        else
            event->accept();
        // Called after accept or ignore has been set, so SharedWindow sees the outcome: an
        // accepted close ends the instance at once, an ignored one keeps it.
        SharedWindow<Window>::closed(this, event);
    }
};

using Shared = SharedWindow<Window>;

} // namespace

class TestSharedWindow : public QObject
{
    Q_OBJECT

private:
    int builds_ = 0;

    // By default the window is shown as soon as it is built and centred the first time it appears.
    Window *request(int options = Shared::ShownWhenBuilt | Shared::CentredWhenFirstShown)
    {
        // The builder runs only when no instance exists; builds_ counts how often that happened.
        return Shared::instance(
            [this] {
                ++builds_;
                return new Window;
            },
            options);
    }

private slots:
    void init() { builds_ = 0; }
    // Deleting the instance directly, without a close, must be enough for existing() to become
    // null.
    void cleanup()
    {
        delete Shared::existing();
        QVERIFY(!Shared::existing());
    }

    void oneInstanceBuiltOnFirstRequest()
    {
        QVERIFY(!Shared::existing());
        QCOMPARE(builds_, 0);
        Window *first = request();
        QCOMPARE(builds_, 1);
        QVERIFY(first->isVisible());
        // An accepted close deletes the window, because SharedWindow sets this attribute on what
        // it builds.
        QVERIFY(first->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(request(), first);
        QCOMPARE(Shared::existing(), first);
        QCOMPARE(builds_, 1);
    }

    void hiddenUntilShown()
    {
        Window *window = request(Shared::Hidden);
        QVERIFY(!window->isVisible());
        Shared::show(window);
        QVERIFY(window->isVisible());
    }

    // Qt deletes a closed window only when the event loop comes round again;
    // a request before then gets a new window, not the one on its way out.
    void acceptedCloseEndsTheInstanceAtOnce()
    {
        // A QPointer, so the deferred deletion can be watched without touching a dangling pointer.
        const QPointer<Window> closed = request();
        QVERIFY(closed->close());
        QVERIFY(closed); // not deleted yet
        QVERIFY(!Shared::existing());
        Window *next = request();
        QVERIFY(next != closed);
        QCOMPARE(builds_, 2);
        // Waits for the event loop to carry out the deletion that close() scheduled.
        QTRY_VERIFY(closed.isNull());
        QCOMPARE(Shared::existing(), next);
    }

    void closingAHiddenWindowEndsItToo()
    {
        const QPointer<Window> closed = request(Shared::Hidden);
        QVERIFY(closed->close());
        QVERIFY(!Shared::existing());
        QTRY_VERIFY(closed.isNull());
    }

    void refusedCloseKeepsTheInstance()
    {
        Window *window = request();
        window->refuseClose = true;
        // close() returns false when closeEvent ignored the event.
        QVERIFY(!window->close());
        QCOMPARE(Shared::existing(), window);
        QCOMPARE(request(), window);
        QVERIFY(window->isVisible());
        window->refuseClose = false;
    }

    // A window that goes away without a close (deleted by its owner) is not
    // handed out afterwards either.
    void deletedWindowIsNotHandedOut()
    {
        // The window is deleted without any close event, yet it must not be handed out afterwards.
        delete request();
        QVERIFY(!Shared::existing());
        QVERIFY(request());
        QCOMPARE(builds_, 2);
    }

    void centredWhenFirstShownOnly()
    {
        Window *window = request(Shared::Hidden | Shared::CentredWhenFirstShown);
        // Placed off-centre before the first show, so centring can be seen to move it.
        window->move(3, 4);
        Shared::show(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // Allows one pixel of offset in all, counting both axes together.
        QVERIFY2((window->frameGeometry().center() - centre).manhattanLength() <= 1,
                 qPrintable(QStringLiteral("frame centre %1,%2")
                                .arg(window->frameGeometry().center().x())
                                .arg(window->frameGeometry().center().y())));

        // Moved by the user, hidden and shown again: it stays where it was put.
        window->move(30, 40);
        window->hide();
        Shared::show(window);
        // Centring happens only on the first show; later shows keep the user's position.
        QCOMPARE(window->pos(), QPoint(30, 40));
    }

    void notCentredUnlessAsked()
    {
        Window *window = request(Shared::Hidden);
        window->move(3, 4);
        Shared::show(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->pos(), QPoint(3, 4));
    }

    void showBringsAMinimizedWindowBackInFront()
    {
        Window *window = request();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->showMinimized();
        QTRY_VERIFY(window->isMinimized());
        Shared::show(window);
        QVERIFY(!window->isMinimized());
        // Shown again, the window must also become the active window, not just un-minimized.
        QTRY_COMPARE(QApplication::activeWindow(), window);
    }
};

QTEST_MAIN(TestSharedWindow)
#include "tst_sharedwindow.moc"
