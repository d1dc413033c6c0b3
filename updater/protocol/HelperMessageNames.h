// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QString>

#include <array>
#include <optional>

// The names the protocol's enums have on the wire, each list in its enum's
// order; a failure's NoFailure has none, as it is never written.
namespace HelperMessageNames {

inline constexpr std::array<const char *, 7> kTypes = {
    "check", "notes", "download", "progress", "checkResult", "notesResult", "downloadResult"};
inline constexpr std::array<const char *, 3> kCheckOutcomes = {"found", "none", "failed"};
inline constexpr std::array<const char *, 4> kCheckFailures = {"", "noConnection", "unreadableFeed",
                                                               "transfer"};
inline constexpr std::array<const char *, 2> kNotesOutcomes = {"page", "failed"};
inline constexpr std::array<const char *, 4> kNotesFailures = {"", "unverified", "transfer",
                                                               "tooLarge"};
inline constexpr std::array<const char *, 2> kDownloadOutcomes = {"written", "failed"};
inline constexpr std::array<const char *, 6> kDownloadFailures = {"",         "network",   "length",
                                                                  "checksum", "signature", "write"};

template <typename Enum, std::size_t N>
QString nameOf(Enum value, const std::array<const char *, N> &names)
{
    return QString::fromLatin1(names.at(std::size_t(value)));
}

// The value named `name`; nothing for an unknown or empty name.
template <typename Enum, std::size_t N>
std::optional<Enum> valueOf(const QString &name, const std::array<const char *, N> &names)
{
    if (name.isEmpty())
        return std::nullopt;
    for (std::size_t i = 0; i < N; ++i) {
        if (name == QLatin1StringView(names[i]))
            return Enum(i);
    }
    return std::nullopt;
}

} // namespace HelperMessageNames
