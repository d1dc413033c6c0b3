#pragma once

#include "QuitRequest.h"

#include <QList>

// Records each request to end the program instead of ending it.
class RecordingQuitRequest : public QuitRequest
{
public:
    void quit(int status) override { statuses.append(status); }

    QList<int> statuses;
};
