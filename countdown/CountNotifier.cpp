// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "CountNotifier.h"

#include "Countdown.h"
#include "platform/desktop/AppInfo.h"
#include "platform/desktop/DesktopNotifications.h"

#include <QGuiApplication>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr qint64 kSecondsPerMinute = 60;
const QString kStartAgainAction = QStringLiteral("start-again");

// The number for tr()'s plural forms. Counts beyond it would last thousands of
// years; they only need to stay defined.
int pluralNumber(qint64 value)
{
    return static_cast<int>(std::min<qint64>(value, std::numeric_limits<int>::max()));
}

} // namespace

CountNotifier::CountNotifier(QObject *parent)
    : QObject(parent), notifications_(new DesktopNotifications(this))
{
    connect(notifications_, &DesktopNotifications::defaultActionInvoked, this,
            &CountNotifier::activated);
    connect(notifications_, &DesktopNotifications::actionInvoked, this, [this](const QString &key) {
        if (key == kStartAgainAction)
            emit startAgainRequested();
    });
}

void CountNotifier::listenTo(Countdown &count, std::function<bool()> windowSeen)
{
    connect(&count, &Countdown::started, this, &CountNotifier::countStarted);
    connect(&count, &Countdown::step, this, &CountNotifier::stepShown);
    connect(&count, &Countdown::ended, this,
            [this, windowSeen = std::move(windowSeen)](qint64 length) {
                countEnded(length, windowSeen && windowSeen());
            });
    connect(&count, &Countdown::cleared, this, &CountNotifier::countReset);
}

void CountNotifier::countStarted()
{
    // Connecting takes milliseconds: better before the first step than
    // between its sounds and the next turn of the event loop. The service's
    // answer on what it can show comes back long before the count ends.
    launcher_.connectBus();
    if (notificationWanted())
        notifications_->connectBus();
}

void CountNotifier::stepShown(qint64 secondsLeft, qint64 length)
{
    // A count of zero length is complete at its one step.
    const double progress = length > 0 ? double(length - secondsLeft) / double(length) : 1.0;
    launcher_.showProgress(applicationId(), progress, secondsLeft);
}

void CountNotifier::countEnded(qint64 length, bool windowSeen)
{
    launcher_.hide(applicationId());
    if (windowSeen || !notificationWanted())
        return;
    const QString id = applicationId();
    notifications_->send({AppInfo::current().name(),
                          id,
                          tr("Time is up"),
                          lengthText(length),
                          id,
                          tr("Show"),
                          {{kStartAgainAction, tr("Start again")}}});
}

void CountNotifier::countReset()
{
    launcher_.hide(applicationId());
}

QString CountNotifier::lengthText(qint64 length)
{
    // A negative length ends at once: it lasted nothing.
    const qint64 seconds = std::max<qint64>(length, 0);
    const qint64 minutes = seconds / kSecondsPerMinute;
    const qint64 rest = seconds % kSecondsPerMinute;
    // The plural forms come from the translations, English ones included.
    const QString minutesText = tr("%n minute(s)", nullptr, pluralNumber(minutes));
    const QString secondsText = tr("%n second(s)", nullptr, pluralNumber(rest));
    //: The length of a count: "1 minute, 0 seconds".
    return tr("%1, %2").arg(minutesText, secondsText);
}

QString CountNotifier::applicationId()
{
    QString id = QGuiApplication::desktopFileName();
    if (id.endsWith(QLatin1String(".desktop")))
        id.chop(8);
    // Until a desktop entry is named, the application's name stands for it.
    return id.isEmpty() ? QCoreApplication::applicationName() : id;
}

bool CountNotifier::notificationWanted()
{
    const QByteArray off = qgetenv("TAVIMO_NO_NOTIFICATION");
    return off.isEmpty() || off == "0";
}
