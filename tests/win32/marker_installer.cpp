// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// A stand-in installer for the Windows tests: started by the update window
// through the shell, it writes its own path to the file that
// TAVIMO_TEST_MARKER names (inherited from the program that opened it).
#include <windows.h>

int main()
{
    wchar_t marker[MAX_PATH];
    wchar_t self[MAX_PATH];
    if (!GetEnvironmentVariableW(L"TAVIMO_TEST_MARKER", marker, MAX_PATH))
        return 2;
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    const HANDLE file = CreateFileW(marker, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 3;
    DWORD written = 0;
    WriteFile(file, self, length * sizeof(wchar_t), &written, nullptr);
    CloseHandle(file);
    return 0;
}
