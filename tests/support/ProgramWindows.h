// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/common/BuildConfig.h"
#if TAVIMO_SELF_UPDATE
#include "updater/ui/UpdateWindow.h"
#endif
#include "countdown/WinTavimo.h"
#include "windows/WinAbout.h"
#include "windows/WinSettings.h"

#include <QApplication>

// Deletes the main window and every Preferences, About and update window, so
// the next test starts with none.
inline void deleteProgramWindows()
{
    delete WinTavimo::existing();
    for (QWidget *window : QApplication::topLevelWidgets())
        if (qobject_cast<WinSettings *>(window) || qobject_cast<WinAbout *>(window)
#if TAVIMO_SELF_UPDATE
            || qobject_cast<UpdateWindow *>(window)
#endif
        )
            delete window;
}
