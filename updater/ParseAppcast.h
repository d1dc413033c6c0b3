// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "AppcastItem.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace UpdaterEngine {

// What the feed reader reads at most; a body past any bound is refused whole.
// The elements leave room for some 45,000 items; a version longer than its
// bound refuses the body, so it is never offered nor stored.
inline constexpr int kFeedMaximumDepth = 128;
inline constexpr int kFeedMaximumAttributes = 64;            // on one element
inline constexpr int kFeedMaximumNamespaceDeclarations = 32; // in scope at once
inline constexpr int kFeedMaximumElements = 300000;
inline constexpr qsizetype kFeedMaximumVersionLength = 64;

// Reads a feed body into its items, in document order (rss, channel, item;
// elements by local name, attributes by their full written name). Nothing
// when the body is not well-formed XML or passes a bound. Reads no stored
// value and changes nothing.
std::optional<QList<AppcastItem>> parseAppcast(const QByteArray &body);

} // namespace UpdaterEngine
