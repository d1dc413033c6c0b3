// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "platform/common/BuildConfig.h"
#include "platform/desktop/LocalizedText.h"
#include "platform/time/SystemTickClock.h"
#include "platform/time/TickClock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <memory>

namespace {

// Answers one text, the way a loaded .qm file for the user's language would.
class OneEntryTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int) const override
    {
        if (qstrcmp(context, "UpdateWindow") == 0 && qstrcmp(disambiguation, "kInstall") == 0 &&
            qstrcmp(sourceText, "Install") == 0)
            return QStringLiteral("Installieren");
        return {};
    }
    bool isEmpty() const override { return false; }
};

constexpr LocalizedText kInstall{"UpdateWindow", "kInstall", "Install"};
constexpr LocalizedText kNetworkError{"UpdateWindow", "kNetworkError",
                                      "Download failed with a network error: %"};

} // namespace

class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void localizedTextFallsBackToEnglish()
    {
        QCOMPARE(kInstall.key(), QStringLiteral("UpdateWindow.kInstall"));
        QCOMPARE(kInstall.text(), QStringLiteral("Install"));
        QCOMPARE(kNetworkError.text(QStringLiteral("99")),
                 QStringLiteral("Download failed with a network error: 99"));
    }

    void localizedTextUsesTranslation()
    {
        OneEntryTranslator translator;
        QCoreApplication::installTranslator(&translator);
        QCOMPARE(kInstall.text(), QStringLiteral("Installieren"));
        QCOMPARE(kNetworkError.text(), QString::fromLatin1(kNetworkError.english));
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(kInstall.text(), QStringLiteral("Install"));
    }

    void replaceFirstPercent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one") << "Error %"
                             << "5"
                             << "Error 5";
        QTest::newRow("only the first") << "% of %"
                                        << "a"
                                        << "a of %";
        QTest::newRow("none") << "no mark"
                              << "x"
                              << "no mark";
        QTest::newRow("value holds a mark") << "%!"
                                            << "50%"
                                            << "50%!";
    }
    void replaceFirstPercent()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(::replaceFirstPercent(text, value), expected);
    }

    void tickComparisonAcrossWrapAround_data()
    {
        QTest::addColumn<qint32>("a");
        QTest::addColumn<qint32>("b");
        QTest::addColumn<bool>("reached");
        QTest::addColumn<qint32>("between");
        QTest::newRow("later") << 200 << 100 << true << -100;
        QTest::newRow("earlier") << 100 << 200 << false << 100;
        QTest::newRow("same") << 7 << 7 << true << 0;
        QTest::newRow("past the wrap") << std::numeric_limits<qint32>::min() + 5
                                       << std::numeric_limits<qint32>::max() - 5 << true << -11;
        QTest::newRow("before the wrap") << std::numeric_limits<qint32>::max() - 5
                                         << std::numeric_limits<qint32>::min() + 5 << false << 11;
    }
    void tickComparisonAcrossWrapAround()
    {
        QFETCH(qint32, a);
        QFETCH(qint32, b);
        QFETCH(bool, reached);
        QFETCH(qint32, between);
        QCOMPARE(TickClock::reached(a, b), reached);
        QCOMPARE(TickClock::ticksBetween(a, b), between);
    }

    void systemClockRunsActionNotBeforeItsTick()
    {
        SystemTickClock clock;
        const qint32 target = clock.ticks() + 3;
        qint32 ranAt = 0;
        QEventLoop loop;
        clock.callAt(target, &loop, [&] {
            ranAt = clock.ticks();
            loop.quit();
        });
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        QVERIFY(ranAt != 0);
        QVERIFY(TickClock::reached(ranAt, target));
    }

    // A wait is one timer set for the moment its tick begins: the event loop
    // sleeps once and wakes once, with the tick reached, for each wait.
    void systemClockWakesOnceForAWait()
    {
        SystemTickClock clock;
        QEventLoop loop;
        int wakes = 0;
        QList<int> wakesPerWait;
        // Counted as the loop goes to sleep: Windows' dispatcher reports one
        // wake as two awake() signals (the wait's end and the next pass).
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                &loop, [&wakes] { ++wakes; });
        std::function<void()> wait = [&] {
            wakes = 0;
            const qint32 target = clock.ticks() + 2;
            clock.callAt(target, &loop, [&, target] {
                QVERIFY(TickClock::reached(clock.ticks(), target));
                wakesPerWait.append(wakes);
                if (wakesPerWait.size() == 10)
                    loop.quit();
                else
                    wait();
            });
        };
        // Start partway through a tick, as a count does.
        QTimer::singleShot(5, &loop, wait);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        QCOMPARE(wakesPerWait.size(), 10);
        // Never more than one wake for a wait. None is possible where the
        // machine held the program past the tick before the loop slept.
        for (const int count : std::as_const(wakesPerWait))
            QVERIFY2(count <= 1, qPrintable(QString::number(count)));
        QVERIFY(wakesPerWait.contains(1));
    }

    // Several waits at once: each runs at its tick, those of one tick in the
    // order they were asked for; one whose context has gone does not run and
    // holds back none of the others.
    void systemClockRunsWaitsInTickOrder()
    {
        SystemTickClock clock;
        QEventLoop loop;
        QStringList ran;
        const qint32 start = clock.ticks();
        const auto note = [&](const QString &name, qint32 tick) {
            return [&, name, tick] {
                QVERIFY(TickClock::reached(clock.ticks(), start + tick));
                ran.append(name);
                if (ran.size() == 3)
                    loop.quit();
            };
        };
        auto gone = std::make_unique<QObject>();
        clock.callAt(start + 4, &loop, note(QStringLiteral("a"), 4));
        clock.callAt(start + 2, gone.get(), note(QStringLiteral("gone"), 2));
        clock.callAt(start + 3, &loop, note(QStringLiteral("b"), 3));
        clock.callAt(start + 4, &loop, note(QStringLiteral("c"), 4));
        gone.reset();
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        QCOMPARE(ran, QStringList({"b", "a", "c"}));
    }

    void systemClockDropsActionOfDestroyedContext()
    {
        SystemTickClock clock;
        bool ran = false;
        {
            QObject context;
            clock.callAt(clock.ticks() + 1, &context, [&] { ran = true; });
        }
        QTest::qWait(100);
        QVERIFY(!ran);
    }
};

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
