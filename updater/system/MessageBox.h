// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/common/Seam.h"

#include <QString>

// A modal message with one text and an OK button; show() returns once the
// user has dismissed it.
class MessageBox
{
public:
    virtual ~MessageBox() = default;
    virtual void show(const QString &text);

    static MessageBox &system();
    static MessageBox &current() { return Seam<MessageBox>::current(); }
};
