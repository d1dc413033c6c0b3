#pragma once

#include "FileLauncher.h"

#include <QStringList>

// Records the files the program asks the system to open; answers `result`.
class RecordingFileLauncher : public FileLauncher
{
public:
    int open(const QString &path) override
    {
        opened.append(path);
        return result;
    }

    QStringList opened;
    int result = 0;
};
