#pragma once

#include "NameResolver.h"

#include <QHash>
#include <QStringList>

// Resolves only the names a test gives it an address for; records every name asked.
class FakeNameResolver : public NameResolver
{
public:
    QString resolve(const QString &host) override
    {
        asked.append(host);
        return addresses.value(host);
    }

    QHash<QString, QString> addresses;
    QStringList asked;
};
