// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "updater/system/QuitRequest.h"

#include <QList>

// Records each request to end the program instead of ending it.
class RecordingQuitRequest : public QuitRequest
{
public:
    void quit(int status) override { statuses.append(status); }

    QList<int> statuses;
};
