// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// The updater's preference store from the command line, for the registry test:
//   store_tool save REGKEYNAME NAME VALUE
//   store_tool load REGKEYNAME NAME      (prints the value, "<empty>" for none)
#include "updater/system/PreferencesStore.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    const QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream out(stdout);
    if (args.size() == 5 && args.at(1) == QLatin1String("save")) {
        PreferencesStore::system().save(args.at(2), args.at(3), args.at(4));
        return 0;
    }
    if (args.size() == 4 && args.at(1) == QLatin1String("load")) {
        const QString value = PreferencesStore::system().load(args.at(2), args.at(3));
        out << (value.isEmpty() ? QStringLiteral("<empty>") : value) << '\n';
        return 0;
    }
    return 2;
}
