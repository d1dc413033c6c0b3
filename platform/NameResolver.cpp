#include "NameResolver.h"

#include <QHostInfo>
#include <QTimer>

void NameResolver::lookup(const QString &host, QObject *context, Answer answer)
{
    if (host.isEmpty()) {
        QTimer::singleShot(0, context, [answer = std::move(answer)] { answer(QString()); });
        return;
    }
    // Qt resolves in a thread of its own and delivers the result to `context`.
    QHostInfo::lookupHost(host, context, [answer = std::move(answer)](const QHostInfo &info) {
        if (info.error() != QHostInfo::NoError || info.addresses().isEmpty())
            answer(QString());
        else
            answer(info.addresses().constFirst().toString());
    });
}

NameResolver &NameResolver::system()
{
    static NameResolver resolver;
    return resolver;
}
