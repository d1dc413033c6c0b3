// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "RunningMark.h"

// Only Windows' installer needs to know that Tavimo runs: a package manager
// replaces a running program's files as it likes.

struct RunningMark::Private
{
};

RunningMark::RunningMark() : d_(std::make_unique<Private>()) {}

RunningMark::~RunningMark() = default;
