#pragma once

#include "Seam.h"

#include <QString>

// Asks the system to open a file with its handler (an installer runs), and
// brings what opened it to the front.
class FileLauncher
{
public:
    // The error code that the system does not tell apart: the file could not be opened.
    static constexpr int kCouldNotOpen = -1;

    virtual ~FileLauncher() = default;
    // 0 when the system took the file, otherwise an error code.
    virtual int open(const QString &path);

    static FileLauncher &system();
    static FileLauncher &current() { return Seam<FileLauncher>::current(); }
};
