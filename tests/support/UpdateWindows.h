// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "updater/ui/UpdateWindow.h"

#include <QApplication>

// The update window on screen, or null when none is shown.
inline UpdateWindow *shownUpdateWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<UpdateWindow *>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

// Deletes every update window, shown or not, so the next test starts with none.
inline void deleteUpdateWindows()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        delete qobject_cast<UpdateWindow *>(widget);
}
