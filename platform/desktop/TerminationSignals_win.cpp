// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "TerminationSignals.h"

// Windows has no termination signals to catch: a console's Ctrl+C or the end
// of the session reach a windowed program as window messages, which Qt
// handles itself. Nothing is installed, and received() is never emitted.

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent) {}

TerminationSignals::~TerminationSignals() = default;

void TerminationSignals::readPipe() {}
