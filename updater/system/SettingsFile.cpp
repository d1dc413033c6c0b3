// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor it holds.
class Descriptor
{
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Q_DISABLE_COPY_MOVE(Descriptor)
    int get() const { return fd_; }

private:
    int fd_;
};

bool isMissing(int error)
{
    return error == ENOENT || error == ENOTDIR;
}

} // namespace

SettingsFile::Content SettingsFile::read() const
{
    const QByteArray name = QFile::encodeName(path_);
    struct stat entry = {};
    if (::lstat(name.constData(), &entry) != 0)
        return {isMissing(errno) ? Kind::Missing : Kind::Unreadable, {}};
    const bool link = S_ISLNK(entry.st_mode);
    if (link && ::stat(name.constData(), &entry) != 0)
        return {isMissing(errno) ? Kind::Missing : Kind::Unreadable, {}};
    if (!S_ISREG(entry.st_mode))
        return {Kind::NotRegular, {}};
    if (entry.st_size > kMaximumSize)
        return {Kind::TooLarge, {}};

    // Should the path have become something else since: O_NONBLOCK makes the
    // open of a FIFO return at once instead of waiting for a writer, and
    // O_NOFOLLOW refuses a link where there was none. What was opened is
    // looked at before anything is read from it.
    const Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                                                     (link ? 0 : O_NOFOLLOW)));
    if (fd.get() < 0) {
        if (isMissing(errno))
            return {Kind::Missing, {}};
        // A link or a socket put there since.
        return {errno == ELOOP || errno == ENXIO ? Kind::NotRegular : Kind::Unreadable, {}};
    }
    struct stat opened = {};
    if (::fstat(fd.get(), &opened) != 0)
        return {Kind::Unreadable, {}};
    if (!S_ISREG(opened.st_mode))
        return {Kind::NotRegular, {}};

    // One byte past the bound tells a file that grew beyond it.
    QByteArray bytes(kMaximumSize + 1, Qt::Uninitialized);
    qsizetype size = 0;
    while (size < bytes.size()) {
        const ssize_t got = ::read(fd.get(), bytes.data() + size, size_t(bytes.size() - size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {Kind::Unreadable, {}};
        if (got == 0)
            break;
        size += got;
    }
    if (size > kMaximumSize)
        return {Kind::TooLarge, {}};
    bytes.truncate(size);
    return {Kind::Regular, bytes};
}

SettingsFile::Outcome SettingsFile::update(const Change &change) const
{
    if (!QDir().mkpath(QFileInfo(path_).absolutePath()))
        return Outcome::Failed;
    QLockFile lock(lockPath());
    lock.setStaleLockTime(kStaleLockAge);
    if (!lock.tryLock(kLockWait))
        return lock.error() == QLockFile::LockFailedError ? Outcome::Locked : Outcome::Failed;

    const Content current = read();
    switch (current.kind) {
    case Kind::NotRegular:
        return Outcome::NotRegular;
    case Kind::TooLarge:
        return Outcome::TooLarge;
    case Kind::Unreadable:
        return Outcome::Unreadable;
    case Kind::Missing:
    case Kind::Regular:
        break;
    }
    // The file that was read: a link's target, which is replaced in its own
    // folder while the link stays.
    const QFileInfo info(path_);
    QString target = path_;
    if (current.kind == Kind::Regular) {
        target = info.canonicalFilePath();
        const QFileInfo file(target);
        // A file the user made read-only stays as it is, also for root.
        if (target.isEmpty() || !file.isWritable() ||
            !(file.permissions() & QFileDevice::WriteOwner))
            return Outcome::Failed;
    } else if (info.isSymLink()) {
        target = info.symLinkTarget();
    }

    const std::optional<QByteArray> written = change(current.bytes);
    if (!written)
        return Outcome::Kept;
    if (current.kind == Kind::Regular && *written == current.bytes)
        return Outcome::Written;
    if (beforeReplacing_)
        beforeReplacing_();

    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return Outcome::Failed;
    if (file.write(*written) != written->size()) {
        file.cancelWriting();
        return Outcome::Failed;
    }
    return file.commit() ? Outcome::Written : Outcome::Failed;
}
