// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "updater/network/NameResolver.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <vector>

// Resolves only the names a test gives it an address for; records every name
// asked. Answers on a later turn of the event loop, as the system's resolver
// does, or, while `holding`, only when the test calls answerHeld().
class FakeNameResolver : public NameResolver
{
public:
    void lookup(const QString &host, QObject *context, Answer answer) override
    {
        asked.append(host);
        if (holding) {
            held.push_back({QPointer<QObject>(context), host, std::move(answer)});
            return;
        }
        QTimer::singleShot(0, context, [this, host, answer = std::move(answer)] {
            answer(addresses.value(host));
        });
    }

    // Answers every held lookup whose context still exists; the number answered.
    int answerHeld()
    {
        const std::vector<Held> waiting = std::move(held);
        held.clear();
        int answered = 0;
        for (const Held &lookup : waiting) {
            if (!lookup.context)
                continue;
            lookup.answer(addresses.value(lookup.host));
            ++answered;
        }
        return answered;
    }

    QHash<QString, QString> addresses;
    QStringList asked;
    bool holding = false;

private:
    struct Held
    {
        QPointer<QObject> context;
        QString host;
        Answer answer;
    };
    std::vector<Held> held;
};
