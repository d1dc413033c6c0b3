// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "app/core/App.h"
#include "platform/common/BuildConfig.h"
#include "tests/support/FakeAppInfo.h"
#include "tests/support/FakeSystemAlert.h"
#include "tests/support/RecordingUrlOpener.h"
#include "windows/WinAbout.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <memory>

class TestWinAbout : public QObject
{
    Q_OBJECT

private:
    // A new App is made before each test and deleted after it, so no test sees another's App.
    App *app_ = nullptr;
    // A QPointer, so it turns null once the window deletes itself after closing; tests wait on
    // that with isNull, and cleanup's delete does nothing when the window is already gone.
    QPointer<WinAbout> window_;

    // Gets the shared window, shows it and waits until it is on screen. A failed QVERIFY here
    // returns only from this helper, so the calling test goes on after the failure is recorded.
    void openWindow()
    {
        window_ = WinAbout::instance();
        window_->Show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
    }

private slots:
    // init and cleanup run around every test function and every data row.
    void init() { app_ = new App(this); }
    void cleanup()
    {
        delete window_;
        delete app_;
    }

    // Checks the fixed layout: one minimize button but no maximize, a size that cannot change, the
    // place of the picture and the labels, texts taken from BuildConfig, and which labels look and
    // act as links.
    void windowAsDesigned()
    {
        openWindow();
        QCOMPARE(window_->windowTitle(), QStringLiteral("About Tavimo"));
        QCOMPARE(window_->size(), QSize(365, 192));
        QCOMPARE(window_->windowType(), Qt::Window);
        QVERIFY(window_->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!window_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes are what keep the window from being resized.
        QCOMPARE(window_->minimumSize(), window_->maximumSize());
        // The picture area is 69 points wide, narrower than the 100-point picture, so only its
        // left part shows.
        QCOMPARE(window_->Canvas1->geometry(), QRect(20, 14, 69, 100));
        QCOMPARE(window_->StatAppName->geometry(), QRect(101, 14, 244, 33));
        QCOMPARE(window_->StaticText5->geometry(), QRect(101, 152, 244, 20));

        QCOMPARE(window_->StatAppName->text(), QStringLiteral("Tavimo"));
        QVERIFY(window_->StatAppName->font().bold());
        QCOMPARE(window_->StaticText3->text(), QStringLiteral("Countdown timing system\n") +
                                                   QString::fromUtf8(BuildConfig::kCopyright));
        QCOMPARE(window_->StaticText4->text(), QString::fromUtf8(BuildConfig::kContactEmail));
        QCOMPARE(window_->StaticText5->text(), QString::fromUtf8(BuildConfig::kWebHost));
        QCOMPARE(window_->StaticText4->toolTip(), QStringLiteral("Click to send email."));
        QCOMPARE(window_->StaticText5->toolTip(), QStringLiteral("Click to access web site."));
        // StaticText4 is the e-mail link and StaticText5 the web link; both are blue with a
        // pointing hand.
        for (const QLabel *link : {window_->StaticText4, window_->StaticText5}) {
            QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
            QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        }
        // Only the links change the pointer; the window and the name keep the arrow.
        QCOMPARE(window_->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(window_->StatAppName->cursor().shape(), Qt::ArrowCursor);
    }

    // Each row gives the reported name and version numbers and the expected line: the name, " v",
    // the major number, a dot and the minor number with no padding, so 2 and 5 give "v2.5" and 2
    // and 10 give "v2.10".
    void versionLine_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("line");
        QTest::newRow("two digits of minor") << "Tavimo" << 2 << 10 << "Tavimo v2.10";
        QTest::newRow("one digit") << "Tavimo" << 2 << 5 << "Tavimo v2.5";
        QTest::newRow("zero minor") << "Tavimo" << 1 << 0 << "Tavimo v1.0";
        QTest::newRow("reported name") << "Tavimo Beta" << 3 << 1 << "Tavimo Beta v3.1";
    }
    void versionLine()
    {
        QFETCH(QString, name);
        QFETCH(int, major);
        QFETCH(int, minor);
        // The version string is never expected in the line; only the numbers and the name are.
        FakeAppInfo info(QStringLiteral("ignored"), major, minor, name);
        // The override lasts to the end of this function and is in place before openWindow builds
        // the window.
        Seam<AppInfo>::Override useInfo(info);
        openWindow();
        QTEST(window_->DateModified->text(), "line");
    }

    // The first window is closed by a click on empty background and must be deleted before the app
    // info changes. The second window then has to show 1.2, so the line cannot be kept from the
    // first window.
    void versionLineIsBuiltAgainForANewWindow()
    {
        FakeAppInfo first(QStringLiteral("1.0"), 1, 0);
        // Held in a unique_ptr so the first override can end before the second one starts, not at
        // the end of the function.
        auto useFirst = std::make_unique<Seam<AppInfo>::Override>(first);
        openWindow();
        QTest::mouseClick(window_, Qt::LeftButton, {}, QPoint(40, 160));
        QTRY_VERIFY(window_.isNull());
        useFirst.reset();
        FakeAppInfo second(QStringLiteral("1.2"), 1, 2);
        Seam<AppInfo>::Override useSecond(second);
        openWindow();
        QCOMPARE(window_->DateModified->text(), QStringLiteral("Tavimo v1.2"));
    }

    // Each row gives which link is clicked, whether the opener reports success, whether it raises
    // an error, the encoded address expected and the number of alert beeps expected.
    void linkOpensItsAddress_data()
    {
        const QString email = QString::fromUtf8(BuildConfig::kContactEmail);
        const QString host = QString::fromUtf8(BuildConfig::kWebHost);
        QTest::addColumn<bool>("mail");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("throws");
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<int>("beeps");
        // The subject's space is written as %20 because the check compares the encoded form of the
        // URL.
        const QByteArray mailto = "mailto:" + email.toUtf8() + "?subject=Message%20from%20Merlow";
        const QByteArray home = "https://" + host.toUtf8() + "/";
        QTest::newRow("e-mail") << true << true << false << mailto << 0;
        QTest::newRow("web") << false << true << false << home << 0;
        // No program for the address: the call has no error, so nothing is reported.
        QTest::newRow("e-mail not handled") << true << false << false << mailto << 0;
        QTest::newRow("web not handled") << false << false << false << home << 0;
        // Only an error raised by the call itself sounds the alert.
        QTest::newRow("e-mail raises an error") << true << false << true << mailto << 1;
        QTest::newRow("web raises an error") << false << false << true << home << 1;
    }
    void linkOpensItsAddress()
    {
        QFETCH(bool, mail);
        QFETCH(bool, opens);
        QFETCH(bool, throws);
        QFETCH(QByteArray, url);
        QFETCH(int, beeps);
        // The opener records every URL it is asked to open; succeeds and throws set how each call
        // ends.
        RecordingUrlOpener opener;
        opener.succeeds = opens;
        opener.throws = throws;
        Seam<UrlOpener>::Override useOpener(opener);
        FakeSystemAlert alert;
        Seam<SystemAlert>::Override useAlert(alert);
        openWindow();

        QTest::mouseClick(mail ? window_->StaticText4 : window_->StaticText5, Qt::LeftButton);
        // Exactly one address is opened per click, whatever the outcome.
        QCOMPARE(opener.opened.size(), 1);
        QCOMPARE(opener.opened.first().toEncoded(), url);
        QCOMPARE(alert.beeps, beeps);
        // Neither a link nor its failure closes the window.
        QTest::qWait(0);
        QVERIFY(!window_.isNull());
        QVERIFY(window_->isVisible());
    }

    // A double click is two presses of the button on the link: the address is
    // opened for each, and the window stays open. The clicks go through the
    // window system's path, which turns the second press into a double click.
    void doubleClickOnALinkOpensItTwiceAndKeepsTheWindow_data()
    {
        QTest::addColumn<bool>("mail");
        QTest::newRow("e-mail") << true;
        QTest::newRow("web") << false;
    }
    void doubleClickOnALinkOpensItTwiceAndKeepsTheWindow()
    {
        QFETCH(bool, mail);
        RecordingUrlOpener opener;
        Seam<UrlOpener>::Override useOpener(opener);
        openWindow();
        const QLabel *link = mail ? window_->StaticText4 : window_->StaticText5;
        // The point is in window coordinates because the clicks go to the window handle, not to
        // the label.
        const QPoint where = link->mapTo(window_, link->rect().center());

        QTest::mouseDClick(window_->windowHandle(), Qt::LeftButton, {}, where);
        QTest::qWait(0);
        QVERIFY(!window_.isNull());
        QVERIFY(window_->isVisible());
        // Both entries are the window's own address for that link, one per press.
        QCOMPARE(opener.opened, QList<QUrl>({mail ? WinAbout::MailUrl() : WinAbout::WebUrl(),
                                             mail ? WinAbout::MailUrl() : WinAbout::WebUrl()}));
    }

    // Points in window coordinates on empty background, on the picture and on the name; a click on
    // any of them must close the window.
    void clickOnTheBackgroundClosesTheWindow_data()
    {
        QTest::addColumn<QPoint>("where");
        QTest::newRow("empty background") << QPoint(40, 160);
        QTest::newRow("picture") << QPoint(50, 50);
        QTest::newRow("name") << QPoint(220, 30);
    }
    void clickOnTheBackgroundClosesTheWindow()
    {
        QFETCH(QPoint, where);
        openWindow();
        // The press goes to whatever is under the pointer, as it would for a user.
        QWidget *target = window_->childAt(where);
        // childAt gives null over empty background, and then the window itself takes the press.
        if (!target)
            target = window_;
        // The window point is turned into the target's own coordinates.
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window_, where));
        // QTRY_VERIFY keeps the event loop running until the deferred deletion has happened or the
        // default timeout passes.
        QTRY_VERIFY(window_.isNull());

        // The next request builds a new window.
        openWindow();
        QVERIFY(window_->isVisible());
    }

    // A closed window is deleted only when the event loop comes round again; a
    // request before that still gets a new window, not the one on its way out.
    void requestRightAfterClosingBuildsANewWindow()
    {
        openWindow();
        // Kept in a separate QPointer so the old window can be watched after window_ is given the
        // new one.
        const QPointer<WinAbout> closed = window_;
        QVERIFY(closed->close());
        // Asked for while the closed window still exists, before the event loop has deleted it.
        window_ = WinAbout::instance();
        QVERIFY(window_ != closed);
        QTRY_VERIFY(closed.isNull());
        QVERIFY(window_);
        QVERIFY(window_->isVisible());
    }

    void oneSharedInstance()
    {
        // Lowering and then showing the window again must raise and activate the same window, and
        // exactly one window of this class may exist among the top-level widgets.
        openWindow();
        QCOMPARE(WinAbout::instance(), window_.data());
        window_->lower();
        window_->Show();
        QVERIFY(QTest::qWaitForWindowActive(window_));
        const QWidgetList windows = QApplication::topLevelWidgets();
        QCOMPARE(std::count_if(windows.begin(), windows.end(),
                               [](const QWidget *w) { return qobject_cast<const WinAbout *>(w); }),
                 1);
    }
};

QTEST_MAIN(TestWinAbout)
#include "tst_winabout.moc"
