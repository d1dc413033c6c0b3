#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Writes a downloaded installer to a file of its own.
class InstallerFile
{
public:
    // How many names in a row may be taken by someone else between the test
    // and the creation before the writing gives up.
    static constexpr int kMaximumTakenNames = 1000;

    // Creates the file that `freeName` names, exclusively: an existing file or
    // link of that name (even a dangling one) is never opened, and when the
    // name was taken meanwhile the next free name is asked for. Writes
    // `content` whole and closes the file. Returns the file's path, or empty
    // text when it could not be created or written; then nothing is left behind.
    static QString write(const QByteArray &content, const std::function<QString()> &freeName);
};
