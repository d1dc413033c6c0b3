#pragma once

#include "Seam.h"

#include <QString>

// The system's host name resolver. Synchronous: the call holds the thread
// until the system answers.
class NameResolver
{
public:
    virtual ~NameResolver() = default;
    // The first address of `host` as text; empty when it does not resolve.
    virtual QString resolve(const QString &host);

    static NameResolver &system();
    static NameResolver &current() { return Seam<NameResolver>::current(); }
};
