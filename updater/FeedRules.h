// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/desktop/LocalizedText.h"

#include <QtGlobal>

// What the checker holds a feed to beyond its reader's bounds, and the
// language it chooses the release notes for.
namespace UpdaterEngine {

// The user's language as the feed names it: the translation of "?".
inline constexpr LocalizedText kLanguage = TAVIMO_LOCALIZED_TEXT("UpdaterEngine", "?", "kLanguage");

// How far ahead of the user's clock a feed's signing time may be: the user's
// clock may be behind. A feed signed later than that is refused, so one feed
// signed on a clock far ahead shuts out the maker's later ones for at most
// this long.
inline constexpr qint64 kFeedSigningTimeTolerance = 24 * 60 * 60;

} // namespace UpdaterEngine
