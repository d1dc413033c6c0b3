// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// Does to a program's windows what the user and the shell do, for the tests:
//   window_tool minimize TITLE   minimizes the top-level window titled TITLE
//   window_tool state TITLE      prints "minimized" or "normal", then
//                                "foreground" or "background"
//   window_tool tray-icon        prints "shown" or "none": whether the
//                                program has a notification-area icon (its
//                                window, which Qt makes only while shown)
//   window_tool click-message    tells the program's notification-area icon
//                                that the user clicked its message, as the
//                                shell does (NIN_BALLOONUSERCLICK to the
//                                icon's window, NOTIFYICON_VERSION_4 form)
// Exit status: 0 when done, 2 when no such window came within 60 s.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cwchar>

namespace {

// The hidden window of Qt's notification-area icon, which the shell sends
// the icon's events to, with the callback message Qt registered for it.
constexpr wchar_t kTrayWindow[] = L"QTrayIconMessageWindow";
constexpr UINT kTrayCallback = WM_APP + 101;
constexpr WORD kTrayIconId = 0;

HWND findWindow(const wchar_t *title)
{
    for (int attempt = 0; attempt < 600; ++attempt) {
        if (HWND window = FindWindowW(nullptr, title))
            return window;
        Sleep(100);
    }
    std::fwprintf(stderr, L"window_tool: no window titled \"%ls\"\n", title);
    return nullptr;
}

} // namespace

int wmain(int argc, wchar_t *argv[])
{
    const wchar_t *command = argc > 1 ? argv[1] : L"";
    if (argc == 3 && std::wcscmp(command, L"minimize") == 0) {
        HWND window = findWindow(argv[2]);
        if (!window)
            return 2;
        ShowWindow(window, SW_MINIMIZE);
        return 0;
    }
    if (argc == 3 && std::wcscmp(command, L"state") == 0) {
        HWND window = findWindow(argv[2]);
        if (!window)
            return 2;
        std::printf("%s %s\n", IsIconic(window) ? "minimized" : "normal",
                    GetForegroundWindow() == window ? "foreground" : "background");
        return 0;
    }
    if (argc == 2 && std::wcscmp(command, L"tray-icon") == 0) {
        std::puts(FindWindowW(nullptr, kTrayWindow) ? "shown" : "none");
        return 0;
    }
    if (argc == 2 && std::wcscmp(command, L"click-message") == 0) {
        HWND window = findWindow(kTrayWindow);
        if (!window)
            return 2;
        SendMessageW(window, kTrayCallback, 0, MAKELPARAM(NIN_BALLOONUSERCLICK, kTrayIconId));
        return 0;
    }
    std::fputs("usage: window_tool minimize TITLE | state TITLE | tray-icon | click-message\n",
               stderr);
    return 1;
}
