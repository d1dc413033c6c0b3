#pragma once

#include <QFile>
#include <QTemporaryDir>

// A config folder of the test's own, made the place where stored values live
// (XDG_CONFIG_HOME) for as long as it exists; removed with it.
class TemporaryConfigHome : public QTemporaryDir
{
public:
    TemporaryConfigHome() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(path())); }
};
