// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "RunningMark.h"

#include "platform/common/BuildConfig.h"

#include <windows.h>

#include <string>

namespace {

std::wstring mutexName()
{
    const std::string id = BuildConfig::kApplicationId;
    return L"Local\\" + std::wstring(id.begin(), id.end()) + L".running";
}

} // namespace

struct RunningMark::Private
{
    HANDLE mutex = nullptr;
};

RunningMark::RunningMark() : d_(std::make_unique<Private>())
{
    // Never owned, only kept open: the mutex exists while any Tavimo holds a
    // handle to it, and Windows closes the handle however the program ends.
    // Without it the installer does not wait, as before.
    d_->mutex = ::CreateMutexW(nullptr, FALSE, mutexName().c_str());
}

RunningMark::~RunningMark()
{
    if (d_->mutex)
        ::CloseHandle(d_->mutex);
}
