// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "SoundStackModule.h"

#include "platform/common/BuildConfig.h"
#include "platform/soundstack/SoundStack.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

#include <utility>

namespace {

Q_LOGGING_CATEGORY(lcSoundModule, "tavimo.sound")

} // namespace

SoundStackModule::SoundStackModule(QStringList folders) : folders_(std::move(folders)) {}

// The library is never unloaded: its stack and sounds live until the process
// ends.
SoundStackModule::~SoundStackModule() = default;

SoundStack *SoundStackModule::stack()
{
    if (std::exchange(tried_, true))
        return stack_;
    const QString name = QString::fromUtf8(BuildConfig::kSoundModuleFile);
    QStringList failures;
    for (const QString &folder : std::as_const(folders_)) {
        const QFileInfo file(QDir(folder).filePath(name));
        if (!file.exists())
            continue;
        auto library = std::make_unique<QLibrary>(file.absoluteFilePath());
        const auto entry =
            reinterpret_cast<SoundStackEntry>(library->resolve(kSoundStackEntryName));
        if (SoundStack *const stack = entry ? entry() : nullptr) {
            library_ = std::move(library);
            stack_ = stack;
            return stack_;
        }
        failures << library->errorString();
    }
    if (failures.isEmpty())
        failures << QStringLiteral("%1 not found in %2").arg(name, folders_.join(u", "));
    qCWarning(lcSoundModule, "No sound: the audio stack could not be loaded (%ls).",
              qUtf16Printable(failures.join(u"; ")));
    return nullptr;
}

SoundStackModule &SoundStackModule::system()
{
    static SoundStackModule module([] {
        const QDir executable(QCoreApplication::applicationDirPath());
        return QStringList{executable.path(), QDir::cleanPath(executable.filePath(QString::fromUtf8(
                                                  BuildConfig::kSoundModuleFromExecutable)))};
    }());
    return module;
}
