// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "updater/system/MessageBox.h"

#include <QStringList>

// Records each message instead of showing a modal box; "dismissed" at once.
class RecordingMessageBox : public MessageBox
{
public:
    void show(const QString &text) override { messages.append(text); }

    QStringList messages;
};
