// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

// The Unix store's settings file on disk. Only a regular file, or a symbolic
// link to one, is read or written; anything else at its path (a FIFO, a
// socket, a device, a folder) is neither opened for reading nor replaced, and
// no check can turn into an open() that waits for a writer. A link is
// followed: its target is read and replaced, the link stays.
//
// Writes are serialised between processes by a lock file beside it (its path
// and ".lock", as QSettings names it) and made on the file as it is under
// that lock, so that no process puts back what another wrote meanwhile.
class SettingsFile
{
public:
    enum class Kind { Missing, Regular, NotRegular, TooLarge, Unreadable };
    struct Content
    {
        Kind kind = Kind::Missing;
        QByteArray bytes; // of a regular file
    };
    enum class Outcome { Written, Kept, NotRegular, TooLarge, Unreadable, Locked, Failed };

    // Far more than the program's few values take.
    static constexpr qint64 kMaximumSize = 1024 * 1024;
    // How long a write waits for another process's lock before it is skipped.
    static constexpr std::chrono::milliseconds kLockWait{3000};
    // A write holds the lock for milliseconds: one older than this was left
    // behind. One whose process is gone is stale at once.
    static constexpr std::chrono::milliseconds kStaleLockAge{10000};

    explicit SettingsFile(QString path) : path_(std::move(path)) {}

    QString path() const { return path_; }
    QString lockPath() const { return path_ + QStringLiteral(".lock"); }

    // The file as it is now, read up to kMaximumSize bytes.
    Content read() const;

    // Under the lock: reads the file afresh (a missing one as empty) and
    // replaces it with what `change` makes of its content, through a new file
    // beside the one replaced, renamed over it with its permissions. Nothing
    // from `change`, or the same content, leaves it as it is. A file its
    // owner made read-only is left alone (Failed).
    using Change = std::function<std::optional<QByteArray>(const QByteArray &content)>;
    Outcome update(const Change &change) const;

    // Called under the lock once the file was read and before it is replaced:
    // where a test puts another process's write.
    void setBeforeReplacing(std::function<void()> hook) { beforeReplacing_ = std::move(hook); }

private:
    QString path_;
    std::function<void()> beforeReplacing_;
};
