#include "NameResolver.h"

#include <QHostInfo>

QString NameResolver::resolve(const QString &host)
{
    if (host.isEmpty())
        return {};
    const QHostInfo info = QHostInfo::fromName(host);
    if (info.error() != QHostInfo::NoError || info.addresses().isEmpty())
        return {};
    return info.addresses().constFirst().toString();
}

NameResolver &NameResolver::system()
{
    static NameResolver resolver;
    return resolver;
}
