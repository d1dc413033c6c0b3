#pragma once

#include "UrlOpener.h"

#include <QList>

// Records the addresses the program asks the system to open.
class RecordingUrlOpener : public UrlOpener
{
public:
    bool open(const QUrl &url) override
    {
        opened.append(url);
        return succeeds;
    }

    QList<QUrl> opened;
    bool succeeds = true;
};
