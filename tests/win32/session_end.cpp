// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// Ends the session for one program, as Windows does at log-off: finds the
// top-level window titled TITLE, asks it with WM_QUERYENDSESSION and then
// tells it with WM_ENDSESSION (wParam TRUE).
//   session_end TITLE
// Exit status: 0 when the window agreed and was told, 2 when no such window
// came within 60 s, 3 when a message went unanswered, 4 when the program
// refused to end.
#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t *argv[])
{
    if (argc != 2) {
        std::fputs("usage: session_end TITLE\n", stderr);
        return 1;
    }
    HWND window = nullptr;
    for (int attempt = 0; attempt < 600 && !window; ++attempt) {
        window = FindWindowW(nullptr, argv[1]);
        if (!window)
            Sleep(100);
    }
    if (!window) {
        std::fwprintf(stderr, L"session_end: no window titled \"%ls\"\n", argv[1]);
        return 2;
    }
    DWORD_PTR agreed = 0;
    if (!SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 20000, &agreed)) {
        std::fputs("session_end: WM_QUERYENDSESSION went unanswered\n", stderr);
        return 3;
    }
    if (!agreed) {
        std::fputs("session_end: the program refused to end the session\n", stderr);
        return 4;
    }
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 20000, &ignored)) {
        std::fputs("session_end: WM_ENDSESSION went unanswered\n", stderr);
        return 3;
    }
    return 0;
}
