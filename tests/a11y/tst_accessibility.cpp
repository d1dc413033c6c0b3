// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// What assistive technology is told about each window, through Qt's own
// accessibility interfaces, and what the keyboard reaches.
#include "app/core/App.h"
#include "app/core/MenuBar1.h"
#include "countdown/ClockFace.h"
#include "countdown/WinTavimo.h"
#include "platform/desktop/LocalizedText.h"
#include "tests/support/CountRig.h"
#include "tests/support/FakeSystemAlert.h"
#include "tests/support/FakeTickClock.h"
#include "tests/support/ProgramWindows.h"
#include "tests/support/RecordingUrlOpener.h"
#include "windows/WinAbout.h"
#include "windows/WinSettings.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <memory>

namespace {

struct Heard
{
    QAccessible::Event type;
    QObject *object;
    QVariant value;
    QString description;
};

// Every event the program sends to assistive technology, while a test listens.
QList<Heard> *listening = nullptr;

void record(QAccessibleEvent *event)
{
    if (!listening)
        return;
    Heard heard{event->type(), event->object(), {}, {}};
    if (event->type() == QAccessible::ValueChanged)
        heard.value = static_cast<QAccessibleValueChangeEvent *>(event)->value();
    if (QAccessibleInterface *target = event->accessibleInterface())
        heard.description = target->text(QAccessible::Description);
    listening->append(heard);
}

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<App> app_;
    FakeSystemAlert alert_;
    std::unique_ptr<Seam<SystemAlert>::Override> useAlert_;

private slots:
    void initTestCase()
    {
        // As at start-up: English has a file too, for its plural forms.
        LocalizedText::loadTranslations();
        useAlert_ = std::make_unique<Seam<SystemAlert>::Override>(alert_);
        QAccessible::installUpdateHandler(record);
        // Qt sends events only while assistive technology listens: the test
        // runs in an X server with the bridge to it switched on.
        QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(),
                                  "run with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on xcb", 10000);
    }
    void init() { app_ = std::make_unique<App>(); }
    void cleanup()
    {
        deleteProgramWindows();
        app_.reset();
        listening = nullptr;
    }

    void mainWindowControlsAreNamed()
    {
        WinTavimo *window = WinTavimo::instance();

        QAccessibleInterface *face = accessible(window->TavimoClock);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Graphic);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Clock face"));
        QVERIFY(!face->text(QAccessible::Description).isEmpty());
        QVERIFY(face->valueInterface());
        QCOMPARE(face->valueInterface()->currentValue().toLongLong(), 0);

        // The seconds text has a name while idle, when it shows nothing.
        QAccessibleInterface *seconds = accessible(window->SecondsLeft);
        QCOMPARE(window->SecondsLeft->text(), QString());
        QCOMPARE(seconds->text(QAccessible::Name), QStringLiteral("Time left"));
        QCOMPARE(seconds->text(QAccessible::Description),
                 QStringLiteral("The timer is not running."));

        QCOMPARE(accessible(window->StartButton)->text(QAccessible::Name), QStringLiteral("Start"));
        QCOMPARE(accessible(window->StartButton)->text(QAccessible::Description),
                 QStringLiteral("Begin (or pause) the timer."));
        QCOMPARE(accessible(window->Reset)->text(QAccessible::Name), QStringLiteral("Reset"));
    }

    // A count tells the face's value at every step and announces the warning
    // and the end, and the focus stays where the user left it.
    void countIsAnnounced()
    {
        FakeTickClock clock;
        Seam<TickClock>::Override useClock(clock);
        app_->CurrentMinutes = 0;
        app_->CurrentSeconds = 12;
        app_->CurrentTicker = app_->CurrentWarning = app_->CurrentBuzzer = QStringLiteral("None");
        WinTavimo *window = WinTavimo::instance();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->Reset->setFocus();
        QCOMPARE(QApplication::focusWidget(), window->Reset);

        QList<Heard> heard;
        listening = &heard;
        window->StartButton->click();
        clock.runDue();
        QAccessibleInterface *face = accessible(window->TavimoClock);
        QCOMPARE(face->valueInterface()->currentValue().toLongLong(), 12);
        QCOMPARE(face->valueInterface()->maximumValue().toLongLong(), 12);
        QCOMPARE(face->text(QAccessible::Value), QStringLiteral("12 seconds left."));
        QCOMPARE(accessible(window->SecondsLeft)->text(QAccessible::Description),
                 QStringLiteral("12 seconds left."));
        runCountToItsEnd(clock, *window);
        QVERIFY(!window->MinuteThread->isRunning());
        listening = nullptr;

        QList<qlonglong> values;
        QStringList alerts;
        for (const Heard &event : std::as_const(heard)) {
            if (event.type == QAccessible::ValueChanged && event.object == window->TavimoClock)
                values << event.value.toLongLong();
            if (event.type == QAccessible::Alert) {
                QCOMPARE(event.object, window->SecondsLeft);
                alerts << event.description;
            }
        }
        QCOMPARE(values, QList<qlonglong>({12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0}));
        QCOMPARE(alerts, QStringList({"Ten seconds left.", "Time is up."}));
        QCOMPARE(accessible(window->SecondsLeft)->text(QAccessible::Description),
                 QStringLiteral("Time is up."));
        QCOMPARE(QApplication::focusWidget(), window->Reset);

        // Reset goes back to idle.
        window->Reset->click();
        QCOMPARE(accessible(window->SecondsLeft)->text(QAccessible::Description),
                 QStringLiteral("The timer is not running."));
    }

    void settingsControlsAreNamedByTheirLabels_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("role");
        QTest::newRow("Ticker") << "Ticker"
                                << "StaticText3" << int(QAccessible::ComboBox);
        QTest::newRow("Warning") << "Warning"
                                 << "StaticText4" << int(QAccessible::ComboBox);
        QTest::newRow("Buzzer") << "Buzzer"
                                << "StaticText5" << int(QAccessible::ComboBox);
        QTest::newRow("MinutesField") << "MinutesField"
                                      << "MinutesHeading" << int(QAccessible::EditableText);
        QTest::newRow("SecondsField") << "SecondsField"
                                      << "SecondHeading" << int(QAccessible::EditableText);
    }
    void settingsControlsAreNamedByTheirLabels()
    {
        QFETCH(QString, control);
        QFETCH(QString, label);
        QFETCH(int, role);
        WinSettings *window = WinSettings::instance();
        auto *field = window->findChild<QWidget *>(control);
        auto *heading = window->findChild<QLabel *>(label);
        QVERIFY(field && heading);
        QCOMPARE(heading->buddy(), field);
        QAccessibleInterface *reader = accessible(field);
        QCOMPARE(int(reader->role()), role);
        QCOMPARE(reader->text(QAccessible::Name), heading->text());
        QVERIFY(!reader->text(QAccessible::Description).isEmpty());
        // The list keeps its label's name whatever row is chosen.
        if (auto *list = qobject_cast<QComboBox *>(field)) {
            QCOMPARE(reader->text(QAccessible::Value), list->currentText());
            list->setCurrentIndex(0);
            QCOMPARE(reader->text(QAccessible::Name), heading->text());
            QCOMPARE(reader->text(QAccessible::Value), QStringLiteral("None"));
        }
    }

    void settingsHeadingRenamesItsField()
    {
        WinSettings *window = WinSettings::instance();
        window->MinutesField->setText(QStringLiteral("2"));
        QCOMPARE(accessible(window->MinutesField)->text(QAccessible::Name),
                 QStringLiteral("Minutes"));
    }

    void aboutLinksAreLinksWithAddresses_data()
    {
        QTest::addColumn<bool>("mail");
        QTest::newRow("e-mail") << true;
        QTest::newRow("web") << false;
    }
    void aboutLinksAreLinksWithAddresses()
    {
        QFETCH(bool, mail);
        RecordingUrlOpener opener;
        Seam<UrlOpener>::Override useOpener(opener);
        WinAbout *window = WinAbout::instance();
        QLabel *link = mail ? window->StaticText4 : window->StaticText5;
        const QUrl url = mail ? WinAbout::MailUrl() : WinAbout::WebUrl();

        QAccessibleInterface *reader = accessible(link);
        QCOMPARE(reader->role(), QAccessible::Link);
        QCOMPARE(reader->text(QAccessible::Name), link->text());
        QCOMPARE(reader->text(QAccessible::Value), url.toString());
        QCOMPARE(reader->text(QAccessible::Description), link->toolTip());
        QVERIFY(reader->actionInterface());
        reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(opener.opened, QList<QUrl>({url}));
    }

    // Tab reaches the links, Return opens one, Escape closes the window.
    void aboutByKeyboard()
    {
        RecordingUrlOpener opener;
        Seam<UrlOpener>::Override useOpener(opener);
        QPointer<WinAbout> window = WinAbout::instance();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->StaticText4->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), window->StaticText4);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window->StaticText5);
        QTest::keyClick(window->StaticText5, Qt::Key_Return);
        QCOMPARE(opener.opened, QList<QUrl>({WinAbout::WebUrl()}));
        QVERIFY(window->isVisible());

        QTest::keyClick(window->StaticText5, Qt::Key_Escape);
        QVERIFY(!window || !window->isVisible());
    }

    // Every menu and every item has an access key of its own within its menu.
    void everyMenuHasAccessKeys()
    {
        MenuBar1 *bar = MenuBar1::instance();
        QSet<QKeySequence> menuKeys;
        for (QAction *menuAction : bar->actions()) {
            const QKeySequence key = QKeySequence::mnemonic(menuAction->text());
            QVERIFY2(!key.isEmpty(), qPrintable(menuAction->text()));
            QVERIFY2(!menuKeys.contains(key), qPrintable(menuAction->text()));
            menuKeys.insert(key);
            QSet<QKeySequence> itemKeys;
            for (QAction *item : menuAction->menu()->actions()) {
                if (item->isSeparator())
                    continue;
                const QKeySequence itemKey = QKeySequence::mnemonic(item->text());
                QVERIFY2(!itemKey.isEmpty(), qPrintable(item->text()));
                QVERIFY2(!itemKeys.contains(itemKey), qPrintable(item->text()));
                itemKeys.insert(itemKey);
            }
        }
        QCOMPARE(menuKeys.size(), 3);
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
