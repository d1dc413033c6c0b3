// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "DesktopNotifications.h"

#include "SessionBus.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

#include <optional>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kDefaultAction = QStringLiteral("default");
const QString kActionsCapability = QStringLiteral("actions");
constexpr uchar kUrgencyNormal = 1;
// The service decides how long the notification stays.
constexpr qint32 kServerExpiry = -1;

// Hands the value of `call`'s reply to `take` once it comes, while `context`
// lives. An error (no service, one that cannot tell) is let be: the
// notification is a courtesy.
template <typename Value, typename Take>
void whenAnswered(QObject *context, const QDBusPendingCall &call, Take take)
{
    auto *watcher = new QDBusPendingCallWatcher(call, context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [take](QDBusPendingCallWatcher *finished) {
                         const QDBusPendingReply<Value> reply = *finished;
                         if (!reply.isError())
                             take(reply.value());
                         finished->deleteLater();
                     });
}

} // namespace

struct DesktopNotifications::Private
{
    // The session bus, connected at the first use.
    QDBusConnection &bus(DesktopNotifications *owner)
    {
        if (!connection) {
            connection = SessionBus::current().connection();
            // Any sender: the service's well-known name would cost a look-up of
            // its owner, and our ids are the service's own anyway.
            if (connection->isConnected())
                connection->connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"),
                                    owner, SLOT(onActionInvoked(uint, QString)));
        }
        return *connection;
    }

    std::optional<QDBusConnection> connection;
    // What the service said it can show (GetCapabilities); none until one
    // answers.
    std::optional<QStringList> capabilities;
    // The id the service gave the last notification, 0 before it answers.
    uint lastId = 0;
    // The further action keys the last notification offered.
    QStringList offeredKeys;
};

DesktopNotifications::DesktopNotifications(QObject *parent)
    : QObject(parent), d_(std::make_unique<Private>())
{}

DesktopNotifications::~DesktopNotifications() = default;

void DesktopNotifications::connectBus()
{
    if (!d_->bus(this).isConnected() || d_->capabilities)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                       QStringLiteral("GetCapabilities"));
    // Asking must not start a notification service that nothing has needed yet;
    // until one runs, the next call asks again.
    call.setAutoStartService(false);
    // Without an answer, the default action alone.
    whenAnswered<QStringList>(
        this, d_->connection->asyncCall(call),
        [this](const QStringList &capabilities) { d_->capabilities = capabilities; });
}

void DesktopNotifications::send(const Notice &notice)
{
    if (!d_->bus(this).isConnected())
        return;

    QStringList actions{kDefaultAction, notice.defaultActionLabel};
    d_->offeredKeys.clear();
    // A service without the capability would show the keys as text, or nothing.
    if (d_->capabilities && d_->capabilities->contains(kActionsCapability)) {
        for (const auto &[key, caption] : notice.actions) {
            actions << key << caption;
            d_->offeredKeys.append(key);
        }
    }

    QVariantMap hints{{QStringLiteral("urgency"), QVariant::fromValue(kUrgencyNormal)}};
    if (!notice.desktopEntry.isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), notice.desktopEntry);
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    call << notice.applicationName << d_->lastId << notice.icon << notice.summary << notice.body
         << actions << hints << kServerExpiry;

    whenAnswered<uint>(this, d_->connection->asyncCall(call), [this](uint id) { d_->lastId = id; });
}

void DesktopNotifications::onActionInvoked(uint id, const QString &actionKey)
{
    if (id == 0 || id != d_->lastId)
        return;
    if (actionKey == kDefaultAction)
        emit defaultActionInvoked();
    else if (d_->offeredKeys.contains(actionKey))
        emit actionInvoked(actionKey);
}
