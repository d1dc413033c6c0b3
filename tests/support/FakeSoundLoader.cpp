// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "FakeSoundLoader.h"

#include "FakeSound.h"

#include <QFileInfo>

std::unique_ptr<Sound> FakeSoundLoader::open(const QString &path)
{
    opened.append(path);
    const QFileInfo file(path);
    if (!file.isFile())
        return nullptr;
    const QString name = file.completeBaseName();
    return std::make_unique<FakeSound>(*this, name, lengths.value(name, defaultLength));
}

void FakeSoundLoader::record(const QString &event)
{
    events.append(event);
    if (onEvent)
        onEvent(event);
}
