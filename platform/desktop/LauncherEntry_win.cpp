// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "LauncherEntry.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QWindow>

#include <windows.h>

#include <shobjidl.h>

// On Windows the count's progress shows on the main window's taskbar button,
// through the shell's ITaskbarList3. The button has no place for a number,
// so the count itself is not shown. Where the taskbar cannot be had (no COM on
// this thread, no native window, a shell without it) nothing is shown and
// nothing fails.

namespace {

Q_LOGGING_CATEGORY(lcTaskbar, "tavimo.taskbar")

constexpr ULONGLONG kSteps = 1000;

// The shell's taskbar list, made once for the program. Released when the
// application is about to quit, while COM, which Qt started on the GUI
// thread, is still there; none is made again after that.
ITaskbarList3 *taskbarList()
{
    static bool tried = false;
    static ITaskbarList3 *list = nullptr;
    if (tried)
        return list;
    tried = true;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return nullptr;
    void *made = nullptr;
    HRESULT result = CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_ITaskbarList3, &made);
    if (FAILED(result)) {
        qCDebug(lcTaskbar, "no taskbar list: HRESULT 0x%08lx", static_cast<unsigned long>(result));
        return nullptr;
    }
    list = static_cast<ITaskbarList3 *>(made);
    result = list->HrInit();
    if (FAILED(result)) {
        qCDebug(lcTaskbar, "taskbar list not ready: HRESULT 0x%08lx",
                static_cast<unsigned long>(result));
        list->Release();
        list = nullptr;
        return nullptr;
    }
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
        if (list)
            list->Release();
        list = nullptr;
    });
    return list;
}

// The main window's native window: the shown top-level window whose title
// begins with the application's name ("Tavimo X"; the other windows are
// "Preferences", "About Tavimo" and the like). Only windows that already have
// a native window count, so that none is made here; on other platforms than
// Windows' own (offscreen) there is none.
HWND mainWindow()
{
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return nullptr;
    const QString name = QCoreApplication::applicationName();
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (window->type() != Qt::Window || !window->isVisible() || !window->handle() ||
            name.isEmpty() || !window->title().startsWith(name))
            continue;
        const auto handle = reinterpret_cast<HWND>(window->winId());
        if (IsWindow(handle))
            return handle;
    }
    return nullptr;
}

// Every call's outcome goes to the debug log (tavimo.taskbar), where a test
// can see that the main window's button was reached.
void report(const char *call, HRESULT result)
{
    qCDebug(lcTaskbar, "%s: HRESULT 0x%08lx", call, static_cast<unsigned long>(result));
}

} // namespace

// The taskbar list is the program's one, above: nothing per entry.
struct LauncherEntry::Private
{
};

LauncherEntry::LauncherEntry() : d_(std::make_unique<Private>()) {}

LauncherEntry::~LauncherEntry() = default;

void LauncherEntry::showProgress(const QString & /*desktopEntry*/, double progress,
                                 qint64 /*count*/)
{
    shown_ = true;
    ITaskbarList3 *list = taskbarList();
    const HWND window = mainWindow();
    if (!list || !window) {
        qCDebug(lcTaskbar, "no progress shown: %s", list ? "no main window" : "no taskbar list");
        return;
    }
    const double part = qBound(0.0, progress, 1.0);
    report("SetProgressState", list->SetProgressState(window, TBPF_NORMAL));
    report("SetProgressValue",
           list->SetProgressValue(window, static_cast<ULONGLONG>(part * kSteps + 0.5), kSteps));
}

void LauncherEntry::hide(const QString & /*desktopEntry*/)
{
    if (!shown_)
        return;
    shown_ = false;
    ITaskbarList3 *list = taskbarList();
    const HWND window = mainWindow();
    if (list && window)
        report("SetProgressState", list->SetProgressState(window, TBPF_NOPROGRESS));
}

void LauncherEntry::connectBus()
{
    // Makes the taskbar list now rather than at the first step.
    taskbarList();
}
