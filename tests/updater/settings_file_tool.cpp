// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// The Unix store's settings file from another process, for the tests of two
// running copies and of files that are not regular:
//   settings_file_tool write PATH KEY VALUE [pause]
//       sets KEY in the file at PATH; with "pause", says "read" once the file
//       was read under the lock and waits for a line on its input before
//       replacing it
//   settings_file_tool store-newest TIME SIGNATURE
//       the store's FeedSigningTime and FeedSignature (at XDG_CONFIG_HOME)
//   settings_file_tool store-all
//       the store's every use at a launch: reads, writes, reads again; prints
//       what each read gave ("<empty>" for nothing)
// Its exit status is 0 once the command ran, whatever the file held.
#include "updater/system/IniFile.h"
#include "updater/system/PreferencesStore.h"
#include "updater/system/SettingsFile.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

QString shown(const QString &value)
{
    return value.isEmpty() ? QStringLiteral("<empty>") : value;
}

int write(const QStringList &args)
{
    SettingsFile file(args.at(2));
    const QString key = args.at(3);
    const QString value = args.at(4);
    if (args.size() > 5 && args.at(5) == QLatin1String("pause")) {
        file.setBeforeReplacing([] {
            std::printf("read\n");
            std::fflush(stdout);
            char line[16];
            if (!std::fgets(line, sizeof line, stdin))
                return;
        });
    }
    const SettingsFile::Outcome outcome = file.update(
        [&](const QByteArray &content) { return IniFile::withValue(content, key, value); });
    std::printf("%s\n", outcome == SettingsFile::Outcome::Written ? "written" : "not written");
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    PreferencesStore &store = PreferencesStore::system();
    QTextStream out(stdout);
    if (args.size() >= 5 && args.at(1) == QLatin1String("write"))
        return write(args);
    if (args.size() == 4 && args.at(1) == QLatin1String("store-newest")) {
        store.saveNewest({}, QStringLiteral("FeedSigningTime"), args.at(2).toLongLong(),
                         {{QStringLiteral("FeedSignature"), args.at(3)}});
        return 0;
    }
    if (args.size() == 2 && args.at(1) == QLatin1String("store-all")) {
        const QStringList names{QStringLiteral("SecondLaunchFlag"),
                                QStringLiteral("LastUpdateVersion"),
                                QStringLiteral("FeedSigningTime")};
        for (const QString &name : names)
            out << shown(store.load({}, name)) << '\n';
        store.save({}, QStringLiteral("SecondLaunchFlag"), QStringLiteral("true"));
        store.save({}, QStringLiteral("LastUpdateVersion"), QStringLiteral("1.5"));
        store.saveNewest({}, QStringLiteral("FeedSigningTime"), 1780000000,
                         {{QStringLiteral("FeedSignature"), QStringLiteral("abc")}});
        for (const QString &name : names)
            out << shown(store.load({}, name)) << '\n';
        return 0;
    }
    return 2;
}
