// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// Every way to start, pause and resume a count works in every language the
// program speaks: the count keeps its state as a value, and the start
// button's caption is drawn from it in the user's language.
#include "app/core/App.h"
#include "app/core/CommandLine.h"
#include "app/core/MenuBar1.h"
#include "app/shell/AppCommands.h"
#include "countdown/WinTavimo.h"
#include "platform/desktop/LocalizedText.h"
#include "tests/support/CountRig.h"
#include "tests/support/FakeTickClock.h"
#include "tests/support/ProgramWindows.h"
#include "windows/WinAbout.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

namespace {

// The first press of a count: where the user asks for it.
enum class Way { StartAfterSplash, Button, ReturnKey, EnterKey };

// The three captions the start button should show in one language, in the order idle, running and
// paused.
struct Captions
{
    QString start, pause, resume;
};

} // namespace

// Both types are used as QTest data columns, which requires registering them with the meta-type
// system.
Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Captions)

class TestStartInLanguages : public QObject
{
    Q_OBJECT

private:
    FakeTickClock clock_;
    // Declared after clock_, so the fake clock exists before the override takes it.
    Seam<TickClock>::Override useClock_{clock_};
    App *app_ = nullptr;
    AppCommands *commands_ = nullptr;
    QPointer<WinTavimo> main_;

    // Speaks `language` from here on, as the program does at start-up when
    // the user's language is that one.
    static void speak(const QString &language)
    {
        // Deleting a QTranslator removes it from the application, so translators left by an
        // earlier language are gone before the new locale's translations load.
        qDeleteAll(qApp->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly));
        QLocale::setDefault(QLocale(language));
        LocalizedText::loadTranslations();
    }

    // Starts the program as main() does, with these options.
    void launch(const QStringList &options)
    {
        // The parsed options are applied to the App before the menu bar, the handlers and
        // Event_Open(). For example, {"--seconds", "30", "--start"} gives a 30-second count that
        // starts when the splash ends.
        app_ = new App(this);
        commands_ = new AppCommands(*app_, AppCommands::SelfUpdate::Off, this);
        const CommandLine commandLine =
            CommandLine::parse(QStringList{QStringLiteral("tavimo")} + options);
        // A failure here returns only from launch(); the test goes on unless it checks
        // QTest::currentTestFailed().
        QCOMPARE(commandLine.outcome, CommandLine::Outcome::Run);
        commandLine.applyTo(*app_);
        app_->setMenuBar(MenuBar1::instance());
        commands_->_ApplicationAddMenuHandlers();
        main_ = WinTavimo::instance();
        commands_->Event_Open();
    }

    void press(Way way)
    {
        switch (way) {
        // After the splash has started the count, the later presses in that row use the button.
        case Way::StartAfterSplash:
        case Way::Button:
            main_->StartButton->click();
            break;
        case Way::ReturnKey:
        case Way::EnterKey:
            // The window must be active for the key click to reach it.
            main_->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(main_));
            QTest::keyClick(main_, way == Way::ReturnKey ? Qt::Key_Return : Qt::Key_Enter);
            // The key presses the button as a click the user sees, a moment later.
            QSignalSpy clicked(main_->StartButton, &QPushButton::clicked);
            // The key leads to a click only a moment later, so the spy waits for exactly one.
            QTRY_COMPARE(clicked.count(), 1);
            break;
        }
        // What the press set going runs at once.
        clock_.runDue();
    }

    // Checks that the state, the caption and the thread all agree. The thread runs while the count
    // is running or paused and stops only when it is Idle.
    void expect(WinTavimo::CountState state, const QString &caption)
    {
        QTRY_COMPARE(main_->countState(), state);
        QCOMPARE(main_->StartButton->text(), caption);
        QCOMPARE(main_->MinuteThread->isRunning(), state != WinTavimo::CountState::Idle);
    }

// A failed comparison in a helper ends the test function, not only the helper.
#define EXPECT(state, caption)                                                                     \
    do {                                                                                           \
        expect(state, caption);                                                                    \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

private slots:
    void cleanup()
    {
        deleteProgramWindows();
        delete commands_;
        commands_ = nullptr;
        delete app_;
        app_ = nullptr;
        // Returns to the default language so the next test function starts untranslated.
        speak(QStringLiteral("C"));
    }

    void everyWayStartsPausesAndResumes_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<Captions>("captions");
        QTest::addColumn<Way>("way");
        // Three languages times four ways give twelve rows, named for example "fr_FR, Return".
        const QList<std::pair<QString, Captions>> languages = {
            {QStringLiteral("C"), {"Start", "Pause", "Resume"}},
            {QStringLiteral("de_DE"), {"Start", "Pause", "Weiter"}},
            {QStringLiteral("fr_FR"), {"Démarrer", "Pause", "Reprendre"}},
        };
        const QList<std::pair<const char *, Way>> ways = {
            {"--start", Way::StartAfterSplash},
            {"button", Way::Button},
            {"Return", Way::ReturnKey},
            {"Enter", Way::EnterKey},
        };
        for (const auto &[language, captions] : languages)
            for (const auto &[name, way] : ways)
                QTest::addRow("%s, %s", qPrintable(language), name) << language << captions << way;
    }
    // Each row goes from Idle through Running, Paused and Running back to Idle, checking the
    // caption in the row's language at each step.
    void everyWayStartsPausesAndResumes()
    {
        QFETCH(QString, language);
        QFETCH(Captions, captions);
        QFETCH(Way, way);
        using State = WinTavimo::CountState;
        speak(language);
        QStringList options{QStringLiteral("--seconds"), QStringLiteral("30")};
        if (way == Way::StartAfterSplash)
            options << QStringLiteral("--start");
        launch(options);
        EXPECT(State::Idle, captions.start);

        // In the --start row, the first start comes from the splash running out, not from a press.
        if (way == Way::StartAfterSplash)
            clock_.advance(AppCommands::kSplashTicks);
        else
            press(way);
        // A failed QVERIFY inside press() returns only from press(), so the test stops here
        // itself.
        if (QTest::currentTestFailed())
            return;
        EXPECT(State::Running, captions.pause);
        QTRY_VERIFY(!main_->SecondsLeft->text().isEmpty());
        // Kept in order to show that the count does not move while paused and does move once
        // resumed.
        const QString shownAtPause = main_->SecondsLeft->text();

        press(way);
        if (QTest::currentTestFailed())
            return;
        EXPECT(State::Paused, captions.resume);
        // The paused count stands still however long it waits.
        clock_.advance(10 * 61);
        QCOMPARE(main_->SecondsLeft->text(), shownAtPause);

        press(way);
        if (QTest::currentTestFailed())
            return;
        EXPECT(State::Running, captions.pause);
        QTRY_VERIFY(main_->SecondsLeft->text() != shownAtPause);

        // A reset from any state must return the count to Idle and show the start caption.
        main_->Reset_Action();
        EXPECT(State::Idle, captions.start);
    }

    void aCountThatEndsIsIdleAndStartsAgain_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("start");
        QTest::newRow("C") << QStringLiteral("C") << QStringLiteral("Start");
        QTest::newRow("de_DE") << QStringLiteral("de_DE") << QStringLiteral("Start");
        QTest::newRow("fr_FR") << QStringLiteral("fr_FR") << QStringLiteral("Démarrer");
    }
    // A two-second count starts when the splash ends and runs to its end. It must then be Idle,
    // showing the language's start caption, and a button press must start it again.
    void aCountThatEndsIsIdleAndStartsAgain()
    {
        QFETCH(QString, language);
        QFETCH(QString, start);
        speak(language);
        launch({QStringLiteral("--minutes"), QStringLiteral("0"), QStringLiteral("--seconds"),
                QStringLiteral("2"), QStringLiteral("--start")});
        clock_.advance(AppCommands::kSplashTicks);
        QTRY_COMPARE(main_->countState(), WinTavimo::CountState::Running);
        runCountToItsEnd(clock_, *main_);
        EXPECT(WinTavimo::CountState::Idle, start);
        press(Way::Button);
        // The expected caption comes from StartCaption(), so it is correct in whichever language
        // is spoken.
        EXPECT(WinTavimo::CountState::Running,
               WinTavimo::StartCaption(WinTavimo::CountState::Running));
    }
};

QTEST_MAIN(TestStartInLanguages)
#include "tst_startinlanguages.moc"
