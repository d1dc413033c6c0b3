// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// Any feed address gives a domain name that is a part of it, a registry key
// name without "/" or ":", and a host for the resolver that is part of the
// domain name and carries no port. (Text that is no address at all may
// reach the resolver as it stands; the resolver then fails.)
#include "updater/FeedAddress.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString url =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    const QString domain = UpdaterEngine::findDomainName(url);
    if (!url.contains(domain) || domain.contains(QLatin1Char('/')))
        std::abort();
    if (!domain.isEmpty() && !url.contains(QLatin1String("//") + domain))
        std::abort();

    const QString key = UpdaterEngine::MakeRegkeyname(url);
    if (key.contains(QLatin1Char('/')) || key.contains(QLatin1Char(':')) ||
        key.size() != url.size() - url.count(QLatin1Char(':')))
        std::abort();

    const QString host = UpdaterEngine::hostOfDomainName(domain);
    if (!domain.contains(host) || host.contains(QLatin1Char('@')))
        std::abort();
    // Outside the brackets of an IPv6 address a single colon is a port's,
    // and the port never reaches the resolver.
    const QString hostPort = domain.mid(domain.lastIndexOf(QLatin1Char('@')) + 1);
    if (!hostPort.startsWith(QLatin1Char('[')) && host.count(QLatin1Char(':')) == 1)
        std::abort();
    return 0;
}
