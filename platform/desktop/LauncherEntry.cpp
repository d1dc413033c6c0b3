// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "LauncherEntry.h"

#include "SessionBus.h"

#include <QDBusMessage>
#include <QVariantMap>

#include <optional>

namespace {

const QString kInterface = QStringLiteral("com.canonical.Unity.LauncherEntry");
const QString kPath = QStringLiteral("/com/canonical/unity/launcherentry/tavimo");

} // namespace

struct LauncherEntry::Private
{
    std::optional<QDBusConnection> bus;
};

LauncherEntry::LauncherEntry() : d_(std::make_unique<Private>()) {}

LauncherEntry::~LauncherEntry() = default;

void LauncherEntry::showProgress(const QString &desktopEntry, double progress, qint64 count)
{
    update(desktopEntry, {{QStringLiteral("progress"), progress},
                          {QStringLiteral("progress-visible"), true},
                          {QStringLiteral("count"), count},
                          {QStringLiteral("count-visible"), true}});
    shown_ = true;
}

void LauncherEntry::hide(const QString &desktopEntry)
{
    if (!shown_)
        return;
    update(desktopEntry,
           {{QStringLiteral("progress-visible"), false}, {QStringLiteral("count-visible"), false}});
    shown_ = false;
}

void LauncherEntry::connectBus()
{
    // Once, when first needed, not at start-up.
    if (!d_->bus)
        d_->bus = SessionBus::current().connection();
}

void LauncherEntry::update(const QString &desktopEntry, const QVariantMap &properties)
{
    connectBus();
    if (!d_->bus->isConnected())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("Update"));
    signal << QStringLiteral("application://%1.desktop").arg(desktopEntry) << properties;
    d_->bus->send(signal);
}
