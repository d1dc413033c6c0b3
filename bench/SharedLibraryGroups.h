// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Shared objects sorted into what they are for (network, XML, crypto, TLS,
// sound, Qt's modules and plug-ins, ...), so that two programs' lists can be
// read side by side.
namespace SharedLibraryGroups {

// The groups in the order they are printed; "other" comes last.
QStringList names();

// The group of the shared object at `path`.
QString groupOf(const QString &path);

// How a shared object is named in a list: its file name, and a Qt plug-in's
// folder before it ("platforms/libqoffscreen.so").
QString shortName(const QString &path);

// `paths` by group, each as short names.
QMap<QString, QStringList> grouped(const QStringList &paths);

} // namespace SharedLibraryGroups
