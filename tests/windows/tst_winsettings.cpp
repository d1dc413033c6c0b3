// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "app/core/App.h"
#include "tests/support/FakeSoundLoader.h"
#include "tests/support/FixtureSounds.h"
#include "windows/WinSettings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// The rows each list must show, in order, with "None" first.
const QStringList kTickerRows{"None", "Clock Tick", "Clock Tick Fast", "Heart Beat"};
const QStringList kWarningRows{"None", "Heart Monitor Beep", "Hurry Up"};
const QStringList kBuzzerRows{
    "None",           "Aooga Horn",  "Buzzer",      "Crowd Doh",      "Dog Bark",
    "Explode",        "Explosion",   "Fanfare",     "Fart",           "Firetruck Siren",
    "Foghorn",        "Hit Hard",    "M16",         "Machine Gun",    "Missile",
    "Phone Ring",     "Phones Ring", "School Bell", "Scream Shut Up", "Scream",
    "Shotgun reload", "Shotgun",     "Thunder",     "Truck Horn",     "Tugboat Horn",
    "VW Horn",        "Warning"};

} // namespace

class TestWinSettings : public QObject
{
    Q_OBJECT

private:
    // Fixture sound files for every name but "None"; the same object serves as the resource
    // folder. Members are built in the order declared, so sounds_ and loader_ exist before the
    // overrides that refer to them, and the overrides end first.
    FixtureSounds sounds_{kTickerRows.mid(1) + kWarningRows.mid(1) + kBuzzerRows.mid(1)};
    Seam<ResourceFolder>::Override useFolder_{sounds_};
    FakeSoundLoader loader_;
    Seam<SoundLoader>::Override useLoader_{loader_};
    App *app_ = nullptr;
    QPointer<WinSettings> window_;

    // Waits for the window to be active, not just on screen, because the tests rely on keyboard
    // focus.
    void openWindow()
    {
        window_ = WinSettings::instance();
        window_->Show();
        QVERIFY(QTest::qWaitForWindowActive(window_));
    }

    // Replaces the whole text of a field the way a user does: select all,
    // delete, type.
    static void retype(QLineEdit *field, const QString &text)
    {
        // The field must have focus for Ctrl+A to select its text.
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        // Checks the text here so that a failed edit shows up at the helper.
        QCOMPARE(field->text(), text);
    }

    // The sounds started since the loader was last cleared, by name.
    QStringList played() const
    {
        // Loader events are strings; those starting with '+' are sounds started, and the rest are
        // skipped.
        QStringList names;
        for (const QString &event : loader_.events)
            if (event.startsWith(QLatin1Char('+')))
                names << event.mid(1);
        return names;
    }

private slots:
    void init()
    {
        app_ = new App(this);
        // Cleared for each test so played() reports only that test's sounds.
        loader_.events.clear();
    }
    void cleanup()
    {
        delete window_;
        delete app_;
    }

    // The App holds values unlike the window's design values. The window must still show its
    // design values, write none of them into the App and play no sound while it is built.
    void buildingShowsTheDesignValuesAndChangesNothing()
    {
        app_->CurrentMinutes = 5;
        app_->CurrentSeconds = 30;
        app_->CurrentTicker = QStringLiteral("Heart Beat");
        app_->CurrentWarning = QStringLiteral("None");
        app_->CurrentBuzzer = QStringLiteral("Thunder");
        openWindow();

        QCOMPARE(window_->windowTitle(), QStringLiteral("Preferences"));
        QVERIFY(window_->windowFlags().testFlag(Qt::Tool));
        QVERIFY(window_->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!window_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // The central widget is measured, so the window frame and title bar do not count.
        QCOMPARE(window_->centralWidget()->size(), QSize(319, 184));
        QCOMPARE(window_->minimumSize(), window_->maximumSize());
        QCOMPARE(window_->Ticker->geometry(), QRect(99, 13, 200, 20));
        QCOMPARE(window_->ClosePrefs->geometry(), QRect(219, 142, 80, 20));
        QCOMPARE(window_->SecondsField->geometry(), QRect(239, 108, 60, 22));

        QCOMPARE(window_->MinutesField->text(), QStringLiteral("1"));
        QCOMPARE(window_->SecondsField->text(), QStringLiteral("0"));
        QCOMPARE(window_->MinutesHeading->text(), QStringLiteral("Minute"));
        QCOMPARE(window_->SecondHeading->text(), QStringLiteral("Seconds"));
        QCOMPARE(window_->Ticker->currentText(), QStringLiteral("Clock Tick"));
        QCOMPARE(window_->Warning->currentText(), QStringLiteral("Heart Monitor Beep"));
        QCOMPARE(window_->Buzzer->currentText(), QStringLiteral("Aooga Horn"));
        const auto rows = [](const QComboBox *popup) {
            QStringList texts;
            for (int i = 0; i < popup->count(); ++i)
                texts.append(popup->itemText(i));
            return texts;
        };
        QCOMPARE(rows(window_->Ticker), kTickerRows);
        QCOMPARE(rows(window_->Warning), kWarningRows);
        QCOMPARE(rows(window_->Buzzer), kBuzzerRows);
        QCOMPARE(window_->Ticker->toolTip(),
                 QStringLiteral("Choose a sound that ticks throughout the countdown."));
        QVERIFY(window_->ClosePrefs->isDefault());
        // The minutes field starts focused with its text selected, so typing replaces it.
        QCOMPARE(window_->MinutesField->selectedText(), QStringLiteral("1"));
        QCOMPARE(QApplication::focusWidget(), window_->MinutesField);

        QCOMPARE(app_->CurrentMinutes, 5);
        QCOMPARE(app_->CurrentSeconds, 30);
        QCOMPARE(app_->CurrentTicker, QStringLiteral("Heart Beat"));
        QCOMPARE(app_->CurrentWarning, QStringLiteral("None"));
        QCOMPARE(app_->CurrentBuzzer, QStringLiteral("Thunder"));
        QCOMPARE(played(), QStringList());
    }

    // Starting from Warning, Tab goes through the controls in this order and comes back to
    // Warning.
    void tabVisitsTheControlsInOrder()
    {
        openWindow();
        window_->Warning->setFocus();
        const QList<QWidget *> order{window_->Ticker,       window_->Buzzer,
                                     window_->ClosePrefs,   window_->MinutesField,
                                     window_->SecondsField, window_->Warning};
        for (QWidget *next : order) {
            // Tab is sent to whatever has focus, so it follows the focus chain as a user's key
            // would.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    // Each row gives which field is edited, the text typed, the value expected in the App and
    // whether the heading should be singular. As the rows show, a leading number is read and
    // trailing letters ignored, a fraction is cut toward zero, text with no number and empty text
    // give 0, and numbers beyond 32 bits stop at the qint32 limits. The heading is singular only
    // when the text is exactly one: "1.0" and "01" are singular, but "1.5" is plural though 1 is
    // written.
    void fieldWritesTheNumberAtOnce_data()
    {
        constexpr qint32 max = std::numeric_limits<qint32>::max();
        constexpr qint32 min = std::numeric_limits<qint32>::min();
        QTest::addColumn<bool>("minutes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint32>("written");
        QTest::addColumn<bool>("singular");
        QTest::newRow("2 minutes") << true << "2" << 2 << false;
        QTest::newRow("1 minute") << true << "1" << 1 << true;
        QTest::newRow("1.0") << true << "1.0" << 1 << true;
        QTest::newRow("01") << true << "01" << 1 << true;
        QTest::newRow("1abc") << true << "1abc" << 1 << true;
        QTest::newRow("1.5 is plural") << true << "1.5" << 1 << false;
        QTest::newRow("0.99 truncates") << true << "0.99" << 0 << false;
        QTest::newRow("-2.9 truncates toward zero") << true << "-2.9" << -2 << false;
        QTest::newRow("letters") << true << "abc" << 0 << false;
        QTest::newRow("negative") << true << "-3" << -3 << false;
        QTest::newRow("emptied") << true << "" << 0 << false;
        QTest::newRow("leading blank") << true << " 7" << 7 << false;
        QTest::newRow("beyond 32 bits") << true << "3000000000" << max << false;
        QTest::newRow("infinite") << true << "1e400" << max << false;
        QTest::newRow("negative infinite") << true << "-1e400" << min << false;
        QTest::newRow("1 second") << false << "1" << 1 << true;
        QTest::newRow("90 seconds") << false << "90" << 90 << false;
        QTest::newRow("seconds emptied") << false << "" << 0 << false;
        QTest::newRow("1.5 seconds") << false << "1.5" << 1 << false;
    }
    void fieldWritesTheNumberAtOnce()
    {
        QFETCH(bool, minutes);
        QFETCH(QString, text);
        QFETCH(qint32, written);
        QFETCH(bool, singular);
        openWindow();
        // Set after the window is open, so the check can show that the other field's value, 22 or
        // 11, was not touched.
        app_->CurrentMinutes = 11;
        app_->CurrentSeconds = 22;
        QLineEdit *field = minutes ? window_->MinutesField : window_->SecondsField;
        // retype edits key by key, so every step along the way is written too; only the final
        // value is checked.
        retype(field, text);

        QCOMPARE(minutes ? app_->CurrentMinutes : app_->CurrentSeconds, written);
        QCOMPARE(minutes ? app_->CurrentSeconds : app_->CurrentMinutes, minutes ? 22 : 11);
        const QLabel *heading = minutes ? window_->MinutesHeading : window_->SecondHeading;
        const QString unit = minutes ? QStringLiteral("Minute") : QStringLiteral("Second");
        // The heading is the unit, with "s" added unless the value is singular.
        QCOMPARE(heading->text(), singular ? unit : unit + QLatin1Char('s'));
    }

    void everyEditIsWrittenAtOnce()
    {
        openWindow();
        QLineEdit *field = window_->MinutesField;
        // Typing "1" and then "2" writes 12 at once; Backspace takes it back to 1 and makes the
        // heading singular again.
        retype(field, QStringLiteral("1"));
        QTest::keyClick(field, Qt::Key_2);
        QCOMPARE(app_->CurrentMinutes, 12);
        QCOMPARE(window_->MinutesHeading->text(), QStringLiteral("Minutes"));
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(app_->CurrentMinutes, 1);
        QCOMPARE(window_->MinutesHeading->text(), QStringLiteral("Minute"));

        // Selecting all and cutting empties the field, and that writes 0; pasting writes the
        // pasted number.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(field->text(), QString());
        QCOMPARE(app_->CurrentMinutes, 0);
        QGuiApplication::clipboard()->setText(QStringLiteral("45"));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(app_->CurrentMinutes, 45);
    }

    // Each row names a list by its object name, the key pressed in it and the row expected after.
    // Every list starts on its second row, so Down from "Clock Tick" reaches "Clock Tick Fast" and
    // Up reaches "None".
    void choosingARowPlaysItOnceAndWritesIt_data()
    {
        QTest::addColumn<QString>("popup");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("ticker") << "Ticker" << int(Qt::Key_Down) << "Clock Tick Fast";
        QTest::newRow("warning") << "Warning" << int(Qt::Key_Down) << "Hurry Up";
        QTest::newRow("buzzer, last row") << "Buzzer" << int(Qt::Key_End) << "Warning";
        QTest::newRow("ticker none") << "Ticker" << int(Qt::Key_Up) << "None";
        QTest::newRow("buzzer none") << "Buzzer" << int(Qt::Key_Home) << "None";
    }
    void choosingARowPlaysItOnceAndWritesIt()
    {
        QFETCH(QString, popup);
        QFETCH(int, key);
        QFETCH(QString, chosen);
        openWindow();
        // Found by object name, so the row's name must match the list's object name.
        auto *list = window_->findChild<QComboBox *>(popup);
        QVERIFY(list);
        list->setFocus();
        // The key changes the current row without opening the popup.
        QTest::keyClick(list, Qt::Key(key));

        QCOMPARE(list->currentText(), chosen);
        const QString written = popup == QLatin1String("Ticker")    ? app_->CurrentTicker
                                : popup == QLatin1String("Warning") ? app_->CurrentWarning
                                                                    : app_->CurrentBuzzer;
        QCOMPARE(written, chosen);
        // Choosing "None" plays nothing; any other row is started exactly once.
        const QStringList heard =
            chosen == QLatin1String("None") ? QStringList() : QStringList{chosen};
        QCOMPARE(played(), heard);
    }

    // Key 0 stands for a mouse click on ClosePrefs; the other keys are pressed in the minutes
    // field. Every one of them hides the window and keeps it.
    void okKeysHideTheWindowAndKeepItsValues_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("click") << 0;
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void okKeysHideTheWindowAndKeepItsValues()
    {
        QFETCH(int, key);
        openWindow();
        retype(window_->MinutesField, QStringLiteral("5"));
        window_->Buzzer->setFocus();
        // Down moves the buzzer list from "Aooga Horn" to "Buzzer".
        QTest::keyClick(window_->Buzzer, Qt::Key_Down);
        // Focus goes back to the field so the key reaches the window's OK and not the list.
        window_->MinutesField->setFocus();
        if (key == 0)
            QTest::mouseClick(window_->ClosePrefs, Qt::LeftButton);
        else
            QTest::keyClick(window_->MinutesField, Qt::Key(key));

        // The window is hidden but not deleted: instance gives back the same window, and it shows
        // the values from before when shown again.
        QVERIFY(!window_.isNull());
        QVERIFY(!window_->isVisible());
        QCOMPARE(WinSettings::instance(), window_.data());
        window_->Show();
        QVERIFY(window_->isVisible());
        QCOMPARE(window_->MinutesField->text(), QStringLiteral("5"));
        QCOMPARE(window_->MinutesHeading->text(), QStringLiteral("Minutes"));
        QCOMPARE(window_->Buzzer->currentText(), QStringLiteral("Buzzer"));
        QCOMPARE(app_->CurrentMinutes, 5);
    }

    // With a list's popup open, the keys the popup uses are the popup's:
    // Return and Enter choose the row and preview it, Escape closes the popup
    // only. None of them reaches the window's OK.
    void keysInAnOpenPopupStayInThePopup_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("Return") << int(Qt::Key_Return) << "Buzzer";
        QTest::newRow("Enter") << int(Qt::Key_Enter) << "Buzzer";
        QTest::newRow("Escape") << int(Qt::Key_Escape) << "Aooga Horn";
    }
    void keysInAnOpenPopupStayInThePopup()
    {
        QFETCH(int, key);
        QFETCH(QString, chosen);
        openWindow();
        QComboBox *list = window_->Buzzer;
        list->setFocus();
        // Alt+Down opens the list's popup; the popup then holds focus in its view.
        QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QWidget *popup = QApplication::activePopupWidget();
        QVERIFY(list->view()->isVisible());
        QCOMPARE(QApplication::focusWidget(), list->view());
        // Down moves the highlight to "Buzzer"; Return and Enter choose it, while Escape leaves
        // "Aooga Horn" chosen.
        QTest::keyClick(list->view(), Qt::Key_Down);
        QTest::keyClick(list->view(), Qt::Key(key));

        // Waits until the popup has closed before checking the window and the list.
        QTRY_VERIFY(!popup->isVisible());
        QVERIFY(!window_.isNull());
        QVERIFY(window_->isVisible());
        QCOMPARE(list->currentText(), chosen);
        QCOMPARE(app_->CurrentBuzzer, chosen);
        // After Escape the row never changed, so no sound is played.
        const QStringList heard =
            chosen == QLatin1String("Aooga Horn") ? QStringList() : QStringList{chosen};
        QCOMPARE(played(), heard);

        // With the popup closed, the same key is the window's OK again.
        QTRY_COMPARE(QApplication::focusWidget(), list);
        // The same key, Escape too, now hides the window and keeps it.
        QTest::keyClick(list, Qt::Key(key));
        QVERIFY(!window_->isVisible());
        QCOMPARE(WinSettings::instance(), window_.data());
    }

    // The close box, unlike OK, deletes the window, but the minutes already written stay in the
    // App. The next window shows its design values again, not 5, and still leaves the App's value
    // alone.
    void closeBoxDiscardsTheWindowButNotTheSettings()
    {
        openWindow();
        retype(window_->MinutesField, QStringLiteral("5"));
        QVERIFY(window_->close());
        QTRY_VERIFY(window_.isNull());
        QCOMPARE(app_->CurrentMinutes, 5);

        openWindow();
        QCOMPARE(window_->MinutesField->text(), QStringLiteral("1"));
        QCOMPARE(window_->MinutesHeading->text(), QStringLiteral("Minute"));
        QCOMPARE(app_->CurrentMinutes, 5);
    }

    // A closed window is deleted only when the event loop comes round again; a
    // request before that still gets a new window, not the one on its way out.
    void requestRightAfterClosingBuildsANewWindow()
    {
        openWindow();
        // The edit is made first, to show the new window does not take over the old one's text.
        retype(window_->MinutesField, QStringLiteral("5"));
        const QPointer<WinSettings> closed = window_;
        QVERIFY(closed->close());
        window_ = WinSettings::instance();
        QVERIFY(window_ != closed);
        QTRY_VERIFY(closed.isNull());
        QVERIFY(window_);
        QVERIFY(window_->isVisible());
        // The new window starts from the design value, not from the closed window's 5.
        QCOMPARE(window_->MinutesField->text(), QStringLiteral("1"));
    }

    void oneSharedInstance()
    {
        // Exactly one window of this class may exist among the top-level widgets.
        openWindow();
        QCOMPARE(WinSettings::instance(), window_.data());
        const QWidgetList windows = QApplication::topLevelWidgets();
        QCOMPARE(
            std::count_if(windows.begin(), windows.end(),
                          [](const QWidget *w) { return qobject_cast<const WinSettings *>(w); }),
            1);
    }
};

QTEST_MAIN(TestWinSettings)
#include "tst_winsettings.moc"
