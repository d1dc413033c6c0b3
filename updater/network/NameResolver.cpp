// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "NameResolver.h"

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <memory>
#include <mutex>
#include <thread>

namespace {

// What a lookup thread shares with the asker's side, which may go first.
struct Shared
{
    std::mutex mutex;
    QObject *relay = nullptr; // while the asker still waits
};

// Lives with the asker (a child of its context) and hands it the answer.
class Relay : public QObject
{
public:
    Relay(QObject *context, std::shared_ptr<Shared> shared, NameResolver::Answer answer)
        : QObject(context), shared_(std::move(shared)), answer_(std::move(answer))
    {
        shared_->relay = this;
    }
    ~Relay() override
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->relay = nullptr;
    }
    Q_DISABLE_COPY_MOVE(Relay)

    void deliver(const QString &address)
    {
        const NameResolver::Answer answer = std::move(answer_);
        const QPointer<Relay> alive(this);
        answer(address); // may delete the context, and this with it
        if (alive)
            deleteLater();
    }

private:
    std::shared_ptr<Shared> shared_;
    NameResolver::Answer answer_;
};

} // namespace

void NameResolver::lookup(const QString &host, QObject *context, Answer answer)
{
    auto shared = std::make_shared<Shared>();
    new Relay(context, shared, std::move(answer));
    // An address stays as it is; a name goes to the resolver in its ASCII form.
    const QByteArray name = QHostAddress(host).isNull() ? QUrl::toAce(host) : host.toLatin1();
    // A thread of its own, let go: a name server that never answers holds that
    // thread alone, never the program, not even while the program quits (Qt's
    // lookups would make the exit wait for the resolver to give up).
    std::thread([shared, name] {
        const QString address = name.isEmpty() ? QString() : NameResolver::firstAddress(name);
        const std::lock_guard lock(shared->mutex);
        if (auto *relay = static_cast<Relay *>(shared->relay))
            QMetaObject::invokeMethod(
                relay, [relay, address] { relay->deliver(address); }, Qt::QueuedConnection);
    }).detach();
}

NameResolver &NameResolver::system()
{
    static NameResolver resolver;
    return resolver;
}
