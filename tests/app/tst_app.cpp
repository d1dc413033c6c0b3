// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "app/core/App.h"
#include "tests/support/FakeSystemAlert.h"

#include <QApplication>
#include <QTest>

// Checks that App starts from fixed defaults, that nothing it changes outlives it, and that
// DisplayError only beeps.
class TestApp : public QObject
{
    Q_OBJECT

private slots:
    void startsFromTheDefaults()
    {
        App app;
        QCOMPARE(App::instance(), &app);
        QCOMPARE(app.CurrentMinutes, 1);
        QCOMPARE(app.CurrentSeconds, 0);
        QCOMPARE(app.CurrentTicker, QStringLiteral("Clock Tick"));
        QCOMPARE(app.CurrentWarning, QStringLiteral("Heart Monitor Beep"));
        QCOMPARE(app.CurrentBuzzer, QStringLiteral("Aooga Horn"));
        QCOMPARE(app.s, nullptr);
    }

    void settingsDoNotOutliveTheApplicationObject()
    {
        {
            App app;
            app.CurrentMinutes = 7;
            app.CurrentBuzzer = QStringLiteral("Thunder");
        }
        // Destroying the App clears the instance pointer; the next App starts again from the
        // defaults, not the 7 minutes and Thunder set above.
        QCOMPARE(App::instance(), nullptr);
        App next;
        QCOMPARE(next.CurrentMinutes, 1);
        QCOMPARE(next.CurrentBuzzer, QStringLiteral("Aooga Horn"));
    }

    void displayErrorSoundsTheAlertOnceAndShowsNothing_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("message") << QStringLiteral("An unknown exception error occurred");
        // A null QString must still give exactly one beep.
        QTest::newRow("empty") << QString();
    }
    void displayErrorSoundsTheAlertOnceAndShowsNothing()
    {
        QFETCH(QString, message);
        App app;
        FakeSystemAlert alert;
        Seam<SystemAlert>::Override useAlert(alert);
        // Counting top-level widgets before and after shows DisplayError opens no window.
        const auto windowsBefore = QApplication::topLevelWidgets().size();
        app.DisplayError(message);
        QCOMPARE(alert.beeps, 1);
        QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
    }

    void displayErrorNeverReentersItself()
    {
        App app;
        FakeSystemAlert alert;
        // An alert that fails and reports the failure through DisplayError again.
        alert.onBeep = [&app] { app.DisplayError(QStringLiteral("alert failed")); };
        Seam<SystemAlert>::Override useAlert(alert);
        // The beep calls DisplayError again from inside; a reentry guard must stop that inner call
        // beeping, so one outer call yields one beep.
        app.DisplayError(QStringLiteral("first"));
        QCOMPARE(alert.beeps, 1);
        // A second beep here shows the guard is released once the first call returns.
        app.DisplayError(QStringLiteral("second"));
        QCOMPARE(alert.beeps, 2);
    }
};

QTEST_MAIN(TestApp)
#include "tst_app.moc"
