// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "SharedLibraryGroups.h"

#include <QList>

#include <utility>

namespace {

struct Group
{
    const char *name;
    QList<const char *> prefixes; // of the file name
};

// First match wins. What a library is for decides its group, not who loads it:
// brotli is compression whether curl or FreeType brings it.
const QList<Group> &groups()
{
    static const QList<Group> table{
        {"Qt modules", {"libQt6"}},
        {"network",
         {"libcurl", "libnghttp2", "librtmp", "libssh2", "libpsl", "libidn2", "libgssapi_krb5",
          "libkrb5", "libk5crypto", "libcom_err", "libkeyutils", "libldap", "liblber", "libsasl2",
          "libnss_", "libresolv", "libproxy"}},
        {"XML", {"libxml2"}},
        {"TLS", {"libssl", "libgnutls"}},
        {"crypto",
         {"libcrypto", "libsodium", "libgcrypt", "libgpg-error", "libnettle", "libhogweed",
          "libgmp", "libtasn1", "libp11-kit", "libb2"}},
        {"sound",
         {"libpulse", "libsndfile", "libasound", "libFLAC", "libvorbis", "libogg", "libopus",
          "libmpg123", "libmp3lame", "libasyncns", "libcanberra"}},
        {"D-Bus", {"libdbus-1"}},
        {"graphics and fonts",
         {"libX", "libxcb", "libxkbcommon", "libGL", "libEGL", "libOpenGL", "libfontconfig",
          "libfreetype", "libharfbuzz", "libgraphite2", "libpng", "libjpeg", "libexpat",
          "libwayland", "libdrm", "libgbm", "libmtdev", "libinput", "libudev"}},
        {"text and Unicode",
         {"libicu", "libpcre2", "libdouble-conversion", "libmd4c", "libunistring"}},
        {"compression", {"libz.", "libzstd", "liblzma", "libbz2", "libbrotli", "liblz4"}},
        {"C and C++ runtime",
         {"libc.", "libm.", "libstdc++", "libgcc_s", "ld-linux", "libpthread", "libdl.", "librt."}},
    };
    return table;
}

const QString kPlugins = QStringLiteral("/plugins/");

} // namespace

namespace SharedLibraryGroups {

QStringList names()
{
    QStringList all;
    for (const Group &group : groups()) {
        all << QString::fromLatin1(group.name);
        if (all.last() == QLatin1String("Qt modules"))
            all << QStringLiteral("Qt plug-ins");
    }
    return all << QStringLiteral("other");
}

QString groupOf(const QString &path)
{
    if (path.contains(kPlugins) && path.contains(QLatin1String("qt6")))
        return QStringLiteral("Qt plug-ins");
    const QString name = path.section(QLatin1Char('/'), -1);
    for (const Group &group : groups())
        for (const char *prefix : group.prefixes)
            if (name.startsWith(QLatin1String(prefix)))
                return QString::fromLatin1(group.name);
    return QStringLiteral("other");
}

QString shortName(const QString &path)
{
    const qsizetype plugins = path.lastIndexOf(kPlugins);
    if (plugins >= 0 && groupOf(path) == QLatin1String("Qt plug-ins"))
        return path.mid(plugins + kPlugins.size());
    return path.section(QLatin1Char('/'), -1);
}

QMap<QString, QStringList> grouped(const QStringList &paths)
{
    QMap<QString, QStringList> byGroup;
    for (const QString &path : paths)
        byGroup[groupOf(path)] << shortName(path);
    return byGroup;
}

} // namespace SharedLibraryGroups
