// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/desktop/ResourceFolder.h"

#include <utility>

// A resources folder at a path chosen by the test (empty: no folder).
class FixedResourceFolder : public ResourceFolder
{
public:
    explicit FixedResourceFolder(QString path) : path_(std::move(path)) {}
    QString path() const override { return path_; }

private:
    QString path_;
};
