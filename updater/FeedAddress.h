// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QString>

// The names derived from the feed's address: the stored values' key and the
// host the name resolver is asked for.
namespace UpdaterEngine {

QString MakeRegkeyname(const QString &url);
QString findDomainName(const QString &url);
// The host name or address in `domainName`: without a port, the brackets of
// an IPv6 address, or a user name; this is what the name resolver is given.
QString hostOfDomainName(const QString &domainName);

} // namespace UpdaterEngine
