// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "app/core/App.h"
#include "app/core/SoundCatalogue.h"
#include "countdown/CountNotifier.h"
#include "countdown/WinTavimo.h"
#include "platform/desktop/LocalizedText.h"
#include "tests/support/CountRig.h"
#include "tests/support/FakeSoundLoader.h"
#include "tests/support/FakeTickClock.h"
#include "tests/support/FixtureSounds.h"
#include "tests/support/PrivateSessionBus.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {

const QString kApplicationId = QStringLiteral("example.orvane.Tavimo");
const QString kNotificationsPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kNotificationsInterface = QStringLiteral("org.freedesktop.Notifications");

// Flattens a property map into "key=value:type" parts joined by spaces, so one string comparison
// checks both the values and their types. QVariantMap keeps its keys sorted, so the parts always
// come out as count, count-visible, progress, progress-visible.
QString describe(const QVariantMap &properties)
{
    QStringList parts;
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        const QVariant &value = it.value();
        // Doubles are written with three decimals so that fractions compare as stable text. For
        // example, 1/3 becomes "0.333" and 1/60 becomes "0.017".
        const QString text = value.metaType().id() == QMetaType::Double
                                 ? QString::number(value.toDouble(), 'f', 3)
                                 : value.toString();
        parts.append(it.key() + QLatin1Char('=') + text + QLatin1Char(':') +
                     QLatin1String(value.metaType().name()));
    }
    return parts.join(QLatin1Char(' '));
}

// The launcher update expected for a step that shows its number and progress. Because count is a
// qint64, its part reads "count=2:qlonglong" for shown(0.333, 2).
QString shown(double progress, qint64 count)
{
    return describe({{QStringLiteral("count"), count},
                     {QStringLiteral("count-visible"), true},
                     {QStringLiteral("progress"), progress},
                     {QStringLiteral("progress-visible"), true}});
}

// The update that hides both the number and the progress bar, with its parts in the map's key
// order.
const QString kHidden = QStringLiteral("count-visible=false:bool progress-visible=false:bool");

// A translation for the user's language, as a translation file would give it.
class GermanTranslator : public QTranslator
{
public:
    // Reports that it holds translations, unlike a QTranslator with nothing loaded.
    bool isEmpty() const override { return false; }
    // Answers only for the CountNotifier context and returns a null string otherwise, so other
    // texts fall through to the next translator. QCoreApplication::translate replaces %n in the
    // returned form afterwards. For example, "%n minute(s)" with n = 2 gives "%n Minuten" and then
    // "2 Minuten".
    QString translate(const char *context, const char *source, const char *, int n) const override
    {
        if (qstrcmp(context, "CountNotifier") != 0)
            return QString();
        // The table is keyed by the English source text. Entries without plurals have one form;
        // plural entries have the singular first and the plural last.
        const QHash<QString, QStringList> texts{{"Time is up", {"Die Zeit ist um"}},
                                                {"Show", {"Zeigen"}},
                                                {"%1, %2", {"%1 und %2"}},
                                                {"%n minute(s)", {"%n Minute", "%n Minuten"}},
                                                {"%n second(s)", {"%n Sekunde", "%n Sekunden"}}};
        const QStringList forms = texts.value(QString::fromLatin1(source));
        if (forms.isEmpty())
            return QString();
        // Only n == 1 takes the singular, so a zero count gets the plural form, as in "0
        // Sekunden".
        return forms.size() == 1 || n == 1 ? forms.first() : forms.last();
    }
};

// The private bus, noting what the window showed each time it was asked for.
class ObservingBus : public SessionBus
{
public:
    // Keeps a reference to the wrapped bus, which must outlive this object.
    explicit ObservingBus(const SessionBus &bus) : bus_(bus) {}
    QDBusConnection connection() const override
    {
        // Each call notes what the seconds label showed at that moment. A window must exist
        // whenever the program asks for the bus.
        const QString shown = WinTavimo::existing()->SecondsLeft->text();
        // The label is empty until the first step has been shown, so an empty text marks a request
        // made before any step.
        asked.append(shown.isEmpty() ? QStringLiteral("before the first step") : shown);
        return bus_.connection();
    }

    // Mutable because connection() is const and still has to record each call.
    mutable QStringList asked;

private:
    const SessionBus &bus_;
};

} // namespace

// Stands in for the desktop's notification service and its task manager: it
// owns org.freedesktop.Notifications on the bus and records every Notify call,
// and it hears every launcher entry update.
class DesktopSide : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // The eight Notify arguments, kept in the order the method receives them.
    struct Notification
    {
        QString applicationName;
        uint replacesId;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout;
    };

    // Listens for LauncherEntry Update signals and always exports the barrier object. It offers
    // the notification service only if asked; without it, the bus has no notification service at
    // all.
    explicit DesktopSide(QDBusConnection bus, bool withNotifications) : bus_(std::move(bus))
    {
        // The empty service and path match an Update signal from any sender and object.
        bus_.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                     QStringLiteral("Update"), this, SLOT(onUpdate(QString, QVariantMap)));
        // The object the Rig's settle() calls Barrier on. It lives under its own path and
        // interface, so it is there even without the notification service.
        bus_.registerObject(QStringLiteral("/test"), QStringLiteral("test.Barrier"), this,
                            QDBusConnection::ExportAllSlots);
        if (withNotifications)
            startNotifications();
    }

    // The notification service comes up on the bus.
    void startNotifications()
    {
        // The object is exported before the well-known name is claimed, so a caller that finds the
        // name also finds the object. The interface comes from the class info above.
        bus_.registerObject(kNotificationsPath, this, QDBusConnection::ExportAllSlots);
        bus_.registerService(kNotificationsInterface);
    }

    // Emits ActionInvoked the way a notification service would. Any id and key can be sent,
    // including ids this side never issued, to test how the program filters them.
    void invokeAction(uint id, const QString &key)
    {
        QDBusMessage signal = QDBusMessage::createSignal(
            kNotificationsPath, kNotificationsInterface, QStringLiteral("ActionInvoked"));
        signal << id << key;
        bus_.send(signal);
    }

    // Every Notify call, in the order it arrived.
    QList<Notification> notifications;
    // What GetCapabilities answers: by default a service that shows no buttons.
    QStringList capabilities{QStringLiteral("body")};
    // Counts GetCapabilities calls, so tests can check how often the program asks what the service
    // shows.
    int capabilityQueries = 0;
    QStringList launcherUris;
    QStringList launcherUpdates;
    // The id given to the first notification that replaces none. Tests rely on that first id being
    // 41.
    uint nextId = 41;

public slots:
    // Records the call before answering it. A replacing call gets its own id back; a new one gets
    // the next fresh id. That is why later counts keep replacing 41.
    uint Notify(const QString &applicationName, uint replacesId, const QString &icon,
                const QString &summary, const QString &body, const QStringList &actions,
                const QVariantMap &hints, int expireTimeout)
    {
        notifications.append(
            {applicationName, replacesId, icon, summary, body, actions, hints, expireTimeout});
        return replacesId != 0 ? replacesId : nextId++;
    }
    // Accepted so that the call succeeds; it changes nothing.
    void CloseNotification(uint) {}
    QStringList GetCapabilities()
    {
        ++capabilityQueries;
        return capabilities;
    }
    // Answered after everything sent to us before the call has been handled.
    void Barrier() {}

private slots:
    // The sender's URI and the described properties are kept in two parallel lists, one entry per
    // update.
    void onUpdate(const QString &uri, const QVariantMap &properties)
    {
        launcherUris.append(uri);
        launcherUpdates.append(describe(properties));
    }

private:
    // The desktop side's own connection, separate from the one the program uses.
    QDBusConnection bus_;
};

namespace {

// The main window with its application object on a fake tick clock, silent
// sounds and a private session bus.
class Rig : public CountRig
{
public:
    // The members are built after CountRig, in declaration order: bus, other, useBus_, desktop. So
    // the private bus exists before the desktop side connects to it. The bus override and the
    // desktop side are both in place before openWindow runs in the body.
    Rig(FixtureSounds &sounds, bool withNotifications)
        : CountRig(sounds), desktop(bus.connect(QStringLiteral("desktop-side")), withNotifications)
    {
        openWindow();
    }
    // The window goes while the bus it speaks on is still there.
    ~Rig() override
    {
        // Runs before any member is destroyed, so the window is gone before the desktop side, the
        // bus override and the bus. QPointer makes deleting an already destroyed label a no-op.
        delete window;
        delete other;
    }
    Q_DISABLE_COPY_MOVE(Rig)

    // Waits until the desktop side has handled everything the program sent.
    bool settle()
    {
        // Sends the barrier call on the program's own connection. The bus keeps one sender's
        // messages in order, so the reply arrives only after the desktop side has handled what the
        // program sent earlier on that connection.
        QDBusPendingCallWatcher watcher(bus.connection().asyncCall(QDBusMessage::createMethodCall(
            desktopName(), QStringLiteral("/test"), QStringLiteral("test.Barrier"),
            QStringLiteral("Barrier"))));
        // qWaitFor gives up after its default timeout, and then settle() reports failure.
        const bool answered = QTest::qWaitFor([&] { return watcher.isFinished(); });
        // The replies that came before the barrier's may still wait in the queue.
        QCoreApplication::processEvents();
        // An error reply, such as no such object, also counts as a failure.
        return answered && !watcher.isError();
    }
    // Runs a count from Start to its end, letting the desktop side answer
    // after the first step, when the service has been asked what it shows.
    bool countAfterTheServiceAnswered()
    {
        // Starts the count and runs it to its first step. By then the program has asked the
        // service what it shows.
        start();
        runTo(1);
        // Lets the capability reply reach the program before the count ends. The end's
        // notification can then depend on that answer.
        if (!settle())
            return false;
        runToEnd();
        return settle();
    }
    // The unique name of the "desktop-side" connection, looked up by its connection name. Barrier
    // calls are addressed to it because the desktop side may own no well-known name.
    QString desktopName() const
    {
        return QDBusConnection(QStringLiteral("desktop-side")).baseService();
    }
    // Puts another window in front of the main one.
    bool coverWindow()
    {
        // A separate top-level window, held in a QPointer so that the destructor's delete is
        // harmless if it is gone.
        other = new QLabel(QStringLiteral("another program"));
        other->show();
        other->activateWindow();
        // Succeeds only if the label became active and the main window lost activation.
        return QTest::qWaitForWindowActive(other) && !window->isActiveWindow();
    }
    bool activateWindow()
    {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    }

    PrivateSessionBus bus;
    QPointer<QLabel> other;

private:
    // Points the SessionBus seam at the private bus for as long as the Rig lives. It is destroyed
    // after the desktop side and before the bus.
    Seam<SessionBus>::Override useBus_{bus};

public:
    DesktopSide desktop;
};

} // namespace

// Each test builds its own Rig, and cleanup() removes it, so no bus, window or recorded call
// carries over between tests.
class TestCountNotifier : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FixtureSounds> sounds_;
    std::unique_ptr<Rig> rig_;

    // Builds a fresh rig, then checks that the dbus-daemon started, that the program's connection
    // is up and that the window is exposed.
    void makeRig(bool withNotifications = true)
    {
        rig_ = std::make_unique<Rig>(*sounds_, withNotifications);
        QVERIFY2(!rig_->bus.address().isEmpty(), "dbus-daemon did not start");
        QVERIFY(rig_->bus.connection().isConnected());
        QVERIFY(QTest::qWaitForWindowExposed(rig_->window));
    }

private slots:
    void initTestCase()
    {
        // Fixture files are made for every name the catalogue knows, so any sound a count picks
        // can load.
        sounds_ = std::make_unique<FixtureSounds>(SoundCatalogue::names());
        // The desktop file name is the application id, which the tests expect in the launcher URI,
        // the icon and the desktop-entry hint.
        QGuiApplication::setDesktopFileName(kApplicationId);
        // Notifications stay on unless a test turns them off.
        qunsetenv("TAVIMO_NO_NOTIFICATION");
        // As the program does at start: English gives the plural forms.
        LocalizedText::loadTranslations();
    }
    void cleanup()
    {
        rig_.reset();
        // Cleared again after each test because environmentTurnsTheNotificationOff sets it.
        qunsetenv("TAVIMO_NO_NOTIFICATION");
    }

    void progressAtEveryStep_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QStringList>("updates");
        // A 3-second count steps at 3, 2, 1 and 0 seconds left. Progress is the elapsed share: 1/3
        // reads 0.333 and 2/3 reads 0.667. A final update hides both.
        QTest::newRow("3 seconds")
            << 3
            << QStringList{shown(0, 3), shown(0.333, 2), shown(0.667, 1), shown(1, 0), kHidden};
        QTest::newRow("0 seconds: complete at its one step")
            << 0 << QStringList{shown(1, 0), kHidden};
        // A negative length makes no step and so sends no hide either.
        QTest::newRow("negative: no step, nothing shown") << -5 << QStringList{};
    }
    void progressAtEveryStep()
    {
        makeRig();
        QFETCH(int, length);
        QFETCH(QStringList, updates);
        // The minutes and seconds are set directly rather than through setLength, so that a
        // negative length can be used.
        rig_->app.CurrentMinutes = 0;
        rig_->app.CurrentSeconds = length;
        rig_->activateWindow();
        rig_->start();
        rig_->runToEnd();
        QVERIFY(rig_->settle());
        QCOMPARE(rig_->desktop.launcherUpdates, updates);
        // Every update, whatever its row, must name the application's desktop file.
        for (const QString &uri : std::as_const(rig_->desktop.launcherUris))
            QCOMPARE(uri, QStringLiteral("application://example.orvane.Tavimo.desktop"));
    }

    // One update a step, at the step: none while the step waits.
    void onceAStep()
    {
        makeRig();
        // In these counts one second is 61 ticks. Tick 60 is still within the first step and tick
        // 61 is the second.
        rig_->setLength(60);
        rig_->start();
        rig_->runTo(60);
        QVERIFY(rig_->settle());
        QCOMPARE(rig_->desktop.launcherUpdates, QStringList{shown(0, 60)});
        rig_->runTo(61);
        QVERIFY(rig_->settle());
        // After one second of 60, the progress is 1/60 = 0.0167, which is written as 0.017.
        QCOMPARE(rig_->desktop.launcherUpdates, QStringList({shown(0, 60), shown(0.017, 59)}));
    }

    // Connecting to the bus takes a while: it happens before the first step,
    // not between a step's sounds and the event loop that starts them.
    void busConnectedBeforeTheFirstStep()
    {
        makeRig();
        // This override is installed after the rig's own, so the program reaches the bus through
        // the observer for the rest of the test.
        ObservingBus observing(rig_->bus);
        const Seam<SessionBus>::Override useObserving(observing);
        rig_->setLength(1);
        rig_->start();
        rig_->runToEnd();
        QVERIFY(!observing.asked.isEmpty());
        // Only the first request is checked: it must come before the first step's text appears.
        QCOMPARE(observing.asked.first(), QStringLiteral("before the first step"));
    }

    void pausedCountKeepsItsProgress()
    {
        makeRig();
        rig_->setLength(4);
        rig_->start();
        // Tick 70 is past the second step at 61, so a 4-second count has shown 4 and then 3, with
        // progress 0.25.
        rig_->runTo(70);
        rig_->window->StartButton->click(); // pause
        // While paused, the clock runs far on without a single update.
        rig_->runTo(1000);
        QVERIFY(rig_->settle());
        const QStringList atPause{shown(0, 4), shown(0.25, 3)};
        QCOMPARE(rig_->desktop.launcherUpdates, atPause);

        rig_->window->StartButton->click(); // resume: the step under way ends at once
        rig_->runTo(1001);
        QVERIFY(rig_->settle());
        // The resumed step brings 2 seconds left and progress 0.5 at once.
        QCOMPARE(rig_->desktop.launcherUpdates, atPause + QStringList{shown(0.5, 2)});
    }

    void resetHidesTheProgress_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::newRow("running") << false;
        QTest::newRow("paused") << true;
    }
    void resetHidesTheProgress()
    {
        QFETCH(bool, paused);
        makeRig();
        rig_->setLength(4);
        // The window is covered, so an ended count would send a notification. The count is a
        // 4-second one run past its second step.
        rig_->coverWindow();
        rig_->start();
        rig_->runTo(70);
        if (paused)
            rig_->window->StartButton->click();
        rig_->window->Reset->click();
        // A second reset finds nothing shown and sends nothing.
        rig_->window->Reset->click();
        rig_->runTo(1000);
        QVERIFY(rig_->settle());
        QCOMPARE(rig_->desktop.launcherUpdates,
                 QStringList({shown(0, 4), shown(0.25, 3), kHidden}));
        // A discarded count has not ended: no notification.
        QCOMPARE(rig_->desktop.notifications.size(), 0);
    }

    void notificationAtTheEnd_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("body");
        // English plural forms come from the translations loaded in initTestCase. Seconds are what
        // remain after whole minutes; for example, 125 gives 2 minutes, 5 seconds.
        QTest::newRow("1 minute") << 60 << "1 minute, 0 seconds";
        QTest::newRow("1 minute 1 second") << 61 << "1 minute, 1 second";
        QTest::newRow("2 minutes 5 seconds") << 125 << "2 minutes, 5 seconds";
        QTest::newRow("1 second") << 1 << "0 minutes, 1 second";
        QTest::newRow("0 seconds") << 0 << "0 minutes, 0 seconds";
        // A negative length is told as zero minutes and zero seconds.
        QTest::newRow("negative") << -30 << "0 minutes, 0 seconds";
    }
    void notificationAtTheEnd()
    {
        QFETCH(int, length);
        QFETCH(QString, body);
        makeRig();
        rig_->app.CurrentMinutes = 0;
        rig_->app.CurrentSeconds = length;
        QVERIFY(rig_->coverWindow());
        rig_->start();
        rig_->runToEnd();
        QVERIFY(rig_->settle());
        QCOMPARE(rig_->desktop.notifications.size(), 1);
        const DesktopSide::Notification &sent = rig_->desktop.notifications.first();
        QCOMPARE(sent.applicationName, QStringLiteral("Tavimo"));
        QCOMPARE(sent.replacesId, 0u);
        QCOMPARE(sent.icon, kApplicationId);
        QCOMPARE(sent.summary, QStringLiteral("Time is up"));
        QCOMPARE(sent.body, body);
        QCOMPARE(sent.actions, QStringList({"default", "Show"}));
        // Only the desktop-entry and urgency hints are sent.
        QCOMPARE(sent.hints.size(), 2);
        QCOMPARE(sent.hints.value(QStringLiteral("desktop-entry")).toString(), kApplicationId);
        const QVariant urgency = sent.hints.value(QStringLiteral("urgency"));
        // Urgency must travel as a byte, and 1 is normal urgency under the notification spec. An
        // expire timeout of -1 leaves the time to the server.
        QCOMPARE(urgency.metaType(), QMetaType::fromType<uchar>());
        QCOMPARE(urgency.value<uchar>(), uchar(1));
        QCOMPARE(sent.expireTimeout, -1);
        // The count itself ended as always.
        QCOMPARE(rig_->window->StartButton->text(), QStringLiteral("Start"));
        // The buzzer's start was the last sound event, as at the end of any count.
        QCOMPARE(rig_->loader.events.last(), QStringLiteral("+Aooga Horn"));
    }

    void textsAreTranslated_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("body");
        QTest::newRow("1 minute 1 second") << 61 << "1 Minute und 1 Sekunde";
        QTest::newRow("2 minutes 0 seconds") << 120 << "2 Minuten und 0 Sekunden";
    }
    void textsAreTranslated()
    {
        QFETCH(int, length);
        QFETCH(QString, body);
        // Installed before the rig is built and removed before the checks. The translator must
        // outlive every translation request made while it is installed.
        GermanTranslator german;
        QVERIFY(QCoreApplication::installTranslator(&german));
        makeRig();
        rig_->setLength(length);
        QVERIFY(rig_->coverWindow());
        rig_->start();
        rig_->runToEnd();
        QVERIFY(rig_->settle());
        QCoreApplication::removeTranslator(&german);
        QCOMPARE(rig_->desktop.notifications.size(), 1);
        QCOMPARE(rig_->desktop.notifications.first().summary, QStringLiteral("Die Zeit ist um"));
        QCOMPARE(rig_->desktop.notifications.first().body, body);
        QCOMPARE(rig_->desktop.notifications.first().actions, QStringList({"default", "Zeigen"}));
    }

    void laterCountReplacesTheNotification()
    {
        makeRig();
        rig_->setLength(0);
        QVERIFY(rig_->coverWindow());
        // Three zero-length counts. Only the first notification is new; the later two replace id
        // 41, which the first Notify returned.
        for (int count = 0; count < 3; ++count) {
            rig_->start();
            rig_->runToEnd();
            QVERIFY(rig_->settle());
        }
        QCOMPARE(rig_->desktop.notifications.size(), 3);
        QCOMPARE(rig_->desktop.notifications.at(0).replacesId, 0u);
        QCOMPARE(rig_->desktop.notifications.at(1).replacesId, 41u);
        QCOMPARE(rig_->desktop.notifications.at(2).replacesId, 41u);
    }

    void whenTheWindowIsSeen_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("minimized");
        QTest::addColumn<bool>("notified");
        QTest::newRow("active: nothing sent") << true << false << false;
        QTest::newRow("covered") << false << false << true;
        // A minimized window counts as unseen even after it was made active.
        QTest::newRow("minimized") << true << true << true;
    }
    void whenTheWindowIsSeen()
    {
        QFETCH(bool, active);
        QFETCH(bool, minimized);
        QFETCH(bool, notified);
        makeRig();
        // A 2-second count sends updates for 2, 1 and 0 seconds left and then the hiding update:
        // four in all.
        rig_->setLength(2);
        QVERIFY(active ? rig_->activateWindow() : rig_->coverWindow());
        if (minimized)
            rig_->window->showMinimized();
        rig_->start();
        rig_->runToEnd();
        QVERIFY(rig_->settle());
        QCOMPARE(rig_->desktop.notifications.size(), notified ? 1 : 0);
        // The taskbar shows the count either way.
        QCOMPARE(rig_->desktop.launcherUpdates.size(), 4);
    }

    // Only a click on our own notification counts; the real one after the
    // others shows that they came and went without effect.
    void clickBringsTheWindowForward_data()
    {
        QTest::addColumn<uint>("id");
        QTest::addColumn<QString>("action");
        // Id 0 means no decoy is sent. The other rows send an unknown id, or the right id with an
        // action other than "default".
        QTest::newRow("clicked") << 0u << QString();
        QTest::newRow("another program's notification") << 7u << "default";
        QTest::newRow("another action") << 41u << "dismiss";
    }
    void clickBringsTheWindowForward()
    {
        QFETCH(uint, id);
        QFETCH(QString, action);
        makeRig();
        rig_->setLength(0);
        QVERIFY(rig_->coverWindow());
        rig_->window->showMinimized();
        rig_->start();
        rig_->runToEnd();
        QVERIFY(rig_->settle());
        QCOMPARE(rig_->desktop.notifications.size(), 1);

        // Counts activations from here on. Exactly one at the end shows that the decoy did not
        // activate the window.
        QSignalSpy clicks(rig_->window->Notifier, &CountNotifier::activated);
        if (id != 0)
            rig_->desktop.invokeAction(id, action);
        // The real click always comes last. The window becoming active shows that the signals
        // before it have also been handled.
        rig_->desktop.invokeAction(41, QStringLiteral("default"));
        QTRY_VERIFY(rig_->window->isActiveWindow());
        QVERIFY(!rig_->window->isMinimized());
        QCOMPARE(clicks.size(), 1);
    }

    // Where the service shows actions, the notification offers to start the
    // same count again; choosing it starts a count as the start button does,
    // with its sounds and its own notification at the end.
    void startAgainStartsTheSameCount_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<bool>("offered");
        QTest::newRow("service shows actions")
            << QStringList{"actions", "body", "persistence"} << true;
        QTest::newRow("service without actions") << QStringList{"body", "body-markup"} << false;
        QTest::newRow("service lists nothing") << QStringList{} << false;
    }
    void startAgainStartsTheSameCount()
    {
        QFETCH(QStringList, capabilities);
        QFETCH(bool, offered);
        makeRig();
        rig_->desktop.capabilities = capabilities;
        rig_->setLength(3);
        QVERIFY(rig_->coverWindow());
        // The answer on what the service shows comes while the count runs.
        QVERIFY(rig_->countAfterTheServiceAnswered());
        // Asked once for the whole count, not once per step.
        QCOMPARE(rig_->desktop.capabilityQueries, 1);
        QCOMPARE(rig_->desktop.notifications.size(), 1);
        // Action keys and labels alternate: "start-again" is the key and "Start again" is the
        // label.
        const QStringList withAction{"default", "Show", "start-again", "Start again"};
        QCOMPARE(rig_->desktop.notifications.first().actions,
                 offered ? withAction : QStringList({"default", "Show"}));
        const QStringList firstCount = rig_->loader.events;
        const QStringList launcherFirst = rig_->desktop.launcherUpdates;
        QCOMPARE(rig_->window->StartButton->text(), QStringLiteral("Start"));
        // The user comes to the notification after the buzzer has sounded.
        rig_->clock.advance(rig_->loader.defaultLength);
        // Cleared so that the second count's events can be compared alone with the first count's.
        rig_->loader.events.clear();
        rig_->desktop.launcherUpdates.clear();

        QSignalSpy clicks(rig_->window->Notifier, &CountNotifier::activated);
        rig_->desktop.invokeAction(41, QStringLiteral("start-again"));
        if (!offered) {
            // A key the notification did not offer is not taken.
            QVERIFY(rig_->settle());
            // A short extra wait gives the event loop a chance to act on the unoffered key, if it
            // ever would.
            QTest::qWait(50);
            QCOMPARE(rig_->window->StartButton->text(), QStringLiteral("Start"));
            QVERIFY(!rig_->window->MinuteThread->isRunning());
            QCOMPARE(rig_->loader.events, QStringList());
            return;
        }
        QTRY_COMPARE(rig_->window->StartButton->text(), QStringLiteral("Pause"));
        QVERIFY(rig_->window->MinuteThread->isRunning());
        // Fires the first step of the restarted count, which shows the full 3 seconds.
        rig_->clock.runDue();
        QCOMPARE(rig_->window->SecondsLeft->text(), QStringLiteral("3s"));
        // Not a click on the notification: the window stays where it is.
        QCOMPARE(clicks.size(), 0);
        QVERIFY(!rig_->window->isActiveWindow());
        rig_->runToEnd();
        QVERIFY(rig_->settle());
        // The same count, step for step and sound for sound.
        QCOMPARE(rig_->loader.events, firstCount);
        QCOMPARE(rig_->desktop.launcherUpdates, launcherFirst);
        QCOMPARE(rig_->loader.events.last(), QStringLiteral("+Aooga Horn"));
        QCOMPARE(rig_->window->StartButton->text(), QStringLiteral("Start"));
        // Its end is told again, in place of the first notification.
        QCOMPARE(rig_->desktop.notifications.size(), 2);
        QCOMPARE(rig_->desktop.notifications.last().replacesId, 41u);
        QCOMPARE(rig_->desktop.notifications.last().actions, withAction);
    }

    // Asking what the service shows starts no service; one that comes up
    // later is asked at the next count.
    void serviceThatComesUpLaterIsAsked()
    {
        // Without a service the program does not ask, so zero queries shows that asking did not
        // bring a service up.
        makeRig(false);
        rig_->desktop.capabilities = QStringList{"actions"};
        rig_->setLength(0);
        QVERIFY(rig_->coverWindow());
        QVERIFY(rig_->countAfterTheServiceAnswered());
        QCOMPARE(rig_->desktop.capabilityQueries, 0);
        QCOMPARE(rig_->desktop.notifications.size(), 0);

        rig_->desktop.startNotifications();
        QVERIFY(rig_->countAfterTheServiceAnswered());
        QCOMPARE(rig_->desktop.capabilityQueries, 1);
        QCOMPARE(rig_->desktop.notifications.size(), 1);
        QCOMPARE(rig_->desktop.notifications.first().actions,
                 QStringList({"default", "Show", "start-again", "Start again"}));
    }

    // The notification of a count that is over must not pause, resume or
    // restart one that the user started since.
    void startAgainLeavesACountUnderWayAlone_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::newRow("running") << false;
        QTest::newRow("paused") << true;
    }
    void startAgainLeavesACountUnderWayAlone()
    {
        QFETCH(bool, paused);
        makeRig();
        rig_->desktop.capabilities = QStringList{"actions"};
        // A zero-length count ends at once and leaves notification 41 with its start-again action.
        rig_->setLength(0);
        QVERIFY(rig_->coverWindow());
        QVERIFY(rig_->countAfterTheServiceAnswered());
        QCOMPARE(rig_->desktop.notifications.size(), 1);

        rig_->setLength(60);
        rig_->start();
        // The new 60-second count is past its second step when the old notification's action
        // arrives.
        rig_->runTo(70);
        if (paused)
            rig_->window->StartButton->click();
        // The caption and text taken here are what must still show after both actions.
        const QString caption = rig_->window->StartButton->text();
        const QString shown = rig_->window->SecondsLeft->text();
        rig_->desktop.invokeAction(41, QStringLiteral("start-again"));
        // The default action after it shows that it came and went.
        rig_->desktop.invokeAction(41, QStringLiteral("default"));
        QTRY_VERIFY(rig_->window->isActiveWindow());
        QCOMPARE(rig_->window->StartButton->text(), caption);
        QCOMPARE(rig_->window->SecondsLeft->text(), shown);
        // A paused count must stay suspended and a running one running.
        QCOMPARE(rig_->window->MinuteThread->state(),
                 paused ? CooperativeThread::State::Suspended : CooperativeThread::State::Running);
    }

    void environmentTurnsTheNotificationOff_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("notified");
        // "1" and "yes" turn the notification off; "0" and an empty value leave it on.
        QTest::newRow("1") << QByteArray("1") << false;
        QTest::newRow("yes") << QByteArray("yes") << false;
        QTest::newRow("0") << QByteArray("0") << true;
        QTest::newRow("empty") << QByteArray() << true;
    }
    void environmentTurnsTheNotificationOff()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, notified);
        qputenv("TAVIMO_NO_NOTIFICATION", value);
        makeRig();
        rig_->setLength(1);
        QVERIFY(rig_->coverWindow());
        rig_->start();
        rig_->runToEnd();
        QVERIFY(rig_->settle());
        QCOMPARE(rig_->desktop.notifications.size(), notified ? 1 : 0);
        // The environment never affects the taskbar. A 1-second count sends updates for 1 and 0
        // seconds left and then the hide: three in all.
        QCOMPARE(rig_->desktop.launcherUpdates.size(), 3);
    }

    // A bus without a notification service: nothing is shown, nothing is said.
    void noNotificationService()
    {
        makeRig(false);
        QStringList messages;
        // A static pointer, because a lambda passed as a message handler converts to a function
        // pointer only if it captures nothing.
        static QStringList *log = nullptr;
        log = &messages;
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { log->append(text); });
        rig_->setLength(1);
        QVERIFY(rig_->coverWindow());
        // Two counts, so a warning given only on a later attempt would also be caught.
        for (int count = 0; count < 2; ++count) {
            rig_->start();
            rig_->runToEnd();
            QVERIFY(rig_->settle());
        }
        // The earlier handler is restored before the checks, so a failing check is reported the
        // usual way.
        qInstallMessageHandler(previous);
        QCOMPARE(messages, QStringList());
        QCOMPARE(rig_->desktop.notifications.size(), 0);
        QCOMPARE(rig_->window->StartButton->text(), QStringLiteral("Start"));
        // After a count ends, the seconds label is blank.
        QCOMPARE(rig_->window->SecondsLeft->text(), QString());
        QCOMPARE(rig_->loader.events.last(), QStringLiteral("+Aooga Horn"));
    }
};

QTEST_MAIN(TestCountNotifier)
#include "tst_countnotifier.moc"
