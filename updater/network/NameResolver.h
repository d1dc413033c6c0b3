// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/common/Seam.h"

#include <QString>

#include <functional>

class QObject;

// The system's host name resolver. A lookup never holds the caller: a name
// server that does not answer must not freeze the windows, so the answer
// comes later, through the event loop of the caller's thread.
class NameResolver
{
public:
    // The first address of the host as text; empty when it does not resolve.
    using Answer = std::function<void(const QString &address)>;

    virtual ~NameResolver() = default;
    // Looks `host` up. `answer` is called once, after lookup() has returned,
    // on the thread of `context`, and never when `context` is destroyed first.
    virtual void lookup(const QString &host, QObject *context, Answer answer);

    static NameResolver &system();
    static NameResolver &current() { return Seam<NameResolver>::current(); }

private:
    // The system's resolver, blocking: NameResolver_{unix,win}.cpp.
    static QString firstAddress(const QByteArray &name);
};
