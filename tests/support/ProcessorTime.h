// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QtGlobal>

// The processor time this process has used so far, every thread together, in
// milliseconds (user and system time).
qint64 processorTimeMs();

// The processor time the calling thread has used so far, in milliseconds.
qint64 threadProcessorTimeMs();
