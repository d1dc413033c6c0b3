// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "NameResolver.h"

#include <QHostInfo>

// Qt's lookup, which starts Winsock itself; called on the lookup's own thread.
QString NameResolver::firstAddress(const QByteArray &name)
{
    const QHostInfo info = QHostInfo::fromName(QString::fromLatin1(name));
    return info.error() != QHostInfo::NoError || info.addresses().isEmpty()
               ? QString()
               : info.addresses().constFirst().toString();
}
