// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "PreferencesStore.h"

#include <CoreFoundation/CoreFoundation.h>

void PreferencesStore::save(const QString & /*regkeyname*/, const QString &name,
                            const QString &value)
{
    const CFStringRef key = name.toCFString();
    const CFStringRef text = value.toCFString();
    CFPreferencesSetAppValue(key, text, kCFPreferencesCurrentApplication);
    // Written out at once; a failure here shows only at the next read.
    CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication);
    CFRelease(text);
    CFRelease(key);
}

QString PreferencesStore::load(const QString & /*regkeyname*/, const QString &name)
{
    const CFStringRef key = name.toCFString();
    const CFPropertyListRef value =
        CFPreferencesCopyAppValue(key, kCFPreferencesCurrentApplication);
    CFRelease(key);
    if (!value)
        return {};
    QString result;
    if (CFGetTypeID(value) == CFStringGetTypeID())
        result = QString::fromCFString(static_cast<CFStringRef>(value));
    CFRelease(value);
    return result;
}

void PreferencesStore::saveNewest(const QString &regkeyname, const QString &timeName, qint64 time,
                                  const QList<std::pair<QString, QString>> &values)
{
    saveNewestOneByOne(regkeyname, timeName, time, values);
}
